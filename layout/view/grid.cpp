/*
 * Snaps coordinates to a grid step and draws the dots. GridCreate switches the grid on and draws
 * it at once. GridHide only clears the flag, which GridDraw tests first.
 */
#include "layout/view/grid.h"

#include "common/rounding.h"
#include "platform/grid_dots.h"

namespace layout {

using common::RoundHalfEvenReal;

void GridCreate(TSnapGrid& grid, TView& mainView, double step) {
  grid.Enabled = true;
  grid.Step = step;
  GridDraw(grid, mainView);
}

double GridSnap(TSnapGrid& grid, double x) {
  // The negated test also catches NaN.
  if (!(grid.Step > 0.0)) grid.Step = 0.01;
  return grid.Step * RoundHalfEvenReal(x / grid.Step);
}

void GridHide(TSnapGrid& grid) { grid.Enabled = false; }

void GridDraw(TSnapGrid& grid, TView& v) {
  if (!grid.Enabled) return;
  if (!(grid.Step > 0.0)) grid.Step = 0.1;
  // A scale of 0 (a damaged board file, a typed zoom of 0 %) gives no pitch and no dots.
  const double d = platform::GridDotPitch(grid.Step, v.Scale);
  if (d == 0.0) return;
  // First dot in pixels: with OriginX 0.3, Width 800, Scale 10 and Step 1, the left edge -39.7
  // snaps to -40, giving -3.
  const double x0 = (GridSnap(grid, v.OriginX - v.Width / 2.0 / v.Scale) - v.OriginX) * v.Scale +
                    v.Width / 2.0;
  const double y0 = (GridSnap(grid, v.OriginY - v.Height / 2.0 / v.Scale) - v.OriginY) * v.Scale +
                    v.Height / 2.0;
  platform::DrawGridDots(*v.Canvas, x0, y0, d);
}

}  // namespace layout
