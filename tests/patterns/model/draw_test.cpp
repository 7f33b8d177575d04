/*
 * Draws patterns, pads and layers onto a RecordingCanvas, then checks the recorded calls for their
 * order, pixel positions and colours. The thumbnail and layer tests first pin down the scale,
 * since the pixel numbers expected later follow from it. DrawnPattern supplies the shared pattern,
 * and tests change their own copy before drawing. Clearing the canvas between draws is what makes
 * the later call counts exact.
 */
#include "patterns/model/draw.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace patterns {
namespace {

using platform::RecordingCanvas;

TContact LivePad(int number, double x, double y) {
  TContact p;
  p.number = number;
  p.x = x;
  p.y = y;
  p.width = p.height = 2;
  p.hole = 1;
  return p;
}

// Live pads sit between a placeholder at slot 0 and a closing entry, and their numbers match their
// slots. Shapes and holes hold just those two outer entries, so a pad or its hole makes the
// ellipses unless a test adds a hole.
TComRecord DrawnPattern() {
  TComRecord r;
  r.pads = {{}, LivePad(1, 0, 0), LivePad(2, 5, 0), {}};
  r.shapes = {{}, {}};
  r.holes = {{}, {}};
  return r;
}

TEST(PatternThumbnail, ScaleFitsTheExtent) {
  TComRecord empty;
  EXPECT_EQ(PatternThumbnailScale(empty), 1000.0);
  TComRecord body;
  body.bodyWidth = 25;  // everything within 12.5 units
  EXPECT_EQ(PatternThumbnailScale(body), 2.0);
  TComRecord r = DrawnPattern();
  r.padHole = 2.5;  // the default hole widens every live pad: 5 + 2.5
  r.pads[1].number = 0;
  EXPECT_EQ(PatternThumbnailScale(r), 25.0 / 7.5);
  // The scale is 25 over the farthest reach from the origin on either side. This hole reaches 20 +
  // 10 / 2 = 25 to the left, which gives 1.
  r.holes = {{}, {true, false, 10, 3, -20, 0}, {}};
  EXPECT_EQ(PatternThumbnailScale(r), 1.0);
}

TEST(PatternThumbnail, SelectedCellIsWhiteNamedAndDrawn) {
  TComRecord r = DrawnPattern();
  r.name = "DIP";
  r.bodyWidth = 25;
  RecordingCanvas canvas;
  DrawSelectedPatternCell(r, canvas, {0, 70, 110, 140}, EditorDrawOptions(2.0, false, nullptr));
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].op, "Rectangle");
  EXPECT_EQ(canvas.calls[0].brush.color, common::clWhite);
  const auto t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 1u);
  // The recording canvas counts 8 pixels a character, so "DIP" is 24 wide and starts 12 left of
  // the cell's centre at 55.
  EXPECT_EQ(t[0].args, (std::vector<int>{55 - 12, 123}));
  // Pad 2 at (5, 0) at scale 2 about (55, 105).
  const auto e = canvas.CallsOf("Ellipse");
  ASSERT_GE(e.size(), 2u);
  // The centre is 55 + 5 * 2 = 65 and the radius 2 * 2 / 2 = 2, hence 63 to 67 across.
  EXPECT_EQ(e[1].args, (std::vector<int>{63, 103, 67, 107}));

  canvas.Clear();
  DrawPatternListCell(r, canvas, {0, 0, 110, 20});
  EXPECT_TRUE(canvas.calls.empty());  // no room for the name
}

TEST(PatternEditorDrawing, DefaultPolygonComesFromTheVertexDialog) {
  TComRecord r = DrawnPattern();
  r.padShape = common::psPolygon;
  r.padWidth = 4;
  r.padHeight = 4;
  r.pads[1].shape = common::psPolygon;
  RecordingCanvas canvas;
  TView v;
  libedit::ViewCreate(v, canvas, 0, 0);
  DrawPatternPreview(r, v, EditorDrawOptions(1.0, false, nullptr));  // dialog not made yet
  EXPECT_TRUE(r.padPolygon.empty());
  const common::TPolygonStyle dialog;
  DrawPatternPreview(r, v, EditorDrawOptions(1.0, false, &dialog));
  EXPECT_EQ(r.padPolygon, common::MakeRegularPolygon(dialog, 4, 4));
  // The pad's polygon is made from its own 2 by 2 size, while the pattern's default one takes 4 by
  // 4.
  EXPECT_EQ(r.pads[1].polygon, common::MakeRegularPolygon(dialog, 2, 2));
}

