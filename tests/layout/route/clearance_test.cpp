/*
 * Checks how a board becomes shape objects with bounding boxes, layers and nets, and how those
 * shapes are paired into neighbour lists through a grid of cells. The shape tests build a small
 * board, set the fields they need, build a model and compare the shapes of one owner kind with
 * coordinates worked out by hand. The grid tests run single steps on known input, while the
 * neighbour tests run the whole path: shapes, cells, widening, lists, layer filter. Boards and
 * models are local to each test, so no state passes from one to another.
 */
#include "layout/route/clearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "route_builders.h"

namespace {

using namespace layout;
using vqtest::AddBarrier;
using vqtest::AddChain;
using vqtest::AddNet;
using vqtest::AddPad;
using vqtest::RouteBoard;

// Returns copies in model order, so the result outlives a temporary model. A position in it is not
// a model index: links such as StartVia and Neighbours must be looked up in ShapeObjects itself.
std::vector<TShapeObject> Owned(const TShapeModel& m, std::uint32_t ownerKind) {
  std::vector<TShapeObject> out;
  for (const TShapeObject& s : m.ShapeObjects)
    if (s.OwnerKind == ownerKind) out.push_back(s);
  return out;
}

// Outline edges come out twice pboard wide, so the default gives them a width of 2.
TShapeModel Build(const Board& b, double pboard = 1.0) {
  TShapeModel m;
  BuildShapeObjects(m, b, pboard);
  return m;
}

// Kinds and boxes run in parallel, one entry for each expected shape in the order it is built. A
// box is X1, Y1, X2, Y2 in board coordinates for a pad centred on (10, 20).
struct PadCase {
  const char* name;
  std::int32_t shape;
  double w, h;
  std::vector<std::uint32_t> kinds;
  std::vector<std::array<double, 4>> boxes;
};

TEST(ShapeObjects, PadsAreCoveredByCirclesAndBoxes) {
  const PadCase cases[] = {
      {"round", common::psEllipse, 2, 2.005, {sgCircle}, {{9, 18.9975, 11, 21.0025}}},
      {"obround 3x1", common::psObround, 3, 1, {sgCircle, sgCircle, sgBox},
       {{8.5, 19.5, 9.5, 20.5}, {10.5, 19.5, 11.5, 20.5}, {9, 19.5, 11, 20.5}}},
      {"tall ellipse", common::psEllipse, 1, 3, {sgCircle, sgCircle, sgBox},
       {{9.5, 18.5, 10.5, 19.5}, {9.5, 20.5, 10.5, 21.5}, {9.5, 19, 10.5, 21}}},
      {"tiny rectangle", common::psRectangle, 0.05, 0.05, {sgBox}, {{9.9, 19.9, 10.1, 20.1}}},
  };
  for (const PadCase& c : cases) {
    Board b = RouteBoard(100, 100);
    AddPad(b, 10, 20, c.w, c.h, -1);
    b.BoardComponents[0].pads[1].shape = c.shape;
    const auto pads = Owned(Build(b), soPad);
    // Stops the test on a wrong count, because the loop below indexes kinds and boxes by the
    // position in pads.
    ASSERT_EQ(pads.size(), c.kinds.size()) << c.name;
    for (std::size_t i = 0; i < pads.size(); ++i) {
      EXPECT_EQ(pads[i].Kind, c.kinds[i]) << c.name << i;
      EXPECT_NEAR(pads[i].X1, c.boxes[i][0], 1e-9) << c.name << i;
      EXPECT_NEAR(pads[i].Y1, c.boxes[i][1], 1e-9) << c.name << i;
      EXPECT_NEAR(pads[i].X2, c.boxes[i][2], 1e-9) << c.name << i;
      EXPECT_NEAR(pads[i].Y2, c.boxes[i][3], 1e-9) << c.name << i;
      EXPECT_EQ(pads[i].SubIndex, 1);
      EXPECT_EQ(pads[i].OwnerIndex, 0);
    }
  }
}

// With three layers, a bottom surface pad occupies only the last one, a top surface pad only the
// first, and a pad that is not a surface pad occupies all three.
TEST(ShapeObjects, PadLayersFollowTheSideAndTheHole) {
  Board b = RouteBoard(100, 100, 3);
  AddPad(b, 10, 10, 1, 1, -1, /*surface=*/true, /*bottom=*/true);
  AddPad(b, 20, 10, 1, 1, -1, true, false);
  AddPad(b, 30, 10, 1, 1, -1, false);
  const auto pads = Owned(Build(b), soPad);
  ASSERT_EQ(pads.size(), 3u);
  EXPECT_EQ(pads[0].Layers, (std::vector<std::uint8_t>{0, 0, 1}));
  EXPECT_EQ(pads[1].Layers, (std::vector<std::uint8_t>{1, 0, 0}));
  EXPECT_EQ(pads[2].Layers, (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST(ShapeObjects, TurnedPolygonPadTurnsItsVertices) {
  Board b = RouteBoard(100, 100);
  AddPad(b, 10, 20, 2, 2, -1);
  TContact& p = b.BoardComponents[0].pads[1];
  p.shape = common::psPolygon;
  p.orientation = true;
  // Offsets from the pad centre. Turning takes (1, 0) to (0, -1), so the first edge starts at (10,
  // 19); turned the other way it would start at (10, 21).
  p.polygon = {{1, 0}, {0, 1}, {-1, 0}};
  const auto edges = Owned(Build(b), soPad);
  ASSERT_EQ(edges.size(), 3u);
  EXPECT_NEAR(edges[0].X1, 10, 1e-9);
  EXPECT_NEAR(edges[0].Y1, 19, 1e-9);
  // The closing edge returns to the first vertex.
  EXPECT_NEAR(edges[2].X2, 10, 1e-9);
  EXPECT_NEAR(edges[2].Y2, 19, 1e-9);
  EXPECT_EQ(edges[0].Width, 0.0);
}

TEST(ShapeObjects, MountingHolesAreNetlessCircles) {
  Board b = RouteBoard(100, 100);
  // The pad is on net 0, so the hole's net of -1 below shows that a hole does not take over the
  // net of its component's pad.
  AddPad(b, 10, 20, 1, 1, 0);
  TComponent& c = b.BoardComponents[0];
  // Only the middle hole is made live. The other two yield no shape, yet SubIndex stays 1, because
  // it is the position in holes and not a count of the shapes made.
  c.holes.resize(3);
  c.holes[1].live = true;
  c.holes[1].outerDiameter = 4;
  // The hole position is relative to the component at x 10: the centre is at 15, and a diameter of
  // 4 gives 13 to 17.
  c.holes[1].x = 5;
  const auto holes = Owned(Build(b), soHole);
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_EQ(holes[0].Net, -1);
  EXPECT_EQ(holes[0].SubIndex, 1);
  EXPECT_NEAR(holes[0].X1, 13, 1e-9);
  EXPECT_NEAR(holes[0].X2, 17, 1e-9);
}

// Unfilled outlines keep the line width of 0.5, while filled shapes, texts and pictures get width
// 0 whatever their line width. Lines on the graphics and marking layers give no shapes at all, so
// the kind and width in those two rows are not compared.
TEST(ShapeObjects, DrawingShapesByTypeAndLayerKind) {
  struct Case {
    std::int32_t type;
    std::int32_t layerKind;
    std::size_t count;
    std::uint32_t kind;
    double width;
  };
  const Case cases[] = {
      {stFilledEllipse, lkRouteBarrier, 21, sgSegment, 0.0},
      {stEllipse, lkConductor, 21, sgSegment, 0.5},
      {stFilledRect, lkConductor, 1, sgBox, 0.0},
      {stText, lkRouteBarrier, 1, sgBox, 0.0},
      {stPicture, lkRouteBarrier, 1, sgBox, 0.0},
      {stRect, lkRouteBarrier, 4, sgSegment, 0.5},
      {stLine, lkTopGraphics, 0, sgSegment, 0.0},
      {stLine, lkBottomMarking, 0, sgSegment, 0.0},
  };
  for (const Case& c : cases) {
    Board b = RouteBoard(100, 100);
    TPShape s;
    s.alive = true;
    s.type = c.type;
    s.layerKind = c.layerKind;
    s.lineWidth = 0.5;
    s.points = {{10, 10}, {30, 20}};
    b.BoardShapes.push_back(s);
    const auto shapes = Owned(Build(b), soShape);
    ASSERT_EQ(shapes.size(), c.count) << c.type;
    for (const TShapeObject& o : shapes) {
      EXPECT_EQ(o.Kind, c.kind) << c.type;
      EXPECT_EQ(o.Width, c.width) << c.type;
    }
  }
}

TEST(ShapeObjects, ArcBecomesChordsOnItsCircle) {
  Board b = RouteBoard(100, 100);
  TPShape s;
  s.alive = true;
  s.type = stArc3;
  s.layerKind = lkRouteBarrier;
  s.points = {{60, 50}, {50, 60}, {40, 50}};  // half a circle of radius 10 around (50, 50)
  b.BoardShapes.push_back(s);
  const auto chords = Owned(Build(b), soShape);
  // Ten chords for 180 degrees is 18 degrees a chord.
  ASSERT_EQ(chords.size(), 10u);
  for (const TShapeObject& c : chords) {
    EXPECT_NEAR(std::hypot(c.X1 - 50, c.Y1 - 50), 10, 1e-3);
    EXPECT_NEAR(std::hypot(c.X2 - 50, c.Y2 - 50), 10, 1e-3);
  }
}

// Start and middle point a rounding apart on x: the chords follow the arc through the middle
// point, not the rest of its circle.
TEST(ShapeObjects, ArcWithItsStartOverItsMiddleKeepsItsSide) {
  Board b = RouteBoard(100, 100);
  TPShape s;
  s.alive = true;
  s.type = stArc3;
  s.layerKind = lkRouteBarrier;
  // The circle is centred on (50, 50). Start and middle are both 10 away from it on each axis,
  // which gives the radius of about 14.14. The arc runs from 135 degrees through 225 to 360.
  const double r = 10 * std::sqrt(2.0);
  // The middle x is the next double below 40, so a test for exactly equal x would miss it, and the
  // slope from start to middle is finite but enormous.
  s.points = {{40, 60}, {std::nextafter(40.0, 0.0), 40}, {50 + r, 50}};  // 225 degrees of it
  b.BoardShapes.push_back(s);
  const auto chords = Owned(Build(b), soShape);
  // At about 18 degrees a chord, 225 degrees needs at least 12 chords, while the remaining 135
  // degrees of the circle would give only about 8.
  ASSERT_GE(chords.size(), 12u);
  // The side of the chord from the start to the end that the middle point is on.
  const auto side = [&](double x, double y) {
    return (60 - 50) * (x - 40) - (50 + r - 40) * (y - 60);
  };
  const double middleSide = side(40, 40);
  for (const TShapeObject& c : chords) {
    EXPECT_NEAR(std::hypot(c.X1 - 50, c.Y1 - 50), r, 1e-3);
    EXPECT_GE(side((c.X1 + c.X2) / 2, (c.Y1 + c.Y2) / 2) * middleSide, 0.0)
        << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
  }
}

// The four outline edges fill indices 0 to 3, so FixedShapeCount is also the index of the first
// trace shape. The net's list holds that model index, 4, and no outline edges.
TEST(ShapeObjects, OutlineEdgesAreTwicePboardWideAndComeBeforeTraces) {
  Board b = RouteBoard(100, 50);
  const int n = AddNet(b);
  AddChain(b, n, {{10, 10}, {20, 10}}, 0);
  const TShapeModel m = Build(b, 1.5);
  const auto edges = Owned(m, soOutline);
  ASSERT_EQ(edges.size(), 4u);
  EXPECT_EQ(edges[0].Width, 3.0);
  EXPECT_EQ(m.FixedShapeCount, 4);
  EXPECT_EQ(m.ShapeObjects[4].OwnerKind, soTrace);
  ASSERT_EQ(m.NetShapeLists.size(), 1u);
  EXPECT_EQ(m.NetShapeLists[0], (std::vector<std::int32_t>{4}));
}

TEST(ShapeObjects, ViasLinkTheirSegmentsAndJumpersMakeNone) {
  Board b = RouteBoard(100, 100);
  const int n = AddNet(b);
  // Layer change at point 1; the segment ending at point 3 is a jumper wire.
  AddChain(b, n, {{10, 10}, {20, 10}, {30, 10}, {40, 10}}, 0);
  // A segment takes the index and layer of the point it ends at. Setting the layer of point 2
  // therefore moves the segment from point 1 to point 2 onto layer 1, and the via belongs at point
  // 1, where that segment starts.
  auto& P = b.BoardNets[0].chains[0].points;
  P[2].layer = 1;
  P[3].layer = -1;
  P[3].display = 1;
  P[2].viaDiameter = 2;
  P[1].viaDiameter = 3;
  const TShapeModel m = Build(b);
  const auto segs = Owned(m, soTrace);
  ASSERT_EQ(segs.size(), 2u);
  const auto vias = Owned(m, soVia);
  ASSERT_EQ(vias.size(), 2u);
  EXPECT_EQ(vias[0].PointIndex, 1);
  EXPECT_NEAR(vias[0].X2 - vias[0].X1, 3, 1e-9);
  // StartVia and EndVia are indices into the model's ShapeObjects: the segment arriving at the via
  // and the one leaving it. The via covers the layers of both, here 0 and 1.
  EXPECT_EQ(m.ShapeObjects[static_cast<std::size_t>(vias[0].StartVia)].PointIndex, 1);
  EXPECT_EQ(m.ShapeObjects[static_cast<std::size_t>(vias[0].EndVia)].PointIndex, 2);
  EXPECT_EQ(vias[0].Layers, (std::vector<std::uint8_t>{1, 1}));
  // The via towards the jumper wire has nothing to link on that side.
  EXPECT_EQ(vias[1].PointIndex, 2);
  EXPECT_EQ(vias[1].EndVia, -1);
  EXPECT_EQ(vias[1].Layers, (std::vector<std::uint8_t>{0, 1}));
}

// The second chain starts at (30, 10) on layer 0, on top of a trace that runs along layer 1, so a
// via is needed at its point 0. The size comes from point 1: 30 less half of 2.5 is 28.75. No
// segment of this chain arrives at its first point, so StartVia is -1.
TEST(ShapeObjects, JoinedStartOnAnotherLayerGetsAViaSizedByTheSecondPoint) {
  Board b = RouteBoard(100, 100);
  const int n = AddNet(b);
  AddChain(b, n, {{10, 10}, {50, 10}}, 1);
  AddChain(b, n, {{30, 10}, {30, 40}}, 0);
  TNLine& c = b.BoardNets[0].chains[1];
  c.startJoined = true;
  c.startPad = 0;
  c.startPoint = 1;
  c.points[1].viaDiameter = 2.5;
  const TShapeModel m = Build(b);
  const auto vias = Owned(m, soVia);
  ASSERT_EQ(vias.size(), 1u);
  EXPECT_EQ(vias[0].PointIndex, 0);
  EXPECT_EQ(vias[0].SubIndex, 1);
  EXPECT_NEAR(vias[0].X1, 28.75, 1e-9);
  EXPECT_EQ(vias[0].StartVia, -1);
  const TShapeObject& seg = m.ShapeObjects[static_cast<std::size_t>(vias[0].EndVia)];
  EXPECT_EQ(seg.SubIndex, 1);
  EXPECT_EQ(seg.PointIndex, 1);
  EXPECT_EQ(seg.Layers, (std::vector<std::uint8_t>{1, 0}));
}

TEST(CrossMatrix, SizesOverTheOutlineAndClampsOutsideCoordinates) {
  Board b = RouteBoard(40, 22);
  TCrossMatrix m;
  InitCrossMatrix(m, b.BoardOutline, 4.0);
  EXPECT_EQ(m.Columns(), 10);
  EXPECT_EQ(m.Rows(), 6);  // 5.5 to the even neighbour
  EXPECT_EQ(CrossColumn(m, -50), 0);
  EXPECT_EQ(CrossColumn(m, 500), 9);
  // 7.9 / 4 is 1.975, which is cut down to 1 and not rounded to 2.
  EXPECT_EQ(CrossColumn(m, 7.9), 1);
  // A NaN must be caught before the conversion to an integer, which C++ leaves undefined for it;
  // clamping by comparison alone could let it through.
  EXPECT_EQ(CrossRow(m, std::nan("")), 0);
}

TEST(CrossMatrix, AHugeOutlineGetsLargerCellsInsteadOfExhaustingMemory) {
  Board b = RouteBoard(1e7, 1e7);
  TCrossMatrix m;
  InitCrossMatrix(m, b.BoardOutline, 4.0);
  // Cells of 4 would need 2.5 million columns and as many rows. The product is formed in double so
  // that a failing size cannot overflow an integer before it is compared.
  EXPECT_LE(static_cast<double>(m.Columns()) * m.Rows(), 4e6);
  EXPECT_GT(m.CellSize, 4.0);
}

TEST(CrossMatrix, ABoxGivenFromItsLargerCornerStillEntersItsCells) {
  Board b = RouteBoard(40, 40);
  TCrossMatrix m;
  InitCrossMatrix(m, b.BoardOutline, 4.0);
  // Shape 7 spans 5 to 13 on both axes, which is cells 1 to 3, so 3 by 3 cells receive it. A loop
  // from the first corner to the second without ordering them would visit none.
  CrossAddBox(m, 7, 13, 13, 5, 5);
  int cells = 0;
  for (const auto& column : m.Cells)
    for (const auto& cell : column) cells += static_cast<int>(cell.size());
  EXPECT_EQ(cells, 9);
  EXPECT_EQ(m.Cells[2][2], (std::vector<std::int32_t>{7}));
}

TEST(CrossMatrix, WideningUnitesNeighbourCellsWithoutRepeats) {
  Board b = RouteBoard(40, 40);
  TCrossMatrix m;
  InitCrossMatrix(m, b.BoardOutline, 4.0);
  m.Cells[0][0] = {1, 2};
  m.Cells[1][1] = {2, 3, 3};
  m.Cells[5][5] = {4};
  WidenCrossCells(m, 1);
  // Cell (0, 0) joins its own 1 and 2 with the 2, 3, 3 of its diagonal neighbour. Repeats are
  // dropped within one cell as well as between cells.
  EXPECT_EQ(m.Cells[0][0], (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(m.Cells[2][2], (std::vector<std::int32_t>{2, 3}));
  // Cell (3, 3) is two steps from both filled cells. It stays empty only if widening reads the
  // contents from before the step; reading cells already widened would carry shapes further than
  // one cell.
  EXPECT_TRUE(m.Cells[3][3].empty());
  EXPECT_EQ(m.Cells[6][6], (std::vector<std::int32_t>{4}));
}

TEST(Neighbours, OtherNetsOnACommonLayerOnly) {
  Board b = RouteBoard(100, 100);
  const int n0 = AddNet(b), n1 = AddNet(b);
  AddChain(b, n0, {{10, 50}, {20, 50}}, 0);
  AddChain(b, n0, {{10, 51}, {20, 51}}, 0);  // same net: never a neighbour
  AddChain(b, n1, {{10, 52}, {20, 52}}, 0);  // other net, same layer
  AddChain(b, n1, {{10, 53}, {20, 53}}, 1);  // other net, other layer
  TShapeModel m;
  BuildShapeNeighbourhood(m, b, 1.0);
  // Each chain has one segment, so f to f + 3 are the four traces in the order they were added.
  const std::int32_t f = m.FixedShapeCount;
  const auto& first = m.ShapeObjects[static_cast<std::size_t>(f)].Neighbours;
  EXPECT_EQ(std::count(first.begin(), first.end(), f + 1), 0);
  EXPECT_EQ(std::count(first.begin(), first.end(), f + 2), 1);
  EXPECT_EQ(std::count(first.begin(), first.end(), f + 3), 0);
  // Outline edges, all without a net, are neighbours of one another.
  const auto& edge = m.ShapeObjects[0].Neighbours;
  // The shared net value of -1 does not count as being on the same net, unlike the two traces of
  // n0 above. The exact count also shows that the edge is listed once, although long edges can
  // share many cells.
  EXPECT_EQ(std::count(edge.begin(), edge.end(), 3), 1);
  // Symmetric already; symmetrising adds nothing.
  TShapeModel copy = m;
  SymmetriseNeighbours(copy);
  for (std::size_t i = 0; i < m.ShapeObjects.size(); ++i)
    EXPECT_EQ(copy.ShapeObjects[i].Neighbours.size(), m.ShapeObjects[i].Neighbours.size());
}

// The neighbourhood is built from the occupied cells alone; it must list exactly what the whole
// matrix, widened and walked cell by cell, lists, in the same order (the check reports errors in
// that order).
TEST(Neighbours, TheNeighbourhoodListsWhatTheWholeMatrixLists) {
  struct Case {
    const char* name;
    double width, height;
    bool dropOutline;
  };
  const Case cases[] = {
      {"dense board", 60, 50, false},
      {"objects outside the outline, clamped to its border cells", 20, 20, false},
      {"no outline vertices: a single cell", 60, 50, true},
      {"huge outline: doubled cells", 3e4, 3e4, false},
  };
  for (const Case& c : cases) {
    Board b = RouteBoard(c.width, c.height);
    const int n0 = AddNet(b), n1 = AddNet(b), n2 = AddNet(b);
    const int nets[] = {n0, n1, n2, -1};
    // The steps of 7 and 11 spread the objects over x 3 to 52 and y 4 to 43, which is partly
    // outside the 20 by 20 board. Every fourth pad has no net, and traces alternate between two
    // layers.
    for (int k = 0; k < 24; ++k) {
      const double x = 3.0 + (k * 7) % 50, y = 4.0 + (k * 11) % 40;
      AddPad(b, x, y, 1.0 + (k % 3) * 0.8, 1.0 + (k % 2), nets[k % 4], k % 5 == 0, k % 7 == 0);
      AddChain(b, nets[k % 3], {{x, y}, {x + 6, y + 2}, {x + 9, y - 5}}, k % 2);
    }
    AddChain(b, n1, {{-30, -10}, {90, 70}}, 0);  // long, and partly off the board
    AddBarrier(b, 5, 45, 55, 45, 0, true);
    AddBarrier(b, 30, 2, 30, 48, 1);
    if (c.dropOutline) b.BoardOutline.vertices.clear();

    TShapeModel fast;
    BuildShapeNeighbourhood(fast, b, 1.0);
    // The reference result, made one step at a time. Widening has to come before the lists are
    // built, so that shapes in adjoining cells meet, and the layer filter can only run on finished
    // lists.
    TShapeModel whole;
    BuildShapeObjects(whole, b, 1.0);
    TCrossMatrix m;
    InitCrossMatrix(m, b.BoardOutline, kCrossCellSize);
    CrossAddShapes(m, whole);
    WidenCrossCells(m, 1);
    BuildNeighbourLists(whole, m, 0);
    FilterNeighboursByLayer(whole, 0);

    ASSERT_EQ(fast.ShapeObjects.size(), whole.ShapeObjects.size()) << c.name;
    std::size_t listed = 0;
    for (std::size_t i = 0; i < whole.ShapeObjects.size(); ++i) {
      EXPECT_EQ(fast.ShapeObjects[i].Neighbours, whole.ShapeObjects[i].Neighbours)
          << c.name << " shape " << i;
      listed += whole.ShapeObjects[i].Neighbours.size();
    }
    // Guards against an empty comparison: two sets of empty lists would match too, so the shapes
    // must average more than one neighbour each.
    EXPECT_GT(listed, whole.ShapeObjects.size()) << c.name;  // the boards are crowded

    // Asked for the lists of some shapes only: the same shapes as above, every other list empty.
    const std::function<bool(const TShapeObject&)> picks[] = {
        [&](const TShapeObject& s) { return s.OwnerKind == soTrace && s.Net == n1; },
        [](const TShapeObject& s) { return s.OwnerKind == soPad || s.OwnerKind == soOutline; },
        [](const TShapeObject&) { return true; },
        [](const TShapeObject&) { return false; },
    };
    // Takes its argument by value, so the models keep their own order. With a pick only the
    // members of a list are compared, not their order as in the full run above.
    const auto sorted = [](std::vector<std::int32_t> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    for (const auto& pick : picks) {
      TShapeModel some;
      BuildShapeNeighbourhood(some, b, 1.0, pick);
      // A pick limits which lists are filled, not which shapes exist. Indices therefore match the
      // full model, and a picked shape still lists neighbours that were not picked.
      ASSERT_EQ(some.ShapeObjects.size(), whole.ShapeObjects.size()) << c.name;
      for (std::size_t i = 0; i < whole.ShapeObjects.size(); ++i)
        EXPECT_EQ(sorted(some.ShapeObjects[i].Neighbours),
                  pick(whole.ShapeObjects[i]) ? sorted(whole.ShapeObjects[i].Neighbours)
                                              : std::vector<std::int32_t>{})
            << c.name << " shape " << i;
    }
  }
}

// Shape 1 gains the missing link back to 0, while shape 2 already has one and must not get a
// second.
TEST(Neighbours, SymmetriseAddsTheMissingDirection) {
  TShapeModel m;
  m.ShapeObjects.resize(3);
  m.ShapeObjects[0].Neighbours = {1, 2};
  m.ShapeObjects[2].Neighbours = {0};
  SymmetriseNeighbours(m);
  EXPECT_EQ(m.ShapeObjects[1].Neighbours, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(m.ShapeObjects[2].Neighbours, (std::vector<std::int32_t>{0}));
}

TEST(RefreshNetShapes, FollowsInsertedPointsAndRereadsCoordinates) {
  Board b = RouteBoard(100, 100);
  const int n = AddNet(b);
  AddChain(b, n, {{10, 10}, {20, 10}, {30, 10}}, 0);
  TShapeModel m = Build(b);
  // Taken before the edit and used after it, so RefreshNetShapes has to update shapes in place and
  // keep their model indices.
  const std::int32_t second = m.NetShapeLists[0][1];
  // A point inserted at index 1: the second segment now ends at point 3.
  TTraceEditState state;
  InsertTracePoint(b.BoardNets[0], 0, 1, 0, 15, 12, state);
  ASSERT_EQ(state.RecentInsertions.size(), 1u);
  // The recorded insertions let the refresh shift the stored point indices: ends at 1 and 2 become
  // 2 and 3. Coordinates are then read again from the board, so the first shape starts at the new
  // point, x 15, and no longer at 10.
  RefreshNetShapes(m, b, n, state.RecentInsertions);
  const TShapeObject& s = m.ShapeObjects[static_cast<std::size_t>(second)];
  EXPECT_EQ(s.PointIndex, 3);
  EXPECT_EQ(s.X1, 20);
  EXPECT_EQ(s.X2, 30);
  const TShapeObject& first = m.ShapeObjects[static_cast<std::size_t>(m.NetShapeLists[0][0])];
  EXPECT_EQ(first.PointIndex, 2);
  EXPECT_EQ(first.X1, 15);
}

TEST(Geometry, TriangleHeightAndVectorCosine) {
  EXPECT_NEAR(TriangleHeight({0, 0}, {10, 0}, {3, 4}), 4, 1e-6);
  // A third point on the line of the base gives a height of exactly 0, even when it lies beyond
  // the end of the base.
  EXPECT_EQ(TriangleHeight({0, 0}, {10, 0}, {20, 0}), 0.0);
  EXPECT_NEAR(VectorCosine({1, 0}, {0, 5}), 0, 1e-9);
  EXPECT_NEAR(VectorCosine({2, 0}, {-3, 0}), -1, 1e-6);
  // A zero vector has no direction, and dividing by its length would give NaN; the result is
  // defined as 0, the same as for a right angle.
  EXPECT_EQ(VectorCosine({0, 0}, {1, 0}), 0.0);
}

}  // namespace
