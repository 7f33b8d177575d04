#include "common/file_stamp.h"

#include <exception>
#include <system_error>

#include "common/filebuffer.h"

namespace common {

FileStamp StampOfFile(const std::filesystem::path& file) {
  FileStamp s;
  s.file = file;
  TFileBuffer buf;
  try {
    LoadFileBuffer(buf, file);
  } catch (const std::exception&) {
    return s;
  }
  s.existed = true;
  // FNV-1a: a file written again within the clock's step keeps its time, so the bytes decide.
  std::uint64_t h = 14695981039346656037ull;
  for (const std::uint8_t b : buf.bytes) h = (h ^ b) * 1099511628211ull;
  s.digest = h;
  return s;
}

bool ChangedSinceStamp(const FileStamp& stamp, const std::filesystem::path& target) {
  if (stamp.file.empty()) return false;
  std::error_code ec;
  const bool same = stamp.file == target || std::filesystem::equivalent(stamp.file, target, ec);
  if (!same) return false;
  // A file gone since holds nothing a save could drop.
  const FileStamp now = StampOfFile(target);
  return now.existed && (!stamp.existed || now.digest != stamp.digest);
}

}  // namespace common
