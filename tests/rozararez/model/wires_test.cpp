/*
 * Checks how wires stay attached while the things they join move, how they are drawn and edited,
 * and how TRunClearance answers queries. A wire end names its partner by kind, ref and sub, with
 * an extra bus number for bus entries; for wires and buses, sub k is the segment from point k - 1
 * to point k. Bit 0 of a point's flags says that the segment arriving there is vertical. The
 * update functions read these references to place the ends, and point edits must renumber them in
 * other wires. The last test compares the index with a plain search of the document on random
 * sheets.
 */
#include "rozararez/model/wires.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

// Drops the flags, so a test can compare the course of a wire alone.
std::vector<TDPoint> Xy(const TNLine& w) {
  std::vector<TDPoint> r;
  for (const TWirePoint& p : w.points) r.push_back({p.x, p.y});
  return r;
}

// Two elements with one pin each, their pins at (0,0) and (20,0), one wire between them.
struct TwoPins {
  Schematic doc;
  int a = -1, b = -1, net = -1;
  TwoPins() {
    // Each pin ends at its element's origin, so changing the element's x or y moves the pin by the
    // same amount.
    a = AddElement(doc, 0, 0, {PinEndingAt(0, 0, 2)});
    b = AddElement(doc, 20, 0, {PinEndingAt(0, 0, 0)});
    net = AddNet(doc, {{a, 0}, {b, 0}});
  }
  // Looks the wire up on each call, because adding a wire to the net may move the vector's storage
  // and leave an older reference dangling.
  TNLine& wire() { return doc.SchNets[net].wires[0]; }
};

TEST(WireReattach, PinMovedOutOfLineGivesZWireThatStays) {
  TwoPins f;
  ASSERT_EQ(f.wire().points.size(), 2u);
  f.doc.SchElements[f.b].y = 10;
  UpdateNetWireEnds(f.doc, f.wire());
  // The pins are now 10 units apart in y, and the two new corners lie halfway along x, at (0 + 20)
  // / 2 = 10.
  const std::vector<TDPoint> z{{0, 0}, {10, 0}, {10, 10}, {20, 10}};
  EXPECT_EQ(Xy(f.wire()), z);
  // A second update with nothing moved must add no further corners, since updates run repeatedly
  // on the same wire.
  UpdateNetWireEnds(f.doc, f.wire());
  EXPECT_EQ(Xy(f.wire()), z);
}

TEST(WireReattach, SmallOffsetKeepsTwoPoints) {
  TwoPins f;
  // One unit out of line is taken up without new corners, unlike the 10 units of the test before.
  f.doc.SchElements[f.b].y = 1.0;
  UpdateNetWireEnds(f.doc, f.wire());
  EXPECT_EQ(f.wire().points.size(), 2u);
}

TEST(WireReattach, VanishedPinKeepsItsPoint) {
  TwoPins f;
  f.doc.SchElements[f.b].pins.clear();  // replaced by a part with fewer pins
  f.doc.SchElements[f.b].pins.push_back(TECont{});
  f.doc.SchElements[f.b].pins[0].used = false;
  // Sub 3 lies beyond the single pin left, and that pin is unused as well. There is no position to
  // follow, so the end stays at (20, 0).
  f.wire().endSub = 3;
  UpdateNetWireEnds(f.doc, f.wire());
  EXPECT_EQ(f.wire().points.back().x, 20.0);
  EXPECT_EQ(f.wire().points.back().y, 0.0);
}

// A bus with one vertical wire from (50,0) to (50,100) and a net whose wire ends on it.
struct BusEntry {
  Schematic doc;
  int bus = -1, net = -1;
  BusEntry(std::vector<TWirePoint> pts) {
    const fixtures::BusWithPort b = fixtures::AddBusWithPort(doc, 50, 0, 50, 100, "D");
    bus = b.bus;
    net = AddNet(doc, {});
    TNLine w = CreateWire(0);
    w.owner = net;
    w.endKind = ekBusEntry;
    w.endBus = bus;
    // Ref 0 is the bus's first wire and sub 1 its only segment, from (50, 0) to (50, 100).
    w.endRef = 0;
    w.endSub = 1;
    w.points = std::move(pts);
    SetWireBendFlags(w);
    doc.SchNets[net].wires.push_back(w);
    // The membership is recorded on the bus as well, so that the net and the bus name each other.
    doc.SchBuses[bus].memberNets.push_back(net);
  }
  TNLine& wire() { return doc.SchNets[net].wires[0]; }
};

