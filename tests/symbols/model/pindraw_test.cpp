/*
 * Checks the geometry, pens and side effects of drawing pins, shapes, parts and thumbnails. Most
 * tests draw on a RecordingCanvas, which keeps calls with their integer arguments, pen, brush and
 * font, so the expected pixels can be worked out by hand from the view's scale and centre. Several
 * drawing calls also write to the model, such as a default pin length or a missing pin number, and
 * the tests read those fields back. The last test paints on real images through Qt, because it
 * compares pixels and not calls.
 */
#include "symbols/model/pindraw.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "tests/support/grid_dots.h"
#include "tests/support/qt_environment.h"
#include "symbols/model/component.h"

namespace symbols {
namespace {

using common::TDPoint;
using platform::RecordingCanvas;

// One row of the mark table. Each inner list of points is one stroke of joined lines, so a closed
// outline repeats its first point at the end.
struct MarkCase {
  const char* name;
  // The orientation tells which way the pin runs from its body point: 0 left, 1 up, 2 right, 3
  // down.
  int type, orientation;
  MarkPen pen;
  std::vector<std::vector<TDPoint>> lines;
};

// Offsets from the body point; Y grows downwards.
const MarkCase kMarkCases[] = {
    {"None", 0, 2, MarkPen::OnePixel, {}},
    {"Polarity In, pin up", 2, 1, MarkPen::Pin, {{{0, 0}, {1.5, -2.5}, {0, -2.5}}}},
    {"Polarity Out, pin right", 3, 2, MarkPen::Pin, {{{0, 0}, {0, 1.5}, {2.5, 0}}}},
    {"Open, pin down", 5, 3, MarkPen::Thin,
     {{{0, -1.49}, {-1.51, -3}, {0, -4.51}, {1.51, -3}, {0, -1.49}}}},
    {"Open High, pin right: bar stays on top", 6, 2, MarkPen::Thin,
     {{{-1.49, 0}, {-3, 1.51}, {-4.51, 0}, {-3, -1.51}, {-1.49, 0}},
      {{-1.49, -1.51}, {-4.51, -1.51}}}},
    {"Open High, pin up", 6, 1, MarkPen::Thin,
     {{{0, 1.49}, {1.51, 3}, {0, 4.51}, {-1.51, 3}, {0, 1.49}}, {{-1.51, 1.49}, {1.51, 1.49}}}},
    {"Open Low, pin up", 7, 1, MarkPen::Thin,
     {{{0, 1.49}, {1.51, 3}, {0, 4.51}, {-1.51, 3}, {0, 1.49}}, {{-1.51, 4.51}, {1.51, 4.51}}}},
    {"Open High, pin down", 6, 3, MarkPen::Thin,
     {{{0, -1.49}, {-1.51, -3}, {0, -4.51}, {1.51, -3}, {0, -1.49}},
      {{-1.51, -4.51}, {1.51, -4.51}}}},
    {"Open Low, pin down", 7, 3, MarkPen::Thin,
     {{{0, -1.49}, {-1.51, -3}, {0, -4.51}, {1.51, -3}, {0, -1.49}},
      {{-1.51, -1.49}, {1.51, -1.49}}}},
    {"3 State, pin left", 8, 0, MarkPen::Thin,
     {{{1.49, -1.01}, {4.52, -1.01}, {3, 1.01}, {1.49, -1.01}}}},
    {"3 State, pin right: mirrored, still pointing down", 8, 2, MarkPen::Thin,
     {{{-1.49, -1.01}, {-4.52, -1.01}, {-3, 1.01}, {-1.49, -1.01}}}},
    {"3 State, pin up: turned", 8, 1, MarkPen::Thin,
     {{{1.01, 1.49}, {1.01, 4.52}, {-1.01, 3}, {1.01, 1.49}}}},
    {"Hysteresis, pin up: upright, centred 4 below", 9, 1, MarkPen::Thin,
     {{{-2, 3}, {1, 3}, {1, 5}}, {{2, 5}, {-1, 5}, {-1, 3}}}},
    {"Hysteresis, pin right", 9, 2, MarkPen::Thin,
     {{{-6, -1}, {-3, -1}, {-3, 1}}, {{-2, 1}, {-5, 1}, {-5, -1}}}},
    {"Postponed, pin right: mirrored, bar on top", 11, 2, MarkPen::Thin,
     {{{-2, 1.5}, {-2, -1.5}, {-5, -1.5}}}},
    {"Postponed, pin down: turned", 11, 3, MarkPen::Thin, {{{1.5, -2}, {-1.5, -2}, {-1.5, -5}}}},
    {"Clock, pin up", 13, 1, MarkPen::Thin, {{{1.51, 1.49}, {0, 4.51}, {-1.51, 1.49}}}},
    {"Generator, pin down: upright, centred 4 above", 14, 3, MarkPen::Thin,
     {{{-2.51, -3}, {-1, -3}, {-1, -5}, {1, -5}, {1, -3}, {2.51, -3}}}},
    {"out of range", 15, 0, MarkPen::OnePixel, {}},
};

TEST(PinMarks, OneTableOverSignalTypeAndOrientation) {
  for (const MarkCase& c : kMarkCases) {
    const PinMark m = PinMarkShape(c.type, c.orientation);
    // A wrong stroke count has to end the test here, since the loops below index both lists with
    // the same s.
    ASSERT_EQ(m.strokes.size(), c.lines.size()) << c.name;
    // Rows without strokes, type 0 and the out of range 15, draw nothing, so their pen is not
    // compared.
    if (!c.lines.empty()) {
      EXPECT_EQ(m.pen, c.pen) << c.name;
    }
    for (std::size_t s = 0; s < c.lines.size(); ++s) {
      ASSERT_EQ(m.strokes[s].points.size(), c.lines[s].size()) << c.name;
      for (std::size_t i = 0; i < c.lines[s].size(); ++i) {
        EXPECT_NEAR(m.strokes[s].points[i].x, c.lines[s][i].x, 1e-9) << c.name << " " << s << i;
        EXPECT_NEAR(m.strokes[s].points[i].y, c.lines[s][i].y, 1e-9) << c.name << " " << s << i;
      }
    }
  }
}

TEST(PinMarks, DotIsACircleAtEveryOrientation) {
  for (int o = 0; o < 4; ++o) {
    const PinMark m = PinMarkShape(1, o);
    ASSERT_EQ(m.strokes.size(), 1u);
    EXPECT_TRUE(m.strokes[0].circle);
    EXPECT_EQ(m.pen, MarkPen::OnePixel);
  }
}

struct PinFixture : ::testing::Test {
  RecordingCanvas canvas{400, 400};
  TView v;
  common::TECont pin;
  void SetUp() override {
    ViewCreate(v, canvas, 0, 0);
    // A pin left at the model origin now has its body point at pixel (100, 100), so at scale 1 its
    // pixel offsets equal model units.
    v.CentreX = v.CentreY = 100;
    pin.used = true;
    pin.length = 10;
    pin.name = "A";
    pin.number = "1";
  }
};

TEST_F(PinFixture, ShortPinIsDrawnAndStoredAtTheDefaultLength) {
  pin.length = 0.0;
  DrawPin(pin, v, false);
  // DrawPin replaces the zero length and stores the result in the pin. The drawn end is 100 -
  // 11.43 = 88.57, rounded to 89.
  EXPECT_EQ(pin.length, 11.43);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].args, (std::vector<int>{89, 100, 100, 100}));  // end to body point
}

