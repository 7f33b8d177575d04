// The component, shape and table context commands on small documents: label renames with and
// without shifting, number compaction, mirroring, table column and row edits, and the undo step
// each one takes (none when nothing changed).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "rozararez/editor/part_commands.h"
#include "rozararez/editor/table_commands.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

using fixtures::AddElement;

// Labels of the used elements in slot order, so an expected list also says which element got which
// label.
std::vector<std::string> Labels(const Schematic& doc) {
  std::vector<std::string> r;
  for (const TElement& e : doc.SchElements)
    if (e.used) r.push_back(e.label);
  return r;
}

// An empty document with its undo buffer. A test adds its content, calls Start to record it, notes
// Steps, and then compares the position after each command.
class DocFixture : public ::testing::Test {
 public:
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
  }
  // Called after the content is added and before Steps is noted; otherwise an undo would go back
  // to a document without that content.
  void Start() { PushDocumentUndo(d_, ui_); }
  std::int32_t Steps() const { return d_.UndoBuffer.current; }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  // Tells a command which element, shape or table its menu was opened on. The commands reset that
  // index to -1, so tests set it again before each call.
  TEditorState state_;
};

class LabelRename : public DocFixture {};

TEST_F(LabelRename, YesShiftsTheClashingChainAndIsOneUndoStep) {
  Schematic& m = d_.Model;
  const int r3 = AddElement(m, 0, 0, {}, "R3");
  AddElement(m, 20, 0, {}, "R5");
  AddElement(m, 40, 0, {}, "R6");
  Start();
  const std::int32_t before = Steps();
  // The question is asked once for the whole chain, not once for each label that has to move.
  int asked = 0;
  state_.PopupElement = r3;
  // The space in "R 5" is dropped, so the new label is R5. That one is taken and moves to R6,
  // whose holder moves on to R7.
  EXPECT_EQ(RenameElementCommand(d_, state_, "R 5", [&] { ++asked; return true; }, ui_),
            TLabelRename::Changed);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Labels(m), (std::vector<std::string>{"R5", "R6", "R7"}));
  EXPECT_EQ(state_.PopupElement, -1);
  EXPECT_EQ(Steps(), before + 1);
  // The renamed part and the two shifted ones come back together in one undo.
  UndoDocument(d_, ui_);
  EXPECT_EQ(Labels(d_.Model), (std::vector<std::string>{"R3", "R5", "R6"}));
}

TEST_F(LabelRename, NoAnEmptyAnswerOrTheSameLabelChangeNothing) {
  Schematic& m = d_.Model;
  const int r3 = AddElement(m, 0, 0, {}, "R3");
  AddElement(m, 20, 0, {}, "R5");
  Start();
  const std::int32_t before = Steps();
  const std::vector<TElement> elements = m.SchElements;
  // Four ways to change nothing: a taken label with the shift refused, an empty answer, an answer
  // of blanks, and the label the part already has.
  for (const char* answer : {"R5", "", "  ", "R3"}) {
    state_.PopupElement = r3;
    const TLabelRename r = RenameElementCommand(d_, state_, answer, [] { return false; }, ui_);
    EXPECT_NE(r, TLabelRename::Changed) << answer;
    EXPECT_EQ(state_.PopupElement, -1);
  }
  for (std::size_t i = 0; i < elements.size(); ++i)
    EXPECT_EQ(m.SchElements[i].label, elements[i].label);
  EXPECT_EQ(Steps(), before);
}

TEST_F(LabelRename, OneSectionOfAPackageTakesTheOtherAlong) {
  Schematic& m = d_.Model;
  const int a = AddElement(m, 0, 0, {}, "U1");
  const int b = AddElement(m, 20, 0, {}, "U1");
  const int other = AddElement(m, 40, 0, {}, "U2");
  for (int i : {a, b}) {
    // Two elements with one label, both multi-section and with the same pattern name, are sections
    // of one package.
    m.SchElements[i].multiSection = true;
    m.SchElements[i].pattern.name = "DIP14";
  }
  m.SchElements[a].sectionSuffix = "1";
  m.SchElements[b].sectionSuffix = "2";
  m.SchElements[a].type = "7400";
  m.SchElements[b].type = "old";
  // Called on the model directly, so no undo step is involved. Renaming the second section renames
  // the first as well, while U2 is another part and keeps its label.
  EXPECT_EQ(RenameElementLabel(m, b, "U4", [] { return true; }), TLabelRename::Changed);
  EXPECT_EQ(m.SchElements[a].label, "U4");
  EXPECT_EQ(m.SchElements[b].label, "U4");
  EXPECT_EQ(m.SchElements[other].label, "U2");
  // The later section takes the type of the first.
  EXPECT_EQ(m.SchElements[b].type, "7400");
  // The suffixes tell the sections apart within the package, so the rename must leave them alone.
  EXPECT_EQ(m.SchElements[b].sectionSuffix, "2");
}

