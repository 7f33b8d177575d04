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

// Found and not mended yet (with their sequences below): told at each run, not failed.
const std::vector<std::pair<std::string, std::string>> kBoardNotMended = {};

TEST(RandomBoardUser, EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Vantorel", BoardRig(), 1580001, 300, kBoardNotMended);
}

// ---- The sequences it found ------------------------------------------------------------------

// A pad's menu, "Выбрать визуально": the line from the pad is on with no button held, and the
// board under it is drawn as every repaint draws it while the line is on (no outline, grid or
// labels) at once, not at the next repaint.
TEST(FoundBoardSequences, PadOwnerChosenFromTheMenuShowsAFreshPicture) {
  vqtest::RunSteps(BoardRig(), {
      {vqtest::UserDo::Context, "", 8, 13, 17},
  });
}

// A trace's context menu's first command (the net renamed), then the meter's click on nothing:
// the press deselects the trace, and the picture no longer shows its marked point.
TEST(FoundBoardSequences, TraceMenuThenMeasureClickShowsAFreshPicture) {
  vqtest::RunSteps(BoardRig(), {
      {vqtest::UserDo::Context, "", 3, 0, 0},
      {vqtest::UserDo::Gesture, "SBSize", 0, 0, 0},
  });
}

// A trace selected by a click, then each tool's press on nothing (the figures, the meter, the
// objects, the outline and pour, the trace tools, the zoom area over selecting): whatever the
// press deselects, the picture while its gesture is drawn is a fresh one.
TEST(FoundBoardSequences, SelectedTraceThenAnyToolsPressShowsAFreshPicture) {
  for (const char* tool : {"SBEllipse", "SBFillRect", "SBLine", "SBArc", "SBText", "SBPolygon",
                           "SBPolyline", "SBSize", "SBPad", "SBHole", "SBRouteRegion", "SBPlane",
                           "SBHandTrace", "SBEditLine", "SBEditPoint", "SBZoomArea"}) {
    SCOPED_TRACE(tool);
    vqtest::RunSteps(BoardRig(), {
        {vqtest::UserDo::Gesture, "", 3, 0, 0},
        {vqtest::UserDo::Gesture, tool, 0, 0, 0},
    });
  }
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
