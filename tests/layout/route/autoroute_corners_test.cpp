#include "layout/route/autoroute_corners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "layout/route/drc.h"
#include "tests/layout/route/route_builders.h"

namespace layout {
namespace {

using vqtest::AddChain;
using vqtest::AddNet;
using vqtest::RouteBoard;

struct Pt {
  double x, y;
};

// One net of width 1 and clearance 1 (pitch 2) on a 40 x 40 board, a one-layer grid of step 2.
struct CornerCase {
  const char* name;
  std::vector<TDPoint> chain;
  int layer;
  bool blockInside;  // another net takes the cell one step inside the corner (18, 12)
  std::vector<Pt> expected;
};

TEST(CornerPasses, CutOnlyRightOrSharperCornersWithRoomInside) {
  const std::vector<TDPoint> square = {{10, 10}, {20, 10}, {20, 20}};
  const CornerCase cases[] = {
      {"free right angle", square, 0, false, {{10, 10}, {18, 10}, {20, 12}, {20, 20}}},
      {"blocked inside", square, 0, true, {{10, 10}, {20, 10}, {20, 20}}},
      {"obtuse corner", {{10, 10}, {20, 10}, {30, 20}}, 0, false, {{10, 10}, {20, 10}, {30, 20}}},
      {"layer without grid", square, 1, false, {{10, 10}, {20, 10}, {20, 20}}},
      // A short leg limits the cut to its length.
      {"short leg", {{10, 10}, {19, 10}, {19, 11}, {19, 25}}, 0, false,
       {{10, 10}, {18, 10}, {19, 11}, {19, 25}}},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board = RouteBoard(40, 40, 2);
    const int net = AddNet(board);
    board.BoardNets[0].width = 1.0;
    board.BoardNets[0].clearance = 1.0;
    AddChain(board, net, c.chain, c.layer);
    TRouteOptions opt;
    opt.laycount = 1;
    TTraceMatrix fine;
    ASSERT_EQ(CreateTraceMatrix(fine, board.BoardOutline, opt, 2.0), TGridResult::Ok);
    if (c.blockInside) {
      TTraceLayer& l = fine.layers[0];
      TTraceCell& cell = l.At(CellColumn(l, 18), CellRow(l, 12));
      cell.blocked = 1;
      cell.net = 5;
    }
    TCornerPassSettings s;
    s.viewScale = 1000.0;
    TTraceEditState edit;
    CutCornersBackward(board, fine, s, edit);
    CutCornersForward(board, fine, s, edit);
    ASSERT_EQ(board.BoardNets[0].chains.size(), 1u);
    const auto& pts = board.BoardNets[0].chains[0].points;
    ASSERT_EQ(pts.size(), c.expected.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
      EXPECT_NEAR(pts[i].x, c.expected[i].x, 1e-4) << i;
      EXPECT_NEAR(pts[i].y, c.expected[i].y, 1e-4) << i;
      EXPECT_EQ(pts[i].layer, c.layer) << i;
    }
  }
}

// The grid shows room inside the corner (its cells are not marked), but a trace of another net
// lies there, off the grid's cell centres: a chamfer from (18, 10) to (20, 12) would pass 0.41
// from its end at (18, 12), where the traces of the corner keep their clearance of 1 exactly.
TEST(CornerPasses, ACutThatComesCloserThanTheClearanceIsPutBack) {
  struct Case {
    const char* name;
    std::vector<TDPoint> other;  // the other net's trace
    int otherLayer;
    bool cut;
  } cases[] = {
      {"trace inside the corner", {{18, 12}, {18, 14}}, 0, false},
      {"the same on the other layer", {{18, 12}, {18, 14}}, 1, true},
      {"trace far off", {{5, 30}, {10, 30}}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board = RouteBoard(40, 40, 2);
    for (int i = 0; i < 2; ++i) {
      const int net = AddNet(board);
      board.BoardNets[static_cast<std::size_t>(net)].width = 1.0;
      board.BoardNets[static_cast<std::size_t>(net)].clearance = 1.0;
    }
    AddChain(board, 0, {{10, 10}, {20, 10}, {20, 20}}, 0);
    AddChain(board, 1, c.other, c.otherLayer);
    TRouteOptions opt;
    opt.laycount = 2;
    TTraceMatrix fine;
    ASSERT_EQ(CreateTraceMatrix(fine, board.BoardOutline, opt, 2.0), TGridResult::Ok);
    std::vector<std::vector<TNLine>> before;
    for (const TNet& n : board.BoardNets) before.push_back(n.chains);
    TCornerPassSettings s;
    s.viewScale = 1000.0;
    TTraceEditState edit;
    CutCornersBackward(board, fine, s, edit);
    ASSERT_EQ(board.BoardNets[0].chains.size(), 1u);
    ASSERT_EQ(board.BoardNets[0].chains[0].points.size(), 4u);  // the grid let it cut
    TCorrectionSettings clearances;
    clearances.pcont = 1.0;
    clearances.DefaultClearance = 1.0;
    KeepClearances(board, before, clearances);
    EXPECT_EQ(board.BoardNets[0].chains[0].points.size(), c.cut ? 4u : 3u);
    const auto& other = board.BoardNets[1].chains[0].points;
    ASSERT_EQ(other.size(), c.other.size());
    EXPECT_EQ(other.front().x, c.other.front().x);
    TDrcRules rules;
    rules.tracktotrack = 1.0;
    rules.mindrill = 0.0;
    EXPECT_TRUE(CheckDesignRules(board, rules).empty());
  }
}

// After the correction a chain may change layer with a jog of a few hundredths: the via at
// (10, 20), then 0.03 to the left on the bottom layer. A second chain arrives on the bottom
// layer and ends joined to the via's point. The tidy after the corner passes drops the jog and
// squares the run, which moves the via's point onto x = 9.97: the joined end must go with it,
// or it keeps a via of its own 0.03 beside the chain's, two drill holes all but on top of each
// other.
TEST(CornerPasses, AJoinedEndFollowsThePointTheTidyMoves) {
  Board board = RouteBoard(40, 50, 2);
  const int net = AddNet(board);
  const int c0 = AddChain(board, net, {{14, 44}, {10, 40}, {10, 20}, {9.97, 20}, {9.97, 10}, {5, 5}}, 1);
  const int c1 = AddChain(board, net, {{30, 20}, {10, 20}}, 0);
  TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  for (std::size_t k = 3; k < n.chains[static_cast<std::size_t>(c0)].points.size(); ++k)
    n.chains[static_cast<std::size_t>(c0)].points[k].layer = 0;
  TNLine& joined = n.chains[static_cast<std::size_t>(c1)];
  joined.endJoined = true;
  joined.endOwner = net;
  joined.endPad = c0;
  joined.endPoint = 2;
  TDrcRules rules;
  rules.mindrill = 0.0;
  rules.mintrack = 0.0;
  ASSERT_TRUE(CheckDesignRules(board, rules).empty());

  // What the autorouter does with every net after its corner passes.
  CleanNetTraces(board, n);
  RepairSegmentDirections(n);

  const TNLine& chain = n.chains[static_cast<std::size_t>(c0)];
  ASSERT_EQ(chain.points.size(), 5u);  // the jog is gone
  const TNLine& other = n.chains[static_cast<std::size_t>(c1)];
  ASSERT_TRUE(other.endJoined);
  ASSERT_EQ(other.endPoint, 2);
  EXPECT_EQ(other.points.back().x, chain.points[2].x);
  EXPECT_EQ(other.points.back().y, chain.points[2].y);
  for (const TDrcError& e : CheckDesignRules(board, rules))
    ADD_FAILURE() << "rule error " << e.value << " at (" << e.x << ", " << e.y << ")";
}

// A router's chain runs from its pad's centre to the centre of the pad's grid cell, which may
// lie on the side the trace does not go on: towards a neighbouring pad. The corner goes along
// the run to where the run passes the pad's centre nearest, and the leg meets the run square.
TEST(PadLegs, AHookAtAPadBecomesALegSquareToTheRun) {
  struct Case {
    const char* name;
    std::vector<TDPoint> chain;
    bool reversed;  // the same chain walked from its other end
    bool kept;      // on the board before the run
    bool joined;    // the pad end is joined to another chain instead
    std::vector<Pt> expected;
  };
  const std::vector<TDPoint> hook = {{10, 10}, {10.5, 10}, {8.5, 12}, {8.5, 20}};
  const std::vector<Pt> straightened = {{10, 10}, {10.25, 10.25}, {8.5, 12}, {8.5, 20}};
  const Case cases[] = {
      {"hook at the start", hook, false, false, false, straightened},
      {"hook at the end", hook, true, false, false, straightened},
      {"pad centre on the run's line", {{10, 10}, {11, 10}, {5, 10}, {5, 20}}, false, false,
       false, {{10, 10}, {5, 10}, {5, 20}}},
      {"the same at the end", {{10, 10}, {11, 10}, {5, 10}, {5, 20}}, true, false, false,
       {{10, 10}, {5, 10}, {5, 20}}},
      {"leg square to the run already", {{10, 10}, {10.5, 10}, {10.5, 15}, {5, 20}}, false,
       false, false, {{10, 10}, {10.5, 10}, {10.5, 15}, {5, 20}}},
      {"leg on the way", {{10, 10}, {9.5, 10}, {7.5, 12}, {7.5, 20}}, false, false, false,
       {{10, 10}, {9.5, 10}, {7.5, 12}, {7.5, 20}}},
      {"chain on the board before", hook, false, true, false,
       {{10, 10}, {10.5, 10}, {8.5, 12}, {8.5, 20}}},
      {"end joined to a chain", hook, false, false, true,
       {{10, 10}, {10.5, 10}, {8.5, 12}, {8.5, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board = RouteBoard(40, 40, 2);
    const int net = AddNet(board);
    std::vector<TDPoint> points = c.chain;
    if (c.reversed) std::reverse(points.begin(), points.end());
    AddChain(board, net, points, 0);
    TNLine& chain = board.BoardNets[0].chains[0];
    AssignSegmentDirections(chain);
    chain.kept = c.kept;
    (c.reversed ? chain.endJoined : chain.startJoined) = c.joined;
    StraightenPadLegs(board);
    std::vector<TTracePoint> pts = board.BoardNets[0].chains[0].points;
    if (c.reversed) std::reverse(pts.begin(), pts.end());
    ASSERT_EQ(pts.size(), c.expected.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
      EXPECT_NEAR(pts[i].x, c.expected[i].x, 1e-9) << i;
      EXPECT_NEAR(pts[i].y, c.expected[i].y, 1e-9) << i;
    }
    // Every segment keeps a direction of the grid, and the modes say which.
    TNLine check = board.BoardNets[0].chains[0];
    const std::vector<TTracePoint> modes = check.points;
    AssignSegmentDirections(check);
    for (std::size_t i = 1; i < modes.size(); ++i) EXPECT_EQ(modes[i].mode, check.points[i].mode) << i;
  }
}

// A hook towards a neighbouring pad of another net came 0.84 of the clearance near it; the
// leg square to the run keeps the clearance.
TEST(PadLegs, TheLegKeepsClearOfTheNeighbouringPad) {
  Board board = RouteBoard(40, 40, 2);
  const int own = AddNet(board);
  const int other = AddNet(board);
  for (TNet& n : board.BoardNets) {
    n.width = 1.0;
    n.clearance = 1.0;
  }
  vqtest::AddPad(board, 10, 10, 1.5, 1.5, own);
  vqtest::AddPad(board, 12.6, 10, 1.5, 1.5, other);
  AddChain(board, own, {{10, 10}, {10.5, 10}, {8.5, 12}, {8.5, 20}}, 0);
  board.BoardNets[0].chains[0].startOwner = 0;
  board.BoardNets[0].chains[0].startPad = 1;
  AssignSegmentDirections(board.BoardNets[0].chains[0]);
  TDrcRules rules;
  rules.tracktopad = 1.0;
  rules.padtopad = kDrcNever;
  rules.mindrill = 0.0;
  EXPECT_FALSE(CheckDesignRules(board, rules).empty());
  StraightenPadLegs(board);
  EXPECT_TRUE(CheckDesignRules(board, rules).empty());
}

}  // namespace
}  // namespace layout
