#include "common/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace common {

double RoundHalfEvenReal(double v) {
  // Adding and taking away 1.5 x 2^52 leaves no fraction bits, so the hardware's default
  // rounding (to nearest, halves to even) does the work; nearbyint would do the same through a
  // slow library call that saves the floating-point state.
  constexpr double kMagic = 6755399441055744.0;
  // From 2^51 up, the sum would need more than 52 fraction-free bits and lose the last one;
  // such values are whole already.
  if (!(std::fabs(v) < 2251799813685248.0)) return v;
  volatile double t = v + kMagic;  // volatile: keep the compiler from folding the pair away
  return t - kMagic;
}

std::int64_t RoundHalfEven(double v) {
  const double r = RoundHalfEvenReal(v);
  if (!(r >= -9.2e18)) return std::numeric_limits<std::int64_t>::min();
  if (r >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(r);
}

int RoundIntSaturated(double v) {
  const double r = RoundHalfEvenReal(v);
  if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

double WholeSteps(double span, double pitch) {
  const double q = span / pitch;
  if (!std::isfinite(q)) return q;
  // A few units in the last place of the quotient: far below any step a user can lay out, far
  // above what a division and the sums before it can lose.
  const double slack = 1e-9 * std::max(1.0, std::fabs(q));
  return q >= 0.0 ? std::trunc(q + slack) : std::trunc(q - slack);
}

}  // namespace common
