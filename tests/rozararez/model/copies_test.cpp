/*
 * Tests that the record copy functions copy deeply and leave certain destination fields, chiefly
 * marks, as they were. Builder functions make filled source records, and CheckCopy copies one over
 * a differing destination, compares it with the source after putting back the kept fields, then
 * edits the copy to see that the source stays the same. A table runs this for wires, nets, buses,
 * ports, tables, pins and shapes. A last test copies a net and a bus onto themselves.
 */
#include "rozararez/model/copies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/complib.h"

namespace rozararez {
namespace {

// The reference fields are offsets from the seed, 1 to 6 for seed 0 and 11 to 16 for seed 10, so a
// mix-up between fields or between two wires shows in the comparison. The flags are all true to
// contrast with a default destination.
TNLine Wire(int seed) {
  TNLine w;
  w.visited = w.copyMark = w.startCut = w.endCut = w.power = true;
  w.startRef = seed + 1;
  w.endRef = seed + 2;
  w.startSub = seed + 3;
  w.endSub = seed + 4;
  w.startBus = seed + 5;
  w.endBus = seed + 6;
  w.sheet = 2;
  w.startKind = ekPin;
  w.endKind = ekBusEntry;
  w.owner = 7;
  w.set = 8;
  w.index = seed;
  w.points = {{1.5, 2.5, 0}, {1.5, 9.0, 1}};
  return w;
}

TNet Net() {
  TNet n;
  n.used = n.selected = n.mark = n.mergeByName = n.connectPinsByName = true;
  n.currentWire = 1;
  n.currentPoint = 2;
  n.index = 3;
  n.group = 4;
  n.name = "GND";
  n.traceWidth = 1.25;
  n.traceClearance = 0.5;
  n.pinElements = {1, 2};
  n.pinPositions = {0, 3};
  // The stale destination has no pin marks, so these must not arrive in the copy.
  n.pinMarks = {true, true};
  n.wires = {Wire(0), Wire(10)};
  return n;
}

TBus Bus() {
  TBus b;
  b.used = b.selected = b.mark = true;
  b.currentWire = 1;
  b.currentPoint = 2;
  b.index = 3;
  b.reserved = 4;
  b.group = 5;
  b.wires = {Wire(0), Wire(10)};
  b.memberNets = {4, 6};
  // Kept from the destination in the same way as a net's pin marks.
  b.memberMarks = {true, true};
  b.name = "D[0..7]";
  return b;
}

TVia Port() {
  TVia v;
  v.used = v.selected = v.busAttached = v.mark = true;
  v.x = 10.5;
  v.y = -3.0;
  v.sheet = 1;
  v.link = 2;
  v.index = 3;
  v.set = 4;
  v.group = 5;
  v.name = "Port 3";
  return v;
}

// Two columns and one row, with cells indexed by column first. The corners agree with the sizes: 1
// + 60 + 30 = 91 across and 2 + 15 = 17 down.
TPTable Table() {
  TPTable t;
  t.used = t.selected = t.mark = true;
  t.reserved = 1;
  t.alignment = 2;
  t.fontSize = 9;
  t.rotation = 3;
  t.selectedColumn = 1;
  t.selectedRow = 0;
  t.group = 4;
  t.sheet = 5;
  t.fontName = "Arial";
  t.name = "BOM";
  t.fontColor = common::RGB(1, 2, 3);
  t.columnWidths = {60.0, 30.0};
  t.rowHeights = {15.0};
  t.defaultColumnWidth = 60.0;
  t.defaultRowHeight = 15.0;
  t.x1 = 1;
  t.y1 = 2;
  t.x2 = 91;
  t.y2 = 17;
  sheets::TSField cell;
  cell.flag = true;
  cell.fontSize = 9;
  cell.text = "R1";
  cell.fontName = "Arial";
  cell.left = 1;
  cell.right = 61;
  t.cells = {{cell}, {cell}};
  return t;
}

common::TECont Pin() {
  common::TECont p;
  p.used = p.connected = p.attached = p.showName = true;
  p.pinType = 3;
  p.orientation = 2;
  p.padIndex = 1;
  p.net = 4;
  p.x = 1;
  p.length = 10;
  p.name = "~CS";
  p.number = "5";
  return p;
}

common::TPShape Shape() {
  common::TPShape s;
  s.used = s.mark = s.selected = true;
  s.text = "Shape";
  s.kind = 8;
  s.group = 2;
  s.points = {{0, 0}, {5, 5}, {10, 0}};
  return s;
}

// Copies src onto a destination that differs in every field, checks that the destination then
// equals the source except for the fields `keep` puts back from the destination's old value,
// and that changing a string and a point of the copy leaves the source alone.
template <class R>
::testing::AssertionResult CheckCopy(const R& src, R dst, void (*copy)(R&, const R&),
                                     const std::function<void(R&, const R&)>& keep,
                                     const std::function<void(R&)>& change) {
  // Taken before the copy, since the old values of the kept fields are gone from dst if the copy
  // wrongly overwrites them.
  const R before = dst;
  copy(dst, src);
  // Starting from the whole source means a field that is neither copied nor listed in keep makes
  // the comparison fail.
  R expected = src;
  keep(expected, before);
  if (!(dst == expected)) return ::testing::AssertionFailure() << "copy differs";
  const R saved = src;
  // If the copy shared storage with its source, this edit would show up in src.
  change(dst);
  if (!(src == saved)) return ::testing::AssertionFailure() << "source changed with its copy";
  return ::testing::AssertionSuccess();
}

// A destination with every mark clear and one wire more than the source where it has wires.
template <class R>
R StaleDestination() {
  R d{};
  // Records without wires get the plain default value. The test is made at compile time, so the
  // body need not compile for them.
  if constexpr (requires { d.wires; }) {
    // Three wires against the source's two, so the copy must also drop the surplus one.
    d.wires = {TNLine{}, TNLine{}, TNLine{}};
    // The source wires have visited set. Wire 0 therefore fails if the flag is copied, and wire 1
    // fails if it is simply cleared.
    d.wires[1].visited = true;  // kept by the second wire
  }
  return d;
}

// Wires are matched by position. One that had no counterpart in the old destination is expected
// with both flags clear.
void KeepWires(std::vector<TNLine>& expected, const std::vector<TNLine>& before) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expected[i].visited = i < before.size() && before[i].visited;
    expected[i].copyMark = i < before.size() && before[i].copyMark;
  }
}

