#include "common/fieldio.h"

#include <cmath>
#include <string>

namespace common {

double CheckedCoord(const TFileBuffer& buf, double v) {
  if (buf.boundedCoords && !InReach(v))
    throw CodecError("coordinate beyond the drawing's reach: " + std::to_string(v));
  return v;
}

std::string OutOfReachText(std::string_view typed) {
  return "Число \"" + std::string(typed) + "\" вне допустимого диапазона";
}

}  // namespace common
