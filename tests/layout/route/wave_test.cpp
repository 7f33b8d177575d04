#include "layout/route/wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <queue>
#include <tuple>
#include <utility>
#include <vector>

#include "layout/board/islands.h"
#include "layout/route/marking.h"
#include "layout/route/net_routing.h"
#include "tests/layout/route/route_builders.h"

namespace layout {
namespace {

using vqtest::AddBarrier;
using vqtest::AddChain;
using vqtest::AddNet;
using vqtest::AddPad;
using vqtest::RouteBoard;

// A 20 x 10 grid of step 2 on two layers over a 41 x 21 board; the outline ring is blocked,
// so rows 1..8 and columns 1..18 are open. Net 0 has a pad at cell (2, 4) and one at (17, 4).
struct WaveTest : ::testing::Test {
  Board board = RouteBoard(41, 21);
  TRouteOptions opt;
  std::unique_ptr<TRouter> router;
  int net = -1;

  void SetUp() override {
    opt.pcont = 0.5;
    opt.pboard = 0.5;
    opt.dviak = 2.0;
    net = AddNet(board);
  }
  void AddPads(bool surface = false) {
    AddPad(board, 5, 9, 1, 1, net, surface);
    AddPad(board, 35, 9, 1, 1, net, surface);
  }
  // Builds and marks the grids as the driver does for one class.
  void Prepare() {
    router = std::make_unique<TRouter>(board, opt);
    ASSERT_EQ(CreateTraceMatrix(router->FineMatrix, board.BoardOutline, opt, 2.0),
              TGridResult::Ok);
    ASSERT_EQ(CreateTraceMatrix(router->CoarseMatrix, board.BoardOutline, opt, 12.0),
              TGridResult::Ok);
    TTraceMatrix& fine = router->FineMatrix;
    MarkBoardOutline(fine, opt, board.BoardOutline);
    for (const TPShape& s : board.BoardShapes) MarkShape(fine, s);
    for (std::size_t c = 0; c < board.BoardComponents.size(); ++c)
      MarkComponent(fine, opt, board, static_cast<int>(c));
    for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
      BuildNetIslands(board, static_cast<int>(n));
      MarkNet(fine, opt, board, static_cast<int>(n));
    }
  }
  std::int32_t StartIsland() const { return board.BoardComponents[0].pads[1].island; }
  TWaveResult Search(bool collect = false, double limit = 10000.0) {
    TWaveResult r;
    WaveSearch(*router, net, StartIsland(), collect, limit, r);
    return r;
  }
};

TEST_F(WaveTest, StraightConnectionIsOneSegment) {
  AddPads();
  Prepare();
  const TWaveResult r = Search();
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.column, 17);
  EXPECT_EQ(r.row, 4);
  EXPECT_EQ(r.startIsland, StartIsland());
  EXPECT_EQ(r.targetIsland, board.BoardComponents[1].pads[1].island);
  TNLine chain;
  const double score = PathToTrace(*router, r, net, chain);
  EXPECT_DOUBLE_EQ(score, 1.0);
  ASSERT_GE(chain.points.size(), 2u);
  // Through pads start and end on both layers; of equal hits the later one, on the bottom, wins.
  EXPECT_EQ(r.layer, 1);
  for (const TTracePoint& p : chain.points) {
    EXPECT_DOUBLE_EQ(p.y, 9.0);
    EXPECT_EQ(p.layer, 1);
  }
  EXPECT_DOUBLE_EQ(chain.points.front().x, 35.0);
  EXPECT_DOUBLE_EQ(chain.points.back().x, 5.0);
  EXPECT_FALSE(chain.startJoined);
  EXPECT_FALSE(chain.endJoined);
  EXPECT_EQ(chain.startOwner, 1);
  EXPECT_EQ(chain.endOwner, 0);
  EXPECT_EQ(chain.startPad, 1);
  EXPECT_DOUBLE_EQ(chain.points[1].viaDiameter, opt.portsize);
  // No segment but the zero-length end pieces and one straight run.
  int runs = 0;
  for (std::size_t i = 1; i < chain.points.size(); ++i)
    if (chain.points[i].x != chain.points[i - 1].x) ++runs;
  EXPECT_EQ(runs, 1);
}

TEST_F(WaveTest, DetourAroundABarrier) {
  AddPads();
  AddBarrier(board, 21, 0, 21, 15, 0, true);  // column 10, rows 0..7 on both layers
  for (bool rectang : {false, true}) {
    opt.rectang = rectang;
    Prepare();
    const TWaveResult r = Search();
    ASSERT_TRUE(r.found);
    TNLine chain;
    const double score = PathToTrace(*router, r, net, chain);
    EXPECT_GT(score, 1.2);
    EXPECT_LT(score, 2.0);
    bool passedRow8 = false;
    for (std::size_t i = 0; i < chain.points.size(); ++i) {
      const TTracePoint& p = chain.points[i];
      EXPECT_EQ(p.layer, r.layer);
      if (p.y == 17.0) passedRow8 = true;
      if (rectang && i > 0) {
        const TTracePoint& q = chain.points[i - 1];
        EXPECT_TRUE(p.x == q.x || p.y == q.y) << i;
      }
    }
    EXPECT_TRUE(passedRow8);
  }
}

TEST_F(WaveTest, ViaIsTakenOnlyWhenItPays) {
  AddPads(true);  // surface pads on the top
  Prepare();
  TWaveResult r = Search();
  ASSERT_TRUE(r.found);
  TNLine chain;
  PathToTrace(*router, r, net, chain);
  for (const TTracePoint& p : chain.points) EXPECT_EQ(p.layer, 0);

  // A wall across the whole top layer: the route dives under it.
  AddBarrier(board, 21, 0, 21, 21, 0);
  Prepare();
  r = Search();
  ASSERT_TRUE(r.found);
  const double score = PathToTrace(*router, r, net, chain);
  int changes = 0;
  bool bottom = false;
  for (std::size_t i = 1; i < chain.points.size(); ++i) {
    if (chain.points[i].layer != chain.points[i - 1].layer) ++changes;
    bottom = bottom || chain.points[i].layer == 1;
  }
  EXPECT_TRUE(bottom);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(chain.points.front().layer, 0);
  EXPECT_EQ(chain.points.back().layer, 0);
  EXPECT_NEAR(score, (30.0 + 2 * opt.dviak) / 30.0, 1e-9);

  opt.blockvias = true;
  Prepare();
  EXPECT_FALSE(Search().found);
}

TEST_F(WaveTest, NoViaBesidePadsOrOnCrowdedPositions) {
  AddPads();
  Prepare();
  Search();
  const TTraceMatrix& fine = router->FineMatrix;
  // The pad's own position and its 3 x 3 neighbourhood (one pad cell scores 7 > 6).
  for (int c = 1; c <= 3; ++c)
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(fine.layers[1].At(c, r).viaAllowed, 0) << c << r;
  EXPECT_EQ(fine.layers[1].At(9, 4).viaAllowed, 1);
  EXPECT_EQ(fine.layers[0].At(9, 2).viaAllowed, 1);
  EXPECT_EQ(fine.layers[0].At(1, 1).viaAllowed, 0);  // beside the outline
}

