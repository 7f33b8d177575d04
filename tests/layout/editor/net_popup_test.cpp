// The net menu's commands on a small routed net: what each changes, and that every change is
// one undo step while a command on nothing changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "layout/board/connectivity.h"
#include "layout/board/model_ops.h"
#include "layout/editor/editor.h"
#include "layout/editor/net_popup.h"
#include "layout/editor/popup_commands.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using testing::MakeComponent;
using testing::P;
using testing::PadChain;

// Counts undo snapshots instead of taking them, while RebuildConnectivity does the real work on
// the board, so that the commands' results can be checked. The board is held by reference and must
// outlive the host.
class CountingHost : public TEditorHost {
 public:
  explicit CountingHost(Board& b) : board(b) {}
  void PushUndo() override { ++pushes; }
  void RebuildConnectivity() override {
    TConnectivityContext c;
    // The qualification is needed: the member of the same name hides the free function, and an
    // unqualified call would not find it.
    layout::RebuildConnectivity(board, c);
  }
  void ShowNetMenu() override { ++menus; }
  Board& board;
  int pushes = 0;
  int menus = 0;
};

struct NoHooks : TRepaintHooks {
  void DrawEntryChain() override {}
  void DrawBoard() override {}
  void UpdateEditMenuState() override {}
};

// Net 0 "GND": A1 (0, 0) - (50, 0) - B1 (100, 0) on layer 0, its second segment selected, and a
// ratsnest connection A2 - B2 in the same net; net 1 "VCC" without traces.
struct Fixture {
  Fixture() {
    board = testing::MakeBoard(
        2, {MakeComponent(0, 0, 2, 0), MakeComponent(100, 0, 2, 0)},
        {PadChain(0, 1, 1, 1, {P(0, 0), P(50, 0, 0, 1.0, 1), P(100, 0, 0, 1.0, 1)})});
    board.BoardNets[0].name = "GND";
    board.BoardNets[0].selectedChain = 0;
    // A segment is named by the point it ends at, so 2 is the piece from (50, 0) to (100, 0), and
    // its width and layer are read from points[2].
    board.BoardNets[0].selectedPoint = 2;
    TNet vcc;
    InitNet(vcc, "VCC", 1, NetDefaults{});
    board.BoardNets.push_back(vcc);
    // Slot 0 is made first; the connection from pad 2 of component 0 to pad 2 of component 1 goes
    // into it, and the connection cases below look there.
    board.BoardConnections.resize(1);
    CreateConnection(board, 0, 0, 2, 1, 2);
  }
  // No editor is attached here; the right-click test sets ctx.Editor itself.
  TEditorContext Ctx() {
    return TEditorContext{board, view, state, settings, host, hooks, hint, painters, nullptr};
  }
  Board board;
  TMainViewState view;
  TEditorState state;
  TEditorSettings settings;
  // Bound to this fixture's board. A derived fixture may assign a new board in place, but a copied
  // fixture would have a host still rebuilding the original's board.
  CountingHost host{board};
  NoHooks hooks;
  TStatusHint hint;
  TBoardPainters painters;
};

