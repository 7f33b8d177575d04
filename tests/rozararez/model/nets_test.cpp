/*
 * Exercises the wire graph of a net: adding, simplifying, cutting, dragging, splitting,
 * reordering, power marking, hit testing and drawing. A wire can start on a segment of another
 * wire in the same net, named by that wire's index and a segment number, so an edit that removes
 * or reorders wires or points has to renumber those references. CheckNet puts these rules into
 * code, and both hand-built cases and a seeded random run use it. Calls that act on a picked
 * segment read currentWire and currentPoint from the net, so the tests set them first.
 */
#include "rozararez/model/nets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/recording_canvas.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/wires.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

// A wire of the net from a point on segment `sub` of wire `ref` to (x2, y2), appended as is.
int Branch(Schematic& doc, int net, int ref, int sub, double x1, double y1, double x2, double y2,
           int pinElement = -1) {
  TNLine w = CreateWire(0);
  w.startKind = ekNetWire;
  w.startRef = ref;
  w.startSub = sub;
  if (pinElement >= 0) {
    w.endKind = ekPin;
    w.endRef = pinElement;
    w.endSub = 0;
  }
  w.points = {{x1, y1, 0}, {x2, y2, 0}};
  return AddWireToNet(doc, net, w);
}

int NetPin(Schematic& doc, double x, double y) {
  return AddElement(doc, x, y, {PinEndingAt(0, 0, 0)});
}

// Pairs up the two parallel vectors as (element, pin position). The set drops order and
// duplicates, so tests can compare contents, and CheckNet can spot a duplicate by the set being
// smaller than the vector.
std::set<std::pair<int, int>> PinList(const TNet& n) {
  std::set<std::pair<int, int>> s;
  for (std::size_t i = 0; i < n.pinElements.size(); ++i)
    s.insert({n.pinElements[i], n.pinPositions[i]});
  return s;
}

// The invariants every net operation keeps; an empty string when they hold.
std::string CheckNet(const Schematic& doc, int net) {
  const TNet& n = doc.SchNets[net];
  std::set<std::pair<int, int>> ends;
  for (int i = 0; i < static_cast<int>(n.wires.size()); ++i) {
    const TNLine& w = n.wires[i];
    if (w.index != i) return "index";
    if (w.points.size() < 2) return "points";
    for (int e = 0; e < 2; ++e) {
      const int kind = e ? w.endKind : w.startKind, ref = e ? w.endRef : w.startRef,
                sub = e ? w.endSub : w.startSub;
      if (kind == ekNetWire) {
        // A wire has to come after the wire it hangs on, so wire 0 can refer to none and
        // references cannot form a loop. One forward pass over the wires therefore meets each host
        // before its branches.
        if (ref < 0 || ref >= i) return "order " + std::to_string(i);
        // Segment k joins points k - 1 and k, so a host of 4 points has segments 1 to 3; 0 and 4
        // are both refused.
        if (sub < 1 || sub >= static_cast<int>(n.wires[ref].points.size())) return "sub";
      }
      if (kind == ekPin) {
        if (ref < 0 || ref >= static_cast<int>(doc.SchElements.size()) ||
            !doc.SchElements[ref].used || sub < 0 ||
            sub >= static_cast<int>(doc.SchElements[ref].pins.size()))
          return "pin end";
        ends.insert({ref, sub});
      }
    }
  }
  if (n.pinElements.size() != PinList(n).size()) return "duplicate pin";
  // Equality works both ways: a listed pin that no wire reaches fails just like a wire ending on
  // an unlisted pin.
  if (ends != PinList(n)) return "pin list";
  return "";
}

