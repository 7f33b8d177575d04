/*
 * Checks the shape functions against small hand-computed figures. The geometry tests build a
 * TPShape directly, make a call or two and look at its points, handles or font size. The drawing
 * tests paint on a RecordingCanvas, which logs the calls so that pen widths, coordinates and
 * counts can be read back. The creation tests run NewShape on an empty document and follow the
 * slot it returns, including the image slot that a picture shape refers to.
 */
#include "rozararez/model/shapes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/picture.h"
#include "platform/recording_canvas.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/images.h"
#include "rozararez/model/pins.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

TPShape Shape(std::int32_t kind, std::vector<TDPoint> points) {
  TPShape s;
  s.used = true;
  s.kind = kind;
  s.width = 1.0;
  s.fontName = "Arial";
  s.fontSize = 12;
  s.points = std::move(points);
  return s;
}

TEST(ShapeGeometry, BoxKindsNormaliseAndLinesKeepTheirOrder) {
  // The corners come bottom right first. A box is sorted to smallest then largest coordinates,
  // while a line keeps its order because its first point is its start.
  TPShape rect = Shape(skRect, {{10, 10}, {0, 0}});
  NormalizeShape(rect);
  EXPECT_EQ(rect.points, (std::vector<TDPoint>{{0, 0}, {10, 10}}));
  TPShape line = Shape(skLine, {{10, 10}, {0, 0}});
  NormalizeShape(line);
  EXPECT_EQ(line.points, (std::vector<TDPoint>{{10, 10}, {0, 0}}));
}

TEST(ShapeGeometry, FourTurnsRestorePointsAndRotation) {
  TPShape text = Shape(skText, {{2, 3}, {12, 7}});
  text.text = "ab";
  const TPShape before = text;
  RotateShape(text, 5, 1);
  EXPECT_EQ(text.rotation, 1);
  // A counter-clockwise quarter turn on the screen: (2, 3) about (5, 1) goes to (7, 4).
  for (int i = 1; i < 4; ++i) RotateShape(text, 5, 1);
  // Whole-shape equality also covers rotation, so the counter must wrap round after the fourth
  // turn. All coordinates are whole numbers, so the turns leave no rounding error.
  EXPECT_EQ(text, before);
  EXPECT_DOUBLE_EQ(ShapeCenterX(before), 7.0);
  EXPECT_DOUBLE_EQ(ShapeCenterY(before), 5.0);
}

TEST(ShapeGeometry, HandleDraggedPastTheOppositeSideSwapsAfterNormalising) {
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  TPShape rect = Shape(skRect, {{0, 0}, {10, 10}});
  EXPECT_EQ(ShapeHandleAt(rect, 10, 0, 1.0), 3);
  // Handle 3 is the top right corner, so the drag sets right to -5 and top to 2 while left 0 and
  // bottom 10 stay. Right is now less than left, and sorting gives x from -5 to 0.
  MoveShapeHandle(rect, 3, -5, 2, view);
  EXPECT_EQ(rect.points, (std::vector<TDPoint>{{-5, 2}, {0, 10}}));
}

TEST(ShapeGeometry, HandleNumbers) {
  const TPShape rect = Shape(skRect, {{0, 0}, {20, 10}});
  // On this 20 x 10 box handle 6 is the middle of the bottom side and 8 the middle of the left
  // one; -1 means no handle is near.
  EXPECT_EQ(ShapeHandleAt(rect, 10, 10, 1.0), 6);
  EXPECT_EQ(ShapeHandleAt(rect, 0, 5, 1.0), 8);
  EXPECT_EQ(ShapeHandleAt(rect, 5, 5, 1.0), -1);
  const TPShape poly = Shape(skPolyline, {{0, 0}, {10, 0}, {10, 10}});
  // Polyline handles sit on the points themselves; the third point answers 11, clear of the box
  // handle numbers above.
  EXPECT_EQ(ShapeHandleAt(poly, 10, 10, 1.0), 11);
  EXPECT_EQ(ShapeHandleAt(poly, 5, 5, 1.0), -1);
}

