/*
 * Loads, merges and saves a list of pattern library paths, and opens a library from such a list.
 * Reading reports failure through an empty list and a flag, while writing lets exceptions through.
 * The merge rereads the file just before the caller saves, and passes the flag on with the paths.
 */
#include "common/pattern_lib_list.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/filebuffer.h"
#include "common/liblist.h"

namespace common {

std::vector<std::string> ReadPatternLibList(const std::filesystem::path& listFile, bool& whole) {
  // Stays false until the last path is read, which tells a list file with no entries from one that
  // failed.
  whole = false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(listFile, ec)) return {};
  TFileBuffer buf;
  CreateFileBuffer(buf);
  try {
    LoadFileBuffer(buf, listFile);
    std::vector<std::string> paths(GetCount(buf, 1));
    for (std::string& p : paths) p = GetString(buf);
    whole = true;
    return paths;
  } catch (const std::runtime_error&) {
    return {};
  }
}

std::vector<std::string> ReadPatternLibList(const std::filesystem::path& listFile) {
  bool whole = false;
  return ReadPatternLibList(listFile, whole);
}

void TakeInOthersPatternLibList(const ShownFile<std::vector<std::string>>& shown,
                                std::vector<std::string>& paths,
                                const std::filesystem::path& listFile) {
  bool whole = false;
  const std::vector<std::string> onDisk = ReadPatternLibList(listFile, whole);
  shown.TakeInOthers(paths, whole, onDisk);
}

void WritePatternLibList(const std::vector<std::string>& paths,
                         const std::filesystem::path& listFile) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutCount(buf, paths.size());
  for (const std::string& p : paths) {
    // Paths gather in the buffer first, so a throw here comes before the save.
    if (!FitsLibraryList(p)) throw CodecError("path does not fit the list file: " + p);
    PutString(buf, p);
  }
  SaveFileBuffer(buf, listFile);
}

ListedLibraryOpen OpenListedLibrary(TLibrary& lib, const std::string& path) {
  const std::filesystem::path file = std::filesystem::u8path(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return ListedLibraryOpen::Missing;
  // Reading into a scratch library also gives an opened library selected index 0, since the reader
  // keeps the index it finds.
  TLibrary read;
  InitPatternLibrary(read);
  // Preset to Damaged so that a FileIoError, swallowed below, ends as Refused.
  LibraryRead r = LibraryRead::Damaged;
  try {
    r = ReadPatternLibrary(read, file);
  } catch (const FileIoError&) {
  }
  if (r != LibraryRead::Ok) {
    InitPatternLibrary(lib);
    return ListedLibraryOpen::Refused;
  }
  lib = std::move(read);
  return ListedLibraryOpen::Opened;
}

}  // namespace common
