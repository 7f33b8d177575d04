#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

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

// Level and upright thin lines are written as runs; they touch the pixels the stepping of any
// other line gives, in either direction, partly or wholly outside, inverted or not, with the
// end pixel left out and, in rectangles, the corners taken once.
TEST(QtCanvas, LevelAndUprightThinLinesTouchTheSteppedPixels) {
  App();
  struct Case { int x1, y1, x2, y2; };
  const Case cases[] = {{3, 5, 40, 5},   {40, 6, 3, 6},    {-10, 7, 70, 7},   {70, 8, -10, 8},
                        {5, -3, 5, 30},  {6, 30, 6, -3},   {7, -20, 7, 90},   {-1, 9, 20, 9},
                        {9, 9, 9, 9},    {10, 50, 30, 50}, {64, 10, 64, 30},  {63, 40, 63, 47},
                        {0, 47, 63, 47}, {20, 20, 21, 20}, {22, 21, 22, 22}};
  for (const PenMode mode : {PenMode::Copy, PenMode::Not, PenMode::Xor}) {
    QImage expected = Picture();
    QImage runs = expected;
    const QRgb src = ToScanWord(common::RGB(200, 30, 60));
    {
      QtCanvas c(runs);
      c.pen.mode = mode;
      c.pen.color = common::RGB(200, 30, 60);
      for (const Case& k : cases) {
        c.MoveTo(k.x1, k.y1);
        c.LineTo(k.x2, k.y2);
        // The stepping of a thin line, end pixel left out.
        const int dx = std::abs(k.x2 - k.x1), sx = k.x1 < k.x2 ? 1 : -1;
        const int dy = -std::abs(k.y2 - k.y1), sy = k.y1 < k.y2 ? 1 : -1;
        int err = dx + dy, x = k.x1, y = k.y1;
        while (x != k.x2 || y != k.y2) {
          if (x >= 0 && y >= 0 && x < expected.width() && y < expected.height()) {
            const QRgb was = expected.pixel(x, y);
            expected.setPixel(x, y, mode == PenMode::Copy ? src
                                    : mode == PenMode::Not ? (~was | 0xFF000000u)
                                                           : ((was ^ src) | 0xFF000000u));
          }
          const int e2 = 2 * err;
          if (e2 >= dy) { err += dy; x += sx; }
          if (e2 <= dx) { err += dx; y += sy; }
        }
      }
    }
    EXPECT_EQ(CountChanged(expected, runs), 0) << static_cast<int>(mode);
  }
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

// The wide line as the canvas filled it row by row before the rows between the ends and the
// batches were made faster: the line cut to the surface grown by the pen, then every row worked
// out from both end discs and the band. Kept here as the measure of the faster fill.
void ReferenceWideLine(QImage& img, int x1, int y1, int x2, int y2, int penWidth, QRgb src) {
  const int width = img.width(), height = img.height();
  const int grow = penWidth / 2 + 2;
  if (std::max(x1, x2) < -grow || std::min(x1, x2) > width + grow ||
      std::max(y1, y2) < -grow || std::min(y1, y2) > height + grow)
    return;
  double ax = x1, ay = y1, bx = x2, by = y2;
  {
    const double left = -grow, top = -grow, right = width + grow, bottom = height + grow;
    const double dx = bx - ax, dy = by - ay;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - left, right - ax, ay - top, bottom - ay};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0.0) {
        if (q[i] < 0.0) return;
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0.0) t0 = std::max(t0, t); else t1 = std::min(t1, t);
      if (t0 > t1) return;
    }
    if (t0 > 0.0 || t1 < 1.0) {
      const double sx = ax, sy = ay;
      ax = sx + t0 * dx, ay = sy + t0 * dy, bx = sx + t1 * dx, by = sy + t1 * dy;
    }
  }
  const double r = penWidth / 2.0;
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double len = std::sqrt(len2);
  const double slopeA = dx != 0.0 ? dy / dx : 0.0;
  const double spanA = dx != 0.0 ? len2 / dx : 0.0;
  const double slopeB = dy != 0.0 ? dx / dy : 0.0;
  const double spanB = dy != 0.0 ? std::abs(r * len / dy) : 0.0;
  const int rowFirst = std::max(0, static_cast<int>(std::ceil(std::min(ay, by) - r - 0.5)));
  const int rowLast =
      std::min(height - 1, static_cast<int>(std::floor(std::max(ay, by) + r - 0.5)));
  for (int py = rowFirst; py <= rowLast; ++py) {
    const double yc = py + 0.5;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    auto disc = [&](double cx, double cy) {
      const double e = yc - cy;
      if (e > r || e < -r) return;
      const double w = std::sqrt(r * r - e * e);
      lo = std::min(lo, cx - w);
      hi = std::max(hi, cx + w);
    };
    disc(ax, ay);
    disc(bx, by);
    if (len2 > 0.0) {
      double bandLo = -std::numeric_limits<double>::infinity();
      double bandHi = -bandLo;
      const double t = yc - ay;
      if (dx != 0.0) {
        const double u = ax - t * slopeA, v = u + spanA;
        bandLo = std::max(bandLo, std::min(u, v));
        bandHi = std::min(bandHi, std::max(u, v));
      } else if (t * dy < 0.0 || t * dy > len2) {
        bandLo = 1.0, bandHi = 0.0;
      }
      if (dy != 0.0) {
        const double c = ax + t * slopeB;
        bandLo = std::max(bandLo, c - spanB);
        bandHi = std::min(bandHi, c + spanB);
      } else if (std::abs(t) > r) {
        bandLo = 1.0, bandHi = 0.0;
      }
      if (bandLo <= bandHi) {
        lo = std::min(lo, bandLo);
        hi = std::max(hi, bandHi);
      }
    }
    if (lo > hi) continue;
    lo = std::max(lo - 0.5, 0.0);
    hi = std::min(hi - 0.5, width - 1.0);
    if (lo > hi) continue;
    int first = static_cast<int>(lo);
    first += first < lo;
    const int last = static_cast<int>(hi);
    for (int px = first; px <= last; ++px) img.setPixel(px, py, src);
  }
}

