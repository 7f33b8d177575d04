/*
 * Checks the packed byte format held in a TFileBuffer, the loading and saving of whole files
 * through it, and the conversion between UTF-8 and CP1251. Put functions append to bytes and Get
 * functions read forward from position, so values must be read in the order and with the kinds
 * they were put. The first tests stay in memory; those on the fixture work in a temporary folder
 * and judge a save by the bytes, permissions and names it leaves. Save failures are provoked
 * through a write function that gives up at a chosen point.
 */
#include "common/filebuffer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/cp1251.h"

#include "tests/support/temp_folder.h"

namespace common {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One row of the encoding table: what labels a failed check, put appends a single value, and bytes
// is the complete buffer expected afterwards.
struct Encoded {
  const char* what;
  std::function<void(TFileBuffer&)> put;
  Bytes bytes;
};

TEST(FileBuffer, WorkedValuesEncodeExactly) {
  // An int is stored as value + 32768 in two bytes, high byte first: 100 gives 32868, or 80 64. A
  // real is stored as thousandths + 5000000 in three bytes, high byte first: 2.54 gives 2540 +
  // 5000000 = 5002540, or 4C 55 2C. A colour goes low byte first, and a string is one length byte
  // followed by its CP1251 bytes.
  const std::vector<Encoded> cases = {
      {"int 0", [](TFileBuffer& b) { PutInt(b, 0); }, {0x80, 0x00}},
      {"int -1", [](TFileBuffer& b) { PutInt(b, -1); }, {0x7F, 0xFF}},
      {"int 100", [](TFileBuffer& b) { PutInt(b, 100); }, {0x80, 0x64}},
      {"int max", [](TFileBuffer& b) { PutInt(b, 32767); }, {0xFF, 0xFF}},
      {"int min", [](TFileBuffer& b) { PutInt(b, -32768); }, {0x00, 0x00}},
      {"real 0", [](TFileBuffer& b) { PutReal(b, 0.0); }, {0x4C, 0x4B, 0x40}},
      {"real 1", [](TFileBuffer& b) { PutReal(b, 1.0); }, {0x4C, 0x4F, 0x28}},
      {"real 2.54", [](TFileBuffer& b) { PutReal(b, 2.54); }, {0x4C, 0x55, 0x2C}},
      {"real -1.5", [](TFileBuffer& b) { PutReal(b, -1.5); }, {0x4C, 0x45, 0x64}},
      {"real 0.001", [](TFileBuffer& b) { PutReal(b, 0.001); }, {0x4C, 0x4B, 0x41}},
      {"real min", [](TFileBuffer& b) { PutReal(b, -5000.0); }, {0x00, 0x00, 0x00}},
      {"real max", [](TFileBuffer& b) { PutReal(b, 11777.215); }, {0xFF, 0xFF, 0xFF}},
      {"real 1.0004 rounds down", [](TFileBuffer& b) { PutReal(b, 1.0004); }, {0x4C, 0x4F, 0x28}},
      {"real 1.0006 rounds up", [](TFileBuffer& b) { PutReal(b, 1.0006); }, {0x4C, 0x4F, 0x29}},
      // 0.0005 x 1000 is exactly 0.5: the tie goes to the even thousandth.
      {"real tie to even", [](TFileBuffer& b) { PutReal(b, 0.0005); }, {0x4C, 0x4B, 0x40}},
      {"real tie to even up", [](TFileBuffer& b) { PutReal(b, 0.0015); }, {0x4C, 0x4B, 0x42}},
      {"colour red", [](TFileBuffer& b) { PutColor(b, RGB(255, 0, 0)); }, {0xFF, 0x00, 0x00}},
      {"colour top byte dropped", [](TFileBuffer& b) { PutColor(b, 0x80123456u); }, {0x56, 0x34, 0x12}},
      {"bool true", [](TFileBuffer& b) { PutBool(b, true); }, {0x01}},
      {"bool false", [](TFileBuffer& b) { PutBool(b, false); }, {0x00}},
      {"string Сеть", [](TFileBuffer& b) { PutString(b, "Сеть"); }, {0x04, 0xD1, 0xE5, 0xF2, 0xFC}},
      {"empty string", [](TFileBuffer& b) { PutString(b, ""); }, {0x00}},
      {"euro sign of the code page", [](TFileBuffer& b) { PutString(b, "a€"); }, {0x02, 'a', 0x88}},
  };
  for (const auto& c : cases) {
    TFileBuffer buf;
    c.put(buf);
    EXPECT_EQ(buf.bytes, c.bytes) << c.what;
  }
}

TEST(FileBuffer, WorkedValuesDecode) {
  TFileBuffer buf;
  // Split by the reads below: 80 00 and 00 00 are ints, FF FF FF a real, 02 a bool, and 56 34 12 a
  // colour. There are no type marks between values, so a read of the wrong width would shift
  // everything after it.
  buf.bytes = {0x80, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x02, 0x56, 0x34, 0x12};
  EXPECT_EQ(GetInt(buf), 0);
  EXPECT_EQ(GetInt(buf), -32768);
  EXPECT_DOUBLE_EQ(GetReal(buf), 11777.215);
  EXPECT_TRUE(GetBool(buf));  // any non-zero byte
  EXPECT_EQ(GetColor(buf), 0x00123456u);
  EXPECT_TRUE(FileBufferAtEnd(buf));
}

// The position is the index of the last byte consumed, so a fresh buffer stands at -1, not 0. Here
// the int takes 2 bytes, the string 1 + 2 and the bool 1, six in all, which leaves the position at
// 5.
TEST(FileBuffer, PositionPointsAtLastByteRead) {
  TFileBuffer buf;
  PutInt(buf, 7);
  PutString(buf, "ab");
  PutBool(buf, true);
  EXPECT_EQ(buf.position, -1);  // puts never move it
  GetInt(buf);
  GetString(buf);
  GetBool(buf);
  EXPECT_EQ(buf.position, 5);
  EXPECT_TRUE(FileBufferAtEnd(buf));
}

TEST(FileBuffer, RoundTripsEveryKindAtItsLimits) {
  // The length limit counts code page bytes, not UTF-8 bytes: 200 + 55 characters make exactly 255
  // encoded bytes, although this std::string holds 200 + 2 x 55 = 310.
  const std::string s255 = std::string(200, 'x') +
                           [] { std::string r; for (int i = 0; i < 55; ++i) r += "я"; return r; }();
  ASSERT_EQ(Cp1251Length(s255), 255u);
  TFileBuffer buf;
  for (int v : {-32768, -1, 0, 1, 32767}) PutInt(buf, v);
  for (double v : {-5000.0, -0.001, 0.0, 0.001, 2.54, 11777.215}) PutReal(buf, v);
  for (TColor c : {0x000000u, 0xFFFFFFu, 0x123456u}) PutColor(buf, c);
  PutBool(buf, true);
  PutBool(buf, false);
  PutString(buf, s255);
  PutString(buf, "");
  PutString(buf, "Ёё № «»");
  // Counted back from the end: the last string takes 1 + 7 bytes, the empty one takes 1, and the
  // long one takes 1 + 255. Adding or resizing a put after the long string changes this sum.
  EXPECT_EQ(buf.bytes[buf.bytes.size() - 256 - 1 - 8], 0xFF);  // the 255-byte string's length

  for (int v : {-32768, -1, 0, 1, 32767}) EXPECT_EQ(GetInt(buf), v);
  for (double v : {-5000.0, -0.001, 0.0, 0.001, 2.54, 11777.215}) EXPECT_DOUBLE_EQ(GetReal(buf), v);
  for (TColor c : {0x000000u, 0xFFFFFFu, 0x123456u}) EXPECT_EQ(GetColor(buf), c);
  EXPECT_TRUE(GetBool(buf));
  EXPECT_FALSE(GetBool(buf));
  EXPECT_EQ(GetString(buf), s255);
  EXPECT_EQ(GetString(buf), "");
  EXPECT_EQ(GetString(buf), "Ёё № «»");
  EXPECT_TRUE(FileBufferAtEnd(buf));
}

TEST(FileBuffer, RefusesWhatTheFormatCannotHold) {
  // Values just past each limit. -5000.0006 rounds to -5000001 thousandths, which is -1 after the
  // 5000000 offset, and a length of 256 does not fit in one byte. The last row turns on
  // strictColor, which makes an error of the top byte that is otherwise dropped.
  const std::vector<std::pair<const char*, std::function<void(TFileBuffer&)>>> cases = {
      {"int above", [](TFileBuffer& b) { PutInt(b, 32768); }},
      {"int below", [](TFileBuffer& b) { PutInt(b, -32769); }},
      {"real above", [](TFileBuffer& b) { PutReal(b, 11777.2155); }},
      {"real below", [](TFileBuffer& b) { PutReal(b, -5000.0006); }},
      {"real nan", [](TFileBuffer& b) { PutReal(b, std::nan("")); }},
      {"string of 256", [](TFileBuffer& b) { PutString(b, std::string(256, 'a')); }},
      {"char outside the code page", [](TFileBuffer& b) { PutString(b, "10kΩ"); }},
      {"char beyond the basic plane", [](TFileBuffer& b) { PutString(b, "a\xF0\x9F\x98\x80"); }},
      {"malformed UTF-8", [](TFileBuffer& b) { PutString(b, "a\xC3"); }},
      {"strict colour", [](TFileBuffer& b) { b.strictColor = true; PutColor(b, 0x01000000u); }},
  };
  for (const auto& [what, put] : cases) {
    TFileBuffer buf;
    // Gives the buffer two valid bytes first, so the size check shows both that earlier data
    // survives and that the refused value added nothing, not even a length byte or the leading 'a'
    // of a bad string.
    PutInt(buf, 1);
    EXPECT_THROW(put(buf), CodecError) << what;
    EXPECT_EQ(buf.bytes.size(), 2u) << what << ": nothing half-written";
  }
}

TEST(FileBuffer, ReadsPastTheEndFail) {
  // Each row is one or more bytes short of what its read needs. In the string row the length byte
  // promises five characters and only two follow.
  const std::vector<std::pair<Bytes, std::function<void(TFileBuffer&)>>> cases = {
      {{}, [](TFileBuffer& b) { GetBool(b); }},
      {{0x80}, [](TFileBuffer& b) { GetInt(b); }},
      {{0x4C, 0x4B}, [](TFileBuffer& b) { GetReal(b); }},
      {{0x01, 0x02}, [](TFileBuffer& b) { GetColor(b); }},
      {{0x05, 'a', 'b'}, [](TFileBuffer& b) { GetString(b); }},
  };
  for (const auto& [bytes, get] : cases) {
    TFileBuffer buf;
    buf.bytes = bytes;
    EXPECT_THROW(get(buf), CodecError);
  }
}

class FileBufferFiles : public ::testing::Test {
 protected:
  // Writes n bytes of a known pattern, replacing a file of the same name. The period of 251 does
  // not divide the 2048-byte block, so blocks differ: byte 0 is 0 but byte 2048 is 2048 % 251 =
  // 40. The stream closes on return, so callers find the file complete.
  std::filesystem::path WriteFile(const std::string& name, std::size_t n) {
    const auto p = dir_ / name;
    std::ofstream f(p, std::ios::binary);
    for (std::size_t i = 0; i < n; ++i) f.put(static_cast<char>(i % 251));
    return p;
  }
  // Must stay declared before dir_, because members are initialised in declaration order and dir_
  // takes its value from this one.
  vqtest::TempFolder tmp_;
  const std::filesystem::path dir_ = tmp_.Path();
};

TEST_F(FileBufferFiles, LoadAndPeekSizes) {
  // Sizes on both sides of the 2048-byte block. A load takes the whole file, while a peek stops
  // after the first block.
  struct Case { std::size_t size, loaded, peeked; };
  for (const Case c : {Case{0, 0, 0}, Case{100, 100, 100}, Case{2048, 2048, 2048},
                       Case{2049, 2049, 2048}, Case{5000, 5000, 2048}}) {
    const auto p = WriteFile("f" + std::to_string(c.size), c.size);
    TFileBuffer buf;
    // Stale contents and a moved position, to show that a load replaces the bytes instead of
    // appending and puts the position back to -1.
    buf.bytes = {1, 2, 3};
    buf.position = 1;
    EXPECT_TRUE(LoadFileBuffer(buf, p));
    EXPECT_EQ(buf.bytes.size(), c.loaded);
    EXPECT_EQ(buf.position, -1);
    if (c.size > 2048) {
      EXPECT_EQ(buf.bytes[2048], 2048 % 251);
    }
    // Peeks into the buffer that was just loaded, so for the larger files it also has to shrink:
    // 5000 bytes become 2048.
    EXPECT_TRUE(PeekFileBuffer(buf, p));
    EXPECT_EQ(buf.bytes.size(), c.peeked);
    if (c.size == 0) {
      EXPECT_TRUE(FileBufferAtEnd(buf));
    }
  }
}

TEST_F(FileBufferFiles, SaveWritesEveryByteAndReplaces) {
  // Nothing at all, exactly one block, and two blocks plus one byte.
  for (std::size_t n : {0u, 2048u, 4097u}) {
    TFileBuffer buf;
    for (std::size_t i = 0; i < n; ++i) buf.bytes.push_back(static_cast<std::uint8_t>(i * 7));
    const auto p = dir_ / "out.bin";
    // The old file is longer than any of the saves, so a tail left over from it would show up in
    // the bytes read back.
    WriteFile("out.bin", 9000);
    SaveFileBuffer(buf, p);
    TFileBuffer back;
    LoadFileBuffer(back, p);
    EXPECT_EQ(back.bytes, buf.bytes) << n;
  }
}

TEST_F(FileBufferFiles, MissingOrUnwritableFilesFailWithIoError) {
  TFileBuffer buf;
  EXPECT_THROW(LoadFileBuffer(buf, dir_ / "none"), FileIoError);
  EXPECT_THROW(PeekFileBuffer(buf, dir_ / "none"), FileIoError);
  EXPECT_THROW(LoadFileBuffer(buf, dir_), FileIoError);
  EXPECT_THROW(SaveFileBuffer(buf, dir_ / "no" / "such" / "folder"), FileIoError);
}

std::vector<std::string> FolderNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  // Directory iteration has no defined order, so the names are sorted to make the comparisons
  // stable.
  std::sort(names.begin(), names.end());
  return names;
}

