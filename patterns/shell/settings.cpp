/*
 * Ties fields of the pattern editor's settings to registry values, with their defaults and
 * accepted ranges, in one table handed to the shared settings code. A plain value takes one row.
 * The vertex list of polygon pads spans several registry values, so it brings its own read, write
 * and reset functions and enters the table as a single row.
 */
#include "patterns/shell/settings.h"

#include <string_view>

#include "common/fieldio.h"
#include "common/libedit/ui/editor_settings.h"
#include "patterns/dialogs/pad_dialogs.h"

namespace patterns {
namespace {

using S = PadrennSettings;
using platform::settings::Indexed;
using platform::settings::Missing;

const std::string_view kKey = kSettingsKey;

constexpr auto E = Missing::Error;
constexpr std::monostate kNone{};
constexpr auto kSizes = platform::settings::kSizes;

// "kcpoint" and the vertices "ccpx" i, "ccpy" i of new polygon pads.
const platform::settings::Compound<S> kVertices{
    [](S& s, const platform::Registry& reg, const std::string& key) {
      // The count is checked before the vector is sized: the cast would turn a negative one into a
      // huge size.
      int n = 0;
      if (!platform::settings::ReadCount(reg, key, "kcpoint", n) || n < 0 ||
          n > platform::settings::kMaxListCount) {
        s.ccp.clear();
        return false;
      }
      // Points gather in a local vector, so s.ccp gets the whole list or ends up empty: with a
      // count of 3 and an unusable y for the second point, the first is dropped too.
      std::vector<common::TDPoint> points(static_cast<std::size_t>(n));
      for (std::size_t i = 0; i < points.size(); ++i) {
        const auto x = platform::settings::ReadNumber(reg, key, Indexed("ccpx", i));
        const auto y = platform::settings::ReadNumber(reg, key, Indexed("ccpy", i));
        if (!x.ok() || !y.ok() || !common::InReach(x.value) || !common::InReach(y.value)) {
          s.ccp.clear();
          return false;
        }
        points[i] = {x.value, y.value};
      }
      s.ccp = std::move(points);
      return true;
    },
    [](const S& s, platform::Registry& reg, const std::string& key) {
      // Only the current points are written. After shrinking from 5 points to 3, pairs 3 and 4 are
      // not touched here, and the count keeps the reader from them.
      reg.WriteInteger(key, "kcpoint", static_cast<int>(s.ccp.size()));
      for (std::size_t i = 0; i < s.ccp.size(); ++i) {
        reg.WriteReal(key, Indexed("ccpx", i), s.ccp[i].x);
        reg.WriteReal(key, Indexed("ccpy", i), s.ccp[i].y);
      }
    },
    [](S& s) { s.ccp.clear(); },
};

}  // namespace

// Reading order is writing order. The unit checks have no factory default: an unusable one keeps
// the check the window was made with (inch).
const libedit::TEditorSettingsKey<S>& SettingsKeyOf(const S&) {
  // Built on the first call and shared by later ones; the unnamed argument only selects the
  // settings type.
  static const libedit::TEditorSettingsKey<S> key(
      kKey,
      {
          {kKey, "gsize", &S::gsize, 3.81, E, platform::settings::kGridSteps},
          {kKey, "ccolor", &S::ccolor, common::TColor{0xFF0000}, E, platform::settings::kColors},
          {kKey, "encoord", &S::encoord, false, E},
          {kKey, "engrid", &S::engrid, true, E},
          {kKey, "gorient", &S::gorient, false, E},
          {kKey, "cctype", &S::cctype, 0, E, platform::settings::Items(kPadShapeNames.size())},
          {kKey, "ccwidth", &S::ccwidth, 4.5, E, kSizes},
          {kKey, "ccheight", &S::ccheight, 4.5, E, kSizes},
          {kKey, "cccont", &S::cccont, false, E},
          {kKey, "houtdiam", &S::houtdiam, 6.0, E, kSizes},
          {kKey, "holediam", &S::holediam, 3.0, E, kSizes},
          {kKey, "kcpoint", &kVertices, kNone, E},
          {kKey, "cct", &S::cct, 2.7, E, kSizes},
          {kKey, "crx", &S::crx, 7.62, E, platform::settings::kReach},
          {kKey, "cry", &S::cry, 7.62, E, platform::settings::kReach},
      },
      {"nm_mm", "nm_mil", "nm_inch"}, false, libedit::TEditorSettingsKey<S>::OnReadError::AllDefaults);
  return key;
}

}  // namespace patterns