TEST_F(PinFixture, MarkIsDrawnAtTheBodyPointWithItsPen) {
  v.Scale = 4.0;
  pin.pinType = 2;  // Polarity In
  pin.orientation = 1;
  DrawPin(pin, v, false);
  const auto lines = canvas.CallsOf("Line");
  // Pin line, the 4 sides of the end square, then the two strokes of the mark.
  ASSERT_EQ(lines.size(), 7u);
  // The mark's second point (1.5, -2.5) times 4 is (6, -10), which lands at (106, 90).
  EXPECT_EQ(lines[5].args, (std::vector<int>{100, 100, 106, 90}));
  EXPECT_EQ(lines[5].pen.width, 3);  // round(0.75 x 4)
  EXPECT_EQ(lines[1].pen.width, 1);
  // The pen left on the canvas has width 4, not the mark's 3, so the mark's pen must not leak into
  // later drawing.
  EXPECT_EQ(canvas.pen.width, 4);
}

TEST_F(PinFixture, NameWithTildesIsBarredAndMeasuredWithoutThem) {
  pin.showName = true;
  pin.name = "~RST~";
  // The text and the pin line both take the pen colour found on the canvas, so it has to be set
  // before the call.
  canvas.pen.color = common::RGB(10, 20, 30);
  DrawPin(pin, v, false);
  const auto texts = canvas.CallsOf("TextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "RST");
  // Font round(5 / 1.2) = 4, height 8: at (X + 3, Y - 4).
  EXPECT_EQ(texts[0].args, (std::vector<int>{103, 96}));
  EXPECT_EQ(texts[0].font.color, common::RGB(10, 20, 30));
  const auto lines = canvas.CallsOf("Line");
  ASSERT_GE(lines.size(), 3u);
  // The bar is drawn letter by letter along the top of the text, 4 pixels each: R from 103 to 107,
  // T from 111 to 115. These three lines come before the pin line, which is therefore number 3.
  EXPECT_EQ(lines[0].args, (std::vector<int>{103, 96, 107, 96}));
  EXPECT_EQ(lines[2].args, (std::vector<int>{111, 96, 115, 96}));
  EXPECT_EQ(canvas.CallsOf("Line")[3].pen.color, common::RGB(10, 20, 30));  // the pin line
}

TEST_F(PinFixture, SelectedPinIsFramedInBlue) {
  pin.selected = true;
  pin.orientation = 2;
  v.Scale = 3.0;
  DrawPin(pin, v, false);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_GE(lines.size(), 4u);
  // The frame is drawn last, so its four sides are the final four lines, the top one first.
  const auto& top = lines[lines.size() - 4];
  EXPECT_EQ(top.pen.color, kPinSelectionColor);
  EXPECT_EQ(top.pen.width, 2);
  EXPECT_EQ(top.args, (std::vector<int>{97, 94, 133, 94}));  // (X - 1, Y - 2) to (X + L + 1, ..)
}

TEST_F(PinFixture, MovingATextMovesItsPlaceByTheScreenOffset) {
  // For both texts, 0 the name and 1 the number, a screen offset given to MovePinText must come
  // back unchanged from PlacePinText. The pin stores offsets along and across itself, so the two
  // functions have to convert in opposite directions.
  for (int o = 0; o < 4; ++o)
    for (int which = 0; which < 2; ++which) {
      pin.orientation = o;
      const PinTextPlace before = PlacePinText(pin, v, which, 4);
      MovePinText(pin, which, 3.0, -2.0);
      const PinTextPlace after = PlacePinText(pin, v, which, 4);
      EXPECT_DOUBLE_EQ(after.x - before.x, 3.0) << o << which;
      EXPECT_DOUBLE_EQ(after.y - before.y, -2.0) << o << which;
    }
}

TEST_F(PinFixture, MoveTextAtOrientationTwo) {
  pin.orientation = 2;
  MovePinText(pin, 0, 1.0, 2.0);
  EXPECT_EQ(pin.nameDx, -1.0);  // along
  EXPECT_EQ(pin.nameDy, -2.0);  // across
  MovePinText(pin, 1, 1.0, 2.0);
  EXPECT_EQ(pin.numberDx, -1.0);
  // The across sign depends on the text: the same move of 2 downwards is stored as -2 for the name
  // but as 2 for the number.
  EXPECT_EQ(pin.numberDy, 2.0);
  const common::TECont before = pin;
  // An index of -1, which PinTextHitTest returns for no hit, must leave the pin untouched.
  MovePinText(pin, -1, 5.0, 5.0);
  EXPECT_EQ(pin, before);
}

TEST_F(PinFixture, TextHitTestFindsTheTextsAsDrawn) {
  pin.showName = true;
  pin.orientation = 1;  // upright texts
  // Name at (X - h/2, Y + 3 + w): font 4, w = 4, h = 8; its cell spans x -4..4, y 3..7.
  EXPECT_EQ(PinTextHitTest(pin, v, false, 0.0, 5.0), 0);
  // A hit test also draws: these four lines are the frame around the text it found.
  const auto frame = canvas.CallsOf("Line");
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[0].pen.color, kPinSelectionColor);
  // Number (font round(4 / 1.2) = 3, w 3, h 6) at (X - 6, Y - 2) extends up to Y - 5.
  EXPECT_EQ(PinTextHitTest(pin, v, true, -3.0, -3.0), 1);
  // The third argument says whether numbers are shown. The point that just hit the number finds
  // nothing once it is false.
  EXPECT_EQ(PinTextHitTest(pin, v, false, -3.0, -3.0), -1);
  EXPECT_EQ(PinTextHitTest(pin, v, true, 20.0, 20.0), -1);
  // The point (0, 5) lies in the name's cell, as the first check showed, but a hidden name must
  // not be found there.
  pin.showName = false;
  EXPECT_EQ(PinTextHitTest(pin, v, true, 0.0, 5.0), -1);
}

