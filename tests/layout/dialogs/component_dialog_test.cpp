/*
 * Exercises the component edit dialog without a window: the tests open an edit on component 0,
 * type into boxes as strings and compare the board through its picture. Typing in a pattern box
 * changes the board at once, and cancelling takes those changes back. OK works from the whole set
 * of boxes, refuses it while one is invalid, and otherwise settles labels, connections and net
 * chains. The fixture owns the board, the edit state and the OK context, so a test that opens the
 * dialog twice carries the results of the first OK into the second.
 */
#include "layout/dialogs/component_dialog.h"

#include <gtest/gtest.h>

#include "layout/board/components.h"
#include "tests/layout/dialogs/dialog_fixture.h"

namespace layout {
namespace {

using testing::kMm;
using testing::Picture;

class ComponentDialog : public ::testing::Test {
 protected:
  ComponentDialog() : board_(testing::MakeDialogBoard()) {
    // Stands in for the question asked on a label clash. The argument is the free label on offer;
    // true renumbers the other components, false takes the offered label.
    ctx_.askShift = [this](const std::string& proposed) {
      asked_.push_back(proposed);
      return shift_;
    };
  }
  TComponentBoxes Open() {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(OpenComponentEdit(edit_, board_, 0));
    return ComponentBoxes(board_.BoardComponents[0], kMm);
  }
  const TComponent& C(int i) { return board_.BoardComponents[static_cast<std::size_t>(i)]; }
  int LiveConnections() {
    int n = 0;
    for (const TConnection& k : board_.BoardConnections) n += k.alive;
    return n;
  }

  Board board_;
  TComponentEdit edit_;
  TComponentOkContext ctx_;
  std::vector<std::string> asked_;
  bool shift_ = true;
};

TEST_F(ComponentDialog, LiveCountsAreBoundedAndBadTextChangesNothing) {
  Open();
  const std::string before = Picture(board_);
  // 99999 fits an int but is over the bound; 2147483648 is one past the largest 32-bit signed
  // value, so it must be refused rather than wrapped.
  for (const char* text : {"99999", "2147483648", "abc", "-3"}) {
    EXPECT_FALSE(LiveEditPattern(edit_, board_, 1, text, kMm)) << text;
    EXPECT_EQ(Picture(board_), before) << text;
  }
  EXPECT_TRUE(LiveEditPattern(edit_, board_, 1, "", kMm));  // empty: ignored
  // OK reads the refused box and names it.
  TComponentBoxes boxes = ComponentBoxes(C(0), kMm);
  boxes.Edit1 = "99999";
  const auto e = CheckComponentBoxes(edit_, boxes, kMm);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->box, "Edit1");
  EXPECT_TRUE(LiveEditPattern(edit_, board_, 1, "6", kMm));
  EXPECT_EQ(C(0).count1, 6);
  // Pads count from 1, so a count of 6 has to bring a pad numbered 6.
  EXPECT_TRUE(ComponentPadExists(C(0), 6));
  EXPECT_EQ(StepCount("0", -1), "0");
  EXPECT_EQ(StepCount("4", 1), "5");
}

// A spacing the file holds that still lays the pads out beyond a position's reach (four pads
// 3000 mm apart): refused live and at OK, as no file could hold the board.
TEST_F(ComponentDialog, ASpacingThatPutsPadsOutOfReachIsRefused) {
  Open();
  const std::string before = Picture(board_);
  EXPECT_FALSE(LiveEditPattern(edit_, board_, 3, "3000", kMm));
  EXPECT_EQ(Picture(board_), before);
  // The second spacing of a single row moves no pad: taken.
  EXPECT_TRUE(LiveEditPattern(edit_, board_, 4, "3000", kMm));
  TComponentBoxes boxes = ComponentBoxes(C(0), kMm);
  boxes.Edit3 = "3000";
  const auto e = CheckComponentBoxes(edit_, boxes, kMm);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->box, "Edit3");
}

TEST_F(ComponentDialog, CancelPutsLiveChangesBack) {
  Open();
  const std::string before = Picture(board_);
  LiveEditPattern(edit_, board_, 1, "2", kMm);
  // Two live edits in a row: cancelling must return to the state at opening, not just undo the
  // latest one.
  LiveEditPattern(edit_, board_, 3, "5", kMm);
  ASSERT_NE(Picture(board_), before);
  CancelComponentEdit(edit_, board_);
  EXPECT_EQ(Picture(board_), before);
}