TEST(NetMenu, CommandsChangeOnlyTheirTargetInOneUndoStep) {
  struct Case {
    const char* name;
    std::function<bool(TEditorContext&)> run;
    // The expected return value and also the expected number of undo steps, 1 or 0.
    bool changed;
    std::function<bool(const Board&)> holds;
  };
  const auto& pts = [](const Board& b) -> const std::vector<TTracePoint>& {
    return b.BoardNets[0].chains[0].points;
  };
  const Case cases[] = {
      {"segment width", [](TEditorContext& c) { return SetSegmentWidth(c, 0, 2.5); }, true,
       [&](const Board& b) { return pts(b)[2].width == 2.5 && pts(b)[1].width == 1.0; }},
      {"zero segment width", [](TEditorContext& c) { return SetSegmentWidth(c, 0, 0.0); }, false,
       [&](const Board& b) { return pts(b)[2].width == 1.0; }},
      {"net width", [](TEditorContext& c) { return SetSelectedNetsWidth(c, 0, 1.75, 0.5); }, true,
       [](const Board& b) { return b.BoardNets[0].width == 1.75; }},
      {"segment layer", [](TEditorContext& c) { return MoveSegmentToLayer(c, 0, 1); }, true,
       [&](const Board& b) { return pts(b).back().layer == 1; }},
      {"segment onto no layer", [](TEditorContext& c) { return MoveSegmentToLayer(c, 0, 5); },
       false, [&](const Board& b) { return pts(b).back().layer == 0; }},
      {"chain layer", [](TEditorContext& c) { return MoveChainToLayer(c, 0, 1); }, true,
       [&](const Board& b) {
         for (const TTracePoint& p : pts(b))
           if (p.layer != 1) return false;
         return true;
       }},
      {"net layer", [](TEditorContext& c) { return MoveNetToLayer(c, 0, 1); }, true,
       [&](const Board& b) { return pts(b)[1].layer == 1; }},
      {"delete segment", [](TEditorContext& c) { return DeleteSegment(c, 0, 75, 0); }, true,
       [](const Board& b) {
         // All nets and chains are searched, not just chain 0 of net 0, so the check does not
         // depend on where the remaining copper is kept. With the piece from 50 to 100 gone, no
         // point may lie beyond x = 50.
         for (const TNet& n : b.BoardNets)
           for (const TNLine& c : n.chains)
             for (const TTracePoint& p : c.points)
               if (p.x > 50.0) return false;
         return true;
       }},
      {"segment of a dead net", [](TEditorContext& c) { return DeleteSegment(c, 7, 75, 0); },
       false, [&](const Board& b) { return pts(b).size() == 3; }},
      {"delete connections", [](TEditorContext& c) { return DeleteNetConnections(c, 0); }, true,
       [](const Board& b) { return !b.BoardConnections[0].alive; }},
      {"connections of a net without any",
       [](TEditorContext& c) { return DeleteNetConnections(c, 1); }, false,
       [](const Board& b) { return b.BoardConnections[0].alive; }},
  };
  for (const Case& c : cases) {
    Fixture f;
    TEditorContext ctx = f.Ctx();
    EXPECT_EQ(c.run(ctx), c.changed) << c.name;
    // A refused command must not push: the user's next undo would otherwise step back to an
    // identical board.
    EXPECT_EQ(f.host.pushes, c.changed ? 1 : 0) << c.name;
    EXPECT_TRUE(c.holds(f.board)) << c.name;
    for (const TNet& n : f.board.BoardNets)
      if (n.alive) {
        EXPECT_TRUE(testing::JoinsStand(f.board, n)) << c.name;
      }
  }
}

TEST(NetMenu, RenameRefusesEmptyAndTakenNames) {
  struct Case {
    const char* name;
    TRenameResult result;
    const char* stored;
  };
  const Case cases[] = {
      {"POWER", TRenameResult::Changed, "POWER"},
      {"", TRenameResult::Empty, "GND"},
      {"   ", TRenameResult::Empty, "GND"},
      {"VCC", TRenameResult::Duplicate, "GND"},
      {"GND", TRenameResult::Unchanged, "GND"},
      {"vcc", TRenameResult::Changed, "vcc"},  // names are told apart by case
  };
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(RenameNet(f.board, 0, c.name), c.result) << c.name;
    EXPECT_EQ(f.board.BoardNets[0].name, c.stored) << c.name;
    // Exactly one live net may bear the resulting name, which accepting a taken name would break.
    // When "VCC" is refused, net 0 stays "GND" and the count of "GND" is 1.
    int named = 0;
    for (const TNet& n : f.board.BoardNets) named += n.alive && n.name == c.stored ? 1 : 0;
    EXPECT_EQ(named, 1) << c.name;
  }
  Fixture f;
  f.board.BoardNets[1].alive = false;  // a dead net's name is free
  EXPECT_EQ(RenameNet(f.board, 0, "VCC"), TRenameResult::Changed);
  // The board has nets 0 and 1 only; an index past them changes nothing.
  EXPECT_EQ(RenameNet(f.board, 3, "X"), TRenameResult::Unchanged);
}

// Keeps only the coordinates, so that a whole path compares in one EXPECT_EQ; they have to match
// exactly.
std::vector<std::pair<double, double>> Points(const TNLine& c) {
  std::vector<std::pair<double, double>> v;
  for (const TTracePoint& p : c.points) v.emplace_back(p.x, p.y);
  return v;
}

// One trace from pad A1 to pad B1 through `inner`, on a board of `layers` layers.
struct TraceFixture : Fixture {
  // pts is the whole trace, its two pad points included. The base constructor has already built
  // its own board; replacing it here drops the names, the second net and the connection, and
  // leaves the host's reference valid.
  TraceFixture(TDPoint a, TDPoint b, std::vector<TTracePoint> pts, int layers = 2) {
    board = testing::MakeBoard(layers, {MakeComponent(a.x, a.y, 2, 0), MakeComponent(b.x, b.y, 2, 0)},
                               {PadChain(0, 1, 1, 1, std::move(pts))});
    view.MainView.Scale = 2.0;
  }
  TNet& Net() { return board.BoardNets[0]; }
};

