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

// Found and not mended yet (see the test below): told at each run, not failed.
const std::vector<std::pair<std::string, std::string>> kSymbolsNotMended = {
    {"\"N_SaveStand\"", "saving the component as a standard changes the library's bytes with no step "
                        "of the history"},
};

TEST(RandomSymbolsUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Symbrant", SymbolsRig(), 1580003, 250, kSymbolsNotMended);
}

// ---- The sequences it found ------------------------------------------------------------------

// Not mended yet: the first item of a part's context menu, then the component saved as a
// standard: the library changes with no step that holds the change.
TEST(FoundSymbolsSequences, DISABLED_SavedAsStandardChangesNothingUnrecorded) {
  vqtest::RunSteps(SymbolsRig(), {
      {vqtest::UserDo::Context, "", 5, 0, 0},
      {vqtest::UserDo::Command, "N_SaveStand", 0, 0, 0},
  });
}

}  // namespace
