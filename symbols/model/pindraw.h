#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/complib.h"
#include "common/libedit/view.h"

namespace symbols {

using libedit::TView;

// How a part is drawn besides its own data: the View menu's pin-number items and the state of
// the editing machine.
struct PartDrawOptions {
  bool menuShowsNumbers = false;  // "Показать" carries its check mark
  int numberFontSize = 4;         // pin-number font size, 2 .. 8
  double mainScale = 1.0;         // sizes the shape handles
  bool handleDragging = false;    // no handles while a shape handle is dragged
};

inline constexpr common::TColor kPartShapeColor = common::RGB(0, 0, 150);
inline constexpr common::TColor kPinSelectionColor = common::RGB(0, 0, 255);

// A signal-type mark as lines in world offsets from the pin's body point, or a circle.
enum class MarkPen { OnePixel, Pin, Thin };
struct MarkStroke {
  bool circle = false;               // a circle of radius `points[1].x` centred on points[0]
  std::vector<common::TDPoint> points;  // a polyline otherwise
};
struct PinMark {
  MarkPen pen = MarkPen::OnePixel;
  std::vector<MarkStroke> strokes;
};
// The mark of a signal type (0..14) at an orientation (0..3); types without a mark give none.
PinMark PinMarkShape(std::int32_t type, std::int32_t orientation);

// Where a pin text is written: the top-left corner of its unturned cell, its angle, and its
// world width and height along the text (measured on the view's canvas).
struct PinTextPlace {
  double x = 0.0, y = 0.0;
  int angle = 0;
  double width = 0.0, height = 0.0;
};
// which 0 the name, 1 the number. Leaves the canvas font set for that text.
PinTextPlace PlacePinText(const common::TECont& pin, TView v, int which, int numberFontSize);

// A length below 1 becomes 11.43 in the pin.
void DrawPin(common::TECont& pin, TView v, bool showNumbers, int numberFontSize = 4);
// 0 name, 1 number, -1 neither; the hit text is outlined in blue.
int PinTextHitTest(const common::TECont& pin, TView v, bool numbersShown, double x, double y,
                   int numberFontSize = 4);
void MovePinText(common::TECont& pin, int which, double dx, double dy);
// A line width below 0.1 becomes 0.75 in the shape.
void DrawShape(common::TPShape& shape, TView v, const PartDrawOptions& o = {});
// Whether a part's pin numbers are shown: mode 1 always, mode 0 as the View menu says.
bool PartShowsNumbers(const common::TERecord& part, const PartDrawOptions& o);
// Empty pin number texts are filled (pad index, else position + 1).
void DrawPart(common::TERecord& part, TView v, const PartDrawOptions& o = {});

using libedit::CellRect;
// 22 / half the larger extent of the part (connection ends included), 1 for an empty part.
double LibraryThumbnailScale(common::TERecord& part);
// The row of the library's current component in the list's cell.
void DrawLibraryThumbnail(common::TELibrary& lib, platform::Canvas& canvas, CellRect cell,
                          const PartDrawOptions& o = {});
// One layer of the part in the layers panel's cell, captioned with `layerWord` and its number.
void DrawLayerThumbnail(common::TERecord& part, const common::TELayer& layer,
                        platform::Canvas& canvas, CellRect cell, std::string_view layerWord,
                        const PartDrawOptions& o = {});

}  // namespace symbols
