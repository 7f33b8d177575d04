#pragma once
// The Qt printer under the print loop: every sheet a page of one job, each page turned as its
// sheet, so that a PDF file holds the whole schematic.
#include <QPrinter>

#include <memory>
#include <string>

#include "platform/qt_canvas.h"
#include "platform/qt_printer_facts.h"
#include "rozararez/shell/print_commands.h"
#include "sheets/ui/program_printer.h"

namespace rozararez {

class QtSheetPrinter : public TSheetPrinter {
 public:
  explicit QtSheetPrinter(QPrinter& printer);
  ~QtSheetPrinter() override;

  bool PreparePage(const sheets::TPageRec& page) override;
  platform::PrinterFactsSource& Facts() override { return facts_; }
  platform::Canvas* BeginPage() override;
  bool Finish() override;

  // Why the job failed, for the message: the file that could not be written, or empty.
  std::string FailedFile() const;

 private:
  QPrinter& printer_;
  platform::QtPrinterFacts facts_;
  // Before the canvas: the job ends before its file is put in place or given up.
  std::unique_ptr<sheetsui::FilePrintJob> file_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  bool failed_ = false;
};

// Before the print dialog: the printer turned for the page, the whole paper as its device, and
// a file printer given the page's size.
void PreparePrinterForPage(QPrinter& printer, const sheets::TPageRec& page);

}  // namespace rozararez
