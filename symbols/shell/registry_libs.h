#pragma once
#include "common/libedit/ui/registry_libs.h"

namespace symbols {

// The schematic program's library lists, which the component search offers.
inline constexpr const char* kSchematicLibsKey = "Rozararez/Libs";

using libedit::TSearchLibraryLists;

inline TSearchLibraryLists ReadRegistryLibs(const platform::Registry& reg) {
  return libedit::ReadSearchLibraryLists(reg, kSchematicLibsKey);
}

}  // namespace symbols
