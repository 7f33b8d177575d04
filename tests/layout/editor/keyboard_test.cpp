/*
 * These tests check how key events become editor commands and when the two timer handlers repaint,
 * highlight or scroll. The key tests pass an editor state and plain flags to free functions, and
 * the Shift state set by one call is read by a later one. The timer tests share TimerFixture: its
 * view flags and editor state are the handlers' input, and its counter and list record what they
 * asked for. Each handler call stands for one tick.
 */
#include "layout/editor/keyboard.h"

#include <gtest/gtest.h>

#include "common/pattern.h"
#include "layout/editor/editor_timers.h"
#include "platform/recording_canvas.h"
#include "tests/layout/editor/edit_fixture.h"

namespace layout {
namespace {

// ---------------------------------------------------------------------------------------------
// Key down and up

struct KeyCase {
  const char* what;
  int key;
  TChosenTool tool;
  // The order here differs from FormKeyDown's, which takes placeComp, then the placing flag, ghost
  // and last typing.
  bool typing, placeComp, ghost;
  TKeyCommand command;
};

class KeyDownCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownCases, Command) {
  const KeyCase& k = GetParam();
  TEditorState e;
  EXPECT_EQ(FormKeyDown(e, k.key, k.placeComp, k.tool == ctPlacePattern, k.ghost, k.typing),
            k.command)
      << k.what;
}

// R while placing needs both the ghost and the ticked box. With either missing the result is None,
// not a fall back to RotateSelection.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyDownCases,
    ::testing::Values(
        KeyCase{"main +", vkOemPlus, ctSelect, false, true, false, TKeyCommand::ZoomIn},
        KeyCase{"pad +", vkAdd, ctSelect, false, true, false, TKeyCommand::ZoomIn},
        KeyCase{"main -", vkOemMinus, ctSelect, false, true, false, TKeyCommand::ZoomOut},
        KeyCase{"pad -", vkSubtract, ctSelect, false, true, false, TKeyCommand::ZoomOut},
        KeyCase{"+ while typing", vkOemPlus, ctFigure, true, true, false, TKeyCommand::None},
        KeyCase{"R", vkR, ctSelect, false, true, false, TKeyCommand::RotateSelection},
        KeyCase{"Space", vkSpace, ctRoute, false, true, false, TKeyCommand::RotateSelection},
        KeyCase{"Space while typing", vkSpace, ctFigure, true, true, false, TKeyCommand::None},
        KeyCase{"R placing", vkR, ctPlacePattern, false, true, true, TKeyCommand::TurnPlacedPattern},
        KeyCase{"R placing, no ghost", vkR, ctPlacePattern, false, true, false, TKeyCommand::None},
        KeyCase{"R placing, box unticked", vkR, ctPlacePattern, false, false, true, TKeyCommand::None},
        KeyCase{"other key", 65, ctSelect, false, true, false, TKeyCommand::None},
        // Esc is an interruption of whatever gesture is under way, a text being typed too (which
        // it keeps).
        KeyCase{"Esc", vkEscape, ctSelect, false, true, false, TKeyCommand::Interrupt},
        KeyCase{"Esc while typing", vkEscape, ctFigure, true, true, false,
                TKeyCommand::Interrupt}));

TEST(Keyboard, ShiftFollowsTheKey) {
  TEditorState e;
  EXPECT_EQ(FormKeyDown(e, vkShift, true, false, false, false), TKeyCommand::None);
  EXPECT_TRUE(e.ShiftDown);
  // Releasing another key must leave the flag alone, or a Shift held across several keys would be
  // lost at the first release.
  FormKeyUp(e, vkR);
  EXPECT_TRUE(e.ShiftDown);
  FormKeyUp(e, vkShift);
  EXPECT_FALSE(e.ShiftDown);
}

// ---------------------------------------------------------------------------------------------
// Typed characters

TEST(Keyboard, ShiftSTogglesAutoScrollOutsideATextOnly) {
  TEditorState e;
  EXPECT_EQ(FormKeyPress(e, "s", false), TKeyPressEffect::None);
  e.ShiftDown = true;
  EXPECT_EQ(FormKeyPress(e, "S", false), TKeyPressEffect::ToggleAutoScroll);
  // The lower-case letter toggles too: with Caps Lock on, Shift+S arrives as "s", so the held key
  // decides and not the letter's case.
  EXPECT_EQ(FormKeyPress(e, "s", false), TKeyPressEffect::ToggleAutoScroll);
  // While a text is typed every character is the text's, control characters too.
  for (const char* t : {"S", "\r", "\x1b", "\b", "\x1a"})
    EXPECT_EQ(FormKeyPress(e, t, true), TKeyPressEffect::Typed) << t;
}

// ---------------------------------------------------------------------------------------------
// Timers

struct CountingHooks : TRepaintHooks {
  int boards = 0;
  void DrawEntryChain() override {}
  void DrawBoard() override { ++boards; }
  void UpdateEditMenuState() override {}
};

// The hook in timerHooks captures this and appends to highlighted, so a fixture has to stay where
// it was built; a copy's hook would still write to the original's list.
struct TimerFixture {
  platform::RecordingCanvas canvas;
  TMainViewState view;
  TEditorState editor;
  CountingHooks hooks;
  std::vector<int> highlighted;
  TDrawTimerHooks timerHooks{[this](std::int32_t c) { highlighted.push_back(c); }};
  TimerFixture() {
    ViewCreate(view.MainView, &canvas, 200, 100);
    view.Flags.StartingUp = false;
  }
};

