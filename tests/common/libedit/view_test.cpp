/*
 * Runs the view's drawing helpers against a canvas that records calls instead of painting, then
 * compares the recorded integer arguments, pen, brush and font with values worked out by hand.
 * World coordinates pass through origin, scale and centre before they reach the canvas, so a test
 * sets those fields first and draws afterwards. Each recorded call keeps the pen or font it was
 * made with, which lets a test tell the state during a call from the state left behind. The arc
 * sweep complements the fixed examples by checking the direction of drawing over many point
 * orders.
 */
#include "common/libedit/view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/recording_canvas.h"

namespace libedit {
namespace {

using platform::RecordingCanvas;

// Every test gets its own 200 by 100 canvas and a view created with 0, 0 as its last arguments.
// That creation draws nothing, so the first recorded call belongs to the test itself.
struct ViewFixture : ::testing::Test {
  RecordingCanvas canvas{200, 100};
  TView v;
  void SetUp() override { ViewCreate(v, canvas, 0, 0); }
};

TEST_F(ViewFixture, CreateClearsOnlyMainViews) {
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_EQ(v.Scale, 1.0);
  TView main;
  // Non-zero arguments make the creation fill the whole canvas in white; the rectangle spans the
  // canvas's 200 by 100, not the 101 and 50 passed in.
  ViewCreate(main, canvas, 101, 50);
  const auto rects = canvas.CallsOf("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].args, (std::vector<int>{0, 0, 200, 100}));
  EXPECT_EQ(rects[0].brush.color, common::clWhite);
}

TEST_F(ViewFixture, TransformRoundsHalvesToEvenAroundADoubleOrigin) {
  v.Scale = 2.0;
  v.CentreX = 10;
  v.CentreY = 20;
  v.OriginX = 0.25;  // the pattern editor's origin keeps its fraction
  EXPECT_EQ(ViewX(v, 1.0), 12);   // round(1.5) = 2
  // (1.5 - 0.25) * 2 is 2.5; rounding halves away from zero would give 13 here.
  EXPECT_EQ(ViewX(v, 1.5), 12);   // round(2.5) = 2
  // Y is not mirrored: 20 + 2 * (-3) = 14, so a smaller world Y lies higher on the screen.
  EXPECT_EQ(ViewY(v, -3.0), 14);
}

// Components saturate instead of wrapping, 300 to 255 and -5 to 0, and pen and brush receive the
// same colour.
TEST_F(ViewFixture, SetRGBClampsEachComponent) {
  ViewSetRGB(v, 300, -5, 128);
  EXPECT_EQ(canvas.pen.color, common::RGB(255, 0, 128));
  EXPECT_EQ(canvas.brush.color, common::RGB(255, 0, 128));
}

TEST_F(ViewFixture, PenWidthsFollowTheScale) {
  struct Case {
    double scale;
    int scaled, thin;
  };
  // Both widths have a floor of 1, which covers the scales 0.5, 0 and -3. The scaled width rounds
  // halves to even, so 2.5 gives 2 but 3.5 gives 4.
  const Case cases[] = {{0.5, 1, 1}, {1.0, 1, 1}, {2.0, 2, 1}, {2.5, 2, 1}, {3.5, 4, 1},
                        {7.5, 8, 2}, {0.0, 1, 1}, {-3.0, 1, 1}};
  for (const Case& c : cases) {
    v.Scale = c.scale;
    ViewScaledPenWidth(v);
    EXPECT_EQ(canvas.pen.width, c.scaled) << c.scale;
    ViewThinPenWidth(v);
    EXPECT_EQ(canvas.pen.width, c.thin) << c.scale;
  }
}

TEST_F(ViewFixture, Arc3ThroughThreePointsGoesTheWayOfTheMiddlePoint) {
  v.CentreX = 50;
  v.CentreY = 50;
  // The circle's centre (10, 0) lands on pixel (60, 50), hence the box 50..70 by 40..60. The last
  // four arguments are the two radial points, and swapping them would draw the other part of the
  // circle.
  ViewArc3(v, {0, 0}, {10, -10}, {20, 0});
  auto arcs = canvas.CallsOf("Arc");
  ASSERT_EQ(arcs.size(), 1u);
  // Circle of radius 10 about (10, 0); counter-clockwise on screen from P3 over the top to P1.
  EXPECT_EQ(arcs[0].args, (std::vector<int>{50, 40, 70, 60, 70, 50, 50, 50}));
  canvas.Clear();
  ViewArc3(v, {0, 0}, {10, 10}, {20, 0});  // the lower half: from P1 under to P3
  arcs = canvas.CallsOf("Arc");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].args, (std::vector<int>{50, 40, 70, 60, 50, 50, 70, 50}));
}

// Whatever three points of a circle, in whatever order, the arc drawn (counter-clockwise on the
// screen from its first radial to its second) runs from P1 to P3 through P2.
TEST(ViewArc3Sweep, TheArcDrawnPassesThroughItsMiddlePoint) {
  RecordingCanvas canvas{2000, 2000};
  TView v;
  ViewCreate(v, canvas, 0, 0);
  v.CentreX = 1000;
  v.CentreY = 1000;
  const double pi = 3.14159265358979323846;
  int checked = 0;
  for (int k = 0; k < 12; ++k) {
    for (int i = 0; i < 12; ++i) {
      for (int j = 0; j < 12; ++j) {
        const double a1 = 2 * pi * k / 12 + 0.1, a2 = 2 * pi * i / 12 + 0.2, a3 = 2 * pi * j / 12 + 0.3;
        // Distance the short way round the circle, so that angles on either side of a full turn
        // still count as close.
        const auto gap = [pi](double x, double y) {
          const double d = std::fmod(std::fabs(x - y), 2 * pi);
          return std::min(d, 2 * pi - d);
        };
        // Equal indices leave angles just 0.1 or 0.2 apart and are skipped; neighbouring indices
        // are at least 0.32 apart and stay.
        if (gap(a1, a2) < 0.3 || gap(a2, a3) < 0.3 || gap(a1, a3) < 0.3) continue;
        const double r = 300.0, cx = 40.0, cy = -25.0;
        const common::TDPoint p1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
        const common::TDPoint p2{cx + r * std::cos(a2), cy + r * std::sin(a2)};
        const common::TDPoint p3{cx + r * std::cos(a3), cy + r * std::sin(a3)};
        canvas.Clear();
        ViewArc3(v, p1, p2, p3);
        const auto arcs = canvas.CallsOf("Arc");
        ASSERT_EQ(arcs.size(), 1u);
        const std::vector<int>& a = arcs[0].args;
        // The centre is taken back from the recorded box, so the check rests on what was drawn.
        const double bx = (a[0] + a[2]) / 2.0, by = (a[1] + a[3]) / 2.0;
        // Angles as the screen shows them: counter-clockwise with y growing downwards.
        const auto angle = [&](double x, double y) { return std::atan2(-(y - by), x - bx); };
        // fmod keeps the sign of its first operand, so a negative turn is lifted by a full circle
        // into the range from 0 to 2 pi.
        const auto ccw = [pi](double from, double to) {
          double d = std::fmod(to - from, 2 * pi);
          return d < 0 ? d + 2 * pi : d;
        };
        const double start = angle(a[4], a[5]), end = angle(a[6], a[7]);
        const double middle = angle(p2.x - 0 + 1000, p2.y + 1000);
        // Going counter-clockwise from the start, P2 must be met before the end; with swapped
        // radials it would lie beyond it.
        EXPECT_LT(ccw(start, middle), ccw(start, end)) << k << ' ' << i << ' ' << j;
        ++checked;
      }
    }
  }
  // Guards against the closeness filter emptying the loop: 12 * 11 * 10 = 1320 triples get
  // through.
  EXPECT_GT(checked, 500);
}

// No circle passes through three points on a line, so the arc falls back to strokes P1-P2 and
// P2-P3.
TEST_F(ViewFixture, Arc3ThroughCollinearPointsDrawsTwoLines) {
  ViewArc3(v, {0, 0}, {10, 0}, {20, 0});
  EXPECT_TRUE(canvas.CallsOf("Arc").empty());
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].args, (std::vector<int>{0, 0, 10, 0}));
  EXPECT_EQ(lines[1].args, (std::vector<int>{10, 0, 20, 0}));
}

