#include "rozararez/shell/settings.h"

#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "common/units.h"
#include "platform/registry.h"
#include "platform/settings_table.h"
#include "sheets/page_registry.h"
#include "sheets/ui/sheet_logic.h"
#include "rozararez/editor/view_commands.h"
#include "rozararez/shell/texts.h"

namespace rozararez {
namespace {

using S = RozararezSettings;
using P = sheets::TPageRec;
using platform::Registry;
using platform::settings::Folder;
using platform::settings::Missing;
using platform::settings::Text;
constexpr auto kSizes = platform::settings::kSizes;
using platform::settings::kBarPlaces;
using platform::settings::kColors;
using platform::settings::kFontSizes;
// The sizes of the label font menu and of the bus and pin number font menus.
constexpr platform::settings::Range kLabelFontRange{kLabelFontSizes.front(), kLabelFontSizes.back()};
constexpr platform::settings::Range kSmallFontRange{2, 1 + static_cast<double>(kBusFontItems.size())};

const std::string_view kDefault = "Default";
const std::string_view kFiles = "Files";
const std::string_view kLibs = "Libs";

std::string KeyPath(std::string_view key) {
  if (key == kDefault) return kDefaultKey;
  if (key == kFiles) return kFilesKey;
  return kLibsKey;
}

constexpr auto E = Missing::Error;
constexpr auto D = Missing::Default;

// The title-block names of the six slots: the four inside the frame read as empty when missing,
// the two external ones are later additions and take their default (also empty).
constexpr std::array<const char*, sheets::kStampSlots> kStampValues{
    "stamprb", "stamplb", "stamprt", "stamplt", "stampelt", "stampelb"};

const platform::settings::Compound<P> kStampNames{
    [](P& p, const Registry& reg, const std::string& key) {
      bool ok = true;
      for (std::size_t i = 0; i < kStampValues.size(); ++i)
        if (!platform::settings::ReadText(reg, key, kStampValues[i], p.stampNames[i])) ok = false;
      return ok;
    },
    [](const P& p, Registry& reg, const std::string& key) {
      for (std::size_t i = 0; i < kStampValues.size(); ++i)
        reg.WriteString(key, kStampValues[i], p.stampNames[i]);
    },
    [](P& p) {
      for (auto& name : p.stampNames) name.clear();
    },
};

// Every stored value of the settings object, key by key in reading order; writing follows it.
const platform::settings::Setting<S> kSettings[] = {
    {kDefault, "fontsize", &S::TextFontSize, 10, E, kFontSizes},
    {kDefault, "fontname", &S::TextFontName, Text{"Arial"}, Missing::Use, {}, Text{""}},
    {kDefault, "fontcolor", &S::TextColor, common::TColor{0}, E, kColors},
    {kDefault, "linecolor", &S::LineColor, common::TColor{8421504}, E, kColors},
    {kDefault, "brushcolor", &S::FillColor, common::TColor{12632256}, E, kColors},
    {kDefault, "gsize", &S::GridStep, 3.81, E, platform::settings::kGridSteps},
    {kDefault, "mtextname", &S::MarkFontName, Text{"Arial Black"}, D},
    {kDefault, "comfsize", &S::MarkFontSize, 5, E, kLabelFontRange},
    {kDefault, "busfsize", &S::BusFontSize, 4, D, kSmallFontRange},
    {kDefault, "pinfsize", &S::PinFontSize, 4, D, kSmallFontRange},
    {kDefault, "N_Controls", &S::N_Controls, true, E},
    {kDefault, "N_Traces", &S::N_Traces, true, E},
    {kDefault, "N_Libraries", &S::N_Libraries, true, E},
    {kDefault, "N_Components", &S::N_Components, true, E},
    {kDefault, "N_Grid", &S::N_Grid, true, E},
    {kDefault, "N_Stamp", &S::N_Stamp, false, E},
    {kDefault, "N_PageBorder", &S::N_PageBorder, false, E},
    {kDefault, "NF_NoText", &S::NF_NoText, false, E},
    {kDefault, "NF_Names", &S::NF_Names, false, E},
    {kDefault, "NF_Labels", &S::NF_Labels, true, E},
    {kDefault, "NF_Values", &S::NF_Values, false, E},
    {kDefault, "NF_NamesOnly", &S::NF_NamesOnly, false, D},
    {kDefault, "NF_Center", &S::NF_Center, false, E},
    {kDefault, "NF_Top", &S::NF_Top, false, E},
    {kDefault, "NF_Size", &S::NF_Size, true, E},
    {kDefault, "NF_Corner", &S::NF_Corner, false, E},
    {kDefault, "NF_Left", &S::NF_Left, false, D},
    {kDefault, "NF_Right", &S::NF_Right, false, D},
    {kDefault, "NF_Bottom", &S::NF_Bottom, false, D},
    {kDefault, "NFA_NoText", &S::NFA_NoText, true, D},
    {kDefault, "NFA_Names", &S::NFA_Names, false, D},
    {kDefault, "NFA_Labels", &S::NFA_Labels, false, D},
    {kDefault, "NFA_Values", &S::NFA_Values, false, D},
    {kDefault, "NFA_NamesOnly", &S::NFA_NamesOnly, false, D},
    {kDefault, "NFA_Center", &S::NFA_Center, false, D},
    {kDefault, "NFA_Top", &S::NFA_Top, false, D},
    {kDefault, "NFA_Size", &S::NFA_Size, true, D},
    {kDefault, "NFA_Left", &S::NFA_Left, false, D},
    {kDefault, "NFA_Right", &S::NFA_Right, false, D},
    {kDefault, "NFA_Bottom", &S::NFA_Bottom, false, D},
    {kDefault, "NFA_Corner", &S::NFA_Corner, false, D},
    {kDefault, "NB_NetName", &S::NB_NetName, true, E},
    {kDefault, "NB_NetNumber", &S::NB_NetNumber, false, E},
    {kDefault, "NP_Show", &S::NP_Show, false, D},
    {kDefault, "NP_Hide", &S::NP_Hide, true, D},
    {kDefault, "N_PlaceComp", &S::N_PlaceComp, true, D},
    {kDefault, "N_GroupParts", &S::N_GroupParts, true, D},
    {kDefault, "autopower", &S::AutoPowerParts, true, D},
    {kDefault, "allparts", &S::AllSections, false, D},
    {kDefault, "iporient", &S::PrinterLandscape, true, D},
    {kDefault, "buswidth", &S::BusLineWidth, 2.0, D, kSizes},
    {kDefault, "netwidth", &S::WireLineWidth, 0.75, D, kSizes},
    {kDefault, "tablewidth", &S::TableLineWidth, 1.0, D, kSizes},
    {kDefault, "stampwidth", &S::FrameLineWidth, sheets::kFactoryFrameLineWidth, D, kSizes},
    {kDefault, "cntsize", &S::JunctionSize, 3.0, D, kSizes},
    {kDefault, "opendir", &S::OpenDir, Folder{"Projects"}, D},
    {kDefault, "savedir", &S::SaveDir, Folder{"Projects"}, D},
    {kDefault, "autodir", &S::LibraryFolder, Folder{"Lib"}, D},
    {kDefault, "gridstand", &platform::settings::kGridStandards<S, &S::GridStandards>, {}, E},
    {kDefault, "CPLeft", &S::CPLeft, 11, D, kBarPlaces},
    {kDefault, "CPTop", &S::CPTop, 2, D, kBarPlaces},
    {kDefault, "COLeft", &S::COLeft, 11, D, kBarPlaces},
    {kDefault, "COTop", &S::COTop, 30, D, kBarPlaces},
    // The design puts the library buttons beside the standard bar, the objects under both.
    {kDefault, "CLLeft", &S::CLLeft, 600, D, kBarPlaces},
    {kDefault, "CLTop", &S::CLTop, 2, D, kBarPlaces},
    {kDefault, "NM_mm", &S::NM_mm, false, D},
    {kDefault, "NM_mil", &S::NM_mil, false, D},
    {kDefault, "NM_inch", &S::NM_inch, true, D},

    {kFiles, "file", &platform::settings::kRecentFiles<S, kRecentFileCount, &S::RecentFiles>, {},
     E},

    {kLibs, "clibcount", &platform::settings::kConnectedLibraries<S, &S::ConnectedLibraries>, {},
     E},
    {kLibs, "libmode", &S::LibraryListMode, false, E},
    {kLibs, "allcount", &platform::settings::kKnownLibraries<S, &S::KnownLibraries>, {}, E},
};

// The page values of "Default", read into and written from the first sheet.
const platform::settings::Setting<P> kPageMargins[] = {
    {kDefault, "fleft", &P::left, 60.0, E, sheets::kMarginRange},
    {kDefault, "fright", &P::right, 15.0, E, sheets::kMarginRange},
    {kDefault, "ftop", &P::top, 15.0, E, sheets::kMarginRange},
    {kDefault, "fbottom", &P::bottom, 15.0, E, sheets::kMarginRange},
    {kDefault, "stamp", &kStampNames, {}, E},  // stamprb ... stampelb
};
const std::vector<platform::settings::Setting<P>> kPageSettings =
    platform::settings::JoinTables<P>(
        {kPageMargins,
         sheets::PageZoneSettings<P>(kDefault, {&P::zoneMarking, &P::zoneCountX, &P::zoneCountY,
                                                &P::zoneStandard, &P::zoneFontName,
                                                &P::zoneFontSize, &P::zoneBorders, &P::zoneWidthX,
                                                &P::zoneWidthY, &P::sheetWidth,
                                                &P::sheetHeight})});

sheets::TPageRec& FirstPage(sheets::SheetPages& pages) {
  if (pages.Pages.empty()) sheets::SetSheetCount(pages, 1);
  return pages.Pages.front();
}

}  // namespace

void SetDefaultSettings(RozararezSettings& s, sheets::SheetPages& pages) {
  // Of "Libs" only the mode has a default: the lists are the user's, like the recent files.
  platform::settings::SetKeyDefaults<S>(s, kSettings, kDefault, s.ProgramFolder);
  if (!s.RunTimeFolder.empty()) {
    // The user's documents cannot go into a program folder nobody may write.
    s.OpenDir = s.SaveDir = (s.RunTimeFolder / "Projects").string();
  }
  platform::settings::SetKeyDefaults<P>(FirstPage(pages), kPageSettings, kDefault,
                                        s.ProgramFolder);
  s.LibraryListMode = false;
  s.AutoScrollOff = false;
}

void SetUnitFactor(RozararezSettings& s) {
  common::TakeUnitFromChecks(s.NM_mm, s.NM_mil, s.NM_inch, s.UnitLabel, s.UnitFactor);
}

bool CreateSettingsKeys(const platform::Registry& reg) { return reg.KeyExists(kSettingsKey); }

SettingsLoadReport LoadSettings(RozararezSettings& s, sheets::SheetPages& pages,
                                platform::Registry& reg) {
  SettingsLoadReport report;
  // Defaults first: a value that is not read, or a whole "Default" key that is missing, is then
  // what a first start would give.
  SetDefaultSettings(s, pages);
  bool saveBack = false;
  // A settings file that could not be read, with no key of this program left in it, lost the
  // key: no first run. Where the key survived, its values tell for themselves.
  const bool keyExists = CreateSettingsKeys(reg);
  if (!keyExists && !reg.Unreadable()) {
    report.firstRun = true;
    saveBack = true;
  } else {
    if (!keyExists) report.failedValues.push_back(reg.File().filename().string());
    if (reg.KeyExists(kDefaultKey)) {
      platform::settings::ReadKey<S>(s, reg, kSettings, kDefault, kDefaultKey, s.ProgramFolder,
                                     report.failedValues);
      platform::settings::ReadKey<P>(FirstPage(pages), reg, kPageSettings, kDefault, kDefaultKey,
                                     s.ProgramFolder, report.failedValues);
      // The settings file may hold anything: two billion zones would stall every repaint.
      sheetsui::KeepPageWithinBounds(FirstPage(pages));
    } else {
      saveBack = true;
    }
    for (std::string_view key : {kFiles, kLibs})
      platform::settings::ReadKey<S>(s, reg, kSettings, key, KeyPath(key), s.ProgramFolder,
                                     report.failedValues);
    s.AutoScrollOff = false;
    if (!report.failedValues.empty()) {
      // Message 85 says the default set comes back, and it does for every value it names. The
      // recent files and library lists are not in it: they stay as read, so that one bad value
      // costs the user no connected library (the component editor reads the list too).
      SetDefaultSettings(s, pages);
      report.messages.push_back(kMsgRegistryReadError);
      saveBack = true;
    }
  }
  if (saveBack) {
    SaveSettings(s, pages, reg);
    report.savedBack = true;
  }
  SetUnitFactor(s);
  // The dialogs start in "Projects" of the run-time folder, or they would open wherever the
  // program was started from.
  common::MakeProjectsFolder({s.ProgramFolder, s.RunTimeFolder});
  return report;
}

bool SaveSettings(const RozararezSettings& s, const sheets::SheetPages& pages,
                  platform::Registry& reg) {
  platform::settings::WriteKey<S>(s, reg, kSettings, kDefault, kDefaultKey);
  const sheets::TPageRec page = pages.Pages.empty() ? sheets::FactoryPageRec() : pages.Pages[0];
  platform::settings::WriteKey<P>(page, reg, kPageSettings, kDefault, kDefaultKey);
  for (std::string_view key : {kFiles, kLibs})
    platform::settings::WriteKey<S>(s, reg, kSettings, key, KeyPath(key));
  return reg.Flush();
}

}  // namespace rozararez
