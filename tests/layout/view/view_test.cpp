/*
 * Draws through views onto a recording canvas and compares the calls it kept, with the pen, brush
 * and font held at that moment. A view is tied to a canvas first; its scale, origin and the mirror
 * option then decide where a world point lands, and the shape, arc and text checks all build on
 * that one transform. Options are reached through a pointer while drawing, so a test may switch
 * them between two calls on the same view. The text checks add a callback that notes which board
 * points were asked about, and the export checks derive a second view, with its own origin, from a
 * source view.
 */
#include "layout/view/view.h"

#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace layout {
namespace {

using common::RGB;
using platform::RecordingCanvas;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct ViewFixture {
  RecordingCanvas canvas{1000, 1000};
  TViewOptions options;
  TView view;
  // ViewInit draws nothing, so the call list starts empty and tests can count from zero. The view
  // points at this fixture's own canvas and options, so a copied fixture would still draw on the
  // original's.
  ViewFixture(int width, int height, double scale = 1.0, int ox = 0, int oy = 0) {
    ViewInit(view, &canvas, width, height);
    view.Options = &options;
    view.Scale = scale;
    view.OriginX = ox;
    view.OriginY = oy;
  }
  // The size check does not stop the test, so an empty vector is returned when no line was drawn;
  // indexing the first element would otherwise read past the end.
  std::vector<int> OnlyLine() {
    auto lines = canvas.CallsOf("Line");
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? std::vector<int>{} : lines[0].args;
  }
};

struct TransformCase {
  int width, height;
  double scale;
  int ox, oy;
  bool mirror;
  double x, y;
  int px, py;
};

// A pixel is (world - origin) * scale + size / 2, with X negated first when mirrored. For the 200
// x 100 view at scale 0.5 and origin (40, -20), point (100, 0) gives 60 * 0.5 + 100 = 130 and 20 *
// 0.5 + 50 = 60.
TEST(ViewTransform, WorldPointsLandOnRoundedPixelsHalvesToEven) {
  const TransformCase cases[] = {
      {101, 101, 1.0, 0, 0, false, 0, 0, 50, 50},      // 50.5 goes to the even 50
      {100, 100, 1.0, 0, 0, false, 0, 0, 50, 50},
      {103, 100, 1.0, 0, 0, false, 0, 0, 52, 50},      // 51.5 goes to 52
      {100, 100, 2.0, 0, 0, false, 0.25, 0.75, 50, 52},  // 50.5 -> 50, 51.5 -> 52
      {100, 100, 2.0, 0, 0, false, -0.25, -0.75, 50, 48},  // 49.5 -> 50, 48.5 -> 48
      {200, 100, 0.5, 40, -20, false, 100, 0, 130, 60},
      {100, 100, 1.0, 0, 0, true, 10, 5, 40, 55},      // mirrored: where (-10, 5) lands
      {100, 100, 1.0, 0, 0, false, -10, 5, 40, 55},
      {100, 100, 2.0, 5, 0, true, 10, 5, 20, 60},      // (-10 - 5) * 2 + 50; Y never mirrored
  };
  for (const auto& c : cases) {
    ViewFixture f(c.width, c.height, c.scale, c.ox, c.oy);
    f.options.Mirror = c.mirror;
    // A line of no length puts the same transformed point into both ends, so one call shows that
    // either end goes through the same rounding.
    ViewLine(f.view, c.x, c.y, c.x, c.y);
    EXPECT_THAT(f.OnlyLine(), ElementsAre(c.px, c.py, c.px, c.py))
        << "x " << c.x << " y " << c.y << " scale " << c.scale << " mirror " << c.mirror;
    // ViewPixelX and ViewPixelY must agree with what the drawing calls use, mirror included, or
    // positions computed with them would drift from the picture.
    EXPECT_EQ(ViewPixelX(f.view, c.x), c.px);
    EXPECT_EQ(ViewPixelY(f.view, c.y), c.py);
  }
}

TEST(ViewTransform, ViewWithoutOptionsDrawsUnmirrored) {
  RecordingCanvas canvas;
  TView v(&canvas, 100, 100);
  ViewLine(v, 10, 0, 20, 0);
  EXPECT_THAT(canvas.CallsOf("Line")[0].args, ElementsAre(60, 50, 70, 50));
}

TEST(ViewCreate, SetsSizeResetsOriginAndScaleAndFillsWhite) {
  RecordingCanvas canvas;
  TView v;
  // The origin, scale and pen start from other values, so the checks below can only pass if
  // ViewCreate resets them itself.
  v.OriginX = 7;
  v.Scale = 3.0;
  canvas.pen.color = RGB(1, 2, 3);
  ViewCreate(v, &canvas, 320, 200);
  EXPECT_EQ(v.Canvas, &canvas);
  EXPECT_EQ(v.Width, 320);
  EXPECT_EQ(v.Height, 200);
  EXPECT_EQ(v.OriginX, 0);
  EXPECT_EQ(v.Scale, 1.0);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].op, "Rectangle");
  EXPECT_THAT(canvas.calls[0].args, ElementsAre(0, 0, 320, 200));
  EXPECT_EQ(canvas.calls[0].pen.color, common::clWhite);
  EXPECT_EQ(canvas.calls[0].brush.color, common::clWhite);

  // ViewInit differs from ViewCreate in leaving the picture alone, and ViewDone drops the view's
  // canvas pointer.
  canvas.Clear();
  ViewInit(v, &canvas, 10, 10);
  EXPECT_TRUE(canvas.calls.empty());
  ViewDone(v);
  EXPECT_EQ(v.Canvas, nullptr);
}

