/*
 * Checks the vertices that MakeRegularPolygon gives for a pad's width and height: their number,
 * their order and their place on the pad's ellipse.
 */
#include "common/polygon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace common {
namespace {

constexpr double kEps = 1e-9;

void ExpectPoints(const std::vector<TDPoint>& got, const std::vector<TDPoint>& want, double eps) {
  // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
  // reading past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, eps) << "vertex " << i;
    EXPECT_NEAR(got[i].y, want[i].y, eps) << "vertex " << i;
  }
}

TEST(MakeRegularPolygon, SquareOnAVertex) {
  // The sizes are full widths, so 10 gives a radius of 5. The order is part of the check: from the
  // top, counter-clockwise with Y up.
  ExpectPoints(MakeRegularPolygon(4, PolygonAlignment::Vertex, 10.0, 10.0),
               {{0, 5}, {-5, 0}, {0, -5}, {5, 0}}, kEps);
}

TEST(MakeRegularPolygon, SquareOnAnEdge) {
  const double c = 5.0 / std::numbers::sqrt2;  // 3.536
  ExpectPoints(MakeRegularPolygon(4, PolygonAlignment::Edge, 10.0, 10.0),
               {{c, c}, {-c, c}, {-c, -c}, {c, -c}}, kEps);
}

TEST(MakeRegularPolygon, VerticesLieOnThePadEllipse) {
  for (PolygonAlignment a : {PolygonAlignment::Vertex, PolygonAlignment::Edge}) {
    const auto pts = MakeRegularPolygon(8, a, 30.0, 10.0);
    ASSERT_EQ(pts.size(), 8u);
    for (const TDPoint& p : pts)
      EXPECT_NEAR((p.x / 15) * (p.x / 15) + (p.y / 5) * (p.y / 5), 1.0, kEps);
  }
  // The first vertex lies half a step before the top: 90 - 22.5 = 67.5 degrees, about (5.74,
  // 4.62).
  const auto edge = MakeRegularPolygon(8, PolygonAlignment::Edge, 30.0, 10.0);
  const double first = std::numbers::pi / 2 - std::numbers::pi / 8;
  EXPECT_NEAR(edge[0].x, std::cos(first) * 15, kEps);
  EXPECT_NEAR(edge[0].y, std::sin(first) * 5, kEps);
}

TEST(MakeRegularPolygon, NoCountNoVertices) {
  EXPECT_TRUE(MakeRegularPolygon(0, PolygonAlignment::Edge, 10.0, 10.0).empty());
  EXPECT_TRUE(MakeRegularPolygon(-3, PolygonAlignment::Vertex, 10.0, 10.0).empty());
  EXPECT_EQ(MakeRegularPolygon(TPolygonStyle{}, 10.0, 10.0).size(), 8u);
}

}  // namespace
}  // namespace common
