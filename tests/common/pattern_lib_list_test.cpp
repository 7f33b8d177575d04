/*
 * Checks the file that stores a list of pattern library paths: its round trip, its first bytes and
 * its behaviour on failure. Reading a missing or damaged file gives an empty list, while a failed
 * write throws and leaves the earlier file as it was.
 */
#include "common/pattern_lib_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, with no line-end translation.
std::string FileBytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PatternLibList, RoundTripAndTheFileLayout) {
  vqtest::TempFolder tmp;
  const fs::path f = tmp / "schemlist.dat";
  const std::vector<std::string> paths{"/lib/dip.lib", "/lib/Корпуса.lib"};
  WritePatternLibList(paths, f);
  EXPECT_EQ(ReadPatternLibList(f), paths);
  const std::string b = FileBytes(f);
  ASSERT_GE(b.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x80);  // 2 + 32768, big-endian
  EXPECT_EQ(static_cast<unsigned char>(b[1]), 0x02);
  EXPECT_EQ(static_cast<unsigned char>(b[2]), 12);    // the first path's length byte
  // An empty list must replace the earlier one, not leave it standing.
  WritePatternLibList({}, f);
  EXPECT_TRUE(ReadPatternLibList(f).empty());
}

TEST(PatternLibList, MissingDamagedAndForeignFilesGiveAnEmptyList) {
  vqtest::TempFolder tmp;
  EXPECT_TRUE(ReadPatternLibList(tmp / "none.dat").empty());
  const fs::path f = tmp / "l.dat";
  WritePatternLibList({"/a.lib", "/b.lib"}, f);
  const std::string whole = FileBytes(f);
  // Cuts to nothing, to half of the two-byte count, and just before the last byte. In the last
  // case the first path is still whole, yet no partial list may come back.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, whole.size() - 1}) {
    std::ofstream(f, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
    EXPECT_TRUE(ReadPatternLibList(f).empty()) << cut;
  }
  std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string("\xFF\xFF", 2);  // 32767 paths
  EXPECT_TRUE(ReadPatternLibList(f).empty());
  EXPECT_TRUE(ReadPatternLibList(tmp.Path()).empty());  // a folder
}

TEST(PatternLibList, AFailedWriteIsReportedAndKeepsTheOldList) {
  vqtest::TempFolder tmp;
  const fs::path f = tmp / "l.dat";
  WritePatternLibList({"/a.lib"}, f);
  // The first path is valid and the second cannot be encoded, so the write must fail as a whole.
  EXPECT_THROW(WritePatternLibList({"/b.lib", "/\xE2\x82\xAC\xF0\x9F\x98\x80.lib"}, f), CodecError);
  EXPECT_THROW(WritePatternLibList({"/b.lib"}, tmp / "no" / "such" / "l.dat"), FileIoError);
  EXPECT_EQ(ReadPatternLibList(f), std::vector<std::string>{"/a.lib"});
}

}  // namespace
}  // namespace common
