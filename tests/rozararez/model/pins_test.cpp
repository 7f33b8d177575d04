/*
 * Checks the drawing and geometry of schematic pins and library parts by running them on a
 * recording canvas and comparing the logged calls. A pin runs from its base at (x, y) to a
 * connection end length units away, towards -x, -y, +x or +y for orientations 0 to 3, and canvas
 * coordinates are units times the view's Scale, rounded to pixels. Pin makes a connected pin to
 * vary, and Part builds the sample that many of the part tests share. Several cases also compare a
 * pin, the saved library or the pen before and after a call.
 */
#include "rozararez/model/pins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/filebuffer.h"
#include "platform/recording_canvas.h"
#include "rozararez/model/shapes.h"

namespace rozararez {
namespace {

TECont Pin(double x, double y, int orientation, double length = 10.0) {
  TECont p;
  p.used = true;
  p.connected = true;
  p.x = x;
  p.y = y;
  p.orientation = orientation;
  p.length = length;
  return p;
}

struct Call {
  std::string op;
  int penWidth;
  std::vector<int> args;
  friend bool operator==(const Call&, const Call&) = default;
};
// Found by gtest through the namespace of Call, so a failed comparison prints readable calls
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Call& c) {
  os << c.op << " w" << c.penWidth << " {";
  for (int a : c.args) os << a << ",";
  return os << "}";
}

// The mark of every signal type of a connected pin at (0, 0) pointing to -x, drawn at scale 10
// about device (500, 500): the pin line comes first and is left out.
TEST(PinMarks, EverySignalTypeOrientationZero) {
  const int thin = 3, wire = 8;  // round(10 / 3), round(0.75 x 10) halves to even
  // The index is the pin type. Coordinates are device pixels with the base at (500, 500) and 10
  // pixels to a unit: the arc box of type 1, from 480 to 520, is 2 units either side of the base.
  const std::vector<std::vector<Call>> expected = {
      {},
      {{"Arc", thin, {480, 480, 520, 520, 0, 0, 0, 0}}},
      {{"Polyline", wire, {500, 500, 475, 485, 475, 500}}},
      {{"Polyline", wire, {500, 500, 500, 485, 475, 500}}},
      {{"Line", thin, {455, 515, 485, 483}}, {"Line", thin, {455, 485, 485, 517}}},
      {{"Polyline", thin, {515, 500, 530, 485, 545, 500, 530, 515, 515, 500}}},
      {{"Polyline", thin, {515, 500, 530, 485, 545, 500, 530, 515, 515, 500}},
       {"Line", thin, {515, 485, 545, 485}}},
      {{"Polyline", thin, {515, 500, 530, 485, 545, 500, 530, 515, 515, 500}},
       {"Line", thin, {515, 515, 545, 515}}},
      {{"Polyline", thin, {515, 490, 545, 490, 530, 510, 515, 490}}},
      {{"Polyline", thin, {520, 490, 550, 490, 550, 510}},
       {"Polyline", thin, {560, 510, 530, 510, 530, 490}}},
      {{"Polyline", thin, {520, 500, 540, 485, 540, 515, 520, 500}}},
      {{"Polyline", thin, {520, 515, 520, 485, 550, 485}}},
      {{"Line", thin, {560, 500, 520, 500}},
       {"Polyline", thin, {520, 500, 545, 488, 545, 512, 520, 500}}},
      {{"Polyline", thin, {515, 485, 545, 500, 515, 515}}},
      {{"Polyline", thin, {515, 510, 530, 510, 530, 490, 550, 490, 550, 510, 565, 510}}},
  };
  for (int type = 0; type <= 14; ++type) {
    platform::RecordingCanvas canvas;
    TView view = ViewCreate(&canvas, 500, 500);
    canvas.Clear();  // a view centred beyond 100 clears its canvas
    view.Scale = 10.0;
    TECont pin = Pin(0, 0, 0);
    pin.pinType = type;
    DrawPin(pin, view, false, PinDrawSettings{});
    ASSERT_GE(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].op, "Line");
    EXPECT_EQ(canvas.calls[0].args, (std::vector<int>{400, 500, 500, 500}));
    EXPECT_EQ(canvas.calls[0].pen.width, wire);
    std::vector<Call> marks;
    for (std::size_t i = 1; i < canvas.calls.size(); ++i)
      marks.push_back({canvas.calls[i].op, canvas.calls[i].pen.width, canvas.calls[i].args});
    EXPECT_EQ(marks, expected[type]) << "type " << type;
    EXPECT_EQ(canvas.pen.width, 10);
  }
}

