#include <gtest/gtest.h>

#include <algorithm>

#include "rozararez/files/schem.h"
#include "rozararez/model/arrays.h"
#include "tests/rozararez/files/schem_fixture.h"

namespace rozararez {
namespace {

using fixtures::AddBusWithPort;
using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

// Two-pin part: pin 0 ends at the element's origin (pointing -x), pin 1 20 units right of it.
int Part(Schematic& doc, double x, double y, const std::string& label, int sheet = 0) {
  return AddElement(doc, x, y, {PinEndingAt(0, 0, 0), PinEndingAt(20, 0, 2)}, label, sheet);
}

std::vector<int> UsedNets(const Schematic& doc) {
  std::vector<int> r;
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used) r.push_back(static_cast<int>(i));
  return r;
}

int UsedCount(const std::vector<TElement>& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const TElement& e) { return e.used; }));
}

double MaxWireX(const TNet& n) {
  double m = -1e9;
  for (const TNLine& w : n.wires)
    for (const TWirePoint& p : w.points) m = std::max(m, p.x);
  return m;
}

void SelectAll(Schematic& doc) {
  for (TElement& e : doc.SchElements) e.selected = e.used;
  for (TNet& n : doc.SchNets) n.selected = n.used;
  for (TBus& b : doc.SchBuses) b.selected = b.used;
  for (TVia& p : doc.SchPorts) p.selected = p.used;
}

TEST(MergeSchem, RestoreIntoAnEmptyModelRenamesNothing) {
  Schematic doc = testdoc::EveryKind();
  // A second bus of the same name on the other sheet: the two meet only through ports of one
  // name, so restoring must not rename either of them.
  const fixtures::BusWithPort other = AddBusWithPort(doc, 0, 100, 0, 120, "DATA[0..7]", 0);
  doc.SchPorts[other.port].name = "Other";
  TSchem schem;
  StoreSchem(schem, doc);
  Schematic live;
  RestoreSchem(live, schem, true);
  std::vector<std::string> labels, netNames, busNames;
  std::vector<std::int32_t> sheets;
  for (const TElement& e : live.SchElements) {
    labels.push_back(e.label);
    sheets.push_back(e.sheet);
  }
  for (const TNet& n : live.SchNets) netNames.push_back(n.name);
  for (const TBus& b : live.SchBuses) busNames.push_back(b.name);
  EXPECT_EQ(labels, (std::vector<std::string>{"D1", "D2", "GND1"}));
  EXPECT_EQ(sheets, (std::vector<std::int32_t>{0, 0, PowerGndSheet(1)}));
  EXPECT_EQ(netNames, (std::vector<std::string>{"N1", "GND"}));
  EXPECT_EQ(busNames, (std::vector<std::string>{"DATA[0..7]", "DATA[0..7]"}));
  EXPECT_EQ(live.SchShapes.at(0).sheet, 1);
  EXPECT_EQ(live.SchTables.at(0).sheet, 1);
  EXPECT_EQ(live.SheetNames, doc.SheetNames);
  EXPECT_EQ(live.CurSheet, 1);
  // The group keeps its two members, renumbered to its new slot.
  ASSERT_EQ(live.SchGroups.size(), 1u);
  EXPECT_EQ(live.SchElements[0].group, 0);
  EXPECT_EQ(live.SchPorts[0].group, 0);

  // Pasting the same bus next to them makes its name unique.
  live.CurSheet = 0;
  for (TBus& b : live.SchBuses) b.selected = false;
  live.SchBuses[1].selected = true;
  TSchem clip;
  CopySelectionToSchem(clip, live);
  PasteSchem(live, clip, SchOptions{});
  ASSERT_EQ(live.SchBuses.size(), 3u);
  EXPECT_NE(live.SchBuses[2].name, "DATA[0..7]");
  EXPECT_EQ(live.SchBuses[2].name.rfind("Шина ", 0), 0u) << live.SchBuses[2].name;
}

