#include "patterns/editor/machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>

#include "patterns/model/draw.h"
#include "patterns/model/parametric.h"
#include "platform/recording_canvas.h"
#include "tests/support/gesture_give_up.h"
#include "tests/support/canvas_state.h"
#include "tests/support/tool_stack.h"

namespace patterns {
namespace {

using common::TDPoint;
constexpr double kEps = 1e-9;

// A library of one pattern 20 wide and 10 high (three pads of a right corner, a line, a mounting
// hole), selected with undo restarted and saved; an editor around it: grid off, scale 1.
struct Bench {
  PatternDocument doc;
  PatternUndo undo;
  TClipBoard clip;
  libedit::TEditorViewState view;
  TEditorHost host;
  TEditor ed{doc, undo, clip, view, host};
  TEditorState& s = ed.s;
  TEditorOptions& opt = ed.opt;

  Bench() {
    NewUntitledLibrary(doc);
    TComRecord& p = doc.library.patterns[0];
    doc.current = p;
    BuildParametricPattern(doc, doc.current, 1, 3, 0, 10.0, 10.0);
    common::ResizeBodyKeepingShapes(doc.current, 20.0, 10.0);
    AddShape(doc, common::skLine, -5.0, 0.0, 5.0, 0.0, 0.0, 0.0);
    AddHole(doc, true, 0.0, 8.0);
    p = doc.current;
    doc.library.selected = -1;
    SelectPattern(doc, undo, 0);
    doc.saved = true;
    view.View.Scale = 1.0;
  }
  TEditor& E() { return ed; }
  // What the tools hold.
  bool BandActive() const { return vqtest::BandActive(ed.Tools); }
  int ZoomAreaStage() const { return vqtest::ZoomAreaStage(ed.Tools); }
  bool FigureInProgress() const { return vqtest::FigureInProgress(ed.Tools); }
  bool SelectionMoved() const {
    const auto* t = ed.Tools.Find<edit::TMoveTool>();
    return t != nullptr && t->Moved();
  }
  bool LayerDragging() const {
    return ed.ToolButton() == tsLayerMove && ed.Tools.Current()->Busy();
  }
  // Back to selecting, with no gesture and no hover.
  void Fresh() {
    ed.Tools.Clear(ed);
    ed.Choose(tsSelect);
    s = TEditorState{};
  }
  TComRecord& P() { return doc.current; }
  void Press(double x, double y, TMouseButton b = TMouseButton::Left) {
    ed.MouseDown(b, ed.s.Modifier, {x, y});
  }
  void Move(double x, double y) { ed.MouseMove({x, y}); }
  void Release(double x, double y, TMouseButton b = TMouseButton::Left) {
    ed.MouseUp(b, {x, y});
  }
  void Click(double x, double y, TMouseButton b = TMouseButton::Left) {
    Move(x, y);
    Press(x, y, b);
    Release(x, y, b);
  }
  void Drag(double x1, double y1, double x2, double y2) {
    Move(x1, y1);
    Press(x1, y1);
    Move(x2, y2);
    Release(x2, y2);
  }
  void Tool(std::int32_t t) { ed.ChooseTool(t); }
  int LivePads() {
    int n = 0;
    for (std::size_t i = 1; i + 1 < P().pads.size(); ++i) n += common::IsLivePad(P().pads, i);
    return n;
  }
  int LiveShapes() {
    int n = 0;
    for (std::size_t i = 1; i + 1 < P().shapes.size(); ++i) n += P().shapes[i].kind >= 1;
    return n;
  }
  std::int32_t FirstLivePad() {
    for (std::size_t i = 1; i + 1 < P().pads.size(); ++i)
      if (common::IsLivePad(P().pads, i)) return static_cast<std::int32_t>(i);
    return -1;
  }
};

TEST(PatternMachine, ShapeToolsKeepDrawingUntilAReleaseOneUnitAway) {
  Bench b;
  const int shapes = b.LiveShapes();
  b.Tool(tsLine);
  b.Drag(2.0, 2.0, 2.5, 2.5);
  EXPECT_TRUE(b.FigureInProgress()) << "a release closer than one unit leaves the line open";
  EXPECT_EQ(b.undo.current, 0);
  b.Move(6.0, 2.0);
  b.Release(6.0, 2.0);
  EXPECT_FALSE(b.FigureInProgress());
  ASSERT_EQ(b.LiveShapes(), shapes + 1);
  EXPECT_EQ(b.undo.current, 1);
  EXPECT_FALSE(b.doc.saved);
  EXPECT_EQ(b.ed.ToolButton(), tsLine) << "the tool stays chosen";

  // The arc: a drag gives its ends, the next release its third point; then the first step again.
  b.Tool(tsArc);
  b.Drag(-4.0, -4.0, 4.0, -4.0);
  EXPECT_TRUE(b.ed.Tools.Find<edit::TFigureTool>()->ArcThirdPoint());
  EXPECT_EQ(b.undo.current, 1);
  b.Move(0.0, -1.0);
  b.Release(0.0, -1.0);
  EXPECT_EQ(b.ed.ToolButton(), tsArc);
  EXPECT_EQ(b.undo.current, 2);
  const TComShape& arc = b.P().shapes[static_cast<std::size_t>(b.P().shapes.size() - 2)];
  EXPECT_EQ(arc.kind, common::skArc3);
  EXPECT_NEAR(ShapePoint(b.P(), arc, 1).x, -4.0, kEps);
  EXPECT_NEAR(ShapePoint(b.P(), arc, 2).x, 4.0, kEps);
  EXPECT_NEAR(ShapePoint(b.P(), arc, 3).y, -1.0, kEps);

  // A right click ends the tool and every gesture.
  b.Click(0.0, 0.0, TMouseButton::Right);
  EXPECT_EQ(b.ed.ToolButton(), tsSelect);
  EXPECT_FALSE(b.FigureInProgress());
}

TEST(PatternMachine, PadToolsPlaceOneSnapshotEachAndSpacingsOfZeroPlaceNothing) {
  Bench b;
  const int pads = b.LivePads();
  b.Tool(tsPad);
  b.Click(30.0, 30.0);
  b.Click(40.0, 30.0);
  EXPECT_EQ(b.LivePads(), pads + 2);
  EXPECT_EQ(b.undo.current, 2);

  // The rectangle over 3 x 2 spacings: its border without the corners, 6 pads, one snapshot.
  b.doc.defaults.spacingX = 5.0;
  b.doc.defaults.spacingY = 4.0;
  b.Tool(tsPadRect);
  b.Drag(0.0, 50.0, 15.0, 58.0);
  EXPECT_EQ(b.LivePads(), pads + 2 + 6);
  EXPECT_EQ(b.s.PlacedPads.size(), 6u);
  EXPECT_EQ(b.undo.current, 3);

  for (double spacing : {0.0, -1.0}) {
    SCOPED_TRACE(spacing);
    b.doc.defaults.spacingX = b.doc.defaults.spacingY = spacing;
    for (std::int32_t t : {tsPadLine, tsPadRect, tsPadCircle}) {
      b.Tool(t);
      b.Move(0.0, 80.0);
      EXPECT_TRUE(b.ed.Tools.Find<TPadTool>()->Preview().empty());
      b.Drag(0.0, 80.0, 40.0, 100.0);
      EXPECT_EQ(b.LivePads(), pads + 8);
      EXPECT_EQ(b.undo.current, 3) << "nothing placed, no undo step";
    }
  }
}

TEST(PatternMachine, HoverSelectDragAndTheModifierToggle) {
  Bench b;
  const std::int32_t pad = b.FirstLivePad();
  ASSERT_GE(pad, 1);
  const double px = b.P().pads[static_cast<std::size_t>(pad)].x;
  const double py = b.P().pads[static_cast<std::size_t>(pad)].y;
  b.Move(px, py);
  EXPECT_EQ(b.s.HoverPad, pad);
  EXPECT_EQ(b.s.Cursor, TCursor::crHandPoint);
  EXPECT_EQ(b.s.Hint.rfind("Вывод ", 0), 0u) << b.s.Hint;

  // Dragging a pad moves it, one snapshot on release.
  b.Press(px, py);
  b.Move(px + 3.0, py + 1.0);
  b.Release(px + 3.0, py + 1.0);
  EXPECT_NEAR(b.P().pads[static_cast<std::size_t>(pad)].x, px + 3.0, kEps);
  EXPECT_EQ(b.undo.current, 1);
  EXPECT_EQ(b.ed.ToolButton(), tsSelect);

  // A click on a pad and back where it was pushes nothing.
  b.Drag(px + 3.0, py + 1.0, px + 3.0, py + 1.0);
  EXPECT_EQ(b.undo.current, 1);

  // Select all, then a click on the selected pad with the modifier held deselects only it.
  TEditor& e = b.E();
  e.EditItem(libedit::TEditItem::SelectAll);
  EXPECT_TRUE(b.P().holes[1].selected);
  e.KeyDown(TKey::Control, {});
  b.Click(px + 3.0, py + 1.0);
  EXPECT_FALSE(b.P().pads[static_cast<std::size_t>(pad)].mark);
  EXPECT_TRUE(b.P().holes[1].selected) << "the rest of the selection stays";
  e.KeyUp(TKey::Control);
  EXPECT_FALSE(b.s.Modifier);
}

TEST(PatternMachine, RubberBandSelectsInsideAndZoomAreaWaitsForTenUnits) {
  Bench b;
  // The line runs from -5 to 5 on y = 0; the hole sits at (0, 8).
  b.Drag(-8.0, -3.0, 6.0, 1.0);
  EXPECT_FALSE(b.BandActive());
  EXPECT_TRUE(b.P().shapes[1].selected);
  EXPECT_FALSE(b.P().holes[1].selected);
  EXPECT_EQ(b.undo.current, 0) << "selecting is no edit";

  TEditor& e = b.E();
  e.ArmZoomArea();
  const double scale = b.view.View.Scale;
  b.Press(0.0, 0.0);
  EXPECT_EQ(b.ZoomAreaStage(), 2);
  b.Move(9.0, 9.0);
  b.Release(9.0, 9.0);
  EXPECT_EQ(b.ZoomAreaStage(), 2) << "a small rectangle neither zooms nor ends the gesture";
  EXPECT_EQ(b.view.View.Scale, scale);
  b.Move(40.0, 20.0);
  b.Release(40.0, 20.0);
  EXPECT_EQ(b.ZoomAreaStage(), 0);
  EXPECT_NE(b.view.View.Scale, scale);
}

// A right press on nothing drops the selection only while selecting; under any other tool it
// only ends the tool. Either way selecting is chosen after it.
TEST(PatternMachine, ARightPressDropsTheSelectionOnlyWhileSelecting) {
  struct Case {
    std::int32_t tool;
    bool dropped;
  };
  for (const Case c : {Case{tsSelect, true}, Case{tsLine, false}, Case{tsPad, false},
                       Case{tsHole, false}, Case{tsLayerMove, false}}) {
    SCOPED_TRACE(c.tool);
    Bench b;
    b.ed.EditItem(libedit::TEditItem::SelectAll);
    b.Tool(c.tool);
    b.Click(60.0, 60.0, TMouseButton::Right);
    EXPECT_EQ(AnySelected(b.P()), !c.dropped);
    EXPECT_EQ(b.ed.ToolButton(), tsSelect);
    EXPECT_EQ(b.undo.current, 0) << "no step either way";
  }
}

TEST(PatternMachine, RotatingTheSelectionKeepsTheFormOfShapesInANonSquarePattern) {
  Bench b;
  ASSERT_EQ(b.P().bodyWidth, 20.0);
  ASSERT_EQ(b.P().bodyHeight, 10.0);
  const std::int32_t rect = AddShape(b.doc, common::skFrameRect, -4.0, -1.0, 4.0, 1.0, 0.0, 0.0);
  TComShape& r = b.P().shapes[static_cast<std::size_t>(rect)];
  r.selected = true;
  const std::int32_t pad = b.FirstLivePad();
  b.P().pads[static_cast<std::size_t>(pad)].mark = true;
  const bool orientation = b.P().pads[static_cast<std::size_t>(pad)].orientation;
  b.P().holes[1].selected = true;
  const TComHole hole = b.P().holes[1];
  const std::int32_t before = b.undo.current;
  TEditor& e = b.E();
  e.EditItem(libedit::TEditItem::RotateSelect);
  EXPECT_EQ(b.undo.current, before + 1);
  const TDPoint p1 = ShapePoint(b.P(), r, 1), p2 = ShapePoint(b.P(), r, 2);
  // 8 x 2 becomes 2 x 8 about its centre.
  EXPECT_NEAR(std::abs(p2.x - p1.x), 2.0, kEps);
  EXPECT_NEAR(std::abs(p2.y - p1.y), 8.0, kEps);
  EXPECT_NEAR((p1.x + p2.x) / 2, 0.0, kEps);
  EXPECT_NEAR((p1.y + p2.y) / 2, 0.0, kEps);
  EXPECT_NE(b.P().pads[static_cast<std::size_t>(pad)].orientation, orientation);
  EXPECT_EQ(b.P().holes[1], hole) << "mounting holes do not turn";

  ClearPatternSelection(b.doc);
  e.EditItem(libedit::TEditItem::RotateSelect);
  EXPECT_EQ(b.undo.current, before + 1) << "nothing selected, no undo step";
}

TEST(PatternMachine, PadNumberIsOneUndoStepCutToFiveCharacters) {
  Bench b;
  const std::int32_t pad = b.FirstLivePad();
  const auto& P = b.P().pads[static_cast<std::size_t>(pad)];
  b.Move(P.x, P.y);
  b.Press(P.x, P.y, TMouseButton::Right);
  EXPECT_EQ(b.s.OpenPopup, TPopupKind::Pad);
  EXPECT_EQ(b.s.PopupPad, pad);
  b.view.RedrawNeeded = false;
  TEditor& e = b.E();
  RenamePopupPad(e, "123456");
  EXPECT_EQ(b.P().pads[static_cast<std::size_t>(pad)].numberText, "12345");
  EXPECT_EQ(b.undo.current, 1);
  EXPECT_FALSE(b.doc.saved);
  EXPECT_TRUE(b.view.RedrawNeeded);
  EXPECT_EQ(b.s.PopupPad, -1);
  TEditor& e2 = b.E();
  e2.Undo();
  EXPECT_NE(b.P().pads[static_cast<std::size_t>(pad)].numberText, "12345");
}

TEST(PatternMachine, DeleteLeavesSlotsFreeAndPasteStepsInWholeGridSteps) {
  Bench b;
  // Two pads and the hole deleted: the next pad placed takes the lower free index.
  std::vector<std::int32_t> live;
  for (std::size_t i = 1; i + 1 < b.P().pads.size(); ++i)
    if (common::IsLivePad(b.P().pads, i)) live.push_back(static_cast<std::int32_t>(i));
  ASSERT_GE(live.size(), 3u);
  b.P().pads[static_cast<std::size_t>(live[0])].mark = true;
  b.P().pads[static_cast<std::size_t>(live[2])].mark = true;
  b.P().holes[1].selected = true;
  TEditor& e = b.E();
  e.EditItem(libedit::TEditItem::Copy);
  e.EditItem(libedit::TEditItem::Delete);
  EXPECT_EQ(b.undo.current, 1);
  EXPECT_FALSE(b.P().holes[1].live);
  b.Tool(tsPad);
  b.Click(50.0, 50.0);
  EXPECT_EQ(b.s.PlacedPads, std::vector<std::int32_t>{live[0]});
  b.Click(0.0, 0.0, TMouseButton::Right);

  b.opt.gridOn = true;
  b.opt.gridStep = 1.27;
  const std::size_t padsBefore = b.P().pads.size();
  TEditor& g = b.E();
  g.EditItem(libedit::TEditItem::Paste);
  EXPECT_EQ(b.undo.current, 3);
  const TComHole& pasted = b.P().holes[1];
  EXPECT_TRUE(pasted.live);
  EXPECT_NEAR(pasted.x, 0.0 + 10.16, 1e-9);
  EXPECT_NEAR(pasted.y, 8.0 + 10.16, 1e-9);
  EXPECT_GE(b.P().pads.size(), padsBefore);
}

// The hovered pad in red, the hovered line with its two handles framed in blue; an object that
// died under the pointer (deleted by a command) draws nothing.
TEST(PatternMachine, TheOverlayShowsTheHoverAndSkipsDeadObjects) {
  Bench b;
  platform::RecordingCanvas canvas;
  libedit::ViewCreate(b.view.View, canvas, 500, 500);
  b.view.View.Scale = 1.0;
  const common::TColor red = common::RGB(255, 0, 0), blue = common::RGB(0, 0, 250);
  auto drawnIn = [&](common::TColor colour) {
    int n = 0;
    for (const auto& call : canvas.calls) n += call.pen.color == colour || call.brush.color == colour;
    return n;
  };
  const std::int32_t pad = b.FirstLivePad();
  b.Move(b.P().pads[static_cast<std::size_t>(pad)].x, b.P().pads[static_cast<std::size_t>(pad)].y);
  ASSERT_EQ(b.s.HoverPad, pad);
  TEditor& e = b.E();
  e.DrawOverlay();
  EXPECT_GT(drawnIn(red), 0);

  canvas.calls.clear();
  b.Move(-3.0, 0.0);
  ASSERT_EQ(b.s.HoverShape, 1);
  e.DrawOverlay();
  EXPECT_GE(drawnIn(blue), 2) << "a frame around each end of the line";

  b.P().shapes[1].kind = -1;
  canvas.calls.clear();
  e.DrawOverlay();
  EXPECT_EQ(b.s.HoverShape, -1);
  EXPECT_EQ(drawnIn(blue), 0);
}

// A shape being dragged out shows in the shape colour from its start to the pointer.
TEST(PatternMachine, TheShapeBeingDrawnShowsWhileDragged) {
  const common::TColor green = common::RGB(0, 150, 0);
  const struct {
    std::int32_t tool;
    const char* name;
  } cases[] = {{tsLine, "line"},          {tsRect, "rectangle"},
               {tsEllipse, "ellipse"},    {tsFillRect, "filled rectangle"},
               {tsFillEllipse, "filled ellipse"}, {tsArc, "arc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    platform::RecordingCanvas canvas;
    libedit::ViewCreate(b.view.View, canvas, 500, 500);
    b.view.View.Scale = 1.0;
    b.Tool(c.tool);
    b.Move(30.0, 30.0);
    b.Press(30.0, 30.0);
    b.Move(60.0, 50.0);
    canvas.calls.clear();
    TEditor& e = b.E();
    e.DrawOverlay();
    int shown = 0;
    for (const auto& call : canvas.calls) shown += call.pen.color == green || call.brush.color == green;
    EXPECT_GT(shown, 0);
  }
}

// Whatever the editor lays over the pattern (hovers, the band, the zoom area) and whatever the
// lists and the layers panel draw, the canvas is left as it was found, so the next repaint's
// clear is a filled white background.
TEST(PatternMachine, OverlaysAndThumbnailsLeaveTheCanvasAsFoundAndTheClearFills) {
  Bench b;
  platform::RecordingCanvas canvas;
  libedit::ViewCreate(b.view.View, canvas, 500, 500);
  b.view.View.Scale = 4.0;
  struct Case {
    const char* name;
    std::function<void(Bench&)> set;
  };
  const std::int32_t pad = b.FirstLivePad();
  const Case cases[] = {
      {"hovered pad", [pad](Bench& b) { b.s.HoverPad = pad; }},
      {"hovered shape with handles", [](Bench& b) { b.s.HoverShape = 1; }},
      {"hovered hole", [](Bench& b) { b.s.HoverHole = 1; }},
      // The band and the zoom area live in their tools: the gestures put them there.
      {"band", [](Bench& b) { b.Press(-5, -5); b.Move(30, 25); }},
      {"zoom area",
       [](Bench& b) { TEditor& e = b.E(); e.ArmZoomArea(); b.Press(-5, -5); b.Move(30, 25); }},
  };
  for (const Case& c : cases) {
    b.Fresh();
    c.set(b);
    libedit::ViewSetColor(b.view.View, common::RGB(10, 20, 30));
    canvas.pen.width = 3;
    const vqtest::CanvasState was = vqtest::StateOf(canvas);
    TEditor& e = b.E();
    e.DrawOverlay();
    vqtest::ExpectStateKept(canvas, was, c.name);
  }
  b.Fresh();
  libedit::ViewSetColor(b.view.View, common::clBlack);
  const vqtest::CanvasState was = vqtest::StateOf(canvas);
  const libedit::PatternDrawOptions o = EditorDrawOptions(4.0, false, nullptr);
  libedit::DrawPatternPreview(b.P(), b.view.View, o);
  vqtest::ExpectStateKept(canvas, was, "pattern");
  DrawLayerRow(b.P(), b.P().layers[0], canvas, {0, 0, 110, 77}, "Слой", o);
  vqtest::ExpectStateKept(canvas, was, "layer row");
  DrawSelectedPatternCell(b.P(), canvas, {0, 0, 110, 90}, o);
  vqtest::ExpectStateKept(canvas, was, "selected list row");
  DrawPatternListCell(b.P(), canvas, {0, 90, 110, 114});
  vqtest::ExpectStateKept(canvas, was, "list row");
  vqtest::ExpectCaptionsOnWhite(canvas);

  vqtest::ExpectClearFills(canvas, [&] { libedit::ViewClear(b.view.View); });
}

// The record as the user sees it: selection flags left out.
TComRecord Plain(const TComRecord& p) {
  TComRecord c = p;
  for (TContact& pad : c.pads) pad.mark = false;
  for (TComShape& s : c.shapes) s.selected = false;
  for (TComHole& h : c.holes) h.selected = false;
  return c;
}

// A drag given up half way (another tool chosen, a right click's end of modes) puts back what it
// moved: the pattern is its last snapshot again, and no undo step appears.
TEST(PatternMachine, ADragGivenUpHalfWayPutsBackWhatItMoved) {
  struct Case {
    const char* name;
    std::function<void(Bench&)> drag;
    std::function<void(Bench&)> giveUp;
  };
  auto movePad = [](Bench& b) {
    const TContact& pad = b.P().pads[static_cast<std::size_t>(b.FirstLivePad())];
    const double x = pad.x, y = pad.y;
    b.Move(x, y);
    b.Press(x, y);
    b.Move(x + 3.0, y + 1.0);
  };
  auto dragHandle = [](Bench& b) {
    b.Move(-5.0, 0.0);  // the line's first end
    b.Press(-5.0, 0.0);
    b.Move(-7.0, 2.0);
  };
  auto dragLayer = [](Bench& b) {
    TEditor& e = b.E();
    e.SelectLayerRow(0);
    b.Press(0.0, 0.0);
    b.Move(5.0, 5.0);
  };
  auto chooseLine = [](Bench& b) { b.Tool(tsLine); };
  auto endModes = [](Bench& b) {
    TEditor& e = b.E();
    e.EndModes();
  };
  const Case cases[] = {
      {"selection moved, another tool", movePad, chooseLine},
      {"selection moved, end of modes", movePad, endModes},
      {"handle dragged, another tool", dragHandle, chooseLine},
      {"layer dragged, another tool", dragLayer, chooseLine},
      {"layer dragged, end of modes", dragLayer, endModes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const TComRecord before = Plain(b.P());
    c.drag(b);
    ASSERT_NE(Plain(b.P()), before) << "the drag moved something";
    c.giveUp(b);
    EXPECT_EQ(Plain(b.P()), before);
    EXPECT_EQ(b.undo.current, 0);
    EXPECT_FALSE(b.SelectionMoved());
    EXPECT_FALSE(b.LayerDragging());
    EXPECT_EQ(b.ed.HandleDragShape(), -1);
    // The next release finds no gesture to record.
    b.Release(9.0, 9.0);
    EXPECT_EQ(b.undo.current, 0);
  }
}

// A chosen tool whose press throws after changing the pattern: the pattern is as recorded, no
// step is left, and selecting is chosen again, so the next gestures work.
TEST(PatternMachine, AChosenToolThatThrowsLeavesTheRecordedPatternAndSelectingChosen) {
  struct Thrower : edit::TTool {
    Bench* b = nullptr;
    edit::TToolAnswer Press(TMouseButton, TDPoint, edit::TModifiers) override {
      AddHole(b->doc, true, 30.0, 30.0);
      throw std::runtime_error("broken");
    }
  };
  Bench b;
  const TComRecord before = Plain(b.P());
  auto thrower = std::make_unique<libedit::TButtonTool<Thrower>>(tsHole);
  thrower->b = &b;
  b.ed.Choose(std::move(thrower));
  b.Click(30.0, 30.0);
  EXPECT_EQ(Plain(b.P()), before);
  EXPECT_EQ(b.undo.current, 0);
  EXPECT_EQ(b.ed.ToolButton(), tsSelect);
  b.Tool(tsHole);
  b.Click(30.0, 30.0);
  EXPECT_EQ(b.undo.current, 1);
}

// An undo during a drag (the selection, a handle, the layer) gives the drag up, then takes the
// last recorded edit back: no drag goes on, the next release records nothing, and a redo brings
// the edit back as it was recorded. A handle drag given up by the end of modes puts the point
// back.
TEST(PatternMachine, AnUndoDuringADragGivesTheDragUpThenTakesTheStepBack) {
  struct Case {
    const char* name;
    std::function<void(Bench&)> drag;
  };
  const Case cases[] = {
      {"selection moved",
       [](Bench& b) {
         const TContact& pad = b.P().pads[static_cast<std::size_t>(b.FirstLivePad())];
         const double x = pad.x, y = pad.y;
         b.Move(x, y);
         b.Press(x, y);
         b.Move(x + 3.0, y + 1.0);
       }},
      {"handle dragged",
       [](Bench& b) {
         b.Move(-5.0, 0.0);
         b.Press(-5.0, 0.0);
         b.Move(-7.0, 2.0);
       }},
      {"layer dragged",
       [](Bench& b) {
         b.E().SelectLayerRow(0);
         b.Press(0.0, 0.0);
         b.Move(5.0, 5.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const TComRecord first = Plain(b.P());
    b.P().holes[1].x += 2.0;  // a recorded edit, which stays
    PushItemSnapshot(b.doc, b.undo);
    ASSERT_EQ(b.undo.current, 1);
    const TComRecord recorded = Plain(b.P());
    c.drag(b);
    b.E().Undo();
    EXPECT_EQ(Plain(b.P()), first);
    EXPECT_EQ(b.undo.current, 0);
    EXPECT_EQ(b.ed.Tools.Top(), b.ed.Tools.Current()) << "no drag goes on";
    b.Release(9.0, 9.0);
    EXPECT_EQ(b.undo.current, 0);
    EXPECT_EQ(Plain(b.P()), first);
    b.E().Redo();
    EXPECT_EQ(Plain(b.P()), recorded);
  }
  Bench b;
  const TComRecord before = Plain(b.P());
  b.Move(-5.0, 0.0);
  b.Press(-5.0, 0.0);
  b.Move(-7.0, 2.0);
  ASSERT_GE(b.ed.HandleDragShape(), 1);
  b.E().EndModes();
  EXPECT_EQ(Plain(b.P()), before);
  EXPECT_EQ(b.ed.HandleDragShape(), -1);
  b.Release(-7.0, 2.0);
  EXPECT_EQ(b.undo.current, 0);
}

// Random gestures, tool changes, keys, popups, Edit commands, layer commands, undo and redo
// through the machine.
TEST(PatternMachineProperty, RandomSessionsKeepThePatternConsistentAndUndoable) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto num = [&](unsigned n) { return static_cast<std::int32_t>(rng() % n); };
    auto coord = [&] { return (num(33) - 16) * 1.27; };
    Bench b;
    b.opt.gridOn = num(2) == 0;
    b.doc.defaults.spacingX = 1.27 * num(4);
    b.doc.defaults.spacingY = 1.27 * (1 + num(3));
    std::vector<TComRecord> history{Plain(b.P())};
    std::size_t at = 0;
    const std::int32_t tools[] = {tsSelect, tsLine, tsRect, tsEllipse, tsFillRect, tsFillEllipse,
                                  tsArc, tsPad, tsPadLine, tsPadRect, tsPadCircle, tsHole};
    for (int step = 0; step < 200; ++step) {
      const std::int32_t before = b.undo.current;
      TEditor& e = b.E();
      bool undoStep = false;
      switch (num(16)) {
        case 0:
        case 1:
        case 2:
        case 3:
          b.Drag(coord(), coord(), coord(), coord());
          break;
        case 4:
          b.Click(coord(), coord(), num(3) == 0 ? TMouseButton::Right : TMouseButton::Left);
          PopupDone(e);
          break;
        case 5: {
          const std::int32_t t = tools[num(12)];
          if (t == tsSelect) {
            e.EndModes();
          } else {
            e.ChooseTool(t);
          }
          break;
        }
        case 6:
          if (num(2) == 0) {
            e.KeyDown(TKey::Shift, {});
          } else {
            e.KeyUp(TKey::Shift);
          }
          break;
        case 7:
          e.EditItem(libedit::TEditItem::SelectAll);
          break;
        case 8:
          e.EditItem(libedit::TEditItem::RotateSelect);
          break;
        case 9:
          if (num(2) == 0) {
            e.EditItem(libedit::TEditItem::Cut);
          } else {
            e.EditItem(libedit::TEditItem::Copy);
          }
          break;
        case 10:
          e.EditItem(libedit::TEditItem::Paste);
          break;
        case 11:
          e.EditItem(libedit::TEditItem::Delete);
          break;
        case 12:
          e.Undo();
          undoStep = true;
          if (b.undo.current == before - 1) --at;
          break;
        case 13:
          e.Redo();
          undoStep = true;
          if (b.undo.current == before + 1) ++at;
          break;
        case 14: {
          const int rows = static_cast<int>(LiveLayerIndexes(b.P()).size());
          if (rows == 0) break;
          const int first = num(static_cast<unsigned>(rows));
          switch (num(4)) {
            case 0: e.SelectLayerRow(first); b.Drag(coord(), coord(), coord(), coord()); break;
            case 1: MergeLayersCommand(e, first, first + num(3)); break;
            case 2: DeleteLayersCommand(e, first, first + num(2)); break;
            default: if (num(2) == 0) LayerUpCommand(e); else LayerDownCommand(e); break;
          }
          break;
        }
        default: {
          // A pad's context menu: "Номер..." with a random answer.
          const std::int32_t pad = b.FirstLivePad();
          if (pad < 0) break;
          b.s.PopupPad = pad;
          RenamePopupPad(e, std::to_string(num(1000000)));
          break;
        }
      }
      // A gesture left open (a line clicked in place, the arc's third point, a zoom) changes
      // nothing yet; everything else is finished.
      ASSERT_FALSE(b.SelectionMoved());
      ASSERT_FALSE(b.LayerDragging());
      ASSERT_EQ(b.ed.HandleDragShape(), -1);
      ASSERT_LE(b.undo.current, before + 1) << "one snapshot per command";
      if (!undoStep && b.undo.current == before + 1) {
        history.resize(at + 1);
        history.push_back(Plain(b.P()));
        ++at;
      }
      ASSERT_EQ(b.undo.current, static_cast<std::int32_t>(at));
      ASSERT_EQ(Plain(b.P()), history[at]) << "step " << step << ": a change without its snapshot";

      const TComRecord& c = b.P();
      for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
        ASSERT_TRUE(c.pads[i].number == static_cast<std::int32_t>(i) || c.pads[i].number == -1)
            << "pad " << i << " numbered " << c.pads[i].number;
      }
      ASSERT_EQ(c.pads.back().number, -1) << "the end mark stays last";
      std::set<std::int32_t> pads, shapes, holes;
      for (const TComLayer& layer : c.layers) {
        for (std::int32_t i : layer.padIndexes) {
          ASSERT_TRUE(common::IsLivePad(c.pads, static_cast<std::size_t>(i)));
          ASSERT_TRUE(pads.insert(i).second);
        }
        for (std::int32_t i : layer.shapeIndexes) {
          ASSERT_TRUE(i >= 1 && static_cast<std::size_t>(i) + 1 < c.shapes.size());
          ASSERT_GE(c.shapes[static_cast<std::size_t>(i)].kind, 1);
          ASSERT_TRUE(shapes.insert(i).second);
        }
        for (std::int32_t i : layer.holeIndexes) {
          ASSERT_TRUE(i >= 1 && static_cast<std::size_t>(i) + 1 < c.holes.size());
          ASSERT_TRUE(c.holes[static_cast<std::size_t>(i)].live);
          ASSERT_TRUE(holes.insert(i).second);
        }
      }
    }
  }
}

// A pad's drag given up by Escape, the right button or Undo: the pad goes back, no step, and
// the step that placed it is still the next undone (the table is the component editor's too).
TEST(GestureGiveUp, LikeTheComponentEditor) {
  vqtest::ExpectGesturesGivenUpAlike([] {
    auto b = std::make_shared<Bench>();
    auto slot = std::make_shared<std::size_t>(0);
    vqtest::TGestureSubject s;
    s.editor = &b->ed;
    s.place = [b = b.get(), slot] {
      b->Tool(tsPad);
      b->Click(30.0, 30.0);
      b->Tool(tsSelect);
      for (std::size_t i = 1; i + 1 < b->P().pads.size(); ++i)
        if (common::IsLivePad(b->P().pads, i) && b->P().pads[i].x == 30.0) *slot = i;
    };
    s.exists = [b = b.get(), slot] { return *slot > 0 && common::IsLivePad(b->P().pads, *slot); };
    s.where = [b = b.get(), slot] { return TDPoint{b->P().pads[*slot].x, b->P().pads[*slot].y}; };
    s.undoStep = [b = b.get()] { return b->undo.current; };
    s.grab = {30.0, 30.0};
    s.owner = b;
    return s;
  });
}

}  // namespace
}  // namespace patterns
