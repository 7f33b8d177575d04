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
const std::vector<std::pair<std::string, std::string>> kSchematicNotMended = {
    {"redone, not that step's bytes",
     "a page connector cut by its context menu, undone and redone, does not give the schematic "
     "the cut made"},
    {"undone back to*not that step's bytes",
     "a page connector cut by its context menu, undone, does not give the schematic before"},
    {"\"SBText\", *: the picture differs from a fresh repaint",
     "a text given up with Escape, then another begun, leaves pixels of the first"},
};

TEST(RandomSchematicUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Rozararez", SchematicRig(), 1580002, 300, kSchematicNotMended);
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

// Not mended yet, and not failing every time (found twice in long runs, each shortened to this,
// passing here since): the sheet tab's menu's fifth item, a text begun and given up with Escape
// on a pin, and another text tool's click on the sheet: 26 pixels differed from a fresh repaint.
TEST(FoundSchematicSequences, DISABLED_TabMenuThenTwoTextsShowsAFreshPicture) {
  vqtest::RunSteps(SchematicRig(), {
      {vqtest::UserDo::TabMenu, "", 0, 4, 0},
      {vqtest::UserDo::Gesture, "SBText", 7, 3, 2},
      {vqtest::UserDo::Gesture, "SBText", 0, 0, 0},
  }, 10);
}

// Not mended yet: a page connector placed, then cut by its context menu ("Вырезать"): undone and
// redone, the schematic is not the one the cut made.
TEST(FoundSchematicSequences, DISABLED_PageConnectorMenuItemRedoneGivesItsBytes) {
  vqtest::RunSteps(SchematicRig(), {
      {vqtest::UserDo::Gesture, "SBPageConnect", 8, 2, 2},
      {vqtest::UserDo::Context, "", 8, 1, 0},
  });
}

// Not mended yet, and not shortened within the time shortening had (seed 1582003): at its last
// step, a sheet object's context menu item, 406 pixels differ from a fresh repaint.
TEST(FoundSchematicSequences, DISABLED_LongSequenceEndsShowingAFreshPicture) {
  vqtest::RunSteps(SchematicRig(), {
      {vqtest::UserDo::Gesture, "SBImage", 19, 2, 0},
      {vqtest::UserDo::Context, "", 9, 15, 16},
      {vqtest::UserDo::Context, "", 3, 26, 38},
      {vqtest::UserDo::Command, "NP_Hide", 6, 0, 0},
      {vqtest::UserDo::Context, "", 5, 24, 37},
      {vqtest::UserDo::Gesture, "", 2, 1, 2},
      {vqtest::UserDo::Gesture, "SBWire", 12, 1, 1},
      {vqtest::UserDo::Command, "N_NetTable", 33, 0, 0},
      {vqtest::UserDo::Command, "SBEllipse", 18, 0, 0},
      {vqtest::UserDo::Gesture, "SBImage", 11, 0, 2},
      {vqtest::UserDo::Tab, "", 2, 0, 0},
      {vqtest::UserDo::Command, "N_PageConnect", 24, 0, 0},
      {vqtest::UserDo::Gesture, "SBWire", 17, 2, 3},
      {vqtest::UserDo::TabMenu, "", 0, 8, 0},
      {vqtest::UserDo::Command, "N_Preview", 36, 0, 0},
      {vqtest::UserDo::Context, "", 14, 2, 22},
      {vqtest::UserDo::Redo, "", 0, 0, 0},
      {vqtest::UserDo::Gesture, "SBBus", 17, 2, 3},
      {vqtest::UserDo::Row, "", 5, 0, 0},
      {vqtest::UserDo::Context, "", 1, 6, 2},
      {vqtest::UserDo::Undo, "", 0, 0, 0},
      {vqtest::UserDo::Undo, "", 0, 0, 0},
      {vqtest::UserDo::Gesture, "SBLine", 10, 1, 0},
      {vqtest::UserDo::Command, "NB_Copy", 11, 0, 0},
      {vqtest::UserDo::Gesture, "SBFillEllipse", 10, 1, 2},
      {vqtest::UserDo::Button, "CheckBox2", 0, 0, 0},
      {vqtest::UserDo::Row, "", 2, 0, 0},
      {vqtest::UserDo::Command, "NS_Group", 35, 0, 0},
      {vqtest::UserDo::Tab, "", 3, 0, 0},
      {vqtest::UserDo::Context, "", 15, 12, 6},
      {vqtest::UserDo::Command, "NE_Pattern", 11, 0, 0},
      {vqtest::UserDo::Context, "", 11, 29, 6},
  }, 10);
}

// Not mended yet (seed 1582004): the line width window with the sixth of its typed values: the
// picture differed from a fresh repaint almost everywhere. It failed so only after six sequences
// had run in the same program run (alone it passes): something kept from window to window (the
// settings written as a window closes?) takes part.
TEST(FoundSchematicSequences, DISABLED_LineWidthTypedShowsAFreshPicture) {
  vqtest::RunSteps(SchematicRig(), {
      {vqtest::UserDo::Command, "N_LineWidth", 6, 0, 0},
  }, 10);
}

}  // namespace
