#include "layout/route/net_routing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "layout/board/chains.h"
#include "layout/board/islands.h"
#include "layout/route/marking.h"
#include "tests/layout/board/net_builders.h"
#include "tests/layout/route/route_builders.h"

namespace layout {
namespace {

using vqtest::AddChain;
using vqtest::AddNet;
using vqtest::AddPad;
using vqtest::RouteBoard;

// One routing layer, a 20 x 10 grid of step 2; net 0 joins a pad at (5, 9) with one at (35, 9).
struct NetRoutingTest : ::testing::Test {
  Board board = RouteBoard(41, 21, 1);
  TRouteOptions opt;
  std::unique_ptr<TRouter> router;
  TNetRouteState state;
  int net = -1;

  void SetUp() override {
    opt.pcont = 0.5;
    opt.pboard = 0.5;
    opt.dviak = 2.0;
    opt.laycount = 1;
    net = AddNet(board);
    AddPad(board, 5, 9, 1, 1, net);
    AddPad(board, 35, 9, 1, 1, net);
  }
  // A vertical wall of a net's trace across the whole board at x.
  int AddWall(double x, bool kept) {
    const int n = AddNet(board);
    const int c = AddChain(board, n, {{x, 0.5}, {x, 20.5}}, 0);
    board.BoardNets[static_cast<std::size_t>(n)].chains[static_cast<std::size_t>(c)].kept = kept;
    return n;
  }
  void Prepare() {
    router = std::make_unique<TRouter>(board, opt);
    ASSERT_EQ(CreateTraceMatrix(router->FineMatrix, board.BoardOutline, opt, 2.0),
              TGridResult::Ok);
    ASSERT_EQ(CreateTraceMatrix(router->CoarseMatrix, board.BoardOutline, opt, 12.0),
              TGridResult::Ok);
    MarkBoardOutline(router->FineMatrix, opt, board.BoardOutline);
    for (std::size_t c = 0; c < board.BoardComponents.size(); ++c)
      MarkComponent(router->FineMatrix, opt, board, static_cast<int>(c));
    for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
      BuildNetIslands(board, static_cast<int>(n));
      MarkNet(router->FineMatrix, opt, board, static_cast<int>(n));
    }
  }
  // Prepared with barriers from net 0's pads to the board's sides: no way round its pads.
  void PrepareBarredFromTheSides() {
    vqtest::AddBarrier(board, 0, 9, 4, 9, 0);
    vqtest::AddBarrier(board, 36, 9, 41, 9, 0);
    Prepare();
    for (const TPShape& shape : board.BoardShapes) MarkShape(router->FineMatrix, shape);
  }
  std::size_t Islands(int n) { return BuildNetIslands(board, n).size(); }
  // Net 0 stays open after routing with rip-ups, the nets in its way whole; the last pass then
  // closes its connection and every one of those nets ends whole again.
  void ExpectOnlyTheLastPassJoins(const std::vector<int>& inTheWay) {
    EXPECT_TRUE(RouteNet(*router, state, net));
    ASSERT_EQ(Islands(net), 2u);
    for (const int n : inTheWay) ASSERT_EQ(Islands(n), 1u) << n;
    state.ptrace1 = 1000000.0;
    EXPECT_EQ(CloseOpenNet(*router, state, net, 60), 1u);
    EXPECT_EQ(Islands(net), 1u);
    for (const int n : inTheWay) EXPECT_EQ(Islands(n), 1u) << n;
  }
};

TEST_F(NetRoutingTest, TwoPadNetOnEmptyGridRoutes) {
  Prepare();
  EXPECT_TRUE(RouteNet(*router, state, net));
  EXPECT_EQ(Islands(net), 1u);
  EXPECT_FALSE(board.BoardNets[0].chains.empty());
  EXPECT_EQ(board.BoardNets[0].attemptCount, 0);
}

// With the default limits, and with one loose enough for the first search to reach all it
// can (the wall then borders both pads' sides, so it is still tried).
TEST_F(NetRoutingTest, BlockerIsRippedUpWhenThatLetsTheNetThrough) {
  const int wall = AddWall(20, false);
  const Board start = board;
  for (const double limit : {2.0, 20.0}) {
    SCOPED_TRACE(limit);
    board = start;
    state.ptrace1 = limit;
    state.ptrace2 = std::max(limit, 4.0);
    Prepare();
    std::vector<std::pair<int, TNet>> ripped;
    state.RippedUp = &ripped;
    EXPECT_TRUE(RouteNet(*router, state, net));
    state.RippedUp = nullptr;
    EXPECT_EQ(Islands(net), 1u);
    const TNet& b = board.BoardNets[static_cast<std::size_t>(wall)];
    EXPECT_EQ(b.ripUpCount, 1);
    EXPECT_EQ(b.attemptCount, 0);
    // The wall's one segment joined nothing, so it went with the cut.
    EXPECT_TRUE(b.chains.empty());
    // The net is told which net it cut, and what that one had before.
    ASSERT_EQ(ripped.size(), 1u);
    EXPECT_EQ(ripped[0].first, wall);
    EXPECT_EQ(ripped[0].second.chains.size(), 1u);
    EXPECT_EQ(ripped[0].second.ripUpCount, 0);
  }
}

// The pad at (35, 9) inside a closed ring of barrier, a wall of another net's trace across the
// board between the two pads: the search from the open pad meets the wall, but no rip-up can
// reach the walled pad, so the wall stays untouched; the walled pad is known as such and its
// net is not searched for again in this grid.
TEST_F(NetRoutingTest, AWalledInPadRipsNothingUpAndIsNotSearchedAgain) {
  TPShape ring;
  ring.alive = true;
  ring.type = stRect;
  ring.layerKind = lkRouteBarrier;
  ring.allLayers = true;
  ring.lineWidth = 1.0;
  ring.points = {{30, 4}, {40, 14}};
  board.BoardShapes.push_back(ring);
  const int wall = AddWall(20, false);
  Prepare();
  MarkShape(router->FineMatrix, board.BoardShapes[0]);
  EXPECT_TRUE(RouteNet(*router, state, net));
  EXPECT_EQ(Islands(net), 2u);
  const TNet& b = board.BoardNets[static_cast<std::size_t>(wall)];
  EXPECT_EQ(b.ripUpCount, 0);
  EXPECT_EQ(b.chains.size(), 1u);
  EXPECT_EQ(router->SealedPads.count({1, 1}), 1u);
  // Learning that cost the first search and one from the walled pad.
  EXPECT_LE(router->Searches, 2);
  const std::int64_t searches = router->Searches;
  // Searched again, the net finds its walled pad known and leaves at once: the wave values the
  // last search left stay as they were.
  std::vector<std::int32_t> waves;
  for (const TTraceCell& c : router->FineMatrix.layers[0].cells) waves.push_back(c.wave);
  EXPECT_TRUE(RouteNet(*router, state, net));
  std::vector<std::int32_t> after;
  for (const TTraceCell& c : router->FineMatrix.layers[0].cells) after.push_back(c.wave);
  EXPECT_EQ(after, waves);
  EXPECT_EQ(router->Searches, searches);
}

// A net's chain that met the net's own trace part way along a segment runs on to that
// segment's end point, over its copper. Here a wall from a pad at the top edge to one at the
// bottom edge, and a chain from a third pad that met the wall at its top and runs down it to
// its end: a rip-up where the search met the wall cuts both runs, and the net gets through.
TEST_F(NetRoutingTest, ARipUpCutsEveryRunOfTheBlockerOverTheWay) {
  const int wall = AddNet(board);
  const int top = AddPad(board, 20, 19, 1, 1, wall);
  const int bottom = AddPad(board, 20, 1, 1, 1, wall);
  const int side = AddPad(board, 26, 19, 1, 1, wall);
  auto& chains = board.BoardNets[static_cast<std::size_t>(wall)].chains;
  const int down = AddChain(board, wall, {{20, 19}, {20, 1}}, 0);
  chains[static_cast<std::size_t>(down)].startOwner = top;
  chains[static_cast<std::size_t>(down)].startPad = 1;
  chains[static_cast<std::size_t>(down)].endOwner = bottom;
  chains[static_cast<std::size_t>(down)].endPad = 1;
  const int over = AddChain(board, wall, {{26, 19}, {20, 19}, {20, 1}}, 0);
  TNLine& run = chains[static_cast<std::size_t>(over)];
  run.startOwner = side;
  run.startPad = 1;
  run.endJoined = true;
  run.endOwner = wall;
  run.endPad = down;
  run.endPoint = 1;
  ASSERT_TRUE(testing::JoinsStand(board, board.BoardNets[static_cast<std::size_t>(wall)]));
  Prepare();
  ASSERT_EQ(Islands(wall), 1u);
  EXPECT_TRUE(RouteNet(*router, state, net));
  EXPECT_EQ(Islands(net), 1u);
  EXPECT_EQ(board.BoardNets[static_cast<std::size_t>(wall)].ripUpCount, 1);
}

TEST_F(NetRoutingTest, BlockerIsPutBackWhenRippingItUpDoesNotHelp) {
  const int wall = AddWall(20, false);
  AddWall(26, true);  // kept: never offered for rip-up
  Prepare();
  const TNet before = board.BoardNets[static_cast<std::size_t>(wall)];
  EXPECT_TRUE(RouteNet(*router, state, net));
  EXPECT_EQ(Islands(net), 2u);
  EXPECT_EQ(board.BoardNets[0].attemptCount, 1);
  const TNet& b = board.BoardNets[static_cast<std::size_t>(wall)];
  EXPECT_EQ(b.ripUpCount, 0);
  ASSERT_EQ(b.chains.size(), before.chains.size());
  ASSERT_EQ(b.chains[0].points.size(), before.chains[0].points.size());
  EXPECT_DOUBLE_EQ(b.chains[0].points[0].y, before.chains[0].points[0].y);
  // Put back in the grid too: the wall's cells are blocked again.
  const TTraceLayer& l = router->FineMatrix.layers[0];
  EXPECT_EQ(l.At(CellColumn(l, 20), CellRow(l, 9)).net, wall);
}

// The pad at (35, 9) inside two rings of other nets' traces (closed by the board's edge), so
// that no one rip-up can open a way to it; three more nets' traces stand in the open part of
// the board. With a limit loose enough for the search to reach all it can, that search is
// the last: no net is ripped up (none borders both the open part and the pad's ring), and no
// looser limit searches again.
TEST_F(NetRoutingTest, AConnectionNoRipUpCanMakeCostsNoRipUpAttempt) {
  std::vector<int> others;
  for (const std::vector<TDPoint>& trace :
       {std::vector<TDPoint>{{39, 5}, {31, 5}, {31, 13}, {39, 13}},
        std::vector<TDPoint>{{39, 3}, {27, 3}, {27, 15}, {39, 15}},
        std::vector<TDPoint>{{11, 5}, {11, 13}}, std::vector<TDPoint>{{17, 5}, {17, 13}},
        std::vector<TDPoint>{{21, 3}, {21, 7}}}) {
    others.push_back(AddNet(board));
    AddChain(board, others.back(), trace, 0);
  }
  const std::vector<TNet> before(board.BoardNets.begin(), board.BoardNets.end());
  Prepare();
  int attempts = 0;
  state.hooks.ProcessMessages = [&attempts] { ++attempts; };
  state.ptrace1 = state.ptrace2 = 20.0;
  EXPECT_TRUE(RouteNet(*router, state, net));
  EXPECT_EQ(Islands(net), 2u);
  EXPECT_EQ(board.BoardNets[0].attemptCount, 1);
  EXPECT_EQ(attempts, 0);
  for (const int n : others) {
    const TNet& b = board.BoardNets[static_cast<std::size_t>(n)];
    EXPECT_EQ(b.ripUpCount, 0) << n;
    ASSERT_EQ(b.chains.size(), 1u) << n;
    EXPECT_EQ(b.chains[0].points.size(),
              before[static_cast<std::size_t>(n)].chains[0].points.size()) << n;
  }
}

// The pad at (35, 9) inside a ring of another net's trace (closed by the board's edge), three
// more nets' traces in the open part, the default limits. A locked ring never moves, so the
// pad can never be reached: learning that costs the first search and one from the walled pad,
// no rip-up and no search at the looser limits, and routing the net again in the same grid
// costs no search at all. A ring that may be ripped up is, and the net gets through.
TEST_F(NetRoutingTest, APadWalledInByALockedTraceCostsOneSearch) {
  const int ring = AddNet(board);
  AddChain(board, ring, {{39, 5}, {31, 5}, {31, 13}, {39, 13}}, 0);
  for (const std::vector<TDPoint>& trace :
       {std::vector<TDPoint>{{11, 5}, {11, 13}}, std::vector<TDPoint>{{17, 5}, {17, 13}},
        std::vector<TDPoint>{{21, 3}, {21, 7}}})
    AddChain(board, AddNet(board), trace, 0);
  const Board start = board;
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "locked ring" : "ring that may be ripped up");
    board = start;
    board.BoardNets[static_cast<std::size_t>(ring)].chains[0].kept = locked;
    Prepare();
    int attempts = 0;
    state.hooks.ProcessMessages = [&attempts] { ++attempts; };
    EXPECT_TRUE(RouteNet(*router, state, net));
    const TNet& r = board.BoardNets[static_cast<std::size_t>(ring)];
    if (!locked) {
      EXPECT_EQ(Islands(net), 1u);
      EXPECT_EQ(r.ripUpCount, 1);
      continue;
    }
    EXPECT_EQ(Islands(net), 2u);
    EXPECT_EQ(attempts, 0);
    EXPECT_LE(router->Searches, 2);
    EXPECT_EQ(r.chains.size(), 1u);
    const std::int64_t searches = router->Searches;
    EXPECT_TRUE(RouteNet(*router, state, net));
    EXPECT_EQ(router->Searches, searches);
    EXPECT_EQ(attempts, 0);
  }
}

