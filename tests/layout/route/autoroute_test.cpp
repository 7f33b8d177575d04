#include "layout/route/autoroute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "bench/board_gen.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/board/nets.h"
#include "layout/board/components.h"
#include "layout/board/islands.h"
#include "layout/route/drc.h"
#include "tests/layout/board/net_builders.h"
#include "tests/layout/route/copper_flood.h"
#include "tests/layout/route/route_builders.h"

namespace layout {
namespace {

using vqtest::AddChain;
using vqtest::AddNet;
using vqtest::AddPad;
using vqtest::RouteBoard;

// Four one-pad components on a 40 x 27 mm board, two crossing nets: one layer alone cannot
// route both.
struct AutoRouteTest : ::testing::Test {
  Board board = RouteBoard(120, 80);
  TAutoRouteSettings settings;
  TAutoRouteHooks hooks;
  TConnectivityContext connectivity;
  int netA = -1;
  int netB = -1;
  int ended = 0;
  std::vector<int> phases;
  std::vector<std::pair<int, int>> variants;

  void SetUp() override {
    netA = AddNet(board);
    netB = AddNet(board);
    AddPad(board, 20, 20, 4, 4, netA);
    AddPad(board, 100, 60, 4, 4, netA);
    AddPad(board, 20, 60, 4, 4, netB);
    AddPad(board, 100, 20, 4, 4, netB);
    BuildRatsnest(board, connectivity);
    settings.pcont = 0.99;
    settings.pboard = 1.0;
    settings.dviak = 6.0;
    settings.tracesize = 1.0;
    settings.spacesize = 1.0;
    settings.kpcorrect = 1;
    hooks.EndRouteProgress = [this] { ++ended; };
    hooks.SetRoutePhase = [this](int m, int) { phases.push_back(m); };
    hooks.SetRouteVariant = [this](int j, int v) { variants.emplace_back(j, v); };
  }
  TAutoRouteResult Route() { return AutoRoute(board, settings, hooks, connectivity); }
  // Whatever a run leaves, routed or stopped part way, breaks no design rule.
  ::testing::AssertionResult DrcClean(const Board& b) const {
    TDrcRules rules;
    rules.mindrill = 0.0;
    rules.pboard = settings.pboard;
    const TDrcErrors errors = CheckDesignRules(b, rules);
    if (errors.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << errors.size() << " errors:";
    for (const TDrcError& e : errors)
      failure << " (" << e.x << ", " << e.y << ") " << e.value << " < " << e.limit << ";";
    return failure;
  }
  std::size_t Islands(int n) { return BuildNetIslands(board, n).size(); }
  std::vector<TDPoint> Outline() const { return board.BoardOutline.vertices; }
};

bool SameOutline(const std::vector<TDPoint>& a, const std::vector<TDPoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

TEST_F(AutoRouteTest, FixtureBoardRoutesAndPassesTheDesignRuleCheck) {
  const auto outline = Outline();
  const TAutoRouteResult r = Route();
  EXPECT_FALSE(r.declined);
  EXPECT_EQ(r.variants, 1);
  EXPECT_EQ(r.routedNets, 2);
  EXPECT_EQ(r.unroutedNets, 0);
  EXPECT_EQ(ended, 1);
  for (const TNet& n : board.BoardNets) {
    if (!n.alive) continue;
    EXPECT_EQ(Islands(n.number), 1u) << n.number;
    EXPECT_TRUE(testing::JoinsStand(board, n)) << n.number;
    EXPECT_TRUE(testing::EndsInPlace(board, n)) << n.number;
  }
  EXPECT_TRUE(DrcClean(board));
  EXPECT_TRUE(SameOutline(outline, Outline()));
  // The widths the run gave the nets were its own.
  EXPECT_EQ(board.BoardNets[0].width, -1.0);
  EXPECT_EQ(board.BoardNets[0].clearance, -1.0);
}

TEST_F(AutoRouteTest, VariantsFollowTheGridOffsetsAndTheOutlineStays) {
  const auto outline = Outline();
  settings.matrixchange = true;
  settings.kselect = 2;
  settings.koptimize = 0;
  const TAutoRouteResult r = Route();
  EXPECT_EQ(r.variants, 8);
  ASSERT_EQ(variants.size(), 8u);
  EXPECT_EQ(variants[2], std::make_pair(3, 8));
  EXPECT_TRUE(SameOutline(outline, Outline()));
  EXPECT_EQ(r.routedNets, 2);
  EXPECT_TRUE(DrcClean(board));
}

TEST_F(AutoRouteTest, DecliningAQuestionChangesNothing) {
  struct Case {
    const char* name;
    double width;
    double pcont;
    int message;
  } cases[] = {{"wide trace", 61.0, 0.99, kMsgWideTraces},
               {"wide pad clearance", -1.0, 61.0, kMsgWidePadClearance},
               {"thin trace", 0.5, 0.99, kMsgThinTraces}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board fresh = board;
    AddChain(fresh, netA, {{20, 20}, {40, 20}}, 0);
    fresh.BoardNets[0].width = c.width;
    fresh.BoardNets[0].routingMode = 2;  // would lose its trace if the run went on
    Board before = fresh;
    settings.pcont = c.pcont;
    std::vector<int> asked;
    hooks.Confirm = [&](int m) {
      asked.push_back(m);
      return false;
    };
    ended = 0;
    const TAutoRouteResult r = AutoRoute(fresh, settings, hooks, connectivity);
    EXPECT_TRUE(r.declined);
    EXPECT_EQ(asked, std::vector<int>{c.message});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fresh.BoardNets[0].chains.size(), before.BoardNets[0].chains.size());
    EXPECT_EQ(fresh.BoardNets[0].width, c.width);
    EXPECT_EQ(fresh.BoardNets[0].viaDiameter, before.BoardNets[0].viaDiameter);
  }
}

TEST_F(AutoRouteTest, RoutingModesDecideWhatHappensToOldTraces) {
  // Net A has a short stub in every case; B is routed normally.
  struct Case {
    int mode;
    bool stubKept;
    std::size_t islands;
  } cases[] = {{0, true, 1}, {2, false, 1}, {3, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Board b = board;
    const int chain = AddChain(b, netA, {{20, 20}, {30, 20}}, 0);
    b.BoardNets[0].chains[static_cast<std::size_t>(chain)].startOwner = 0;
    b.BoardNets[0].chains[static_cast<std::size_t>(chain)].startPad = 1;
    b.BoardNets[0].routingMode = c.mode;
    settings.koptimize = 1;
    AutoRoute(b, settings, hooks, connectivity);
    bool found = false;
    for (const TNet& n : b.BoardNets)
      for (const TNLine& l : n.chains)
        if (l.kept && l.points.size() >= 2 && l.points.back().x == 30.0) {
          found = true;
          EXPECT_EQ(l.fixed, c.mode != 1);
        }
    EXPECT_EQ(found, c.stubKept);
    EXPECT_TRUE(DrcClean(b));
    if (c.mode == 3) {
      // Never routed: its pads stay apart (connectivity gives the far pad a net of its own
      // or none), and the other net still routes.
      EXPECT_GE(BuildNetIslands(b, netB).size(), 1u);
    }
  }
}

TEST_F(AutoRouteTest, StopAfterTheFirstNetEndsTheRunSoon) {
  settings.matrixchange = true;
  settings.kselect = 1;
  settings.kpcorrect = 5;
  int drawn = 0;
  hooks.DrawNet = [&](const TNet&, bool erase) {
    if (!erase) ++drawn;
  };
  hooks.StopRequested = [&] { return drawn >= 1; };
  const auto outline = Outline();
  const TAutoRouteResult r = Route();
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.variants, 1);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), kMsgCorrect), 3);
  EXPECT_TRUE(SameOutline(outline, Outline()));
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(DrcClean(board));
}