TEST_F(LabelRename, ASectionJoiningAPackageWithItsSuffixGetsAFreeOne) {
  Schematic& m = d_.Model;
  const int a = AddElement(m, 0, 0, {}, "U1");
  const int b = AddElement(m, 20, 0, {}, "U2");
  for (int i : {a, b}) {
    m.SchElements[i].multiSection = true;
    m.SchElements[i].pattern.name = "DIP14";
    // Both sections start with suffix "1", which would clash once they share a label.
    m.SchElements[i].sectionSuffix = "1";
    m.SchElements[i].pins.push_back(TECont{});  // content, so that suffixes count
    m.SchElements[i].pins.back().used = true;
  }
  int asked = 0;
  // The answer would be no, so a result of Changed also shows that the question did not decide it.
  EXPECT_EQ(RenameElementLabel(m, b, "U1", [&] { ++asked; return false; }),
            TLabelRename::Changed);
  EXPECT_EQ(asked, 0);  // sections of one pattern may share a label
  EXPECT_EQ(m.SchElements[b].label, "U1");
  // The section that joins gives way and takes "2"; the one already in the package keeps "1".
  EXPECT_EQ(m.SchElements[b].sectionSuffix, "2");
  EXPECT_EQ(m.SchElements[a].sectionSuffix, "1");
}

// One row of the compaction table: labels before and after, matched by position.
struct CompactCase {
  const char* name;
  std::vector<std::string> labels;
  std::vector<std::string> expected;
};

class Compaction : public ::testing::TestWithParam<CompactCase> {};

TEST_P(Compaction, NumbersFollowTheOldOrder) {
  Schematic m;
  // Elements are added in the order of the list, so position i of the result is the same element
  // as position i of the input.
  for (const std::string& l : GetParam().labels) AddElement(m, 0, 0, {}, l);
  CompactLabelNumbers(m, "R");
  EXPECT_EQ(Labels(m), GetParam().expected);
}

