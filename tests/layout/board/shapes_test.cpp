#include "layout/board/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "layout/board/model_ops.h"
#include "platform/recording_canvas.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

using platform::RecordingCanvas;

TPShape Box(std::int32_t type, double x1, double y1, double x2, double y2) {
  TPShape s;
  s.alive = true;
  s.type = type;
  s.points = {{x1, y1}, {x2, y2}};
  return s;
}

// A view of 1000 x 1000 pixels centred on the world origin: pixel = world x scale + 500.
struct ShapesDrawing {
  RecordingCanvas canvas;
  TViewOptions options;
  TView view{&canvas, 1000, 1000, &options};
  std::vector<TLayer> layers;
  std::vector<TBoardPicture> pictures;
  ShapeDrawContext context;

  explicit ShapesDrawing(double scale = 1.0) {
    view.Scale = scale;
    for (TColor c : {common::RGB(255, 0, 0), common::RGB(0, 255, 0), common::RGB(0, 0, 255)}) {
      TLayer l;
      l.alive = true;
      l.color = c;
      layers.push_back(l);
    }
    context.BoardLayers = layers;
    context.Layers.CurrentLayer = 0;
    context.Layers.LayerShowMode = 1;
  }
  void Draw(const TPShape& s) {
    context.BoardLayers = layers;
    context.BoardPictures = pictures;
    DrawShape(s, view, context);
  }
};

TEST(ShapeGeometry, BoxCornersAreOrderedAfterAHandleMoveOrATurn) {
  RecordingCanvas canvas;
  TView view(&canvas, 1000, 1000);
  TPShape s = Box(stRect, 40, 30, 10, 5);  // drawn from bottom right to top left
  TPShape moved = s;
  MoveShapeHandle(moved, 9, 40, 30, view);  // no box handle: only the normalisation acts
  EXPECT_EQ(moved.points[0], (TDPoint{10, 5}));
  EXPECT_EQ(moved.points[1], (TDPoint{40, 30}));
  TPShape turned = s;
  RotateShapeInPlace(turned);  // centre (25, 17.5): 30 x 25 becomes 25 x 30
  EXPECT_EQ(turned.points[0], (TDPoint{12.5, 2.5}));
  EXPECT_EQ(turned.points[1], (TDPoint{37.5, 32.5}));
}

TEST(ShapeGeometry, EachFrameHandleMovesOnlyItsCoordinates) {
  struct Case {
    int handle;
    TDPoint first, second;
  };
  // Box (0, 0)-(100, 50) with every handle dragged to (60, 20).
  const Case cases[] = {
      {1, {60, 20}, {100, 50}}, {2, {0, 20}, {100, 50}}, {3, {0, 20}, {60, 50}},
      {4, {0, 0}, {60, 50}},    {5, {0, 0}, {60, 20}},   {6, {0, 0}, {100, 20}},
      {7, {60, 0}, {100, 20}},  {8, {60, 0}, {100, 50}},
  };
  RecordingCanvas canvas;
  TView view(&canvas, 1000, 1000);
  for (const Case& c : cases) {
    TPShape s = Box(stFilledEllipse, 0, 0, 100, 50);
    MoveShapeHandle(s, c.handle, 60, 20, view);
    EXPECT_EQ(s.points[0], c.first) << c.handle;
    EXPECT_EQ(s.points[1], c.second) << c.handle;
  }
  TPShape line = Box(stLine, 0, 0, 10, 10);
  MoveShapeHandle(line, 10, 3, 4, view);
  EXPECT_EQ(line.points[1], (TDPoint{3, 4}));
  MoveShapeHandle(line, 12, 7, 7, view);  // no such point
  EXPECT_EQ(line.points.size(), 2u);
}

