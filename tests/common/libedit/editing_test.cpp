#include "common/libedit/editing.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace libedit {
namespace {

TEST(LibraryEditing, StatusCoordinatesAndGestureThresholds) {
  EXPECT_EQ(StatusCoordinate(3.0, 3.0, '.'), "1");
  EXPECT_EQ(StatusCoordinate(-7.62, 7.62, ','), "-1");
  EXPECT_EQ(StatusCoordinate(1.0, 3.0, ','), "0,33");
  EXPECT_EQ(StatusCoordinate(5.0, 0.0, '.'), "5") << "no unit factor: internal units";
  // A release counts only beyond the distance, in X or in Y; exactly at it is not enough.
  EXPECT_FALSE(MovedBeyond({0, 0}, 1.0, 0.5, 1.0));
  EXPECT_TRUE(MovedBeyond({0, 0}, 1.01, 0.0, 1.0));
  EXPECT_TRUE(MovedBeyond({0, 0}, 0.0, -3.5, 3.0));
}

TEST(LibraryEditing, TheInvertedFrameLeavesThePenAsItWas) {
  platform::RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 100, 100);
  v.Scale = 2.0;
  DrawInvertedFrame(v, {0, 0}, {10, 5});
  ASSERT_FALSE(canvas.calls.empty());
  for (const platform::CanvasCall& c : canvas.calls) {
    EXPECT_EQ(c.pen.mode, platform::PenMode::Not);
    EXPECT_EQ(c.pen.width, 1);
  }
  EXPECT_EQ(canvas.pen.mode, platform::PenMode::Copy);
  TView none;
  DrawInvertedFrame(none, {0, 0}, {1, 1});  // no canvas yet: nothing
}

}  // namespace
}  // namespace libedit