// Builds a part with n pins stacked 10 apart downwards, body points at x = 0 and connection ends
// at x = -10. Number texts and pad indexes keep their defaults, so a test sets the ones it depends
// on.
common::TERecord PartWithPins(int n) {
  common::TERecord part;
  part.present = true;
  for (int i = 0; i < n; ++i) {
    common::TECont p;
    p.used = true;
    p.length = 10;
    p.y = 10.0 * i;
    part.pins.push_back(p);
  }
  return part;
}

TEST(DrawPart, PinNumbersFollowTheModeAndTheMenu) {
  struct Case {
    int mode;
    bool menu;
    bool shown;
  };
  // Mode 0 follows the menu. The rows for modes 1 and 2 set the menu against the mode, to show
  // that the mode wins.
  const Case cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {2, true, false}};
  for (const Case& c : cases) {
    common::TERecord part = PartWithPins(1);
    part.pinNumberMode = c.mode;
    RecordingCanvas canvas;
    TView v;
    ViewCreate(v, canvas, 0, 0);
    PartDrawOptions o;
    o.menuShowsNumbers = c.menu;
    DrawPart(part, v, o);
    EXPECT_EQ(canvas.CallsOf("TextOut").size(), c.shown ? 1u : 0u) << c.mode << c.menu;
  }
}

