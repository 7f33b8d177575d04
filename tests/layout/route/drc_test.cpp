#include "layout/route/drc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "layout/board/pour.h"
#include "layout/route/clearance.h"
#include "platform/recording_canvas.h"
#include "route_builders.h"

namespace {

using namespace layout;
using vqtest::AddChain;
using vqtest::AddNet;
using vqtest::AddPad;
using vqtest::RouteBoard;

// A trace of the net from a to b, the given width, on layer 0.
void Trace(Board& b, int net, TDPoint a, TDPoint c, double width) {
  AddChain(b, net, {a, c}, 0);
  for (TTracePoint& p : b.BoardNets[static_cast<std::size_t>(net)].chains.back().points)
    p.width = width;
}

// Two vias of the net at the chain's middle point.
void Via(Board& b, int net, double x, double y, double diameter, double ring = 0.0) {
  AddChain(b, net, {{x, y - 5}, {x, y}, {x, y + 5}}, 0);
  auto& P = b.BoardNets[static_cast<std::size_t>(net)].chains.back().points;
  P[2].layer = 1;
  P[1].viaDiameter = diameter;
  P[1].viaRing = ring;
  P[1].through = true;
  for (TTracePoint& p : P) p.width = 0.7;
}

void RectPad(Board& b, double x, double y, double w, double h, int net) {
  AddPad(b, x, y, w, h, net);
  b.BoardComponents.back().pads[1].shape = common::psRectangle;
  b.BoardComponents.back().pads[1].hole = 1.0;
}

void MountingHole(Board& b, double x, double y, double outer, double drill) {
  TComponent& c = b.BoardComponents[static_cast<std::size_t>(AddPad(b, 90, 90, 1, 1, -1))];
  c.pads[1].hole = 1.0;
  c.holes.resize(3);
  c.holes[1] = {true, false, outer, drill, x - c.x, y - c.y};
}

// Only the clearance records.
TDrcErrors Clearances(const TDrcErrors& all) {
  TDrcErrors out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out),
               [](const TDrcError& e) { return e.kind == dkClearance; });
  return out;
}

TDrcRules Rules() {
  TDrcRules r;
  r.mindrill = 0.0;  // sizes are tested on their own
  r.mintrack = 0.0;
  return r;
}

// Distance from a point to the copper of the shapes named (ownerKind, owner, sub, point).
double CopperDistance(const Board& board, double pboard, std::int32_t kind, std::int32_t owner,
                      std::int32_t sub, std::int32_t point, double x, double y) {
  TShapeModel m;
  BuildShapeObjects(m, board, pboard);
  double best = 1e9;
  for (const TShapeObject& s : m.ShapeObjects) {
    const bool same = static_cast<std::int32_t>(s.OwnerKind) == kind && s.OwnerIndex == owner &&
                      s.SubIndex == sub && s.PointIndex == point;
    if (!same) continue;
    double d = 0.0;
    if (s.Kind == sgSegment) {
      const double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
      const double t = std::clamp(((x - s.X1) * dx + (y - s.Y1) * dy) / (dx * dx + dy * dy + 1e-12), 0.0, 1.0);
      const double w = s.OwnerKind == soOutline ? 0.0 : s.Width;
      d = std::max(0.0, std::hypot(x - s.X1 - t * dx, y - s.Y1 - t * dy) - w / 2);
    } else if (s.Kind == sgCircle) {
      d = std::max(0.0, std::hypot(x - (s.X1 + s.X2) / 2, y - (s.Y1 + s.Y2) / 2) -
                            std::abs(s.X2 - s.X1) / 2);
    } else {
      const double ox = std::max({s.X1 - x, 0.0, x - s.X2}), oy = std::max({s.Y1 - y, 0.0, y - s.Y2});
      d = std::hypot(ox, oy);
    }
    best = std::min(best, d);
  }
  return best;
}

// Every clearance marker lies at the place it names: near the copper of both named objects.
void ExpectMarkersInPlace(const Board& board, const TDrcRules& rules, const TDrcErrors& errors,
                          const std::string& name) {
  for (const TDrcError& e : errors) {
    if (e.kind != dkClearance) continue;
    const double reach = std::abs(e.value) + 1.0;
    EXPECT_LE(CopperDistance(board, rules.pboard, e.firstOwnerKind, e.firstOwnerIndex,
                             e.firstSubIndex, e.firstPointIndex, e.x, e.y),
              reach)
        << name << " first object of the marker at " << e.x << "," << e.y;
    EXPECT_LE(CopperDistance(board, rules.pboard, e.secondOwnerKind, e.secondOwnerIndex,
                             e.secondSubIndex, e.secondPointIndex, e.x, e.y),
              reach)
        << name << " second object of the marker at " << e.x << "," << e.y;
  }
}

