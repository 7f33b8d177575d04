/*
 * Checks the rounding of positions to the editor grid and the drawing of its dots and axes. Dots
 * are read back from a recording canvas as a set of pixel positions, so the order of drawing does
 * not matter. The step is passed as a variable because the grid functions replace an unusable one
 * in place.
 */
#include "common/libedit/grid.h"

#include <QImage>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "tests/support/grid_dots.h"

namespace libedit {
namespace {

using vqtest::Cross;
using vqtest::Dots;

Dots DotsOf(const platform::RecordingCanvas& c) {
  Dots d;
  for (const auto& call : c.CallsOf("SetPixel")) d.insert({call.args[0], call.args[1]});
  return d;
}

// The set gives the columns in rising order without repeats, which the spacing test needs to
// compare neighbours by index.
std::vector<int> Columns(const Dots& d) {
  std::set<int> s;
  for (const auto& p : d) s.insert(p.first);
  return {s.begin(), s.end()};
}

TEST(EditorGrid, SnapsToLinesOrCellCentres) {
  double step = 2.0;
  EXPECT_EQ(SnapToGrid(2.9, step, false), 2.0);
  EXPECT_EQ(SnapToGrid(3.0, step, false), 4.0);  // nearest(1.5) = 2
  // With centring on, 2.9 lies in the cell from 2 to 4 and goes to its middle.
  EXPECT_EQ(SnapToGrid(2.9, step, true), 3.0);
  step = 0.0;
  // The step of 0 becomes 0.1 first; 0.26 / 0.1 = 2.6 then rounds to 3 steps.
  EXPECT_DOUBLE_EQ(SnapToGrid(0.26, step, false), 0.3);
  EXPECT_EQ(step, 0.1);
}

struct SpacingCase {
  double scale, step, spacing;
};

TEST(EditorGrid, DotsStayAboutSevenPixelsApart) {
  // Spacing is in pixels. At scale 0.5 a step is 1.905 pixels and four of them make 7.62; at 0.25
  // it is 0.9525 pixels and seven are taken, as 7 / 0.9525 = 7.35. Steps already wide enough are
  // kept.
  const SpacingCase cases[] = {{2.0, 3.81, 7.62}, {0.5, 3.81, 7.62}, {0.25, 3.81, 7 * 0.9525},
                               {4.0, 3.81, 15.24}};
  for (const SpacingCase& c : cases) {
    platform::RecordingCanvas canvas(200, 30);
    TView v;
    ViewCreate(v, canvas, 100, 15);
    canvas.Clear();
    v.Scale = c.scale;
    double step = c.step;
    DrawEditorGrid(v, step, false);
    const std::vector<int> cols = Columns(DotsOf(canvas));
    ASSERT_GE(cols.size(), 5u) << c.scale;
    // Every dot is the rounded exact position, so two of them differ by less than a pixel from
    // the exact distance however far apart they are: the error does not add up.
    for (std::size_t i = 1; i < cols.size(); ++i)
      EXPECT_LT(std::abs(cols[i] - cols[0] - i * c.spacing), 1.0) << c.scale << " dot " << i;
  }
}

// Dots are 3.81 * 2 = 7.62 pixels apart: columns at 4.76, 12.38, 20, 27.62 and 35.24, rows at
// 2.38, 10 and 17.62, each rounded on its own.
TEST(EditorGrid, FirstDotIsTheSnappedEdgeAndThePixelsGoIntoTheImage) {
  // Scale 2, step 3.81, 40 x 20: left edge snap(-10) = -11.43 -> -2.86 px, moved in to 4.76;
  // top edge snap(-5) = -3.81 -> 2.38 px.
  const Dots want = Cross({5, 12, 20, 28, 35}, {2, 10, 18});
  platform::RecordingCanvas rec(40, 20);
  TView v;
  ViewCreate(v, rec, 20, 10);
  v.Scale = 2.0;
  double step = 3.81;
  DrawEditorGrid(v, step, false);
  EXPECT_EQ(DotsOf(rec), want);

  QImage img = vqtest::WhiteImage(40, 20);
  platform::QtCanvas canvas(img);
  v.Canvas = &canvas;
  DrawEditorGrid(v, step, false);
  canvas.End();
  // All pixels are compared, so a stray dot fails as well as a lost one.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      ASSERT_EQ(img.pixel(x, y), want.count({x, y}) ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
          << x << "," << y;
}

TEST(EditorGrid, DegenerateStepAndScaleNeitherHangNorDivideByZero) {
  platform::RecordingCanvas canvas(50, 50);
  TView v;
  ViewCreate(v, canvas, 25, 25);
  double step = 0.0;
  DrawEditorGrid(v, step, true);
  EXPECT_EQ(step, 0.1);
  EXPECT_FALSE(DotsOf(canvas).empty());  // 0.1 px widened to 7 px
  // The dots of the first drawing must go, since the last check expects no calls at all from the
  // zero and negative scales.
  canvas.Clear();
  v.Scale = 0.0;
  DrawEditorGrid(v, step, false);
  v.Scale = -2.0;
  DrawEditorGrid(v, step, false);
  DrawEditorAxes(v, common::RGB(0, 0, 255));
  EXPECT_TRUE(canvas.calls.empty());
}

TEST(EditorGrid, AxesCrossTheVisibleArea) {
  platform::RecordingCanvas canvas(200, 100);
  TView v;
  ViewCreate(v, canvas, 100, 50);
  canvas.Clear();
  v.Scale = 2.0;
  // Ten units at scale 2 move the vertical axis 20 pixels left of the centre, from 100 to 80.
  v.OriginX = 10;
  DrawEditorAxes(v, common::RGB(0, 0, 255));
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].args, (std::vector<int>{0, 50, 200, 50}));
  EXPECT_EQ(lines[1].args, (std::vector<int>{80, 0, 80, 100}));
  EXPECT_EQ(lines[0].pen.width, 1);
  EXPECT_EQ(lines[0].pen.color, common::RGB(0, 0, 255));
  // The one-pixel pen of the axes does not stay behind; the width left on the canvas matches scale
  // 2.
  EXPECT_EQ(canvas.pen.width, 2);
}

}  // namespace
}  // namespace libedit