// A via's ring is wider than a trace: one cell beside another net's trace (also diagonally)
// it would come closer than the clearance, two cells away it keeps it. A search over a large
// window works this out per position as it goes; both ways give the same answer and route.
TEST_F(WaveTest, NoViaWithinReachOfAnotherNetsTrace) {
  AddPads();
  const int other = AddNet(board);
  AddChain(board, other, {{19, 13}, {23, 13}}, 0);  // cells (9..11, 6) on the top layer
  std::vector<TDPoint> route;
  for (const std::int64_t eager : {std::int64_t{1} << 30, std::int64_t{0}}) {
    SCOPED_TRACE(eager);
    Prepare();
    router->EagerViaPositions = eager;
    const TWaveResult r = Search();
    ASSERT_TRUE(r.found);
    const TTraceMatrix& fine = router->FineMatrix;
    for (const auto& [c, row] : {std::pair{10, 5}, std::pair{8, 5}, std::pair{12, 7}}) {
      EXPECT_FALSE(ViaAllowedAt(*router, c, row)) << c << row;
      for (int l = 0; l < 2; ++l) EXPECT_EQ(fine.layers[l].At(c, row).viaAllowed, 0) << c << row;
    }
    for (const auto& [c, row] : {std::pair{10, 4}, std::pair{7, 4}}) {
      EXPECT_TRUE(ViaAllowedAt(*router, c, row)) << c << row;
      for (int l = 0; l < 2; ++l) EXPECT_EQ(fine.layers[l].At(c, row).viaAllowed, 1) << c << row;
    }
    TNLine chain;
    PathToTrace(*router, r, net, chain);
    std::vector<TDPoint> points;
    for (const TTracePoint& p : chain.points) points.push_back({p.x, p.y});
    if (route.empty()) route = points;
    else EXPECT_EQ(points, route);
  }
}

// A search over a large window prepares only the cells it reads; cells an earlier search
// reached keep that search's waves until then. After another net is laid across the first
// route, the second search over the same grid must route as a freshly prepared one does.
TEST_F(WaveTest, ASearchAfterAnotherRoutesAsOnAFreshGrid) {
  AddPads();
  const int other = AddNet(board);
  auto routeOf = [&](const TWaveResult& r) {
    TNLine chain;
    PathToTrace(*router, r, net, chain);
    std::vector<TDPoint> points;
    for (const TTracePoint& p : chain.points) points.push_back({p.x, p.y});
    return points;
  };
  Prepare();
  router->EagerViaPositions = 0;
  ASSERT_TRUE(Search().found);
  AddChain(board, other, {{21, 1}, {21, 13}}, 0);  // column 10, rows 0..6, on both layers
  AddChain(board, other, {{21, 1}, {21, 13}}, 1);
  BuildNetIslands(board, other);
  MarkNet(router->FineMatrix, opt, board, other);
  const TWaveResult again = Search();
  ASSERT_TRUE(again.found);
  const std::vector<TDPoint> reused = routeOf(again);

  Prepare();
  router->EagerViaPositions = std::int64_t{1} << 30;
  const TWaveResult fresh = Search();
  ASSERT_TRUE(fresh.found);
  EXPECT_EQ(reused, routeOf(fresh));
  for (const TDPoint& p : reused) EXPECT_FALSE(p.x > 19 && p.x < 23 && p.y < 14) << p.x << " " << p.y;
}

// A search leaves island ids on its own net only; the other nets' cells it reads lose theirs
// and get them back when their net is marked again before its own search. Every cell of the
// net must: a via wider than its trace, or a pad's exit channel through the halo, keeping the
// lost id would stand beside the start copper as "another island" of the net, and the search
// would stop there, with a way that only leads back onto the start, instead of routing.
TEST_F(WaveTest, ANetMarkedAgainAfterAnotherNetsSearchRoutesAsBefore) {
  struct Case {
    const char* name;
    bool via;         // the start pad's stub ends in a via 5 wide (3 x 3 cells)
    double clearance;  // around pads: 2.5 gives the pads halos and exit channels
  };
  for (const Case& k : {Case{"via", true, 0.5}, Case{"pad channel", false, 2.5}}) {
    SCOPED_TRACE(k.name);
    board = RouteBoard(41, 21);
    net = AddNet(board);
    opt.pcont = k.clearance;
    AddPads();
    if (k.via) {
      const int stub = AddChain(board, net, {{5, 9}, {13, 9}, {15, 9}}, 0);
      TNLine& c = board.BoardNets[static_cast<std::size_t>(net)].chains[static_cast<std::size_t>(stub)];
      c.startOwner = 0;
      c.startPad = 1;
      c.points[2].layer = 1;
      c.points[1].viaDiameter = 5.0;
    }
    const int other = AddNet(board);
    AddPad(board, 9, 17, 1, 1, other);
    AddPad(board, 31, 17, 1, 1, other);
    Prepare();
    MarkNetTargets(*router, net);
    MarkNetTargets(*router, other);
    TWaveResult elsewhere;
    WaveSearch(*router, other, board.BoardComponents[2].pads[1].island, false, 10000.0, elsewhere);
    ASSERT_TRUE(elsewhere.found);
    MarkNetTargets(*router, net);  // as the net's routing does before it searches

    const TWaveResult r = Search();
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.targetIsland, board.BoardComponents[1].pads[1].island);
    TNLine chain;
    EXPECT_LT(PathToTrace(*router, r, net, chain), 2.0);
    ASSERT_GE(chain.points.size(), 2u);
    EXPECT_DOUBLE_EQ(chain.points.front().x, 35.0);
  }
}

