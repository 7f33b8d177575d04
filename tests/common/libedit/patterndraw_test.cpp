/*
 * Checks how a pattern's pads, holes, mounting holes, body shapes and selection marks come out as
 * canvas calls, with the pen and brush in use at each call. The views are centred on pixel 0, 0,
 * so an expected coordinate is the position in units times the scale, rounded. Drawing can also
 * change the record: a missing polygon is generated into the pad or pattern when the options carry
 * a default style, and a preview can empty one that is not needed.
 */
#include "common/libedit/patterndraw.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace libedit {
namespace {

using common::TContact;
using platform::RecordingCanvas;

// The position is left at its default; a test that needs the pad elsewhere sets it afterwards.
TContact Pad(double w, double h, double hole, int shape = common::psEllipse) {
  TContact p;
  p.number = 1;
  p.width = w;
  p.height = h;
  p.hole = hole;
  p.shape = shape;
  return p;
}

// A pattern with the pads in slots 1.. and an end mark after them.
TComRecord PatternOf(std::vector<TContact> pads) {
  TComRecord r;
  // The empty slot 0 makes a pad's index equal to its number, so the first pad is pads[1].
  r.pads.push_back({});
  for (std::size_t i = 0; i < pads.size(); ++i) {
    // Replaces the number 1 that Pad gives to all its pads. The vector is a copy, so the caller's
    // pads keep theirs.
    pads[i].number = static_cast<std::int32_t>(i + 1);
    r.pads.push_back(pads[i]);
  }
  r.pads.push_back({});
  return r;
}

// Boxes are left, top, right, bottom about a pad centred on 0, 0.
struct PadCase {
  const char* name;
  double scale, w, h, hole;
  bool turned, surface;
  std::vector<int> shape;  // ellipse box in pixels
  std::vector<int> hole_;  // hole box, empty for none
};

const PadCase kPadCases[] = {
    {"0.1 x 0.1 at 1: 2 pixels", 1.0, 0.1, 0.1, 0.0, false, false, {-1, -1, 1, 1}, {}},
    {"0.3 wide at 2: 1 unit", 2.0, 0.3, 4.0, 0.0, false, false, {-1, -4, 1, 4}, {}},
    {"turned, 2 pixels high: no hole", 1.0, 6.0, 2.0, 1.0, true, false, {-1, -3, 1, 3}, {}},
    {"hole equal to the width keeps a 1-pixel ring", 1.0, 4.0, 4.0, 4.0, false, false,
     {-2, -2, 2, 2}, {-1, -1, 1, 1}},
    {"4.5 with 4.4 at 2: radius 1.75", 2.0, 4.5, 4.5, 4.4, false, false, {-4, -4, 4, 4},
     {-4, -4, 4, 4}},
    {"surface: no hole", 2.0, 4.5, 4.5, 2.0, false, true, {-4, -4, 4, 4}, {}},
    {"under 2 pixels high: no hole", 1.0, 4.0, 1.5, 1.0, false, false, {-2, -1, 2, 1}, {}},
};

TEST(PatternDraw, PadShapeAndHoleSizes) {
  for (const PadCase& c : kPadCases) {
    RecordingCanvas canvas;
    TView v;
    ViewCreate(v, canvas, 0, 0);
    v.Scale = c.scale;
    TContact pad = Pad(c.w, c.h, c.hole);
    // A turned pad swaps its sides: 6 x 2 is drawn 2 wide and 6 high.
    pad.orientation = c.turned;
    pad.surface = c.surface;
    DrawPadShape(pad, v);
    ASSERT_EQ(canvas.CallsOf("Ellipse").size(), 1u) << c.name;
    EXPECT_EQ(canvas.CallsOf("Ellipse")[0].args, c.shape) << c.name;
    // Shape and hole are both ellipses, so the shape's call is dropped before the hole's are
    // counted.
    canvas.Clear();
    DrawPadHole(pad, v);
    const auto holes = canvas.CallsOf("Ellipse");
    if (c.hole_.empty()) {
      EXPECT_TRUE(holes.empty()) << c.name;
    } else if (c.hole > 0.0) {
      ASSERT_EQ(holes.size(), 1u) << c.name;
      EXPECT_EQ(holes[0].args, c.hole_) << c.name;
    }
  }
}

TEST(PatternDraw, NothingIsSizedAtAScaleOfZero) {
  RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 0, 0);
  v.Scale = 0.0;
  // The pad has a hole, so both calls below would have something to draw at a usable scale.
  TContact pad = Pad(1, 1, 0.5);
  DrawPadShape(pad, v);
  DrawPadHole(pad, v);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST(PatternDraw, PolygonPadsAreTurnedAndGeneratedOnlyWhenAsked) {
  RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 0, 0);
  TContact pad = Pad(4, 4, 0, common::psPolygon);
  pad.x = 10;
  pad.polygon = {{1, 0}, {0, 2}, {-1, 0}};
  pad.orientation = true;  // (vx, vy) drawn at (vy, -vx)
  DrawPadShape(pad, v);
  ASSERT_EQ(canvas.CallsOf("Polygon").size(), 1u);
  // The corner (1, 0) turns to (0, -1), (0, 2) to (2, 0) and (-1, 0) to (0, 1); the pad's x of 10
  // is then added.
  EXPECT_EQ(canvas.CallsOf("Polygon")[0].args, (std::vector<int>{10, -1, 12, 0, 10, 1}));

