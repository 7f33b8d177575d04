/*
 * Checks that a schematic snapshot and its side data (view, pictures, pages) survive a trip
 * through bytes or disk, and that a refused read or a failed save leaves what was there before.
 * The fixture turns a prepared document into a TSchem and a SchemFileSide; tests alter these,
 * write them with PutSchemFile or WriteSchemFile, and read into separate objects. Tests on disk
 * also look at the picture files beside the schematic. The last group feeds files of versions 1 to
 * 7 to the reader and checks which fields are read and which take defaults.
 */
#include "rozararez/files/schemfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <algorithm>

#include "common/filebuffer.h"
#include "tests/rozararez/files/old_files.h"
#include "tests/support/bound_walk.h"
#include "tests/support/distinct_values.h"
#include "tests/support/temp_folder.h"
#include "tests/rozararez/files/schem_fixture.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh snapshot and side, so a test may spoil them freely. The label settings
// are filled in after StoreSchem and are not zero, which lets the tests tell a value that was read
// from the default of 0.
class SchemFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = testdoc::EveryKind();
    StoreSchem(schem_, doc_);
    schem_.labelContent = 3;
    schem_.labelPosition = 6;
    schem_.extraLabelContent = 1;
    schem_.extraLabelPosition = 2;
    side_ = testdoc::SideOf(doc_);
  }

  // The schematic's bytes as they would stand in the file, made in memory without touching the
  // disk.
  std::vector<std::uint8_t> Image() {
    common::TFileBuffer buf;
    common::CreateFileBuffer(buf);
    PutSchemFile(buf, schem_, side_);
    return buf.bytes;
  }

  // Must stay declared before dir_, which is initialised from it; members are built in declaration
  // order.
  vqtest::TempFolder folder_;
  const fs::path dir_ = folder_.Path();
  Schematic doc_;
  TSchem schem_;
  SchemFileSide side_;
};

