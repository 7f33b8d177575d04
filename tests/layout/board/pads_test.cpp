/*
 * Checks how pads, their holes, whole pattern previews and placement ghosts are drawn, by running
 * the drawing functions against a recording canvas and comparing the recorded calls with
 * hand-worked pixel values. Each test sets up a view at a chosen scale, builds pads or a pattern,
 * draws, and then filters the recorded calls by operation name. The calls pile up on the fixture's
 * one canvas, so a test that draws several times either clears it in between or counts the calls
 * of all its draws together. Colours and pen settings are checked on the recorded call, as they
 * stood when it was made.
 */
#include "layout/board/pads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/color.h"
#include "platform/recording_canvas.h"

namespace layout {
namespace {

using common::TComRecord;
using common::TContact;
using common::TDPoint;
using platform::CanvasCall;

// A live pad in slot 1.
TContact ShapedPad(int shape, double w, double h) {
  TContact p;
  // The number matches slot 1; a test that puts the pad in another slot sets the number again
  // afterwards, as PreviewPattern does for slot 3.
  p.number = 1;
  p.shape = shape;
  p.width = w;
  p.height = h;
  return p;
}

// A view of 1000 x 1000 pixels on the world origin: pixel = world x scale + 500.
class PadDrawing : public ::testing::Test {
 protected:
  // The view draws on the fixture's canvas, so whatever is drawn through it shows up in Calls.
  TView ViewAt(double scale) {
    TView v(&canvas, 1000, 1000);
    v.Scale = scale;
    return v;
  }
  // Returns the matching calls by value, so a result already taken outlives a later
  // canvas.Clear().
  std::vector<CanvasCall> Calls(const char* op) const { return canvas.CallsOf(op); }

  platform::RecordingCanvas canvas;
};

// At scale 2 the pad is only 0.2 pixels wide, yet it is drawn one pixel to either side of its
// centre at 100 x 2 + 500 = 700. The hole of so small a pad is left out altogether.
TEST_F(PadDrawing, TinyPadIsTwoPixelsAndHasNoHole) {
  TView v = ViewAt(2.0);
  TContact pad = ShapedPad(common::psEllipse, 0.1, 0.1);
  pad.hole = 0.05;
  DrawPadShape(pad, v, 0, 100.0, 100.0, nullptr);
  const auto e = Calls("Ellipse");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].args, (std::vector<int>{699, 699, 701, 701}));
  canvas.Clear();
  DrawPadHole(pad, v, 100.0, 100.0);
  EXPECT_TRUE(canvas.calls.empty());
}

// The hole's own radius of 1.45 would nearly cover the pad's 1.5, so it is cut down to leave a
// ring one pixel wide. Around the centre at 510.5 that gives 510 to 511.
TEST_F(PadDrawing, HoleLeavesOnePixelOfCopper) {
  TView v = ViewAt(1.0);
  TContact pad = ShapedPad(common::psEllipse, 3.0, 3.0);
  pad.hole = 2.9;
  DrawPadHole(pad, v, 10.5, 10.5);  // radius 1.5 - 1 = 0.5
  const auto e = Calls("Ellipse");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].args, (std::vector<int>{510, 510, 511, 511}));

  canvas.Clear();
  // A surface pad gets no hole even when its hole size is set.
  pad.surface = true;
  pad.hole = 1.0;
  DrawPadHole(pad, v, 10.5, 10.5);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(PadDrawing, TurnedPadsSwapWidthAndHeight) {
  struct Case {
    bool orientation;
    int rotation;
    bool wideAlongX;
  };
  // The pad's own turn and an odd rotation cancel out, so 4 x 2 lies wide again; either one alone
  // stands it upright. At scale 10 the half sizes are 20 and 10 pixels around 500.
  const Case cases[] = {{true, 1, true},  {true, 3, true},  {true, 0, false}, {true, 2, false},
                        {false, 0, true}, {false, 1, false}};
  for (const Case& c : cases) {
    canvas.Clear();
    TView v = ViewAt(10.0);
    TContact pad = ShapedPad(common::psRectangle, 4.0, 2.0);
    pad.orientation = c.orientation;
    DrawPadShape(pad, v, c.rotation, 0.0, 0.0, nullptr);
    const auto r = Calls("Rectangle");
    ASSERT_EQ(r.size(), 1u);
    const std::vector<int> wide = {480, 490, 520, 510};
    const std::vector<int> tall = {490, 480, 510, 520};
    EXPECT_EQ(r[0].args, c.wideAlongX ? wide : tall)
        << "orientation " << c.orientation << " rotation " << c.rotation;
  }
}

