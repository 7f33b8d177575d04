/*
 * Checks edits made in place on a board: renaming and renumbering component labels, renaming nets,
 * pads, shapes and tables, reshaping a table's rows and columns, and clearing a plane's pour. Two
 * parameterized suites feed rows of input and expected state through one shared body. The
 * remaining tests run as sequences, where a later expectation can rest on an earlier edit. Small
 * helpers flatten a board or table into strings, so a whole state is compared at once and a change
 * to a neighbour shows up too.
 */
#include "layout/editor/popup_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/board/tables.h"
#include "tests/layout/editor/edit_fixture.h"

namespace layout {
namespace {

using testing::EditFixture;

// Dead slots are skipped, so a position in the result equals the component index only while every
// component is alive.
std::vector<std::string> Labels(const Board& b) {
  std::vector<std::string> r;
  for (const TComponent& c : b.BoardComponents)
    if (c.alive) r.push_back(c.refDes);
  return r;
}

// The body gives before[i] to the i-th component added, and target picks the component to rename,
// so target can be read as a position in before.
struct RefDesCase {
  const char* name;
  std::vector<std::string> before;
  int target;
  const char* answer;
  // What the clash callback returns; it has no effect in the rows that expect no question.
  bool shift;
  std::vector<std::string> after;
  TRenameResult result;
  const char* asked;  // the free label offered; "" when no question
};

class RefDesRename : public ::testing::TestWithParam<RefDesCase> {};

TEST_P(RefDesRename, RenamesAndResolvesClashes) {
  const RefDesCase& k = GetParam();
  EditFixture f;
  for (const std::string& l : k.before) {
    const int i = f.AddComponent(0, 0);
    f.board.BoardComponents[static_cast<std::size_t>(i)].refDes = l;
  }
  // Stays empty unless the callback runs, which is how a row with an empty asked proves that no
  // question was put.
  std::string asked;
  const TRenameResult r = RenameRefDes(f.board, k.target, k.answer, [&](const std::string& s) {
    asked = s;
    return k.shift;
  });
  EXPECT_EQ(r, k.result);
  EXPECT_EQ(Labels(f.board), k.after);
  EXPECT_EQ(asked, k.asked);
}

// In ShiftYes the third component leaves U5 and takes U3, pushing U3 to U4 and U4 to U5; the
// offered U1 goes unused. In ShiftNoTakesFree the refusal makes the target take the offered U2,
// the lowest free number, and the others keep their labels. Spaces in the answer are dropped, so
// "R 7" becomes R7 and a blank answer counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefDesRename,
    ::testing::Values(
        RefDesCase{"ShiftYes", {"U3", "U4", "U5"}, 2, "U3", true, {"U4", "U5", "U3"},
                   TRenameResult::Changed, "U1"},
        RefDesCase{"ShiftNoTakesFree", {"U1", "U3", "U5"}, 2, "U3", false, {"U1", "U3", "U2"},
                   TRenameResult::Changed, "U2"},
        RefDesCase{"FreeLabelNoQuestion", {"R1", "R2"}, 1, "R 7", true, {"R1", "R7"},
                   TRenameResult::Changed, ""},
        RefDesCase{"EmptyRefused", {"R1", "R2"}, 0, "  ", true, {"R1", "R2"},
                   TRenameResult::Empty, ""},
        RefDesCase{"SameUnchanged", {"R1", "R2"}, 0, "R1", true, {"R1", "R2"},
                   TRenameResult::Unchanged, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefDesRenumber, RanksByOldNumberPerPrefix) {
  EditFixture f;
  for (const char* l : {"R2", "C5", "R10", "R10", "C1", "R4"}) {
    const int i = f.AddComponent(0, 0);
    f.board.BoardComponents[static_cast<std::size_t>(i)].refDes = l;
  }
  // Ranks compare numbers, not text: 2, 4, 10 become 1, 2, 3, although "R10" sorts before "R2" as
  // a string. Both R10 share rank 3, and the C labels are left alone.
  RenumberRefDesPrefix(f.board, "R");
  EXPECT_EQ(Labels(f.board), (std::vector<std::string>{"R1", "C5", "R3", "R3", "C1", "R2"}));
  // The R labels are already dense and keep their numbers; only C5 moves, to C2.
  RenumberAllRefDes(f.board);
  EXPECT_EQ(Labels(f.board), (std::vector<std::string>{"R1", "C2", "R3", "R3", "C1", "R2"}));
  // U3, U7, U7, U12 -> U1, U2, U2, U3, where a new label equals a later rank's old number.
  EditFixture g;
  for (const char* l : {"U3", "U7", "U7", "U12", "U2"}) {
    const int i = g.AddComponent(0, 0);
    g.board.BoardComponents[static_cast<std::size_t>(i)].refDes = l;
  }
  // Here 2, 3, 7, 12 become 1, 2, 3, 4. U7 turns into U3, the old label of the first component, so
  // ranks have to come from the old numbers; matching against labels already rewritten could
  // renumber a component twice.
  RenumberAllRefDes(g.board);
  EXPECT_EQ(Labels(g.board), (std::vector<std::string>{"U2", "U3", "U3", "U4", "U1"}));
}

TEST(PopupRename, NetsPadsShapesAndTablesRefuseEmptyAndDuplicateNames) {
  EditFixture f;
  const int a = f.AddComponent(0, 0);
  const int b = f.AddComponent(10, 0);
  f.AddNet({}, {{a, 1}});
  f.AddNet({}, {{b, 1}});
  f.board.BoardNets.push_back(TNet{});  // a dead slot keeps an old name
  f.board.BoardNets.back().name = "OLD";
  EXPECT_EQ(RenameNet(f.board, 0, "N1"), TRenameResult::Duplicate);
  EXPECT_EQ(RenameNet(f.board, 0, ""), TRenameResult::Empty);
  // Succeeds because only live nets count as duplicates; the name held by the dead slot is free to
  // take.
  EXPECT_EQ(RenameNet(f.board, 0, "OLD"), TRenameResult::Changed);
  EXPECT_EQ(f.board.BoardNets[0].name, "OLD");
  EXPECT_EQ(f.board.BoardNets[1].name, "N1");

  EXPECT_EQ(RenamePad(f.board, a, 1, ""), TRenameResult::Empty);
  EXPECT_EQ(RenamePad(f.board, a, 1, "A1"), TRenameResult::Changed);
  EXPECT_EQ(f.board.BoardComponents[static_cast<std::size_t>(a)].pads[1].numberText, "A1");
  // A pad index past the end reports Unchanged, not an error of its own.
  EXPECT_EQ(RenamePad(f.board, a, 99, "A1"), TRenameResult::Unchanged);

  TPShape s;
  s.alive = true;
  s.text = "T";
  f.board.BoardShapes.push_back(s);
  EXPECT_EQ(RenameShape(f.board, 0, ""), TRenameResult::Empty);
  EXPECT_EQ(RenameShape(f.board, 0, "X"), TRenameResult::Changed);
  EXPECT_EQ(f.board.BoardShapes[0].text, "X");
  EXPECT_EQ(RenameTable(f.board, 0, "X"), TRenameResult::Unchanged);  // no table
}

// A 2 x 2 table whose cells carry their column and row in their text.
TPTable SmallTable() {
  TPTable t;
  t.alive = true;
  t.fontName = "Arial";
  t.fontSize = 9;
  t.defaultColumnWidth = 10.0;
  t.defaultRowHeight = 5.0;
  // Sizes differ from the defaults of 10 and 5, so an added column or row is recognisable by its
  // size alone.
  t.columnWidths = {20.0, 30.0};
  t.rowHeights = {4.0, 6.0};
  // Cells are indexed by column first, then row.
  t.cells.assign(2, std::vector<sheets::TSField>(2));
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r)
      t.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].text =
          std::to_string(c) + std::to_string(r);
  // The sizes were written directly, so the boxes must be brought in line here: OutOfRangeRefused
  // expects consistent boxes although its edit changes nothing.
  UpdateTableFrame(t);
  return t;
}

// Gives one string per column, cells from top to bottom, each followed by a space and with "." for
// an empty one.
std::vector<std::string> Texts(const TPTable& t) {
  std::vector<std::string> r;
  for (const auto& column : t.cells) {
    std::string line;
    for (const auto& cell : column) line += (cell.text.empty() ? "." : cell.text) + " ";
    r.push_back(line);
  }
  return r;
}

// Every cell's box is the one its column and row give.
::testing::AssertionResult BoxesConsistent(const TPTable& t) {
  // The frame's corners may be stored in either order, so the walk starts from the smaller
  // coordinate.
  double x = std::min(t.x1, t.x2);
  // The size checks come before the indexing below, which uses one index for both cells and widths
  // or heights.
  if (t.cells.size() != t.columnWidths.size()) return ::testing::AssertionFailure() << "columns";
  for (std::size_t c = 0; c < t.cells.size(); ++c) {
    if (t.cells[c].size() != t.rowHeights.size()) return ::testing::AssertionFailure() << "rows";
    double y = std::min(t.y1, t.y2);
    for (std::size_t r = 0; r < t.rowHeights.size(); ++r) {
      const auto& cell = t.cells[c][r];
      if (std::abs(cell.left - x) > 1e-9 || std::abs(cell.right - (x + t.columnWidths[c])) > 1e-9 ||
          std::abs(cell.top - y) > 1e-9 || std::abs(cell.bottom - (y + t.rowHeights[r])) > 1e-9)
        return ::testing::AssertionFailure() << "cell " << c << "," << r << " has a stale box";
      y += t.rowHeights[r];
    }
    x += t.columnWidths[c];
  }
  return ::testing::AssertionSuccess();
}

struct TableCase {
  const char* name;
  std::function<bool(TPTable&)> edit;
  // The value edit returns, which is not always whether the table differs: DeleteLastColumnRefused
  // deletes one column, then is refused the last, and so expects false with a single column left.
  bool changed;
  std::vector<double> widths;
  std::vector<double> heights;
  std::vector<std::string> texts;
};

class TableEdit : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableEdit, KeepsCellsAndBoxesInStep) {
  const TableCase& k = GetParam();
  TPTable t = SmallTable();
  EXPECT_EQ(k.edit(t), k.changed);
  EXPECT_EQ(t.columnWidths, k.widths);
  EXPECT_EQ(t.rowHeights, k.heights);
  EXPECT_EQ(Texts(t), k.texts);
  EXPECT_TRUE(BoxesConsistent(t));
  // SmallTable fills every cell, so an empty one was added by the edit and must carry the table's
  // own font.
  for (const auto& column : t.cells)
    for (const auto& cell : column)
      if (cell.text.empty()) {
        EXPECT_EQ(cell.fontName, "Arial");
        EXPECT_EQ(cell.fontSize, 9);
      }
}