TEST_F(ViewFixture, ArrowWithItsTailOnItsTipCollapsesTheHead) {
  v.Scale = 3.0;
  // A shaft of no length has no direction to lay the head along, so all three corners fall on the
  // scaled tip, 5 * 3 = 15.
  ViewArrow(v, 5, 5, 5, 5, 3.0);
  const auto polys = canvas.CallsOf("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].args, (std::vector<int>{15, 15, 15, 15, 15, 15}));
  EXPECT_EQ(polys[0].pen.width, 1);
  EXPECT_EQ(canvas.pen.width, 3);  // scaled again afterwards
}

TEST_F(ViewFixture, ArrowHeadSitsOnTheTip) {
  ViewArrow(v, 0, 0, 10, 0, 3.0);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 1u);
  // The shaft stops at the base of the head, 10 - 3 = 7; the corners at 1.5 and -1.5 then round to
  // 2 and -2.
  EXPECT_EQ(lines[0].args, (std::vector<int>{0, 0, 7, 0}));
  const auto polys = canvas.CallsOf("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  // Corners 1.5 to each side of the base (7, 0).
  EXPECT_EQ(polys[0].args, (std::vector<int>{10, 0, 7, 2, 7, -2}));
}

TEST_F(ViewFixture, ObroundJoinsTwoCirclesAlongItsLongerSide) {
  // The corners arrive in mixed order and are sorted first. The shorter side, 4, is the circles'
  // diameter, and the rectangle runs between their centres, x = 2 to 8.
  ViewObround(v, 10, 0, 0, 4);  // wider than high
  const auto ellipses = canvas.CallsOf("Ellipse");
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[0].args, (std::vector<int>{0, 0, 4, 4}));
  EXPECT_EQ(ellipses[1].args, (std::vector<int>{6, 0, 10, 4}));
  EXPECT_EQ(canvas.CallsOf("Rectangle")[0].args, (std::vector<int>{2, 0, 8, 4}));
}