// Every pixel of the faster fill, alone or put off in a batch among other drawing, is the one
// the row-by-row fill gave: level, upright, steep, shallow and 45-degree lines, short and long,
// odd and even pens, zero length, partly and wholly outside the image, ends on pixel edges.
TEST(QtCanvas, WideLinesFillTheSamePixelsAsTheRowByRowFill) {
  App();
  struct Case { int x1, y1, x2, y2, width; };
  const Case cases[] = {
      {10, 10, 150, 10, 4},     {20, 5, 20, 110, 5},      {5, 5, 155, 115, 3},
      {150, 3, 8, 117, 8},      {30, 20, 31, 21, 6},      {40, 40, 40, 40, 7},
      {2, 100, 158, 97, 2},     {12, 3, 18, 117, 9},      {0, 0, 159, 119, 4},
      {-300, -200, 400, 380, 5}, {-50, 60, 210, 61, 11},   {80, -500, 83, 700, 4},
      {-400, -400, -10, -10, 12}, {70, 50, 3000, 2000, 6}, {-20, 130, 180, 125, 6},
      {159, 0, 0, 119, 3},      {60, 60, 61, 200, 40},    {100, 30, 20, 31, 2},
      {1, 1, 2, 118, 4},        {-7, 58, 7, 58, 15},      {50, 119, 52, 119, 5}};
  const QRgb colour = qRgb(200, 30, 60);
  for (const Case& k : cases) {
    QImage expected = Picture().scaled(160, 120);
    QImage fast = expected;
    ReferenceWideLine(expected, k.x1, k.y1, k.x2, k.y2, k.width, colour);
    {
      QtCanvas c(fast);
      c.pen.width = k.width;
      c.pen.color = common::RGB(200, 30, 60);
      c.MoveTo(k.x1, k.y1);
      c.LineTo(k.x2, k.y2);
    }
    EXPECT_EQ(CountChanged(expected, fast), 0)
        << k.x1 << "," << k.y1 << " - " << k.x2 << "," << k.y2 << " width " << k.width;
  }

  // In a batch, in turns of three colours, a thin line and a pixel read between them: each pixel
  // still ends in the colour of the last line drawn over it.
  QImage expected = Picture().scaled(160, 120);
  QImage batched = expected;
  const QRgb colours[3] = {qRgb(200, 30, 60), qRgb(10, 220, 40), qRgb(30, 40, 250)};
  {
    QtCanvas c(batched);
    c.BeginBatch();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& k = cases[i];
      ReferenceWideLine(expected, k.x1, k.y1, k.x2, k.y2, k.width, colours[i % 3]);
      c.pen.width = k.width;
      c.pen.color = FromQColor(QColor(colours[i % 3]));
      c.MoveTo(k.x1, k.y1);
      c.LineTo(k.x2, k.y2);
      if (i == 9) {
        c.pen.width = 1;
        c.MoveTo(0, 60);
        c.LineTo(160, 60);
        for (int x = 0; x < 160; ++x) expected.setPixel(x, 60, colours[i % 3]);
        EXPECT_EQ(c.GetPixel(3, 3), FromQColor(QColor(expected.pixel(3, 3))));
      }
    }
    c.EndBatch();
  }
  EXPECT_EQ(CountChanged(expected, batched), 0);
}

