/*
 * Checks where the grid puts its dots and how coordinates snap to it. Drawing runs twice over the
 * same hand-worked cases: once on a canvas that records calls, once on a real bitmap where
 * untouched pixels count too. Drawing and snapping share the grid's Step, and either may replace a
 * bad one, so the order of the calls matters.
 */
#include "layout/view/grid.h"

#include <QImage>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "tests/support/grid_dots.h"

namespace layout {
namespace {

using vqtest::Cross;
using vqtest::Dots;
using vqtest::WhiteImage;

struct GridCase {
  const char* name;
  double step, scale;
  int ox, oy, width, height;
  std::vector<int> cols, rows;
};

// Worked by hand from the dot rule: spacing Step x Scale, widened to round(7 / d) x d below
// 10 pixels; first dot at the grid point nearest the top-left corner, moved in by one spacing
// when it falls outside.
const GridCase kGridCases[] = {
    {"3.81 at 2: every 7.62 px", 3.81, 2.0, 0, 0, 40, 20, {5, 12, 20, 28, 35}, {2, 10, 18}},
    {"0.5 at 2: every 7th point", 0.5, 2.0, 0, 0, 40, 20, {0, 7, 14, 21, 28, 35}, {0, 7, 14}},
    {"1.4 at 2: round(2.5) = 2", 1.4, 2.0, 0, 0, 40, 20, {0, 6, 12, 17, 23, 28, 34}, {4, 10, 16}},
    {"10 at 1, odd size, off centre", 10.0, 1.0, 3, -4, 25, 15, {10, 20}, {2, 12}},
};

TEST(GridDraw, DotsLieOnGridPointsAtTheWidenedSpacing) {
  for (const auto& c : kGridCases) {
    platform::RecordingCanvas canvas(c.width, c.height);
    TView v(&canvas, c.width, c.height);
    v.Scale = c.scale;
    v.OriginX = c.ox;
    v.OriginY = c.oy;
    TSnapGrid grid;
    GridCreate(grid, v, c.step);
    EXPECT_TRUE(grid.Enabled);
    // Widening affects only the drawing: at 0.5 the dots stand 7 pixels apart, yet Step stays 0.5
    // and snapping keeps the finer points.
    EXPECT_EQ(grid.Step, c.step);
    Dots got;
    for (const auto& call : canvas.CallsOf("SetPixel")) {
      got.insert({call.args[0], call.args[1]});
      EXPECT_EQ(call.args[2], static_cast<int>(common::clBlack));
    }
    // Both sides are collections of positions, so the order in which the dots were written does
    // not matter.
    EXPECT_EQ(got, Cross(c.cols, c.rows)) << c.name;
  }
}

TEST(GridDraw, WritesBlackDotsIntoTheBitmapAndNothingElse) {
  for (const auto& c : kGridCases) {
    QImage img = WhiteImage(c.width, c.height);
    platform::QtCanvas canvas(img);
    TView v(&canvas, c.width, c.height);
    v.Scale = c.scale;
    v.OriginX = c.ox;
    v.OriginY = c.oy;
    TSnapGrid grid;
    GridCreate(grid, v, c.step);
    canvas.End();
    const Dots want = Cross(c.cols, c.rows);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        // Pixels off the grid must still be white, which catches stray marks as well as missing
        // dots. The assertion stops at the first wrong pixel instead of reporting hundreds.
        const QRgb expected = want.count({x, y}) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        ASSERT_EQ(img.pixel(x, y), expected) << c.name << " at " << x << "," << y;
      }
  }
}

TEST(GridDraw, ViewLargerThanTheBitmapWritesOnlyInsideIt) {
  // The view's size is stale after the image shrank: positions follow the view, writes the
  // bitmap.
  QImage img = WhiteImage(30, 12);
  platform::QtCanvas canvas(img);
  TView v(&canvas, 400, 300);
  v.Scale = 1.0;
  TSnapGrid grid;
  GridCreate(grid, v, 10.0);
  canvas.End();
  // x0 = (snap(-200) + 200) + 0 = 0; y0 = (snap(-150) + 150) = 0.
  int black = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == qRgb(0, 0, 0)) {
        ++black;
        EXPECT_EQ(x % 10, 0);
        EXPECT_EQ(y % 10, 0);
      }
  // Columns 0, 10, 20 and rows 0, 10 fit into 30 by 12 pixels. The count is needed because the
  // remainder checks alone would pass on an empty image.
  EXPECT_EQ(black, 3 * 2);
}

