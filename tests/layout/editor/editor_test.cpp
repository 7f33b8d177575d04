// The board editor as one object: its tools driven by the pointer in pixels on a small board,
// each gesture checked for what it leaves on the board, the undo steps it records and what it
// leaves drawn over the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "layout/board/outline.h"
#include "layout/board/undo.h"
#include "layout/editor/editor.h"
#include "layout/editor/figure_tool.h"
#include "layout/editor/selection.h"
#include "layout/editor/tools.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"
#include "tests/layout/editor/undo_ring_counts.h"
#include "tests/support/call_trace.h"

namespace layout {
namespace {

class EditorHostCounts : public TEditorHost, public testing::TUndoRingCounts {
 public:
  void SetStatusPanelText(const std::string& text) override { status = text; }
  std::string Message(int n) override {
    if (n == 45) return "Расстояние";
    return n == 124 ? "Сбой" : std::string();
  }
  void PushUndo() override { CountPush(); }
  void RestoreLastSnapshot() override { CountRestore(); }
  void ReleaseZoomArea() override { ++zoomReleased; }
  void RebuildConnectivity() override { ++rebuilds; }
  void ShowContextMenu(TContextMenu kind) override {
    if (failMenus) throw std::runtime_error("no menu");
    menus.push_back(kind);
  }
  void ReleaseAllToolGroups() override {
    if (releaseAll) releaseAll();
  }
  void ReportFailure(const std::string& text) override { reported = text; }
  void ShowNewPourDialog() override {
    if (pourDialog) pourDialog();
  }
  void ShowCreateTableDialog(TDPoint at) override {
    if (tableDialog) tableDialog(at);
  }
  int rebuilds = 0;
  std::vector<TContextMenu> menus;
  bool failMenus = false;
  int zoomReleased = 0;
  std::string status;
  std::string reported;
  // What the window does when a press lets go of every tool panel.
  std::function<void()> releaseAll;
  // The pour's window, which reads the polygon it is opened on.
  std::function<void()> pourDialog;
  // The new table's window at the press point.
  std::function<void(TDPoint)> tableDialog;
};

struct RepaintCounts : TRepaintHooks {
  void DrawEntryChain() override {}
  void DrawBoard() override {
    ++repaints;
    if (fail) throw std::runtime_error("no picture");
    if (drawn) drawn();
  }
  void UpdateEditMenuState() override {}
  int repaints = 0;
  bool fail = false;
  // What the window does after drawing the board: the editor's overlays go back on it.
  std::function<void()> drawn;
};

// One component at the origin on a 1000 x 1000 view of scale 2 centred on the origin: world
// (x, y) is pixel (500 + 2x, 500 + 2y).
class BoardEditor : public ::testing::Test {
 protected:
  BoardEditor() {
    board = testing::MakeBoard(2, {testing::MakeComponent(0, 0, 2, -1)}, {});
    ViewCreate(view.MainView, &canvas, 1000, 1000);
    view.MainView.Scale = 2.0;
    view.Flags.StartingUp = false;
    editor.SettingsChanged();
    editor.CanvasChanged();
  }
  static int Px(double world) { return static_cast<int>(500 + 2 * world); }
  void Press(double x, double y, TMouseButton b = TMouseButton::Left) {
    editor.MouseDown(b, false, Px(x), Px(y));
  }
  void Move(double x, double y) { editor.MouseMove(Px(x), Px(y)); }
  void Release(double x, double y, TMouseButton b = TMouseButton::Left) {
    editor.MouseUp(b, Px(x), Px(y));
  }
  // Lines drawn inverting since the canvas was last cleared: an overlay drawn and taken away
  // again leaves an even count of each line.
  int InvertedLines() const {
    int n = 0;
    for (const platform::CanvasCall& c : canvas.CallsOf("Line"))
      if (c.pen.mode == platform::PenMode::Not) ++n;
    return n;
  }

  // Two components with no connection: `firstPads` pads from (0, 0) along x, and one at (100, 0).
  void UseTwoComponents(int firstPads) {
    TComponent first = testing::MakeComponent(0, 0, firstPads, -1);
    TComponent second = testing::MakeComponent(100, 0, 1, -1);
    first.extentX = second.extentX = 30;
    first.extentY = second.extentY = 10;
    board = testing::MakeBoard(2, {first, second}, {});
    board.BoardConnections.clear();
  }

  void Tool(const char* name) { ApplyToolButton(editor, view.Flags, *FindToolButton(name)); }

  // The steps of a gesture table: press, move, release, a click (move, press and release there),
  // the right button's press and release, and another board chosen (the gesture meets it).
  enum Op { P, M, R, C, RightP, RightR, NewBoard, GiveUpDrag };
  struct Step {
    Op op;
    double x = 0, y = 0;
  };
  void RunSteps(const std::vector<Step>& steps) {
    for (const Step& st : steps) {
      switch (st.op) {
        case P: Press(st.x, st.y); break;
        case M: Move(st.x, st.y); break;
        case R: Release(st.x, st.y); break;
        case C: Move(st.x, st.y), Press(st.x, st.y), Release(st.x, st.y); break;
        case RightP: Press(st.x, st.y, TMouseButton::Right); break;
        case RightR: Release(st.x, st.y, TMouseButton::Right); break;
        case NewBoard: editor.Interrupt(edit::TInterruption::OtherDocument); break;
        case GiveUpDrag: editor.DropDrag(); break;
      }
    }
  }
  bool GestureOpen() { return editor.Tools().Top() != editor.Tools().Current(); }

