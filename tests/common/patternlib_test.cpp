#include "common/patternlib.h"

#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/bound_walk.h"
#include "tests/support/distinct_values.h"
#include "tests/support/oversized_bytes.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class PatternLibFile : public ::testing::Test {
 protected:
  fs::path Path(const char* name) const { return dir_ / name; }

  vqtest::TempFolder tmp_;
  const fs::path dir_ = tmp_.Path();
};

// A pattern using every stored field, with values the codec keeps exactly (thousandths).
TComRecord FullPattern(const std::string& name, std::int32_t kind) {
  TComRecord p;
  p.kind = kind;
  p.count1 = 3;
  p.count2 = -2;
  p.padShape = psPolygon;
  p.spacing1 = 2.54;
  p.spacing2 = -0.001;
  p.bodyWidth = 15.24;
  p.bodyHeight = 7.5;
  p.padWidth = 1.8;
  p.padHeight = 2.4;
  p.padHole = 0.9;
  p.flags = {true, false, true, true};
  p.surface = true;
  p.name = name;
  p.padPolygon = {{0.5, -0.5}, {-1.25, 0.75}};
  p.pads.resize(4);
  TContact& pad = p.pads[1];
  pad.number = 1;
  pad.x = -3.81;
  pad.y = 11777.215;  // the largest real the codec holds
  pad.orientation = true;
  pad.numberText = "A1";
  pad.comment = "Вывод питания";
  pad.width = 1.5;
  pad.height = 2.0;
  pad.hole = 0.8;
  pad.surface = true;
  pad.shape = psObround;
  pad.followsDefaults = true;
  pad.polygon = {{-5000.0, 0.0}};  // the smallest
  p.pads[2].number = -1;           // a deleted slot is stored as it is
  p.pads[2].numberText = "x";
  p.pads[3].number = -1;
  p.shapes.resize(3);
  p.shapes[1] = {skArc3, false, 0.1, -0.2, 0.3, -0.4, 0.5, -0.6};
  p.shapes[2].kind = -1;
  p.holes.resize(3);
  p.holes[1] = {true, false, 3.2, 1.6, -7.0, 2.5};
  p.layers.resize(2);
  p.layers[0] = {true, 0, {1, 2}, {1}, {}};
  p.layers[1] = {false, 7, {}, {}, {1, -5}};
  return p;
}

TLibrary ThreePatternLibrary() {
  TLibrary lib;
  lib.count = 3;
  lib.selected = 2;
  lib.name = "Разъёмы";
  lib.comment = "Second text";
  lib.patterns = {FullPattern("DIP-8", 1), FullPattern(std::string(255, 'N'), 0),
                  FullPattern("SOT-23", 14)};
  return lib;
}

TFileBuffer Image(TLibrary lib, BoundProbe* probe = nullptr) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  buf.probe = probe;
  PutPatternLibrary(buf, lib);
  return buf;
}

TEST_F(PatternLibFile, RoundTripKeepsEveryStoredField) {
  TLibrary lib = ThreePatternLibrary();
  WritePatternLibrary(lib, Path("a.lib"));

  TLibrary read;
  read.selected = 5;
  ASSERT_EQ(ReadPatternLibrary(read, Path("a.lib")), LibraryRead::Ok);
  EXPECT_EQ(read.count, 3);
  EXPECT_EQ(read.selected, 5);  // the reader leaves the selection to its caller
  EXPECT_EQ(read.name, lib.name);
  EXPECT_EQ(read.comment, lib.comment);
  ASSERT_EQ(read.patterns.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.patterns[i], lib.patterns[i]) << i;
  EXPECT_EQ(read.patterns[1].name.size(), 255u);
}

// Every stored field holds a value of its own and comes back in its own member.
TEST(ReadPatternLibrary, EveryStoredFieldComesBackInItsOwnMember) {
  vqtest::DistinctValues d;
  TLibrary lib;
  lib.patterns.resize(2);
  for (TComRecord& p : lib.patterns) vqtest::FillDistinct(d, p);
  lib.count = 2;
  d.Strings(lib.name, lib.comment);
  // The values of their own lie beyond the bounds of kinds and shapes.
  vqtest::AnyValueProbe anyValue;
  TFileBuffer buf = Image(lib, &anyValue);
  TLibrary read;
  ASSERT_EQ(ReadPatternLibrary(read, buf), LibraryRead::Ok);
  EXPECT_EQ(read.name, lib.name);
  EXPECT_EQ(read.comment, lib.comment);
  EXPECT_EQ(read.patterns, lib.patterns);
}