// A failure part-way through a save (full disk, lost network folder) must leave the previous
// file whole and no temporary file behind.
TEST_F(FileBufferFiles, FailedSaveKeepsThePreviousFile) {
  TFileBuffer buf;
  buf.bytes.assign(10000, 0xAB);
  const auto old = WriteFile("board.tvq", 3000);
  const auto before = vqtest::ReadBytes(old);
  // failAfter is the number of bytes really written before the fault starts, and result is what
  // the write function returns from then on: -1 for an error, 0 for a call that takes nothing.
  struct Case { const char* what; long failAfter; long result; };
  for (const Case c : {Case{"error at once", 0, -1}, Case{"error part-way", 4096, -1},
                       Case{"nothing written", 2048, 0}}) {
    // The writer captures this count by reference, so setting it back to zero rearms the same
    // writer for the second save.
    long written = 0;
    const FileWriteFn failing = [&](int fd, const std::uint8_t* d, std::size_t n) -> long {
      // The count is tested before writing, so the fault comes with the first call made after
      // failAfter bytes have gone through. A saver that handed over all 10000 bytes in one call
      // would not reach the later faults, and the test would fail.
      if (written >= c.failAfter) return c.result;
      const long w = static_cast<long>(::write(fd, d, n));
      written += w;
      return w;
    };
    EXPECT_THROW(SaveFileBufferWith(buf, old, failing), FileIoError) << c.what;
    EXPECT_EQ(vqtest::ReadBytes(old), before) << c.what;
    EXPECT_EQ(FolderNames(dir_), std::vector<std::string>{"board.tvq"}) << c.what;
    // A new file that fails is not created at all.
    written = 0;
    EXPECT_THROW(SaveFileBufferWith(buf, dir_ / "new.tvq", failing), FileIoError) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "new.tvq")) << c.what;
  }
  // The same save without the fault replaces the file.
  SaveFileBuffer(buf, old);
  EXPECT_EQ(vqtest::ReadBytes(old).size(), 10000u);
  EXPECT_EQ(FolderNames(dir_), std::vector<std::string>{"board.tvq"});
}