TEST(ViewColours, SetRGBClampsAndLeavesTheFontAlone) {
  ViewFixture f(100, 100);
  f.canvas.font.color = RGB(9, 9, 9);
  ViewSetRGB(f.view, -5, 300, 128);
  EXPECT_EQ(f.canvas.pen.color, RGB(0, 255, 128));
  EXPECT_EQ(f.canvas.brush.color, RGB(0, 255, 128));
  EXPECT_EQ(f.canvas.font.color, RGB(9, 9, 9));
}

// Each channel becomes 255 - (255 - c) div 6. For 150 that is 255 - 105 div 6 = 255 - 17 = 238,
// and 0 ends at 255 - 42 = 213, so even black turns into a light grey.
TEST(ViewColours, FadingMovesFiveSixthsTowardsWhite) {
  const std::pair<common::TColor, common::TColor> cases[] = {
      {RGB(255, 0, 0), RGB(255, 213, 213)},
      {common::clWhite, common::clWhite},
      {common::clBlack, RGB(213, 213, 213)},
      {RGB(0, 0, 150), RGB(213, 213, 238)},
      {RGB(6, 7, 250), RGB(214, 214, 255)},  // 249 div 6 = 41, 248 div 6 = 41, 5 div 6 = 0
  };
  for (const auto& [c, faded] : cases) EXPECT_EQ(FadedColor(c), faded) << std::hex << c;

  ViewFixture f(100, 100);
  ViewSetColor(f.view, RGB(0, 0, 150));
  // Fading reaches the font as well as the pen and brush, unlike ViewSetRGB, which leaves the font
  // colour as it was.
  ViewFadeColor(f.view);
  EXPECT_EQ(f.canvas.pen.color, RGB(213, 213, 238));
  EXPECT_EQ(f.canvas.brush.color, RGB(213, 213, 238));
  EXPECT_EQ(f.canvas.font.color, RGB(213, 213, 238));
}

// The width is the scale rounded half to even and then raised to at least 1: 0.5 rounds to 0 and
// becomes 1, 2.5 stays at 2, 3.5 goes to 4.
TEST(ViewPen, ScaledWidthIsOneWorldUnitAtLeastOnePixel) {
  const std::pair<double, int> cases[] = {{0.5, 1}, {1.0, 1}, {1.6, 2}, {2.5, 2}, {2.6, 3},
                                          {3.5, 4}};
  for (const auto& [scale, width] : cases) {
    ViewFixture f(100, 100, scale);
    ViewScaledPenWidth(f.view);
    EXPECT_EQ(f.canvas.pen.width, width) << scale;
  }
}

