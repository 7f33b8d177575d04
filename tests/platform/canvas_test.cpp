#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"

namespace platform {
namespace {

// Fonts need a GUI application; the tests run on the offscreen platform. It is made on first use
// and destroyed when the tests end: from the exit handlers, after Qt's thread storage is gone,
// its destruction crashes in the font cache.
QGuiApplication* gApp = nullptr;

class GuiApplicationCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    delete gApp;
    gApp = nullptr;
  }
};
const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new GuiApplicationCleanup);

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "test_platform";
  static char* argv[] = {name, nullptr};
  if (gApp == nullptr) gApp = new QGuiApplication(argc, argv);
  return *gApp;
}

QImage Picture() {
  // A picture with every kind of pixel, so that inversion is checked against real content.
  QImage img(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
  return img;
}

int CountChanged(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST(QtCanvas, InvertingTwiceRestoresEveryPixel) {
  App();
  const QImage before = Picture();
  QImage img = before;
  QtCanvas c(img);
  c.pen.mode = PenMode::Not;
  c.brush.style = BrushStyle::Clear;
  auto draw = [&] {
    c.MoveTo(2, 3);
    c.LineTo(60, 40);
    c.LineTo(10, 45);
    c.LineTo(2, 3);
    c.Rectangle(5, 5, 30, 20);
    c.Polyline({{1, 1}, {50, 1}, {50, 30}});
    c.pen.width = 3;
    c.MoveTo(0, 47);
    c.LineTo(63, 0);
    c.Ellipse(20, 10, 50, 40);
    c.pen.width = 1;
  };
  draw();
  EXPECT_GT(CountChanged(before, img), 100);
  draw();
  c.End();
  EXPECT_EQ(CountChanged(before, img), 0);
}

TEST(QtCanvas, LinesLeaveOutTheirEndPixel) {
  App();
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  QtCanvas c(img);
  c.MoveTo(2, 5);
  c.LineTo(10, 5);
  EXPECT_EQ(c.GetPixel(2, 5), common::clBlack);
  EXPECT_EQ(c.GetPixel(9, 5), common::clBlack);
  EXPECT_EQ(c.GetPixel(10, 5), common::clWhite);
  // A chain of inverted lines touches the shared corner once, so it shows.
  c.pen.mode = PenMode::Not;
  c.MoveTo(2, 10);
  c.LineTo(8, 10);
  c.LineTo(8, 16);
  EXPECT_EQ(c.GetPixel(8, 10), common::clBlack);
  EXPECT_EQ(c.GetPixel(8, 16), common::clWhite);
}

// Lines reaching far beyond the image are cut before they are stroked: what shows must be the
// same pixels as on a larger image drawn whole, for thin and wide pens and both pen modes.
TEST(QtCanvas, LinesBeyondTheImagePaintWhatTheWholeLineWould) {
  App();
  struct Case { int x1, y1, x2, y2, width; PenMode mode; };
  const Case cases[] = {
      {-500, -300, 600, 420, 7, PenMode::Copy}, {-1000, 20, 900, 30, 9, PenMode::Not},
      {30, -700, 35, 800, 5, PenMode::Copy},    {-400, -400, -10, -10, 12, PenMode::Copy},
      {-300, 10, 400, 40, 1, PenMode::Not},     {70, 50, 3000, 2000, 6, PenMode::Copy}};
  for (const Case& k : cases) {
    QImage small = Picture();
    QImage large(3000, 3000, QImage::Format_RGB32);
    large.fill(Qt::white);
    for (int y = 0; y < small.height(); ++y)
      for (int x = 0; x < small.width(); ++x) large.setPixel(x + 1500, y + 1500, small.pixel(x, y));
    {
      QtCanvas c(small);
      c.pen.width = k.width;
      c.pen.mode = k.mode;
      c.pen.color = common::RGB(200, 30, 60);
      c.MoveTo(k.x1, k.y1);
      c.LineTo(k.x2, k.y2);
      QtCanvas d(large);
      d.pen = c.pen;
      d.MoveTo(k.x1 + 1500, k.y1 + 1500);
      d.LineTo(k.x2 + 1500, k.y2 + 1500);
    }
    EXPECT_EQ(CountChanged(small, large.copy(1500, 1500, small.width(), small.height())), 0)
        << k.x1 << "," << k.y1 << " width " << k.width;
  }
}

// A wide pen covers the points within half its width of the segment, ends rounded: every pixel
// whose centre lies clearly inside is painted, none clearly outside, at any slope and length.
TEST(QtCanvas, WideLinesCoverThePointsWithinHalfThePen) {
  App();
  struct Case { int x1, y1, x2, y2, width; };
  const Case cases[] = {{10, 10, 50, 10, 4},  {10, 10, 10, 40, 5},  {5, 5, 55, 40, 3},
                        {50, 5, 8, 43, 8},    {30, 20, 31, 21, 6},  {20, 25, 20, 25, 7},
                        {2, 40, 60, 38, 2},   {12, 3, 18, 45, 9}};
  for (const Case& k : cases) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QtCanvas c(img);
      c.pen.width = k.width;
      c.MoveTo(k.x1, k.y1);
      c.LineTo(k.x2, k.y2);
    }
    const double r = k.width / 2.0;
    const double dx = k.x2 - k.x1, dy = k.y2 - k.y1, len2 = dx * dx + dy * dy;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double t =
            len2 == 0 ? 0 : std::clamp(((px - k.x1) * dx + (py - k.y1) * dy) / len2, 0.0, 1.0);
        const double d = std::hypot(px - (k.x1 + t * dx), py - (k.y1 + t * dy));
        const bool painted = img.pixel(x, y) != QColor(Qt::white).rgb();
        if (d <= r - 0.75) {
          EXPECT_TRUE(painted) << x << "," << y << " width " << k.width;
        }
        if (d >= r + 0.75) {
          EXPECT_FALSE(painted) << x << "," << y << " width " << k.width;
        }
      }
  }
}

