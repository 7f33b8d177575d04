#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/libedit/editor_settings.h"
#include "common/libedit/ui/editor_settings.h"

namespace symbols {

// The component editor's registry key, below the suite's key.
inline constexpr const char* kSettingsKey = "Symbrant";

// Every value the component editor keeps in the registry between runs, plus the display unit
// that the unit checks give. Members are named by their registry values; menu checks start as the
// main window is designed, which is also what a missing or unusable check keeps.
// The folders, grid presets and unit checks are the shared part (libedit::TEditorSettings).
struct SymbrantSettings : libedit::TEditorSettings {
  double gridsize = 3.81;
  double contdx = 7.62;
  double contdy = 7.62;
  int conttp = 0;
  bool contname = false;
  common::TColor coordcolor = 0xFF0000;
  common::TColor fontcolor = 0x800000;
  int fontsize = 6;
  bool N_Coord = false;
  bool N_Grid = true;
  bool N_GSovm = true;
  bool N_GCenter = false;
  bool NP_Show = false;
  bool NP_Hide = true;
  double pinlength = 11.43;
  bool contalign = false;
  int numfsize = 4;
};

// firstRun: the key was missing, the defaults were written at once; showReadError: message 23.
using libedit::SettingsLoadReport;

// The program's registry key: its values, then the shared ones.
const libedit::TEditorSettingsKey<SymbrantSettings>& SettingsKeyOf(const SymbrantSettings&);
// SetSettingsDefaults: every stored value with a factory default (the menu checks keep theirs).
// LoadSettings: the defaults written when the key is missing, else every value read, each unusable
// one falling back alone to its default. Then the unit from its checks. SaveSettings: every
// value, in table order.
// Unit label and factor from the checks, tested mm, mil, inch, the last checked one winning.
// (libedit::SetUnitFromChecks.) The settings derive from libedit::TEditorSettings, so a call
// with them finds these functions of libedit by argument.

}  // namespace symbols
