#pragma once
#include <string>
#include <string_view>

// The display unit of a dialog's length boxes, and the one way they are shown and read. Y boxes
// grow upwards, so they show and read the value negated. A text that is no number raises
// common::ConversionError.
namespace common {

struct TDialogUnit {
  double factor = 1.0;   // world units per display unit
  char separator = '.';  // the locale's decimal separator

  std::string Len(double value) const;
  std::string LenY(double value) const;  // shown negated
  double Read(std::string_view text) const;
  double ReadY(std::string_view text) const;
  // A box read back over the value it was filled with: that value itself while the box still
  // shows it as Len (LenY) shows it, else the text read. A box shows a value rounded to 0.001 of
  // the unit (a millimetre in inches is 0.039), so an OK must not write the rounded value back
  // over what nobody typed.
  double ReadKeeping(std::string_view text, double value) const;
  double ReadYKeeping(std::string_view text, double value) const;
  // The rule under both: a box filled with `value` as the text `written` (in whatever unit it
  // was then) gives `value` while it still shows `written`, else its text read in this unit.
  double ReadBack(std::string_view text, double value, std::string_view written) const;
  double ReadBackY(std::string_view text, double value, std::string_view written) const;
};

// A box whose text is empty or exactly "-" keeps its value.
bool KeepsValue(std::string_view text);

}  // namespace common
