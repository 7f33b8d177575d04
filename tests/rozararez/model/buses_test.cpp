/*
 * Checks that edits of a bus keep its wires, its member nets and the net wires that end on it
 * consistent. The helpers build a bus from wires and hang net entries on its stretches; a test
 * then makes one edit and follows the references through it. Those references are plain indexes of
 * bus, wire and stretch, so removing, swapping, splitting or simplifying wires has to renumber
 * them. A wire attached to another wire of its bus must name an earlier one. Drawing, hit testing
 * and deletion are also checked to keep to the current sheet.
 */
#include "rozararez/model/buses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/wires.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

// A used bus with no wires, built as NewBus builds it.
int Bus(Schematic& doc) {
  const SchOptions opt;
  return NewBus(doc, opt);
}

// `ref` is the index of the wire or port the end sits on. `sub` names a stretch by its later
// point: stretch 1 runs from points[0] to points[1], so 0 names none. The defaults describe a free
// end.
struct End {
  int kind = ekFree, ref = -1, sub = -1;
};

// Appends a bus wire through the points (bend flags from the geometry) with the two ends.
int BusWire(Schematic& doc, int bus, std::vector<TWirePoint> points, End start = {},
            End end = {}, int sheet = 0) {
  TNLine w = CreateWire(0);
  w.points = std::move(points);
  w.startKind = start.kind;
  w.startRef = start.ref;
  w.startSub = start.sub;
  w.endKind = end.kind;
  w.endRef = end.ref;
  w.endSub = end.sub;
  w.sheet = sheet;
  return AppendBusWire(doc, bus, w);
}

// A net with one wire from (x, y - 10) down onto segment `sub` of bus wire `ref` at (x, y).
int Entry(Schematic& doc, int bus, int ref, int sub, double x, double y, int net = -1) {
  // A negative `net` makes a new net. Passing an existing one gives that net a further wire, which
  // is how a test gets one net entering a bus twice.
  if (net < 0) {
    const SchOptions opt;
    net = NewNet(doc, opt);
  }
  TNLine w = CreateWire(0);
  // The flag belongs to the stretch that ends at the point: 1 for vertical, 0 for horizontal. The
  // entry comes straight down, so its last point has 1.
  w.points = {{x, y - 10, 0}, {x, y, 1}};
  w.endKind = ekBusEntry;
  w.endRef = ref;
  w.endSub = sub;
  w.endBus = bus;
  AddWireToNet(doc, net, w);
  // Membership is a list on the bus, separate from the wire's end fields, so both are set here.
  // Adding a net that is already a member leaves one entry.
  AddBusMember(doc, bus, net);
  return net;
}

const TNLine& NetWire(const Schematic& doc, int net, int i = 0) {
  return doc.SchNets[net].wires[i];
}

TEST(BusRecord, CreateNamesAndReusesSlots) {
  Schematic doc;
  const SchOptions opt;
  EXPECT_EQ(NewBus(doc, opt), 0);
  EXPECT_EQ(NewBus(doc, opt), 1);
  const TBus& b = doc.SchBuses[1];
  EXPECT_TRUE(b.used);
  EXPECT_EQ(b.index, 1);
  EXPECT_EQ(b.group, -1);
  EXPECT_EQ(b.currentWire, -1);
  EXPECT_EQ(b.currentPoint, -1);
  EXPECT_EQ(b.name, "Шина 1");
  // A marker value that neither ClearBus nor the reuse of the slot by NewBus may wipe.
  doc.SchBuses[0].reserved = 7;
  ClearBus(doc.SchBuses[0]);
  EXPECT_FALSE(doc.SchBuses[0].used);
  EXPECT_EQ(NewBus(doc, opt), 0);
  EXPECT_EQ(doc.SchBuses[0].reserved, 7);  // the working set is the pass's own
}

