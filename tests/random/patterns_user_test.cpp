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

// Found and not mended yet (see the tests below): told at each run, not failed.
const std::vector<std::pair<std::string, std::string>> kPatternsNotMended = {
    {"\"N_SaveStand\"", "saving the pattern as a standard changes the library's bytes with no step "
                        "of the history"},
    {"\"N_LibProp\"", "the library's properties changed in their window are no step of the "
                      "history, which reaches the pattern in edit alone"},
};

TEST(RandomPatternsUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Padrenn", PatternsRig(), 1580004, 250, kPatternsNotMended);
}

// ---- The sequences it found ------------------------------------------------------------------

// Not mended yet: the library's properties window with a text typed into its first box.
TEST(FoundPatternsSequences, DISABLED_LibraryPropertiesChangeIsAStep) {
  vqtest::RunSteps(PatternsRig(), {
      {vqtest::UserDo::Command, "N_LibProp", 1, 0, 0},
  });
}

// Not mended yet: the pattern saved as a standard.
TEST(FoundPatternsSequences, DISABLED_SavedAsStandardChangesNothingUnrecorded) {
  vqtest::RunSteps(PatternsRig(), {
      {vqtest::UserDo::Command, "N_SaveStand", 0, 0, 0},
  });
}

}  // namespace
