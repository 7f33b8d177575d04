#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/color.h"

namespace common {

class BoundProbe;

// A file that cannot be opened, created or written. Callers report it in their own words; a
// failed save also carries the file the user asked for (never a temporary name) and the system's
// error number, so that the message can say why.
class FileIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  FileIoError(const std::string& what, std::filesystem::path file, int error)
      : std::runtime_error(what), file_(std::move(file)), error_(error) {}
  const std::filesystem::path& File() const { return file_; }
  int Error() const { return error_; }  // errno of the failed call; 0 when not known

 private:
  std::filesystem::path file_;
  int error_ = 0;
};

// A value that the format cannot hold, or a read past the last byte. It fails the whole read or
// write: nothing is clamped or shortened, and nothing outside the buffer is read.
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // `text`: the user's text the file could not hold, for the message that tells them.
  CodecError(const std::string& what, std::string text)
      : std::runtime_error(what), text_(std::move(text)) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The one binary codec of the suite: files are the concatenation of the encoded values, written
// by filling a buffer and saving it in one pass, read by loading the whole file and getting the
// values back in the same order.
struct TFileBuffer {
  std::int32_t position = -1;         // index of the last byte consumed; -1 before the first
  std::vector<std::uint8_t> bytes;    // the file image
  // The schematic program refuses a colour with its top byte set instead of dropping that byte.
  bool strictColor = false;
  // The documents (the board and the schematic file) refuse positions beyond the drawing's
  // reach (common::kCoordLimit, fieldio.h); the library formats keep the codec's whole range.
  bool boundedCoords = false;
  // Sees every bounded field as it is written or read (fieldio.h); only the tests' walks set one.
  BoundProbe* probe = nullptr;
};

inline constexpr std::size_t kFileBlockSize = 2048;

inline constexpr int kIntMin = -32768;
inline constexpr int kIntMax = 32767;
inline constexpr double kRealMin = -5000.0;
inline constexpr double kRealMax = 11777.215;
inline constexpr std::size_t kStringMax = 255;
// No file of the suite comes near this; anything larger is refused before it is read, so a
// wrong or hostile file cannot exhaust memory (and positions stay within 32 bits).
inline constexpr std::uintmax_t kFileSizeMax = 256u * 1024u * 1024u;

void CreateFileBuffer(TFileBuffer& buf);
// Reads the whole file in blocks of 2048 bytes; position -1. Throws FileIoError, also for a
// file larger than kFileSizeMax (then nothing is read and the buffer is left as it was).
bool LoadFileBuffer(TFileBuffer& buf, const std::filesystem::path& path);
// Reads only the first block (at most 2048 bytes); position -1. Throws FileIoError.
bool PeekFileBuffer(TFileBuffer& buf, const std::filesystem::path& path);
// Creates or replaces the file with every byte of the buffer without ever destroying the old
// file: the bytes go to a temporary file beside it, are flushed to the disk and the temporary
// file is then renamed over the target. On any failure the temporary file is removed, the
// target is left as it was and FileIoError is thrown. A file the user may not write (the system
// refuses it, or no write permission bit is set at all) is refused with EACCES before anything
// is written; a replaced file keeps its permission bits.
void SaveFileBuffer(const TFileBuffer& buf, const std::filesystem::path& path,
                    const char* writerFile = __builtin_FILE(), int writerLine = __builtin_LINE());

// A file that a writer of its own fills by name (a print job), put in the place of `path` only
// once it is finished: until then the file there stays as it was. It is the way SaveFileBuffer
// writes: the watch is told, a file that may not be replaced is refused (FileIoError naming
// `path`) and the bytes go to a temporary file beside it, removed unless put in place.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::filesystem::path& path, const char* writerFile = __builtin_FILE(),
                         int writerLine = __builtin_LINE());
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  const std::filesystem::path& Temporary() const { return temp_; }
  int Descriptor() const { return fd_; }
  // Flushed to the disk and renamed over the target, which keeps its permission bits; on a
  // failure FileIoError, and the target is left as it was.
  void PutInPlace();
  // FileIoError for `error`, naming the file the user asked for.
  [[noreturn]] void Fail(int error) const;

 private:

  std::filesystem::path asked_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
};

// The low-level write SaveFileBuffer uses (like POSIX write: bytes written, or -1). Tests put a
// writer in its place that fails part-way, as a full disk or a lost network folder would.
using FileWriteFn = std::function<long(int fd, const std::uint8_t* data, std::size_t n)>;
void SaveFileBufferWith(const TFileBuffer& buf, const std::filesystem::path& path,
                        const FileWriteFn& write, const char* writerFile = __builtin_FILE(),
                        int writerLine = __builtin_LINE());

// Told of each file about to be written, with the place in the code that writes it ("file:line"
// of the writer's call). Unset in the programs: the tests list with it every file a command
// writes, then give the command again with that file's place held.
using FileWriteWatch = std::function<void(const std::filesystem::path& file, const std::string& writer)>;
void WatchFileWrites(FileWriteWatch watch);
void NoteFileWrite(const std::filesystem::path& file, const char* writerFile = __builtin_FILE(),
                   int writerLine = __builtin_LINE());
// Throws the FileIoError a save to `path` would end with when the file exists and may not be
// replaced; nothing when it may (or does not exist yet). Writers that put side files beside a
// document ask first, so that a protected document does not lose its side files either.
void CheckReplaceable(const std::filesystem::path& path);
void ReleaseFileBuffer(TFileBuffer& buf);

// Puts append at the end whatever the position; they throw CodecError for a value out of range.
// A number put so names no bound: a buffer's probe (fieldio.h) is told of it, so that the tests'
// walk over a format finds every number a writer puts, whichever code puts it.
void PutInt(TFileBuffer& buf, long long v);
void PutReal(TFileBuffer& buf, double v);
// The same for a number whose bound its writer names to the probe itself (a bounded field, a
// position), or that counts the entries that follow (held by the reader to the bytes left).
void PutBoundInt(TFileBuffer& buf, long long v);
void PutBoundReal(TFileBuffer& buf, double v);
void PutColor(TFileBuffer& buf, TColor c);
void PutString(TFileBuffer& buf, std::string_view utf8);
void PutBool(TFileBuffer& buf, bool v);

// Gets advance the position by the value's size; they throw CodecError past the last byte.
int GetInt(TFileBuffer& buf);
double GetReal(TFileBuffer& buf);
TColor GetColor(TFileBuffer& buf);
std::string GetString(TFileBuffer& buf);
bool GetBool(TFileBuffer& buf);

// A count of items that follow, each taking at least minBytesEach bytes: a negative count, or one
// that the bytes left cannot hold, throws CodecError before anything is allocated for it.
std::size_t GetCount(TFileBuffer& buf, std::size_t minBytesEach);
// The count of a list as every format stores it; more entries than an integer holds throw
// CodecError, so a list is never saved cut short.
void PutCount(TFileBuffer& buf, std::size_t n);

// Writes one named entry of a list (a component, a pattern) with `put`: a value it cannot hold
// that names no text of its own is named by the entry, so that a refused save says which entry.
template <class Put>
void PutNamedEntry(std::string_view name, Put put) {
  try {
    put();
  } catch (const CodecError& e) {
    if (!e.Text().empty()) throw;
    throw CodecError(e.what(), std::string(name));
  }
}

// True when everything has been consumed (also for an empty buffer at -1).
bool FileBufferAtEnd(const TFileBuffer& buf);
// Bytes not yet consumed; readers use it to refuse counts that the file cannot hold.
std::size_t FileBufferRemaining(const TFileBuffer& buf);

}  // namespace common