TEST(NetMenu, SplitMakesATwoUnitJogAtThePopupPoint) {
  struct Case {
    const char* name;
    TDPoint b;
    std::vector<TTracePoint> pts;
    TDPoint at;
    // A split turns three points into six. Horizontal, at x = 75: the path runs to (75, 0), steps
    // to (75, 2), carries on at y = 2 to x = 100 and comes back to the pad at (100, 0). For x =
    // 101 the split is held to 100, so the moved part has no length and (100, 2) stands twice.
    std::vector<std::pair<double, double>> expected;
  };
  const Case cases[] = {
      {"horizontal: down, the far part moved",
       {100, 0},
       {P(0, 0), P(50, 0, 0, 1.0, smHorizontal), P(100, 0, 0, 1.0, smHorizontal)},
       {75, 0},
       {{0, 0}, {50, 0}, {75, 0}, {75, 2}, {100, 2}, {100, 0}}},
      {"vertical: to the right",
       {0, 100},
       {P(0, 0), P(0, 50, 0, 1.0, smVertical), P(0, 100, 0, 1.0, smVertical)},
       {0, 60},
       {{0, 0}, {0, 50}, {0, 60}, {2, 60}, {2, 100}, {0, 100}}},
      {"diagonal: the near part moved right",
       {100, 100},
       {P(0, 0), P(50, 50, 0, 1.0, smDiagonal), P(100, 100, 0, 1.0, smDiagonal)},
       {75, 75},
       {{0, 0}, {50, 50}, {52, 50}, {77, 75}, {75, 75}, {100, 100}}},
      {"popup point past the end: split at the end",
       {100, 0},
       {P(0, 0), P(50, 0, 0, 1.0, smHorizontal), P(100, 0, 0, 1.0, smHorizontal)},
       {101, 0},
       {{0, 0}, {50, 0}, {100, 0}, {100, 2}, {100, 2}, {100, 0}}},
  };
  for (const Case& c : cases) {
    TraceFixture f({0, 0}, c.b, c.pts);
    f.Net().selectedChain = 0;
    f.Net().selectedPoint = 2;
    TEditorContext ctx = f.Ctx();
    ASSERT_TRUE(SplitSegment(ctx, 0, c.at.x, c.at.y)) << c.name;
    EXPECT_EQ(Points(f.Net().chains[0]), c.expected) << c.name;
    EXPECT_EQ(f.host.pushes, 1) << c.name;
    EXPECT_TRUE(testing::JoinsStand(f.board, f.Net())) << c.name;
  }
  // A free segment has no direction to jog from; a point 0 names no segment.
  for (int point : {2, 0}) {
    // (75, 15) is the middle of the slanted piece from (50, 0) to (100, 30), so with point 2 the
    // refusal comes from its direction and not from a miss.
    TraceFixture f({0, 0}, {100, 30}, {P(0, 0), P(50, 0, 0, 1.0, smHorizontal), P(100, 30)});
    f.Net().selectedChain = 0;
    f.Net().selectedPoint = point;
    TEditorContext ctx = f.Ctx();
    EXPECT_FALSE(SplitSegment(ctx, 0, 75, 15)) << point;
    EXPECT_EQ(f.Net().chains[0].points.size(), 3u);
    EXPECT_EQ(f.host.pushes, 0);
  }
}

TEST(NetMenu, PickedLayerFarFromItsNeighboursGetsThroughVias) {
  struct Case {
    int point;
    int layer;
    // One flag for each point left after the move, so its length is also the expected point count.
    // It is 3 in the last case: the pieces 30 to 60 and 60 to 100 are alike, and the point at 60
    // goes.
    std::vector<bool> through;
  };
  const Case cases[] = {
      {2, 3, {false, true, true, false}},    // three layers from both neighbours
      {2, 1, {false, false, false, false}},  // next to layer 0: plain vias
      // The second point: only its own via; the point after it now joins two like segments.
      {1, 3, {false, true, false}},
  };
  for (const Case& c : cases) {
    TraceFixture f({0, 0}, {100, 0},
                   {P(0, 0), P(30, 0, 0, 1.0, smHorizontal), P(60, 0, 0, 1.0, smHorizontal),
                    P(100, 0, 0, 1.0, smHorizontal)},
                   4);
    f.Net().selectedChain = 0;
    f.Net().selectedPoint = c.point;
    TEditorContext ctx = f.Ctx();
    ASSERT_TRUE(MoveSegmentToPickedLayer(ctx, 0, c.layer));
    const auto& pts = f.Net().chains[0].points;
    // This has to stop the test on a mismatch, since the loop below indexes c.through by the size
    // of pts.
    ASSERT_EQ(pts.size(), c.through.size()) << c.point << "/" << c.layer;
    EXPECT_EQ(pts[static_cast<std::size_t>(c.point)].layer, c.layer);
    for (std::size_t i = 0; i < pts.size(); ++i)
      EXPECT_EQ(pts[i].through, c.through[i]) << c.point << "/" << c.layer << " point " << i;
    EXPECT_EQ(f.host.pushes, 1);
  }
  // The segment's own layer (the pick window's OK with nothing chosen) is no edit.
  TraceFixture f({0, 0}, {100, 0},
                 {P(0, 0), P(30, 0, 0, 1.0, smHorizontal), P(100, 0, 0, 1.0, smHorizontal)}, 4);
  f.Net().selectedChain = 0;
  f.Net().selectedPoint = 1;
  TEditorContext ctx = f.Ctx();
  EXPECT_FALSE(MoveSegmentToPickedLayer(ctx, 0, 0));
  EXPECT_EQ(f.host.pushes, 0);
}

