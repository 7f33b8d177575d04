#include "patterns/shell/settings.h"

#include <string_view>

#include "common/data_file.h"
#include "common/units.h"
#include "platform/registry.h"
#include "platform/settings_table.h"

namespace patterns {
namespace {

using S = PadrennSettings;
using Setting = platform::settings::Setting<S>;
using platform::settings::Folder;
using platform::settings::Indexed;
using platform::settings::Missing;

const std::string_view kKey = "Padrenn";

constexpr auto E = Missing::Error;
constexpr auto D = Missing::Default;
constexpr auto U = Missing::Unchanged;
constexpr std::monostate kNone{};

// "kcpoint" and the vertices "ccpx" i, "ccpy" i of new polygon pads.
const platform::settings::Compound<S> kVertices{
    [](S& s, const platform::Registry& reg, const std::string& key) {
      int n = 0;
      if (!platform::settings::ReadCount(reg, key, "kcpoint", n) || n < 0 ||
          n > platform::settings::kMaxListCount) {
        s.ccp.clear();
        return false;
      }
      std::vector<common::TDPoint> points(static_cast<std::size_t>(n));
      for (std::size_t i = 0; i < points.size(); ++i) {
        const auto x = reg.ReadReal(key, Indexed("ccpx", i));
        const auto y = reg.ReadReal(key, Indexed("ccpy", i));
        if (!x.ok() || !y.ok()) {
          s.ccp.clear();
          return false;
        }
        points[i] = {x.value, y.value};
      }
      s.ccp = std::move(points);
      return true;
    },
    [](const S& s, platform::Registry& reg, const std::string& key) {
      reg.WriteInteger(key, "kcpoint", static_cast<int>(s.ccp.size()));
      for (std::size_t i = 0; i < s.ccp.size(); ++i) {
        reg.WriteReal(key, Indexed("ccpx", i), s.ccp[i].x);
        reg.WriteReal(key, Indexed("ccpy", i), s.ccp[i].y);
      }
    },
    [](S& s) { s.ccp.clear(); },
};

// Reading order is writing order. The unit checks have no factory default: an unusable one keeps
// the check the window was made with (inch).
const Setting kSettings[] = {
    {kKey, "gsize", &S::gsize, 3.81, E},
    {kKey, "ccolor", &S::ccolor, common::TColor{0xFF0000}, E},
    {kKey, "encoord", &S::encoord, false, E},
    {kKey, "engrid", &S::engrid, true, E},
    {kKey, "gorient", &S::gorient, false, E},
    {kKey, "cctype", &S::cctype, 0, E},
    {kKey, "ccwidth", &S::ccwidth, 4.5, E},
    {kKey, "ccheight", &S::ccheight, 4.5, E},
    {kKey, "cccont", &S::cccont, false, E},
    {kKey, "houtdiam", &S::houtdiam, 6.0, E},
    {kKey, "holediam", &S::holediam, 3.0, E},
    {kKey, "kcpoint", &kVertices, kNone, E},
    {kKey, "cct", &S::cct, 2.7, E},
    {kKey, "crx", &S::crx, 7.62, E},
    {kKey, "cry", &S::cry, 7.62, E},
    {kKey, "opendir", &S::opendir, Folder{"Lib"}, D},
    {kKey, "savedir", &S::savedir, Folder{"Lib"}, D},
    {kKey, "gridstand", &platform::settings::kGridStandards<S, &S::GridStandards>, kNone, E},
    // Read as "NM_mm" and written as "nm_mm": value names match case-insensitively.
    {kKey, "nm_mm", &S::NM_mm, kNone, U},
    {kKey, "nm_mil", &S::NM_mil, kNone, U},
    {kKey, "nm_inch", &S::NM_inch, kNone, U},
};

}  // namespace

void SetSettingsDefaults(PadrennSettings& s) {
  platform::settings::SetKeyDefaults<S>(s, kSettings, kKey, s.ProgramFolder);
  // A program folder nobody may write takes no new library: the dialogs start in the user's.
  common::KeepDialogFoldersWritable({s.ProgramFolder, s.RunTimeFolder}, s.opendir, s.savedir);
}

void SetUnitFromChecks(PadrennSettings& s) {
  const common::DisplayUnit unit = common::UnitFromChecks(s.NM_mm, s.NM_mil, s.NM_inch);
  s.UnitLabel = std::string(common::UnitName(unit));
  s.UnitFactor = common::UnitFactorOf(unit);
}

SettingsLoadReport LoadSettings(PadrennSettings& s, platform::Registry& reg) {
  SettingsLoadReport report;
  SetSettingsDefaults(s);
  if (!reg.KeyExists(kSettingsKey)) {
    report.firstRun = true;
  } else {
    platform::settings::ReadKey<S>(s, reg, kSettings, kKey, kSettingsKey, s.ProgramFolder,
                                   report.failedValues);
    report.showReadError = !report.failedValues.empty();
    common::KeepDialogFoldersWritable({s.ProgramFolder, s.RunTimeFolder}, s.opendir, s.savedir);
  }
  SetUnitFromChecks(s);
  return report;
}

void SaveSettings(const PadrennSettings& s, platform::Registry& reg) {
  platform::settings::WriteKey<S>(s, reg, kSettings, kKey, kSettingsKey);
  reg.Flush();
}

}  // namespace patterns