// A batch puts copying lines, boxes and small stamped figures off and lays them down by bands
// of rows, on several threads when there are many: thin lines from the closed form of their
// stepping, wide ones from their rows. Every pixel must be the one drawing each figure at once
// gives: steep, shallow and long lines, ends far outside, boxes, ellipses and texts among them
// (partly outside too, and more texts than the canvas keeps pictures of), inverting lines and
// pixel reads between them, and more figures than a batch keeps at a time.
TEST(QtCanvas, BatchedLinesGiveThePixelsOfLinesDrawnOneByOne) {
  App();
  struct Line { int x1, y1, x2, y2, width; PenMode mode; TColor colour; };
  std::vector<Line> lines = {{0, 0, 399, 7, 1, PenMode::Copy, common::RGB(255, 0, 0)},
                             {-3000, 5, 3000, 290, 1, PenMode::Copy, common::RGB(0, 0, 255)},
                             {5, -3000, 290, 3000, 1, PenMode::Copy, common::RGB(0, 160, 0)},
                             {399, 299, 0, 0, 1, PenMode::Copy, common::clBlack},
                             {17, 299, 18, 0, 1, PenMode::Copy, common::RGB(255, 0, 0)},
                             {250, 10, 250, 10, 1, PenMode::Copy, common::RGB(255, 0, 0)}};
  std::uint32_t seed = 12345;
  const auto next = [&](int lo, int hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
  };
  const int widths[] = {1, 1, 1, 1, 2, 3, 6, 15};
  const TColor colours[] = {common::RGB(200, 30, 60), common::RGB(10, 220, 40), common::RGB(30, 40, 250)};
  for (int i = 0; i < 3000; ++i) {
    const int x1 = next(-200, 600), y1 = next(-150, 450);
    // Mostly long lines, some a few pixels.
    const bool shortOne = next(0, 3) == 0;
    const int x2 = shortOne ? x1 + next(-6, 6) : next(-200, 600);
    const int y2 = shortOne ? y1 + next(-6, 6) : next(-150, 450);
    lines.push_back({x1, y1, x2, y2, widths[next(0, 7)],
                     i % 500 == 250 ? PenMode::Xor : PenMode::Copy, colours[next(0, 2)]});
  }
  // More short lines than a batch keeps.
  for (int i = 0; i < 20000; ++i) {
    const int x = next(0, 399), y = next(0, 299);
    lines.push_back({x, y, x + next(-3, 3), y + next(-3, 3), next(0, 4) == 0 ? 3 : 1,
                     PenMode::Copy, colours[i % 3]});
  }
  // Far ends, drawn last so that they show: the rows on the image are thousands of steps on,
  // and the first two come within 1/100,000 of a whole step there, which a quotient carried
  // with too little precision would cross early.
  for (const Line& line : {Line{5, -49990, 6, 50010, 1, PenMode::Copy, common::RGB(255, 0, 0)},
                          Line{-19800, -19850, 20201, 20150, 1, PenMode::Copy, common::clBlack},
                          Line{-60000, 3, 60000, 297, 1, PenMode::Copy, common::RGB(0, 0, 255)},
                          Line{3, -60000, 397, 60000, 1, PenMode::Copy, common::RGB(0, 160, 0)},
                          Line{-90001, 299, 90001, 1, 1, PenMode::Copy, common::RGB(255, 0, 0)},
                          Line{398, -90001, 2, 90001, 1, PenMode::Copy, common::clBlack}})
    lines.push_back(line);
  const auto draw = [&](QImage& img, bool batch) {
    QtCanvas c(img);
    if (batch) c.BeginBatch();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& k = lines[i];
      c.pen.width = k.width;
      c.pen.mode = k.mode;
      c.pen.color = k.colour;
      c.MoveTo(k.x1, k.y1);
      c.LineTo(k.x2, k.y2);
      if (i % 1000 == 999) (void)c.GetPixel(static_cast<int>(i % 400), 150);
      // Boxes, ellipses and texts at the line's first end.
      c.pen.mode = PenMode::Copy;
      c.brush.color = colours[(i + 1) % 3];
      c.font.color = colours[(i + 2) % 3];
      if (i % 7 == 3) c.FillRect(k.x1, k.y1, k.x1 + static_cast<int>(i % 23), k.y1 + 5);
      if (i % 11 == 5) c.Ellipse(k.x1, k.y1, k.x1 + static_cast<int>(i % 9), k.y1 + 6);
      if (i % 4 == 1) {
        c.font.size = i % 8 == 5 ? 7 : 5;
        c.font.escapement = i % 8 == 5 ? 900 : 0;
        c.transparentBackground = i % 7 != 0;
        c.TextOut(k.x1, k.y1, "R" + std::to_string(i));
      }
    }
    if (batch) c.EndBatch();
  };
  QImage oneByOne = Picture().scaled(400, 300);
  QImage batched = oneByOne;
  draw(oneByOne, false);
  draw(batched, true);
  EXPECT_EQ(CountChanged(oneByOne, batched), 0);
}