TEST(ViewShapes, FrameEllipseRectAndPolygonUseTheTransformedCorners) {
  ViewFixture f(100, 100, 2.0);
  f.options.Mirror = true;
  ViewFrameRect(f.view, 1, 2, 5, 10);
  std::vector<int> lines;
  for (const auto& c : f.canvas.CallsOf("Line"))
    lines.insert(lines.end(), c.args.begin(), c.args.end());
  // Mirrored at scale 2, X 1 and 5 land on 48 and 40, Y 2 and 10 on 54 and 70. The four sides run
  // round from the first corner and close on it.
  EXPECT_THAT(lines, ElementsAreArray({48, 54, 40, 54, 40, 54, 40, 70, 40, 70, 48, 70, 48, 70,
                                       48, 54}));
  f.canvas.Clear();
  ViewRect(f.view, 1, 2, 5, 10);
  ViewEllipse(f.view, 1, 2, 5, 10);
  ViewEllipseFrame(f.view, 1, 2, 5, 10);
  ASSERT_EQ(f.canvas.calls.size(), 3u);
  // The corners are handed over in the order given, not sorted: after mirroring, the first X (48)
  // is greater than the second (40).
  EXPECT_THAT(f.canvas.calls[0].args, ElementsAre(48, 54, 40, 70));
  EXPECT_EQ(f.canvas.calls[1].op, "Ellipse");
  EXPECT_THAT(f.canvas.calls[1].args, ElementsAre(48, 54, 40, 70));
  // The whole outline: both radial points on the first corner.
  EXPECT_EQ(f.canvas.calls[2].op, "Arc");
  EXPECT_THAT(f.canvas.calls[2].args, ElementsAre(48, 54, 40, 70, 48, 54, 48, 54));
}

// The number passed is the index of the last point, not a count: 1 draws two points and 2 draws
// three. With -1 the call is still made, but with no points.
TEST(ViewShapes, PolylineMirrorsACopyAndStopsAtTheLastIndex) {
  ViewFixture f(100, 100);
  f.options.Mirror = true;
  const std::vector<TDPoint> pts = {{1, 1}, {2, 2}, {3, 3}};
  ViewPolyline(f.view, pts, 1);
  ViewPolygon(f.view, pts, 2);
  ViewPolygon(f.view, pts, 99);  // a count beyond the array draws what is there
  ViewPolyline(f.view, pts, -1);
  // Mirroring must work on a copy, because the caller's points are world data that later drawing
  // still needs unmirrored.
  EXPECT_EQ(pts[0].x, 1.0);
  ASSERT_EQ(f.canvas.calls.size(), 4u);
  EXPECT_THAT(f.canvas.calls[0].args, ElementsAre(49, 51, 48, 52));
  EXPECT_THAT(f.canvas.calls[1].args, ElementsAre(49, 51, 48, 52, 47, 53));
  EXPECT_THAT(f.canvas.calls[2].args, ElementsAre(49, 51, 48, 52, 47, 53));
  EXPECT_TRUE(f.canvas.calls[3].args.empty());
}

