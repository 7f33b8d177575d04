// The wire and bus steps of the pointer handlers on a model of their own: the live route and the
// bus rubber line as the moves leave them, and finishes that fail half way going back to the
// last undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "rozararez/editor/keyboard.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/model/arrays.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/editor/pointer_fixture.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

class Wiring : public Pointer {
 protected:
  // The last line drawn inverted over the picture, in pixels: the rubber line's last leg as the
  // user sees it (a bend towards a bus or port would be drawn after the leg to the pointer).
  std::vector<int> RubberLine() const {
    for (auto it = canvas_.calls.rbegin(); it != canvas_.calls.rend(); ++it)
      if (it->op == "Line" && it->pen.mode != platform::PenMode::Copy) return it->args;
    return {};
  }
  std::vector<int> Pixels(double x1, double y1, double x2, double y2) const {
    const TView& v = views_.MainView;
    return {ViewPixelX(v, x1), ViewPixelY(v, y1), ViewPixelX(v, x2), ViewPixelY(v, y2)};
  }
  // A body 20 x 10 with a pin ending 20 to the left and one 20 to the right.
  int Part(double x, double y) {
    const int e = AddElement(doc_, x, y, {PinEndingAt(-20, 0, 0), PinEndingAt(20, 0, 2)});
    doc_.SchElements[e].width = 20;
    doc_.SchElements[e].height = 10;
    return e;
  }
};

TEST_F(Wiring, TheLiveRouteEndsAcrossAHoveredNet) {
  Part(0, 0);
  const int c = Part(-30, 60), d = Part(150, 60);
  AddNet(doc_, {{c, 1}, {d, 0}});  // a horizontal wire at y = 60
  Click(20, 0);
  ASSERT_TRUE(Drawing(editor_));
  ASSERT_EQ(editor_.Tool(), ctWire);
  Move(50, 40);
  Move(51, 61);
  ASSERT_EQ(state_.HoverNet, 0);
  const std::vector<TWirePoint> p = EnteredPoints(editor_);
  ASSERT_GE(p.size(), 2u);
  EXPECT_DOUBLE_EQ(p.front().x, 20);
  EXPECT_DOUBLE_EQ(p.front().y, 0);
  EXPECT_DOUBLE_EQ(p.back().x, 51) << "at the mouse's x";
  EXPECT_DOUBLE_EQ(p.back().y, 60) << "on the segment";
  for (std::size_t k = 1; k < p.size(); ++k)
    EXPECT_TRUE(p[k - 1].x == p[k].x || p[k - 1].y == p[k].y) << k;
  EXPECT_EQ(host_.undoSteps, 0);
}

TEST_F(Wiring, TheBusRubberLineRunsAlongTheLongerLeg) {
  Tool("SBBus");
  Click(0, 100);
  ASSERT_TRUE(Drawing(editor_));
  Move(10, 103);  // 10 right, 3 down: horizontal
  EXPECT_EQ(RubberLine(), Pixels(0, 100, 10, 100)) << "one straight leg to the pointer's x";
  Move(2, 130);
  EXPECT_EQ(RubberLine(), Pixels(0, 100, 0, 130));
  EXPECT_EQ(host_.undoSteps, 0);
}

// A finish whose undo step fails leaves the document as the last step had it and drops what was
// drawn, for a wire released on a pin and for a bus ended with the right button.
TEST_F(Wiring, FinishesThatFailAreRestored) {
  Part(0, 0);
  Part(100, 0);
  Click(20, 0);
  Move(80, 0);
  host_.failUndo = true;
  Press(80, 0);
  Release(80, 0);
  EXPECT_EQ(pointer_.restored, 1);
  ASSERT_EQ(pointer_.failures.size(), 1u);
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_TRUE(EnteredPoints(editor_).empty());

  Tool("SBBus");
  Click(0, 100);
  Click(40, 100);
  ASSERT_EQ(EnteredPoints(editor_).size(), 2u);
  Press(40, 100, TMouseButton::Right);
  EXPECT_EQ(pointer_.restored, 2);
  EXPECT_EQ(pointer_.failures.size(), 2u);
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_TRUE(EnteredPoints(editor_).empty());
  EXPECT_EQ(host_.undoSteps, 0);
}

// Esc gives up whatever is being entered, then the select tool is back: a wire, a bus, a
// polyline, a shape's first corner, a component or port to place and an armed zoom area leave
// nothing; a text being typed is kept (one undo step), as Enter keeps it.
TEST_F(Wiring, EscGivesTheEntryUpKeepsATextAndGoesBackToTheSelectTool) {
  struct Case {
    const char* what;
    std::function<void()> enter;
    int shapes, buses, undoSteps;
  };
  const std::vector<Case> cases = {
      {"wire from a pin",
       [&] {
         Part(0, 0);
         Click(20, 0);
         Move(60, 40);
       },
       0, 0, 0},
      {"bus with a leg",
       [&] {
         Tool("SBBus");
         Click(0, 100);
         Click(40, 100);
       },
       0, 0, 0},
      {"polyline of three vertices",
       [&] {
         Tool("SBPolyline");
         for (double x : {0.0, 40.0, 80.0}) Click(x, x / 2);
       },
       0, 0, 0},
      {"line with its first corner pressed",
       [&] {
         Tool("SBLine");
         Move(0, 0);
         Press(0, 0);
         Move(30, 0);
       },
       0, 0, 0},
      {"text typed",
       [&] {
         Tool("SBText");
         Press(10, 10);
         Type("a");
       },
       1, 0, 1},
      {"port to place", [&] { Tool("SBPageConnect"); }, 0, 0, 0},
      {"component to place", [&] { editor_.ChooseTool(ctPlaceComponent); }, 0, 0, 0},
      {"zoom area armed",
       [&] {
         Tool("SBWire");
         editor_.ArmZoomArea();
       },
       0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshSheet();
    pointer_.zoomReleases = 0;
    c.enter();
    ASSERT_NE(editor_.Tool(), ctSelect);
    Key(vkEscape);
    EXPECT_EQ(editor_.Tool(), ctSelect);
    EXPECT_FALSE(Drawing(editor_));
    EXPECT_TRUE(EnteredPoints(editor_).empty());
    EXPECT_EQ(ZoomAreaStage(), 0);
    EXPECT_FALSE(pointer_.TextTimerEnabled());
    int shapes = 0, buses = 0;
    for (const TPShape& sh : doc_.SchShapes) shapes += sh.used ? 1 : 0;
    for (const TBus& b : doc_.SchBuses) buses += b.used ? 1 : 0;
    EXPECT_EQ(shapes, c.shapes);
    EXPECT_EQ(buses, c.buses);
    EXPECT_TRUE(std::none_of(doc_.SchNets.begin(), doc_.SchNets.end(),
                             [](const TNet& n) { return n.used; }));
    EXPECT_TRUE(std::none_of(doc_.SchPorts.begin(), doc_.SchPorts.end(),
                             [](const TVia& p) { return p.used; }));
    EXPECT_EQ(host_.undoSteps, c.undoSteps);
  }
  EXPECT_EQ(pointer_.zoomReleases, 1);
}

}  // namespace
}  // namespace rozararez
