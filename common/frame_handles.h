#pragma once

// The eight handles of a box's frame as the sheet editors number them: 1 at the first corner
// (x0, y0), 2 the middle of its top edge, 3 (x1, y0), 4 the middle of the right edge, 5 (x1, y1),
// 6 the middle of the bottom edge, 7 (x0, y1), 8 the middle of the left edge.
namespace common {

// The handle that holds the point `handle` held once the corners are put in order, x and/or y
// exchanged: a handle's drag goes on with the point under the pointer, whichever corner the box
// was drawn from.
constexpr int FrameHandleAfterOrdering(int handle, bool xExchanged, bool yExchanged) {
  if (handle < 1 || handle > 8) return handle;
  constexpr int acrossX[9] = {0, 3, 2, 1, 8, 7, 6, 5, 4};
  constexpr int acrossY[9] = {0, 7, 6, 5, 4, 3, 2, 1, 8};
  if (xExchanged) handle = acrossX[handle];
  if (yExchanged) handle = acrossY[handle];
  return handle;
}

}  // namespace common