TEST(ViewShapes, ObroundIsTwoCirclesAndTheRectangleBetweenThem) {
  // A view of size 0 x 0 at scale 1 puts the origin on pixel (0, 0), so world and pixel numbers
  // are the same here.
  ViewFixture f(0, 0);
  // The corners come in reversed order and are sorted before the circles are placed. A square is
  // split like an upright shape, which gives the rectangle zero height at Y 5.
  ViewObround(f.view, 10, 10, 0, 0);  // square: the circles coincide, the rectangle is empty
  ASSERT_EQ(f.canvas.calls.size(), 3u);
  EXPECT_THAT(f.canvas.calls[0].args, ElementsAre(0, 0, 10, 10));
  EXPECT_THAT(f.canvas.calls[1].args, ElementsAre(0, 0, 10, 10));
  EXPECT_EQ(f.canvas.calls[2].op, "Rectangle");
  EXPECT_THAT(f.canvas.calls[2].args, ElementsAre(0, 5, 10, 5));

  f.canvas.Clear();
  // The circles take the shorter side, 10, as their diameter, and the rectangle starts and ends
  // half of it in from the outer edges: 0 + 5 to 20 - 5.
  ViewObround(f.view, 0, 0, 20, 10);  // lying
  EXPECT_THAT(f.canvas.calls[0].args, ElementsAre(0, 0, 10, 10));
  EXPECT_THAT(f.canvas.calls[1].args, ElementsAre(10, 0, 20, 10));
  EXPECT_THAT(f.canvas.calls[2].args, ElementsAre(5, 0, 15, 10));

  f.canvas.Clear();
  ViewObround(f.view, 0, 0, 10, 30);  // upright
  EXPECT_THAT(f.canvas.calls[0].args, ElementsAre(0, 0, 10, 10));
  EXPECT_THAT(f.canvas.calls[1].args, ElementsAre(0, 20, 10, 30));
  EXPECT_THAT(f.canvas.calls[2].args, ElementsAre(0, 5, 10, 25));
}

// The snap applies when the horizontal and vertical distances differ by one pixel. The moved
// coordinate keeps its sign, so (-10, 11) becomes (-11, 11), and the line is drawn from the second
// point back to the first.
TEST(ViewLine45, SecondPointSnapsOnePixelOntoTheDiagonal) {
  struct Case {
    int mode;
    double x2, y2;
    std::vector<int> drawn;
  };
  const Case cases[] = {
      {1, 10, 11, {11, 11, 0, 0}},  // X moves to the diagonal, drawn from the moved end
      {1, 10, 13, {10, 13, 0, 0}},  // two pixels off: left alone
      {1, 10, 10, {10, 10, 0, 0}},
      {2, 11, 10, {11, 11, 0, 0}},  // other modes move Y
      {1, -10, 11, {-11, 11, 0, 0}},
      {1, 10, 0, {10, 0, 0, 0}},    // horizontal: nothing near
  };
  for (const auto& c : cases) {
    ViewFixture f(0, 0);
    ViewLine45(f.view, c.mode, 0, 0, c.x2, c.y2);
    EXPECT_EQ(f.OnlyLine(), c.drawn) << c.mode << " " << c.x2 << "," << c.y2;
  }
}

TEST(ViewArc3, ArcRunsCounterClockwiseThroughTheMiddlePoint) {
  // Mirroring turns (100, 0) into (-100, 0) and so reverses the order of the points on the screen.
  // The start and end must be exchanged to match, or the arc would run over the top half instead.
  for (bool mirror : {false, true}) {
    ViewFixture f(1000, 1000);
    f.options.Mirror = mirror;
    // (100, 0) -> (0, 100) -> (-100, 0): through the bottom of the screen.
    ViewArc3(f.view, {100, 0}, {0, 100}, {-100, 0});
    auto arcs = f.canvas.CallsOf("Arc");
    ASSERT_EQ(arcs.size(), 1u);
    // Counter-clockwise on the screen from the left point passes the bottom: the left end
    // starts the arc whichever way the points are given.
    EXPECT_THAT(arcs[0].args, ElementsAre(400, 400, 600, 600, 400, 500, 600, 500))
        << "mirror " << mirror;
  }
  // The same three points in reverse order describe the same curve, so the recorded call has to be
  // identical.
  ViewFixture f(1000, 1000);
  ViewArc3(f.view, {-100, 0}, {0, 100}, {100, 0});
  EXPECT_THAT(f.canvas.CallsOf("Arc")[0].args, ElementsAre(400, 400, 600, 600, 400, 500, 600, 500));
}

