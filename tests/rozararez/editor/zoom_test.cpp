// The zoom commands of the schematic main view: limits, the history and the typed percentage.
#include <gtest/gtest.h>

#include "rozararez/editor/zoom.h"

namespace rozararez {
namespace {

// Each test gets a fresh view and an empty history, as gtest builds a new fixture object per test.
class Zoom : public ::testing::Test {
 protected:
  void SetUp() override {
    // Half of an 800 x 600 image; the rectangle test's expected scales rest on these two values.
    v_.MainView.CentreX = 400;
    v_.MainView.CentreY = 300;
    // One bar position stands for 10 units of the centre, so a range of -1000 to 1000 lets the
    // centre reach 10000 either way.
    v_.ScrollBar1 = {-1000, 1000, 0};
    v_.ScrollBar2 = {-1000, 1000, 0};
  }
  TSchViewState v_;
  TZoomHistory h_{};
};

TEST_F(Zoom, InAndOutStayWithinTheLimits) {
  v_.MainView.Scale = 2.0;
  for (int i = 0; i < 12; ++i) ZoomIn(v_, h_, std::nullopt);
  EXPECT_NEAR(v_.MainView.Scale, 2.0 * std::pow(1.25, 12), 1e-9);
  // A step multiplies by 1.25, and 900 * 1.25 = 1125 would pass the upper limit, so the scale
  // stops at 1000.
  v_.MainView.Scale = 900.0;
  ZoomIn(v_, h_, std::nullopt);
  EXPECT_DOUBLE_EQ(v_.MainView.Scale, 1000.0);
  v_.MainView.Scale = 0.0011;
  ZoomOut(v_, h_);
  EXPECT_DOUBLE_EQ(v_.MainView.Scale, 0.001);
}

TEST_F(Zoom, InKeepsThePointerPointAndMovesNoCentreWithoutIt) {
  v_.MainView.Scale = 1.0;
  v_.MainView.OriginX = 100;
  v_.MainView.OriginY = -40;
  ZoomIn(v_, h_, std::nullopt);
  EXPECT_DOUBLE_EQ(v_.MainView.OriginX, 100);
  EXPECT_DOUBLE_EQ(v_.MainView.OriginY, -40);
  // k = 0.25: the centre moves a quarter of the way to the pointer.
  ZoomIn(v_, h_, TDPoint{500, 360});
  // From 100 towards 500: 100 + 0.25 * 400 = 200; vertically -40 + 0.25 * 400 = 60. The bars
  // follow at a tenth, 20 and 6.
  EXPECT_DOUBLE_EQ(v_.MainView.OriginX, 200);
  EXPECT_DOUBLE_EQ(v_.MainView.OriginY, 60);
  EXPECT_EQ(v_.ScrollBar1.Position, 20);
  EXPECT_EQ(v_.ScrollBar2.Position, 6);
}

// The history holds five entries, so the sixth push drops the oldest, the one with scale 1.0 and
// centre 0.
TEST_F(Zoom, SixStepsThenSixUndosRestoreFive) {
  std::vector<double> scales;
  v_.MainView.Scale = 1.0;
  for (int i = 0; i < 6; ++i) {
    scales.push_back(v_.MainView.Scale);
    // Set before the zoom, because ZoomIn records the view as it stands before the step: entry i
    // pairs scales[i] with centre i * 10.
    v_.MainView.OriginX = i * 10;
    ZoomIn(v_, h_, std::nullopt);
  }
  for (int i = 5; i >= 1; --i) {
    ASSERT_TRUE(view::ZoomHistoryHasSteps(h_));
    EXPECT_TRUE(PopZoomHistory(v_, h_));
    EXPECT_DOUBLE_EQ(v_.MainView.Scale, scales[static_cast<std::size_t>(i)]);
    EXPECT_DOUBLE_EQ(v_.MainView.OriginX, i * 10);
  }
  EXPECT_FALSE(view::ZoomHistoryHasSteps(h_));  // SBZoomUndo disabled after the fifth
  const double before = v_.MainView.Scale;
  // An empty history reports false and leaves the view at the last restored scale, 1.25.
  EXPECT_FALSE(PopZoomHistory(v_, h_));
  EXPECT_DOUBLE_EQ(v_.MainView.Scale, before);
}

TEST_F(Zoom, TypedPercentage) {
  struct Case {
    const char* answer;
    bool taken;
    double scale;
  };
  // Zero, negative and unreadable answers are refused and keep 2.0, while positive ones out of
  // range are taken and clamped: 1e9 percent is scale 1e7, brought down to 1000.
  const Case cases[] = {
      {"150%", true, 1.5}, {"50", true, 0.5},  {"0", false, 2.0},      {"-20%", false, 2.0},
      {"", false, 2.0},    {"abc", false, 2.0}, {"1e9", true, 1000.0}, {"0.00001", true, 0.001},
  };
  for (const Case& c : cases) {
    v_.MainView.Scale = 2.0;
    // Emptied for each case, otherwise an entry left by an earlier answer would satisfy the
    // history check below.
    h_ = {};
    EXPECT_EQ(TypedZoom(v_, h_, c.answer, '.'), c.taken) << c.answer;
    EXPECT_DOUBLE_EQ(v_.MainView.Scale, c.scale) << c.answer;
    EXPECT_TRUE(view::ZoomHistoryHasSteps(h_)) << c.answer;  // the entry is pushed either way
  }
  EXPECT_EQ(TypedZoomDefault(1.953125), "195%");
}

TEST_F(Zoom, ScaleControlsAndPresets) {
  // 1.953125 is 1.25 cubed, a scale that three steps from 1.0 reach but no preset matches.
  EXPECT_EQ(ScaleControlsOf(1.953125).checkedItem, -1);  // NS_Other
  EXPECT_EQ(ScaleControlsOf(1.953125).text, "195%");
  EXPECT_EQ(ScaleControlsOf(0.75).checkedItem, 2);
  EXPECT_EQ(ScaleControlsOf(0.75).text, "75%");
  ZoomToPreset(v_, h_, 7);
  EXPECT_DOUBLE_EQ(v_.MainView.Scale, 4.0);
  ZoomToPreset(v_, h_, -1);  // no item: unchanged
  EXPECT_DOUBLE_EQ(v_.MainView.Scale, 4.0);
}

TEST_F(Zoom, RectFillsTheImageAndCentres) {
  ZoomToRect(v_, h_, 0, 0, 100, 20);  // wider than the 800 x 600 image is
  // The smaller ratio wins so the whole rectangle fits: 800 / 100 = 8 against 600 / 20 = 30.
  EXPECT_DOUBLE_EQ(v_.MainView.Scale, 8.0);
  EXPECT_DOUBLE_EQ(v_.MainView.OriginX, 50);
  EXPECT_DOUBLE_EQ(v_.MainView.OriginY, 10);
  ZoomToRect(v_, h_, 0, 0, 1, 1);
  // Fitting one unit would need 600, but this command stops at 25, well below the stepwise limit
  // of 1000.
  EXPECT_DOUBLE_EQ(v_.MainView.Scale, 25.0);
  ZoomToRect(v_, h_, 0, 0, 1e9, 0);  // the centre stays within the bars
  EXPECT_DOUBLE_EQ(v_.MainView.OriginX, 10000);
}

}  // namespace
}  // namespace rozararez