// Every stored field of every record kind holds a value of its own (references aside, which
// the reader checks): each comes back in its own member.
TEST(SchemFile, EveryStoredFieldComesBackInItsOwnMember) {
  // One generator serves the whole test, so two members swapped by writer and reader show up as
  // unequal values instead of passing by chance.
  vqtest::DistinctValues d;
  auto points = [&](std::vector<TDPoint>& pts) {
    pts.resize(2);
    for (TDPoint& p : pts) d.Reals(p.x, p.y);
  };
  TSchem schem;
  schem.sheetNames = {"v0"};
  d.Ints(schem.labelContent, schem.labelPosition, schem.extraLabelContent,
         schem.extraLabelPosition);
  TSchGroup& g = schem.groups.emplace_back();
  d.Flags(g.used, g.selected);
  d.Ints(g.id);
  d.Reals(g.x, g.y);
  // Created before the element because the pins need its index; the rest of the net is filled
  // further down. The references g, n and e stay valid because each of those lists grows only
  // once.
  TNet& n = schem.nets.emplace_back();
  TElement& e = schem.elements.emplace_back();
  d.Flags(e.used, e.selected, e.multiSection);
  d.Ints(e.symbolType, e.pinsLeft, e.pinsRight, e.reserved, e.index, e.mainLabelContent,
         e.mainLabelPosition, e.sectionOrder, e.partType, e.extraLabelContent,
         e.extraLabelPosition, e.pinNumberMode);
  d.Reals(e.x, e.y, e.width, e.height, e.mainLabelDx, e.mainLabelDy, e.extraLabelDx,
          e.extraLabelDy);
  d.Strings(e.type, e.label, e.value, e.prefix, e.component, e.partName, e.sectionSuffix,
            e.partKey);
  // References take the number of a record that exists, not a value of their own, or the reader
  // would report damage.
  e.group = g.id;
  d.Ints(n.index);
  e.pins.resize(2);
  for (TECont& pin : e.pins) {
    d.Flags(pin.used, pin.attached, pin.showName);
    d.Ints(pin.pinType, pin.orientation, pin.padIndex);
    d.Reals(pin.x, pin.y, pin.length, pin.numberDx, pin.numberDy, pin.nameDx, pin.nameDy);
    d.Strings(pin.name, pin.number);
    pin.net = n.index;
  }
  e.shapes.resize(2);
  for (TPShape& sh : e.shapes) {
    d.Flags(sh.used);
    d.Ints(sh.rotation, sh.kind, sh.fontSize, sh.textSource);
    d.Colors(sh.textColor);
    d.Reals(sh.width);
    d.Strings(sh.fontName, sh.text);
    points(sh.points);
  }
  vqtest::FillDistinct(d, e.pattern);
  e.pattern.layers.clear();  // a schematic keeps none
  TVia& port = schem.ports.emplace_back();
  d.Flags(port.used, port.selected, port.busAttached);
  d.Reals(port.x, port.y);
  d.Ints(port.link, port.index, port.set);
  d.Strings(port.name);
  port.group = g.id;
  TPShape& sh = schem.shapes.emplace_back();
  d.Flags(sh.used, sh.selected);
  d.Ints(sh.rotation, sh.kind, sh.fontSize, sh.textSource, sh.imageSlot);
  d.Colors(sh.textColor, sh.lineColor, sh.fillColor);
  d.Reals(sh.width);
  d.Strings(sh.fontName, sh.text);
  points(sh.points);
  sh.group = g.id;
  // Shared by nets and buses. The power flag is set for net wires only, so the bus call leaves it
  // at its default.
  auto wires = [&](std::vector<TNLine>& list, bool net) {
    list.resize(2);
    for (TNLine& w : list) {
      d.Ints(w.startRef, w.endRef, w.startSub, w.endSub, w.startBus, w.endBus, w.owner, w.set,
             w.index);
      if (net) d.Flags(w.power);
      // Free ends let the reference numbers above hold arbitrary values; with another kind the
      // reader would look them up and refuse them.
      w.startKind = w.endKind = ekFree;
      w.points.resize(2);
      for (TWirePoint& p : w.points) {
        d.Reals(p.x, p.y);
        d.Ints(p.flags);
      }
    }
  };
  d.Flags(n.used, n.selected, n.mergeByName, n.connectPinsByName);
  d.Ints(n.currentWire, n.currentPoint);
  d.Strings(n.name);
  d.Reals(n.traceWidth, n.traceClearance);
  n.group = g.id;
  // Both net pins lie on the one element, at positions 1 and 0. Both are within its two pins, and
  // the descending order shows whether the list is kept as written.
  n.pinElements = {e.index, e.index};
  n.pinPositions = {1, 0};
  wires(n.wires, true);
  TBus& b = schem.buses.emplace_back();
  d.Flags(b.used, b.selected);
  d.Ints(b.currentWire, b.currentPoint, b.index, b.reserved);
  d.Strings(b.name);
  b.group = g.id;
  b.memberNets = {n.index};
  wires(b.wires, false);
  TPTable& t = schem.tables.emplace_back();
  d.Flags(t.used, t.selected);
  d.Ints(t.reserved, t.alignment, t.fontSize, t.rotation);
  d.Colors(t.fontColor);
  d.Reals(t.defaultColumnWidth, t.defaultRowHeight, t.x1, t.y1, t.x2, t.y2);
  d.Strings(t.fontName, t.name);
  t.group = g.id;
  t.selectedColumn = t.selectedRow = -1;
  vqtest::FillDistinctCells(d, t);
  SchemFileSide side;
  d.Reals(side.viewScale);
  d.Ints(side.scrollX, side.scrollY);
  d.Flags(side.hidePowerGnd);
  sheets::TPageRec& page = side.pages.Pages.emplace_back(sheets::FactoryPageRec());
  d.Reals(page.sheetWidth, page.sheetHeight, page.left, page.top, page.right, page.bottom);
  // The image slot a picture shape names must exist.
  side.images.resize(static_cast<std::size_t>(sh.imageSlot) + 1);

  // The values of their own lie beyond the bounds of kinds, directions and the view.
  vqtest::AnyValueProbe anyValue;
  common::TFileBuffer buf;
  // The same buffer is written and then read, so the probe is in place for both directions.
  buf.probe = &anyValue;
  PutSchemFile(buf, schem, side);
  TSchem back;
  SchemFileSide sideBack;
  const SchemReadResult r = ReadSchemBuffer(buf, {}, back, sideBack);
  ASSERT_EQ(r.status, SchemReadStatus::Ok) << r.detail;
  EXPECT_EQ(back, schem);
  EXPECT_EQ(sideBack.viewScale, side.viewScale);
  EXPECT_EQ(sideBack.scrollX, side.scrollX);
  EXPECT_EQ(sideBack.scrollY, side.scrollY);
  EXPECT_EQ(sideBack.hidePowerGnd, side.hidePowerGnd);
  ASSERT_EQ(sideBack.pages.Pages.size(), 1u);
  // Walks the six page measures through member pointers; the other page fields stay at factory
  // values and are not compared here.
  for (auto m : {&sheets::TPageRec::sheetWidth, &sheets::TPageRec::sheetHeight,
                 &sheets::TPageRec::left, &sheets::TPageRec::top, &sheets::TPageRec::right,
                 &sheets::TPageRec::bottom}) {
    EXPECT_EQ(sideBack.pages.Pages[0].*m, page.*m);
  }
}

