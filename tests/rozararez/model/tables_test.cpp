/*
 * Builds small tables and checks where their cells land, what a hit selects and what drawing sends
 * to a recording canvas. Cells are addressed as cells[column][row], and their boxes are derived
 * data: after a change of rotation, corners or rows, UpdateTableFrame has to run before the boxes
 * are read. TableHitTest leaves its result in the table's selected column and row, where the hover
 * drawing can find it.
 */
#include "rozararez/model/tables.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace rozararez {
namespace {

struct Box {
  double left, top, right, bottom;
  // Compares doubles exactly, which works here because the tables are built from small whole
  // numbers.
  friend bool operator==(const Box&, const Box&) = default;
};
Box BoxOf(const sheets::TSField& c) { return {c.left, c.top, c.right, c.bottom}; }

TPTable Table(int columns, int rows, double width, double height, double x = 0, double y = 0) {
  TPTable t;
  platform::Font font;
  font.name = "Arial";
  font.size = 10;
  CreateTable(t, 0, "T", font, 0, 0, columns, rows, width, height, x, y);
  return t;
}

TEST(Tables, NarrowColumnsAreRaisedToThreeUnits) {
  const TPTable t = Table(2, 1, 1.0, 5.0, 10, 20);
  EXPECT_DOUBLE_EQ(t.defaultColumnWidth, 3.0);
  EXPECT_EQ(t.columnWidths, (std::vector<double>{3.0, 3.0}));
  EXPECT_DOUBLE_EQ(t.x2, 16.0);
  EXPECT_DOUBLE_EQ(t.y2, 25.0);
  // Two columns of 3 units starting at x = 10 put the second one at 13 to 16; the row runs from 20
  // to 20 + 5.
  EXPECT_EQ(BoxOf(t.cells[1][0]), (Box{13, 20, 16, 25}));
  EXPECT_EQ(t.selectedColumn, -1);
}

TEST(Tables, FrameAndCellsInTheFourRotations) {
  TPTable t = Table(2, 1, 10.0, 5.0);
  t.rotation = 1;
  t.x1 = 0;
  t.y1 = 0;
  t.x2 = 5;
  t.y2 = 20;
  UpdateTableFrame(t);
  // In rotation 1 the columns run upwards, so column 0 is the lower half of the 20-unit height and
  // the row height lies across.
  EXPECT_EQ(BoxOf(t.cells[0][0]), (Box{0, 10, 5, 20}));
  EXPECT_EQ(BoxOf(t.cells[1][0]), (Box{0, 0, 5, 10}));

  t.rotation = 2;
  t.x1 = 0, t.y1 = 0, t.x2 = 20, t.y2 = 5;
  UpdateTableFrame(t);
  // Upside down, the columns run from right to left and column 0 takes the right half.
  EXPECT_EQ(BoxOf(t.cells[0][0]), (Box{10, 0, 20, 5}));
  t.rotation = 3;
  // The bottom is given as 0, yet the cells reach 20: the length comes from the column widths,
  // laid downwards from y1.
  t.x1 = 0, t.y1 = 0, t.x2 = 5, t.y2 = 0;
  UpdateTableFrame(t);
  EXPECT_EQ(BoxOf(t.cells[0][0]), (Box{0, 0, 5, 10}));
  EXPECT_EQ(BoxOf(t.cells[1][0]), (Box{0, 10, 5, 20}));
}

TEST(Tables, MoveMovesEveryCell) {
  TPTable t = Table(2, 2, 10.0, 5.0);
  const TPTable before = t;
  MoveTable(t, 10, 0);
  for (std::size_t i = 0; i < 2; ++i)
    for (std::size_t j = 0; j < 2; ++j) {
      EXPECT_DOUBLE_EQ(t.cells[i][j].left, before.cells[i][j].left + 10);
      EXPECT_DOUBLE_EQ(t.cells[i][j].right, before.cells[i][j].right + 10);
      EXPECT_DOUBLE_EQ(t.cells[i][j].top, before.cells[i][j].top);
    }
}

TEST(Tables, HitTestFindsFrameThenCellsStrictlyAndDrawsNothing) {
  TPTable t = Table(2, 1, 10.0, 10.0);
  EXPECT_EQ(TableHitTest(t, 10, 5, 1.0), thNothing);  // the inner border
  EXPECT_EQ(TableHitTest(t, 15, 5, 1.0), thCell);
  EXPECT_EQ(t.selectedColumn, 1);
  EXPECT_EQ(t.selectedRow, 0);
  // Half a unit outside the right side at x = 20 is still near enough for the frame, and a frame
  // hit clears the cell selection.
  EXPECT_EQ(TableHitTest(t, 20.5, 5, 1.0), thFrame);
  EXPECT_EQ(t.selectedColumn, -1);

  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  // An unusual pen, so that the last check can tell a restored pen from a default one.
  canvas.pen.color = common::RGB(1, 2, 3);
  canvas.pen.width = 7;
  const platform::Pen pen = canvas.pen;
  // Selects cell (1, 0) again after the frame hit cleared it; the hover call below is given no
  // cell of its own.
  TableHitTest(t, 15, 5, 1.0);
  EXPECT_TRUE(canvas.calls.empty());
  DrawTableHover(t, view, thCell, 1.0);
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].pen.color, common::RGB(0, 250, 0));
  EXPECT_EQ(canvas.pen, pen);
}