TEST(NetBasics, NewNetAndPins) {
  Schematic doc;
  SchOptions opt;
  const int n = NewNet(doc, opt);
  EXPECT_EQ(doc.SchNets[n].name, "Сеть 0");
  EXPECT_TRUE(doc.SchNets[n].used);
  EXPECT_EQ(doc.SchNets[n].group, -1);
  EXPECT_EQ(AddNetPin(doc, n, 3, 1), 0);
  EXPECT_EQ(AddNetPin(doc, n, 4, 1), 1);
  EXPECT_EQ(AddNetPin(doc, n, 3, 1), 0);
  RemoveNetPin(doc, n, 3, 1);
  EXPECT_EQ(doc.SchNets[n].pinElements, std::vector<std::int32_t>{4});
  EXPECT_FALSE(NetOnCurrentSheet(doc, n));
  EXPECT_FALSE(NetHitTest(doc, n, 0, 0, 1.0, opt));
  MoveNetSegment(doc, n, true, 1, 1);  // no wires: nothing
  ClearNet(doc.SchNets[n]);
  EXPECT_FALSE(doc.SchNets[n].used);
  EXPECT_EQ(NewNet(doc, opt), n);
}

TEST(NetSimplify, MergesCollinearAndRenumbers) {
  Schematic doc;
  const int net = AddNet(doc, {});
  TNLine w = CreateWire(0);
  w.points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 10, 1}};
  AddWireToNet(doc, net, w);
  // The branches hang on segments 1, 2 and 3. Dropping the point (10, 0) joins segments 1 and 2
  // into one, so the references 1, 2, 3 must become 1, 1, 2, while the corner at (20, 0) stays.
  Branch(doc, net, 0, 1, 5, 0, 5, 20);
  Branch(doc, net, 0, 2, 15, 0, 15, 20);
  Branch(doc, net, 0, 3, 20, 5, 30, 5);
  SimplifyNetWire(doc, doc.SchNets[net].wires[0]);
  const std::vector<TNLine>& ws = doc.SchNets[net].wires;
  ASSERT_EQ(ws[0].points.size(), 3u);
  EXPECT_EQ(ws[0].points[1].x, 20.0);
  EXPECT_EQ(ws[1].startSub, 1);
  EXPECT_EQ(ws[2].startSub, 1);
  EXPECT_EQ(ws[3].startSub, 2);
}

TEST(NetSimplify, ShortJogGoesLongJogStays) {
  for (double jog : {2.0, 2.5}) {
    Schematic doc;
    const int net = AddNet(doc, {});
    TNLine w = CreateWire(0);
    // The jog is the middle segment, from (10, 0) to (10, jog). At 2.0 it is still taken out and
    // the wire ends with 2 points; at 2.5 the 4 points stay.
    w.points = {{0, 0, 0}, {10, 0, 0}, {10, jog, 1}, {20, jog, 0}};
    const int i = AddWireToNet(doc, net, w);
    SimplifyNetWire(doc, doc.SchNets[net].wires[i]);
    EXPECT_EQ(doc.SchNets[net].wires[i].points.size(), jog > 2.0 ? 4u : 2u) << jog;
  }
}

// Pins A (0,0) and B (60,0) joined by wire 0; pins C (20,20) and D (40,20) on branches.
struct Tree {
  Schematic doc;
  int a, b, c, d, net;
  // Wire 0 comes from AddNet. The optional branches are wire 1 to C and wire 2 to D, both on
  // segment 1 of wire 0, and the cases rely on this numbering.
  Tree(bool branches) {
    a = NetPin(doc, 0, 0);
    b = NetPin(doc, 60, 0);
    c = NetPin(doc, 20, 20);
    d = NetPin(doc, 40, 20);
    net = AddNet(doc, {{a, 0}, {b, 0}});
    if (branches) {
      Branch(doc, net, 0, 1, 20, 0, 20, 20, c);
      Branch(doc, net, 0, 1, 40, 0, 40, 20, d);
    }
  }
  TNet& n() { return doc.SchNets[net]; }
  // DeleteNetLine takes the wire and segment from the net's selection and gets just the point as
  // arguments, so both fields must be set before the call.
  void Cut(int wire, int seg, double x, double y) {
    n().currentWire = wire;
    n().currentPoint = seg;
    DeleteNetLine(doc, net, x, y);
  }
};

TEST(NetCut, LonePinToPinWireGoesWithBothPins) {
  Tree t(false);
  t.Cut(0, 1, 30, 0);
  EXPECT_TRUE(t.n().wires.empty());
  EXPECT_TRUE(t.n().pinElements.empty());
}

