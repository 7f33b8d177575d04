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
  vqtest::RandomUserRuns("Padrenn", PatternsRig(), 1580004, 1500);
}

}  // namespace
