#include "layout/route/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "layout/route/marking.h"

namespace layout {
namespace {

TBoardMatrix Outline(std::vector<TDPoint> vertices) {
  TBoardMatrix o;
  o.present = true;
  o.vertices = std::move(vertices);
  return o;
}

TBoardMatrix Square(double side) { return Outline({{0, 0}, {side, 0}, {side, side}, {0, side}}); }

// A 10 x 10 layer of step 2 from (0, 0), every cell usable (the inside mask ends at 21).
TTraceLayer FreshLayer() {
  TBoardMatrix o = Square(21);
  TTraceLayer layer;
  InitTraceLayer(layer, o, 2.0);
  return layer;
}

TCellMark Mark(std::int32_t net = 3) { return TraceMark(net, 0, 1, 0); }

int CountBlocked(const TTraceLayer& layer) {
  int n = 0;
  for (const TTraceCell& c : layer.cells) n += c.blocked;
  return n;
}

TEST(RouteGridBuild, SizesLayersOverTheOutlineBox) {
  TBoardMatrix o = Square(20);
  TTraceMatrix m;
  TRouteOptions opt;
  opt.laycount = 2;
  ASSERT_EQ(CreateTraceMatrix(m, o, opt, 2.0), TGridResult::Ok);
  ASSERT_EQ(m.layers.size(), 2u);
  EXPECT_EQ(m.Columns(), 10);
  EXPECT_EQ(m.Rows(), 10);
  EXPECT_EQ(m.layers[1].index, 1);
  const TTraceCell& c = m.layers[1].At(4, 4);
  EXPECT_EQ(c.usable, 1);
  EXPECT_EQ(c.blocked, 0);
  EXPECT_EQ(c.net, -1);
  EXPECT_EQ(c.island, -1);
  EXPECT_EQ(c.wave, -1);
}

TEST(RouteGridBuild, OutlineBelowOneStepGivesOneColumnOrRow) {
  TBoardMatrix o = Outline({{0, 0}, {0.5, 0}, {0.5, 20}, {0, 20}});
  TTraceLayer layer;
  InitTraceLayer(layer, o, 2.0);
  EXPECT_EQ(layer.columns, 1);
  EXPECT_EQ(layer.rows, 10);
}

TEST(RouteGridBuild, OnlyTheRisingDiagonalCornersAreTested) {
  // Below the diagonal y = x: a cell on the diagonal has both tested corners on the edge
  // (inside) while its upper-left corner lies outside.
  TBoardMatrix o = Outline({{0, 0}, {20, 0}, {20, 20}});
  TTraceLayer layer;
  InitTraceLayer(layer, o, 2.0);
  EXPECT_EQ(layer.At(3, 3).usable, 1);
  EXPECT_EQ(layer.At(3, 3).blocked, 0);
  // Above the diagonal: centre outside.
  EXPECT_EQ(layer.At(2, 5).usable, 0);
  EXPECT_EQ(layer.At(2, 5).blocked, 1);

  // Below the anti-diagonal x + y = 20: centre on the edge, upper-right corner outside.
  TBoardMatrix t = Outline({{0, 0}, {20, 0}, {0, 20}});
  InitTraceLayer(layer, t, 2.0);
  EXPECT_EQ(layer.At(4, 4).usable, 1);  // corner (10, 10) on the edge
  EXPECT_EQ(layer.At(4, 5).usable, 0);  // centre (9, 11) on the edge, corner (10, 12) outside
  EXPECT_EQ(layer.At(4, 5).blocked, 1);
}

TEST(RouteGridBuild, GridBeyondTheCellBudgetIsRefusedBeforeAllocating) {
  TBoardMatrix o = Square(3000);
  TTraceMatrix m;
  TRouteOptions opt;
  EXPECT_EQ(CreateTraceMatrix(m, o, opt, 0.3), TGridResult::TooLarge);  // 2 x 10^8 cells
  EXPECT_TRUE(m.layers.empty());
  EXPECT_EQ(CreateTraceMatrix(m, o, opt, 0.0), TGridResult::TooLarge);
  EXPECT_EQ(CreateTraceMatrix(m, o, opt, std::numeric_limits<double>::quiet_NaN()),
            TGridResult::TooLarge);
  opt.maxTraceCells = 2 * 1000 * 1000;
  EXPECT_EQ(CreateTraceMatrix(m, o, opt, 3.0), TGridResult::Ok);  // 1000 x 1000 x 2
  EXPECT_EQ(CreateTraceMatrix(m, o, opt, 2.99), TGridResult::TooLarge);
}

TEST(RouteGridAddress, CellBordersGoToTheEvenColumn) {
  const TTraceLayer layer = FreshLayer();
  struct Case {
    double x;
    int column;
  } cases[] = {
      {1.0, 0},  {1.99, 0}, {2.0, 0},  {2.01, 1},  {4.0, 2},  {6.0, 2},   {8.0, 4},
      {10.0, 4}, {12.0, 6}, {-5.0, 0}, {19.5, 9},  {25.0, 9}, {1e300, 9}, {-1e300, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellColumn(layer, c.x), c.column) << c.x;
    EXPECT_EQ(CellRow(layer, c.x), c.column) << c.x;
  }
  EXPECT_EQ(CellColumn(layer, std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_DOUBLE_EQ(CellCentreX(layer, 3), 7.0);
  EXPECT_DOUBLE_EQ(CellCentreY(layer, 0), 1.0);
}

TEST(RouteGridMark, DiscWithinOneColumnOrRowMarksNothing) {
  TTraceLayer layer = FreshLayer();
  MarkDisc(layer, Mark(), 6.2, 2.0, 7.8, 12.0);  // columns 3..3
  MarkDisc(layer, Mark(), 2.0, 6.2, 12.0, 7.8);
  EXPECT_EQ(CountBlocked(layer), 0);
  MarkDisc(layer, Mark(), 12.0, 12.0, 4.0, 4.0);  // any corner order
  EXPECT_EQ(layer.At(3, 3).net, 3);
  EXPECT_EQ(layer.At(1, 1).blocked, 0);  // the box's corner cell lies outside the ellipse
}

TEST(RouteGridMark, ZeroLengthSegmentMarksItsCellAndTheDiscOfItsWidth) {
  TTraceLayer layer = FreshLayer();
  MarkSegment(layer, Mark(), 9.0, 9.0, 9.0, 9.0, 0.1);
  EXPECT_EQ(CountBlocked(layer), 1);
  EXPECT_EQ(layer.At(4, 4).point, 1);
  MarkSegment(layer, Mark(), 9.0, 9.0, 9.0, 9.0, 6.0);
  EXPECT_EQ(CountBlocked(layer), 9);  // centres within the circle of radius 3 round (9, 9)
  EXPECT_EQ(layer.At(5, 5).blocked, 1);
  EXPECT_EQ(layer.At(6, 4).blocked, 0);
}

TEST(RouteGridMark, RectFreeTakesEveryFreeCellOfItsRange) {
  TTraceLayer layer = FreshLayer();
  layer.At(2, 2).blocked = 1;
  MarkRectFree(layer, Mark(), 3.5, 3.5, 4.5, 4.5);  // centres outside the box still count
  EXPECT_EQ(layer.At(2, 2).net, -1);
  EXPECT_EQ(layer.At(1, 1).net, 3);
  EXPECT_EQ(layer.At(2, 1).net, 3);
  EXPECT_EQ(CountBlocked(layer), 4);
}

TEST(RouteGridMark, RectCentresAndHaloKeepTracesAndNets) {
  TTraceLayer layer = FreshLayer();
  MarkSegment(layer, Mark(5), 5.0, 5.0, 5.0, 5.0, 0.1);        // trace of net 5 at (2, 2)
  MarkSegment(layer, PadMark(1, 1, 4, 0), 7.0, 7.0, 7.0, 7.0, 0.1);  // pad of net 4 at (3, 3)
  MarkRectCentres(layer, PadHaloMark(), 4.0, 4.0, 8.0, 8.0);
  EXPECT_EQ(layer.At(2, 2).net, 5);
  EXPECT_EQ(layer.At(3, 3).net, -1);  // a pad holds no trace: overwritten
  MarkSegment(layer, PadMark(1, 1, 4, 0), 7.0, 7.0, 7.0, 7.0, 0.1);
  MarkRectHalo(layer, PadHaloMark(), 4.0, 4.0, 8.0, 8.0);
  EXPECT_EQ(layer.At(3, 3).net, 4);
  EXPECT_EQ(layer.At(2, 3).blocked, 1);
  EXPECT_EQ(layer.At(2, 3).owner, -1);
}

TEST(RouteGridMark, FarArcIsMarkedAsItsTwoChords) {
  TTraceLayer arc = FreshLayer();
  TTraceLayer chords = FreshLayer();
  MarkArc(arc, Mark(), {1.0, 1.0}, {10.0, 1.001}, {19.0, 1.0}, 0.5);
  MarkSegment(chords, Mark(), 1.0, 1.0, 10.0, 1.001, 0.5);
  MarkSegment(chords, Mark(), 10.0, 1.001, 19.0, 1.0, 0.5);
  for (std::size_t i = 0; i < arc.cells.size(); ++i)
    EXPECT_EQ(arc.cells[i].blocked, chords.cells[i].blocked) << i;
  EXPECT_EQ(CountBlocked(arc), 10);
}

TEST(RouteGridMark, ArcFollowsItsCircle) {
  TTraceLayer layer = FreshLayer();
  // A half circle of radius 8 round (10, 10) through its top.
  MarkArc(layer, Mark(), {2.0, 10.0}, {10.0, 18.0}, {18.0, 10.0}, 0.1);
  EXPECT_EQ(layer.At(4, 8).blocked, 1);  // the top (10, 18)
  EXPECT_EQ(layer.At(2, 7).blocked, 1);  // 135 degrees
  EXPECT_EQ(layer.At(7, 7).blocked, 1);  // 45 degrees
  EXPECT_EQ(layer.At(4, 1).blocked, 0);  // the lower half is not swept
  EXPECT_EQ(layer.At(4, 4).blocked, 0);
}

// Start and middle point a rounding apart on x: the marks follow the arc through the middle
// point, not the rest of its circle.
TEST(RouteGridMark, ArcWithItsStartOverItsMiddleKeepsItsSide) {
  TTraceLayer layer = FreshLayer();
  // Radius 8 round (10, 10): from the top down the left to the bottom and on to 0 degrees.
  MarkArc(layer, Mark(), {10.0, 18.0}, {std::nextafter(10.0, 0.0), 2.0}, {18.0, 10.0}, 0.1);
  EXPECT_EQ(layer.At(1, 5).blocked, 1);  // 180 degrees
  EXPECT_EQ(layer.At(7, 2).blocked, 1);  // 315 degrees
  EXPECT_EQ(layer.At(7, 7).blocked, 0);  // 45 degrees: not swept
}

TEST(RouteGridMark, EllipseOutlineOfAnyBox) {
  TTraceLayer a = FreshLayer();
  TTraceLayer b = FreshLayer();
  MarkEllipseOutline(a, Mark(), 2.0, 2.0, 18.0, 18.0, 3.0);
  MarkEllipseOutline(b, Mark(), 18.0, 18.0, 2.0, 2.0, 3.0);  // from the far corner
  EXPECT_GT(CountBlocked(a), 0);
  for (std::size_t i = 0; i < a.cells.size(); ++i) EXPECT_EQ(a.cells[i].blocked, b.cells[i].blocked);
  EXPECT_EQ(a.At(4, 4).blocked, 0);  // the inside stays free
  // Boxes without extent end at once and mark nothing.
  TTraceLayer c = FreshLayer();
  MarkEllipseOutline(c, Mark(), 5.0, 5.0, 5.0, 5.0, 3.0);
  MarkEllipseOutline(c, Mark(), std::nan(""), 5.0, 5.0, 5.0, 3.0);
  EXPECT_EQ(CountBlocked(c), 0);
}

TEST(RouteGridMark, PolygonFillsWithItsOutline) {
  TTraceLayer layer = FreshLayer();
  MarkPolygon(layer, {{3, 3}, {11, 3}, {11, 11}, {3, 11}}, Mark());
  EXPECT_EQ(CountBlocked(layer), 25);  // columns and rows 1..5
  EXPECT_EQ(layer.At(1, 1).blocked, 1);
  EXPECT_EQ(layer.At(5, 5).blocked, 1);
  EXPECT_EQ(layer.At(6, 5).blocked, 0);
  // Beyond the grid: clipped, never written outside.
  TTraceLayer far = FreshLayer();
  MarkPolygon(far, {{15, 15}, {60, 15}, {60, 60}}, Mark());
  EXPECT_EQ(far.At(9, 7).blocked, 1);
  MarkPolygon(far, {}, Mark());
}

TEST(RouteGridMark, PadChannelStopsAtAnotherNetAndPassesItsOwn) {
  TTraceLayer layer = FreshLayer();
  MarkRectCentres(layer, PadHaloMark(), 0.0, 8.0, 20.0, 10.0);  // a halo along row 4
  layer.At(7, 4) = layer.At(0, 0);                                  // a hole in it: free
  MarkSegment(layer, Mark(6), 17.0, 9.0, 17.0, 9.0, 0.1);          // another net at column 8
  MarkSegment(layer, PadMark(2, 1, 4, 7), 5.0, 9.0, 5.0, 9.0, 0.1);  // own net at column 2
  const TCellMark pad = PadMark(1, 1, 4, 0);
  ClaimPadChannel(layer, pad, 1.0, 9.0, 19.0, 9.0);
  EXPECT_EQ(layer.At(0, 4).net, 4);
  EXPECT_EQ(layer.At(1, 4).net, 4);
  EXPECT_EQ(layer.At(2, 4).island, 7);  // passed over, kept
  EXPECT_EQ(layer.At(3, 4).owner, 1);
  EXPECT_EQ(layer.At(6, 4).owner, 1);
  EXPECT_EQ(layer.At(7, 4).blocked, 0);  // free cells are not claimed
  EXPECT_EQ(layer.At(8, 4).net, 6);
  EXPECT_EQ(layer.At(9, 4).net, -1);  // the walk stopped before it
}

TEST(RouteGridMark, GapLineBlocksFreeCellsAndReopensOnlyHalosAndHoles) {
  TTraceLayer layer = FreshLayer();
  MarkSegment(layer, PadHaloMark(), 9.0, 1.0, 9.0, 1.0, 0.1);
  MarkSegment(layer, OutlineMark(), 9.0, 3.0, 9.0, 3.0, 0.1);
  MarkSegment(layer, Mark(), 9.0, 5.0, 9.0, 5.0, 0.1);
  MarkGapLine(layer, 9.0, 1.0, 9.0, 19.0, true);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(layer.At(4, r).blocked, 1) << r;
  EXPECT_EQ(layer.At(4, 7).net, -1);
  MarkGapLine(layer, 9.0, 1.0, 9.0, 19.0, false);
  EXPECT_EQ(layer.At(4, 0).blocked, 0);  // halo
  EXPECT_EQ(layer.At(4, 1).blocked, 1);  // outline
  EXPECT_EQ(layer.At(4, 2).blocked, 1);  // trace
  EXPECT_EQ(layer.At(4, 7).blocked, 0);
}

TEST(RouteGridQuery, CostToGoReadsTheCoarseCellOfTheSameLayer) {
  TBoardMatrix o = Square(20);
  TRouteOptions opt;
  TTraceMatrix fine, coarse;
  ASSERT_EQ(CreateTraceMatrix(fine, o, opt, 2.0), TGridResult::Ok);
  ASSERT_EQ(CreateTraceMatrix(coarse, o, opt, 10.0), TGridResult::Ok);
  for (TTraceLayer& l : coarse.layers) l.coarseCost.assign(l.cells.size(), 0.0);
  coarse.layers[1].coarseCost[coarse.layers[1].Index(1, 0)] = 40.0;
  EXPECT_DOUBLE_EQ(CostToGo(coarse, fine.layers[1], 7, 2, 4), 44.0);
  EXPECT_DOUBLE_EQ(CostToGo(coarse, fine.layers[0], 7, 2, 4), 4.0);
}

TEST(RouteGridQuery, CornerCellOutsideTheTurn) {
  TTraceLayer layer = FreshLayer();
  // Corner B (9, 9) between A (3, 9) and C (9, 15): the cell looked at is (9 - 2, 9 + 2).
  layer.At(3, 5).blocked = 1;
  layer.At(3, 5).net = 2;
  EXPECT_FALSE(IsCornerCellFree(layer, 1, {3, 9}, {9, 9}, {9, 15}));
  EXPECT_TRUE(IsCornerCellFree(layer, 2, {3, 9}, {9, 9}, {9, 15}));
  layer.At(3, 5).blocked = 0;
  EXPECT_TRUE(IsCornerCellFree(layer, 1, {3, 9}, {9, 9}, {9, 15}));
}

}  // namespace
}  // namespace layout
