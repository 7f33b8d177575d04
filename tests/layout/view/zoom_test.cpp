/*
 * Drives zooming, its undo history and the scroll bars on a 1000 x 500 view and checks the state
 * they leave behind. A zoom saves the current scale and centre in the history, changes the view,
 * brings the controls and bars into line and asks for a redraw; nothing is painted at once. The
 * view centre and the bar positions describe the same place at ten world units per bar step, so a
 * change to either has to carry over to the other.
 */
#include "layout/view/zoom.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/rounding.h"
#include "layout/view/grid.h"
#include "platform/recording_canvas.h"

namespace layout {
namespace {

// Counts the notifications instead of touching real controls. ShowZoomUndo stores the flag as it
// stands during the call, so the flag must be updated before the notification for the last entry
// to be right.
struct FakeControls : TViewControls {
  const TMainViewState* state = nullptr;
  int scaleSyncs = 0;
  int barWrites = 0;
  std::vector<bool> undoStates;
  void SyncScaleControls() override { ++scaleSyncs; }
  void ShowScrollBars() override { ++barWrites; }
  void ShowZoomUndo() override { undoStates.push_back(state->ZoomUndoEnabled); }
};

struct ZoomFixture {
  platform::RecordingCanvas canvas{1000, 500};
  TMainViewState s;
  FakeControls controls;
  // The scale is set after ViewCreate, which would reset it to 1. The state keeps pointers to this
  // fixture's canvas and controls, so the fixture must not be copied.
  ZoomFixture() {
    ViewCreate(s.MainView, &canvas, 1000, 500);
    s.MainView.Scale = 2.0;
    controls.state = &s;
    s.Controls = &controls;
  }
};

TEST(ZoomHistory, FiveSlotsRestoreTheLatestStatesInReverseOrder) {
  ZoomFixture f;
  EXPECT_FALSE(f.s.ZoomUndoEnabled);
  // Six zooms, each from a distinct state.
  std::vector<std::pair<double, int>> before;
  // The history holds five states, so the sixth zoom pushes out the one saved at i = 0. That is
  // why the restoring loop below ends at 1.
  for (int i = 0; i < 6; ++i) {
    f.s.MainView.OriginX = i * 10;
    before.push_back({f.s.MainView.Scale, f.s.MainView.OriginX});
    ZoomIn(f.s, false, 0, 0);
  }
  EXPECT_TRUE(f.s.ZoomUndoEnabled);
  for (int i = 5; i >= 1; --i) {
    ASSERT_TRUE(f.s.ZoomUndoEnabled) << i;
    // Cleared in each round so that every restore has to raise the flag itself, not inherit it
    // from the zooms.
    f.s.Flags.RedrawNeeded = false;
    PopZoomHistory(f.s);
    EXPECT_EQ(f.s.MainView.Scale, before[i].first) << i;
    EXPECT_EQ(f.s.MainView.OriginX, before[i].second) << i;
    EXPECT_EQ(f.s.ScrollBar1.Position, before[i].second / 10);
    EXPECT_TRUE(f.s.Flags.RedrawNeeded);
  }
  // The oldest state fell out; the button is off after the fifth restore.
  EXPECT_FALSE(f.s.ZoomUndoEnabled);
  EXPECT_FALSE(f.controls.undoStates.back());
  // A negative scale marks an empty slot, which a real scale cannot be mistaken for, as zooming
  // keeps it at 0.001 or more.
  for (const auto& slot : f.s.ZoomHistory) EXPECT_LT(slot.Scale, 0.0);
  // A press that cannot happen changes nothing.
  const double scale = f.s.MainView.Scale;
  PopZoomHistory(f.s);
  EXPECT_EQ(f.s.MainView.Scale, scale);
}

TEST(ZoomHistory, PopKeepsTheCentreOfTheSlotThatBecameEmpty) {
  ZoomFixture f;
  f.s.MainView.OriginX = 30;
  f.s.MainView.OriginY = -40;
  PushZoomHistory(f.s);
  PushZoomHistory(f.s);
  // The newest state sits in slot 4. Two pushes fill slots 3 and 4; one pop uses slot 4 and moves
  // the other state up into it, so undo stays available.
  PopZoomHistory(f.s);
  EXPECT_EQ(f.s.ZoomHistory[0].Scale, -1.0);
  EXPECT_TRUE(f.s.ZoomUndoEnabled);
  EXPECT_EQ(f.s.ZoomHistory[4].CentreY, -40);
}

TEST(ZoomLimits, ZoomInOutAndTypedPercentagesStayWithinLimits) {
  struct Case {
    double from;
    char op;  // '+' in, '-' out, '%' typed percentage, '=' preset
    double arg;
    double to;
  };
  // Zooming in multiplies by 1.25 and out by 0.8, and the result is held between 0.001 and 1000:
  // 900 * 1.25 = 1125 becomes 1000. A typed percentage is divided by 100 first, so 0.05 gives
  // 0.0005 and is raised to 0.001.
  const Case cases[] = {
      {2.0, '+', 0, 2.5},       {900, '+', 0, 1000},      {1000, '+', 0, 1000},
      {2.0, '-', 0, 1.6},       {0.0011, '-', 0, 0.001},  {0.001, '-', 0, 0.001},
      {2.0, '%', 150, 1.5},     {2.0, '%', 0, 0.001},     {2.0, '%', -50, 0.001},
      {2.0, '%', 1e9, 1000},    {2.0, '%', 0.05, 0.001},  {2.0, '=', 0.25, 0.25},
  };
  for (const auto& c : cases) {
    ZoomFixture f;
    f.s.MainView.Scale = c.from;
    switch (c.op) {
      case '+': ZoomIn(f.s, false, 0, 0); break;
      case '-': ZoomOut(f.s); break;
      case '%': ZoomToPercent(f.s, c.arg); break;
      default: ZoomToScale(f.s, c.arg); break;
    }
    EXPECT_DOUBLE_EQ(f.s.MainView.Scale, c.to) << c.from << ' ' << c.op << ' ' << c.arg;
    // The old scale is saved even when the limit leaves it unchanged, as with 1000 zoomed in, so
    // such a press also uses up a history slot.
    EXPECT_EQ(f.s.ZoomHistory[4].Scale, c.from);
    EXPECT_EQ(f.controls.scaleSyncs, 1);
    EXPECT_TRUE(f.s.Flags.RedrawNeeded);
  }
}

TEST(ZoomLimits, GridOfATypedZeroZoomFinishes) {
  ZoomFixture f;
  ZoomToPercent(f.s, 0);
  TSnapGrid grid;
  GridCreate(grid, f.s.MainView, 3.81);  // would never end at scale 0
  EXPECT_FALSE(f.canvas.CallsOf("SetPixel").empty());
}

TEST(ZoomIn, CentreMovesTowardsThePointerAndIsClampedToTheScrollRange) {
  ZoomFixture f;
  f.s.MainView.OriginX = 100;
  f.s.MainView.OriginY = 0;
  // The centre moves a quarter of the way to the pointer and is then rounded to whole units: 100 +
  // (200 - 100) / 4 = 125, and -10.25 becomes -10.
  ZoomIn(f.s, true, 200, -41);  // factor 0.25: 100 + 25, 0 - 10.25
  EXPECT_EQ(f.s.MainView.OriginX, 125);
  EXPECT_EQ(f.s.MainView.OriginY, -10);
  EXPECT_EQ(f.s.ScrollBar1.Position, 12);  // 12.5 to even
  EXPECT_EQ(f.s.ScrollBar2.Position, -1);
  EXPECT_GE(f.controls.barWrites, 1);

  ZoomFixture g;
  g.s.MainView.OriginX = 990;
  // 990 + (5000 - 990) / 4 = 1992.5 is beyond the bar's end of 100 steps, so the centre stops at
  // 1000 and matches the bar.
  ZoomIn(g.s, true, 5000, 0);
  EXPECT_EQ(g.s.MainView.OriginX, 1000);
  EXPECT_EQ(g.s.ScrollBar1.Position, 100);

  ZoomFixture h;  // pointer away from the image: the centre stays
  h.s.MainView.OriginX = 7;
  ZoomIn(h.s, false, 5000, 0);
  EXPECT_EQ(h.s.MainView.OriginX, 7);
}

TEST(ZoomToRect, FitsTheLongerSideAtMost25) {
  struct Case {
    double x1, y1, x2, y2, scale;
    int cx, cy;
  };
  // The scale is the smallest of 1000 / width, 500 / height and 25. For 5 x 40 units that is
  // min(200, 12.5, 25) = 12.5.
  const Case cases[] = {
      {0, 0, 100, 10, 10.0, 50, 5},     // width-bound in 1000 x 500
      {0, 0, 10, 10, 25.0, 5, 5},       // 50 capped
      {10, 10, 0, 0, 25.0, 5, 5},       // dragged the other way
      {0, 0, 100, 100, 5.0, 50, 50},    // height-bound
      {-3, 0, 2, 40, 12.5, 0, 20},      // -0.5 to even
      {5000, 0, 5100, 10, 10.0, 1000, 5},  // centre clamped to the horizontal bar's range
  };
  for (const auto& c : cases) {
    ZoomFixture f;
    ZoomToRect(f.s, c.x1, c.y1, c.x2, c.y2);
    EXPECT_DOUBLE_EQ(f.s.MainView.Scale, c.scale) << c.x1 << "," << c.y1;
    EXPECT_EQ(f.s.MainView.OriginX, c.cx);
    EXPECT_EQ(f.s.MainView.OriginY, c.cy);
    EXPECT_EQ(f.s.ScrollBar1.Position, common::RoundInt(c.cx / 10.0));
    EXPECT_EQ(f.s.ZoomHistory[4].Scale, 2.0);
    EXPECT_EQ(f.controls.scaleSyncs, 1);
  }
}

// Outside auto-scrolling the range stays fixed. While it runs, reaching an end moves that end one
// step further, so the next step has room: -100 makes the minimum -101, and -101 makes it -102.
// The opposite end is left alone.
TEST(Scrolling, BarMovesTheCentreAndWidensWhileAutoScrolling) {
  ZoomFixture f;
  ScrollBarChanged(f.s, 1, 37, false);
  EXPECT_EQ(f.s.MainView.OriginX, 370);
  EXPECT_TRUE(f.s.Flags.RedrawNeeded);
  ScrollBarChanged(f.s, 2, -100, false);
  EXPECT_EQ(f.s.MainView.OriginY, -1000);
  EXPECT_EQ(f.s.ScrollBar2.Min, -100);
  ScrollBarChanged(f.s, 2, -100, true);
  EXPECT_EQ(f.s.ScrollBar2.Min, -101);
  ScrollBarChanged(f.s, 2, -101, true);
  EXPECT_EQ(f.s.ScrollBar2.Min, -102);
  EXPECT_EQ(f.s.MainView.OriginY, -1010);
  ScrollBarChanged(f.s, 1, 100, true);
  EXPECT_EQ(f.s.ScrollBar1.Max, 101);
  EXPECT_EQ(f.s.ScrollBar1.Min, -100);

  f.s.MainView.OriginX = 25;
  f.s.MainView.OriginY = -35;
  // Goes the other way, from centre to bars, and must not change the centre: rounding 25 to step 2
  // loses five units that only the view still holds.
  SyncScrollBars(f.s);
  EXPECT_EQ(f.s.ScrollBar1.Position, 2);   // 2.5 to even
  EXPECT_EQ(f.s.ScrollBar2.Position, -4);  // -3.5 to even
}

}  // namespace
}  // namespace layout