TEST_F(SchemFileTest, StartsWithSignatureAndScale) {
  const std::vector<std::uint8_t> bytes = Image();
  const std::string sig = "QVSCHEM1.06";
  // Guards the fixed offsets below: one length byte, 11 characters at bytes 1 to 11, then the
  // scale at bytes 12 to 14.
  ASSERT_GT(bytes.size(), sig.size() + 4);
  EXPECT_EQ(bytes[0], sig.size());
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 1 + sig.size()), sig);
  // 2.0 x 1000 + 5000000 = 5002000 = 0x4C5310, big-endian.
  EXPECT_EQ(bytes[12], 0x4C);
  EXPECT_EQ(bytes[13], 0x53);
  EXPECT_EQ(bytes[14], 0x10);
}

TEST_F(SchemFileTest, WriteReadGivesTheSameSnapshotAndSide) {
  const fs::path path = dir_ / "s.sxq";
  WriteSchemFile(schem_, side_, path);
  // Slot 0 is named by no image shape: counted, but no side file.
  EXPECT_FALSE(fs::exists(SchemImagePath(path, 0)));
  EXPECT_TRUE(fs::exists(dir_ / "s.sxqb1"));

  TSchem read;
  SchemFileSide side;
  const SchemReadResult r = ReadSchemFile(path, read, side);
  ASSERT_EQ(r.status, SchemReadStatus::Ok) << r.detail;
  EXPECT_EQ(r.version, 7);
  // Comparing list by list before the whole snapshot makes a failure say which kind of record
  // differs.
  EXPECT_EQ(read.elements, schem_.elements);
  EXPECT_EQ(read.ports, schem_.ports);
  EXPECT_EQ(read.shapes, schem_.shapes);
  EXPECT_EQ(read.tables, schem_.tables);
  EXPECT_EQ(read.nets, schem_.nets);
  EXPECT_EQ(read.buses, schem_.buses);
  EXPECT_EQ(read.groups, schem_.groups);
  EXPECT_EQ(read, schem_);
  EXPECT_EQ(side.viewScale, 2.0);
  EXPECT_EQ(side.scrollX, -40);
  EXPECT_EQ(side.scrollY, 120);
  EXPECT_TRUE(side.hidePowerGnd);
  EXPECT_TRUE(side.labelsRead);
  // Holds only because the test document cleared stampNames, which the file does not carry.
  EXPECT_EQ(side.pages.Pages, doc_.Pages.Pages);
  ASSERT_EQ(side.images.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(side.images[k].index, k);
    EXPECT_TRUE(side.images[k].used);
    ASSERT_TRUE(side.images[k].bitmap);
  }
  EXPECT_EQ(side.images[0].bitmap->width, 0);  // not saved: an empty bitmap
  EXPECT_EQ(side.images[1].bitmap->pixels, doc_.SchImages[1].bitmap->pixels);

  // The second stored element was slot 2 and is referred to as 2.
  ASSERT_EQ(read.elements.size(), 3u);
  // Slots 0, 2 and 3 were in use, so list position 1 holds index 2. References in the file follow
  // the index, not the position.
  EXPECT_EQ(read.elements[1].index, 2);
  EXPECT_EQ(read.nets[0].pinElements[1], 2);

  // Restoring renumbers into dense slots and keeps names; storing again writes the same file
  // up to those numbers, and a second round gives exactly the same bytes.
  Schematic live;
  // After this the elements sit in slots 0, 1 and 2: D2 moves from 2 to 1 and the power part from
  // 3 to 2. The net's pins and wire ends must be renumbered with them, which the checks below
  // follow.
  RestoreSchem(live, read, side.hidePowerGnd);
  EXPECT_EQ(live.SchElements[1].label, "D2");
  EXPECT_EQ(live.SchElements[1].index, 1);
  EXPECT_EQ(live.SchNets[0].pinElements[1], 1);
  EXPECT_EQ(live.SchNets[0].wires[0].endRef, 1);
  EXPECT_EQ(live.SchNets[0].name, "N1");
  EXPECT_EQ(live.SchElements[2].sheet, PowerGndSheet(1));
  EXPECT_EQ(live.SchBuses[0].memberNets, std::vector<std::int32_t>{0});
  EXPECT_EQ(live.SheetNames, doc_.SheetNames);
  EXPECT_EQ(live.CurSheet, 1);
  TSchem again;
  StoreSchem(again, live);
  // Copied by hand after each StoreSchem, as SetUp also does, so that the final comparison turns
  // on the records and not on these four settings.
  again.labelContent = read.labelContent;
  again.labelPosition = read.labelPosition;
  again.extraLabelContent = read.extraLabelContent;
  again.extraLabelPosition = read.extraLabelPosition;
  Schematic live2;
  RestoreSchem(live2, again, true);
  TSchem third;
  StoreSchem(third, live2);
  third.labelContent = again.labelContent;
  third.labelPosition = again.labelPosition;
  third.extraLabelContent = again.extraLabelContent;
  third.extraLabelPosition = again.extraLabelPosition;
  EXPECT_EQ(third, again);
}

