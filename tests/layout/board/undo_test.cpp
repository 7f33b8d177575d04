#include "layout/board/undo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace layout {
namespace {

// One shape whose text tells which edit the model is at.
void SetState(Board& b, int n) {
  b.BoardShapes.resize(1);
  b.BoardShapes[0].alive = true;
  b.BoardShapes[0].type = stText;
  b.BoardShapes[0].text = std::to_string(n);
}

int State(const Board& b) {
  return b.BoardShapes.empty() ? -1 : std::stoi(b.BoardShapes[0].text);
}

class UndoRing : public ::testing::Test {
 protected:
  UndoRing() {
    ctx_.writeBoardFile = [this](TBoard& snapshot, const std::filesystem::path& path) {
      if (failWrites_) throw std::runtime_error("disk full");
      written_.push_back(std::stoi(snapshot.shapes.at(0).text));
      path_ = path;
    };
    ctx_.reportRecoveryFailure = [this](const std::exception&) { ++reports_; };
    ctx_.programFolder = "/opt/vq";
    ResetUndo(ring_, board_);
  }
  void Edit(int n) {
    SetState(board_, n);
    PushUndo(ring_, board_, ctx_);
  }

  Board board_;
  TUndoRedo ring_;
  UndoContext ctx_;
  std::vector<int> written_;
  std::filesystem::path path_;
  bool failWrites_ = false;
  int reports_ = 0;
};

TEST_F(UndoRing, FirstPushesAndSteps) {
  Edit(1);
  EXPECT_FALSE(CanUndo(ring_));
  EXPECT_FALSE(CanRedo(ring_));
  Edit(2);
  EXPECT_TRUE(CanUndo(ring_));
  board_.BoardSaved = true;
  Undo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 1);
  EXPECT_FALSE(board_.BoardSaved);  // even when it returns to the saved state
  EXPECT_TRUE(CanRedo(ring_));
  board_.BoardSaved = true;
  Redo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 2);
  EXPECT_FALSE(board_.BoardSaved);
  // At the newest snapshot Redo reloads it without moving.
  SetState(board_, 99);
  Redo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 2);
}

TEST_F(UndoRing, EmptyRingDoesNothing) {
  SetState(board_, 7);
  board_.BoardSaved = true;
  Undo(ring_, board_, ctx_);
  Redo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 7);
  EXPECT_TRUE(board_.BoardSaved);
}

TEST_F(UndoRing, FiftyFivePushesKeepTheLastFifty) {
  for (int n = 1; n <= 55; ++n) Edit(n);
  EXPECT_EQ(ring_.snapshots.size(), 50u);
  EXPECT_EQ(ring_.current, 4);
  EXPECT_EQ(ring_.oldest, 5);
  for (int step = 1; step <= 49; ++step) Undo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 6);
  EXPECT_FALSE(CanUndo(ring_));
  Undo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 6);
  for (int step = 1; step <= 49; ++step) Redo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 55);
  EXPECT_FALSE(CanRedo(ring_));
}

TEST_F(UndoRing, NewEditCutsTheRedoHistory) {
  for (int n = 1; n <= 4; ++n) Edit(n);
  Undo(ring_, board_, ctx_);
  Undo(ring_, board_, ctx_);
  Edit(10);
  EXPECT_FALSE(CanRedo(ring_));
  Redo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 10);
  Undo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 2);
}

TEST_F(UndoRing, EveryFifthPushWritesTheRecoveryFile) {
  for (int n = 1; n <= 4; ++n) Edit(n);
  EXPECT_TRUE(written_.empty());
  for (int n = 5; n <= 15; ++n) Edit(n);
  EXPECT_EQ(written_, (std::vector<int>{5, 10, 15}));
  EXPECT_EQ(path_, std::filesystem::path("/opt/vq/recovery.tvq"));
}

TEST_F(UndoRing, FailedRecoveryWriteIsToldOnceAndTheEditStands) {
  failWrites_ = true;
  for (int n = 1; n <= 10; ++n) {
    board_.BoardSaved = true;
    Edit(n);
    EXPECT_FALSE(board_.BoardSaved);
  }
  EXPECT_EQ(reports_, 1);
  EXPECT_EQ(State(board_), 10);
  Undo(ring_, board_, ctx_);
  EXPECT_EQ(State(board_), 9);
  // A good write re-arms the message.
  failWrites_ = false;
  for (int n = 11; n <= 15; ++n) Edit(n);
  failWrites_ = true;
  for (int n = 16; n <= 20; ++n) Edit(n);
  EXPECT_EQ(reports_, 2);
}

// Pictures are outside the snapshots: a slot that a snapshot still shows must not be handed to
// a new picture, or undo would bring the old shape back with the new bitmap.
TEST_F(UndoRing, PictureSlotsOfSnapshotsAreNotReused) {
  board_.BoardPictures.resize(1);
  SetState(board_, 1);
  board_.BoardShapes.resize(2);
  board_.BoardShapes[1].alive = true;
  board_.BoardShapes[1].type = stPicture;
  board_.BoardShapes[1].picture = 0;
  PushUndo(ring_, board_, ctx_);
  board_.BoardShapes[1].alive = false;  // the picture shape is deleted
  SetState(board_, 2);
  PushUndo(ring_, board_, ctx_);
  EXPECT_EQ(NewPictureSlot(board_), 1);
  // Once no snapshot shows it, the slot is free again.
  ResetUndo(ring_, board_);
  EXPECT_EQ(NewPictureSlot(board_), 0);
}

// A step taken while a net's slot was not its place in the step (a dead slot before it) is
// read back the same however often undo and redo pass over it.
TEST_F(UndoRing, AStepReadsBackTheSameEveryTime) {
  Edit(1);
  board_.BoardNets.resize(2);
  board_.BoardNets[1].alive = true;
  board_.BoardNets[1].number = 1;
  board_.BoardNets[1].name = "VCC";
  board_.BoardComponents.resize(1);
  TComponent& c = board_.BoardComponents[0];
  c.alive = true;
  c.pads.resize(4);
  for (std::size_t i = 1; i <= 2; ++i) {
    c.pads[i].number = static_cast<std::int32_t>(i);
    c.pads[i].net = 1;
  }
  Edit(2);
  Edit(3);
  for (int pass = 0; pass < 3; ++pass) {
    Undo(ring_, board_, ctx_);
    ASSERT_EQ(State(board_), 2) << pass;
    const TComponent& back = board_.BoardComponents.at(0);
    const std::int32_t net = back.pads[1].net;
    ASSERT_GE(net, 0) << pass;
    EXPECT_EQ(board_.BoardNets.at(static_cast<std::size_t>(net)).name, "VCC") << pass;
    EXPECT_EQ(back.pads[2].net, net) << pass;
    Redo(ring_, board_, ctx_);
    ASSERT_EQ(State(board_), 3) << pass;
  }
}

}  // namespace
}  // namespace layout
