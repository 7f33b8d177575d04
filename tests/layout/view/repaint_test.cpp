#include "layout/view/repaint.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace layout {
namespace {

struct Hooks : TRepaintHooks {
  std::vector<std::string> log;
  platform::Canvas* canvas = nullptr;
  void DrawEntryChain() override {
    log.push_back(canvas->pen.color == common::clBlack && canvas->brush.color == common::clBlack
                      ? "chain(black)"
                      : "chain");
  }
  void DrawBoard() override { log.push_back("board"); }
  void UpdateEditMenuState() override { log.push_back("menu"); }
};

struct RepaintFixture {
  platform::RecordingCanvas canvas{100, 50};
  TMainViewState s;
  Hooks hooks;
  RepaintFixture() {
    ViewCreate(s.MainView, &canvas, 100, 50);
    canvas.Clear();
    hooks.canvas = &canvas;
    s.Flags.StartingUp = false;
  }
  int Clears() const { return static_cast<int>(canvas.CallsOf("Rectangle").size()); }
};

TEST(Repaint, AtMostOneFullRepaintPerTick) {
  RepaintFixture f;
  ClearView(f.s);
  RedrawAll(f.s, f.hooks);  // before any tick: nothing
  EXPECT_EQ(f.Clears(), 0);
  EXPECT_TRUE(f.hooks.log.empty());

  f.s.Flags.RedrawNeeded = true;
  DrawTimerTick(f.s, f.hooks);
  EXPECT_EQ(f.Clears(), 1);
  EXPECT_THAT(f.hooks.log, ::testing::ElementsAre("board", "chain(black)", "menu"));
  EXPECT_FALSE(f.s.Flags.RedrawNeeded);
  EXPECT_FALSE(f.s.Flags.RepaintAllowed);

  // A handler asking for an immediate picture in the same tick gets nothing more.
  ClearView(f.s);
  RedrawAll(f.s, f.hooks);
  EXPECT_EQ(f.Clears(), 1);
  EXPECT_EQ(f.hooks.log.size(), 3u);

  // The next tick without a change only makes the tick available again.
  DrawTimerTick(f.s, f.hooks);
  EXPECT_TRUE(f.s.Flags.RepaintAllowed);
  EXPECT_EQ(f.hooks.log.size(), 3u);
  ClearView(f.s);
  RedrawAll(f.s, f.hooks);
  EXPECT_EQ(f.Clears(), 2);
  EXPECT_EQ(f.hooks.log.size(), 6u);
}

TEST(Repaint, NothingWhileStartingUp) {
  RepaintFixture f;
  f.s.Flags.StartingUp = true;
  f.s.Flags.RedrawNeeded = true;
  DrawTimerTick(f.s, f.hooks);
  EXPECT_FALSE(f.s.Flags.RepaintAllowed);
  EXPECT_TRUE(f.s.Flags.RedrawNeeded);
  EXPECT_TRUE(f.hooks.log.empty());
}

TEST(Repaint, WaitsForTheDrawingAreasImage) {
  // A modal window's event loop can run the drawing timer before the main window was ever
  // shown: the view has no canvas yet, and the repaint waits for one.
  TMainViewState s;
  s.Flags.StartingUp = false;
  s.Flags.RedrawNeeded = true;
  Hooks hooks;
  DrawTimerTick(s, hooks);
  ClearView(s);
  RedrawAll(s, hooks);
  EXPECT_TRUE(hooks.log.empty());
  EXPECT_TRUE(s.Flags.RedrawNeeded);
}

TEST(Repaint, TickSaysWhetherItRepainted) {
  RepaintFixture f;
  EXPECT_FALSE(DrawTimerTick(f.s, f.hooks));
  f.s.Flags.HoverMarkChanged = true;
  EXPECT_TRUE(DrawTimerTick(f.s, f.hooks));
  EXPECT_FALSE(f.s.Flags.HoverMarkChanged);
  f.s.Flags.RedrawNeeded = true;
  EXPECT_TRUE(DrawTimerTick(f.s, f.hooks));
  EXPECT_FALSE(DrawTimerTick(f.s, f.hooks));
  EXPECT_EQ(f.Clears(), 2);
}

TEST(Repaint, ResizeAsksForARepaintOnlyWithACanvas) {
  TMainViewState s;
  ResizeViewBitmap(s, 640, 480);
  EXPECT_EQ(s.MainView.Width, 640);
  EXPECT_EQ(s.MainView.Height, 480);
  EXPECT_FALSE(s.Flags.RedrawNeeded);
  platform::RecordingCanvas canvas;
  s.MainView.Canvas = &canvas;
  ResizeViewBitmap(s, 800, 600);
  EXPECT_TRUE(s.Flags.RedrawNeeded);
  EXPECT_EQ(s.MainView.Options, &s.Options);
}

}  // namespace
}  // namespace layout
