#include "symbols/shell/registry_libs.h"

#include "platform/registry.h"
#include "platform/settings_table.h"

namespace symbols {

TSearchLibraryLists ReadRegistryLibs(const platform::Registry& reg) {
  using S = TSearchLibraryLists;
  TSearchLibraryLists lists;
  const std::string key = kSchematicLibsKey;
  // A count the schematic program could not have written leaves its list as it was: empty.
  platform::settings::kConnectedLibraries<S, &S::connected>.read(lists, reg, key);
  platform::settings::kKnownLibraries<S, &S::known>.read(lists, reg, key);
  return lists;
}

}  // namespace symbols
