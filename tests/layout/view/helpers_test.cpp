/*
 * Covers the small helpers behind the board view: distances and hit tests, blank removal, the
 * rubber line's geometry and the status hint. Most are checked by tables of inputs and results.
 * Two keep state between calls: the rubber points, filled by one helper and drawn by another, and
 * the last hint shown, which decides whether a text is new.
 */
#include "layout/view/helpers.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace layout {
namespace {

using ::testing::ElementsAre;

TEST(Geometry, PointDistanceIsNeverZero) {
  // Coinciding points give a tiny positive length, so a caller can divide by the result.
  EXPECT_EQ(PointDistance(3, 4, 3, 4), 0.000001);
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_DOUBLE_EQ(PointDistance(-1, -1, 2, 3), 5.0);
}

// The three side lengths give the triangle's area, and twice the area over the base is the
// distance. For the first case the sides are 10, 5.831 and 5.831, the area is 15, and 2 x 15 / 10
// = 3. When both line points coincide the answer is 0, not the distance 5 to that point.
TEST(Geometry, PointLineDistanceByHeronsFormula) {
  struct Case {
    double x1, y1, x2, y2, x, y, d;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 5, 3, 3.0},
      {0, 0, 10, 0, 20, 3, 3.0},   // the line, not the segment
      {0, 0, 10, 0, 5, 0, 0.0},    // on the line
      {0, 0, 10, 0, 15, 0, 0.0},   // on the line beyond the segment
      {0, 0, 10, 10, 10, 0, std::sqrt(50.0)},
      {4, 4, 4, 4, 7, 8, 0.0},     // coinciding points: 0
      {0, 0, 3, 4, 6, 8, 0.0},     // collinear
      {0.1, 0.1, 0.7, 0.7, 0.3, 0.3, 0.0},  // collinear, roots that do not add up exactly
  };
  for (const auto& c : cases) {
    const double d = PointLineDistance({c.x1, c.y1}, {c.x2, c.y2}, {c.x, c.y});
    // For collinear points, rounding can push the product under the root slightly below zero, and
    // its root would be NaN. The loose tolerance below is needed because the root also magnifies
    // small errors: 1e-16 becomes 1e-8.
    EXPECT_FALSE(std::isnan(d));
    EXPECT_NEAR(d, c.d, 1e-5) << c.x << "," << c.y;
  }
}

