#include "common/libedit/paste.h"

#include <gtest/gtest.h>

#include <limits>

namespace libedit {
namespace {

struct PasteCase {
  bool gridOn;
  double step;
  double expected;
};

TEST(PasteOffset, WholeGridStepsOfTenUnits) {
  const PasteCase cases[] = {
      {true, 7.62, 7.62},    // 10 / 7.62 rounds to 1
      {true, 3.81, 11.43},   // 2.62 rounds to 3
      {true, 1.27, 10.16},   // 7.87 rounds to 8
      {true, 4.0, 8.0},      // 2.5: halves go to even
      {false, 7.62, 10.0},   // grid off
      {true, 0.0, 10.0},     // no step: the minimum 0.1, never a division by zero
      {true, -3.0, 10.0},
      {true, std::numeric_limits<double>::quiet_NaN(), 10.0},
  };
  for (const PasteCase& c : cases) {
    EXPECT_NEAR(PasteOffset(10.0, c.gridOn, c.step), c.expected, 1e-9)
        << "grid " << c.gridOn << " step " << c.step;
  }
  EXPECT_EQ(EffectiveGridStep(0.0), kMinGridStep);
  EXPECT_EQ(EffectiveGridStep(2.54), 2.54);
}

}  // namespace
}  // namespace libedit
