/*
 * Checks that component libraries survive being encoded, written, read back, grouped and copied,
 * and that bad input is refused without touching the caller's library. FullLibrary supplies a
 * library with the stored fields filled, and Image encodes it into memory, so a test can compare
 * or damage single bytes before handing them to the reader. Files of earlier versions are put
 * together by hand in OldImage, because the writer produces version 4. Reading also derives group
 * positions, group sizes and part keys, which the file does not hold, so comparisons against a
 * library built here first pass through StoredOnly. Tests that need real files share a fixture
 * with a temporary folder.
 */
#include "common/complib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bound_walk.h"
#include "tests/support/distinct_values.h"
#include "tests/support/oversized_bytes.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// A part using every stored field, with values the codec keeps exactly (thousandths).
TERecord FullPart(const std::string& component, const std::string& partName) {
  TERecord r;
  r.present = true;
  r.symbolKind = 2;
  r.pinsLeft = 4;
  r.pinsRight = -3;
  r.partType = 1;
  r.pinNumberMode = 2;
  r.width = 32.0;
  r.height = 11777.215;
  r.componentName = component;
  r.prefix = "DD";
  r.value = "К155ЛА3";
  r.partName = partName;
  TComRecord& p = r.pattern;
  p.kind = 5;
  p.flags = {true, false, true, false};
  p.count1 = 2;
  p.count2 = 14;
  p.spacing1 = 7.62;
  p.spacing2 = 22.86;
  p.bodyWidth = 20.0;
  p.bodyHeight = -5000.0;
  p.padWidth = 1.5;
  p.padHeight = 1.8;
  p.padShape = psPolygon;
  p.surface = true;
  p.padHole = 0.9;
  p.name = "DIP-14";
  p.padPolygon = {{0.5, -0.5}, {-0.25, 0.125}};
  // Entry 0 keeps its defaults, entry 1 is filled, and the last two carry the number -1. A codec
  // that skipped blank or unnumbered entries would shift the rest, and the round trip would show
  // it. The shapes and holes below mix filled and default entries for the same reason.
  p.pads.resize(4);
  p.pads[1] = {true, true, false, false, -3.81, 2.54, 1.5, 2.0, 0.8, 1, psObround, -1, 0,
               "A1", "Вход", {{1.0, 2.0}}};
  p.pads[2].number = -1;
  p.pads[2].numberText = "x";
  p.pads[3].number = -1;
  p.shapes.resize(3);
  p.shapes[1] = {skArc3, false, 0.1, -0.2, 0.3, -0.4, 0.5, -0.6};
  p.shapes[2].kind = -1;
  p.holes.resize(3);
  p.holes[1] = {true, false, 3.2, 1.6, -7.0, 2.5};
  // The index lists are kept as plain numbers: the -5 here refers to no element, yet the round
  // trip expects it back unchanged.
  p.layers = {{true, 0, {1, 2}, {1}, {}}, {false, 7, {}, {}, {1, -5}}};
  TECont pin;
  pin.used = true;
  pin.showName = true;
  pin.pinType = 13;
  pin.orientation = 3;
  pin.padIndex = 1;
  pin.x = -16.0;
  pin.y = 4.5;
  pin.length = 11.43;
  pin.numberDx = 1.001;
  pin.numberDy = -2.002;
  pin.nameDx = 3.003;
  pin.nameDy = -4.004;
  pin.name = "~CS";
  pin.number = "12";
  // The second pin and the second shape are nearly or wholly default, so unused entries must be
  // stored as well and keep their place.
  r.pins = {pin, TECont{}};
  r.pins[1].pinType = 7;
  TPShape text;
  text.used = true;
  text.rotation = 1;
  text.kind = 10;
  text.fontSize = 12;
  text.textColor = RGB(10, 20, 30);
  text.textSource = 3;
  text.fontName = "Arial";
  text.text = "Текст";
  text.width = 0.75;
  text.points = {{-1.0, -2.0}, {3.0, 4.0}};
  r.shapes = {text, TPShape{}};
  r.layers = {{true, 0, {0, 1}, {0}}, {false, -1, {}, {5}}};
  return r;
}