TEST_F(FileBufferFiles, SaveKeepsPermissionsAndLinks) {
  namespace fs = std::filesystem;
  TFileBuffer buf;
  buf.bytes = {1, 2, 3};
  const auto real = WriteFile("real.lib", 10);
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, dir_ / "link.lib");
  // Saving through the link must change the file behind it. Simply renaming a new file over the
  // given name would leave a plain file in place of the link, with permissions of its own instead
  // of the 0640 set above.
  SaveFileBuffer(buf, dir_ / "link.lib");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.lib"));
  EXPECT_EQ(vqtest::ReadBytes(real).size(), 3u);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A file marked read-only is the user's way of protecting it: the save is refused before
// anything is written, whoever runs the program (the administrator included).
TEST_F(FileBufferFiles, RefusesToReplaceAFileNobodyMayWrite) {
  namespace fs = std::filesystem;
  TFileBuffer buf;
  buf.bytes.assign(5000, 0x5A);
  // Modes 0444, 0400 and 0440: they differ in who may read, but none has a write bit.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                               fs::perms::owner_read, fs::perms::owner_read | fs::perms::group_read}) {
    const auto old = WriteFile("board.tvq", 3000);
    const auto before = vqtest::ReadBytes(old);
    fs::permissions(old, mode);
    fs::create_symlink(old, dir_ / "link.tvq");
    for (const fs::path& target : {old, dir_ / "link.tvq"}) {
      try {
        SaveFileBuffer(buf, target);
        ADD_FAILURE() << "saved over mode " << static_cast<int>(mode);
      } catch (const FileIoError& e) {
        // Root may write to such a file whatever its mode, so when the tests run as root this
        // error cannot come from the system refusing to open it.
        EXPECT_EQ(e.Error(), EACCES);
        // For the link, the error carries the link's own path, not the file it leads to.
        EXPECT_EQ(e.File(), target);
      }
      EXPECT_THROW(CheckReplaceable(target), FileIoError);
      EXPECT_EQ(vqtest::ReadBytes(old), before);
      EXPECT_EQ(fs::status(old).permissions() & fs::perms::all, mode);
    }
    EXPECT_EQ(FolderNames(dir_), (std::vector<std::string>{"board.tvq", "link.tvq"}));
    // create_symlink fails if the name exists, so the link has to go before the next mode is
    // tried.
    fs::remove(dir_ / "link.tvq");
    fs::permissions(old, fs::perms::owner_all);
    fs::remove(old);
  }
  // Files that may be written, and new files, pass the check.
  const auto writable = WriteFile("open.tvq", 10);
  EXPECT_NO_THROW(CheckReplaceable(writable));
  EXPECT_NO_THROW(CheckReplaceable(dir_ / "new.tvq"));
}