TEST(MergeSchem, CopyOfANetOverTwoSheetsKeepsTheCurrentSheetOnly) {
  Schematic doc;
  doc.SheetNames = {"1", "2"};
  const int a = Part(doc, 10, 10, "R1");
  const int b = Part(doc, 60, 10, "R2");
  const int c = Part(doc, 10, 60, "R3", 1);
  const int d = Part(doc, 60, 60, "R4", 1);
  const int n = AddNet(doc, {{a, 1}, {b, 0}});
  // The same net continues on sheet 2 between two more pins.
  TNet& net = doc.SchNets[n];
  TNLine w = fixtures::PinToPinWire(doc, c, 1, d, 0, 1);
  w.index = 1;
  w.owner = n;
  net.wires.push_back(w);
  net.pinElements.insert(net.pinElements.begin(), c);  // the dropped wire's pins come first
  net.pinPositions.insert(net.pinPositions.begin(), 1);
  net.pinElements.push_back(d);
  net.pinPositions.push_back(0);
  doc.SchNets[n].selected = true;
  doc.SchElements[a].selected = doc.SchElements[b].selected = true;

  TSchem clip;
  CopySelectionToSchem(clip, doc);
  ASSERT_EQ(clip.nets.size(), 1u);
  ASSERT_EQ(clip.nets[0].wires.size(), 1u);
  EXPECT_EQ(clip.nets[0].wires[0].sheet, 0);
  EXPECT_EQ(clip.nets[0].pinElements, (std::vector<std::int32_t>{a, b}));
  EXPECT_EQ(clip.elements.size(), 2u);  // the parts of sheet 2 are not selected anyway
  EXPECT_EQ(doc.SchNets[n].wires.size(), 2u);  // the live net is untouched
}

TEST(MergeSchem, CopyOfABusOverTwoSheetsKeepsTheEntriesOnTheirWire) {
  // The bus's first wire lies on sheet 2; the net on sheet 1 enters its second wire, which is
  // the copy's first.
  Schematic doc;
  doc.SheetNames = {"1", "2"};
  const fixtures::BusWithPort bp = AddBusWithPort(doc, 60, 30, 60, 90, "A[0..3]", 1);
  TNLine second = doc.SchBuses[bp.bus].wires[0];
  second.sheet = 0;
  second.endKind = ekPin;  // attached to nothing
  second.index = 1;
  doc.SchBuses[bp.bus].wires.push_back(second);
  const int a = AddElement(doc, 10, 50, {PinEndingAt(20, 0, 2)}, "R1");
  const int n = AddNet(doc, {{a, 0}}, "X");
  TNLine entry;
  entry.startKind = ekPin;
  entry.startRef = a;
  entry.endKind = ekBusEntry;
  entry.endBus = bp.bus;
  entry.endRef = 1;
  entry.endSub = 1;
  entry.points = {{30, 50, 0}, {60, 50, 0}};
  doc.SchNets[n].wires.push_back(entry);
  doc.SchElements[a].selected = doc.SchNets[n].selected = doc.SchBuses[bp.bus].selected = true;

  TSchem clip;
  CopySelectionToSchem(clip, doc);
  ASSERT_EQ(clip.buses.size(), 1u);
  ASSERT_EQ(clip.buses[0].wires.size(), 1u);
  EXPECT_EQ(clip.buses[0].wires[0].sheet, 0);
  EXPECT_EQ(clip.buses[0].wires[0].index, 0);
  ASSERT_EQ(clip.nets.at(0).wires.size(), 1u);
  EXPECT_EQ(clip.nets[0].wires[0].endRef, 0);
  EXPECT_TRUE(clip.ports.empty());  // the port of sheet 2 is not copied
}