// Three shapes of component: several parts of which two share a name, a single part, and no parts
// at all. The name of 255 characters is the longest that a one-byte length can describe; a string
// of 256 is expected to throw in a later test.
TELibrary FullLibrary() {
  TELibrary lib;
  lib.name = "Logic";
  lib.description = "Логика";
  lib.components = {{FullPart("7400", "Gate"), FullPart("7400", "Gate"), FullPart("7400", "Pwr")},
                    {FullPart(std::string(255, 'N'), "")},
                    {}};
  return lib;
}

// The probe has to be set before anything is put, so that it is in force during the encoding. The
// returned buffer still points to it, so the probe must outlive the buffer, including any read
// from it.
TFileBuffer Image(const TELibrary& lib, BoundProbe* probe = nullptr) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  buf.probe = probe;
  PutComponentLibrary(buf, lib);
  return buf;
}

// What the reader derives: stored fields compare equal once these are cleared.
TELibrary StoredOnly(TELibrary lib) {
  // The library is taken by value, so clearing changes only the copy. The cleared values are the
  // ones FullPart leaves in place: -1 for both group numbers and an empty key. Without this a read
  // library would differ from the built one merely because its parts were grouped.
  for (TRecAr& parts : lib.components) {
    for (TERecord& r : parts) {
      r.groupPosition = -1;
      r.groupSize = -1;
      r.partKey.clear();
    }
  }
  return lib;
}

class CompLibFile : public ::testing::Test {
 protected:
  fs::path Path(const char* name) const { return tmp_ / name; }
  vqtest::TempFolder tmp_;
};

TEST_F(CompLibFile, RoundTripKeepsEveryStoredField) {
  const TELibrary lib = FullLibrary();
  WriteComponentLibrary(lib, Path("a.eli"));

  // The selection is set to 7 and 3, values that point at nothing in this library, so a reader
  // that reset or adjusted it would be noticed.
  TELibrary read;
  read.currentComponent = 7;
  read.currentPart = 3;
  ASSERT_EQ(ReadComponentLibrary(read, Path("a.eli")), LibraryRead::Ok);
  EXPECT_EQ(read.currentComponent, 7);  // the caller's
  EXPECT_EQ(read.currentPart, 3);
  EXPECT_EQ(read.name, lib.name);
  EXPECT_EQ(read.description, lib.description);
  ASSERT_EQ(read.components.size(), 3u);
  EXPECT_EQ(StoredOnly(read).components, lib.components);
  EXPECT_TRUE(read.components[2].empty());

  // Written again, the file is the same byte for byte.
  WriteComponentLibrary(read, Path("b.eli"));
  // Comparing bytes also catches what comparing members cannot, such as derived fields leaking
  // into the file after the read has filled them in.
  EXPECT_EQ(vqtest::ReadBytes(Path("a.eli")), vqtest::ReadBytes(Path("b.eli")));
}