  Board board;
  platform::RecordingCanvas canvas;
  TMainViewState view;
  EditorHostCounts host;
  RepaintCounts hooks;
  TStatusHint hint;
  TEditor editor{board, view, host, hooks, hint};
  TEditorState& state = editor.State();
};

// The zoom area over the select tool: each row arms it, runs a gesture and says what the view,
// the stack and the zoom button show after it. No row records an undo step.
TEST_F(BoardEditor, ZoomAreaGestures) {
  enum Step { PressA, MoveB, ReleaseNear, ReleaseFar, RightPress, MiddleRelease, Disarm, Rearm };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool mirrored;
    bool zoomed;
    bool armed;  // still in the stack at the end
    bool frameShown;
  };
  const Case cases[] = {
      {"a drag far enough zooms and ends", {PressA, MoveB, ReleaseFar}, false, true, false, false},
      {"too small a frame goes on", {PressA, MoveB, ReleaseNear}, false, false, true, true},
      {"then a release far enough zooms", {PressA, ReleaseNear, MoveB, ReleaseFar}, false, true,
       false, false},
      {"a right press gives it up", {PressA, MoveB, RightPress}, false, false, false, false},
      {"a right press before the corner", {RightPress}, false, false, false, false},
      {"the middle button's release is nothing", {PressA, MoveB, MiddleRelease}, false, false,
       true, true},
      {"the button released drops it", {PressA, MoveB, Disarm}, false, false, false, false},
      {"the button pressed again waits for a corner", {PressA, MoveB, Rearm}, false, false, true,
       false},
      {"no release zooms in the mirror view", {PressA, MoveB, ReleaseFar}, true, false, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.MainView.Scale = 2.0;
    view.MainView.OriginX = view.MainView.OriginY = 0.0;
    TViewOptions options;
    options.Mirror = c.mirrored;
    view.MainView.Options = &options;
    host = EditorHostCounts{};
    editor.ArmZoomArea(true);
    ASSERT_TRUE(editor.ZoomAreaArmed());
    canvas.Clear();
    for (Step s : c.steps) {
      switch (s) {
        case PressA: Press(-20, -20); break;
        case MoveB: Move(-18, -15); Move(40, 30); break;
        case ReleaseNear: Release(-15, -15); break;
        case ReleaseFar: Release(40, 30); break;
        case RightPress: Press(0, 0, TMouseButton::Right); break;
        case MiddleRelease: Release(40, 30, TMouseButton::Middle); break;
        case Disarm: editor.ArmZoomArea(false); break;
        case Rearm: editor.ArmZoomArea(true); break;
      }
    }
    EXPECT_EQ(view.MainView.Scale > 2.0, c.zoomed);
    EXPECT_EQ(editor.ZoomAreaArmed(), c.armed);
    EXPECT_EQ(host.zoomReleased, c.armed ? 0 : 1);
    EXPECT_EQ(InvertedLines() % 8 != 0, c.frameShown) << InvertedLines();
    EXPECT_EQ(host.pushes, 0);
    EXPECT_EQ(host.restores, 0);
    editor.ArmZoomArea(false);
    view.MainView.Options = nullptr;
  }
}

// While the zoom area is armed the board under it is not touched: a press on the component
// neither selects nor drags it, and the pointer's place is still kept for the zoom keys.
TEST_F(BoardEditor, ZoomAreaKeepsTheBoardAndThePointer) {
  editor.ArmZoomArea(true);
  Press(0, 0);
  Move(30, 30);
  EXPECT_EQ(state.PointerPixelX, Px(30));
  EXPECT_DOUBLE_EQ(state.PointerX, 30.0);
  Release(30, 30);
  EXPECT_FALSE(board.BoardComponents[0].selected);
  EXPECT_EQ(board.BoardComponents[0].x, 0.0);
  EXPECT_EQ(editor.Tool(), ctSelect);
}

// While the zoom area is armed the pointer is not tracked: what it marked under it before (a
// component, a trace) is taken off the picture when the zoom area is armed, not left there
// wherever the pointer goes on to.
TEST_F(BoardEditor, ZoomAreaArmedLeavesNoHoverMarkBehind) {
  board.BoardNets = testing::MakeBoard(
      2, {}, {testing::PadChain(-1, -1, -1, -1, {testing::P(-100, 100), testing::P(100, 100)})})
                        .BoardNets;
  const struct {
    const char* name;
    TDPoint over;
  } cases[] = {{"the component", {0, 0}}, {"a trace", {0, 100}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Move(c.over.x, c.over.y);
    const THoverState& h = editor.State().Hover;
    ASSERT_TRUE(h.HoverComponent >= 0 || h.HoverNet >= 0);
    view.Flags.RedrawNeeded = false;
    editor.ArmZoomArea(true);
    Move(-200, -200);
    EXPECT_EQ(h.HoverComponent, -1);
    EXPECT_EQ(h.HoverNet, -1);
    EXPECT_EQ(h.HoverChain, -1);
    // The picture is drawn afresh without the marks at the next drawing tick.
    EXPECT_TRUE(view.Flags.RedrawNeeded);
    editor.ArmZoomArea(false);
  }
}

// A zoom area armed while a figure is being dragged leaves the figure's release to it: the
// figure is made (one undo step) and the zoom area waits for its first corner.
TEST_F(BoardEditor, ZoomAreaArmedDuringADragLeavesTheReleaseToIt) {
  Tool("SBRect");
  Move(-20, -20);
  Press(-20, -20);
  Move(30, 30);
  editor.ArmZoomArea(true);
  Move(30, 30);
  Release(30, 30);
  ASSERT_EQ(board.BoardShapes.size(), 1u);
  EXPECT_EQ(board.BoardShapes[0].type, stRect);
  EXPECT_EQ(host.pushes, 1);
  EXPECT_TRUE(editor.ZoomAreaArmed());
  EXPECT_EQ(view.MainView.Scale, 2.0);
}

// The meter: a press of its tool starts the line, moves show the distance to the (snapped)
// pointer, any release ends it. It changes nothing, so it never records a step.
TEST_F(BoardEditor, MeterGestures) {
  struct Case {
    const char* name;
    bool grid;
    double toX, toY;
    TMouseButton release;
    bool dropped;  // given up by a new board before the release
    const char* status;
  };
  const Case cases[] = {
      {"the distance to the pointer", false, 30, 40, TMouseButton::Left, false,
       "     Расстояние: 16.67 mm"},
      {"the distance to the grid point", true, 31, 41, TMouseButton::Left, false,
       "     Расстояние: 16.67 mm"},
      {"a right release ends it too", false, 30, 40, TMouseButton::Right, false,
       "     Расстояние: 16.67 mm"},
      {"given up with the board", false, 30, 40, TMouseButton::Left, true,
       "     Расстояние: 16.67 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host = EditorHostCounts{};
    editor.Settings.UnitFactor = 3.0;
    editor.Settings.UnitLabel = "mm";
    view.BoardGrid.Enabled = c.grid;
    view.BoardGrid.Step = 10.0;
    Tool("SBSize");
    canvas.Clear();
    Press(0, 0);
    ASSERT_TRUE(GestureOpen());
    Move(c.toX / 2, c.toY / 2);
    Move(c.toX, c.toY);
    EXPECT_EQ(host.status, c.status);
    EXPECT_EQ(InvertedLines() % 2, 1) << "the line is shown";
    if (c.dropped) editor.Interrupt(edit::TInterruption::OtherDocument);
    Release(c.toX, c.toY, c.release);
    EXPECT_FALSE(GestureOpen());
    EXPECT_EQ(InvertedLines() % 2, 0) << "the line is taken away";
    EXPECT_EQ(host.pushes, 0);
    EXPECT_EQ(host.restores, 0);
    EXPECT_EQ(board.BoardComponents[0].x, 0.0);
  }
}

// The selection band: a press on nothing in the select tool starts it, the frame follows the
// moves, and the release selects what lies in the frame the last move left. A selection is no
// edit: never an undo step.
TEST_F(BoardEditor, BandGestures) {
  struct Case {
    const char* name;
    double toX, toY;      // the last move
    double releaseX, releaseY;
    bool dropped;         // given up (a new board) before the release
    bool rightPress;      // a right press while it is drawn
    bool selected;
  };
  const Case cases[] = {
      {"the frame takes the component", 20, 20, 20, 20, false, false, true},
      {"a frame beside it does not", -20, -20, -20, -20, false, false, false},
      {"the last move counts, not the release point", 20, 20, -30, -30, false, false, true},
      {"given up, nothing is selected", 20, 20, 20, 20, true, false, false},
      {"a right press on the way gives it up, and arms no pan", 20, 20, 20, 20, false, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host = EditorHostCounts{};
    board.BoardComponents[0].selected = false;
    canvas.Clear();
    Move(-40, -40);
    Press(-40, -40);
    ASSERT_TRUE(GestureOpen());
    Move(c.toX / 2, c.toY / 2);
    Move(c.toX, c.toY);
    EXPECT_EQ(InvertedLines() % 8, 4) << "the frame is shown";
    if (c.rightPress) {
      Press(c.toX, c.toY, TMouseButton::Right);
      EXPECT_EQ(editor.Tools().Find<TBoardPan>(), nullptr);
      Release(c.toX, c.toY, TMouseButton::Right);
    }
    if (c.dropped) editor.Interrupt(edit::TInterruption::OtherDocument);
    Release(c.releaseX, c.releaseY);
    EXPECT_FALSE(GestureOpen());
    EXPECT_EQ(board.BoardComponents[0].selected, c.selected);
    EXPECT_EQ(InvertedLines() % 8, 0) << "the frame is taken away";
    EXPECT_EQ(host.pushes, 0);
    EXPECT_EQ(host.restores, 0);
  }
}

// The connection line from a pad: two components, pads 1 and 2 of the first at (0, 0) and
// (10, 0), pad 1 of the second at (100, 0). Each row presses on the first pad and says what the
// line became: a connection made is one undo step, a line given up or handed to the menu of the
// connection already there is none.
TEST_F(BoardEditor, PinDragGestures) {
  enum Step { ReleaseHere, ToFar, ReleaseFar, ToNothing, ReleaseNothing, RightClick, Esc,
              NewBoard, ToTool };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool joinedBefore;   // the two pads are joined already
    bool open;           // the line is still drawn at the end
    int connections;     // live connections at the end
    bool menu;           // the connection's menu came up
  };
  const Case cases[] = {
      {"another pad takes it", {ToFar, ReleaseFar}, false, false, 1, false},
      {"released on its own pad it stays, then another pad takes it",
       {ReleaseHere, ToFar, ReleaseFar}, false, false, 1, false},
      {"released over nothing it stays on the pointer", {ToNothing, ReleaseNothing}, false, true,
       0, false},
      {"a right press gives it up", {ToNothing, ReleaseNothing, RightClick}, false, false, 0,
       false},
      {"Esc gives it up", {ToNothing, Esc}, false, false, 0, false},
      {"a new board drops it", {ToNothing, NewBoard, ToFar, ReleaseFar}, false, false, 0, false},
      {"another tool drops it", {ToNothing, ToTool, ToFar, ReleaseFar}, false, false, 0, false},
      {"pads joined already: that connection's menu, no new one", {ToFar, ReleaseFar}, true,
       false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTwoComponents(2);
    if (c.joinedBefore) {
      TConnection joined;
      joined.alive = true;
      joined.componentA = 1, joined.padA = 1, joined.componentB = 0, joined.padB = 1;
      board.BoardConnections.push_back(joined);
    }
    host = EditorHostCounts{};
    editor.ChooseTool(ctSelect);
    canvas.Clear();
    Move(0, 0);
    Press(0, 0);
    ASSERT_NE(editor.PinDrag(), nullptr);
    EXPECT_EQ(editor.PinDrag()->Component, 0);
    EXPECT_EQ(editor.PinDrag()->Pad, 1);
    EXPECT_EQ(editor.Tool(), ctSelect) << "a press on a pad moves nothing";
    EXPECT_EQ(InvertedLines() % 2, 1) << "the line is shown";
    for (Step s : c.steps) {
      switch (s) {
        case ReleaseHere: Release(0, 0); break;
        case ToFar: Move(50, 0); Move(100, 0); break;
        case ReleaseFar: Release(100, 0); break;
        case ToNothing: Move(50, 50); break;
        case ReleaseNothing: Release(50, 50); break;
        case RightClick:
          Press(50, 50, TMouseButton::Right);
          EXPECT_EQ(editor.PinDrag(), nullptr) << "gone with the press";
          Release(50, 50, TMouseButton::Right);
          break;
        case Esc: editor.Interrupt(edit::TInterruption::Escape); break;
        case NewBoard: editor.Interrupt(edit::TInterruption::OtherDocument); break;
        case ToTool: editor.Interrupt(edit::TInterruption::OtherTool); break;
      }
    }
    EXPECT_EQ(editor.PinDrag() != nullptr, c.open);
    EXPECT_EQ(GestureOpen(), c.open);
    EXPECT_EQ(InvertedLines() % 2, c.open ? 1 : 0) << "the line is taken away at the end";
    int live = 0;
    for (const TConnection& k : board.BoardConnections) live += k.alive ? 1 : 0;
    EXPECT_EQ(live, c.connections);
    const bool made = live > (c.joinedBefore ? 1 : 0);
    EXPECT_EQ(host.pushes, made ? 1 : 0);
    EXPECT_EQ(host.rebuilds, made ? 1 : 0);
    EXPECT_EQ(host.restores, 0);
    EXPECT_EQ(std::count(host.menus.begin(), host.menus.end(), TContextMenu::Connection),
              c.menu ? 1 : 0);
    if (c.menu) EXPECT_EQ(state.Popup.PopupConnection, 0);
    if (made) {
      const TConnection& k = board.BoardConnections.back();
      EXPECT_EQ(std::tuple(k.componentA, k.padA, k.componentB, k.padB), std::tuple(0, 1, 1, 1));
    }
    editor.Interrupt(edit::TInterruption::OtherDocument);
    state.Popup = TPopupTargets{};
  }
}

// The release on the second pad takes the line back and draws the new connection at once,
// before the repaint it asks for: in the ratsnest's colour, the pen left black.
TEST_F(BoardEditor, PinDragDrawsTheNewConnectionAtOnce) {
  UseTwoComponents(1);
  Move(0, 0);
  Press(0, 0);
  Release(0, 0);
  Move(100, 0);
  ASSERT_EQ(state.Hover.HoverComponent, 1);
  canvas.Clear();
  Release(100, 0);
  ASSERT_EQ(board.BoardConnections.size(), 1u);
  EXPECT_EQ(vqtest::CallTrace(canvas),
            (std::vector<std::string>{"Line 500 500 700 500 pen 0/1/1 brush 0",
                                      "Line 500 500 700 500 pen 16737380/1/0 brush 16737380"}));
  EXPECT_EQ(canvas.pen.color, common::clBlack);
}

// Each tool button chosen puts its own tool at the bottom of the stack, standing for the button
// and its kind; no two buttons of different tools share a class. A right press on nothing ends
// the tool, and the select tool's own class is the bottom once the press is over.
TEST_F(BoardEditor, EachToolButtonChoosesItsOwnTool) {
  std::map<TChosenTool, std::string> classes;
  auto expectChosen = [&](TChosenTool button, std::int32_t kind) {
    const TButtonSteps* chosen = editor.Chosen();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(dynamic_cast<const edit::TTool*>(chosen), editor.Tools().Current());
    EXPECT_EQ(chosen->Button(), button);
    if (kind >= 0) EXPECT_EQ(chosen->Kind(), kind);
    // A button chosen again, by its panel or by a press that ended another tool, has its class.
    const auto [known, added] = classes.emplace(button, typeid(*chosen).name());
    EXPECT_EQ(known->second, typeid(*chosen).name());
  };
  for (const TToolButton& b : kToolButtons) {
    SCOPED_TRACE(b.Name);
    Tool(b.Name);
    expectChosen(b.Tool, b.Kind);
  }
  editor.StartPlacing();
  expectChosen(ctPlacePattern, -1);
  // The labels' positioning is chosen by its menu command.
  editor.ChooseTool(ctPositionText);
  expectChosen(ctPositionText, -1);
  Tool("SBLine");
  Press(-200, -200, TMouseButton::Right);
  Release(-200, -200, TMouseButton::Right);
  expectChosen(ctSelect, -1);
  std::set<std::string> distinct;
  for (const auto& [button, name] : classes) distinct.insert(name);
  EXPECT_EQ(distinct.size(), classes.size());
  EXPECT_EQ(classes.size(), 10u);
}

// The hand of a right press on the component: each row moves the pointer in pixels and says
// whether the view followed and whether the release was still a click (the component's menu).
// Jitter of a pixel goes no whole unit; steps of two pixels go one unit each at this scale.
TEST_F(BoardEditor, PanGestures) {
  enum Step { Jitter, Steps, LeftClick, Back, MiddleUp, RightUp };
  struct Case {
    const char* name;
    std::vector<std::pair<Step, int>> steps;
    double originX;  // the view's centre at the end
    bool menu;
    bool held;       // the hand is still in the stack
  };
  const Case cases[] = {
      {"a click opens the menu", {{RightUp, 0}}, 0, true, false},
      {"ten moves of jitter are still a click", {{Jitter, 10}, {RightUp, 0}}, 0, true, false},
      {"eleven moves are no click, though the view has not moved", {{Jitter, 11}, {RightUp, 0}},
       0, false, false},
      {"then each step moves the view", {{Steps, 14}, {RightUp, 0}}, 3, false, false},
      {"a left click lets go of the hand: the release is a click again",
       {{Steps, 13}, {LeftClick, 0}, {Steps, 3}, {Back, 0}, {RightUp, 0}}, 2, true, false},
      {"the middle button lets go of it", {{Steps, 12}, {MiddleUp, 0}, {Steps, 3}}, 1, false,
       false},
      {"held, it goes on", {{Steps, 12}}, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComponent part = testing::MakeComponent(0, 0, 2, -1);
    part.extentX = 30;
    part.extentY = 10;
    board = testing::MakeBoard(2, {part}, {});
    host = EditorHostCounts{};
    editor.ChooseTool(ctSelect);
    view.MainView.OriginX = view.MainView.OriginY = 0.0;
    int x = Px(5), y = Px(2);
    editor.MouseMove(x, y);
    editor.MouseDown(TMouseButton::Right, false, x, y);
    ASSERT_NE(editor.Tools().Find<TBoardPan>(), nullptr);
    for (const auto& [step, n] : c.steps) {
      switch (step) {
        case Jitter:
          for (int i = 0; i < n; ++i) editor.MouseMove(x + i % 2, y);
          break;
        case Steps:
          for (int i = 0; i < n; ++i) editor.MouseMove(x -= 2, y);
          break;
        case LeftClick:
          editor.MouseDown(TMouseButton::Left, false, x, y);
          editor.MouseUp(TMouseButton::Left, x, y);
          break;
        case Back: editor.MouseMove(x = Px(5), y); break;
        case MiddleUp: editor.MouseUp(TMouseButton::Middle, x, y); break;
        case RightUp: editor.MouseUp(TMouseButton::Right, Px(5), y); break;
      }
    }
    EXPECT_EQ(view.MainView.OriginX, c.originX);
    EXPECT_EQ(view.MainView.OriginY, 0.0);
    EXPECT_EQ(host.menus, c.menu ? std::vector<TContextMenu>{TContextMenu::Component}
                                 : std::vector<TContextMenu>{});
    EXPECT_EQ(editor.Tools().Find<TBoardPan>() != nullptr, c.held);
    EXPECT_EQ(host.pushes, 0);
    EXPECT_EQ(host.restores, 0);
    if (c.held) editor.MouseUp(TMouseButton::Right, x, y);
    state.Popup = TPopupTargets{};
  }
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

// The figures: a press of a figure tool starts one, the release a step away makes a two-point
// figure, the arc takes a second release, a polyline or polygon a vertex at each release until
// one near its first vertex or a right press ends it. A figure made is one undo step; one given
// up records nothing and leaves nothing drawn. The window lets go of every tool panel on a right press on nothing; here the host does
// as the window does.
class BoardFigureEditor : public BoardEditor {
 protected:
  BoardFigureEditor() {
    host.releaseAll = [this] { ReleaseAll(); };
  }
  void ReleaseAll() {
    editor.Interrupt(edit::TInterruption::OtherTool);
    ReleaseToolPanels(state, view.Flags, true, true, true);
  }
};

TEST_F(BoardFigureEditor, FigureGestures) {
  struct Case {
    const char* name;
    const char* button;
    std::vector<Step> steps;
    std::int32_t made;  // the shape made, stNone for none
    std::vector<TDPoint> points;  // the first two, or all of a polyline's
    bool open;  // the figure still being drawn
  };
  const Case cases[] = {
      {"a rectangle dragged", "SBRect", {{M, -20, -20}, {P, -20, -20}, {M, 0, 0}, {M, 30, 30}, {R, 30, 30}},
       stRect, {{-20, -20}, {30, 30}}, false},
      {"a line", "SBLine", {{P, -20, -20}, {M, 10, 5}, {R, 10, 5}}, stLine, {{-20, -20}, {10, 5}},
       false},
      {"an ellipse", "SBEllipse", {{P, 10, 10}, {M, 40, 30}, {R, 40, 30}}, stEllipse,
       {{10, 10}, {40, 30}}, false},
      {"a drag of one unit makes none", "SBRect", {{P, -20, -20}, {M, -19, -19}, {R, -19, -19}},
       stNone, {}, true},
      {"then the next release a step away does", "SBRect",
       {{P, -20, -20}, {M, -19, -19}, {R, -19, -19}, {M, 10, 0}, {P, 10, 0}, {R, 10, 0}}, stRect,
       {{-20, -20}, {10, 0}}, false},
      {"the arc's chord waits for its third point", "SBArc", {{P, -20, 0}, {M, 20, 0}, {R, 20, 0}},
       stNone, {}, true},
      {"the arc through its third point", "SBArc",
       {{P, -20, 0}, {M, 20, 0}, {R, 20, 0}, {M, 0, 15}, {P, 0, 15}, {R, 0, 15}}, stArc3, {},
       false},
      {"a third point a unit from the second end makes none", "SBArc",
       {{P, -20, 0}, {M, 20, 0}, {R, 20, 0}, {M, 21, 1}, {P, 21, 1}, {R, 21, 1}}, stNone, {}, true},
      {"a right press on nothing gives it up", "SBLine",
       {{P, -20, -20}, {M, 30, 30}, {RightP, 30, 30}, {RightR, 30, 30}, {R, 30, 30}}, stNone, {},
       false},
      {"a right release goes on with it", "SBLine",
       {{P, -20, -20}, {M, 30, 30}, {RightR, 30, 30}, {R, 30, 30}}, stLine,
       {{-20, -20}, {30, 30}}, false},
      {"a polyline closed near its first vertex", "SBPolyline",
       {{C, -60, -60}, {C, 60, -60}, {C, 60, -20}, {C, -58, -58}}, stPolyline,
       {{-60, -60}, {60, -60}, {60, -20}, {-60, -60}}, false},
      {"a release within a unit of the last vertex makes none", "SBPolyline",
       {{C, -60, -60}, {C, 60, -60}, {C, 61, -61}, {C, 61.5, -60}, {RightP, 0, 80}, {RightR, 0, 80}},
       stPolyline, {{-60, -60}, {60, -60}, {61.5, -60}}, false},
      {"a polygon ended by a right press", "SBPolygon",
       {{C, -60, -60}, {C, 60, -60}, {C, 60, -20}, {RightP, 0, 80}, {RightR, 0, 80}}, stPolygon,
       {{-60, -60}, {60, -60}, {60, -20}}, false},
      {"a right press before the first vertex keeps it", "SBPolyline",
       {{C, -60, -60}, {RightP, 0, 80}, {RightR, 0, 80}}, stNone, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.BoardShapes.clear();
    host.pushes = host.restores = 0;
    ReleaseAll();
    Tool(c.button);
    canvas.Clear();
    RunSteps(c.steps);
    EXPECT_EQ(editor.Figure() != nullptr, c.open);
    EXPECT_EQ(host.pushes, c.made == stNone ? 0 : 1);
    EXPECT_EQ(host.restores, 0);
    if (c.made == stNone) {
      EXPECT_TRUE(board.BoardShapes.empty());
    } else {
      ASSERT_EQ(board.BoardShapes.size(), 1u);
      EXPECT_EQ(board.BoardShapes[0].type, c.made);
      const std::vector<TDPoint>& made = board.BoardShapes[0].points;
      if (c.made == stPolyline || c.made == stPolygon) {
        EXPECT_EQ(made, c.points);
      } else if (!c.points.empty()) {
        ASSERT_GE(made.size(), 2u);
        EXPECT_EQ(made[0], c.points[0]);
        EXPECT_EQ(made[1], c.points[1]);
      }
    }
    if (!c.open && c.made != stArc3)
      EXPECT_EQ(InvertedLines() % 2, 0) << "no band is left drawn";
  }
}

// The band follows the pointer while the figure is dragged and goes with the figure.
TEST_F(BoardFigureEditor, FigureBandFollowsThePointer) {
  Tool("SBLine");
  canvas.Clear();
  Press(-20, -20);
  Move(30, 30);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 3u) << "the band at the press, taken away, the new one drawn";
  EXPECT_EQ(lines[2].pen.mode, platform::PenMode::Not);
  EXPECT_EQ(lines[2].args.back(), Px(30));
  Release(30, 30);
  EXPECT_EQ(InvertedLines() % 2, 0);
}

// A figure whose undo step fails leaves the board as the last step has it and says so.
TEST_F(BoardFigureEditor, FailedFigureRestoresTheLastStep) {
  TUndoRedo ring;
  ResetUndo(ring, board);
  layout::PushUndo(ring, board, UndoContext{});
  host.ring = &ring;
  host.model = &board;
  Tool("SBRect");
  host.failPush = true;
  Press(-20, -20);
  Move(30, 30);
  Release(30, 30);
  EXPECT_EQ(host.restores, 1);
  EXPECT_EQ(host.reported, "Сбой");
  EXPECT_TRUE(board.BoardShapes.empty()) << "the rectangle made before the failure is gone";
  EXPECT_EQ(editor.Figure(), nullptr);
}

// A drag whose undo step fails leaves the board as the last step has it, says so, and leaves the
// release's steps undone as any failed release does: the view scrolls no further at the edge the
// drag ended at.
TEST_F(BoardEditor, FailedDragSettlesAsAFailedRelease) {
  UseTwoComponents(1);
  TUndoRedo ring;
  ResetUndo(ring, board);
  layout::PushUndo(ring, board, UndoContext{});
  host.ring = &ring;
  host.model = &board;
  // The component's body, off its pad.
  Move(10, 3);
  Press(10, 3);
  ASSERT_EQ(editor.Dragging(), TDragKind::Selection);
  Move(120, 3);
  Move(248, 3);
  ASSERT_EQ(state.ScrollDirection, 1) << "the drag scrolls at the right edge";
  host.failPush = true;
  Release(248, 3);
  EXPECT_EQ(host.restores, 1);
  EXPECT_EQ(host.reported, "Сбой");
  EXPECT_EQ(board.BoardComponents[0].x, 0.0);
  EXPECT_EQ(state.ScrollDirection, -1);
  EXPECT_EQ(editor.Dragging(), TDragKind::None);
}

// A step of the chosen tool that fails (a release's menu, its repaint, a press laying a trace)
// leaves the board at the last step and says so; the tool whose step failed goes, and since a
// button is always down, a fresh tool of the same button takes its place with no gesture of the
// failed one left over it. The editor then takes the next press as ever.
TEST_F(BoardEditor, AFailedStepOfTheChosenToolLeavesItsButtonAlone) {
  enum Fault { Menu, Repaint };
  struct Case {
    const char* name;
    const char* button;  // null: the select tool
    std::vector<Step> before;
    Fault fault;
    Step failing;
    TChosenTool chosen;
  };
  const Case cases[] = {
      {"a right release's menu", nullptr, {{M, 10, 3}, {RightP, 10, 3}}, Menu, {RightR, 10, 3},
       ctSelect},
      {"a release under a connection line", nullptr, {{M, 0, 0}, {P, 0, 0}, {M, 50, 50}}, Repaint,
       {R, 50, 50}, ctSelect},
      {"a press adding a point to the trace being laid", "SBHandTrace",
       {{C, 0, 0}, {M, 50, 30}}, Repaint, {P, 50, 30}, ctRoute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTwoComponents(1);
    // A selected shape far off: every release draws the board again at once.
    TPShape shape;
    shape.alive = shape.selected = true;
    shape.type = stRect;
    shape.points = {{300, 300}, {310, 310}};
    board.BoardShapes = {shape};
    editor.ChooseTool(ctSelect);
    if (c.button != nullptr) Tool(c.button);
    host = EditorHostCounts{};
    RunSteps(c.before);
    view.Flags.RepaintAllowed = true;  // a drawing tick has passed
    (c.fault == Menu ? host.failMenus : hooks.fail) = true;
    RunSteps({c.failing});
    host.failMenus = hooks.fail = false;
    EXPECT_EQ(host.restores, 1);
    EXPECT_EQ(host.reported, "Сбой");
    ASSERT_NE(editor.Chosen(), nullptr);
    EXPECT_EQ(editor.Tool(), c.chosen);
    EXPECT_FALSE(GestureOpen()) << "nothing of the failed tool's gestures is left";
    // The pad's press starts the button's own gesture: a connection line, or a trace.
    RunSteps({{M, 100, 0}, {P, 100, 0}});
    EXPECT_TRUE(GestureOpen());
    editor.Interrupt(edit::TInterruption::Escape);
    Release(100, 0);
  }
}

// A connection line let go of stays on the pointer through a lost focus and the zoom area armed
// and let go again (no button holds it). The board under it is drawn at once as the release
// lets it go, as every repaint draws it while a line is on (no grid, outline or labels), so what
// is shown does not wait for the next repaint to change under the kept line.
TEST_F(BoardEditor, ALetGoConnectionLineOutlastsALostFocusAndTheZoomArea) {
  for (const bool zoom : {false, true}) {
    SCOPED_TRACE(zoom ? "zoom area" : "focus");
    UseTwoComponents(2);
    host = EditorHostCounts{};
    editor.ChooseTool(ctSelect);
    RunSteps({{M, 0, 0}, {P, 0, 0}, {M, 50, 50}});
    const int repaints = hooks.repaints;
    RunSteps({{R, 50, 50}});
    EXPECT_GT(hooks.repaints, repaints) << "the board under the line let go of drawn at once";
    if (zoom) {
      editor.ArmZoomArea(true);
      editor.ArmZoomArea(false);
    } else {
      editor.Interrupt(edit::TInterruption::FocusLost);
    }
    ASSERT_NE(editor.PinDrag(), nullptr);
    RunSteps({{M, 100, 0}, {R, 100, 0}});
    EXPECT_EQ(host.pushes, 1) << "the connection made";
  }
}

// The board's outline and a pour's, entered in the polygon tool over the select tool: a press
// starts one, a release more than 2 units from the last vertex fixes a vertex, a press nearer
// than 3 units to the first vertex or a right press closes it. The outline closed is one undo
// step; the pour's window opens on the vertices (and makes its own step: none here, as on
// Cancel); a polygon given up records nothing. None leaves a rubber line drawn.
class BoardPolygonEditor : public BoardEditor {
 protected:
  BoardPolygonEditor() {
    host.pourDialog = [this] {
      ++pourDialogs;
      ASSERT_NE(editor.Polygon(), nullptr);
      pourOutline.clear();
      for (const TTracePoint& p : editor.Polygon()->Vertices().points)
        pourOutline.push_back({p.x, p.y});
    };
  }
  int pourDialogs = 0;
  std::vector<TDPoint> pourOutline;
};

TEST_F(BoardPolygonEditor, PolygonGestures) {
  struct Case {
    const char* name;
    const char* button;
    std::vector<Step> steps;
    std::vector<TDPoint> outline;  // the board's outline made; empty: it stays as it was
    bool pour;                     // the pour's window opened, on `outline`
    bool open;                     // still being entered
  };
  const std::vector<TDPoint> square{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
  const std::vector<Step> squareSteps{{C, -100, -100}, {C, 100, -100}, {C, 100, 100},
                                      {C, -100, 100}};
  auto then = [](std::vector<Step> a, std::initializer_list<Step> b) {
    a.insert(a.end(), b);
    return a;
  };
  const Case cases[] = {
      {"closed by a press near the first vertex", "SBRouteRegion",
       then(squareSteps, {{M, -98, -98}, {P, -98, -98}, {R, -98, -98}}), square, false, false},
      {"closed by a right press", "SBRouteRegion",
       then(squareSteps, {{M, 0, 200}, {RightP, 0, 200}, {RightR, 0, 200}}), square, false,
       false},
      {"a press 3 units from the first vertex goes on", "SBRouteRegion",
       then(squareSteps, {{M, -100, -97}, {P, -100, -97}}), {}, false, true},
      {"a release within 2 units of the last vertex fixes none", "SBRouteRegion",
       {{C, -100, -100}, {M, -98, -102}, {R, -98, -102}, {M, -97.5, -100}, {R, -97.5, -100},
        {M, -60, -60}, {R, -60, -60}, {RightP, 0, 200}, {RightR, 0, 200}},
       {{-100, -100}, {-97.5, -100}, {-60, -60}}, false, false},
      {"given up with the board", "SBRouteRegion", then(squareSteps, {{NewBoard}}), {}, false,
       false},
      {"a pour's outline goes to the pour's window", "SBPlane",
       then(squareSteps, {{M, -98, -98}, {P, -98, -98}, {R, -98, -98}}), square, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.DropPolygon();
    board.BoardOutline = TBoardMatrix{};
    host.pushes = host.restores = 0;
    pourDialogs = 0;
    pourOutline.clear();
    Tool(c.button);
    canvas.Clear();
    RunSteps(c.steps);
    EXPECT_EQ(editor.Polygon() != nullptr, c.open);
    EXPECT_EQ(host.restores, 0);
    std::vector<TDPoint> made;
    for (const auto& v : board.BoardOutline.vertices) made.push_back({v.x, v.y});
    if (c.pour) {
      EXPECT_EQ(pourDialogs, 1);
      EXPECT_EQ(pourOutline, c.outline);
      EXPECT_TRUE(made.empty()) << "the board's outline stays";
      EXPECT_EQ(host.pushes, 0);
    } else {
      EXPECT_EQ(pourDialogs, 0);
      EXPECT_EQ(made, c.outline);
      EXPECT_EQ(host.pushes, c.outline.empty() ? 0 : 1);
    }
    if (!c.open) EXPECT_EQ(InvertedLines() % 2, 0) << "no rubber line is left drawn";
  }
}

// The outline tool chosen while the pointer rests on a pad: the first press draws a connection
// line from the pad, and the outline entered after it, with the line still drawn, keeps every
// vertex its releases fix.
TEST_F(BoardPolygonEditor, AnOutlineEnteredOverAConnectionLineKeepsItsVertices) {
  UseTwoComponents(2);
  Move(0, 0);
  Tool("SBRouteRegion");
  Press(0, 0), Release(0, 0);
  ASSERT_NE(editor.PinDrag(), nullptr);
  RunSteps({{C, -100, -100}, {C, 100, -100}, {C, 100, 100}});
  ASSERT_NE(editor.Polygon(), nullptr);
  RunSteps({{M, 0, 200}, {RightP, 0, 200}, {RightR, 0, 200}});
  std::vector<TDPoint> made;
  for (const auto& v : board.BoardOutline.vertices) made.push_back({v.x, v.y});
  EXPECT_EQ(made, (std::vector<TDPoint>{{-100, -100}, {100, -100}, {100, 100}}));
  EXPECT_EQ(editor.Polygon(), nullptr);
}

// The rubber lines go on the picture as it is and are taken away by inverting them again: the
// vertices with the point that follows the pointer and, from the second vertex on, the line from
// the first vertex to the pointer.
TEST_F(BoardPolygonEditor, PolygonRubberLinesFollowThePointer) {
  Tool("SBRouteRegion");
  canvas.Clear();
  Move(-100, -100), Press(-100, -100), Release(-100, -100);
  Move(100, -100), Release(100, -100);
  Move(100, 100);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_FALSE(lines.empty());
  const platform::CanvasCall& closing = lines.back();
  EXPECT_EQ(closing.pen.mode, platform::PenMode::Not);
  ASSERT_EQ(closing.args.size(), 4u);
  EXPECT_EQ(closing.args[0], Px(-100));
  EXPECT_EQ(closing.args[1], Px(-100));
  EXPECT_EQ(closing.args[2], Px(100));
  EXPECT_EQ(closing.args[3], Px(100));
  const auto outlines = canvas.CallsOf("Polyline");
  ASSERT_FALSE(outlines.empty());
  for (const auto& o : outlines) EXPECT_EQ(o.pen.mode, platform::PenMode::Not);
  EXPECT_EQ(outlines.size() % 2, 1u) << "the vertices are on the picture";
  editor.DropPolygon();
  EXPECT_EQ(InvertedLines() % 2, 0) << "given up, nothing stays drawn";
  EXPECT_EQ(canvas.CallsOf("Polyline").size() % 2, 0u);
}

// Two components (the first's body around the origin, its pads at x = 0 and 10) inside a
// square outline of side 400 centred on the origin.
class BoardDragEditor : public BoardEditor {
 protected:
  BoardDragEditor() { Reset(); }
  void Reset() {
    UseTwoComponents(2);
    InitBoardOutline(board.BoardOutline);
    for (TDPoint v : square) AddOutlineVertex(board.BoardOutline, v.x, v.y);
    board.BoardOutline.present = true;
    UpdateOutlineBounds(board.BoardOutline);
    editor.ChooseTool(ctSelect);
    state.Hover = THoverState{};
    host.pushes = host.restores = 0;
  }
  std::vector<TDPoint> Outline() const {
    std::vector<TDPoint> out;
    for (const auto& v : board.BoardOutline.vertices) out.push_back({v.x, v.y});
    return out;
  }
  const std::vector<TDPoint> square{{-200, -200}, {200, -200}, {200, 200}, {-200, 200}};
};

// Each row drags one thing with the select tool and says where it ends up and what the drag
// recorded: a drag that changed the board is one undo step at its release, whichever button is
// released; one given up puts the board back (none when its board was replaced). The host only
// counts the restores: what a row gave up stays on the board as the drag left it.
TEST_F(BoardDragEditor, DragGestures) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    TDPoint component;            // where the first component ends up
    std::vector<TDPoint> outline;  // the outline after it; empty: the square as it was
    int pushes;
    int restores;
  };
  const Case cases[] = {
      {"a component moved", {{M, 5, 3}, {P, 5, 3}, {M, 15, 3}, {M, 25, 8}, {R, 25, 8}},
       {20, 5}, {}, 1, 0},
      {"a component pressed and let go", {{M, 5, 3}, {P, 5, 3}, {R, 5, 3}}, {0, 0}, {}, 0, 0},
      {"a right press gives the move up",
       {{M, 5, 3}, {P, 5, 3}, {M, 25, 8}, {RightP, 25, 8}, {RightR, 25, 8}, {R, 25, 8}},
       {20, 5}, {}, 0, 1},
      {"a move given up", {{M, 5, 3}, {P, 5, 3}, {M, 25, 8}, {GiveUpDrag}}, {20, 5}, {}, 0, 1},
      {"a move given up for another board", {{M, 5, 3}, {P, 5, 3}, {M, 25, 8}, {NewBoard}},
       {20, 5}, {}, 0, 1},
      {"an outline vertex moved", {{M, 200, 200}, {P, 200, 200}, {M, 220, 210}, {R, 220, 210}},
       {0, 0}, {{-200, -200}, {200, -200}, {220, 210}, {-200, 200}}, 1, 0},
      // Let go where it was, the outline is as it was: Undo would seem to do nothing.
      {"an outline vertex grabbed and let go", {{M, 200, 200}, {P, 200, 200}, {R, 200, 200}},
       {0, 0}, {}, 0, 0},
      {"a vertex put into an edge and let go", {{M, 0, -200}, {P, 0, -200}, {R, 0, -200}},
       {0, 0}, {}, 0, 0},
      {"a vertex put into an edge and moved",
       {{M, 0, -200}, {P, 0, -200}, {M, 0, -230}, {R, 0, -230}},
       {0, 0}, {{-200, -200}, {0, -230}, {200, -200}, {200, 200}, {-200, 200}}, 1, 0},
      {"a vertex put into an edge given up", {{M, 0, -200}, {P, 0, -200}, {GiveUpDrag}},
       {0, 0}, {{-200, -200}, {0, -200}, {200, -200}, {200, 200}, {-200, 200}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    RunSteps(c.steps);
    EXPECT_EQ(editor.Dragging(), TDragKind::None);
    EXPECT_FALSE(GestureOpen());
    EXPECT_EQ(editor.Tool(), ctSelect);
    const TComponent& first = board.BoardComponents[0];
    EXPECT_EQ((TDPoint{first.x, first.y}), c.component);
    EXPECT_EQ(Outline(), c.outline.empty() ? square : c.outline);
    EXPECT_EQ(host.pushes, c.pushes);
    EXPECT_EQ(host.restores, c.restores);
  }
}

// A free trace from (-100, 100) to (100, 100) on the first layer: a press on it grabs its
// segment, which follows the pointer; the release tidies the net and records one step when the
// trace moved. The trace tool stays chosen after the drag.
TEST_F(BoardDragEditor, TraceDragGestures) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool moved;  // the trace lies at y = 120 afterwards
    int pushes;
    int restores;
  };
  const Case cases[] = {
      {"the segment moved", {{M, 0, 100}, {P, 0, 100}, {M, 0, 110}, {M, 0, 120}, {R, 0, 120}},
       true, 1, 0},
      {"the segment pressed and let go", {{M, 0, 100}, {P, 0, 100}, {R, 0, 100}}, false, 0, 0},
      {"the segment moved and given up", {{M, 0, 100}, {P, 0, 100}, {M, 0, 120}, {GiveUpDrag}},
       true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    board.BoardNets = testing::MakeBoard(
        2, {}, {testing::PadChain(-1, -1, -1, -1, {testing::P(-100, 100), testing::P(100, 100)})})
                          .BoardNets;
    RunSteps(c.steps);
    EXPECT_EQ(editor.Tool(), ctEditTrace);
    EXPECT_EQ(editor.Dragging(), TDragKind::None);
    EXPECT_FALSE(GestureOpen());
    bool moved = false;
    for (const TNLine& chain : board.BoardNets.at(0).chains)
      for (const TTracePoint& p : chain.points) moved = moved || p.y == 120.0;
    EXPECT_EQ(moved, c.moved) << testing::Points(board.BoardNets[0].chains.at(0));
    EXPECT_EQ(host.pushes, c.pushes);
    EXPECT_EQ(host.restores, c.restores);
  }
}

// A text typed with the text tool: a press sets its place, the keys type it, and Enter, Esc or
// a press (left or right) make it, one undo step even with nothing typed; another tool gives it
// up with no step. The press that ends it starts nothing else.
class BoardTextEditor : public BoardEditor {
 protected:
  BoardTextEditor() {
    hooks.drawn = [this] { editor.Repainted(); };
  }
  std::vector<const TPShape*> LiveShapes() const {
    std::vector<const TPShape*> live;
    for (const TPShape& s : board.BoardShapes)
      if (s.alive) live.push_back(&s);
    return live;
  }
};

TEST_F(BoardTextEditor, TextGestures) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // typed after the press at (-20, -10)
    std::vector<Step> then;
    bool givenUp;        // another tool chosen after the keys and steps (it keeps the text)
    const char* made;    // the text made; nullptr: none
    int steps;           // undo steps recorded
  };
  const Case cases[] = {
      {"Enter makes it at the press point", {"R", "1", "\r"}, {}, false, "R1", 1},
      {"Backspace takes a whole letter", {"Т", "x", "й", "\b", "\r"}, {}, false, "Тx", 1},
      {"Esc keeps it as Enter does", {"a", "\x1b"}, {}, false, "a", 1},
      {"control characters and Delete type nothing", {"a", "\x1a", "\x7f", "\r"}, {}, false,
       "a", 1},
      {"a second press makes it and starts no other", {"A"}, {{C, 50, 50}}, false, "A", 1},
      {"a right press makes it", {"A"}, {{RightP, 50, 50}, {RightR, 50, 50}}, false, "A", 1},
      {"nothing typed: no shape and no step", {"\r"}, {}, false, nullptr, 0},
      {"another tool keeps it", {"A"}, {}, true, "A", 1},
      {"still typed while the pointer moves", {"A"}, {{M, 30, 30}, {M, 40, 0}}, false, nullptr,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.DropText();
    board.BoardShapes.clear();
    host.pushes = host.restores = 0;
    Tool("SBText");
    Move(-20, -10), Press(-20, -10), Release(-20, -10);
    ASSERT_TRUE(editor.Typing());
    // Esc is no typed key but an interruption, which keeps the text.
    for (const std::string& k : c.keys)
      k == "\x1b" ? static_cast<void>(editor.Interrupt(edit::TInterruption::Escape))
                   : editor.TypeKey(k);
    RunSteps(c.then);
    if (c.givenUp) editor.Interrupt(edit::TInterruption::OtherTool);
    const bool ended = std::find(c.keys.begin(), c.keys.end(), "\r") != c.keys.end();
    const bool typing = !c.givenUp && c.steps == 0 && !ended;
    EXPECT_EQ(editor.Typing(), typing);
    EXPECT_EQ(GestureOpen(), typing) << "the text tool leaves with its text";
    EXPECT_EQ(host.pushes, c.steps);
    EXPECT_EQ(host.restores, 0);
    const auto live = LiveShapes();
    if (c.made == nullptr) {
      EXPECT_TRUE(live.empty());
      continue;
    }
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->type, stText);
    EXPECT_EQ(live[0]->text, c.made);
    ASSERT_FALSE(live[0]->points.empty());
    EXPECT_NEAR(live[0]->points[0].x, -20, 0.5);
    EXPECT_NEAR(live[0]->points[0].y, -10, 0.5);
  }
}

// The text and its caret are drawn in the text's colour on the picture drawn afresh: each key and
// each tick of the caret's timer, the caret shown every other time; the timer draws nothing once
// the text is made.
TEST_F(BoardTextEditor, CaretBlinksAfterTheTypedText) {
  editor.Settings.Shapes.TextColor = common::RGB(200, 0, 0);
  Tool("SBText");
  Move(-20, -10), Press(-20, -10), Release(-20, -10);
  auto drawn = [this](const char* what, bool caret) {
    SCOPED_TRACE(what);
    const auto texts = canvas.CallsOf("TextOut");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "AB");
    EXPECT_EQ(texts.back().font.color, common::RGB(200, 0, 0));
    EXPECT_EQ(texts.back().pen.mode, platform::PenMode::Copy);
    bool caretLine = false;
    for (const auto& l : canvas.CallsOf("Line"))
      caretLine = caretLine || (l.args.size() == 4 && l.args[0] == l.args[2] && l.args[0] > Px(-20));
    EXPECT_EQ(caretLine, caret);
  };
  editor.TypeKey("A");
  const int repaints = hooks.repaints;
  canvas.Clear();
  editor.TypeKey("B");
  EXPECT_GT(hooks.repaints, repaints) << "the picture is drawn afresh";
  drawn("a key", false);
  canvas.Clear();
  EXPECT_TRUE(editor.CaretTick());
  drawn("a tick", true);
  canvas.Clear();
  EXPECT_TRUE(editor.CaretTick());
  drawn("the next tick", false);
  editor.TypeKey("\r");
  canvas.Clear();
  EXPECT_FALSE(editor.CaretTick());
  EXPECT_TRUE(canvas.CallsOf("TextOut").empty());
}

// Placing a pattern: its ghost follows the pointer (once a drawing tick), the turn key turns it
// once it shows, the side box mirrors it, and each left press places one component as the ghost
// shows it, one undo step each; a right press on nothing ends the placing, and the ghost goes.
class BoardPlaceEditor : public BoardEditor {
 protected:
  BoardPlaceEditor() {
    pattern.name = "R";
    pattern.bodyWidth = 10;
    pattern.bodyHeight = 4;
    pattern.pads.resize(3);
    pattern.pads[1].number = 1;
    pattern.pads[1].x = 5;
    pattern.pads[1].y = 1;
    pattern.pads[1].width = pattern.pads[1].height = 2;
    pattern.pads[2].number = -1;
    editor.PaintContext.GhostPattern = &editor.Placement.Ghost;
    editor.PaintContext.BoardGrid = &view.BoardGrid;
  }
  void StartPlacing() {
    editor.ChooseTool(ctPlacePattern);
    editor.ChoosePattern(pattern, false);
    editor.PatternSource = [this] { return &pattern; };
    editor.SettingsChanged();
    editor.CanvasChanged();
  }
  // The drawing tick lets the ghost move again.
  void Tick() { view.Flags.RepaintAllowed = true, view.Flags.RedrawNeeded = false; }
  int InvertedCalls() const {
    int n = 0;
    for (const platform::CanvasCall& c : canvas.calls)
      if (c.pen.mode == platform::PenMode::Not) ++n;
    return n;
  }
  std::vector<const TComponent*> Placed() const {
    std::vector<const TComponent*> placed;
    for (const TComponent& c : board.BoardComponents)
      if (c.alive && c.patternName == "R") placed.push_back(&c);
    return placed;
  }
  common::TComRecord pattern;
};

TEST_F(BoardPlaceEditor, PlaceGestures) {
  struct Case {
    const char* name;
    std::function<void()> run;
    int placed;           // components placed
    int rotation;         // of the last one placed, and the turns the placement keeps
    bool bottom;          // the last one placed lies on the bottom side
    bool placing;         // the placement tool still chosen
    bool ghostAsChosen;   // the ghost is the pattern as chosen (unturned, top side)
  };
  const Case cases[] = {
      {"a click places one where it was pressed",
       [this] { Tick(), Move(40, 20), Press(40, 20), Release(40, 20); },
       1, 0, false, true, true},
      {"turned as the ghost was",
       [this] {
         Tick(), Move(40, 20);
         editor.TurnGhost();
         Press(40, 20), Release(40, 20);
       },
       1, 1, false, true, false},
      {"four turns bring the ghost back",
       [this] {
         Tick(), Move(40, 20);
         for (int i = 0; i < 4; ++i) editor.TurnGhost();
       },
       0, 0, false, true, true},
      {"no turn before the ghost shows", [this] { editor.TurnGhost(); }, 0, 0,
       false, true, true},
      {"on the bottom side, mirrored",
       [this] {
         editor.PlaceOnBottom(true);
         Tick(), Move(40, 20), Press(40, 20), Release(40, 20);
       },
       1, 0, true, true, false},
      {"two clicks place two",
       [this] {
         Tick(), Move(40, 20), Press(40, 20), Release(40, 20);
         Tick(), Move(-40, 20), Press(-40, 20), Release(-40, 20);
       },
       2, 0, false, true, true},
      {"another pattern chosen takes the turns back",
       [this] {
         Tick(), Move(40, 20);
         editor.TurnGhost();
         editor.ChoosePattern(pattern, false);
       },
       0, 0, false, true, true},
      {"with no pattern a press places nothing",
       [this] {
         editor.PatternSource = nullptr;
         Tick(), Move(40, 20), Press(40, 20), Release(40, 20);
       },
       0, 0, false, true, true},
      {"a right press on nothing ends it",
       [this] {
         Tick(), Move(40, 20);
         Press(40, 20, TMouseButton::Right), Release(40, 20, TMouseButton::Right);
       },
       0, 0, false, false, true},
      {"another tool ends it",
       [this] {
         Tick(), Move(40, 20);
         Tool("SBRect");
       },
       0, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.ChooseTool(ctSelect);
    editor.PlaceOnBottom(false);
    board = testing::MakeBoard(2, {}, {});
    host.pushes = host.restores = 0;
    StartPlacing();
    canvas.Clear();
    c.run();
    const auto placed = Placed();
    ASSERT_EQ(static_cast<int>(placed.size()), c.placed);
    EXPECT_EQ(host.pushes, c.placed) << "one undo step each";
    EXPECT_EQ(host.restores, 0);
    EXPECT_EQ(editor.Placement.Turns, c.rotation);
    if (!placed.empty()) {
      EXPECT_EQ(placed.back()->rotation, c.rotation);
      EXPECT_EQ(placed.back()->bottomSide, c.bottom);
      EXPECT_DOUBLE_EQ(placed.front()->x, 40);
      EXPECT_DOUBLE_EQ(placed.front()->y, 20);
    }
    EXPECT_EQ(editor.Tools().Find<TBoardPlaceTool>() != nullptr, c.placing);
    EXPECT_EQ(editor.Placement.Ghost == pattern, c.ghostAsChosen);
    if (!c.placing) EXPECT_EQ(InvertedCalls() % 2, 0) << "the ghost goes with the placing";
  }
}

// The part lands as its ghost shows it, whichever of the turn and the side was chosen first.
TEST_F(BoardPlaceEditor, PadsLandWhereTheGhostShowsThemAfterTurnsAndSide) {
  const std::vector<std::pair<const char*, std::vector<char>>> orders = {
      {"turn, then bottom", {'t', 'b'}},
      {"bottom, then turn", {'b', 't'}},
      {"turn, bottom, turn", {'t', 'b', 't'}},
      {"three turns, then bottom", {'t', 't', 't', 'b'}},
      {"turn, bottom, top", {'t', 'b', 'o'}},
  };
  pattern.pads[2] = pattern.pads[1];
  pattern.pads[2].number = 2;
  pattern.pads[2].x = -3;
  pattern.pads[2].y = 4;
  pattern.pads.resize(4);
  pattern.pads[3].number = -1;
  for (const auto& [name, steps] : orders) {
    SCOPED_TRACE(name);
    editor.ChooseTool(ctSelect);
    editor.PlaceOnBottom(false);
    board = testing::MakeBoard(2, {}, {});
    StartPlacing();
    Tick(), Move(40, 20);
    for (char s : steps) {
      if (s == 't') editor.TurnGhost();
      if (s == 'b') editor.PlaceOnBottom(true);
      if (s == 'o') editor.PlaceOnBottom(false);
    }
    const common::TComRecord ghost = editor.Placement.Ghost;
    Press(40, 20), Release(40, 20);
    const auto placed = Placed();
    ASSERT_EQ(placed.size(), 1u);
    for (int pad = 1; pad <= 2; ++pad) {
      EXPECT_DOUBLE_EQ(PadX(*placed[0], pad), 40 + ghost.pads[static_cast<std::size_t>(pad)].x) << pad;
      EXPECT_DOUBLE_EQ(PadY(*placed[0], pad), 20 + ghost.pads[static_cast<std::size_t>(pad)].y) << pad;
    }
  }
}

// The ghost is drawn inverted where the pointer is, at most once a drawing tick, and goes back on
// the picture after a repaint.
TEST_F(BoardPlaceEditor, GhostFollowsThePointerOnceATick) {
  hooks.drawn = [this] { editor.Repainted(); };
  StartPlacing();
  canvas.Clear();
  Tick();
  Move(40, 20);
  const int once = InvertedCalls();
  EXPECT_GT(once, 0) << "the ghost is drawn";
  EXPECT_TRUE(editor.GhostShown());
  Move(60, 20);  // the same tick: the ghost waits
  const auto* tool = editor.Tools().Find<TBoardPlaceTool>();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(InvertedCalls(), 3 * once) << "taken away and drawn again where it was";
  canvas.Clear();
  editor.RepaintNow();
  EXPECT_EQ(InvertedCalls(), once) << "the fresh picture has the ghost again";
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

// The free pad, mounting hole and table tools over the select tool, on two components (pads 1
// and 2 of the first at (0, 0) and (10, 0)). A click on nothing makes one object at the snapped
// press point, one undo step; a press the select tool's steps take first (a pad's connection
// line) makes none; the table's window records its own step and the click none. The tool stays
// chosen until another is.
class BoardClickEditor : public BoardEditor {
 protected:
  std::vector<const TComponent*> Made(std::int32_t kind) const {
    std::vector<const TComponent*> made;
    for (const TComponent& c : board.BoardComponents)
      if (c.alive && c.kind == kind) made.push_back(&c);
    return made;
  }
  void Choose(const char* button) {
    Tool(button);
  }
  TUndoRedo ring;
};

TEST_F(BoardClickEditor, ClickGestures) {
  struct Case {
    const char* name;
    const char* button;  // the tool chosen
    std::function<void()> run;
    int pads;            // free pads made
    int holes;           // mounting holes made
    int pushes;          // undo steps pushed (the table window's among them)
    int restores;
    bool chosen;         // the click tool still in the stack
    TDPoint at{40, 40};  // where the first one made lies
    std::vector<TDPoint> tables{};  // where the table's window was asked for
    bool line = false;   // a connection line is being drawn
  };
  const Case cases[] = {
      {"a click on nothing makes a free pad there", "SBPad", [this] { RunSteps({{C, 40, 40}}); },
       1, 0, 1, 0, true},
      {"the hole tool makes a mounting hole", "SBHole", [this] { RunSteps({{C, 40, 40}}); }, 0,
       1, 1, 0, true},
      {"the press makes it, the release nothing more", "SBPad",
       [this] {
         RunSteps({{M, 40, 40}, {P, 40, 40}});
         EXPECT_EQ(host.pushes, 1);
         RunSteps({{R, 40, 40}});
       },
       1, 0, 1, 0, true},
      {"two clicks, two pads, two steps", "SBPad",
       [this] { RunSteps({{C, 40, 40}, {C, -40, 40}}); }, 2, 0, 2, 0, true},
      {"on the grid, at the snapped point", "SBHole",
       [this] {
         view.BoardGrid.Enabled = true;
         view.BoardGrid.Step = 5;
         RunSteps({{C, 41, 39}});
         view.BoardGrid.Enabled = false;
       },
       0, 1, 1, 0, true},
      {"a pad hovered as the tool is chosen: the press starts a connection line, no pad",
       "SBPad",
       [this] {
         editor.ChooseTool(ctSelect);
         RunSteps({{M, 0, 0}});
         Choose("SBPad");
         RunSteps({{P, 0, 0}, {R, 0, 0}});
       },
       0, 0, 0, 0, true, {}, {}, true},
      {"a right press on nothing ends the tool", "SBPad",
       [this] { RunSteps({{M, 40, 40}, {RightP, 40, 40}, {RightR, 40, 40}, {C, 40, 40}}); }, 0,
       0, 0, 0, false},
      {"cancelled, it stays chosen", "SBPad",
       [this] {
         editor.Tools().Cancel(editor);
         RunSteps({{C, 40, 40}});
       },
       1, 0, 1, 0, true},
      {"another board keeps it chosen", "SBHole",
       [this] { RunSteps({{NewBoard}, {C, 40, 40}}); }, 0, 1, 1, 0, true},
      {"another tool ends it", "SBPad", [this] { Choose("SBRect"); }, 0, 0, 0, 0, false},
      {"the table's window is asked at the press point; the click records no step", "SBTable",
       [this] { RunSteps({{C, 40, 40}}); }, 0, 0, 1, 0, true, {}, {{40, 40}}},
      {"a failed step takes the pad back and the tool stays chosen", "SBPad",
       [this] {
         host.failPush = true;
         RunSteps({{C, 40, 40}});
         host.failPush = false;
         EXPECT_EQ(host.reported, "Сбой");
         RunSteps({{C, -40, 40}});
       },
       1, 0, 2, 1, true, {-40, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.ChooseTool(ctSelect);
    UseTwoComponents(2);
    ResetUndo(ring, board);
    layout::PushUndo(ring, board, UndoContext{});
    host = EditorHostCounts{};
    host.ring = &ring;
    host.model = &board;
    std::vector<TDPoint> tables;
    host.tableDialog = [this, &tables](TDPoint at) {
      tables.push_back(at);
      host.PushUndo();  // as the window does when it makes the table
    };
    Choose(c.button);
    c.run();
    const auto pads = Made(ckFreePad), holes = Made(ckMountHole);
    ASSERT_EQ(static_cast<int>(pads.size()), c.pads);
    ASSERT_EQ(static_cast<int>(holes.size()), c.holes);
    EXPECT_EQ(host.pushes, c.pushes);
    EXPECT_EQ(host.restores, c.restores);
    EXPECT_EQ(editor.Tools().Find<TBoardClickTool>() != nullptr, c.chosen);
    EXPECT_EQ(tables, c.tables);
    EXPECT_EQ(editor.PinDrag() != nullptr, c.line);
    const TComponent* first =
        !pads.empty() ? pads.front() : !holes.empty() ? holes.front() : nullptr;
    if (first != nullptr) {
      EXPECT_DOUBLE_EQ(first->x, c.at.x);
      EXPECT_DOUBLE_EQ(first->y, c.at.y);
    }
    editor.Interrupt(edit::TInterruption::OtherDocument);
  }
}

}  // namespace
}  // namespace layout
