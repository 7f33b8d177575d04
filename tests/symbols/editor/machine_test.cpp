#include "symbols/editor/machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>

#include "symbols/model/editing.h"
#include "platform/recording_canvas.h"
#include "tests/support/canvas_state.h"
#include "tests/support/gesture_give_up.h"
#include "tests/support/tool_stack.h"
#include "symbols/model/parts.h"
#include "symbols/model/pindraw.h"

namespace symbols {
namespace {

using common::TDPoint;

// A fresh library of one empty free part with a working editor around it: grid off, scale 1.
struct Bench {
  ComponentDocument doc;
  libedit::TEditorViewState view;
  TEditorHost ownHost;
  TEditor ed;
  TEditorState& s = ed.s;
  TEditorOptions& opt = ed.opt;

  explicit Bench(TEditorHost* host = nullptr) : ed(doc, view, host ? *host : ownHost) {
    NewUntitledELibrary(doc);
    doc.library.currentComponent = -1;
    SelectComponent(doc, 0, true);
    view.View.Scale = 1.0;
  }
  TEditor& E() { return ed; }
  // What the tools hold.
  bool Typing() const { return vqtest::Typing(ed.Tools); }
  bool BandActive() const { return vqtest::BandActive(ed.Tools); }
  int ZoomAreaStage() const { return vqtest::ZoomAreaStage(ed.Tools); }
  bool FigureInProgress() const { return vqtest::FigureInProgress(ed.Tools); }
  // Back to selecting, with no gesture and no hover.
  void Fresh() {
    ed.Tools.Clear(ed);
    ed.Choose(tkNone);
    s = TEditorState{};
  }
  TERecord& Part() { return *CurrentPart(doc); }
  void Press(double x, double y, TMouseButton b = TMouseButton::Left) {
    ed.MouseDown(b, ed.s.Modifier, {x, y});
  }
  void Move(double x, double y) { ed.MouseMove({x, y}); }
  void Release(double x, double y, TMouseButton b = TMouseButton::Left) {
    ed.MouseUp(b, {x, y});
  }
  void Drag(double x1, double y1, double x2, double y2) {
    Move(x1, y1);
    Press(x1, y1);
    Move(x2, y2);
    Release(x2, y2);
  }
  void Tool(std::int32_t kind) { ed.ChooseTool(kind); }
  int LiveShapes() {
    int n = 0;
    for (const auto& s : Part().shapes) n += s.used;
    return n;
  }
  int LivePins() {
    int n = 0;
    for (const auto& p : Part().pins) n += p.used;
    return n;
  }
  int Snapshots() { return static_cast<int>(doc.undo.snapshots.size()); }
};

TEST(PinGroups, WorkedValuesOfLineRectangleAndCircle) {
  Bench b;
  b.doc.defaults.spacingX = b.doc.defaults.spacingY = 7.62;
  auto line = BuildPinGroupPreview(b.doc, tkPinLine, {0, 0}, {20, 0});
  ASSERT_EQ(line.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(line[k].x, 7.62 * k, 1e-9);
    EXPECT_EQ(line[k].orientation, 3);
  }
  auto left = BuildPinGroupPreview(b.doc, tkPinLine, {0, 0}, {-20, 0});
  ASSERT_EQ(left.size(), 3u);
  EXPECT_NEAR(left[2].x, -15.24, 1e-9);
  EXPECT_EQ(left[0].orientation, 1);
  auto down = BuildPinGroupPreview(b.doc, tkPinLine, {0, 0}, {0, 20});
  EXPECT_EQ(down[1].orientation, 0);
  EXPECT_EQ(BuildPinGroupPreview(b.doc, tkPinLine, {0, 0}, {0, -20})[1].orientation, 2);

  auto rect = BuildPinGroupPreview(b.doc, tkPinRect, {0, 0}, {15.24, 15.24});
  ASSERT_EQ(rect.size(), 4u);
  // Outer loop over X: left side, top, bottom, right side.
  EXPECT_NEAR(rect[0].x, 0, 1e-9);
  EXPECT_NEAR(rect[0].y, 7.62, 1e-9);
  EXPECT_EQ(rect[0].orientation, 0);
  EXPECT_EQ(rect[1].orientation, 1);
  EXPECT_NEAR(rect[1].y, 0, 1e-9);
  EXPECT_EQ(rect[2].orientation, 3);
  EXPECT_EQ(rect[3].orientation, 2);
  EXPECT_TRUE(BuildPinGroupPreview(b.doc, tkPinRect, {0, 0}, {7.62, 7.62}).empty());

  auto circle = BuildPinGroupPreview(b.doc, tkPinCircle, {0, 0}, {30, 30});
  ASSERT_EQ(circle.size(), 13u);
  for (const auto& p : circle) EXPECT_NEAR(std::hypot(p.x - 15, p.y - 15), 15.766, 0.001);
  EXPECT_EQ(circle[0].orientation, 2);  // the first at the right
  EXPECT_GT(circle[1].y, 15.0);         // then clockwise on the screen
}

TEST(PinGroups, ZeroOrNegativeSpacingIsBoundedAndAlignShifts) {
  Bench b;
  for (double spacing : {0.0, -5.0, std::nan("")}) {
    b.doc.defaults.spacingX = b.doc.defaults.spacingY = spacing;
    for (std::int32_t kind : {tkPinLine, tkPinRect, tkPinCircle}) {
      const auto pins = BuildPinGroupPreview(b.doc, kind, {0, 0}, {5, 3});
      EXPECT_LE(pins.size(), static_cast<std::size_t>(4 * kMaxGroupPins));
      EXPECT_FALSE(pins.empty());
    }
  }
  b.doc.defaults.spacingX = 0.0;
  EXPECT_TRUE(BuildPinGroupPreview(b.doc, tkPinLine, {0, 0}, {1e9, 0}).empty());

  b.doc.defaults.spacingX = 7.62;
  b.doc.defaults.alignToConnection = true;
  const auto shifted = BuildPinGroupPreview(b.doc, tkPinLine, {0, 0}, {20, 0});
  EXPECT_NEAR(shifted[0].y, -b.doc.defaults.pinLength, 1e-9);  // orientation 3 shifts by -Y
  common::TECont pin = shifted[1];
  UnshiftPinByLength(pin);
  EXPECT_NEAR(pin.y, 0.0, 1e-9);
}

TEST(Tools, OnePinAlignedToItsConnection) {
  Bench b;
  b.doc.defaults.alignToConnection = true;
  b.Tool(tkPin);
  const int before = b.Snapshots();
  b.Press(10, 20);
  b.Release(10, 20);
  ASSERT_EQ(b.LivePins(), 1);
  EXPECT_NEAR(b.Part().pins[0].x, 10 + b.doc.defaults.pinLength, 1e-9);
  EXPECT_EQ(b.Part().pins[0].orientation, 0);
  EXPECT_EQ(b.Snapshots(), before + 1);
}

// A right click on nothing drops the selection only while selecting; under any other tool it
// only ends the tool. Either way selecting is chosen after it, and no step is recorded.
TEST(Tools, ARightClickDropsTheSelectionOnlyWhileSelecting) {
  struct Case {
    std::int32_t tool;
    bool dropped;
  };
  for (const Case c : {Case{tkNone, true}, Case{tkLine, false}, Case{tkPin, false},
                       Case{tkText, false}, Case{tkLayerMove, false}}) {
    SCOPED_TRACE(c.tool);
    Bench b;
    b.Tool(tkPin);
    b.Press(10, 20);
    b.Release(10, 20);
    ASSERT_EQ(b.LivePins(), 1);
    b.ed.EditItem(libedit::TEditItem::SelectAll);
    b.Tool(c.tool);
    const int before = b.Snapshots();
    b.Press(200, 200, TMouseButton::Right);
    b.Release(200, 200, TMouseButton::Right);
    EXPECT_EQ(b.Part().pins[0].selected, !c.dropped);
    EXPECT_EQ(b.ed.ToolButton(), tkNone);
    EXPECT_EQ(b.Snapshots(), before);
  }
}

TEST(Tools, FiguresNeedAReleaseMoreThanOneUnitAway) {
  Bench b;
  b.Tool(tkLine);
  b.Press(0, 0);
  b.Release(0, 0);  // same point: still in progress
  EXPECT_TRUE(b.FigureInProgress());
  b.Release(1.0, 0.5);  // exactly 1 in X, less in Y: nothing
  EXPECT_EQ(b.LiveShapes(), 0);
  const int before = b.Snapshots();
  b.Press(5, 0);
  b.Release(5, 0);
  ASSERT_EQ(b.LiveShapes(), 1);
  EXPECT_EQ(b.Part().shapes[0].points, (std::vector<TDPoint>{{0, 0}, {5, 0}}));
  EXPECT_EQ(b.Snapshots(), before + 1);
}

TEST(Tools, ArcTakesItsThreePointsInOrder) {
  Bench b;
  b.Tool(tkArc);
  b.Drag(0, 0, 10, 10);
  EXPECT_TRUE(b.ed.Tools.Find<edit::TFigureTool>()->ArcThirdPoint());
  b.Press(20, 0);
  b.Release(20, 0);
  ASSERT_EQ(b.LiveShapes(), 1);
  EXPECT_EQ(b.Part().shapes[0].kind, kShapeArc);
  EXPECT_EQ(b.Part().shapes[0].points, (std::vector<TDPoint>{{0, 0}, {10, 10}, {20, 0}}));
  EXPECT_FALSE(b.ed.Tools.Find<edit::TFigureTool>()->ArcThirdPoint());
  EXPECT_EQ(b.ed.ToolButton(), tkArc);
}

TEST(Tools, PolylineAndPolygonCloseWithinFourUnitsAndRightClickEndsOpen) {
  struct Case {
    std::int32_t kind;
    std::vector<TDPoint> points;
  } cases[] = {{tkPolyline, {{0, 0}, {20, 0}, {20, 20}, {0, 0}}},
               {tkPolygon, {{0, 0}, {20, 0}, {20, 20}}}};
  for (const Case& c : cases) {
    Bench b;
    b.Tool(c.kind);
    b.Drag(0, 0, 20, 0);
    b.Press(20, 20);
    b.Release(20, 20);
    const int before = b.Snapshots();
    b.Press(3, -3);
    b.Release(3, -3);
    ASSERT_EQ(b.LiveShapes(), 1);
    EXPECT_EQ(b.Part().shapes[0].kind, c.kind);
    EXPECT_EQ(b.Part().shapes[0].points, c.points);
    EXPECT_EQ(b.Snapshots(), before + 1);
    EXPECT_FALSE(b.FigureInProgress());
  }
  Bench b;
  b.Tool(tkPolyline);
  b.Drag(0, 0, 20, 0);
  b.Press(20, 20);
  b.Release(20, 20);
  b.Press(40, 40, TMouseButton::Right);
  b.Release(40, 40, TMouseButton::Right);
  ASSERT_EQ(b.LiveShapes(), 1);
  EXPECT_EQ(b.Part().shapes[0].points, (std::vector<TDPoint>{{0, 0}, {20, 0}, {20, 20}}));
  EXPECT_EQ(b.ed.ToolButton(), tkPolyline);  // the tool stays
}

// A polyline in progress is given up by Escape and by another tool chosen, as any figure is:
// nothing made, no step (the right button is the one that keeps it of its vertices).
TEST(Tools, EscapeOrAnotherToolGivesThePolylineUp) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "another tool");
    Bench b;
    b.Tool(tkPolyline);
    b.Drag(0, 0, 20, 0);
    b.Press(20, 20);
    b.Release(20, 20);
    const int before = b.Snapshots();
    if (escape) {
      EXPECT_TRUE(b.ed.KeyDown(TKey::Escape, ""));
    } else {
      b.Tool(tkLine);
    }
    EXPECT_FALSE(b.FigureInProgress());
    EXPECT_EQ(b.LiveShapes(), 0);
    EXPECT_EQ(b.Snapshots(), before);
  }
  // A line being dragged is given up.
  Bench b;
  b.Tool(tkLine);
  b.Press(50, 50);
  b.Move(60, 50);
  b.ed.KeyDown(TKey::Escape, "");
  b.Release(60, 50);
  EXPECT_EQ(b.LiveShapes(), 0);
  b.Press(50, 50);
  b.Release(60, 50);
  ASSERT_EQ(b.LiveShapes(), 1);
  EXPECT_EQ(b.Part().shapes[0].kind, tkLine);
}

