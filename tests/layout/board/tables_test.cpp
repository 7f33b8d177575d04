#include "layout/board/tables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "layout/board/container.h"
#include "platform/recording_canvas.h"

namespace layout {
namespace {

using platform::RecordingCanvas;

struct TableBox {
  double x1, y1, x2, y2;
  friend bool operator==(const TableBox&, const TableBox&) = default;
};

TableBox CellBox(const TPTable& t, int i, int j) {
  const sheets::TSField& f = t.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  return {f.left, f.top, f.right, f.bottom};
}

std::ostream& operator<<(std::ostream& os, const TableBox& b) {
  return os << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

// Columns 10 and 20 wide, three rows 5 high, first corner (100, 200).
TPTable ThreeByTwo() {
  TPTable t;
  CreateTable(t, 2, 100, 200, 10, 5, 3, 0, 0, TableFont{}, "Таблица");
  t.columnWidths[1] = 20;
  UpdateTableFrame(t);
  return t;
}

struct TablesDrawing {
  RecordingCanvas canvas;
  TViewOptions options;
  TView view{&canvas, 1000, 1000, &options};
  TableDrawContext context;
  explicit TablesDrawing(double scale) {
    view.Scale = scale;
    context.TableLineWidth = 0.5;
  }
};

TEST(TableLayout, NarrowColumnsAndRowsAreRaisedToTheMinimum) {
  TPTable t;
  TableFont font{"Courier", 14, common::RGB(1, 2, 3)};
  CreateTable(t, 2, 0, 0, 1.0, 2.0, 2, 1, 3, font, "T");
  EXPECT_TRUE(t.alive);
  EXPECT_EQ(t.columnWidths, (std::vector<double>{3.0, 3.0}));
  EXPECT_EQ(t.rowHeights, (std::vector<double>{3.0, 3.0}));
  EXPECT_EQ(t.x2, 6.0);
  EXPECT_EQ(t.y2, 6.0);
  EXPECT_EQ(t.group, -1);
  EXPECT_EQ(t.selectedColumn, -1);
  ASSERT_EQ(t.cells.size(), 2u);
  ASSERT_EQ(t.cells[1].size(), 2u);
  const sheets::TSField& f = t.cells[1][0];
  EXPECT_EQ(CellBox(t, 1, 0), (TableBox{3, 0, 6, 3}));
  EXPECT_EQ(f.fontName, "Courier");
  EXPECT_EQ(f.fontSize, 14);
  EXPECT_EQ(f.color, common::RGB(1, 2, 3));
  EXPECT_EQ(f.alignment, 1);
  EXPECT_TRUE(f.text.empty());
  // A width lowered later is raised again by the next layout.
  t.columnWidths[0] = 0.5;
  t.x1 = 10;  // corners given the wrong way round are ordered first
  t.x2 = 0;
  UpdateTableFrame(t);
  EXPECT_EQ(t.columnWidths[0], 3.0);
  EXPECT_EQ(t.x1, 0.0);
  EXPECT_EQ(t.x2, 6.0);
}

TEST(TableLayout, FourRotationsOfTheFrameAndTheCells) {
  struct Case {
    int rotation;
    TableBox frame, first, lastOfFirstColumn, firstOfSecondColumn;
  } cases[] = {
      // W = 30 along the columns, H = 15 along the rows.
      {0, {100, 200, 130, 215}, {100, 200, 110, 205}, {100, 210, 110, 215}, {110, 200, 130, 205}},
      // Turned once: (x1, y2) stays, the first column runs up along the bottom edge.
      {1, {100, 185, 115, 215}, {100, 205, 105, 215}, {110, 205, 115, 215}, {100, 185, 105, 205}},
      {2, {100, 200, 130, 215}, {120, 210, 130, 215}, {120, 200, 130, 205}, {100, 210, 120, 215}},
      {3, {115, 200, 130, 230}, {125, 200, 130, 210}, {115, 200, 120, 210}, {125, 210, 130, 230}},
  };
  for (const Case& c : cases) {
    TPTable t = ThreeByTwo();
    t.rotation = c.rotation;
    UpdateTableFrame(t);
    EXPECT_EQ((TableBox{t.x1, t.y1, t.x2, t.y2}), c.frame) << c.rotation;
    EXPECT_EQ(CellBox(t, 0, 0), c.first) << c.rotation;
    EXPECT_EQ(CellBox(t, 0, 2), c.lastOfFirstColumn) << c.rotation;
    EXPECT_EQ(CellBox(t, 1, 0), c.firstOfSecondColumn) << c.rotation;
  }
}

TEST(TableLayout, MovingATableMovesEveryCell) {
  TPTable t = ThreeByTwo();
  const TPTable before = t;
  MoveTable(t, 10, 0);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      const TableBox b = CellBox(before, i, j);
      EXPECT_EQ(CellBox(t, i, j), (TableBox{b.x1 + 10, b.y1, b.x2 + 10, b.y2}));
    }
}

// The screen is drawn again between the steps of a drag: a table dragged with the grid off by
// 300 pixels at 128 % (0.78125 units each) moves 234.375 units like the rest of the selection,
// however often it is drawn on the way; what is saved of it still lies on the file's grid.
TEST(TableLayout, DrawingBetweenTheStepsOfADragKeepsItsRemainder) {
  TPTable t = ThreeByTwo();
  const double x = t.x1;
  TablesDrawing d(1.28);
  for (int i = 0; i < 300; ++i) {
    MoveTable(t, 0.78125, 0);
    DrawTable(t, d.view, d.context);
  }
  EXPECT_NEAR(t.x1 - x, 234.375, 1e-9);
  EXPECT_NEAR(CellBox(t, 1, 0).x1 - x, 234.375 + 10, 1e-9);

  Board board;
  board.BoardTables = {t};
  TBoard snapshot;
  SnapshotBoard(snapshot, board);
  const TPTable& saved = snapshot.tables.at(0);
  for (const double v : {saved.x1, saved.x2, saved.cells[1][2].left, saved.cells[1][2].bottom})
    EXPECT_NEAR(v * 1000.0, std::round(v * 1000.0), 1e-6) << v;
  EXPECT_NEAR(saved.x2 - saved.x1, 30.0, 1e-9);
}

TEST(TableLayout, DamagedCellArraysAreLaidOutAndDrawnAsFarAsTheyGo) {
  TPTable t = ThreeByTwo();
  t.cells[1].resize(1);        // fewer rows than heights
  t.columnWidths.push_back(8);  // a width without cells
  UpdateTableFrame(t);
  EXPECT_EQ(t.x2, 138.0);
  TablesDrawing d(1.0);
  DrawTable(t, d.view, d.context);
  EXPECT_EQ(d.canvas.CallsOf("Line").size(), 4u * 4u);  // four cell frames
  EXPECT_EQ(TableHitTest(t, d.view, 120, 204, d.context), 2);
  EXPECT_EQ(TableHitTest(t, d.view, 120, 207.5, d.context), 0);  // the missing cell
}

TEST(TableDrawing, LinesOfACellAreStackedAroundItsMiddle) {
  TablesDrawing d(1.2);  // cell font 10 gives 10-point text: lines 20 pixels, 16.67 units high
  TPTable t;
  CreateTable(t, 1, 0, 0, 30, 40, 1, 0, 0, TableFont{"Arial", 10, common::RGB(5, 6, 7)}, "T");
  t.cells[0][0].text = "ab\ncd\n";
  DrawTable(t, d.view, d.context);
  const auto texts = d.canvas.CallsOf("TextOut");
  ASSERT_EQ(texts.size(), 2u);  // the final line feed starts no third line
  EXPECT_EQ(texts[0].text, "ab");
  // x = 0 + 3 units; y = 20 - 16.67 (one text height above the middle), then 20.
  EXPECT_EQ(texts[0].args, (std::vector<int>{504, 504}));
  EXPECT_EQ(texts[1].args, (std::vector<int>{504, 524}));
  EXPECT_EQ(texts[0].font.color, common::RGB(5, 6, 7));
  EXPECT_EQ(texts[0].font.escapement, 0);
  // Borders: black, line width 0.5 x 1.2 rounded.
  const auto lines = d.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].pen.color, common::clBlack);
  EXPECT_EQ(lines[0].pen.width, 1);
}

