#include "rozararez/view/grid.h"

#include <QImage>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "tests/support/grid_dots.h"

namespace rozararez {
namespace {

using vqtest::Cross;
using vqtest::Dots;
using vqtest::WhiteImage;

Dots Recorded(const platform::RecordingCanvas& canvas) {
  Dots d;
  for (const auto& call : canvas.CallsOf("SetPixel")) {
    EXPECT_EQ(call.args[2], static_cast<int>(common::clBlack));
    d.insert({call.args[0], call.args[1]});
  }
  return d;
}

TView MainViewOn(platform::Canvas& canvas, double scale, int cx, int cy, int sx, int sy) {
  TView v;
  v.Canvas = &canvas;
  v.Scale = scale;
  v.CentreX = cx;
  v.CentreY = cy;
  v.OriginX = sx;
  v.OriginY = sy;
  return v;
}

struct PitchCase {
  double step;  // at scale 2, so the raw pitch is twice the step
  double rawPitch;
  std::vector<int> cols, rows;
};

// Below 10 pixels the pitch becomes pitch x round(7 / pitch). Along a row each dot advances by
// the rounded difference to the accumulated position; rows are each position rounded, so at
// 7.5 px the two differ at 22.5 (23 along, 22 down).
const PitchCase kPitchCases[] = {
    {1.25, 2.5, {0, 8, 15, 23, 30, 38}, {0, 8, 15, 22, 30, 38}},  // 7.5
    {2.0, 4.0, {0, 8, 16, 24, 32}, {0, 8, 16, 24, 32}},           // 8
    {0.5, 1.0, {0, 7, 14, 21, 28, 35}, {0, 7, 14, 21, 28, 35}},   // 7
    {4.5, 9.0, {0, 9, 18, 27, 36}, {0, 9, 18, 27, 36}},           // 9 stays
    {6.0, 12.0, {0, 12, 24, 36}, {0, 12, 24, 36}},                 // 12 stays
};

TEST(GridDraw, PitchIsWidenedToAboutSevenPixelsBelowTen) {
  for (const auto& c : kPitchCases) {
    platform::RecordingCanvas canvas(40, 40);
    TSnapGrid grid;
    GridCreate(grid, MainViewOn(canvas, 2.0, 0, 0, 0, 0), c.step);
    EXPECT_EQ(Recorded(canvas), Cross(c.cols, c.rows)) << c.rawPitch << " px";
  }
}

TEST(GridDraw, DotsGoIntoTheBitmapOnGridPointsAndNowhereElse) {
  // Step 3.81 at scale 2 (7.62 px), centre (20, 10), scroll (5, -3): the first grid line left
  // of the image is -3.81 (pixel 2.38), the first above is -7.62 (pixel 0.76).
  const Dots expected = Cross({2, 10, 18, 25, 33}, {1, 8, 16});
  QImage img = WhiteImage(40, 20);
  {
    platform::QtCanvas canvas(img);
    TSnapGrid grid;
    GridCreate(grid, MainViewOn(canvas, 2.0, 20, 10, 5, -3), 3.81);
    canvas.End();
  }
  Dots black;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (p == qRgb(0, 0, 0))
        black.insert({x, y});
      else
        EXPECT_EQ(p, qRgb(255, 255, 255)) << x << "," << y;
    }
  EXPECT_EQ(black, expected);

