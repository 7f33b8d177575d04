#include "common/filebuffer.h"
#include "common/fieldio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>

#include "common/cp1251.h"
#include "common/rounding.h"

namespace common {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenOrThrow(const std::filesystem::path& path, const char* mode) {
  FilePtr f(std::fopen(path.c_str(), mode));
  if (!f) throw FileIoError("cannot open " + path.string());
  return f;
}

// Reads blocks until end of file, or only the first block.
void ReadBlocks(TFileBuffer& buf, const std::filesystem::path& path, bool firstOnly) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw FileIoError("not a file: " + path.string());
  FilePtr f = OpenOrThrow(path, "rb");
  struct stat st {};
  if (!firstOnly && ::fstat(::fileno(f.get()), &st) == 0 && st.st_size >= 0 &&
      static_cast<std::uintmax_t>(st.st_size) > kFileSizeMax) {
    throw FileIoError("file too large: " + path.string());
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[kFileBlockSize];
  for (;;) {
    const std::size_t n = std::fread(block, 1, sizeof block, f.get());
    bytes.insert(bytes.end(), block, block + n);
    if (n == 0 || firstOnly) break;
    // A file that grows while it is read (a pipe, a device) meets the same limit.
    if (bytes.size() > kFileSizeMax) throw FileIoError("file too large: " + path.string());
  }
  if (std::ferror(f.get())) throw FileIoError("cannot read " + path.string());
  buf.bytes = std::move(bytes);
  buf.position = -1;
}

// A save writes NAME.~XXXXXX beside NAME and renames it over NAME at the end.
constexpr const char* kTempMark = ".~";

// The temporary files of NAME that earlier saves left behind, killed before their rename: each
// running save holds a lock on its own, so a file whose lock can be had belongs to no save.
void RemoveLeftTemps(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + kTempMark;
  std::error_code ec;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const int fd = ::open(it->path().c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

// The permissions the saved file gets: those of the file it replaces, else the usual ones of a
// new file (mkstemp alone would leave it readable by its owner only).
mode_t SavedFileMode(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

long PosixWrite(int fd, const std::uint8_t* data, std::size_t n) {
  for (;;) {
    const ssize_t w = ::write(fd, data, n);
    if (w >= 0 || errno != EINTR) return static_cast<long>(w);
  }
}

// The bytes of the next value: the position moves past them first, as the file's readers expect.
const std::uint8_t* Take(TFileBuffer& buf, std::size_t n) {
  if (FileBufferRemaining(buf) < n) throw CodecError("read past the end of the file");
  const std::size_t start = static_cast<std::size_t>(buf.position + 1);
  buf.position += static_cast<std::int32_t>(n);
  return buf.bytes.data() + start;
}

}  // namespace

void CreateFileBuffer(TFileBuffer& buf) {
  buf.position = -1;
  buf.bytes.clear();
}

bool LoadFileBuffer(TFileBuffer& buf, const std::filesystem::path& path) {
  ReadBlocks(buf, path, false);
  return true;
}

bool PeekFileBuffer(TFileBuffer& buf, const std::filesystem::path& path) {
  ReadBlocks(buf, path, true);
  return true;
}

void SaveFileBuffer(const TFileBuffer& buf, const std::filesystem::path& path,
                    const char* writerFile, int writerLine) {
  SaveFileBufferWith(buf, path, PosixWrite, writerFile, writerLine);
}

namespace {
FileWriteWatch& WriteWatch() {
  static FileWriteWatch watch;
  return watch;
}
}  // namespace

void WatchFileWrites(FileWriteWatch watch) { WriteWatch() = std::move(watch); }

void NoteFileWrite(const std::filesystem::path& file, const char* writerFile, int writerLine) {
  if (!WriteWatch()) return;
  std::string_view source = writerFile;
  while (source.starts_with("../")) source.remove_prefix(3);
  WriteWatch()(file, std::string(source) + ":" + std::to_string(writerLine));
}

namespace {

// Through a link the file it names is replaced, not the link.
std::filesystem::path SaveTarget(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) return resolved;
  }
  return path;
}

void CheckTargetReplaceable(const std::filesystem::path& target,
                            const std::filesystem::path& asked) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return;  // a new file: the folder decides
  if (S_ISDIR(st.st_mode)) throw FileIoError("not a file: " + asked.string(), asked, EISDIR);
  // A device, a pipe or a socket is no file to put a new one in the place of: the rename would
  // take the name from it (the administrator may rename even in the system's folders), and
  // what was written would never reach it.
  if (!S_ISREG(st.st_mode)) throw FileIoError("not a file: " + asked.string(), asked, EACCES);
  // The rename would replace a file the user has marked read-only without asking anyone. The
  // system's answer alone is not enough: it lets the administrator write anything, so a file
  // with no write permission bit at all counts as protected for every user.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    throw FileIoError("cannot write " + asked.string(), asked, error);
  }
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    throw FileIoError("cannot write " + asked.string(), asked, EACCES);
}

}  // namespace