// How crowded a via's place may be, as the search sees it: its 3 x 3 positions over both
// layers score 7 for a pad or other obstacle cell and 1 for a trace cell, and more than 3 a
// layer refuses the via. Another net's pad crowds every position beside it; the searched net's
// own traces (which, unlike another net's, do not keep its vias out by their reach) crowd only
// when seven stand around; the outline crowds the positions along it. A position on the grid's
// border is not scored (its neighbourhood leaves the grid), though its cells count for the
// positions beside it: here the left border is cleared by hand, as if the board went on, with
// one obstacle cell on it. The same with vias beside obstacles allowed (crowding alone refuses
// all of these), and worked out per position over a large window as the search goes.
// A search over a large window keeps what the via rules found per position for the searches
// after it, as long as the copper within a via's reach stays. Another net unmarked and marked
// again (as a rip-up try does) must give the same vias, and so the same route, as a fresh grid
// with the other net in that state.
TEST_F(WaveTest, ViasAfterAnotherNetIsUnmarkedAndMarkedAgainAsOnAFreshGrid) {
  AddPads(true);                            // top layer only: the route has to go down and up
  AddBarrier(board, 21, 0, 21, 21, 0);      // column 10 on the top layer
  const int other = AddNet(board);
  AddChain(board, other, {{7, 11}, {11, 11}}, 1);  // columns 3..5, row 5, bottom layer
  const auto routeOf = [&](TRouter& r) {
    TWaveResult result;
    WaveSearch(r, net, StartIsland(), false, 10000.0, result);
    TNLine chain;
    if (result.found) PathToTrace(r, result, net, chain);
    std::vector<std::pair<TDPoint, int>> points;
    for (const TTracePoint& p : chain.points) points.push_back({{p.x, p.y}, p.layer});
    return points;
  };
  Prepare();
  std::unique_ptr<TRouter> reused = std::move(router);
  reused->EagerViaPositions = 0;
  const struct Step {
    const char* what;
    bool marked;
  } steps[] = {{"marked", true}, {"unmarked", false}, {"marked again", true},
               {"unmarked again", false}};
  std::vector<std::pair<TDPoint, int>> withOther, withoutOther;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.marked) {
      BuildNetIslands(board, other);
      MarkNet(reused->FineMatrix, opt, board, other);
    } else {
      UnmarkNet(reused->FineMatrix, other);
    }
    const std::vector<std::pair<TDPoint, int>> again = routeOf(*reused);
    Prepare();
    router->EagerViaPositions = 0;
    if (!step.marked) UnmarkNet(router->FineMatrix, other);
    const std::vector<std::pair<TDPoint, int>> fresh = routeOf(*router);
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(again, fresh);
    (step.marked ? withOther : withoutOther) = fresh;
  }
  // The other net's copper moves the vias, or the case shows nothing.
  EXPECT_NE(withOther, withoutOther);
}

// A via within reach of another net's movable trace costs the crossing search the trace's cells
// it would move. Here the way must go down and up around a top-layer barrier beside another
// net's bottom-layer trace: vias a row away from the trace cost a step more and move nothing,
// so nothing is crossed; for nothing a cell, the straight way's vias stand within reach of the
// trace and list it. The same on a grid a large window's search used before, whose via rules
// were worked out with the other net marked, or unmarked and marked again after.
TEST_F(WaveTest, CrossingSearchPricesViasByTheTracesWithinTheirReach) {
  AddPads(true);                        // top layer only, cells (2, 4) and (17, 4)
  AddBarrier(board, 21, 0, 21, 21, 0);  // column 10 on the top layer
  const int other = AddNet(board);
  AddChain(board, other, {{13, 11}, {29, 11}}, 1);  // columns 6..14, row 5, bottom layer
  const auto crossingOf = [&](TRouter& r) {
    MarkNetTargets(r, net);
    std::vector<TCrossedSegment> crossed;
    EXPECT_TRUE(CrossingSearch(r, net, StartIsland(), 60, 16, {}, crossed));
    std::vector<std::pair<int, TDPoint>> nets;
    for (const TCrossedSegment& s : crossed) nets.push_back({s.net, {s.a.x, s.a.y}});
    return nets;
  };
  Prepare();
  const std::vector<std::pair<int, TDPoint>> fresh = crossingOf(*router);
  EXPECT_TRUE(fresh.empty());
  for (const bool unmarkedWhileKept : {false, true}) {
    SCOPED_TRACE(unmarkedWhileKept ? "rules kept without the other net" : "rules kept with it");
    Prepare();
    router->EagerViaPositions = 0;
    if (unmarkedWhileKept) UnmarkNet(router->FineMatrix, other);
    ASSERT_TRUE(Search().found);
    if (unmarkedWhileKept) MarkNet(router->FineMatrix, opt, board, other);
    EXPECT_EQ(crossingOf(*router), fresh);
  }
  Prepare();
  std::vector<TCrossedSegment> crossed;
  MarkNetTargets(*router, net);
  ASSERT_TRUE(CrossingSearch(*router, net, StartIsland(), 0, 16, {}, crossed));
  ASSERT_FALSE(crossed.empty());
  EXPECT_EQ(crossed[0].net, other);
}

TEST_F(WaveTest, CrowdedPositionsRefuseVias) {
  board = RouteBoard(41, 41);  // 20 x 20 cells, columns and rows 1..18 open
  net = AddNet(board);
  AddPads();                   // the net's pads at cells (2, 4) and (17, 4)
  // The net's own traces, joined to its start pad: down column 2 to row 14 on both layers, on
  // the top layer one cell on along row 14.
  for (const auto& [points, layer] :
       {std::pair{std::vector<TDPoint>{{5, 9}, {5, 29}, {7, 29}}, 0},
        std::pair{std::vector<TDPoint>{{5, 9}, {5, 29}}, 1}}) {
    TNLine& chain = board.BoardNets[static_cast<std::size_t>(net)]
                        .chains[static_cast<std::size_t>(AddChain(board, net, points, layer))];
    chain.startOwner = 0;
    chain.startPad = 1;
  }
  AddPad(board, 29, 29, 1, 1, AddNet(board), true, true);  // another net's, cell (14, 14), bottom
  struct Case {
    int column, row;
    bool allowed;
    const char* why;
  } cases[] = {
      {13, 13, false, "diagonally beside the other net's pad: 7 > 6"},
      {14, 13, false, "beside the other net's pad"},
      {15, 15, false, "diagonally beside the other net's pad"},
      {14, 14, false, "on the other net's pad, on the free top layer"},
      {16, 14, true, "two cells from the other net's pad"},
      {14, 16, true, "two cells below the other net's pad"},
      {12, 12, true, "two cells diagonally from the other net's pad"},
      {3, 10, true, "six cells of the net's own traces: 6 <= 6"},
      {3, 13, false, "seven cells of the net's own traces"},
      {2, 17, true, "two cells from the outline"},
      {2, 18, false, "beside the outline's bottom row"},
      {0, 16, true, "on the grid's border: not scored, beside an obstacle cell"},
      {1, 16, false, "beside the obstacle cell on the border"},
  };
  for (const bool dusel : {false, true})
    for (const std::int64_t eager : {std::int64_t{1} << 30, std::int64_t{0}}) {
      SCOPED_TRACE(::testing::Message() << "dusel " << dusel << ", eager " << eager);
      opt.dusel = dusel;
      Prepare();
      TTraceMatrix& fine = router->FineMatrix;
      for (TTraceLayer& layer : fine.layers)
        for (int r = 1; r <= 18; ++r) {
          TTraceCell& cell = layer.At(0, r);
          cell.usable = 1;
          cell.blocked = cell.trace = 0;
          cell.owner = cell.net = cell.island = -1;
        }
      fine.layers[0].At(0, 17).blocked = 1;  // an obstacle: not a trace, no net
      router->EagerViaPositions = eager;
      ASSERT_TRUE(Search().found);
      for (const Case& k : cases) {
        EXPECT_EQ(ViaAllowedAt(*router, k.column, k.row), k.allowed)
            << k.why << " (" << k.column << ", " << k.row << ")";
        for (int l = 0; l < 2; ++l)
          EXPECT_EQ(fine.layers[static_cast<std::size_t>(l)].At(k.column, k.row).viaAllowed,
                    k.allowed ? 1 : 0)
              << k.why << " (" << k.column << ", " << k.row << ") layer " << l;
      }
    }
}