// Every stored field holds a value of its own and comes back in its own member.
TEST(ReadComponentLibrary, EveryStoredFieldComesBackInItsOwnMember) {
  vqtest::DistinctValues d;
  TELibrary lib;
  d.Strings(lib.name, lib.description);
  // Two components of two parts, and two of each nested element, let a mix-up between neighbours
  // show as well as one between members. With a single element, reading the same one twice could
  // pass unnoticed.
  lib.components.resize(2, TRecAr(2));
  for (TRecAr& parts : lib.components) {
    for (TERecord& r : parts) {
      d.Flags(r.present);
      d.Ints(r.symbolKind, r.pinsLeft, r.pinsRight, r.partType, r.pinNumberMode);
      d.Reals(r.width, r.height);
      d.Strings(r.componentName, r.prefix, r.value, r.partName);
      vqtest::FillDistinct(d, r.pattern);
      r.pins.resize(2);
      for (TECont& pin : r.pins) {
        d.Flags(pin.used, pin.showName);
        d.Ints(pin.pinType, pin.orientation, pin.padIndex);
        d.Reals(pin.x, pin.y, pin.length, pin.numberDx, pin.numberDy, pin.nameDx, pin.nameDy);
        d.Strings(pin.name, pin.number);
      }
      r.shapes.resize(2);
      for (TPShape& s : r.shapes) {
        d.Flags(s.used);
        d.Ints(s.rotation, s.kind, s.fontSize, s.textSource);
        d.Colors(s.textColor);
        d.Strings(s.fontName, s.text);
        d.Reals(s.width);
        s.points.resize(2);
        for (TDPoint& pt : s.points) d.Reals(pt.x, pt.y);
      }
      r.layers.resize(2);
      for (TELayer& l : r.layers) {
        d.Flags(l.flag);
        d.Ints(l.number);
        l.pinIndexes = {d.Next(), d.Next()};
        l.shapeIndexes = {d.Next(), d.Next()};
      }
    }
  }
  // The values of their own lie beyond the bounds of kinds and directions.
  vqtest::AnyValueProbe anyValue;
  // The probe travels with the buffer, so the read below runs under it just as the writing did.
  // Both directions need it, since the distinct values would otherwise fall outside the limits set
  // for kinds and directions.
  TFileBuffer buf = Image(lib, &anyValue);
  TELibrary read;
  ASSERT_EQ(ReadComponentLibrary(read, buf), LibraryRead::Ok);
  EXPECT_EQ(read.name, lib.name);
  EXPECT_EQ(read.description, lib.description);
  EXPECT_EQ(StoredOnly(read).components, lib.components);
}

TEST_F(CompLibFile, TransientFieldsAreNotStored) {
  TELibrary lib = FullLibrary();
  TERecord& r = lib.components[0][0];
  r.measuredWidth = 5.0;
  r.pins[0].connected = true;
  r.pins[0].attached = true;
  r.pins[0].selected = true;
  r.pins[0].net = 4;
  r.shapes[0].lineColor = RGB(1, 2, 3);
  r.shapes[0].sheet = 2;
  r.shapes[0].selected = true;
  WriteComponentLibrary(lib, Path("a.eli"));
  TELibrary read;
  ASSERT_EQ(ReadComponentLibrary(read, Path("a.eli")), LibraryRead::Ok);
  EXPECT_EQ(read.components[0][0].measuredWidth, 0.0);
  // A freshly built part serves as the expected value: its pins and shapes do not depend on the
  // names passed in, and their transient members still have their defaults. Equality therefore
  // means that none of the values set above came back.
  EXPECT_EQ(read.components[0][0].pins[0], FullPart("", "").pins[0]);
  EXPECT_EQ(read.components[0][0].shapes[0], FullPart("", "").shapes[0]);
}

// Fixes the smallest valid file byte by byte. The component count is written even when it is zero,
// and nothing follows it.
TEST(WriteComponentLibrary, EmptyLibraryIsSignatureNamesAndZeroCount) {
  TELibrary lib;
  lib.name = "L";
  lib.description = "D";
  TFileBuffer expected;
  PutString(expected, "QVELIB4");
  PutString(expected, "L");
  PutString(expected, "D");
  PutInt(expected, 0);
  EXPECT_EQ(Image(lib).bytes, expected.bytes);
}

