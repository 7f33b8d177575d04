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
  vqtest::RandomUserRuns("Symbrant", SymbolsRig(), 1580003, 1500);
}

}  // namespace
