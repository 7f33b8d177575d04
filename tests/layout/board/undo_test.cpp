#include "layout/board/undo.h"

#include "tests/support/sample_board.h"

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

namespace layout {
namespace {

// What a step of the whole board is: the board file the program would write from it, and the
// slot every live object holds (a renumbered board writes the same file but is not the board the
// user had: its references and its next new object differ).
struct StepImage {
  std::vector<std::uint8_t> bytes;
  std::vector<std::vector<std::size_t>> slots;
  bool operator==(const StepImage&) const = default;
};

template <class Record>
std::vector<std::size_t> LiveSlots(const std::vector<Record>& records) {
  std::vector<std::size_t> live;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].alive) live.push_back(i);
  }
  return live;
}

StepImage ImageOf(const Board& model) {
  TBoard snapshot;
  SnapshotBoard(snapshot, model);
  common::TFileBuffer buf;
  PutBoardFile(buf, snapshot, vqtest::RichSide());
  return {buf.bytes,
          {LiveSlots(model.BoardComponents), LiveSlots(model.BoardConnections),
           LiveSlots(model.BoardNets), LiveSlots(model.BoardShapes), LiveSlots(model.BoardGroups),
           LiveSlots(model.BoardTables), LiveSlots(model.BoardPlanes)}};
}

// A different edit at each step: moves, deletions that leave dead slots, new objects that take
// them or grow the arrays, renames, a new layer.
void EditStep(Board& b, int step) {
  const auto copyLast = [](auto& records) {
    records.push_back(records[0]);
    records.back().alive = true;
    return &records.back();
  };
  switch (step % 8) {
    case 0:
      b.BoardComponents[1].x += 2.5;
      break;
    case 1:
      b.BoardShapes[static_cast<std::size_t>(step) % b.BoardShapes.size()].alive ^= true;
      break;
    case 2:
      b.BoardNets[1].name = "N" + std::to_string(step);
      break;
    case 3:
      copyLast(b.BoardShapes)->text = std::to_string(step);
      break;
    case 4:
      copyLast(b.BoardTables)->x1 = step;
      break;
    case 5:
      b.BoardTables[0].alive ^= true;
      break;
    case 6:
      b.BoardPlanes[0].clearance = 0.5 + step / 100.0;
      b.BoardGroups[0].centreX = step;
      break;
    case 7:
      b.BoardConnections[0].alive ^= true;
      b.BoardComponents[0].refDes = "R" + std::to_string(step);
      break;
  }
}

// Past its capacity the ring gives back each of the fifty steps it keeps, the very board of
// that step, however often Undo and Redo pass over them.
TEST(UndoRingWholeBoard, EveryKeptStepComesBackAsItWas) {
  Board board;
  TBoard start = vqtest::RichBoard();
  MergeContext merge;
  LoadBoardIntoModel(board, start, merge);
  UndoContext ctx;
  ctx.merge = merge;
  TUndoRedo ring;
  ResetUndo(ring, board);
  std::vector<StepImage> steps;
  for (int step = 0; step < 63; ++step) {
    if (step > 0) EditStep(board, step);
    PushUndo(ring, board, ctx);
    steps.push_back(ImageOf(board));
  }
  const std::size_t last = steps.size() - 1;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t back = 1; back < 50; ++back) {
      ASSERT_TRUE(CanUndo(ring)) << back;
      Undo(ring, board, ctx);
      ASSERT_EQ(ImageOf(board), steps[last - back]) << "undo " << back << " pass " << pass;
    }
    EXPECT_FALSE(CanUndo(ring));
    for (std::size_t fwd = 48; fwd + 1 > 0; --fwd) {
      Redo(ring, board, ctx);
      ASSERT_EQ(ImageOf(board), steps[last - fwd]) << "redo to " << fwd << " pass " << pass;
    }
    EXPECT_FALSE(CanRedo(ring));
  }
}

}  // namespace
}  // namespace layout
