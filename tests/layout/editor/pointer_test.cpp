// Pointer tracking, press and release of the board editor on small boards, without a window:
// the hover priorities, the repaint flags, tool changes during a polygon, and what a failing
// completion leaves.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "layout/board/components.h"
#include "layout/board/outline.h"
#include "layout/board/tables.h"
#include "layout/board/undo.h"
#include "layout/editor/editor.h"
#include "layout/editor/hover.h"
#include "layout/editor/tools.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"
#include "tests/layout/editor/undo_ring_counts.h"
#include "tests/support/call_trace.h"

namespace layout {
namespace {

using testing::MakeComponent;
using testing::P;
using testing::PadChain;

class RecordingHost : public TEditorHost, public testing::TUndoRingCounts {
 public:
  void SetImageHint(const std::string& text) override { hint = text; }
  void PushUndo() override { CountPush(); }
  void RestoreLastSnapshot() override { CountRestore(); }
  void ReportFailure(const std::string& text) override { reported = text; }
  std::string Message(int n) override {
    static const std::map<int, std::string> texts{{21, "Вывод"},       {39, "Плата"},
                                                  {44, "Группа"},      {45, "Расстояние"},
                                                  {118, "Заливка"},    {124, "Сбой"}};
    const auto it = texts.find(n);
    return it == texts.end() ? std::string() : it->second;
  }

  std::string hint;
  std::string reported;
};

struct PointerNoHooks : TRepaintHooks {
  void DrawEntryChain() override {}
  void DrawBoard() override { ++repaints; }
  void UpdateEditMenuState() override {}
  int repaints = 0;
};

TPShape FilledRect(double x1, double y1, double x2, double y2) {
  TPShape s;
  s.alive = true;
  s.type = stFilledRect;
  s.points = {{x1, y1}, {x2, y2}};
  s.text = "Shape";
  return s;
}

// Two components (the second on the bottom side), one net whose trace runs through both, two
// overlapping shapes, a pour and the board outline around all of it.
class Pointer : public ::testing::Test {
 protected:
  Pointer() {
    TComponent near = MakeComponent(0, 0, 2, 0);
    near.refDes = "R1";
    near.extentX = 30, near.extentY = 10;
    near.pads[1].numberText = "1";
    near.pads[2].numberText = "2";
    near.pads[2].comment = "A";
    TComponent far = MakeComponent(100, 0, 1, -1);
    far.refDes = "R2";
    far.bottomSide = true;
    far.extentX = 30, far.extentY = 10;
    board = testing::MakeBoard(2, {near, far},
                               {PadChain(-1, -1, -1, -1, {P(-20, 3), P(40, 3, 0, 1.0, 1)}),
                                PadChain(-1, -1, -1, -1, {P(80, 3), P(120, 3, 0, 1.0, 1)})});
    board.BoardNets[0].name = "GND";
    board.BoardShapes = {FilledRect(200, 0, 220, 20), FilledRect(210, 10, 230, 30)};
    board.BoardShapes[1].text = "Upper";
    TPlane pour;
    pour.alive = true;
    pour.layer = 0;
    pour.outline = {{300, 0}, {340, 0}, {340, 40}, {300, 40}};
    board.BoardPlanes.push_back(pour);
    InitBoardOutline(board.BoardOutline);
    for (TDPoint v : {TDPoint{-50, -50}, TDPoint{500, -50}, TDPoint{500, 100}, TDPoint{-50, 100}})
      AddOutlineVertex(board.BoardOutline, v.x, v.y);
    board.BoardOutline.present = true;
    UpdateOutlineBounds(board.BoardOutline);

    ViewCreate(view.MainView, &canvas, 1000, 1000);
    view.MainView.Scale = 2.0;
    view.Flags.StartingUp = false;
    settings.UnitFactor = 3.0;
    settings.UnitLabel = "mm";
  }