TEST_F(WaveTest, BlockedNetReportsItsBlockersInRipUpOrder) {
  AddPads();
  const int a = AddNet(board);
  const int b = AddNet(board);
  AddChain(board, a, {{21, 1}, {21, 20}}, 0);
  AddChain(board, b, {{21, 1}, {21, 20}}, 1);
  board.BoardNets[static_cast<std::size_t>(a)].ripUpCount = 3;
  board.BoardNets[static_cast<std::size_t>(b)].ripUpCount = 1;
  Prepare();
  TWaveResult r = Search(true);
  EXPECT_FALSE(r.found);
  ASSERT_EQ(router->BlockingNets.size(), 2u);
  EXPECT_EQ(router->BlockingNets[0], b);
  EXPECT_EQ(router->BlockingNets[1], a);
  EXPECT_EQ(router->BlockingLines[0], 0);
  EXPECT_EQ(router->BlockingPoints[0], 1);

  // A locked chain and a net ripped up too often are not candidates.
  board.BoardNets[static_cast<std::size_t>(b)].chains[0].kept = true;
  board.BoardNets[static_cast<std::size_t>(a)].ripUpCount = opt.kretrace;
  Prepare();
  r = Search(true);
  EXPECT_FALSE(r.found);
  EXPECT_TRUE(router->BlockingNets.empty());
  // Without collecting, the lists stay as they were.
  router->BlockingNets.push_back(9);
  Search(false);
  EXPECT_EQ(router->BlockingNets.size(), 1u);
}

TEST_F(WaveTest, SearchLimitPrunesTheCorridor) {
  AddPads();
  AddBarrier(board, 21, 0, 21, 15, 0, true);
  Prepare();
  EXPECT_FALSE(Search(false, 1.0).found);  // the detour needs more than the straight estimate
  Prepare();
  EXPECT_TRUE(Search(false, 2.0).found);
}

// The wave takes its cells in the order of the length walked plus the estimate of what is
// left, so that a search that finds its way expands few cells off it; one that finds none
// still expands all its bound lets it. A board of 200 x 100 cells (20,000), the pads 195 cells
// apart on a row, and with a wall across the board between them.
TEST(WaveOrder, ASearchThatFindsItsWayExpandsFewCellsOffIt) {
  for (const bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "walled" : "open");
    Board board = RouteBoard(401, 201, 1);
    TRouteOptions opt;
    opt.pcont = 0.5;
    opt.pboard = 0.5;
    opt.laycount = 1;
    const int net = AddNet(board);
    AddPad(board, 5, 99, 1, 1, net);
    AddPad(board, 395, 99, 1, 1, net);
    if (wall) AddBarrier(board, 201, 0, 201, 201, 0, true);
    TRouter router(board, opt);
    ASSERT_EQ(CreateTraceMatrix(router.FineMatrix, board.BoardOutline, opt, 2.0), TGridResult::Ok);
    ASSERT_EQ(CreateTraceMatrix(router.CoarseMatrix, board.BoardOutline, opt, 12.0),
              TGridResult::Ok);
    MarkBoardOutline(router.FineMatrix, opt, board.BoardOutline);
    for (const TPShape& shape : board.BoardShapes) MarkShape(router.FineMatrix, shape);
    for (std::size_t c = 0; c < board.BoardComponents.size(); ++c)
      MarkComponent(router.FineMatrix, opt, board, static_cast<int>(c));
    BuildNetIslands(board, net);
    MarkNet(router.FineMatrix, opt, board, net);
    TWaveResult r;
    WaveSearch(router, net, board.BoardComponents[0].pads[1].island, false, 2.0, r);
    ASSERT_EQ(r.found, !wall);
    if (wall) {
      // Every cell on the start's side of the wall within the bound.
      EXPECT_GT(router.Expanded, 5000);
      continue;
    }
    // The row, and the cells beside it within what the estimate may understate (a coarse cell,
    // 6 cells, either side): a fifth of the board, where the length walked alone as the order
    // expanded nearly all of it.
    EXPECT_LT(router.Expanded, 4000);
    TNLine chain;
    EXPECT_NEAR(PathToTrace(router, r, net, chain), 1.0, 0.01);  // straight along the row
  }
}

// A search that finds nothing is exhausted only when its length bound left nothing out: the
// router gives up on a connection for good on that word, and retries a cut one more loosely.
TEST_F(WaveTest, OnlyASearchItsBoundDidNotCutIsExhausted) {
  AddPads();
  AddBarrier(board, 21, 0, 21, 15, 0, true);  // a detour below its end
  const struct {
    double limit;
    bool wall;  // the barrier closed off down to the outline
    bool found, exhausted;
    const char* why;
  } cases[] = {
      {1.0, false, false, false, "the detour is longer than the bound"},
      {2.0, false, true, false, "the detour within the bound"},
      {1.0, true, false, false, "walled in, and the bound cut cells on the start's side"},
      {10000.0, true, false, true, "walled in, everything reachable reached"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.why);
    if (k.wall && board.BoardShapes.size() == 1) AddBarrier(board, 21, 15, 21, 21, 0, true);
    Prepare();
    const TWaveResult r = Search(false, k.limit);
    EXPECT_EQ(r.found, k.found);
    EXPECT_EQ(r.exhausted, k.exhausted);
  }
}

TEST_F(WaveTest, TraceBackGivesUpAfterItsStepLimit) {
  AddPads();
  Prepare();
  TWaveResult r = Search();
  ASSERT_TRUE(r.found);
  TWaveResult lost = r;
  lost.startIsland = 99;  // no cell qualifies: the walk stays where it is
  TNLine chain;
  EXPECT_DOUBLE_EQ(PathToTrace(*router, lost, net, chain), 11000.0);
  EXPECT_TRUE(chain.points.empty());
  lost.column = 50;  // outside the grid
  EXPECT_DOUBLE_EQ(PathToTrace(*router, lost, net, chain), 11000.0);
  EXPECT_TRUE(chain.points.empty());
}

