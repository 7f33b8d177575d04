// A run over a board with copper pours: the connections are routed as on the same board without
// the pours, and every pour that was poured is poured again around the new traces, so that the
// board's own check finds no copper of another net in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bench/board_gen.h"
#include "layout/board/islands.h"
#include "layout/board/pour.h"
#include "layout/route/autoroute.h"
#include "layout/route/drc.h"
#include "tests/layout/route/pour_checks.h"
#include "tests/layout/route/route_builders.h"

namespace layout {
namespace {

using vqtest::AddNet;
using vqtest::AddPad;
using vqtest::RouteBoard;

// Connections still to make, over every net.
int ConnectionsLeft(Board& board) {
  int open = 0;
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    const std::size_t islands = BuildNetIslands(board, static_cast<int>(n)).size();
    if (islands > 1) open += static_cast<int>(islands) - 1;
  }
  return open;
}

void AddPour(Board& board, int layer, int net, bool fill = true) {
  EXPECT_EQ(bench::AddBoardPour(board, layer, net, fill),
            fill ? TPlaneFillResult::Poured : TPlaneFillResult::OutlineOnly);
}

struct TPourCase {
  const char* name;
  bool top, bottom;  // poured layers
  bool ownNet;       // joined to a net with pads; else to no net
  bool outlineOnly;  // the bottom pour only drawn, not poured
  bool stop;         // STOP after the first routed net
};

const TPourCase kPourCases[] = {
    {"top", true, false, true, false, false},
    {"bottom", false, true, true, false, false},
    {"both layers", true, true, true, false, false},
    {"both layers, no net", true, true, false, false, false},
    {"top poured, bottom outline only", true, true, true, true, false},
    {"both layers, stopped", true, true, true, false, true},
};

// Two crossing nets and a ground net of two pads on a 40 x 27 mm board: one layer alone cannot
// route the crossing pair, so a pour that walled in its layer left a connection open.
TEST(AutoRoutePours, ASmallBoardRoutesUnderItsPoursAsWithout) {
  Board bare = RouteBoard(120, 80);
  const int a = AddNet(bare), b = AddNet(bare), gnd = AddNet(bare);
  AddPad(bare, 20, 20, 4, 4, a);
  AddPad(bare, 100, 60, 4, 4, a);
  AddPad(bare, 20, 60, 4, 4, b);
  AddPad(bare, 100, 20, 4, 4, b);
  AddPad(bare, 60, 10, 4, 4, gnd);
  AddPad(bare, 60, 70, 4, 4, gnd);
  TAutoRouteSettings settings;
  settings.kpcorrect = 1;
  TConnectivityContext connectivity;
  BuildRatsnest(bare, connectivity);
  for (const TPourCase& c : kPourCases) {
    SCOPED_TRACE(c.name);
    int drawn = 0;
    TAutoRouteHooks hooks;
    hooks.DrawNet = [&drawn](const TNet&, bool erase) { drawn += erase ? 0 : 1; };
    hooks.StopRequested = [&] { return c.stop && drawn >= 1; };
    Board without = bare;
    drawn = 0;
    AutoRoute(without, settings, hooks, connectivity);
    Board board = bare;
    if (c.top) AddPour(board, 0, c.ownNet ? gnd : -1);
    if (c.bottom) AddPour(board, 1, c.ownNet ? gnd : -1, !c.outlineOnly);
    const std::vector<TPlane> before = board.BoardPlanes;
    drawn = 0;
    const TAutoRouteResult r = AutoRoute(board, settings, hooks, connectivity);
    EXPECT_EQ(r.stopped, c.stop);
    EXPECT_EQ(ConnectionsLeft(board), ConnectionsLeft(without));
    if (!c.stop) EXPECT_EQ(ConnectionsLeft(board), 0);
    EXPECT_EQ(CheckDesignRules(board, TDrcRules{}).size(), 0u);
    EXPECT_TRUE(vqtest::PouredAgain(board, before));
  }
}

// A board of the benchmarks' generator whose nets reach over several components (vias,
// rip-ups), under a ground pour on each layer, joined to its largest net: the user's run routes
// as many connections as on the bare board.
TEST(AutoRoutePours, AGeneratedBoardRoutesUnderGroundPoursAsWithout) {
  bench::TBoardSpec spec;
  spec.components = 30;
  spec.padsPerComponent = 3;
  spec.nets = 53;
  spec.netReach = 3;
  spec.pitch = 20.0;
  spec.jitter = 2.0;
  spec.connections = true;
  spec.seed = 2;
  Board bare = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(bare, 15.0);
  const int ground = bench::LargestNet(bare);
  ASSERT_GE(ground, 0);
  const TAutoRouteSettings settings = FreshProgramRouteSettings();
  const auto route = [&settings](Board& board) {
    TAutoRouteHooks hooks;
    hooks.Random = ProgramRandom;
    TConnectivityContext connectivity;
    std::srand(2);
    AutoRoute(board, settings, hooks, connectivity);
  };
  Board without = bare;
  route(without);
  Board board = bare;
  AddPour(board, 0, ground);
  AddPour(board, 1, ground);
  const std::vector<TPlane> before = board.BoardPlanes;
  route(board);
  const int open = ConnectionsLeft(board);
  EXPECT_EQ(open, ConnectionsLeft(without));
  EXPECT_LT(open, 10);
  TDrcRules rules;
  rules.mindrill = 0.8;  // the generator's pad holes
  EXPECT_EQ(CheckDesignRules(board, rules).size(), 0u);
  EXPECT_TRUE(vqtest::PouredAgain(board, before));
}

}  // namespace
}  // namespace layout