TEST(NetCut, PinToNearestJunction) {
  Tree t(true);
  // The cut at x = 10 lies between A and the junction at x = 20, so that stretch goes and A drops
  // out of the list.
  t.Cut(0, 1, 10, 0);
  ASSERT_EQ(CheckNet(t.doc, t.net), "");
  EXPECT_EQ(PinList(t.n()), (std::set<std::pair<int, int>>{{t.b, 0}, {t.c, 0}, {t.d, 0}}));
  // The rest of the wire went to the branch at (20,0): it now runs from B.
  ASSERT_EQ(t.n().wires.size(), 2u);
  const TNLine& w = t.n().wires[0];
  EXPECT_EQ(w.startKind, ekPin);
  EXPECT_EQ(w.startRef, t.b);
  EXPECT_EQ(w.points.front().x, 60.0);
  EXPECT_EQ(w.points.back().y, 20.0);
  const TNLine& dw = t.n().wires[1];
  EXPECT_EQ(dw.startRef, 0);
  EXPECT_EQ(dw.points[0].x, 40.0);
  EXPECT_EQ(dw.points[0].y, 0.0);
}

TEST(NetCut, BetweenTwoJunctions) {
  Tree t(true);
  Branch(t.doc, t.net, 0, 1, 10, 0, 10, -10);  // on the first part, keeps its place
  // The stretch between the junctions at x = 20 and x = 40 goes, leaving A with C and B with D.
  // Four wires become three, yet all four pins remain in this one net: cutting does not split it.
  t.Cut(0, 1, 30, 0);
  ASSERT_EQ(CheckNet(t.doc, t.net), "");
  EXPECT_EQ(PinList(t.n()).size(), 4u);
  ASSERT_EQ(t.n().wires.size(), 3u);
  for (const TNLine& w : t.n().wires) {
    for (std::size_t k = 1; k < w.points.size(); ++k) {
      const double lo = std::min(w.points[k - 1].x, w.points[k].x);
      const double hi = std::max(w.points[k - 1].x, w.points[k].x);
      EXPECT_FALSE(lo < 30.0 && hi > 30.0) << "the stretch at the cut is gone";
    }
  }
  const TNLine& stay = t.n().wires[2];
  EXPECT_EQ(stay.points[0].x, 10.0);
  EXPECT_EQ(stay.points[0].y, 0.0);
}

TEST(NetCut, WireAtTheCutPointIsRepointed) {
  Tree t(true);
  Branch(t.doc, t.net, 0, 1, 30, 0, 30, -10);
  t.Cut(0, 1, 30, 0);
  EXPECT_EQ(CheckNet(t.doc, t.net), "");
}

TEST(NetCut, RebuildCutsTheStretchToAVanishedPin) {
  Tree t(true);
  // Two kinds of vanished pin: A's element is no longer used, and wire 2 ends on pin 1 of D, an
  // index in range whose pin is unused. CheckNet alone would accept the second, so the pin list is
  // compared as well.
  t.doc.SchElements[t.a].used = false;
  t.doc.SchElements[t.d].pins.clear();  // replaced by a part with no pins at all
  t.doc.SchElements[t.d].pins.push_back(TECont{});
  t.doc.SchElements[t.d].pins.push_back(TECont{});
  t.doc.SchNets[t.net].wires[2].endSub = 1;  // an unused pin
  t.doc.SchElements[t.d].pins[1].used = false;
  RebuildNetPins(t.doc, t.net);
  EXPECT_EQ(CheckNet(t.doc, t.net), "");
  EXPECT_EQ(PinList(t.n()), (std::set<std::pair<int, int>>{{t.b, 0}, {t.c, 0}}));
}

