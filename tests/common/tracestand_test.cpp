/*
 * Checks how the list of trace standards is written to its file and read back, each test working
 * in a temporary folder. Whole lists go through the writer and the reader; damaged files are built
 * byte by byte and saved past the writer. The reader's status and the list it leaves behind are
 * checked together, because a missing file and a damaged one treat the caller's list differently.
 */
#include "common/tracestand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "common/units.h"

#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class TraceStandardsFile : public ::testing::Test {
 protected:
  // The writer does not create Data itself: without it a write throws, as FailedWriteIsReported
  // shows.
  void SetUp() override { fs::create_directories(folder_ / "Data"); }

  // Saves the bytes as they are, so a test can store content that the writer would not produce.
  void WriteRaw(const TFileBuffer& buf) { SaveFileBuffer(buf, TraceStandardsPath(folder_)); }

  vqtest::TempFolder tmp_;
  // Initialised from tmp_, so it must stay declared after it: members are initialised in order of
  // declaration.
  const fs::path folder_ = tmp_.Path();
};

TEST_F(TraceStandardsFile, RoundTripInMillimetres) {
  // Typed in mm, stored in world units; the file keeps three decimals of the world value.
  const TraceStandardList written = {
      {"Питание", 0.5 * kUnitsPerMm, 0.3 * kUnitsPerMm},
      {"Signal", 0.25 * kUnitsPerMm, 0.2 * kUnitsPerMm},
      {"", 1.5, 1.5},
  };
  WriteTraceStandards(written, folder_);
  // The old entry shows that a successful read replaces the list instead of adding to it.
  TraceStandardList read = {{"old", 1, 1}};
  ASSERT_EQ(ReadTraceStandards(read, folder_), StandardsRead::Ok);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].name, "Питание");
  EXPECT_DOUBLE_EQ(read[0].width, 1.5);
  EXPECT_DOUBLE_EQ(read[0].clearance, 0.9);
  EXPECT_DOUBLE_EQ(read[1].width / kUnitsPerMm, 0.25);
  EXPECT_DOUBLE_EQ(read[1].clearance / kUnitsPerMm, 0.2);
  EXPECT_EQ(read[2], written[2]);

  // No signature: the file begins with the count.
  TFileBuffer buf;
  LoadFileBuffer(buf, TraceStandardsPath(folder_));
  EXPECT_EQ(GetInt(buf), 3);
  EXPECT_EQ(GetString(buf), "Питание");
}

TEST_F(TraceStandardsFile, EmptyListRoundTrips) {
  WriteTraceStandards({}, folder_);
  TraceStandardList read = {{"old", 1, 1}};
  ASSERT_EQ(ReadTraceStandards(read, folder_), StandardsRead::Ok);
  EXPECT_TRUE(read.empty());
}

TEST_F(TraceStandardsFile, MissingFileKeepsTheList) {
  // A missing file leaves the caller's list alone, unlike a damaged one, which replaces it with
  // whatever could be read, even nothing.
  TraceStandardList list = {{"kept", 2, 3}};
  EXPECT_EQ(ReadTraceStandards(list, folder_), StandardsRead::Missing);
  EXPECT_EQ(list, (TraceStandardList{{"kept", 2, 3}}));
}

// The standards window writes its list back at every closing: what a damaged file still held
// whole must come back, or the closing wipes it from the file.
TEST_F(TraceStandardsFile, DamagedFilesGiveTheStandardsReadWholeBeforeTheDamage) {
  TFileBuffer good;
  CreateFileBuffer(good);
  PutInt(good, 2);
  for (const char* name : {"A", "B"}) {
    PutString(good, name);
    PutReal(good, 1.5);
    PutReal(good, 0.9);
  }
  struct Case {
    std::string what;
    TFileBuffer buf;
    TraceStandardList read;
  };
  std::vector<Case> cases;
  // None of these lengths reaches the end of the first standard, so nothing comes back. An empty
  // file counts as damaged, not as missing.
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
    TFileBuffer cut = good;
    cut.bytes.resize(n);
    cases.push_back({"truncated to " + std::to_string(n), cut, {}});
  }
  TFileBuffer lastCut = good;
  // The cut falls in the clearance of B, so B is dropped as a whole and A, complete before it, is
  // kept.
  lastCut.bytes.pop_back();
  cases.push_back({"last byte cut", lastCut, {{"A", 1.5, 0.9}}});
  TFileBuffer negative;
  PutInt(negative, -1);
  cases.push_back({"negative count", negative, {}});
  TFileBuffer huge;
  // The count claims 32767 standards where the bytes hold one. Such a count gives an empty list
  // although A is complete, unlike the count of 2 above, which still gives A.
  PutInt(huge, 32767);
  PutString(huge, "A");
  PutReal(huge, 1.0);
  PutReal(huge, 1.0);
  cases.push_back({"count beyond the file", huge, {}});

  for (const Case& c : cases) {
    WriteRaw(c.buf);
    TraceStandardList list = {{"kept", 2, 3}};
    EXPECT_EQ(ReadTraceStandards(list, folder_), StandardsRead::Damaged) << c.what;
    EXPECT_EQ(list, c.read) << c.what;
  }
}

TEST_F(TraceStandardsFile, FailedWriteIsReported) {
  fs::remove_all(folder_ / "Data");
  EXPECT_THROW(WriteTraceStandards({{"A", 1, 1}}, folder_), FileIoError);
  EXPECT_FALSE(fs::exists(TraceStandardsPath(folder_)));
}

// A standard the file cannot hold is left out and returned; the others are written in order.
TEST_F(TraceStandardsFile, AStandardTheFileCannotHoldCostsOnlyItself) {
  // Index 1 fails for a character in its name, 2 for a name of 256 characters, 4 for its width and
  // 5 for its clearance.
  const TraceStandardList list = {{"A", 1, 1},
                                  {"Ток ≥1A", 1, 1},
                                  {std::string(256, 'x'), 1, 1},
                                  {"B", 2, 2},
                                  {"wide", 20000.0, 1},
                                  {"close", 1, -6000.0}};
  const std::vector<StandardLeftOut> left = WriteTraceStandards(list, folder_);
  std::vector<std::size_t> indices;
  for (const StandardLeftOut& s : left) indices.push_back(s.index);
  // The indices are places in the list passed in, not in the file: B is index 3 here but the
  // second standard read back.
  EXPECT_EQ(indices, (std::vector<std::size_t>{1, 2, 4, 5}));
  EXPECT_EQ(left[0].error.Text(), "Ток ≥1A");
  TraceStandardList read;
  ASSERT_EQ(ReadTraceStandards(read, folder_), StandardsRead::Ok);
  EXPECT_EQ(read, (TraceStandardList{{"A", 1, 1}, {"B", 2, 2}}));
}

}  // namespace
}  // namespace common
