// Figure entry with the shape tools on a small sheet: what a press, the moves and the releases
// make of each kind, what gives a figure up or ends it, and the one undo step of a figure made.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/renderer.h"
#include "rozararez/editor/repaint.h"
#include "rozararez/editor/zoom.h"
#include "rozararez/editor/wire_tools.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/editor/inverted_left.h"
#include "tests/rozararez/editor/pointer_fixture.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::PinEndingAt;


class FigureTool : public Pointer {
 protected:
  void Fresh() {
    FreshSheet();
    host_.failUndo = false;
    pointer_.restored = 0;
    pointer_.failures.clear();
  }
  // A fresh sheet, the shape tool of `button`, a press at the origin and a move to `to`.
  void Started(const char* button, TDPoint to) {
    Fresh();
    Tool(button);
    Move(0, 0);
    Press(0, 0);
    Move(to.x, to.y);
  }
  // A press, the moves, and the release at the last point.
  void Drag(std::vector<TDPoint> path, TMouseButton b = TMouseButton::Left) {
    Move(path.front().x, path.front().y);
    Press(path.front().x, path.front().y, b);
    for (const TDPoint& p : path) Move(p.x, p.y);
    Release(path.back().x, path.back().y, b);
  }
};

TEST_F(FigureTool, EachKindBecomesOneShapeOfItsPoints) {
  struct Case {
    const char* name;
    const char* button;
    std::function<void()> enter;
    std::int32_t kind;
    std::vector<TDPoint> points;  // of the shape made
  };
  const Case cases[] = {
      {"line", "SBLine", [&] { Drag({{0, 0}, {20, 10}, {30, 10}}); }, skLine,
       {{0, 0}, {30, 10}}},
      {"rectangle from its press to its release", "SBRect", [&] { Drag({{30, 20}, {0, 0}}); },
       skRect, {{30, 20}, {0, 0}}},
      {"filled ellipse", "SBFillEllipse", [&] { Drag({{0, 0}, {12, 8}}); },
       skFilledEllipse, {{0, 0}, {12, 8}}},
      {"a release in place waits for the second corner", "SBRect",
       [&] {
         Drag({{10, 10}, {11, 11}});  // less than 2 units: nothing yet
         Move(40, 30);
         Release(40, 30);
       },
       skRect, {{10, 10}, {40, 30}}},
      {"arc: the chord, then the bend", "SBArc",
       [&] {
         Drag({{0, 0}, {20, 0}});
         Move(10, 6);
         Move(10, 8);
         Press(10, 8);
         Release(10, 8);
       },
       skArc, {{0, 0}, {20, 0}, {10, 8}}},
      {"polyline closed near its first vertex", "SBPolyline",
       [&] {
         Drag({{0, 0}, {40, 0}});
         Drag({{40, 0}, {40, 30}});
         Drag({{40, 30}, {2, 3}});
       },
       skPolyline, {{0, 0}, {40, 0}, {40, 30}, {0, 0}}},
      {"polygon ended by the right button", "SBPolygon",
       [&] {
         Drag({{0, 0}, {40, 0}});
         Drag({{40, 0}, {40, 30}});
         Press(50, 50, TMouseButton::Right);
       },
       skPolygon, {{0, 0}, {40, 0}, {40, 30}}},
      {"polyline kept by the right button", "SBPolyline",
       [&] {
         Drag({{0, 0}, {40, 0}});
         Press(50, 50, TMouseButton::Right);
       },
       skPolyline, {{0, 0}, {40, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Tool(c.button);
    c.enter();
    EXPECT_FALSE(Drawing(editor_)) << "the figure is made";
    ASSERT_EQ(LiveShapes(), 1);
    EXPECT_EQ(LastShape().kind, c.kind);
    ASSERT_EQ(LastShape().points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_DOUBLE_EQ(LastShape().points[i].x, c.points[i].x) << i;
      EXPECT_DOUBLE_EQ(LastShape().points[i].y, c.points[i].y) << i;
    }
    EXPECT_EQ(host_.undoSteps, 1) << "one step for the figure";
  }
}

TEST_F(FigureTool, AFigureGivenUpLeavesNoShapeAndNoStep) {
  struct Case {
    const char* name;
    const char* button;
    std::function<void()> giveUp;
    TChosenTool toolAfter;
  };
  const Case cases[] = {
      {"Esc drops a rectangle", "SBRect", [&] { Key(vkEscape); }, ctSelect},
      {"Esc drops a polyline of its vertices too", "SBPolyline",
       [&] {
         Release(40, 15);  // a first vertex fixed
         Key(vkEscape);
       },
       ctSelect},
      {"a right press on nothing drops a line", "SBLine",
       [&] { Press(60, 60, TMouseButton::Right); }, ctSelect},
      {"another tool drops an arc being bent", "SBArc",
       [&] {
         Release(30, 0);  // the chord is fixed
         Tool("SBRect");
       },
       ctShape},
      // Before its first vertex it is no figure yet: nothing is made, and the press ends it as
      // it ends a longer one, the shape tool staying chosen for the next.
      {"the right button with one vertex drops a polygon", "SBPolygon",
       [&] { Press(60, 60, TMouseButton::Right); }, ctShape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started(c.button, {25, 15});
    ASSERT_TRUE(Drawing(editor_));
    c.giveUp();
    EXPECT_FALSE(Drawing(editor_));
    EXPECT_EQ(LiveShapes(), 0);
    EXPECT_EQ(host_.undoSteps, 0);
    EXPECT_EQ(editor_.Tool(), c.toolAfter);
    EXPECT_NE(editor_.ToolKind(), skArc) << "an arc starts again from its chord";
  }
}

TEST_F(FigureTool, APolylineClosedOnItsOneVertexMakesNothing) {
  // A release 2 to 4 units from the only vertex closes the figure: it used to store a polyline
  // of that vertex twice, a shape of no length that nobody can see or pick.
  Tool("SBPolyline");
  Drag({{0, 0}, {3, 0}});
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_EQ(LiveShapes(), 0);
  EXPECT_EQ(host_.undoSteps, 0);
  // The polygon was already dropped so; with a second vertex both close as before.
  Drag({{0, 0}, {10, 0}});
  Drag({{10, 0}, {1, 3}});
  ASSERT_EQ(LiveShapes(), 1);
  EXPECT_EQ(LastShape().points.size(), 3u);
  EXPECT_EQ(host_.undoSteps, 1);
}

TEST_F(FigureTool, FinishingATypedTextLeavesAWireBeingDrawnGoing) {
  // Enter used to end whatever was being drawn along with the text: a wire begun while the text
  // was typed stopped following the pointer and could no longer be finished.
  AddElement(doc_, 0, 0, {PinEndingAt(-20, 0, 0)}, "R1");
  AddElement(doc_, 100, 0, {PinEndingAt(-20, 0, 0)}, "R2");
  Tool("SBText");
  Press(40, 40);
  Release(40, 40);
  Type("a");
  Tool("SBWire");
  Click(-20, 0);  // the wire starts at R1's pin
  ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Entry);
  Type("\r");
  ASSERT_EQ(LiveShapes(), 1) << "the text is made";
  EXPECT_TRUE(Drawing(editor_)) << "the wire is still being drawn";
  Move(80, 0);
  EXPECT_FALSE(EnteredPoints(editor_).empty()) << "and routed";
  Click(80, 0);  // R2's pin
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_EQ(host_.undoSteps, 2) << "the text's step and the wire's";
}

TEST_F(FigureTool, AFigureThatFailsToRecordIsPutBackAndReported) {
  struct Case {
    const char* name;
    const char* button;
    std::function<void()> finish;  // with the figure's first step entered
  };
  const Case cases[] = {
      {"a rectangle's release", "SBRect", [&] { Drag({{30, 0}, {30, 20}}); }},
      {"a polygon's right press", "SBPolygon",
       [&] { Press(60, 60, TMouseButton::Right); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started(c.button, {30, 0});
    if (editor_.ToolKind() == skPolygon) Release(30, 0);
    ASSERT_TRUE(Drawing(editor_));
    host_.failUndo = true;
    c.finish();
    EXPECT_EQ(pointer_.restored, 1) << "back to the last snapshot";
    ASSERT_EQ(pointer_.failures.size(), 1u);
    EXPECT_FALSE(Drawing(editor_));
    EXPECT_EQ(host_.undoSteps, 0);
  }
}


// The picture while a shape is drawn with the button held is the sheet as it is plus the
// shape's outline: a zoom meanwhile, which draws the sheet afresh, leaves no mark of the outline
// as it stood before, and the picture equals that of the same outline drawn afresh.
TEST_F(FigureTool, ThePictureDuringAShapeIsTheSheetPlusItsOutline) {
  TSheetRepaint sheet(doc_, views_, editor_, opt_);
  editor_.Hooks = &sheet;
  const auto repaint = [&] { sheet.Repaint(); };
  for (const char* button : {"SBRect", "SBEllipse", "SBLine", "SBPolygon"}) {
    SCOPED_TRACE(button);
    Fresh();
    views_.MainView.Scale = 1.0;
    repaint();
    Tool(button);
    Move(20, 60);
    Press(20, 60);
    Move(40, 40);
    Move(60, 20);
    view::TZoomHistory zooms;
    ZoomIn(views_, zooms, std::nullopt);
    repaint();
    Move(70, 30);
    Move(65, 80);
    const std::multiset<std::string> seen = InvertedLeft(canvas_);
    Press(65, 80, TMouseButton::Right);  // dropped
    Release(65, 80, TMouseButton::Right);
    ASSERT_FALSE(Drawing(editor_));
    repaint();
    Tool(button);
    Move(20, 60);
    Press(20, 60);
    Move(40, 40);
    Move(65, 80);
    const std::multiset<std::string> fresh = InvertedLeft(canvas_);
    EXPECT_FALSE(fresh.empty()) << "the outline shows";
    EXPECT_EQ(seen, fresh);
    EXPECT_EQ(host_.undoSteps, 0);
  }
  editor_.Hooks = nullptr;
}

}  // namespace
}  // namespace rozararez
