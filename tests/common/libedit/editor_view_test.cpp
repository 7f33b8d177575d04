#include "common/libedit/editor_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/view/zoom.h"

namespace libedit {
namespace {

struct Recorder : TZoomControls {
  const TEditorViewState* state = nullptr;
  int scaleSyncs = 0;
  std::vector<bool> undoStates;
  void SyncScaleControls() override { ++scaleSyncs; }
  void ShowScrollBars() override {}
  void ShowZoomUndo() override { undoStates.push_back(state->ZoomUndoEnabled); }
};

struct Fixture {
  TEditorViewState s;
  Recorder controls;
  Fixture() {
    s.View.Scale = 2.0;
    s.ImageWidth = 800;
    s.ImageHeight = 600;
    controls.state = &s;
    s.Controls = &controls;
  }
};

TEST(LibraryEditorZoom, TheSixthChangePushesOutTheOldestAndUndoingAllDisablesTheButton) {
  Fixture f;
  for (int i = 0; i < 6; ++i) ZoomToScale(f.s, kZoomPresets[static_cast<std::size_t>(i)]);
  EXPECT_TRUE(f.s.ZoomUndoEnabled);
  // Five steps back give the scales before changes 6, 5, 4, 3, 2; the first one is gone.
  const std::vector<double> expected{1.5, 1.0, 0.75, 0.5, 0.25};
  for (double scale : expected) {
    ASSERT_TRUE(f.s.ZoomUndoEnabled);
    PopZoomHistory(f.s);
    EXPECT_DOUBLE_EQ(f.s.View.Scale, scale);
  }
  EXPECT_FALSE(f.s.ZoomUndoEnabled);
  EXPECT_FALSE(f.controls.undoStates.back());
  // A press on the disabled button would change nothing.
  PopZoomHistory(f.s);
  EXPECT_DOUBLE_EQ(f.s.View.Scale, 0.25);
}

// The wheel's notches: whole ones of 120 taken at once, small steps gathered until they make one,
// and a turn back dropping what the other way had gathered.
TEST(WheelNotches, GatherSmallStepsAndDropThemOnATurnBack) {
  struct Case {
    std::vector<int> deltas;
    std::vector<int> notches;
  };
  const Case cases[] = {
      {{120, -360}, {1, -3}},
      {{40, 40, 40, 40}, {0, 0, 1, 0}},
      {{90, -30, 90}, {0, 0, 0}},  // the turn back dropped the first 90
      {{-100, -100, 80}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    view::TWheelNotches w;
    std::vector<int> got;
    for (int d : c.deltas) got.push_back(w.Take(d, false, false).Notches);
    EXPECT_EQ(got, c.notches);
  }
  view::TWheelNotches w;
  const view::TWheelTurn zoom = w.Take(120, true, true);
  EXPECT_TRUE(zoom.Zoom);
  EXPECT_FALSE(zoom.Across) << "Ctrl zooms whatever Shift says";
  EXPECT_TRUE(w.Take(120, false, true).Across);
}

// Ctrl and the wheel: the zoom keys' steps, the point under the pointer kept in place within the
// rounding of the centre, and the scale within the view's limits.
TEST(LibraryEditorZoom, WheelZoomKeepsThePointUnderThePointer) {
  Fixture f;
  f.s.View.OriginX = 30;
  f.s.View.OriginY = -20;
  const double px = 130, py = 55;  // world point under pixel (600, 450)
  auto pixelX = [&] { return (px - f.s.View.OriginX) * f.s.View.Scale + 400; };
  auto pixelY = [&] { return (py - f.s.View.OriginY) * f.s.View.Scale + 300; };
  ASSERT_DOUBLE_EQ(pixelX(), 600);
  for (int notches : {1, 3, -2, -5}) {
    const double before = f.s.View.Scale;
    ZoomAtPoint(f.s, notches, px, py);
    EXPECT_DOUBLE_EQ(f.s.View.Scale, view::WheelZoomScale(before, notches));
    EXPECT_NEAR(pixelX(), 600, f.s.View.Scale * 0.5 + 1e-9) << notches;
    EXPECT_NEAR(pixelY(), 450, f.s.View.Scale * 0.5 + 1e-9) << notches;
  }
  EXPECT_TRUE(f.s.ZoomUndoEnabled);
  EXPECT_DOUBLE_EQ(view::WheelZoomScale(900, 1), view::kMaxViewScale);
  EXPECT_DOUBLE_EQ(view::WheelZoomScale(0.0011, -1), view::kMinViewScale);
}

TEST(LibraryEditorZoom, KeyZoomStaysWithinTheViewLimits) {
  Fixture f;
  ZoomByFactor(f.s, 1.25);
  EXPECT_DOUBLE_EQ(f.s.View.Scale, 2.5);
  EXPECT_TRUE(f.s.ZoomUndoEnabled);
  EXPECT_TRUE(f.s.RedrawNeeded);
  for (int i = 0; i < 100; ++i) ZoomByFactor(f.s, 1.25);
  EXPECT_DOUBLE_EQ(f.s.View.Scale, view::kMaxViewScale);
  for (int i = 0; i < 200; ++i) ZoomByFactor(f.s, 0.8);
  EXPECT_DOUBLE_EQ(f.s.View.Scale, view::kMinViewScale);
}

TEST(LibraryEditorZoom, HistoryRestoresTheCentreWithTheScale) {
  Fixture f;
  SetViewCentre(f.s, 120.0, -40.0);
  ZoomToRect(f.s, 0.0, 0.0, 100.0, 50.0);
  EXPECT_EQ(f.s.View.OriginX, 50.0);
  EXPECT_EQ(f.s.View.OriginY, 25.0);
  EXPECT_EQ(f.s.ScrollBar1.Position, 5);
  PopZoomHistory(f.s);
  EXPECT_DOUBLE_EQ(f.s.View.Scale, 2.0);
  EXPECT_EQ(f.s.View.OriginX, 120.0);
  EXPECT_EQ(f.s.View.OriginY, -40.0);
}

TEST(LibraryEditorZoom, FitToRectangle) {
  struct Case {
    double x1, y1, x2, y2;
    double scale;
  } cases[] = {
      {0, 0, 100, 10, 8.0},      // the width fills more of the image: 800 / 100
      {0, 0, 10, 100, 6.0},      // the height does: 600 / 100
      {0, 0, 20, 20, 25.0},      // 800 / 20 = 40, held at 25
      {0, 0, 31, 23, 25.0},      // both sides below the image / 25
      {5, 5, 5, 5, 25.0},        // no extent at all: no division by zero
  };
  for (const Case& c : cases) {
    Fixture f;
    ZoomToRect(f.s, c.x1, c.y1, c.x2, c.y2);
    EXPECT_DOUBLE_EQ(f.s.View.Scale, c.scale) << c.x2 << " x " << c.y2;
  }
  // An image without pixels yet gives the largest fit, not NaN.
  EXPECT_DOUBLE_EQ(view::FitRectScale(0, 0, 10, 10, 0, 0), view::kMaxFitScale);
}

TEST(LibraryEditorZoom, TheCentreStaysWithinTheScrollBars) {
  Fixture f;
  SetViewCentre(f.s, 5000.0, -1e300);
  EXPECT_EQ(f.s.View.OriginX, 1000.0);
  EXPECT_EQ(f.s.View.OriginY, -1000.0);
  EXPECT_EQ(f.s.ScrollBar1.Position, 100);
  EXPECT_EQ(f.s.ScrollBar2.Position, -100);
  ScrollBarChanged(f.s, 2, 7);
  EXPECT_EQ(f.s.View.OriginY, 70.0);
  EXPECT_TRUE(f.s.RedrawNeeded);
}

TEST(LibraryEditorZoom, TypedPercentage) {
  struct Case {
    const char* answer;
    bool applied;
    double scale;
  } cases[] = {
      {"150%", true, 1.5},
      {"150", true, 1.5},
      {"200%", true, 2.0},  // the default text given back by Cancel
      {"12,5", true, 0.125},
      {"0", true, view::kMinViewScale},     // zero would stop the grid: the smallest scale
      {"-50%", true, view::kMinViewScale},
      {"abc", false, 2.0},
      {"%", false, 2.0},
  };
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(ZoomToTypedPercent(f.s, c.answer, ','), c.applied) << c.answer;
    EXPECT_DOUBLE_EQ(f.s.View.Scale, c.scale) << c.answer;
  }
  // Cancel gives back round(scale x 100) "%": the scale becomes a whole percentage.
  Fixture f;
  f.s.View.Scale = 1.234567;
  ZoomToTypedPercent(f.s, ScalePercentText(f.s.View.Scale), '.');
  EXPECT_DOUBLE_EQ(f.s.View.Scale, 1.23);
}

TEST(LibraryEditorZoom, ScaleTextsAndPresets) {
  EXPECT_EQ(ScalePercentText(2.0), "200%");
  EXPECT_EQ(ScalePercentText(0.125), "12%");  // halves to even
  EXPECT_EQ(ScalePresetIndex(0.25), 0);
  EXPECT_EQ(ScalePresetIndex(1.504), 4);
  EXPECT_EQ(ScalePresetIndex(1.6), -1);
  EXPECT_EQ(ScalePresetIndex(1e300), -1);
}

TEST(LibraryEditorRepaint, TheTickOpensTheGateAndTakesTheRedrawFlag) {
  TEditorViewState s;
  s.RedrawNeeded = false;
  EXPECT_FALSE(s.RepaintGate);
  EXPECT_FALSE(DrawTick(s));
  EXPECT_TRUE(s.RepaintGate);
  s.RedrawNeeded = true;
  EXPECT_TRUE(DrawTick(s));
  EXPECT_FALSE(s.RedrawNeeded);
}

TEST(LibraryEditorGrid, StepTextsAndTheCheckedStandard) {
  EXPECT_EQ(GridStepText(3.81, 76.2, "in", '.'), "0.05 in");
  EXPECT_EQ(GridStepText(0.507, 76.2, "in", '.'), "0.007 in");  // three decimals for inches
  EXPECT_EQ(GridStepText(0.507, 3.0, "mm", ','), "0,17 mm");    // two for the others
  EXPECT_EQ(GridStepText(3.81, 0.0762, "mil", '.'), "50 mil");
  const std::array<double, 8> standards{0.507, 0.954, 1.905, 3.81, 7.62, 11.43, 15.24, 22.86};
  EXPECT_EQ(CheckedGridStandard(standards, 3.815), 3);
  EXPECT_EQ(CheckedGridStandard(standards, 3.83), -1);
  EXPECT_EQ(CheckedGridStandard(standards, 22.86), 7);
}

}  // namespace
}  // namespace libedit
