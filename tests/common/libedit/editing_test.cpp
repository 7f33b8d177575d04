#include "common/libedit/editing.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "tests/support/grid_dots.h"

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

TEST(LibraryEditing, TheInvertedFrameLeavesPenAndBrushAsTheyWere) {
  platform::RecordingCanvas canvas;
  TView v;
  ViewCreate(v, canvas, 100, 100);
  v.Scale = 2.0;
  ViewSetColor(v, common::RGB(0, 150, 0));
  canvas.pen.width = 3;
  const platform::Pen pen = canvas.pen;
  const platform::Brush brush = canvas.brush;
  DrawInvertedFrame(v, {0, 0}, {10, 5});
  ASSERT_FALSE(canvas.calls.empty());
  for (const platform::CanvasCall& c : canvas.calls) {
    EXPECT_EQ(c.pen.mode, platform::PenMode::Not);
    EXPECT_EQ(c.pen.width, 1);
  }
  EXPECT_EQ(canvas.pen, pen);
  EXPECT_EQ(canvas.brush, brush);
  TView none;
  DrawInvertedFrame(none, {0, 0}, {1, 1});  // no canvas yet: nothing
}

// A band and a zoom area drawn over a picture are gone after the next repaint: the clear fills
// the whole image again and the filled figures come out filled.
TEST(LibraryEditing, BandsAndZoomAreasLeaveACleanPictureAfterTheNextRepaint) {
  auto paint = [](TView& v) {
    ViewClear(v);
    ViewSetColor(v, common::clBlack);
    ViewScaledPenWidth(v);
    ViewRect(v, -20, -10, 0, 10);
    ViewEllipse(v, 5, -10, 25, 10);
    ViewSetColor(v, common::RGB(0, 150, 0));
    ViewLine(v, -30, 20, 30, 20);
  };
  QImage clean = vqtest::WhiteImage(160, 100);
  QImage used = vqtest::WhiteImage(160, 100);
  {
    platform::QtCanvas a(clean), b(used);
    TView va, vb;
    ViewCreate(va, a, 80, 50);
    ViewCreate(vb, b, 80, 50);
    va.Scale = vb.Scale = 2.0;
    paint(va);
    paint(vb);
    DrawInvertedFrame(vb, {-30, -20}, {10, 15});  // the band
    DrawInvertedFrame(vb, {-5, -5}, {35, 22});    // the zoom area
    paint(vb);
    a.End();
    b.End();
  }
  int differing = 0;
  for (int y = 0; y < clean.height(); ++y)
    for (int x = 0; x < clean.width(); ++x) differing += clean.pixel(x, y) != used.pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(used.pixel(60, 50), qRgb(0, 0, 0)) << "the box is filled";
}

}  // namespace
}  // namespace libedit