TEST(ShapeGeometry, ATextFollowsItsBoxByAtMostTenTimesAndNeverBelowOne) {
  // At scale 1.2 the screen font size equals the font size: "ABCD" is 4 x size pixels wide and
  // 2 x size high on the recording canvas, so size 12 fills a 40 x 20 unit box.
  RecordingCanvas canvas;
  TView view(&canvas, 1000, 1000);
  view.Scale = 1.2;
  struct Case {
    int rotation;
    double box;  // the box before the drag, as a multiple of the size-12 box
    int fontBefore;
    double x2, y2;
    int fontAfter;
  } cases[] = {
      {0, 1, 12, 80, 40, 24},      // twice the box: twice the size
      {0, 1, 12, 80, 20, 12},      // twice as wide but not higher: the height holds it
      {0, 1, 12, 4000, 2000, 120}, // at most ten times in one step
      {0, 10, 120, 40, 20, 12},    // a tenth of the box: a tenth of the size
      {0, 1, 12, 0.5, 0.5, 1},     // never below 1
      {0, 1, 0, 40, 20, 10},       // a size of 0 is taken as 1 first
      // Turned a quarter, the text's width runs along y.
      {1, 1, 12, 20, 40, 12},
      {1, 1, 12, 40, 80, 24},
      {3, 1, 12, 40, 40, 12},
  };
  for (const Case& c : cases) {
    TPShape s = Box(stText, 0, 0, 40 * c.box, 20 * c.box);
    if (c.rotation % 2 != 0) s.points[1] = {20 * c.box, 40 * c.box};
    s.text = "ABCD";
    s.rotation = c.rotation;
    s.fontSize = c.fontBefore;
    MoveShapeHandle(s, 5, c.x2, c.y2, view);
    EXPECT_EQ(s.fontSize, c.fontAfter) << c.rotation << " " << c.x2 << " " << c.y2;
    EXPECT_EQ(s.points[1], (TDPoint{c.x2, c.y2}));
  }
}

TEST(ShapeGeometry, FourQuarterTurnsBringATextBackToItsStart) {
  TPShape s = Box(stText, 0, 0, 40, 10);
  for (int i = 1; i <= 4; ++i) {
    RotateShapeInPlace(s);
    EXPECT_EQ(s.rotation, i % 4);
  }
  EXPECT_EQ(s.points[0], (TDPoint{0, 0}));
  EXPECT_EQ(s.points[1], (TDPoint{40, 10}));
  TPShape line = Box(stLine, 0, 0, 10, 0);
  RotateShapeInPlace(line);  // about (5, 0): (x, y) -> (5 + y, -(x - 5))
  EXPECT_EQ(line.points[0], (TDPoint{5, 5}));
  EXPECT_EQ(line.points[1], (TDPoint{5, -5}));
  EXPECT_EQ(line.rotation, 0);
}

TEST(ShapeHits, InsidesOfBoxesLinesPolylinesAndArcs) {
  const LayerShowState layers;
  const double scale = 2.0;  // tolerance 2 / 2 + 1 = 2 units
  for (std::int32_t type : {stRect, stFilledRect, stEllipse, stText, stPicture}) {
    const TPShape s = Box(type, 0, 0, 100, 50);
    EXPECT_TRUE(ShapeHitTest(s, 50, 25, scale, layers)) << type;
    EXPECT_TRUE(ShapeHitTest(s, -1.5, 25, scale, layers)) << type;  // widened by 1 + 2 / scale
    EXPECT_FALSE(ShapeHitTest(s, -2.5, 25, scale, layers)) << type;
  }
  TPShape poly;
  poly.alive = true;
  poly.type = stPolyline;
  poly.points = {{0, 0}, {100, 0}, {100, 100}};
  EXPECT_TRUE(ShapeHitTest(poly, 50, 1, scale, layers));
  EXPECT_TRUE(ShapeHitTest(poly, 101.9, 50, scale, layers));
  EXPECT_FALSE(ShapeHitTest(poly, 50, 50, scale, layers));
  EXPECT_FALSE(ShapeHitTest(poly, 50, 49.5, scale, layers));  // the open side
  poly.type = stPolygon;
  EXPECT_TRUE(ShapeHitTest(poly, 50, 49.5, scale, layers));   // the closing side
  EXPECT_FALSE(ShapeHitTest(poly, 30, 60, scale, layers));    // polygons hit on their sides

  TPShape arc;
  arc.alive = true;
  arc.type = stArc3;
  arc.points = {{-100, 0}, {0, -100}, {100, 0}};
  EXPECT_TRUE(ShapeHitTest(arc, 0, -100.5, scale, layers));
  EXPECT_TRUE(ShapeHitTest(arc, 70.71, -70.71, scale, layers));
  EXPECT_FALSE(ShapeHitTest(arc, 0, 100, scale, layers));  // on the circle, beyond the chord
  EXPECT_FALSE(ShapeHitTest(arc, 0, -90, scale, layers));
  EXPECT_TRUE(ShapeHitTest(arc, 100.5, 0.5, scale, layers));  // the end's box
}

