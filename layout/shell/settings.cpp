#include "layout/shell/settings.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/data_file.h"
#include "common/filebuffer.h"
#include "common/fieldio.h"
#include "common/units.h"
#include "layout/dialogs/hole_via_dialogs.h"
#include "layout/dialogs/pad_dialogs.h"
#include "layout/board/pour.h"
#include "layout/route/autoroute.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/route_dialogs.h"
#include "platform/registry.h"
#include "platform/settings_table.h"
#include "sheets/page_registry.h"

namespace layout {
namespace {

using S = LayoutSettings;
using platform::Registry;

const std::string_view kTraces = "Traces";
const std::string_view kDefault = "Default";
const std::string_view kLibs = "Libs";
const std::string_view kFiles = "Files";

std::string KeyPath(std::string_view key) {
  if (key == kTraces) return kTracesKey;
  if (key == kDefault) return kDefaultKey;
  if (key == kLibs) return kLibsKey;
  return kFilesKey;
}

using platform::settings::Folder;
using platform::settings::Missing;
using platform::settings::Text;
using Compound = platform::settings::Compound<S>;
using Setting = platform::settings::Setting<S>;
using platform::settings::Indexed;
using platform::settings::kMaxListCount;
using platform::settings::ReadCount;

const Compound kPadPolygon{
    [](S& s, const Registry& reg, const std::string& key) {
      int n = 0;
      s.PlacePadPolygon.clear();  // a polygon with a vertex missing is no polygon
      if (!ReadCount(reg, key, "kpcpoint", n) || n < 0 || n > kMaxListCount) return false;
      std::vector<common::TDPoint> pts(static_cast<std::size_t>(n));
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto x = platform::settings::ReadNumber(reg, key, Indexed("pcpointx", i));
        const auto y = platform::settings::ReadNumber(reg, key, Indexed("pcpointy", i));
        if (!x.ok() || !y.ok() || !common::InReach(x.value) || !common::InReach(y.value))
          return false;
        pts[i] = {x.value, y.value};
      }
      s.PlacePadPolygon = std::move(pts);
      return true;
    },
    [](const S& s, Registry& reg, const std::string& key) {
      reg.WriteInteger(key, "kpcpoint", static_cast<int>(s.PlacePadPolygon.size()));
      for (std::size_t i = 0; i < s.PlacePadPolygon.size(); ++i) {
        reg.WriteReal(key, Indexed("pcpointx", i), s.PlacePadPolygon[i].x);
        reg.WriteReal(key, Indexed("pcpointy", i), s.PlacePadPolygon[i].y);
      }
    },
    [](S& s) { s.PlacePadPolygon.clear(); },
};

// ---- The table -------------------------------------------------------------------------------
// Every stored value in reading order, key by key; writing follows the same order.

constexpr auto E = Missing::Error;
constexpr auto D = Missing::Default;
constexpr auto U = Missing::Unchanged;
constexpr auto N = Missing::NotRead;
constexpr std::monostate kNone{};
// The trace lengths within what "Параметры трассировки" keeps them.
constexpr platform::settings::Range kTraceLengths{kMinTraceLength, kMaxTraceLength};
constexpr platform::settings::Range kPourLineWidths{kMinPourLineWidth, kMaxPourLineWidth};
// The via passability the router window takes: a stored one below nothing would leave a run
// that never ends.
constexpr platform::settings::Range kViaPassabilities{0.0, kMaxRouterLength};
constexpr auto kSizes = platform::settings::kSizes;
using platform::settings::Items;
using platform::settings::kBarPlaces;
using platform::settings::kColors;
using platform::settings::kFontSizes;
// The counts of the router's window: digits, as many as its boxes read.
constexpr platform::settings::Range kCounts{0, 1e9};
// Passes the router's window takes (rip-ups, correction cycles, optimisations).
constexpr platform::settings::Range kPasses{0, kMaxRoutePasses};
// The sizes of the marking font menu.
constexpr platform::settings::Range kMarkFontRange{kMarkFontSizes.front(), kMarkFontSizes.back()};
// The export windows' lengths (a mask swell, an origin): either way, as far as their boxes take.
constexpr double kExportLength = -common::kRealMin;
constexpr platform::settings::Range kExportOffsets{-kExportLength, kExportLength};
// The design-rule window's lengths.
constexpr platform::settings::Range kRuleLengths{0.0, common::kLengthBound.hi};

// Up to the page's zone marking and size, which the schematic program stores alike.
const Setting kSettingsHead[] = {
    // "Traces"
    {kTraces, "kcorrect", &S::kcorrect, 20, E, kCounts},
    {kTraces, "ktype", &S::ktype, 2, E, Items(6)},
    {kTraces, "tracer", &S::tracer, Text{"Grid Router"}, Missing::Use, {}, Text{""}},
    {kTraces, "tracesize", &S::DefaultTraceWidth, 0.99, E, kTraceLengths},
    {kTraces, "spacesize", &S::DefaultClearance, 0.99, E, kTraceLengths},
    {kTraces, "pcont", &S::pcont, 0.99, E, kTraceLengths},
    {kTraces, "laycount", &S::laycount, 2, E, {1, kMaxRoutingLayers}},
    {kTraces, "rectang", &S::rectang, false, E},
    {kTraces, "tredraw", &S::tredraw, true, E},
    {kTraces, "useposition", &S::useposition, false, E},
    {kTraces, "uselayers", &S::uselayers, true, E},
    {kTraces, "anglecorrect", &S::anglecorrect, true, E},
    {kTraces, "anlayer", &S::AttachToOtherLayer, false, E},
    {kTraces, "checkauto", &S::checkauto, true, D},
    {kTraces, "pboard", &S::pboard, 3.048, D, kTraceLengths},
    {kTraces, "dviak", &S::dviak, 228.6, E, kViaPassabilities},
    {kTraces, "dcontk", &S::dcontk, 6.0, E},
    {kTraces, "dcontl", &S::dcontl, 0.6, E},
    {kTraces, "dusel", &S::dusel, false, E},
    {kTraces, "ptrace1", &S::ptrace1, 2.0, E},
    {kTraces, "ptrace2", &S::ptrace2, 4.0, E},
    {kTraces, "kretrace", &S::kretrace, 5, E, kPasses},
    {kTraces, "kpcorrect", &S::kpcorrect, 3, E, kPasses},
    {kTraces, "retracetype", &S::retracetype, 0, E, Items(2)},
    {kTraces, "dretracek", &S::dretracek, 30.0, E},
    {kTraces, "kstep", &S::kstep, kNone, E},  // derived in SetTracesDefaults
    {kTraces, "kpstep", &S::kpstep, kNone, E},
    {kTraces, "kptype", &S::kptype, 1, E},
    {kTraces, "doubletrace", &S::doubletrace, true, E},
    {kTraces, "kselect", &S::kselect, 1, D, {1, kMaxRouteVariants}},
    {kTraces, "koptimize", &S::koptimize, 2, D, kPasses},
    {kTraces, "doublematrix", &S::doublematrix, false, D},
    {kTraces, "matrixchange", &S::matrixchange, false, D},
    {kTraces, "blockvias", &S::blockvias, false, D},
    {kTraces, "allowwires", &S::allowwires, false, D},
    {kTraces, "portsize", &S::DefaultViaDiameter, 3.048, E, kSizes},
    {kTraces, "portwidth", &S::DefaultViaRing, 0.7955, E, kSizes},
    {kTraces, "porttype", &S::DefaultViaThrough, true, E},
    {kTraces, "portapply", &S::ViaApplyScope, 1, E, Items(3)},
    {kTraces, "pctype", &S::PlacePadShape, 0, E, Items(4)},
    {kTraces, "pccont", &S::PlacePadSurface, false, E},
    {kTraces, "pcwidth", &S::PlacePadWidth, 4.5, E, kSizes},
    {kTraces, "pcheight", &S::PlacePadHeight, 4.5, E, kSizes},
    {kTraces, "pcct", &S::PlacePadHole, 2.7, E, kSizes},
    {kTraces, "kpcpoint", &kPadPolygon, kNone, E},
    {kTraces, "houtdiam", &S::PlaceHoleOuter, 6.0, E, kSizes},
    {kTraces, "holediam", &S::PlaceHoleInner, 3.0, E, kSizes},
    {kTraces, "pmask", &S::pmask, 0.3, D, kExportOffsets},
    {kTraces, "ppaste", &S::ppaste, 0.3, D, kExportOffsets},
    {kTraces, "recognizestep", &S::recognizestep, 0.3, D, {0.15, kExportLength}},
    {kTraces, "gerberdx", &S::gerberdx, 30.0, D, kExportOffsets},
    {kTraces, "gerberdy", &S::gerberdy, 30.0, D, kExportOffsets},
    {kTraces, "boutlinewidth", &S::boutlinewidth, 0.75, D, {0.03, kExportLength}},
    {kTraces, "drilldx", &S::drilldx, 30.0, D, kExportOffsets},
    {kTraces, "drilldy", &S::drilldy, 30.0, D, kExportOffsets},
    {kTraces, "tracktotrack", &S::tracktotrack, 0.457, D, kRuleLengths},
    {kTraces, "tracktopad", &S::tracktopad, 0.457, D, kRuleLengths},
    {kTraces, "tracktovia", &S::tracktovia, 0.457, D, kRuleLengths},
    {kTraces, "padtopad", &S::padtopad, 0.457, D, kRuleLengths},
    {kTraces, "padtovia", &S::padtovia, 0.457, D, kRuleLengths},
    {kTraces, "viatovia", &S::viatovia, 0.457, D, kRuleLengths},
    {kTraces, "boardgap", &S::boardgap, 3.048, D, kRuleLengths},
    {kTraces, "mintrack", &S::mintrack, 0.609, D, kRuleLengths},
    {kTraces, "mindrill", &S::mindrill, 0.914, D, kRuleLengths},

    // "Default"
    {kDefault, "gsize", &S::GridStep, 3.81, E, platform::settings::kGridSteps},
    {kDefault, "genable", &S::N_Grid, true, E},
    {kDefault, "fontsize", &S::TextFontSize, 10, E, kFontSizes},
    {kDefault, "fontcolor", &S::TextColor, common::TColor{0}, E, kColors},
    {kDefault, "fontname", &S::TextFontName, Text{"Arial"}, Missing::Use, {}, Text{""}},
    {kDefault, "linecolor", &S::LineColor, common::TColor{8421504}, E, kColors},
    {kDefault, "brushcolor", &S::FillColor, common::TColor{12632256}, E, kColors},
    {kDefault, "comfsize", &S::MarkFontSize, 5, E, kMarkFontRange},
    {kDefault, "mtextname", &S::MarkFontName, Text{"Arial Black"}, D},
    {kDefault, "n_controls", &S::N_Controls, true, E},
    {kDefault, "n_trace", &S::N_Trace, true, E},
    {kDefault, "n_library", &S::N_Library, true, E},
    {kDefault, "n_comp", &S::N_Comp, true, E},
    {kDefault, "n_drawing", &S::N_Drawing, true, E},
    {kDefault, "n_elements", &S::N_Elements, true, E},
    {kDefault, "layautocolor", &S::LayAutoColor, kNone, E},
    {kDefault, "n_notext", &S::N_NoText, kNone, E},
    {kDefault, "n_labeltext", &S::N_LabelText, kNone, E},
    {kDefault, "n_valuetext", &S::N_ValueText, kNone, E},
    {kDefault, "n_nametext", &S::N_NameText, kNone, E},
    {kDefault, "nf_center", &S::NF_Center, kNone, E},
    {kDefault, "nf_top", &S::NF_Top, kNone, E},
    {kDefault, "nf_left", &S::NF_Left, kNone, U},
    {kDefault, "nf_right", &S::NF_Right, kNone, U},
    {kDefault, "nf_bottom", &S::NF_Bottom, kNone, U},
    {kDefault, "nf_corner", &S::NF_Corner, kNone, U},
    {kDefault, "nf_size", &S::NF_Size, kNone, E},
    {kDefault, "na_notext", &S::NA_NoText, kNone, U},
    {kDefault, "na_labeltext", &S::NA_LabelText, kNone, U},
    {kDefault, "na_valuetext", &S::NA_ValueText, kNone, U},
    {kDefault, "na_nametext", &S::NA_NameText, kNone, U},
    {kDefault, "nfa_center", &S::NFA_Center, kNone, U},
    {kDefault, "nfa_top", &S::NFA_Top, kNone, U},
    {kDefault, "nfa_left", &S::NFA_Left, kNone, U},
    {kDefault, "nfa_right", &S::NFA_Right, kNone, U},
    {kDefault, "nfa_bottom", &S::NFA_Bottom, kNone, U},
    {kDefault, "nfa_corner", &S::NFA_Corner, kNone, U},
    {kDefault, "nfa_size", &S::NFA_Size, kNone, U},
    {kDefault, "n_placecomp", &S::N_PlaceComp, kNone, U},
    {kDefault, "n_stamp", &S::N_Stamp, kNone, E},
    {kDefault, "n_pageborder", &S::N_PageBorder, kNone, E},
    {kDefault, "n_pads", &S::N_Pads, kNone, N},
    {kDefault, "n_vias", &S::N_Vias, kNone, N},
    {kDefault, "n_board", &S::N_Board, kNone, N},
    {kDefault, "CPLeft", &S::CPLeft, kNone, U, kBarPlaces},
    {kDefault, "CPTop", &S::CPTop, kNone, U, kBarPlaces},
    {kDefault, "TPLeft", &S::TPLeft, kNone, U, kBarPlaces},
    {kDefault, "TPTop", &S::TPTop, kNone, U, kBarPlaces},
    {kDefault, "DPLeft", &S::DPLeft, kNone, U, kBarPlaces},
    {kDefault, "DPTop", &S::DPTop, kNone, U, kBarPlaces},
    {kDefault, "EPLeft", &S::EPLeft, kNone, U, kBarPlaces},
    {kDefault, "EPTop", &S::EPTop, kNone, U, kBarPlaces},
    {kDefault, "LPLeft", &S::LPLeft, kNone, U, kBarPlaces},
    {kDefault, "LPTop", &S::LPTop, kNone, U, kBarPlaces},
    {kDefault, "slmode", &S::LayerShowMode, 2, E, Items(3)},
    {kDefault, "fleft", &S::fleft, 60.0, E, sheets::kMarginRange},
    {kDefault, "fright", &S::fright, 15.0, E, sheets::kMarginRange},
    {kDefault, "ftop", &S::ftop, 15.0, E, sheets::kMarginRange},
    {kDefault, "fbottom", &S::fbottom, 15.0, E, sheets::kMarginRange},
    {kDefault, "stamprb", &S::stamprb, Text{""}, D},
    {kDefault, "stamplb", &S::stamplb, Text{""}, D},
    {kDefault, "stamprt", &S::stamprt, Text{""}, D},
    {kDefault, "stamplt", &S::stamplt, Text{""}, D},
    {kDefault, "stampelt", &S::stampelt, Text{""}, U},
    {kDefault, "stampelb", &S::stampelb, Text{""}, U},
};

// After them.
const Setting kSettingsTail[] = {
    {kDefault, "iporient", &S::iporient, true, D},
    {kDefault, "silkwidth", &S::MarkLineWidth, 0.75, D, kSizes},
    {kDefault, "tablewidth", &S::TableLineWidth, 0.75, D, kSizes},
    {kDefault, "stampwidth", &S::StampLineWidth, 0.75, D, kSizes},
    {kDefault, "copperwidth", &S::PourLineWidth, 0.381, D, kPourLineWidths},
    {kDefault, "opendir", &S::OpenDir, Folder{"Projects"}, D},
    {kDefault, "savedir", &S::SaveDir, Folder{"Projects"}, D},
    {kDefault, "autodir", &S::LibraryFolder, Folder{"Lib"}, D},
    {kDefault, "gridstand", &platform::settings::kGridStandards<S, &S::GridStandards>, kNone, E},
    {kDefault, "nm_mm", &S::NM_mm, kNone, U},
    {kDefault, "nm_mil", &S::NM_Mil, kNone, U},
    {kDefault, "nm_inch", &S::NM_Inch, kNone, U},
    {kDefault, "topcolor", &S::TopLayerColor, kNone, U, kColors, {}, true},
    {kDefault, "bottomcolor", &S::BottomLayerColor, kNone, U, kColors, {}, true},
    {kDefault, "dontscroll", &S::AutoScrollOff, false, D},

    // "Libs"
    {kLibs, "clibcount", &platform::settings::kConnectedLibraries<S, &S::ConnectedLibraries>,
     kNone, E},
    {kLibs, "libmode", &S::ManualLibraryList, false, E},
    {kLibs, "allcount", &platform::settings::kKnownLibraries<S, &S::KnownLibraries>, kNone, E},

    // "Files"
    {kFiles, "file", &platform::settings::kRecentFiles<S, kRecentFileCount, &S::RecentFiles>,
     kNone, E},
};

const std::vector<Setting> kSettings = platform::settings::JoinTables<S>(
    {kSettingsHead,
     sheets::PageZoneSettings<S>(kDefault, {&S::pnumenabled, &S::pwidthnum, &S::pheightnum,
                                            &S::pnumstand, &S::pnumfname, &S::pnumfsize,
                                            &S::pborder, &S::pborderwidth, &S::pborderheight,
                                            &S::ipwidth, &S::ipheight}),
     kSettingsTail});

void SetKeyDefaults(S& s, std::string_view key) {
  platform::settings::SetKeyDefaults<S>(s, kSettings, key, s.ProgramFolder);
}

void ReadKey(S& s, const Registry& reg, std::string_view key, std::vector<std::string>& failed) {
  platform::settings::ReadKey<S>(s, reg, kSettings, key, KeyPath(key), s.ProgramFolder, failed);
}

void WriteKey(const S& s, Registry& reg, std::string_view key, int boardLayerCount) {
  // The layer colours are written only while the board has two layers or more.
  platform::settings::WriteKey<S>(s, reg, kSettings, key, KeyPath(key), boardLayerCount >= 2);
}

// Sizes each key holds within its own bounds may still be ones their window refuses together (a
// hole as wide as its pad, a drill past its outer diameter, a via ring past half the diameter):
// the window would refuse its OK untouched, and free pads, mounting holes and vias would be made
// of them meanwhile. A value the window's own rule refuses falls back to its default, as a value
// out of its own bounds does; when its default is refused beside the others, the whole group does.
struct SizeBox {
  const char* box;   // the window's box the rule names
  const char* name;  // the key storing it
  double S::*member;
};

template <class Rule>
void HoldToWindow(S& s, const S& defaults, std::span<const SizeBox> boxes, Rule refused,
                  std::vector<std::string>& failed) {
  const auto fallBack = [&](const SizeBox& b) {
    if (s.*b.member == defaults.*b.member) return false;
    s.*b.member = defaults.*b.member;
    failed.push_back(std::string(kTraces) + "/" + b.name);
    return true;
  };
  while (const auto e = refused(s)) {
    const auto at = std::find_if(boxes.begin(), boxes.end(),
                                  [&](const SizeBox& b) { return e->box == b.box; });
    if (at != boxes.end() && fallBack(*at)) continue;
    for (const SizeBox& b : boxes) fallBack(b);
    return;
  }
}

// Not called yet: the settings walk's limits are each value's own, and values held together
// with the others change what it must expect of them; the two change together.
[[maybe_unused]] void HoldSizesToTheirWindows(S& s, std::vector<std::string>& failed) {
  S defaults;
  defaults.ProgramFolder = s.ProgramFolder;
  SetKeyDefaults(defaults, kTraces);
  const SizeBox placement[] = {{"Edit3", "pcwidth", &S::PlacePadWidth},
                               {"Edit4", "pcheight", &S::PlacePadHeight},
                               {"Edit5", "pcct", &S::PlacePadHole},
                               {"Edit6", "houtdiam", &S::PlaceHoleOuter},
                               {"Edit7", "holediam", &S::PlaceHoleInner}};
  HoldToWindow(s, defaults, placement,
               [](const S& v) { return PlacementDefaultsError(PlacementOf(v)); }, failed);
  const SizeBox via[] = {{"Edit1", "portsize", &S::DefaultViaDiameter},
                         {"Edit2", "portwidth", &S::DefaultViaRing}};
  HoldToWindow(s, defaults, via,
               [](const S& v) {
                 return ViaSizeError(v.DefaultViaDiameter,
                                     v.DefaultViaDiameter - 2.0 * v.DefaultViaRing);
               },
               failed);
}

}  // namespace

