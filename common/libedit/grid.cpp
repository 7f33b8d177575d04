/*
 * Snaps world coordinates to the grid and draws the grid's dots and the two axes. The dots start
 * from a corner put through the same snapping as the coordinates.
 */
#include "common/libedit/grid.h"

#include "common/rounding.h"
#include "platform/grid_dots.h"

namespace libedit {

using common::RoundHalfEvenReal;

double SnapToGrid(double v, double& step, bool centring) {
  // The step is a reference, so a replaced step also reaches the caller's variable.
  if (!(step > 0.0)) step = 0.1;
  // Cell centres: with step 10, 12 gives round(0.7) = 1, hence 15.
  if (centring) return RoundHalfEvenReal(v / step - 0.5) * step + step / 2.0;
  return RoundHalfEvenReal(v / step) * step;
}

void DrawEditorGrid(TView& v, double& step, bool centring) {
  if (!(step > 0.0)) step = 0.1;
  const double pitch = platform::GridDotPitch(step, v.scale);
  if (pitch == 0.0) return;
  // The world point at the image's left edge is snapped, then turned back into pixels.
  const double x0 =
      v.scale * (SnapToGrid(v.originX - v.centreX / v.scale, step, centring) - v.originX) +
      v.centreX;
  const double y0 =
      v.scale * (SnapToGrid(v.originY - v.centreY / v.scale, step, centring) - v.originY) +
      v.centreY;
  platform::DrawGridDots(*v.canvas, x0, y0, pitch);
}

void DrawEditorAxes(TView& v, TColor axesColor) {
  if (!(v.scale > 0.0)) return;
  platform::Canvas& c = *v.canvas;
  c.pen.width = 1;
  c.pen.color = axesColor;
  const double hw = c.Width() / (2.0 * v.scale);
  const double hh = c.Height() / (2.0 * v.scale);
  ViewLine(v, v.originX - hw, 0.0, v.originX + hw, 0.0);
  ViewLine(v, 0.0, v.originY - hh, 0.0, v.originY + hh);
  ViewScaledPenWidth(v);
}

}  // namespace libedit