TEST_F(PadDrawing, PolygonPadWithoutVerticesGetsAndKeepsTheGeneratorsOnes) {
  TView v = ViewAt(10.0);
  TContact pad = ShapedPad(common::psPolygon, 10.0, 10.0);
  DrawPadShape(pad, v, 0, 0.0, 0.0, nullptr);  // no generator: nothing to draw yet
  EXPECT_TRUE(pad.polygon.empty());
  EXPECT_TRUE(canvas.calls.empty());

  // Eight sides with edge alignment: the first vertex sits half a step, pi/8, away from pi/2, at a
  // radius of 5, half the pad's width.
  const common::TPolygonStyle style{8, common::PolygonAlignment::Edge};
  DrawPadShape(pad, v, 0, 0.0, 0.0, &style);
  ASSERT_EQ(pad.polygon.size(), 8u);
  const double a = std::numbers::pi / 2 - std::numbers::pi / 8;
  EXPECT_NEAR(pad.polygon[0].x, 5 * std::cos(a), 1e-9);
  EXPECT_NEAR(pad.polygon[0].y, 5 * std::sin(a), 1e-9);
  ASSERT_EQ(Calls("Polygon").size(), 1u);
  // Eight vertices, recorded as x and y pairs.
  EXPECT_EQ(Calls("Polygon")[0].args.size(), 16u);

  // Once a pad has vertices a different style no longer changes them; regenerating would leave
  // three instead of eight.
  const auto kept = pad.polygon;
  const common::TPolygonStyle other{3, common::PolygonAlignment::Vertex};
  DrawPadShape(pad, v, 0, 0.0, 0.0, &other);
  EXPECT_EQ(pad.polygon, kept);
}

// The pad's own quarter turn and its part's add up: turned in its pattern and on a part turned
// once, the pad lies half a turn round.
TEST_F(PadDrawing, PolygonVerticesTurnByThePadsAndThePartsTurns) {
  TView v = ViewAt(10.0);
  TContact pad = ShapedPad(common::psPolygon, 2.0, 2.0);
  pad.orientation = true;
  pad.polygon = {{1.0, 0.0}, {0.0, 2.0}, {-1.0, 0.0}};
  DrawPadShape(pad, v, 0, 10.0, 10.0, nullptr);  // turned: (vx, vy) -> (vy, -vx)
  DrawPadShape(pad, v, 1, 10.0, 10.0, nullptr);  // half a turn: (vx, vy) -> (-vx, -vy)
  const auto p = Calls("Polygon");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].args, (std::vector<int>{600, 590, 620, 600, 600, 610}));
  EXPECT_EQ(p[1].args, (std::vector<int>{590, 600, 600, 580, 610, 600}));
}

// Each corner is mirrored on its own, so left and right come out swapped: the pad's world edges 9
// and 11 land on 410 and 390. The hole, with radius 0.5, goes the same way to 405 and 395.
TEST_F(PadDrawing, ExportViewMirrorsThePad) {
  TView v = ViewAt(10.0);
  TExportView e;
  e.View = v;
  e.Mirror = true;
  TContact pad = ShapedPad(common::psRectangle, 2.0, 2.0);
  ExportViewPadShape(pad, e, 0, 10.0, 0.0, nullptr);
  pad.hole = 1.0;
  ExportViewPadHole(pad, e, 10.0, 0.0);
  ASSERT_EQ(Calls("Rectangle").size(), 1u);
  EXPECT_EQ(Calls("Rectangle")[0].args, (std::vector<int>{410, 490, 390, 510}));
  ASSERT_EQ(Calls("Ellipse").size(), 1u);
  EXPECT_EQ(Calls("Ellipse")[0].args, (std::vector<int>{405, 495, 395, 505}));
}

