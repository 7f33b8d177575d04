#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rozararez/model/records.h"
#include "sheets/page_settings.h"

namespace rozararez {

// The live schematic: one array per kind of object, the current sheet and the sheets
// themselves. Arrays are never compacted while the program runs; a new, opened or restored
// document replaces them from a snapshot.
struct Schematic {
  std::vector<TElement> SchElements;
  std::vector<TNet> SchNets;
  std::vector<TBus> SchBuses;
  std::vector<TVia> SchPorts;
  std::vector<TPShape> SchShapes;
  std::vector<TSchGroup> SchGroups;
  std::vector<TPTable> SchTables;
  std::vector<TSchImage> SchImages;
  std::int32_t CurSheet = 0;
  std::vector<std::string> SheetNames;  // one caption per sheet; the sheet tabs show them
  sheets::SheetPages Pages;             // one page-settings record per sheet
};

}  // namespace rozararez