  canvas.Clear();
  TContact bare = Pad(4, 4, 0, common::psPolygon);
  DrawPadShape(bare, v);  // the component editor draws nothing and stores nothing
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_TRUE(bare.polygon.empty());

  const common::TPolygonStyle style{4, common::PolygonAlignment::Vertex};
  PatternDrawOptions o;
  // The options keep a pointer, so the style must live as long as they are used.
  o.defaultPolygon = &style;
  DrawPadShape(bare, v, o);
  // The polygon made from the pad's width and height is stored in the pad itself, not just drawn.
  EXPECT_EQ(bare.polygon, common::MakeRegularPolygon(style, 4, 4));
  EXPECT_EQ(canvas.CallsOf("Polygon").size(), 1u);
}

TEST(PatternDraw, PreviewKeepsTheDefaultPolygonOnlyForPolygonPads) {
  RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 0, 0);
  TComRecord r = PatternOf({Pad(2, 2, 1)});
  r.padShape = common::psRectangle;
  // A polygon left over on a pattern whose default shape is a rectangle; the preview empties it.
  r.padPolygon = {{1, 1}};
  DrawPatternPreview(r, v);
  EXPECT_TRUE(r.padPolygon.empty());

  const common::TPolygonStyle style{6, common::PolygonAlignment::Edge};
  PatternDrawOptions o;
  o.defaultPolygon = &style;
  r.padShape = common::psPolygon;
  // Width and height differ, so swapping them would change the expected polygon.
  r.padWidth = 3;
  r.padHeight = 5;
  DrawPatternPreview(r, v);
  EXPECT_TRUE(r.padPolygon.empty());  // without the generator nothing is made up
  DrawPatternPreview(r, v, o);
  EXPECT_EQ(r.padPolygon, common::MakeRegularPolygon(style, 3, 5));
}

TEST(PatternDraw, PreviewDrawsPadsHolesMountingHolesAndShapesInTheirColours) {
  RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 0, 0);
  v.Scale = 2.0;
  TComRecord r = PatternOf({Pad(2, 2, 1), Pad(2, 2, 1)});
  r.pads[2].number = 0;  // a deleted slot
  // The hole at x = 10 has an outer diameter of 6 and an inner one of 2. At scale 2 the disc is
  // centred on pixel 20 with a radius of 6, hence 14 to 26. The empty entries around it are the
  // first slot and the end mark.
  r.holes = {{}, {true, false, 6, 2, 10, 0}, {}};
  r.bodyWidth = 10;
  r.bodyHeight = 20;
  r.shapes = {{}, {common::skLine, false, 0, 0, 1, 0.5, 0, 0}, {}};
  DrawPatternPreview(r, v);
  const auto ellipses = canvas.CallsOf("Ellipse");
  ASSERT_EQ(ellipses.size(), 4u);  // pad, its hole, the mounting hole's disc and hole
  EXPECT_EQ(ellipses[0].brush.color, common::clBlack);
  EXPECT_EQ(ellipses[1].brush.color, common::clWhite);
  EXPECT_EQ(ellipses[2].brush.color, kHoleColor);
  EXPECT_EQ(ellipses[2].args, (std::vector<int>{14, -6, 26, 6}));
  EXPECT_EQ(ellipses[3].pen.color, common::clBlack);
  EXPECT_EQ(ellipses[3].brush.color, common::clWhite);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 3u);  // the cross and the shape
  EXPECT_EQ(lines[0].pen.color, kCrossColor);
  // The end point (1, 0.5) is 10 by 10 units on this body, and 20 by 20 pixels at scale 2.
  EXPECT_EQ(lines[2].args, (std::vector<int>{0, 0, 20, 20}));  // fractions of 10 x 20
  EXPECT_EQ(lines[2].pen.color, kShapeColor);
  EXPECT_EQ(lines[2].pen.width, 2);
}