TEST(PinMarks, HysteresisAndGeneratorOnlyMoveWithTheOrientation) {
  for (int type : {9, 14}) {
    std::vector<std::vector<int>> shapes;
    for (int o = 0; o < 4; ++o) {
      platform::RecordingCanvas canvas;
      TView view = ViewCreate(&canvas, 500, 500);
    canvas.Clear();  // a view centred beyond 100 clears its canvas
      view.Scale = 10.0;
      TECont pin = Pin(0, 0, o);
      pin.pinType = type;
      DrawPin(pin, view, false, PinDrawSettings{});
      // Relative to the centre P + 4u of the mark.
      const int cx = 500 + (o == 0 ? 40 : o == 2 ? -40 : 0);
      // The mark's centre lies 4 units, 40 pixels, from the base on the side away from the pin
      // line: x = 540 for orientation 0, 460 for orientation 2. Once it is subtracted, equal
      // numbers in the four orientations mean the shape was shifted and not turned.
      const int cy = 500 + (o == 1 ? 40 : o == 3 ? -40 : 0);
      std::vector<int> rel;
      for (const auto& call : canvas.CallsOf("Polyline"))
        for (std::size_t i = 0; i < call.args.size(); ++i)
          rel.push_back(call.args[i] - (i % 2 == 0 ? cx : cy));
      shapes.push_back(rel);
    }
    for (int o = 1; o < 4; ++o) EXPECT_EQ(shapes[o], shapes[0]) << type << " " << o;
  }
}

TEST(PinDrawing, UnconnectedPinIsDrawnWithoutNetAndWithItsSquareAndStaysAsItWas) {
  std::vector<TNet> nets(1);
  nets[0].used = true;
  nets[0].name = "GND";
  PinDrawSettings settings;
  settings.Nets = &nets;
  for (int o = 0; o < 4; ++o) {
    // Length 0 stands for the default, so the connection end is round(11.43 x 10) = 114 pixels
    // out. The pin also carries a net, which must not be shown while connected is false.
    TECont pin = Pin(0, 0, o, 0.0);
    pin.connected = false;
    pin.attached = true;
    pin.net = 0;
    const TECont before = pin;
    platform::RecordingCanvas canvas;
    TView view = ViewCreate(&canvas, 0, 0);
    view.Scale = 10.0;
    DrawPin(pin, view, false, settings);
    EXPECT_EQ(pin, before);
    EXPECT_TRUE(canvas.CallsOf("TextOut").empty());
    // The default length: the connection end 11.43 units out, its square 2.4 units wide.
    const auto lines = canvas.CallsOf("Line");
    ASSERT_EQ(lines.size(), 5u);
    const int ex = o == 0 ? -114 : o == 2 ? 114 : 0;
    const int ey = o == 1 ? -114 : o == 3 ? 114 : 0;
    EXPECT_EQ(lines[0].args, (std::vector<int>{ex, ey, 0, 0}));
    EXPECT_EQ(lines[1].args, (std::vector<int>{ex - 12, ey - 12, ex + 12, ey - 12}));
    EXPECT_EQ(lines[1].pen.width, 1);
  }
}

