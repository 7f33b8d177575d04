#pragma once
#include <string>
#include <vector>

namespace platform {
class Registry;
}

namespace symbols {

// The schematic program's library lists, which the component search offers.
inline constexpr const char* kSchematicLibsKey = "Rozararez/Libs";

struct TSearchLibraryLists {
  std::vector<std::string> connected;  // "clib" 1 .. "clibcount" (10 without that value)
  std::vector<std::string> known;      // "allib" 0 .. "allcount"
};

// ReadRegistryLibs: the key is only read, never created, since it belongs to the schematic
// program; missing values read as empty paths, a missing or unusable count as an empty list.
TSearchLibraryLists ReadRegistryLibs(const platform::Registry& reg);

}  // namespace symbols
