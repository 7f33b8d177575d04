#include "common/libedit/ui/registry_libs.h"

#include "platform/registry.h"
#include "platform/settings_table.h"

namespace libedit {

TSearchLibraryLists ReadSearchLibraryLists(const platform::Registry& reg, const std::string& key) {
  using S = TSearchLibraryLists;
  TSearchLibraryLists lists;
  // A count the other program could not have written leaves its list as it was: empty.
  platform::settings::kConnectedLibraries<S, &S::connected>.read(lists, reg, key);
  platform::settings::kKnownLibraries<S, &S::known>.read(lists, reg, key);
  return lists;
}

}  // namespace libedit
