#pragma once
#include "platform/canvas.h"

namespace platform {

// The snap-grid dots of the programs' main views, written one pixel each straight into the
// bitmap's rows, as a repaint does it at every tick.

// Pixel pitch of the dots: step x scale, and below 10 pixels the whole multiple of it closest to
// 7 pixels (halves to even), so the dots stay on grid points and never closer than about
// 4.7 pixels. 0 when no dots can be drawn (a scale or step that is not positive or not finite).
double GridDotPitch(double step, double scale);

// Black dots in rows y0, y0 + pitch, ... and columns x0, x0 + pitch, ... up to the canvas's
// width and height. A first row or column above or left of the canvas moves in by one pitch.
// Rows are the nearest pixels of their positions; along a row each dot advances from the last
// one by the rounded difference to the accumulated position, so the errors do not add up.
// Surfaces without rows (the recording canvas) get the dots through SetPixel. Nothing for a
// pitch below one pixel or not finite.
void DrawGridDots(Canvas& c, double x0, double y0, double pitch);

}  // namespace platform