// Small ellipses are laid down from the painter's own picture of their size, taken once: every
// pixel is the one the painter gives at that place, near the edges and beyond them too, for
// each pen width, with and without pen and brush, and the larger ones still come from the
// painter.
TEST(QtCanvas, SmallEllipsesGiveThePaintersPixels) {
  App();
  struct Pens { int width; bool pen, brush; };
  const Pens pens[] = {{1, true, true}, {1, true, false}, {0, false, true}, {2, true, true},
                       {3, true, true}, {4, true, false}, {5, true, true}};
  const int places[][2] = {{20, 20}, {0, 0}, {-3, 10}, {30, -4}, {60, 44}, {-20, -20}};
  for (const Pens& k : pens)
    for (int w = 0; w <= 17; ++w)
      for (const int h : {0, 1, 2, 3, w, 5, 16}) {
        QImage expected = Picture();
        QImage stamped = expected;
        QtCanvas c(stamped);
        c.pen.width = k.width;
        c.pen.style = k.pen ? PenStyle::Solid : PenStyle::Clear;
        c.pen.color = common::RGB(200, 30, 60);
        c.brush.style = k.brush ? BrushStyle::Solid : BrushStyle::Clear;
        c.brush.color = common::RGB(20, 160, 90);
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (k.pen) {
          QPen qp(QColor(200, 30, 60));
          qp.setWidth(std::max(1, k.width));
          qp.setCapStyle(Qt::RoundCap);
          qp.setJoinStyle(Qt::RoundJoin);
          p.setPen(qp);
        } else {
          p.setPen(Qt::NoPen);
        }
        p.setBrush(k.brush ? QBrush(QColor(20, 160, 90)) : QBrush(Qt::NoBrush));
        const int pw = k.pen ? std::max(1, k.width) : 0;
        for (const auto& at : places) {
          const int x = at[0], y = at[1];
          c.Ellipse(x + w, y + h, x, y);  // given from the larger corner
          if (pw <= 1)
            p.drawEllipse(QRect(x, y, w - 1, h - 1));
          else
            p.drawEllipse(QRectF(x + pw / 2.0, y + pw / 2.0, w - pw, h - pw));
        }
        p.end();
        c.End();
        EXPECT_EQ(CountChanged(expected, stamped), 0)
            << w << "x" << h << " pen " << k.width << (k.pen ? "" : " clear")
            << (k.brush ? "" : " unfilled");
      }
}

