#pragma once
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common {

// Every "round" of the suite: to the nearest integer, halves to even (the processor's default
// mode). Never use std::round, which sends halves away from zero.
double RoundHalfEvenReal(double v);
std::int64_t RoundHalfEven(double v);
// The same, saturated to the int range for pixel and scroll positions. Drawing calls it for every
// coordinate, so values well inside the range take the processor's own conversion, which rounds
// in the default mode as above.
int RoundIntSaturated(double v);
inline int RoundInt(double v) {
#if defined(__SSE2__)
  if (v > -2147483000.0 && v < 2147483000.0) return _mm_cvtsd_si32(_mm_set_sd(v));
#endif
  return RoundIntSaturated(v);
}

// How many whole pitches a span holds, truncated towards zero: a quotient that floating point
// put a hair below a whole number counts as that number (a span made of 3 pitches of 0.1 in,
// 22.86 / 7.62, holds 3, not 2.9999999999999996 truncated to 2). Every row of items laid out
// from a span and a pitch counts through this, so that the counts typed are the counts placed.
// A quotient that is not finite is returned as it is.
double WholeSteps(double span, double pitch);

}  // namespace common