TEST(ShapeGeometry, HitTests) {
  std::vector<TDPoint> pts{{0, 0}, {10, 0}, {10, 10}};
  // (5, 5) lies only on the closing edge from (10, 10) back to (0, 0).
  EXPECT_TRUE(ShapeHitTest(Shape(skPolygon, pts), 0, 5, 5, 1.0));
  EXPECT_FALSE(ShapeHitTest(Shape(skPolyline, pts), 0, 5, 5, 1.0));
  EXPECT_TRUE(ShapeHitTest(Shape(skPolyline, pts), 0, 5, 0, 1.0));
  EXPECT_FALSE(ShapeHitTest(Shape(skArrow, {{0, 0}, {10, 0}}), 0, 5, 0, 1.0));
  EXPECT_FALSE(ShapeHitTest(Shape(skArrow, {{0, 0}, {10, 0}}), 0, 10, 0, 1.0));
  EXPECT_TRUE(ShapeHitTest(Shape(skFilledRect, {{0, 0}, {10, 10}}), 0, 5, 5, 1.0));
  EXPECT_FALSE(ShapeHitTest(Shape(skFilledRect, {{0, 0}, {10, 10}}), 1, 5, 5, 1.0));
}

// On the recording canvas a character of size 10 is 10 pixels wide and 20 high, so "ab" in a
// 12-point shape at scale 1 measures 20 x 20 pixels.
TEST(ShapeGeometry, TextHandleDragsScaleTheFontWithTheCap) {
  struct Case {
    std::int32_t rotation;
    double width, height;  // the new box, world units
    std::int32_t fontSize;
  };
  const Case cases[] = {
      {0, 200, 40, 24},   // ten times as wide, twice as high: the smaller ratio
      {0, 400, 400, 120}, // twenty times both ways: ten at most
      {1, 40, 200, 24},   // turned: the text's height runs across
      {2, 30, 30, 18},
  };
  for (const Case& c : cases) {
    platform::RecordingCanvas canvas;
    TView view = ViewCreate(&canvas, 0, 0);
    // The box starts empty, so the ratios come from the measured 20 x 20 text. In the last case 30
    // / 20 = 1.5 both ways, and 12 * 1.5 = 18.
    TPShape text = Shape(skText, {{0, 0}, {0, 0}});
    text.text = "ab";
    text.rotation = c.rotation;
    // Handle 5 is the bottom right corner. With the top left at (0, 0), the point it is dragged to
    // equals the new width and height.
    MoveShapeHandle(text, 5, c.width, c.height, view);
    EXPECT_EQ(text.fontSize, c.fontSize) << c.rotation << " " << c.width << "x" << c.height;
  }
}

TEST(ShapeGeometry, TextBoxFollowsItsMeasuredText) {
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  view.Scale = 2.0;
  TPShape text = Shape(skText, {{1, 1}, {0, 0}});
  text.text = "abc";
  UpdateTextShapeBox(text, view);  // size 20: 60 x 40 pixels, 30 x 20 units
  EXPECT_EQ(text.points[1], (TDPoint{31, 21}));
  text.rotation = 1;
  UpdateTextShapeBox(text, view);
  // The turned box swaps its extents to 20 x 30 and keeps the bottom left corner (1, 21): top is
  // 21 - 30 = -9, right is 1 + 20 = 21.
  EXPECT_EQ(text.points[0], (TDPoint{1, -9}));
  EXPECT_EQ(text.points[1], (TDPoint{21, 21}));
}

TEST(ShapeDrawing, SymbolLineOfWidthZeroIsDrawnThreeQuartersWideAndNotChanged) {
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  view.Scale = 4.0;
  TPShape line = Shape(skLine, {{0, 0}, {10, 0}});
  line.width = 0.0;
  const TPShape before = line;
  DrawShapeOffset(line, view, 5, 0);
  ASSERT_EQ(canvas.CallsOf("Line").size(), 1u);
  // 0.75 units at scale 4 make 3 pixels. The offset is added before scaling: (0 + 5) * 4 = 20 and
  // (10 + 5) * 4 = 60.
  EXPECT_EQ(canvas.CallsOf("Line")[0].pen.width, 3);
  EXPECT_EQ(canvas.CallsOf("Line")[0].args, (std::vector<int>{20, 0, 60, 0}));
  EXPECT_EQ(line, before);
  // Drawing only substitutes the width; this call stores it in the shape.
  NormalizeSymbolShape(line);
  EXPECT_DOUBLE_EQ(line.width, 0.75);
}