TEST(NetMenu, RightClickOnATraceOpensTheNetMenuWhereTheToolAllows) {
  struct Case {
    TChosenTool tool;
    bool laying;  // points of a trace entered
    bool opens;
    bool moving = false;  // the selection being dragged
  };
  const Case cases[] = {
      {ctSelect, false, true},     {ctEditTrace, false, true},
      {ctEditPoint, false, true},  {ctRoute, false, true},
      {ctRoute, true, false},      {ctPlacePattern, false, false},
      {ctSelect, false, false, true}, {ctPolygon, false, false},
  };
  for (const Case& c : cases) {
    Fixture f;
    TGroup g;
    g.alive = true;
    g.id = 0;
    f.board.BoardGroups.push_back(g);
    // The net belongs to a group so that opening the menu can be seen to select the group along
    // with the net.
    f.board.BoardNets[0].group = 0;
    platform::RecordingCanvas canvas;
    // The editor keeps its own state, apart from f.state. OpenNetMenu gets the hover and scroll
    // state through the context, and the tool, the open trace and the drag through ctx.Editor, so
    // both sides are set up.
    TEditor editor{f.board, f.view, f.host, f.hooks, f.hint};
    editor.ChooseTool(c.tool);
    if (c.laying) {
      // A trace laid from the first component's second pad.
      THoverState& h = editor.State().Hover;
      // BeginRoute starts from the hovered pad, so the hover is set for the call and cleared again
      // after it.
      h.HoverComponent = 0, h.HoverPad = 2;
      ASSERT_TRUE(editor.BeginRoute({0, 0}));
      h = THoverState{};
    }
    if (c.moving) {
      // The second component's body pressed, off its pads and the traces: the selection is
      // being dragged.
      ViewCreate(f.view.MainView, &canvas, 1000, 1000);
      TComponent& part = f.board.BoardComponents[1];
      // Centred on (100, 0), the body now spans 80 to 120 by -10 to 10, so the press at (105, 8)
      // falls inside it but clear of the trace at y = 0.
      part.extentX = 40, part.extentY = 20;
      editor.SettingsChanged();
      editor.CanvasChanged();
      const int x = ViewPixelX(f.view.MainView, 105), y = ViewPixelY(f.view.MainView, 8);
      editor.MouseMove(x, y);
      editor.MouseDown(TMouseButton::Left, false, x, y);
      ASSERT_EQ(editor.Dragging(), TDragKind::Selection);
    }
    f.state.Hover.HoverNet = 0;
    f.state.Hover.HoverChain = 0;
    // A scroll under way, which opening the menu has to stop; otherwise the board would go on
    // sliding beneath it.
    f.state.ScrollDirection = 2;
    TEditorContext ctx = f.Ctx();
    ctx.Editor = &editor;
    EXPECT_EQ(OpenNetMenu(ctx, 70, 1), c.opens) << c.tool;
    EXPECT_EQ(f.host.menus, c.opens ? 1 : 0) << c.tool;
    if (!c.opens) continue;
    // The target is kept in Popup because the hovered chain is cleared when the menu opens.
    EXPECT_EQ(f.state.Popup.PopupNet, 0);
    EXPECT_EQ(f.state.Popup.PopupX, 70);
    EXPECT_EQ(f.state.Popup.PopupY, 1);
    EXPECT_EQ(f.state.Hover.HoverChain, -1);
    EXPECT_EQ(f.state.ScrollDirection, -1);
    EXPECT_TRUE(f.board.BoardNets[0].selected);
    EXPECT_TRUE(f.board.BoardGroups[0].selected);
  }
  Fixture f;  // nothing under the pointer
  TEditorContext ctx = f.Ctx();
  EXPECT_FALSE(OpenNetMenu(ctx, 70, 1));
  EXPECT_EQ(f.host.menus, 0);
}

}  // namespace
}  // namespace layout