struct PairCase {
  const char* name;
  std::function<void(Board&)> build;
  int errors;                 // clearance records expected
  double value = 0.0;         // the gap of the first one
  std::int32_t kinds[2] = {}; // owner kinds the first one names, in either order
};

TEST(DesignRuleCheck, TwoObjectFixtures) {
  const PairCase cases[] = {
      {"parallel traces too close",
       [](Board& b) {
         const int n0 = AddNet(b), n1 = AddNet(b);
         Trace(b, n0, {20, 50}, {60, 50}, 1.0);
         Trace(b, n1, {30, 51.2}, {70, 51.2}, 1.0);
       },
       1, 0.2, {soTrace, soTrace}},
      {"parallel traces far enough", [](Board& b) {
         const int n0 = AddNet(b), n1 = AddNet(b);
         Trace(b, n0, {20, 50}, {60, 50}, 1.0);
         Trace(b, n1, {30, 52}, {70, 52}, 1.0);
       }, 0},
      {"short trace alongside a long one",
       [](Board& b) {
         const int n0 = AddNet(b), n1 = AddNet(b);
         Trace(b, n0, {10, 50}, {90, 50}, 1.0);
         Trace(b, n1, {49, 51.1}, {51, 51.1}, 1.0);
       },
       1, 0.1, {soTrace, soTrace}},
      {"trace through another net's pad",
       [](Board& b) {
         const int n0 = AddNet(b), n1 = AddNet(b);
         RectPad(b, 50, 50, 10, 10, n0);
         Trace(b, n1, {48, 49}, {52, 49}, 0.5);
       },
       1, -4.25, {soTrace, soPad}},
      {"trace through a routing barrier box",
       [](Board& b) {
         const int n1 = AddNet(b);
         TPShape s;
         s.alive = true;
         s.type = stFilledRect;
         s.layerKind = lkRouteBarrier;
         s.allLayers = true;
         s.points = {{40, 40}, {60, 60}};
         b.BoardShapes.push_back(s);
         Trace(b, n1, {45, 50}, {55, 50}, 1.0);
       },
       1, -10.5, {soTrace, soShape}},
      {"trace end beside the middle of a pad side",
       [](Board& b) {
         const int n0 = AddNet(b), n1 = AddNet(b);
         RectPad(b, 50, 50, 10, 10, n0);
         Trace(b, n1, {50, 30}, {50, 44.8}, 0.2);
       },
       1, 0.1, {soTrace, soPad}},
      {"mounting hole overlapped by a trace",
       [](Board& b) {
         const int n = AddNet(b);
         MountingHole(b, 50, 50, 2, 1);
         Trace(b, n, {40, 50.9}, {60, 50.9}, 0.5);
       },
       1, -0.35, {soTrace, soHole}},
      {"mounting hole 0.1 from a trace",
       [](Board& b) {
         const int n = AddNet(b);
         MountingHole(b, 50, 50, 2, 1);
         Trace(b, n, {40, 51.35}, {60, 51.35}, 0.5);
       },
       0},
      {"vias too close",
       [](Board& b) {
         const int n0 = AddNet(b), n1 = AddNet(b);
         Via(b, n0, 40, 50, 3.048);
         Via(b, n1, 43, 50, 3.048);
       },
       1, -0.048, {soVia, soVia}},
      {"netless pads of one component",
       [](Board& b) {
         AddPad(b, 50, 50, 1, 1, -1);
         TComponent& c = b.BoardComponents[0];
         c.pads.insert(c.pads.begin() + 2, c.pads[1]);
         c.pads[2].number = 2;
         c.pads[2].x = 1.3;
       },
       1, 0.3, {soPad, soPad}},
      {"obround pad alone", [](Board& b) {
         AddPad(b, 50, 50, 3, 1, -1);
         b.BoardComponents[0].pads[1].shape = common::psObround;
       }, 0},
      {"trace parallel to the outline",
       [](Board& b) {
         const int n = AddNet(b);
         Trace(b, n, {20, 1.0}, {60, 1.0}, 0.5);
       },
       1, 0.75, {soTrace, soOutline}},
      {"clean board",
       [](Board& b) {
         const int n0 = AddNet(b), n1 = AddNet(b);
         RectPad(b, 30, 30, 2, 2, n0);
         Trace(b, n0, {30, 30}, {30, 60}, 0.7);
         Via(b, n1, 60, 60, 3.048);
         MountingHole(b, 80, 20, 3, 2);
       },
       0},
  };
  for (const PairCase& c : cases) {
    for (const double pboard : {0.5, 3.048}) {
      Board b = RouteBoard(100, 100);
      c.build(b);
      TDrcRules rules = Rules();
      rules.pboard = pboard;
      const TDrcErrors all = CheckDesignRules(b, rules);
      const TDrcErrors errors = Clearances(all);
      ASSERT_EQ(static_cast<int>(errors.size()), c.errors) << c.name << " pboard " << pboard;
      ExpectMarkersInPlace(b, rules, all, c.name);
      if (c.errors == 0) continue;
      const TDrcError& e = errors[0];
      EXPECT_EQ(e.valid, 1);
      EXPECT_NEAR(e.value, c.value, 1e-3) << c.name;
      EXPECT_EQ(e.limit, DrcLimit(rules, static_cast<std::uint32_t>(e.firstOwnerKind),
                                  static_cast<std::uint32_t>(e.secondOwnerKind)));
      const bool named = (e.firstOwnerKind == c.kinds[0] && e.secondOwnerKind == c.kinds[1]) ||
                         (e.firstOwnerKind == c.kinds[1] && e.secondOwnerKind == c.kinds[0]);
      EXPECT_TRUE(named) << c.name << ": " << e.firstOwnerKind << "," << e.secondOwnerKind;
    }
  }
}