// Arcs of every sweep, turned a quarter at a time and mirrored: a point on the arc (or within
// the tolerance of it) hits, a point of the circle outside the sweep does not; checked against
// the circle the test itself lays out.
TEST(ShapeHits, ArcsAtEveryTurnAndMirror) {
  const LayerShowState layers;
  const double scale = 2.0;  // tolerance 2 units
  const double r = 100.0, pi = std::acos(-1.0);
  for (const double start : {0.0, 30.0, 90.0, 135.0}) {
    for (const double sweep : {60.0, 90.0, 180.0, 270.0, -90.0, -200.0}) {
      for (int turn = 0; turn < 4; ++turn) {
        for (const bool mirror : {false, true}) {
          // The layout of a point at angle a (degrees, along the sweep) off the circle by dr.
          const auto at = [&](double a, double dr) {
            const double t = a * pi / 180.0;
            TDPoint p{(r + dr) * std::cos(t) + 7.0, (r + dr) * std::sin(t) - 3.0};
            for (int k = 0; k < turn; ++k) p = {p.y, -p.x};
            if (mirror) p.x = -p.x;
            return p;
          };
          TPShape arc;
          arc.alive = true;
          arc.type = stArc3;
          arc.points = {at(start, 0), at(start + sweep / 2, 0), at(start + sweep, 0)};
          const std::string where = "start " + std::to_string(start) + " sweep " +
                                    std::to_string(sweep) + " turn " + std::to_string(turn) +
                                    (mirror ? " mirrored" : "");
          for (double f = 0.1; f < 0.95; f += 0.1) {
            for (const double dr : {0.0, 1.5, -1.5}) {
              const TDPoint p = at(start + f * sweep, dr);
              EXPECT_TRUE(ShapeHitTest(arc, p.x, p.y, scale, layers))
                  << where << " f " << f << " dr " << dr;
            }
            for (const double dr : {3.0, -3.0}) {
              const TDPoint p = at(start + f * sweep, dr);
              EXPECT_FALSE(ShapeHitTest(arc, p.x, p.y, scale, layers))
                  << where << " f " << f << " dr " << dr;
            }
          }
          // The rest of the circle, kept clear of the two ends.
          const double rest = 360.0 - std::abs(sweep);
          for (double f = 0.1; f < 0.95; f += 0.1) {
            const double a = sweep > 0 ? start + sweep + f * rest : start + sweep - f * rest;
            const TDPoint p = at(a, 0);
            EXPECT_FALSE(ShapeHitTest(arc, p.x, p.y, scale, layers)) << where << " outside f " << f;
          }
        }
      }
    }
  }
}

TEST(ShapeHits, PointNearSegmentNeedsTheBoxAndTheDistance) {
  EXPECT_TRUE(PointNearSegment({{0, 0}, {100, 0}}, {50, 1.9}, 2.0, 1.0));
  EXPECT_FALSE(PointNearSegment({{0, 0}, {100, 0}}, {50, 2.1}, 2.0, 1.0));
  // Near the line through the segment but beyond its box.
  EXPECT_FALSE(PointNearSegment({{0, 0}, {100, 0}}, {104, 0}, 2.0, 1.0));
  EXPECT_TRUE(PointNearSegment({{0, 0}, {100, 0}}, {102.9, 0}, 2.0, 1.0));
  // A segment of no length: the box decides.
  EXPECT_TRUE(PointNearSegment({{5, 5}, {5, 5}}, {6, 6}, 0.1, 1.0));
  EXPECT_FALSE(PointNearSegment({{5, 5}, {5, 5}}, {9, 5}, 0.1, 1.0));
}

TEST(ShapeHits, HandlesUnderThePointer) {
  const double scale = 1.0;  // handle boxes widened by 3
  const TPShape box = Box(stRect, 0, 0, 100, 50);
  EXPECT_EQ(ShapeHandleAt(box, 1, 1, scale), 1);
  EXPECT_EQ(ShapeHandleAt(box, 50, 0, scale), 2);
  EXPECT_EQ(ShapeHandleAt(box, 100, 25, scale), 4);
  EXPECT_EQ(ShapeHandleAt(box, 0, 25, scale), 8);
  EXPECT_EQ(ShapeHandleAt(box, 50, 25, scale), -1);
  // On a tiny box every handle is under the pointer: the highest number wins.
  EXPECT_EQ(ShapeHandleAt(Box(stRect, 0, 0, 1, 1), 0.5, 0.5, scale), 8);
  TPShape poly;
  poly.type = stPolyline;
  poly.points = {{0, 0}, {0, 0}, {50, 50}};
  EXPECT_EQ(ShapeHandleAt(poly, 0, 0, scale), 9);  // the first point under it
  EXPECT_EQ(ShapeHandleAt(poly, 50, 51, scale), 11);
}

