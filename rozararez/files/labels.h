#pragma once
#include <array>
#include <cstdint>

#include "rozararez/files/schem.h"

// The View menu's label items as plain check marks, by code: content NF_NoText, NF_Names,
// NF_Labels, NF_Values, NF_NamesOnly (0..4); position NF_Center, NF_Top, NF_Right, NF_Size,
// NF_Left, NF_Bottom, NF_Corner (0..6); the NFA_ groups of the additional label alike. The shell
// maps them to its menu items.
namespace rozararez {

struct SchLabelMenu {
  std::array<bool, 5> content{};
  std::array<bool, 7> position{};
  std::array<bool, 5> extraContent{};
  std::array<bool, 7> extraPosition{};
  bool N_PowerGnd = false;
  friend bool operator==(const SchLabelMenu&, const SchLabelMenu&) = default;
};

// Each group's checked code: the last checked in code order wins, none gives 0. What a file
// holds of the label items.
struct SchLabelCodes {
  std::int32_t content = 0, position = 0, extraContent = 0, extraPosition = 0;
  friend bool operator==(const SchLabelCodes&, const SchLabelCodes&) = default;
};
SchLabelCodes LabelCodes(const SchLabelMenu& menu);
// The codes into the snapshot.
void StoreLabelSettings(TSchem& schem, const SchLabelMenu& menu);
// Each group unchecked, then the snapshot's code checked (a code outside the group leaves it
// unchecked); N_PowerGnd shows the hide-power-and-ground setting.
void ApplyLabelSettings(const TSchem& schem, bool hidePowerGnd, SchLabelMenu& menu);

}  // namespace rozararez