TEST_F(SchemFileTest, HiddenPowerFollowsTheFileSetting) {
  // Written while shown, the part is read back on its sheet whatever number was stored.
  Schematic live;
  // The snapshot holds PowerGndSheet(1) for the part and its wire. The third argument decides:
  // false brings both back to sheet 1, true keeps the part on the hidden sheet.
  RestoreSchem(live, schem_, false);
  EXPECT_EQ(live.SchElements[2].sheet, 1);
  EXPECT_EQ(live.SchNets[1].wires[0].sheet, 1);
  Schematic hidden;
  RestoreSchem(hidden, schem_, true);
  EXPECT_EQ(hidden.SchElements[2].sheet, PowerGndSheet(1));
}

// Cuts the file at every length from 0 to one byte short. A refused prefix must leave both outputs
// exactly as they were; an accepted one must replace them fully, with defaults for what is absent.
TEST_F(SchemFileTest, EveryTruncationFailsOrIsAShortLayout) {
  const std::vector<std::uint8_t> bytes = Image();
  TSchem sentinel;
  sentinel.sheetNames = {"keep"};
  sentinel.labelContent = 4;
  SchemFileSide sideSentinel;
  sideSentinel.scrollX = 777;
  int accepted = 0;
  for (std::size_t len = 0; len < bytes.size(); ++len) {
    common::TFileBuffer buf;
    buf.bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(len));
    // Fresh copies for each length, so that one accepted read cannot colour the next check.
    TSchem s = sentinel;
    SchemFileSide d = sideSentinel;
    const SchemReadResult r = ReadSchemBuffer(buf, {}, s, d);
    if (r.status == SchemReadStatus::Ok) {
      ++accepted;
      EXPECT_FALSE(d.labelsRead) << len;
      EXPECT_TRUE(s.tables.empty()) << len;
      EXPECT_EQ(s.labelContent, 0) << len;  // defaults, never the previous values
    } else {
      EXPECT_EQ(s, sentinel) << len;
      EXPECT_EQ(d.scrollX, 777) << len;
    }
  }
  // After the fourth title block of sheet 1 or 2, and before the tables.
  EXPECT_EQ(accepted, 3);
}

TEST_F(SchemFileTest, ShortLayoutsTakeDefaults) {
  // With no tables, the count is the last thing in the file, so dropping two bytes removes it and
  // nothing else.
  schem_.tables.clear();
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  PutSchemFile(buf, schem_, side_);
  // The same file cut before its table count.
  std::vector<std::uint8_t> cut(buf.bytes.begin(), buf.bytes.end() - 2);
  common::TFileBuffer in;
  in.bytes = cut;
  TSchem s;
  SchemFileSide d;
  ASSERT_EQ(ReadSchemBuffer(in, {}, s, d).status, SchemReadStatus::Ok);
  EXPECT_FALSE(d.labelsRead);
  EXPECT_EQ(d.pages.Pages.size(), 2u);
}