// The file image of a one-pattern library, value by value in the order of the format, with a
// different value in every field so that two fields exchanged show.
TEST(WritePatternLibrary, ValuesStandInTheFormatsOrder) {
  TComRecord p;
  p.flags = {true, false, false, true};
  p.bodyWidth = 1.001;
  p.bodyHeight = 1.002;
  p.spacing1 = 1.003;
  p.spacing2 = 1.004;
  p.count1 = 5;
  p.count2 = 6;
  p.kind = 7;
  p.padWidth = 1.008;
  p.padHeight = 1.009;
  p.padShape = 3;
  p.surface = true;
  p.padHole = 1.012;
  p.padPolygon = {{1.013, 1.014}};
  p.pads.resize(2);
  p.pads[1] = {true, true, false, false, 1.102, 1.103, 1.107, 1.108, 1.109, 1, 2, -1, 0,
               "N1", "C1", {{1.113, 1.114}}};
  p.pads[0].number = 0;
  p.shapes.resize(1);
  p.shapes[0] = {4, false, 0.201, 0.202, 0.203, 0.204, 0.205, 0.206};
  p.holes.resize(1);
  p.holes[0] = {true, false, 3.3, 1.1, 0.301, 0.302};
  p.name = "PAT";
  p.layers = {{true, 9, {11}, {12, 13}, {}}};

  TLibrary lib;
  lib.count = 7;  // trimmed: the second pattern is an empty slot
  lib.name = "LIB";
  lib.comment = "COMMENT";
  lib.patterns = {p, TComRecord{}};
  lib.patterns[1].kind = -1;

  TFileBuffer want;
  CreateFileBuffer(want);
  PutString(want, "QVCLIB1");
  PutInt(want, 1);
  PutString(want, "LIB");
  PutString(want, "COMMENT");
  PutBool(want, true), PutBool(want, false), PutBool(want, false), PutBool(want, true);
  for (double v : {1.001, 1.002, 1.003, 1.004}) PutReal(want, v);  // body, spacings
  PutInt(want, 5), PutInt(want, 6), PutInt(want, 7);                 // counts, kind
  PutReal(want, 1.008), PutReal(want, 1.009);                        // default pad
  PutInt(want, 3);
  PutBool(want, true);
  PutReal(want, 1.012);
  PutInt(want, 1), PutReal(want, 1.013), PutReal(want, 1.014);  // default polygon
  PutInt(want, 2);                                              // pads, slot 0 included
  for (int slot = 0; slot < 2; ++slot) {
    const bool pad = slot == 1;
    PutInt(want, pad ? 1 : 0);
    PutReal(want, pad ? 1.102 : 0.0), PutReal(want, pad ? 1.103 : 0.0);  // x, y
    PutBool(want, pad);                                                  // orientation
    PutString(want, pad ? "N1" : ""), PutString(want, pad ? "C1" : "");  // number text, comment
    PutReal(want, pad ? 1.107 : 0.0), PutReal(want, pad ? 1.108 : 0.0);  // width, height
    PutReal(want, pad ? 1.109 : 0.0);                                    // hole
    PutBool(want, false);                                                // surface
    PutInt(want, pad ? 2 : 0);                                           // shape
    PutBool(want, pad);                                                  // follows defaults
    PutInt(want, pad ? 1 : 0);
    if (pad) PutReal(want, 1.113), PutReal(want, 1.114);
  }
  PutInt(want, 1);  // graphic items
  PutInt(want, 4);
  for (double v : {0.201, 0.202, 0.203, 0.204, 0.205, 0.206}) PutReal(want, v);
  PutInt(want, 1);  // mounting holes: live, x, y, outer, hole
  PutBool(want, true);
  for (double v : {0.301, 0.302, 3.3, 1.1}) PutReal(want, v);
  PutString(want, "PAT");
  PutInt(want, 1);  // layers
  PutBool(want, true), PutInt(want, 9);
  PutInt(want, 1), PutInt(want, 11);
  PutInt(want, 2), PutInt(want, 12), PutInt(want, 13);
  PutInt(want, 0);

  TFileBuffer got = Image(lib);
  EXPECT_EQ(got.bytes, want.bytes);
  TLibrary read;
  ASSERT_EQ(ReadPatternLibrary(read, want), LibraryRead::Ok);
  ASSERT_EQ(read.patterns.size(), 1u);
  EXPECT_EQ(read.patterns[0], p);
}

