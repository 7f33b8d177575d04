#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/color.h"
#include "sheets/page_settings.h"

namespace platform {
class Registry;
}

namespace rozararez {

// Registry keys of the schematic program, below the suite's key, beside the layout program's
// "Tvq". The component editor reads "Rozararez/Libs" too.
inline constexpr const char* kSettingsKey = "Rozararez";
inline constexpr const char* kDefaultKey = "Rozararez/Default";
inline constexpr const char* kFilesKey = "Rozararez/Files";
inline constexpr const char* kLibsKey = "Rozararez/Libs";

inline constexpr int kRecentFileCount = 6;
inline constexpr int kGridStandardCount = 8;

// Every setting of the schematic program that lives in the registry between runs, except the
// page values, which are those of the first sheet of the per-sheet page settings. Menu check
// marks, tool-bar positions and dialog folders are plain values here; the main window applies
// them to its widgets and writes them back before saving. Lengths in world units, colours as
// stored. Menu checks start in the state designed into the main window, which is also what a
// missing or unusable value falls back to.
struct RozararezSettings {
  std::filesystem::path ProgramFolder;  // base of the folder defaults; not stored
  // Where the default "Projects" folder lies when the program folder may not be written; empty:
  // ProgramFolder. Not stored.
  std::filesystem::path RunTimeFolder;

  // "Default": texts, colours and sizes.
  int TextFontSize = 0;            // fontsize
  std::string TextFontName;        // fontname
  common::TColor TextColor = 0;    // fontcolor
  common::TColor LineColor = 0;    // linecolor
  common::TColor FillColor = 0;    // brushcolor
  double GridStep = 0.0;           // gsize
  std::string MarkFontName;        // mtextname
  int MarkFontSize = 0;            // comfsize
  int BusFontSize = 0;             // busfsize
  int PinFontSize = 0;             // pinfsize
  bool AutoPowerParts = false;     // autopower
  bool AllSections = false;        // allparts
  bool PrinterLandscape = false;   // iporient
  double BusLineWidth = 0.0;       // buswidth
  double WireLineWidth = 0.0;      // netwidth
  double TableLineWidth = 0.0;     // tablewidth
  double FrameLineWidth = 0.0;     // stampwidth
  double JunctionSize = 0.0;       // cntsize
  std::string OpenDir;             // opendir: the open dialog's starting folder
  std::string SaveDir;             // savedir: the save dialog's starting folder
  std::string LibraryFolder;       // autodir
  std::array<double, kGridStandardCount> GridStandards{};  // gridstand + 0..7
  bool AutoScrollOff = false;      // Shift+S; not stored, off after every load

  // "Default": menu check marks.
  bool N_Controls = true;
  bool N_Traces = true;
  bool N_Libraries = true;
  bool N_Components = true;
  bool N_Grid = true;
  bool N_Stamp = false;
  bool N_PageBorder = false;
  bool NF_NoText = false;
  bool NF_Names = false;
  bool NF_Labels = true;
  bool NF_Values = false;
  bool NF_NamesOnly = false;
  bool NF_Center = false;
  bool NF_Top = false;
  bool NF_Size = true;
  bool NF_Corner = false;
  bool NF_Left = false;
  bool NF_Right = false;
  bool NF_Bottom = false;
  bool NFA_NoText = true;
  bool NFA_Names = false;
  bool NFA_Labels = false;
  bool NFA_Values = false;
  bool NFA_NamesOnly = false;
  bool NFA_Center = false;
  bool NFA_Top = false;
  bool NFA_Size = true;
  bool NFA_Left = false;
  bool NFA_Right = false;
  bool NFA_Bottom = false;
  bool NFA_Corner = false;
  bool NB_NetName = true;
  bool NB_NetNumber = false;
  bool NP_Show = false;
  bool NP_Hide = true;
  bool N_PlaceComp = true;
  bool N_GroupParts = true;
  bool NM_mm = false;
  bool NM_mil = false;
  bool NM_inch = true;

  // "Default": left and top of the tool bars Controls, Objects and Libraries in ControlBar1.
  int CPLeft = 11, CPTop = 2;
  int COLeft = 11, COTop = 30;
  int CLLeft = 600, CLTop = 2;

  // "Files": newest first.
  std::array<std::string, kRecentFileCount> RecentFiles;

  // "Libs".
  bool LibraryListMode = false;                 // libmode: the user's list, not the folder
  std::vector<std::string> ConnectedLibraries;  // clibcount, clib + 1..N
  std::vector<std::string> KnownLibraries;      // allcount, allib + 0..N

  // Derived from the unit check marks by SetUnitFactor; not stored.
  std::string UnitLabel = "in";
  double UnitFactor = 76.2;

  friend bool operator==(const RozararezSettings&, const RozararezSettings&) = default;
};

// The factory defaults of every value of "Default" and "Libs" (the first sheet's page values
// included; sheets are added when there are none), the menu checks as designed, LibraryListMode
// and AutoScrollOff off. The recent files and the library lists are left as they are.
void SetDefaultSettings(RozararezSettings& s, sheets::SheetPages& pages);

// UnitLabel and UnitFactor from NM_mm, NM_mil, NM_inch, tested in that order, the last checked one
// winning; with none checked the designed unit (inch) is checked and used.
void SetUnitFactor(RozararezSettings& s);

// True when the program key exists. The registry keeps no empty keys, so the key and its three
// sub-keys come into being with the first values SaveSettings writes below them.
bool CreateSettingsKeys(const platform::Registry& reg);

struct SettingsLoadReport {
  bool firstRun = false;                  // no program key: defaults written
  // "Default/fontsize": missing where required, or stored with another type.
  std::vector<std::string> failedValues;
  std::vector<int> messages;              // message numbers to show, in order
  bool savedBack = false;                 // SaveSettings ran
};

// Start-up load. Sets the defaults first, then reads "Default" (when the key exists; the page
// values into the first sheet), "Files" and "Libs". A value that is missing where it is
// required, stored with another type, or a list count that cannot be used falls back to its own
// default (or keeps its state when it has none); every other value keeps what was read, and the
// lists are read before anything is written back. Any such failure asks for message 85 once and
// writes the settings back; so does a first start or a missing "Default" key, without a
// message. Ends with SetUnitFactor. The messages are returned rather than shown: the texts may
// not be loaded yet.
SettingsLoadReport LoadSettings(RozararezSettings& s, sheets::SheetPages& pages,
                                platform::Registry& reg);

// Writes "Default" (the page values from the first sheet), "Files" and "Libs". Entries of a
// longer earlier list stay in the key, beyond its count.
// False when the settings file would not take them.
bool SaveSettings(const RozararezSettings& s, const sheets::SheetPages& pages,
                  platform::Registry& reg);

}  // namespace rozararez