TEST(DesignRuleCheck, ViasTooCloseGiveOneMarkerHalfwayBetween) {
  Board b = RouteBoard(100, 100);
  const int n0 = AddNet(b), n1 = AddNet(b);
  Via(b, n0, 40, 50, 3.048);
  Via(b, n1, 43, 50, 3.048);
  const TDrcErrors e = Clearances(CheckDesignRules(b, Rules()));
  ASSERT_EQ(e.size(), 1u);
  EXPECT_NEAR(e[0].x, 41.5, 1e-6);
  EXPECT_NEAR(e[0].y, 50, 1e-6);
  EXPECT_EQ(e[0].limit, Rules().viatovia);
}

// Drilled holes that overlap or touch are refused by a board house whatever their nets: two
// vias of one net (whose copper is one and so never measured) are reported by their holes. One
// hole drilled twice at the same place (a chain starting on another chain's via) is one hole.
TEST(DesignRuleCheck, HolesOfOneNetThatOverlapOrTouchAreReported) {
  struct Case {
    const char* name;
    double dx;          // the second via's centre from the first's
    bool padInstead;    // the second hole a through pad's of the net
    std::size_t records;
  };
  // Via holes of 3.048 - 2 x 0.7955 = 1.457 (the default via).
  for (const Case c : {Case{"0.016 in apart", 1.2192, false, 1},
                       Case{"touching", 1.457, false, 1},
                       Case{"clear", 3.0, false, 0},
                       Case{"stacked", 0.0, false, 0},
                       Case{"via on a pad's hole", 1.0, true, 1}}) {
    SCOPED_TRACE(c.name);
    Board b = RouteBoard(100, 100);
    const int n = AddNet(b);
    Via(b, n, 40, 50, 3.048, 0.7955);
    if (c.padInstead) {
      AddPad(b, 40 + c.dx, 50, 2.0, 2.0, n);  // hole 1.0
    } else {
      Via(b, n, 40 + c.dx, 50, 3.048, 0.7955);
    }
    const TDrcErrors e = Clearances(CheckDesignRules(b, Rules()));
    ASSERT_EQ(e.size(), c.records);
    if (c.records == 0) continue;
    EXPECT_EQ(e[0].firstOwnerKind, soVia);
    EXPECT_EQ(e[0].secondOwnerKind, c.padInstead ? soPad : soVia);
    EXPECT_EQ(e[0].limit, 0.0);
    EXPECT_NEAR(e[0].x, 40 + c.dx / 2, 0.8);
    EXPECT_NEAR(e[0].y, 50, 1e-6);
  }
}

TEST(DesignRuleCheck, RuleOfZeroReportsOverlapsAndANegativeRuleOnlyDeeperOnes) {
  Board b = RouteBoard(100, 100);
  const int n0 = AddNet(b), n1 = AddNet(b), n2 = AddNet(b);
  Trace(b, n0, {20, 50}, {60, 50}, 1.0);
  Trace(b, n1, {20, 50.8}, {60, 50.8}, 1.0);  // overlaps by 0.2
  Trace(b, n2, {20, 52.0}, {60, 52.0}, 1.0);  // 0.2 clear of the second
  TDrcRules r = Rules();
  r.tracktotrack = 0.0;
  EXPECT_EQ(Clearances(CheckDesignRules(b, r)).size(), 1u);
  r.tracktotrack = -0.1;
  EXPECT_EQ(Clearances(CheckDesignRules(b, r)).size(), 1u);
  r.tracktotrack = -0.3;
  EXPECT_EQ(Clearances(CheckDesignRules(b, r)).size(), 0u);
}

