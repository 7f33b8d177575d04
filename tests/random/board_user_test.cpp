// Vantorel driven by the random user (random_user.h), and the sequences it found.
#include <gtest/gtest.h>

#include "tests/gestures/gesture_programs.h"
#include "tests/random/random_user.h"
#include "tests/support/quiet_starter.h"

namespace {

// The board program on the gesture walks' board, in a fresh window each time.
vqtest::ProgramRig BoardRig() {
  return [](const std::function<void(vqtest::GestureProgram&)>& walk) {
    struct Rig : gesturewalk::BoardGestures {
      void TestBody() override {}
      void Go(const std::function<void(vqtest::GestureProgram&)>& w) {
        form_->SetProcessStarter(starter_);
        walk_ = w;
        WalkBoard();
      }
      vqtest::QuietStarter starter_;
    } rig;
    rig.Go(walk);
  };
}

TEST(RandomBoardUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Vantorel", BoardRig(), 1580001, 1500);
}

}  // namespace