TEST_F(ComponentDialog, OkWithAnInvalidBoxChangesNothing) {
  TComponentBoxes boxes = Open();
  LiveEditPattern(edit_, board_, 1, "2", kMm);
  // Leaves a label change and a new reference waiting, so an OK that applied some boxes before
  // finding the bad one would show in the picture.
  edit_.mainLabelChanged = true;
  boxes.Edit1 = "2";
  boxes.Edit6 = "DD7";
  struct Case {
    const char* what;
    std::string TComponentBoxes::*field;
    const char* text;
    const char* box;
  } const cases[] = {
      {"spacing", &TComponentBoxes::Edit3, "1,5", "Edit3"},
      {"count", &TComponentBoxes::Edit2, "", "Edit2"},
      {"label offset", &TComponentBoxes::Edit9, "-", "Edit9"},
  };
  for (const Case& c : cases) {
    TComponentBoxes b = boxes;
    b.*c.field = c.text;
    // Taken after the live edit, so a refused OK must also leave the count of 2 in place instead
    // of rolling it back.
    const std::string before = Picture(board_);
    const auto e = CheckComponentBoxes(edit_, b, kMm);
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->box, c.box) << c.what;
    EXPECT_FALSE(ApplyComponentEdit(edit_, board_, b, kMm, ctx_)) << c.what;
    EXPECT_EQ(Picture(board_), before) << c.what;
  }
}

TEST_F(ComponentDialog, OkRepairsConnectionsAndChainsOfRemovedPads) {
  TComponentBoxes boxes = Open();
  ASSERT_TRUE(LiveEditPattern(edit_, board_, 1, "2", kMm));  // pads 3 and 4 go
  boxes.Edit1 = "2";
  testing::UndoFixture undo(board_);
  // Already holds the live count of 2; undo is expected to return to this state, with the
  // connections that OK removed.
  const std::string before = Picture(board_);
  ASSERT_TRUE(ApplyComponentEdit(edit_, board_, boxes, kMm, ctx_));
  EXPECT_EQ(LiveConnections(), 0);
  for (const TNet& n : board_.BoardNets)
    for (const TNLine& ch : n.chains) {
      // Only a free end owned by component 0 must name an existing pad; joined ends and other
      // owners' ends are passed over.
      EXPECT_FALSE(!ch.startJoined && ch.startOwner == 0 && !ComponentPadExists(C(0), ch.startPad));
      EXPECT_FALSE(!ch.endJoined && ch.endOwner == 0 && !ComponentPadExists(C(0), ch.endPad));
    }
  undo.Push();
  undo.Undo();
  EXPECT_EQ(Picture(board_), before);
}

TEST_F(ComponentDialog, RefDesClashRenumbersOrTakesTheFreeLabel) {
  board_.BoardComponents[1].refDes = "DD2";
  TComponent third = testing::MakeComponent(100, 0, 1, -1);
  third.refDes = "DD3";
  board_.BoardComponents.push_back(third);
  TComponentBoxes boxes = Open();
  // The space is dropped, so this clashes with DD2. DD1, which the component gives up, is the free
  // label offered; on yes the old DD2 becomes DD3 and the old DD3 becomes DD4.
  boxes.Edit6 = "DD 2";
  shift_ = true;
  ASSERT_TRUE(ApplyComponentEdit(edit_, board_, boxes, kMm, ctx_));
  EXPECT_EQ(asked_, (std::vector<std::string>{"DD1"}));
  EXPECT_EQ(C(0).refDes, "DD2");
  EXPECT_EQ(C(1).refDes, "DD3");
  EXPECT_EQ(C(2).refDes, "DD4");

  boxes = Open();
  boxes.Edit6 = "DD3";
  shift_ = false;
  ApplyComponentEdit(edit_, board_, boxes, kMm, ctx_);
  EXPECT_EQ(C(0).refDes, "DD1");
}

// Two components of one label (a board read from a file may hold them): OK with the label left
// as it was still asks, and either answer leaves the labels apart.
TEST_F(ComponentDialog, UnchangedLabelThatAnotherCarriesStillAsks) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    // Set again on each pass, since the OK of the pass before has already told the two labels
    // apart.
    board_.BoardComponents[0].refDes = board_.BoardComponents[1].refDes = "DD1";
    asked_.clear();
    const TComponentBoxes boxes = Open();
    ASSERT_EQ(boxes.Edit6, "DD1");
    shift_ = shift;
    EXPECT_TRUE(ApplyComponentEdit(edit_, board_, boxes, kMm, ctx_));
    EXPECT_EQ(asked_, (std::vector<std::string>{"DD2"}));
    EXPECT_EQ(C(0).refDes, shift ? "DD1" : "DD2");
    EXPECT_EQ(C(1).refDes, shift ? "DD2" : "DD1");
  }
}

TEST_F(ComponentDialog, LabelsGoToTheSelectionOnly) {
  board_.BoardComponents[1].selected = true;
  TComponentBoxes boxes = Open();
  // Only the additional label is flagged, so the main label's placement must not travel to the
  // selection with it.
  edit_.addLabelChanged = true;
  boxes.ComboBox5 = 3;
  ASSERT_TRUE(ApplyComponentEdit(edit_, board_, boxes, kMm, ctx_));
  EXPECT_EQ(C(1).addLabelPlacement, 3);
  EXPECT_EQ(C(1).mainLabelPlacement, 0);
  EXPECT_EQ(C(0).addLabelPlacement, 0);  // the target is not selected

  boxes = Open();
  // False here means there was nothing to apply; a refused box gives false too, and only the
  // separate check tells them apart.
  EXPECT_FALSE(ApplyComponentEdit(edit_, board_, boxes, kMm, ctx_));  // nothing changed
}

}  // namespace
}  // namespace layout