TEST_F(CompLibFile, ValueTheFormatCannotHoldLeavesTheFileAlone) {
  vqtest::WriteBytes(Path("a.eli"), {'o', 'l', 'd'});
  TELibrary lib = FullLibrary();
  // The bad name sits in the second part, so encoding fails after the first part has already been
  // handled. The old file survives only if the target is left alone until the whole library has
  // been encoded.
  lib.components[0][1].pins[0].name = std::string(256, 'x');
  EXPECT_THROW(WriteComponentLibrary(lib, Path("a.eli")), CodecError);
  lib = FullLibrary();
  // Counts and other integers take two bytes and end at 32767, so 40000 does not fit. It must be
  // refused rather than stored wrapped round to another number.
  lib.components[0][0].pinsLeft = 40000;
  EXPECT_THROW(WriteComponentLibrary(lib, Path("a.eli")), CodecError);
  EXPECT_EQ(vqtest::ReadBytes(Path("a.eli")), (std::vector<char>{'o', 'l', 'd'}));
}

// An old file of one component with one part, pin and shape, item by item as that version
// stored them.
TFileBuffer OldImage(int version, int pinType) {
  TFileBuffer b;
  PutString(b, "QVELIB" + std::to_string(version));
  PutString(b, "Old");
  PutString(b, "desc");
  PutInt(b, 1);  // components
  // Versions 1 and 2 have no part count: each component is exactly one part, whose fields follow
  // at once. The format carries no field tags, so each version test in this function must stand at
  // its exact place; one item too many or too few shifts everything after it.
  if (version >= 3) PutInt(b, 1);  // parts
  PutBool(b, true);
  if (version >= 3) {
    PutInt(b, 1);
    PutString(b, "Gate");
  }
  if (version >= 4) PutInt(b, 2);
  PutInt(b, 1);  // kind
  PutInt(b, 8);
  PutInt(b, 7);
  PutReal(b, 32.0);
  PutReal(b, 40.0);
  PutString(b, "R");
  PutString(b, "R");
  PutString(b, "10k");
  // pattern
  PutInt(b, 0);
  // Only the second flag is true, so flags read in the wrong order or from the wrong place do not
  // match the expected array.
  for (int i = 0; i < 4; ++i) PutBool(b, i == 1);
  PutInt(b, 2);
  PutInt(b, 0);
  for (int i = 0; i < 6; ++i) PutReal(b, i + 1.0);
  PutInt(b, 0);
  PutBool(b, false);
  PutReal(b, 0.5);
  if (version >= 3) PutString(b, "R0805");
  PutInt(b, 0);  // polygon
  PutInt(b, 0);  // pads
  PutInt(b, 0);  // items
  PutInt(b, 0);  // holes
  PutInt(b, 0);  // layer lists
  // one pin
  PutInt(b, 1);
  PutBool(b, true);
  // Before version 4 this number also carries whether the name is shown: a 15 is read as type 0
  // with the name shown, while other types leave it hidden.
  PutInt(b, pinType);
  PutInt(b, 2);
  PutInt(b, 1);
  PutReal(b, 1.0);
  PutReal(b, 2.0);
  PutReal(b, 3.0);
  PutString(b, "A");
  if (version >= 3) PutString(b, "1");
  // Version 4 stores the show-name flag by itself, followed by the four offsets of number and
  // name. The flag is false here, so a reader that still derived it from the type could be told
  // apart.
  if (version >= 4) {
    PutBool(b, false);
    for (int i = 0; i < 4; ++i) PutReal(b, 0.5);
  }
  // one shape
  PutInt(b, 1);
  PutBool(b, true);
  PutInt(b, 0);
  PutInt(b, 1);
  PutInt(b, 10);
  PutColor(b, RGB(1, 2, 3));
  PutInt(b, 0);
  PutString(b, "Arial");
  PutString(b, "Shape");
  if (version >= 2) PutReal(b, 1.5);
  PutInt(b, 1);
  PutReal(b, 4.0);
  PutReal(b, 5.0);
  // one layer
  PutInt(b, 1);
  // The layer is its flag, its number 0, a pin list of one entry holding index 0, and an empty
  // shape list.
  PutBool(b, true);
  PutInt(b, 0);
  PutInt(b, 1);
  PutInt(b, 0);
  PutInt(b, 0);
  return b;
}