TEST(DrawPart, EmptyNumberTextsAreFilledAndTextsDrawnBelowGraphics) {
  common::TERecord part = PartWithPins(3);
  // Three sources of a number: a pad index of 5 gives "5", the existing text "K" is kept, and a
  // pad index of 0 falls back to the pin's position, 2 + 1 = "3".
  part.pins[0].padIndex = 5;
  part.pins[1].number = "K";
  part.pins[2].padIndex = 0;
  common::TPShape line;
  line.used = true;
  line.kind = 1;
  line.points = {{0, 0}, {5, 0}};
  common::TPShape text = line;
  text.kind = kShapeText;
  text.text = "T";
  text.textColor = common::RGB(1, 1, 1);
  // The line is listed first, yet the text must be the first call, so drawing order follows the
  // kind of shape and not the list.
  part.shapes = {line, text};
  RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 0, 0);
  DrawPart(part, v);
  EXPECT_EQ(part.pins[0].number, "5");
  EXPECT_EQ(part.pins[1].number, "K");
  EXPECT_EQ(part.pins[2].number, "3");
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].op, "TextOut");
  EXPECT_EQ(canvas.calls[0].font.color, common::RGB(1, 1, 1));
  EXPECT_EQ(canvas.calls[1].pen.color, kPartShapeColor);
}

