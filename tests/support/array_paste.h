// The places an array paste put its copies at, checked against the pitch the user typed: both
// programs lay a 3 x 2 array out the same way, whatever their grid.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace vqtest {

// `at` holds each copy's offset from the original; sorted, it must be the 3 x 2 array of 30.
inline void ExpectThreeByTwoArrayOf30(std::vector<std::pair<double, double>> at) {
  std::sort(at.begin(), at.end());
  const std::vector<std::pair<double, double>> want = {{0, 0},  {0, 30}, {30, 0},
                                                       {30, 30}, {60, 0}, {60, 30}};
  ASSERT_EQ(at.size(), want.size());
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_NEAR(at[i].first, want[i].first, 1e-9) << i;
    EXPECT_NEAR(at[i].second, want[i].second, 1e-9) << i;
  }
}

}  // namespace vqtest