TEST(PinDrawing, AttachedPinShowsItsNetWithAnArrowAndConnectedPinNoSquare) {
  std::vector<TNet> nets(2);
  nets[1].used = true;
  nets[1].name = "VCC";
  PinDrawSettings settings;
  settings.Nets = &nets;
  TECont pin = Pin(0, 0, 2);
  pin.attached = true;
  pin.net = 1;
  pin.showName = true;
  // The tildes mark the overbar and are not drawn themselves, so the text is "CS", placed at 1.2 x
  // -11.33 = -13.6, rounded to -14, and 1.2 x -4.17 = -5.
  pin.name = "~CS~";
  pin.number = "12";
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  view.Scale = 1.2;
  DrawPin(pin, view, true, settings);
  const auto texts = canvas.CallsOf("TextOut");
  ASSERT_EQ(texts.size(), 3u);
  // Name at size 5 (5 pixels a character): "CS" is 10 x 10 pixels, 8.33 units; it ends 3
  // units inside from the base: (-11.33, -4.17) units.
  EXPECT_EQ(texts[0].text, "CS");
  EXPECT_EQ(texts[0].args, (std::vector<int>{-14, -5}));
  EXPECT_EQ(texts[1].text, "12");
  EXPECT_EQ(texts[2].text, "VCC");
  EXPECT_EQ(texts[2].args, (std::vector<int>{17, -4}));  // 4 units beyond the end at x 10
  EXPECT_EQ(canvas.CallsOf("Polyline").size(), 1u);      // the arrow head
  // The overbar over both characters, the arrow shaft and the pin line; no square.
  const auto lines = canvas.CallsOf("Line");
  // One overbar line for each character, then the shaft and the pin line; a square would add four
  // more.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].args, (std::vector<int>{12, 0, 16, 0}));
  EXPECT_EQ(lines[3].args, (std::vector<int>{12, 0, 0, 0}));
}

TEST(PinText, MovedTextIsFoundAtItsNewPlaceInEveryOrientation) {
  for (int o = 0; o < 4; ++o) {
    for (int which : {ptName, ptNumber}) {
      platform::RecordingCanvas canvas;
      TView view = ViewCreate(&canvas, 0, 0);
      view.Scale = 2.0;
      TECont pin = Pin(3, 4, o);
      pin.name = "AB~C~";
      pin.number = "17";
      pin.showName = which == ptName;
      const bool numbers = which == ptNumber;
      const TPinTextBox before = PinTextBox(pin, view, 4, which, 100, 50);
      const double cx = (before.left + before.right) / 2, cy = (before.top + before.bottom) / 2;
      EXPECT_EQ(PinTextHitTest(pin, view, numbers, 4, cx, cy, 100, 50), which);
      // The shift is in drawing axes whatever the pin's orientation, so the box moves by (7, -5)
      // in all four.
      MovePinText(pin, which, 7, -5);
      const TPinTextBox after = PinTextBox(pin, view, 4, which, 100, 50);
      EXPECT_NEAR(after.left, before.left + 7, 1e-9) << o << " " << which;
      EXPECT_NEAR(after.top, before.top - 5, 1e-9) << o << " " << which;
      EXPECT_EQ(PinTextHitTest(pin, view, numbers, 4, cx + 7, cy - 5, 100, 50), which);
      // A point on the left edge is outside the box.
      EXPECT_EQ(PinTextHitTest(pin, view, numbers, 4, after.left, cy - 5, 100, 50), ptNone);
      EXPECT_TRUE(canvas.calls.empty());
    }
  }
}

TEST(PinText, OutlineLeavesThePenAsItWas) {
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  canvas.pen.color = common::RGB(5, 6, 7);
  canvas.pen.width = 4;
  // OutlinePinText draws in blue; the unusual colour and width set above would show up as changed
  // if it did not put the pen back.
  const platform::Pen pen = canvas.pen;
  TECont pin = Pin(0, 0, 0);
  pin.name = "A";
  OutlinePinText(pin, view, 4, ptName, 0, 0);
  ASSERT_EQ(canvas.CallsOf("Line").size(), 4u);
  EXPECT_EQ(canvas.calls[0].pen.color, common::RGB(0, 0, 255));
  EXPECT_EQ(canvas.pen, pen);
}

