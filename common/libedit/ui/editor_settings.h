#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "common/libedit/editor_program.h"
#include "common/libedit/editor_settings.h"
#include "platform/registry.h"
#include "platform/settings_table.h"

// Loading and saving a library editor's settings through its table (platform/settings_table.h):
// the same steps for both programs, each with its own key and values.
namespace libedit {

// "gridstand" + 0..7 of the shared part, for a program's table.
template <class S>
inline const platform::settings::Compound<S> kEditorGridStandards{
    [](S& s, const platform::Registry& reg, const std::string& key) {
      return platform::settings::kGridStandards<TEditorSettings, &TEditorSettings::GridStandards>
          .read(s, reg, key);
    },
    [](const S& s, platform::Registry& reg, const std::string& key) {
      platform::settings::kGridStandards<TEditorSettings, &TEditorSettings::GridStandards>.write(
          s, reg, key);
    },
    [](S& s) {
      const auto& shared =
          platform::settings::kGridStandards<TEditorSettings, &TEditorSettings::GridStandards>;
      if (shared.setDefault != nullptr) shared.setDefault(s);
    },
};

// A library editor's registry key: the program's own values, then the shared ones (the dialogs'
// folders, the grid presets, the unit checks), in reading and writing order.
template <class S>
class TEditorSettingsKey {
 public:
  using Setting = platform::settings::Setting<S>;
  // What a value that cannot be read does to the rest of the key.
  enum class OnReadError {
    // Reading stops there; the default set replaces the values it names, and the checks read
    // before it stay.
    DefaultSet,
    // Everything is as if the key were missing.
    AllDefaults,
  };
  // `unitNames`: the unit checks' value names as the program writes them. `writeWhenMissing`: a
  // missing key is written with the defaults at once.
  TEditorSettingsKey(std::string_view key, std::initializer_list<Setting> own,
                     std::array<const char*, 3> unitNames, bool writeWhenMissing,
                     OnReadError onReadError)
      : key_(key), table_(own), writeWhenMissing_(writeWhenMissing), onReadError_(onReadError) {
    using platform::settings::Folder;
    using platform::settings::Missing;
    constexpr std::monostate kNone{};
    table_.push_back({key, "opendir", &S::opendir, Folder{"Lib"}, Missing::Default});
    table_.push_back({key, "savedir", &S::savedir, Folder{"Lib"}, Missing::Default});
    table_.push_back({key, "gridstand", &kEditorGridStandards<S>, kNone, Missing::Error});
    // The unit checks have no factory default: an unusable one keeps the check the window was
    // made with.
    table_.push_back({key, unitNames[0], &S::NM_mm, kNone, Missing::Unchanged});
    table_.push_back({key, unitNames[1], &S::NM_mil, kNone, Missing::Unchanged});
    table_.push_back({key, unitNames[2], &S::NM_inch, kNone, Missing::Unchanged});
  }

  // The default set: every stored value with a factory default (the menu checks keep theirs).
  void SetDefaults(S& s) const {
    platform::settings::SetKeyDefaults<S>(s, table_, key_, s.ProgramFolder);
    KeepDialogFoldersWritable(s);
  }

  // Every value, in table order.
  void Save(const S& s, platform::Registry& reg) const {
    platform::settings::WriteKey<S>(s, reg, table_, key_, std::string(key_));
    reg.Flush();
  }

  // The defaults first. A missing key keeps them; else the values are read in table order until
  // one cannot be used, which brings back defaults as `onReadError` says. Then the unit from its
  // checks.
  SettingsLoadReport Load(S& s, platform::Registry& reg) const {
    SettingsLoadReport report;
    SetDefaults(s);
    // A settings file that could not be read, with no key of this program left in it, lost the
    // key: no first run. Where the key survived, its values tell for themselves.
    const bool keyExists = reg.KeyExists(key_);
    if (!keyExists && !reg.Unreadable()) {
      report.firstRun = true;
      if (writeWhenMissing_) Save(s, reg);
    } else {
      const S asMissing = s;
      const std::string path(key_);
      if (!keyExists) report.failedValues.push_back(reg.File().filename().string());
      for (const Setting& e : table_) {
        if (!report.failedValues.empty()) break;
        if (e.key != key_) continue;
        platform::settings::ReadSetting<S>(s, reg, path, e, s.ProgramFolder, report.failedValues);
      }
      report.showReadError = !report.failedValues.empty();
      if (report.showReadError) {
        if (onReadError_ == OnReadError::AllDefaults) s = asMissing;
        else SetDefaults(s);
      }
      KeepDialogFoldersWritable(s);
    }
    SetUnitFromChecks(s);
    return report;
  }

 private:
  std::string_view key_;
  std::vector<Setting> table_;
  bool writeWhenMissing_;
  OnReadError onReadError_;
};

// A program's settings through its key: SettingsKeyOf(const S&), which the program declares beside
// its settings, names the key.
template <class S>
void SetSettingsDefaults(S& s) {
  SettingsKeyOf(s).SetDefaults(s);
}
template <class S>
SettingsLoadReport LoadSettings(S& s, platform::Registry& reg) {
  return SettingsKeyOf(s).Load(s, reg);
}
template <class S>
void SaveSettings(const S& s, platform::Registry& reg) {
  SettingsKeyOf(s).Save(s, reg);
}

// A program's settings read, and the document's placement defaults taken from them; and back.
template <class Program>
SettingsLoadReport LoadWithPlacement(Program& p, platform::Registry& reg) {
  const SettingsLoadReport report = LoadSettings(p.Settings, reg);
  PlacementFromSettings(p);
  return report;
}
template <class Program>
void SaveWithPlacement(Program& p, platform::Registry& reg) {
  PlacementToSettings(p);
  SaveSettings(p.Settings, reg);
}

}  // namespace libedit