TEST_F(AutoRouteTest, AFailurePartWayLeavesOutlineAndNetSettings) {
  board.BoardNets[1].width = 1.5;
  board.BoardNets[1].clearance = -1.0;
  settings.matrixchange = true;  // a shifted grid in the later variants
  settings.kselect = 1;
  int drawn = 0;
  hooks.DrawNet = [&](const TNet&, bool) {
    if (++drawn == 7) throw std::runtime_error("draw failed");
  };
  const auto outline = Outline();
  EXPECT_THROW(Route(), std::runtime_error);
  EXPECT_TRUE(SameOutline(outline, Outline()));
  EXPECT_EQ(board.BoardNets[1].width, 1.5);
  EXPECT_EQ(board.BoardNets[1].clearance, -1.0);
  EXPECT_EQ(board.BoardNets[0].width, -1.0);
  EXPECT_EQ(ended, 1);
}

TEST_F(AutoRouteTest, CornersAreCutOnlyWhenAskedAndNotInNinetyDegreeRouting) {
  // Net A is never routed; its old L-shaped stub from its first pad is left to the corner
  // passes.
  board.BoardNets[static_cast<std::size_t>(netA)].routingMode = 3;
  const int stub = AddChain(board, netA, {{20, 20}, {50, 20}, {50, 40}}, 0);
  board.BoardNets[static_cast<std::size_t>(netA)].chains[static_cast<std::size_t>(stub)].startOwner = 0;
  board.BoardNets[static_cast<std::size_t>(netA)].chains[static_cast<std::size_t>(stub)].startPad = 1;
  auto sharpCorners = [&](bool rectang, bool anglecorrect) {
    Board b = board;
    settings.rectang = rectang;
    settings.anglecorrect = anglecorrect;
    AutoRoute(b, settings, hooks, connectivity);
    EXPECT_TRUE(DrcClean(b));
    int sharp = 0;
    // The stub only: the chain the run lays from the far pad to its free end is not the point.
    const TNLine& l = b.BoardNets[static_cast<std::size_t>(netA)].chains.at(0);
    for (std::size_t k = 2; k < l.points.size(); ++k) {
      const TTracePoint& a = l.points[k - 2];
      const TTracePoint& m = l.points[k - 1];
      const TTracePoint& c = l.points[k];
      if ((a.x - m.x) * (c.x - m.x) + (a.y - m.y) * (c.y - m.y) > -1e-6) ++sharp;
    }
    return sharp;
  };
  EXPECT_EQ(sharpCorners(false, false), 1);
  EXPECT_EQ(sharpCorners(true, true), 1);
  EXPECT_EQ(sharpCorners(false, true), 0);
}

