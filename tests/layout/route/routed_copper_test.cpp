// Routed boards held against the tests' own reading of their copper (copper_flood.h): whatever
// the router's grid saw, no copper of two nets may touch, and a net the run counts as routed
// has its pads on one conductor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/board_gen.h"
#include "layout/board/components.h"
#include "layout/board/connectivity.h"
#include "layout/board/nets.h"
#include "layout/route/autoroute.h"
#include "layout/route/drc.h"
#include "tests/layout/route/copper_flood.h"

namespace layout {
namespace {

struct RouteCase {
  double width, space, pcont;
  int layers;    // the board's
  int laycount;  // the run's
  int rotation;
  bool bottom;
  std::int32_t shape;
  bool surface;
  bool rectang;
  double padPitch;  // of each part's pad row
};

// A small board of the benchmarks' generator whose nets reach across neighbouring parts, with
// every part's pads made over as the case says.
Board CaseBoard(const RouteCase& k, std::uint32_t seed) {
  bench::TBoardSpec spec;
  spec.components = 12;
  spec.padsPerComponent = 3;
  spec.nets = 14;
  spec.netReach = 2;
  spec.pitch = 16.0;
  spec.jitter = 2.0;
  spec.connections = true;
  spec.layers = k.layers;
  spec.seed = seed;
  Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 15.0);
  for (TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
      common::TContact& p = c.pads[i];
      p.shape = k.shape;
      p.width = 0.6;
      p.height = 1.8;
      p.surface = k.surface;
      p.hole = k.surface ? 0.0 : 0.4;
      p.x *= k.padPitch / 2.54;
      p.y *= k.padPitch / 2.54;
      if (k.shape == common::psPolygon) p.polygon = {{-0.3, -0.9}, {0.3, -0.9}, {0.3, 0.3}, {0, 0.9}, {-0.3, 0.3}};
    }
    c.rotation = k.rotation;
    c.bottomSide = k.bottom;
    if (k.bottom) FlipComponent(c);
  }
  for (TConnection& cn : board.BoardConnections)
    if (cn.alive) UpdateConnectionEnds(board, cn);
  return board;
}

TAutoRouteResult RouteCaseBoard(Board& board, const RouteCase& k) {
  TAutoRouteSettings settings = FreshProgramRouteSettings();
  settings.tracesize = k.width;
  settings.spacesize = k.space;
  settings.pcont = k.pcont;
  settings.laycount = k.laycount;
  settings.rectang = k.rectang;
  settings.correction.pcont = k.pcont;
  settings.correction.DefaultClearance = k.space;
  TAutoRouteHooks hooks;
  std::uint32_t state = 7;
  hooks.Random = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  };
  TConnectivityContext connectivity;
  return AutoRoute(board, settings, hooks, connectivity);
}

// What the routed board must be: no two nets' copper touching (by the tests' copper and by the
// program's own check with every clearance at 0), and every net on no more conductors than its
// open connections join.
void ExpectSoundCopper(const Board& board) {
  EXPECT_EQ(vqtest::Shorts(board), "");
  TDrcRules overlaps;
  overlaps.tracktotrack = overlaps.tracktopad = overlaps.tracktovia = 0.0;
  overlaps.padtovia = overlaps.viatovia = 0.0;
  overlaps.padtopad = overlaps.boardgap = kDrcNever;  // where the pads are is the board's
  overlaps.mintrack = overlaps.mindrill = 0.0;
  EXPECT_EQ(CheckDesignRules(board, overlaps).size(), 0u);
  const std::vector<int> conductors = vqtest::PadConductorsPerNet(board);
  std::vector<int> open(board.BoardNets.size(), 0);
  for (const TConnection& cn : board.BoardConnections) {
    if (!cn.alive) continue;
    const std::int32_t n = board.BoardComponents[static_cast<std::size_t>(cn.componentA)]
                               .pads[static_cast<std::size_t>(cn.padA)]
                               .net;
    if (n >= 0) ++open[static_cast<std::size_t>(n)];
  }
  for (std::size_t n = 0; n < conductors.size(); ++n)
    if (board.BoardNets[n].alive) EXPECT_LE(conductors[n], 1 + open[n]) << "net " << n;
}

// Parts whose pads lie closer together than the router's grid step (a fine-pitch row at the
// default width and clearance): two pads of different nets share a cell, and the router must
// still lay no trace across the other net's pad or trace. What cannot be routed stays a
// connection.
TEST(RoutedCopper, FinePitchPadsGetNoTraceOfAnotherNet) {
  const RouteCase cases[] = {
      {0.99, 0.99, 0.99, 2, 2, 0, false, common::psRectangle, true, false, 1.27},
      {0.99, 0.99, 0.99, 2, 2, 1, true, common::psRectangle, true, false, 1.27},
      {2.0, 1.0, 1.5, 2, 3, 3, false, common::psRectangle, true, false, 2.54},
  };
  int index = 0;
  for (const RouteCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << index++);
    Board board = CaseBoard(k, 1);
    const TAutoRouteResult r = RouteCaseBoard(board, k);
    EXPECT_GE(r.routedNets, 4);
    ExpectSoundCopper(board);
  }
}

// Widths, clearances, pad shapes, turns, sides, layer counts and 45 or 90 degree routing at a
// pad row the grid can resolve: the same holds.
TEST(RoutedCopper, SweepOfRouterSettingsLeavesSoundCopper) {
  const RouteCase cases[] = {
      {0.99, 0.99, 0.99, 2, 2, 0, false, common::psEllipse, false, false, 2.54},
      {0.5, 0.4, 0.6, 2, 2, 1, true, common::psRectangle, true, false, 2.54},
      {1.2, 1.2, 1.0, 2, 2, 2, false, common::psObround, true, true, 2.54},
      {0.4, 0.3, 0.3, 4, 4, 3, true, common::psPolygon, false, false, 2.54},
      {0.8, 0.6, 0.5, 2, 1, 1, false, common::psRectangle, true, false, 2.54},
      {0.99, 0.99, 0.99, 4, 2, 1, true, common::psObround, true, false, 2.54},
      {0.6, 0.6, 0.6, 2, 3, 3, false, common::psPolygon, true, false, 1.8},
  };
  int index = 0;
  for (const RouteCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << index);
    Board board = CaseBoard(k, static_cast<std::uint32_t>(++index));
    const TAutoRouteResult r = RouteCaseBoard(board, k);
    EXPECT_GE(r.routedNets, 3);
    ExpectSoundCopper(board);
  }
}

}  // namespace
}  // namespace layout