TEST(MergeSchem, PastedWireLosesTheStretchToAnElementNotCopied) {
  Schematic doc;
  doc.SheetNames = {"1"};
  const int a = Part(doc, 10, 10, "D1");
  const int b = Part(doc, 90, 10, "D2");
  const int c = AddElement(doc, 60, 50, {PinEndingAt(0, 0, 3)}, "D3");
  const int n = AddNet(doc, {{a, 1}, {b, 0}}, "N1");
  // A branch from the third part's pin onto the middle of the first wire.
  TNLine tap;
  tap.startKind = ekPin;
  tap.startRef = c;
  tap.startSub = 0;
  tap.endKind = ekNetWire;
  tap.endRef = 0;
  tap.endSub = 1;
  tap.owner = n;
  tap.index = 1;
  tap.points = {{60, 50, 0}, {60, 10, 1}};
  doc.SchNets[n].wires.push_back(tap);
  doc.SchNets[n].pinElements.push_back(c);
  doc.SchNets[n].pinPositions.push_back(0);
  doc.SchElements[a].selected = doc.SchElements[c].selected = true;
  doc.SchNets[n].selected = true;

  TSchem clip;
  CopySelectionToSchem(clip, doc);
  PasteSchem(doc, clip, SchOptions{});
  const std::vector<int> nets = UsedNets(doc);
  ASSERT_EQ(nets.size(), 2u);
  const TNet& pasted = doc.SchNets[nets[1]];
  EXPECT_NE(pasted.name, "N1");
  // Shifted by 10: the stretch from the junction (70, 20) to the missing part (100, 20) is gone.
  EXPECT_EQ(MaxWireX(pasted), 70);
  ASSERT_EQ(pasted.pinElements.size(), 2u);
  for (std::int32_t e : pasted.pinElements) {
    EXPECT_NE(e, a);
    EXPECT_NE(e, b);
    EXPECT_NE(e, c);
  }
  EXPECT_EQ(MaxWireX(doc.SchNets[n]), 90);  // the original keeps its wire
}

TEST(MergeSchem, PastedBusEntryStaysOnlyWhereTheBusStillIs) {
  for (const bool otherSheet : {false, true}) {
    Schematic doc;
    doc.SheetNames = {"1", "2"};
    const fixtures::BusWithPort bp = AddBusWithPort(doc, 60, 30, 60, 90, "A[0..3]");
    const int a = AddElement(doc, 10, 50, {PinEndingAt(20, 0, 2)}, "R1");
    const int n = AddNet(doc, {{a, 0}}, "X");
    TNLine entry;
    entry.startKind = ekPin;
    entry.startRef = a;
    entry.endKind = ekBusEntry;
    entry.endBus = bp.bus;
    entry.endRef = 0;
    entry.endSub = 1;
    entry.owner = n;
    entry.points = {{30, 50, 0}, {60, 50, 0}};
    doc.SchNets[n].wires.push_back(entry);
    doc.SchBuses[bp.bus].memberNets = {n};
    doc.SchElements[a].selected = true;
    doc.SchNets[n].selected = true;

    TSchem clip;
    CopySelectionToSchem(clip, doc);
    if (otherSheet) doc.CurSheet = 1;
    // Paste 20 units down so the pasted entry still meets the bus.
    MergeSchem(doc, clip, MergeMode::Paste, 0, 20, SchOptions{});
    const std::vector<int> nets = UsedNets(doc);
    if (!otherSheet) {
      ASSERT_EQ(nets.size(), 2u);
      const TNet& pasted = doc.SchNets[nets[1]];
      ASSERT_EQ(pasted.wires.size(), 1u);
      EXPECT_EQ(pasted.wires[0].endKind, ekBusEntry);
      EXPECT_EQ(pasted.wires[0].endBus, bp.bus);
      const std::vector<std::int32_t>& members = doc.SchBuses[bp.bus].memberNets;
      EXPECT_NE(std::find(members.begin(), members.end(), nets[1]), members.end());
    } else {
      // The bus is on another sheet: the entry's stretch is cut, which takes the whole wire.
      int wiresThere = 0;
      for (int i : nets)
        for (const TNLine& w : doc.SchNets[i].wires) wiresThere += w.sheet == 1 ? 1 : 0;
      EXPECT_EQ(wiresThere, 0);
      EXPECT_EQ(doc.SchElements.at(1).sheet, 1);  // the part itself is pasted
      EXPECT_EQ(doc.SchBuses[bp.bus].memberNets, std::vector<std::int32_t>{n});
    }
  }
}

