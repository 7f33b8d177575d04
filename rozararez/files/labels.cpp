#include "rozararez/files/labels.h"

namespace rozararez {

namespace {

template <std::size_t N>
std::int32_t CheckedCode(const std::array<bool, N>& group) {
  std::int32_t code = 0;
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

void StoreLabelSettings(TSchem& schem, const SchLabelMenu& menu) {
  schem.labelContent = CheckedCode(menu.content);
  schem.labelPosition = CheckedCode(menu.position);
  schem.extraLabelContent = CheckedCode(menu.extraContent);
  schem.extraLabelPosition = CheckedCode(menu.extraPosition);
}

void ApplyLabelSettings(const TSchem& schem, bool hidePowerGnd, SchLabelMenu& menu) {
  menu.N_PowerGnd = hidePowerGnd;
  CheckCode(menu.content, schem.labelContent);
  CheckCode(menu.position, schem.labelPosition);
  CheckCode(menu.extraContent, schem.extraLabelContent);
  CheckCode(menu.extraPosition, schem.extraLabelPosition);
}

}  // namespace rozararez