// Whatever failed, the error names the file the user asked for (never the temporary one) and
// keeps the system's error number for the message.
TEST_F(FileBufferFiles, FailedSaveNamesTheFileAndTheCause) {
  TFileBuffer buf;
  buf.bytes.assign(3000, 1);
  const auto target = dir_ / "board.tvq";
  // error is the errno the writer leaves behind, and expected is the number the exception must
  // carry. A write that returns 0 sets no errno, so that row expects ENOSPC instead of a
  // meaningless 0.
  struct Case { const char* what; int error; long result; int expected; };
  for (const Case c : {Case{"disk full", ENOSPC, -1, ENOSPC}, Case{"denied", EACCES, -1, EACCES},
                       Case{"device error", EIO, -1, EIO}, Case{"nothing taken", 0, 0, ENOSPC}}) {
    const FileWriteFn failing = [&](int, const std::uint8_t*, std::size_t) -> long {
      errno = c.error;
      return c.result;
    };
    try {
      SaveFileBufferWith(buf, target, failing);
      ADD_FAILURE() << c.what;
    } catch (const FileIoError& e) {
      EXPECT_EQ(e.Error(), c.expected) << c.what;
      EXPECT_EQ(e.File(), target) << c.what;
    }
  }
  const auto missing = dir_ / "no" / "such" / "board.tvq";
  try {
    SaveFileBuffer(buf, missing);
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const FileIoError& e) {
    EXPECT_EQ(e.Error(), ENOENT);
    EXPECT_EQ(e.File(), missing);
    EXPECT_EQ(std::string(e.what()).find(".~"), std::string::npos) << e.what();
  }
  // Five saves have failed by now, four in the loop and one into the missing folder, and none may
  // leave a file here.
  EXPECT_TRUE(FolderNames(dir_).empty());
}