TEST(MergeSchem, EachPasteLandsTenUnitsFurther) {
  Schematic doc;
  doc.SheetNames = {"1"};
  const int a = Part(doc, 10, 10, "R1");
  doc.SchElements[a].selected = true;
  TSchem clip;
  CopySelectionToSchem(clip, doc);
  PasteSchem(doc, clip, SchOptions{});
  PasteSchem(doc, clip, SchOptions{});
  ASSERT_EQ(UsedCount(doc.SchElements), 3);
  EXPECT_EQ(doc.SchElements[1].x, 20);
  EXPECT_EQ(doc.SchElements[1].y, 20);
  EXPECT_EQ(doc.SchElements[2].x, 30);
  EXPECT_EQ(doc.SchElements[2].y, 30);
  EXPECT_FALSE(doc.SchElements[a].selected);  // a paste starts from no selection
  EXPECT_TRUE(doc.SchElements[2].selected);
  // Every label stays distinct.
  EXPECT_NE(doc.SchElements[1].label, doc.SchElements[2].label);
  EXPECT_NE(doc.SchElements[1].label, "R1");
}

// A paste looks up free slots, labels and names as the live arrays hold them: the freed slot of
// each kind is taken before a new one, and what a freed object was called is free again.
TEST(MergeSchem, APasteTakesFreedSlotsAndFreedNames) {
  Schematic doc;
  doc.SheetNames = {"1"};
  const int r1 = Part(doc, 10, 10, "R1");
  const int r2 = Part(doc, 10, 40, "R2");
  Part(doc, 10, 70, "R3");
  const int net = AddNet(doc, {{r1, 0}, {r1, 1}}, "A");
  const int gone = AddNet(doc, {}, "Сеть 0");
  AddNet(doc, {}, "Сеть 1");
  const fixtures::BusWithPort bus = AddBusWithPort(doc, 100, 0, 100, 30, "D");
  const fixtures::BusWithPort goneBus = AddBusWithPort(doc, 140, 0, 140, 30, "E");
  doc.SchElements[r2].used = false;
  doc.SchNets[gone].used = false;
  doc.SchBuses[goneBus.bus].used = false;
  doc.SchPorts[goneBus.port].used = false;
  doc.SchElements[r1].selected = doc.SchNets[net].selected = true;
  doc.SchBuses[bus.bus].selected = doc.SchPorts[bus.port].selected = true;
  TSchem clip;
  CopySelectionToSchem(clip, doc);
  PasteSchem(doc, clip, SchOptions{});
  ASSERT_TRUE(doc.SchElements[r2].used);
  EXPECT_EQ(doc.SchElements[r2].label, "R2");
  ASSERT_TRUE(doc.SchNets[gone].used);
  EXPECT_EQ(doc.SchNets[gone].name, "Сеть 0");
  // The pasted bus meets the original through its port of the same name and joins it; its port
  // stays, in the freed slot.
  EXPECT_TRUE(doc.SchPorts[goneBus.port].used);
}

TEST(MergeSchem, ClashingSectionsOfOnePackageShareTheNewLabel) {
  Schematic doc;
  doc.SheetNames = {"1"};
  for (const char* suffix : {"1", "2"}) {
    const int e = Part(doc, 10, 10, "DD1");
    doc.SchElements[e].multiSection = true;
    doc.SchElements[e].sectionSuffix = suffix;
  }
  Part(doc, 50, 10, "R1");
  Part(doc, 50, 50, "DD2");  // taken: the new label must pass over it
  SelectAll(doc);
  doc.SchElements[3].selected = false;
  TSchem clip;
  CopySelectionToSchem(clip, doc);
  PasteSchem(doc, clip, SchOptions{});
  ASSERT_EQ(UsedCount(doc.SchElements), 7);
  EXPECT_EQ(doc.SchElements[4].label, "DD3");
  EXPECT_EQ(doc.SchElements[5].label, "DD3");
  EXPECT_EQ(doc.SchElements[6].label, "R2");
  EXPECT_EQ(doc.SchElements[5].sectionSuffix, "2");
}

TEST(MergeSchem, GroupsWhoseIdsCrossTheirNewSlotsStayApart) {
  // Group id 1 is merged first and takes slot 0, group id 0 takes slot 1: the member renumbered
  // to 0 must not be taken again by the second group.
  TSchem schem;
  schem.sheetNames = {"1"};
  for (std::int32_t id : {1, 0}) {
    TSchGroup g;
    g.used = true;
    g.id = id;
    schem.groups.push_back(g);
  }
  for (std::int32_t i = 0; i < 2; ++i) {
    TElement e;
    e.used = true;
    e.index = i;
    e.group = i == 0 ? 1 : 0;
    e.label = "R" + std::to_string(i + 1);
    e.pins.resize(1);
    e.pins[0].used = true;
    e.pins[0].net = -1;
    schem.elements.push_back(e);
  }
  Schematic live;
  RestoreSchem(live, schem, false);
  ASSERT_EQ(live.SchElements.size(), 2u);
  EXPECT_EQ(live.SchElements[0].group, 0);
  EXPECT_EQ(live.SchElements[1].group, 1);
  ASSERT_EQ(live.SchGroups.size(), 2u);
  EXPECT_TRUE(live.SchGroups[0].used);
  EXPECT_TRUE(live.SchGroups[1].used);
}

