// The array paste merges its copies from an index of the document and runs the passes over the
// whole document once: the schematic it leaves (slots, labels, nets and their numbering, the
// saved file, the undo step) is the one pasting the copies one after another leaves, also where
// the copies' nets split or their buses join through ports of one name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "rozararez/files/document.h"
#include "rozararez/files/schem.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/files/schem_fixture.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

int PlacedPart(Schematic& doc, double x, double y, const std::string& label) {
  return AddElement(doc, x, y, {PinEndingAt(0, 0, 0), PinEndingAt(20, 0, 2)}, label);
}

void SelectOnSheet(Schematic& doc) {
  for (TElement& e : doc.SchElements) e.selected = e.used && e.sheet == doc.CurSheet;
  for (TNet& n : doc.SchNets) n.selected = n.used;
  for (TBus& b : doc.SchBuses) b.selected = b.used;
  for (TVia& p : doc.SchPorts) p.selected = p.used && p.sheet == doc.CurSheet;
  for (TPShape& s : doc.SchShapes) s.selected = s.used && s.sheet == doc.CurSheet;
  for (TSchGroup& g : doc.SchGroups) g.selected = g.used;
}

// Parts joined in a chain, two sections of one package, a freed slot the first copy takes, a
// part without pins holding a label the copies would otherwise be given, a net already named as
// the copies' nets are renamed, and a group. The copies lie 20 units apart: each copy's pins sit
// on the next copy's pins and its wires run over the next copy's wires.
Schematic Chain() {
  Schematic doc;
  doc.SheetNames = {"1"};
  const int a = PlacedPart(doc, 10, 10, "R1");
  const int b = PlacedPart(doc, 50, 10, "R2");
  const int c = PlacedPart(doc, 90, 10, "DD1");
  const int d = PlacedPart(doc, 130, 10, "DD1");
  doc.SchElements[c].multiSection = doc.SchElements[d].multiSection = true;
  doc.SchElements[c].sectionSuffix = "1";
  doc.SchElements[d].sectionSuffix = "2";
  const int bare = AddElement(doc, 300, 300, {}, "R3");
  const int freed = PlacedPart(doc, 0, 200, "R7");
  doc.SchElements[freed].used = false;
  const int n = AddNet(doc, {{a, 1}, {b, 0}, {c, 1}}, "N1");
  doc.SchNets[n].mergeByName = true;
  AddNet(doc, {{d, 0}, {d, 1}}, "Сеть 2");
  const int g = NewGroup(doc);
  doc.SchElements[a].group = doc.SchElements[b].group = g;
  SelectOnSheet(doc);
  doc.SchElements[bare].selected = false;
  doc.SchNets[1].selected = false;
  return doc;
}

// A net whose middle part is left out of the selection: each copy of it falls into two nets.
Schematic SplitNet() {
  Schematic doc;
  doc.SheetNames = {"1"};
  const int a = PlacedPart(doc, 10, 10, "R1");
  const int b = PlacedPart(doc, 60, 10, "R2");
  const int c = PlacedPart(doc, 110, 10, "R3");
  AddNet(doc, {{a, 1}, {b, 0}, {b, 1}, {c, 0}}, "N");
  SelectOnSheet(doc);
  doc.SchElements[b].selected = false;
  return doc;
}

// A net with a tap onto a bus that stays out of the selection: every copy's tap enters it.
Schematic TapsOntoABus() {
  Schematic doc;
  doc.SheetNames = {"1"};
  const int a = PlacedPart(doc, 10, 10, "R1");
  const int b = PlacedPart(doc, 60, 10, "R2");
  const int n = AddNet(doc, {{a, 1}, {b, 0}}, "N");
  const fixtures::BusWithPort bp = fixtures::AddBusWithPort(doc, 0, 200, 300, 200, "D[0..3]");
  testdoc::AddTapOntoBus(doc, n, bp.bus, {40, 10, 0}, {40, 200, 1});
  UpdateConnectivity(doc, SchOptions{});
  SelectOnSheet(doc);
  doc.SchBuses[static_cast<std::size_t>(bp.bus)].selected = false;
  doc.SchPorts[static_cast<std::size_t>(bp.port)].selected = false;
  return doc;
}

// Every kind of record: the copies' buses meet the original one through ports of one name.
Schematic BusesThroughPorts() {
  Schematic doc = testdoc::EveryKind();
  SelectOnSheet(doc);
  return doc;
}

// The array paste as the merges one after another make it, each with its whole passes.
void PasteOneByOne(Schematic& doc, TSchem& clip, const std::vector<TDPoint>& offsets,
                   const SchOptions& opt) {
  CopySelectionToSchem(clip, doc);
  for (const TDPoint& d : offsets) {
    MergeSchem(doc, clip, MergeMode::Paste, d.x, d.y, opt);
    ShiftSchemBack(clip, doc.CurSheet, d.x, d.y);
  }
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used) RebuildNetPins(doc, static_cast<int>(i));
  UpdatePortLinks(doc, opt);
}

struct Case {
  const char* name;
  std::function<Schematic()> make;
  bool hidePowerGnd;
};