TEST_F(SchemFileTest, BadReferencesAreDamage) {
  // Each case breaks one reference in an otherwise good snapshot. The lambdas capture nothing,
  // which is what lets them be stored as plain function pointers.
  struct Case {
    const char* what;
    void (*spoil)(TSchem&, SchemFileSide&);
  };
  // The numbers rely on the test document. Element 1 is the freed slot, so it is missing although
  // 0, 2 and 3 exist. Net 0 has wires 0 and 1, so wire 2 is out of range. Sheets count from zero,
  // so with two sheets the number 2 is already one too many. Cutting the images to one removes
  // slot 1, which the image shape names.
  const Case cases[] = {
      {"repeated element index", [](TSchem& s, SchemFileSide&) { s.elements[1].index = s.elements[0].index; }},
      {"net pin on a missing element", [](TSchem& s, SchemFileSide&) { s.nets[0].pinElements[0] = 1; }},
      {"net pin beyond the pins", [](TSchem& s, SchemFileSide&) { s.nets[0].pinPositions[0] = 5; }},
      {"wire end on a missing element", [](TSchem& s, SchemFileSide&) { s.nets[0].wires[0].endRef = 1; }},
      {"wire ref beyond the owner", [](TSchem& s, SchemFileSide&) { s.nets[0].wires[1].startRef = 2; }},
      {"wire sub beyond the points", [](TSchem& s, SchemFileSide&) { s.nets[0].wires[1].startSub = 9; }},
      {"bus entry on a missing bus", [](TSchem& s, SchemFileSide&) { s.nets[0].wires[1].endBus = 7; }},
      {"bus wire on a missing port", [](TSchem& s, SchemFileSide&) { s.buses[0].wires[0].endRef = 3; }},
      {"unknown end kind", [](TSchem& s, SchemFileSide&) { s.nets[0].wires[0].startKind = 9; }},
      {"bus member missing", [](TSchem& s, SchemFileSide&) { s.buses[0].memberNets = {5}; }},
      {"group missing", [](TSchem& s, SchemFileSide&) { s.ports[0].group = 4; }},
      {"image slot beyond the count", [](TSchem&, SchemFileSide& d) { d.images.resize(1); }},
      {"sheet beyond the sheets", [](TSchem& s, SchemFileSide&) { s.shapes[1].sheet = 2; }},
      {"current sheet beyond the sheets", [](TSchem& s, SchemFileSide&) { s.currentSheet = 5; }},
      {"pages and names differ", [](TSchem&, SchemFileSide& d) { d.pages.Pages.resize(3); }},
      {"pin net missing", [](TSchem& s, SchemFileSide&) { s.elements[0].pins[0].net = 8; }},
      {"free record stored", [](TSchem& s, SchemFileSide&) { s.groups[0].used = false; }},
  };
  for (const Case& c : cases) {
    TSchem bad = schem_;
    SchemFileSide badSide = side_;
    c.spoil(bad, badSide);
    common::TFileBuffer buf;
    common::CreateFileBuffer(buf);
    // The writer has to let these snapshots through, since it is the reader's check that is being
    // tested.
    PutSchemFile(buf, bad, badSide);
    TSchem s;
    s.sheetNames = {"keep"};
    SchemFileSide d;
    EXPECT_EQ(ReadSchemBuffer(buf, {}, s, d).status, SchemReadStatus::Damaged) << c.what;
    // The names set beforehand must survive, which shows that nothing is handed over before the
    // whole file has passed.
    EXPECT_EQ(s.sheetNames, std::vector<std::string>{"keep"}) << c.what;
  }
}

TEST_F(SchemFileTest, OtherSignaturesAreRefused) {
  for (const char* sig : {"QVSCHEM1.07", "QVSCHEM2.00", "QVELIB4", ""}) {
    common::TFileBuffer buf;
    common::CreateFileBuffer(buf);
    common::PutString(buf, sig);
    // A valid number follows the signature, so the refusal does not come from the buffer ending
    // there.
    common::PutReal(buf, 1.0);
    TSchem s;
    SchemFileSide d;
    EXPECT_EQ(ReadSchemBuffer(buf, {}, s, d).status, SchemReadStatus::BadFormat) << sig;
  }
  TSchem s;
  SchemFileSide d;
  // A file that is not there has a status of its own, distinct from one with a wrong signature.
  EXPECT_EQ(ReadSchemFile(dir_ / "missing.sxq", s, d).status, SchemReadStatus::CannotOpen);
}

