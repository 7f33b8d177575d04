#pragma once
#include <vector>

#include "common/pattern.h"

namespace common {

// Where the regular polygon sits on the y axis of the pad: a vertex ("Вершина") or the middle of
// an edge ("Грань").
enum class PolygonAlignment { Vertex, Edge };

// The generator's settings that the vertex dialog holds and a pad without vertices is drawn with.
struct TPolygonStyle {
  int count = 8;
  PolygonAlignment alignment = PolygonAlignment::Edge;
};

// count vertices on the ellipse of width x height around the pad centre; vertex i at angle
// 2*pi*i/count + phi, phi = pi/2 for Vertex and pi/2 - pi/count for Edge. A count of 0 or less
// gives no vertices.
std::vector<TDPoint> MakeRegularPolygon(int count, PolygonAlignment alignment, double width,
                                        double height);
inline std::vector<TDPoint> MakeRegularPolygon(const TPolygonStyle& style, double width,
                                               double height) {
  return MakeRegularPolygon(style.count, style.alignment, width, height);
}

}  // namespace common