// One row of the table: the version and pin type put into the file, then the type and show-name
// flag expected after reading. The other expected values follow from the version alone.
struct OldCase {
  int version;
  int pinType;
  int wantType;
  bool wantShowName;
};

class OldVersions : public ::testing::TestWithParam<OldCase> {};

TEST_P(OldVersions, MissingFieldsGetTheirDefaults) {
  const OldCase c = GetParam();
  TFileBuffer buf = OldImage(c.version, c.pinType);
  TELibrary lib;
  ASSERT_EQ(ReadComponentLibrary(lib, buf), LibraryRead::Ok);
  // Reaching the end shows that the reader consumed exactly the items of that version. A trailing
  // field it failed to read would leave bytes over even if all the members checked below were
  // right.
  EXPECT_TRUE(FileBufferAtEnd(buf));
  ASSERT_EQ(lib.components.size(), 1u);
  ASSERT_EQ(lib.components[0].size(), 1u);
  const TERecord& r = lib.components[0][0];
  EXPECT_EQ(r.partType, c.version >= 3 ? 1 : 0);
  // Versions without part names get the generated name "Part 1", not an empty one.
  EXPECT_EQ(r.partName, c.version >= 3 ? "Gate" : "Part 1");
  EXPECT_EQ(r.pinNumberMode, c.version >= 4 ? 2 : 0);
  EXPECT_EQ(r.pattern.name, c.version >= 3 ? "R0805" : "");
  EXPECT_EQ(r.pattern.flags, (std::array<bool, 4>{false, true, false, false}));
  EXPECT_EQ(r.pattern.padHole, 0.5);
  EXPECT_EQ(r.value, "10k");
  ASSERT_EQ(r.pins.size(), 1u);
  EXPECT_EQ(r.pins[0].number, c.version >= 3 ? "1" : "");
  EXPECT_EQ(r.pins[0].pinType, c.wantType);
  EXPECT_EQ(r.pins[0].showName, c.wantShowName);
  EXPECT_EQ(r.pins[0].nameDy, c.version >= 4 ? 0.5 : 0.0);
  EXPECT_EQ(r.pins[0].net, -1);
  ASSERT_EQ(r.shapes.size(), 1u);
  EXPECT_EQ(r.shapes[0].width, c.version >= 2 ? 1.5 : 0.0);
  EXPECT_EQ(r.shapes[0].points, (std::vector<TDPoint>{{4.0, 5.0}}));
  EXPECT_EQ(r.shapes[0].textColor, RGB(1, 2, 3));
  ASSERT_EQ(r.layers.size(), 1u);
  EXPECT_EQ(r.layers[0].pinIndexes, std::vector<std::int32_t>{0});
  // A single part forms no group.
  EXPECT_EQ(r.groupPosition, -1);
  EXPECT_EQ(r.groupSize, -1);

  // Written again it is a version-4 file that reads back the same.
  TFileBuffer again = Image(lib);
  TELibrary back;
  ASSERT_EQ(ReadComponentLibrary(back, again), LibraryRead::Ok);
  // The defaults filled in for an old file must themselves be storable, or saving it in the newer
  // format would change it. No clearing is needed here, because both sides have been through the
  // reader.
  EXPECT_EQ(back.components, lib.components);
  // Byte 0 is the length of the signature and bytes 1 to 7 are its characters, so index 7 holds
  // the version digit.
  EXPECT_EQ(again.bytes[7], '4');
}

INSTANTIATE_TEST_SUITE_P(Table, OldVersions,
                         ::testing::Values(OldCase{1, 15, 0, true}, OldCase{1, 3, 3, false},
                                           OldCase{2, 0, 0, false}, OldCase{3, 15, 0, true},
                                           OldCase{3, 14, 14, false},
                                           // the stored flag wins in version 4, whose
                                           // last type is 14 (15 is a damaged file's)
                                           OldCase{4, 14, 14, false}));