TEST_F(AutoRouteTest, TheSameRandomSourceGivesTheSameBoard) {
  auto run = [&](double value) {
    Board b = board;
    hooks.Random = [value] { return value; };
    settings.kselect = 2;
    AutoRoute(b, settings, hooks, connectivity);
    EXPECT_TRUE(DrcClean(b));
    return TotalRouteLength(b, settings.dviak);
  };
  EXPECT_DOUBLE_EQ(run(0.7), run(0.7));
  EXPECT_DOUBLE_EQ(run(0.2), run(0.2));
}

// A row of eight surface pins 3.81 apart, alternately joined in pairs and fours, with one
// through pad of each net off the row. The chosen variant leaves net A a tight U around pin 8;
// cutting its corners once let the direction repair stretch one leg across the row, through
// the pins of net B, before the correction cycle and after it.
TEST_F(AutoRouteTest, CornerCutsInTheCorrectionCyclesNeverCrossOtherPads) {
  Board b = RouteBoard(60, 40);
  const int a = AddNet(b), c = AddNet(b);
  const int row[] = {a, a, c, c, c, c, a, a};
  for (int k = 0; k < 8; ++k) {
    const int slot = AddPad(b, 15 + 3.81 * k, 20, 1.8, 4.5, row[k], true);
    b.BoardComponents[static_cast<std::size_t>(slot)].pads[1].shape = common::psRectangle;
  }
  AddPad(b, 44, 12, 3, 3, a);
  AddPad(b, 14, 8, 4, 6, c);
  BuildRatsnest(b, connectivity);
  settings.tracesize = 0.99;
  settings.spacesize = 0.99;
  settings.kpcorrect = 1;
  settings.anglecorrect = true;
  ASSERT_TRUE(DrcClean(b));
  AutoRoute(b, settings, hooks, connectivity);
  EXPECT_TRUE(DrcClean(b));
  for (const TNet& n : b.BoardNets)
    if (n.alive) {
      EXPECT_TRUE(testing::JoinsStand(b, n)) << n.number;
    }
}

TEST_F(AutoRouteTest, ATwoLayerBoardRoutedOnFourGetsTwoInnerLayers) {
  // A trace already on the bottom side, and the current layer there: both follow the bottom
  // side to its new number.
  board.BoardNets[static_cast<std::size_t>(netA)].routingMode = 1;
  const int stub = AddChain(board, netA, {{20, 20}, {30, 20}}, 1);
  board.BoardNets[static_cast<std::size_t>(netA)].chains[static_cast<std::size_t>(stub)].startOwner = 0;
  board.BoardNets[static_cast<std::size_t>(netA)].chains[static_cast<std::size_t>(stub)].startPad = 1;
  board.BoardLayers[1].name = "Низ";
  board.BoardLayers[0].name = "Слой 0";
  std::int32_t current = 1;
  hooks.CurrentLayer = &current;
  settings.uselayers = false;
  settings.laycount = 4;
  settings.layerWord = "Слой";
  const TAutoRouteResult r = Route();
  EXPECT_EQ(r.laycount, 4);
  EXPECT_EQ(r.layersAdded, 2);
  ASSERT_EQ(board.BoardLayers.size(), 4u);
  const char* names[] = {"Слой 0", "Слой 1", "Слой 2", "Низ"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(board.BoardLayers[i].alive) << i;
    EXPECT_EQ(board.BoardLayers[i].number, static_cast<std::int32_t>(i));
    EXPECT_EQ(board.BoardLayers[i].name, names[i]);
  }
  EXPECT_EQ(current, 3);
  bool stubOnBottom = false;
  for (const TNet& n : board.BoardNets) {
    if (!n.alive) continue;
    EXPECT_EQ(Islands(n.number), 1u) << n.number;
    for (const TNLine& l : n.chains)
      for (const TTracePoint& p : l.points) {
        EXPECT_TRUE(p.layer >= 0 && p.layer < 4) << p.layer;  // every point on a live layer
        if (l.kept && p.x == 30.0 && p.y == 20.0) stubOnBottom = p.layer == 3;
      }
  }
  EXPECT_TRUE(stubOnBottom);
  EXPECT_TRUE(DrcClean(board));
  // With every board layer asked for, nothing is added.
  Board again = board;
  settings.uselayers = true;
  settings.laycount = 9;
  EXPECT_EQ(AutoRoute(again, settings, hooks, connectivity).layersAdded, 0);
  EXPECT_EQ(again.BoardLayers.size(), 4u);
}