TEST(MergeSchem, ArrayPastePlacesEveryCopyFromTheOriginal) {
  Schematic doc;
  doc.SheetNames = {"1"};
  const int a = Part(doc, 10, 10, "R1");
  const int b = Part(doc, 60, 10, "R2");
  const int n = AddNet(doc, {{a, 1}, {b, 0}}, "N");
  SelectAll(doc);
  TSchem clip;
  ArrayPasteSchem(doc, clip, {{0, 40}, {0, 80}, {100, 0}}, SchOptions{});
  ASSERT_EQ(UsedCount(doc.SchElements), 8);
  const std::vector<std::pair<double, double>> want = {{10, 50}, {60, 50}, {10, 90}, {60, 90},
                                                       {110, 10}, {160, 10}};
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(doc.SchElements[k + 2].x, want[k].first) << k;
    EXPECT_EQ(doc.SchElements[k + 2].y, want[k].second) << k;
  }
  // Each copy has its own net joining its own two parts.
  const std::vector<int> nets = UsedNets(doc);
  ASSERT_EQ(nets.size(), 4u);
  for (std::size_t k = 1; k < nets.size(); ++k) {
    const TNet& net = doc.SchNets[nets[k]];
    EXPECT_NE(net.name, doc.SchNets[n].name);
    ASSERT_EQ(net.pinElements.size(), 2u);
    EXPECT_EQ(doc.SchElements[net.pinElements[0]].y, doc.SchElements[net.pinElements[1]].y);
    EXPECT_EQ(net.wires.at(0).points.front().y, doc.SchElements[net.pinElements[0]].y);
  }
  // The clipboard is back where the objects were copied from.
  EXPECT_EQ(clip.elements.at(0).x, 10);
  EXPECT_EQ(clip.elements.at(0).y, 10);
}

TEST(MergeSchem, RestoreTwiceGivesTheSameSnapshot) {
  // Undo after undo must not drift: a restored document stored again is a fixpoint.
  Schematic doc = testdoc::EveryKind();
  TSchem first;
  StoreSchem(first, doc);
  Schematic live;
  RestoreSchem(live, first, true);
  TSchem second;
  StoreSchem(second, live);
  RestoreSchem(live, second, true);
  TSchem third;
  StoreSchem(third, live);
  EXPECT_EQ(third, second);
}

TEST(CopyElement, DeepCopyKeepsTheMarkAndNumbersThePins) {
  TElement src;
  src.used = true;
  src.mark = true;
  src.label = "U1";
  src.pins.resize(2);
  src.pins[0].used = src.pins[1].used = true;
  src.pins[0].padIndex = 1;
  src.pins[1].padIndex = 2;
  src.pattern.pads.resize(4);  // slot 0 unused, the last one closes the list
  src.pattern.pads[3].number = -1;
  src.pattern.pads[1].number = 1;
  src.pattern.pads[1].numberText = "A";
  src.pattern.pads[2].number = 2;
  src.pattern.pads[2].numberText = "B";
  TElement dst;
  dst.pins.resize(1);
  dst.pins[0].connected = true;
  CopyElement(dst, src);
  EXPECT_FALSE(dst.mark);
  EXPECT_EQ(dst.label, "U1");
  ASSERT_EQ(dst.pins.size(), 2u);
  EXPECT_TRUE(dst.pins[0].connected);
  EXPECT_FALSE(dst.pins[1].connected);
  EXPECT_EQ(dst.pins[0].number, "A");
  EXPECT_EQ(dst.pins[1].number, "B");
  src.pins[0].name = "changed";
  EXPECT_TRUE(dst.pins[0].name.empty());
}

}  // namespace
}  // namespace rozararez
