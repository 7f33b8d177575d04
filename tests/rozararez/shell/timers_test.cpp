// The edge-scroll and text-caret timers of the main window.
#include "rozararez/shell/timers.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "rozararez/editor/editor.h"

namespace rozararez {
namespace {

// Each case runs one tick on fresh state and learns the step from the callback, which receives the
// bar's number and its new position. The tick's return value must agree with whether the callback
// was called.
TEST(SchematicTimers, EdgeScrollStepsOneBarPositionInTheEditorsDirection) {
  struct Case {
    const char* what;
    bool startingUp, off;
    int direction;
    int bar, position;  // bar 0: no step
  };
  // Bar 1 starts at 5, so direction 0 gives 4 and direction 1 gives 6; bar 2 starts at -7, so 2
  // gives -8 and 3 gives -6. The directions -1 and 4 lie just outside the range and must move
  // nothing.
  const Case cases[] = {
      {"left", false, false, 0, 1, 4},         {"right", false, false, 1, 1, 6},
      {"up", false, false, 2, 2, -8},          {"down", false, false, 3, 2, -6},
      {"no direction", false, false, -1, 0, 0}, {"switched off", false, true, 1, 0, 0},
      {"starting up", true, false, 1, 0, 0},   {"unknown direction", false, false, 4, 0, 0},
  };
  for (const Case& c : cases) {
    TSchViewState views;
    views.Flags.StartingUp = c.startingUp;
    views.ScrollBar1.Position = 5;
    views.ScrollBar2.Position = -7;
    TEditorState editor;
    editor.AutoScrollDir = c.direction;
    // Zero is no bar's number, so it still stands after the tick only if the callback was not
    // called.
    int bar = 0, position = 0;
    const bool moved = ScrollTimerTick(views, editor, c.off, [&](int b, int p) {
      bar = b;
      position = p;
    });
    EXPECT_EQ(moved, c.bar != 0) << c.what;
    EXPECT_EQ(bar, c.bar) << c.what;
    if (c.bar != 0) EXPECT_EQ(position, c.position) << c.what;
  }
}

// Follows the caret through two ticks, shown then hidden, between two cases where the tick must
// refuse: a shape tool that is not text, and a program still starting up.
TEST(SchematicTimers, CaretBlinksAfterTheTypedTextOnlyWithTheTextTool) {
  platform::RecordingCanvas canvas;
  TSchViewState views;
  views.Flags.StartingUp = false;
  views.MainView.Canvas = &canvas;
  views.MainView.Width = views.MainView.Height = 1000;
  views.MainView.CentreX = views.MainView.CentreY = 500;
  TEditorState editor;
  SchOptions text;
  Schematic doc;
  TEditorHost host;
  TPointerHost pointer;
  TEditor tools{doc, views, editor, text, host, pointer};
  tools.ChooseTool(ctShape);
  tools.SetToolKind(1);  // a line, not a text
  bool caret = false;
  int redraws = 0;
  // The window's repaint draws the typed text in the phase the tick gave, before the overlays.
  auto redraw = [&] {
    // `caret` is captured by reference, so the drawing sees the phase the tick has just switched
    // to.
    ++redraws;
    DrawTypedText(views, tools, caret, text);
  };
  // A refused tick must not repaint either, hence the redraw count.
  EXPECT_FALSE(TextTimerTick(views, tools, caret, text, redraw));
  EXPECT_EQ(redraws, 0);

  tools.SetToolKind(kTextShapeKind);
  tools.BeginText({10, 20});
  tools.Key(edit::TKey::Other, "U");
  tools.Key(edit::TKey::Other, "1");
  ASSERT_TRUE(TextTimerTick(views, tools, caret, text, redraw));
  EXPECT_TRUE(caret);
  EXPECT_EQ(redraws, 1);
  ASSERT_EQ(canvas.CallsOf("TextOut").size(), 1u);
  EXPECT_EQ(canvas.CallsOf("TextOut")[0].text, "U1");
  EXPECT_EQ(canvas.CallsOf("Line").size(), 1u);  // the caret
  // Drawing the caret must leave the pen in copy mode for whatever is painted next.
  EXPECT_EQ(canvas.pen.mode, platform::PenMode::Copy);

  // Forgets the first tick's calls, so the counts below belong to the second tick alone.
  canvas.Clear();
  ASSERT_TRUE(TextTimerTick(views, tools, caret, text, redraw));
  EXPECT_FALSE(caret);
  EXPECT_EQ(canvas.CallsOf("TextOut").size(), 1u);
  EXPECT_TRUE(canvas.CallsOf("Line").empty());  // the hidden phase

  // The text tool is still active with its text typed, so the flag alone makes this tick refuse.
  views.Flags.StartingUp = true;
  EXPECT_FALSE(TextTimerTick(views, tools, caret, text, redraw));
}

}  // namespace
}  // namespace rozararez