TEST(ShapeHits, RubberBandTakesShapesWithAllPointsInside) {
  LayerShowState layers;
  const TPShape s = Box(stLine, 10, 10, 20, 20);
  EXPECT_TRUE(ShapeInRect(s, 0, 0, 20, 20, 1.0, layers));
  EXPECT_FALSE(ShapeInRect(s, 0, 0, 15, 30, 1.0, layers));
  TPShape empty;
  empty.type = stPolygon;
  EXPECT_FALSE(ShapeInRect(empty, 0, 0, 100, 100, 1.0, layers));
  TPShape bottom = s;
  bottom.layerKind = lkBottomMarking;
  layers.LayerShowMode = 0;
  EXPECT_FALSE(ShapeInRect(bottom, 0, 0, 20, 20, 1.0, layers));
  // The rubber band does not look at the signal layer.
  TPShape conductor = s;
  conductor.layerKind = lkConductor;
  conductor.signalLayer = 2;
  EXPECT_TRUE(ShapeInRect(conductor, 0, 0, 20, 20, 1.0, layers));
}

TEST(ShapeDrawing, ConductorsTakeTheirLayerColourAndFollowTheShowMode) {
  TPShape s = Box(stFilledRect, 0, 0, 10, 10);
  s.layerKind = lkConductor;
  s.signalLayer = 2;
  s.lineWidth = 3.0;
  const TColor blue = common::RGB(0, 0, 255);
  struct Case {
    int mode;
    bool allLayers;
    bool drawn;
    TColor colour;
    bool hit;
  } cases[] = {
      {1, false, true, blue, false},
      {2, false, true, FadedColor(blue), false},
      {0, false, false, 0, false},
      {0, true, true, common::clBlack, true},
      {2, true, true, common::clBlack, true},
  };
  for (const Case& c : cases) {
    ShapesDrawing d;
    d.context.Layers.LayerShowMode = c.mode;
    s.allLayers = c.allLayers;
    d.Draw(s);
    const auto rects = d.canvas.CallsOf("Rectangle");
    ASSERT_EQ(rects.size(), c.drawn ? 1u : 0u) << c.mode;
    if (c.drawn) {
      EXPECT_EQ(rects[0].pen.color, c.colour);
      EXPECT_EQ(rects[0].brush.color, c.colour);
      EXPECT_EQ(rects[0].pen.width, 1);  // filled conductors are outlined thinly
    }
    EXPECT_EQ(ShapeHitTest(s, 5, 5, 1.0, d.context.Layers), c.hit) << c.mode;
  }
  // On its own layer it is drawn and hit in every mode.
  ShapesDrawing own;
  own.context.Layers = {2, true, 0};
  s.allLayers = false;
  own.Draw(s);
  EXPECT_EQ(own.canvas.CallsOf("Rectangle").size(), 1u);
  EXPECT_TRUE(ShapeHitTest(s, 5, 5, 1.0, own.context.Layers));
  // A layer the board does not have draws in black rather than reading past the layers.
  s.signalLayer = 7;
  own.context.Layers.CurrentLayer = 7;
  own.canvas.Clear();
  own.Draw(s);
  EXPECT_EQ(own.canvas.CallsOf("Rectangle").at(0).pen.color, common::clBlack);
}

// The rim of a conductor shape moved by hand: white round a dark layer colour, black round a
// light one; what is black whatever its layer (a shape on all layers, a layer the board lacks)
// stays black.
TEST(ShapeDrawing, RimColoursStandOutFromTheLayer) {
  struct Case {
    const char* what;
    std::int32_t layer;
    bool allLayers;
    TColor colour;
  } cases[] = {
      {"red layer", 0, false, common::clWhite},
      {"green layer", 1, false, common::clBlack},
      {"blue layer", 2, false, common::clWhite},
      {"all layers", 2, true, common::clBlack},
      {"a layer the board lacks", 7, false, common::clBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapesDrawing d;
    d.context.RimColors = true;
    d.context.Layers.CurrentLayer = c.layer;
    TPShape s = Box(stFilledRect, 0, 0, 10, 10);
    s.layerKind = lkConductor;
    s.signalLayer = c.layer;
    s.allLayers = c.allLayers;
    d.Draw(s);
    const auto rects = d.canvas.CallsOf("Rectangle");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].pen.color, c.colour);
    EXPECT_EQ(rects[0].brush.color, c.colour);
  }
}

