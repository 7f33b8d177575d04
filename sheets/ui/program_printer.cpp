#include "sheets/ui/program_printer.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinterInfo>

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

}  // namespace sheetsui
