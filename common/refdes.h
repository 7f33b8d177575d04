#pragma once
#include <string>
#include <string_view>

// Reference designators ("R12", "U3") and the blank-free comparison of labels, as both the layout
// and the schematic program split and compare them. How an over-long number becomes an int is
// each program's own rule, so only the digits are shared.
namespace common {

// The text without blanks (code 32); tabs and other characters stay.
std::string RemoveSpaces(std::string_view text);

// The label without its trailing run of digits and blanks: "R12" -> "R", "A1B2" -> "A1B",
// "R 5" -> "R", "123" -> "".
std::string RefDesPrefix(std::string_view label);

// The digits of the trailing run of digits and blanks, in order and without the blanks:
// "U1 2" -> "12", "U" -> "". Leading zeros stay.
std::string RefDesDigits(std::string_view label);

}  // namespace common
