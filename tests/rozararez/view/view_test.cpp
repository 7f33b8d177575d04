#include "rozararez/view/view.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace rozararez {
namespace {

using common::RGB;
using platform::RecordingCanvas;
using ::testing::ElementsAre;

struct ViewFixture {
  RecordingCanvas canvas{1000, 1000};
  TViewOptions options;
  TView view;
  explicit ViewFixture(double scale = 1.0, int cx = 0, int cy = 0, int sx = 0, int sy = 0) {
    view.Canvas = &canvas;
    view.Options = &options;
    view.Scale = scale;
    view.CentreX = cx;
    view.CentreY = cy;
    view.OriginX = sx;
    view.OriginY = sy;
  }
};

struct TransformCase {
  double scale;
  int cx, cy, sx, sy;
  double x, y;
  int px, py;          // lines, boxes, polygons: centre + round(scaled offset)
  int latePx, latePy;  // arcs and texts: round(scaled offset + centre)
};

TEST(ViewTransform, PrimitivesRoundBeforeAddingTheCentreArcsAndTextsAfter) {
  const TransformCase cases[] = {
      {1.0, 50, 50, 0, 0, 0.5, 1.5, 50, 52, 50, 52},         // even centre: both agree
      {1.0, 51, 51, 0, 0, 0.5, 0.5, 51, 51, 52, 52},         // 51 + round(0.5) vs round(51.5)
      {2.0, 100, 80, 10, -5, 10.25, -5.75, 100, 78, 100, 78},
      {2.0, 101, 81, 10, -5, 10.25, -5.75, 101, 79, 102, 80},  // 101 + 0 vs 102; 81 - 2 vs 80
      {0.5, 0, 0, 100, 200, 300, 100, 100, -50, 100, -50},
  };
  for (const auto& c : cases) {
    ViewFixture f(c.scale, c.cx, c.cy, c.sx, c.sy);
    EXPECT_EQ(ViewPixelX(f.view, c.x), c.px);
    EXPECT_EQ(ViewPixelY(f.view, c.y), c.py);
    ViewLine(f.view, c.x, c.y, c.x + 100, c.y);
    ViewText(f.view, 0, "T", c.x, c.y, 5);
    const auto line = f.canvas.CallsOf("Line");
    const auto text = f.canvas.CallsOf("TextOut");
    ASSERT_EQ(line.size(), 1u);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(line[0].args[0], c.px) << c.cx << " " << c.x;
    EXPECT_EQ(line[0].args[1], c.py) << c.cy << " " << c.y;
    EXPECT_THAT(text[0].args, ElementsAre(c.latePx, c.latePy)) << c.cx << " " << c.x;
    // The mouse handlers' inverse is exact on whole pixels.
    EXPECT_DOUBLE_EQ(ViewWorldX(f.view, c.px), (c.px - c.cx) / c.scale + c.sx);
    EXPECT_DOUBLE_EQ(ViewWorldY(f.view, c.py), (c.py - c.cy) / c.scale + c.sy);
  }
}

TEST(ViewCreate, ClearsTheMainImageOnlyAboveCentreX100) {
  struct Case { int centreX; bool cleared; };
  for (const Case c : {Case{100, false}, Case{101, true}, Case{30, false}, Case{400, true}}) {
    RecordingCanvas cell(60, 40);  // a small canvas: the rectangle is still the main image's
    TViewOptions options;
    options.ImageWidth = 640;
    options.ImageHeight = 480;
    cell.pen.color = RGB(1, 2, 3);
    const TView v = ViewCreate(&cell, c.centreX, 20, &options);
    EXPECT_EQ(v.Canvas, &cell);
    EXPECT_EQ(v.Scale, 1.0);
    EXPECT_EQ(v.CentreX, c.centreX);
    EXPECT_EQ(v.CentreY, 20);
    EXPECT_EQ(v.OriginX, 0);
    EXPECT_EQ(v.OriginY, 0);
    const auto rects = cell.CallsOf("Rectangle");
    if (!c.cleared) {
      EXPECT_TRUE(cell.calls.empty()) << c.centreX;
      continue;
    }
    ASSERT_EQ(rects.size(), 1u) << c.centreX;
    EXPECT_THAT(rects[0].args, ElementsAre(0, 0, 640, 480));
    EXPECT_EQ(rects[0].pen.color, common::clWhite);
    EXPECT_EQ(rects[0].brush.color, common::clWhite);
  }
}

TEST(ViewPens, WidthsFollowTheScaleHalvesToEven) {
  enum Kind { Scaled, Thin, Wide };
  struct Case { Kind kind; double scale; int width; };
  const Case cases[] = {
      {Scaled, 0.5, 1}, {Scaled, 1.0, 1}, {Scaled, 2.5, 2}, {Scaled, 3.5, 4},
      {Thin, 1.0, 1},   {Thin, 2.0, 1},   {Thin, 3.0, 1},   {Thin, 4.5, 2},   {Thin, 7.5, 2},
      {Wide, 0.5, 2},   {Wide, 1.0, 2},   {Wide, 3.0, 6},
  };
  for (const auto& c : cases) {
    ViewFixture f(c.scale);
    f.canvas.pen.width = 99;
    if (c.kind == Scaled) ViewScaledPenWidth(f.view);
    if (c.kind == Thin) ViewThinPenWidth(f.view);
    if (c.kind == Wide) ViewWidePenWidth(f.view);
    EXPECT_EQ(f.canvas.pen.width, c.width) << c.kind << " at " << c.scale;
  }
}

TEST(ViewColours, SetPenAndBrushTogetherClampingEachChannel) {
  ViewFixture f;
  ViewSetRGB(f.view, 300, -5, 128);
  EXPECT_EQ(f.canvas.pen.color, RGB(255, 0, 128));
  EXPECT_EQ(f.canvas.brush.color, RGB(255, 0, 128));
  ViewSetColor(f.view, RGB(1, 2, 3));
  EXPECT_EQ(f.canvas.pen.color, RGB(1, 2, 3));
  EXPECT_EQ(f.canvas.brush.color, RGB(1, 2, 3));
}

TEST(ViewShapes, FrameEllipseAndPolylineReachTheCanvasAsThePrimitivesSay) {
  ViewFixture f(2.0, 10, 20);
  ViewFrameRect(f.view, 0, 0, 5, 4);
  const auto lines = f.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lines[0].args, ElementsAre(10, 20, 20, 20));
  EXPECT_THAT(lines[1].args, ElementsAre(20, 20, 20, 28));
  EXPECT_THAT(lines[2].args, ElementsAre(20, 28, 10, 28));
  EXPECT_THAT(lines[3].args, ElementsAre(10, 28, 10, 20));

