#include "layout/route/marking.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "layout/board/components.h"
#include "tests/layout/route/route_builders.h"

namespace layout {
namespace {

using vqtest::AddChain;
using vqtest::AddNet;
using vqtest::AddPad;
using vqtest::RouteBoard;

// A 10 x 10 grid of step 2 on two layers over a 21 x 21 board.
struct MarkingTest : ::testing::Test {
  Board board = RouteBoard(21, 21);
  TRouteOptions opt;
  TTraceMatrix m;

  void SetUp() override {
    opt.pcont = 0.5;
    opt.pboard = 0.5;
    ASSERT_EQ(CreateTraceMatrix(m, board.BoardOutline, opt, 2.0), TGridResult::Ok);
  }
  const TTraceCell& At(int l, int c, int r) const {
    return m.layers[static_cast<std::size_t>(l)].At(c, r);
  }
  int Blocked(int l) const {
    int n = 0;
    for (const TTraceCell& c : m.layers[static_cast<std::size_t>(l)].cells) n += c.blocked;
    return n;
  }
};

TEST_F(MarkingTest, PadSmallerThanACellBlocksEveryCellItTouches) {
  const int net = AddNet(board);
  // Box 3.5..4.5 across the border of columns 1 and 2; its centre cell is column 2.
  const int comp = AddPad(board, 4.0, 9.0, 1.0, 0.6, net);
  MarkPad(m, opt, board, comp, 1, false, 0);
  for (int l = 0; l < 2; ++l) {
    EXPECT_EQ(At(l, 1, 4).blocked, 1);
    EXPECT_EQ(At(l, 1, 4).net, net);
    EXPECT_EQ(At(l, 1, 4).owner, comp);
    EXPECT_EQ(At(l, 2, 4).net, net);
    EXPECT_EQ(Blocked(l), 2);
  }
  // Marked again with its island, the pad takes it in all its cells.
  MarkPad(m, opt, board, comp, 1, false, 5);
  EXPECT_EQ(At(0, 1, 4).island, 5);
  EXPECT_EQ(At(0, 2, 4).island, 5);
}

TEST_F(MarkingTest, PadWithHaloAndExits) {
  const int net = AddNet(board);
  opt.pcont = 2.0;
  // A 6 x 2 surface pad on the top, centre cell (4, 4).
  const int comp = AddPad(board, 9.0, 9.0, 6.0, 2.0, net, true);
  MarkComponent(m, opt, board, comp);
  EXPECT_EQ(Blocked(1), 0);
  EXPECT_EQ(At(0, 4, 4).net, net);
  EXPECT_EQ(At(0, 3, 4).net, net);  // centre (7, 9) within the pad
  EXPECT_EQ(At(0, 2, 4).net, -1);   // halo
  EXPECT_EQ(At(0, 2, 4).blocked, 1);
  EXPECT_EQ(At(0, 4, 5).net, -1);
  MarkPadExits(m, opt, board, comp, 1, 3);
  EXPECT_EQ(At(0, 2, 4).net, net);  // opened along the long side: 1.5 + 2 from the centre
  EXPECT_EQ(At(0, 1, 4).net, -1);
  EXPECT_EQ(At(0, 4, 5).net, -1);   // not across it
}

TEST_F(MarkingTest, PadsOnTheirSidesAndMountingHoles) {
  const int net = AddNet(board);
  const int bottom = AddPad(board, 5.0, 5.0, 3.0, 3.0, net, true, true);
  MarkComponent(m, opt, board, bottom);
  EXPECT_EQ(Blocked(0), 0);
  EXPECT_EQ(At(1, 2, 2).net, net);

  TComponent& c = board.BoardComponents[static_cast<std::size_t>(bottom)];
  c.holes.resize(3);
  c.holes[1].live = true;
  c.holes[1].outerDiameter = 6.0;
  c.holes[1].x = 10.0;
  c.holes[1].y = 10.0;
  MarkComponent(m, opt, board, bottom);
  for (int l = 0; l < 2; ++l) {
    EXPECT_EQ(At(l, 7, 7).blocked, 1);  // (15, 15)
    EXPECT_EQ(At(l, 7, 7).owner, -1);
  }
}

TEST_F(MarkingTest, ViaSmallerThanACellBlocksItsCellsInAFreshGrid) {
  const TCellMark mark = TraceMark(2, 0, 1, 0);
  MarkViaSquare(m, 0, 1, 9.0, 9.0, 1.0, false, mark);
  EXPECT_EQ(At(0, 4, 4).net, 2);
  EXPECT_EQ(At(1, 4, 4).net, 2);
  TRouteOptions three = opt;
  three.laycount = 3;
  TTraceMatrix m3;
  ASSERT_EQ(CreateTraceMatrix(m3, board.BoardOutline, three, 2.0), TGridResult::Ok);
  MarkViaSquare(m3, 0, 1, 9.0, 9.0, 1.0, false, mark);
  EXPECT_EQ(m3.layers[2].At(4, 4).blocked, 0);
  MarkViaSquare(m3, 0, 1, 9.0, 9.0, 1.0, true, mark);
  EXPECT_EQ(m3.layers[2].At(4, 4).net, 2);
}

TEST_F(MarkingTest, NetTracesAndTheirVias) {
  const int net = AddNet(board);
  // One layer throughout: no via.
  AddChain(board, net, {{3, 3}, {17, 3}}, 0);
  // A layer change between points 0 and 1 of an unjoined chain is not a via.
  const int c1 = AddChain(board, net, {{3, 9}, {9, 9}, {17, 9}}, 1);
  board.BoardNets[0].chains[static_cast<std::size_t>(c1)].points[0].layer = 0;
  // An inner layer change is.
  const int c2 = AddChain(board, net, {{3, 15}, {9, 15}, {17, 15}}, 0);
  board.BoardNets[0].chains[static_cast<std::size_t>(c2)].points[2].layer = 1;
  board.BoardNets[0].chains[static_cast<std::size_t>(c2)].label = 4;
  MarkNet(m, opt, board, net);
  EXPECT_EQ(At(0, 5, 1).trace, 1);
  EXPECT_EQ(At(1, 5, 1).blocked, 0);
  EXPECT_EQ(At(0, 1, 4).blocked, 0);  // point 0 of chain 1 on layer 0
  EXPECT_EQ(At(1, 1, 4).line, c1);
  EXPECT_EQ(At(1, 1, 4).point, 1);
  EXPECT_EQ(At(1, 4, 7).point, 2);  // the via at point 1 on layer 1, then the segment over it
  EXPECT_EQ(At(0, 4, 7).point, 1);
  EXPECT_EQ(At(0, 4, 7).island, 4);
  EXPECT_EQ(At(1, 2, 7).blocked, 0);
  EXPECT_EQ(At(1, 6, 7).owner, net);

  // Unmarking frees the traces but leaves the pads.
  const int pad = AddPad(board, 19.0, 19.0, 1.0, 1.0, net);
  MarkNet(m, opt, board, net);
  UnmarkNet(m, net);
  EXPECT_EQ(Blocked(0), 1);
  EXPECT_EQ(At(0, 9, 9).owner, pad);
  EXPECT_EQ(At(0, 4, 7).line, c2);  // line, point and island stay behind
}

TEST_F(MarkingTest, JoinedChainStartOnAnotherLayerIsAVia) {
  const int net = AddNet(board);
  AddChain(board, net, {{3, 3}, {17, 3}}, 1);
  const int c = AddChain(board, net, {{9, 3}, {9, 17}}, 0);
  TNLine& chain = board.BoardNets[0].chains[static_cast<std::size_t>(c)];
  chain.startJoined = true;
  chain.startPad = 0;
  chain.startPoint = 1;
  MarkNet(m, opt, board, net);
  EXPECT_EQ(At(1, 4, 1).line, 0);  // the via square reaches no free cell here: chain 0 holds it
  EXPECT_EQ(At(0, 4, 1).line, c);
  UnmarkNet(m, net);
  board.BoardNets[0].chains[0].points[1].layer = 1;
  MarkNet(m, opt, board, net);
  EXPECT_EQ(At(1, 4, 1).blocked, 1);
}

TEST_F(MarkingTest, ShapesBlockByTheirLayerKind) {
  struct Case {
    std::int32_t kind;
    std::int32_t type;
    bool marked;
  } cases[] = {
      {lkRouteBarrier, stLine, true},        {lkConductor, stFilledRect, true},
      {lkConductor, stFilledEllipse, true},  {lkRouteBarrier, stPolygon, true},
      {lkTopGraphics, stFilledRect, false},  {lkTopMarking, stRect, false},
      {lkBottomGraphics, stLine, false},     {lkBottomMarking, stPolygon, false},
  };
  for (const Case& c : cases) {
    TTraceMatrix g;
    ASSERT_EQ(CreateTraceMatrix(g, board.BoardOutline, opt, 2.0), TGridResult::Ok);
    TPShape s;
    s.alive = true;
    s.layerKind = c.kind;
    s.type = c.type;
    s.signalLayer = 1;
    s.points = {{3, 3}, {15, 15}, {3, 15}};
    MarkShape(g, s);
    EXPECT_EQ(g.layers[1].At(4, 4).blocked, c.marked ? 1 : 0) << c.kind << " " << c.type;
    EXPECT_EQ(g.layers[0].At(4, 4).blocked, 0);
    if (c.marked) {
      s.allLayers = true;
      MarkShape(g, s);
      EXPECT_EQ(g.layers[0].At(4, 4).trace, 1);
      EXPECT_EQ(g.layers[0].At(4, 4).net, -1);
    }
  }
  TPShape outside;
  outside.layerKind = lkConductor;
  outside.type = stLine;
  outside.signalLayer = 5;
  outside.points = {{3, 3}, {15, 15}};
  MarkShape(m, outside);
  EXPECT_EQ(Blocked(0) + Blocked(1), 0);
}

TEST_F(MarkingTest, OutlineIsBlockedOfNoNetAndStaysClosed) {
  MarkBoardOutline(m, opt, board.BoardOutline);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(At(1, i, 0).blocked, 1);
    EXPECT_EQ(At(1, 9, i).net, -1);
    EXPECT_EQ(At(1, 0, i).owner, kOutlineOwner);
  }
  EXPECT_EQ(Blocked(0), 36);
  MarkGapLine(m.layers[0], 1, 1, 1, 19, false);
  EXPECT_EQ(Blocked(0), 36);
}

// A trace runs through cell centres, so a free cell's centre keeps the board clearance and half
// a trace width from the edge: with a clearance of 2.6 the cells 3 units in are taken (a
// trace there would come 2.5 from the edge), those 5 units in stay free.
TEST_F(MarkingTest, TheOutlineKeepsTracesTheBoardClearanceFromTheEdge) {
  opt.pboard = 2.6;
  MarkBoardOutline(m, opt, board.BoardOutline);
  const double keep = opt.pboard + opt.tracesize / 2.0;
  const TTraceLayer& layer = m.layers[0];
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r) {
      const double x = CellCentreX(layer, c), y = CellCentreY(layer, r);
      const double edge = std::min({x, y, 21.0 - x, 21.0 - y});
      EXPECT_EQ(layer.At(c, r).blocked != 0, edge < keep) << c << " " << r;
    }
}