TEST_F(AutoRouteTest, CountsBelowOneRouteAsOne) {
  struct Case {
    int laycount, kselect, koptimize, kpcorrect;
    bool matrixchange;
    int variants;
  };
  for (const Case& c : {Case{0, 0, 0, 0, false, 1}, Case{-3, -2, -1, -5, true, 1},
                        Case{1, 0, 1, 1, true, 1}, Case{100, 1, 0, 0, false, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.laycount << " " << c.kselect);
    Board b = board;
    settings.uselayers = false;
    settings.laycount = c.laycount;
    settings.kselect = c.kselect;
    settings.koptimize = c.koptimize;
    settings.kpcorrect = c.kpcorrect;
    settings.matrixchange = c.matrixchange;
    const TAutoRouteResult r = AutoRoute(b, settings, hooks, connectivity);
    EXPECT_EQ(r.laycount, std::clamp(c.laycount, 1, kMaxRoutingLayers));
    EXPECT_EQ(r.variants, c.variants);
    EXPECT_EQ(b.BoardLayers.size(), static_cast<std::size_t>(std::max(2, r.laycount)));
    EXPECT_TRUE(DrcClean(b));
  }
}

// What the router settings window asks for holds in every chain the run leaves: no layer change
// with vias forbidden, only horizontal and vertical segments in 90-degree routing, one layer
// (the bottom side, the pads being through pads) when one layer is asked for.
TEST_F(AutoRouteTest, TheRouterSettingsHoldInEveryRoutedChain) {
  struct Case {
    const char* name;
    bool blockvias, rectang;
    int laycount;
  } cases[] = {{"vias forbidden", true, false, 2},
               {"90 degrees only", false, true, 2},
               {"one layer", false, false, 1},
               {"one layer, 90 degrees", false, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b = board;
    settings.uselayers = false;
    settings.laycount = c.laycount;
    settings.blockvias = c.blockvias;
    settings.rectang = c.rectang;
    settings.koptimize = 1;
    const TAutoRouteResult r = AutoRoute(b, settings, hooks, connectivity);
    EXPECT_GE(r.routedNets, 1);
    EXPECT_TRUE(DrcClean(b));
    for (const TNet& n : b.BoardNets)
      for (const TNLine& l : n.chains)
        for (std::size_t i = 1; i < l.points.size(); ++i) {
          const TTracePoint& p = l.points[i - 1];
          const TTracePoint& q = l.points[i];
          if (c.blockvias) EXPECT_EQ(p.layer, q.layer) << testing::Points(l);
          if (c.laycount == 1) EXPECT_EQ(q.layer, 1) << testing::Points(l);
          if (c.rectang)
            EXPECT_TRUE(std::abs(p.x - q.x) < 1e-6 || std::abs(p.y - q.y) < 1e-6)
                << testing::Points(l);
        }
  }
}

// A net set to "Не трассировать" is never routed, neither by the sweeps nor by the passes that
// re-route every net afterwards; a net whose traces are kept and fixed ("Только связи") keeps
// each of them exactly where it was, also where another net's route runs beside it.
TEST_F(AutoRouteTest, NetsTheUserKeepsFromTheRouterStayAsTheyWere) {
  for (const int koptimize : {0, 2}) {
    SCOPED_TRACE(koptimize);
    Board b = board;
    b.BoardNets[static_cast<std::size_t>(netA)].routingMode = 3;
    settings.koptimize = koptimize;
    AutoRoute(b, settings, hooks, connectivity);
    EXPECT_TRUE(b.BoardNets[static_cast<std::size_t>(netA)].chains.empty());
    EXPECT_EQ(BuildNetIslands(b, netA).size(), 2u);
    EXPECT_EQ(BuildNetIslands(b, netB).size(), 1u);
  }
  // Net A's own trace, fixed, drawn at no grid angle, passes close by the way net B takes.
  Board b = board;
  TNet& a = b.BoardNets[static_cast<std::size_t>(netA)];
  a.routingMode = 0;
  const int chain = AddChain(b, netA, {{20, 20}, {20, 41}, {60, 43.5}}, 0);
  a.chains[static_cast<std::size_t>(chain)].startOwner = 0;
  a.chains[static_cast<std::size_t>(chain)].startPad = 1;
  const std::vector<TTracePoint> before = a.chains[static_cast<std::size_t>(chain)].points;
  settings.koptimize = 2;
  settings.kpcorrect = 3;
  settings.anglecorrect = false;
  AutoRoute(b, settings, hooks, connectivity);
  const TNet& after = b.BoardNets[static_cast<std::size_t>(netA)];
  ASSERT_FALSE(after.chains.empty());
  ASSERT_EQ(after.chains[0].points.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after.chains[0].points[i].x, before[i].x) << i;
    EXPECT_EQ(after.chains[0].points[i].y, before[i].y) << i;
    EXPECT_EQ(after.chains[0].points[i].layer, before[i].layer) << i;
  }
  EXPECT_TRUE(DrcClean(b));
}

// The user's board: R1 to C1 routed by hand top, bottom, top with two vias, and a pad of the
// net on the bottom side just below one of the vias, which the run must reach on the bottom
// layer. It may join the via or trace it meets; the vias it adds keep their holes clear of every
// hole there was (a hole drilled within another breaks the drill), and the board passes its check.
TEST(AutoRouteHandRouted, AddedViasKeepClearOfTheHolesDrawnByHand) {
  constexpr double kViaSize = 3.048, kViaRing = 0.7955;
  struct Case {
    const char* name;
    double padX;  // the bottom pad, 15 below the hand trace
  };
  for (const Case c : {Case{"below the via down to the bottom", 40.0},
                       Case{"beside that via, away from the bottom trace", 37.0},
                       Case{"below the via back up to the top", 80.0},
                       Case{"beside that via, away from the bottom trace", 83.0}}) {
    SCOPED_TRACE(c.name);
    Board board = RouteBoard(120, 80);
    const int net = AddNet(board);
    const int r1 = AddPad(board, 20, 40, 4, 4, net);
    const int c1 = AddPad(board, 100, 40, 4, 4, net);
    AddPad(board, c.padX, 55, 3, 3, net, true, true);
    const auto point = [](double x, double y, int layer) {
      TTracePoint p;
      p.x = x;
      p.y = y;
      p.layer = layer;
      p.width = 0.99;
      p.viaDiameter = kViaSize;
      p.viaRing = kViaRing;
      p.through = true;
      return p;
    };
    TNLine hand;
    hand.startOwner = r1;
    hand.startPad = 1;
    hand.endOwner = c1;
    hand.endPad = 1;
    hand.points = {point(20, 40, 0), point(40, 40, 0), point(80, 40, 1), point(100, 40, 0)};
    board.BoardNets[static_cast<std::size_t>(net)].chains.push_back(hand);

    struct Hole {
      TDPoint at;
      double drill;
    };
    const std::vector<Hole> before = {{{20, 40}, 2.0}, {{100, 40}, 2.0},
                                      {{40, 40}, kViaSize - 2 * kViaRing},
                                      {{80, 40}, kViaSize - 2 * kViaRing}};
    TConnectivityContext connectivity;
    BuildRatsnest(board, connectivity);
    TAutoRouteHooks hooks;
    hooks.Random = ProgramRandom;
    std::srand(1);
    const TAutoRouteSettings settings = FreshProgramRouteSettings();
    const TAutoRouteResult r = AutoRoute(board, settings, hooks, connectivity);
    EXPECT_EQ(r.routedNets, 1);
    EXPECT_EQ(BuildNetIslands(board, net).size(), 1u);

    const TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
    for (std::size_t ci = 0; ci < n.chains.size(); ++ci) {
      const auto& P = n.chains[ci].points;
      for (std::size_t i = 1; i + 1 < P.size(); ++i) {
        if (P[i].layer == P[i + 1].layer) continue;
        const double drill = (P[i].viaDiameter > 0.0 ? P[i].viaDiameter : n.viaDiameter) -
                             2.0 * P[i].viaRing;
        const bool old = std::any_of(before.begin(), before.end(), [&](const Hole& h) {
          return std::hypot(h.at.x - P[i].x, h.at.y - P[i].y) < 1e-6;
        });
        if (old) continue;
        for (const Hole& h : before) {
          const double d = std::hypot(h.at.x - P[i].x, h.at.y - P[i].y);
          EXPECT_GT(d, (h.drill + drill) / 2)
              << "via of chain " << ci << " at (" << P[i].x << ", " << P[i].y
              << ") drilled into the hole at (" << h.at.x << ", " << h.at.y << ")";
        }
      }
    }
    TDrcRules rules;
    rules.mindrill = 0.0;
    rules.pboard = settings.pboard;
    const TDrcErrors errors = CheckDesignRules(board, rules);
    EXPECT_TRUE(errors.empty()) << errors.size() << " records, the first at (" << errors[0].x
                                << ", " << errors[0].y << ")";
  }
}

}  // namespace
}  // namespace layout