TEST(WireReattach, BusEntryClampedInsideTheBusSegment) {
  struct Case {
    // An entry keeps 3 units away from both ends of the bus segment: on 0 to 100, a wire at 200 is
    // held at 97 and one at -50 at 3, while 40 is within range and stays.
    double y, expectY;
  } cases[] = {{200, 97}, {-50, 3}, {40, 40}};
  for (const Case& c : cases) {
    BusEntry f({{0, c.y, 0}, {40, c.y, 0}});
    UpdateNetWireEnds(f.doc, f.wire());
    const TWirePoint& e = f.wire().points.back();
    EXPECT_EQ(e.x, 50.0);
    EXPECT_EQ(e.y, c.expectY) << c.y;
    // Flag 0 means that the last leg arrives horizontally, across the vertical bus.
    EXPECT_EQ(e.flags, 0);
  }
}

TEST(WireReattach, BusEntryArrivingParallelGetsAPoint) {
  // The only leg is vertical like the bus and 20 units to its left. Reaching (50, 50) crosswise
  // takes an added horizontal leg, hence at least three points.
  BusEntry f({{30, 120, 0}, {30, 50, 0}});
  ASSERT_EQ(f.wire().points.size(), 2u);
  UpdateNetWireEnds(f.doc, f.wire());
  ASSERT_GE(f.wire().points.size(), 3u);
  EXPECT_EQ(f.wire().points.back().x, 50.0);
  EXPECT_EQ(f.wire().points.back().y, 50.0);
  EXPECT_EQ(f.wire().points.back().flags, 0);
}

TEST(WireReattach, EndsNamingNothingStayWhereTheyAre) {
  // A bus that is gone, a wire ref beyond the net, a sub beyond the joined wire.
  BusEntry f({{0, 40, 0}, {40, 40, 0}});
  // With the bus slot dead the end is not pulled to x = 50 but keeps its x of 40.
  f.doc.SchBuses[f.bus].used = false;
  UpdateNetWireEnds(f.doc, f.wire());
  EXPECT_EQ(f.wire().points.back().x, 40.0);

  TwoPins g;
  TNLine w = CreateWire(1);
  w.owner = g.net;
  w.points = {{10, 30, 0}, {10, 40, 1}};
  w.startKind = ekNetWire;
  // The net has only wires 0 and 1, so ref 7 names nothing and the start must not move.
  w.startRef = 7;
  w.startSub = 1;
  g.doc.SchNets[g.net].wires.push_back(w);
  UpdateNetWireEnds(g.doc, g.doc.SchNets[g.net].wires[1]);
  EXPECT_EQ(g.doc.SchNets[g.net].wires[1].points[0].y, 30.0);
  // A sub of -1 or 9 on a two-point wire is read as segment 1.
  for (int sub : {-1, 9}) {
    TNLine& t = g.doc.SchNets[g.net].wires[1];
    t.startRef = 0;
    // A bad ref leaves the end alone, but a bad sub on a valid wire is corrected and stored, and
    // the start then drops onto that wire at y = 0.
    t.startSub = sub;
    UpdateNetWireEnds(g.doc, t);
    EXPECT_EQ(t.startSub, 1);
    EXPECT_EQ(t.points[0].y, 0.0);
  }
}

