#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/geom/point.h"
#include "common/libedit/editor_settings.h"
#include "common/libedit/ui/editor_settings.h"

namespace patterns {

// The pattern editor's registry key, below the suite's key.
inline constexpr const char* kSettingsKey = "Padrenn";

// Every value the pattern editor keeps in the registry between runs, plus the display unit that
// the unit checks give. Members are named by their registry values.
// The folders, grid presets and unit checks are the shared part (libedit::TEditorSettings).
struct PadrennSettings : libedit::TEditorSettings {
  double gsize = 3.81;
  common::TColor ccolor = 0xFF0000;  // blue
  bool encoord = false;
  bool engrid = true;
  bool gorient = false;
  int cctype = 0;
  double ccwidth = 4.5;
  double ccheight = 4.5;
  bool cccont = false;
  double houtdiam = 6.0;
  double holediam = 3.0;
  std::vector<common::TDPoint> ccp;  // "kcpoint", "ccpx" i, "ccpy" i
  double cct = 2.7;
  double crx = 7.62;
  double cry = 7.62;
};

// firstRun: the key was missing (and is not created); showReadError: message 4.
using libedit::SettingsLoadReport;

// The program's registry key: its values, then the shared ones.
const libedit::TEditorSettingsKey<PadrennSettings>& SettingsKeyOf(const PadrennSettings&);
// SetSettingsDefaults: every stored value with a factory default. LoadSettings: the key is not
// created; when it is missing every value takes its default. Else every value is read, each
// unusable one falling back alone to its default. Then the unit from its checks. SaveSettings:
// every value, in table order; the key is created when missing.
// Unit label and factor from the checks, tested mm, mil, inch, the last checked one winning.
// (libedit::SetUnitFromChecks.) The settings derive from libedit::TEditorSettings, so a call
// with them finds these functions of libedit by argument.

}  // namespace patterns