namespace layout::generated {

// A small board of the benchmarks' generator: a grid of three-pad components moved about by the
// seed, nets over neighbouring pads, one pad walled in so that one connection cannot be made.
Board SmallBoard(std::uint32_t seed) {
  bench::TBoardSpec spec;
  spec.components = 24;
  spec.padsPerComponent = 3;
  spec.nets = 20;
  spec.localNets = true;
  spec.pitch = 20.0;
  spec.jitter = 2.0;
  spec.connections = true;
  spec.walledPads = 1;
  spec.seed = seed;
  Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 15.0);
  return board;
}

// A board of the benchmarks' generator whose nets reach across several components, as real
// boards' do, so that routing it needs vias and rip-ups.
Board ReachingBoard(int nets, int reach, double pitch, std::uint32_t seed) {
  bench::TBoardSpec spec;
  spec.components = 30;
  spec.padsPerComponent = 3;
  spec.nets = nets;
  spec.netReach = reach;
  spec.pitch = pitch;
  spec.jitter = 2.0;
  spec.connections = true;
  spec.seed = seed;
  Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 15.0);
  return board;
}

// Every clearance rule of the check at this value; sizes are not looked at.
TDrcRules ClearancesAt(double value) {
  TDrcRules rules;
  rules.tracktotrack = rules.tracktopad = rules.tracktovia = value;
  rules.padtovia = rules.viatovia = value;
  rules.padtopad = rules.boardgap = kDrcNever;  // where the pads are is the board's, not the router's
  rules.mintrack = rules.mindrill = 0.0;
  return rules;
}

