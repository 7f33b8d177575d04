/*
 * Turns choices in the view menus into options, and grid steps and font sizes into captions and
 * item indexes. Label choices are kept as groups of flags with one set per group, then copied as a
 * whole to the options. The grid functions share one formatter, so presets and the current step
 * read alike.
 */
#include "rozararez/editor/view_commands.h"

#include <cmath>

#include "common/numformat.h"
#include "common/rounding.h"

namespace rozararez {

namespace {

template <std::size_t N>
void Check(std::array<bool, N>& group, int code) {
  // A code outside the group returns before the fill, so the earlier choice survives instead of
  // the group ending up with nothing checked.
  if (code < 0 || code >= static_cast<int>(N)) return;
  group.fill(false);
  group[static_cast<std::size_t>(code)] = true;
}

}  // namespace

void ChooseLabelItem(SchLabelMenu& menu, SchOptions& o, LabelGroup group, int code) {
  switch (group) {
    case LabelGroup::Content: Check(menu.content, code); break;
    case LabelGroup::Position: Check(menu.position, code); break;
    case LabelGroup::ExtraContent: Check(menu.extraContent, code); break;
    case LabelGroup::ExtraPosition: Check(menu.extraPosition, code); break;
  }
  // Copies all four groups, not just the one changed, so the menu must already hold the current
  // state of the others.
  LabelMenuToOptions(menu, o);
}

void LabelMenuToOptions(const SchLabelMenu& m, SchOptions& o) {
  // The array index is the item's code, so the order of these lines ties the menu to the options:
  // content code 2 sets NF_Labels and clears the other four.
  o.NF_NoText = m.content[0];
  o.NF_Names = m.content[1];
  o.NF_Labels = m.content[2];
  o.NF_Values = m.content[3];
  o.NF_NamesOnly = m.content[4];
  o.NF_Center = m.position[0];
  o.NF_Top = m.position[1];
  o.NF_Right = m.position[2];
  o.NF_Size = m.position[3];
  o.NF_Left = m.position[4];
  o.NF_Bottom = m.position[5];
  o.NF_Corner = m.position[6];
  o.NFA_NoText = m.extraContent[0];
  o.NFA_Names = m.extraContent[1];
  o.NFA_Labels = m.extraContent[2];
  o.NFA_Values = m.extraContent[3];
  o.NFA_NamesOnly = m.extraContent[4];
  o.NFA_Center = m.extraPosition[0];
  o.NFA_Top = m.extraPosition[1];
  o.NFA_Right = m.extraPosition[2];
  o.NFA_Size = m.extraPosition[3];
  o.NFA_Left = m.extraPosition[4];
  o.NFA_Bottom = m.extraPosition[5];
  o.NFA_Corner = m.extraPosition[6];
}

std::string GridLengthText(double value, const std::string& unitLabel, double unitFactor) {
  const double steps = unitLabel == "in" ? 1000.0 : 100.0;
  // Rounds to three decimals for inches and two otherwise. A value of 1.27 with "in" and a factor
  // of 25.4 gives 50 steps, shown as 0.05.
  double shown = common::RoundHalfEvenReal(value * steps / unitFactor) / steps;
  if (!std::isfinite(shown) || shown == 0.0) shown = 0.0;  // no "-0", no "inf"
  return common::FormatReal(shown, common::LocaleDecimalSeparator()) + " " + unitLabel;
}

TGridCaptions GridCaptionsOf(const std::array<double, 8>& presets, double step,
                             const std::string& unitLabel, double unitFactor) {
  TGridCaptions c;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    c.presets[i] = GridLengthText(presets[i], unitLabel, unitFactor);
    // The tolerance absorbs small differences in a stored step: 2.504 still checks a preset of
    // 2.5, 2.52 does not. The first match wins.
    if (c.checkedPreset < 0 && std::abs(presets[i] - step) < 0.01)
      c.checkedPreset = static_cast<int>(i);
  }
  c.text = GridLengthText(step, unitLabel, unitFactor);
  return c;
}

int LabelFontItem(int size) {
  for (std::size_t i = 0; i < kLabelFontSizes.size(); ++i)
    if (kLabelFontSizes[i] == size) return static_cast<int>(i);
  return -1;
}

// Sizes 2 to 8 map to items 0 to 6, so 5 gives 3; other sizes give -1.
int SmallFontItem(int size) { return size >= 2 && size <= 8 ? size - 2 : -1; }

}  // namespace rozararez
