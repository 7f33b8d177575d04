#include "symbols/shell/settings.h"

#include <string_view>

#include "common/data_file.h"
#include "common/units.h"
#include "platform/registry.h"
#include "platform/settings_table.h"

namespace symbols {
namespace {

using S = SymbrantSettings;
using Setting = platform::settings::Setting<S>;
using platform::settings::Folder;
using platform::settings::Missing;

const std::string_view kKey = "Symbrant";

constexpr auto E = Missing::Error;
constexpr auto D = Missing::Default;
constexpr auto U = Missing::Unchanged;
constexpr std::monostate kNone{};

// Reading order is writing order. Checks of the View and unit menus have no factory default: an
// unusable one keeps the check the window was made with.
const Setting kSettings[] = {
    {kKey, "gridsize", &S::gridsize, 3.81, E},
    {kKey, "contdx", &S::contdx, 7.62, E},
    {kKey, "contdy", &S::contdy, 7.62, E},
    {kKey, "conttp", &S::conttp, 0, E},
    {kKey, "contname", &S::contname, false, D},
    {kKey, "coordcolor", &S::coordcolor, common::TColor{0xFF0000}, E},
    {kKey, "fontcolor", &S::fontcolor, common::TColor{0x800000}, E},
    {kKey, "fontsize", &S::fontsize, 6, E},
    {kKey, "N_Coord", &S::N_Coord, kNone, E},
    {kKey, "N_Grid", &S::N_Grid, kNone, E},
    {kKey, "N_GSovm", &S::N_GSovm, kNone, E},
    {kKey, "N_GCenter", &S::N_GCenter, kNone, E},
    {kKey, "NP_Show", &S::NP_Show, kNone, U},
    {kKey, "NP_Hide", &S::NP_Hide, kNone, U},
    {kKey, "pinlength", &S::pinlength, 11.43, D},
    {kKey, "contalign", &S::contalign, false, D},
    {kKey, "numfsize", &S::numfsize, 4, D},
    {kKey, "opendir", &S::opendir, Folder{"Lib"}, D},
    {kKey, "savedir", &S::savedir, Folder{"Lib"}, D},
    {kKey, "gridstand", &platform::settings::kGridStandards<S, &S::GridStandards>, kNone, E},
    {kKey, "NM_mm", &S::NM_mm, kNone, U},
    {kKey, "NM_mil", &S::NM_mil, kNone, U},
    {kKey, "NM_inch", &S::NM_inch, kNone, U},
};

}  // namespace

void SetSettingsDefaults(SymbrantSettings& s) {
  platform::settings::SetKeyDefaults<S>(s, kSettings, kKey, s.ProgramFolder);
  // A program folder nobody may write takes no new library: the dialogs start in the user's.
  common::KeepDialogFoldersWritable({s.ProgramFolder, s.RunTimeFolder}, s.opendir, s.savedir);
}

void SetUnitFromChecks(SymbrantSettings& s) {
  const common::DisplayUnit unit = common::UnitFromChecks(s.NM_mm, s.NM_mil, s.NM_inch);
  s.UnitLabel = std::string(common::UnitName(unit));
  s.UnitFactor = common::UnitFactorOf(unit);
}

SettingsLoadReport LoadSettings(SymbrantSettings& s, platform::Registry& reg) {
  SettingsLoadReport report;
  SetSettingsDefaults(s);
  if (!reg.KeyExists(kSettingsKey)) {
    report.firstRun = true;
    SaveSettings(s, reg);
  } else {
    platform::settings::ReadKey<S>(s, reg, kSettings, kKey, kSettingsKey, s.ProgramFolder,
                                   report.failedValues);
    report.showReadError = !report.failedValues.empty();
    common::KeepDialogFoldersWritable({s.ProgramFolder, s.RunTimeFolder}, s.opendir, s.savedir);
  }
  SetUnitFromChecks(s);
  return report;
}

void SaveSettings(const SymbrantSettings& s, platform::Registry& reg) {
  platform::settings::WriteKey<S>(s, reg, kSettings, kKey, kSettingsKey);
  reg.Flush();
}

}  // namespace symbols
