// Laying traces by hand with the routing tool on a small board, press by press as the pointer
// gives them: the nets made or joined, the undo steps, and the joins of every chain afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "layout/board/connectivity.h"
#include "layout/board/undo.h"
#include "layout/editor/completion.h"
#include "layout/editor/editor.h"
#include "layout/editor/hover.h"
#include "layout/editor/press.h"
#include "layout/editor/routing.h"
#include "layout/editor/tools.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using testing::JoinsStand;
using testing::MakeComponent;

class LiveHost : public TEditorHost {
 public:
  explicit LiveHost(Board& b) : board(b) {}
  void PushUndo() override {
    ++pushes;
    if (failPush) throw std::runtime_error("disk full");
    if (ring != nullptr) layout::PushUndo(*ring, board, UndoContext{});
  }
  void RestoreLastSnapshot() override {
    ++restores;
    if (ring != nullptr) LoadUndoSlot(*ring, board, UndoContext{});
  }
  void ReportFailure(const std::string&) override { ++reports; }
  void RebuildConnectivity() override {
    TConnectivityContext c;
    layout::RebuildConnectivity(board, c);
  }
  void ShowRoutingMenu() override { ++menus; }
  Board& board;
  int pushes = 0;
  int menus = 0;
  bool failPush = false;
  int restores = 0;
  int reports = 0;
  TUndoRedo* ring = nullptr;
};

struct RoutingNoHooks : TRepaintHooks {
  void DrawEntryChain() override {}
  void DrawBoard() override {
    if (drawBoard) drawBoard();
  }
  void UpdateEditMenuState() override {}
  // What the window's repaint does besides; empty: nothing.
  std::function<void()> drawBoard;
};

// Three two-pad components without nets on a two-layer board: A at (0, 0), B at (100, 40),
// C at (100, -60); pads 10 apart along x. The editor's view of scale 2 is centred on the origin:
// world (x, y) is pixel (500 + 2x, 500 + 2y).
class Routing : public ::testing::Test {
 protected:
  Routing() {
    board = testing::MakeBoard(2, {MakeComponent(0, 0, 2, -1), MakeComponent(100, 40, 2, -1),
                                   MakeComponent(100, -60, 2, -1)},
                               {});
    board.BoardNets.clear();
    for (TComponent& c : board.BoardComponents) c.extentX = 30, c.extentY = 4;
    ViewCreate(view.MainView, &canvas, 1000, 1000);
    view.MainView.Scale = 2.0;
    view.Flags.StartingUp = false;
    editor.SettingsChanged();
    editor.CanvasChanged();
    settings.DefaultTraceWidth = 0.5;
    ApplyToolButton(editor, view.Flags, *FindToolButton("SBHandTrace"));
  }
  static int Px(double world) { return static_cast<int>(500 + 2 * world); }
  void Move(double x, double y) {
    view.Flags.RepaintAllowed = true;
    editor.MouseMove(Px(x), Px(y));
  }
  void Click(double x, double y, TMouseButton b = TMouseButton::Left) {
    Move(x, y);
    editor.MouseDown(b, false, Px(x), Px(y));
    editor.MouseUp(b, Px(x), Px(y));
  }
  TRouteTool* Route() { return editor.Route(); }
  // The points of the trace being laid; none when no trace is.
  std::size_t EnteredPoints() { return Route() != nullptr ? Route()->Chain().points.size() : 0; }
  int LiveNets() const {
    int n = 0;
    for (const TNet& net : board.BoardNets) n += net.alive ? 1 : 0;
    return n;
  }
  void ExpectNetsStand() {
    for (const TNet& net : board.BoardNets)
      if (net.alive) {
        EXPECT_TRUE(JoinsStand(board, net)) << net.name;
      }
  }
  int PadNet(int c, int pad) const {
    return board.BoardComponents[static_cast<std::size_t>(c)].pads[static_cast<std::size_t>(pad)].net;
  }

  Board board;
  platform::RecordingCanvas canvas;
  TMainViewState view;
  LiveHost host{board};
  RoutingNoHooks hooks;
  TStatusHint hint;
  TEditor editor{board, view, host, hooks, hint};
  TEditorState& state = editor.State();
  TEditorSettings& settings = editor.Settings;
};

TEST(RouteCornerRule, StraightRunThenFortyFive) {
  struct Case { double ex, ey, tx, ty, cx, cy; };
  const Case cases[] = {
      {0, 3, 10, 0, 7, 3},      // |dx| > |dy|, target to the right
      {10, 3, 0, 0, 3, 3},      // target to the left
      {0, 0, 3, 10, 0, 7},      // |dx| <= |dy|, target below
      {0, 10, 3, 0, 0, 3},      // target above
  };
  for (const Case& c : cases) {
    const TDPoint p = RouteCorner(c.ex, c.ey, c.tx, c.ty);
    EXPECT_DOUBLE_EQ(p.x, c.cx) << c.ex << "," << c.ey;
    EXPECT_DOUBLE_EQ(p.y, c.cy) << c.ex << "," << c.ey;
  }
}

