#pragma once
#include <string>

// The number text of every manufacturing file (Gerber, N/C drill, DXF): the shortest decimal
// that reads back as the value, "." whatever the user's locale, never an exponent, and at least
// one decimal ("2.0", "0.0").
namespace layout {

std::string FormatDecimal(double value);

}  // namespace layout
