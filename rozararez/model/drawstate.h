#pragma once
#include <cstdint>

#include "rozararez/view/view.h"

namespace rozararez {

// What the drawing of sheet objects reads of the editor and the print preview besides the view:
// selection marks are left out while the preview draws or while a shape handle is hovered.
struct SchMarkState {
  bool PreviewDrawing = false;
  std::int32_t HoverShapeHandle = -1;  // editing state: the handle under the mouse, -1 none
};

inline constexpr TColor kSchHandleColor = common::RGB(0, 0, 255);

// Whether selection marks may be drawn on the view at all.
inline bool SchMarksAllowed(const TView& v, const SchMarkState& state) {
  return !state.PreviewDrawing && (v.Options == nullptr || !v.Options->IsPrinting);
}

// A filled handle square of half-size 0.6 + 2 / scale about the point, in the current colours.
void DrawSchHandle(TView& v, double x, double y);

}  // namespace rozararez