struct Row {
  const char* kind;
  // Wraps the whole check, so rows for different record types fit in one table and run only in the
  // loop below.
  std::function<::testing::AssertionResult()> check;
};

TEST(DeepCopies, EveryRecordKindKeepsItsListedFields) {
  const std::vector<Row> rows = {
      {"TNLine", [] {
         // The record type is spelled out because it cannot be deduced from a lambda passed for a
         // std::function parameter.
         return CheckCopy<TNLine>(
             Wire(0), StaleDestination<TNLine>(), CopyNLine,
             [](TNLine& e, const TNLine& b) {
               e.visited = b.visited;
               e.copyMark = b.copyMark;
             },
             [](TNLine& d) { d.points[0].x = 99; });
       }},
      {"TNet", [] {
         return CheckCopy<TNet>(
             Net(), StaleDestination<TNet>(), CopyNet,
             [](TNet& e, const TNet& b) {
               // Only the marks stay with the destination. The selected flag of a net is taken
               // from the source.
               e.mark = b.mark;
               e.pinMarks = b.pinMarks;
               KeepWires(e.wires, b.wires);
             },
             [](TNet& d) {
               d.name += "x";
               d.wires[1].points[1].y = 0;
               d.pinElements.push_back(9);
             });
       }},
      {"TBus", [] {
         return CheckCopy<TBus>(
             Bus(), StaleDestination<TBus>(), CopyBus,
             [](TBus& e, const TBus& b) {
               e.mark = b.mark;
               e.memberMarks = b.memberMarks;
               KeepWires(e.wires, b.wires);
             },
             [](TBus& d) {
               d.name += "x";
               d.wires[0].points.clear();
               d.memberNets[0] = 0;
             });
       }},
      {"TVia", [] {
         return CheckCopy<TVia>(
             Port(), TVia{}, CopyVia, [](TVia& e, const TVia& b) { e.mark = b.mark; },
             [](TVia& d) { d.name = "other"; });
       }},
      {"TPTable", [] {
         TPTable stale;
         // The source selects column 1 and row 0. With -1 in both, a selection copied by mistake
         // is noticed.
         stale.selectedColumn = stale.selectedRow = -1;
         return CheckCopy<TPTable>(
             Table(), stale, CopyPTable,
             [](TPTable& e, const TPTable& b) {
               // Unlike nets and buses, a table keeps its own selected flag along with the
               // selected cell.
               e.selected = b.selected;
               e.mark = b.mark;
               e.selectedColumn = b.selectedColumn;
               e.selectedRow = b.selectedRow;
             },
             [](TPTable& d) {
               d.cells[0][0].text = "C1";
               d.columnWidths[0] = 1;
               d.name.clear();
             });
       }},
      {"TECont", [] {
         return CheckCopy<common::TECont>(
             Pin(), common::TECont{}, common::CopyECont,
             [](common::TECont& e, const common::TECont& b) { e.connected = b.connected; },
             [](common::TECont& d) { d.name = "CS"; });
       }},
      {"TPShape", [] {
         return CheckCopy<common::TPShape>(
             Shape(), common::TPShape{}, common::CopyPShape,
             [](common::TPShape& e, const common::TPShape& b) { e.mark = b.mark; },
             [](common::TPShape& d) { d.points[2].y = 4; });
       }},
  };
  for (const Row& r : rows) EXPECT_TRUE(r.check()) << r.kind;
}

// With source and destination the same object, a copy that cleared the destination first would
// lose its own wires. The kept marks must survive too, so the result is compared with a freshly
// built record.
TEST(DeepCopies, CopyOntoItselfChangesNothing) {
  TNet n = Net();
  CopyNet(n, n);
  EXPECT_EQ(n, Net());
  TBus b = Bus();
  CopyBus(b, b);
  EXPECT_EQ(b, Bus());
}

}  // namespace
}  // namespace rozararez