TEST(DesignRuleCheck, CrossingTracesAndOverlappingPadsAreShortsEvenWithRulesOfZero) {
  Board b = RouteBoard(100, 100);
  const int n0 = AddNet(b), n1 = AddNet(b), n2 = AddNet(b), n3 = AddNet(b);
  Trace(b, n0, {20, 20}, {40, 40}, 0.5);
  Trace(b, n1, {20, 40}, {40, 20}, 0.5);
  RectPad(b, 70, 70, 10, 2, n2);  // a plus sign: no corner of either inside the other
  RectPad(b, 70, 70, 2, 10, n3);
  TDrcRules r = Rules();
  r.tracktotrack = r.padtopad = 0.0;
  const TDrcErrors e = Clearances(CheckDesignRules(b, r));
  ASSERT_EQ(e.size(), 2u);
  // Pads come first in the shape list.
  EXPECT_NEAR(e[0].x, 70, 1e-6);
  EXPECT_NEAR(e[0].value, -2.0, 1e-9);
  EXPECT_NEAR(e[1].x, 30, 1e-6);
  EXPECT_LT(e[1].value, 0.0);
}

// Two traces 60 long and 1 wide crossing in their middle, at 32 angles from nearly parallel to
// square: always one overlap at the crossing, also where the two are within 10 degrees of each
// other and their ends lie far apart.
TEST(DesignRuleCheck, TracesCrossingAtAnyAngleAreOneOverlap) {
  for (int k = 0; k < 32; ++k) {
    const double angle = (0.5 + 2.8 * k) * std::numbers::pi / 180.0;
    Board b = RouteBoard(100, 100);
    const int n0 = AddNet(b), n1 = AddNet(b);
    Trace(b, n0, {20, 50}, {80, 50}, 1.0);
    const double dx = 30 * std::cos(angle), dy = 30 * std::sin(angle);
    Trace(b, n1, {50 - dx, 50 - dy}, {50 + dx, 50 + dy}, 1.0);
    const TDrcErrors e = Clearances(CheckDesignRules(b, Rules()));
    ASSERT_EQ(e.size(), 1u) << "angle " << angle * 180 / std::numbers::pi;
    EXPECT_NEAR(e[0].value, -1.0, 1e-9);
    EXPECT_NEAR(e[0].x, 50, 1e-6);
    EXPECT_NEAR(e[0].y, 50, 1e-6);
  }
}

// A gap measured exactly at its limit is none, however the arithmetic rounds it: traces drawn
// the rule apart, straight and slanting, vias, a trace beside a square pad, a via beside a
// round one and a trace along the outline give no record; a thousandth of a unit closer still
// gives none (the file's resolution), two thousandths do.
TEST(DesignRuleCheck, AGapAtItsLimitIsNoViolation) {
  struct Case {
    const char* name;
    double closer;
    std::size_t records;
  } const cases[] = {{"at the limit", 0.0, 0}, {"a hair closer", 0.0004, 0}, {"closer", 0.002, 3}};
  for (const Case& c : cases) {
    Board b = RouteBoard(200, 200);
    const TDrcRules r = Rules();
    const double across = 0.99 + r.tracktotrack - c.closer;
    int nets[6];
    for (int& n : nets) n = AddNet(b);
    Trace(b, nets[0], {20.1, 50.3}, {60.7, 50.3}, 0.99);
    Trace(b, nets[1], {20.1, 50.3 + across}, {60.7, 50.3 + across}, 0.99);
    const double d = across / std::sqrt(2.0);
    Trace(b, nets[2], {100.3, 100.1}, {140.3, 140.1}, 0.99);
    Trace(b, nets[3], {100.3 + d, 100.1 - d}, {140.3 + d, 140.1 - d}, 0.99);
    const double v = 3.048 + r.viatovia - c.closer;
    Via(b, nets[4], 40.7, 150.1, 3.048);
    Via(b, nets[5], 40.7 + v, 150.1, 3.048);
    EXPECT_EQ(Clearances(CheckDesignRules(b, r)).size(), c.records) << c.name;
    // A trace beside a square pad's side, a via beside a round pad, a trace along the outline:
    // each at its own rule.
    Board p = RouteBoard(200, 200);
    const int a = AddNet(p), t = AddNet(p), via = AddNet(p), o = AddNet(p);
    RectPad(p, 50.3, 50.1, 4.1, 4.1, a);
    Trace(p, t, {40.3, 52.15 + r.tracktopad + 0.35 - c.closer},
          {60.3, 52.15 + r.tracktopad + 0.35 - c.closer}, 0.7);
    AddPad(p, 120.2, 120.1, 3.3, 3.3, a);
    Via(p, via, 120.2 + 1.65 + r.padtovia + 1.524 - c.closer, 120.1, 3.048);
    Trace(p, o, {20.1, r.boardgap + 0.35 - c.closer}, {180.3, r.boardgap + 0.35 - c.closer}, 0.7);
    EXPECT_EQ(Clearances(CheckDesignRules(p, r)).size(), c.records) << c.name << ": pads, outline";
  }
}