TEST(DrawShape, ThinLinesAreWidenedAndShortShapesSkipped) {
  RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 0, 0);
  v.Scale = 4.0;
  common::TPShape s;
  s.used = true;
  s.kind = 1;
  s.width = 0.05;
  // One point is too few for a line, so DrawShape has to give up before it changes the width,
  // which stays 0.05.
  s.points = {{0, 0}};
  DrawShape(s, v);
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_EQ(s.width, 0.05);
  s.points.push_back({2, 0});
  DrawShape(s, v);
  // The raised width is stored in the shape, and on screen it becomes 0.75 x 4 = 3 pixels.
  EXPECT_EQ(s.width, 0.75);
  ASSERT_EQ(canvas.CallsOf("Line").size(), 1u);
  EXPECT_EQ(canvas.CallsOf("Line")[0].pen.width, 3);
}

TEST(DrawShape, VerticalTextStartsAtTheSecondCornersY) {
  RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 0, 0);
  common::TPShape s;
  s.used = true;
  s.kind = kShapeText;
  s.text = "Up";
  s.fontSize = 12;
  s.fontName = "Arial";
  s.rotation = 1;
  s.points = {{2, 3}, {9, 30}};
  canvas.pen.color = common::RGB(5, 5, 5);
  DrawShape(s, v);
  const auto t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 1u);
  // The x comes from the first point and the y from the second. Escapement counts tenths of a
  // degree, so 900 is a quarter turn and the text runs upwards.
  EXPECT_EQ(t[0].args, (std::vector<int>{2, 30}));
  EXPECT_EQ(t[0].font.escapement, 900);
  EXPECT_EQ(canvas.pen.color, common::RGB(5, 5, 5));
}

TEST(DrawShape, SelectedBoxGetsHandlesOnAllFourCornersUnlessDragging) {
  common::TPShape s;
  s.used = true;
  s.kind = 4;
  s.selected = true;
  s.width = 1;
  // Only two opposite corners are stored; the handles at (10, 0) and (0, 10) have to be derived
  // from them.
  s.points = {{0, 0}, {10, 10}};
  for (bool dragging : {false, true}) {
    RecordingCanvas canvas;
    TView v;
    ViewCreate(v, canvas, 0, 0);
    PartDrawOptions o;
    o.mainScale = 2.0;
    o.handleDragging = dragging;
    DrawShape(s, v, o);
    const auto handles = canvas.CallsOf("Rectangle");
    ASSERT_EQ(handles.size(), dragging ? 0u : 4u);
    // Handle 2 sits on the derived corner (10, 0), so its sides 8.5 and 11.5 become 8 and 12.
    if (!dragging) {
      // Half-size 2 / 2 + 0.5 = 1.5: rounded to even at both sides.
      EXPECT_EQ(handles[2].args, (std::vector<int>{8, -2, 12, 2}));
      EXPECT_EQ(handles[0].brush.color, kPinSelectionColor);
    }
  }
}

TEST(Thumbnails, ScaleFollowsThePartsExtent) {
  common::TERecord empty;
  // Without pins or shapes there is no extent to divide by, and the scale stays 1.
  EXPECT_EQ(LibraryThumbnailScale(empty), 1.0);
  common::TERecord part = PartWithPins(1);  // connection end at (-10, 0)
  // The scale is 22 over the extent, here 22 / 10.
  EXPECT_EQ(LibraryThumbnailScale(part), 2.2);
}