TEST_F(PatternLibFile, TransientMarksAreNotStored) {
  TLibrary lib;
  lib.patterns = {FullPattern("P", 0)};
  lib.patterns[0].pads[1].mark = true;
  lib.patterns[0].pads[1].net = 4;
  lib.patterns[0].pads[1].island = 9;
  lib.patterns[0].shapes[1].selected = true;
  lib.patterns[0].holes[1].selected = true;
  TFileBuffer buf = Image(lib);
  TLibrary read;
  ASSERT_EQ(ReadPatternLibrary(read, buf), LibraryRead::Ok);
  const TComRecord& p = read.patterns[0];
  EXPECT_FALSE(p.pads[1].mark);
  EXPECT_EQ(p.pads[1].net, -1);
  EXPECT_EQ(p.pads[1].island, 0);
  EXPECT_FALSE(p.shapes[1].selected);
  EXPECT_FALSE(p.holes[1].selected);
}

TEST(WritePatternLibrary, CountIsTrimmedToTheLastPattern) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> kinds;
    std::int32_t count;
    std::int32_t written;
  };
  const Case cases[] = {
      {"trailing empty slots dropped", {0, -1, -1}, 3, 1},
      {"empty slot in the middle kept", {0, -1, 0}, 3, 3},
      {"no pattern: count kept", {-1, -1}, 2, 2},
      {"no pattern, count beyond the array", {-1}, 5, 1},
      {"cleared library", {}, -1, 0},
      {"count grows to the last pattern", {0, 0, 0}, 1, 3},
  };
  for (const Case& c : cases) {
    TLibrary lib;
    lib.count = c.count;
    for (std::int32_t k : c.kinds) lib.patterns.push_back(FullPattern("P", k));
    TFileBuffer buf = Image(lib);
    TLibrary read;
    ASSERT_EQ(ReadPatternLibrary(read, buf), LibraryRead::Ok) << c.what;
    EXPECT_EQ(read.count, c.written) << c.what;
    EXPECT_EQ(read.patterns.size(), static_cast<std::size_t>(c.written)) << c.what;
    EXPECT_TRUE(FileBufferAtEnd(buf)) << c.what;
  }
}