TEST(Text, EnterAndEscEachGiveOneTextAndOneSnapshotAnEmptyTextNone) {
  for (TKey end : {TKey::Enter, TKey::Escape}) {
    Bench b;
    b.Tool(tkText);
    b.Press(5, 5);
    b.Release(5, 5);
    TEditor& e = b.E();
    for (const char* ch : {"R", "x", "1"}) EXPECT_TRUE(e.KeyDown(TKey::Other, ch));
    EXPECT_TRUE(e.KeyDown(TKey::Backspace, ""));
    const int before = b.Snapshots();
    EXPECT_TRUE(e.KeyDown(end, ""));
    ASSERT_EQ(b.LiveShapes(), 1);
    EXPECT_EQ(b.Part().shapes[0].text, "Rx");
    EXPECT_EQ(b.Part().shapes[0].kind, kShapeText);
    EXPECT_EQ(b.Snapshots(), before + 1);
    EXPECT_FALSE(b.Typing());
  }
  Bench b;
  b.Tool(tkText);
  b.Press(5, 5);
  const int before = b.Snapshots();
  TEditor& e = b.E();
  e.KeyDown(TKey::Escape, "");
  EXPECT_EQ(b.LiveShapes(), 0);
  EXPECT_EQ(b.Snapshots(), before);
}