TEST_F(WaveTest, JoinsTracesAtBothEnds) {
  AddPads();
  // Each pad has a stub chain; the route runs between the stubs' ends.
  const int s1 = AddChain(board, net, {{5, 9}, {9, 9}}, 0);
  const int s2 = AddChain(board, net, {{35, 9}, {31, 9}}, 0);
  for (int s : {s1, s2}) {
    TNLine& c = board.BoardNets[0].chains[static_cast<std::size_t>(s)];
    c.startOwner = s == s1 ? 0 : 1;
    c.startPad = 1;
  }
  Prepare();
  TWaveResult r;
  WaveSearch(*router, net, StartIsland(), false, 10000.0, r);
  ASSERT_TRUE(r.found);
  TNLine chain;
  const double score = PathToTrace(*router, r, net, chain);
  EXPECT_TRUE(chain.startJoined);
  EXPECT_TRUE(chain.endJoined);
  EXPECT_EQ(chain.startPad, s2);
  EXPECT_EQ(chain.endPad, s1);
  EXPECT_EQ(chain.startOwner, net);
  EXPECT_LT(score, 1.5);
}

TEST_F(WaveTest, NoStartCellsFindsNothing) {
  AddPads();
  Prepare();
  TWaveResult r;
  r.column = 3;
  WaveSearch(*router, net, 42, false, 10000.0, r);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.column, 3);
}

TEST_F(WaveTest, CostToGoCountsFromTheOtherIslands) {
  AddPads();
  Prepare();
  BuildCostToGo(*router, net, StartIsland());
  const TTraceMatrix& coarse = router->CoarseMatrix;
  const TTraceLayer& top = coarse.layers[0];
  // Coarse grid 3 x 2 of step 12; the target pad (35, 9) lies in cell (2, 0).
  EXPECT_DOUBLE_EQ(top.coarseCost[top.Index(2, 0)], 0.0);
  EXPECT_DOUBLE_EQ(top.coarseCost[top.Index(1, 0)], 12.0);
  EXPECT_DOUBLE_EQ(top.coarseCost[top.Index(0, 1)], 30.0);  // 2 + 3 half steps
  EXPECT_DOUBLE_EQ(coarse.layers[1].coarseCost[top.Index(0, 0)], 24.0);  // through pad

  // Asked again after the net grew a trace from the target pad towards the start, the
  // estimate counts from that trace as well, not from the pad alone as before.
  AddChain(board, net, {{35, 9}, {11, 9}}, 0);
  BuildNetIslands(board, net);
  const std::int32_t target = board.BoardComponents[1].pads[1].island;
  for (TNLine& chain : board.BoardNets[static_cast<std::size_t>(net)].chains) chain.label = target;
  BuildCostToGo(*router, net, StartIsland());
  EXPECT_DOUBLE_EQ(top.coarseCost[top.Index(1, 0)], 0.0);
  EXPECT_DOUBLE_EQ(top.coarseCost[top.Index(0, 1)], 18.0);  // one diagonal step from it
}


// Over a coarse grid of 20 x 10 cells on three layers, with the net's other island a surface
// pad on the top layer and one on the bottom layer near the far corner, every cell's estimate
// is the cheapest way from the nearest seed: straight steps of 2 and diagonal ones of 3 half
// steps, and a via's half steps for each layer changed, whichever way the seed lies from it.
TEST(WaveCostToGo, EveryCellCountsFromItsNearestSeedInEveryDirection) {
  Board board = vqtest::RouteBoard(241, 121, 3);
  TRouteOptions opt;
  opt.pcont = 0.5;
  opt.pboard = 0.5;
  opt.dviak = 30.0;  // 5 half steps of the coarse grid
  opt.laycount = 3;
  const int net = AddNet(board);
  AddPad(board, 5, 9, 1, 1, net, true);           // the start island
  AddPad(board, 125, 65, 1, 1, net, true);        // coarse cell (10, 5), top
  AddPad(board, 221, 17, 1, 1, net, true, true);  // coarse cell (18, 1), bottom
  BuildNetIslands(board, net);
  TRouter router(board, opt);
  ASSERT_EQ(CreateTraceMatrix(router.FineMatrix, board.BoardOutline, opt, 2.0), TGridResult::Ok);
  ASSERT_EQ(CreateTraceMatrix(router.CoarseMatrix, board.BoardOutline, opt, 12.0),
            TGridResult::Ok);
  const std::int32_t start = board.BoardComponents[0].pads[1].island;
  BuildCostToGo(router, net, start);
  const TTraceMatrix& coarse = router.CoarseMatrix;
  ASSERT_EQ(coarse.layers.size(), 3u);
  const int v = ViaHalfSteps(opt, coarse.step);
  ASSERT_EQ(v, 5);
  struct Seed {
    int c, r, l;
  };
  std::vector<Seed> seeds;
  const int number = board.BoardNets[static_cast<std::size_t>(net)].number;
  for (int l = 0; l < 3; ++l) {
    const TTraceLayer& layer = coarse.layers[static_cast<std::size_t>(l)];
    for (int c = 0; c < layer.columns; ++c)
      for (int r = 0; r < layer.rows; ++r)
        if (layer.At(c, r).owner == number && layer.At(c, r).island != start)
          seeds.push_back({c, r, l});
  }
  ASSERT_FALSE(seeds.empty());
  EXPECT_EQ(seeds.front().l, 0);
  EXPECT_EQ(seeds.back().l, 2);
  for (const Seed& s : seeds) EXPECT_NE(s.l, 1);
  for (int l = 0; l < 3; ++l) {
    const TTraceLayer& layer = coarse.layers[static_cast<std::size_t>(l)];
    for (int c = 0; c < layer.columns; ++c)
      for (int r = 0; r < layer.rows; ++r) {
        int best = 1 << 30;
        for (const Seed& s : seeds) {
          const int dc = std::abs(c - s.c), dr = std::abs(r - s.r);
          best = std::min(best, 3 * std::min(dc, dr) + 2 * (std::max(dc, dr) - std::min(dc, dr)) +
                                    v * std::abs(l - s.l));
        }
        EXPECT_DOUBLE_EQ(layer.coarseCost[layer.Index(c, r)], best * coarse.step / 2.0)
            << "layer " << l << ", cell (" << c << ", " << r << ")";
      }
  }
}