// A value the format cannot hold fails the whole write, leaves the file as it was and names
// itself for the message: a text too long by itself, any other value by its pattern.
TEST_F(PatternLibFile, AValueOverTheCodecLimitsFailsNamedWithoutTouchingTheFile) {
  struct Case {
    const char* what;
    std::function<void(TComRecord&)> spoil;
    std::string named;
  };
  const std::string longName(256, 'N');
  const Case cases[] = {
      {"a name too long", [&](TComRecord& p) { p.name = longName; }, longName},
      {"a body too wide", [](TComRecord& p) { p.bodyWidth = 20000.0; }, "SECOND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLibrary lib = ThreePatternLibrary();
    WritePatternLibrary(lib, Path("a.lib"));
    const auto size = fs::file_size(Path("a.lib"));
    lib.patterns[1].name = "SECOND";
    c.spoil(lib.patterns[1]);
    try {
      WritePatternLibrary(lib, Path("a.lib"));
      ADD_FAILURE() << "written";
    } catch (const CodecError& e) {
      EXPECT_EQ(e.Text(), c.named);
    }
    EXPECT_EQ(fs::file_size(Path("a.lib")), size);
  }
}

TEST_F(PatternLibFile, EmptyLibraryReadsWithItsNames) {
  TLibrary lib;
  InitPatternLibrary(lib);
  lib.name = "Empty";
  lib.comment = "Nothing here";
  WritePatternLibrary(lib, Path("e.lib"));
  TLibrary read = ThreePatternLibrary();
  ASSERT_EQ(ReadPatternLibrary(read, Path("e.lib")), LibraryRead::Ok);
  EXPECT_EQ(read.count, 0);
  EXPECT_TRUE(read.patterns.empty());
  EXPECT_EQ(read.name, "Empty");
  EXPECT_EQ(read.comment, "Nothing here");
}

TEST_F(PatternLibFile, ForeignFileLeavesTheLibraryAlone) {
  std::ofstream(Path("board.tvq"), std::ios::binary) << "\x0bQVBOARD1.15 and more";
  std::ofstream(Path("empty.lib"), std::ios::binary);
  const TLibrary before = ThreePatternLibrary();
  for (const char* name : {"board.tvq", "empty.lib"}) {
    TLibrary lib = before;
    EXPECT_EQ(ReadPatternLibrary(lib, Path(name)), LibraryRead::NotALibrary) << name;
    EXPECT_FALSE(ReadPatternLibraryHeader(lib, Path(name))) << name;
    EXPECT_EQ(lib.count, before.count);
    EXPECT_EQ(lib.name, before.name);
    EXPECT_EQ(lib.patterns, before.patterns);
  }
  TLibrary lib;
  EXPECT_THROW(ReadPatternLibrary(lib, Path("missing.lib")), FileIoError);
}

// The head of a library read from the first block only: a length or count byte set to the
// largest values it can take either reads within the block or is refused, leaving the library.
TEST_F(PatternLibFile, OversizedHeaderFieldsStayInsideTheBlock) {
  TFileBuffer image = Image(ThreePatternLibrary());
  image.bytes.resize(8 + 2 + 1 + image.bytes[10] + 1 + image.bytes[11 + image.bytes[10]]);
  vqtest::ForEachOversizedByte(image.bytes, [&](const auto& bytes, std::size_t n) {
    TFileBuffer changed;
    changed.bytes = bytes;
    SaveFileBuffer(changed, Path("head.lib"));
    TLibrary head = ThreePatternLibrary();
    const TLibrary before = head;
    if (ReadPatternLibraryHeader(head, Path("head.lib"))) {
      EXPECT_GE(head.count, 0) << n;
      EXPECT_EQ(head.patterns.size(), static_cast<std::size_t>(head.count)) << n;
      return;
    }
    EXPECT_EQ(head.count, before.count) << n;
    EXPECT_EQ(head.name, before.name) << n;
    EXPECT_EQ(head.patterns, before.patterns) << n;
  });
}

TEST_F(PatternLibFile, HeaderGivesCountNamesAndEmptyRecords) {
  TLibrary lib = ThreePatternLibrary();
  WritePatternLibrary(lib, Path("a.lib"));
  TLibrary head;
  head.selected = 1;
  ASSERT_TRUE(ReadPatternLibraryHeader(head, Path("a.lib")));
  EXPECT_EQ(head.count, 3);
  EXPECT_EQ(head.selected, 1);
  EXPECT_EQ(head.name, lib.name);
  EXPECT_EQ(head.comment, lib.comment);
  ASSERT_EQ(head.patterns.size(), 3u);
  EXPECT_EQ(head.patterns[0], TComRecord{});
}

// Damaged files: the reader refuses them and the library keeps what it had.
void ExpectDamagedLeavesLibrary(TFileBuffer buf, const std::string& what) {
  TLibrary lib = ThreePatternLibrary();
  const TLibrary before = lib;
  buf.position = -1;
  const LibraryRead r = ReadPatternLibrary(lib, buf);
  EXPECT_NE(r, LibraryRead::Ok) << what;
  EXPECT_EQ(lib.count, before.count) << what;
  EXPECT_EQ(lib.name, before.name) << what;
  EXPECT_EQ(lib.comment, before.comment) << what;
  EXPECT_EQ(lib.patterns, before.patterns) << what;
}

TEST(ReadPatternLibrary, EveryTruncationIsRefused) {
  TLibrary lib;
  lib.patterns = {FullPattern("A", 0), FullPattern("B", 2)};
  const TFileBuffer whole = Image(lib);
  for (std::size_t n = 0; n < whole.bytes.size(); ++n) {
    TFileBuffer cut;
    cut.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + static_cast<long>(n));
    ExpectDamagedLeavesLibrary(cut, "cut at " + std::to_string(n));
  }
}