TEST_F(MarkingTest, GapLinesChooseTheSidesOfTheirPads) {
  const int net = AddNet(board);
  const int top = AddPad(board, 5, 5, 1, 1, net, true);
  const int bottom = AddPad(board, 15, 5, 1, 1, net, true, true);
  const int through = AddPad(board, 15, 15, 1, 1, net);
  MarkPadGapLine(m, opt, board, top, 1, 9, 1, 9, 19, bottom, 1, true);
  EXPECT_EQ(Blocked(0) + Blocked(1), 0);
  MarkPadGapLine(m, opt, board, bottom, 1, 9, 1, 9, 19, through, 1, true);
  EXPECT_EQ(Blocked(0), 0);
  EXPECT_EQ(Blocked(1), 10);
  MarkPadGapLine(m, opt, board, through, 1, 11, 1, 11, 19, through, 1, true);
  EXPECT_EQ(Blocked(0), 10);
}

TEST_F(MarkingTest, NarrowPadGapsCloseAndWideOnesReopen) {
  const int net = AddNet(board);
  // Two pads of one component side by side: 2.4 apart closes the gap for a trace of width 1
  // with clearance 0.5 (limit 1.67 + 0.5 + 0.5), 3 apart leaves it open.
  const int comp = AddPad(board, 9, 9, 1, 1, net);
  TComponent& c = board.BoardComponents[static_cast<std::size_t>(comp)];
  c.pads.insert(c.pads.begin() + 2, c.pads[1]);
  c.pads[2].number = 2;
  c.pads[2].x = 2.4;
  BlockNarrowPadGaps(m, opt, board, 1.0);
  EXPECT_EQ(At(0, 5, 4).blocked, 1);  // the line at x = 10.2 from y 8 to 10
  EXPECT_EQ(At(1, 5, 4).blocked, 1);
  EXPECT_EQ(At(0, 5, 5).blocked, 0);

  TTraceMatrix g;
  ASSERT_EQ(CreateTraceMatrix(g, board.BoardOutline, opt, 2.0), TGridResult::Ok);
  MarkRectCentres(g.layers[0], PadHaloMark(), 10, 8, 12, 10);  // a halo in the gap
  c.pads[2].x = 3.0;
  BlockNarrowPadGaps(g, opt, board, 1.0);
  EXPECT_EQ(g.layers[0].At(5, 4).blocked, 0);  // reopened
  // Exactly as far apart in x as in y: no line at all.
  c.pads[2].y = 3.0;
  TTraceMatrix h;
  ASSERT_EQ(CreateTraceMatrix(h, board.BoardOutline, opt, 2.0), TGridResult::Ok);
  BlockNarrowPadGaps(h, opt, board, 1.0);
  EXPECT_EQ(h.layers[0].At(4, 4).blocked + h.layers[0].At(5, 5).blocked, 0);
}