TEST(DesignRuleCheck, SizesOfTracesDrillsAndVias) {
  Board b = RouteBoard(100, 100);
  const int n = AddNet(b);
  AddChain(b, n, {{10, 10}, {20, 10}, {30, 10}, {40, 10}}, 0);
  for (TTracePoint& p : b.BoardNets[0].chains[0].points) p.width = 0.5;
  AddPad(b, 50, 50, 2, 2, -1, /*surface=*/true);  // never checked for drill
  AddPad(b, 60, 50, 2, 2, -1);
  b.BoardComponents.back().pads[1].hole = 0.0;
  MountingHole(b, 80, 80, 3, 0.5);  // also adds a netless pad with a good hole
  const int v = AddNet(b);
  Via(b, v, 50, 80, 3.048, 1.2);
  TDrcRules r;
  const TDrcErrors all = CheckDesignRules(b, r);
  std::vector<TDrcError> sizes;
  std::copy_if(all.begin(), all.end(), std::back_inserter(sizes),
               [](const TDrcError& e) { return e.kind == dkSize; });
  ASSERT_EQ(sizes.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sizes[i].firstOwnerKind, soTrace);
    EXPECT_EQ(sizes[i].firstPointIndex, i + 1);
    EXPECT_EQ(sizes[i].x, 15.0 + 10 * i);
    EXPECT_EQ(sizes[i].value, 0.5);
    EXPECT_EQ(sizes[i].limit, r.mintrack);
    EXPECT_EQ(sizes[i].secondOwnerKind, -1);
  }
  EXPECT_EQ(sizes[3].firstOwnerKind, soPad);
  EXPECT_EQ(sizes[3].x, 60.0);
  EXPECT_EQ(sizes[3].value, 0.0);
  // The hole is named as a hole, at its own place.
  EXPECT_EQ(sizes[4].firstOwnerKind, soHole);
  EXPECT_EQ(sizes[4].firstSubIndex, 1);
  EXPECT_EQ(sizes[4].x, 80.0);
  EXPECT_EQ(sizes[4].value, 0.5);
  EXPECT_EQ(sizes[5].firstOwnerKind, soVia);
  EXPECT_NEAR(sizes[5].value, 0.648, 1e-9);
  EXPECT_EQ(sizes[5].firstPointIndex, 1);
  EXPECT_EQ(sizes[5].limit, r.mindrill);
}

TEST(DesignRuleCheck, EmptyBoardAndBoardWithoutOutline) {
  Board b = RouteBoard(100, 100);
  EXPECT_TRUE(CheckDesignRules(b, Rules()).empty());
  b.BoardOutline = TBoardMatrix{};
  const int n0 = AddNet(b), n1 = AddNet(b);
  Trace(b, n0, {20, 50}, {60, 50}, 1.0);
  Trace(b, n1, {20, 51}, {60, 51}, 1.0);
  EXPECT_EQ(Clearances(CheckDesignRules(b, Rules())).size(), 1u);
}

TEST(SameDrcError, MirrorWithViaAsTrace) {
  TDrcError a, b;
  AddDrcError(a, dkClearance, 10, 10, 0.1, 0.4, soVia, soPad, 1, 0, 3, 7, 2, -1);
  AddDrcError(b, dkClearance, 12, 10, 0.1, 0.4, soPad, soTrace, 7, 2, -1, 1, 0, 4);
  EXPECT_TRUE(SameDrcError(a, b));
  b.x = 17;
  EXPECT_FALSE(SameDrcError(a, b));
  b.x = 12;
  b.secondSubIndex = 1;
  EXPECT_FALSE(SameDrcError(a, b));
}

TEST(Distances, SegmentDistanceCases) {
  struct Case {
    const char* name;
    double a[4], b[4];
    double d, x, y;
  };
  const Case cases[] = {
      {"parallel overlapping", {0, 0, 10, 0}, {5, 2, 20, 2}, 2, 7.5, 1},
      {"end beside the middle", {5, 3, 5, 1}, {0, 0, 10, 0}, 1, 5, 0.5},
      {"ends apart", {0, 0, 1, 0}, {4, 4, 6, 6}, 5, 2.5, 2},
      {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, 0, 5, 5},
  };
  for (const Case& c : cases) {
    const TDrcDistance d =
        SegmentDistance({{c.a[0], c.a[1]}, {c.a[2], c.a[3]}}, {{c.b[0], c.b[1]}, {c.b[2], c.b[3]}});
    EXPECT_NEAR(d.d, c.d, 1e-5) << c.name;
    EXPECT_NEAR(d.x, c.x, 1e-5) << c.name;
    EXPECT_NEAR(d.y, c.y, 1e-5) << c.name;
  }
}

