#include "rozararez/model/replace_component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rozararez/model/arrays.h"
#include "rozararez/model/connectivity.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;
using fixtures::PinSpec;

// A library section whose pins end at (-10, 5 + 10k) relative to its origin, pointing -x: every
// pin lies elsewhere than the element's old ones, so moved wire ends show.
common::TERecord Section(int pins, const std::string& pattern = "SOIC") {
  common::TERecord r;
  r.present = true;
  r.componentName = "NEW";
  r.partName = "NEW";
  r.pattern.name = pattern;
  for (int k = 0; k < pins; ++k) {
    const PinSpec s = PinEndingAt(-10.0, 5.0 + 10.0 * k, 0);
    TECont p;
    p.used = true;
    p.x = s.x;
    p.y = s.y;
    p.orientation = s.orientation;
    p.length = s.length;
    p.number = std::to_string(k + 1);
    r.pins.push_back(p);
  }
  TPShape box;
  box.used = true;
  box.kind = 2;
  box.width = 0.5;
  box.points = {{0.0, 0.0}, {20.0, 10.0 * pins}};
  r.shapes.push_back(box);
  return r;
}

// Element A (slot 0, "DD1", pattern "DIP") with `pins` pins ending at (90, 100 + 10k) and
// element B with as many pins facing them, pin k of A wired to pin k of B, one net each.
struct Pair {
  Schematic doc;
  int a = -1, b = -1;
  std::vector<int> nets;
};

Pair WiredPair(int pins) {
  Pair p;
  std::vector<PinSpec> left, right;
  for (int k = 0; k < pins; ++k) {
    left.push_back(PinEndingAt(-10.0, 10.0 * k, 0));
    right.push_back(PinEndingAt(30.0, 10.0 * k, 2));
  }
  p.a = AddElement(p.doc, 100.0, 100.0, left, "DD1");
  p.doc.SchElements[p.a].value = "74HC00";
  p.doc.SchElements[p.a].pattern.name = "DIP";
  p.b = AddElement(p.doc, 0.0, 100.0, right, "DD2");
  for (int k = 0; k < pins; ++k) p.nets.push_back(AddNet(p.doc, {{p.a, k}, {p.b, k}}));
  UpdateConnectivity(p.doc, SchOptions{});
  return p;
}

// The wire ends that sit on pins of `element`, as (pin, x, y) of the wire's point there.
struct PinEnd {
  int net, pin;
  double x, y;
};
std::vector<PinEnd> EndsOn(const Schematic& doc, int element) {
  std::vector<PinEnd> out;
  for (const TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (const TNLine& w : n.wires) {
      if (w.startKind == ekPin && w.startRef == element)
        out.push_back({n.index, w.startSub, w.points.front().x, w.points.front().y});
      if (w.endKind == ekPin && w.endRef == element)
        out.push_back({n.index, w.endSub, w.points.back().x, w.points.back().y});
    }
  }
  return out;
}

