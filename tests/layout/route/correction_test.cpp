#include "layout/route/correction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>

#include "layout/route/drc.h"
#include "route_builders.h"

namespace {

using namespace layout;
using vqtest::AddChain;
using vqtest::AddNet;
using vqtest::AddPad;
using vqtest::RouteBoard;

TCorrectionSettings Settings() {
  TCorrectionSettings s;
  s.kcorrect = 20;
  s.kstep = 0.33;
  s.pcont = 0.5;
  s.pboard = 1.0;
  s.DefaultClearance = 0.5;
  return s;
}

// A chain whose segments carry the direction modes drawing gives them.
int ModedChain(Board& b, int net, const std::vector<TDPoint>& points, int layer) {
  const int c = AddChain(b, net, points, layer);
  AssignSegmentDirections(b.BoardNets[static_cast<std::size_t>(net)].chains[static_cast<std::size_t>(c)]);
  return c;
}

TClearanceResult Result(double gap, double required, double dx, double dy) {
  const double len = std::hypot(dx, dy);
  dx /= len;
  dy /= len;
  TClearanceResult r;
  r.Gap = gap;
  r.Required = required;
  r.DirX = dx;
  r.DirY = dy;
  r.PushX = (required - gap) * dx;
  r.PushY = (required - gap) * dy;
  return r;
}

// The pair functions on the four numbers a shape keeps: a segment's ends, a round shape's box.
common::TSegment Seg(const double* v) { return {{v[0], v[1]}, {v[2], v[3]}}; }
common::TCircle Round(const double* v) { return common::CircleOfBox({v[0], v[1]}, {v[2], v[3]}); }
common::TBox Box(const double* v) { return {{v[0], v[1]}, {v[2], v[3]}}; }
using PairFn = TClearanceResult (*)(const double*, const double*);
const PairFn SegmentSegment = [](const double* m, const double* n) {
  return SegmentSegmentGap(Seg(m), Seg(n));
};
const PairFn SegmentCircle = [](const double* m, const double* n) {
  return SegmentCircleGap(Seg(m), Round(n));
};
const PairFn SegmentBox = [](const double* m, const double* n) {
  return SegmentBoxGap(Seg(m), Box(n));
};
const PairFn CircleSegment = [](const double* m, const double* n) {
  return CircleSegmentGap(Round(m), Seg(n));
};
const PairFn CircleCircle = [](const double* m, const double* n) {
  return CircleCircleGap(Round(m), Round(n));
};
const PairFn CircleBox = [](const double* m, const double* n) {
  return CircleBoxGap(Round(m), Box(n));
};

TEST(PairFunctions, GapsAndDirections) {
  struct Case {
    const char* name;
    PairFn fn;
    double m[4], n[4];
    double gap, dx, dy;
  };
  const Case cases[] = {
      {"segment over segment", SegmentSegment, {0, 2, 10, 2}, {2, 0, 8, 0}, 2, 0, 1},
      {"segment under segment", SegmentSegment, {0, -2, 10, -2}, {2, 0, 8, 0}, 2, 0, -1},
      {"short segment beside a long one", SegmentSegment, {4, 1, 6, 1}, {0, 0, 10, 0}, 1, 0, 1},
      {"segments end to end", SegmentSegment, {5, 0, 10, 0}, {0, 0, 2, 0}, 3, 1, 0},
      {"segment and circle", SegmentCircle, {0, 0, 10, 0}, {4, 2, 6, 4}, 2, 0, -1},
      {"segment and far circle", SegmentCircle, {0, 0, 10, 0}, {30, 0, 32, 2}, 9999, 0, 0},
      // Still pushed across, but by how near the circle really is (1.80 from the end), not by
      // its height over the segment's line (1.5): the latter made a pad by a segment's end
      // look alongside it and held a squeezed segment by a pad it came 0.37 near.
      {"circle a little beyond a segment end", SegmentCircle, {0, 0, 10, 0}, {10.5, 1, 11.5, 2},
       std::hypot(1.0, 1.5) - 0.5, 0, -1},
      {"segment and box", SegmentBox, {0, 0, 10, 0}, {4, 2, 6, 4}, 2, 0, -1},
      {"circle and segment", CircleSegment, {4, 2, 6, 4}, {0, 0, 10, 0}, 2, 0, 1},
      {"circle beyond a segment end", CircleSegment, {14, -1, 16, 1}, {0, 0, 10, 0}, 4, 1, 0},
      {"circle and circle", CircleCircle, {0, 0, 2, 2}, {5, 0, 7, 2}, 3, -1, 0},
      {"circle and box", CircleBox, {0, 0, 2, 2}, {4, -4, 10, 6}, 2, -1, 0},
  };
  for (const Case& c : cases) {
    const TClearanceResult r = c.fn(c.m, c.n);
    EXPECT_NEAR(r.Gap, c.gap, 1e-4) << c.name;
    EXPECT_NEAR(r.DirX, c.dx, 1e-4) << c.name;
    EXPECT_NEAR(r.DirY, c.dy, 1e-4) << c.name;
  }
}

// A violation alone is pushed 0.015 past its clearance.
TEST(CombinePushes, OneViolationIsPushedAwayAtMostAStep) {
  auto [x, y] = CombinePushes({Result(0.3, 0.5, 0, 1)}, 0.33);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 0.215, 1e-12);
  std::tie(x, y) = CombinePushes({Result(-1.0, 0.5, 1, 0)}, 0.33);
  EXPECT_NEAR(x, 0.33, 1e-12);
  // Nothing too close: no push.
  std::tie(x, y) = CombinePushes({Result(0.6, 0.5, 1, 0)}, 0.33);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
}

