#include "rozararez/view/hittest.h"

#include <gtest/gtest.h>

namespace rozararez {
namespace {

TEST(PointDistance, EuclideanAndZeroForEqualPoints) {
  EXPECT_EQ(PointDistance(1, 2, 1, 2), 0.0);
  EXPECT_EQ(PointDistance(0, 0, 3, -4), 5.0);
  EXPECT_EQ(PointDistance(-3, 4, 0, 0), 5.0);
}

TEST(PointNearSegmentBox, StrictOnEverySideWithOnePlusTwoPixels) {
  // Scale 4: the box of (0, 0)-(10, 0) grows by 1 + 2 / 4 = 1.5 on every side.
  struct Case { double px, py; bool inside; };
  const Case cases[] = {
      {-1.5, 0, false},  {-1.499, 0, true}, {11.5, 0, false}, {11.499, 0, true},
      {5, -1.5, false},  {5, -1.499, true}, {5, 1.5, false},  {5, 1.499, true},
      {-1.499, 1.499, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointNearSegmentBox({c.px, c.py}, {0, 0}, {10, 0}, 4.0), c.inside)
        << c.px << "," << c.py;
    // The ends in either order give the same box.
    EXPECT_EQ(PointNearSegmentBox({c.px, c.py}, {10, 0}, {0, 0}, 4.0), c.inside)
        << c.px << "," << c.py;
  }
}

TEST(PointNearSegment, BoxAndLineDistanceTogether) {
  // Scale 1: the box margin is 3.
  struct Case { double px, py, x1, y1, x2, y2, tolerance; bool near; };
  const Case cases[] = {
      {5, 0.5, 0, 0, 10, 0, 1.0, true},
      {5, 1.5, 0, 0, 10, 0, 1.0, false},  // in the box, too far from the line
      {12.9, 0, 0, 0, 10, 0, 1.0, true},  // on the extension, still in the box
      {13, 0, 0, 0, 10, 0, 1.0, false},   // on the extension past the box
      {30, 0, 0, 0, 10, 0, 100.0, false}, // line distance 0, rejected by the box
      {3, 4, 0, 0, 6, 8, 0.01, true},     // on a slanted segment
      {6, 6, 5, 5, 5, 5, 0.5, true},      // zero length: the box test alone
      {8.5, 5, 5, 5, 5, 5, 100.0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointNearSegment({c.px, c.py}, {c.x1, c.y1}, {c.x2, c.y2}, c.tolerance, 1.0), c.near)
        << c.px << "," << c.py;
}

TEST(PointNearSegment, APointOnTheWireIsOnItWhateverTheRounding) {
  // Half the perimeter comes out a hair below the wire's length for these points on the wire;
  // they must still have distance 0, not several units.
  for (double px : {0.46, 0.88, 1.3, 1.37, 1.65})
    EXPECT_TRUE(PointNearSegment({px, 0.2}, {0.1, 0.2}, {10.3, 0.2}, 0.5, 1.0)) << px;
}

TEST(PointOnArc3, NearTheCircleOnTheMiddlePointsSideOrNearAnEnd) {
  // The upper half (y down) of the circle of radius 10 about the origin; scale 1: tolerance 3.
  struct Case { double px, py; bool on; };
  const Case cases[] = {
      {0, -10, true},      {7.07, -7.07, true}, {0, -12.5, true},   {0, -13.5, false},
      {0, -7.5, true},     {0, -6.5, false},    {0, 10, false},     {-6, 8, false},
      {9.5, 3.1, false},   // on the circle, far side, just out of the end point's box
      {10, 2, true},       // far side, but within the box of the end point
      {-10, 2.9, true},    // likewise at the start point
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointOnArc3({c.px, c.py}, {-10, 0}, {0, -10}, {10, 0}, 1.0), c.on)
        << c.px << "," << c.py;
  // The tolerance follows the zoom: at scale 4 it is 1.5.
  EXPECT_FALSE(PointOnArc3({0, -12.5}, {-10, 0}, {0, -10}, {10, 0}, 4.0));
  EXPECT_TRUE(PointOnArc3({0, -11.4}, {-10, 0}, {0, -10}, {10, 0}, 4.0));
}

TEST(ClampToSpan, IntoTheSpanKeepingTheMarginFromBothEnds) {
  struct Case { double value, a, b, margin, clamped; };
  const Case cases[] = {
      {5, 10, 0, 3.0, 5}, {1, 10, 0, 3.0, 3}, {9, 0, 10, 3.0, 7}, {-1, 0, 10, 0.0, 0},
      {11, 10, 0, 0.0, 10},
      {2, 0, 4, 3.0, 1},  // narrower than the margins: the upper bound is applied last
  };
  for (const auto& c : cases) {
    double v = c.value;
    ClampToSpan(v, c.a, c.b, c.margin);
    EXPECT_EQ(v, c.clamped) << c.value << " in " << c.a << ".." << c.b;
  }
}

}  // namespace
}  // namespace rozararez
