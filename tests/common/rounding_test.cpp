/*
 * Checks that rounding sends halves to the even neighbour, that RoundInt stops at the limits of
 * int, and that the display units have the right factors.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/units.h"

namespace common {
namespace {

TEST(Rounding, HalvesGoToEven) {
  const std::pair<double, long long> cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.6, 3}, {-2.6, -3}, {50.5, 50},
      // whole numbers where the fraction bits run out must come back unchanged
      {2251799813685249.0, 2251799813685249LL}, {-2251799813685249.0, -2251799813685249LL},
      {4503599627370497.0, 4503599627370497LL},
  };
  for (const auto& [v, want] : cases) {
    // Adding 0.5 and cutting would fail for 4503599627370497: doubles are 1 apart there, so the
    // sum already becomes 4503599627370498.
    EXPECT_EQ(RoundHalfEven(v), want) << v;
    // The larger values do not fit in an int, where RoundInt saturates.
    if (std::fabs(v) < 1e9) {
      EXPECT_EQ(RoundInt(v), want) << v;
    }
  }
  // On both sides of where the fast conversion hands over to the saturating one.
  const std::pair<double, int> nearLimits[] = {
      {2147482998.5, 2147482998}, {2147482999.5, 2147483000}, {2147483000.5, 2147483000},
      {-2147482999.5, -2147483000}, {-2147483000.5, -2147483000}, {2147483646.5, 2147483646},
      {2147483647.5, std::numeric_limits<int>::max()}, {-2147483648.5, std::numeric_limits<int>::min()},
  };
  // 2147483647.5 would round to 2147483648, one too many for int, and is held at the maximum.
  for (const auto& [v, want] : nearLimits) EXPECT_EQ(RoundInt(v), want) << v;
  EXPECT_EQ(RoundInt(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundInt(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(RoundInt(std::nan("")), std::numeric_limits<int>::min());
}

TEST(Units, FactorsAndNames) {
  // Lengths count thirds of a millimetre: a mil is 0.0254 * 3 and an inch 25.4 * 3.
  EXPECT_DOUBLE_EQ(UnitFactorOf(DisplayUnit::Mm), 3.0);
  EXPECT_DOUBLE_EQ(UnitFactorOf(DisplayUnit::Mil), 0.0762);
  EXPECT_DOUBLE_EQ(UnitFactorOf(DisplayUnit::In), 76.2);
  EXPECT_EQ(UnitName(DisplayUnit::Mil), "mil");
}

}  // namespace
}  // namespace common