// Small texts are laid down from the painter's own picture of them, taken once: at any place,
// angle, size and with or without the cell's background they give the pixels the painter gives
// (a canvas on the image as a plain paint device always draws through the painter).
TEST(QtCanvas, SmallTextsGiveThePaintersPixels) {
  App();
  const char* const texts[] = {"U12", "10k", "Сеть 5", "Wg", ""};
  const int angles[] = {0, 900, 2700, 450};
  const int places[][2] = {{30, 20}, {0, 0}, {-4, 40}, {55, -3}, {60, 47}};
  for (const int size : {2, 4, 6, 9, 14})
    for (const int angle : angles)
      for (const bool fill : {false, true}) {
        QImage stamped = Picture();
        stamped.setDotsPerMeterX(3780);
        stamped.setDotsPerMeterY(3780);
        QImage expected = stamped;
        {
          QtCanvas c(stamped);
          QtCanvas ref(static_cast<QPaintDevice&>(expected));
          for (Canvas* k : {static_cast<Canvas*>(&c), static_cast<Canvas*>(&ref)}) {
            k->font.size = size;
            k->font.escapement = angle;
            k->font.color = common::RGB(10, 20, 200);
            k->brush.color = common::RGB(240, 240, 240);
            k->transparentBackground = !fill;
            for (const auto& at : places)
              for (const char* t : texts) k->TextOut(at[0], at[1], t);
            // The same text again, now from the kept picture.
            k->TextOut(20, 30, texts[0]);
          }
        }
        EXPECT_EQ(CountChanged(expected, stamped), 0)
            << "size " << size << " angle " << angle << (fill ? " filled" : "");
      }
}

// The fill of a rectangle is written straight into the image: the same pixels as the painter
// gives on a plain paint device, with a thin, wide or no outline, partly outside too.
TEST(QtCanvas, FilledRectanglesGiveThePaintersPixels) {
  App();
  const int boxes[][4] = {{5, 5, 30, 20}, {-6, -4, 10, 9}, {50, 40, 70, 60}, {20, 30, 22, 32},
                          {40, 10, 41, 30}, {33, 3, 12, 25}, {0, 0, 64, 48}};
  // Copying pens only: an inverting one keeps to the painter for the fill, and its thin outline
  // is stepped on an image where the painter strokes it elsewhere.
  for (const int penWidth : {0, 1, 3})
    for (const PenMode mode : {PenMode::Copy}) {
      QImage stamped = Picture();
      QImage expected = stamped;
      {
        QtCanvas c(stamped);
        QtCanvas ref(static_cast<QPaintDevice&>(expected));
        for (Canvas* k : {static_cast<Canvas*>(&c), static_cast<Canvas*>(&ref)}) {
          k->pen.style = penWidth == 0 ? PenStyle::Clear : PenStyle::Solid;
          k->pen.width = std::max(1, penWidth);
          k->pen.mode = mode;
          k->pen.color = common::RGB(200, 30, 60);
          k->brush.color = common::RGB(20, 160, 90);
          for (const auto& b : boxes) k->Rectangle(b[0], b[1], b[2], b[3]);
        }
      }
      EXPECT_EQ(CountChanged(expected, stamped), 0)
          << "pen " << penWidth << " mode " << static_cast<int>(mode);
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