void CheckReplaceable(const std::filesystem::path& path) {
  CheckTargetReplaceable(SaveTarget(path), path);
}

ReplacingFile::ReplacingFile(const std::filesystem::path& path, const char* writerFile,
                             int writerLine)
    : asked_(path) {
  NoteFileWrite(path, writerFile, writerLine);
  target_ = SaveTarget(path);
  CheckTargetReplaceable(target_, path);
  std::string pattern = target_.string() + kTempMark + "XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  // A failure names the file the user asked for: the temporary name means nothing to anyone.
  if (fd_ < 0) Fail(errno);
  temp_ = pattern;
  // Held while the file is written: a later save tells this file from one a killed save left.
  ::flock(fd_, LOCK_EX);
  RemoveLeftTemps(target_);
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void ReplacingFile::Fail(int error) const {
  throw FileIoError("cannot write " + asked_.string(), asked_, error);
}

void ReplacingFile::PutInPlace() {
  if (::fchmod(fd_, SavedFileMode(target_)) != 0) Fail(errno);
  // On the disk before the rename: a crash after it must find the new bytes, not an empty file.
  if (::fsync(fd_) != 0) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  temp_.clear();
  // The rename itself lasts once the folder is on the disk; a folder that cannot be synced
  // (some network file systems) still holds the complete new file.
  const int dir = ::open(target_.parent_path().empty() ? "." : target_.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void SaveFileBufferWith(const TFileBuffer& buf, const std::filesystem::path& path,
                        const FileWriteFn& write, const char* writerFile, int writerLine) {
  ReplacingFile file(path, writerFile, writerLine);
  for (std::size_t at = 0; at < buf.bytes.size();) {
    const std::size_t n = std::min(kFileBlockSize, buf.bytes.size() - at);
    errno = 0;
    const long w = write(file.Descriptor(), buf.bytes.data() + at, n);
    // A write that takes nothing at all is a full disk as far as the user is concerned.
    if (w < 0) file.Fail(errno != 0 ? errno : EIO);
    if (w == 0) file.Fail(ENOSPC);
    at += static_cast<std::size_t>(w);
  }
  file.PutInPlace();
}

void ReleaseFileBuffer(TFileBuffer& buf) {
  buf.bytes.clear();
  buf.bytes.shrink_to_fit();
}

void PutInt(TFileBuffer& buf, long long v) {
  if (buf.probe != nullptr) buf.probe->Unbounded(static_cast<double>(v), true);
  PutBoundInt(buf, v);
}

void PutReal(TFileBuffer& buf, double v) {
  if (buf.probe != nullptr) buf.probe->Unbounded(v, false);
  PutBoundReal(buf, v);
}

void PutBoundInt(TFileBuffer& buf, long long v) {
  if (v < kIntMin || v > kIntMax) throw CodecError("integer out of range: " + std::to_string(v));
  const auto n = static_cast<std::uint32_t>(v + 32768);
  buf.bytes.push_back(static_cast<std::uint8_t>(n >> 8));
  buf.bytes.push_back(static_cast<std::uint8_t>(n & 0xFF));
}

void PutBoundReal(TFileBuffer& buf, double v) {
  if (!std::isfinite(v)) throw CodecError("real is not a number");
  const double r = RoundHalfEvenReal(v * 1000.0) + 5000000.0;
  if (r < 0.0 || r > 16777215.0) throw CodecError("real out of range: " + std::to_string(v));
  const auto n = static_cast<std::uint32_t>(r);
  buf.bytes.push_back(static_cast<std::uint8_t>(n >> 16));
  buf.bytes.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
  buf.bytes.push_back(static_cast<std::uint8_t>(n & 0xFF));
}

void PutColor(TFileBuffer& buf, TColor c) {
  if (buf.strictColor && (c & 0xFF000000u) != 0) throw CodecError("colour out of range");
  buf.bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
  buf.bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
  buf.bytes.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

void PutString(TFileBuffer& buf, std::string_view utf8) {
  const std::size_t at = buf.bytes.size();
  buf.bytes.push_back(0);
  if (!AppendCp1251(utf8, buf.bytes)) {
    // Written as "?", the character would be gone at the next reading without a word.
    buf.bytes.resize(at);
    throw CodecError("text outside the code page", std::string(utf8));
  }
  const std::size_t n = buf.bytes.size() - at - 1;
  if (n > kStringMax) {
    buf.bytes.resize(at);  // nothing of the refused string stays in the file
    throw CodecError("string longer than 255 characters", std::string(utf8));
  }
  buf.bytes[at] = static_cast<std::uint8_t>(n);
}

void PutBool(TFileBuffer& buf, bool v) { buf.bytes.push_back(v ? 1 : 0); }

int GetInt(TFileBuffer& buf) {
  const std::uint8_t* b = Take(buf, 2);
  return (b[0] * 256 + b[1]) - 32768;
}

double GetReal(TFileBuffer& buf) {
  const std::uint8_t* b = Take(buf, 3);
  const long n = b[0] * 65536L + b[1] * 256L + b[2];
  // Exact in thousandths before the one division, so 1.0 reads as 1.0, not 0.99999...
  return static_cast<double>(n - 5000000L) / 1000.0;
}

TColor GetColor(TFileBuffer& buf) {
  const std::uint8_t* b = Take(buf, 3);
  return static_cast<TColor>(b[0] | (b[1] << 8) | (b[2] << 16));
}

std::string GetString(TFileBuffer& buf) {
  const std::size_t n = *Take(buf, 1);
  const std::uint8_t* b = Take(buf, n);
  return Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(b), n));
}

bool GetBool(TFileBuffer& buf) { return *Take(buf, 1) != 0; }

std::size_t GetCount(TFileBuffer& buf, std::size_t minBytesEach) {
  const int n = GetInt(buf);
  if (n < 0) throw CodecError("negative count");
  if (static_cast<std::size_t>(n) > FileBufferRemaining(buf) / std::max<std::size_t>(minBytesEach, 1))
    throw CodecError("count larger than the file");
  return static_cast<std::size_t>(n);
}

void PutCount(TFileBuffer& buf, std::size_t n) {
  if (n > static_cast<std::size_t>(kIntMax)) throw CodecError("too many entries: " + std::to_string(n));
  PutBoundInt(buf, static_cast<long long>(n));
}

bool FileBufferAtEnd(const TFileBuffer& buf) {
  return static_cast<long long>(buf.position) == static_cast<long long>(buf.bytes.size()) - 1;
}

std::size_t FileBufferRemaining(const TFileBuffer& buf) {
  const long long left = static_cast<long long>(buf.bytes.size()) - 1 - buf.position;
  return left > 0 ? static_cast<std::size_t>(left) : 0;
}

}  // namespace common