  f.canvas.Clear();
  ViewEllipseFrame(f.view, 0, 0, 5, 4);
  const auto arcs = f.canvas.CallsOf("Arc");
  ASSERT_EQ(arcs.size(), 1u);  // equal radials at device (0, 0): the whole ellipse, unfilled
  EXPECT_THAT(arcs[0].args, ElementsAre(10, 20, 20, 28, 0, 0, 0, 0));

  f.canvas.Clear();
  const std::vector<TDPoint> pts = {{0, 0}, {1, 1}, {2, 0}};
  ViewPolyline(f.view, pts, 1);
  ViewPolygon(f.view, pts, 7);  // past the end: the whole list
  EXPECT_THAT(f.canvas.CallsOf("Polyline")[0].args, ElementsAre(10, 20, 12, 22));
  EXPECT_THAT(f.canvas.CallsOf("Polygon")[0].args, ElementsAre(10, 20, 12, 22, 14, 20));
}

TEST(ViewObround, CirclesAtTheEndsOfTheLongSideJoinedByABox) {
  struct Case { double x1, y1, x2, y2; std::vector<int> e1, e2, rect; };
  const Case cases[] = {
      {0, 10, 4, 0, {0, 0, 4, 4}, {0, 6, 4, 10}, {0, 2, 4, 8}},     // tall, corners swapped
      {0, 0, 10, 4, {0, 0, 4, 4}, {6, 0, 10, 4}, {2, 0, 8, 4}},     // wide
      {0, 0, 4, 4, {0, 0, 4, 4}, {0, 0, 4, 4}, {0, 2, 4, 2}},       // square counts as tall
  };
  for (const auto& c : cases) {
    ViewFixture f;
    ViewObround(f.view, c.x1, c.y1, c.x2, c.y2);
    const auto ellipses = f.canvas.CallsOf("Ellipse");
    const auto rects = f.canvas.CallsOf("Rectangle");
    ASSERT_EQ(ellipses.size(), 2u);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(ellipses[0].args, c.e1);
    EXPECT_EQ(ellipses[1].args, c.e2);
    EXPECT_EQ(rects[0].args, c.rect);
  }
}

