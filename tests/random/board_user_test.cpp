// Vantorel driven by the random user (random_user.h), and the sequences it found.
#include <gtest/gtest.h>

#include "tests/gestures/gesture_programs.h"
#include "tests/random/random_user.h"
#include "tests/support/quiet_starter.h"

namespace {

// The board program on the gesture walks' board, in a fresh window each time.
vqtest::ProgramRig BoardRig() {
  return [](const std::function<void(vqtest::GestureProgram&)>& walk) {
    struct Rig : gesturewalk::BoardGestures {
      void TestBody() override {}
      void Go(const std::function<void(vqtest::GestureProgram&)>& w) {
        form_->SetProcessStarter(starter_);
        walk_ = w;
        WalkBoard();
      }
      vqtest::QuietStarter starter_;
    } rig;
    rig.Go(walk);
  };
}

// Found and not mended yet (see the tests below): told at each run, not failed.
const std::vector<std::pair<std::string, std::string>> kBoardNotMended = {
    {"the picture differs from a fresh repaint",
     "a figure's or the meter's press deselects what was selected without a redraw, so the "
     "selection stays shown while the gesture runs; a redraw there fails the gesture walk's rule "
     "that nothing away from a gesture changes during it"},
};

TEST(RandomBoardUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Vantorel", BoardRig(), 1580001, 300, kBoardNotMended);
}

// ---- The sequences it found ------------------------------------------------------------------

// Not mended yet: a trace's context menu's first command (the net renamed), then the meter's
// click on nothing: the trace's marked point stays shown.
TEST(FoundBoardSequences, DISABLED_TraceMenuThenMeasureClickShowsAFreshPicture) {
  vqtest::RunSteps(BoardRig(), {
      {vqtest::UserDo::Context, "", 3, 0, 0},
      {vqtest::UserDo::Gesture, "SBSize", 0, 0, 0},
  });
}

// Not mended yet: a trace selected by a click, then an ellipse begun on nothing: the press
// deselects the trace, and the picture still shows it selected while the ellipse is drawn.
TEST(FoundBoardSequences, DISABLED_SelectedTraceThenFigurePressShowsAFreshPicture) {
  vqtest::RunSteps(BoardRig(), {
      {vqtest::UserDo::Gesture, "", 3, 0, 0},
      {vqtest::UserDo::Gesture, "SBEllipse", 0, 0, 0},
  });
}

// A trace split by its menu, then undone and redone: the points the split made are what the
// drawing leaves them (a via's size each), in the step as in the window.
TEST(FoundBoardSequences, TraceSplitUndoneAndRedoneGivesItsBytes) {
  vqtest::RunSteps(BoardRig(), {
      {vqtest::UserDo::Context, "", 3, 1, 0},
  });
}

// A layer added: its step holds the trace points as the drawing settles them, so that the
// history undone and redone gives the bytes after it.
TEST(FoundBoardSequences, LayerAddedUndoneAndRedoneGivesItsBytes) {
  vqtest::RunSteps(BoardRig(), {
      {vqtest::UserDo::Command, "AddLayer", 0, 0, 0},
  });
}

// Not mended yet, and not shortened within the time shortening had (seed 1581001): at its last
// step the layers' properties window ("Свойства слоев") is left waiting for an answer.
TEST(FoundBoardSequences, DISABLED_LayerPropertiesWindowEndsAnswered) {
  vqtest::RunSteps(BoardRig(), {
      {vqtest::UserDo::Command, "NG_1", 31, 0, 0},
      {vqtest::UserDo::New, "", 0, 0, 0},
      {vqtest::UserDo::Undo, "", 0, 0, 0},
      {vqtest::UserDo::Command, "SBPreview", 3, 0, 0},
      {vqtest::UserDo::Gesture, "SBArc", 2, 2, 1},
      {vqtest::UserDo::Tab, "", 2, 0, 0},
      {vqtest::UserDo::Context, "", 4, 17, 24},
      {vqtest::UserDo::Command, "N_Properties", 38, 0, 0},
      {vqtest::UserDo::Row, "", 4, 0, 0},
      {vqtest::UserDo::Gesture, "SBEllipse", 15, 2, 3},
      {vqtest::UserDo::Open, "", 0, 0, 0},
      {vqtest::UserDo::Command, "PCProperties", 24, 0, 0},
      {vqtest::UserDo::Gesture, "SBPolyline", 14, 0, 3},
      {vqtest::UserDo::Command, "PTDeleteColumn", 23, 0, 0},
      {vqtest::UserDo::Command, "N_Vias", 4, 0, 0},
      {vqtest::UserDo::TabMenu, "", 3, 8, 0},
      {vqtest::UserDo::Context, "", 5, 21, 6},
      {vqtest::UserDo::Command, "LayerProp", 18, 0, 0},
  }, 10);
}

}  // namespace