// The searches of one connection ask for the estimates of its islands in turn, and the grid may
// be made anew between them: each estimate must be its island's on the grid as it is now.
TEST(WaveCostToGo, EachIslandGetsItsOwnEstimateOnTheGridAsItIsNow) {
  Board board = vqtest::RouteBoard(241, 121, 2);
  TRouteOptions opt;
  opt.pcont = 0.5;
  opt.pboard = 0.5;
  opt.dviak = 30.0;
  opt.laycount = 2;
  const int net = AddNet(board);
  AddPad(board, 5, 9, 1, 1, net, true);
  AddPad(board, 125, 65, 1, 1, net, true);
  AddPad(board, 221, 17, 1, 1, net, true, true);
  BuildNetIslands(board, net);
  const auto island = [&](int c) { return board.BoardComponents[static_cast<std::size_t>(c)].pads[1].island; };
  const auto costs = [](const TRouter& r) {
    std::vector<std::vector<double>> all;
    for (const TTraceLayer& layer : r.CoarseMatrix.layers) all.push_back(layer.coarseCost);
    return all;
  };
  // What a router that never built another estimate gives on a coarse grid of this step.
  const auto fresh = [&](double step, std::int32_t from) {
    TRouter r(board, opt);
    EXPECT_EQ(CreateTraceMatrix(r.FineMatrix, board.BoardOutline, opt, 2.0), TGridResult::Ok);
    EXPECT_EQ(CreateTraceMatrix(r.CoarseMatrix, board.BoardOutline, opt, step), TGridResult::Ok);
    BuildCostToGo(r, net, from);
    return costs(r);
  };
  TRouter router(board, opt);
  ASSERT_EQ(CreateTraceMatrix(router.FineMatrix, board.BoardOutline, opt, 2.0), TGridResult::Ok);
  ASSERT_EQ(CreateTraceMatrix(router.CoarseMatrix, board.BoardOutline, opt, 12.0), TGridResult::Ok);
  for (const int from : {0, 1, 2, 0, 1, 0}) {
    BuildCostToGo(router, net, island(from));
    EXPECT_EQ(costs(router), fresh(12.0, island(from))) << "from pad " << from;
  }
  // A coarser grid made anew: fewer cells, each of another size.
  ASSERT_EQ(CreateTraceMatrix(router.CoarseMatrix, board.BoardOutline, opt, 16.0), TGridResult::Ok);
  for (const int from : {0, 1, 0}) {
    BuildCostToGo(router, net, island(from));
    EXPECT_EQ(costs(router), fresh(16.0, island(from))) << "from pad " << from << " on the new grid";
  }
}

// Builds and marks the grids of both routers as the driver does for one class; the second
// loses the record of where each net was marked, so that it searches the whole board.
void PrepareWindowedAndWhole(Board& board, const TRouteOptions& opt, TRouter& windowed,
                             TRouter& whole) {
  for (TRouter* r : {&windowed, &whole}) {
    ASSERT_EQ(CreateTraceMatrix(r->FineMatrix, board.BoardOutline, opt, 2.0), TGridResult::Ok);
    ASSERT_EQ(CreateTraceMatrix(r->CoarseMatrix, board.BoardOutline, opt, 12.0), TGridResult::Ok);
    MarkBoardOutline(r->FineMatrix, opt, board.BoardOutline);
    for (const TPShape& s : board.BoardShapes) MarkShape(r->FineMatrix, s);
    for (std::size_t comp = 0; comp < board.BoardComponents.size(); ++comp)
      MarkComponent(r->FineMatrix, opt, board, static_cast<int>(comp));
    for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
      BuildNetIslands(board, static_cast<int>(n));
      MarkNet(r->FineMatrix, opt, board, static_cast<int>(n));
    }
  }
  for (TTraceLayer& layer : whole.FineMatrix.layers) {
    layer.netSpans.clear();
    layer.islandNets.clear();
  }
}

// The windowed searches' boards are 200 x 300 cells of step 2 on two layers, with these options.
TRouteOptions WindowTestOptions() {
  TRouteOptions opt;
  opt.pcont = 0.5;
  opt.pboard = 0.5;
  opt.dviak = 2.0;
  return opt;
}

// Nets a and b, with a's two pads near the top left.
std::pair<int, int> WindowTestNets(Board& board) {
  const int a = AddNet(board), b = AddNet(board);
  AddPad(board, 101, 101, 1, 1, a);
  AddPad(board, 161, 101, 1, 1, a);
  return {a, b};
}

