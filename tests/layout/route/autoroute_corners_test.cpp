#include "layout/route/autoroute_corners.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace layout