// A net of two pads 195 cells apart on a board of 200 x 100 cells, one of them in a pocket: a
// ring of another net's trace round it, closed by the board's edge. Searched with a loose
// limit, as an optimisation pass searches, the net rips the ring up and gets through; the
// search from the open pad, which would walk the whole board to find nothing (and again for
// each rip-up), stops once it has met the ring, and the rip-up searches go from the pocket.
TEST(NetRoutingPocket, APadInAPocketIsSearchedForFromThePocket) {
  Board board = RouteBoard(401, 201, 1);
  TRouteOptions opt;
  opt.pcont = 0.5;
  opt.pboard = 0.5;
  opt.dviak = 2.0;
  opt.laycount = 1;
  const int net = AddNet(board);
  AddPad(board, 5, 99, 1, 1, net);
  AddPad(board, 395, 99, 1, 1, net);
  const int ring = AddNet(board);
  AddChain(board, ring, {{399, 95}, {391, 95}, {391, 103}, {399, 103}}, 0);
  TRouter router(board, opt);
  ASSERT_EQ(CreateTraceMatrix(router.FineMatrix, board.BoardOutline, opt, 2.0), TGridResult::Ok);
  ASSERT_EQ(CreateTraceMatrix(router.CoarseMatrix, board.BoardOutline, opt, 12.0),
            TGridResult::Ok);
  MarkBoardOutline(router.FineMatrix, opt, board.BoardOutline);
  for (std::size_t c = 0; c < board.BoardComponents.size(); ++c)
    MarkComponent(router.FineMatrix, opt, board, static_cast<int>(c));
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    BuildNetIslands(board, static_cast<int>(n));
    MarkNet(router.FineMatrix, opt, board, static_cast<int>(n));
  }
  TNetRouteState state;
  state.ptrace1 = 1000000.0;
  EXPECT_TRUE(RouteNet(router, state, net));
  EXPECT_EQ(BuildNetIslands(board, net).size(), 1u);
  EXPECT_EQ(board.BoardNets[static_cast<std::size_t>(ring)].ripUpCount, 1);
  // The board holds 20,000 cells, and the open pad's side nearly all of them.
  EXPECT_LT(router.Expanded, 5000);
}

