/*
 * Checks field values on their way between records and a file buffer. Reads go through
 * WithinBound, which passes, clamps or throws; writes go through ProbedBound, which may throw
 * before the buffer's probe can substitute a value.
 */
#include "common/fieldio.h"

#include <cmath>
#include <string>
#include <utility>

namespace common {

double CheckedCoord(const TFileBuffer& buf, double v) {
  // Exactly 10000 passes; a NaN fails the comparison and is refused.
  if (buf.boundedCoords && !InReach(v))
    throw CodecError("coordinate beyond the drawing's reach: " + std::to_string(v));
  return v;
}

double WithinBound(const TFileBuffer& buf, const FieldBound& bound, double v) {
  if (Within(bound, v)) return v;
  if (buf.probe != nullptr && buf.probe->LetsThrough(bound)) return v;
  if (bound.beyond == BeyondBound::Keep) return v < bound.lo ? bound.lo : bound.hi;
  throw CodecError(std::string(bound.name) + " beyond its bound: " + std::to_string(v));
}

// A Keep value beyond its bound is not refused here, since WithinBound clamps it on reading:
// without a probe, -2.5 under NonNegativeReal is put as -2.5 and read back as 0.
double ProbedBound(TFileBuffer& buf, const FieldBound& bound, double v, bool integral) {
  // A file its own reader would refuse is not written: the save fails naming the record instead
  // of leaving a file that no longer opens.
  if (bound.beyond == BeyondBound::Refuse && !Within(bound, v) &&
      !(buf.probe != nullptr && buf.probe->LetsThrough(bound)))
    throw CodecError(std::string(bound.name) + " beyond its bound: " + std::to_string(v));
  // The probe's answer is not checked again, so it may lie beyond the bound.
  return buf.probe != nullptr ? buf.probe->Written(bound, v, integral) : v;
}

namespace {

struct OutOfReachWords {
  std::string before = "Число \"";
  std::string after = "\" вне допустимого диапазона";
};

OutOfReachWords& Words() {
  static OutOfReachWords words;
  return words;
}

}  // namespace

std::string OutOfReachText(std::string_view typed) {
  return Words().before + std::string(typed) + Words().after;
}

void UseOutOfReachWords(std::string before, std::string after) {
  Words() = {std::move(before), std::move(after)};
}

}  // namespace common
