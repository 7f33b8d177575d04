#include "common/fieldio.h"

#include <cmath>
#include <string>

namespace common {

double CheckedCoord(const TFileBuffer& buf, double v) {
  if (buf.boundedCoords && !InReach(v))
    throw CodecError("coordinate beyond the drawing's reach: " + std::to_string(v));
  return v;
}

double WithinBound(const TFileBuffer& buf, const FieldBound& bound, double v) {
  if (v >= bound.lo && v <= bound.hi) return v;
  if (buf.probe != nullptr && buf.probe->LetsThrough(bound)) return v;
  if (bound.beyond == BeyondBound::Keep) return v < bound.lo ? bound.lo : bound.hi;
  throw CodecError(std::string(bound.name) + " beyond its bound: " + std::to_string(v));
}

double ProbedBound(TFileBuffer& buf, const FieldBound& bound, double v, bool integral) {
  // A file its own reader would refuse is not written: the save fails naming the record instead
  // of leaving a file that no longer opens.
  if (bound.beyond == BeyondBound::Refuse && !(v >= bound.lo && v <= bound.hi) &&
      !(buf.probe != nullptr && buf.probe->LetsThrough(bound)))
    throw CodecError(std::string(bound.name) + " beyond its bound: " + std::to_string(v));
  return buf.probe != nullptr ? buf.probe->Written(bound, v, integral) : v;
}

std::string OutOfReachText(std::string_view typed) {
  return "Число \"" + std::string(typed) + "\" вне допустимого диапазона";
}

}  // namespace common