  // A canvas without rows gets the same dots pixel by pixel.
  platform::RecordingCanvas rec(40, 20);
  TSnapGrid grid;
  GridCreate(grid, MainViewOn(rec, 2.0, 20, 10, 5, -3), 3.81);
  EXPECT_EQ(Recorded(rec), expected);
}

TEST(GridDraw, CreateKeepsViewAndStepHideStopsTheDots) {
  platform::RecordingCanvas canvas(30, 30);
  const TView v = MainViewOn(canvas, 2.0, 15, 15, 7, 8);
  TSnapGrid grid;
  GridCreate(grid, v, 5.0);
  EXPECT_TRUE(grid.Enabled);
  EXPECT_EQ(grid.Step, 5.0);
  EXPECT_EQ(grid.View.OriginX, 7);
  EXPECT_EQ(grid.View.Canvas, &canvas);
  EXPECT_FALSE(canvas.calls.empty());

  GridHide(grid);
  EXPECT_FALSE(grid.Enabled);
  EXPECT_EQ(grid.Step, 5.0);
  canvas.Clear();
  GridDraw(grid, v);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST(GridSteps, AStepOfZeroOrBelowIsNeverDividedBy) {
  // Snapping first stores 0.01.
  for (double step : {0.0, -2.0}) {
    TSnapGrid grid;
    grid.Step = step;
    EXPECT_DOUBLE_EQ(GridSnap(grid, 0.123), 0.12);
    EXPECT_EQ(grid.Step, 0.01);
  }
  // Drawing first stores 0.1 (0.2 px at scale 2, widened to 35 x 0.2 = 7 px), and snapping then
  // uses it.
  for (double step : {0.0, -2.0}) {
    platform::RecordingCanvas canvas(15, 15);
    TSnapGrid grid;
    grid.Enabled = true;
    grid.Step = step;
    GridDraw(grid, MainViewOn(canvas, 2.0, 0, 0, 0, 0));
    EXPECT_EQ(grid.Step, 0.1);
    EXPECT_EQ(Recorded(canvas), Cross({0, 7, 14}, {0, 7, 14}));
    EXPECT_DOUBLE_EQ(GridSnap(grid, 0.123), 0.1);
  }
}

TEST(GridSteps, SnapGoesToTheNearestMultipleHalvesToEven) {
  struct Case { double step, v, snapped; };
  const Case cases[] = {{3.81, 5.0, 3.81}, {3.81, -5.8, -7.62}, {2.0, 3.0, 4.0},
                        {2.0, 5.0, 4.0}, {2.0, -1.0, 0.0}, {0.5, 0.74, 0.5}};
  for (const auto& c : cases) {
    TSnapGrid grid;
    grid.Step = c.step;
    EXPECT_DOUBLE_EQ(GridSnap(grid, c.v), c.snapped) << c.step << " " << c.v;
  }
}

// The dots against the drawing steps written out one by one, over the zooms, the grid steps of
// the three units, scrolls on and off the grid and odd and even centres: the first column and
// row from the snapped edge of the view, a pitch below 10 pixels widened to a whole multiple near
// 7, each dot along a row one rounded pitch on from the last, each row its own rounded position.
TEST(GridDraw, DotsFollowTheDrawingStepsAtEveryZoomStepAndScroll) {
  const auto half = [](double v) { return static_cast<int>(std::nearbyint(v)); };  // ties to even
  const auto expected = [&](double step, double scale, int cx, int cy, int sx, int sy, int w,
                            int h) {
    double p = step * scale;
    if (p < 10) p *= half(7 / p);
    const auto first = [&](int scroll, int centre) {
      const double g = half((scroll - centre / scale) / step) * step;
      double d = (g - scroll) * scale + centre;
      if (d < 0) d += p;
      return d;
    };
    Dots d;
    const double x0 = first(sx, cx);
    for (double y = first(sy, cy); half(y) < h; y += p) {
      double x = x0;
      for (int col = half(x0); col < w;) {
        d.insert({col, half(y)});
        x += p;
        col += half(x - col);
      }
    }
    return d;
  };
  const double scales[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 8.0};
  // 1.27 mm, 1 mm, 0.5 mm; 50, 25 and 5 mil; 0.1 and 0.05 in.
  const double steps[] = {3.81, 3.0, 1.5, 3.81, 1.905, 0.381, 7.62, 3.81};
  const int scrolls[][2] = {{0, 0}, {13, -7}, {-101, 55}};
  const int centres[][2] = {{60, 40}, {61, 39}};
  for (double scale : scales)
    for (double step : steps)
      for (const auto& s : scrolls)
        for (const auto& c : centres) {
          platform::RecordingCanvas canvas(2 * c[0] + 1, 2 * c[1]);
          TSnapGrid grid;
          GridCreate(grid, MainViewOn(canvas, scale, c[0], c[1], s[0], s[1]), step);
          EXPECT_EQ(Recorded(canvas),
                    expected(step, scale, c[0], c[1], s[0], s[1], 2 * c[0] + 1, 2 * c[1]))
              << "scale " << scale << " step " << step << " scroll " << s[0] << "," << s[1]
              << " centre " << c[0];
        }
}

TEST(GridDraw, AScaleOfZeroDrawsNothingAndReturns) {
  platform::RecordingCanvas canvas(20, 20);
  TSnapGrid grid;
  GridCreate(grid, MainViewOn(canvas, 0.0, 10, 10, 0, 0), 3.81);
  EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
}  // namespace rozararez