TEST_F(Routing, PadToPadOnOneLayerMakesOneNetInOneUndoStep) {
  Click(0, 0);  // pad 1 of A
  ASSERT_EQ(EnteredPoints(), 1u);
  Move(50, 7);  // snapped to the horizontal
  EXPECT_DOUBLE_EQ(Route()->Rubber().RubberStartY, 0.0);
  Click(50, 7);
  ASSERT_EQ(EnteredPoints(), 2u);
  EXPECT_DOUBLE_EQ(Route()->Chain().points[1].y, 0.0);
  Move(100, 40);  // pad 1 of B: the two-segment preview
  EXPECT_TRUE(Route()->PreviewShown());
  Click(100, 40);
  EXPECT_EQ(Route(), nullptr);
  EXPECT_EQ(host.pushes, 1);
  ASSERT_EQ(LiveNets(), 1);
  const int net = PadNet(0, 1);
  ASSERT_GE(net, 0);
  EXPECT_EQ(PadNet(1, 1), net);
  EXPECT_EQ(PadNet(2, 1), -1);
  const TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  ASSERT_EQ(n.chains.size(), 1u);
  EXPECT_EQ(n.chains[0].points.front().x, 0.0);
  EXPECT_EQ(n.chains[0].points.back().x, 100.0);
  EXPECT_EQ(n.chains[0].points.back().y, 40.0);
  for (const TTracePoint& p : n.chains[0].points) EXPECT_DOUBLE_EQ(p.width, 0.5);
  ExpectNetsStand();
}

TEST_F(Routing, CancelAndStepBackLeaveTheBoardAlone) {
  Click(0, 0);
  Click(40, 0);
  Click(40, 20);
  ASSERT_EQ(EnteredPoints(), 3u);
  Click(40, 20, TMouseButton::Right);  // the routing menu
  EXPECT_EQ(host.menus, 1);
  EXPECT_TRUE(Route()->PopupOpen());
  Route()->StepBack(editor.Context());
  EXPECT_EQ(EnteredPoints(), 2u);
  EXPECT_FALSE(Route()->PopupOpen());
  Route()->StepBack(editor.Context());
  Route()->StepBack(editor.Context());  // the start point stays
  EXPECT_EQ(EnteredPoints(), 1u);
  editor.CancelRoute();
  EXPECT_EQ(Route(), nullptr);
  EXPECT_EQ(host.pushes, 0);
  EXPECT_EQ(LiveNets(), 0);
  // The tool stays: the next press starts another trace.
  EXPECT_EQ(editor.Tool(), ctRoute);
  Click(10, 0);
  EXPECT_EQ(EnteredPoints(), 1u);
}

TEST_F(Routing, LayerChangeLeavesAViaAndWidthChangeAppliesToNewPoints) {
  Click(0, 0);
  Click(40, 0);
  Route()->ChangeLayer(editor.Context(), 1);
  Route()->ChangeWidth(1.5);
  EXPECT_EQ(settings.Layers.CurrentLayer, 1);
  Click(100, 40);
  ASSERT_EQ(LiveNets(), 1);
  const TNet& n = board.BoardNets[static_cast<std::size_t>(PadNet(0, 1))];
  ASSERT_EQ(n.chains.size(), 1u);
  const auto& pts = n.chains[0].points;
  // The chain changes layer after (40, 0): a via there.
  bool via = false;
  for (std::size_t i = 1; i < pts.size(); ++i)
    via = via || (pts[i].layer != pts[i - 1].layer && pts[i - 1].x == 40.0);
  EXPECT_TRUE(via);
  EXPECT_EQ(pts.back().layer, 1);
  EXPECT_DOUBLE_EQ(pts.back().width, 1.5);
  ExpectNetsStand();
}

