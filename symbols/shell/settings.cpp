/*
 * Describes how the component editor's settings are kept in the registry. One static table ties
 * each value's name to the member that holds it, its default, the rule for a missing value and,
 * where there is one, the check on what is read. SettingsKeyOf hands that table to the shared
 * settings code, so a new value needs a member and a row here.
 */
#include "symbols/shell/settings.h"

#include <string_view>

#include "common/libedit/ui/editor_settings.h"
#include "symbols/dialogs/pin_dialogs.h"

namespace symbols {
namespace {

using S = SymbrantSettings;
using platform::settings::Missing;

const std::string_view kKey = kSettingsKey;

constexpr auto E = Missing::Error;
constexpr auto D = Missing::Default;
constexpr auto U = Missing::Unchanged;
// Fills the default's place in rows that have no factory default, the menu checks.
constexpr std::monostate kNone{};
constexpr auto kSizes = platform::settings::kSizes;
constexpr auto kColors = platform::settings::kColors;

}  // namespace

// Reading order is writing order. Checks of the View and unit menus have no factory default: an
// unusable one keeps the check the window was made with.
const libedit::TEditorSettingsKey<S>& SettingsKeyOf(const S&) {
  // The unnamed argument only picks this overload by its type; nothing in it is read. The table is
  // built at the first call, and later calls get the same one.
  static const libedit::TEditorSettingsKey<S> key(
      kKey,
      {
          {kKey, "gridsize", &S::gridsize, 3.81, E, platform::settings::kGridSteps},
          {kKey, "contdx", &S::contdx, 7.62, E, platform::settings::kReach},
          {kKey, "contdy", &S::contdy, 7.62, E, platform::settings::kReach},
          {kKey, "conttp", &S::conttp, 0, E, platform::settings::Items(kPinSignalTypes.size())},
          {kKey, "contname", &S::contname, false, D},
          {kKey, "coordcolor", &S::coordcolor, common::TColor{0xFF0000}, E, kColors},
          {kKey, "fontcolor", &S::fontcolor, common::TColor{0x800000}, E, kColors},
          {kKey, "fontsize", &S::fontsize, 6, E, platform::settings::kFontSizes},
          {kKey, "N_Coord", &S::N_Coord, kNone, E},
          {kKey, "N_Grid", &S::N_Grid, kNone, E},
          {kKey, "N_GSovm", &S::N_GSovm, kNone, E},
          {kKey, "N_GCenter", &S::N_GCenter, kNone, E},
          {kKey, "NP_Show", &S::NP_Show, kNone, U},
          {kKey, "NP_Hide", &S::NP_Hide, kNone, U},
          {kKey, "pinlength", &S::pinlength, 11.43, D, kSizes},
          {kKey, "contalign", &S::contalign, false, D},
          {kKey, "numfsize", &S::numfsize, 4, D, {2, 8}},
      },
      {"NM_mm", "NM_mil", "NM_inch"}, true, libedit::TEditorSettingsKey<S>::OnReadError::DefaultSet);
  return key;
}

}  // namespace symbols