// Past a limit on the pixel radius the arc is replaced by straight lines from the first point to
// the middle one and on to the last. The same points stay an arc at 2800 pixels and become chords
// at 4000.
TEST(ViewArc3, HugeRadiusBecomesTwoChords) {
  ViewFixture f(1000, 1000, 2.0);  // radius 2000 world units = 4000 pixels
  ViewArc3(f.view, {2000, 0}, {0, 2000}, {-2000, 0});
  EXPECT_TRUE(f.canvas.CallsOf("Arc").empty());
  auto lines = f.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0].args, ElementsAre(4500, 500, 500, 4500));
  EXPECT_THAT(lines[1].args, ElementsAre(500, 4500, -3500, 500));

  // Chords keep the order of the points when mirrored, since a line has no turning direction to
  // preserve: the first one now starts at -2000 * 2 + 500 = -3500.
  ViewFixture m(1000, 1000, 2.0);
  m.options.Mirror = true;
  ViewArc3(m.view, {2000, 0}, {0, 2000}, {-2000, 0});
  EXPECT_THAT(m.canvas.CallsOf("Line")[0].args, ElementsAre(-3500, 500, 500, 4500));

  ViewFixture g(1000, 1000, 1.4);  // 2800 pixels: still an arc
  ViewArc3(g.view, {2000, 0}, {0, 2000}, {-2000, 0});
  EXPECT_EQ(g.canvas.CallsOf("Arc").size(), 1u);
}

// No circle passes through three points on a line, so what matters is that a finite arc comes out.
// The centre lands on pixel 515, which gives a box from 500 to 530; the end point stays at pixel
// 520, inside that box.
TEST(ViewArc3, ShortCollinearPointsKeepTheCentreOnTheirLine) {
  ViewFixture f(1000, 1000, 10.0);
  ViewArc3(f.view, {0, 0}, {1, 0}, {2, 0});
  auto arcs = f.canvas.CallsOf("Arc");
  ASSERT_EQ(arcs.size(), 1u);
  // Centre (1.5, 0) after the guard pulled its far Y back to P1's; radius 15 pixels.
  EXPECT_THAT(arcs[0].args, ElementsAre(500, 485, 530, 515, 500, 500, 520, 500));
}

// The callback captures this fixture, so the fixture must stay where it was built. It reads
// `inside` when called, which lets a test change the answer after construction.
struct TextFixture : ViewFixture {
  std::vector<std::pair<double, double>> asked;
  bool inside = true;
  TextFixture(double scale) : ViewFixture(200, 100, scale) {
    options.IsInsideBoard = [this](double x, double y) {
      asked.emplace_back(x, y);
      return inside;
    };
  }
};

TEST(ViewText, ScreenFontSizeFollowsTheScaleAndIsAtLeastOne) {
  const struct {
    double size, scale;
    int font;
  } cases[] = {{5, 0.2, 1}, {5, 0.1, 1}, {10, 2.4, 20}, {3, 1.0, 2}, {9, 1.0, 8}};
  for (const auto& c : cases) {
    TextFixture f(c.scale);
    ViewText(f.view, 0, "A", 0, 0, c.size);
    EXPECT_EQ(f.canvas.CallsOf("TextOut")[0].font.size, c.font) << c.size << " @ " << c.scale;
  }
}

TEST(ViewText, PrintedSizeIsInPointsTimesTheActivePrintFactor) {
  const struct {
    bool active;
    double factor, size;
    int font;
  } cases[] = {{true, 0.5, 5, 2}, {true, 2.0, 5, 10}, {false, 0.5, 5, 5}, {false, 1.0, 4.5, 4}};
  for (const auto& c : cases) {
    TextFixture f(3.0);
    f.options.IsPrinting = true;
    f.options.PrintFactorActive = c.active;
    f.options.PrintFactor = c.factor;
    ViewText(f.view, 90, "A", 0, 0, c.size);
    auto t = f.canvas.CallsOf("TextOut")[0];
    EXPECT_EQ(t.font.size, c.font);
    EXPECT_EQ(t.brush.color, common::clWhite);
    EXPECT_TRUE(f.asked.empty());  // no grey background on paper
  }
}

