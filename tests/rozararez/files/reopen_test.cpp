// Every document the model can hold is saved to a file that opens again unchanged: saving,
// opening and saving once more gives the same bytes, and what Open recomputes does not depend
// on what the file held for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/schematic_gen.h"
#include "rozararez/files/document.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/tables.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/files/schem_fixture.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Where two files part, for a readable failure: "" when they are the same.
std::string Difference(const std::vector<char>& a, const std::vector<char>& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return {};
  return "first difference at byte " + std::to_string(ia - a.begin()) + " of " +
         std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// Which lists of two snapshots differ, for a readable failure: "" when none.
std::string Difference(const TSchem& a, const TSchem& b) {
  std::string d;
  auto check = [&](bool same, const char* what) {
    if (!same) d += std::string(d.empty() ? "" : ", ") + what;
  };
  check(a.elements == b.elements, "elements");
  check(a.ports == b.ports, "ports");
  check(a.shapes == b.shapes, "shapes");
  check(a.tables == b.tables, "tables");
  check(a.nets == b.nets, "nets");
  check(a.buses == b.buses, "buses");
  check(a.groups == b.groups, "groups");
  check(a.sheetNames == b.sheetNames && a.currentSheet == b.currentSheet, "sheets");
  return d;
}

class ReopenTest : public ::testing::Test {
 protected:
  void SetUp() override {
  }

  // Saves the model as a document of its own; the file's bytes.
  std::vector<char> Save(const Schematic& model, const std::string& name) {
    SchemDocument d;
    d.Model = model;
    EXPECT_TRUE(SaveDocument(d, dir_ / name, ui_)) << name;
    return Bytes(dir_ / name);
  }

  // Opens the file into a fresh document; nothing may be refused.
  SchemDocument Open(const std::string& name) {
    SchemDocument d;
    EXPECT_TRUE(OpenDocument(d, dir_ / name, ui_)) << name;
    EXPECT_TRUE(ui_.messages.empty()) << name;
    return d;
  }

  // Opens the file, then saves it under another name; that file's bytes.
  std::vector<char> OpenAndSave(const std::string& name, const std::string& as) {
    SchemDocument d = Open(name);
    EXPECT_TRUE(SaveDocument(d, dir_ / as, ui_)) << as;
    return Bytes(dir_ / as);
  }

  // The file `from` written again as `to` with its snapshot changed by `change`.
  void Rewrite(const std::string& from, const std::string& to,
               const std::function<void(TSchem&)>& change) {
    TSchem schem;
    SchemFileSide side;
    ASSERT_EQ(ReadSchemFile(dir_ / from, schem, side).status, SchemReadStatus::Ok);
    change(schem);
    WriteSchemFile(schem, side, dir_ / to);
  }

  vqtest::TempFolder folder_;
  const fs::path dir_ = folder_.Path();
  FakeUi ui_;
};

// What the program derives when it places parts and after every edit: pin numbers from the
// pattern, pin sheet flags, port links, connectivity.
void Settle(Schematic& doc) {
  for (TElement& e : doc.SchElements) AssignPinNumbers(e);
  UpdatePortLinks(doc, SchOptions{});
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n)
    if (doc.SchNets[n].used) UpdateNetPinSheetFlags(doc, n);
}

// A small document on three sheets whose page records are as the case leaves them.
Schematic ThreeSheets(std::size_t pages) {
  Schematic doc;
  doc.SheetNames = {"Лист 1", "Схема", "Лист 3"};
  doc.CurSheet = 2;
  const int a = fixtures::AddElement(doc, 10, 10, {fixtures::PinEndingAt(0, 0, 0)}, "R1", 0);
  const int b = fixtures::AddElement(doc, 60, 10, {fixtures::PinEndingAt(0, 0, 2)}, "R2", 2);
  fixtures::AddNet(doc, {{a, 0}, {b, 0}}, "N1");
  doc.SchNets[0].wires[0].sheet = 2;
  Settle(doc);
  for (std::size_t s = 0; s < pages; ++s) {
    doc.Pages.Pages.push_back(sheets::FactoryPageRec());
    doc.Pages.Pages.back().sheetWidth = 1000.0 + static_cast<double>(s);
    doc.Pages.Pages.back().stampNames = {};  // not stored
  }
  return doc;
}