// A net on two sheets, joined through one bus by ports of one name: A's wire on sheet 0, then a
// pin E joined without a wire (hanging on A's wire), then C's wire on sheet 1. Deleting the
// net's wires on sheet 0 leaves E and C in the one net with its name, and the connection drawn
// nowhere moves to the wire that stays, before it, instead of being left naming itself.
TEST(NetOnSheet, APinJoinedWithoutAWireStaysWithTheRestOfTheNet) {
  Schematic doc;
  doc.SheetNames = {"1", "2"};
  SchOptions opt;
  const int a = fixtures::AddElement(doc, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "A", 0);
  const int e = fixtures::AddElement(doc, 0, 40, {fixtures::PinEndingAt(10, 40, 2)}, "E", 0);
  const int c = fixtures::AddElement(doc, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "C", 1);
  const fixtures::BusWithPort b0 = fixtures::AddBusWithPort(doc, 50, -20, 50, 20, "D", 0);
  const fixtures::BusWithPort b1 = fixtures::AddBusWithPort(doc, 50, -20, 50, 20, "D1", 1);
  doc.SchPorts[b0.port].name = doc.SchPorts[b1.port].name = "D";
  const int net = fixtures::AddNet(doc, {}, "DATA0");
  auto entry = [&](int element, int bus, int sheet) {
    // The wire is built from the element's pin to itself to get a filled-in start; the end fields
    // and points are then replaced by an entry on segment 1 of the bus, at (50, 0).
    TNLine w = fixtures::PinToPinWire(doc, element, 0, element, 0, sheet);
    w.endKind = ekBusEntry;
    w.endBus = bus;
    w.endRef = 0;
    w.endSub = 1;
    w.points = {{10, 0, 0}, {50, 0, 0}};
    AddWireToNet(doc, net, w);
    AddBusMember(doc, bus, net);
  };
  entry(a, b0.bus, 0);
  AppendHiddenConnection(doc, net, e, 0);
  entry(c, b1.bus, 1);
  UpdatePortLinks(doc, opt);
  ASSERT_EQ(doc.SchElements[c].pins[0].net, net);
  ASSERT_EQ(doc.SchElements[e].pins[0].net, net);

  doc.CurSheet = 0;
  DeleteNetOnSheet(doc, net);
  UpdateConnectivity(doc, opt);
  // The net is found again through C's pin, so the test holds even if the update hands out other
  // net indices.
  const int cn = doc.SchElements[c].pins[0].net;
  ASSERT_GE(cn, 0);
  EXPECT_EQ(doc.SchElements[e].pins[0].net, cn);
  EXPECT_EQ(doc.SchNets[static_cast<std::size_t>(cn)].name, "DATA0");
  EXPECT_EQ(doc.SchElements[a].pins[0].net, -1);
  EXPECT_EQ(CheckNet(doc, cn), "");
}

TEST(NetDrag, FirstDragOfAPinSegmentInsertsOneStub) {
  Tree t(false);
  t.n().currentWire = 0;
  t.n().currentPoint = 1;
  // The segment touches pins at both ends, so dragging it cannot just shift its points: the ends
  // stay at y = 0, two new points lie at y = 10, and the selection goes from segment 1 to 2 to
  // follow the dragged piece.
  MoveNetSegment(t.doc, t.net, true, 0, 10);
  const TNLine& w = t.n().wires[0];
  ASSERT_EQ(w.points.size(), 4u);
  EXPECT_EQ(w.points.front(), (TWirePoint{0, 0, -1}));
  EXPECT_EQ(w.points.back().x, 60.0);
  EXPECT_EQ(w.points.back().y, 0.0);
  EXPECT_EQ(w.points[1].y, 10.0);
  EXPECT_EQ(w.points[2].y, 10.0);
  EXPECT_EQ(t.n().currentPoint, 2);
  // The coordinates are a target, not an offset: a second drag to 15 gives y = 15 rather than 25,
  // and no further points are added.
  MoveNetSegment(t.doc, t.net, true, 0, 15);
  EXPECT_EQ(t.n().wires[0].points.size(), 4u);
  EXPECT_EQ(t.n().wires[0].points[1].y, 15.0);
}