TEST(CombinePushes, SqueezedBetweenTwoMovesByTheMean) {
  const auto [x, y] =
      CombinePushes({Result(0.8, 1.0, 0, -1), Result(0.7, 1.0, 0, 1)}, 1.0);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, (0.3 - 0.2) / 2, 1e-12);
}

TEST(CombinePushes, ResultsOfOneDirectionKeepTheTightest) {
  const auto [x, y] =
      CombinePushes({Result(0.45, 0.5, 0, 1), Result(0.2, 0.5, 0.1, 1)}, 1.0);
  EXPECT_NEAR(std::hypot(x, y), 0.315, 1e-12);
}

TEST(CombinePushes, PairsThatDoNotFaceEachOtherDoNotHalveAPush) {
  TClearanceResult far;
  far.Gap = kFarDistance;
  const auto [x, y] = CombinePushes({Result(0.3, 0.5, 0, 1), far}, 1.0);
  EXPECT_NEAR(y, 0.215, 1e-12);
  EXPECT_EQ(x, 0.0);
}

struct RequiredCase {
  const char* name;
  std::uint32_t kind;  // of the neighbour looked at
  std::function<void(Board&, int other)> neighbour;
  double own, other;  // net clearances
  double required;
};

TEST(ComputeShapePushes, RequiredClearanceByNeighbourKind) {
  const RequiredCase cases[] = {
      {"trace of another net: the larger", soTrace,
       [](Board& b, int o) { AddChain(b, o, {{10, 51.5}, {40, 51.5}}, 0); }, 0.3, 0.8, 0.8},
      {"via of another net: the smaller", soVia,
       [](Board& b, int o) {
         AddChain(b, o, {{20, 52}, {20, 53}, {20, 60}}, 0);
         b.BoardNets[static_cast<std::size_t>(o)].chains.back().points[2].layer = 1;
         b.BoardNets[static_cast<std::size_t>(o)].chains.back().points[1].viaDiameter = 1;
       },
       0.3, 0.8, 0.3},
      {"pad: at least pcont", soPad, [](Board& b, int o) { AddPad(b, 20, 51.5, 1, 1, o); }, 0.3, 0.8, 1.2},
      {"mounting hole: nothing", soHole,
       [](Board& b, int) {
         AddPad(b, 80, 80, 1, 1, -1);
         TComponent& c = b.BoardComponents.back();
         c.holes.resize(3);
         c.holes[1] = {true, false, 2, 1, 20 - 80, 52 - 80};
       },
       0.3, 0.8, 0.0},
  };
  for (const RequiredCase& c : cases) {
    Board b = RouteBoard(100, 100);
    const int own = AddNet(b), other = AddNet(b);
    b.BoardNets[static_cast<std::size_t>(own)].clearance = c.own;
    b.BoardNets[static_cast<std::size_t>(other)].clearance = c.other;
    AddChain(b, own, {{10, 50}, {40, 50}}, 0);
    c.neighbour(b, other);
    TCorrectionSettings s = Settings();
    s.pcont = 1.2;
    TShapeModel m;
    BuildShapeNeighbourhood(m, b, s.pboard);
    SymmetriseNeighbours(m);
    const std::int32_t seg = m.NetShapeLists[0][0];
    ComputeShapePushes(m, b, s, seg);
    const auto& pushes = m.ShapeObjects[static_cast<std::size_t>(seg)].Pushes;
    bool found = false;
    for (std::size_t i = 0; i < pushes.size(); ++i) {
      const TShapeObject& n = m.ShapeObjects[static_cast<std::size_t>(
          m.ShapeObjects[static_cast<std::size_t>(seg)].Neighbours[i])];
      if (n.OwnerKind == soOutline) {
        EXPECT_EQ(pushes[i].Required, 0.0) << c.name;
      }
      if (n.OwnerKind != c.kind) continue;
      found = true;
      EXPECT_NEAR(pushes[i].Required, c.required, 1e-12) << c.name;
    }
    EXPECT_TRUE(found) << c.name;
  }
}

