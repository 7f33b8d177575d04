// Padrenn driven by the random user (random_user.h), and the sequences it found.
#include <gtest/gtest.h>

#include "tests/gestures/gesture_programs.h"
#include "tests/random/random_user.h"

namespace {

// The pattern editor on the gesture walks' library of two patterns, in a fresh window each
// time.
vqtest::ProgramRig PatternsRig() {
  return [](const std::function<void(vqtest::GestureProgram&)>& walk) {
    struct Rig : gesturewalk::PatternsGestures {
      void TestBody() override {}
      void Go(const std::function<void(vqtest::GestureProgram&)>& w) {
        walk_ = w;
        WalkPatterns();
      }
    } rig;
    rig.Go(walk);
  };
}

TEST(RandomPatternsUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Padrenn", PatternsRig(), 1580004, 600);
}

// ---- The sequences it found ------------------------------------------------------------------

// The library's name and comment changed in their window: the history holds the pattern in edit
// alone, so no step holds them, and the library is marked modified.
TEST(FoundPatternsSequences, LibraryPropertiesChangedAreMarked) {
  vqtest::RunSteps(PatternsRig(), {
      {vqtest::UserDo::Command, "N_LibProp", 1, 0, 0},
  });
}

// The library written to the standards file, fresh or edited: the write centres the patterns in
// the library too, which its own file then no longer holds, so it is marked modified.
TEST(FoundPatternsSequences, SavedAsStandardKeepsTheMarkTrue) {
  vqtest::RunSteps(PatternsRig(), {
      {vqtest::UserDo::Command, "N_SaveStand", 0, 0, 0},
  });
  vqtest::RunSteps(PatternsRig(), {
      {vqtest::UserDo::Context, "", 5, 0, 0},
      {vqtest::UserDo::Command, "N_SaveStand", 0, 0, 0},
      {vqtest::UserDo::Undo, "", 0, 0, 0},
  });
}

// A figure drawn, then saved by the tool bar's button: the write centres it in the library as
// the menu's Save does, no step holding what it moved, and the library saved as it is shown.
TEST(FoundPatternsSequences, SavedByTheButtonAsByTheMenu) {
  vqtest::RunSteps(PatternsRig(), {
      {vqtest::UserDo::Gesture, "SBArc", 6, 2, 0},
      {vqtest::UserDo::Command, "SBSave", 0, 0, 0},
  });
}

}  // namespace
