#include "common/libedit/hittest.h"

#include <gtest/gtest.h>

namespace libedit {
namespace {

TEST(HitTest, ToleranceBoxIsStrict) {
  // Scale 2: t = 0.6 + 1 = 1.6.
  EXPECT_DOUBLE_EQ(HitTolerance(2.0), 1.6);
  EXPECT_TRUE(InToleranceBox({0, 0}, {10, 0}, {11.5, 1.5}, 2.0));
  EXPECT_FALSE(InToleranceBox({0, 0}, {10, 0}, {11.6, 0}, 2.0));
  EXPECT_FALSE(InToleranceBox({0, 0}, {10, 0}, {5, -1.6}, 2.0));
}

TEST(HitTest, NearSegmentFindsPointsOnLongSegments) {
  // On a long slanted segment every point of the segment itself must hit.
  const TDPoint a{-3000.0, -1234.5};
  const TDPoint b{2999.0, 1777.25};
  for (double f : {0.0, 0.1, 0.37, 0.5, 0.99, 1.0}) {
    const TDPoint on{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
    EXPECT_TRUE(NearSegment(a, b, on, 2.0)) << f;
  }
  EXPECT_FALSE(NearSegment({0, 0}, {10, 0}, {5, 1.7}, 2.0));
  EXPECT_TRUE(NearSegment({0, 0}, {10, 0}, {5, 1.5}, 2.0));
  EXPECT_FALSE(NearSegment({0, 0}, {10, 0}, {12, 0}, 2.0)) << "beyond the end's box";
}

TEST(HitTest, NearArcOnTheMiddlePointsSide) {
  // Upper half circle of radius 10 about the origin (Y down: the middle point at y = -10).
  const TDPoint p1{-10, 0}, p2{0, -10}, p3{10, 0};
  EXPECT_TRUE(NearArc(p1, p2, p3, {7.07, -7.07}, 2.0));
  EXPECT_FALSE(NearArc(p1, p2, p3, {7.07, 7.07}, 2.0)) << "the other half of the circle";
  EXPECT_FALSE(NearArc(p1, p2, p3, {0, -5}, 2.0));
  EXPECT_TRUE(NearArc(p1, p2, p3, {10.5, 0.5}, 2.0)) << "the box of an end";
}

}  // namespace
}  // namespace libedit