// NaN fails every ordered comparison, so a guard that only asks whether the scale is at most zero
// would let it through. The whole call log must be empty, not just its pixel writes.
TEST(GridDraw, ZeroOrInvalidScaleDrawsNothingAndReturns) {
  for (double scale : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
    platform::RecordingCanvas canvas(50, 50);
    TView v(&canvas, 50, 50);
    v.Scale = scale;
    TSnapGrid grid;
    GridCreate(grid, v, 3.81);
    EXPECT_TRUE(canvas.calls.empty()) << scale;
  }
}

TEST(GridDraw, DisabledOrHiddenGridDrawsNothingAndHidingErasesNothing) {
  QImage img = WhiteImage(20, 20);
  platform::QtCanvas canvas(img);
  TView v(&canvas, 20, 20);
  TSnapGrid grid;
  GridDraw(grid, v);  // never created: disabled
  EXPECT_EQ(canvas.GetPixel(10, 10), common::clWhite);
  GridCreate(grid, v, 10.0);
  EXPECT_EQ(canvas.GetPixel(10, 10), common::clBlack);
  // Hiding receives no view to draw on; it clears Enabled, and the dots already in the bitmap
  // stay.
  GridHide(grid);
  EXPECT_FALSE(grid.Enabled);
  EXPECT_EQ(canvas.GetPixel(10, 10), common::clBlack);  // gone only with the next repaint
  // Stands for the repaint: without it the old dot would hide whether the next GridDraw drew
  // anything.
  img.fill(Qt::white);
  GridDraw(grid, v);
  EXPECT_EQ(canvas.GetPixel(10, 10), common::clWhite);
}

TEST(GridSnap, RoundsToTheNearestMultipleHalvesToEven) {
  TSnapGrid grid;
  grid.Step = 2.0;
  const std::pair<double, double> cases[] = {
      {1.0, 0.0}, {3.0, 4.0}, {-1.0, 0.0}, {5.0, 4.0}, {1.1, 2.0}, {-2.9, -2.0}, {-3.1, -4.0},
  };
  for (const auto& [x, snapped] : cases) EXPECT_EQ(GridSnap(grid, x), snapped) << x;
  grid.Step = 3.81;
  EXPECT_DOUBLE_EQ(GridSnap(grid, 10.0), 11.43);
}

TEST(GridSnap, NonPositiveStepBecomesWhicheverRunsFirst) {
  // Snapping first stores 0.01, and the grid is then drawn at 0.01.
  for (double bad : {0.0, -3.0}) {
    TSnapGrid grid;
    grid.Step = bad;
    // 0.123 / 0.01 = 12.3, rounded to 12 steps, gives 0.12; with 0.1 below it is 1.23, so one
    // step.
    EXPECT_DOUBLE_EQ(GridSnap(grid, 0.123), 0.12);
    EXPECT_EQ(grid.Step, 0.01);
  }
  // Drawing first stores 0.1, and snapping then uses 0.1.
  platform::RecordingCanvas canvas(20, 20);
  TView v(&canvas, 20, 20);
  TSnapGrid grid;
  GridCreate(grid, v, 0.0);
  EXPECT_EQ(grid.Step, 0.1);
  EXPECT_DOUBLE_EQ(GridSnap(grid, 0.123), 0.1);
  EXPECT_FALSE(canvas.CallsOf("SetPixel").empty());
}

}  // namespace
}  // namespace layout
