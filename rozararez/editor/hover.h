#pragma once
#include "rozararez/editor/pointer_common.h"

// Pointer tracking on the drawing area: the right-button pan, edge scrolling, the status
// coordinates, the object under the pointer (the hover that presses, releases and menus act on)
// marked on the sheet with its hint, and the feedback of the gesture under way: zoom and
// selection bands, the component outline, moving, segment and label drags, shape outlines.
// It never pushes an undo snapshot; a drag's tool keeps whether it changed the schematic, for
// its release.
namespace rozararez {

// The window's event, which the editor hands to its tools (editor.cpp), in pixels of the drawing
// area: a hand that pans has it alone; otherwise the edge-scroll direction, then the move at the
// world point with its pixel point.
void ImageMouseMove(TPointerContext& ctx, int x, int y);
// The move at a world point, handed to the editor's tools.
void HandleMouseMove(TPointerContext& ctx, double x, double y);
// A gesture under way scrolls the view at the drawing area's edges: a wire or bus being drawn,
// a drag that has moved something.
bool EdgeScrolls(const TSheetToolHost& e);
// Panel 1 and 2: the pointer's position in the display unit, y growing upwards.
void ShowPosition(TPointerContext& ctx, double x, double y);
// Nothing is under the pointer any more (a tool that takes the pointer without tracking it, as
// the zoom area does): every hover is forgotten, and marks on the sheet go with a repaint.
void ForgetHover(TPointerContext& ctx);


// Colours of hover marks.
inline constexpr TColor kHoverColor = common::RGB(0, 200, 255);
inline constexpr TColor kGroupFrameColor = common::RGB(0, 150, 0);
inline constexpr TColor kHoverPinColor = common::RGB(255, 0, 0);

// Within this distance (exclusive, in x and in y) of a pin's end or a port's point the pointer
// is on it.
inline constexpr double kPinReach = 4.0;

}  // namespace rozararez
