/*
 * Reads a printer's page measures into a PrinterFacts, from the printer held by the source or else
 * from a temporary one built on the system default.
 */
#include "platform/qt_printer_facts.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>

namespace platform {

namespace {

void FillFacts(QPrinter& p, PrinterFacts& out) {
  const QRectF paper = p.paperRect(QPrinter::DevicePixel);
  const QRectF page = p.pageRect(QPrinter::DevicePixel);
  out.horzSizeMm = p.widthMM();
  out.vertSizeMm = p.heightMM();
  out.horzRes = p.width();
  out.vertRes = p.height();
  out.physicalWidth = qRound(paper.width());
  out.physicalHeight = qRound(paper.height());
  // The printable area's start measured from the paper's edge: page left 100 on paper left 0 gives
  // 100.
  out.physicalOffsetX = qRound(page.left() - paper.left());
  out.physicalOffsetY = qRound(page.top() - paper.top());
  out.logPixelsX = p.logicalDpiX();
  out.logPixelsY = p.logicalDpiY();
}

}  // namespace

bool QtPrinterFacts::Query(PrinterFacts& out) {
  if (printer_ != nullptr) {
    if (!printer_->isValid()) return false;
    FillFacts(*printer_, out);
    return true;
  }
  // Each failing path returns before FillFacts, so a false answer leaves `out` as the caller had
  // it.
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) return false;
  FillFacts(printer, out);
  return true;
}

}  // namespace platform
