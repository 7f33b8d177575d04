#pragma once
#include "platform/printer_facts.h"

class QPrinter;

namespace platform {

// The facts of a Qt printer: the program's own printer when given one (after its print dialog),
// otherwise the system's default printer; no printer installed answers false.
class QtPrinterFacts : public PrinterFactsSource {
 public:
  explicit QtPrinterFacts(QPrinter* printer = nullptr) : printer_(printer) {}
  bool Query(PrinterFacts& out) override;

 private:
  QPrinter* printer_;
};

}  // namespace platform