TEST(Thumbnails, LibraryRowShowsTheNameAndThePart) {
  common::TELibrary lib;
  lib.components.push_back({PartWithPins(1)});
  lib.components[0][0].componentName = "R1";
  lib.currentComponent = 0;
  RecordingCanvas canvas;
  DrawLibraryThumbnail(lib, canvas, {0, 100, 110, 170});
  const auto t = canvas.CallsOf("TextOut");
  ASSERT_GE(t.size(), 1u);
  EXPECT_EQ(t[0].text, "R1");
  EXPECT_EQ(t[0].args, (std::vector<int>{55 - 8, 150}));  // width 16 at 8 points
  EXPECT_EQ(canvas.CallsOf("Rectangle")[0].args, (std::vector<int>{0, 101, 110, 170}));
  // The pin line: scale 2.2 about (55, 133).
  EXPECT_EQ(canvas.CallsOf("Line")[0].args, (std::vector<int>{33, 133, 55, 133}));
  // Index 1 is past the only component, so not even the cell's rectangle may be drawn.
  lib.currentComponent = 1;
  canvas.Clear();
  DrawLibraryThumbnail(lib, canvas, {0, 100, 110, 170});
  EXPECT_TRUE(canvas.calls.empty());
}

TEST(Thumbnails, LayerCellFitsItsPinsAndIsCaptioned) {
  common::TERecord part = PartWithPins(2);
  part.pins[1].x = 22;  // end at (12, 10): m = 12 + 2
  common::TELayer layer;
  layer.flag = true;
  layer.number = 3;
  // Pin 0 is not in this layer, so the first line recorded has to be that of pin 1.
  layer.pinIndexes = {1};
  RecordingCanvas canvas;
  DrawLayerThumbnail(part, layer, canvas, {0, 0, 77, 77}, "Слой");
  const auto t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "Слой 3");
  // The caption is centred by characters, not bytes: six characters of 8 make 48, half of which is
  // taken from the middle at 38.
  EXPECT_EQ(t[0].args, (std::vector<int>{38 - 24, 60}));
  // Pin from (12, 10) to (22, 10) at 22 / 14 about (38, 28).
  EXPECT_EQ(canvas.CallsOf("Line")[0].args, (std::vector<int>{57, 44, 73, 44}));
}

// Registered during static initialization, so the environment is set up before the first test
// runs. Googletest takes ownership of the object.
const auto* const kPindrawQtEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// The caption under a layer's thumbnail on screen: the same pixels whatever colour the drawing
// before it left on the canvas, and black letters on white, never a black bar.
TEST(Thumbnails, TheLayerCaptionIsTheSameWhateverWasDrawnBefore) {
  common::TERecord part = PartWithPins(2);
  common::TELayer layer;
  layer.flag = true;
  layer.number = 0;
  layer.pinIndexes = {0, 1};
  const CellRect cell{0, 0, 110, 77};
  QImage fresh = vqtest::WhiteImage(110, 77);
  QImage after = vqtest::WhiteImage(110, 77);
  {
    platform::QtCanvas a(fresh), b(after);
    DrawLayerThumbnail(part, layer, a, cell, "Слой");
    // The worst colours to inherit: if the caption kept them, it would be white letters on a black
    // bar.
    b.pen.color = b.brush.color = common::clBlack;
    b.font.color = common::clWhite;
    DrawLayerThumbnail(part, layer, b, cell, "Слой");
    // Both canvases finish painting before the images are read below.
    a.End();
    b.End();
  }
  int differing = 0, black = 0, white = 0;
  for (int y = 0; y < 77; ++y)
    for (int x = 0; x < 110; ++x) differing += fresh.pixel(x, y) != after.pixel(x, y);
  // The caption's row, 60 pixels below the top.
  for (int y = 61; y < 72; ++y)
    for (int x = 16; x < 60; ++x) {
      black += after.pixel(x, y) == qRgb(0, 0, 0);
      white += after.pixel(x, y) == qRgb(255, 255, 255);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(black, 0) << "the caption is written";
  // A black bar with white letters would also contain both colours, so only the larger share of
  // white proves the ground is white. Blended edge pixels count as neither.
  EXPECT_GT(white, black) << "on a white ground";
}

}  // namespace
}  // namespace symbols