TEST_F(ReopenTest, EverySheetNameIsSavedWithItsPageSettings) {
  struct Case {
    const char* what;
    std::size_t pages;
  };
  // Three sheet names, with the page records a document may hold beside them.
  const Case cases[] = {
      {"in step", 3},
      {"no page records at all, as the synthetic schematics come", 0},
      {"a sheet added without its page record", 2},
      {"a sheet deleted and its page record left behind", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_ = FakeUi{};
    const Schematic doc = ThreeSheets(c.pages);
    const std::vector<char> saved = Save(doc, "a.sxq");
    const SchemDocument opened = Open("a.sxq");
    ASSERT_EQ(opened.Model.Pages.Pages.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
      // A sheet without its record takes the first sheet's; with none, the factory settings.
      const std::size_t from = s < c.pages ? s : 0;
      const double width = c.pages == 0 ? sheets::FactoryPageRec().sheetWidth
                                        : 1000.0 + static_cast<double>(from);
      EXPECT_EQ(opened.Model.Pages.Pages[s].sheetWidth, width) << "sheet " << s;
    }
    EXPECT_EQ(opened.Model.SheetNames, doc.SheetNames);
    EXPECT_EQ(Difference(OpenAndSave("a.sxq", "b.sxq"), saved), "");
  }
}

TEST_F(ReopenTest, ADocumentTheReaderWouldRefuseIsNotWritten) {
  Schematic doc = ThreeSheets(3);
  doc.SchElements[1].sheet = 7;  // no such sheet
  const fs::path path = dir_ / "kept.sxq";
  std::ofstream(path, std::ios::binary) << "old";
  SchemDocument d;
  d.Model = doc;
  EXPECT_FALSE(SaveDocument(d, path, ui_));
  ASSERT_EQ(ui_.writeErrors.size(), 1u);
  EXPECT_NE(ui_.writeErrors[0].find("element sheet"), std::string::npos) << ui_.writeErrors[0];
  EXPECT_EQ(Bytes(path), (std::vector<char>{'o', 'l', 'd'}));
  EXPECT_TRUE(d.DocumentFile.empty());
}

// A bus, a net entering it and, last, a net that enters no bus: the pass leaves the bus with no
// working set.
Schematic BusAndTwoNets() {
  Schematic doc;
  doc.SheetNames = {"Лист 1"};
  doc.Pages.Pages.assign(1, sheets::FactoryPageRec());
  const fixtures::BusWithPort bp = fixtures::AddBusWithPort(doc, 0, 0, 100, 0, "D[0..3]");
  const int a = fixtures::AddElement(doc, 10, 40, {fixtures::PinEndingAt(0, 0, 0)}, "R1");
  const int b = fixtures::AddElement(doc, 60, 40, {fixtures::PinEndingAt(0, 0, 2)}, "R2");
  const int c = fixtures::AddElement(doc, 10, 80, {fixtures::PinEndingAt(0, 0, 0)}, "R3");
  const int d = fixtures::AddElement(doc, 60, 80, {fixtures::PinEndingAt(0, 0, 2)}, "R4");
  const int entering = fixtures::AddNet(doc, {{a, 0}, {b, 0}}, "D0");
  const double x = doc.SchNets[entering].wires[0].points[0].x;
  testdoc::AddTapOntoBus(doc, entering, bp.bus, {x, 40, 0}, {x, 0, 1});
  fixtures::AddNet(doc, {{c, 0}, {d, 0}}, "N2");
  Settle(doc);
  return doc;
}

TEST_F(ReopenTest, OpenLeavesTheBusesWorkingSetsThePassGives) {
  const std::vector<char> clean = Save(BusAndTwoNets(), "clean.sxq");
  EXPECT_EQ(Open("clean.sxq").Model.SchBuses[0].reserved, -1);
  for (const std::int32_t stored : {0, 77, 5, -1}) {
    SCOPED_TRACE(stored);
    Rewrite("clean.sxq", "stored.sxq", [&](TSchem& s) { s.buses[0].reserved = stored; });
    EXPECT_EQ(Open("stored.sxq").Model.SchBuses[0].reserved, -1);
    EXPECT_EQ(Difference(OpenAndSave("stored.sxq", "again.sxq"), clean), "");
  }
}

// Every value of the snapshot that Open recomputes, set to something else.
void Scramble(TSchem& s, std::mt19937& rng) {
  auto any = [&](int n) { return static_cast<std::int32_t>(rng() % static_cast<unsigned>(n)); };
  for (TNet& n : s.nets) {
    for (TNLine& w : n.wires) w.set = any(1000);
    std::vector<std::pair<std::int32_t, std::int32_t>> pins;
    for (std::size_t k = 0; k < n.pinElements.size(); ++k)
      pins.emplace_back(n.pinElements[k], n.pinPositions[k]);
    std::shuffle(pins.begin(), pins.end(), rng);
    for (std::size_t k = 0; k < pins.size(); ++k) {
      n.pinElements[k] = pins[k].first;
      n.pinPositions[k] = pins[k].second;
    }
  }
  for (TBus& b : s.buses) {
    for (TNLine& w : b.wires) w.set = any(1000);
    b.reserved = any(100) - 1;
    std::shuffle(b.memberNets.begin(), b.memberNets.end(), rng);
  }
  for (TVia& p : s.ports) p.link = any(5) - 1;
  // The attached flag of a pin at a wire's end follows the wire's sheet; a pin's net its net.
  auto pinOf = [&](std::int32_t element, std::int32_t pin) -> TECont& {
    const auto e = std::find_if(s.elements.begin(), s.elements.end(),
                                [&](const TElement& x) { return x.index == element; });
    return e->pins[static_cast<std::size_t>(pin)];
  };
  for (const TNet& n : s.nets)
    for (const TNLine& w : n.wires) {
      if (w.startKind == ekPin) pinOf(w.startRef, w.startSub).attached = any(2) == 0;
      if (w.endKind == ekPin) pinOf(w.endRef, w.endSub).attached = any(2) == 0;
    }
  for (TElement& e : s.elements)
    for (TECont& p : e.pins) p.net = s.nets.empty() || any(3) == 0 ? -1 : s.nets[any(static_cast<int>(s.nets.size()))].index;
}

TEST_F(ReopenTest, SyntheticSchematicsOpenAsSavedWhateverTheirWorkValues) {
  std::mt19937 rng(7301);
  for (int sheets = 1; sheets <= 20; ++sheets) {
    SCOPED_TRACE(sheets);
    bench::TSchematicSpec spec;
    spec.sheets = sheets;
    spec.components = 6 * sheets;  // four nets of six pins on every sheet
    spec.wires = 20 * sheets;
    spec.busEntryEvery = 3;
    Save(bench::MakeSyntheticSchematic(spec), "gen.sxq");
    // Everything the file holds comes back, but the buses' members, which a restore lists in
    // net order while merging the sheets' buses through their ports appended them bus by bus.
    TSchem expected, opened;
    SchemFileSide side;
    ASSERT_EQ(ReadSchemFile(dir_ / "gen.sxq", expected, side).status, SchemReadStatus::Ok);
    for (TBus& b : expected.buses) std::sort(b.memberNets.begin(), b.memberNets.end());
    StoreSchem(opened, Open("gen.sxq").Model);
    TSchem unflagged = opened;
    for (TElement& e : unflagged.elements)
      for (TECont& p : e.pins) p.connected = false;  // never stored
    EXPECT_EQ(Difference(unflagged, expected), "");

    const std::vector<char> saved = OpenAndSave("gen.sxq", "saved.sxq");
    EXPECT_EQ(Difference(OpenAndSave("saved.sxq", "again.sxq"), saved), "");

    Rewrite("saved.sxq", "scrambled.sxq", [&](TSchem& s) { Scramble(s, rng); });
    TSchem fromScrambled;
    StoreSchem(fromScrambled, Open("scrambled.sxq").Model);
    EXPECT_EQ(Difference(fromScrambled, opened), "");
    EXPECT_EQ(Difference(OpenAndSave("scrambled.sxq", "unscrambled.sxq"), saved), "");
  }
}

// A table placed at a point off the file's 0.001 grid, with widths and heights converted from
// the dialog's millimetres, in each of the four turns: the file opens and saves to the very
// same bytes, though opening lays every table's frame out again.
TEST_F(ReopenTest, TablesOffTheFileGridSaveAgainUnchanged) {
  Schematic doc;
  doc.SheetNames = {"Лист 1"};
  doc.Pages.Pages.assign(1, sheets::FactoryPageRec());
  for (std::int32_t turn = 0; turn < 4; ++turn) {
    TPTable t;
    CreateTable(t, 0, "T", platform::Font{}, 0, 0, 3, 2, 2.54 * 3.0 + 0.00061, 5.0004,
                10.0004 + 40.0 * turn, 20.0006);
    t.rotation = turn;
    t.columnWidths[1] = 12.7 / 3.0;
    t.rowHeights[1] = 1.0 / 3.0 + 3.0;
    UpdateTableFrame(t);
    doc.SchTables.push_back(t);
  }
  const std::vector<char> first = Save(doc, "tables.sxq");
  const std::vector<char> second = OpenAndSave("tables.sxq", "tables2.sxq");
  EXPECT_EQ(Difference(second, first), "");
  EXPECT_EQ(Difference(OpenAndSave("tables2.sxq", "tables3.sxq"), second), "");
}

}  // namespace
}  // namespace rozararez
