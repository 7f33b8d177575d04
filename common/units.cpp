/*
 * Names the display units and derives the chosen one from three check flags, together with its
 * label and conversion factor.
 */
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

DisplayUnit UnitFromChecks(bool& mm, bool& mil, bool& inch) {
  // The flag is set in the caller's variable, so the menu state agrees with the unit returned.
  if (!mm && !mil && !inch) inch = true;
  DisplayUnit unit = DisplayUnit::In;
  // Later tests overwrite earlier ones: mm and inch both checked give inch.
  if (mm) unit = DisplayUnit::Mm;
  if (mil) unit = DisplayUnit::Mil;
  if (inch) unit = DisplayUnit::In;
  return unit;
}

DisplayUnit TakeUnitFromChecks(bool& mm, bool& mil, bool& inch, std::string& label,
                               double& factor) {
  const DisplayUnit unit = UnitFromChecks(mm, mil, inch);
  label = std::string(UnitName(unit));
  factor = UnitFactorOf(unit);
  return unit;
}

}  // namespace common
