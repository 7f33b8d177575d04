#pragma once
#include <string>
#include <string_view>

namespace common {

// Lengths are doubles in the internal unit of 1/3 mm. The user sees one of three display units.
enum class DisplayUnit { Mm, Mil, In };

constexpr double kUnitsPerMm = 3.0;
constexpr double kUnitsPerMil = 0.0762;
constexpr double kUnitsPerInch = 76.2;

// Internal units per display unit (the factor a typed number is multiplied by).
constexpr double UnitFactorOf(DisplayUnit u) {
  switch (u) {
    case DisplayUnit::Mm: return kUnitsPerMm;
    case DisplayUnit::Mil: return kUnitsPerMil;
    case DisplayUnit::In: return kUnitsPerInch;
  }
  return kUnitsPerMm;
}

// "mm", "mil", "in".
std::string_view UnitName(DisplayUnit u);

// The unit of a unit menu's three check marks, tested in the order mm, mil, inch, the last
// checked one winning. With none checked the designed unit, inch, is checked first.
DisplayUnit UnitFromChecks(bool& mm, bool& mil, bool& inch);

// UnitFromChecks, with the unit's name and its factor to the internal unit for the window.
DisplayUnit TakeUnitFromChecks(bool& mm, bool& mil, bool& inch, std::string& label,
                               double& factor);

}  // namespace common