TEST_F(Routing, FinishOnATraceJoinsItsNetAndTraceToTraceMerges) {
  Click(0, 0);
  Click(60, 0);
  Click(100, 40);  // net 1: A1 - B1
  const int first = PadNet(0, 1);
  ASSERT_GE(first, 0);
  board.BoardNets[static_cast<std::size_t>(first)].name = "VCC";
  // From C1 onto the trace of VCC: C1 joins VCC.
  Click(100, -60);
  Click(60, -60);
  Move(30, 0);
  ASSERT_GE(state.Hover.HoverChain, 0);
  Click(30, 0);
  EXPECT_EQ(LiveNets(), 1);
  EXPECT_EQ(PadNet(2, 1), PadNet(0, 1));
  ExpectNetsStand();
  // A second net C2 - A2 ... then a trace from it onto VCC merges both; VCC's name stays.
  Click(110, -60);
  Click(110, -90);
  Click(10, -90);
  Click(10, 0);
  ExpectNetsStand();
  EXPECT_EQ(PadNet(0, 2), PadNet(2, 2));
  const int pushesBefore = host.pushes;
  const int other = PadNet(0, 2);
  ASSERT_NE(other, PadNet(0, 1));
  Move(110, -75);
  ASSERT_EQ(state.Hover.HoverNet, other);
  Click(110, -75);
  Click(130, -75);
  Click(130, 20);
  Move(80, 20);
  ASSERT_GE(state.Hover.HoverChain, 0);
  Click(80, 20);
  EXPECT_EQ(host.pushes, pushesBefore + 1);
  EXPECT_EQ(LiveNets(), 1);
  EXPECT_EQ(PadNet(0, 2), PadNet(0, 1));
  EXPECT_EQ(board.BoardNets[static_cast<std::size_t>(PadNet(0, 1))].name, "VCC");
  ExpectNetsStand();
}

TEST_F(Routing, ATraceBackIntoItsOwnNetIsDiscarded) {
  Click(0, 0);
  Click(60, 0);
  Click(100, 40);
  const int pushes = host.pushes;
  const auto chains = board.BoardNets[static_cast<std::size_t>(PadNet(0, 1))].chains.size();
  Click(30, 0);
  ASSERT_NE(Route(), nullptr);
  Click(30, 20);
  Move(80, 20);
  Click(80, 20);
  EXPECT_EQ(Route(), nullptr);
  EXPECT_EQ(host.pushes, pushes);
  EXPECT_EQ(board.BoardNets[static_cast<std::size_t>(PadNet(0, 1))].chains.size(), chains);
  ExpectNetsStand();
}

TEST_F(Routing, TracesOfAnotherLayerAreMetOnlyWhenTheSettingAllows) {
  settings.Layers.CurrentLayer = 1;
  Click(0, 0);
  Click(60, 0);
  Click(100, 40);  // A1 - B1 on layer 1
  const int net = PadNet(0, 1);
  ASSERT_GE(net, 0);
  settings.Layers.CurrentLayer = 0;
  Click(100, -60);
  Click(30, -60);
  struct Case {
    bool attach;
    int showMode;
    bool met;
  };
  const Case cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}};
  for (const Case& c : cases) {
    settings.AttachToOtherLayer = c.attach;
    settings.Layers.LayerShowMode = c.showMode;
    Move(30, 10);
    Move(30, 0);
    EXPECT_EQ(state.Hover.HoverNet, c.met ? net : -1) << c.attach << c.showMode;
  }
  Click(30, 0);
  EXPECT_EQ(LiveNets(), 1);
  EXPECT_EQ(PadNet(2, 1), net);
  // The new chain ends on layer 1 after running on layer 0: a via at the join.
  const TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  ASSERT_EQ(n.chains.size(), 2u);
  const auto& pts = n.chains[1].points;
  EXPECT_EQ(pts.front().layer, 0);
  EXPECT_EQ(pts.back().layer, 1);
  ExpectNetsStand();
}

TEST_F(Routing, DraggedSegmentKeepsItsEndsAndAFailedCompletionIsTakenBack) {
  Click(0, 0);
  Click(60, 0);
  Click(100, 40);
  const int net = PadNet(0, 1);
  TUndoRedo ring;
  host.ring = &ring;
  // A snapshot names components by their ids.
  for (std::size_t i = 0; i < board.BoardComponents.size(); ++i)
    board.BoardComponents[i].id = static_cast<std::int32_t>(i);
  PushUndo(ring, board, UndoContext{});
  const std::string routed = testing::Points(board.BoardNets[static_cast<std::size_t>(net)].chains[0]);
  editor.ChooseTool(ctSelect);
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail);
    host.failPush = fail;
    const int pushes = host.pushes, restores = host.restores;
    Move(30, 0);
    ASSERT_EQ(state.Hover.HoverNet, net);
    editor.MouseDown(TMouseButton::Left, false, Px(30), Px(0));
    EXPECT_EQ(editor.Tool(), ctEditTrace);
    Move(30, 5);
    Move(30, 10);
    editor.MouseUp(TMouseButton::Left, Px(30), Px(10));
    EXPECT_EQ(editor.Dragging(), TDragKind::None);
    ASSERT_GE(PadNet(0, 1), 0);
    ASSERT_EQ(board.BoardNets[static_cast<std::size_t>(PadNet(0, 1))].chains.size(), 1u);
    const TNLine& c = board.BoardNets[static_cast<std::size_t>(PadNet(0, 1))].chains.at(0);
    if (fail) {
      EXPECT_EQ(host.restores, restores + 1);
      EXPECT_EQ(host.reports, 1);
      EXPECT_EQ(testing::Points(c), routed) << "the board as it was before the drag";
    } else {
      EXPECT_EQ(host.pushes, pushes + 1);
      EXPECT_EQ(host.restores, restores);
      bool moved = false;
      for (const TTracePoint& p : c.points) moved = moved || p.y == 10.0;
      EXPECT_TRUE(moved) << testing::Points(c);
      EXPECT_EQ(c.points.front().x, 0.0);
      EXPECT_EQ(c.points.front().y, 0.0);
      EXPECT_EQ(c.points.back().x, 100.0);
    }
    ExpectNetsStand();
  }
}

