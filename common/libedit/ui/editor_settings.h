#pragma once
#include <span>
#include <string_view>

#include "common/libedit/editor_settings.h"
#include "platform/registry.h"
#include "platform/settings_table.h"

// Loading and saving a library editor's settings through its table (platform/settings_table.h):
// the same steps for both programs, each with its own key and values.
namespace libedit {

template <class S>
using TSettingsTable = std::span<const platform::settings::Setting<S>>;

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

// The default set: every stored value with a factory default (the menu checks keep theirs).
template <class S>
void SetEditorSettingsDefaults(S& s, TSettingsTable<S> table, std::string_view key) {
  platform::settings::SetKeyDefaults<S>(s, table, key, s.ProgramFolder);
  KeepDialogFoldersWritable(s);
}

// Every value, in table order.
template <class S>
void SaveEditorSettings(const S& s, platform::Registry& reg, TSettingsTable<S> table,
                        std::string_view key) {
  platform::settings::WriteKey<S>(s, reg, table, key, std::string(key));
  reg.Flush();
}

// The defaults first. A missing key keeps them (written at once with `writeWhenMissing`); else
// every value is read, each unusable one falling back alone to its default. Then the unit from
// its checks.
template <class S>
SettingsLoadReport LoadEditorSettings(S& s, platform::Registry& reg, TSettingsTable<S> table,
                                      std::string_view key, bool writeWhenMissing) {
  SettingsLoadReport report;
  SetEditorSettingsDefaults(s, table, key);
  if (!reg.KeyExists(std::string(key))) {
    report.firstRun = true;
    if (writeWhenMissing) SaveEditorSettings(s, reg, table, key);
  } else {
    platform::settings::ReadKey<S>(s, reg, table, key, std::string(key), s.ProgramFolder,
                                   report.failedValues);
    report.showReadError = !report.failedValues.empty();
    KeepDialogFoldersWritable(s);
  }
  SetUnitFromChecks(s);
  return report;
}

}  // namespace libedit