TERecord Part() {
  TERecord part;
  part.present = true;
  part.componentName = "U";
  // Reaches, for the measuring test: pin 0 to x = 15, pin 1 to x = -12.5, pin 2 to y = -14 and pin
  // 3 to y = 12. The unused pin at (500, 500) would stand out at once if it were counted.
  part.pins = {Pin(5, 0, 2), Pin(-5, 3, 0, 7.5), Pin(0, -4, 1), Pin(1, 2, 3)};
  part.pins.push_back(Pin(500, 500, 0));
  part.pins.back().used = false;
  TPShape rect;
  rect.used = true;
  rect.kind = skRect;
  rect.width = 1.0;
  rect.points = {{-3, -4}, {2, 8}};
  TPShape text = rect;
  text.kind = skText;
  text.text = "U?";
  text.points = {{0, 0}, {6, 4}};
  part.shapes = {rect, text};
  return part;
}

TEST(Parts, FourTurnsRestoreThePart) {
  TERecord part = Part();
  const TERecord before = part;
  // A turn takes (x, y) to (y, -x) and lowers the orientation by one, so pin 0 goes from (5, 0)
  // with 2 to (0, -5) with 1. The unused pin is left alone, and the comparison after four turns is
  // exact.
  RotatePart(part);
  EXPECT_EQ(part.pins[0].orientation, 1);
  EXPECT_DOUBLE_EQ(part.pins[0].x, 0);
  EXPECT_DOUBLE_EQ(part.pins[0].y, -5);
  EXPECT_EQ(part.pins[4], before.pins[4]);
  for (int i = 1; i < 4; ++i) RotatePart(part);
  EXPECT_EQ(part, before);
}

TEST(Parts, MeasureIsSymmetricAboutTheOriginAndSkipsUnusedPins) {
  TERecord part = Part();
  // The size is twice the farther reach on each axis: 2 x max(12.5, 15) = 30 and 2 x max(14, 12,
  // 8) = 28. A part with nothing in it measures 0.
  MeasurePart(part);
  // x: pin 1 ends at -12.5, pin 0 at 15; y: the rectangle reaches 8, pin 2 ends at -14.
  EXPECT_DOUBLE_EQ(part.measuredWidth, 30.0);
  EXPECT_DOUBLE_EQ(part.measuredHeight, 28.0);
  TERecord empty;
  MeasurePart(empty);
  EXPECT_DOUBLE_EQ(empty.measuredWidth, 0.0);
}

TEST(Parts, GhostPutsTheFirstPinOnTheGridAndIsInverted) {
  const TERecord part = Part();
  TSnapGrid grid;
  grid.Enabled = true;
  grid.Step = 3.81;
  for (double x : {10.3, -7.7, 0.0}) {
    platform::RecordingCanvas canvas;
    TView view = ViewCreate(&canvas, 0, 0);
    view.Scale = 100.0;
    DrawPartGhost(part, view, grid, x, 7.7, 0.75);
    // The first pin's line runs from its base to its connection end.
    std::vector<platform::CanvasCall> lines;
    for (const auto& c : canvas.CallsOf("Line"))
      if (c.pen.width == 75) lines.push_back(c);
    ASSERT_EQ(lines.size(), 4u);
    const double ex = lines[0].args[2] / 100.0, ey = lines[0].args[3] / 100.0;
    // remainder gives the signed distance to the nearest multiple of 3.81, so it works for
    // negative places too; 0.011 allows about one pixel of rounding at 0.01 units a pixel.
    EXPECT_NEAR(std::remainder(ex, 3.81), 0.0, 0.011) << x;
    EXPECT_NEAR(std::remainder(ey, 3.81), 0.0, 0.011) << x;
    // Pen mode Not inverts the pixels, so drawing the same ghost again wipes it. That needs every
    // call to use it, and the mode must be Copy again afterwards.
    for (const auto& c : canvas.calls) EXPECT_EQ(c.pen.mode, platform::PenMode::Not);
    EXPECT_EQ(canvas.pen.mode, platform::PenMode::Copy);
    EXPECT_TRUE(canvas.CallsOf("TextOut").empty());  // a text is shown as its box
  }
}