TEST(GroupPartSections, NamesCountedOverTheWholeComponent) {
  const auto groups = [](std::vector<std::string> names) {
    TELibrary lib;
    lib.name = "Logic";
    lib.components.resize(1);
    for (const std::string& n : names) lib.components[0].push_back(FullPart("7400", n));
    GroupPartSections(lib);
    std::vector<std::pair<int, int>> out;
    for (const TERecord& r : lib.components[0]) out.emplace_back(r.groupPosition, r.groupSize);
    return out;
  };
  using V = std::vector<std::pair<int, int>>;
  // The size counts equal names across the whole component, while the position counts within a
  // run. The three A's all get size 3, but the last one, after the B, starts again at position 1.
  EXPECT_EQ(groups({"A", "A", "B", "A"}), (V{{1, 3}, {2, 3}, {-1, -1}, {1, 3}}));
  EXPECT_EQ(groups({"Gate", "Gate", "Gate", "Gate", "Power"}),
            (V{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {-1, -1}}));
  // A occurs twice here, but no two equal names are adjacent, so nothing is grouped.
  EXPECT_EQ(groups({"A", "B", "A"}), (V{{-1, -1}, {-1, -1}, {-1, -1}}));
  EXPECT_EQ(groups({"a", "A"}), (V{{-1, -1}, {-1, -1}}));  // case counts
  EXPECT_EQ(groups({}), V{});
}

// The key joins the library name, the component name and the zero-based part index with no
// separator: "Logic", "7400" and 2 give "Logic74002".
TEST(GroupPartSections, PartKeyIsLibraryComponentAndIndex) {
  TELibrary lib;
  lib.name = "Logic";
  lib.components = {{FullPart("7400", "A"), FullPart("other", "B"), FullPart("x", "C")}};
  GroupPartSections(lib);
  EXPECT_EQ(lib.components[0][0].partKey, "Logic74000");
  EXPECT_EQ(lib.components[0][2].partKey, "Logic74002");  // part 0's name for every part
}

// Damaged files: refused, and the library keeps everything it had.
void ExpectRefusedLeavesLibrary(TFileBuffer buf, LibraryRead want, const std::string& what) {
  TELibrary lib = FullLibrary();
  lib.currentComponent = 1;
  const TELibrary before = lib;
  // The buffer is a copy, so resetting its position lets the same bytes be checked several times
  // and leaves the caller's buffer as it was.
  buf.position = -1;
  EXPECT_EQ(ReadComponentLibrary(lib, buf), want) << what;
  EXPECT_EQ(lib.name, before.name) << what;
  EXPECT_EQ(lib.description, before.description) << what;
  EXPECT_EQ(lib.currentComponent, 1) << what;
  // The comparison covers the derived fields too, so a refused read must not even regroup the
  // parts it leaves in place.
  EXPECT_EQ(lib.components, before.components) << what;
}

TEST(ReadComponentLibrary, EveryTruncationIsRefused) {
  TELibrary small;
  small.name = "n";
  small.components = {{FullPart("7400", "G")}, {FullPart("74", "G"), FullPart("74", "G")}};
  const TFileBuffer whole = Image(small);
  // The loop stops one short of the full size, since the complete file is valid. Starting from 0
  // includes the empty buffer, which counts as no library rather than a damaged one.
  for (std::size_t n = 0; n < whole.bytes.size(); ++n) {
    TFileBuffer cut;
    cut.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + static_cast<long>(n));
    // Cut inside the signature, it is no library at all.
    ExpectRefusedLeavesLibrary(cut, n < 8 ? LibraryRead::NotALibrary : LibraryRead::Damaged,
                               "cut at " + std::to_string(n));
  }
}