TEST(NetSplit, OneAndThreeParts) {
  SchOptions opt;
  Tree t(true);
  for (TNLine& w : t.n().wires) w.set = 0;
  SplitNet(t.doc, t.net, opt);
  EXPECT_EQ(t.n().wires.size(), 3u);
  EXPECT_EQ(t.doc.SchNets.size(), 1u);

  Schematic doc;
  std::vector<int> p;
  for (int i = 0; i < 6; ++i) p.push_back(NetPin(doc, i * 10.0, i * 10.0));
  const int net = AddNet(doc, {{p[0], 0}, {p[1], 0}});
  TNLine w2 = fixtures::PinToPinWire(doc, p[2], 0, p[3], 0);
  TNLine w3 = fixtures::PinToPinWire(doc, p[4], 0, p[5], 0);
  AddWireToNet(doc, net, w2);
  AddWireToNet(doc, net, w3);
  const TWirePoint mid = doc.SchNets[net].wires[2].points[1];
  Branch(doc, net, 2, 1, mid.x, mid.y, mid.x + 5, mid.y);
  // Set 0 keeps the original net; sets 1 and 2 move to new nets 1 and 2. The branch and its host
  // move together, and since the host goes from index 2 to 0, the branch's startRef must change
  // from 2 to 0.
  const int sets[] = {0, 1, 2, 2};
  for (int i = 0; i < 4; ++i) doc.SchNets[net].wires[i].set = sets[i];
  SplitNet(doc, net, opt);
  ASSERT_EQ(doc.SchNets.size(), 3u);
  EXPECT_EQ(doc.SchNets[net].wires.size(), 1u);
  EXPECT_EQ(doc.SchNets[1].wires.size(), 1u);
  ASSERT_EQ(doc.SchNets[2].wires.size(), 2u);
  EXPECT_EQ(doc.SchNets[2].wires[1].startRef, 0);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(CheckNet(doc, n), "") << n;
  EXPECT_EQ(PinList(doc.SchNets[net]).size(), 2u);
}

TEST(NetSplit, PartsThatDoNotHoldTogetherLeaveTheNetWhole) {
  SchOptions opt;
  Tree t(true);
  t.n().wires[0].set = 0;
  t.n().wires[1].set = 1;  // attached to wire 0 but numbered as another part
  t.n().wires[2].set = 0;
  // Splitting here would leave wire 1 in a net without the wire it starts on, so SplitNet has to
  // refuse and change no field; the whole TNet is compared.
  const TNet before = t.n();
  SplitNet(t.doc, t.net, opt);
  EXPECT_EQ(t.doc.SchNets.size(), 1u);
  EXPECT_EQ(t.n(), before);
}

TEST(NetPower, SpreadsToAttachedWiresOnly) {
  Schematic doc;
  const int a = NetPin(doc, 0, 0), b = NetPin(doc, 40, 0), g = NetPin(doc, 20, 20);
  doc.SchElements[g].partType = 1;
  const int net = AddNet(doc, {{a, 0}, {b, 0}});
  // The part type set on G makes this branch, wire 1, a power wire. Power passes on to wire 2,
  // which hangs on it at (20, 10), but not back to wire 0, which carries it.
  Branch(doc, net, 0, 1, 20, 0, 20, 20, g);
  Branch(doc, net, 1, 1, 20, 10, 30, 10);
  MarkPowerWires(doc, net);
  EXPECT_FALSE(doc.SchNets[net].wires[0].power);
  EXPECT_TRUE(doc.SchNets[net].wires[1].power);
  EXPECT_TRUE(doc.SchNets[net].wires[2].power);

  doc.SchNets[net].currentWire = 1;
  SetConnectedWiresPower(doc, net, false);
  EXPECT_FALSE(doc.SchNets[net].wires[1].power);
  EXPECT_FALSE(doc.SchNets[net].wires[2].power);
  doc.SchNets[net].currentWire = 0;
  SetConnectedWiresPower(doc, net, true);
  for (const TNLine& w : doc.SchNets[net].wires) EXPECT_TRUE(w.power);
}

