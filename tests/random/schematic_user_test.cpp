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

TEST(RandomSchematicUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Rozararez", SchematicRig(), 1580002, 1500);
}

}  // namespace
