// Laying traces by hand with the routing tool on a small board, press by press as the pointer
// gives them: the nets made or joined, the undo steps, and the joins of every chain afterwards.
#include <gtest/gtest.h>

#include <stdexcept>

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
  void DrawBoard() override {}
  void UpdateEditMenuState() override {}
};

// Three two-pad components without nets on a two-layer board: A at (0, 0), B at (100, 40),
// C at (100, -60); pads 10 apart along x.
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
    settings.DefaultTraceWidth = 0.5;
    ApplyToolButton(state, view.Flags, *FindToolButton("SBHandTrace"));
  }
  TEditorContext Ctx() {
    return TEditorContext{board, view, state, settings, host, hooks, hint, painters, nullptr,
                          nullptr};
  }
  void Move(double x, double y) {
    view.Flags.RepaintAllowed = true;
    TEditorContext ctx = Ctx();
    HandleMouseMove(ctx, x, y);
  }
  void Click(double x, double y, TMouseButton b = TMouseButton::Left) {
    Move(x, y);
    TEditorContext ctx = Ctx();
    HandleMouseDown(ctx, b, false, x, y);
    HandleMouseUp(ctx, b, x, y);
  }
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
  TEditorState state;
  TEditorSettings settings;
  LiveHost host{board};
  RoutingNoHooks hooks;
  TStatusHint hint;
  TBoardPainters painters;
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
  ASSERT_EQ(state.EntryChain.points.size(), 1u);
  Move(50, 7);  // snapped to the horizontal
  EXPECT_DOUBLE_EQ(state.RubberStartY, 0.0);
  Click(50, 7);
  ASSERT_EQ(state.EntryChain.points.size(), 2u);
  EXPECT_DOUBLE_EQ(state.EntryChain.points[1].y, 0.0);
  Move(100, 40);  // pad 1 of B: the two-segment preview
  EXPECT_TRUE(state.RoutePreviewDrawn);
  Click(100, 40);
  EXPECT_TRUE(state.EntryChain.points.empty());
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
  ASSERT_EQ(state.EntryChain.points.size(), 3u);
  Click(40, 20, TMouseButton::Right);  // the routing menu
  EXPECT_EQ(host.menus, 1);
  EXPECT_TRUE(state.RoutePopupOpen);
  {
    TEditorContext ctx = Ctx();
    StepBackRoute(ctx);
  }
  EXPECT_EQ(state.EntryChain.points.size(), 2u);
  EXPECT_FALSE(state.RoutePopupOpen);
  {
    TEditorContext ctx = Ctx();
    StepBackRoute(ctx);
    StepBackRoute(ctx);  // the start point stays
  }
  EXPECT_EQ(state.EntryChain.points.size(), 1u);
  {
    TEditorContext ctx = Ctx();
    CancelRoute(ctx);
  }
  EXPECT_TRUE(state.EntryChain.points.empty());
  EXPECT_EQ(state.RouteStartNet, -1);
  EXPECT_EQ(host.pushes, 0);
  EXPECT_EQ(LiveNets(), 0);
  // The tool stays: the next press starts another trace.
  EXPECT_EQ(state.ToolState, tsRoute);
  Click(10, 0);
  EXPECT_EQ(state.EntryChain.points.size(), 1u);
}

TEST_F(Routing, LayerChangeLeavesAViaAndWidthChangeAppliesToNewPoints) {
  Click(0, 0);
  Click(40, 0);
  {
    TEditorContext ctx = Ctx();
    ChangeRouteLayer(ctx, 1);
    ChangeRouteWidth(ctx, 1.5);
  }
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
  ASSERT_FALSE(state.EntryChain.points.empty());
  Click(30, 20);
  Move(80, 20);
  Click(80, 20);
  EXPECT_TRUE(state.EntryChain.points.empty());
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
  state.ToolState = tsSelect;
  // The drag is the editor's tool: its events come through the editor, in pixels.
  TEditor editor{board, view, state, host, hooks, hint};
  editor.Settings = settings;
  editor.Refresh(nullptr);
  auto px = [](double world) { return static_cast<int>(500 + 2 * world); };
  auto move = [&](double x, double y) {
    view.Flags.RepaintAllowed = true;
    editor.MouseMove(px(x), px(y));
  };
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail);
    host.failPush = fail;
    const int pushes = host.pushes, restores = host.restores;
    move(30, 0);
    ASSERT_EQ(state.Hover.HoverNet, net);
    editor.MouseDown(TMouseButton::Left, false, px(30), px(0));
    EXPECT_EQ(state.ToolState, tsEditTrace);
    move(30, 5);
    move(30, 10);
    editor.MouseUp(TMouseButton::Left, px(30), px(10));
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

}  // namespace
}  // namespace layout