std::vector<std::uint8_t> Saved(const TELibrary& lib) {
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  common::PutComponentLibrary(buf, lib);
  return buf.bytes;
}

TEST(Parts, PreviewLeavesTheLibraryAsItWouldBeSaved) {
  TELibrary lib;
  common::InitELibrary(lib);
  TERecord part = Part();
  // Zero length and zero width make the drawing fall back on defaults, which must not be written
  // into the library.
  part.pins[0].length = 0.0;  // as an old file may hold it
  part.pins[0].connected = false;
  part.pins[0].attached = true;
  part.pins[0].net = 3;
  part.shapes[0].width = 0.0;
  lib.components = {{part, part}};
  lib.currentComponent = 0;
  lib.currentPart = 5;  // beyond the last part: falls back to 0
  const std::vector<std::uint8_t> before = Saved(lib);
  const TERecord pinBefore = lib.components[0][0];
  platform::RecordingCanvas canvas(200, 200);
  DrawLibraryGridPreview(lib, canvas, {0, 0, 120, 90}, PinDrawSettings{});
  EXPECT_EQ(Saved(lib), before);
  EXPECT_EQ(lib.components[0][0].pins, pinBefore.pins);
  EXPECT_EQ(lib.components[0][0].shapes, pinBefore.shapes);
  // The corrected part index is stored in the library, yet the saved bytes are the same as with 5,
  // so it has no effect on them.
  EXPECT_EQ(lib.currentPart, 0);
  const auto texts = canvas.CallsOf("TextOut");
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "U");
  EXPECT_EQ(texts[0].args, (std::vector<int>{56, 70}));  // 60 - 8 / 2, 90 - 20
  // With two parts the last text is their count and not the number of the selected part, which is
  // the first.
  EXPECT_EQ(texts.back().text, "2");
  EXPECT_EQ(texts.back().args, (std::vector<int>{110, 1}));

  // Normalising on reading is what keeps those values.
  NormalizeSymbolPart(part);
  EXPECT_DOUBLE_EQ(part.pins[0].length, 11.43);
  EXPECT_DOUBLE_EQ(part.pins[1].length, 7.5);
  EXPECT_DOUBLE_EQ(part.shapes[0].width, 0.75);
  EXPECT_DOUBLE_EQ(part.shapes[1].width, 1.0);
}

TEST(Parts, EmptyPartPreviewsAtScaleOne) {
  TELibrary lib;
  common::InitELibrary(lib);
  TERecord part;
  part.componentName = "EMPTY";
  lib.components = {{part}};
  lib.currentComponent = 0;
  platform::RecordingCanvas canvas(200, 200);
  DrawLibraryGridPreview(lib, canvas, {0, 0, 120, 90}, PinDrawSettings{});
  // The single text is the component name: with one part no count is drawn.
  ASSERT_EQ(canvas.CallsOf("TextOut").size(), 1u);
  EXPECT_EQ(canvas.CallsOf("Rectangle")[0].args, (std::vector<int>{0, 1, 120, 90}));
  // Index 1 is past the only component, and the preview then draws nothing, not even the frame.
  lib.currentComponent = 1;
  canvas.Clear();
  DrawLibraryGridPreview(lib, canvas, {0, 0, 120, 90}, PinDrawSettings{});
  EXPECT_TRUE(canvas.calls.empty());
}

TEST(Parts, LibraryPartDrawsTextsFirstInTheBodyColourAndPinsInBlack) {
  const TERecord part = Part();
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  DrawLibraryPart(part, view, PinDrawSettings{});
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].op, "TextOut");
  // Body lines come before pin lines, so the first Line call has the body colour and the last is
  // black.
  EXPECT_EQ(canvas.CallsOf("Line")[0].pen.color, common::RGB(0, 0, 150));
  EXPECT_EQ(canvas.CallsOf("Line").back().pen.color, common::clBlack);
}

}  // namespace
}  // namespace rozararez
