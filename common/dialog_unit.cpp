#include "common/dialog_unit.h"

#include "common/numformat.h"

namespace common {

std::string TDialogUnit::Len(double value) const { return FormatLength(value, factor, separator); }
std::string TDialogUnit::LenY(double value) const {
  return FormatLengthY(value, factor, separator);
}
double TDialogUnit::Read(std::string_view text) const {
  return ParseLength(text, factor, separator);
}
double TDialogUnit::ReadY(std::string_view text) const {
  return ParseLengthY(text, factor, separator);
}

bool KeepsValue(std::string_view text) { return text.empty() || text == "-"; }

}  // namespace common
