#include "common/filebuffer.h"

#include <algorithm>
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
  buf.position = -1;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw FileIoError("not a file: " + path.string());
  FilePtr f = OpenOrThrow(path, "rb");
  buf.bytes.clear();
  std::uint8_t block[kFileBlockSize];
  for (;;) {
    const std::size_t n = std::fread(block, 1, sizeof block, f.get());
    buf.bytes.insert(buf.bytes.end(), block, block + n);
    if (n == 0 || firstOnly) break;
  }
  if (std::ferror(f.get())) throw FileIoError("cannot read " + path.string());
  buf.position = -1;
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

void SaveFileBuffer(const TFileBuffer& buf, const std::filesystem::path& path) {
  FilePtr f = OpenOrThrow(path, "wb");
  for (std::size_t at = 0; at < buf.bytes.size(); at += kFileBlockSize) {
    const std::size_t n = std::min(kFileBlockSize, buf.bytes.size() - at);
    if (std::fwrite(buf.bytes.data() + at, 1, n, f.get()) != n)
      throw FileIoError("cannot write " + path.string());
  }
  if (std::fflush(f.get()) != 0) throw FileIoError("cannot write " + path.string());
  std::FILE* raw = f.release();
  if (std::fclose(raw) != 0) throw FileIoError("cannot write " + path.string());
}

void ReleaseFileBuffer(TFileBuffer& buf) {
  buf.bytes.clear();
  buf.bytes.shrink_to_fit();
}

void PutInt(TFileBuffer& buf, long long v) {
  if (v < kIntMin || v > kIntMax) throw CodecError("integer out of range: " + std::to_string(v));
  const auto n = static_cast<std::uint32_t>(v + 32768);
  buf.bytes.push_back(static_cast<std::uint8_t>(n >> 8));
  buf.bytes.push_back(static_cast<std::uint8_t>(n & 0xFF));
}

void PutReal(TFileBuffer& buf, double v) {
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
  AppendCp1251(utf8, buf.bytes);
  const std::size_t n = buf.bytes.size() - at - 1;
  if (n > kStringMax) {
    buf.bytes.resize(at);  // nothing of the refused string stays in the file
    throw CodecError("string longer than 255 characters");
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

bool FileBufferAtEnd(const TFileBuffer& buf) {
  return static_cast<long long>(buf.position) == static_cast<long long>(buf.bytes.size()) - 1;
}

std::size_t FileBufferRemaining(const TFileBuffer& buf) {
  const long long left = static_cast<long long>(buf.bytes.size()) - 1 - buf.position;
  return left > 0 ? static_cast<std::size_t>(left) : 0;
}

}  // namespace common