TEST_F(ViewFixture, TextsNeverGetAFontOfSizeZero) {
  // At this scale the font size would round to 0, so it is raised to 1.
  v.Scale = 0.05;
  ViewText(v, 0, "A", 0, 0, 5, "Arial");
  ViewOverbarText(v, 0, "B", 0, 0, 5, "Arial");
  for (const auto& t : canvas.CallsOf("TextOut")) EXPECT_EQ(t.font.size, 1);
}

TEST_F(ViewFixture, TextIsWrittenTransparentAtItsAngleAndTheAngleReset) {
  v.Scale = 2.0;
  canvas.font.color = common::RGB(1, 2, 3);
  ViewText(v, 90, "Ab", 3, 4, 6, "Courier");
  const auto t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].args, (std::vector<int>{6, 8}));
  EXPECT_EQ(t[0].font.name, "Courier");
  // Size 6 at scale 2 gives font size 10, and 90 degrees becomes 900 because escapement counts
  // tenths of a degree.
  EXPECT_EQ(t[0].font.size, 10);
  EXPECT_EQ(t[0].font.escapement, 900);
  EXPECT_EQ(t[0].font.color, common::RGB(1, 2, 3));
  EXPECT_TRUE(t[0].transparentBackground);
  // Angle and background mode are put back after the call, so later text does not inherit them.
  EXPECT_EQ(canvas.font.escapement, 0);
  EXPECT_FALSE(canvas.transparentBackground);
}

TEST_F(ViewFixture, OverbarCoversOnlyTheCharactersBetweenTildes) {
  v.Scale = 1.0;
  canvas.font.color = common::RGB(0, 0, 200);
  ViewOverbarText(v, 0, "~Q~R", 10, 20, 6, "Arial");  // font size round(5) = 5
  const auto t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "QR");
  const auto bars = canvas.CallsOf("Line");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].args, (std::vector<int>{10, 20, 15, 20}));  // over Q only
  EXPECT_EQ(bars[0].pen.color, common::RGB(0, 0, 200));
  EXPECT_EQ(bars[0].pen.width, 0);  // half of 1, halves to even

  canvas.Clear();
  // At 90 degrees the text advances towards smaller Y: A takes 20 to 15 without a bar, B 15 to 10
  // and C 10 to 5.
  ViewOverbarText(v, 90, "A~BC", 10, 20, 6, "Arial");  // an unpaired '~' bars the rest, upwards
  const auto up = canvas.CallsOf("Line");
  ASSERT_EQ(up.size(), 2u);  // one stroke per barred character
  EXPECT_EQ(up[0].args, (std::vector<int>{10, 15, 10, 10}));
  EXPECT_EQ(up[1].args, (std::vector<int>{10, 10, 10, 5}));

  canvas.Clear();
  ViewOverbarText(v, 0, "QR", 10, 20, 6, "Arial");
  EXPECT_TRUE(canvas.CallsOf("Line").empty());
}

TEST(RemoveTildes, DropsEveryTilde) { EXPECT_EQ(RemoveTildes("~R~ST~"), "RST"); }

}  // namespace
}  // namespace libedit