TEST(TableDrawing, AlignmentAndRotationPlaceTheLine) {
  // One cell 30 x 40 at the origin, scale 1.2, text "ab" 10 points: 20 pixels = 16.67 units
  // wide and high; one line, so it starts half a text height before the middle.
  struct Case {
    int rotation, alignment;
    double x, y;
  } cases[] = {
      {0, 1, 15 - 16.6667 / 2, 20 - 16.6667 / 2},
      {0, 2, 30 - 3 - 16.6667, 20 - 16.6667 / 2},
      {2, 0, 27, 20 + 16.6667 / 2},
  };
  for (const Case& c : cases) {
    TablesDrawing d(1.2);
    TPTable t;
    CreateTable(t, 1, 0, 0, 30, 40, 1, c.alignment, 0, TableFont{}, "T");
    t.rotation = c.rotation;  // turned twice the frame keeps its box
    t.cells[0][0].text = "ab";
    DrawTable(t, d.view, d.context);
    const auto texts = d.canvas.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args[0], ViewPixelX(d.view, c.x)) << c.rotation << c.alignment;
    EXPECT_EQ(texts[0].args[1], ViewPixelY(d.view, c.y)) << c.rotation << c.alignment;
    EXPECT_EQ(texts[0].font.escapement, 900 * c.rotation);
  }
}