TEST(DesignRuleCheck, ATraceWhollyInsideAPolygonPadOfAnotherNetOverlapsIt) {
  // A diamond pad 20 across at (50, 50) of net A; short traces of net B on layer 0.
  struct Case {
    const char* name;
    TDPoint a, b;
    int errors;
  } const cases[] = {
      {"wholly inside, far from every edge", {48, 50}, {52, 50}, 1},
      {"inside, near the tip", {50, 43}, {50, 44}, 1},
      {"outside the diamond, inside its box", {42, 42}, {43, 42}, 0},
      {"well outside", {10, 10}, {20, 10}, 0},
  };
  for (const Case& c : cases) {
    Board b = RouteBoard(100, 100);
    const int netA = AddNet(b), netB = AddNet(b);
    AddPad(b, 50, 50, 20, 20, netA);
    common::TContact& pad = b.BoardComponents.back().pads[1];
    pad.shape = common::psPolygon;
    pad.polygon = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
    Trace(b, netB, c.a, c.b, 0.7);
    const TDrcErrors errors = Clearances(CheckDesignRules(b, Rules()));
    ASSERT_EQ(static_cast<int>(errors.size()), c.errors) << c.name;
    if (c.errors == 0) continue;
    EXPECT_LT(errors[0].value, 0.0) << c.name;
    EXPECT_EQ(std::min(errors[0].firstOwnerKind, errors[0].secondOwnerKind),
              std::min<std::int32_t>(soTrace, soPad))
        << c.name;
    ExpectMarkersInPlace(b, Rules(), errors, c.name);
    // The same trace in the pad's own net is no violation.
    Board same = b;
    same.BoardNets[static_cast<std::size_t>(netB)].alive = false;
    Trace(same, netA, c.a, c.b, 0.7);
    EXPECT_TRUE(Clearances(CheckDesignRules(same, Rules())).empty()) << c.name;
  }
}

// The traces inside a polygon pad are looked up by where they start: a pad anywhere, even beyond
// the outline the grid is laid over, or far larger than a cell, finds its own and only those.
TEST(DesignRuleCheck, TracesInsidePolygonPadsAreFoundWhereverThePadLies) {
  struct Case {
    const char* name;
    TDPoint at;
    double size;
  } const cases[] = {
      {"inside the outline", {30, 70}, 6},
      {"beyond the right edge", {160, 50}, 6},
      {"beyond the lower left corner", {-40, -30}, 6},
      {"larger than the board", {50, 50}, 300},
  };
  for (const Case& c : cases) {
    Board b = RouteBoard(100, 100);
    const int netA = AddNet(b), netB = AddNet(b);
    AddPad(b, c.at.x, c.at.y, c.size, c.size, netA);
    common::TContact& pad = b.BoardComponents.back().pads[1];
    pad.shape = common::psPolygon;
    const double h = c.size / 2;
    pad.polygon = {{0, -h}, {h, 0}, {0, h}, {-h, 0}};
    // One short trace at the pad's centre, and a row of others clear of a small pad.
    Trace(b, netB, {c.at.x - 0.5, c.at.y}, {c.at.x + 0.5, c.at.y}, 0.3);
    for (int k = 0; k < 10; ++k)
      Trace(b, netB, {5.0 + 9 * k, 95}, {8.0 + 9 * k, 95}, 0.3);
    const int expected = c.size > 100 ? 1 + 10 : 1;
    const TDrcErrors errors = Clearances(CheckDesignRules(b, Rules()));
    EXPECT_EQ(static_cast<int>(errors.size()), expected) << c.name;
    ExpectMarkersInPlace(b, Rules(), errors, c.name);
  }
}

TEST(Distances, TriangleHeightOfAPointOverABase) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, h;
  } const cases[] = {
      {0, 0, 10, 0, 5, 3, 3},      // over the middle
      {0, 0, 10, 0, 20, 0, 0},     // on the base's line
      {2, 2, 2, 2, 5, 6, 5},       // a zero base: the distance to its point
      {2, 2, 2, 2, 2, 2, 0},       // everything in one point
  };
  for (const Case& c : cases) {
    const double h = TriangleHeight({c.x1, c.y1}, {c.x2, c.y2}, {c.x3, c.y3});
    EXPECT_FALSE(std::isnan(h));
    EXPECT_NEAR(h, c.h, 1e-4) << c.x3 << "," << c.y3;
  }
}