TEST(Tables, AddRowWithoutColumnsAddsOnlyAHeight) {
  TPTable t = Table(0, 0, 5.0, 4.0);
  AddTableRow(t);
  EXPECT_EQ(t.rowHeights, (std::vector<double>{4.0}));
  EXPECT_TRUE(t.cells.empty());
  UpdateTableFrame(t);
  EXPECT_DOUBLE_EQ(t.y2, 4.0);

  TPTable two = Table(2, 0, 5.0, 4.0);
  // Each existing column gains one cell, but its box is valid only after the frame update.
  AddTableRow(two);
  ASSERT_EQ(two.cells[1].size(), 1u);
  UpdateTableFrame(two);
  EXPECT_EQ(BoxOf(two.cells[1][0]), (Box{5, 0, 10, 4}));
}

TEST(Tables, CellTextsAreSplitIntoLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A newline ends a line instead of separating two, so "a\n" gives one line. Text after the last
  // newline is a line too, and an empty text still draws one empty line.
  const Case cases[] = {
      {"a\n", {"a"}}, {"\n\n", {"", ""}}, {"a\nbc", {"a", "bc"}}, {"", {""}}};
  for (const Case& c : cases) {
    TPTable t = Table(1, 1, 40.0, 40.0);
    t.cells[0][0].text = c.text;
    platform::RecordingCanvas canvas;
    TView view = ViewCreate(&canvas, 0, 0);
    const TPTable before = t;
    DrawTable(t, view, 1.0, SchMarkState{});
    const auto texts = canvas.CallsOf("TextOut");
    std::vector<std::string> drawn;
    for (const auto& call : texts) drawn.push_back(call.text);
    EXPECT_EQ(drawn, c.lines) << c.text;
    EXPECT_EQ(t, before);
  }
}

TEST(Tables, TextPlacementInRotationZero) {
  // Scale 1.2: size 10 draws at 10 points, a character 10 pixels wide, a line 20 high.
  TPTable t = Table(1, 1, 40.0, 40.0);
  t.cells[0][0].text = "ab\ncd";
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  view.Scale = 1.2;
  t.cells[0][0].alignment = 2;
  DrawTable(t, view, 1.0, SchMarkState{});
  const auto texts = canvas.CallsOf("TextOut");
  ASSERT_EQ(texts.size(), 2u);
  // x = right - 3 - w / s = 40 - 3 - 20 / 1.2; y = 20 + (k - 1) * 20 / 1.2.
  EXPECT_EQ(texts[0].args, (std::vector<int>{24, 4}));
  // The second line has k = 1, so y = 20 units, or 24 pixels at scale 1.2. Its x equals the first
  // line's because both texts are 20 pixels wide: 20.33 * 1.2 = 24.4, drawn at 24.
  EXPECT_EQ(texts[1].args, (std::vector<int>{24, 24}));
  EXPECT_EQ(canvas.CallsOf("Line")[0].pen.width, 1);
}

}  // namespace
}  // namespace rozararez
