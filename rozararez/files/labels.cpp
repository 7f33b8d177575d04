/*
 * Converts between the label menu's check marks and the four integer codes a snapshot holds:
 * storing reduces each group to one code, applying rebuilds the group from it.
 */
#include "rozararez/files/labels.h"

namespace rozararez {

namespace {

template <std::size_t N>
std::int32_t CheckedCode(const std::array<bool, N>& group) {
  std::int32_t code = 0;
  // Starts at 1 because code 0 is already the default; with 0 and 2 both checked the result is 2.
  for (std::size_t i = 1; i < N; ++i)
    if (group[i]) code = static_cast<std::int32_t>(i);
  return code;
}

template <std::size_t N>
void CheckCode(std::array<bool, N>& group, std::int32_t code) {
  group.fill(false);
  if (code >= 0 && static_cast<std::size_t>(code) < N) group[static_cast<std::size_t>(code)] = true;
}

}  // namespace

SchLabelCodes LabelCodes(const SchLabelMenu& menu) {
  // Aggregate order must match the fields of SchLabelCodes: all are std::int32_t, so a swap would
  // still compile.
  return {CheckedCode(menu.content), CheckedCode(menu.position), CheckedCode(menu.extraContent),
          CheckedCode(menu.extraPosition)};
}

void StoreLabelSettings(TSchem& schem, const SchLabelMenu& menu) {
  const SchLabelCodes codes = LabelCodes(menu);
  schem.labelContent = codes.content;
  schem.labelPosition = codes.position;
  schem.extraLabelContent = codes.extraContent;
  schem.extraLabelPosition = codes.extraPosition;
}

void ApplyLabelSettings(const TSchem& schem, bool hidePowerGnd, SchLabelMenu& menu) {
  // Comes from the caller, since StoreLabelSettings puts no such flag in the snapshot.
  menu.N_PowerGnd = hidePowerGnd;
  CheckCode(menu.content, schem.labelContent);
  CheckCode(menu.position, schem.labelPosition);
  CheckCode(menu.extraContent, schem.extraLabelContent);
  CheckCode(menu.extraPosition, schem.extraLabelPosition);
}

}  // namespace rozararez