// Every byte set in turn to the largest values a string's length byte or a count's high byte can
// take: the read stays inside the buffer, and a refused read leaves the library as it was.
TEST(ReadPatternLibrary, OversizedFieldsStayInsideTheFileAndChangeNothing) {
  TLibrary lib;
  lib.patterns = {FullPattern("A", 0), FullPattern("B", 2)};
  vqtest::ForEachOversizedByte(Image(lib).bytes, [](const auto& bytes, std::size_t n) {
    TFileBuffer changed;
    changed.bytes = bytes;
    TLibrary read = ThreePatternLibrary();
    const TLibrary before = read;
    if (ReadPatternLibrary(read, changed) == LibraryRead::Ok) return;
    EXPECT_EQ(read.count, before.count) << n;
    EXPECT_EQ(read.name, before.name) << n;
    EXPECT_EQ(read.comment, before.comment) << n;
    EXPECT_EQ(read.patterns, before.patterns) << n;
  });
}

// A library image up to the point where a pattern's pad count stands.
TFileBuffer UpToPadCount() {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutString(buf, "QVCLIB1");
  PutInt(buf, 1);
  PutString(buf, "n");
  PutString(buf, "c");
  for (int i = 0; i < 4; ++i) PutBool(buf, false);
  for (int i = 0; i < 4; ++i) PutReal(buf, 1.0);
  for (int i = 0; i < 3; ++i) PutInt(buf, 0);
  PutReal(buf, 1.0);
  PutReal(buf, 1.0);
  PutInt(buf, 0);
  PutBool(buf, false);
  PutReal(buf, 0.5);
  PutInt(buf, 0);  // default polygon
  return buf;
}

TEST(ReadPatternLibrary, ImpossibleCountsAreRefused) {
  {
    TFileBuffer buf = Image(ThreePatternLibrary());
    buf.bytes[8] = 0x7F;  // the library count becomes -1
    buf.bytes[9] = 0xFF;
    ExpectDamagedLeavesLibrary(buf, "negative library count");
  }
  {
    TFileBuffer buf = Image(ThreePatternLibrary());
    buf.bytes[8] = 0xFF;  // 32767 patterns in a file of a few hundred bytes
    buf.bytes[9] = 0xFF;
    ExpectDamagedLeavesLibrary(buf, "library count beyond the file");
  }
  {
    TFileBuffer buf = UpToPadCount();
    PutInt(buf, -1);
    ExpectDamagedLeavesLibrary(buf, "negative pad count");
  }
  {
    TFileBuffer buf = UpToPadCount();
    PutInt(buf, 2);  // two pads need at least 52 bytes
    buf.bytes.resize(buf.bytes.size() + 51, 0);
    ExpectDamagedLeavesLibrary(buf, "pad count beyond the file");
  }
}

TEST(ReadPatternLibrary, SmallestEntriesPassTheCountCheck) {
  // Patterns with nothing in them are the smallest a file can hold: three of them fill the file
  // exactly, as does one index closing the last list of the last layer.
  TLibrary lib;
  lib.patterns.resize(3);
  TLibrary last;
  last.patterns.resize(1);
  last.patterns[0].layers = {{false, 0, {}, {}, {7}}};
  for (const TLibrary& l : {lib, last}) {
    TFileBuffer buf = Image(l);
    TLibrary read;
    EXPECT_EQ(ReadPatternLibrary(read, buf), LibraryRead::Ok);
    EXPECT_EQ(read.patterns, l.patterns);
  }
}

TEST(CopyComRecord, DeepCopyButTheDestinationKeepsItsLayers) {
  const TComRecord src = FullPattern("SRC", 2);
  TComRecord dst = FullPattern("DST", 0);
  dst.layers = {{true, 42, {3}, {}, {}}};
  const auto dstLayers = dst.layers;
  CopyComRecord(dst, src);
  EXPECT_EQ(dst.layers, dstLayers);
  dst.layers = src.layers;
  EXPECT_EQ(dst, src);
}

TEST(PatternLibrary, InitAndClear) {
  TLibrary lib = ThreePatternLibrary();
  ClearPatternLibrary(lib);
  EXPECT_EQ(lib.count, -1);
  EXPECT_EQ(lib.selected, -1);
  EXPECT_TRUE(lib.patterns.empty());
  EXPECT_EQ(lib.name, "Разъёмы");
  InitPatternLibrary(lib);
  EXPECT_EQ(lib.count, 0);
  EXPECT_EQ(lib.selected, 0);
  EXPECT_TRUE(lib.name.empty());
  EXPECT_TRUE(lib.comment.empty());
}

}  // namespace
}  // namespace common
