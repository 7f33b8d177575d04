/*
 * Tests the title block as plain data, without a view: a grid stored as [column][row], whose cells
 * hold the index of a field or -1 for none. Grid builds the small blocks most tests start from.
 * The operations depend on that index: LayoutStampFields derives field rectangles from it, and
 * PurgeStampFields rewrites it when fields go. Border lines are stored on both cells that share an
 * edge, which MergeStampBorders brings into agreement.
 */
#include "sheets/stamp.h"

#include <gtest/gtest.h>

namespace sheets {
namespace {

// A 3 x 2 grid, 10 wide columns and 5 high rows, fields as given per cell [column][row].
TStamp Grid(std::vector<std::vector<std::int32_t>> cells, int fieldCount) {
  // The row count is read from the first column, so cells needs at least one column, and all
  // should be equally long.
  TStamp s;
  InitStamp(s, static_cast<int>(cells.size()), static_cast<int>(cells[0].size()),
            10.0 * static_cast<double>(cells.size()), 5.0 * static_cast<double>(cells[0].size()));
  // InitStamp fills cellField with -1, so the given cells go in after it; its size arguments also
  // need cells before the move empties it.
  s.cellField = std::move(cells);
  // The fields are added without a layout, so their rectangles stay 0 until a test calls
  // LayoutStampFields.
  for (int i = 0; i < fieldCount; ++i) AddStampField(s);
  return s;
}

TEST(InitStamp, TenByFiveGridHasEvenCellsAndOnlyTheOuterBorder) {
  std::vector<TStamp> lib(2);
  lib[1].name = "Форма 1";
  AddStampField(lib[1]);
  // Rebuilding the grid keeps the name and the fields but sets the cells to -1, so the old field
  // is left without a cell. Sizes are even shares: 150 / 10 = 15 and 60 / 5 = 12.
  InitStamp(lib, 1, 10, 5, 150.0, 60.0);
  const TStamp& s = lib[1];
  EXPECT_EQ(s.name, "Форма 1");
  EXPECT_EQ(s.fields.size(), 1u);
  EXPECT_EQ(s.width, 150.0);
  EXPECT_EQ(s.height, 60.0);
  ASSERT_EQ(s.colWidths, std::vector<double>(10, 15.0));
  ASSERT_EQ(s.rowHeights, std::vector<double>(5, 12.0));
  for (std::size_t c = 0; c < 10; ++c) {
    for (std::size_t r = 0; r < 5; ++r) {
      SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
      EXPECT_EQ(s.cellField[c][r], -1);
      EXPECT_EQ(s.leftLine[c][r], c == 0);
      EXPECT_EQ(s.rightLine[c][r], c == 9);
      EXPECT_EQ(s.topLine[c][r], r == 0);
      EXPECT_EQ(s.bottomLine[c][r], r == 4);
    }
  }
  EXPECT_TRUE(lib[0] == TStamp{});  // other entries untouched
}

TEST(InitStamp, NoColumnsOrRowsGivesAnEmptyGridWithoutDividing) {
  TStamp s;
  InitStamp(s, 0, 0, 0.0, 0.0);
  EXPECT_TRUE(s.colWidths.empty());
  EXPECT_TRUE(s.rowHeights.empty());
  EXPECT_TRUE(s.cellField.empty());
  // A negative count acts as zero on its own axis only; the two rows still share the height, 10 /
  // 2 = 5.
  InitStamp(s, -3, 2, 10.0, 10.0);
  EXPECT_TRUE(s.colWidths.empty());
  EXPECT_EQ(s.rowHeights, std::vector<double>(2, 5.0));
}

TEST(StampOps, AddFieldClearAndWidthSums) {
  TStamp s;
  AddStampField(s);
  // Refers into the vector, so it must not be used after another field is added or the stamp is
  // cleared.
  const TSField& f = s.fields[0];
  EXPECT_FALSE(f.flag);
  EXPECT_EQ(f.fontSize, 8);
  EXPECT_EQ(f.content, 0);
  EXPECT_EQ(f.alignment, 0);
  EXPECT_EQ(f.text, "");
  EXPECT_EQ(f.fontName, "Arial");
  EXPECT_EQ(f.left, 0.0);
  EXPECT_EQ(f.bottom, 0.0);
  EXPECT_EQ(f.color, 0u);

  s.colWidths = {10.0, 2.5, 7.0};
  s.rowHeights = {4.0, 6.0};
  UpdateStampWidth(s);
  UpdateStampHeight(s);
  EXPECT_EQ(s.width, 19.5);
  EXPECT_EQ(s.height, 10.0);

  s.name = "x";
  ClearStamp(s);
  EXPECT_TRUE(s == TStamp{});
  UpdateStampWidth(s);
  EXPECT_EQ(s.width, 0.0);
}

TEST(StampOps, CopyIsDeep) {
  TStamp src = Grid({{0, -1}, {0, -1}}, 1);
  src.name = "A";
  src.fields[0].text = "Текст";
  // The target starts with another grid shape and more fields, so the assignment has to replace
  // both, not fill in over them.
  TStamp dst = Grid({{-1}}, 3);
  dst = src;
  EXPECT_TRUE(dst == src);
  dst.cellField[0][0] = -1;
  dst.fields[0].text = "other";
  dst.topLine[1][1] = true;
  EXPECT_EQ(src.cellField[0][0], 0);
  EXPECT_EQ(src.fields[0].text, "Текст");
  EXPECT_FALSE(src.topLine[1][1]);
  src = *&src;
  EXPECT_EQ(src.name, "A");

  TSField a;
  a.text = "t";
  a.color = 0x123456;
  a.left = 4;
  TSField b;
  b = a;
  EXPECT_TRUE(b == a);
}

TEST(LayoutStampFields, FieldTakesTheRectangleOfItsCells) {
  // Field 0 covers columns 1-2 of row 1; field 1 covers column 0 of both rows; field 2 none.
  TStamp s = Grid({{1, 1}, {-1, 0}, {-1, 0}}, 3);
  LayoutStampFields(s);
  // Column 0 puts 10 before the field and columns 1 and 2 take it to 30; row 1 spans 5 to 10.
  EXPECT_EQ(s.fields[0].left, 10.0);
  EXPECT_EQ(s.fields[0].top, 5.0);
  EXPECT_EQ(s.fields[0].right, 30.0);
  EXPECT_EQ(s.fields[0].bottom, 10.0);
  EXPECT_EQ(s.fields[1].left, 0.0);
  EXPECT_EQ(s.fields[1].top, 0.0);
  EXPECT_EQ(s.fields[1].right, 10.0);
  EXPECT_EQ(s.fields[1].bottom, 10.0);
  for (double v : {s.fields[2].left, s.fields[2].top, s.fields[2].right, s.fields[2].bottom})
    EXPECT_EQ(v, -1.0);
}

TEST(LayoutStampFields, ReferencesOutsideTheFieldsAreNoField) {
  // With one field, 5 is past the end and -7 is negative, so only column 1 counts and the field
  // spans x 10 .. 20.
  TStamp s = Grid({{5, -7}, {0, 0}}, 1);
  s.cellField[0].resize(1);  // a ragged column from a half-built block
  LayoutStampFields(s);
  EXPECT_EQ(s.fields[0].left, 10.0);
  EXPECT_EQ(s.fields[0].right, 20.0);
  EXPECT_EQ(StampCellField(s, 0, 0), -1);
  // Row 1 was cut from this column, so the lookup has to check the column's own length and not
  // just the row count.
  EXPECT_EQ(StampCellField(s, 0, 1), -1);
  EXPECT_EQ(StampCellField(s, 9, 9), -1);
}

TEST(MergeStampBorders, ALineOnEitherSideOfAnEdgeIsSetOnBoth) {
  TStamp s = Grid({{-1, -1}, {-1, -1}}, 0);
  s.rightLine[0][0] = true;   // shared with leftLine[1][0]
  s.topLine[1][1] = true;     // shared with bottomLine[1][0]
  MergeStampBorders(s);
  EXPECT_TRUE(s.leftLine[1][0]);
  EXPECT_TRUE(s.bottomLine[1][0]);
  // Merging works edge by edge: the line in row 0 does not spread to the same column edge in row
  // 1.
  EXPECT_FALSE(s.rightLine[0][1]);
  EXPECT_FALSE(s.leftLine[1][1]);
  EXPECT_FALSE(s.bottomLine[0][0]);
}

TEST(PurgeStampFields, UnreferencedFieldIsRemovedAndLaterOnesRenumbered) {
  TStamp s = Grid({{0, 2}, {3, 3}, {0, -1}}, 4);
  for (int i = 0; i < 4; ++i) s.fields[static_cast<std::size_t>(i)].text = std::to_string(i);
  PurgeStampFields(s);
  ASSERT_EQ(s.fields.size(), 3u);
  EXPECT_EQ(s.fields[0].text, "0");
  EXPECT_EQ(s.fields[1].text, "2");
  EXPECT_EQ(s.fields[2].text, "3");
  // Field 1 had no cell, so 2 becomes 1 and 3 becomes 2, while -1 stays as it is. The texts hold
  // the old indices and show which fields survived.
  const std::vector<std::vector<std::int32_t>> expected{{0, 1}, {2, 2}, {0, -1}};
  EXPECT_EQ(s.cellField, expected);
}

TEST(PurgeStampFields, SeveralUnreferencedAndNoneLeft) {
  TStamp s = Grid({{3, 1}}, 5);
  PurgeStampFields(s);
  ASSERT_EQ(s.fields.size(), 2u);
  // Fields 1 and 3 survive and keep their relative order, becoming 0 and 1; the order in which
  // cells mention them does not matter.
  EXPECT_EQ(s.cellField[0], (std::vector<std::int32_t>{1, 0}));
  TStamp none = Grid({{-1}}, 2);
  PurgeStampFields(none);
  EXPECT_TRUE(none.fields.empty());
}

}  // namespace
}  // namespace sheets