TEST_F(NetRoutingTest, StopBeforeARipUpLeavesAtOnce) {
  const int wall = AddWall(20, false);
  Prepare();
  int pumped = 0;
  state.hooks.ProcessMessages = [&] {
    ++pumped;
    state.RouteStopRequested = true;
  };
  EXPECT_FALSE(RouteNet(*router, state, net));
  EXPECT_EQ(pumped, 1);
  EXPECT_EQ(board.BoardNets[static_cast<std::size_t>(wall)].chains.size(), 1u);
  EXPECT_EQ(Islands(net), 2u);
}

TEST_F(NetRoutingTest, EqualLimitsNeverRunTheIslandIndexPastTheList) {
  AddWall(20, true);
  state.ptrace2 = state.ptrace1;
  Prepare();
  EXPECT_TRUE(RouteNet(*router, state, net));
  EXPECT_EQ(board.BoardNets[0].attemptCount, 1);
}

TEST_F(NetRoutingTest, ANetWithoutPadsIsLeftAlone) {
  const int empty = AddNet(board);
  Prepare();
  EXPECT_TRUE(RouteNet(*router, state, empty));
  EXPECT_TRUE(state.NetIslands.empty());
  EXPECT_EQ(board.BoardNets[static_cast<std::size_t>(empty)].attemptCount, 0);
}

