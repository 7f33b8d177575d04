#include "layout/route/autoroute_corners.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace layout