TEST(Selection, BandEdgesCtrlOnASelectedPinAndMoving) {
  Bench b;
  TEditor& e = b.E();
  AddPin(b.doc, b.Part(), 0, 0, 10, 10);   // on the band's edge
  AddPin(b.doc, b.Part(), 0, 0, 15, 15);   // inside
  AddShape(b.doc, b.Part(), tkLine, 10, 12, 20, 20, 0, 0);  // points on the edge
  SelectPartInRect(e, {10, 10}, {20, 20});
  EXPECT_FALSE(b.Part().pins[0].selected);
  EXPECT_TRUE(b.Part().pins[1].selected);
  EXPECT_TRUE(b.Part().shapes[0].selected);

  // A band drawn by the mouse selects the same way.
  ClearPartSelection(b.Part());
  b.Drag(30, 30, 12, 12);
  EXPECT_TRUE(b.Part().pins[1].selected);
  EXPECT_FALSE(b.BandActive());

  // Ctrl on the selected pin 1 unselects it and still moves the rest of the selection.
  b.Part().pins[0].selected = true;
  const double pinLeft = 15 - b.doc.defaults.pinLength / 2;  // on pin 1's segment
  b.Move(pinLeft, 15);
  ASSERT_EQ(b.s.HoverPin, 1);
  TEditor& keys = b.E();
  keys.KeyDown(TKey::Control, "");
  const int before = b.Snapshots();
  b.Press(pinLeft, 15);
  keys.KeyUp(TKey::Control);
  b.Move(pinLeft + 5, 15);
  b.Release(pinLeft + 5, 15);
  EXPECT_FALSE(b.Part().pins[1].selected);
  EXPECT_NEAR(b.Part().pins[1].x, 15, 1e-9);
  EXPECT_NEAR(b.Part().pins[0].x, 15, 1e-9);  // moved 5
  EXPECT_EQ(b.Snapshots(), before + 1);
  EXPECT_EQ(b.ed.ToolButton(), tkNone);
}