// A round shape as the shape list keeps it: the circle inscribed in its box.
common::TCircle RoundBox(double x1, double y1, double x2, double y2) {
  return common::CircleOfBox({x1, y1}, {x2, y2});
}

TEST(Distances, CirclesAndBoxes) {
  TDrcDistance d = CircleCircleDistance(RoundBox(0, 0, 2, 2), RoundBox(5, 0, 7, 2));
  EXPECT_NEAR(d.d, 3, 1e-5);
  EXPECT_NEAR(d.x, 3.5, 1e-5);
  d = CircleBoxDistance(RoundBox(0, 0, 2, 2), {{4, -5}, {10, 5}});
  EXPECT_NEAR(d.d, 2, 1e-5);
  EXPECT_NEAR(d.x, 3, 1e-5);
  d = CircleBoxDistance(RoundBox(5, 0, 7, 2), {{4, -5}, {10, 5}});  // inside
  EXPECT_NEAR(d.d, -3, 1e-5);
  d = BoxBoxDistance({{0, 0}, {2, 2}}, {{5, 0}, {7, 2}});
  EXPECT_NEAR(d.d, 3, 1e-5);
  d = BoxBoxDistance({{7, 2}, {5, 0}}, {{2, 2}, {0, 0}});  // corners in any order
  EXPECT_NEAR(d.d, 3, 1e-5);
  d = SegmentCircleDistance({{0, 0}, {10, 0}}, RoundBox(4, 2, 6, 4));
  EXPECT_NEAR(d.d, 2, 1e-5);
  EXPECT_NEAR(d.x, 5, 1e-5);
  EXPECT_NEAR(d.y, 1, 1e-5);
}

TEST(DrawDrcError, RedAndBlueCirclesAFewPixelsAcross) {
  platform::RecordingCanvas canvas(200, 200);
  TView view(&canvas, 200, 200);
  view.Scale = 4.0;
  TDrcErrors errors(3);
  AddDrcError(errors[0], dkClearance, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  AddDrcError(errors[1], dkSize, 5, 0, 0, 0, 0, -1, 0, 0, 0, -1, -1, -1);
  errors[2].kind = dkClearance;  // not valid: not drawn
  DrawDrcErrors(errors, view);
  const auto rims = canvas.CallsOf("Arc");
  ASSERT_EQ(rims.size(), 2u);
  EXPECT_EQ(rims[0].pen.color, common::RGB(255, 0, 0));
  EXPECT_EQ(rims[1].pen.color, common::RGB(0, 0, 255));
  // r = 2 + 2 / 4 = 2.5 units: 10 pixels each side at scale 4.
  EXPECT_EQ(rims[0].args[2] - rims[0].args[0], 20);
}

}  // namespace

// --- poured copper ---

// A pour of the net on layer 0 over (10, 20)-(90, 80): solid copper of fill lines 0.5 wide,
// half a width apart, from y = 20 to y = 80 (its copper ends at 80.25).
TPlane SolidPour(int net, int layer = 0) {
  TPlane p;
  p.alive = true;
  p.poured = true;
  p.layer = layer;
  p.net = net;
  p.lineWidth = 0.5;
  p.clearance = 1.0;
  p.outline = {{10, 20}, {90, 20}, {90, 80}, {10, 80}};
  for (int i = 0; i <= 120; ++i) p.lines.push_back({10, 20 + i * 0.5, 90, 20 + i * 0.5});
  p.polygons.push_back({{{10, 20}, {10, 80}}});
  return p;
}

TDrcErrors PourRecords(const TDrcErrors& all) {
  TDrcErrors out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out),
               [](const TDrcError& e) { return e.secondOwnerKind == kDrcPourOwner; });
  return out;
}

