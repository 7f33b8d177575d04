#include "common/geom/arc3.h"

#include <cmath>
#include <numbers>

namespace common {

namespace {
constexpr double kEpsilon = 1e-9;
}  // namespace

TDPoint Arc3Centre(TDPoint p1, TDPoint p2, TDPoint p3) {
  const double u = (p2.x - p1.x) / (p1.y - p2.y + kEpsilon);
  const double v = (p1.y + p2.y) / 2.0 - u * (p1.x + p2.x) / 2.0;
  const double o = (p3.x - p1.x) / (p1.y - p3.y + kEpsilon);
  const double w = (p1.y + p3.y) / 2.0 - o * (p1.x + p3.x) / 2.0;
  const double cx = (w - v) / (u - o + kEpsilon);
  return {cx, v + u * cx};
}

void Arc3PullInCentre(TDPoint& centre, TDPoint p1, TDPoint p2, TDPoint p3) {
  const double len = PlainDistance(p1, p2) + PlainDistance(p2, p3);
  if (len < 10.0) {
    if (std::abs(centre.x - p1.x) > 100.0 * len) centre.x = p1.x;
    if (std::abs(centre.y - p1.y) > 100.0 * len) centre.y = p1.y;
  }
}

double Arc3Direction(double dx, double dy) {
  // The half-turn goes with the sign of the divisor, not of dx: a dx a rounding below zero
  // (start and middle point stacked on a grid of thirds) would otherwise point the vector the
  // opposite way, and the arc would be drawn, hit and exported as the rest of its circle.
  const double divisor = dx + kEpsilon;
  const double a = std::atan(dy / divisor);
  return divisor < 0.0 ? a + std::numbers::pi : a;
}

}  // namespace common
