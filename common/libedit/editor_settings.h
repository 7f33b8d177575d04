#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace libedit {

// The settings both library editors keep in the registry under the same names: the dialogs'
// folders, the grid presets and the unit checks, with the display unit those give. Each program's
// settings derive from it and add their own values.
struct TEditorSettings {
  std::filesystem::path ProgramFolder;  // base of the folder defaults; not stored
  // Where the user's files go when the program folder may not be written; not stored. Empty or
  // the program folder: the dialogs keep their folders.
  std::filesystem::path RunTimeFolder;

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
  bool firstRun = false;                  // the key was missing
  std::vector<std::string> failedValues;  // "<key>/name" of each unusable value
  bool showReadError = false;             // the program's message, once
};

// Unit label and factor from the checks, tested mm, mil, inch, the last checked one winning.
void SetUnitFromChecks(TEditorSettings& s);
// A program folder nobody may write takes no new library: the dialogs start in the user's.
void KeepDialogFoldersWritable(TEditorSettings& s);

}  // namespace libedit