TEST(WireReattach, EndSlidesAlongAndStopsAtSegmentEnds) {
  TwoPins f;
  TNLine w = CreateWire(1);
  w.owner = f.net;
  w.points = {{5, 0, 0}, {5, 30, 1}};
  w.startKind = ekNetWire;
  w.startRef = 0;
  w.startSub = 1;
  f.doc.SchNets[f.net].wires.push_back(w);
  // The pin wire moves down by 5: the branch follows; moved far left it stops at x = 0.
  f.doc.SchElements[f.a].y = 5;
  f.doc.SchElements[f.b].y = 5;
  // Wire 0 comes first, so the branch is placed on its already updated position. In the other
  // order the branch would follow the old one.
  for (TNLine& x : f.doc.SchNets[f.net].wires) UpdateNetWireEnds(f.doc, x);
  EXPECT_EQ(f.doc.SchNets[f.net].wires[1].points[0].y, 5.0);
  EXPECT_EQ(f.doc.SchNets[f.net].wires[1].points[0].x, 5.0);
  // Joined to a net wire, the end may go right up to the segment's end: -30 is held at 0, without
  // the 3-unit margin kept on a bus.
  f.doc.SchNets[f.net].wires[1].points[0].x = -30;
  UpdateNetWireEnds(f.doc, f.doc.SchNets[f.net].wires[1]);
  EXPECT_EQ(f.doc.SchNets[f.net].wires[1].points[0].x, 0.0);
}

TEST(WireDraw, BusEntryStrokeAndJunctionDots) {
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  SchOptions opt;
  TNLine w = CreateWire(0);
  w.points = {{0, 0, 0}, {20, 0, 0}};
  w.endKind = ekBusEntry;
  DrawWire(w, view, opt);
  ASSERT_EQ(canvas.CallsOf("Polyline").size(), 1u);
  // The last leg stops 4 pixels short of the bus, at x = 16, and a slanted stroke leads from there
  // to (20, 2).
  EXPECT_EQ(canvas.CallsOf("Polyline")[0].args, (std::vector<int>{0, 0, 16, 0, 20, 2}));
  EXPECT_TRUE(canvas.CallsOf("Ellipse").empty());

  canvas.Clear();
  w.points = {{0, 20, 0}, {0, 0, 1}};
  w.startKind = ekNetWire;
  DrawWire(w, view, opt);
  // The same stroke on an upward leg: it stops at y = 4 and then goes 2 pixels sideways to (2, 0).
  EXPECT_EQ(canvas.CallsOf("Polyline")[0].args, (std::vector<int>{0, 20, 0, 4, 2, 0}));
  ASSERT_EQ(canvas.CallsOf("Ellipse").size(), 1u);  // the start only
  EXPECT_EQ(canvas.CallsOf("Ellipse")[0].pen.width, 1);

  for (std::int32_t kind : {ekPin, ekBusWire, ekPort}) {
    canvas.Clear();
    w.startKind = w.endKind = kind;
    DrawWire(w, view, opt);
    EXPECT_TRUE(canvas.CallsOf("Ellipse").empty()) << kind;
  }
}

TEST(WireEdit, ReverseAndRotateRestore) {
  Schematic doc;
  const int net = AddNet(doc, {});
  TNLine w = CreateWire(0);
  w.owner = net;
  // The first point carries flags 5 although no segment arrives there, to show what a reversal
  // does with it.
  w.points = {{0, 0, 5}, {10, 0, 0}, {10, 20, 1}, {30, 20, 0}};
  w.startKind = ekPin;
  w.startRef = 3;
  w.startSub = 2;
  w.endKind = ekBusEntry;
  w.endRef = 1;
  w.endSub = 4;
  w.endBus = 6;
  doc.SchNets[net].wires.push_back(w);
  TNLine b = CreateWire(1);
  b.owner = net;
  b.points = {{10, 5, 0}, {0, 5, 0}};
  b.startKind = ekNetWire;
  b.startRef = 0;
  // The branch starts at (10, 5), on the vertical middle segment from (10, 0) to (10, 20).
  b.startSub = 2;
  doc.SchNets[net].wires.push_back(b);

  TNLine& x = doc.SchNets[net].wires[0];
  ReverseWire(doc, x);
  EXPECT_EQ(x.points[0].x, 30.0);
  EXPECT_EQ(x.startKind, ekBusEntry);
  // Reversing three segments turns sub s into 4 - s. Segments 1 and 3 would trade places, while 2
  // maps to itself.
  EXPECT_EQ(doc.SchNets[net].wires[1].startSub, 2);  // middle of three segments
  ReverseWire(doc, x);
  TNLine expect = w;
  // Two reversals restore points and both attachments, but the first point's flags come back as 0.
  expect.points[0].flags = 0;
  EXPECT_EQ(x, expect);

  TNLine r = w;
  for (int i = 0; i < 4; ++i) RotateWire(r, 7, 3);
  for (std::size_t k = 1; k < w.points.size(); ++k) {
    EXPECT_EQ(r.points[k].x, w.points[k].x);
    EXPECT_EQ(r.points[k].y, w.points[k].y);
    // Only bit 0 is compared, as it is the one that tells horizontal from vertical. Point 0 is
    // left out because no segment arrives there.
    EXPECT_EQ(r.points[k].flags & 1, w.points[k].flags & 1);
  }
  RotateWire(r, 0, 0);
  EXPECT_EQ(r.points[1].x, 0.0);
  // A counter-clockwise quarter turn about the origin takes (10, 0) to (0, -10), and the
  // horizontal leg becomes vertical.
  EXPECT_EQ(r.points[1].y, -10.0);
  EXPECT_EQ(r.points[1].flags, 1);
}

