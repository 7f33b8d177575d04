#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/pattern.h"

namespace platform {
class Registry;
}

namespace layout {

// Registry keys of the layout program, below the suite's key.
inline constexpr const char* kSettingsKey = "Tvq";
inline constexpr const char* kTracesKey = "Tvq/Traces";
inline constexpr const char* kDefaultKey = "Tvq/Default";
inline constexpr const char* kLibsKey = "Tvq/Libs";
inline constexpr const char* kFilesKey = "Tvq/Files";

inline constexpr int kRecentFileCount = 6;
inline constexpr int kGridStandardCount = 8;
// The registry message shown when a stored value cannot be used.
inline constexpr int kMsgRegistryReadError = 115;

// Every setting of the layout program that lives in the registry between runs, plus the display
// unit derived from the unit check marks. Values with a factory default get it from the
// Set*Defaults routines; the others start in the state designed into the main window (menu
// check marks, panel positions) or at 0. Menu check marks and panel positions are held here and
// applied to the widgets by the main window. Lengths in world units, colours as stored.
// Members are named as the rest of the program reads them: by the registry value name where
// nothing else names them (`kcorrect`, `pmask`), otherwise by their program names
// (`DefaultTraceWidth` is "tracesize"); settings.cpp holds the one table that maps them.
struct LayoutSettings {
  std::filesystem::path ProgramFolder;  // base of the folder defaults; not stored
  std::filesystem::path RunTimeFolder;  // where "Projects" is made; empty: ProgramFolder

  // "Traces": router.
  std::string tracer;
  double DefaultTraceWidth = 0.0;  // tracesize
  double DefaultClearance = 0.0;   // spacesize
  double pcont = 0.0;
  double pboard = 0.0;
  int laycount = 0;
  bool rectang = false;
  bool tredraw = false;
  bool useposition = false;
  bool uselayers = false;
  bool anglecorrect = false;
  bool AttachToOtherLayer = false;  // anlayer
  bool checkauto = false;
  double dviak = 0.0;
  double dcontk = 0.0;
  double dcontl = 0.0;
  bool dusel = false;
  double ptrace1 = 0.0;
  double ptrace2 = 0.0;
  int kretrace = 0;
  int kpcorrect = 0;
  int retracetype = 0;
  double dretracek = 0.0;
  int kcorrect = 0;
  int ktype = 0;
  double kstep = 0.0;
  double kpstep = 0.0;
  int kptype = 0;
  bool doubletrace = false;
  int kselect = 0;
  int koptimize = 0;
  bool doublematrix = false;
  bool matrixchange = false;
  bool blockvias = false;
  bool allowwires = false;

  // "Traces": new vias, free pads and mounting holes.
  double DefaultViaDiameter = 0.0;  // portsize
  double DefaultViaRing = 0.0;      // portwidth
  bool DefaultViaThrough = false;   // porttype
  int ViaApplyScope = 0;            // portapply
  int PlacePadShape = 0;            // pctype
  bool PlacePadSurface = false;     // pccont
  double PlacePadWidth = 0.0;       // pcwidth
  double PlacePadHeight = 0.0;      // pcheight
  double PlacePadHole = 0.0;        // pcct
  std::vector<common::TDPoint> PlacePadPolygon;  // kpcpoint, pcpointx/pcpointy + i
  double PlaceHoleOuter = 0.0;      // houtdiam
  double PlaceHoleInner = 0.0;      // holediam

  // "Traces": exports.
  double pmask = 0.0;
  double ppaste = 0.0;
  double recognizestep = 0.0;
  double gerberdx = 0.0;
  double gerberdy = 0.0;
  double boutlinewidth = 0.0;
  double drilldx = 0.0;
  double drilldy = 0.0;

  // "Traces": design rules.
  double tracktotrack = 0.0;
  double tracktopad = 0.0;
  double tracktovia = 0.0;
  double padtopad = 0.0;
  double padtovia = 0.0;
  double viatovia = 0.0;
  double boardgap = 0.0;
  double mintrack = 0.0;
  double mindrill = 0.0;

  // "Default": view, drawing, window.
  double GridStep = 0.0;          // gsize
  bool N_Grid = true;             // genable: the board grid's on/off state
  int TextFontSize = 0;           // fontsize
  common::TColor TextColor = 0;   // fontcolor
  std::string TextFontName;       // fontname
  std::uint8_t TextFontStyle = 0; // platform::FontStyle bits of new text shapes; not stored
  common::TColor LineColor = 0;   // linecolor
  common::TColor FillColor = 0;   // brushcolor
  int MarkFontSize = 0;           // comfsize
  std::string MarkFontName;       // mtextname
  int LayerShowMode = 0;          // slmode
  double MarkLineWidth = 0.0;     // silkwidth
  double TableLineWidth = 0.0;    // tablewidth
  double StampLineWidth = 0.0;    // stampwidth
  double PourLineWidth = 0.0;     // copperwidth
  std::string OpenDir;            // opendir: the open dialog's starting folder
  std::string SaveDir;            // savedir: the save dialog's starting folder
  std::string LibraryFolder;      // autodir
  std::array<double, kGridStandardCount> GridStandards{};  // gridstand + i
  bool NM_mm = false;             // nm_mm
  bool NM_Mil = false;            // nm_mil
  bool NM_Inch = true;            // nm_inch
  common::TColor TopLayerColor = 0;     // topcolor
  common::TColor BottomLayerColor = 0;  // bottomcolor
  bool AutoScrollOff = false;     // dontscroll