::testing::AssertionResult NoRecords(const TDrcErrors& errors) {
  if (errors.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << errors.size() << " records:";
  for (const TDrcError& e : errors)
    failure << " (" << e.x << ", " << e.y << ") kinds " << e.firstOwnerKind << "/"
            << e.secondOwnerKind << " " << e.value << " < " << e.limit << ";";
  return failure;
}

// The routed copper keeps the board's rules, and three quarters of the router's own clearance
// everywhere (the grid may cost a little of it, no more).
TEST(AutoRouteGenerated, BoardsOfSeveralSeedsPassTheirOwnCheck) {
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    Board board = SmallBoard(seed);
    TConnectivityContext connectivity;
    TAutoRouteSettings settings;
    std::uint32_t state = seed;
    TAutoRouteHooks hooks;
    hooks.Random = [&state] {
      state = state * 1664525u + 1013904223u;
      return static_cast<double>(state >> 8) / 16777216.0;
    };
    const TAutoRouteResult r = AutoRoute(board, settings, hooks, connectivity);
    EXPECT_GE(r.routedNets, 15);
    TDrcRules rules;
    rules.mindrill = 0.8;  // the generator's pad holes
    EXPECT_TRUE(NoRecords(CheckDesignRules(board, rules)));
    EXPECT_TRUE(NoRecords(CheckDesignRules(board, ClearancesAt(0.75 * settings.spacesize))));
  }
}