// The routing tool's gestures on the board of three components: each row chooses the tool, runs
// its steps and says what the board, the undo record, the stack and the picture show after them.
// The picture is cleared by every repaint, which puts the tools' overlays back as the window
// does; an inverted line is on the screen when it was drawn an odd number of times since.
class BoardRouteEditor : public Routing {
 protected:
  BoardRouteEditor() {
    hooks.drawBoard = [this] {
      canvas.Clear();
      editor.Repainted();
    };
  }
  enum Op { C, M, RightC, MenuCancel, ToolButton, NewBoard };
  struct Step {
    Op op;
    double x = 0, y = 0;
  };
  void RunRouteSteps(const std::vector<Step>& steps) {
    for (const Step& st : steps) {
      switch (st.op) {
        case C: Click(st.x, st.y); break;
        case M: Move(st.x, st.y); break;
        case RightC: Click(st.x, st.y, TMouseButton::Right); break;
        case MenuCancel: editor.CancelRoute(); break;
        case ToolButton: editor.Interrupt(edit::TInterruption::OtherTool); break;
        case NewBoard: editor.Interrupt(edit::TInterruption::OtherDocument); break;
      }
    }
  }
  // The inverted lines on the screen.
  int InvertedLinesShown() const {
    std::map<std::tuple<std::vector<int>, int>, int> drawn;
    for (const platform::CanvasCall& c : canvas.CallsOf("Line"))
      if (c.pen.mode == platform::PenMode::Not) ++drawn[{c.args, c.pen.width}];
    int shown = 0;
    for (const auto& [line, times] : drawn) shown += times % 2;
    return shown;
  }
};

TEST_F(BoardRouteEditor, RouteGestures) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int nets;             // live nets after the steps
    int pushes;           // undo steps recorded
    std::size_t points;   // points of the trace still being laid; 0: none is
    int lines;            // inverted lines on the screen: 1 the rubber line, 2 the preview
  };
  const std::vector<Step> underWay{{C, 0, 0}, {M, 40, 3}, {C, 40, 3}, {M, 60, 0}};
  auto then = [](std::vector<Step> a, std::initializer_list<Step> b) {
    a.insert(a.end(), b);
    return a;
  };
  const Case cases[] = {
      {"laid from pad to pad", then(underWay, {{M, 100, 40}, {C, 100, 40}}), 1, 1, 0, 0},
      {"the rubber line follows the pointer", underWay, 0, 0, 2, 1},
      {"the preview into the pad under the pointer", then(underWay, {{M, 100, 40}}), 0, 0, 2,
       2},
      {"moved within the pad, the preview stays", then(underWay, {{M, 100, 40}, {M, 101, 41}}),
       0, 0, 2, 2},
      {"off the pad again, only the rubber line",
       then(underWay, {{M, 100, 40}, {M, 101, 41}, {M, 60, 10}}), 0, 0, 2, 1},
      {"a press on nothing starts none", {{C, 50, 50}, {M, 60, 60}}, 0, 0, 0, 0},
      {"the press that closes the routing menu adds no point",
       then(underWay, {{RightC, 60, 0}, {C, 70, 0}}), 0, 0, 2, 1},
      {"given up by the routing menu", then(underWay, {{MenuCancel}}), 0, 0, 0, 0},
      {"given up by a tool button", then(underWay, {{ToolButton}}), 0, 0, 0, 0},
      {"given up with the board", then(underWay, {{NewBoard}}), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.DropRoute();
    board.BoardNets.clear();
    for (TComponent& comp : board.BoardComponents)
      for (TContact& pad : comp.pads) pad.net = -1;
    host.pushes = host.restores = 0;
    canvas.Clear();
    RunRouteSteps(c.steps);
    EXPECT_EQ(LiveNets(), c.nets);
    EXPECT_EQ(host.pushes, c.pushes);
    EXPECT_EQ(host.restores, 0);
    EXPECT_EQ(EnteredPoints(), c.points);
    EXPECT_EQ(InvertedLinesShown(), c.lines);
  }
}

}  // namespace
}  // namespace layout