TEST(NetDraw, BusLabelNumberAndNoRepair) {
  Schematic doc;
  const fixtures::BusWithPort bp = fixtures::AddBusWithPort(doc, 50, 0, 50, 100, "D");
  const int net = AddNet(doc, {}, "CLK");
  TNLine w = CreateWire(0);
  w.endKind = ekBusEntry;
  w.endBus = bp.bus;
  w.endRef = 0;
  w.endSub = 1;
  w.points = {{0, 40, 0}, {50, 40, 0}};
  AddWireToNet(doc, net, w);
  // The number drawn is the net's 1-based place among the bus members: {7, net} puts it second,
  // hence "2".
  doc.SchBuses[bp.bus].memberNets = {7, net};
  SchOptions opt;
  opt.NB_NetName = false;
  opt.NB_NetNumber = true;
  platform::RecordingCanvas canvas;
  TView v = ViewCreate(&canvas, 0, 0);
  DrawNetWithLabels(doc, net, v, opt, SchMarkState{});
  const auto texts = canvas.CallsOf("TextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "2");
  // x = 50 - tw - 7 + 1 with tw = 1 character of the font size.
  const int size = texts[0].font.size;
  EXPECT_EQ(texts[0].args[0], 50 - size - 7 + 1);

  canvas.Clear();
  opt.NB_NetName = true;
  DrawNetBusLabels(doc, net, v, opt);
  ASSERT_EQ(canvas.CallsOf("TextOut").size(), 1u);
  EXPECT_EQ(canvas.CallsOf("TextOut")[0].text, "CLK");

  canvas.Clear();
  // Taken out of the member list, the net gets no label, and drawing must not put it back: the
  // list is compared afterwards.
  doc.SchBuses[bp.bus].memberNets = {7};
  DrawNetBusLabels(doc, net, v, opt);
  EXPECT_TRUE(canvas.CallsOf("TextOut").empty());
  EXPECT_EQ(doc.SchBuses[bp.bus].memberNets, std::vector<std::int32_t>{7});
  doc.SchNets[net].wires[0].endBus = 9;
  DrawNetBusLabels(doc, net, v, opt);
  EXPECT_TRUE(canvas.CallsOf("TextOut").empty());
}

TEST(NetHit, FindsSegmentAndMovesOnlyCurrentSheet) {
  Tree t(true);
  SchOptions opt;
  ASSERT_TRUE(NetHitTest(t.doc, t.net, 40, 12, 1.0, opt));
  EXPECT_EQ(t.n().currentWire, 2);
  EXPECT_EQ(t.n().currentPoint, 1);
  EXPECT_FALSE(NetHitTest(t.doc, t.net, 30, 12, 1.0, opt));
  EXPECT_EQ(t.n().currentWire, 2);
  // Wire 1 alone goes to sheet 1. The move then shifts wire 2 from x = 40 to 41 but not wire 1,
  // and the deletion leaves wire 1 as the net's single wire.
  t.n().wires[1].sheet = 1;
  MoveNetWires(t.doc, t.net, 1, 0);
  EXPECT_EQ(t.n().wires[1].points[0].x, 20.0);
  EXPECT_EQ(t.n().wires[2].points[0].x, 41.0);
  DeleteNetOnSheet(t.doc, t.net);
  ASSERT_EQ(t.n().wires.size(), 1u);
  EXPECT_EQ(PinList(t.n()), (std::set<std::pair<int, int>>{{t.c, 0}}));
}

TEST(NetOrder, SwapAndOrderRestoreLowerRefs) {
  Tree t(true);
  // The swap puts D's branch at index 0 and the main wire at 2, and both branches follow it to
  // startRef 2. That breaks the rule that a host comes first, which OrderNetWires restores.
  SwapNetWires(t.doc, t.net, 0, 2);
  EXPECT_EQ(t.n().wires[0].startRef, 2);
  EXPECT_EQ(t.n().wires[1].startRef, 2);
  OrderNetWires(t.doc, t.net);
  EXPECT_EQ(CheckNet(t.doc, t.net), "");
}

// Random small nets under random edits keep every invariant.
TEST(NetProperty, RandomEditsKeepInvariants) {
  SchOptions opt;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    // Each seed fixes the whole run, so the seed and step printed on failure are enough to replay
    // it.
    std::mt19937 rng(seed);
    auto rnd = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Schematic doc;
    std::vector<int> pins;
    for (int i = 0; i < 8; ++i) pins.push_back(NetPin(doc, rnd(10) * 10.0, rnd(10) * 10.0));
    const int net = AddNet(doc, {{pins[0], 0}, {pins[1], 0}});
    int nextPin = 2;
    for (int step = 0; step < 25; ++step) {
      std::vector<TNLine>& ws = doc.SchNets[net].wires;
      const int count = static_cast<int>(ws.size());
      const int op = rnd(7);
      if (count == 0) {
        if (nextPin + 1 >= static_cast<int>(pins.size())) break;
        AddWireToNet(doc, net, fixtures::PinToPinWire(doc, pins[nextPin], 0, pins[nextPin + 1], 0));
        nextPin += 2;
      } else if (op == 0) {  // commit a branch from a segment to a pin or nowhere
        const int r = rnd(count);
        const int k = 1 + rnd(static_cast<int>(ws[r].points.size()) - 1);
        const TWirePoint a = ws[r].points[k - 1], b = ws[r].points[k];
        TNLine w = CreateWire(0);
        w.startKind = ekNetWire;
        w.startRef = r;
        w.startSub = k;
        // The start is the middle of the chosen segment. The end is random even when the wire is
        // given a pin, which CheckNet allows as it compares references and not coordinates.
        w.points = {{(a.x + b.x) / 2, (a.y + b.y) / 2, 0}, {rnd(10) * 10.0, rnd(10) * 10.0, 0}};
        if (nextPin < static_cast<int>(pins.size()) && rnd(2)) {
          w.endKind = ekPin;
          w.endRef = pins[nextPin++];
          w.endSub = 0;
          AddNetPin(doc, net, w.endRef, 0);
        }
        CommitWireToNet(doc, net, w);
      } else if (op == 1 || op == 2) {  // cut somewhere
        const int s = rnd(count);
        const int k = 1 + rnd(static_cast<int>(ws[s].points.size()) - 1);
        const TWirePoint a = ws[s].points[k - 1], b = ws[s].points[k];
        // f is 0, 0.25, 0.5, 0.75 or 1, so cuts fall on the points at either end of a segment as
        // well as inside it.
        const double f = rnd(5) / 4.0;
        doc.SchNets[net].currentWire = s;
        doc.SchNets[net].currentPoint = k;
        DeleteNetLine(doc, net, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
      } else if (op == 3) {
        SimplifyNetWire(doc, ws[rnd(count)]);
      } else if (op == 4) {  // drag a segment
        const int s = rnd(count);
        doc.SchNets[net].currentWire = s;
        doc.SchNets[net].currentPoint = 1 + rnd(static_cast<int>(ws[s].points.size()) - 1);
        MoveNetSegment(doc, net, true, rnd(10) * 10.0, rnd(10) * 10.0);
      } else if (op == 5) {  // move a part, or drop one and rebuild the pin list
        const int e = pins[rnd(nextPin)];
        if (rnd(3) == 0) doc.SchElements[e].used = false;
        else doc.SchElements[e].x += 10;
        RebuildNetPins(doc, net);
        for (TNLine& w : doc.SchNets[net].wires) UpdateNetWireEnds(doc, w);
      } else {  // split along the connected parts
        std::vector<TNLine>& wl = doc.SchNets[net].wires;
        for (TNLine& w : wl) w.set = w.index;
        // One forward pass is enough, as a wire's start refers to a lower index: with 1 on 0 and 2
        // on 1, sets 0, 1, 2 become 0, 0, 0. Set numbers may have gaps, such as 0, 0, 2.
        for (TNLine& w : wl)
          if (w.startKind == ekNetWire) w.set = wl[w.startRef].set;
        SplitNet(doc, net, opt);
      }
      // Nets split off earlier are checked too, although the edits keep going to the first one.
      for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n)
        ASSERT_EQ(CheckNet(doc, n), "") << "seed " << seed << " step " << step << " op " << op;
    }
  }
}

}  // namespace
}  // namespace rozararez