// Whether the run ends by itself or by STOP, at any moment it lets the window process messages
// (during the sweeps, a rip-up, an optimisation pass, the last pass or a correction cycle), it
// ends with one undo step and a sound board: the outline where it was, the nets' own widths and
// clearances, every chain joined where it says and ending on what it is attached to, and the
// board's rules kept.
TEST(AutoRouteGenerated, AFinishedOrStoppedRunLeavesASoundBoard) {
  const Board start = SmallBoard(4);
  int pumps = 0;
  for (const int at : {-1, 1, 2, 5, 12, 30, 60}) {
    SCOPED_TRACE(at);
    if (at > 0 && at >= pumps) break;
    Board board = start;
    TConnectivityContext connectivity;
    TAutoRouteHooks hooks;
    int pumped = 0, undos = 0, ended = 0;
    hooks.ProcessMessages = [&pumped] { ++pumped; };
    hooks.StopRequested = [&pumped, at] { return at > 0 && pumped >= at; };
    hooks.PushUndo = [&undos] { ++undos; };
    hooks.EndRouteProgress = [&ended] { ++ended; };
    const TAutoRouteResult r = AutoRoute(board, FreshProgramRouteSettings(), hooks, connectivity);
    if (at < 0) pumps = pumped;
    EXPECT_EQ(r.stopped, at > 0);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(board.BoardOutline.vertices.size(), start.BoardOutline.vertices.size());
    for (std::size_t i = 0; i < start.BoardOutline.vertices.size(); ++i) {
      EXPECT_EQ(board.BoardOutline.vertices[i].x, start.BoardOutline.vertices[i].x);
      EXPECT_EQ(board.BoardOutline.vertices[i].y, start.BoardOutline.vertices[i].y);
    }
    ASSERT_EQ(board.BoardNets.size(), start.BoardNets.size());
    for (std::size_t i = 0; i < start.BoardNets.size(); ++i) {
      const TNet& n = board.BoardNets[i];
      EXPECT_EQ(n.width, start.BoardNets[i].width) << i;
      EXPECT_EQ(n.clearance, start.BoardNets[i].clearance) << i;
      if (!n.alive) continue;
      EXPECT_TRUE(testing::JoinsStand(board, n)) << i;
      EXPECT_TRUE(testing::EndsInPlace(board, n)) << i;
    }
    TDrcRules rules;
    rules.mindrill = 0.8;  // the generator's pad holes
    EXPECT_TRUE(NoRecords(CheckDesignRules(board, rules)));
  }
  EXPECT_GT(pumps, 60);
}

// The user's run (a freshly started program's settings, its own random source) on a board whose
// nets reach across several components, as real boards' do, so that it needs vias: the first
// value below 0.5 sweeps the nets forward first, above it backward. Both ways the board passes
// its own check, no copper of two nets comes closer than half the router's clearance (what a
// pad's halo keeps from a trace's edge: the clearance less half a trace), and both route about
// as much.
TEST(AutoRouteGenerated, TheUsersRunIsSoundWhicheverWayItSweepsFirst) {
  const Board start = ReachingBoard(53, 3, 20.0, 1);
  std::vector<int> routed;
  for (const double first : {0.2, 0.8}) {
    SCOPED_TRACE(first);
    Board board = start;
    TConnectivityContext connectivity;
    const TAutoRouteSettings settings = FreshProgramRouteSettings();
    TAutoRouteHooks hooks;
    bool drawn = false;
    std::srand(1);
    hooks.Random = [&drawn, first] {
      const double r = drawn ? ProgramRandom() : first;
      drawn = true;
      return r;
    };
    const TAutoRouteResult r = AutoRoute(board, settings, hooks, connectivity);
    routed.push_back(r.routedNets);
    EXPECT_GE(r.routedNets, 20);  // of 24 nets with pads
    int vias = 0;
    for (const TNet& n : board.BoardNets)
      for (const TNLine& c : n.chains)
        for (std::size_t i = 1; i < c.points.size(); ++i) vias += c.points[i].layer != c.points[i - 1].layer;
    EXPECT_GT(vias, 0);
    TDrcRules rules;
    rules.mindrill = 0.8;  // the generator's pad holes
    EXPECT_TRUE(NoRecords(CheckDesignRules(board, rules)));
    EXPECT_TRUE(NoRecords(CheckDesignRules(board, ClearancesAt(0.5 * settings.spacesize))));
  }
  EXPECT_LE(std::abs(routed[0] - routed[1]), 3);
}

// Turned parts on either side, with oblong surface pads: the routed copper keeps the
// clearances, every chain ends on what it is attached to, and every trace meets its surface pad
// on the pad's own layer (the top, or the last layer for a part on the bottom), where the pad
// has copper; the tidying of the traces must not take the stub at a bottom pad away.
TEST(AutoRouteGenerated, TurnedPartsOnEitherSideAreRoutedOntoTheirPadsLayers) {
  for (const auto& [rotation, bottom] : {std::pair{3, true}, std::pair{1, false}}) {
      SCOPED_TRACE(::testing::Message() << "rotation " << rotation << (bottom ? ", bottom" : ""));
      Board board = ReachingBoard(14, 2, 14.0, 3);
      for (TComponent& c : board.BoardComponents) {
        if (!c.alive) continue;
        for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
          c.pads[i].shape = common::psRectangle;
          c.pads[i].width = 1.0;
          c.pads[i].height = 2.6;
          c.pads[i].surface = true;
          c.pads[i].hole = 0.0;
        }
        c.rotation = rotation;
        c.bottomSide = bottom;
        if (bottom) FlipComponent(c);
      }
      for (TConnection& k : board.BoardConnections)
        if (k.alive) UpdateConnectionEnds(board, k);
      TConnectivityContext connectivity;
      TAutoRouteSettings settings;
      TAutoRouteHooks hooks;
      std::uint32_t state = 7;
      hooks.Random = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
      };
      const TAutoRouteResult r = AutoRoute(board, settings, hooks, connectivity);
      EXPECT_GE(r.routedNets, 10);
      const int padLayer = bottom ? static_cast<int>(board.BoardLayers.size()) - 1 : 0;
      for (const TNet& n : board.BoardNets) {
        if (!n.alive) continue;
        EXPECT_TRUE(testing::EndsInPlace(board, n)) << n.name;
        for (const TNLine& chain : n.chains) {
          if (chain.points.size() < 2) continue;
          if (!chain.startJoined) EXPECT_EQ(chain.points[1].layer, padLayer) << n.name;
          if (!chain.endJoined) EXPECT_EQ(chain.points.back().layer, padLayer) << n.name;
        }
      }
      EXPECT_TRUE(NoRecords(CheckDesignRules(board, ClearancesAt(0.75 * settings.spacesize))));
  }
}

}  // namespace layout::generated