// A trace, via or pad of another net on the pour's layer touching its copper is a short; the
// pour's own net, another layer, an unpoured pour and copper a hair clear of the fill are not.
TEST(DesignRuleCheck, CopperOfAnotherNetInAPourIsAShort) {
  struct Case {
    const char* name;
    std::function<void(Board&, int gnd, int sig)> build;
    int records;
    std::int32_t ownerKind = soTrace;
  } const cases[] = {
      {"trace across the pour",
       [](Board& b, int, int sig) { Trace(b, sig, {5, 50}, {95, 50}, 1.0); }, 1},
      {"trace wholly inside the pour",
       [](Board& b, int, int sig) { Trace(b, sig, {40, 50}, {60, 50}, 1.0); }, 1},
      {"trace of the pour's own net",
       [](Board& b, int gnd, int) { Trace(b, gnd, {5, 50}, {95, 50}, 1.0); }, 0},
      {"trace on the other layer",
       [](Board& b, int, int sig) {
         Trace(b, sig, {5, 50}, {95, 50}, 1.0);
         for (TTracePoint& p : b.BoardNets[static_cast<std::size_t>(sig)].chains.back().points)
           p.layer = 1;
       },
       0},
      {"trace touching the fill's edge",
       [](Board& b, int, int sig) { Trace(b, sig, {20, 80.75}, {80, 80.75}, 1.0); }, 1},
      {"trace touching the fill's edge, measured with rounding",
       [](Board& b, int, int sig) { Trace(b, sig, {20.1, 80.6}, {80.3, 80.6}, 0.7); }, 1},
      {"trace a hair clear of the fill",
       [](Board& b, int, int sig) { Trace(b, sig, {20, 80.751}, {80, 80.751}, 1.0); }, 0},
      {"through via of the other layer's trace",
       [](Board& b, int, int sig) {
         AddChain(b, sig, {{50, 90}, {50, 50}, {60, 50}}, 1);
         auto& P = b.BoardNets[static_cast<std::size_t>(sig)].chains.back().points;
         P[1].viaDiameter = 3;
         P[1].through = true;
         P[2].layer = 0;
         P[2].x = 50, P[2].y = 50.5;  // a stub on layer 0 inside the via's own copper
       },
       2, soVia},
      {"surface pad on top", [](Board& b, int, int sig) { AddPad(b, 30, 30, 4, 2, sig, true); },
       1, soPad},
      {"surface pad on the bottom",
       [](Board& b, int, int sig) { AddPad(b, 30, 30, 4, 2, sig, true, true); }, 0},
      {"through rectangle pad",
       [](Board& b, int, int sig) { RectPad(b, 30, 30, 4, 2, sig); }, 1, soPad},
      {"netless through pad", [](Board& b, int, int) { AddPad(b, 30, 30, 3, 3, -1); }, 1, soPad},
      {"pour not poured",
       [](Board& b, int, int sig) {
         Trace(b, sig, {5, 50}, {95, 50}, 1.0);
         b.BoardPlanes[0].poured = false;
       },
       0},
  };
  for (const Case& c : cases) {
    Board b = RouteBoard(100, 100);
    const int gnd = AddNet(b), sig = AddNet(b);
    b.BoardPlanes.push_back(SolidPour(gnd));
    c.build(b, gnd, sig);
    const TDrcErrors errors = PourRecords(CheckDesignRules(b, Rules()));
    ASSERT_EQ(static_cast<int>(errors.size()), c.records) << c.name;
    if (c.records == 0) continue;
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const TDrcError& e) { return e.firstOwnerKind == c.ownerKind; }))
        << c.name;
    const TDrcError& e = errors[0];
    EXPECT_EQ(e.kind, dkClearance) << c.name;
    EXPECT_EQ(e.secondOwnerIndex, 0) << c.name;
    EXPECT_LE(e.value, 0.0) << c.name;
    EXPECT_EQ(e.limit, 0.0) << c.name;
    EXPECT_TRUE(e.x >= 9 && e.x <= 91 && e.y >= 19 && e.y <= 81)
        << c.name << ": marker at " << e.x << "," << e.y;
  }
}

// A pour filled by the program keeps its clearance from the copper of other nets that was there:
// nothing to report. A trace drawn across it afterwards is reported once.
TEST(DesignRuleCheck, AFreshPourIsClearAndATraceLaidOverItAfterwardsIsNot) {
  Board b = RouteBoard(100, 100);
  const int gnd = AddNet(b), sig = AddNet(b);
  AddPad(b, 30, 30, 4, 4, sig);
  AddPad(b, 70, 30, 4, 4, sig);
  Trace(b, sig, {30, 30}, {70, 30}, 1.0);
  AddPad(b, 50, 60, 4, 4, gnd);
  TPlane& pour = b.BoardPlanes.emplace_back();
  ASSERT_EQ(CreatePlane(b, pour, 0, gnd, 1.0, 0.0, {{10, 10}, {90, 10}, {90, 90}, {10, 90}}, true,
                        0.5),
            TPlaneFillResult::Poured);
  ASSERT_FALSE(b.BoardPlanes[0].lines.empty());
  EXPECT_TRUE(PourRecords(CheckDesignRules(b, Rules())).empty());
  Trace(b, sig, {30, 30}, {30, 70}, 1.0);
  const TDrcErrors errors = PourRecords(CheckDesignRules(b, Rules()));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].firstOwnerKind, static_cast<std::int32_t>(soTrace));
  EXPECT_EQ(errors[0].firstOwnerIndex, sig);
}