TEST(BusWires, RemoveWithAndWithoutRenumberingEntries) {
  for (const bool renumber : {false, true}) {
    Schematic doc;
    const int bus = Bus(doc);
    for (int i = 0; i < 4; ++i) BusWire(doc, bus, {{0, i * 10.0, 0}, {50, i * 10.0, 0}});
    doc.SchBuses[bus].wires[3].startKind = ekBusWire;
    doc.SchBuses[bus].wires[3].startRef = 2;
    doc.SchBuses[bus].wires[3].startSub = 1;
    const int net = Entry(doc, bus, 3, 1, 20, 30);
    // Wire 1 goes, so wires 2 and 3 become 1 and 2. The joint inside the bus follows in both runs,
    // from 2 to 1. The net's entry moves from 3 to 2 only when renumbering is asked for; otherwise
    // the caller has to deal with it.
    RemoveBusWire(doc, bus, 1, renumber);
    const TBus& b = doc.SchBuses[bus];
    ASSERT_EQ(b.wires.size(), 3u);
    EXPECT_EQ(b.wires[2].index, 2);
    EXPECT_EQ(b.wires[2].startRef, 1);
    EXPECT_EQ(NetWire(doc, net).endRef, renumber ? 2 : 3);
  }
}

TEST(BusWires, OrderSwapsAWireAttachedToALaterOne) {
  Schematic doc;
  const int bus = Bus(doc);
  for (int i = 0; i < 4; ++i) BusWire(doc, bus, {{0, i * 10.0, 0}, {50, i * 10.0, 0}});
  TBus& b = doc.SchBuses[bus];
  // Wire 0 hanging on wire 3 breaks the rule that a joint names an earlier wire, and this is what
  // OrderBusWires has to mend.
  b.wires[0].startKind = ekBusWire;
  b.wires[0].startRef = 3;
  b.wires[0].startSub = 1;
  const int onFirst = Entry(doc, bus, 0, 1, 20, 0);
  const int onLast = Entry(doc, bus, 3, 1, 20, 30);
  OrderBusWires(doc, bus);
  const TBus& o = doc.SchBuses[bus];
  // Wires 0 and 3 trade places, so the one at y = 30 now comes first. The joint turns from 0 on 3
  // into 3 on 0, and the two net entries trade their references in the same way.
  EXPECT_DOUBLE_EQ(o.wires[0].points[0].y, 30.0);
  EXPECT_EQ(o.wires[3].startKind, ekBusWire);
  EXPECT_EQ(o.wires[3].startRef, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(o.wires[i].index, i);
  EXPECT_EQ(NetWire(doc, onFirst).endRef, 3);
  EXPECT_EQ(NetWire(doc, onLast).endRef, 0);
}

TEST(BusWires, SplitBySetNumbersInFirstOccurrenceOrder) {
  Schematic doc;
  const SchOptions opt;
  const int bus = Bus(doc);
  // Set 5 is met first and keeps the old bus, 7 goes to bus 1 and 9 to bus 2. Wires 0, 1 and 3
  // stay and close up to 0, 1 and 2.
  const std::vector<int> sets = {5, 5, 7, 5, 9};
  for (int i = 0; i < 5; ++i) BusWire(doc, bus, {{0, i * 10.0, 0}, {50, i * 10.0, 0}});
  TBus& b = doc.SchBuses[bus];
  for (int i = 0; i < 5; ++i) b.wires[i].set = sets[i];
  b.wires[3].startKind = ekBusWire;  // wire 3 hangs on wire 1
  b.wires[3].startRef = 1;
  b.wires[3].startSub = 1;
  b.name = "DATA";
  const int onlyMoved = Entry(doc, bus, 2, 1, 20, 20);
  const int both = Entry(doc, bus, 3, 1, 20, 30);
  // A second wire for the same net, on a wire of set 9 while its first is on set 5. The net must
  // end up a member of both buses.
  Entry(doc, bus, 4, 1, 20, 40, both);

  SplitBus(doc, bus, opt);
  ASSERT_EQ(doc.SchBuses.size(), 3u);
  // Looked up again because the bus list grows from one to three in the split, which can leave the
  // earlier reference `b` dangling.
  const TBus& kept = doc.SchBuses[bus];
  ASSERT_EQ(kept.wires.size(), 3u);
  EXPECT_DOUBLE_EQ(kept.wires[2].points[0].y, 30.0);
  EXPECT_EQ(kept.wires[2].startRef, 1);
  EXPECT_EQ(kept.name, "DATA");
  EXPECT_EQ(kept.memberNets, std::vector<std::int32_t>{both});
  EXPECT_DOUBLE_EQ(doc.SchBuses[1].wires.at(0).points[0].y, 20.0);
  EXPECT_DOUBLE_EQ(doc.SchBuses[2].wires.at(0).points[0].y, 40.0);
  EXPECT_EQ(doc.SchBuses[1].name, "Шина 1");
  EXPECT_EQ(doc.SchBuses[1].memberNets, std::vector<std::int32_t>{onlyMoved});
  EXPECT_EQ(doc.SchBuses[2].memberNets, std::vector<std::int32_t>{both});
  EXPECT_EQ(NetWire(doc, onlyMoved).endBus, 1);
  EXPECT_EQ(NetWire(doc, onlyMoved).endRef, 0);
  EXPECT_EQ(NetWire(doc, both, 0).endBus, bus);
  // The entry on former wire 3 follows it to index 2, while the one on wire 2 becomes an entry on
  // wire 0 of the new bus.
  EXPECT_EQ(NetWire(doc, both, 0).endRef, 2);
  EXPECT_EQ(NetWire(doc, both, 1).endBus, 2);
}

TEST(BusWires, PruneKeepsOnlyNetsWithAnEntry) {
  Schematic doc;
  const int bus = Bus(doc);
  BusWire(doc, bus, {{0, 0, 0}, {50, 0, 0}});
  const int in = Entry(doc, bus, 0, 1, 20, 0);
  const SchOptions opt;
  const int out = NewNet(doc, opt);
  AddBusMember(doc, bus, out);
  // 99 names no net at all; pruning has to drop such an index as well as a real net without an
  // entry.
  AddBusMember(doc, bus, 99);
  PruneBusMembers(doc, bus);
  EXPECT_EQ(doc.SchBuses[bus].memberNets, std::vector<std::int32_t>{in});
}

// A bus wire S from (0, 0) to (100, 0), wire 1 from S's segment at x = 30 downwards and wire 2
// from x = 70 downwards; entries at x = 10, 50 and 90.
struct CutFixture {
  Schematic doc;
  int bus = -1;
  int left = -1, middle = -1, right = -1;
  explicit CutFixture(bool joints = true) {
    bus = Bus(doc);
    BusWire(doc, bus, {{0, 0, 0}, {100, 0, 0}});
    if (joints) {
      BusWire(doc, bus, {{30, 0, 0}, {30, 40, 1}}, {ekBusWire, 0, 1});
      BusWire(doc, bus, {{70, 0, 0}, {70, 40, 1}}, {ekBusWire, 0, 1});
    }
    left = Entry(doc, bus, 0, 1, 10, 0);
    middle = Entry(doc, bus, 0, 1, 50, 0);
    right = Entry(doc, bus, 0, 1, 90, 0);
  }
  void Cut(double x) {
    // DeleteBusLine takes wire and stretch from the bus's current fields, as a hit test leaves
    // them. The coordinates passed only tell where along that stretch the click fell.
    doc.SchBuses[bus].currentWire = 0;
    doc.SchBuses[bus].currentPoint = 1;
    DeleteBusLine(doc, bus, x, 0);
  }
  // No bus-wire end names anything but an earlier wire, no entry a wire that is not there.
  void ExpectNoDangling() const {
    const TBus& b = doc.SchBuses[bus];
    const int n = static_cast<int>(b.wires.size());
    for (int i = 0; i < n; ++i) {
      const TNLine& w = b.wires[i];
      if (w.startKind == ekBusWire) {
        // Compared with i and not with the wire count: a joint naming a later wire is as wrong as
        // one naming a missing wire.
        EXPECT_LT(w.startRef, i);
      }
      if (w.endKind == ekBusWire) {
        EXPECT_LT(w.endRef, i);
      }
    }
    for (const TNet& net : doc.SchNets)
      for (const TNLine& w : net.wires)
        if (w.endKind == ekBusEntry && w.endBus == bus) {
          EXPECT_LT(w.endRef, n);
        }
  }
};

TEST(DeleteBusLine, BetweenTwoJointsTheOuterStretchesJoinTheirWires) {
  CutFixture f;
  // The click lies between the joints at 30 and 70, so that stretch goes and takes the entry at 50
  // with it. The rest, 0 to 30 and 70 to 100, is joined to wires 1 and 2, which become 0 and 1
  // once the cut wire is gone.
  f.Cut(50);
  const TBus& b = f.doc.SchBuses[f.bus];
  ASSERT_EQ(b.wires.size(), 2u);
  // The left stretch now starts wire 0 (the former wire 1): (0, 0) - (30, 0) - (30, 40).
  EXPECT_EQ(b.wires[0].points.size(), 3u);
  EXPECT_DOUBLE_EQ(b.wires[0].points[0].x, 0.0);
  EXPECT_EQ(b.wires[0].startKind, ekFree);
  EXPECT_DOUBLE_EQ(b.wires[1].points[0].x, 100.0);
  EXPECT_TRUE(f.doc.SchNets[f.middle].wires.empty());
  EXPECT_EQ(NetWire(f.doc, f.left).endRef, 0);
  EXPECT_EQ(NetWire(f.doc, f.right).endRef, 1);
  EXPECT_DOUBLE_EQ(NetWire(f.doc, f.right).points.back().x, 90.0);
  f.ExpectNoDangling();
}

TEST(DeleteBusLine, WithoutJointsTheWireAndAllEntriesGo) {
  CutFixture f(false);
  // With no joint to stop at, the cut runs to both ends of the wire, so the entries at 10 and 90
  // go along with the one at 50.
  f.Cut(50);
  EXPECT_TRUE(f.doc.SchBuses[f.bus].wires.empty());
  for (int n : {f.left, f.middle, f.right}) EXPECT_TRUE(f.doc.SchNets[n].wires.empty());
}

TEST(DeleteBusLine, JointsOnlyAfterTheClick) {
  CutFixture f;
  // The nearest joint is at 30, so 0 to 30 goes with its entry at 10. The part from 30 to 100
  // survives, still carrying the second joint at 70 and the entries at 50 and 90.
  f.Cut(20);
  const TBus& b = f.doc.SchBuses[f.bus];
  ASSERT_EQ(b.wires.size(), 2u);
  EXPECT_TRUE(f.doc.SchNets[f.left].wires.empty());
  EXPECT_FALSE(f.doc.SchNets[f.middle].wires.empty());
  EXPECT_FALSE(f.doc.SchNets[f.right].wires.empty());
  // (30, 40) - (30, 0) - (100, 0): the right part joined the first joint's wire at its start.
  const TNLine& w = b.wires[0];
  EXPECT_DOUBLE_EQ(w.points.front().x, 100.0);
  EXPECT_DOUBLE_EQ(w.points.back().y, 40.0);
  f.ExpectNoDangling();
  const TNLine& entry = NetWire(f.doc, f.middle);
  // The stretch is looked up through the entry's own indexes, so a reference left over from before
  // the join would show here as a wrong position.
  const TNLine& on = b.wires[entry.endRef];
  const TWirePoint& a = on.points[entry.endSub - 1];
  const TWirePoint& c = on.points[entry.endSub];
  EXPECT_DOUBLE_EQ(a.y, 0.0);
  EXPECT_DOUBLE_EQ(c.y, 0.0);
  // The product is zero or negative exactly when 50 lies between the two x values: for 100 and 30
  // it is 50 * -20 = -1000.
  EXPECT_TRUE((a.x - 50) * (c.x - 50) <= 0);  // the entry still sits on its segment
}

TEST(DeleteBusLine, JointAtTheCutGoesWithTheFirstPart) {
  CutFixture f;
  // The click falls exactly on the first joint, the border between two stretches. Two wires must
  // remain, with every joint still naming an earlier one.
  f.Cut(30);
  f.ExpectNoDangling();
  const TBus& b = f.doc.SchBuses[f.bus];
  for (const TNLine& w : b.wires) {
    for (const TWirePoint& p : w.points) EXPECT_GE(p.x, -0.001);
  }
  EXPECT_EQ(b.wires.size(), 2u);
}

TEST(DeleteBusLine, StaleCurrentWireOrPointDoesNothing) {
  // In turn: nothing current, a point that ends no stretch, a wire past the three there are, and a
  // point past the two of wire 0.
  for (const std::pair<int, int>& cur : std::vector<std::pair<int, int>>{{-1, -1}, {0, 0}, {5, 1}, {0, 2}}) {
    CutFixture f;
    const Schematic before = f.doc;
    f.doc.SchBuses[f.bus].currentWire = cur.first;
    f.doc.SchBuses[f.bus].currentPoint = cur.second;
    DeleteBusLine(f.doc, f.bus, 50, 0);
    EXPECT_EQ(f.doc.SchBuses[f.bus].wires, before.SchBuses[f.bus].wires);
    // Moving reads the same current fields as deleting, so it has to refuse the same stale values.
    MoveBusSegment(f.doc, f.bus, 5, 5, -1);
    EXPECT_EQ(f.doc.SchBuses[f.bus].wires, before.SchBuses[f.bus].wires);
  }
}

TEST(BusGeometry, MoveSegmentAndFreeEnd) {
  Schematic doc;
  const int bus = Bus(doc);
  BusWire(doc, bus, {{0, 0, 0}, {0, 50, 1}, {40, 50, 0}});
  TBus& b = doc.SchBuses[bus];
  b.currentWire = 0;
  b.currentPoint = 1;
  // The stretch is vertical, so it can only shift sideways: x = 10 is taken for both its points
  // and y = 99 is ignored. The -1 moves the whole stretch, where a point index moves that end
  // alone.
  MoveBusSegment(doc, bus, 10, 99, -1);
  EXPECT_DOUBLE_EQ(b.wires[0].points[0].x, 10.0);
  EXPECT_DOUBLE_EQ(b.wires[0].points[1].x, 10.0);
  EXPECT_DOUBLE_EQ(b.wires[0].points[0].y, 0.0);
  EXPECT_DOUBLE_EQ(b.wires[0].points[1].y, 50.0);
  // The free end slides along the current (vertical) segment.
  MoveBusSegment(doc, bus, 77, -20, 0);
  EXPECT_DOUBLE_EQ(b.wires[0].points[0].x, 10.0);
  EXPECT_DOUBLE_EQ(b.wires[0].points[0].y, -20.0);
}

TEST(BusGeometry, HitTestAndSheets) {
  Schematic doc;
  const SchOptions opt;
  const int bus = Bus(doc);
  // This wire has the same points as the next but lies on sheet 1, so a hit test that ignored
  // sheets would report wire 0.
  BusWire(doc, bus, {{0, 0, 0}, {50, 0, 0}}, {}, {}, 1);
  BusWire(doc, bus, {{0, 0, 0}, {50, 0, 0}});
  BusWire(doc, bus, {{0, 0, 0}, {0, 50, 1}});
  EXPECT_TRUE(BusOnCurrentSheet(doc, bus));
  EXPECT_TRUE(BusHitTest(doc, bus, 20, 1, 1.0, opt));
  EXPECT_EQ(doc.SchBuses[bus].currentWire, 1);  // the lower of two on this sheet
  EXPECT_EQ(doc.SchBuses[bus].currentPoint, 1);
  EXPECT_FALSE(BusHitTest(doc, bus, 20, 20, 1.0, opt));
  // A miss leaves the last hit in place, so callers must go by the result and not by the current
  // fields.
  EXPECT_EQ(doc.SchBuses[bus].currentWire, 1);
  doc.CurSheet = 2;
  EXPECT_FALSE(BusOnCurrentSheet(doc, bus));
  EXPECT_FALSE(BusHitTest(doc, bus, 20, 0, 1.0, opt));
}

TEST(BusGeometry, StraightenSimplifyAndBendFlags) {
  Schematic doc;
  const int bus = Bus(doc);
  BusWire(doc, bus, {{0, 0, 0}, {10, 1, 0}, {11, 30, 0}});
  // Points are squared up one after another from the first. (10, 1) drops to (10, 0), and (11, 30)
  // is then set against that moved point and becomes (10, 30).
  StraightenBus(doc, bus);
  const TNLine& s = doc.SchBuses[bus].wires[0];
  EXPECT_DOUBLE_EQ(s.points[1].y, 0.0);
  EXPECT_DOUBLE_EQ(s.points[2].x, 10.0);

  // Appending can move the bus's wires in memory, so `s` must not be read from here on.
  BusWire(doc, bus, {{0, 100, 0}, {10, 100, 0}, {20, 100, 0}, {20, 110, 1}});
  const int onThird = Entry(doc, bus, 1, 3, 20, 105);
  const int onSecond = Entry(doc, bus, 1, 2, 15, 100);
  // The point at (10, 100) lies on a straight run and is dropped. The stretches after it move down
  // by one, so the entries on 3 and 2 must now name 2 and 1.
  SetBusBendFlags(doc, bus);
  const TNLine& w = doc.SchBuses[bus].wires[1];
  ASSERT_EQ(w.points.size(), 3u);
  EXPECT_EQ(w.points[1].flags, 0);
  EXPECT_EQ(w.points[2].flags, 1);
  EXPECT_EQ(NetWire(doc, onThird).endSub, 2);
  EXPECT_EQ(NetWire(doc, onSecond).endSub, 1);
}

// The same wire turned round: its start on the bus. Files from elsewhere hold such wires.
int StartEntry(Schematic& doc, int bus, int ref, int sub, double x, double y) {
  const int net = Entry(doc, bus, ref, sub, x, y);
  TNLine& w = doc.SchNets[net].wires[0];
  std::swap(w.points[0], w.points[1]);
  // The first point ends no stretch, so it takes -1. The flag for vertical moves to the new last
  // point.
  w.points[0].flags = -1;
  w.points[1].flags = 1;
  // All four end fields trade sides together; leaving one behind would make an end that is half
  // entry and half free.
  std::swap(w.startKind, w.endKind);
  std::swap(w.startRef, w.endRef);
  std::swap(w.startSub, w.endSub);
  std::swap(w.startBus, w.endBus);
  return net;
}

// An entry at a wire's start follows each edit of the bus as one at the wire's end does: the
// piece and the stretch it names stay those it sits on, and a bus deleted cuts it.
TEST(BusWires, AnEntryAtAWiresStartFollowsEveryEditAsOneAtItsEnd) {
  struct Seen {
    int kind, ref, sub;
    bool member;
  };
  const auto edit = [](bool atStart, const std::function<void(Schematic&, int)>& change) {
    Schematic doc;
    const int bus = Bus(doc);
    BusWire(doc, bus, {{0, 0, 0}, {50, 0, 0}});
    // The second wire has one wire before it and a needless point at (10, 100), so removing the
    // first or simplifying this one has to change the entry's reference.
    BusWire(doc, bus, {{0, 100, 0}, {10, 100, 0}, {20, 100, 0}, {20, 110, 1}});
    const int net = atStart ? StartEntry(doc, bus, 1, 3, 20, 105) : Entry(doc, bus, 1, 3, 20, 105);
    change(doc, bus);
    const auto& m = doc.SchBuses[bus].memberNets;
    const bool member = std::find(m.begin(), m.end(), net) != m.end();
    // A net that lost its only wire has no end to read. The -1 values stand for that, so two whole
    // cuts compare as equal.
    if (doc.SchNets[net].wires.empty()) return Seen{-1, -1, -1, member};  // cut whole
    const TNLine& w = NetWire(doc, net);
    return atStart ? Seen{w.startKind, w.startRef, w.startSub, member}
                   : Seen{w.endKind, w.endRef, w.endSub, member};
  };
  const struct {
    const char* name;
    std::function<void(Schematic&, int)> change;
  } edits[] = {
      {"the piece before it removed", [](Schematic& d, int b) { RemoveBusWire(d, b, 0, true); }},
      {"its piece straightened", [](Schematic& d, int b) { SetBusBendFlags(d, b); }},
      {"a point put before it",
       [](Schematic& d, int b) { InsertBusWirePoint(d, d.SchBuses[b].wires[1], 1, 0, 5, 100); }},
      {"the members pruned", [](Schematic& d, int b) { PruneBusMembers(d, b); }},
      {"the bus deleted", [](Schematic& d, int b) { DeleteBusOnSheet(d, b); }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    // The entry at the wire's end is the yardstick. Only agreement between the two is checked
    // here; the numbers themselves are pinned by other tests, such as stretch 3 becoming 2.
    const Seen end = edit(false, e.change), start = edit(true, e.change);
    EXPECT_EQ(start.kind, end.kind);
    EXPECT_EQ(start.ref, end.ref);
    EXPECT_EQ(start.sub, end.sub);
    EXPECT_EQ(start.member, end.member);
  }
}

TEST(BusDraw, ColourMarksAndPorts) {
  Schematic doc;
  const SchOptions opt;
  const fixtures::BusWithPort a = fixtures::AddBusWithPort(doc, 0, 0, 40, 0, "A");
  const fixtures::BusWithPort other = fixtures::AddBusWithPort(doc, 0, 50, 40, 50, "B", 1);
  // The second port belongs to a wire of this bus on another sheet.
  doc.SchBuses[a.bus].wires.push_back(doc.SchBuses[other.bus].wires[0]);
  // Selection turns the wire blue and adds the squares: two points with four lines each give the
  // eight lines counted below.
  doc.SchBuses[a.bus].selected = true;
  platform::RecordingCanvas canvas;
  TView v;
  v.Canvas = &canvas;
  v.Scale = 1.0;
  SchMarkState state;
  DrawBusWires(doc, a.bus, v, opt, state);
  const auto lines = canvas.CallsOf("Line");
  // One polyline for the wire of this sheet, then a square (four lines) per point.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].pen.color, common::RGB(0, 0, 255));
  EXPECT_EQ(canvas.CallsOf("Polyline").size(), 1u);
  // The selection colour must not leak into what the caller draws next.
  EXPECT_EQ(canvas.pen.color, common::clBlack);

  canvas.Clear();
  // Only the pen differs from the first draw, and the bus is still selected. A pen that comes in
  // with this colour keeps it and turns the squares off.
  canvas.pen.color = common::RGB(0, 200, 255);
  DrawBusWires(doc, a.bus, v, opt, state);
  EXPECT_TRUE(canvas.CallsOf("Line").empty());
  EXPECT_EQ(canvas.CallsOf("Polyline").at(0).pen.color, common::RGB(0, 200, 255));

  canvas.Clear();
  state.PreviewDrawing = true;
  // The copied wire still names the port of the other bus, so its port would be drawn too if the
  // sheet were not checked.
  DrawBusWithPorts(doc, a.bus, v, opt, state);
  // No squares; the port of this sheet (its stem is a line) and not the other one.
  EXPECT_EQ(canvas.CallsOf("Ellipse").size(), 1u);
}

TEST(BusOnSheet, DeleteCutsEntriesAndRemovesWiresOfTheSheet) {
  Schematic doc;
  const int bus = Bus(doc);
  BusWire(doc, bus, {{0, 0, 0}, {100, 0, 0}}, {}, {}, 1);
  BusWire(doc, bus, {{0, 0, 0}, {100, 0, 0}});
  const int net = Entry(doc, bus, 1, 1, 50, 0);
  const int elsewhere = Entry(doc, bus, 0, 1, 50, 0);
  // The entry has to lie on the same sheet as the bus wire it sits on, or it would count as part
  // of the sheet being deleted.
  doc.SchNets[elsewhere].wires[0].sheet = 1;
  DeleteBusOnSheet(doc, bus);
  ASSERT_EQ(doc.SchBuses[bus].wires.size(), 1u);
  EXPECT_EQ(doc.SchBuses[bus].wires[0].sheet, 1);
  EXPECT_TRUE(doc.SchNets[net].wires.empty());
  // Wire 0 stays in its slot when wire 1 is removed, so this entry keeps its reference.
  EXPECT_EQ(NetWire(doc, elsewhere).endRef, 0);
}

TEST(BusWires, CommitCleansAndAppends) {
  Schematic doc;
  const int bus = Bus(doc);
  const fixtures::BusWithPort p = fixtures::AddBusWithPort(doc, 0, 0, 10, 0, "X");
  TNLine wip = CreateWire(0);
  // (10, 50) lies on a straight run and is dropped, leaving three points. The end at y = 91 misses
  // the port at 90 by one and is pulled onto it.
  wip.points = {{0, 50, 0}, {10, 50, 0}, {20, 50, 0}, {20, 91, 0}};
  wip.endKind = ekPort;
  wip.endRef = p.port;
  // The helper put the port at the end of its own bus wire, so it is moved to where this wire is
  // meant to arrive.
  doc.SchPorts[p.port].x = 20;
  doc.SchPorts[p.port].y = 90;
  CommitWireToBus(doc, bus, wip);
  ASSERT_EQ(doc.SchBuses[bus].wires.size(), 1u);
  const TNLine& w = doc.SchBuses[bus].wires[0];
  EXPECT_EQ(w.owner, bus);
  EXPECT_EQ(w.points.size(), 3u);
  EXPECT_DOUBLE_EQ(w.points.back().y, 90.0);
}

}  // namespace
}  // namespace rozararez