namespace layout::generated {

// The optimisation passes re-route every net that had its way already, and may rip up others
// to do it; a net whose way is then refused (a via where another net's trace now passes) is
// left cut off, as are the nets it ripped up, unless what they had is put back. On crowded
// boards of nets that reach across several components, on seeds of the user's run that lost
// connections so: after the passes no more connections are open than before them.
TEST(AutoRouteGenerated, OptimisationPassesLeaveNoMoreConnectionsOpen) {
  for (const std::uint32_t seed : {1u}) {
    SCOPED_TRACE(seed);
    Board board = ReachingBoard(63, 4, 16.0, seed);
    auto open = [&board] {
      int n = 0;
      for (std::size_t i = 0; i < board.BoardNets.size(); ++i) {
        const std::size_t islands = BuildNetIslands(board, static_cast<int>(i)).size();
        if (islands > 1) n += static_cast<int>(islands) - 1;
      }
      return n;
    };
    int beforePasses = -1, afterPasses = -1;
    TAutoRouteHooks hooks;
    hooks.Random = ProgramRandom;
    hooks.SetRoutePhase = [&](int message, int cycle) {
      if (message == kMsgOptimise) beforePasses = open();
      if (message == kMsgCorrect && cycle == 1) afterPasses = open();
    };
    std::srand(seed);
    TConnectivityContext connectivity;
    AutoRoute(board, FreshProgramRouteSettings(), hooks, connectivity);
    ASSERT_GT(beforePasses, 0);
    EXPECT_LE(afterPasses, beforePasses);
  }
}

}  // namespace layout::generated

namespace layout {
namespace {

// A board of an independent writer of the format (240 parts, 424 connections), routed as a
// freshly started program routes it: every connection is made, and the board keeps its rules.
// Its last connections need the last pass to cut another net where that net's copper runs twice
// over the way (a chain that joined the net's trace part way along a segment runs on over it to
// the segment's end point): cutting the run whose mark a crossed cell holds left the other.
TEST(AutoRouteFixture, EveryConnectionOfAWrittenBoardIsMade) {
  TBoard bundle;
  BoardFileSide side;
  ASSERT_EQ(ReadBoardFile(bundle, side,
                          std::filesystem::path(VQ_SOURCE_DIR) / "tests/layout/route/data/m240.tvq")
                .status,
            BoardReadStatus::Ok);
  Board board;
  LoadBoardIntoModel(board, bundle, MergeContext{});
  TAutoRouteHooks hooks;
  hooks.Random = ProgramRandom;
  std::srand(1);
  TConnectivityContext connectivity;
  const TAutoRouteResult r = AutoRoute(board, FreshProgramRouteSettings(), hooks, connectivity);
  EXPECT_EQ(r.unroutedNets, 0);
  EXPECT_TRUE(CheckDesignRules(board, TDrcRules{}).empty());
  // The copper as the tests work it out agrees: no two nets touch, every net is one conductor.
  EXPECT_EQ(vqtest::Shorts(board), "");
  for (const int conductors : vqtest::PadConductorsPerNet(board)) EXPECT_LE(conductors, 1);
  // Unrouted again, the ratsnest holds the board's 424 connections, one fewer than pads per net.
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n)
    if (board.BoardNets[n].alive) UnrouteNet(board, static_cast<int>(n), false);
  RebuildConnectivity(board, connectivity);
  int connections = 0;
  for (const TConnection& c : board.BoardConnections) connections += c.alive;
  EXPECT_EQ(connections, 424);
}

}  // namespace
}  // namespace layout