  // "Default": menu check marks (designed states) and tool-bar panel positions.
  bool N_Controls = true;
  bool N_Trace = true;
  bool N_Library = true;
  bool N_Comp = true;
  bool N_Drawing = true;
  bool N_Elements = true;
  bool LayAutoColor = false;
  bool N_NoText = true;
  bool N_LabelText = false;
  bool N_ValueText = false;
  bool N_NameText = false;
  bool NF_Center = false;
  bool NF_Top = false;
  bool NF_Left = false;
  bool NF_Right = false;
  bool NF_Bottom = false;
  bool NF_Corner = false;
  bool NF_Size = true;
  bool NA_NoText = true;
  bool NA_LabelText = false;
  bool NA_ValueText = false;
  bool NA_NameText = false;
  bool NFA_Center = false;
  bool NFA_Top = false;
  bool NFA_Left = false;
  bool NFA_Right = false;
  bool NFA_Bottom = false;
  bool NFA_Corner = false;
  bool NFA_Size = true;
  bool N_PlaceComp = true;
  bool N_Stamp = false;
  bool N_PageBorder = false;
  bool N_Pads = true;   // written, never read back
  bool N_Vias = true;
  bool N_Board = true;
  int CPLeft = 11, CPTop = 2;
  int TPLeft = 372, TPTop = 30;
  int DPLeft = 11, DPTop = 30;
  int EPLeft = 514, EPTop = 2;
  int LPLeft = 11, LPTop = 58;

  // "Default": sheet and title blocks.
  double fleft = 0.0, fright = 0.0, ftop = 0.0, fbottom = 0.0;
  double ipwidth = 0.0, ipheight = 0.0;
  bool iporient = false;
  std::string stamprb, stamplb, stamprt, stamplt;
  std::string stampelt, stampelb;
  bool pnumenabled = false;
  int pwidthnum = 0, pheightnum = 0;
  int pnumstand = 0;
  std::string pnumfname;
  int pnumfsize = 0;
  bool pborder = false;
  double pborderwidth = 0.0, pborderheight = 0.0;

  // "Libs".
  bool ManualLibraryList = false;               // libmode
  std::vector<std::string> ConnectedLibraries;  // clibcount, clib + 1..N
  std::vector<std::string> KnownLibraries;      // allcount, allib + 0..N

  // "Files": newest first.
  std::array<std::string, kRecentFileCount> RecentFiles;

  // Derived from the unit check marks by SetUnitFactor; not stored.
  std::string UnitLabel = "in";
  double UnitFactor = 76.2;

  friend bool operator==(const LayoutSettings&, const LayoutSettings&) = default;
};

// Factory defaults of the keys "Traces", "Default" and "Libs"; values without one are left as
// they are. `smallestBoardSize` is the smallest trace width or pad size of the board in memory
// (none: infinity), from which the correction step `kstep` is derived for step mode 2.
void SetTracesDefaults(LayoutSettings& s,
                       double smallestBoardSize = std::numeric_limits<double>::infinity());
void SetViewDefaults(LayoutSettings& s);
void SetLibsDefaults(LayoutSettings& s);

// One checked item in each marking-alignment group (NF_Size / NFA_Size when none is).
void EnsureLabelAlignment(LayoutSettings& s);
// UnitLabel and UnitFactor from the unit check marks, NM_mm, NM_Mil, NM_Inch in that order, the
// last checked one winning; with none checked the designed unit (inch) is checked and used.
void SetUnitFactor(LayoutSettings& s);

// True when the program key exists. The registry has no empty keys, so a key appears with the
// first value written below it (which SaveSettings does on a first run).
bool RegistrySettingsKeyExists(const platform::Registry& reg);

struct SettingsLoadReport {
  bool firstRun = false;                  // no program key: defaults written
  std::vector<std::string> failedValues;  // "Traces/ktype": missing where required, or wrongly typed
  std::vector<int> messages;              // message numbers to show, in order
  bool savedBack = false;                 // SaveSettings ran
};

// Start-up load. Sets the factory defaults, then reads "Traces", "Default", "Libs" and "Files".
// A value that is missing where it is required, stored with another type, or a list count that
// cannot be used falls back to its factory default (or keeps its state when it has none) on its
// own: every other value keeps what was read. Any such failure asks for message 115 once and
// writes the settings back. A missing "Traces" or "Default" key keeps their defaults silently.
// Ends with EnsureLabelAlignment and SetUnitFactor, and makes the "Projects" folder.
// The messages are returned rather than shown: at this point the texts are not loaded yet.
SettingsLoadReport LoadSettings(LayoutSettings& s, platform::Registry& reg,
                                double smallestBoardSize = std::numeric_limits<double>::infinity());

// Writes every value in the order "Traces", "Default", "Libs", "Files"; `topcolor` and
// `bottomcolor` only while the board has at least two layers (`boardLayerCount`), the caller
// having put its first and last layer colours into TopLayerColor and BottomLayerColor.
// False when the settings file would not take them.
bool SaveSettings(const LayoutSettings& s, platform::Registry& reg, int boardLayerCount = 0);

// The placement settings as "Параметры установки" shows and checks them.
struct TPlacementDefaults;
TPlacementDefaults PlacementOf(const LayoutSettings& s);

}  // namespace layout
