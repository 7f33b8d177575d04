#pragma once

namespace platform {

// What the print and sheet code ask of a printer, in the driver's own figures (the Windows
// device capabilities of the same names). Plain numbers, so that the arithmetic built on them
// is tested with made-up printers.
struct PrinterFacts {
  int horzSizeMm = 0;      // HORZSIZE: printable width in millimetres
  int vertSizeMm = 0;      // VERTSIZE: printable height in millimetres
  int horzRes = 0;         // HORZRES: printable width in device pixels
  int vertRes = 0;         // VERTRES: printable height in device pixels
  int physicalWidth = 0;   // PHYSICALWIDTH: the whole paper in device pixels
  int physicalHeight = 0;  // PHYSICALHEIGHT
  int physicalOffsetX = 0; // PHYSICALOFFSETX: left edge of the printable area on the paper
  int physicalOffsetY = 0; // PHYSICALOFFSETY
  int logPixelsX = 0;      // LOGPIXELSX: device pixels per inch
  int logPixelsY = 0;      // LOGPIXELSY
};

// The current printer of a program. Qt-free, so that models can ask it and tests can fake it.
class PrinterFactsSource {
 public:
  virtual ~PrinterFactsSource() = default;
  // Fills `out` and returns true; false when there is no printer or it cannot be asked.
  virtual bool Query(PrinterFacts& out) = 0;
};

}  // namespace platform