  TEditorContext Ctx() {
    return TEditorContext{board, view, state, settings, host, hooks, hint, painters, nullptr};
  }
  // A move from a fresh hover, as after a repaint.
  void MoveTo(double x, double y) {
    view.Flags.RepaintAllowed = true;
    TEditorContext ctx = Ctx();
    HandleMouseMove(ctx, x, y);
  }
  Board board;
  platform::RecordingCanvas canvas;
  TMainViewState view;
  TEditorState state;
  TEditorSettings settings;
  RecordingHost host;
  PointerNoHooks hooks;
  TStatusHint hint;
  TBoardPainters painters;
};

// What the pointer finds where the object kinds overlap: each row is one move from a fresh hover.
TEST_F(Pointer, HoverPrioritiesAndTheirTexts) {
  struct Case {
    double x, y;
    int component, pad, net, shape, plane, outlineEdge;
    const char* hint;
  };
  const Case cases[] = {
      // A pad: its component, its number, comment and net.
      {10, 0, 0, 2, -1, -1, -1, -1, "R1  X=0  Y=0   Вывод: 2 (A)   GND"},
      {0, 0, 0, 1, -1, -1, -1, -1, "R1  X=0  Y=0   Вывод: 1   GND"},
      // The edge of a component's box is inside it.
      {15, 5, 0, -1, -1, -1, -1, -1, "R1  X=0  Y=0"},
      // A near-side component beats the trace under it.
      {5, 3, 0, -1, -1, -1, -1, -1, "R1  X=0  Y=0"},
      {30, 3, -1, -1, 0, -1, -1, -1, "GND"},
      // A trace beats a far-side component; off the trace the far component is found.
      {100, 3, -1, -1, 0, -1, -1, -1, "GND"},
      {100, -4, 1, -1, -1, -1, -1, -1, "R2  X=33.33  Y=0"},
      // Of two overlapping shapes the later one.
      {215, 15, -1, -1, -1, 1, -1, -1, "Upper"},
      {205, 5, -1, -1, -1, 0, -1, -1, "Shape"},
      {300, 20, -1, -1, -1, -1, 0, -1, "Заливка"},
      {250, -50, -1, -1, -1, -1, -1, 1, "Плата"},
      {250, 70, -1, -1, -1, -1, -1, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    state = TEditorState{};
    MoveTo(c.x, c.y);
    const THoverState& h = state.Hover;
    EXPECT_EQ(h.HoverComponent, c.component);
    EXPECT_EQ(h.HoverPad, c.pad);
    EXPECT_EQ(h.HoverNet, c.net);
    EXPECT_EQ(h.HoverShape, c.shape);
    EXPECT_EQ(h.HoverPlane, c.plane);
    EXPECT_EQ(h.HoverOutlineEdge, c.outlineEdge);
    EXPECT_EQ(host.hint, std::string(c.hint));
  }
}

TEST_F(Pointer, SurfacePadCountsOnlyOnItsOwnLayer) {
  for (std::size_t k = 1; k <= 2; ++k) board.BoardComponents[0].pads[k].surface = true;
  settings.Layers.CurrentLayer = 1;
  settings.Layers.CurrentLayerIsBottom = true;
  // The component is now on the far side; with no trace under the pointer its body is found.
  MoveTo(10, -1);
  EXPECT_EQ(state.Hover.HoverComponent, 0);
  EXPECT_EQ(state.Hover.HoverPad, -1);
  settings.Layers.CurrentLayer = 0;
  settings.Layers.CurrentLayerIsBottom = false;
  state = TEditorState{};
  MoveTo(10, -1);
  EXPECT_EQ(state.Hover.HoverPad, 2);
}

TEST_F(Pointer, StatusBarCoordinatesInTheDisplayUnit) {
  struct Coords : RecordingHost {
    void ShowCoordinates(const std::string& x, const std::string& y) override { shown = x + y; }
    std::string shown;
  } coords;
  TEditorContext ctx{board, view, state, settings, coords, hooks, hint, painters, nullptr};
  HandleMouseMove(ctx, 3.0, 3.0);
  EXPECT_EQ(coords.shown, "X=1 mmY=-1 mm");
  HandleMouseMove(ctx, 1.0, 0.0);
  EXPECT_EQ(coords.shown, "X=0.33 mmY=0 mm");
}

// The hover marks are drawn on the picture and go with a repaint, made by the move that leaves
// them (a repaint left to the next tick would wipe the marks that move draws too); a hover never
// takes back a repaint that the board asked for.
TEST_F(Pointer, HoverKeepsAPendingRepaint) {
  view.Flags.RedrawNeeded = true;
  MoveTo(215, 15);
  EXPECT_EQ(state.Hover.HoverShape, 1);
  EXPECT_TRUE(view.Flags.RedrawNeeded);
  view.Flags.RedrawNeeded = false;
  MoveTo(250, 70);
  EXPECT_EQ(state.Hover.HoverShape, -1);
  EXPECT_FALSE(view.Flags.RedrawNeeded) << "leaving a shape is no change of the board";
  EXPECT_FALSE(view.Flags.HoverMarkChanged) << "the mark went with the move that left it";
}

TEST_F(Pointer, RightPressEndsTheToolAndClearsTheSelection) {
  TEditor editor{board, view, host, hooks, hint};
  editor.SettingsChanged();
  editor.CanvasChanged();
  ApplyToolButton(editor, view.Flags, *FindToolButton("SBEllipse"));
  board.BoardShapes[0].selected = true;
  const int x = ViewPixelX(view.MainView, 250), y = ViewPixelY(view.MainView, 70);
  const auto rightClick = [&] {
    editor.MouseMove(x, y);
    editor.MouseDown(TMouseButton::Right, false, x, y);
    editor.MouseUp(TMouseButton::Right, x, y);
  };
  rightClick();
  EXPECT_EQ(editor.Tool(), ctSelect);
  rightClick();
  EXPECT_FALSE(board.BoardShapes[0].selected);
}

// A drag re-attaches the chains of the nets whose pads it moves (their end segments bend to stay
// orthogonal); a net with no pad on a moved component keeps its chains exactly as they were.
// A table dragged with the grid off keeps up with the rest of the selection: 300 steps of one
// pixel at 128 % (0.78125 units each) move the shape and the table alike, by 234.375 units.
TEST_F(Pointer, DraggedTableKeepsUpWithTheSelection) {
  TPTable t;
  CreateTable(t, 2, 150, 60, 10, 5, 2, 0, 0, {}, "T");
  t.selected = true;
  board.BoardTables.push_back(t);
  board.BoardShapes[0].selected = true;
  view.MainView.Scale = 1.28;
  const double shape = board.BoardShapes[0].points[0].x, table = board.BoardTables[0].x1;
  const double cell = board.BoardTables[0].cells[1][0].left;
  // The drag grabs the selected shape where no other object lies, the view leaving room for the
  // pointer's 300 pixels before the drawing area's edge.
  view.MainView.OriginX = 300.0;
  TEditor editor{board, view, host, hooks, hint};
  editor.SettingsChanged();
  editor.CanvasChanged();
  const int x = ViewPixelX(view.MainView, 205), y = ViewPixelY(view.MainView, 5);
  editor.MouseMove(x, y);
  editor.MouseDown(TMouseButton::Left, false, x, y);
  ASSERT_EQ(editor.Dragging(), TDragKind::Selection);
  for (int i = 1; i <= 300; ++i) editor.MouseMove(x + i, y);
  EXPECT_DOUBLE_EQ(board.BoardShapes[0].points[0].x - shape, 234.375);
  EXPECT_NEAR(board.BoardTables[0].x1 - table, 234.375, 1e-9) << "while dragging";
  editor.MouseUp(TMouseButton::Left, x + 300, y);
  EXPECT_NEAR(board.BoardTables[0].x1 - table, 234.375, 1e-9) << "dropped";
  EXPECT_NEAR(board.BoardTables[0].cells[1][0].left - cell, 234.375, 1e-9);
}

TEST(PointerDrag, OnlyNetsOnMovedPadsFollow) {
  TComponent a = MakeComponent(0, 0, 1, 0), b = MakeComponent(100, 0, 1, 0);
  TComponent c = MakeComponent(0, 50, 1, 1), d = MakeComponent(100, 50, 1, 1);
  Board board = testing::MakeBoard(2, {a, b, c, d}, {PadChain(0, 1, 1, 1, {P(0, 0), P(100, 0)})});
  TNet other = board.BoardNets[0];
  other.number = 1;
  other.chains = {PadChain(2, 1, 3, 1, {P(0, 50), P(100, 50)})};
  board.BoardNets.push_back(other);
  board.BoardComponents[0].selected = true;
  const TNLine untouched = board.BoardNets[1].chains[0];
  for (const int from : {0, 2}) {
    TConnection k;
    k.alive = true;
    k.componentA = from, k.padA = 1, k.componentB = from + 1, k.padB = 1;
    UpdateConnectionEnds(board, k);
    board.BoardConnections.push_back(k);
  }

  platform::RecordingCanvas canvas;
  TMainViewState view;
  ViewCreate(view.MainView, &canvas, 1000, 1000);
  view.MainView.Scale = 2.0;
  view.Flags.StartingUp = false;
  RecordingHost host;
  PointerNoHooks hooks;
  TStatusHint hint;
  // The drag grabs the first component's body off its pad and the traces.
  board.BoardComponents[0].extentX = 30, board.BoardComponents[0].extentY = 10;
  TEditor editor{board, view, host, hooks, hint};
  editor.SettingsChanged();
  editor.CanvasChanged();
  const int x = ViewPixelX(view.MainView, -10);
  editor.MouseMove(x, ViewPixelY(view.MainView, -4));
  editor.MouseDown(TMouseButton::Left, false, x, ViewPixelY(view.MainView, -4));
  ASSERT_EQ(editor.Dragging(), TDragKind::Selection);
  for (const double y : {5.0, 12.0}) editor.MouseMove(x, ViewPixelY(view.MainView, y - 4));

  EXPECT_DOUBLE_EQ(board.BoardComponents[0].y, 12.0);
  const TNLine& moved = board.BoardNets[0].chains[0];
  EXPECT_DOUBLE_EQ(moved.points.front().y, 12.0) << testing::Points(moved);
  EXPECT_GT(moved.points.size(), 2u) << testing::Points(moved);
  EXPECT_EQ(testing::Points(board.BoardNets[1].chains[0]), testing::Points(untouched));
  // The ratsnest line from the moved pad follows it.
  EXPECT_DOUBLE_EQ(board.BoardConnections[0].y1, 12.0);
  EXPECT_DOUBLE_EQ(board.BoardConnections[0].y2, 0.0);
  EXPECT_DOUBLE_EQ(board.BoardConnections[1].y1, 50.0);
}

}  // namespace
}  // namespace layout
