#pragma once
#include <cstdint>

namespace common {

// Every "round" of the suite: to the nearest integer, halves to even (the processor's default
// mode). Never use std::round, which sends halves away from zero.
double RoundHalfEvenReal(double v);
std::int64_t RoundHalfEven(double v);
// The same, saturated to the int range for pixel and scroll positions.
int RoundInt(double v);

}  // namespace common