TEST(WireEdit, InsertPointRenumbersAttachments) {
  Schematic doc;
  const int net = AddNet(doc, {});
  TNLine w = CreateWire(0);
  w.owner = net;
  w.points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 1}};
  doc.SchNets[net].wires.push_back(w);
  TNLine b = CreateWire(1);
  b.owner = net;
  b.points = {{5, 0, 0}, {5, -10, 1}};
  b.startKind = ekNetWire;
  b.startRef = 0;
  b.startSub = 1;
  b.endKind = ekNetWire;
  b.endRef = 0;
  b.endSub = 2;
  doc.SchNets[net].wires.push_back(b);
  TNLine& x = doc.SchNets[net].wires[0];
  // Position 3 is just past the last point, so segments 1 and 2 keep their numbers.
  InsertNetWirePoint(doc, x, 3, 0, 20, 10);  // appending changes none
  EXPECT_EQ(doc.SchNets[net].wires[1].startSub, 1);
  EXPECT_EQ(doc.SchNets[net].wires[1].endSub, 2);
  // A point put in front makes a new segment 1, so both attachments move up by one.
  InsertNetWirePoint(doc, x, 0, -1, 0, 0);  // at 0 raises every one
  EXPECT_EQ(doc.SchNets[net].wires[1].startSub, 2);
  EXPECT_EQ(doc.SchNets[net].wires[1].endSub, 3);
  InsertNetWirePoint(doc, x, 9, 0, 0, 0);  // beyond the end: nothing
  // Three points plus the two accepted insertions; position 9 was refused.
  EXPECT_EQ(x.points.size(), 5u);
  // A scratch wire owned by the net but not in it renumbers nobody.
  TNLine scratch = CreateWire(0);
  // The scratch wire has the same owner and index as wire 0, so those two fields alone cannot show
  // that it is not part of the net.
  scratch.owner = net;
  scratch.points = {{0, 0, 0}};
  InsertNetWirePoint(doc, scratch, 0, 0, 1, 1);
  EXPECT_EQ(doc.SchNets[net].wires[1].startSub, 2);
}

TEST(WireEdit, BusPointInsertRenumbersBusEntries) {
  BusEntry f({{0, 40, 0}, {40, 40, 0}});
  TNLine& bw = f.doc.SchBuses[f.bus].wires[0];
  // The references to renumber are held by net wires, not by the bus, so the insertion has to
  // reach the wires of other objects through the document.
  InsertBusWirePoint(f.doc, bw, 0, -1, 50, 0);
  EXPECT_EQ(f.wire().endSub, 2);
}

TEST(WireEdit, BendFlagsZeroLengthHorizontal) {
  TNLine w = CreateWire(0);
  w.points = {{0, 0, 9}, {0, 0, 1}, {0, 5, 0}, {3, 5, 1}};
  // Points 0 and 1 coincide, and such a zero-length segment counts as horizontal. The first
  // point's flags, 9 here, are left as they are because no segment ends there.
  SetWireBendFlags(w);
  EXPECT_EQ(w.points[0].flags, 9);
  EXPECT_EQ(w.points[1].flags, 0);
  EXPECT_EQ(w.points[2].flags, 1);
  EXPECT_EQ(w.points[3].flags, 0);
}

