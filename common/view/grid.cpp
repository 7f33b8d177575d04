/*
 * Rounds coordinates to a grid and draws its dots and the origin axes. Snapping and drawing share
 * one rounding function, so the first dot lies where a point can snap. A step that is not positive
 * is replaced in the caller's variable before anything divides by it.
 */
#include "common/view/grid.h"

#include "common/rounding.h"
#include "platform/grid_dots.h"

namespace view {

using common::RoundHalfEvenReal;

namespace {

double SnapValue(double v, double step, bool centring) {
  // With step 2, 6.5 gives 2.75, rounded to 3, and so 7, the centre of the cell from 6 to 8.
  if (centring) return RoundHalfEvenReal(v / step - 0.5) * step + step / 2.0;
  return RoundHalfEvenReal(v / step) * step;
}

// The dots from the snapped top-left corner of the view on; the step is positive.
void DrawDots(const TView& v, double step, bool centring) {
  // A scale of 0 (a damaged file, a typed zoom of 0 %) gives no pitch and no dots.
  const double pitch = platform::GridDotPitch(step, v.Scale);
  if (pitch == 0.0) return;
  const double cx = v.PixelCentreX();
  const double cy = v.PixelCentreY();
  // The view's left edge is snapped in world units, then turned back into pixels. With origin 0,
  // centre 100, scale 10 and step 3, the edge -10 snaps to -9, which is pixel 10.
  const double x0 =
      (SnapValue(v.OriginX - cx / v.Scale, step, centring) - v.OriginX) * v.Scale + cx;
  const double y0 =
      (SnapValue(v.OriginY - cy / v.Scale, step, centring) - v.OriginY) * v.Scale + cy;
  platform::DrawGridDots(*v.Canvas, x0, y0, pitch);
}

}  // namespace

void GridCreate(TSnapGrid& grid, const TView& mainView, double step) {
  grid.Enabled = true;
  grid.View = mainView;
  grid.Step = step;
  GridDraw(grid, mainView);
}

void GridDraw(TSnapGrid& grid, const TView& v) {
  if (!grid.Enabled) return;
  // Written as a negation so that a NaN step is replaced too.
  if (!(grid.Step > 0.0)) grid.Step = 0.1;
  DrawDots(v, grid.Step, false);
}

double GridSnap(TSnapGrid& grid, double x) {
  if (!(grid.Step > 0.0)) grid.Step = 0.01;
  return SnapValue(x, grid.Step, false);
}

void GridHide(TSnapGrid& grid) { grid.Enabled = false; }

double SnapToGrid(double v, double& step, bool centring) {
  if (!(step > 0.0)) step = 0.1;
  return SnapValue(v, step, centring);
}

void DrawEditorGrid(TView& v, double& step, bool centring) {
  if (!(step > 0.0)) step = 0.1;
  DrawDots(v, step, centring);
}

void DrawEditorAxes(TView& v, TColor axesColor) {
  if (!(v.Scale > 0.0)) return;
  platform::Canvas& c = *v.Canvas;
  c.pen.width = 1;
  c.pen.color = axesColor;
  // Half the visible width in world units, hence the scale test above.
  const double hw = c.Width() / (2.0 * v.Scale);
  const double hh = c.Height() / (2.0 * v.Scale);
  ViewLine(v, v.OriginX - hw, 0.0, v.OriginX + hw, 0.0);
  ViewLine(v, 0.0, v.OriginY - hh, 0.0, v.OriginY + hh);
  ViewScaledPenWidth(v);
}

}  // namespace view
