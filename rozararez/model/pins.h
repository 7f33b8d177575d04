#pragma once
#include <cstdint>
#include <vector>

#include "common/complib.h"
#include "rozararez/model/options.h"
#include "rozararez/model/records.h"
#include "rozararez/view/grid.h"
#include "rozararez/view/view.h"

namespace rozararez {

using common::TELibrary;
using common::TERecord;

// A pin shorter than 1 unit is shown and kept this long.
inline constexpr double kDefaultPinLength = 11.43;

// The values a symbol element is kept with, set once when it is created or read so that files
// keep them and drawing never writes a record: a pin shorter than 1 gets 11.43 and a symbol line
// narrower than 0.1 gets 0.75.
void NormalizeSymbolPin(TECont& pin);
void NormalizeSymbolShape(TPShape& shape);
void NormalizeSymbolPart(TERecord& part);
void NormalizeSymbolElement(TElement& element);

// What pin drawing reads of the program: the pin-number size, the wire width and the names of
// the nets (empty for parts that are not on a sheet).
struct PinDrawSettings {
  std::int32_t PinNumberFontSize = 4;
  double NetLineWidth = 0.75;
  const std::vector<TNet>* Nets = nullptr;
};
PinDrawSettings PinDrawSettingsOf(const SchOptions& options, const std::vector<TNet>* nets);

// One pin in the view's pen colour: line, name, number, net label with its arrow, the square of
// an unconnected pin and the signal-type mark. Pure: a pin that is not connected is drawn without
// net and attachment, whatever those fields hold.
void DrawPin(const TECont& pin, TView& v, bool showNumbers, const PinDrawSettings& settings);
// The same with the base shifted by the symbol's origin (dx, dy).
void DrawPinOffset(const TECont& pin, TView& v, bool showNumbers,
                   const PinDrawSettings& settings, double dx, double dy);

// A text box of a pin in world units.
struct TPinTextBox {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};
enum PinText : int { ptNone = -1, ptName = 0, ptNumber = 1 };
// The box the name (which 0) or number (which 1) occupies, shifted by the origin (ox, oy).
TPinTextBox PinTextBox(const TECont& pin, TView& v, std::int32_t pinNumberFontSize, int which,
                       double ox, double oy);
// 0 when the point lies strictly inside the name box (if shown), 1 inside the number box (if
// showNumbers), -1 neither. Draws nothing; OutlinePinText shows the hit.
int PinTextHitTest(const TECont& pin, TView& v, bool showNumbers,
                   std::int32_t pinNumberFontSize, double px, double py, double ox, double oy);
// The blue outline of a hit pin text; the view's pen is left as it was.
void OutlinePinText(const TECont& pin, TView& v, std::int32_t pinNumberFontSize, int which,
                    double ox, double oy);
// Moves the name (0) or number (1) by a displacement on the screen, in the pin's own frame.
void MovePinText(TECont& pin, int which, double dx, double dy);

// The part's extent as it is drawn (pins stored without a length at the length they are drawn
// with), symmetric about its origin, into its measured width and height.
void MeasurePart(TERecord& part);
// Texts, then the other shapes, in RGB(0, 0, 150); then the pins in black, no numbers.
void DrawLibraryPart(const TERecord& part, TView& v, const PinDrawSettings& settings);
// The inverted outline of a part being placed at (x, y); with the grid on, the first used pin's
// connection end is drawn on a grid point.
void DrawPartGhost(const TERecord& part, TView& v, TSnapGrid& grid, double x, double y,
                   double netLineWidth);
// A quarter turn about the part's origin.
void RotatePart(TERecord& part);

// A row of the main window's component list on `canvas`: the library's current component in
// the cell, its name and its part count. The current part falls back to 0 when out of range.
struct TGridCell {
  int left = 0, top = 0, right = 0, bottom = 0;
};
void DrawLibraryGridPreview(TELibrary& lib, platform::Canvas& canvas, const TGridCell& cell,
                            const PinDrawSettings& settings);

}  // namespace rozararez