// A net of two pads, at the first and the last point of the trace, joined by that trace.
int AddJoinedPadPair(Board& board, const std::vector<TDPoint>& trace) {
  const int n = AddNet(board);
  const int a = AddPad(board, trace.front().x, trace.front().y, 1, 1, n);
  const int b = AddPad(board, trace.back().x, trace.back().y, 1, 1, n);
  const int c = AddChain(board, n, trace, 0);
  TNLine& chain = board.BoardNets[static_cast<std::size_t>(n)].chains[static_cast<std::size_t>(c)];
  chain.startOwner = a;
  chain.startPad = 1;
  chain.endOwner = b;
  chain.endPad = 1;
  return n;
}

// A net of two pads at (x1, 19) and (x2, 19) joined by a U of trace hanging down to the board's
// bottom edge: cut anywhere, it is joined again along the top.
int AddU(Board& board, double x1, double x2) {
  return AddJoinedPadPair(board, {{x1, 19}, {x1, 0.5}, {x2, 0.5}, {x2, 19}});
}

// Every net's chains, point by point.
std::vector<std::vector<std::vector<double>>> Chains(const Board& board) {
  std::vector<std::vector<std::vector<double>>> all;
  for (const TNet& n : board.BoardNets) {
    std::vector<std::vector<double>> net;
    for (const TNLine& c : n.chains) {
      std::vector<double> points;
      for (const TTracePoint& p : c.points) points.insert(points.end(), {p.x, p.y, double(p.layer)});
      net.push_back(points);
    }
    all.push_back(net);
  }
  return all;
}