// Two wide pads of one component, 1.5 apart: too narrow for a trace of width 1 with clearance
// 0.5 on both sides. However the component is turned or put on the bottom, the gap between them
// is the same and is closed by the same line.
TEST_F(MarkingTest, APartsNarrowPadGapIsClosedAtEveryTurnAndSide) {
  const int net = AddNet(board);
  int blockedUnturned = -1;
  for (const bool bottom : {false, true})
    for (int rotation = 0; rotation < 4; ++rotation) {
      SCOPED_TRACE(::testing::Message() << "rotation " << rotation << (bottom ? ", bottom" : ""));
      Board b = board;
      const int comp = AddPad(b, 9, 9, 4, 1, net);
      TComponent& c = b.BoardComponents[static_cast<std::size_t>(comp)];
      c.pads.insert(c.pads.begin() + 2, c.pads[1]);
      c.pads[1].x = -2.75;
      c.pads[2].number = 2;
      c.pads[2].x = 2.75;
      c.rotation = rotation;
      c.bottomSide = bottom;
      if (bottom) FlipComponent(c);
      TTraceMatrix g;
      ASSERT_EQ(CreateTraceMatrix(g, b.BoardOutline, opt, 2.0), TGridResult::Ok);
      BlockNarrowPadGaps(g, opt, b, 1.0);
      int blocked = 0;
      for (const TTraceCell& cell : g.layers[0].cells) blocked += cell.blocked;
      EXPECT_GT(blocked, 0);
      if (blockedUnturned < 0) blockedUnturned = blocked;
      EXPECT_EQ(blocked, blockedUnturned);
    }
}

TEST_F(MarkingTest, CoarseNetMarksOneCellPerPad) {
  const int net = AddNet(board);
  AddPad(board, 9, 9, 6, 6, net);
  AddPad(board, 15, 15, 6, 6, net, true);
  board.BoardComponents[1].pads[1].island = 7;
  MarkNetCoarse(m, board, board.BoardNets[0], NetPads(m, board, net));
  EXPECT_EQ(Blocked(0), 2);
  EXPECT_EQ(Blocked(1), 1);
  EXPECT_EQ(At(0, 7, 7).island, 7);
  EXPECT_EQ(At(0, 7, 7).owner, net);
  EXPECT_EQ(At(0, 7, 7).trace, 1);
}

}  // namespace
}  // namespace layout