TPlacementDefaults PlacementOf(const LayoutSettings& s) {
  return {s.PlacePadShape, s.PlacePadSurface, s.PlacePadWidth, s.PlacePadHeight, s.PlacePadHole,
          s.PlacePadPolygon, s.PlaceHoleOuter, s.PlaceHoleInner};
}

void SetTracesDefaults(LayoutSettings& s, double smallestBoardSize) {
  SetKeyDefaults(s, kTraces);
  // The correction step of step mode 2: half the smallest of the default trace width, the via
  // diameter and the board's own sizes. The diameter is taken after its default is set, so that a
  // first run does not start from a step of 0.
  const double m = std::min({s.DefaultTraceWidth, s.DefaultViaDiameter, smallestBoardSize});
  s.kstep = m / 2.0;
}

void SetViewDefaults(LayoutSettings& s) {
  SetKeyDefaults(s, kDefault);
  // The file dialogs start in "Projects", which the start makes: a folder of examples that no
  // install provides would start them in the program folder, which an installed copy may not
  // write. The user's documents go where this copy writes its run-time files.
  if (!s.RunTimeFolder.empty()) s.OpenDir = s.SaveDir = (s.RunTimeFolder / "Projects").string();
}

void SetLibsDefaults(LayoutSettings& s) { SetKeyDefaults(s, kLibs); }