// The smallest free distance between the copper of a net's traces and a pad (`kind` soPad) or a
// trace (soTrace) of another net, by the board's own check.
double TraceGapTo(const Board& b, std::int32_t kind) {
  TDrcRules rules;
  rules.mintrack = rules.mindrill = 0.0;
  rules.tracktopad = rules.tracktotrack = 100.0;  // report every pair near enough to be neighbours
  double best = 1e9;
  for (const TDrcError& e : CheckDesignRules(b, rules)) {
    const bool first = e.firstOwnerKind == kind, second = e.secondOwnerKind == kind;
    const bool pair = kind == soTrace ? first && second : first || second;
    if (e.kind == dkClearance && pair) best = std::min(best, e.value);
  }
  return best;
}
double TraceGapToPad(const Board& b) { return TraceGapTo(b, static_cast<std::int32_t>(soPad)); }
double TraceToTraceGap(const Board& b) { return TraceGapTo(b, static_cast<std::int32_t>(soTrace)); }

TEST(CorrectTraces, ASegmentIsPushedOffAPadOfAnotherNet) {
  Board b = RouteBoard(100, 100);
  const int own = AddNet(b), other = AddNet(b);
  b.BoardNets[0].clearance = 0.3;
  ModedChain(b, own, {{10, 50}, {90, 50}}, 0);
  AddPad(b, 50, 51.5, 1, 1, other);
  ASSERT_NEAR(TraceGapToPad(b), 0.5, 1e-6);
  TTraceEditState state;
  TCorrectionSettings s = Settings();
  s.pcont = 1.0;  // more than the net's own clearance
  int progress = 0;
  TCorrectionHooks hooks;
  hooks.StepDone = [&](int step, int steps) {
    ++progress;
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(step, progress);
  };
  const int steps = CorrectTraces(b, s, state, hooks);
  EXPECT_GE(steps, 2);
  EXPECT_LT(steps, 20);
  EXPECT_EQ(progress, steps - 1);  // the last step moved nothing
  EXPECT_GT(TraceGapToPad(b), 1.0 - 0.11);
  // Moved away from the pad, not through it.
  for (const TTracePoint& p : b.BoardNets[0].chains[0].points) EXPECT_LE(p.y, 50.0 + 1e-9);
}

