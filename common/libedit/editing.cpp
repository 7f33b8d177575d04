/*
 * Small adapters that let the shared editing code work on a library view, with the rounding of
 * shown coordinates and a test for figures without extent.
 */
#include "common/libedit/editing.h"

#include "common/edit/overlay.h"
#include "common/numformat.h"
#include "common/rounding.h"

namespace libedit {

std::string StatusCoordinate(double v, double unitFactor, char decimalSeparator) {
  // A factor of zero or less counts as 1, so the division below holds.
  const double f = unitFactor > 0.0 ? unitFactor : 1.0;
  // With factor 76.2, v = 100 gives 1.3123, rounded as 131 hundredths to 1.31.
  return common::FormatReal(common::RoundHalfEvenReal(v / f * 100.0) / 100.0, decimalSeparator);
}

bool MovedBeyond(TDPoint start, double x, double y, double d) {
  return edit::MovedBeyond(start, {x, y}, d);
}

bool FigureHasExtent(std::span<const TDPoint> points) {
  // front() is read only inside the loop, so an empty span gives false.
  for (const TDPoint& p : points)
    if (p.x != points.front().x || p.y != points.front().y) return true;
  return false;
}

int TViewPixels::PixelX(double x) const { return view::ViewPixelX(v_, x); }
int TViewPixels::PixelY(double y) const { return view::ViewPixelY(v_, y); }
double TViewPixels::Scale() const { return v_.Scale; }

void DrawInvertedFrame(TView& v, TDPoint a, TDPoint b) {
  if (v.Canvas == nullptr) return;
  edit::DrawInvertedFrame(*v.Canvas, TViewPixels(v), a, b);
}

}  // namespace libedit
