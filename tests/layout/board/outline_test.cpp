#include "layout/board/outline.h"

#include <gtest/gtest.h>

#include "layout/board/shapes.h"
#include "platform/recording_canvas.h"

namespace layout {
namespace {

using platform::RecordingCanvas;

TBoardMatrix Outline(std::vector<TDPoint> vertices) {
  TBoardMatrix o;
  InitBoardOutline(o);
  for (const TDPoint& v : vertices) AddOutlineVertex(o, v.x, v.y);
  return o;
}

TBoardMatrix Square() { return Outline({{0, 0}, {300, 0}, {300, 300}, {0, 300}}); }

TEST(OutlineMask, ASquareBuildsAMaskOfItsSizeOnTheFirstTest) {
  TBoardMatrix o = Square();
  EXPECT_FALSE(o.maskValid);
  EXPECT_TRUE(IsInsideBoard(o, 150, 150));
  EXPECT_TRUE(o.maskValid);
  ASSERT_EQ(o.mask.size(), 300u);
  EXPECT_EQ(o.mask[0].size(), 300u);
  EXPECT_FALSE(IsInsideBoard(o, -1, 150));
  EXPECT_FALSE(IsInsideBoard(o, 150, 400));
  EXPECT_TRUE(IsInsideBoard(o, 0, 0));        // the edge counts as inside
  EXPECT_TRUE(IsInsideBoard(o, 299.4, 150));
  EXPECT_FALSE(IsInsideBoard(o, 300, 150));   // past the mask
}

TEST(OutlineMask, ConcaveAndSlantedOutlines) {
  // An L: the notch at the top right is outside.
  TBoardMatrix l = Outline({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  EXPECT_TRUE(IsInsideBoard(l, 25, 75));
  EXPECT_TRUE(IsInsideBoard(l, 75, 25));
  EXPECT_FALSE(IsInsideBoard(l, 75, 75));
  EXPECT_TRUE(IsInsideBoard(l, 50, 75));  // on the inner edge
  // A triangle: the points of its slanted edge are inside, one unit beyond it is not.
  TBoardMatrix t = Outline({{0, 0}, {100, 0}, {0, 100}});
  EXPECT_TRUE(IsInsideBoard(t, 50, 50));
  EXPECT_TRUE(IsInsideBoard(t, 30, 69));
  EXPECT_FALSE(IsInsideBoard(t, 51, 50));
  // Two crossing loops fill by the even-odd rule: the overlap of a doubled square is outside.
  TBoardMatrix twice = Outline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0},
                                {100, 0}, {100, 100}, {0, 100}});
  EXPECT_FALSE(IsInsideBoard(twice, 50, 50));
}

TEST(OutlineMask, AHugeBoxIsNeverRasteredAndAnswersAsTheMaskWould) {
  // Vertices far apart, as a damaged file may hold them: the same shapes scaled up past the
  // mask budget give the answers a mask would, without a mask.
  const double k = 100.0;
  struct Case {
    double x, y;
    bool inside;
  };
  TBoardMatrix l = Outline({{0, 0}, {100 * k, 0}, {100 * k, 50 * k}, {50 * k, 50 * k},
                            {50 * k, 100 * k}, {0, 100 * k}});
  for (const Case& c : {Case{25 * k, 75 * k, true}, Case{75 * k, 25 * k, true},
                        Case{75 * k, 75 * k, false}, Case{50 * k, 75 * k, true},
                        Case{0, 0, true}, Case{-1, 10, false}, Case{10, 100 * k + 5, false}}) {
    EXPECT_EQ(IsInsideBoard(l, c.x, c.y), c.inside) << c.x << " " << c.y;
    EXPECT_TRUE(l.mask.empty());
  }
  TBoardMatrix t = Outline({{-5000, -5000}, {11000, -5000}, {-5000, 11000}});
  EXPECT_TRUE(IsInsideBoard(t, 3000, 3000));
  EXPECT_TRUE(IsInsideBoard(t, 1000, 5000));   // on the slanted edge
  EXPECT_FALSE(IsInsideBoard(t, 3001, 3000));
  EXPECT_TRUE(t.mask.empty());
  // Within the budget the mask is built as before.
  TBoardMatrix small = Outline({{0, 0}, {5000, 0}, {5000, 5000}});
  EXPECT_TRUE(IsInsideBoard(small, 4000, 1000));
  EXPECT_EQ(small.mask.size(), 5000u);
}

TEST(OutlineMask, AMoveKeepsTheMaskAndEveryVertexChangeRebuildsIt) {
  TBoardMatrix o = Square();
  ASSERT_TRUE(IsInsideBoard(o, 150, 150));
  const std::uint8_t* cells = o.mask[0].data();
  MoveOutline(o, 10, 10);
  EXPECT_TRUE(o.maskValid);
  EXPECT_EQ(o.minX, 10.0);
  EXPECT_TRUE(IsInsideBoard(o, 155, 155));
  EXPECT_TRUE(IsInsideBoard(o, 305, 155));
  EXPECT_FALSE(IsInsideBoard(o, 5, 155));
  EXPECT_EQ(o.mask[0].data(), cells);  // not rebuilt

  AddOutlineVertex(o, 10, 200);  // on the closing side: the inside stays as it was
  EXPECT_FALSE(o.maskValid);
  EXPECT_TRUE(IsInsideBoard(o, 160, 160));
  EXPECT_TRUE(o.maskValid);

  InsertOutlineVertex(o, 3, 160, 400);  // a spike out of the bottom side
  EXPECT_FALSE(o.maskValid);
  EXPECT_EQ(o.vertices[3], (TDPoint{160, 400}));
  EXPECT_EQ(o.vertices[4], (TDPoint{10, 310}));
  EXPECT_TRUE(IsInsideBoard(o, 160, 390));
  EXPECT_FALSE(IsInsideBoard(o, 100, 390));
}

TEST(OutlineMask, DeletingAVertexMakesTheInsideTestFollowTheNewOutline) {
  TBoardMatrix o = Square();
  ASSERT_TRUE(IsInsideBoard(o, 10, 290));
  DeleteOutlineVertex(o, 3);  // the triangle (0, 0), (300, 0), (300, 300) is left
  EXPECT_FALSE(o.maskValid);
  EXPECT_FALSE(IsInsideBoard(o, 10, 290));
  EXPECT_TRUE(IsInsideBoard(o, 290, 10));
  DeleteOutlineVertex(o, 9);  // no such vertex
  EXPECT_EQ(o.vertices.size(), 3u);
}

TEST(OutlineMask, OutlinesWithoutAreaAreInsideNowhere) {
  TBoardMatrix empty = Outline({});
  EXPECT_FALSE(IsInsideBoard(empty, 0, 0));
  TBoardMatrix upright = Outline({{10, 0}, {10, 100}});  // zero width
  EXPECT_FALSE(IsInsideBoard(upright, 10, 50));
  EXPECT_FALSE(upright.maskValid);
  // Clearing drops the old mask with the vertices.
  TBoardMatrix o = Square();
  ASSERT_TRUE(IsInsideBoard(o, 150, 150));
  ClearBoardOutline(o);
  EXPECT_FALSE(o.present);
  EXPECT_FALSE(IsInsideBoard(o, 150, 150));
  InitBoardOutline(o);
  EXPECT_TRUE(o.present);
  EXPECT_FALSE(IsInsideBoard(o, 150, 150));
}

TEST(OutlineEditing, VerticesOnTheLineThroughTheirNeighboursAreDropped) {
  struct Case {
    std::vector<TDPoint> before;
    std::vector<TDPoint> after;
  } cases[] = {
      // an inner vertex half a unit off the line
      {{{0, 0}, {50, 0.5}, {100, 0}, {100, 100}, {0, 100}},
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      // the last vertex, on the closing side
      {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}},
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      // vertex 0
      {{{0, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}},
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      // several in a row
      {{{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}, {100, 100}},
       {{0, 0}, {100, 0}, {100, 100}}},
      // two units off the line: kept
      {{{0, 0}, {50, 2}, {100, 0}, {100, 100}, {0, 100}},
       {{0, 0}, {50, 2}, {100, 0}, {100, 100}, {0, 100}}},
  };
  for (const Case& c : cases) {
    TBoardMatrix o = Outline(c.before);
    DropCollinearVertices(o, 2.0);
    EXPECT_EQ(o.vertices, c.after) << c.before.size();
  }
  TBoardMatrix line = Outline({{0, 0}, {50, 0}});
  DropCollinearVertices(line, 2.0);
  EXPECT_EQ(line.vertices.size(), 2u);
}

TEST(OutlineEditing, HitTestFindsVerticesBeforeEdges) {
  const TBoardMatrix o = Square();
  const double s = 2.0;  // edge tolerance 2, vertex squares of half side 4
  struct Case {
    double x, y;
    int edge, vertex;
  } cases[] = {
      {150, 1, 1, -1},     // first edge: the index of its end vertex
      {299, 150, 2, -1},
      {1, 150, 4, -1},     // the closing edge: the number of vertices
      {300, 300, -1, 2},   // a vertex wins over its two edges
      {3.9, 3.9, -1, 0},
      {150, 150, -1, -1},
  };
  for (const Case& c : cases) {
    const OutlineHover h = OutlineHitTest(o, c.x, c.y, s);
    EXPECT_EQ(h.HoverOutlineEdge, c.edge) << c.x << " " << c.y;
    EXPECT_EQ(h.HoverOutlineVertex, c.vertex) << c.x << " " << c.y;
  }
  const OutlineHover none = OutlineHitTest(Outline({}), 0, 0, s);
  EXPECT_EQ(none.HoverOutlineEdge, -1);
  EXPECT_EQ(none.HoverOutlineVertex, -1);
}

TEST(OutlineEditing, RubberBandNeedsThreeVerticesAllInside) {
  EXPECT_TRUE(OutlineInRect(Square(), 0, 0, 300, 300, 1.0));
  EXPECT_FALSE(OutlineInRect(Square(), 0, 0, 200, 300, 1.0));
  EXPECT_FALSE(OutlineInRect(Outline({{0, 0}, {10, 10}}), -50, -50, 50, 50, 1.0));
}

struct OutlineDrawing {
  RecordingCanvas canvas;
  TViewOptions options;
  TView view{&canvas, 1000, 1000, &options};
  explicit OutlineDrawing(double scale) {
    view.Scale = scale;
    canvas.pen.color = common::clBlack;
  }
};

TEST(OutlineDrawing, AreaEdgeAndHandles) {
  TBoardMatrix o = Square();
  o.selected = true;
  OutlineDrawing d(3.0);
  DrawBoardOutline(o, d.view);
  const auto area = d.canvas.CallsOf("Polygon");
  ASSERT_EQ(area.size(), 1u);
  EXPECT_EQ(area[0].brush.color, common::RGB(240, 240, 240));
  EXPECT_EQ(area[0].pen.width, 2);  // one unit at scale 3 (3 pixels) / 1.5
  const auto edge = d.canvas.CallsOf("Polyline");
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_EQ(edge[0].args.size(), 10u);  // closed: vertex 0 again at the end
  EXPECT_EQ(edge[0].pen.color, common::RGB(100, 100, 100));
  const auto handles = d.canvas.CallsOf("Rectangle");
  ASSERT_EQ(handles.size(), 4u);
  EXPECT_EQ(handles[0].pen.color, kHandleColor);

  OutlineDrawing paper(3.0);
  paper.options.IsPrinting = true;
  DrawBoardOutline(o, paper.view);
  EXPECT_TRUE(paper.canvas.CallsOf("Polygon").empty());
  EXPECT_TRUE(paper.canvas.CallsOf("Rectangle").empty());
  EXPECT_EQ(paper.canvas.CallsOf("Polyline").size(), 1u);

  OutlineDrawing coloured(3.0);
  coloured.canvas.pen.color = common::RGB(0, 0, 255);  // not black: not asked for
  DrawBoardOutline(o, coloured.view);
  EXPECT_TRUE(coloured.canvas.calls.empty());

  OutlineDrawing absent(3.0);
  o.present = false;
  DrawBoardOutline(o, absent.view);
  EXPECT_TRUE(absent.canvas.calls.empty());
}

TEST(OutlineAroundDesign, AnEmptyBoardKeepsItsOutline) {
  Board b;
  b.BoardOutline = Square();
  TComponent dead;
  dead.bodyWidth = 10;
  b.BoardComponents = {dead};
  TPShape graphics;
  graphics.alive = true;
  graphics.layerKind = lkTopGraphics;
  graphics.points = {{1000, 1000}};
  b.BoardShapes = {graphics};
  MakeOutlineAroundDesign(b);
  EXPECT_EQ(b.BoardOutline.vertices, Square().vertices);
}

TEST(OutlineAroundDesign, OneComponentGivesTheRectangleAroundItsBody) {
  Board b;
  InitBoardOutline(b.BoardOutline);
  TComponent c;
  c.alive = true;
  c.x = 100;
  c.y = 100;
  c.bodyWidth = 20;
  c.bodyHeight = 10;
  b.BoardComponents = {c};
  MakeOutlineAroundDesign(b);
  EXPECT_EQ(b.BoardOutline.vertices,
            (std::vector<TDPoint>{{79, 84}, {121, 84}, {121, 116}, {79, 116}}));
  EXPECT_FALSE(b.BoardOutline.maskValid);

  // Trace points and conductor shapes widen it too.
  TNet n;
  n.alive = true;
  TNLine chain;
  TTracePoint p;
  p.x = 200;
  p.y = 50;
  chain.points = {p};
  n.chains = {chain};
  b.BoardNets = {n};
  TPShape conductor;
  conductor.alive = true;
  conductor.layerKind = lkConductor;
  conductor.points = {{90, 300}};
  b.BoardShapes = {conductor};
  MakeOutlineAroundDesign(b);
  EXPECT_EQ(b.BoardOutline.vertices,
            (std::vector<TDPoint>{{79, 45}, {205, 45}, {205, 305}, {79, 305}}));
}

TEST(OutlineAroundDesign, PadsBeyondTheBodyLieInside) {
  // A component drawn without a body, its pads 30 units either side of its centre: the
  // autorouter must find them inside the outline it makes.
  Board b;
  InitBoardOutline(b.BoardOutline);
  TComponent c;
  c.alive = true;
  c.x = 100;
  c.y = 100;
  c.pads.resize(4);
  for (int i = 1; i <= 2; ++i) {
    TContact& pad = c.pads[static_cast<std::size_t>(i)];
    pad.number = i;
    pad.x = i == 1 ? -30.0 : 30.0;
    pad.width = pad.height = 4.0;
  }
  c.pads[3].number = -1;
  b.BoardComponents = {c};
  MakeOutlineAroundDesign(b);
  // Pad 1 spans 68 .. 72 and pad 2 128 .. 132 along x; each grown by 6, then 5.
  EXPECT_EQ(b.BoardOutline.vertices,
            (std::vector<TDPoint>{{57, 87}, {143, 87}, {143, 113}, {57, 113}}));
}

}  // namespace
}  // namespace layout
