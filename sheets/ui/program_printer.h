#pragma once
// The printer a program keeps for its sheets: the page dialog sets it up and turns it, the
// print commands print on it. Both programs' sheet hosts answer through one of these.
#include <QPrinter>

#include <memory>
#include <string>

#include "platform/printer_facts.h"
#include "sheets/ui/dialog_host.h"

namespace sheetsui {

class ProgramPrinter {
 public:
  ProgramPrinter();
  ~ProgramPrinter();

  QPrinter& Device() { return printer_; }
  platform::PrinterFactsSource& Facts() { return *facts_; }
  // False on a printer error.
  bool SetLandscape(bool landscape);
  bool Landscape(bool& landscape);
  PrinterSetupResult RunSetup();

 private:
  QPrinter printer_;
  std::unique_ptr<platform::PrinterFactsSource> facts_;
};

}  // namespace sheetsui