// The margin is 2 / scale + 1, so 2 at scale 2 and 3 at scale 1: x = 12.5 is outside the first and
// inside the second. The segment is passed right to left, so its ends need no order.
TEST(Geometry, SegmentBoxMarginIsTwoPixelsPlusOneUnitBoundsExcluded) {
  struct Case {
    double x, y, scale;
    bool near;
  };
  const Case cases[] = {
      {11.9, 1.9, 2.0, true},  {12.0, 0.0, 2.0, false}, {-1.99, -1.99, 2.0, true},
      {5.0, -2.0, 2.0, false}, {12.5, 0.0, 1.0, true},  {13.0, 0.0, 1.0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointNearSegmentBox({c.x, c.y}, {10, 0}, {0, 0}, c.scale), c.near)
        << c.x << "," << c.y << " @ " << c.scale;
}

TEST(Helpers, RemoveSpacesDropsOnlyBlanks) {
  EXPECT_EQ(RemoveSpaces(" R 1\t2  "), "R1\t2");
  EXPECT_EQ(RemoveSpaces("Конд 1"), "Конд1");
  EXPECT_EQ(RemoveSpaces(""), "");
}

// On an axis the larger coordinate is kept, so (10, 2) becomes (10, 0). On a diagonal the distance
// is kept instead, shared equally between both coordinates with their signs.
TEST(SnapAngle45, AxisWithinAbout28DegreesElseTheDiagonalAtTheSameDistance) {
  struct Case {
    double x1, y1, rx, ry;
  };
  const double h = std::sqrt(136.0) / std::sqrt(2.0);  // d of (-10, 6) over root 2: 8.246...
  const Case cases[] = {
      {10, 2, 10, 0},   {2, 10, 0, 10},   {10, 10, 10, 10},
      {-10, 6, -h, h},  {-2, -10, 0, -10}, {10, -5.4, 10 * 0 + std::sqrt(129.16) / std::sqrt(2.0),
                                             -std::sqrt(129.16) / std::sqrt(2.0)},
  };
  for (const auto& c : cases) {
    TRubberPoints r;
    // A marker value: snapping may move only the start point.
    r.RubberEndX = 99;
    SnapAngle45(r, 0, 0, c.x1, c.y1);
    EXPECT_NEAR(r.RubberStartX, c.rx, 1e-9) << c.x1 << "," << c.y1;
    EXPECT_NEAR(r.RubberStartY, c.ry, 1e-9) << c.x1 << "," << c.y1;
    EXPECT_EQ(r.RubberEndX, 99);
  }
  TRubberPoints r;
  SnapAngle45(r, 5, 5, 25, 7);  // around another fixed point
  EXPECT_EQ(r.RubberStartX, 25);
  EXPECT_EQ(r.RubberStartY, 5);
}

// The straight leg runs along the longer axis for the difference of the two offsets, and the
// diagonal covers the rest: for (10, 4) that is 6 pixels straight, then 4 by 4.
TEST(RoutePreview, StraightLegThenDiagonalLeg) {
  struct Case {
    double tx, ty;
    std::vector<int> legs;  // pixels of the two recorded lines
  };
  const Case cases[] = {
      {10, 4, {0, 0, 6, 0, 6, 0, 10, 4}},
      {4, 10, {0, 0, 0, 6, 0, 6, 4, 10}},
      {-10, 4, {0, 0, -6, 0, -6, 0, -10, 4}},
      {4, -10, {0, 0, 0, -6, 0, -6, 4, -10}},
  };
  for (const auto& c : cases) {
    platform::RecordingCanvas canvas;
    // With no width or height the view's centre is pixel 0, so recorded arguments equal the design
    // coordinates.
    TView v(&canvas, 0, 0);
    TRubberPoints r;
    SetRoutePreview(r, 0, 0, c.tx, c.ty);
    EXPECT_EQ(r.RubberEndX, 0);
    EXPECT_EQ(r.RubberStartX, c.tx);
    DrawRoutePreview(v, r);
    std::vector<int> got;
    for (const auto& l : canvas.CallsOf("Line")) got.insert(got.end(), l.args.begin(), l.args.end());
    EXPECT_EQ(got, c.legs) << c.tx << "," << c.ty;
  }
}

// One log for the four calls, so their order across methods can be checked.
struct FakeStatus : TStatusHintTarget {
  std::vector<std::string> log;
  void SetStatusPanelText(const std::string& t) override { log.push_back("panel:" + t); }
  void SetImageHint(const std::string& t) override { log.push_back("hint:" + t); }
  void ProcessMessages() override { log.push_back("process"); }
  void CancelHint() override { log.push_back("cancel"); }
};

TEST(StatusHint, ShowsANewTextOnceAndClearsWithAnEmptyOne) {
  TStatusHint hint;
  FakeStatus target;
  ShowStatusHint(hint, target, "Вывод 1");
  EXPECT_THAT(target.log, ElementsAre("panel:     Вывод 1", "hint:", "process", "cancel",
                                      "hint:Вывод 1"));
  EXPECT_EQ(hint.LastHint, "Вывод 1");
  target.log.clear();
  ShowStatusHint(hint, target, "Вывод 1");
  EXPECT_TRUE(target.log.empty());
  ShowStatusHint(hint, target, "вывод 1");  // case matters
  EXPECT_FALSE(target.log.empty());
  target.log.clear();
  // Clearing runs the full sequence once, then counts as the last text, so a second empty text
  // does nothing.
  ShowStatusHint(hint, target, "");
  EXPECT_THAT(target.log, ElementsAre("panel:     ", "hint:", "process", "cancel", "hint:"));
  target.log.clear();
  ShowStatusHint(hint, target, "");
  EXPECT_TRUE(target.log.empty());
}

}  // namespace
}  // namespace layout
