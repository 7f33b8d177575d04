#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "common/filebuffer.h"

namespace common {

// A named trace class: width and clearance in world units.
struct TStandart {
  std::string name;
  double width = 0.0;
  double clearance = 0.0;
  friend bool operator==(const TStandart&, const TStandart&) = default;
};

// The sizes a net's windows take for its traces: a width above nothing, a clearance of nothing or
// more. A standard is a width and a clearance a net takes at one pick, so it is held to the same.
bool TraceWidthTaken(double width);
bool TraceClearanceTaken(double clearance);
inline bool TraceStandardTaken(const TStandart& s) {
  return TraceWidthTaken(s.width) && TraceClearanceTaken(s.clearance);
}

// The standards list in file and display order; its owner (the program's main window, the
// standards dialog) keeps it, the routines below only fill or write it.
using TraceStandardList = std::vector<TStandart>;

// Data/tracestand.dat of the program folder.
std::filesystem::path TraceStandardsPath(const std::filesystem::path& programFolder);

enum class StandardsRead {
  Ok,       // the list was replaced by the file's entries
  Missing,  // no file: the list is left as it was
  Damaged,  // unreadable, truncated or a count the file cannot hold: the list holds the entries
            // read whole before the damage
};

// Reads Data/tracestand.dat of the program folder (no signature: a count, then name, width and
// clearance of each entry). An entry no net takes (TraceStandardTaken), written by hand or by an
// older copy, is left out: picked, it would give a net sizes its windows refuse.
StandardsRead ReadTraceStandards(TraceStandardList& standards,
                                 const std::filesystem::path& programFolder);
// A standard the file cannot hold (a name with a character outside the code page or longer than
// the file's strings, a width or clearance beyond its reals) and why.
struct StandardLeftOut {
  std::size_t index;  // in the list written
  CodecError error;
};

// Writes the list, replacing the file: every standard the file can hold, in list order. The
// others are left out of the file and returned, so that one of them never costs the rest.
// Throws FileIoError when the file cannot be written (the old file then stays).
std::vector<StandardLeftOut> WriteTraceStandards(const TraceStandardList& standards,
                                                 const std::filesystem::path& programFolder);

}  // namespace common
