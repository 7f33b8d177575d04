#pragma once
#include <cstdint>
#include <filesystem>

namespace common {

// What a document's file held when this copy of the program last read or wrote it. A second
// copy of a program (or another program) may write the same file meanwhile; a save over it then
// asks first instead of dropping the other copy's work without a word.
struct FileStamp {
  std::filesystem::path file;  // empty: the document has no file of its own yet
  bool existed = false;
  std::uint64_t digest = 0;    // of the file's bytes
};
// The stamp of `file` as it is now on the disk; never throws (a file that cannot be read is
// stamped as missing).
FileStamp StampOfFile(const std::filesystem::path& file);
// Whether a save to `target` would replace what another program wrote after `stamp` was taken:
// only for the stamped file itself, and only when its bytes differ from the stamped ones.
bool ChangedSinceStamp(const FileStamp& stamp, const std::filesystem::path& target);

}  // namespace common