const Case kCases[] = {
    {"touching copies of a chain", Chain, false},
    {"copies whose nets split", SplitNet, false},
    {"copies whose taps enter a bus left out", TapsOntoABus, false},
    {"copies whose buses join", BusesThroughPorts, true},
};

const std::vector<TDPoint> kOffsets = {{0, 30}, {20, 0}, {20, 30}, {40, 0}, {40, 30}, {60, 0}};

TEST(ArrayPasteSchem, GivesTheSchematicOfOnePasteAfterAnother) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SchOptions opt;
    opt.N_PowerGnd = c.hidePowerGnd;
    Schematic oneByOne = c.make();
    Schematic run = oneByOne;
    TSchem clipOne, clipRun;
    PasteOneByOne(oneByOne, clipOne, kOffsets, opt);
    ArrayPasteSchem(run, clipRun, kOffsets, opt);
    EXPECT_EQ(run.SchElements, oneByOne.SchElements);
    EXPECT_EQ(run.SchNets, oneByOne.SchNets);
    EXPECT_EQ(run.SchBuses, oneByOne.SchBuses);
    EXPECT_EQ(run.SchPorts, oneByOne.SchPorts);
    EXPECT_EQ(run.SchShapes, oneByOne.SchShapes);
    EXPECT_EQ(run.SchTables, oneByOne.SchTables);
    EXPECT_EQ(run.SchGroups, oneByOne.SchGroups);
    EXPECT_EQ(clipRun, clipOne);
  }
}

TEST(ArrayPasteSchem, LabelsAndNetsOfTouchingCopies) {
  Schematic doc = Chain();
  TSchem clip;
  ArrayPasteSchem(doc, clip, kOffsets, SchOptions{});
  std::vector<std::string> labels, names;
  for (const TElement& e : doc.SchElements)
    if (e.used) labels.push_back(e.label);
  for (const TNet& n : doc.SchNets)
    if (n.used) names.push_back(n.name);
  // The freed slot taken first; "R3" is held by a part without pins, so the first copy takes
  // it; both sections of a copy share one new label.
  EXPECT_EQ(doc.SchElements[5].label, "R3");
  EXPECT_EQ(doc.SchElements[5].y, 40);
  ASSERT_EQ(labels.size(), 5u + 4u * kOffsets.size());
  EXPECT_EQ(labels[6], "R4");
  EXPECT_EQ(labels[7], "DD2");
  EXPECT_EQ(labels[8], "DD2");
  EXPECT_EQ(labels.back(), "DD7");
  // Each copy's net is a net of its own however its wires lie over its neighbour's, and none
  // takes the name a net already bears.
  ASSERT_EQ(names.size(), 2u + kOffsets.size());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const TNet& n : doc.SchNets)
    if (n.used && n.name != "Сеть 2") EXPECT_EQ(n.pinElements.size(), 3u) << n.name;
}

TEST(ArrayPasteSchem, EveryCopysTapEntersTheBusLeftOut) {
  Schematic doc = TapsOntoABus();
  TSchem clip;
  ArrayPasteSchem(doc, clip, kOffsets, SchOptions{});
  const TBus& bus = doc.SchBuses.at(0);
  EXPECT_EQ(bus.memberNets.size(), 1u + kOffsets.size());
  for (std::int32_t m : bus.memberNets) EXPECT_EQ(doc.SchNets.at(m).pinElements.size(), 2u);
}

// Through the document: the saved file and the undo step.
TEST(ArrayPasteSchem, TheDocumentSavesAndUndoesAsAfterOnePasteAfterAnother) {
  vqtest::TempFolder dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeUi ui;
    SchemDocument run, oneByOne;
    for (SchemDocument* d : {&run, &oneByOne}) {
      NewDocument(*d, "1", ui);
      d->Model = c.make();
      d->Options.N_PowerGnd = c.hidePowerGnd;
      ReplaceDocumentUndo(*d);
    }
    ASSERT_TRUE(SaveDocument(run, dir / "before.sxq", ui));
    ArrayPasteDocument(run, kOffsets, ui);
    PasteOneByOne(oneByOne.Model, oneByOne.ClipSchem, kOffsets, oneByOne.Options);
    PushDocumentUndo(oneByOne, ui);
    EXPECT_FALSE(run.DocumentSaved);
    ASSERT_TRUE(SaveDocument(run, dir / "run.sxq", ui));
    ASSERT_TRUE(SaveDocument(oneByOne, dir / "one.sxq", ui));
    EXPECT_EQ(vqtest::ReadBytes(dir / "run.sxq"), vqtest::ReadBytes(dir / "one.sxq"));
    EXPECT_EQ(run.UndoBuffer.entries, oneByOne.UndoBuffer.entries);
    UndoDocument(run, ui);
    ASSERT_TRUE(SaveDocument(run, dir / "undone.sxq", ui));
    EXPECT_EQ(vqtest::ReadBytes(dir / "undone.sxq"), vqtest::ReadBytes(dir / "before.sxq"));
  }
}

}  // namespace
}  // namespace rozararez
