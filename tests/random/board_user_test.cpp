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

// Disabled until its run in the test build is seen to end within CI's time (scripts/random_user.sh
// runs it).
TEST(RandomBoardUser, DISABLED_EveryStateOfSeededSequencesIsSound) {
  vqtest::RandomUserRuns("Vantorel", BoardRig(), 1580001, 250, kBoardNotMended);
}

// ---- The sequences it found ------------------------------------------------------------------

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

}  // namespace