// Every byte set in turn to the largest values a string's length byte or a count's high byte can
// take: the read stays inside the buffer, and a refused read leaves the library as it was.
TEST(ReadComponentLibrary, OversizedFieldsStayInsideTheFileAndChangeNothing) {
  TELibrary small;
  small.name = "n";
  small.components = {{FullPart("7400", "G")}, {FullPart("74", "G"), FullPart("74", "G")}};
  vqtest::ForEachOversizedByte(Image(small).bytes, [](const auto& bytes, std::size_t n) {
    TFileBuffer changed;
    changed.bytes = bytes;
    TELibrary read = FullLibrary();
    read.currentComponent = 1;
    const TELibrary before = read;
    // A changed byte can still give a valid file, for instance when it is a character inside a
    // name. Such a read may replace the library, so only refused reads are compared.
    if (ReadComponentLibrary(read, changed) == LibraryRead::Ok) return;
    EXPECT_EQ(read.name, before.name) << n;
    EXPECT_EQ(read.description, before.description) << n;
    EXPECT_EQ(read.currentComponent, 1) << n;
    EXPECT_EQ(read.components, before.components) << n;
  });
}

TEST(ReadComponentLibrary, ForeignAndImpossibleFilesAreRefused) {
  {
    TFileBuffer buf;
    PutString(buf, "QVELIB5");
    PutString(buf, "n");
    ExpectRefusedLeavesLibrary(buf, LibraryRead::NotALibrary, "unknown version");
  }
  {
    TFileBuffer buf;
    PutString(buf, "QVCLIB1");
    PutInt(buf, 0);
    ExpectRefusedLeavesLibrary(buf, LibraryRead::NotALibrary, "pattern library");
  }
  {
    TFileBuffer buf = Image(FullLibrary());
    // Each string takes one length byte plus its characters: 8 for the signature, 6 for "Logic"
    // and 7 for the six-letter description, which puts the count at byte 21. It is stored high
    // byte first with 32768 added, so 3 is 0x80 0x03, 0x7F 0xFF is -1 and 0xFF 0xFF is 32767.
    const std::size_t at = 8 + 6 + 7;  // the component count after signature and names
    ASSERT_EQ(buf.bytes[at + 1], 3);
    buf.bytes[at] = 0x7F;  // -1
    buf.bytes[at + 1] = 0xFF;
    ExpectRefusedLeavesLibrary(buf, LibraryRead::Damaged, "negative component count");
    buf.bytes[at] = 0xFF;  // 32767
    ExpectRefusedLeavesLibrary(buf, LibraryRead::Damaged, "component count beyond the file");
  }
  {
    TFileBuffer buf = OldImage(1, 0);
    // Here the names are "Old" and "desc", so the count starts at byte 17 and its low byte is at
    // 18. Changing that from 1 to 255 promises far more components than the bytes can hold.
    buf.bytes[8 + 4 + 5 + 1] = 0xFF;  // 255 one-part components of version 1
    ExpectRefusedLeavesLibrary(buf, LibraryRead::Damaged, "old component count");
  }
}

TEST_F(CompLibFile, UnreadableFileIsRefused) {
  TELibrary lib = FullLibrary();
  // A file that cannot be opened is reported through the result, with no exception. The header
  // reader differs: it throws FileIoError for a missing file.
  EXPECT_EQ(ReadComponentLibrary(lib, Path("missing.eli")), LibraryRead::Damaged);
  fs::create_directory(Path("folder.eli"));
  EXPECT_EQ(ReadComponentLibrary(lib, Path("folder.eli")), LibraryRead::Damaged);
  EXPECT_EQ(lib.name, "Logic");
}

