#include "sheets/table.h"
#include "sheets/table_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sheets {
namespace {

// The create-table window's default sizes are millimetres: in another unit they are the same
// lengths in round numbers, never "15" inches.
TEST(CreateTableDefaults, FollowTheUnit) {
  struct Case {
    TableDefaults which;
    double factor;
    char separator;
    std::array<std::string, 2> texts;
  };
  const Case cases[] = {
      {TableDefaults::Board, 3.0, '.', {"15", "4"}},
      {TableDefaults::Board, 0.0762, '.', {"590", "160"}},
      {TableDefaults::Board, 76.2, ',', {"0,6", "0,16"}},
      {TableDefaults::Schematic, 3.0, '.', {"20", "5"}},
      {TableDefaults::Schematic, 0.0762, '.', {"800", "200"}},
      {TableDefaults::Schematic, 76.2, '.', {"0.8", "0.2"}},
      {TableDefaults::Schematic, 30.0, '.', {"2", "0.5"}},  // any other unit: converted
  };
  for (const Case& c : cases)
    EXPECT_EQ(CreateTableDefaultTexts(c.which, {c.factor, c.separator}), c.texts) << c.factor;
}

TEST(TableCells, TextsSplitIntoLines) {
  struct Case {
    std::string text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", {""}},          {"a", {"a"}},        {"a\n", {"a"}},
      {"\n", {""}},        {"\n\n", {"", ""}},  {"a\n\nb", {"a", "", "b"}},
      {"a\nbc", {"a", "bc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CellLines(c.text), c.lines) << c.text;
}

TEST(TableCells, LinePlaceByRotationAndAlignment) {
  // Cell (0, 0)-(40, 20), centre (20, 10); a line 12 pixels wide at scale 2 is 6 units long,
  // two lines 10 pixels high: the first starts 5 units before the middle.
  TSField cell;
  cell.left = 0, cell.top = 0, cell.right = 40, cell.bottom = 20;
  struct Case {
    int rotation, alignment;
    double x, y;
  } cases[] = {
      {0, 0, 3, 5},   {0, 1, 17, 5},  {0, 2, 31, 5},  {0, 7, 3, 5},
      {1, 0, 15, 17}, {1, 1, 15, 13}, {1, 2, 15, 9},
      {2, 0, 37, 15}, {2, 1, 23, 15}, {2, 2, 9, 15},
      {3, 0, 25, 3},  {3, 1, 25, 7},  {3, 2, 25, 11},
  };
  for (const Case& c : cases) {
    const CellLinePlace at = PlaceCellLine(cell, c.rotation, c.alignment, 0, 2, 10, 12, 2);
    EXPECT_DOUBLE_EQ(at.x, c.x) << c.rotation << " " << c.alignment;
    EXPECT_DOUBLE_EQ(at.y, c.y) << c.rotation << " " << c.alignment;
  }
}

TEST(TableCells, OnlyCellsWithASizeAreHitAndBordersAreOutside) {
  TTable t;
  CreateTable(t, 2, 2, 10, 10, 0, 0, 0, TableFont{}, "T");
  t.cells[1].resize(1);  // a damaged record: fewer cells than row heights
  UpdateTableFrame(t);
  EXPECT_TRUE(SelectTableCellAt(t, 15, 5));
  EXPECT_EQ(t.selectedColumn, 1);
  EXPECT_EQ(t.selectedRow, 0);
  EXPECT_FALSE(SelectTableCellAt(t, 15, 15));  // the missing cell
  EXPECT_FALSE(SelectTableCellAt(t, 10, 5));   // on the border between two cells
  EXPECT_EQ(t.selectedColumn, 1);              // a miss leaves the selection
}

TEST(TableCells, AddedRowTakesTheTableDefaults) {
  TTable t;
  CreateTable(t, 2, 0, 5, 1, 0, 0, 2, TableFont{"Courier", 12, common::RGB(1, 2, 3)}, "T");
  AddTableRow(t);
  UpdateTableFrame(t);
  EXPECT_EQ(t.rowHeights, (std::vector<double>{kMinTableCellSize}));
  ASSERT_EQ(t.cells[1].size(), 1u);
  const TSField& f = t.cells[1][0];
  EXPECT_EQ(f.fontName, "Courier");
  EXPECT_EQ(f.fontSize, 12);
  EXPECT_EQ(f.alignment, 2);
  EXPECT_EQ(f.color, common::RGB(1, 2, 3));
  EXPECT_EQ((std::vector<double>{f.left, f.top, f.right, f.bottom}),
            (std::vector<double>{5, 0, 10, 3}));
}

}  // namespace
}  // namespace sheets
