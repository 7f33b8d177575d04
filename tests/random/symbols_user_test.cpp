// Symbrant driven by the random user (random_user.h), and the sequences it found.
#include <gtest/gtest.h>

#include "tests/gestures/gesture_programs.h"
#include "tests/random/random_user.h"

namespace {

// The component editor on the gesture walks' library of two components, in a fresh window each
// time.
vqtest::ProgramRig SymbolsRig() {
  return [](const std::function<void(vqtest::GestureProgram&)>& walk) {
    struct Rig : gesturewalk::SymbolsGestures {
      void TestBody() override {}
      void Go(const std::function<void(vqtest::GestureProgram&)>& w) {
        walk_ = w;
        WalkSymbols();
      }
    } rig;
    rig.Go(walk);
  };
}

TEST(RandomSymbolsUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Symbrant", SymbolsRig(), 1580003, 250);
}

// ---- The sequences it found ------------------------------------------------------------------

// The library written to the standards file, fresh or after the first item of a part's context
// menu: the write centres and sizes the components in the library too, which its own file then
// no longer holds, so it is marked modified; no step holds what the write tidied.
TEST(FoundSymbolsSequences, SavedAsStandardKeepsTheMarkTrue) {
  vqtest::RunSteps(SymbolsRig(), {
      {vqtest::UserDo::Command, "N_SaveStand", 0, 0, 0},
  });
  vqtest::RunSteps(SymbolsRig(), {
      {vqtest::UserDo::Context, "", 5, 0, 0},
      {vqtest::UserDo::Command, "N_SaveStand", 0, 0, 0},
      {vqtest::UserDo::Undo, "", 0, 0, 0},
  });
}

// The library's name and comment changed in their window: no step of the history, which holds
// the component in edit alone, and the library marked modified.
TEST(FoundSymbolsSequences, LibraryPropertiesChangedAreMarked) {
  vqtest::RunSteps(SymbolsRig(), {
      {vqtest::UserDo::Command, "N_LibProp", 1, 0, 0},
  });
}

}  // namespace
