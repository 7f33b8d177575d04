/*
 * Finds the centre of the circle through three points where the perpendicular bisectors of two
 * chords cross, and turns a direction into an angle.
 */
#include "common/arc3.h"

#include <cmath>
#include <numbers>

namespace common {

namespace {
constexpr double kEpsilon = 1e-9;
double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}
}  // namespace

TDPoint Arc3Centre(double x1, double y1, double x2, double y2, double x3, double y3) {
  // This bisector is the line y = v + u * x; the epsilon keeps a horizontal chord from dividing by
  // zero.
  const double u = (x2 - x1) / (y1 - y2 + kEpsilon);
  const double v = (y1 + y2) / 2.0 - u * (x1 + x2) / 2.0;
  const double o = (x3 - x1) / (y1 - y3 + kEpsilon);
  const double w = (y1 + y3) / 2.0 - o * (x1 + x3) / 2.0;
  const double cx = (w - v) / (u - o + kEpsilon);
  return {cx, v + u * cx};
}

void Arc3PullInCentre(TDPoint& centre, double x1, double y1, double x2, double y2, double x3,
                      double y3) {
  const double len = Distance(x1, y1, x2, y2) + Distance(x2, y2, x3, y3);
  if (len < 10.0) {
    // Nearly collinear points throw the centre far off: with a length of 2, a coordinate over 200
    // away falls back to the first point's.
    if (std::abs(centre.x - x1) > 100.0 * len) centre.x = x1;
    if (std::abs(centre.y - y1) > 100.0 * len) centre.y = y1;
  }
}

double Arc3Direction(double dx, double dy) {
  const double a = std::atan(dy / (dx + kEpsilon));
  // atan covers only the right half-plane, so a negative dx adds pi: (-1, 0) gives pi.
  return dx < 0.0 ? a + std::numbers::pi : a;
}

}  // namespace common
