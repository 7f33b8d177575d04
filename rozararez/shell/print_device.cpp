#include "rozararez/shell/print_device.h"

#include <QPageLayout>
#include <QPageSize>

#include <algorithm>

namespace rozararez {

void PreparePrinterForPage(QPrinter& printer, const sheets::TPageRec& page) {
  // The whole paper is the device, so that the printer facts describe the paper and the world
  // origin lands at its centre.
  printer.setFullPage(true);
  const bool landscape = page.sheetWidth > page.sheetHeight;
  if (printer.outputFormat() == QPrinter::PdfFormat && page.sheetWidth > 0.0 &&
      page.sheetHeight > 0.0) {
    // A file has no paper: it takes the sheet itself, 3 world units to the millimetre.
    const QSizeF mm(std::min(page.sheetWidth, page.sheetHeight) / 3.0,
                    std::max(page.sheetWidth, page.sheetHeight) / 3.0);
    printer.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(),
                                                QPageSize::FuzzyMatch),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    return;
  }
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QtSheetPrinter::QtSheetPrinter(QPrinter& printer) : printer_(printer), facts_(&printer) {}

QtSheetPrinter::~QtSheetPrinter() {
  if (canvas_) canvas_->End();
}

bool QtSheetPrinter::PreparePage(const sheets::TPageRec& page) {
  if (!printer_.isValid()) return false;
  PreparePrinterForPage(printer_, page);
  return true;
}

platform::Canvas* QtSheetPrinter::BeginPage() {
  if (failed_) return nullptr;
  if (!canvas_) {
    // A file that cannot be written is found before the job draws into nothing; the user's
    // earlier file stays until the printout is whole.
    file_ = std::make_unique<sheetsui::FilePrintJob>(printer_, __builtin_FILE(), __builtin_LINE());
    if (!file_->Started()) {
      failed_ = true;
      return nullptr;
    }
    canvas_ = std::make_unique<platform::QtCanvas>(printer_);
  } else if (!printer_.newPage()) {
    failed_ = true;
    return nullptr;
  }
  // The first drawing starts the job; a white page.
  canvas_->brush.style = platform::BrushStyle::Solid;
  canvas_->brush.color = common::clWhite;
  canvas_->FillRect(0, 0, printer_.width(), printer_.height());
  if (printer_.printerState() != QPrinter::Active) {
    failed_ = true;
    return nullptr;
  }
  return canvas_.get();
}

bool QtSheetPrinter::Finish() {
  if (canvas_) canvas_->End();
  canvas_.reset();
  return !failed_ && printer_.printerState() != QPrinter::Error &&
         printer_.printerState() != QPrinter::Aborted && (!file_ || file_->Finish());
}

std::string QtSheetPrinter::FailedFile() const {
  if (printer_.outputFormat() != QPrinter::PdfFormat) return std::string();
  return file_ ? file_->File() : printer_.outputFileName().toStdString();
}

}  // namespace rozararez