// Pads in slots 1 and 3 (slot 2 deleted), a mounting hole, one graphic item of each interesting
// kind.
TComRecord PreviewPattern() {
  TComRecord p;
  p.bodyWidth = 10.0;
  p.bodyHeight = 4.0;
  p.pads.resize(5);
  p.pads[1] = ShapedPad(common::psRectangle, 2.0, 2.0);
  p.pads[1].x = -3.0;
  p.pads[1].hole = 1.0;
  // Number -1 marks a deleted pad; its slot stays, so pad 3 keeps its index.
  p.pads[2].number = -1;
  p.pads[3] = ShapedPad(common::psEllipse, 2.0, 2.0);
  p.pads[3].number = 3;
  p.pads[3].x = 3.0;
  p.pads[3].surface = true;
  p.holes.resize(3);
  p.holes[1] = {true, false, 4.0, 2.0, 0.0, 5.0};
  // Only the skLine item in slot 1 is drawn; kinds 0, 7 and -1 must be passed over without a call.
  p.shapes.resize(6);
  p.shapes[1] = {common::skLine, false, -0.5, 0.5, 0.5, 0.5, 0, 0};
  p.shapes[2] = {0, false, -0.5, -0.5, 0.5, 0.5, 0, 0};
  p.shapes[3] = {7, false, -0.5, -0.5, 0.5, 0.5, 0, 0};
  p.shapes[4] = {-1, false, -0.5, -0.5, 0.5, 0.5, 0, 0};
  return p;
}

// Calls are compared within one operation, so the order among ellipses and among lines matters
// here, but not the order between the two.
TEST_F(PadDrawing, PreviewDrawsPadsHolesMountingHolesAndItems) {
  TView v = ViewAt(10.0);
  TComRecord p = PreviewPattern();
  DrawPatternPreview(p, v, nullptr);

  const auto rects = Calls("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].brush.color, common::clBlack);
  const auto ellipses = Calls("Ellipse");
  // Pad 3, the hole of pad 1 (pad 3 is surface), the mounting hole's two discs.
  ASSERT_EQ(ellipses.size(), 4u);
  EXPECT_EQ(ellipses[0].brush.color, common::clBlack);
  EXPECT_EQ(ellipses[1].brush.color, common::clWhite);
  EXPECT_EQ(ellipses[1].args, (std::vector<int>{465, 495, 475, 505}));
  EXPECT_EQ(ellipses[2].brush.color, common::RGB(192, 192, 192));
  EXPECT_EQ(ellipses[3].pen.color, common::clBlack);
  EXPECT_EQ(ellipses[3].brush.color, common::clWhite);

  // The cross of the mounting hole, then the one drawable item, in green at one world unit.
  const auto lines = Calls("Line");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].pen.color, common::RGB(128, 128, 128));
  EXPECT_EQ(lines[2].pen.color, common::RGB(0, 150, 0));
  EXPECT_EQ(lines[2].pen.width, 10);
  // Item coordinates are fractions of the body: -0.5 and 0.5 of the width 10 give 450 and 550, and
  // 0.5 of the height 4 gives 520.
  EXPECT_EQ(lines[2].args, (std::vector<int>{450, 520, 550, 520}));
}

// The same pattern is drawn three times, because the polygon is stored in the pattern itself:
// without a style it stays empty, with one it is filled, and changing the default shape away from
// a polygon empties it again.
TEST_F(PadDrawing, PreviewSettlesTheDefaultPadPolygon) {
  TView v = ViewAt(10.0);
  const common::TPolygonStyle style{6, common::PolygonAlignment::Vertex};
  TComRecord p = PreviewPattern();
  p.padShape = common::psPolygon;
  p.padWidth = 2.0;
  p.padHeight = 2.0;
  DrawPatternPreview(p, v, nullptr);
  EXPECT_TRUE(p.padPolygon.empty());
  DrawPatternPreview(p, v, &style);
  EXPECT_EQ(p.padPolygon.size(), 6u);
  p.padShape = common::psRectangle;
  DrawPatternPreview(p, v, &style);
  EXPECT_TRUE(p.padPolygon.empty());
}