// The search works in a window around the net as far as its limit lets it walk. A
// grid without the record of where each net was marked is searched whole, as a reference: both
// must agree on whether a connection is found and on its length, over successive searches of
// different nets (each of which leaves its wave values and island ids behind in the grid).
TEST(WaveWindow, FindsWhatTheWholeBoardSearchFinds) {
  struct Case {
    const char* name;
    bool wall;     // a wall across the board whose only gap lies far below both nets
    double limit;
  } cases[] = {
      {"open board, tight limit", false, 2.0},
      {"open board, loose limit", false, 10000.0},
      {"gap far outside the first window", true, 10000.0},
      {"gap beyond the limit", true, 2.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Board board = RouteBoard(401, 601);
    const TRouteOptions opt = WindowTestOptions();
    const auto nets = WindowTestNets(board);
    const int a = nets.first, b = nets.second;
    AddPad(board, 321, 461, 1, 1, b);
    AddPad(board, 341, 541, 1, 1, b);
    // A trace of net c between a's pads; net b, far from a, has a stub on one of its pads.
    const int c = AddNet(board);
    AddChain(board, c, {{125, 81}, {125, 121}}, 0);
    AddChain(board, b, {{321, 461}, {321, 471}}, 1);
    if (k.wall) AddBarrier(board, 131, 0, 131, 500, 0, true);

    TRouter windowed(board, opt), whole(board, opt);
    PrepareWindowedAndWhole(board, opt, windowed, whole);
    if (::testing::Test::HasFatalFailure()) return;
    const auto island = [&](int net) {
      for (const TComponent& comp : board.BoardComponents)
        if (comp.pads[1].net == net) return comp.pads[1].island;
      return std::int32_t{-1};
    };
    // First as the grids stand after each search (a search leaves the other nets without
    // island ids, so a net searched again unmarked has no start), then re-marking each net
    // before its search as net routing does.
    for (const bool remark : {false, true})
      for (const int net : {a, b, a}) {
        SCOPED_TRACE(::testing::Message() << "net " << net << (remark ? " re-marked" : ""));
        TWaveResult rw, rf;
        if (remark) {
          MarkNet(windowed.FineMatrix, opt, board, net);
          MarkNet(whole.FineMatrix, opt, board, net);
        }
        WaveSearch(windowed, net, island(net), true, k.limit, rw);
        WaveSearch(whole, net, island(net), true, k.limit, rf);
        ASSERT_EQ(rw.found, rf.found);
        EXPECT_EQ(windowed.BlockingNets, whole.BlockingNets);
        if (!rw.found) continue;
        TNLine cw, cf;
        const double sw = PathToTrace(windowed, rw, net, cw);
        const double sf = PathToTrace(whole, rf, net, cf);
        EXPECT_NEAR(sw, sf, 1e-9);
        EXPECT_LT(sw, 11000.0);
        EXPECT_EQ(cw.points.size(), cf.points.size());
      }
    // Unless the wall's gap is beyond the limit, net a is connected around the wall.
    TWaveResult r;
    MarkNet(windowed.FineMatrix, opt, board, a);
    WaveSearch(windowed, a, island(a), false, k.limit, r);
    EXPECT_EQ(r.found, !(k.wall && k.limit < 10.0));
  }
}

// A search builds the cost-to-go estimate at its start cells over a window around the net and
// then over the one its limit lets it walk, which a looser limit makes larger; whichever window
// the estimate was last built over, every search must find what the whole-board search finds. Net b is searched
// first over a large window, so that estimates of another net lie around a's windows.
TEST(WaveWindow, SearchesOfOneConnectionAgreeWhicheverWindowWentBefore) {
  struct Case {
    const char* name;
    std::vector<double> limits;  // the searches of net a, in order
  } cases[] = {
      {"tight, then loose, then tight", {2.0, 16.0, 2.0}},
      {"loose, then tight, then loose", {16.0, 2.0, 16.0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Board board = RouteBoard(401, 601);
    const TRouteOptions opt = WindowTestOptions();
    const auto nets = WindowTestNets(board);
    const int a = nets.first, b = nets.second;
    AddPad(board, 391, 21, 1, 1, b);
    AddPad(board, 391, 581, 1, 1, b);
    // A wall between a's pads whose only gap lies far below them, outside the first window:
    // the way round is about 14 times as long as the way straight across, so that a limit of
    // 16 finds it only where the estimate along it is a's own; net b's, left there by the search
    // before, is dearer.
    AddBarrier(board, 131, 0, 131, 500, 0, true);

    TRouter windowed(board, opt), whole(board, opt);
    PrepareWindowedAndWhole(board, opt, windowed, whole);
    if (::testing::Test::HasFatalFailure()) return;
    const std::int32_t islandA = board.BoardComponents[0].pads[1].island;
    const std::int32_t islandB = board.BoardComponents[3].pads[1].island;
    TWaveResult rb;
    WaveSearch(windowed, b, islandB, false, 10000.0, rb);
    ASSERT_TRUE(rb.found);
    for (std::size_t i = 0; i < k.limits.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "search " << i << ", limit " << k.limits[i]);
      MarkNet(windowed.FineMatrix, opt, board, a);
      MarkNet(whole.FineMatrix, opt, board, a);
      TWaveResult rw, rf;
      WaveSearch(windowed, a, islandA, true, k.limits[i], rw);
      WaveSearch(whole, a, islandA, true, k.limits[i], rf);
      ASSERT_EQ(rw.found, rf.found);
      EXPECT_EQ(rw.found, k.limits[i] > 10.0);  // 2: the way round is beyond the limit
      if (!rw.found) continue;
      TNLine cw, cf;
      EXPECT_NEAR(PathToTrace(windowed, rw, a, cw), PathToTrace(whole, rf, a, cf), 1e-9);
      EXPECT_EQ(cw.points.size(), cf.points.size());
    }
  }
}

// The cheapest way from the start island to any other island of the net, worked out by a plain
// Dijkstra over the grid as it was before the search: 2 half steps straight, 3 diagonally past
// two free corners (unless only right angles are allowed), the via's half steps for a layer
// change where the search's via rules allow one. -1 when there is none.
struct GridSnapshot {
  struct Cell {
    bool usable, blocked;
    std::int32_t net, island;
  };
  int columns = 0, rows = 0, layers = 0;
  std::vector<Cell> cells;
  const Cell& At(int c, int r, int l) const {
    return cells[(static_cast<std::size_t>(l) * columns + c) * rows + r];
  }
};

GridSnapshot Snapshot(const TTraceMatrix& fine) {
  GridSnapshot g;
  g.layers = static_cast<int>(fine.layers.size());
  g.columns = fine.layers[0].columns;
  g.rows = fine.layers[0].rows;
  for (const TTraceLayer& layer : fine.layers)
    for (int c = 0; c < g.columns; ++c)
      for (int r = 0; r < g.rows; ++r) {
        const TTraceCell& x = layer.At(c, r);
        g.cells.push_back({fine.layers[0].At(c, r).usable != 0, x.blocked != 0, x.net, x.island});
      }
  return g;
}

int CheapestWay(const GridSnapshot& g, int net, std::int32_t island, bool rectang,
                bool blockvias, std::int32_t via, const std::vector<std::vector<bool>>& viaOk) {
  using Entry = std::tuple<int, int, int, int>;  // cost, column, row, layer
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  std::vector<int> dist(g.cells.size(), 1 << 30);
  auto index = [&](int c, int r, int l) {
    return (static_cast<std::size_t>(l) * g.columns + c) * g.rows + r;
  };
  auto isFree = [&](int c, int r, int l) { return !g.At(c, r, l).blocked; };
  auto isTarget = [&](int c, int r, int l) {
    return g.At(c, r, l).net == net && g.At(c, r, l).island != island;
  };
  for (int l = 0; l < g.layers; ++l)
    for (int c = 0; c < g.columns; ++c)
      for (int r = 0; r < g.rows; ++r) {
        const GridSnapshot::Cell& x = g.At(c, r, l);
        if (x.usable && x.blocked && x.net == net && x.island == island) {
          dist[index(c, r, l)] = 0;
          queue.emplace(0, c, r, l);
        }
      }
  int best = -1;
  auto reach = [&](int cost, int c, int r, int l) {
    if (isTarget(c, r, l)) {
      if (best < 0 || cost < best) best = cost;
    } else if (isFree(c, r, l) && cost < dist[index(c, r, l)]) {
      dist[index(c, r, l)] = cost;
      queue.emplace(cost, c, r, l);
    }
  };
  while (!queue.empty()) {
    const auto [d, c, r, l] = queue.top();
    queue.pop();
    if (d > dist[index(c, r, l)]) continue;
    for (int nc = c - 1; nc <= c + 1; ++nc)
      for (int nr = r - 1; nr <= r + 1; ++nr) {
        if ((nc == c && nr == r) || nc < 0 || nr < 0 || nc >= g.columns || nr >= g.rows) continue;
        if (!g.At(nc, nr, 0).usable) continue;
        if (nc != c && nr != r) {
          if (rectang || !isFree(c, nr, l) || !isFree(nc, r, l)) continue;
          reach(d + 3, nc, nr, l);
        } else {
          reach(d + 2, nc, nr, l);
        }
      }
    if (!blockvias && viaOk[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)])
      for (int nl : {l - 1, l + 1})
        if (nl >= 0 && nl < g.layers) reach(d + via, c, r, nl);
  }
  return best;
}

// What the chain costs in the same half steps, checking on the way that every cell it runs
// through on its layer is free or the net's own and that every segment keeps to 45 degrees.
int ChainCost(const GridSnapshot& g, const TTraceMatrix& fine, int net, const TNLine& chain,
              std::int32_t via) {
  const double step = fine.step;
  auto column = [&](double x) {
    return static_cast<int>(std::lround((x - fine.layers[0].originX) / step - 0.5));
  };
  auto row = [&](double y) {
    return static_cast<int>(std::lround((y - fine.layers[0].originY) / step - 0.5));
  };
  int cost = 0;
  for (std::size_t i = 1; i < chain.points.size(); ++i) {
    const TTracePoint& a = chain.points[i - 1];
    const TTracePoint& b = chain.points[i];
    const int c0 = column(a.x), r0 = row(a.y), c1 = column(b.x), r1 = row(b.y);
    const int dc = c1 - c0, dr = r1 - r0;
    // A layer change is a via at the segment's start, through every layer between (two vias
    // in a row at one position leave one point on the layer between); the segment runs on
    // its end's layer.
    cost += via * std::abs(a.layer - b.layer);
    if (dc == 0 && dr == 0) continue;
    const int n = std::max(std::abs(dc), std::abs(dr));
    if (dc != 0 && dr != 0 && std::abs(dc) != std::abs(dr)) {
      ADD_FAILURE() << "segment off 45 degrees, point " << i;
      return -1;
    }
    cost += (dc != 0 && dr != 0 ? 3 : 2) * n;
    const int sc = (dc > 0) - (dc < 0), sr = (dr > 0) - (dr < 0);
    const auto own = [&](int c, int r) {
      const GridSnapshot::Cell& x = g.At(c, r, b.layer);
      return !x.blocked || x.net == net;
    };
    for (int k = 0; k <= n; ++k) {
      const int c = c0 + k * sc, r = r0 + k * sr;
      EXPECT_TRUE(own(c, r)) << "the chain runs over another's cell (" << c << ", " << r << ", "
                             << b.layer << ")";
      // A diagonal step squeezes between its two corner cells only when one is open.
      if (k > 0 && sc != 0 && sr != 0)
        EXPECT_TRUE(own(c - sc, r) || own(c, r - sr))
            << "the chain cuts between two taken corners at (" << c << ", " << r << ", "
            << b.layer << ")";
    }
  }
  return cost;
}

// Small boards with the search's result checked against the cheapest way found independently,
// over both angle modes and a cheap and a dear via: the same cost when there is a way, not
// found when there is none.
TEST_F(WaveTest, FindsTheCheapestWayOfTheGrid) {
  struct Wall {
    double x1, y1, x2, y2;
    int layer;
    bool all;
  };
  struct Case {
    const char* why;
    bool startSurface, startBottom, endSurface, endBottom;
    std::vector<Wall> walls;
    bool blockvias;
    bool way;      // the fixture's intent, checked against the independent search
    bool changes;  // the way must change layer
    double width = 41, height = 21;
    int layers = 2;
  };
  const std::vector<Wall> startBox = {{1, 13, 11, 13, 0, true}, {11, 1, 11, 13, 0, true}};
  const std::vector<Wall> endBox = {{29, 5, 39, 5, 0, true}, {29, 5, 29, 13, 0, true},
                                    {29, 13, 39, 13, 0, true}};
  const std::vector<Case> cases = {
      {"open board, through pads", false, false, false, false, {}, false, true, false},
      {"a gap at one end on both layers", false, false, false, false,
       {{21, 0, 21, 15, 0, true}}, false, true, false},
      {"top wall, surface pads on the top", true, false, true, false,
       {{21, 0, 21, 21, 0, false}}, false, true, true},
      {"bottom wall, surface pads on the bottom", true, true, true, true,
       {{21, 0, 21, 21, 1, false}}, false, true, true},
      {"start on the top, end on the bottom", true, false, true, true, {}, false, true, true},
      {"a wall on each layer at different places", true, false, true, false,
       {{15, 0, 15, 21, 0, false}, {27, 0, 27, 21, 1, false}}, false, true, true},
      {"start walled in on both layers", false, false, false, false, startBox, false, false,
       false},
      {"end walled in on both layers", false, false, false, false, endBox, false, false, false},
      {"a wall across both layers", false, false, false, false, {{21, 0, 21, 21, 0, true}},
       false, false, false},
      {"top wall with vias barred", true, false, true, false, {{21, 0, 21, 21, 0, false}},
       true, false, false},
      // Boards whose search spans thousands of positions, and ways that leave the net's
      // surroundings far behind.
      {"a long detour on a large board", false, false, false, false,
       {{21, 0, 21, 111, 0, true}}, false, true, false, 161, 121},
      {"a maze of walls on either layer", true, false, true, false,
       {{15, 0, 15, 101, 0, false}, {15, 19, 15, 121, 1, false}, {27, 21, 27, 121, 0, true},
        {27, 0, 27, 15, 1, false}, {3, 41, 81, 41, 0, true}},
       false, true, true, 161, 121},
      // A staircase of taken cells, with diagonal gaps between its corners the wave may not take.
      {"a diagonal wall on a large board", false, false, false, false,
       {{13, 61, 61, 13, 0, true}, {13, 61, 13, 101, 0, true}}, false, true, false, 161, 121},
      {"walls across the top and the middle of three layers", true, false, true, false,
       {{21, 0, 21, 21, 0, false}, {21, 0, 21, 21, 1, false}}, false, true, true, 41, 21, 3},
  };
  for (const Case& k : cases) {
    for (const bool rectang : {false, true}) {
      for (const double dviak : {2.0, 7.0}) {
        SCOPED_TRACE(::testing::Message() << k.why << (rectang ? ", right angles" : ", 45")
                                          << ", via " << dviak);
        board = vqtest::RouteBoard(k.width, k.height, k.layers);
        net = AddNet(board);
        AddPad(board, 5, 9, 1, 1, net, k.startSurface, k.startBottom);
        AddPad(board, 35, 9, 1, 1, net, k.endSurface, k.endBottom);
        for (const Wall& w : k.walls) AddBarrier(board, w.x1, w.y1, w.x2, w.y2, w.layer, w.all);
        opt.rectang = rectang;
        opt.blockvias = k.blockvias;
        opt.dviak = dviak;
        opt.laycount = k.layers;
        Prepare();
        const GridSnapshot before = Snapshot(router->FineMatrix);
        const std::int32_t v = ViaHalfSteps(opt, router->FineMatrix.step);
        const TWaveResult r = Search();
        std::vector<std::vector<bool>> viaOk(static_cast<std::size_t>(before.columns));
        for (int c = 0; c < before.columns; ++c)
          for (int row = 0; row < before.rows; ++row)
            viaOk[static_cast<std::size_t>(c)].push_back(ViaAllowedAt(*router, c, row));
        const int cheapest =
            CheapestWay(before, net, StartIsland(), rectang, k.blockvias, v, viaOk);
        ASSERT_EQ(cheapest >= 0, k.way);
        ASSERT_EQ(r.found, k.way);
        if (!k.way) continue;
        TNLine chain;
        PathToTrace(*router, r, net, chain);
        ASSERT_GE(chain.points.size(), 2u);
        EXPECT_EQ(ChainCost(before, router->FineMatrix, net, chain, v), cheapest);
        bool changed = false;
        for (std::size_t i = 1; i < chain.points.size(); ++i)
          changed = changed || chain.points[i].layer != chain.points[i - 1].layer;
        if (k.changes) EXPECT_TRUE(changed);
        if (rectang)
          for (std::size_t i = 1; i < chain.points.size(); ++i)
            EXPECT_TRUE(chain.points[i].x == chain.points[i - 1].x ||
                        chain.points[i].y == chain.points[i - 1].y);
      }
    }
  }
}

}  // namespace
}  // namespace layout
