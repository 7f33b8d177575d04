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
  vqtest::RandomUserRuns("Symbrant", SymbolsRig(), 1580003, 600);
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

// A figure drawn, then saved by the tool bar's button: the write centres it in the library as
// the menu's Save does, no step holding what it moved, and the library saved as it is shown.
TEST(FoundSymbolsSequences, SavedByTheButtonAsByTheMenu) {
  vqtest::RunSteps(SymbolsRig(), {
      {vqtest::UserDo::Gesture, "SBLine", 0, 2, 0},
      {vqtest::UserDo::Command, "SBSave", 0, 0, 0},
  });
}

// The library's list changed by its menu and by the list's own menu (a component deleted): the
// history, which holds the component in edit alone, holds no step of it; the library is marked
// modified.
TEST(FoundSymbolsSequences, ListChangedByEitherMenuIsMarked) {
  vqtest::RunSteps(SymbolsRig(), {
      {vqtest::UserDo::Row, "", 5, 0, 0},
      {vqtest::UserDo::Button, "SpeedButton3", 0, 0, 0},
      {vqtest::UserDo::Gesture, "N_Repos", 6, 2, 2},
      {vqtest::UserDo::RowMenu, "", 0, 9, 0},
      {vqtest::UserDo::Command, "N_DeleteComp", 0, 0, 0},
  }, 10);
  for (int item = 0; item < 4; ++item)
    vqtest::RunSteps(SymbolsRig(), {
        {vqtest::UserDo::RowMenu, "", 1, item, 0},
        {vqtest::UserDo::Command, "N_Add", 0, 0, 0},
        {vqtest::UserDo::Command, "N_Down", 0, 0, 0},
    });
}

// A text begun by a click of the text tool: the picture while it is typed is a fresh repaint's.
TEST(FoundSymbolsSequences, TextBegunShowsAFreshPicture) {
  vqtest::RunSteps(SymbolsRig(), {
      {vqtest::UserDo::Gesture, "SBText", 9, 0, 0},
  }, 10);
}

}  // namespace