TEST(WireEdit, ConstructClearAndMove) {
  TNLine w = CreateWire(4);
  EXPECT_EQ(w.index, 4);
  EXPECT_EQ(w.owner, -1);
  EXPECT_EQ(w.startKind, ekFree);
  AddWirePoint(w, 0, 1, 2);
  AddWirePoint(w, 1, 1, 2);
  // Replaces the position only; the point keeps the flag 1 it was added with.
  SetLastWirePoint(w, 1, 9);
  EXPECT_EQ(w.points[1], (TWirePoint{1, 9, 1}));
  MoveWire(w, 1, 1);
  EXPECT_EQ(w.points[0], (TWirePoint{2, 3, 0}));
  w.sheet = 2;
  // Clearing removes the points and resets the attachments, but the wire stays on its sheet.
  ClearWire(w);
  EXPECT_TRUE(w.points.empty());
  EXPECT_EQ(w.endSub, -1);
  EXPECT_EQ(w.sheet, 2);
}

TEST(WireReattach, BusWireFollowsPortAndItsEntries) {
  BusEntry f({{0, 40, 0}, {40, 40, 0}});
  f.doc.SchPorts[0].x = 60;  // the port end moves right; a single segment cannot hold both ends
  TNLine& bw = f.doc.SchBuses[f.bus].wires[0];
  // Updates the bus wire and then carries along the net wires that enter it, so no separate call
  // is made for the entry.
  UpdateBusWireEnds(f.doc, bw);
  EXPECT_EQ(bw.points.back().x, 60.0);
  EXPECT_EQ(bw.points.size(), 4u);
  // The entry's wire followed the bus (last wire of the bus).
  const TWirePoint& e = f.wire().points.back();
  const TNLine& b = f.doc.SchBuses[f.bus].wires[0];
  // The bus now has several segments, so the one the entry names may run either way. Its end
  // point's flag decides whether the shared coordinate is x or y.
  const TWirePoint& s1 = b.points[f.wire().endSub];
  if (s1.flags & 1) EXPECT_EQ(e.x, s1.x);
  else EXPECT_EQ(e.y, s1.y);
}

