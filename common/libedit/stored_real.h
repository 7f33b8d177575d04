#pragma once
#include <cmath>

#include "common/rounding.h"

namespace libedit {

// The value the codec reads back for a real it writes (thousandths, half to even), the same
// double bit for bit: a save that derives values works on what the file will hold, so that
// deriving them again after the file is opened changes nothing.
inline double StoredReal(double v) {
  if (!std::isfinite(v)) return v;
  return common::RoundHalfEvenReal(v * 1000.0) / 1000.0;
}

// The file's resolution for lengths and fractions.
inline constexpr double kFileStep = 0.001;

}  // namespace libedit
