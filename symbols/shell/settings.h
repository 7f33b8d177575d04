#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/color.h"

namespace platform {
class Registry;
}

namespace symbols {

// The component editor's registry key, below the suite's key.
inline constexpr const char* kSettingsKey = "Symbrant";
inline constexpr int kMsgRegistryReadError = 23;

// Every value the component editor keeps in the registry between runs, plus the display unit
// that the unit checks give. Members are named by their registry values; menu checks start as the
// main window is designed, which is also what a missing or unusable check keeps.
struct SymbrantSettings {
  std::filesystem::path ProgramFolder;  // base of the folder defaults; not stored
  // Where the user's files go when the program folder may not be written; not stored. Empty or
  // the program folder: the dialogs keep their folders.
  std::filesystem::path RunTimeFolder;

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
  std::string opendir;  // the remembered open and save folders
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
  bool firstRun = false;                  // the key was missing: defaults written at once
  std::vector<std::string> failedValues;  // "Symbrant/name" of each unusable value
  bool showReadError = false;             // message 23, once
};

// The default set: every stored value with a factory default (the menu checks keep theirs).
void SetSettingsDefaults(SymbrantSettings& s);
// LoadSettings: the defaults written when the key is missing, else every value read, each
// unusable one falling back alone to its default. Then the unit from its checks.
SettingsLoadReport LoadSettings(SymbrantSettings& s, platform::Registry& reg);
// SaveSettings: every value, in table order.
void SaveSettings(const SymbrantSettings& s, platform::Registry& reg);
// Unit label and factor from the checks, tested mm, mil, inch, the last checked one winning.
void SetUnitFromChecks(SymbrantSettings& s);

}  // namespace symbols
