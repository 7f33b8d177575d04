/*
 * Holds one QPrinter that orientation changes, the page setup dialog and printing share, so a
 * setting made through one shows up in the others. A print to PDF is redirected to a temporary
 * file when the job object is built. Finish then gives the printer its file name back, checks the
 * end of the temporary file and puts it in place.
 */
#include "sheets/ui/program_printer.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinterInfo>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/dialogs.h"
#include "platform/qt_printer_facts.h"

namespace sheetsui {

ProgramPrinter::ProgramPrinter()
    : printer_(QPrinter::HighResolution),
      facts_(std::make_unique<platform::QtPrinterFacts>(&printer_)) {}

ProgramPrinter::~ProgramPrinter() = default;

bool ProgramPrinter::SetLandscape(bool landscape) {
  if (!printer_.isValid()) return false;
  return printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool ProgramPrinter::Landscape(bool& landscape) {
  if (!printer_.isValid()) return false;
  landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
  return true;
}

PrinterSetupResult ProgramPrinter::RunSetup() {
  if (QPrinterInfo::defaultPrinter().isNull() || !printer_.isValid())
    return PrinterSetupResult::NoPrinter;
  QPageSetupDialog dialog(&printer_, platform::DialogParent(nullptr));
  return dialog.exec() == QDialog::Accepted ? PrinterSetupResult::Confirmed
                                            : PrinterSetupResult::Cancelled;
}

namespace {

// A PDF ends with its end-of-file mark; a job cut short by a full disk does not reach it.
bool WholePdf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // The mark needs five bytes and the rest leaves room for trailing line ends. An empty file gives
  // an empty string, which fails the length check below.
  const std::streamoff tail = std::min<std::streamoff>(size, 32);
  std::string end(static_cast<std::size_t>(tail), '\0');
  in.seekg(size - tail);
  if (!in.read(end.data(), tail)) return false;
  while (!end.empty() && (end.back() == '\n' || end.back() == '\r' || end.back() == ' '))
    end.pop_back();
  return end.size() >= 5 && end.compare(end.size() - 5, 5, "%%EOF") == 0;
}

}  // namespace

FilePrintJob::FilePrintJob(QPrinter& printer, const char* writerFile, int writerLine)
    : printer_(printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat) return;
  name_ = printer.outputFileName();
  file_ = name_.toStdString();
  if (name_.isEmpty()) {
    failed_ = true;
    return;
  }
  try {
    replacing_.emplace(file_, writerFile, writerLine);
  } catch (const common::FileIoError&) {
    failed_ = true;
    return;
  }
  printer.setOutputFileName(QString::fromStdString(replacing_->Temporary().string()));
}

FilePrintJob::~FilePrintJob() { GiveNameBack(); }

void FilePrintJob::GiveNameBack() {
  if (replacing_) printer_.setOutputFileName(name_);
}

bool FilePrintJob::Finish() {
  if (failed_) return false;
  if (!replacing_) return true;
  // The name goes back before the check, so the printer has it again even when the file turns out
  // to be cut short.
  GiveNameBack();
  try {
    if (!WholePdf(replacing_->Temporary())) {
      failed_ = true;
    } else {
      replacing_->PutInPlace();
    }
  } catch (const common::FileIoError&) {
    failed_ = true;
  }
  // With the replacement gone, the destructor does not set the printer's file name again over one
  // chosen since.
  replacing_.reset();
  return !failed_;
}

}  // namespace sheetsui