TEST(PatternEditorDrawing, PadListAndPreviewDrawPadsBlackAndHolesWhite) {
  TComRecord r = DrawnPattern();
  RecordingCanvas canvas;
  TView v;
  libedit::ViewCreate(v, canvas, 0, 0);
  v.Scale = 2.0;  // holes of pads 2 units wide need more than 2 pixels
  canvas.pen.color = common::RGB(0, 150, 0);
  DrawPadList(r, v, {2}, EditorDrawOptions(1.0, false, nullptr));
  auto e = canvas.CallsOf("Ellipse");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].brush.color, common::clBlack);
  EXPECT_EQ(e[1].brush.color, common::clWhite);

  // A preview counts from 0, so slot 0 is a real pad here. The last entry carries 5 in slot 2 and
  // is skipped for the mismatch.
  std::vector<TContact> preview = {LivePad(0, 0, 0), LivePad(1, 3, 0), LivePad(5, 6, 0)};
  canvas.Clear();
  DrawPadPreview(preview, true, v, EditorDrawOptions(1.0, false, nullptr));
  e = canvas.CallsOf("Ellipse");
  ASSERT_EQ(e.size(), 2u);  // pads 0 and 1; surface-mount: no holes
  EXPECT_EQ(e[1].args, (std::vector<int>{4, -2, 8, 2}));
  canvas.Clear();
  DrawPadPreview(preview, false, v, EditorDrawOptions(1.0, false, nullptr));
  EXPECT_EQ(canvas.CallsOf("Ellipse").size(), 4u);
}

TEST(LayerCells, ScaleAndCaptionsOfLiveLayers) {
  TComRecord r = DrawnPattern();
  r.holes = {{}, {true, true, 4, 2, 10, 0}, {}};
  TComLayer empty;
  empty.alive = true;
  empty.number = 1;
  // A layer cell's scale is 18 over the reach. A layer listing nothing is given a reach of 5; the
  // hole below reaches 10 + 4 / 2 = 12, so 1.5.
  EXPECT_DOUBLE_EQ(LayerCellScale(r, empty), 18.0 / 5.0);
  TComLayer withHole = empty;
  withHole.number = 2;
  withHole.holeIndexes = {1};
  withHole.padIndexes = {1};
  EXPECT_DOUBLE_EQ(LayerCellScale(r, withHole), 1.5);
  TComLayer dead;
  r.layers = {empty, dead, withHole};

  RecordingCanvas canvas;
  std::vector<int> rows;
  DrawLayerCells(r, canvas,
                 [&](int row) {
                   rows.push_back(row);
                   return CellRect{0, 77 * row, 77, 77 * row + 77};
                 },
                 "Слой", EditorDrawOptions(1.5, false, nullptr));
  // The dead layer between the two live ones takes no row, so rows stay consecutive.
  EXPECT_EQ(rows, (std::vector<int>{0, 1}));
  const auto t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].text, "Слой 2");
  EXPECT_EQ(t[1].args, (std::vector<int>{38 - 24, 77 + 60}));  // nearest(38.5 - 24) = 14
  EXPECT_EQ(t[1].font.color, common::RGB(0, 0, 128));
  // The hole of layer 2: silver disc, white disc of 2 + 0.5, blue frame; at 1.5 about (38, 105).
  const auto e = canvas.CallsOf("Ellipse");
  ASSERT_EQ(e.size(), 4u);  // pad, its hole, the two discs
  EXPECT_EQ(e[2].brush.color, libedit::kHoleColor);
  // The hole's centre is 38 + 10 * 1.5 = 53 and the silver radius 4 / 2 * 1.5 = 3. The white
  // radius is 2.5 / 2 * 1.5 = 1.875, rounded to 2.
  EXPECT_EQ(e[2].args, (std::vector<int>{50, 102, 56, 108}));
  EXPECT_EQ(e[3].args, (std::vector<int>{51, 103, 55, 107}));
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].pen.color, libedit::kSelectionColor);
}

}  // namespace
}  // namespace patterns