TEST(ShapeDrawing, SelectedShapeShowsHandlesUnlessAHandleIsHovered) {
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  TPShape rect = Shape(skFilledRect, {{0, 0}, {10, 10}});
  rect.selected = true;
  DrawShape(rect, view, {}, SchMarkState{});
  EXPECT_EQ(canvas.CallsOf("Rectangle").size(), 1u + 8u);
  canvas.Clear();
  // A handle number in the second field, or true in the first as below, suppresses the eight marks
  // and leaves the body's own rectangle.
  DrawShape(rect, view, {}, SchMarkState{false, 2});
  EXPECT_EQ(canvas.CallsOf("Rectangle").size(), 1u);
  canvas.Clear();
  DrawShape(rect, view, {}, SchMarkState{true, -1});
  EXPECT_EQ(canvas.CallsOf("Rectangle").size(), 1u);
}

class ShapeCreation : public ::testing::Test {
 protected:
  Schematic doc;
  SchOptions options;
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
};

TEST_F(ShapeCreation, TextWithoutTypedTextAndCancelledPictureLeaveTheSlotFree) {
  const int text = NewShape(doc, options, view, {}, skText, 0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(doc.SchShapes[text].used);
  ShapeCreateInput cancel;
  cancel.ChoosePicture = [] { return std::optional<std::filesystem::path>(); };
  const int image = NewShape(doc, options, view, cancel, skImage, 0, 0, 5, 5, 0, 0);
  // Both abandoned shapes get the same number: the slot is returned but not marked used, so the
  // next NewShape takes it again.
  EXPECT_EQ(image, text);
  EXPECT_FALSE(doc.SchShapes[image].used);
  const int arc = NewShape(doc, options, view, {}, skArc, 0, 0, 5, 5, 10, 0);
  EXPECT_EQ(doc.SchShapes[arc].points.size(), 3u);
  EXPECT_EQ(doc.SchShapes[arc].text, "Shape");
  EXPECT_EQ(doc.SchShapes[arc].group, -1);
  EXPECT_EQ(doc.SchShapes[arc].lineColor, options.LineColor);
}

TEST_F(ShapeCreation, PictureShapeLoadsItsImageAndTheSlotStaysInUseAfterDeletion) {
  vqtest::TempFolder scratch;
  const auto file = scratch / "picture.bmp";
  platform::Bitmap bmp{3, 2, std::vector<TColor>(6, common::clWhite)};
  ASSERT_TRUE(platform::WriteBmpFile(file, bmp));
  ShapeCreateInput pick;
  pick.ChoosePicture = [&] { return std::optional<std::filesystem::path>(file); };
  const int slot = NewShape(doc, options, view, pick, skImage, 0, 0, 30, 20, 0, 0);
  ASSERT_TRUE(doc.SchShapes[slot].used);
  // The shape holds an index into SchImages, not the bitmap, which is why DrawShape is also passed
  // the image list.
  const int image = doc.SchShapes[slot].imageSlot;
  ASSERT_TRUE(doc.SchImages[image].bitmap);
  EXPECT_EQ(doc.SchImages[image].bitmap->width, 3);
  DrawShape(doc.SchShapes[slot], view, doc.SchImages, SchMarkState{});
  EXPECT_EQ(canvas.CallsOf("StretchDraw").size(), 1u);
  // A dead shape still counts as a user of its image, so that slot is not free for another
  // picture.
  doc.SchShapes[slot].used = false;
  EXPECT_TRUE(ImageInUse(doc, image));
  EXPECT_FALSE(ImageInUse(doc, image + 1));

  // A file that is no picture leaves the shape dead and the image slot untouched.
  const auto junk = scratch / "not_a_picture.bmp";
  { std::FILE* f = std::fopen(junk.c_str(), "wb"); std::fputs("nothing", f); std::fclose(f); }
  pick.ChoosePicture = [&] { return std::optional<std::filesystem::path>(junk); };
  const int dead = NewShape(doc, options, view, pick, skImage, 0, 0, 30, 20, 0, 0);
  EXPECT_FALSE(doc.SchShapes[dead].used);
  std::filesystem::remove(file);
  std::filesystem::remove(junk);
}

}  // namespace
}  // namespace rozararez