TEST(PatternDraw, SelectionMarksOnlyWhenAsked) {
  TComRecord r = PatternOf({Pad(2, 2, 0, common::psRectangle)});
  r.pads[1].mark = true;
  r.holes = {{}, {true, true, 6, 2, 0, 0}, {}};
  r.bodyWidth = r.bodyHeight = 10;
  r.shapes = {{}, {common::skFrameRect, true, 0, 0, 1, 1, 0, 0}, {}};
  // Counts the calls made with the selection colour in the pen, leaving out single pixels whatever
  // the pen holds.
  auto blue = [](const RecordingCanvas& c) {
    int n = 0;
    for (const auto& call : c.calls)
      if (call.pen.color == kSelectionColor && call.op != "SetPixel") ++n;
    return n;
  };
  RecordingCanvas plain;
  TView v;
  ViewCreate(v, plain, 0, 0);
  DrawPatternPreview(r, v);
  EXPECT_EQ(blue(plain), 0);

  RecordingCanvas marked;
  ViewCreate(v, marked, 0, 0);
  v.Scale = 4.0;
  PatternDrawOptions o;
  o.selectionMarks = true;
  o.mainScale = 4.0;
  DrawPatternPreview(r, v, o);
  // Pad frame 4 lines, hole frame 4 lines, 4 shape handles.
  EXPECT_EQ(blue(marked), 12);
  const auto rects = marked.CallsOf("Rectangle");
  ASSERT_EQ(rects.size(), 5u);  // the pad and four handles of half-size 2 / 4 + 0.5 = 1
  // A half-size of 1 unit is 4 pixels at scale 4, so the handle on the corner 0, 0 reaches from -4
  // to 4.
  EXPECT_EQ(rects[1].args, (std::vector<int>{-4, -4, 4, 4}));
  EXPECT_EQ(rects[1].pen.width, 2);
  EXPECT_EQ(marked.CallsOf("Line")[0].pen.width, 2);  // pad frame: scale above 3

  RecordingCanvas dragging;
  ViewCreate(v, dragging, 0, 0);
  // With the handles off, the pad is the one rectangle left, although the selection marks stay on.
  o.shapeHandles = false;
  DrawPatternPreview(r, v, o);
  EXPECT_EQ(dragging.CallsOf("Rectangle").size(), 1u);
}

TEST(PatternDraw, PatternPadsDrawsOnlyListedLivePads) {
  RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 0, 0);
  v.Scale = 3.0;
  TComRecord r = PatternOf({Pad(2, 2, 1), Pad(2, 2, 1), Pad(2, 2, 1)});
  // A number that differs from the slot's index takes the pad out, just as 0 does. Of the list
  // below, slot 3 falls out for this, slot 4 is the end mark, and -1 and 99 are outside the pads,
  // which leaves pad 2 with its shape and its hole.
  r.pads[3].number = 7;
  canvas.pen.color = common::RGB(9, 9, 9);
  DrawPatternPads(r, v, {2, 3, 4, -1, 99});
  const auto e = canvas.CallsOf("Ellipse");
  ASSERT_EQ(e.size(), 2u);
  // The outline takes the pen colour the caller set, with a width of 1.
  EXPECT_EQ(e[0].pen.color, common::RGB(9, 9, 9));
  EXPECT_EQ(e[0].pen.width, 1);
  EXPECT_EQ(e[1].brush.color, common::clWhite);
  // Afterwards the pen width matches scale 3 again.
  EXPECT_EQ(canvas.pen.width, 3);
}

}  // namespace
}  // namespace libedit