TEST_F(PadDrawing, GhostSnapsItsFirstLivePadToTheGrid) {
  TView v = ViewAt(100.0);
  // Moves the view so that world x = 11 falls on pixel 500.
  v.OriginX = 11;
  TComRecord p;
  p.pads.resize(4);
  p.pads[1].number = -1;  // deleted: not the first live pad
  // Were this deleted pad used for snapping, the ghost would lie at 10.43 and the arc would start
  // at 483, not 533.
  p.pads[1].x = 1.0;
  p.pads[2] = ShapedPad(common::psEllipse, 0.2, 0.2);
  p.pads[2].number = 2;
  p.pads[2].x = 0.5;
  TSnapGrid grid{true, 3.81};
  DrawPatternGhost(p, v, 10.0, 0.0, grid, 1.0);
  // The pad would lie at 10.5, snaps to 11.43: the ghost is drawn at x = 10.93.
  const auto arcs = Calls("Arc");
  ASSERT_EQ(arcs.size(), 1u);
  // The pad's centre is at 11.43 and its radius 0.1, so it spans 11.33 to 11.53, which is 533 to
  // 553 once the origin of 11 is taken off.
  EXPECT_EQ(arcs[0].args[0], 533);
  EXPECT_EQ(arcs[0].args[2], 553);
  EXPECT_EQ(arcs[0].pen.mode, platform::PenMode::Not);
  // The inverting pen is set for the ghost only and must be put back, or later drawing on this
  // canvas would invert too.
  EXPECT_EQ(canvas.pen.mode, platform::PenMode::Copy);

  canvas.Clear();
  grid.Enabled = false;
  DrawPatternGhost(p, v, 10.0, 0.0, grid, 1.0);
  EXPECT_EQ(Calls("Arc")[0].args[0], 440);  // 10.5 - 0.1, unsnapped
}

TEST_F(PadDrawing, GhostOutlinesByShapeAndOrientation) {
  TView v = ViewAt(10.0);
  TComRecord p;
  p.pads.resize(5);
  p.pads[1] = ShapedPad(common::psObround, 2.0, 2.005);  // nearly round: an ellipse outline
  p.pads[2] = ShapedPad(common::psObround, 4.0, 2.0);
  p.pads[2].number = 2;
  p.pads[2].orientation = true;  // height along x
  p.pads[3] = ShapedPad(common::psPolygon, 2.0, 2.0);
  p.pads[3].number = 3;
  p.pads[3].polygon = {{0, 0}, {1, 1}, {1, 0}};
  p.shapes.resize(3);
  p.shapes[1] = {common::skFillRect, false, 0, 0, 1, 1, 0, 0};
  p.bodyWidth = 1.0;
  p.bodyHeight = 1.0;
  TSnapGrid grid{false, 1.0};
  DrawPatternGhost(p, v, 0.0, 0.0, grid, 0.25);
  EXPECT_EQ(Calls("Arc").size(), 1u);
  const auto lines = Calls("Line");
  ASSERT_EQ(lines.size(), 8u);  // two rectangle outlines, the polygon pad as its box
  // The turned 4 x 2 pad reaches 10 pixels along x and 20 along y; this is its side at y = 480.
  EXPECT_EQ(lines[0].args, (std::vector<int>{490, 480, 510, 480}));
  // The polygon pad's vertices are ignored in the ghost, although it has three of them.
  EXPECT_TRUE(Calls("Polygon").empty());
  const auto rects = Calls("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].pen.width, 2);  // round(0.25 x 10), halves to even
  EXPECT_EQ(rects[0].pen.mode, platform::PenMode::Not);
}

}  // namespace
}  // namespace layout