// Two U-shaped nets stand between the pads of net 0: ripping up one segment at a time never
// lets it through. The last pass cuts both in one move, routes net 0 across them and joins each
// U again along the top.
// A chain of the net with a dead end that doubles back (up from (15, 9) to (15, 17) and down
// again), as rip-ups and joins leave behind, and a third pad to join. Routing the net tidies
// the dead end away; the grid must then hold the net's copper as it is, not the dead end: a
// later search would join the net there, at a point the tidying has renumbered, and lay the
// new trace's first segment from wherever that point now lies.
TEST_F(NetRoutingTest, CopperTidiedAwayLeavesNoMarkForTheNextSearch) {
  AddPad(board, 27, 17, 1, 1, net);
  const int c = AddChain(board, net, {{5, 9}, {15, 9}, {15, 17}, {15, 9}, {35, 9}}, 0);
  TNLine& chain = board.BoardNets[static_cast<std::size_t>(net)].chains[static_cast<std::size_t>(c)];
  chain.startOwner = 0;
  chain.startPad = 1;
  chain.endOwner = 1;
  chain.endPad = 1;
  AssignSegmentDirections(chain);
  Prepare();
  ASSERT_EQ(Islands(net), 2u);
  EXPECT_TRUE(RouteNet(*router, state, net));
  EXPECT_EQ(Islands(net), 1u);

  // The cells the net's copper takes, as the routed grid holds them and as a grid marked
  // afresh from the board does.
  const auto traceCells = [&](const TTraceMatrix& m) {
    std::vector<std::tuple<std::size_t, int, int>> cells;
    for (std::size_t l = 0; l < m.layers.size(); ++l)
      for (int col = 0; col < m.Columns(); ++col)
        for (int row = 0; row < m.Rows(); ++row) {
          const TTraceCell& x = m.layers[l].At(col, row);
          if (x.blocked != 0 && x.trace != 0 && x.net == net) cells.emplace_back(l, col, row);
        }
    return cells;
  };
  TRouter fresh(board, opt);
  ASSERT_EQ(CreateTraceMatrix(fresh.FineMatrix, board.BoardOutline, opt, 2.0), TGridResult::Ok);
  MarkNet(fresh.FineMatrix, opt, board, net);
  EXPECT_EQ(traceCells(router->FineMatrix), traceCells(fresh.FineMatrix));
}

TEST_F(NetRoutingTest, TheLastPassMovesTwoNetsAtOnceWhereOneRipUpCannot) {
  const int a = AddU(board, 12, 18);
  const int b = AddU(board, 22, 28);
  Prepare();
  ExpectOnlyTheLastPassJoins({a, b});
  EXPECT_TRUE(state.RipUps);  // the caller's setting is back
  // What the grid holds is the nets as they now are: net 0 across the board where the U's
  // legs stood.
  const TTraceLayer& l = router->FineMatrix.layers[0];
  EXPECT_EQ(l.At(CellColumn(l, 20), CellRow(l, 9)).net, net);
}

