#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/patternlib.h"
#include "common/shown_file.h"

namespace common {

// The pattern libraries offered when a pattern is attached to a component: a count and the full
// paths, without a signature. Each program keeps its own list below its program folder.
inline const std::filesystem::path kSymbrantPatternLibList = std::filesystem::path("Data") / "schemlist.dat";
inline const std::filesystem::path kRozararezPatternLibList = std::filesystem::path("Data") / "schclist.dat";

// The listed paths; a missing, truncated or foreign file gives an empty list. `whole` tells
// whether a file was read to its end.
std::vector<std::string> ReadPatternLibList(const std::filesystem::path& listFile, bool& whole);
std::vector<std::string> ReadPatternLibList(const std::filesystem::path& listFile);
// Before `paths` are written over `listFile`: the file read again whole, what another copy of
// the program wrote there since the window showed `shown` stays beside what was changed here,
// and what it removed goes unless it was added here (ShownFile::TakeInOthers). A file that does
// not read whole changes nothing.
void TakeInOthersPatternLibList(const ShownFile<std::vector<std::string>>& shown,
                                std::vector<std::string>& paths,
                                const std::filesystem::path& listFile);
// Replaces the list file through the codec's temporary-file save. A path the file cannot hold
// throws CodecError before anything is written; a failed write throws FileIoError and leaves the
// old list whole.
void WritePatternLibList(const std::vector<std::string>& paths,
                         const std::filesystem::path& listFile);

// A library of the list opened for its patterns. Missing: no such file, `lib` untouched.
// Refused: the file does not read as a pattern library, `lib` emptied. Opened: `lib` is it.
enum class ListedLibraryOpen { Opened, Missing, Refused };
ListedLibraryOpen OpenListedLibrary(TLibrary& lib, const std::string& path);

}  // namespace common
