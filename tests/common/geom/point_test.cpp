#include "common/geom/point.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geom/arc3.h"

namespace common {
namespace {

TEST(TDPoint, Arithmetic) {
  constexpr TDPoint a{3, 4}, b{1, -2};
  static_assert(a + b == TDPoint{4, 2});
  static_assert(a - b == TDPoint{2, 6});
  static_assert(-a == TDPoint{-3, -4});
  static_assert(a * 2 == TDPoint{6, 8} && 2 * a == a * 2);
  static_assert(a / 2 == TDPoint{1.5, 2});
  static_assert(Dot(a, b) == -5 && Cross(a, b) == -10 && Cross(b, a) == 10);
  static_assert(Dot(Perpendicular(a), a) == 0);
  static_assert(Midpoint(a, b) == TDPoint{2, 1});
  TDPoint c = a;
  c += b;
  c -= TDPoint{1, 1};
  c *= 3;
  c /= 3;
  EXPECT_EQ(c, (TDPoint{3, 1}));
  EXPECT_EQ(Length(a), 5.0);
  EXPECT_EQ(Distance(a, b), Distance(b, a));
  // Far-away coordinates do not overflow.
  EXPECT_DOUBLE_EQ(Distance({0, 0}, {3e200, 4e200}), 5e200);
}

TEST(Arc3, CentreAndDirection) {
  const TDPoint c = Arc3Centre({0, 5}, {5, 0}, {0, -5});
  EXPECT_NEAR(c.x, 0.0, 1e-6);
  EXPECT_NEAR(c.y, 0.0, 1e-6);
  EXPECT_NEAR(Arc3Direction(0.0, 1.0), std::numbers::pi / 2, 1e-6);
  EXPECT_NEAR(Arc3Direction(TDPoint{-1, 0}), std::numbers::pi, 1e-6);
  // A dx a rounding either side of zero still points the way dy does.
  for (const double dx : {-1e-14, 0.0, 1e-14, -5e-10}) {
    EXPECT_NEAR(std::sin(Arc3Direction(dx, -3.0)), -1.0, 1e-6) << dx;
    EXPECT_NEAR(std::sin(Arc3Direction(dx, 3.0)), 1.0, 1e-6) << dx;
  }
  // Collinear points give a far centre: close together it is pulled back to the first point.
  TDPoint far = Arc3Centre({0, 0}, {1, 0}, {2, 0});
  EXPECT_GT(std::abs(far.x) + std::abs(far.y), 1e6);
  Arc3PullInCentre(far, {0, 0}, {1, 0}, {2, 0});
  EXPECT_LE(std::abs(far.x) + std::abs(far.y), 1e6);
  TDPoint kept{50, 60};
  Arc3PullInCentre(kept, {0, 0}, {30, 0}, {60, 0});  // a long chord: left alone
  EXPECT_EQ(kept, (TDPoint{50, 60}));
}

}  // namespace
}  // namespace common
