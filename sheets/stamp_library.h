#pragma once
#include <filesystem>
#include <vector>

#include "common/filebuffer.h"
#include "sheets/stamp.h"

namespace sheets {

// The library of named title blocks, in file order followed by what the user file added.
using TStampLibrary = std::vector<TStamp>;

inline const std::filesystem::path kStampsFile = std::filesystem::path("Data") / "stamps.dat";
inline const std::filesystem::path kUserStampsFile =
    std::filesystem::path("Data") / "userstamps.dat";

// The file image: the count, then the title-block records. No signature.
void PutStampList(common::TFileBuffer& buf, const TStampLibrary& list);
// Reads a whole file image into `list`; false, `list` untouched, on damaged data.
bool GetStampList(common::TFileBuffer& buf, TStampLibrary& list);

// Replaces the library with Data/stamps.dat of the program folder, then appends every entry of
// Data/userstamps.dat whose name (exact, case-sensitive) is not yet in the library. A missing
// library file leaves the library empty; of a damaged file (either) the entries before the
// damage are kept. The result says whether the library file was read whole.
bool LoadStampLibrary(TStampLibrary& library, const std::filesystem::path& programFolder);
// Writes the whole library to both files, which end up identical. Throws common::CodecError
// (nothing written) or common::FileIoError.
void SaveStampLibrary(const TStampLibrary& library, const std::filesystem::path& programFolder);

}  // namespace sheets
