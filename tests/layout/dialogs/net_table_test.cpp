/*
 * Exercises the logic behind the net, width and table windows on boards and tables built in
 * memory. The Apply functions take the box texts and answer in three ways: an optional error
 * naming the refused box, a changed flag that tells whether an undo step is due, and the data
 * written in place. An OK is taken as a whole, so one bad box must leave the data as it was even
 * when the others are valid. Because the calls write in place, the table-driven tests build a new
 * board or table for each case. Box numbers are in kMm, 3 world units each.
 */
#include <gtest/gtest.h>

#include "layout/board/tables.h"
#include "layout/dialogs/net_dialogs.h"
#include "layout/dialogs/table_dialogs.h"
#include "tests/layout/dialogs/dialog_fixture.h"

namespace layout {
namespace {

using testing::kMm;
using testing::Box;
using testing::Picture;

// Net 0 carries the fixture's trace and net 1 is selected but has no chains, so a call aimed at
// net 0 also shows whether the selected net is changed along with it.
Board TwoNets() {
  Board b = testing::MakeDialogBoard();
  TNet second;
  second.alive = true;
  second.number = 1;
  second.name = "VCC";
  b.BoardNets.push_back(second);
  b.BoardNets[1].selected = true;
  return b;
}

TEST(NetNames, EmptyAndDuplicateNamesAreRefused) {
  const Board b = TwoNets();
  // With -1 there is no net to leave out of the comparison, so "GND" counts as taken; slot 0 may
  // keep its own name. Case matters: "gnd" passes beside "GND".
  EXPECT_EQ(CheckNetName(b, -1, "GND")->message, kMsgNetNameTaken);
  EXPECT_EQ(CheckNetName(b, -1, "")->message, kMsgEmptyName);
  EXPECT_FALSE(CheckNetName(b, 0, "GND"));  // its own name
  EXPECT_FALSE(CheckNetName(b, -1, "gnd"));
}

TEST(NetProperties, ModeAndSizesGoToTheSelectionAndTheTarget) {
  struct Case {
    const char* what;
    TNetPropertyBoxes boxes;
    std::optional<std::string> refused;
    double netWidth;       // of both nets afterwards
    double segmentWidth;   // of net 0's first point afterwards
  };
  TNetPropertyBoxes standard;  // a standard chosen: both boxes, check boxes as they open
  standard.Edit1 = "0.5";
  standard.Edit2 = "0.3";
  standard.sizesChanged = true;
  TNetPropertyBoxes typed = standard;
  // CheckBox2 decides whether the width reaches the trace as well: unticked, 0.5 is written to net
  // 0's first point as 1.5; left as it opens, the point keeps 1.0.
  typed.CheckBox2 = false;
  TNetPropertyBoxes bad = standard;
  // The comma is refused because kMm separates with a point. Edit1 is still valid here, so the
  // case also proves that a good width is not stored when a later box fails: both nets keep -1.0.
  bad.Edit2 = "0,3";
  TNetPropertyBoxes zero = standard;
  zero.Edit1 = "0";
  const Case cases[] = {
      {"standard: own sizes only", standard, std::nullopt, 1.5, 1.0},
      {"typed width: segments too", typed, std::nullopt, 1.5, 1.5},
      {"clearance not a number", bad, "Edit2", -1.0, 1.0},
      {"zero width", zero, "Edit1", -1.0, 1.0},
  };
  for (const Case& c : cases) {
    Board b = TwoNets();
    const std::string before = Picture(b);
    bool changed = false;
    EXPECT_EQ(Box(ApplyNetProperties(b, 0, c.boxes, kMm, changed)), c.refused) << c.what;
    EXPECT_EQ(changed, !c.refused) << c.what;
    if (c.refused) {
      EXPECT_EQ(Picture(b), before) << c.what;
    }
    EXPECT_EQ(b.BoardNets[0].width, c.netWidth) << c.what;
    EXPECT_EQ(b.BoardNets[1].width, c.netWidth) << c.what;
    EXPECT_EQ(b.BoardNets[0].chains[0].points[0].width, c.segmentWidth) << c.what;
  }
  Board b = TwoNets();
  TNetPropertyBoxes mode;
  mode.ComboBox1 = 3;
  mode.modeChanged = true;
  bool changed = false;
  ApplyNetProperties(b, 0, mode, kMm, changed);
  EXPECT_EQ(b.BoardNets[1].routingMode, 3);
  EXPECT_EQ(b.BoardNets[0].routingMode, 3);
}

TEST(NetProperties, OpensWithTheSelectedSegmentWidth) {
  Board b = TwoNets();
  // The width of the selected point fills Edit1, although the net has no width of its own: 1.5
  // world units show as 0.5.
  b.BoardNets[0].selectedChain = 0;
  b.BoardNets[0].selectedPoint = 1;
  b.BoardNets[0].chains[0].points[1].width = 1.5;
  const TNetPropertyBoxes boxes = NetPropertyBoxes(b.BoardNets[0], kMm);
  EXPECT_EQ(boxes.Edit1, "0.5");
  EXPECT_EQ(boxes.Edit2, "");
  // -1 marks a size the net does not set itself and gives the supplied word instead of a number.
  EXPECT_EQ(NetOwnSizeText(-1.0, kMm, "mm", "Нет"), "Нет");
  EXPECT_EQ(NetOwnSizeText(0.9, kMm, "mm", "Нет"), "0.3 mm");
}

TEST(NetTable, PinsInGridOrderAndRowRemoval) {
  Board b = testing::MakeDialogBoard();
  const auto pins = NetTablePins(b, 0);
  ASSERT_EQ(pins.size(), 7u);  // four pads of the grid, three of the second component
  EXPECT_EQ(pins[4].component, 1);
  TConnectivityContext ctx;
  TTraceEditState edit;
  // The row range is inclusive and counts from 1: rows 2 to 3 are pads 2 and 3 of component 0,
  // which lose their net (-1), while pads 1 and 4 on either side keep it.
  EXPECT_TRUE(RemoveNetTableRows(b, 0, 2, 3, ctx, edit));
  EXPECT_EQ(b.BoardComponents[0].pads[1].net, 0);
  EXPECT_EQ(b.BoardComponents[0].pads[2].net, -1);
  EXPECT_EQ(b.BoardComponents[0].pads[3].net, -1);
  EXPECT_EQ(b.BoardComponents[0].pads[4].net, 0);
  EXPECT_EQ(NetTablePins(b, 5).size(), 0u);
  EXPECT_EQ(PickedNet(LiveNets(b), 0), 0);
  // The index goes into the list of live nets, which has one entry here, so 3 is past its end and
  // picks nothing.
  EXPECT_EQ(PickedNet(LiveNets(b), 3), -1);
}

TEST(WidthPick, ThreeModes) {
  Board b = TwoNets();
  // No chain may be selected for these two checks: with a selected point the same call answers
  // Segment, as the end of the test shows.
  b.BoardNets[0].selectedChain = -1;
  EXPECT_EQ(WidthPickModeFor(false, b.BoardNets[0]), WidthPickMode::Net);
  EXPECT_EQ(WidthPickModeFor(true, b.BoardNets[0]), WidthPickMode::Route);
  double route = 1.0;
  bool changed = false;
  EXPECT_EQ(Box(ApplyWidthPick(b, 0, WidthPickMode::Net, {"1", "x"}, kMm, route, changed)), "Edit2");
  EXPECT_FALSE(changed);
  EXPECT_FALSE(ApplyWidthPick(b, 0, WidthPickMode::Net, {"1", "0.5"}, kMm, route, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(b.BoardNets[1].width, 3.0);  // the selected net as well
  EXPECT_EQ(b.BoardNets[0].chains[0].points[2].width, 3.0);
  // Route mode accepts an empty second box and writes only to the route variable, 2 * 3 = 6. The
  // nets stay at 3.0, which the last check of the test relies on.
  EXPECT_FALSE(ApplyWidthPick(b, 0, WidthPickMode::Route, {"2", ""}, kMm, route, changed));
  EXPECT_EQ(route, 6.0);
  b.BoardNets[0].selectedChain = 0;
  b.BoardNets[0].selectedPoint = 2;
  EXPECT_EQ(WidthPickModeFor(false, b.BoardNets[0]), WidthPickMode::Segment);
  // Segment mode touches the selected point alone: point 2 becomes 0.2 * 3 = 0.6, compared with a
  // tolerance because 0.2 has no exact binary form, and point 1 keeps the 3.0 set in Net mode.
  EXPECT_FALSE(ApplyWidthPick(b, 0, WidthPickMode::Segment, {"0.2", ""}, kMm, route, changed));
  EXPECT_DOUBLE_EQ(b.BoardNets[0].chains[0].points[2].width, 0.6);
  EXPECT_EQ(b.BoardNets[0].chains[0].points[1].width, 3.0);
}

TEST(CreateTable, CountsAreBoundedAndBoxesChecked) {
  struct Case {
    const char* what;
    TCreateTableBoxes boxes;
    std::optional<std::string> refused;
  };
  TCreateTableBoxes plain;
  TCreateTableBoxes huge = plain;
  // Both counts are too large, and the error names the first of the two boxes.
  huge.Edit2 = "99999";
  huge.Edit3 = "99999";
  TCreateTableBoxes zero = plain;
  zero.Edit3 = "0";
  TCreateTableBoxes badWidth = plain;
  badWidth.Edit4 = "1.2.3";
  const Case cases[] = {{"as they start", plain, std::nullopt},
                        {"99999 x 99999", huge, "Edit2"},
                        {"no rows", zero, "Edit3"},
                        {"width not a number", badWidth, "Edit4"}};
  for (const Case& c : cases) {
    Board b;
    int slot = -1;
    EXPECT_EQ(Box(CreateTableFromBoxes(b, c.boxes, {}, 10, 20, kMm, slot)), c.refused) << c.what;
    EXPECT_EQ(b.BoardTables.size(), c.refused ? 0u : 1u) << c.what;
  }
  Board b;
  int slot = -1;
  TCreateTableBoxes empty = plain;
  // An empty width box is not an error, unlike "1.2.3": the columns get 60 world units, 20 in the
  // unit of the boxes.
  empty.Edit4 = "";
  ASSERT_FALSE(CreateTableFromBoxes(b, empty, {}, 0, 0, kMm, slot));
  EXPECT_EQ(b.BoardTables[0].columnWidths, (std::vector<double>{60.0, 60.0}));
  EXPECT_EQ(b.BoardTables[0].rowHeights, (std::vector<double>{12.0, 12.0}));
  // Stepping down stops at 1, so the buttons cannot reach the zero that the OK refuses. An empty
  // box steps as if it held 20.
  EXPECT_EQ(StepTableCount("1", -1), "1");
  EXPECT_EQ(StepTableCount("", 1), "21");
}

TPTable SampleTable() {
  TPTable t;
  CreateTable(t, 2, 0, 0, 45, 12, 2, 0, 0, {}, "Т");
  UpdateTableFrame(t);
  // Cells are indexed column first, so the selected cell is cells[1][0], the one whose text is set
  // below and which the cell tests read back.
  t.selectedColumn = 1;
  t.selectedRow = 0;
  t.cells[1][0].text = "A\n\nB\n";
  return t;
}

TEST(CellDialog, EmptyLinesAreDroppedAndNoChangeNoStep) {
  TPTable t = SampleTable();
  const TCellBoxes boxes = *CellBoxes(t, kMm);
  EXPECT_EQ(boxes.memo, "A\nB");  // empty lines are not shown
  bool changed = false;
  // The boxes go back untouched, yet this counts as a change, because storing the memo rewrites
  // the text without its empty line. The next round finds the text already in that form and
  // reports none.
  EXPECT_FALSE(ApplyCellEdit(t, boxes, kMm, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(t.cells[1][0].text, "A\nB\n");  // the empty line is dropped
  ApplyCellEdit(t, *CellBoxes(t, kMm), kMm, changed);
  EXPECT_FALSE(changed) << "nothing changed: no undo step";
  TCellBoxes edited = boxes;
  edited.memo = "A\n\nC\n\n";
  ApplyCellEdit(t, edited, kMm, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(t.cells[1][0].text, "A\nC\n");
  // A memo of nothing but empty lines stores an empty text, without the line end that closes other
  // texts.
  edited.memo = "\n\n";
  ApplyCellEdit(t, edited, kMm, changed);
  EXPECT_EQ(t.cells[1][0].text, "");
  TCellBoxes bad = *CellBoxes(t, kMm);
  bad.memo = "X";
  bad.Edit2 = "abc";
  EXPECT_EQ(Box(ApplyCellEdit(t, bad, kMm, changed)), "Edit2");
  EXPECT_EQ(t.cells[1][0].text, "");  // nothing of the refused OK was stored
}

TEST(TableProperties, Scopes) {
  struct Case {
    // Scope 0 gives the new default to both columns, 1 only to the column still at the old default
    // of 45, and 2 to neither, changing just the table's default.
    int scope;
    double resizedColumn;  // a column resized by hand keeps or takes the new default
    double otherColumn;
  } const cases[] = {{0, 30.0, 30.0}, {1, 50.0, 30.0}, {2, 50.0, 45.0}};
  for (const Case& c : cases) {
    TPTable t = SampleTable();
    t.columnWidths[0] = 50.0;
    TTablePropertyBoxes boxes = TablePropertyBoxes(t, kMm);
    // The other boxes come from the table itself, so only the column width differs: 10 * 3 = 30.
    boxes.Edit4 = "10";
    boxes.scope = c.scope;
    bool changed = false;
    EXPECT_FALSE(ApplyTableProperties(t, boxes, kMm, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(t.columnWidths[0], c.resizedColumn) << c.scope;
    EXPECT_EQ(t.columnWidths[1], c.otherColumn) << c.scope;
    EXPECT_EQ(t.defaultColumnWidth, 30.0) << c.scope;
  }
  TPTable t = SampleTable();
  TTablePropertyBoxes boxes = TablePropertyBoxes(t, kMm);
  // Starts as true so that the check proves the call clears the flag when nothing differs.
  bool changed = true;
  ApplyTableProperties(t, boxes, kMm, changed);
  EXPECT_FALSE(changed);
  boxes.Edit5 = "x";
  EXPECT_EQ(Box(ApplyTableProperties(t, boxes, kMm, changed)), "Edit5");
}

}  // namespace
}  // namespace layout
