#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/geom/point.h"

namespace platform {
class Registry;
}

namespace patterns {

// The pattern editor's registry key, below the suite's key.
inline constexpr const char* kSettingsKey = "Padrenn";
inline constexpr int kMsgRegistryReadError = 4;

// Every value the pattern editor keeps in the registry between runs, plus the display unit that
// the unit checks give. Members are named by their registry values.
struct PadrennSettings {
  std::filesystem::path ProgramFolder;  // base of the folder defaults; not stored
  // Where the user's files go when the program folder may not be written; not stored. Empty or
  // the program folder: the dialogs keep their folders.
  std::filesystem::path RunTimeFolder;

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
  std::string opendir;
  std::string savedir;
  std::array<double, 8> GridStandards{0.507, 0.954, 1.905, 3.81, 7.62, 11.43, 15.24, 22.86};
  bool NM_mm = false;
  bool NM_mil = false;
  bool NM_inch = true;

  // From the unit checks; not stored.
  std::string UnitLabel = "in";
  double UnitFactor = 76.2;
};

struct SettingsLoadReport {
  bool firstRun = false;                  // the key was missing
  std::vector<std::string> failedValues;  // "Padrenn/name" of each unusable value
  bool showReadError = false;             // message 4, once
};

void SetSettingsDefaults(PadrennSettings& s);
// LoadSettings: the key is not created; when it is missing every value takes its default. Else
// every value is read, each unusable one falling back alone to its default. Then the unit from
// its checks.
SettingsLoadReport LoadSettings(PadrennSettings& s, platform::Registry& reg);
// SaveSettings: every value, in table order; the key is created when missing.
void SaveSettings(const PadrennSettings& s, platform::Registry& reg);
// Unit label and factor from the checks, tested mm, mil, inch, the last checked one winning.
void SetUnitFromChecks(PadrennSettings& s);

}  // namespace patterns
