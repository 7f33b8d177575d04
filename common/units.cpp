#include "common/units.h"

namespace common {

std::string_view UnitName(DisplayUnit u) {
  switch (u) {
    case DisplayUnit::Mm: return "mm";
    case DisplayUnit::Mil: return "mil";
    case DisplayUnit::In: return "in";
  }
  return "mm";
}

}  // namespace common