TEST(Selection, MovingWithTheGridGoesInWholeStepsAndANullMovePushesNothing) {
  Bench b;
  b.opt.gridOn = true;
  b.opt.gridStep = 2.54;
  AddPin(b.doc, b.Part(), 0, 0, 0, 0);
  PushItemSnapshot(b.doc);
  const double onPin = -5;
  b.Move(onPin, 0);
  ASSERT_EQ(b.s.HoverPin, 0);
  int before = b.Snapshots();
  b.Press(onPin, 0);
  b.Move(onPin + 0.3, 0.2);  // snaps back to the press point
  b.Release(onPin + 0.3, 0.2);
  EXPECT_EQ(b.Snapshots(), before);
  b.Move(onPin, 0);
  b.Press(onPin, 0);
  b.Move(onPin + 6, 0);
  b.Release(onPin + 6, 0);
  const double moved = b.Part().pins[0].x;
  EXPECT_NEAR(std::fmod(moved, 2.54), 0.0, 1e-9);
  EXPECT_GT(moved, 0.0);
  EXPECT_EQ(b.Snapshots(), before + 1);
}

// As in the pattern editor: a move given up half way (another tool chosen, the end of modes, an
// undo) puts the moved pin back with no undo step; the undo takes nothing more.
TEST(Selection, AMoveGivenUpHalfWayOrUndoneDropsTheMove) {
  struct Case {
    const char* name;
    std::function<void(Bench&)> giveUp;
    bool undone;
  };
  const Case cases[] = {
      {"another tool", [](Bench& b) { b.Tool(tkLine); }, false},
      {"end of modes", [](Bench& b) { TEditor& e = b.E(); e.EndModes(); }, false},
      {"undo", [](Bench& b) { TEditor& e = b.E(); e.Undo(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    AddPin(b.doc, b.Part(), 0, 0, 0, 0);
    PushItemSnapshot(b.doc);
    const int before = b.Snapshots();
    b.Move(-5, 0);
    ASSERT_EQ(b.s.HoverPin, 0);
    b.Press(-5, 0);
    b.Move(1, 3);
    ASSERT_NE(b.Part().pins[0].x, 0.0) << "the pin moved";
    c.giveUp(b);
    b.Move(9, 9);
    b.Release(9, 9);
    EXPECT_EQ(b.Snapshots(), before) << "no step for a move given up";
    if (c.undone) {
      EXPECT_EQ(b.LivePins(), 0) << "the step before the pin";
    } else {
      EXPECT_EQ(b.Part().pins[0].x, 0.0);
      EXPECT_EQ(b.Part().pins[0].y, 0.0);
    }
  }
}

// Every gesture over the chosen tool or of it (a handle dragged, the layer dragged, a pin text
// dragged) given up half way (another tool, the end of modes, an undo) puts back what it moved
// with no undo step; the undo then takes the step before it back.
TEST(Selection, EveryDragGivenUpHalfWayOrUndonePutsBackWhatItMoved) {
  struct Gesture {
    const char* name;
    std::function<void(Bench&)> drag;
  };
  const Gesture gestures[] = {
      {"handle",
       [](Bench& b) {
         b.Move(0, 0);  // the line's first end
         ASSERT_GE(b.s.HoverHandle, 0);
         b.Press(0, 0);
         b.Move(-4, 3);
       }},
      {"layer",
       [](Bench& b) {
         TEditor& e = b.E();
         e.ChooseLayerMove();
         b.Press(5, 5);
         b.Move(9, 7);
       }},
      // A second press on the way (its release lost to another window) is still the same drag.
      {"layer, pressed again on its way",
       [](Bench& b) {
         b.E().ChooseLayerMove();
         b.Press(5, 5);
         b.Move(9, 7);
         b.Press(9, 7);
       }},
  };
  struct GiveUp {
    const char* name;
    std::function<void(Bench&)> act;
    bool undone;
  };
  const GiveUp giveUps[] = {
      {"another tool", [](Bench& b) { b.Tool(tkRect); }, false},
      {"end of modes", [](Bench& b) { b.E().EndModes(); }, false},
      {"undo", [](Bench& b) { b.E().Undo(); }, true},
  };
  for (const Gesture& g : gestures) {
    for (const GiveUp& u : giveUps) {
      SCOPED_TRACE(std::string(g.name) + ", " + u.name);
      Bench b;
      const TRecAr empty = b.doc.current;
      NewLayer(b.doc, b.Part());
      AddShape(b.doc, b.Part(), tkLine, 0, 0, 20, 0, 0, 0);
      PushItemSnapshot(b.doc);
      const TRecAr drawn = b.doc.current;
      const int before = b.Snapshots();
      g.drag(b);
      ASSERT_NE(b.doc.current, drawn) << "the drag moved something";
      u.act(b);
      EXPECT_EQ(b.ed.Tools.Top(), b.ed.Tools.Current()) << "no gesture goes on";
      EXPECT_FALSE(b.ed.HandleDragging());
      b.Move(30, 30);
      b.Release(30, 30);
      EXPECT_EQ(b.Snapshots(), before) << "no step for a drag given up";
      auto unselected = [](TRecAr rec) {
        for (TERecord& p : rec)
          for (auto& q : p.shapes) q.selected = false;
        return rec;
      };
      EXPECT_EQ(unselected(b.doc.current), unselected(u.undone ? empty : drawn));
    }
  }
}

// A chosen tool whose press throws after changing the part: the part is as recorded, no step is
// left, and selecting is chosen again, so the next gestures work.
TEST(Tools, AChosenToolThatThrowsLeavesTheRecordedPartAndSelectingChosen) {
  struct Thrower : edit::TTool {
    Bench* b = nullptr;
    edit::TToolAnswer Press(TMouseButton, TDPoint, edit::TModifiers) override {
      AddPin(b->doc, b->Part(), 0, 0, 1, 1);
      throw std::runtime_error("broken");
    }
  };
  Bench b;
  auto thrower = std::make_unique<libedit::TButtonTool<Thrower>>(tkPin);
  thrower->b = &b;
  b.ed.Choose(std::move(thrower));
  const int before = b.Snapshots();
  b.Press(5, 5);
  EXPECT_EQ(b.LivePins(), 0);
  EXPECT_EQ(b.Snapshots(), before);
  EXPECT_EQ(b.ed.ToolButton(), tkNone);
  b.Tool(tkPin);
  b.Press(5, 5);
  b.Release(5, 5);
  EXPECT_EQ(b.LivePins(), 1);
}

TEST(EditCommands, RotateDeleteLineWidthAndEmptyCommandsPushNothing) {
  Bench b;
  TEditor& e = b.E();
  AddShape(b.doc, b.Part(), tkLine, 0, 0, 10, 0, 0, 0);
  AddShape(b.doc, b.Part(), tkRect, 0, 0, 4, 4, 0, 0);
  PushItemSnapshot(b.doc);
  const int start = b.Snapshots();
  e.EditItem(libedit::TEditItem::RotateSelect);  // nothing selected
  e.EditItem(libedit::TEditItem::Delete);
  EXPECT_EQ(b.Snapshots(), start);
  b.Part().shapes[0].selected = true;
  e.EditItem(libedit::TEditItem::RotateSelect);
  EXPECT_EQ(b.Part().shapes[0].points, (std::vector<TDPoint>{{5, -5}, {5, 5}}));
  EXPECT_EQ(b.Snapshots(), start + 1);
  b.s.PopupShape = 0;
  SetPartLineWidth(e, 2.5);
  for (const auto& s : b.Part().shapes) EXPECT_EQ(s.width, 2.5);
  EXPECT_EQ(b.s.PopupShape, -1);
  e.EditItem(libedit::TEditItem::Delete);
  EXPECT_EQ(b.LiveShapes(), 1);
  EXPECT_EQ(b.Snapshots(), start + 3);
}

TEST(Keys, ZoomKeysStayWithinTheLimits) {
  Bench b;
  TEditor& e = b.E();
  EXPECT_FALSE(e.KeyDown(TKey::Plus, "+"));  // no modifier
  e.KeyDown(TKey::Control, "");
  for (int i = 0; i < 100; ++i) e.KeyDown(TKey::Plus, "+");
  EXPECT_LE(b.view.View.Scale, view::kMaxViewScale);
  for (int i = 0; i < 200; ++i) e.KeyDown(TKey::Minus, "-");
  EXPECT_GE(b.view.View.Scale, view::kMinViewScale);
}

TEST(Machine, ZoomAreaNeedsMoreThanTenUnits) {
  Bench b;
  b.view.ImageWidth = 400;
  b.view.ImageHeight = 300;
  TEditor& e = b.E();
  e.ArmZoomArea();
  b.Press(0, 0);
  b.Release(10, 10);
  EXPECT_EQ(b.ZoomAreaStage(), 2);
  b.Release(40, 30);
  EXPECT_EQ(b.ZoomAreaStage(), 0);
  EXPECT_NEAR(b.view.View.Scale, 10.0, 1e-9);
}

// The zoom area sits over the tool in use: a gesture left half done under it (the arc waiting
// for its third point, a polyline between vertices, a text being typed) goes on where it was.
TEST(Machine, AZoomAreaInTheMiddleOfAGestureLeavesTheGestureAsItWas) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::function<void(Bench&)> begin, end;
    std::vector<TDPoint> points;
    std::string text;
  };
  const Case cases[] = {
      {"arc", tkArc, [](Bench& b) { b.Drag(0, 0, 10, 10); },
       [](Bench& b) {
         b.Press(20, 0);
         b.Release(20, 0);
       },
       {{0, 0}, {10, 10}, {20, 0}}, ""},
      {"polyline", tkPolyline,
       [](Bench& b) {
         b.Drag(0, 0, 20, 0);
         b.Press(20, 20);
         b.Release(20, 20);
       },
       [](Bench& b) {
         b.Press(2, 2);
         b.Release(2, 2);
       },
       {{0, 0}, {20, 0}, {20, 20}, {0, 0}}, ""},
      {"typed text", tkText,
       [](Bench& b) {
         b.Press(5, 5);
         b.Release(5, 5);
         TEditor& e = b.E();
         e.KeyDown(TKey::Other, "R");
       },
       [](Bench& b) {
         TEditor& e = b.E();
         e.KeyDown(TKey::Plus, "+");  // typed, not a zoom key
         e.KeyDown(TKey::Enter, "");
       },
       {}, "R+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.view.ImageWidth = 400;
    b.view.ImageHeight = 300;
    b.Tool(c.kind);
    c.begin(b);
    TEditor& e = b.E();
    e.ArmZoomArea();
    b.Press(-30, -30);
    b.Move(60, 40);
    b.Release(60, 40);
    EXPECT_EQ(b.ZoomAreaStage(), 0);
    const int before = b.Snapshots();
    c.end(b);
    ASSERT_EQ(b.LiveShapes(), 1);
    if (c.text.empty()) {
      EXPECT_EQ(b.Part().shapes[0].points, c.points);
    } else {
      EXPECT_EQ(b.Part().shapes[0].text, c.text);
      EXPECT_EQ(b.Part().shapes[0].points.front(), (TDPoint{5, 5}));
    }
    EXPECT_EQ(b.Snapshots(), before + 1);
    EXPECT_EQ(b.ed.ToolButton(), c.kind);
  }
}

// The zoom area stays armed when another tool is chosen and while a text is typed under it; a
// text being typed outlives the right click that ends the tool, until the next press keeps it.
TEST(Machine, TheZoomAreaAndATypedTextOutliveAChangeOfTool) {
  Bench b;
  TEditor& e = b.E();
  e.ArmZoomArea();
  b.Tool(tkLine);
  EXPECT_EQ(b.ZoomAreaStage(), 1);
  b.Press(0, 0, TMouseButton::Right);  // gives the zoom up
  EXPECT_EQ(b.ZoomAreaStage(), 0);

  b.Tool(tkText);
  b.Press(50, 50, TMouseButton::Right);
  b.Press(5, 5);
  b.Release(5, 5, TMouseButton::Right);  // the right button's release ends the tool...
  EXPECT_EQ(b.ed.ToolButton(), tkNone);
  EXPECT_TRUE(b.Typing());  // ...but not the typing
  EXPECT_TRUE(e.KeyDown(TKey::Other, "x"));
  const int before = b.Snapshots();
  b.Press(40, 40);  // used up by the typing: the text is kept
  EXPECT_FALSE(b.Typing());
  ASSERT_EQ(b.LiveShapes(), 1);
  EXPECT_EQ(b.Part().shapes[0].text, "x");
  EXPECT_EQ(b.Snapshots(), before + 1);
  EXPECT_FALSE(b.BandActive());
  b.Press(40, 40);  // selecting again: a band
  EXPECT_TRUE(b.BandActive());
}

// A host that remembers what the machine asked of the window.
struct RecordingHost : TEditorHost {
  std::vector<TPopupKind> menus;
  int releasedTools = 0;
  void OpenContextMenu(TPopupKind kind) override { menus.push_back(kind); }
  void ReleaseFigureTools() override { ++releasedTools; }
};

TEST(Machine, HoverNeverCancelsAPendingRepaintAndTheBandKeepsIt) {
  Bench b;
  AddShape(b.doc, b.Part(), tkLine, 0, 0, 20, 0, 0, 0);
  b.view.RedrawNeeded = true;
  b.Move(10, 0);
  EXPECT_EQ(b.s.HoverShape, 0);
  EXPECT_TRUE(b.view.RedrawNeeded);
  b.view.RedrawNeeded = false;
  b.Move(10.1, 0);  // the same hover: nothing to repaint
  EXPECT_FALSE(b.view.RedrawNeeded);
  b.view.RedrawNeeded = true;
  b.Move(50, 50);
  b.Press(50, 50);
  b.Move(60, 60);
  EXPECT_TRUE(b.BandActive());
  EXPECT_TRUE(b.view.RedrawNeeded);
}

TEST(Machine, ContextMenusTargetsAndTheClickThatClearsThem) {
  RecordingHost host;
  Bench b(&host);
  AddPin(b.doc, b.Part(), 0, 0, 0, 0);
  AddShape(b.doc, b.Part(), kShapeText, 20, 20, 30, 25, 0, 0);
  AddShape(b.doc, b.Part(), tkRect, 40, 40, 50, 50, 0, 0);
  auto right = [&](double x, double y) {
    TEditor& e = b.E();
    e.MouseMove({x, y});
    e.MouseDown(TMouseButton::Right, e.s.Modifier, {x, y});
  };
  right(-5, 0);
  right(25, 22);  // the menu was closed without a command: this click only clears the target
  EXPECT_EQ(b.s.PopupPin, -1);
  right(25, 22);
  EXPECT_EQ(b.s.PopupShape, 0);
  EXPECT_TRUE(b.Part().shapes[0].selected);
  TEditor& e = b.E();
  SetPopupShapeText(e, "VCC");
  EXPECT_EQ(b.Part().shapes[0].text, "VCC");
  EXPECT_EQ(b.s.PopupShape, -1);
  right(45, 45);
  EXPECT_EQ(host.menus,
            (std::vector<TPopupKind>{TPopupKind::Pin, TPopupKind::Text, TPopupKind::Shape}));
  SetPartLineWidth(e, 1.5);
  // A right click on empty space ends the tool without moving the pointer.
  e.ChooseTool(tkLine);
  e.MouseDown(TMouseButton::Right, e.s.Modifier, {100, 100});
  e.MouseUp(TMouseButton::Right, {100, 100});
  EXPECT_EQ(b.ed.ToolButton(), tkNone);
  EXPECT_GE(host.releasedTools, 1);
}

// One pin with its name shown, on a view that measures texts; the middle of the name.
struct PinTextBench : Bench {
  platform::RecordingCanvas canvas;
  double tx = 0.0, ty = 0.0;
  PinTextBench() {
    libedit::ViewCreate(view.View, canvas, 500, 500);
    view.View.Scale = 4.0;
    const std::int32_t pin = AddPin(doc, Part(), 0, 0, 0, 0);
    Part().pins[static_cast<std::size_t>(pin)].showName = true;
    PushItemSnapshot(doc);
    const PinTextPlace place = PlacePinText(Part().pins[0], view.View, 0, 4);
    tx = place.x + place.width / 2;
    ty = place.y + place.height / 2;
  }
};

TEST(Machine, PinTextsArePositionedWithF10) {
  PinTextBench b;
  const double tx = b.tx, ty = b.ty;
  TEditor& e = b.E();
  EXPECT_TRUE(ToggleMoveText(e));
  b.Move(tx, ty);
  ASSERT_EQ(b.s.TextHoverPin, 0);
  EXPECT_EQ(b.s.TextHoverWhich, 0);
  b.Press(tx, ty);
  b.Move(tx + 3, ty);
  b.Release(tx + 3, ty);
  EXPECT_NE(b.Part().pins[0].nameDx, 0.0);
  EXPECT_EQ(b.Snapshots(), 3);
  EXPECT_FALSE(ToggleMoveText(e));
}

// A pin text dragged with the left button while the right one is pressed too is one drag: given
// up (the mode ended), the text goes back and no step is left.
TEST(Machine, APinTextDragGivenUpAfterAnotherPressPutsTheTextBack) {
  PinTextBench b;
  const int before = b.Snapshots();
  const double tx = b.tx, ty = b.ty;
  TEditor& e = b.E();
  ASSERT_TRUE(ToggleMoveText(e));
  b.Move(tx, ty);
  ASSERT_EQ(b.s.TextHoverPin, 0);
  b.Press(tx, ty);
  b.Move(tx + 3, ty);
  ASSERT_NE(b.Part().pins[0].nameDx, 0.0) << "the text follows";
  b.Press(tx + 3, ty, TMouseButton::Right);
  EXPECT_FALSE(ToggleMoveText(e));
  EXPECT_EQ(b.Part().pins[0].nameDx, 0.0) << "the text is back";
  EXPECT_EQ(b.Part().pins[0].nameDy, 0.0);
  EXPECT_EQ(b.Snapshots(), before) << "no step for a drag given up";
}

// Whatever the editor lays over the part (hovers, previews, the typed text, the band, the zoom
// area) and whatever the lists and the layers panel draw, the canvas is left as it was found, so
// the next repaint's clear is a filled white background.
TEST(Machine, OverlaysAndThumbnailsLeaveTheCanvasAsFoundAndTheClearFills) {
  Bench b;
  platform::RecordingCanvas canvas;
  libedit::ViewCreate(b.view.View, canvas, 500, 500);
  b.view.View.Scale = 4.0;
  const auto layer = static_cast<std::size_t>(NewLayer(b.doc, b.Part()));
  const std::int32_t pin = AddPin(b.doc, b.Part(), 0, 0, 0, 0);
  AddShape(b.doc, b.Part(), tkRect, -10, -10, 10, 10, 0, 0);
  b.Part().pins[static_cast<std::size_t>(pin)].showName = true;
  struct Case {
    const char* name;
    std::function<void(TEditor&)> set;
  };
  const Case cases[] = {
      {"hovered pin", [](TEditor& e) { e.s.HoverPin = 0; }},
      {"hovered shape with handles", [](TEditor& e) { e.s.HoverShape = 0; }},
      {"figure in progress",
       [](TEditor& e) {
         e.ChooseTool(tkFillRect);
         e.MouseDown(TMouseButton::Left, e.s.Modifier, {0, 0});
         e.MouseMove({20, 20});
       }},
      {"pin group preview",
       [](TEditor& e) {
         e.ChooseTool(tkPinLine);
         e.MouseDown(TMouseButton::Left, e.s.Modifier, {0, 0});
         e.MouseMove({20, 0});
       }},
      {"typed text with caret",
       [](TEditor& e) {
         e.ChooseTool(tkText);
         e.MouseDown(TMouseButton::Left, e.s.Modifier, {0, 0});
         e.KeyDown(TKey::Other, "U");
         e.KeyDown(TKey::Other, "1");
         CaretTick(e);
       }},
      {"band",
       [](TEditor& e) {
         e.MouseDown(TMouseButton::Left, e.s.Modifier, {-5, -5});
         e.MouseMove({30, 25});
       }},
      {"zoom area",
       [](TEditor& e) {
         e.ArmZoomArea();
         e.MouseDown(TMouseButton::Left, e.s.Modifier, {-5, -5});
         e.MouseMove({30, 25});
       }},
  };
  for (const Case& c : cases) {
    b.Fresh();
    TEditor& e = b.E();
    c.set(e);
    ViewSetColor(b.view.View, common::RGB(10, 20, 30));
    canvas.pen.width = 3;
    const vqtest::CanvasState was = vqtest::StateOf(canvas);
    e.DrawOverlay();
    vqtest::ExpectStateKept(canvas, was, c.name);
  }
  // The pictures of the main area and the lists, on the same canvas.
  b.Fresh();
  ViewSetColor(b.view.View, common::clBlack);
  const vqtest::CanvasState was = vqtest::StateOf(canvas);
  DrawPart(b.Part(), b.view.View, PartDrawOptions{});
  vqtest::ExpectStateKept(canvas, was, "part");
  DrawLayerThumbnail(b.Part(), b.Part().layers[layer], canvas, {0, 0, 110, 77}, "Слой",
                     PartDrawOptions{});
  vqtest::ExpectStateKept(canvas, was, "layer row");
  b.doc.library.components[0] = b.doc.current;
  DrawLibraryThumbnail(b.doc.library, canvas, {0, 0, 110, 90}, PartDrawOptions{});
  vqtest::ExpectStateKept(canvas, was, "list row");
  vqtest::ExpectCaptionsOnWhite(canvas);

  vqtest::ExpectClearFills(canvas, [&] { libedit::ViewClear(b.view.View); });
}

// Random presses, moves, releases, tools, keys, clipboard and undo on a small part: no layer
// ever names a dead object or an index outside the part, and undo gives back the state before
// each completed edit.
TEST(Machine, RandomSessionsKeepLayersSoundAndUndoExact) {
  for (unsigned seed : {1u, 7u, 42u, 2024u}) {
    Bench b;
    std::mt19937 rng(seed);
    auto coord = [&] { return std::uniform_int_distribution<int>(-40, 40)(rng) * 0.5; };
    const std::int32_t tools[] = {tkLine, tkArc, tkArrow, tkRect, tkFillRect, tkEllipse,
                                  tkFillEllipse, tkPolyline, tkPolygon, tkText, tkPin,
                                  tkPinLine, tkPinRect, tkPinCircle};
    for (int step = 0; step < 400; ++step) {
      const TRecAr before = b.doc.current;
      const int depth = b.doc.undo.current;
      TEditor& e = b.E();
      const int op = std::uniform_int_distribution<int>(0, 15)(rng);
      const double x = coord(), y = coord();
      switch (op) {
        case 0: case 1: b.Move(x, y); break;
        case 2: b.Press(x, y); break;
        case 3: b.Release(x, y); break;
        case 4: b.Press(x, y, TMouseButton::Right); break;
        case 5: b.Release(x, y, TMouseButton::Right); break;
        case 6: e.ChooseTool(tools[rng() % std::size(tools)]); break;
        case 7: e.KeyDown(TKey::Other, "a"); break;
        case 8: e.KeyDown(rng() % 2 ? TKey::Enter : TKey::Escape, ""); break;
        case 9:
          e.EditItem(libedit::TEditItem::SelectAll);
          e.EditItem(libedit::TEditItem::Copy);
          break;
        case 10: e.EditItem(libedit::TEditItem::Paste); break;
        case 11: e.EditItem(libedit::TEditItem::Delete); break;
        case 12: e.EditItem(libedit::TEditItem::RotateSelect); break;
        case 13: e.Undo(); break;
        case 14: e.Redo(); break;
        case 15: if (rng() % 2) e.ChooseLayerMove(); else GroupLayersCommand(e, 0, 1); break;
      }
      if (b.s.PopupPin >= 0 || b.s.PopupShape >= 0) {
        TEditor& p = b.E();
        PopupDone(p);
      }
      const TERecord& part = b.Part();
      for (const TELayer& l : part.layers) {
        if (!l.flag) continue;
        for (std::int32_t i : l.pinIndexes) {
          ASSERT_TRUE(i >= 0 && static_cast<std::size_t>(i) < part.pins.size()) << seed << ":" << step;
          ASSERT_TRUE(part.pins[static_cast<std::size_t>(i)].used) << seed << ":" << step;
        }
        for (std::int32_t i : l.shapeIndexes) {
          ASSERT_TRUE(i >= 0 && static_cast<std::size_t>(i) < part.shapes.size()) << seed << ":" << step;
          ASSERT_TRUE(part.shapes[static_cast<std::size_t>(i)].used) << seed << ":" << step;
        }
      }
      for (std::int32_t i : {b.s.HoverPin, b.s.PopupPin})
        ASSERT_TRUE(i < 0 || static_cast<std::size_t>(i) < part.pins.size());
      const auto* handle = b.ed.Tools.Find<libedit::TShapeHandleDrag>();
      for (std::int32_t i : {b.s.HoverShape, b.s.PopupShape, handle ? handle->Shape() : -1})
        ASSERT_TRUE(i < 0 || static_cast<std::size_t>(i) < part.shapes.size());
      // A completed edit started from a recorded state (no drag half done): undo gives back
      // the state before it.
      auto unselected = [](TRecAr rec) {
        for (TERecord& p : rec) {
          for (auto& q : p.pins) q.selected = false;
          for (auto& q : p.shapes) q.selected = false;
        }
        return rec;
      };
      const bool fromRecorded =
          depth >= 0 && unselected(before) ==
                            unselected(b.doc.undo.snapshots[static_cast<std::size_t>(depth)]);
      if (op != 13 && op != 14 && fromRecorded && b.doc.undo.current == depth + 1 &&
          !b.ed.Tools.GestureUnderWay()) {
        const TRecAr after = b.doc.current;
        TEditor& u = b.E();
        u.Undo();
        ASSERT_TRUE(unselected(b.doc.current) == unselected(before)) << seed << ":" << step << " op " << op;
        u.Redo();
        ASSERT_EQ(b.doc.current, after);
      }
    }
  }
}

// A pin's drag given up by Escape, the right button or Undo: the pin goes back, no step, and
// the step that placed it is still the next undone (the table is the pattern editor's too).
TEST(GestureGiveUp, LikeThePatternEditor) {
  vqtest::ExpectGesturesGivenUpAlike([] {
    auto b = std::make_shared<Bench>();
    vqtest::TGestureSubject s;
    s.editor = &b->ed;
    s.place = [b = b.get()] {
      b->Tool(tkPin);
      b->Move(0, 0);
      b->Press(0, 0);
      b->Release(0, 0);
      b->Tool(tkNone);
    };
    s.exists = [b = b.get()] { return !b->Part().pins.empty() && b->Part().pins[0].used; };
    s.where = [b = b.get()] { return TDPoint{b->Part().pins[0].x, b->Part().pins[0].y}; };
    s.undoStep = [b = b.get()] { return b->doc.undo.current; };
    s.grab = {-5.0, 0.0};
    s.owner = b;
    return s;
  });
}

}  // namespace
}  // namespace symbols
