#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace common {

// A named trace class: width and clearance in world units.
struct TStandart {
  std::string name;
  double width = 0.0;
  double clearance = 0.0;
  friend bool operator==(const TStandart&, const TStandart&) = default;
};

// The standards list in file and display order; its owner (the program's main window, the
// standards dialog) keeps it, the routines below only fill or write it.
using TraceStandardList = std::vector<TStandart>;

// Data/tracestand.dat of the program folder.
std::filesystem::path TraceStandardsPath(const std::filesystem::path& programFolder);

enum class StandardsRead {
  Ok,       // the list was replaced by the file's entries
  Missing,  // no file: the list is left as it was
  Damaged,  // unreadable, truncated or a count the file cannot hold: the list is left as it was
};

// Reads Data/tracestand.dat of the program folder (no signature: a count, then name, width and
// clearance of each entry).
StandardsRead ReadTraceStandards(TraceStandardList& standards,
                                 const std::filesystem::path& programFolder);
// Writes the whole list, replacing the file. Throws FileIoError when the file cannot be written
// and CodecError when a value does not fit the format (the file is then left untouched).
void WriteTraceStandards(const TraceStandardList& standards,
                         const std::filesystem::path& programFolder);

}  // namespace common