TEST(ViewArrow, ThinShaftToTheHeadBaseFilledHeadThenTheScaledPen) {
  ViewFixture f(2.0);
  ViewArrow(f.view, 0, 0, 10, 0, 4);
  const auto lines = f.canvas.CallsOf("Line");
  const auto heads = f.canvas.CallsOf("Polygon");
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_THAT(lines[0].args, ElementsAre(0, 0, 12, 0));
  EXPECT_EQ(lines[0].pen.width, 1);
  EXPECT_THAT(heads[0].args, ElementsAre(20, 0, 12, 4, 12, -4));
  EXPECT_EQ(f.canvas.pen.width, 2);  // left at the scaled width, not the width it had

  // Tail on tip: the length counts as 0.1 and the direction as none, so all collapses on the tip.
  f.canvas.Clear();
  ViewArrow(f.view, 5, 5, 5, 5, 4);
  EXPECT_THAT(f.canvas.CallsOf("Line")[0].args, ElementsAre(10, 10, 10, 10));
  EXPECT_THAT(f.canvas.CallsOf("Polygon")[0].args, ElementsAre(10, 10, 10, 10, 10, 10));
}

TEST(ViewArc3, CollinearPointsGiveTheTwoChords) {
  ViewFixture f(1.0, 100, 100);
  ViewArc3(f.view, {0, 0}, {10, 0}, {20, 0});
  EXPECT_TRUE(f.canvas.CallsOf("Arc").empty());
  const auto lines = f.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0].args, ElementsAre(100, 100, 110, 100));
  EXPECT_THAT(lines[1].args, ElementsAre(110, 100, 120, 100));
}

TEST(ViewArc3, AShortFlatArcWithAFarCentreTakesP1sCoordinate) {
  // The true centre lies about 20000 units below the chord: the radius would give two chords.
  // Under 10 units of chord the far axis is pulled in to P1's, leaving a circle of radius 2.
  ViewFixture f(10.0);
  ViewArc3(f.view, {0, 0}, {2, 0.0001}, {4, 0});
  EXPECT_TRUE(f.canvas.CallsOf("Line").empty());
  const auto arcs = f.canvas.CallsOf("Arc");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_THAT(std::vector<int>(arcs[0].args.begin(), arcs[0].args.begin() + 4),
              ElementsAre(0, -20, 40, 20));
}

TEST(ViewArc3, TheCanvasArcStartsAtTheEndThatRunsCounterClockwiseThroughTheMiddle) {
  // On the screen (y down) counter-clockwise from the right point passes over the top.
  struct Case { double x1, y2, x3; int fromX, toX; };
  const Case cases[] = {
      {-10, -10, 10, 110, 90},  // upper half, P1 left: from P3 to P1
      {10, -10, -10, 110, 90},  // upper half, P1 right: from P1 to P3
      {-10, 10, 10, 90, 110},   // lower half, P1 left: from P1 to P3
      {10, 10, -10, 90, 110},   // lower half, P1 right: from P3 to P1
  };
  for (const auto& c : cases) {
    ViewFixture f(1.0, 100, 100);
    ViewArc3(f.view, {c.x1, 0}, {0, c.y2}, {c.x3, 0});
    const auto arcs = f.canvas.CallsOf("Arc");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_THAT(arcs[0].args, ElementsAre(90, 90, 110, 110, c.fromX, 100, c.toX, 100))
        << c.x1 << " " << c.y2;
  }
}

TEST(ViewText, SizesOnScreenInPrintAndInScaledPrint) {
  struct Case { bool printing, scaledPrint; double factor, scale, size; int points; };
  const Case cases[] = {
      {false, false, 1.0, 2.0, 10.0, 17},  // 16.67
      {false, false, 1.0, 2.0, 0.9, 2},    // 1.5 to the even 2
      {false, false, 1.0, 0.2, 3.0, 1},    // 0.5 rounds to 0: at least 1 on screen
      {false, true, 3.0, 2.0, 10.0, 17},   // the print flags mean nothing on screen
      {true, false, 3.0, 2.0, 10.0, 10},   // printing: the size itself, whatever the scale
      {true, false, 1.0, 2.0, 2.5, 2},
      {true, true, 0.45, 2.0, 10.0, 4},    // 4.5 to the even 4
      {true, true, 1.5, 2.0, 3.0, 4},
  };
  for (const auto& c : cases) {
    ViewFixture f(c.scale);
    f.options.IsPrinting = c.printing;
    f.options.PrintFactorActive = c.scaledPrint;
    f.options.PrintFactor = c.factor;
    EXPECT_EQ(ViewTextSize(f.view, c.size), c.points) << c.size << " at " << c.scale;
    ViewText(f.view, 0, "A", 0, 0, c.size);
    EXPECT_EQ(f.canvas.CallsOf("TextOut")[0].font.size, c.points);
  }
}

