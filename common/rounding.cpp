#include "common/rounding.h"

#include <cmath>
#include <limits>

namespace common {

double RoundHalfEvenReal(double v) {
  // The rounding mode is never changed in this program, so nearbyint rounds half to even.
  return std::nearbyint(v);
}

std::int64_t RoundHalfEven(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -9.2e18)) return std::numeric_limits<std::int64_t>::min();
  if (r >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(r);
}

int RoundInt(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

}  // namespace common
