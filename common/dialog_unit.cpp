/*
 * Passes a dialog's factor and separator to the shared length formatting and parsing, and returns
 * a stored value untouched while its box text is unchanged.
 */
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

double TDialogUnit::ReadKeeping(std::string_view text, double value) const {
  return ParseLengthShown(text, value, factor, separator);
}
double TDialogUnit::ReadYKeeping(std::string_view text, double value) const {
  // The old text is made again with LenY, so this fits only a box filled in the present unit;
  // otherwise ReadBackY needs the text as it was written.
  return ReadBackY(text, value, LenY(value));
}
double TDialogUnit::ReadBack(std::string_view text, double value, std::string_view written) const {
  // Texts are compared, not numbers: a box filled with "0.039" gives the exact value back, while
  // "0.0390" is parsed.
  return text == written ? value : Read(text);
}
double TDialogUnit::ReadBackY(std::string_view text, double value,
                              std::string_view written) const {
  return text == written ? value : ReadY(text);
}

bool KeepsValue(std::string_view text) { return text.empty() || text == "-"; }

}  // namespace common