TEST(ViewText, TurnedTextIsDrawnTransparentAndTheStateRestored) {
  TextFixture f(1.2);
  f.canvas.font.escapement = 0;
  ViewText(f.view, 270, "Ab", 10, 5, 5);
  // Escapement is in tenths of a degree, so 270 becomes 2700. The recorded call shows the state
  // during drawing; the canvas itself shows what is left afterwards, where the angle and
  // transparency are back but the font size stays at 5.
  auto t = f.canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "Ab");
  EXPECT_THAT(t[0].args, ElementsAre(112, 56));
  EXPECT_EQ(t[0].font.escapement, 2700);
  EXPECT_TRUE(t[0].transparentBackground);
  EXPECT_EQ(f.canvas.font.escapement, 0);
  EXPECT_FALSE(f.canvas.transparentBackground);
  EXPECT_EQ(f.canvas.font.size, 5);
}

TEST(ViewText, BackgroundIsGreyWhereTheTextBoxCentreLiesOnTheBoard) {
  // "abc" at 5 points and scale 1.2: 15 x 10 pixels, 12.5 x 8.33 world units.
  const double w = 12.5, h = 10 / 1.2;
  // The box hangs from the reference point and turns with the text. At 90 degrees the text runs up
  // the screen, so its width is taken from Y and its height added to X.
  const struct {
    int angle;
    double cx, cy;
  } cases[] = {{0, 10 + w / 2, 5 + h / 2},
               {90, 10 + h / 2, 5 - w / 2},
               {180, 10 - w / 2, 5 - h / 2},
               {270, 10 - h / 2, 5 + w / 2}};
  for (const auto& c : cases) {
    TextFixture f(1.2);
    ViewText(f.view, c.angle, "abc", 10, 5, 5);
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_NEAR(f.asked[0].first, c.cx, 1e-9) << c.angle;
    EXPECT_NEAR(f.asked[0].second, c.cy, 1e-9) << c.angle;
    EXPECT_EQ(f.canvas.brush.color, RGB(240, 240, 240));
  }
  TextFixture outside(1.2);
  outside.inside = false;
  ViewText(outside.view, 0, "abc", 10, 5, 5);
  EXPECT_EQ(outside.canvas.brush.color, common::clWhite);

  TextFixture preview(1.2);
  // Preview drawing keeps the white background even though the callback would answer that the
  // point is on the board.
  preview.options.PreviewDrawing = true;
  ViewText(preview.view, 0, "abc", 10, 5, 5);
  EXPECT_EQ(preview.canvas.brush.color, common::clWhite);

  TextFixture odd(1.2);  // other angles leave the brush as it was
  odd.canvas.brush.color = RGB(1, 2, 3);
  ViewText(odd.view, 45, "abc", 10, 5, 5);
  EXPECT_EQ(odd.canvas.brush.color, RGB(1, 2, 3));
  EXPECT_EQ(odd.canvas.CallsOf("TextOut")[0].font.escapement, 450);
}

// Glyphs stay readable, so the box moves to the other side of the mirrored reference point: 88 -
// 15 = 73 at 0 degrees, 88 - 10 = 78 at 90, 88 + 15 = 103 at 180 and 88 + 10 = 98 at 270.
TEST(ViewText, MirrorMovesTheWholeBoxNotTheGlyphs) {
  // Reference point (10, 5) mirrors to pixel 100 - 12 = 88; "abc" is 15 wide, 10 high.
  const std::pair<int, int> cases[] = {{0, 73}, {90, 78}, {180, 103}, {270, 98}};
  for (const auto& [angle, px] : cases) {
    TextFixture f(1.2);
    f.options.Mirror = true;
    ViewText(f.view, angle, "abc", 10, 5, 5);
    auto t = f.canvas.CallsOf("TextOut");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_THAT(t[0].args, ElementsAre(px, 56)) << angle;
    EXPECT_EQ(t[0].font.escapement, angle * 10);
  }
  // An angle outside the four right angles is not drawn at all when mirrored, though it is drawn
  // when unmirrored, and the font angle is left at 0.
  TextFixture f(1.2);
  f.options.Mirror = true;
  ViewText(f.view, 45, "abc", 10, 5, 5);
  EXPECT_TRUE(f.canvas.CallsOf("TextOut").empty());
  EXPECT_EQ(f.canvas.font.escapement, 0);
}