TEST_F(CompLibFile, HeaderReadsNamesOnlyFromTheFirstBlock) {
  TELibrary big = FullLibrary();
  // The copies push the file past 2048 bytes, which the assertion below confirms, so the names are
  // read from a file much longer than its beginning. Appending an element of the vector to itself
  // is allowed; push_back copes with the reallocation.
  for (int i = 0; i < 50; ++i) big.components.push_back(big.components[0]);
  WriteComponentLibrary(big, Path("a.eli"));
  ASSERT_GT(fs::file_size(Path("a.eli")), 2048u);

  TELibrary head;
  head.currentComponent = 4;
  ASSERT_TRUE(ReadComponentLibraryHeader(head, Path("a.eli")));
  EXPECT_EQ(head.name, "Logic");
  EXPECT_EQ(head.description, "Логика");
  EXPECT_TRUE(head.components.empty());
  EXPECT_EQ(head.currentComponent, 4);

  // Any other file leaves the header as it was.
  vqtest::WriteBytes(Path("b.eli"), {'\x07', 'Q', 'V', 'C', 'L', 'I', 'B', '1'});
  vqtest::WriteBytes(Path("c.eli"), {});
  for (const char* name : {"b.eli", "c.eli"}) {
    EXPECT_FALSE(ReadComponentLibraryHeader(head, Path(name))) << name;
    EXPECT_EQ(head.name, "Logic") << name;
  }
  EXPECT_THROW(ReadComponentLibraryHeader(head, Path("missing.eli")), FileIoError);
}

TEST(ComponentLibrary, InitAndClear) {
  TELibrary lib = FullLibrary();
  lib.currentPart = 2;
  ClearELibrary(lib);
  EXPECT_TRUE(lib.components.empty());
  // Clearing and initialising differ in the selection: clearing sets the component to -1 and keeps
  // the current part, while initialising sets both to 0.
  EXPECT_EQ(lib.currentComponent, -1);
  EXPECT_EQ(lib.currentPart, 2);
  EXPECT_TRUE(lib.name.empty());
  EXPECT_TRUE(lib.description.empty());
  lib = FullLibrary();
  InitELibrary(lib);
  EXPECT_TRUE(lib.components.empty());
  EXPECT_EQ(lib.currentComponent, 0);
  EXPECT_EQ(lib.currentPart, 0);
  EXPECT_TRUE(lib.name.empty());
}

TEST(ComponentCopies, DeepAndLeavingTransientFields) {
  TRecAr src = {FullPart("7400", "A"), FullPart("7400", "B")};
  src[0].measuredWidth = 9.0;
  src[0].groupPosition = 2;
  src[0].partKey = "key";
  src[0].pins[0].connected = true;
  src[0].shapes[0].mark = true;
  // The target starts longer than the source and with values of its own, so the test can tell
  // members that are copied from those left as they were.
  TRecAr dst(5);
  dst[0].measuredWidth = 1.0;
  dst[0].pattern.layers = {{true, 9, {}, {}, {}}};
  CopyRecAr(dst, src);
  ASSERT_EQ(dst.size(), 2u);  // shrunk to the source's count
  EXPECT_EQ(dst[0].measuredWidth, 1.0);
  EXPECT_EQ(dst[0].groupPosition, 2);
  EXPECT_EQ(dst[0].partKey, "key");
  EXPECT_EQ(dst[0].pattern.layers, src[0].pattern.layers);  // layers are the component's own
  EXPECT_FALSE(dst[0].pins[0].connected);
  EXPECT_FALSE(dst[0].shapes[0].mark);
  // The members the copy leaves alone are now set by hand to the source's values. If the parts
  // then compare equal, everything else was copied.
  dst[0].measuredWidth = 9.0;
  dst[0].pins[0].connected = true;
  dst[0].shapes[0].mark = true;
  EXPECT_EQ(dst, src);

  // Changes to the copy at three depths, a shape's point, a pin's name and a pad's polygon, must
  // not reach the source, which shows that no nested list is shared.
  dst[0].shapes[0].points[0].x = 99.0;
  dst[0].pins[0].name = "changed";
  dst[0].pattern.pads[1].polygon.clear();
  EXPECT_EQ(src[0].shapes[0].points[0].x, -1.0);
  EXPECT_EQ(src[0].pins[0].name, "~CS");
  EXPECT_EQ(src[0].pattern.pads[1].polygon.size(), 1u);
}

}  // namespace
}  // namespace common