void EnsureLabelAlignment(LayoutSettings& s) {
  if (!(s.NF_Center || s.NF_Top || s.NF_Bottom || s.NF_Left || s.NF_Right || s.NF_Corner || s.NF_Size))
    s.NF_Size = true;
  if (!(s.NFA_Center || s.NFA_Top || s.NFA_Bottom || s.NFA_Left || s.NFA_Right || s.NFA_Corner ||
        s.NFA_Size))
    s.NFA_Size = true;
}

void SetUnitFactor(LayoutSettings& s) {
  common::TakeUnitFromChecks(s.NM_mm, s.NM_Mil, s.NM_Inch, s.UnitLabel, s.UnitFactor);
}

bool RegistrySettingsKeyExists(const platform::Registry& reg) { return reg.KeyExists(kSettingsKey); }

SettingsLoadReport LoadSettings(LayoutSettings& s, platform::Registry& reg, double smallestBoardSize) {
  SettingsLoadReport report;
  SetTracesDefaults(s, smallestBoardSize);
  SetViewDefaults(s);
  SetLibsDefaults(s);

  // A settings file that could not be read, with no key of this program left in it, lost the
  // key: no first run. Where the key survived, its values tell for themselves.
  const bool keyExists = RegistrySettingsKeyExists(reg);
  if (!keyExists && !reg.Unreadable()) {
    report.firstRun = true;
    SaveSettings(s, reg);
    report.savedBack = true;
  } else {
    if (!keyExists) report.failedValues.push_back(reg.File().filename().string());
    // "Traces" and "Default" are skipped when absent; "Libs" and "Files" are always read.
    for (std::string_view key : {kTraces, kDefault, kLibs, kFiles}) {
      if ((key == kTraces || key == kDefault) && !reg.KeyExists(KeyPath(key))) continue;
      ReadKey(s, reg, key, report.failedValues);
    }
    // A router name of an older version.
    if (s.tracer == "Simple Router") {
      s.tracer = "Grid Router";
      s.kcorrect = 20;
      s.ktype = 3;
    }
    if (!report.failedValues.empty()) {
      report.messages.push_back(kMsgRegistryReadError);
      SaveSettings(s, reg);
      report.savedBack = true;
    }
  }

  EnsureLabelAlignment(s);
  SetUnitFactor(s);
  common::MakeProjectsFolder({s.ProgramFolder, s.RunTimeFolder});
  return report;
}

bool SaveSettings(const LayoutSettings& s, platform::Registry& reg, int boardLayerCount) {
  for (std::string_view key : {kTraces, kDefault, kLibs, kFiles}) WriteKey(s, reg, key, boardLayerCount);
  return reg.Flush();
}

}  // namespace layout