// The arguments are a centre and its reach to either side. 80 - 10 = 70 just touches the right
// edge and counts as visible, while 80 - 9.9 = 70.1 does not.
TEST(ViewSpanVisible, SpanTouchingTheEdgeIsVisible) {
  ViewFixture f(100, 60, 1.0, 20, 0);  // x from -30 to 70, y from -30 to 30
  EXPECT_TRUE(ViewSpanVisibleX(f.view, 80, 10));
  EXPECT_FALSE(ViewSpanVisibleX(f.view, 80, 9.9));
  EXPECT_TRUE(ViewSpanVisibleX(f.view, -40, 10));
  EXPECT_FALSE(ViewSpanVisibleX(f.view, -40, 9.9));
  EXPECT_TRUE(ViewSpanVisibleY(f.view, 40, 10));
  EXPECT_FALSE(ViewSpanVisibleY(f.view, -40, 9.9));
  f.options.Mirror = true;  // x is negated first, y is not
  EXPECT_FALSE(ViewSpanVisibleX(f.view, 80, 10));
  EXPECT_TRUE(ViewSpanVisibleX(f.view, -80, 10));
  EXPECT_TRUE(ViewSpanVisibleY(f.view, 40, 10));
}

TEST(ExportView, CentresOnTheExtentsAndNegatesXWhenMirrored) {
  RecordingCanvas canvas;
  TViewOptions options;
  TView source(&canvas, 200, 100, &options);
  source.Scale = 2.0;
  TDesignExtents ext{-8.0, 1.0, 29.0, 4.0};  // MinX, MinY, MaxX, MaxY

  TExportView e;
  // The X range grows by 2 at both ends and the Y range by 1. Their middles, 10.5 and 2.5, become
  // the origin after rounding, while the stored limits stay unrounded.
  ExportViewCreate(e, source, false, 2.0, 1.0, ext);  // grown to -10..31, 0..5
  EXPECT_EQ(e.View.Canvas, &canvas);
  EXPECT_EQ(e.View.Scale, 2.0);
  EXPECT_EQ(e.View.OriginX, 10);  // 10.5 to even
  EXPECT_EQ(e.View.OriginY, 2);   // 2.5 to even
  EXPECT_EQ(e.MinX, -10.0);
  EXPECT_EQ(e.MaxX, 31.0);
  EXPECT_EQ(e.MinY, 0.0);
  EXPECT_EQ(e.MaxY, 5.0);

  TExportView m;
  ExportViewCreate(m, source, true, 2.0, 1.0, ext);
  EXPECT_EQ(m.View.OriginX, -10);
  ExportViewLine(m, 5, 2, 10, 2);
  // -5 - (-10) = 5 units right of the centre: pixel 110.
  EXPECT_THAT(canvas.CallsOf("Line")[0].args, ElementsAre(110, 50, 100, 50));

  // The main window's mirror applies on top: the two cancel.
  canvas.Clear();
  // The export view shares the source's options pointer, so this switch reaches it after creation.
  // X 5 is negated twice and lands at (5 + 10) * 2 + 100 = 130, because the origin stays at -10.
  options.Mirror = true;
  ExportViewLine(m, 5, 2, 10, 2);
  EXPECT_THAT(canvas.CallsOf("Line")[0].args, ElementsAre(130, 50, 140, 50));

  canvas.Clear();
  options.Mirror = false;
  const std::vector<TDPoint> pts = {{-10, 2}, {-15, 2}};
  ExportViewPolygon(m, pts, 1);
  EXPECT_EQ(pts[0].x, -10.0);
  EXPECT_THAT(canvas.CallsOf("Polygon")[0].args, ElementsAre(140, 50, 150, 50));

  // The width is only rounded half to even and not multiplied by the view's scale of 2: 2.5 gives
  // 2, not 5.
  ExportViewPenWidth(m, 2.5);
  EXPECT_EQ(canvas.pen.width, 2);
  ExportViewPenWidth(m, 3.5);
  EXPECT_EQ(canvas.pen.width, 4);
}

}  // namespace
}  // namespace layout
