/*
 * Spaces the vertices by equal parameter steps on an ellipse centred on the origin.
 */
#include "common/polygon.h"

#include <cmath>
#include <numbers>

namespace common {

std::vector<TDPoint> MakeRegularPolygon(int count, PolygonAlignment alignment, double width,
                                        double height) {
  std::vector<TDPoint> pts;
  if (count <= 0) return pts;
  const double pi = std::numbers::pi;
  // Turning back half a step puts an edge's middle on the y axis: with 4 vertices phi is 45
  // degrees, so width 2 reaches x = 0.71, not 1.
  const double phi = alignment == PolygonAlignment::Vertex ? pi / 2 : pi / 2 - pi / count;
  pts.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double theta = 2 * pi * i / count + phi;
    pts.push_back({std::cos(theta) * width / 2, std::sin(theta) * height / 2});
  }
  return pts;
}

}  // namespace common
