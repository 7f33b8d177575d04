// Rozararez driven by the random user (random_user.h), and the sequences it found.
#include <gtest/gtest.h>

#include "tests/gestures/gesture_programs.h"
#include "tests/random/random_user.h"
#include "tests/support/quiet_starter.h"

namespace {

// The schematic program on the gesture walks' schematic of two sheets, in a fresh window each
// time, its context menus popped up as for the user.
vqtest::ProgramRig SchematicRig() {
  return [](const std::function<void(vqtest::GestureProgram&)>& walk) {
    struct Rig : gesturewalk::SchematicGestures {
      void TestBody() override {}
      void Go(const std::function<void(vqtest::GestureProgram&)>& w) {
        form_->Starter = &starter_;
        form_->PopupMenuHook = nullptr;
        form_->PagePopupHook = nullptr;
        walk_ = w;
        WalkMain();
      }
      vqtest::QuietStarter starter_;
    } rig;
    rig.Go(walk);
  };
}

// Found and not mended yet (see the tests below): told at each run, not failed.
const std::vector<std::pair<std::string, std::string>> kSchematicNotMended = {};

// Disabled until its run in the test build is seen to end within CI's time (scripts/random_user.sh
// runs it).
TEST(RandomSchematicUser, DISABLED_EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Rozararez", SchematicRig(), 1580002, 250, kSchematicNotMended);
}

// ---- The sequences it found ------------------------------------------------------------------

// The net's properties window with -1 typed into its width box in inches: "none" in any unit,
// kept as the net's none, not as -76.2, which the file would open as -1.
TEST(FoundSchematicSequences, NetWidthBelowNothingSavesAsItOpens) {
  vqtest::RunSteps(SchematicRig(), {
      {vqtest::UserDo::Context, "", 10, 15, 19},
  });
}

// A text begun on a pin, a filled rectangle begun there too (the typing goes on under it), then
// Redo: the caret's ticks drew the text over the rectangle's inverted band, which left pixels
// of it when it was taken off.
TEST(FoundSchematicSequences, RedoOverTwoBegunFiguresShowsAFreshPicture) {
  vqtest::RunSteps(SchematicRig(), {
      {vqtest::UserDo::Gesture, "SBText", 2, 0, 0},
      {vqtest::UserDo::Gesture, "SBFillRect", 2, 0, 0},
      {vqtest::UserDo::Redo, "", 0, 0, 0},
  });
}

}  // namespace