// Order goes by number, not by text: R3, R7, R10 become R1, R2, R3, and both R3 sections share R1.
// RN9 has the prefix RN, so compacting R leaves it alone. The case names become part of the test
// names, where gtest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Compaction,
    ::testing::Values(
        CompactCase{"SectionsKeepSharing", {"R7", "R3", "R3", "R10"}, {"R2", "R1", "R1", "R3"}},
        CompactCase{"BareLabelFirst", {"R", "R1"}, {"R1", "R2"}},
        CompactCase{"OtherPrefixesStay", {"C5", "R4", "RN9"}, {"C5", "R1", "RN9"}},
        // Two parts whose different labels carry one number stay two parts: one label for
        // both would make them one package on the board.
        CompactCase{"OneNumberTwoLabels", {"R1", "R01", "R5", "R005"}, {"R1", "R2", "R3", "R4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocFixture, CompactAllRenumbersEveryPrefixAndNothingToDoIsNoStep) {
  Schematic& m = d_.Model;
  const int c = AddElement(m, 0, 0, {}, "C4");
  AddElement(m, 0, 0, {}, "R9");
  AddElement(m, 0, 0, {}, "C2");
  Start();
  const std::int32_t before = Steps();
  state_.PopupElement = c;
  CompactAllCommand(d_, state_, ui_);
  // Each prefix counts from 1 by itself: C2 becomes C1, C4 becomes C2 and R9 becomes R1, all in
  // one step.
  EXPECT_EQ(Labels(m), (std::vector<std::string>{"C2", "R1", "C1"}));
  EXPECT_EQ(Steps(), before + 1);
  state_.PopupElement = c;
  // The numbers already run without gaps, so the command records nothing, yet it still clears the
  // popup index.
  CompactPrefixCommand(d_, state_, ui_);
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(state_.PopupElement, -1);
}

TEST_F(DocFixture, MirrorExchangesTheAxesForAnOddReservedIntAndWiresFollow) {
  Schematic& m = d_.Model;
  const int a = AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "R1");
  const int b = AddElement(m, 60, 0, {fixtures::PinEndingAt(-10, 0, 0)}, "R2");
  const int net = fixtures::AddNet(m, {{a, 0}, {b, 0}});
  // Two copies of R1, mirrored directly, serve as the expected results for the command: one with
  // `reserved` as it is, one with `reserved` odd.
  TElement plain = m.SchElements[a];
  TElement odd = m.SchElements[a];
  odd.reserved = 1;
  MirrorElementX(plain);
  MirrorElementY(odd);
  m.SchElements[a].selected = true;
  Start();
  const std::int32_t before = Steps();
  // With `reserved` as AddElement left it, the flag `true` selects MirrorElementX; with `reserved`
  // at 1 the same flag selects MirrorElementY further down.
  MirrorCommand(d_, true, 3.81, ui_);
  EXPECT_EQ(m.SchElements[a].pins, plain.pins);
  EXPECT_EQ(Steps(), before + 1);
  // The wire's first point sits on the mirrored pin's end again.
  const TWirePoint& p = m.SchNets[net].wires[0].points.front();
  // Mirroring moves the pin's end, so the wire's first point has to be moved with it or the net
  // would come off the part.
  EXPECT_DOUBLE_EQ(p.x, ElementPinX(m, a, 0));
  EXPECT_DOUBLE_EQ(p.y, ElementPinY(m, a, 0));

  // This copy has been through MirrorElementY once already, so the expected value below is that
  // copy mirrored a second time.
  m.SchElements[a] = odd;
  m.SchElements[a].reserved = 1;
  m.SchElements[a].selected = true;
  odd.reserved = 1;
  MirrorElementY(odd);  // what the odd one gets: the top-bottom mirror
  MirrorSelectedElements(m, true, 3.81);
  EXPECT_EQ(m.SchElements[a].pins, odd.pins);

  // With no element selected there is nothing to mirror, and the command must not record a step.
  for (TElement& e : m.SchElements) e.selected = false;
  const std::int32_t now = Steps();
  MirrorCommand(d_, false, 3.81, ui_);
  EXPECT_EQ(Steps(), now);
}

TEST_F(DocFixture, PopupStatesShowLabelPrefixAndGroupItems) {
  Schematic& m = d_.Model;
  const int e = AddElement(m, 0, 0, {}, "DD12");
  TElPopupState s = ElPopupStateOf(m, e, "Для метки");
  EXPECT_TRUE(s.valid);
  EXPECT_EQ(s.name, "DD12");
  // The given text is followed by the label's prefix in quotes; the number 12 is left out.
  EXPECT_EQ(s.currentLab, "Для метки \"DD\"");
  EXPECT_FALSE(s.groups.separator);
  // The document has one element, so index 7 is past the end and -1 is no shape at all. Both give
  // a state marked invalid.
  EXPECT_FALSE(ElPopupStateOf(m, 7, "x").valid);
  EXPECT_FALSE(ShapePopupStateOf(m, -1).valid);
}

// ---- Text shapes

class TextShape : public DocFixture {
 public:
  // The base builds the document first, then the shape is added, and Start comes last so that the
  // snapshot holds the text.
  void SetUp() override {
    DocFixture::SetUp();
    v_.Canvas = &canvas_;
    v_.Scale = 2.0;
    TPShape s;
    s.used = true;
    s.kind = skText;
    s.text = "Old";
    s.fontName = "Arial";
    s.fontSize = 10;
    // A box of 1 by 1, far too small for the text, so that measuring it again is bound to show.
    s.points = {{0, 0}, {1, 1}};
    d_.Model.SchShapes.push_back(s);
    Start();
  }
  platform::RecordingCanvas canvas_;
  TView v_;
};

TEST_F(TextShape, RenameAndFontChangeAreUndoStepsOnlyWhenTheyChangeSomething) {
  const std::int32_t before = Steps();
  state_.PopupShape = 0;
  // The same text as before: no step.
  RenameShapeCommand(d_, state_, "Old", v_, ui_);
  EXPECT_EQ(Steps(), before);
  state_.PopupShape = 0;
  RenameShapeCommand(d_, state_, "A much longer text", v_, ui_);
  EXPECT_EQ(state_.PopupShape, -1);
  EXPECT_EQ(Steps(), before + 1);
  // Stays bound to the first shape through the font commands below, so it relies on none of them
  // adding or removing shapes.
  const TPShape& s = d_.Model.SchShapes[0];
  EXPECT_GT(s.points[1].x - s.points[0].x, 1.0);  // the box measured again

  state_.PopupShape = 0;
  // Name, size and colour all equal what the shape has, its default text colour included, so
  // nothing is recorded.
  TextFontCommand(d_, state_, {"Arial", 10, common::clBlack}, v_, ui_);
  EXPECT_EQ(Steps(), before + 1);
  state_.PopupShape = 0;
  // Three properties change at once and still make one step.
  TextFontCommand(d_, state_, {"Courier New", 14, common::RGB(255, 0, 0)}, v_, ui_);
  EXPECT_EQ(Steps(), before + 2);
  EXPECT_EQ(s.fontName, "Courier New");
  EXPECT_EQ(s.fontSize, 14);
  EXPECT_EQ(s.textColor, common::RGB(255, 0, 0));
}

// ---- Tables

class TableMenu : public DocFixture {
 public:
  // A grid of two columns 20 wide and two rows 5 high. Each cell's text is its column and row, so
  // "10" is column 1, row 0.
  void SetUp() override {
    DocFixture::SetUp();
    TPTable t;
    CreateTable(t, 0, "T", platform::Font{}, 0, 0, 2, 2, 20.0, 5.0, 0.0, 0.0);
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 2; ++r) t.cells[c][r].text = std::to_string(c) + std::to_string(r);
    d_.Model.SchTables.push_back(t);
    Start();
  }
  // Looked up again on each call, so no reference is kept across a command or an undo.
  TPTable& T() { return d_.Model.SchTables[0]; }
  void Select(int column, int row) {
    T().selectedColumn = column;
    T().selectedRow = row;
  }
  ::testing::AssertionResult Consistent() {
    // Checks the grid as a whole: one list of cells per column, one cell per row in each, every
    // cell's box equal to the running sum of widths and heights from the table's corner, and no
    // selection past the end.
    const TPTable& t = T();
    if (t.cells.size() != t.columnWidths.size()) return ::testing::AssertionFailure() << "columns";
    double x = t.x1;
    for (std::size_t c = 0; c < t.cells.size(); ++c) {
      if (t.cells[c].size() != t.rowHeights.size()) return ::testing::AssertionFailure() << "rows";
      double y = t.y1;
      for (std::size_t r = 0; r < t.rowHeights.size(); ++r) {
        const sheets::TSField& f = t.cells[c][r];
        // The edges are sums of doubles, so they are compared with a small tolerance.
        if (std::abs(f.left - x) > 1e-9 || std::abs(f.right - x - t.columnWidths[c]) > 1e-9 ||
            std::abs(f.top - y) > 1e-9 || std::abs(f.bottom - y - t.rowHeights[r]) > 1e-9)
          return ::testing::AssertionFailure() << "cell " << c << "," << r << " box";
        y += t.rowHeights[r];
      }
      x += t.columnWidths[c];
    }
    // Cast to int because the selection may be -1: compared with an unsigned size it would turn
    // into a huge number and look out of range.
    if (t.selectedColumn >= static_cast<int>(t.columnWidths.size()) ||
        t.selectedRow >= static_cast<int>(t.rowHeights.size()))
      return ::testing::AssertionFailure() << "selected cell outside the grid";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(TableMenu, WithoutASelectedCellOnlyTheAddItemsShow) {
  Select(-1, -1);
  TTablePopupState s = TablePopupStateOf(d_.Model, 0);
  EXPECT_EQ(s.name, "T");
  EXPECT_TRUE(s.addItems);
  EXPECT_FALSE(s.cellItems);
  Select(1, 0);
  s = TablePopupStateOf(d_.Model, 0);
  EXPECT_FALSE(s.addItems);
  EXPECT_TRUE(s.cellItems);
  // A selection the grid does not hold counts as none.
  Select(5, 0);
  EXPECT_TRUE(TablePopupStateOf(d_.Model, 0).addItems);
  const std::int32_t before = Steps();
  state_.PopupTable = 0;
  // The selection is still column 5 of a two-column grid, so the delete finds no column, changes
  // nothing and records nothing.
  TableEditCommand(d_, state_, TTableEdit::DeleteColumn, ui_);
  EXPECT_EQ(T().columnWidths.size(), 2u);
  EXPECT_EQ(Steps(), before);
}

TEST_F(TableMenu, EveryEditKeepsTheBoxesAndIsOneUndoStep) {
  // Each pair is the columns and rows expected after the edit. The edits build on one another from
  // the 2 by 2 grid, so their order matters: 3 by 2, 3 by 3, 4 by 3, 4 by 4, 3 by 4, 3 by 3.
  const std::pair<TTableEdit, std::pair<std::size_t, std::size_t>> edits[] = {
      {TTableEdit::InsertColumn, {3, 2}}, {TTableEdit::InsertRow, {3, 3}},
      {TTableEdit::AddColumn, {4, 3}},    {TTableEdit::AddRow, {4, 4}},
      {TTableEdit::DeleteColumn, {3, 4}}, {TTableEdit::DeleteRow, {3, 3}},
  };
  for (const auto& [edit, size] : edits) {
    // Selected anew each time, since an edit may move the selection; cell (1, 1) exists at every
    // size in the list.
    Select(1, 1);
    const std::int32_t before = Steps();
    state_.PopupTable = 0;
    TableEditCommand(d_, state_, edit, ui_);
    EXPECT_EQ(state_.PopupTable, -1);
    EXPECT_EQ(T().columnWidths.size(), size.first);
    EXPECT_EQ(T().rowHeights.size(), size.second);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_TRUE(Consistent());
  }
  UndoDocument(d_, ui_);
  // The last edit deleted a row, so undoing it goes from three rows back to four.
  EXPECT_EQ(T().rowHeights.size(), 4u);
}

TEST_F(TableMenu, TheLastColumnAndRowStayAndTheSelectionFollowsTheGrid) {
  Select(1, 1);
  ASSERT_TRUE(EditTable(d_.Model, 0, TTableEdit::DeleteColumn));
  // Column 1 was selected and deleted; with one column left, the selection has to drop to 0.
  EXPECT_EQ(T().selectedColumn, 0);  // moved back onto the grid
  EXPECT_TRUE(Consistent());
  // A table keeps at least one column and one row, so deleting the last one is refused and returns
  // false.
  EXPECT_FALSE(EditTable(d_.Model, 0, TTableEdit::DeleteColumn));
  ASSERT_TRUE(EditTable(d_.Model, 0, TTableEdit::DeleteRow));
  EXPECT_FALSE(EditTable(d_.Model, 0, TTableEdit::DeleteRow));
  EXPECT_EQ(T().cells.size(), 1u);
  EXPECT_EQ(T().cells[0].size(), 1u);
  EXPECT_TRUE(Consistent());
}

TEST_F(TableMenu, SizesAndNameAreUndoStepsWhenTheyChange) {
  // Column 0 and row 1: the width command works on the column of the selected cell, the height
  // command on its row.
  Select(0, 1);
  double w = 0.0, h = 0.0;
  ASSERT_TRUE(SelectedColumnWidth(d_.Model, 0, w));
  ASSERT_TRUE(SelectedRowHeight(d_.Model, 0, h));
  EXPECT_DOUBLE_EQ(w, 20.0);
  EXPECT_DOUBLE_EQ(h, 5.0);
  const std::int32_t before = Steps();
  state_.PopupTable = 0;
  ColumnWidthCommand(d_, state_, 31.5, ui_);
  // Selected again, so the height command does not depend on what the width command leaves
  // selected.
  Select(0, 1);
  state_.PopupTable = 0;
  RowHeightCommand(d_, state_, 7.0, ui_);
  EXPECT_DOUBLE_EQ(T().columnWidths[0], 31.5);
  EXPECT_DOUBLE_EQ(T().rowHeights[1], 7.0);
  // A wider first column pushes the second one to the right, so its cells' boxes have to be worked
  // out again too.
  EXPECT_TRUE(Consistent());
  EXPECT_EQ(Steps(), before + 2);
  state_.PopupTable = 0;
  // The name it already has: no step, as with the text shape.
  RenameTableCommand(d_, state_, "T", ui_);
  EXPECT_EQ(Steps(), before + 2);
  state_.PopupTable = 0;
  RenameTableCommand(d_, state_, "Перечень", ui_);
  EXPECT_EQ(T().name, "Перечень");
  EXPECT_EQ(Steps(), before + 3);
}

}  // namespace
}  // namespace rozararez
