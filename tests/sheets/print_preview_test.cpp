// The print preview's arithmetic, as both programs' previews use it.
#include "sheets/print_preview.h"

#include <gtest/gtest.h>

#include "common/numformat.h"

namespace sheets {
namespace {

TEST(PreviewPrintScale, ButtonsStepByAQuarterAndTheBoxShowsWholePercents) {
  TPreviewState s;
  for (int i = 0; i < 3; ++i) PrintScaleUp(s);
  EXPECT_DOUBLE_EQ(s.PrintScale, 1.953125);
  EXPECT_EQ(PercentText(s.PrintScale), "195%");
  TPreviewState t;
  PrintScaleUp(t);
  PrintScaleDown(t);
  EXPECT_DOUBLE_EQ(t.PrintScale, 1.0);
  EXPECT_EQ(PrintScaleText(1.5, '.'), "150%");
}

TEST(PreviewPrintScale, TypedAnswerWithOrWithoutPercentAndRefusedAnswersKeepTheScale) {
  for (const char* answer : {"150", "150%"}) {
    TPreviewState s;
    EXPECT_TRUE(TypePrintScale(s, answer, '.')) << answer;
    EXPECT_DOUBLE_EQ(s.PrintScale, 1.5) << answer;
  }
  TPreviewState c;
  EXPECT_TRUE(TypePrintScale(c, "12,5", ','));
  EXPECT_DOUBLE_EQ(c.PrintScale, 0.125);
  // Nothing the drawing could divide by, and nothing that is no number, gets through.
  for (const char* refused : {"0", "0%", "-50", "", "%", "abc", "150%%", "1e999"}) {
    TPreviewState s;
    s.PrintScale = 0.75;
    EXPECT_FALSE(TypePrintScale(s, refused, '.')) << refused;
    EXPECT_DOUBLE_EQ(s.PrintScale, 0.75) << refused;
  }
}

TEST(PreviewPrintScale, BoxItemsOutsideTheListsChangeNothing) {
  TPreviewState s;
  EXPECT_TRUE(ChoosePrintScale(s, 5));
  EXPECT_DOUBLE_EQ(s.PrintScale, 2.0);
  EXPECT_FALSE(ChoosePrintScale(s, -1));
  EXPECT_FALSE(ChoosePrintScale(s, 8));
  EXPECT_DOUBLE_EQ(s.PrintScale, 2.0);
  EXPECT_TRUE(ChoosePreviewZoom(s, 11));
  EXPECT_DOUBLE_EQ(s.Zoom, 6.0);
  EXPECT_FALSE(ChoosePreviewZoom(s, 12));
  EXPECT_DOUBLE_EQ(s.Zoom, 6.0);
}

// A drag of 100 pixels right and 40 down at a page zoom of 0.5.
TPreviewState Dragged(bool moveMode, double printScale, bool& redrawn) {
  TPreviewState s;
  s.Ready = true;
  s.Zoom = 0.5;
  s.MoveMode = moveMode;
  s.PrintScale = printScale;
  PreviewPress(s, 10, 10);
  bool allowed = true;
  redrawn = PreviewDrag(s, 110, 50, allowed);
  return s;
}

TEST(PreviewDrag, MoveModeShiftsTheDrawingByLessAtALargerPrintScale) {
  bool redrawn = false;
  const TPreviewState one = Dragged(true, 1.0, redrawn);
  EXPECT_TRUE(redrawn);
  EXPECT_EQ(one.PrintOffsetX, -200);
  EXPECT_EQ(one.PrintOffsetY, -80);
  const TPreviewState two = Dragged(true, 2.0, redrawn);
  EXPECT_EQ(two.PrintOffsetX, -100);
  EXPECT_EQ(two.PrintOffsetY, -40);
  EXPECT_EQ(two.CentreX, 0);  // the page stays where it is
  // Pan mode moves the page, whatever the print scale.
  const TPreviewState pan = Dragged(false, 2.0, redrawn);
  EXPECT_EQ(pan.CentreX, -200);
  EXPECT_EQ(pan.CentreY, -80);
  EXPECT_EQ(pan.PrintOffsetX, 0);
}

TEST(PreviewDrag, ADragDrawsOncePerDrawingTickAndAlwaysOnRelease) {
  TPreviewState s;
  s.Ready = true;
  s.MoveMode = true;
  bool allowed = true;
  PreviewPress(s, 0, 0);
  EXPECT_TRUE(PreviewDrag(s, 5, 0, allowed));
  EXPECT_FALSE(allowed);  // used up
  EXPECT_FALSE(PreviewDrag(s, 9, 0, allowed));
  EXPECT_EQ(s.PrintOffsetX, -9);  // the position follows even without a drawing
  allowed = true;  // the next tick
  EXPECT_TRUE(PreviewDrag(s, 12, 0, allowed));
  EXPECT_TRUE(PreviewRelease(s));
  EXPECT_FALSE(PreviewRelease(s));
  EXPECT_FALSE(PreviewDrag(s, 20, 0, allowed));  // no longer dragging
  EXPECT_EQ(s.PrintOffsetX, -12);
  TPreviewState notReady;
  PreviewPress(notReady, 0, 0);
  allowed = true;
  EXPECT_FALSE(PreviewDrag(notReady, 10, 0, allowed));
  EXPECT_TRUE(allowed);
}

TEST(PreviewShowAndClose, ClosingGivesBackTheSheetAndTheScale) {
  TPreviewState s;
  s.PrintScale = 3.0;
  s.PrintOffsetX = 7;
  PreviewShow(s, 1);
  EXPECT_DOUBLE_EQ(s.PrintScale, 1.0);
  EXPECT_EQ(s.PrintOffsetX, 0);
  EXPECT_FALSE(s.MoveMode);
  // The sheet lies on the printer's paper; the user chooses a scale.
  s.PaperWidth = 600, s.PaperHeight = 800;
  PreviewFit(s, 400, 300);
  EXPECT_TRUE(s.Ready);
  EXPECT_DOUBLE_EQ(s.Zoom, 300.0 / 800);
  PrintScaleUp(s);
  s.PrintOffsetY = 5;
  EXPECT_EQ(PreviewClose(s), 1);
  EXPECT_DOUBLE_EQ(s.PrintScale, 1.0);
  EXPECT_EQ(s.PrintOffsetY, 0);
  EXPECT_FALSE(s.Ready);
}

TEST(PreviewShowAndClose, AnEmptyPageFitsAtOneToOne) {
  TPreviewState s;
  PreviewFit(s, 400, 300);
  EXPECT_DOUBLE_EQ(s.Zoom, 1.0);
}

}  // namespace
}  // namespace sheets