TEST(ViewText, TurnedNinetyDegreesTransparentThenEverythingRestored) {
  ViewFixture f(1.0, 100, 100);
  f.canvas.brush.color = RGB(9, 9, 9);
  f.canvas.font.color = RGB(200, 0, 0);
  ViewText(f.view, 90, "Текст", 10, 20, 12);
  const auto texts = f.canvas.CallsOf("TextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Текст");
  EXPECT_THAT(texts[0].args, ElementsAre(110, 120));
  EXPECT_EQ(texts[0].font.escapement, 900);
  EXPECT_EQ(texts[0].font.color, RGB(200, 0, 0));
  EXPECT_EQ(texts[0].brush.color, common::clWhite);
  EXPECT_TRUE(texts[0].transparentBackground);
  EXPECT_EQ(f.canvas.font.escapement, 0);
  EXPECT_FALSE(f.canvas.transparentBackground);
}

TEST(ViewOverbarText, TildesSwitchTheBarWhichRunsAlongTheTopOfTheOverlinedCharacters) {
  // Recording canvas: a character is font.size pixels wide. Scale 1.2 makes size 10 ten points.
  struct Case {
    int angle;
    const char* text;
    const char* shown;
    std::vector<std::vector<int>> bars;
  };
  const Case cases[] = {
      {0, "~A~B", "AB", {{100, 50, 110, 50}}},
      {90, "~A~B", "AB", {{100, 50, 100, 40}}},
      {0, "A~BC", "ABC", {{110, 50, 120, 50}, {120, 50, 130, 50}}},  // open bar to the end
      {0, "~АБ~В", "АБВ", {{100, 50, 110, 50}, {110, 50, 120, 50}}},  // one bar per character
      {0, "~~", "", {}},
  };
  for (const auto& c : cases) {
    ViewFixture f(1.2, 100, 50);
    f.options.TextFontName = "Courier";
    f.canvas.font.color = RGB(0, 0, 200);
    ViewOverbarText(f.view, c.angle, c.text, 0, 0, 10);
    const auto texts = f.canvas.CallsOf("TextOut");
    if (*c.shown == '\0') {
      EXPECT_TRUE(f.canvas.calls.empty()) << c.text;  // nothing shown, no bar
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << c.text;
    EXPECT_EQ(texts[0].text, c.shown);
    EXPECT_THAT(texts[0].args, ElementsAre(100, 50));
    EXPECT_EQ(texts[0].font.name, "Courier");
    EXPECT_EQ(texts[0].font.size, 10);
    EXPECT_EQ(texts[0].font.escapement, c.angle * 10);
    EXPECT_EQ(texts[0].pen.color, common::clWhite);
    std::vector<std::vector<int>> bars;
    for (const auto& l : f.canvas.CallsOf("Line")) {
      bars.push_back(l.args);
      EXPECT_EQ(l.pen.color, RGB(0, 0, 200));
      EXPECT_EQ(l.pen.width, 0);  // half the scaled pen: round(1 / 2) = 0, drawn 1 pixel wide
    }
    EXPECT_EQ(bars, c.bars) << c.text;
    EXPECT_EQ(f.canvas.font.escapement, 0);
    EXPECT_FALSE(f.canvas.transparentBackground);
  }
}

TEST(ViewSpanVisible, SpansOverlappingTheVisibleWorldCount) {
  // Scroll 100, centre 50 at scale 2: world 75 .. 125 is visible on both axes.
  struct Case { double v, r; bool visible; };
  const Case cases[] = {{70, 4, false}, {70, 5, true}, {100, 0, true},
                        {130, 5, true}, {130.5, 5, false}, {0, 200, true}};
  for (const auto& c : cases) {
    ViewFixture f(2.0, 50, 50, 100, 100);
    EXPECT_EQ(ViewSpanVisibleX(f.view, c.v, c.r), c.visible) << c.v << " " << c.r;
    EXPECT_EQ(ViewSpanVisibleY(f.view, c.v, c.r), c.visible) << c.v << " " << c.r;
  }
}

}  // namespace
}  // namespace rozararez