// A number beyond the codec, or a text with a character the code page lacks (which would come
// back as "?"), stops the save: the error names the object, the file stays. The text the user is
// shown is the one the file cannot hold, or for a number the object's name (an element moved far
// off the view is found by it).
TEST_F(SchemFileTest, ValueBeyondTheCodecNamesTheObjectAndWritesNothing) {
  const fs::path path = dir_ / "s.sxq";
  WriteSchemFile(schem_, side_, path);
  std::ifstream f(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<char> before((std::istreambuf_iterator<char>(f)), {});
  const TSchem good = schem_;
  for (const char* what : {"position", "value"}) {
    SCOPED_TRACE(what);
    // Restored on each pass, so the second save fails on the text alone and not on the position
    // left from the first.
    schem_ = good;
    // By the coding shown for the scale, 20000.0 would become 20000 x 1000 + 5000000 = 25000000,
    // more than the 16777215 that three bytes can hold.
    if (std::string(what) == "position") schem_.elements[1].x = 20000.0;
    else schem_.elements[1].value = "10kΩ";
    try {
      WriteSchemFile(schem_, side_, path);
      FAIL() << "written";
    } catch (const common::CodecError& e) {
      EXPECT_NE(std::string(e.what()).find("D2"), std::string::npos) << e.what();
      // The two cases differ: for the text it is the rejected value itself, for the number the
      // label of the element that holds it.
      EXPECT_EQ(e.Text(), std::string(what) == "value" ? "10kΩ" : "D2");
    }
  }
  std::ifstream g(path, std::ios::binary);
  const std::vector<char> after((std::istreambuf_iterator<char>(g)), {});
  EXPECT_EQ(before, after);
}

TEST_F(SchemFileTest, UnusedSlotSideFilesAreRemoved) {
  const fs::path path = dir_ / "s.sxq";
  // The temporary stream closes at the end of the statement, so the stale file is complete on disk
  // before the save. No shape names slot 0, so the save must remove it.
  std::ofstream(SchemImagePath(path, 0)) << "stale";
  WriteSchemFile(schem_, side_, path);
  EXPECT_FALSE(fs::exists(SchemImagePath(path, 0)));
}

}  // namespace
}  // namespace rozararez