TEST(QtCanvas, RectanglesLeaveOutRightAndBottomEdge) {
  App();
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  QtCanvas c(img);
  c.pen.color = common::RGB(255, 0, 0);
  c.brush.color = common::RGB(0, 0, 255);
  c.Rectangle(2, 3, 8, 9);
  EXPECT_EQ(c.GetPixel(2, 3), common::RGB(255, 0, 0));  // outline
  EXPECT_EQ(c.GetPixel(7, 8), common::RGB(255, 0, 0));  // last outline pixel
  EXPECT_EQ(c.GetPixel(4, 5), common::RGB(0, 0, 255));  // fill
  EXPECT_EQ(c.GetPixel(8, 5), common::clWhite);
  EXPECT_EQ(c.GetPixel(5, 9), common::clWhite);
  c.FillRect(10, 10, 12, 12);
  EXPECT_EQ(c.GetPixel(11, 11), common::RGB(0, 0, 255));
  EXPECT_EQ(c.GetPixel(12, 11), common::clWhite);
}

TEST(QtCanvas, ArcsRunCounterClockwiseFromStartToEndRadial) {
  App();
  struct Case { int x3, y3, x4, y4; bool right, top; };  // which quadrant the arc may touch
  for (const Case c : {Case{41, 20, 20, 0, true, true}, Case{0, 20, 20, 41, false, false}}) {
    QImage img(42, 42, QImage::Format_RGB32);
    img.fill(Qt::white);
    QtCanvas canvas(img);
    canvas.Arc(0, 0, 41, 41, c.x3, c.y3, c.x4, c.y4);
    canvas.End();
    int inked = 0, stray = 0;
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 42; ++x) {
        if (img.pixel(x, y) == qRgb(255, 255, 255)) continue;
        ++inked;
        const bool inRight = x >= 19, inTop = y <= 21;
        const bool inLeft = x <= 21, inBottom = y >= 19;
        if (!((c.right ? inRight : inLeft) && (c.top ? inTop : inBottom))) ++stray;
      }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(stray, 0);
  }
}

TEST(QtCanvas, TextTurnedByNinetyDegreesRunsUpwards) {
  App();
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  QtCanvas c(img);
  c.transparentBackground = true;
  c.font.size = 12;
  c.font.escapement = 900;
  const int w = c.TextWidth("WWWW"), h = c.TextHeight("WWWW");
  c.TextOut(100, 150, "WWWW");
  c.End();
  int inked = 0, outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      if (img.pixel(x, y) == qRgb(255, 255, 255)) continue;
      ++inked;
      if (x < 100 || x > 100 + h || y < 150 - w - 1 || y > 150) ++outside;
    }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(outside, 0);
}

TEST(RecordingCanvas, RecordsCallsWithTheirState) {
  RecordingCanvas c;
  c.font.size = 8;
  c.font.escapement = 900;
  c.pen.color = common::RGB(1, 2, 3);
  c.MoveTo(1, 2);
  c.LineTo(3, 4);
  c.TextOut(10, 20, "Ab");
  ASSERT_EQ(c.calls.size(), 2u);
  EXPECT_EQ(c.calls[0].args, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(c.calls[0].pen.color, common::RGB(1, 2, 3));
  EXPECT_EQ(c.calls[1].text, "Ab");
  EXPECT_EQ(c.calls[1].font.escapement, 900);
  EXPECT_EQ(c.TextWidth("Ёж"), 16);  // characters, not UTF-8 bytes
  EXPECT_EQ(c.TextHeight("x"), 16);
}

TEST(QtCanvas, StretchDrawOverABoxGivenRightToLeftMirrorsThePicture) {
  App();
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(Qt::white);
  QtCanvas c(img);
  const TColor red = common::RGB(255, 0, 0), blue = common::RGB(0, 0, 255);
  const Bitmap b{2, 1, {red, blue}};
  c.StretchDraw(0, 0, 4, 2, b);
  c.StretchDraw(8, 2, 4, 4, b);
  c.End();
  QtCanvas check(img);
  EXPECT_EQ(check.GetPixel(0, 0), red);
  EXPECT_EQ(check.GetPixel(3, 1), blue);
  EXPECT_EQ(check.GetPixel(4, 2), blue);
  EXPECT_EQ(check.GetPixel(7, 3), red);
}

TEST(Bitmap, ConvertsThroughQImage) {
  Bitmap b{2, 1, {common::RGB(10, 20, 30), common::RGB(255, 0, 128)}};
  const Bitmap back = FromQImage(ToQImage(b));
  EXPECT_EQ(back.pixels, b.pixels);
}

}  // namespace
}  // namespace platform