// "Максимальное число перестроений" of 0 lets no net be cut for another, in the last pass as in
// the rip-ups: net 0 then stays open and the nets in its way stay as they are.
TEST_F(NetRoutingTest, TheLastPassCutsNoNetWhenTheRipUpLimitIsZero) {
  opt.kretrace = 0;
  AddU(board, 12, 18);
  AddU(board, 22, 28);
  Prepare();
  ASSERT_TRUE(RouteNet(*router, state, net));
  ASSERT_EQ(Islands(net), 2u);
  const auto chains = Chains(board);
  state.ptrace1 = 1000000.0;
  EXPECT_EQ(CloseOpenNet(*router, state, net, 60), 0u);
  EXPECT_EQ(Chains(board), chains);
}

// Two U-shaped nets stand between the pads of net 0 as above, and a third U hangs in the first
// one's mouth from two pads between its pads: once net 0 is across, that U can join its pads
// again only across the hanging one's legs, and the hanging U then joins its own along the top.
// The move has to go two nets deep: net 0 cuts the U, whose own move cuts the hanging one.
TEST_F(NetRoutingTest, TheLastPassMovesANetWhoseWayBackLiesAcrossAThird) {
  const int outer = AddU(board, 7, 17);
  const int other = AddU(board, 23, 29);
  const int inner = AddJoinedPadPair(board, {{11, 19}, {11, 11}, {13, 11}, {13, 19}});
  PrepareBarredFromTheSides();
  ExpectOnlyTheLastPassJoins({outer, other, inner});
}

// The second net is a trace from a pad at the top edge to one at the bottom edge, and barriers
// run from net 0's pads to the board's sides: once net 0 crosses it, it can never be joined
// again. A move would trade one connection for another, so every net, counter and cell of the
// grid is left as it was.
TEST_F(NetRoutingTest, TheLastPassLeavesTheBoardAsItWasWhenAMoveGainsNothing) {
  AddU(board, 12, 18);
  const int b = AddJoinedPadPair(board, {{25, 19}, {25, 2}});
  PrepareBarredFromTheSides();
  ASSERT_TRUE(RouteNet(*router, state, net));
  ASSERT_EQ(Islands(net), 2u);
  ASSERT_EQ(Islands(b), 1u);
  const auto chains = Chains(board);
  std::vector<std::tuple<int, int, int, int>> cells;
  for (const TTraceCell& c : router->FineMatrix.layers[0].cells)
    cells.emplace_back(c.blocked, c.trace, c.net, c.owner);
  std::vector<std::pair<int, int>> counters;
  for (const TNet& n : board.BoardNets) counters.emplace_back(n.ripUpCount, n.attemptCount);

  state.ptrace1 = 1000000.0;
  const std::int64_t searches = router->Searches;
  EXPECT_EQ(CloseOpenNet(*router, state, net, 60), 0u);
  EXPECT_GT(router->Searches, searches + 2);  // moves were tried
  EXPECT_EQ(Chains(board), chains);
  std::vector<std::tuple<int, int, int, int>> after;
  for (const TTraceCell& c : router->FineMatrix.layers[0].cells)
    after.emplace_back(c.blocked, c.trace, c.net, c.owner);
  EXPECT_EQ(after, cells);
  std::vector<std::pair<int, int>> counted;
  for (const TNet& n : board.BoardNets) counted.emplace_back(n.ripUpCount, n.attemptCount);
  EXPECT_EQ(counted, counters);
}

TEST(MergeMatrixIslands, RenamesTheHigherId) {
  TTraceMatrix m;
  m.layers.resize(1);
  m.layers[0].columns = 3;
  m.layers[0].rows = 1;
  m.layers[0].cells.resize(3);
  m.layers[0].cells[0].island = 4;
  m.layers[0].cells[1].island = 2;
  m.layers[0].cells[2].island = 7;
  MergeMatrixIslands(m, 4, 2);
  EXPECT_EQ(m.layers[0].cells[0].island, 2);
  EXPECT_EQ(m.layers[0].cells[1].island, 2);
  EXPECT_EQ(m.layers[0].cells[2].island, 7);
}

TEST(AutoCorrectionStep, ModesDivideTheSmallestSize) {
  Board board = RouteBoard(10, 10);
  const int n = AddNet(board);
  AddPad(board, 5, 5, 4, 3, n);  // the pad's height is the smallest size
  struct Case {
    int mode;
    double expected;
  } cases[] = {{0, 7.0}, {1, 3.0}, {2, 1.5}, {3, 1.0}, {4, 0.75}, {5, 0.5}, {6, 7.0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(AutoCorrectionStep(board, c.mode, 5.0, 4.0, 7.0), c.expected) << c.mode;
}

}  // namespace
}  // namespace layout