TEST_F(FileBufferFiles, RefusesAFileLargerThanAnyDocument) {
  // resize_file works only on a file that exists, so one byte is written first and the file is
  // then stretched to one byte over the limit.
  const auto p = dir_ / "huge.tvq";
  { std::ofstream f(p, std::ios::binary); f.put('x'); }
  std::filesystem::resize_file(p, kFileSizeMax + 1);  // sparse: nothing is written to disk
  TFileBuffer buf;
  // A refused load must leave the buffer as it was, so contents and position are set to values
  // that a reset would change.
  buf.bytes = {7, 8};
  buf.position = 0;
  EXPECT_THROW(LoadFileBuffer(buf, p), FileIoError);
  EXPECT_EQ(buf.bytes, (Bytes{7, 8}));
  EXPECT_EQ(buf.position, 0);
  // Its first block can still be looked at (signature checks of file lists).
  EXPECT_TRUE(PeekFileBuffer(buf, p));
  EXPECT_EQ(buf.bytes.size(), kFileBlockSize);
}

TEST(Cp1251, EveryByteRoundTrips) {
  std::string all;
  // Zero is left out. Byte 0x98 has no character assigned in the code page, yet it too must come
  // back unchanged.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xFF\xA8\xB9"), "АяЁ№");
  // This conversion replaces what it cannot read with '?', whereas PutString throws on malformed
  // input. FF can never start a character, and C3 lacks the byte that should follow it.
  EXPECT_EQ(Utf8ToCp1251("\xFF\xC3"), "??");  // malformed UTF-8 is one unknown character each
}

}  // namespace
}  // namespace common