// Insertion goes before the given index, and new columns and rows take the default sizes. A width
// of 1 is raised to 3 and still counts as a change.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableEdit,
    ::testing::Values(
        TableCase{"InsertColumn", [](TPTable& t) { return InsertTableColumn(t, 1); }, true,
                  {20, 10, 30}, {4, 6}, {"00 01 ", ". . ", "10 11 "}},
        TableCase{"InsertRow", [](TPTable& t) { return InsertTableRow(t, 0); }, true, {20, 30},
                  {5, 4, 6}, {". 00 01 ", ". 10 11 "}},
        TableCase{"AddColumn", [](TPTable& t) { return AddTableColumn(t); }, true, {20, 30, 10},
                  {4, 6}, {"00 01 ", "10 11 ", ". . "}},
        TableCase{"AddRow", [](TPTable& t) { return AddTableRow(t); }, true, {20, 30}, {4, 6, 5},
                  {"00 01 . ", "10 11 . "}},
        TableCase{"DeleteColumn", [](TPTable& t) { return DeleteTableColumn(t, 0); }, true,
                  {30}, {4, 6}, {"10 11 "}},
        TableCase{"DeleteRow", [](TPTable& t) { return DeleteTableRow(t, 0); }, true, {20, 30},
                  {6}, {"01 ", "11 "}},
        TableCase{"DeleteLastColumnRefused",
                  [](TPTable& t) { return DeleteTableColumn(t, 0) && DeleteTableColumn(t, 0); },
                  false, {30}, {4, 6}, {"10 11 "}},
        TableCase{"OutOfRangeRefused", [](TPTable& t) { return InsertTableRow(t, 5); }, false,
                  {20, 30}, {4, 6}, {"00 01 ", "10 11 "}},
        TableCase{"ColumnWidthRaised", [](TPTable& t) { return SetTableColumnWidth(t, 0, 1.0); },
                  true, {3, 30}, {4, 6}, {"00 01 ", "10 11 "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PopupPour, UnpourWantsUndoOnlyWhenFilled) {
  EditFixture f;
  TPlane p;
  p.alive = true;
  f.board.BoardPlanes.push_back(p);
  // The plane is not poured yet, so clearing it changes nothing and returns false.
  EXPECT_FALSE(SetPourState(f.board, 0, false));
  f.board.BoardPlanes[0].poured = true;
  EXPECT_TRUE(SetPourState(f.board, 0, false));
  EXPECT_FALSE(f.board.BoardPlanes[0].poured);
  // Only plane 0 exists; an index beyond the list returns false.
  EXPECT_FALSE(SetPourState(f.board, 3, true));
}

}  // namespace
}  // namespace layout
