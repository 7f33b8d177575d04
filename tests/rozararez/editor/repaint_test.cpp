// The drawing timer's repaint rules.
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "rozararez/editor/editor.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/repaint.h"

namespace rozararez {
namespace {

struct Counter : TRepaintHooks {
  int draws = 0;
  void DrawSchematic() override { ++draws; }
};

TEST(DrawTimerTick, RepaintsOnlyWhatChangedAndNothingWhileStartingUp) {
  platform::RecordingCanvas canvas;
  TSchViewState s;
  s.MainView.Canvas = &canvas;
  s.Options.ImageWidth = s.Options.ImageHeight = 100;
  TEditorState state;
  Schematic doc;
  SchOptions opt;
  TEditorHost host;
  TPointerHost pointer;
  TEditor editor(doc, s, state, opt, host, pointer);
  Counter hooks;
  s.Flags.RedrawFlag = true;
  EXPECT_FALSE(DrawTimerTick(s, editor, hooks));  // starting up
  s.Flags.StartingUp = false;
  EXPECT_TRUE(DrawTimerTick(s, editor, hooks));
  EXPECT_EQ(hooks.draws, 1);
  EXPECT_FALSE(s.Flags.RedrawFlag);
  EXPECT_FALSE(s.Flags.RepaintDue);  // the tick is used up
  EXPECT_FALSE(canvas.calls.empty());  // cleared white
  EXPECT_FALSE(DrawTimerTick(s, editor, hooks));  // nothing changed
  EXPECT_TRUE(s.Flags.RepaintDue);

  // A component outline left by another tool than placing is wiped; while placing it stays.
  BeginPlacement(editor, {}).Follow({});
  editor.ChooseTool(ctPlaceComponent);
  EXPECT_FALSE(DrawTimerTick(s, editor, hooks));
  editor.ChooseTool(ctSelect);
  state.MouseMoveBusy = true;
  EXPECT_TRUE(DrawTimerTick(s, editor, hooks));
  EXPECT_FALSE(GhostShown(editor));
  EXPECT_FALSE(state.MouseMoveBusy);
  EXPECT_EQ(hooks.draws, 2);
}

TEST(RedrawAll, OnceATick) {
  TSchViewState s;
  Counter hooks;
  RedrawAll(s, hooks);
  EXPECT_EQ(hooks.draws, 0);
  s.Flags.RepaintDue = true;
  RedrawAll(s, hooks);
  RedrawAll(s, hooks);
  EXPECT_EQ(hooks.draws, 1);
}

}  // namespace
}  // namespace rozararez