TEST(TableDrawing, TheFarSideFollowsTheShowModeAndMarkingTakesItsColour) {
  TPTable t = ThreeByTwo();
  t.layer = 2;  // bottom marking
  t.cells[0][0].text = "x";
  struct Case {
    int mode;
    bool bottomCurrent;
    bool drawn;
    TColor colour;
    int hit;
  } cases[] = {
      {0, false, false, 0, 0},
      {2, false, true, FadedColor(kBottomMarkingColor), 2},
      {1, false, true, kBottomMarkingColor, 2},
      {0, true, true, kBottomMarkingColor, 2},
  };
  for (const Case& c : cases) {
    TablesDrawing d(1.0);
    d.context.Layers = {0, c.bottomCurrent, c.mode};
    DrawTable(t, d.view, d.context);
    EXPECT_EQ(d.canvas.calls.empty(), !c.drawn) << c.mode;
    if (c.drawn) {
      EXPECT_EQ(d.canvas.CallsOf("TextOut").at(0).font.color, c.colour);
      EXPECT_EQ(d.canvas.CallsOf("Line").at(0).pen.color, c.colour);
    }
    EXPECT_EQ(TableHitTest(t, d.view, 105, 207.5, d.context), c.hit) << c.mode;
  }
  t.layer = 1;
  TablesDrawing top(1.0);
  DrawTable(t, top.view, top.context);
  EXPECT_EQ(top.canvas.CallsOf("TextOut").at(0).font.color, kTopMarkingColor);
}

TEST(TableDrawing, ASelectedTableShowsEightHandlesExceptOnPaper) {
  TPTable t = ThreeByTwo();
  t.selected = true;
  TablesDrawing d(2.0);
  DrawTable(t, d.view, d.context);
  const auto handles = d.canvas.CallsOf("Rectangle");
  ASSERT_EQ(handles.size(), 8u);
  EXPECT_EQ(handles[0].pen.color, kHandleColor);
  EXPECT_EQ(handles[0].pen.width, 2);
  TablesDrawing paper(2.0);
  paper.options.IsPrinting = true;
  DrawTable(t, paper.view, paper.context);
  EXPECT_TRUE(paper.canvas.CallsOf("Rectangle").empty());
}

TEST(TableHits, TheFrameThenCellsWithStrictBorders) {
  TPTable t;
  CreateTable(t, 3, 0, 0, 20, 20, 3, 0, 0, TableFont{}, "T");  // frame (0, 0)-(60, 60)
  TablesDrawing d(1.0);
  t.selectedColumn = 1;
  EXPECT_EQ(TableHitTest(t, d.view, 30, 2.5, d.context), 1);  // within 3 of the top edge
  EXPECT_EQ(t.selectedColumn, -1);
  EXPECT_EQ(t.selectedRow, -1);
  EXPECT_EQ(d.canvas.CallsOf("Line").size(), 16u);  // four hollow corner handles
  EXPECT_EQ(d.canvas.CallsOf("Line").at(0).pen.color, kHandleColor);

  d.canvas.Clear();
  EXPECT_EQ(TableHitTest(t, d.view, 20, 30, d.context), 0);  // on the border of two cells
  EXPECT_TRUE(d.canvas.calls.empty());
  EXPECT_EQ(TableHitTest(t, d.view, 20.01, 30, d.context), 2);
  EXPECT_EQ(t.selectedColumn, 1);
  EXPECT_EQ(t.selectedRow, 1);
  const auto marks = d.canvas.CallsOf("Line");
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].pen.color, kHoveredCellColor);
  EXPECT_EQ(TableHitTest(t, d.view, 100, 100, d.context), 0);
}

}  // namespace
}  // namespace layout