TEST(DrawTimer, NothingWhileStartingUp) {
  TimerFixture f;
  f.view.Flags.StartingUp = true;
  f.view.Flags.RedrawNeeded = true;
  f.editor.HoverTicks = 0;
  EXPECT_FALSE(DrawTimerTimer(f.view, f.editor, f.hooks, f.timerHooks, false));
  EXPECT_EQ(f.hooks.boards, 0);
  // Ticks during startup are not counted towards the hover delay.
  EXPECT_EQ(f.editor.HoverTicks, 0);
  EXPECT_FALSE(ScrollTimerTimer(f.view, TEditorState{}, false));
}

TEST(DrawTimer, DroppedHoverMarkRepaintsOnceAndSaysSo) {
  TimerFixture f;
  f.view.Flags.HoverMarkChanged = true;
  EXPECT_TRUE(DrawTimerTimer(f.view, f.editor, f.hooks, f.timerHooks, false));
  // The first tick cleared the flag along with its repaint; a flag left set would repaint on every
  // tick.
  EXPECT_FALSE(DrawTimerTimer(f.view, f.editor, f.hooks, f.timerHooks, false));
  EXPECT_EQ(f.hooks.boards, 1);
  EXPECT_FALSE(f.view.Flags.HoverMarkChanged);
}

TEST(DrawTimer, PendingChangeRepaintsOnce) {
  TimerFixture f;
  f.view.Flags.RedrawNeeded = true;
  EXPECT_TRUE(DrawTimerTimer(f.view, f.editor, f.hooks, f.timerHooks, false));
  EXPECT_FALSE(DrawTimerTimer(f.view, f.editor, f.hooks, f.timerHooks, false));
  EXPECT_EQ(f.hooks.boards, 1);
}

TEST(DrawTimer, HoverHighlightOnceOnTheNinthTick) {
  struct Case {
    const char* what;
    TChosenTool tool;
    std::int32_t pad, pinDrag;
    bool drawn;
  };
  for (const Case& k : {Case{"component", ctSelect, -1, -1, true},
                        Case{"pad hovered", ctSelect, 2, -1, false},
                        Case{"routing", ctRoute, -1, -1, false},
                        Case{"pin drag", ctSelect, -1, 3, false}}) {
    TimerFixture f;
    f.editor.Hover.HoverComponent = 4;
    f.editor.Hover.HoverPad = k.pad;
    f.editor.LastHoverComponent = 4;
    f.editor.HoverTicks = 0;
    // The tool and the pin drag reach the handler only as this flag. The hovered-pad case passes
    // false and is held back by HoverPad alone.
    const bool waits = k.pinDrag >= 0 || k.tool == ctRoute;
    // Eight ticks from 0 must not draw yet. The further twenty give the highlight its chance and
    // show that it is not repeated.
    for (int i = 0; i < 8; ++i) DrawTimerTimer(f.view, f.editor, f.hooks, f.timerHooks, waits);
    EXPECT_TRUE(f.highlighted.empty()) << k.what;
    for (int i = 0; i < 20; ++i) DrawTimerTimer(f.view, f.editor, f.hooks, f.timerHooks, waits);
    EXPECT_EQ(f.highlighted, k.drawn ? std::vector<int>{4} : std::vector<int>{}) << k.what;
    EXPECT_EQ(f.editor.LastHoverComponent, k.drawn ? -1 : 4) << k.what;
    // 28 ticks were sent, yet the counter stands at 10: it stops there, in the held-back cases
    // too.
    EXPECT_EQ(f.editor.HoverTicks, 10);
  }
}

TEST(ScrollTimer, StepsInTheDirectionAndWidensAtTheEnd) {
  struct Case {
    std::int32_t direction;
    int bar, delta;
  };
  // Directions 0 and 1 step the first bar and move OriginX, 2 and 3 the second bar and OriginY.
  // One tick in direction 2 takes ScrollBar2 from 0 to -1 and OriginY to -10, ten units a step.
  for (const Case& k : {Case{0, 1, -1}, Case{1, 1, 1}, Case{2, 2, -1}, Case{3, 2, 1}}) {
    TimerFixture f;
    f.editor.ScrollDirection = k.direction;
    EXPECT_TRUE(ScrollTimerTimer(f.view, f.editor, false));
    const TScrollBar& sb = k.bar == 1 ? f.view.ScrollBar1 : f.view.ScrollBar2;
    EXPECT_EQ(sb.Position, k.delta);
    EXPECT_EQ(k.bar == 1 ? f.view.MainView.OriginX : f.view.MainView.OriginY, 10 * k.delta);
    EXPECT_FALSE(ScrollTimerTimer(f.view, f.editor, true)) << "switched off";
  }
  TimerFixture f;
  f.editor.ScrollDirection = 1;
  // The bar stands at its end, so it can step on only if Max grows with it: three ticks from 5
  // have to reach at least 7.
  f.view.ScrollBar1.Position = f.view.ScrollBar1.Max = 5;
  for (int i = 0; i < 3; ++i) ScrollTimerTimer(f.view, f.editor, false);
  EXPECT_GE(f.view.ScrollBar1.Position, 7);  // went past the first range
  EXPECT_GE(f.view.ScrollBar1.Max, f.view.ScrollBar1.Position);
  // -1 means no direction, so nothing is scrolled.
  f.editor.ScrollDirection = -1;
  EXPECT_FALSE(ScrollTimerTimer(f.view, f.editor, false));
}

}  // namespace
}  // namespace layout
