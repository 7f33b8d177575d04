/*
 * Snaps coordinates to multiples of one grid step and draws the grid's dots over a view, starting
 * from a point snapped the same way.
 */
#include "rozararez/view/grid.h"

#include "common/rounding.h"
#include "platform/grid_dots.h"

namespace rozararez {

void GridCreate(TSnapGrid& grid, const TView& mainView, double step) {
  grid.Enabled = true;
  grid.View = mainView;
  grid.Step = step;
  GridDraw(grid, mainView);
}

void GridDraw(TSnapGrid& grid, const TView& v) {
  if (!grid.Enabled) return;
  // Negated so that a NaN step is replaced too.
  if (!(grid.Step > 0.0)) grid.Step = 0.1;
  const double p = platform::GridDotPitch(grid.Step, v.Scale);
  if (p == 0.0) return;  // a scale of 0 or below has no dots
  // The first dot is the grid point nearest pixel 0: ScrollX 10, CentreX 100, Scale 4 and step 2
  // give -15, snapped to -16, so pixel -4.
  const double x0 = (GridSnap(grid, v.ScrollX - v.CentreX / v.Scale) - v.ScrollX) * v.Scale +
                    v.CentreX;
  const double y0 = (GridSnap(grid, v.ScrollY - v.CentreY / v.Scale) - v.ScrollY) * v.Scale +
                    v.CentreY;
  platform::DrawGridDots(*v.Canvas, x0, y0, p);
}

double GridSnap(TSnapGrid& grid, double v) {
  if (!(grid.Step > 0.0)) grid.Step = 0.01;
  return common::RoundHalfEvenReal(v / grid.Step) * grid.Step;
}

void GridHide(TSnapGrid& grid) { grid.Enabled = false; }

}  // namespace rozararez