// The index of what a laid run must keep clear of answers every question as a look at every
// object of the document does, while wires are moved under it. Random sheets: parts with pins
// of every orientation, some unused, some on another sheet; wires of several nets, a
// one-point one among them; pending wires and keep-out boxes; runs and moved wires that
// sometimes reach far beyond the content the index was built on, and content spread so wide
// that its squares grow.
TEST(TRunClearance, EveryAnswerIsTheOneALookAtEverythingGives) {
  // A fixed seed repeats the same sheets on each run with the same standard library, so a failing
  // round and step can be reproduced.
  std::mt19937 rng(20261217);
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto coord = [&](int steps, double stretch) {
    // Values are multiples of 1.5 scaled by stretch: 24 steps span -36 to 36, or -1440 to 1440 at
    // a stretch of 40.
    return 1.5 * std::uniform_int_distribution<int>(-steps, steps)(rng) * stretch;
  };
  auto run = [&](double stretch) {
    std::vector<TWirePoint> p{{coord(24, stretch), coord(24, stretch), 0}};
    // Up to four legs, horizontal and vertical in turn. With none the run is a single point, and a
    // leg may have zero length.
    for (int k = 0, n = pick(5); k < n; ++k) {
      TWirePoint q = p.back();
      (k % 2 == 0 ? q.x : q.y) += coord(16, stretch);
      p.push_back(q);
    }
    return p;
  };
  int queries = 0, displaced = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const double spread = round % 5 == 4 ? 40.0 : 1.0;
    Schematic doc;
    for (int i = 0, n = 6 + pick(8); i < n; ++i) {
      std::vector<fixtures::PinSpec> pins;
      for (int k = 0, m = pick(4); k < m; ++k) {
        const int o = pick(4);
        const double dx[4] = {-6, 0, 6, 0}, dy[4] = {0, -6, 0, 6};
        pins.push_back(
            PinEndingAt(dx[o] + coord(2, 1.0), dy[o] + coord(2, 1.0), o, 3.0 + pick(3) * 1.5));
      }
      const int e =
          AddElement(doc, coord(24, spread), coord(24, spread), pins, "", pick(4) == 0 ? 1 : 0);
      doc.SchElements[e].width = 3.0 * (1 + pick(6));
      doc.SchElements[e].height = 3.0 * (1 + pick(6));
    }
    // Holds net and wire numbers instead of pointers, because the vectors still grow while the
    // sheet is being filled.
    std::vector<std::pair<int, std::size_t>> wires;
    for (int i = 0, n = 6 + pick(6); i < n; ++i) {
      const int net = AddNet(doc, {});
      for (int j = 0, m = 1 + pick(2); j < m; ++j) {
        TNLine w = CreateWire(j);
        w.owner = net;
        w.sheet = pick(5) == 0 ? 1 : 0;
        w.points = pick(12) == 0
                       ? std::vector<TWirePoint>{{coord(24, spread), coord(24, spread), 0}}
                       : run(spread);
        SetWireBendFlags(w);
        doc.SchNets[net].wires.push_back(w);
        wires.emplace_back(net, static_cast<std::size_t>(j));
      }
    }
    // Unused only now: an unused slot would be taken by the next net.
    for (TNet& n : doc.SchNets) n.used = n.used && pick(10) != 0;
    for (TElement& e : doc.SchElements) e.used = e.used && pick(8) != 0;
    auto wireAt = [&](std::size_t i) -> TNLine& {
      return doc.SchNets[wires[i].first].wires[wires[i].second];
    };
    // Built only after the objects are complete and some are marked unused. From here on only wire
    // points change, and each change is reported.
    TRunClearance index(doc);
    for (int step = 0; step < 40; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      if (step > 0 && pick(2) == 0) {
        TNLine& w = wireAt(static_cast<std::size_t>(pick(static_cast<int>(wires.size()))));
        // The old points are copied before the wire is overwritten, since the index is told both
        // where the wire was and where it is now.
        const std::vector<TWirePoint> before = w.points;
        w.points = run(pick(4) == 0 ? 40.0 : spread);
        SetWireBendFlags(w);
        index.WireMoved(w, before);
      }
      std::vector<TPendingRun> pending;
      for (std::size_t i = 0; i < wires.size(); ++i)
        if (pick(4) == 0) {
          const TNLine& w = wireAt(i);
          // Keeps the wire's address, which stays valid because no wire is added to a net after
          // the sheet is built.
          pending.push_back({&w, wires[i].first,
                             {{{coord(24, spread), coord(24, spread), 0}, pick(4)},
                              {{coord(24, spread), coord(24, spread), 0}, pick(4)}}});
        }
      std::vector<TWireKeepOut> keepOut;
      if (pick(3) == 0) {
        const double x = coord(24, spread), y = coord(24, spread);
        // The added width and height may be negative, so the second corner can lie on any side of
        // the first.
        keepOut.push_back({pick(2), x, y, x + coord(6, 1.0), y + coord(6, 1.0)});
      }
      // Ranges from -1, which names no net, to the last net slot, including nets marked unused.
      const int net = pick(static_cast<int>(doc.SchNets.size()) + 1) - 1;
      const std::int32_t sheet = pick(4) == 0 ? 1 : 0;
      const double clearance = pick(2) == 0 ? 3.0 : 0.5;
      const std::vector<TWirePoint> p = run(pick(6) == 0 ? 40.0 : spread);
      // The free function searches the document afresh and serves as the reference. It must run
      // after the wire move, so that both see the same state.
      const bool expected = PointsDisplaced(doc, net, sheet, p, pending, keepOut, clearance);
      ASSERT_EQ(index.PointsDisplaced(net, sheet, p, pending, keepOut, clearance), expected)
          << "net " << net << " sheet " << sheet << " clearance " << clearance;
      ++queries;
      displaced += expected ? 1 : 0;
    }
  }
  // Both answers were asked for often.
  EXPECT_GT(displaced, queries / 5) << displaced << " of " << queries;
  // With 60 rounds of 40 steps there are 2400 queries, so between 480 and 1920 of them, bounds
  // excluded, must find the run displaced.
  EXPECT_LT(displaced, queries * 4 / 5);
}

}  // namespace
}  // namespace rozararez