TEST(ShapeDrawing, SidesAndMarkingColours) {
  TPShape s = Box(stRect, 0, 0, 10, 10);
  s.lineColor = common::RGB(10, 20, 30);
  s.lineWidth = 2.0;
  struct Case {
    std::int32_t kind;
    bool bottomCurrent;
    int mode;
    int lines;  // a frame is four lines
    TColor colour;
  } cases[] = {
      {lkTopGraphics, false, 0, 4, common::RGB(10, 20, 30)},
      {lkTopGraphics, true, 0, 0, 0},
      {lkTopGraphics, true, 2, 4, FadedColor(common::RGB(10, 20, 30))},
      {lkTopMarking, false, 1, 4, kTopMarkingColor},
      {lkTopMarking, true, 2, 4, FadedColor(kTopMarkingColor)},
      {lkBottomMarking, true, 0, 4, kBottomMarkingColor},
      {lkBottomMarking, false, 0, 0, 0},
      {lkBottomGraphics, false, 1, 4, common::RGB(10, 20, 30)},
      {lkRouteBarrier, true, 0, 4, common::RGB(10, 20, 30)},
  };
  for (const Case& c : cases) {
    ShapesDrawing d(2.0);
    s.layerKind = c.kind;
    d.context.Layers = {0, c.bottomCurrent, c.mode};
    d.Draw(s);
    const auto lines = d.canvas.CallsOf("Line");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.lines)) << c.kind << c.bottomCurrent;
    if (c.lines > 0) {
      EXPECT_EQ(lines[0].pen.color, c.colour) << c.kind;
      EXPECT_EQ(lines[0].pen.width, 4);  // line width 2 at scale 2
      EXPECT_EQ(d.canvas.pen.width, 2);  // back to one world unit
    }
  }
}

TEST(ShapeDrawing, TextIsAnchoredByItsRotation) {
  // Box (10, 20)-(50, 30); each turn starts the text at another corner and turns the font.
  struct Case {
    int rotation;
    int x, y, escapement;
  } cases[] = {
      {0, 510, 520, 0}, {1, 510, 530, 900}, {2, 550, 530, 1800}, {3, 550, 520, 2700}};
  for (const Case& c : cases) {
    ShapesDrawing d(1.0);
    TPShape s = Box(stText, 10, 20, 50, 30);
    s.text = "Txt";
    s.fontSize = 12;
    s.fontName = "Courier";
    s.fontStyle = platform::fsBold;
    s.textColor = common::RGB(1, 2, 3);
    s.rotation = c.rotation;
    d.Draw(s);
    const auto texts = d.canvas.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args, (std::vector<int>{c.x, c.y})) << c.rotation;
    EXPECT_EQ(texts[0].font.escapement, c.escapement);
    EXPECT_EQ(texts[0].font.size, 10);  // 12 x 1.0 / 1.2
    EXPECT_EQ(texts[0].font.name, "Courier");
    EXPECT_EQ(texts[0].font.style, static_cast<unsigned>(platform::fsBold));
    EXPECT_EQ(texts[0].font.color, common::RGB(1, 2, 3));
  }
}

TEST(ShapeDrawing, SelectionMarksAreFilledHandlesUnlessPrintingOrHovering) {
  TPShape s = Box(stRect, 0, 0, 10, 10);
  s.selected = true;
  ShapesDrawing d(2.0);
  d.Draw(s);
  const auto handles = d.canvas.CallsOf("Rectangle");
  ASSERT_EQ(handles.size(), 8u);  // both corners and six more frame points
  EXPECT_EQ(handles[0].pen.color, kHandleColor);
  EXPECT_EQ(handles[0].pen.width, 2);
  // Half side 2 / 2 + 0.6 = 1.6 units: 3.2 pixels at scale 2 around pixel (500, 500).
  EXPECT_EQ(handles[0].args, (std::vector<int>{497, 497, 503, 503}));
  for (auto change : {+[](ShapesDrawing& x) { x.options.IsPrinting = true; },
                      +[](ShapesDrawing& x) { x.options.PreviewDrawing = true; },
                      +[](ShapesDrawing& x) { x.context.HoverShapeHandle = 3; }}) {
    ShapesDrawing e(2.0);
    change(e);
    e.Draw(s);
    EXPECT_TRUE(e.canvas.CallsOf("Rectangle").empty());
  }
  // Hover feedback: hollow squares on the two stored corners and the two others.
  ShapesDrawing h(2.0);
  DrawShapeHandles(s, h.view);
  EXPECT_TRUE(h.canvas.CallsOf("Rectangle").empty());
  EXPECT_EQ(h.canvas.CallsOf("Line").size(), 16u);
}

