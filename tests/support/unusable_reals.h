#pragma once
// Reals a hand-edited or damaged settings file may hold that no window of the programs could
// give: no number, the infinities, far past the drawing, and below zero (usable only where the
// value is a distance either way, a pitch or an offset).
#include <limits>

namespace vqtest {

struct StoredReal {
  const char* what;
  double value;
  bool belowZero;  // usable where the value may lie either way
};

inline const StoredReal kUnusableReals[] = {
    {"no number", std::numeric_limits<double>::quiet_NaN(), false},
    {"infinity", std::numeric_limits<double>::infinity(), false},
    {"minus infinity", -std::numeric_limits<double>::infinity(), false},
    {"far past the drawing", 1e300, false},
    {"below zero", -5.0, true},
};

}  // namespace vqtest