TEST(MapReplacementPins, UsedPinsPairInSlotOrder) {
  const auto pins = [](std::vector<bool> used) {
    std::vector<TECont> out(used.size());
    for (std::size_t i = 0; i < used.size(); ++i) out[i].used = used[i];
    return out;
  };
  struct Case {
    std::vector<bool> old, fresh;
    std::vector<std::int32_t> map;
  } cases[] = {
      {{true, true, true, true}, {true, true, true, true}, {0, 1, 2, 3}},
      {{true, true, true, true}, {true, true, true}, {0, 1, 2, -1}},
      {{true, true, true}, {true, true, true, true, true}, {0, 1, 2}},
      {{true, false, true}, {false, true, true}, {1, -1, 2}},
      {{true, true}, {}, {-1, -1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapReplacementPins(pins(c.old), pins(c.fresh)), c.map);
    EXPECT_EQ(UsedPinCount(pins(c.fresh)),
              static_cast<int>(std::count(c.fresh.begin(), c.fresh.end(), true)));
  }
}

TEST(ReplaceElementSection, SameCountKeepsEveryWireMovedOntoTheNewPins) {
  Pair p = WiredPair(4);
  ASSERT_TRUE(ReplaceElementSection(p.doc, p.a, Section(4), false, SchOptions{}));
  const TElement& e = p.doc.SchElements[p.a];
  ASSERT_EQ(e.pins.size(), 4u);
  EXPECT_EQ(e.label, "DD1");
  EXPECT_EQ(e.value, "74HC00");
  EXPECT_EQ(e.x, 100.0);
  ASSERT_EQ(e.shapes.size(), 1u);
  const std::vector<PinEnd> ends = EndsOn(p.doc, p.a);
  ASSERT_EQ(ends.size(), 4u);
  for (const PinEnd& end : ends) {
    EXPECT_EQ(end.net, p.nets[end.pin]);
    EXPECT_DOUBLE_EQ(end.x, ElementPinX(p.doc, p.a, end.pin));
    EXPECT_DOUBLE_EQ(end.y, ElementPinY(p.doc, p.a, end.pin));
    EXPECT_DOUBLE_EQ(end.y, 105.0 + 10.0 * end.pin);
    EXPECT_TRUE(e.pins[end.pin].connected);
    EXPECT_EQ(e.pins[end.pin].net, p.nets[end.pin]);
  }
  EXPECT_EQ(e.pattern.name, "DIP");  // "Замена корпуса" not ticked
}

TEST(ReplaceElementSection, FewerPinsCutTheWiresOfThePinsLeftOver) {
  Pair p = WiredPair(4);
  ASSERT_TRUE(ReplaceElementSection(p.doc, p.a, Section(3), true, SchOptions{}));
  const TElement& e = p.doc.SchElements[p.a];
  ASSERT_EQ(e.pins.size(), 3u);
  const std::vector<PinEnd> ends = EndsOn(p.doc, p.a);
  ASSERT_EQ(ends.size(), 3u);
  for (const PinEnd& end : ends) {
    EXPECT_LT(end.pin, 3);
    EXPECT_EQ(end.net, p.nets[end.pin]);
    EXPECT_DOUBLE_EQ(end.y, ElementPinY(p.doc, p.a, end.pin));
  }
  // The fourth pair's wire is gone, and B's fourth pin with it left its net.
  EXPECT_FALSE(p.doc.SchElements[p.b].pins[3].connected);
  EXPECT_TRUE(p.doc.SchElements[p.b].pins[2].connected);
  EXPECT_EQ(e.pattern.name, "SOIC");
}

TEST(ReplaceElementSection, MorePinsLeaveTheExtraOnesUnconnected) {
  Pair p = WiredPair(3);
  ASSERT_TRUE(ReplaceElementSection(p.doc, p.a, Section(5), false, SchOptions{}));
  const TElement& e = p.doc.SchElements[p.a];
  ASSERT_EQ(e.pins.size(), 5u);
  EXPECT_EQ(EndsOn(p.doc, p.a).size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(e.pins[k].connected) << k;
  for (int k = 3; k < 5; ++k) {
    EXPECT_FALSE(e.pins[k].connected) << k;
    EXPECT_EQ(e.pins[k].net, -1) << k;
  }
  // The bounds cover the new symbol.
  EXPECT_GE(e.height, 50.0);
}

TEST(ReplaceElementSection, UnusedOldSlotsAreSkippedWhenPairing) {
  Pair p = WiredPair(3);
  // Slot 1 of A is an unused pin: A's third pin pairs with the new second one.
  Schematic& doc = p.doc;
  doc.SchElements[p.a].pins[1].used = false;
  doc.SchNets[p.nets[1]].used = false;
  doc.SchNets[p.nets[1]].wires.clear();
  UpdateConnectivity(doc, SchOptions{});
  ASSERT_TRUE(ReplaceElementSection(doc, p.a, Section(2), false, SchOptions{}));
  const std::vector<PinEnd> ends = EndsOn(doc, p.a);
  ASSERT_EQ(ends.size(), 2u);
  for (const PinEnd& end : ends)
    EXPECT_EQ(end.pin, end.net == p.nets[0] ? 0 : 1);
}

TEST(ReplaceElementSection, NoLiveElementChangesNothing) {
  Pair p = WiredPair(2);
  p.doc.SchElements[p.b].used = false;
  const Schematic before = p.doc;
  for (int slot : {-1, p.b, 7}) {
    EXPECT_FALSE(ReplaceElementSection(p.doc, slot, Section(2), true, SchOptions{}));
    EXPECT_EQ(p.doc.SchElements, before.SchElements);
    EXPECT_EQ(p.doc.SchNets, before.SchNets);
  }
}

}  // namespace
}  // namespace rozararez