namespace rozararez {
namespace {

// Whole content as bytes, for before and after comparisons. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<char> Slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A save replaces two files here, the schematic and the picture of slot 1. If writing breaks off
// at any of the tried points, both must keep their old content and the staged picture must be
// gone.
TEST_F(SchemFileTest, WriteFailingPartWayKeepsFileAndPictures) {
  const fs::path path = dir_ / "s.sxq";
  WriteSchemFile(schem_, side_, path);
  const std::vector<char> file = Slurp(path), picture = Slurp(SchemImagePath(path, 1));
  platform::Bitmap other;
  other.width = other.height = 1;
  other.pixels = {0x777777u};
  // The bitmap is shared and const, so the pointer is replaced instead of the pixels. Picture and
  // label both change, so either file, if replaced, would differ from the copy taken above.
  side_.images[1].bitmap = std::make_shared<const platform::Bitmap>(other);
  schem_.elements[0].label = "D100";
  // Every write after the first few bytes fails, as on a full disk: the pictures are staged
  // first, so the failure can come while the schematic itself is written.
  for (long budget : {10L, 100L, 1000L}) {
    long left = budget;
    auto failing = [&left](int fd, const std::uint8_t* data, std::size_t n) -> long {
      if (left <= 0) return -1;
      // Writes what still fits and reports the short count. With 10 left and 64 requested, 10
      // bytes go out, and the next call returns -1.
      const long w = std::min<long>(left, static_cast<long>(n));
      left -= w;
      return ::write(fd, data, static_cast<std::size_t>(w));
    };
    EXPECT_THROW(WriteSchemFileWith(schem_, side_, path, failing), common::FileIoError) << budget;
    EXPECT_EQ(Slurp(path), file) << budget;
    EXPECT_EQ(Slurp(SchemImagePath(path, 1)), picture) << budget;
    EXPECT_FALSE(fs::exists(dir_ / "s.sxqb1.new")) << budget;
  }
}

// Reads from a new buffer, so a call does not depend on how far an earlier one had read.
SchemReadResult ReadBytes(const std::vector<std::uint8_t>& bytes, TSchem& s, SchemFileSide& d) {
  common::TFileBuffer buf;
  buf.bytes = bytes;
  return ReadSchemBuffer(buf, {}, s, d);
}

// Version 7 is the one written today. Each flag below must be off, or the label setting 0, for
// versions older than the one that first stored it.
TEST(SchemOldVersions, EveryVersionReads) {
  for (int v = 1; v <= 7; ++v) {
    TSchem s;
    SchemFileSide d;
    const SchemReadResult r = ReadBytes(testdoc::OldFile(v, 0, 2), s, d);
    ASSERT_EQ(r.status, SchemReadStatus::Ok) << v << " " << r.detail;
    EXPECT_EQ(r.version, v);
    EXPECT_EQ(d.pages.Pages.size(), 2u) << v;
    // at() throws if the reader produced no net, where plain indexing would be undefined.
    EXPECT_EQ(s.nets.at(0).mergeByName, v >= 3) << v;
    EXPECT_EQ(s.nets.at(0).connectPinsByName, v >= 7) << v;
    EXPECT_EQ(s.labelContent, v >= 4 ? 3 : 0) << v;
    EXPECT_EQ(d.labelsRead, v >= 4) << v;
  }
}

// A version 3 file with three sheets has a single page block. The reader must copy it to all three
// pages, so each shows the width 1000 and the zone count 2.
TEST(SchemOldVersions, OnePageBlockServesEverySheetBefore103) {
  TSchem s;
  SchemFileSide d;
  ASSERT_EQ(ReadBytes(testdoc::OldFile(3, 0, 3), s, d).status, SchemReadStatus::Ok);
  ASSERT_EQ(d.pages.Pages.size(), 3u);
  for (const sheets::TPageRec& p : d.pages.Pages) {
    EXPECT_EQ(p.sheetWidth, 1000);
    EXPECT_EQ(p.zoneCountX, 2);
  }
}

// In a version 5 file, type 15 is not a type but a mark: it reads as type 0 with the name shown,
// while type 3 stays 3 with the name hidden. The offset numberDx comes back as 0.0 there, and as
// 1.0 from version 7.
TEST(SchemOldVersions, PinTypeFifteenMeansShowName) {
  struct Case {
    int v, type, wantType;
    bool wantShow;
    double wantDx;
  };
  // From version 6 the flag is stored and the last type is 14 (15 is a damaged file's).
  for (const Case& c : {Case{5, 15, 0, true, 0.0}, Case{5, 3, 3, false, 0.0},
                        Case{7, 14, 14, true, 1.0}}) {
    TSchem s;
    SchemFileSide d;
    ASSERT_EQ(ReadBytes(testdoc::OldFile(c.v, c.type, 1), s, d).status, SchemReadStatus::Ok);
    const TECont& pin = s.elements.at(0).pins.at(0);
    EXPECT_EQ(pin.pinType, c.wantType) << c.v << " " << c.type;
    EXPECT_EQ(pin.showName, c.wantShow) << c.v << " " << c.type;
    EXPECT_EQ(pin.numberDx, c.wantDx) << c.v << " " << c.type;
  }
}

// Two kinds of short file, each tried on a version with one page block for all sheets and on one
// with a block per sheet.
TEST(SchemOldVersions, ShortLayoutsReadWithDefaults) {
  for (int v : {3, 7}) {
    TSchem s;
    SchemFileSide d;
    // First kind: the read succeeds, but the label settings are missing even at version 7, which
    // normally stores them.
    ASSERT_EQ(ReadBytes(testdoc::OldFile(v, 0, 2, true), s, d).status, SchemReadStatus::Ok) << v;
    EXPECT_FALSE(d.labelsRead);
    EXPECT_EQ(s.labelContent, 0);
    TSchem s2;
    SchemFileSide d2;
    ASSERT_EQ(ReadBytes(testdoc::OldFile(v, 0, 2, false, true), s2, d2).status, SchemReadStatus::Ok) << v;
    ASSERT_EQ(d2.pages.Pages.size(), 2u);
    EXPECT_EQ(d2.pages.Pages[0].sheetWidth, 1000);
    EXPECT_EQ(d2.pages.Pages[0].zoneCountX, sheets::FactoryPageRec().zoneCountX);  // default
    // The second page is pure factory default, even at version 3. The block that would serve every
    // sheet in a full file is not copied when it is cut short.
    EXPECT_EQ(d2.pages.Pages[1], sheets::FactoryPageRec());
  }
}

}  // namespace
}  // namespace rozararez