// A segment at its clearance is not moved and the run ends; one 0.05 short of it (which a least
// move of 0.1 used to leave so) is pushed out past it.
TEST(CorrectTraces, SmallPushesMoveNothingAndEndTheRun) {
  struct Case {
    const char* name;
    double padY;  // the pad's centre; its edge is 0.5 below, the trace's edge at 50.5
    bool moves;
  } cases[] = {
      {"at pcont", 52.0, false},
      {"0.05 short of pcont", 51.95, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b = RouteBoard(100, 100);
    const int own = AddNet(b), other = AddNet(b);
    ModedChain(b, own, {{10, 50}, {90, 50}}, 0);
    AddPad(b, 50, c.padY, 1, 1, other);
    const auto before = b.BoardNets[0].chains[0].points;
    TTraceEditState state;
    TCorrectionSettings s = Settings();
    s.pcont = 1.0;
    const int steps = CorrectTraces(b, s, state);
    if (!c.moves) {
      EXPECT_EQ(steps, 1);
      ASSERT_EQ(b.BoardNets[0].chains[0].points.size(), before.size());
      for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(b.BoardNets[0].chains[0].points[i].y, before[i].y);
    } else {
      EXPECT_GE(TraceGapToPad(b), 1.0 - 1e-6);
    }
  }
}

TEST(CorrectTraces, ABudgetAbove80MakesTwentySteps) {
  Board b = RouteBoard(100, 100);
  const int own = AddNet(b), other = AddNet(b);
  ModedChain(b, own, {{10, 50}, {90, 50}}, 0);
  AddPad(b, 50, 50, 12, 12, other);  // far too close: many small steps
  TTraceEditState state;
  TCorrectionSettings s = Settings();
  s.kcorrect = 100;
  s.kstep = 0.15;
  s.pcont = 8.0;
  EXPECT_EQ(CorrectTraces(b, s, state), 20);
}

TEST(CorrectTraces, AnAutomaticStepModeTakesTheStepFromTheHook) {
  Board b = RouteBoard(100, 100);
  const int own = AddNet(b), other = AddNet(b);
  ModedChain(b, own, {{10, 50}, {90, 50}}, 0);
  AddPad(b, 50, 51.5, 1, 1, other);
  TTraceEditState state;
  TCorrectionSettings s = Settings();
  s.pcont = 1.0;
  s.ktype = 2;
  s.kstep = 5.0;  // would move the whole push in one step
  int asked = -1;
  TCorrectionHooks hooks;
  hooks.AutoCorrectionStep = [&](int ktype) {
    asked = ktype;
    return 0.12;
  };
  hooks.StepDone = [](int, int) {};
  const int steps = CorrectTraces(b, s, state, hooks);
  EXPECT_EQ(asked, 2);
  EXPECT_GE(steps, 4);  // 0.5 in steps of 0.12
  EXPECT_EQ(s.kstep, 5.0);
}

TEST(CorrectTraces, FixedChainsNeverMove) {
  Board b = RouteBoard(100, 100);
  const int own = AddNet(b), other = AddNet(b);
  ModedChain(b, own, {{10, 50}, {90, 50}}, 0);
  b.BoardNets[0].chains[0].fixed = true;
  AddPad(b, 50, 51.5, 1, 1, other);
  const auto before = b.BoardNets[0].chains[0].points;
  TTraceEditState state;
  TCorrectionSettings s = Settings();
  s.pcont = 1.0;
  EXPECT_EQ(CorrectTraces(b, s, state), 1);
  EXPECT_EQ(b.BoardNets[0].chains[0].points.size(), before.size());
  EXPECT_EQ(b.BoardNets[0].chains[0].points[1].y, 50.0);
}

TEST(CorrectTraces, AViaPushedAlongItsRunSlides) {
  Board b = RouteBoard(100, 100);
  const int own = AddNet(b), other = AddNet(b);
  ModedChain(b, own, {{10, 50}, {50, 50}, {90, 50}}, 0);
  auto& P = b.BoardNets[0].chains[0].points;
  P[2].layer = 1;
  P[1].viaDiameter = 2;
  // A top-side pad beyond the via's end of the top segment: only the via is too close.
  AddPad(b, 51.8, 50, 1, 1, other, /*surface=*/true);
  TTraceEditState state;
  const int steps = CorrectTraces(b, Settings(), state);
  EXPECT_GE(steps, 2);
  const auto& after = b.BoardNets[0].chains[0].points;
  ASSERT_EQ(after.size(), 3u);
  EXPECT_NEAR(after[1].x, 49.785, 1e-6);
  EXPECT_EQ(after[1].y, 50.0);
}

// The same via with a fixed trace of a third net across its run behind it, clear of the via by
// 0.65 where 0.5 is asked: the via slides back only the 0.15 that trace's clearance lets it.
TEST(CorrectTraces, AViaSlidesNoFurtherThanAnotherNeighbourAllows) {
  Board b = RouteBoard(100, 100);
  const int own = AddNet(b), other = AddNet(b), third = AddNet(b);
  ModedChain(b, own, {{10, 50}, {50, 50}, {90, 50}}, 0);
  auto& P = b.BoardNets[0].chains[0].points;
  P[2].layer = 1;
  P[1].viaDiameter = 2;
  AddPad(b, 51.8, 50, 1, 1, other, /*surface=*/true);
  ModedChain(b, third, {{48.25, 40}, {48.25, 60}}, 1);
  for (TTracePoint& p : b.BoardNets[static_cast<std::size_t>(third)].chains[0].points)
    p.width = 0.2;
  b.BoardNets[static_cast<std::size_t>(third)].chains[0].fixed = true;
  TTraceEditState state;
  TCorrectionSettings s = Settings();
  CorrectTraces(b, s, state);
  const auto& after = b.BoardNets[0].chains[0].points;
  ASSERT_EQ(after.size(), 3u);
  EXPECT_NEAR(after[1].x, 49.85, 1e-6);
}

TEST(CorrectTraces, AViolationAtAViaMovesTheSegmentEndingThere) {
  Board b = RouteBoard(100, 100);
  const int own = AddNet(b), other = AddNet(b);
  ModedChain(b, own, {{50, 10}, {50, 50}, {90, 50}}, 0);
  auto& P = b.BoardNets[0].chains[0].points;
  P[2].layer = 1;
  P[1].viaDiameter = 2;
  AddPad(b, 51.8, 50, 1, 1, other, /*surface=*/true);
  TTraceEditState state;
  CorrectTraces(b, Settings(), state);
  // The via (where the layer changes) went left with the vertical segment.
  const auto& after = b.BoardNets[0].chains[0].points;
  bool found = false;
  for (std::size_t i = 0; i + 1 < after.size(); ++i)
    if (after[i].layer != after[i + 1].layer) {
      found = true;
      EXPECT_NEAR(after[i].x, 49.8, 0.11);
      EXPECT_NEAR(after[i].y, 50.0, 1e-9);
    }
  EXPECT_TRUE(found);
}

// A trace that kept its clearance in the first step and had nothing to do is moved again once a
// neighbour pushed off a pad comes too close to it, in a later step. The traces lie in the order
// the run takes them, so that the first is looked at before the one that crowds it moves.
TEST(CorrectTraces, ATraceLeftAloneIsMovedOnceANeighbourComesTooClose) {
  Board b = RouteBoard(100, 100);
  const int first = AddNet(b), second = AddNet(b), padNet = AddNet(b);
  ModedChain(b, first, {{10, 50}, {90, 50}}, 0);
  ModedChain(b, second, {{20, 51.5}, {80, 51.5}}, 0);  // its legs clear of the first's
  AddPad(b, 50, 53.0, 1, 1, padNet);  // 0.5 from the second trace, which must keep 1.0
  ASSERT_NEAR(TraceToTraceGap(b), 0.5, 1e-6);  // the traces just at their clearance
  TTraceEditState state;
  TCorrectionSettings s = Settings();
  s.pcont = 1.0;
  const int steps = CorrectTraces(b, s, state);
  EXPECT_LT(steps, 20);
  EXPECT_GT(TraceGapToPad(b), 1.0 - 0.11);
  EXPECT_GT(TraceToTraceGap(b), 0.5 - 0.11);
  // The first trace went out of the way.
  double lowest = 1e9;
  for (const TTracePoint& p : b.BoardNets[static_cast<std::size_t>(first)].chains[0].points)
    lowest = std::min(lowest, p.y);
  EXPECT_LT(lowest, 50 - 0.3);
}
}  // namespace