TEST(ShapePictures, APictureIsStretchedOverItsBoxAndMirroredWithTheView) {
  ShapesDrawing d(2.0);
  TBoardPicture pic;
  pic.bitmap = std::make_shared<const platform::Bitmap>(platform::Bitmap{3, 2, {1, 2, 3, 4, 5, 6}});
  d.pictures = {TBoardPicture{}, pic};
  TPShape s = Box(stPicture, 10, 20, 40, 30);
  s.picture = 1;
  d.Draw(s);
  auto draws = d.canvas.CallsOf("StretchDraw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args, (std::vector<int>{520, 540, 580, 560, 3, 2}));
  d.options.Mirror = true;
  d.view.OriginX = 5;
  d.canvas.Clear();
  d.Draw(s);
  draws = d.canvas.CallsOf("StretchDraw");
  ASSERT_EQ(draws.size(), 1u);
  // The left edge lands where the mirrored x1 lands, right of the mirrored x2.
  EXPECT_EQ(draws[0].args[0], ViewPixelX(d.view, 10));
  EXPECT_EQ(draws[0].args[2], ViewPixelX(d.view, 40));
  EXPECT_GT(draws[0].args[0], draws[0].args[2]);
}

TEST(ShapePictures, AShapeNamingAPictureTheBoardLacksDrawsNothing) {
  for (std::int32_t index : {-1, 0, 2, 1000}) {
    ShapesDrawing d;
    TBoardPicture empty;  // slot 0 holds no bitmap
    TBoardPicture pic;
    pic.bitmap = std::make_shared<const platform::Bitmap>(platform::Bitmap{1, 1, {0}});
    d.pictures = {empty, pic};
    TPShape s = Box(stPicture, 0, 0, 10, 10);
    s.picture = index;
    d.Draw(s);
    EXPECT_TRUE(d.canvas.CallsOf("StretchDraw").empty()) << index;
    std::vector<TPShape> shapes{s};
    EXPECT_EQ(ShapePicturesValid(shapes, 2), index == 0) << index;
    shapes[0].alive = false;  // dead records are never drawn
    EXPECT_TRUE(ShapePicturesValid(shapes, 2));
  }
}

struct Creation {
  Board board;
  ShapesDrawing drawing{1.2};
  ShapeCreateSettings settings;
  int slot = 0;

  Creation() {
    settings.TextFontSize = 12;
    settings.TextFontName = "Times";
    settings.LineColor = common::RGB(9, 8, 7);
    drawing.context.Layers.CurrentLayer = 1;
    slot = NewShapeSlot(board);
  }
  ShapeCreateResult Create(std::int32_t type,
                           std::function<std::optional<std::filesystem::path>()> choose = {}) {
    return CreateShape(board, slot, type, {10, 20}, {30, 40}, {50, 60}, settings, drawing.view,
                       drawing.context, choose);
  }
  const TPShape& Shape() const { return board.BoardShapes[static_cast<std::size_t>(slot)]; }
};

TEST(ShapeCreation, NewShapesTakeTheSettingsAndTheComboLayer) {
  EXPECT_EQ(ShapeLayerKindOfComboItem(0), lkTopGraphics);
  EXPECT_EQ(ShapeLayerKindOfComboItem(1), lkTopMarking);
  EXPECT_EQ(ShapeLayerKindOfComboItem(2), lkConductor);
  EXPECT_EQ(ShapeLayerKindOfComboItem(3), lkBottomMarking);
  EXPECT_EQ(ShapeLayerKindOfComboItem(4), lkBottomGraphics);

  Creation c;
  c.settings.LayerComboItem = 2;
  ASSERT_EQ(c.Create(stArc3), ShapeCreateResult::Created);
  const TPShape& s = c.Shape();
  EXPECT_TRUE(s.alive);
  EXPECT_EQ(s.layerKind, lkConductor);
  EXPECT_EQ(s.signalLayer, 1);
  EXPECT_EQ(s.text, "Shape");
  EXPECT_EQ(s.group, -1);
  EXPECT_EQ(s.lineWidth, 1.0);
  EXPECT_EQ(s.lineColor, common::RGB(9, 8, 7));
  EXPECT_EQ(s.points, (std::vector<TDPoint>{{10, 20}, {30, 40}, {50, 60}}));
  EXPECT_FALSE(c.drawing.canvas.calls.empty());  // drawn at once

  Creation poly;
  ASSERT_EQ(poly.Create(stPolygon), ShapeCreateResult::Created);
  EXPECT_TRUE(poly.Shape().points.empty());
}

TEST(ShapeCreation, ATextMeasuresItsBoxAndAnEmptyTextIsCleared) {
  Creation c;
  c.settings.TypedText = "Hello";
  ASSERT_EQ(c.Create(stText), ShapeCreateResult::Created);
  // Size 12 at scale 1.2 is 12 pixels: 5 x 12 = 60 wide and 24 high, 50 x 20 units.
  EXPECT_EQ(c.Shape().points[1], (TDPoint{60, 40}));
  EXPECT_EQ(c.Shape().rotation, 0);
  EXPECT_EQ(c.Shape().fontName, "Times");

  Creation empty;
  EXPECT_EQ(empty.Create(stText), ShapeCreateResult::EmptyText);
  EXPECT_FALSE(empty.Shape().alive);
  EXPECT_EQ(empty.Shape().type, stNone);
}

TEST(ShapeCreation, PicturesAreLoadedOrTheShapeDies) {
  vqtest::TempFolder dir;
  const auto good = dir / "a.bmp";
  ASSERT_TRUE(platform::WriteBmpFile(good, platform::Bitmap{2, 2, {1, 2, 3, 4}}));
  const auto junk = dir / "b.bmp";
  std::ofstream(junk) << "not a picture";
  // A bitmap header that claims 100000 x 100000 pixels.
  std::vector<std::uint8_t> huge = platform::EncodeBmp(platform::Bitmap{1, 1, {0}});
  for (int at : {18, 22}) huge[at] = 0xA0, huge[at + 1] = 0x86, huge[at + 2] = 0x01;
  const auto big = dir / "c.bmp";
  std::ofstream(big, std::ios::binary)
      .write(reinterpret_cast<const char*>(huge.data()), static_cast<std::streamsize>(huge.size()));

  Creation cancelled;
  EXPECT_EQ(cancelled.Create(stPicture, [] { return std::nullopt; }),
            ShapeCreateResult::Cancelled);
  EXPECT_FALSE(cancelled.Shape().alive);
  EXPECT_TRUE(cancelled.board.BoardPictures.empty());
  EXPECT_EQ(NewShapeSlot(cancelled.board), cancelled.slot);  // the slot is free again
  cancelled.drawing.canvas.Clear();
  cancelled.drawing.Draw(cancelled.Shape());
  EXPECT_TRUE(cancelled.drawing.canvas.CallsOf("StretchDraw").empty());

  struct Case {
    std::filesystem::path path;
    ShapeCreateResult result;
  } cases[] = {{junk, ShapeCreateResult::PictureUnreadable},
               {dir / "missing.jpg", ShapeCreateResult::PictureUnreadable},
               {big, ShapeCreateResult::PictureTooLarge},
               {good, ShapeCreateResult::Created}};
  for (const Case& k : cases) {
    Creation c;
    EXPECT_EQ(c.Create(stPicture, [&] { return k.path; }), k.result) << k.path;
    EXPECT_EQ(c.Shape().alive, k.result == ShapeCreateResult::Created);
    if (k.result != ShapeCreateResult::Created) continue;
    ASSERT_EQ(c.Shape().picture, 0);
    const TBoardPicture& p = c.board.BoardPictures.at(0);
    EXPECT_TRUE(p.used);
    EXPECT_EQ(p.index, 0);
    ASSERT_TRUE(p.bitmap);
    EXPECT_EQ(p.bitmap->width, 2);
    EXPECT_TRUE(PictureInUse(c.board, p));
    EXPECT_EQ(c.drawing.canvas.CallsOf("StretchDraw").size(), 1u);
  }
}

}  // namespace
}  // namespace layout
