#pragma once
#include <string>
#include <vector>

namespace platform {
class Registry;
}

namespace libedit {

// The library lists of another program of the suite, which a library editor's search offers.
struct TSearchLibraryLists {
  std::vector<std::string> connected;  // "clib" 1 .. "clibcount" (10 without that value)
  std::vector<std::string> known;      // "allib" 0 .. "allcount"
};

// The key is only read, never created, since it belongs to the other program; missing values
// read as empty paths, a missing or unusable count as an empty list.
TSearchLibraryLists ReadSearchLibraryLists(const platform::Registry& reg, const std::string& key);

}  // namespace libedit
