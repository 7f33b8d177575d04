#include "platform/qt_canvas.h"

#include <QFontMetrics>
#include <QThread>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>

#include "common/rounding.h"
#include "platform/qt_helpers.h"

namespace platform {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kDotsPerMeter96 = 3780;  // 96 dpi

using qt::Q;

Qt::PenStyle ToQt(PenStyle s) {
  switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

Qt::BrushStyle ToQt(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid: return Qt::SolidPattern;
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::FDiagonal: return Qt::FDiagPattern;
    case BrushStyle::BDiagonal: return Qt::BDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

QPainter::CompositionMode ToQt(PenMode m) {
  switch (m) {
    case PenMode::Copy: return QPainter::CompositionMode_SourceOver;
    case PenMode::Not: return QPainter::RasterOp_NotDestination;
    case PenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

}  // namespace

QColor ToQColor(TColor c) { return QColor(common::RedOf(c), common::GreenOf(c), common::BlueOf(c)); }
TColor FromQColor(const QColor& c) { return common::RGB(c.red(), c.green(), c.blue()); }

QImage ToQImage(const Bitmap& bmp) {
  QImage img(bmp.width, bmp.height, QImage::Format_RGB32);
  for (int y = 0; y < bmp.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < bmp.width; ++x) row[x] = ToScanWord(bmp.At(x, y));
  }
  return img;
}

Bitmap FromQImage(const QImage& src) {
  const QImage img = src.convertToFormat(QImage::Format_RGB32);
  Bitmap bmp{img.width(), img.height(), {}};
  bmp.pixels.resize(static_cast<std::size_t>(img.width()) * img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      bmp.pixels[static_cast<std::size_t>(y) * img.width() + x] = FromScanWord(row[x]);
  }
  return bmp;
}

namespace {

// The pixel rows of a capsule (the points within r of the segment a-b), each computed on its own
// from the row's centre so that a row comes out the same whichever way the rows are walked.
class CapsuleRows {
 public:
  CapsuleRows(const QLineF& line, double r, int width)
      : r_(r), ax_(line.x1()), ay_(line.y1()), bx_(line.x2()), by_(line.y2()), width_(width) {
    dx_ = bx_ - ax_, dy_ = by_ - ay_;
    len2_ = dx_ * dx_ + dy_ * dy_;
    const double len = std::sqrt(len2_);
    slopeA_ = dx_ != 0.0 ? dy_ / dx_ : 0.0;
    spanA_ = dx_ != 0.0 ? len2_ / dx_ : 0.0;
    slopeB_ = dy_ != 0.0 ? dx_ / dy_ : 0.0;
    spanB_ = dy_ != 0.0 ? std::abs(r_ * len / dy_) : 0.0;
  }

  // The rows an end disc may reach, a row to spare on either side, cut to [lo - 1, hi + 1].
  void DiscRows(bool second, int lo, int hi, int& first, int& last) const {
    const double cy = second ? by_ : ay_;
    first = static_cast<int>(std::clamp(std::floor(cy - r_ - 0.5) - 1.0, lo - 1.0, hi + 1.0));
    last = static_cast<int>(std::clamp(std::ceil(cy + r_ - 0.5) + 1.0, lo - 1.0, hi + 1.0));
  }
  bool HasBand() const { return len2_ > 0.0; }
  // Neither level nor upright, with finite slopes: the rows between the ends are then each the
  // band cut by two pairs of lines in y, worked out without a branch.
  bool Slanted() const {
    return dx_ != 0.0 && dy_ != 0.0 && std::isfinite(slopeA_) && std::isfinite(spanA_) &&
           std::isfinite(slopeB_) && std::isfinite(spanB_);
  }

  // One row of SlantedRows.
  void Scalar(int py, double right, double width, int& firstOut, int& lastOut) const {
    const double t = (py + 0.5) - ay_;
    const double u = ax_ - t * slopeA_, v = u + spanA_;
    const double c = ax_ + t * slopeB_;
    const double cl = c - spanB_, ch = c + spanB_;
    // std::min(u, v), std::max(u, v), then std::max with cl and std::min with ch.
    const double mn = v < u ? v : u, mx = u < v ? v : u;
    const double lo = mn < cl ? cl : mn, hi = ch < mx ? ch : mx;
    const double lo2 = lo - 0.5 < 0.0 ? 0.0 : lo - 0.5;
    const double hi2 = right < hi - 0.5 ? right : hi - 0.5;
    const bool ok = lo <= hi && lo2 <= hi2;
    // Kept in the integer range whatever the row; a row missed is marked empty.
    const double lc = lo2 < width ? lo2 : width, hc = hi2 < 0.0 ? 0.0 : hi2;
    int first = static_cast<int>(lc);
    first += first < lc;
    firstOut = first;
    lastOut = ok ? static_cast<int>(hc) : first - 1;
  }

  // Row<false> of rows from..to of a slanted line, a block of rows worked out together before
  // they are written (the compiler does several rows at once); the same operations in the same
  // order, so the same pixels.
  template <class Write>
  void SlantedRows(int from, int to, Write&& write) const {
    constexpr int kBlock = 64;
    int firsts[kBlock], lasts[kBlock];
    const double right = width_ - 1.0, width = width_;
    for (int y0 = from; y0 <= to; y0 += kBlock) {
      const int n = std::min(kBlock, to - y0 + 1);
#if defined(__SSE2__)
      // Two rows at a time; each min and max below is the one of the scalar row, operands in
      // the order that gives its result.
      const __m128d ax = _mm_set1_pd(ax_), ay = _mm_set1_pd(ay_), half = _mm_set1_pd(0.5);
      const __m128d slopeA = _mm_set1_pd(slopeA_), spanA = _mm_set1_pd(spanA_);
      const __m128d slopeB = _mm_set1_pd(slopeB_), spanB = _mm_set1_pd(spanB_);
      const __m128d zero = _mm_setzero_pd(), rightV = _mm_set1_pd(right), widthV = _mm_set1_pd(width);
      int k = 0;
      for (; k + 1 < n; k += 2) {
        const __m128d yc =
            _mm_add_pd(_mm_set_pd(static_cast<double>(y0 + k + 1), static_cast<double>(y0 + k)), half);
        const __m128d t = _mm_sub_pd(yc, ay);
        const __m128d u = _mm_sub_pd(ax, _mm_mul_pd(t, slopeA)), v = _mm_add_pd(u, spanA);
        const __m128d c = _mm_add_pd(ax, _mm_mul_pd(t, slopeB));
        const __m128d cl = _mm_sub_pd(c, spanB), ch = _mm_add_pd(c, spanB);
        const __m128d mn = _mm_min_pd(v, u), mx = _mm_max_pd(v, u);
        const __m128d lo = _mm_max_pd(cl, mn), hi = _mm_min_pd(ch, mx);
        const __m128d lo2 = _mm_max_pd(zero, _mm_sub_pd(lo, half));
        const __m128d hi2 = _mm_min_pd(rightV, _mm_sub_pd(hi, half));
        const __m128d ok = _mm_and_pd(_mm_cmple_pd(lo, hi), _mm_cmple_pd(lo2, hi2));
        const __m128d lc = _mm_min_pd(lo2, widthV), hc = _mm_max_pd(hi2, zero);
        __m128i first = _mm_cvttpd_epi32(lc);
        const __m128d below = _mm_cmplt_pd(_mm_cvtepi32_pd(first), lc);
        first = _mm_sub_epi32(first, _mm_shuffle_epi32(_mm_castpd_si128(below), 0x08));
        const __m128i last = _mm_cvttpd_epi32(hc);
        const __m128i keep = _mm_shuffle_epi32(_mm_castpd_si128(ok), 0x08);
        const __m128i empty = _mm_sub_epi32(first, _mm_set1_epi32(1));
        const __m128i chosen =
            _mm_or_si128(_mm_and_si128(keep, last), _mm_andnot_si128(keep, empty));
        firsts[k] = _mm_cvtsi128_si32(first);
        firsts[k + 1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(first, 0x01));
        lasts[k] = _mm_cvtsi128_si32(chosen);
        lasts[k + 1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(chosen, 0x01));
      }
      for (; k < n; ++k) Scalar(y0 + k, right, width, firsts[k], lasts[k]);
#else
      for (int k = 0; k < n; ++k) Scalar(y0 + k, right, width, firsts[k], lasts[k]);
#endif
      for (int k = 0; k < n; ++k)
        if (firsts[k] <= lasts[k]) write(y0 + k, firsts[k], lasts[k]);
    }
  }

  // The pixels of row py whose centres the capsule holds; false when none does. With discs
  // false the end discs are left out, which changes nothing on rows they cannot reach.
  template <bool discs>
  bool Row(int py, int& first, int& last) const {
    const double yc = py + 0.5;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    if constexpr (discs) {
      Disc(yc, ax_, ay_, lo, hi);
      Disc(yc, bx_, by_, lo, hi);
    }
    if (len2_ > 0.0) {
      // The band between the discs: 0 <= (p - a) . d <= |d|^2 and |(p - a) x d| <= r |d|; on
      // one row each bound is a line in y.
      double bandLo = -std::numeric_limits<double>::infinity();
      double bandHi = -bandLo;
      const double t = yc - ay_;
      bool inBand = true;
      if (dx_ != 0.0) {
        const double u = ax_ - t * slopeA_, v = u + spanA_;
        bandLo = std::max(bandLo, std::min(u, v));
        bandHi = std::min(bandHi, std::max(u, v));
      } else if (t * dy_ < 0.0 || t * dy_ > len2_) {
        inBand = false;  // a vertical line's band ends at its end rows
      }
      if (dy_ != 0.0) {
        const double c = ax_ + t * slopeB_;
        bandLo = std::max(bandLo, c - spanB_);
        bandHi = std::min(bandHi, c + spanB_);
      } else if (std::abs(t) > r_) {
        inBand = false;
      }
      if (inBand && bandLo <= bandHi) {
        lo = std::min(lo, bandLo);
        hi = std::max(hi, bandHi);
      }
    }
    if (lo > hi) return false;
    // Pixels whose centres lie in [lo, hi]; the span is cut to the row first, so the integer
    // conversions below stay in range.
    lo = std::max(lo - 0.5, 0.0);
    hi = std::min(hi - 0.5, width_ - 1.0);
    if (lo > hi) return false;
    first = static_cast<int>(lo);
    first += first < lo;  // ceiling of a non-negative value
    last = static_cast<int>(hi);  // floor of a non-negative value
    return first <= last;
  }

 private:
  void Disc(double yc, double cx, double cy, double& lo, double& hi) const {
    const double e = yc - cy;
    if (e > r_ || e < -r_) return;
    const double w = std::sqrt(r_ * r_ - e * e);
    lo = std::min(lo, cx - w);
    hi = std::max(hi, cx + w);
  }

  double r_, ax_, ay_, bx_, by_;
  int width_;
  double dx_ = 0.0, dy_ = 0.0, len2_ = 0.0;
  double slopeA_ = 0.0, spanA_ = 0.0, slopeB_ = 0.0, spanB_ = 0.0;
};

// Writes the pixels first..last of a row; most spans of a board's traces are a few pixels.
template <PenMode mode>
inline void FillSpan(QRgb* row, int first, int last, QRgb src) {
  if constexpr (mode == PenMode::Copy) {
    if (last - first < 8) {
      for (int px = first; px <= last; ++px) row[px] = src;
    } else {
      std::fill(row + first, row + last + 1, src);
    }
  } else if constexpr (mode == PenMode::Not) {
    for (int px = first; px <= last; ++px) row[px] = ~row[px] | 0xFF000000u;
  } else {
    for (int px = first; px <= last; ++px) row[px] = (row[px] ^ src) | 0xFF000000u;
  }
}

// Lays down bands of rows side by side. Each band is written by one thread only and, within it,
// the put-off lines go down in drawing order, so the picture is the one a single thread gives.
class BandCrew {
 public:
  static BandCrew& Get() {
    static BandCrew crew;
    return crew;
  }

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }

  // job(0) .. job(bands - 1), on this thread and the crew's; returns when all are done.
  void Run(int bands, const std::function<void(int)>& job) {
    std::lock_guard<std::mutex> one(runMutex_);  // canvases on two threads take turns
    if (workers_.empty() || bands < 2) {
      for (int i = 0; i < bands; ++i) job(i);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      bands_ = bands;
      next_.store(0, std::memory_order_relaxed);
      busy_ = static_cast<int>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
    Work();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
  }

 private:
  BandCrew() {
    // The processors this process may run on, not all the machine's: more threads than those
    // only take turns.
    const int threads = std::min(QThread::idealThreadCount(), 8);
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Loop(); });
  }
  ~BandCrew() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void Loop() {
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
      }
      Work();
      std::lock_guard<std::mutex> lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }
  void Work() {
    for (int i = next_.fetch_add(1, std::memory_order_relaxed); i < bands_;
         i = next_.fetch_add(1, std::memory_order_relaxed))
      (*job_)(i);
  }

  std::mutex runMutex_, mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> workers_;
  const std::function<void(int)>* job_ = nullptr;
  int bands_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

// Records written after a flush go into the cache lines the band threads have just read them
// from, and a processor's first write to such a line waits while the others drop their copies
// (about a tenth of a microsecond between the halves of a large processor). Asking for the
// lines some records ahead lets that happen while the picture goes on.
template <class T>
inline void Append(std::vector<T>& v, const T& record) {
  if (v.size() < v.capacity()) {
    const char* ahead = reinterpret_cast<const char*>(v.data() + v.size()) + 2048;
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetchw %0" : : "m"(*ahead));  // never faults, whatever the address
#else
    __builtin_prefetch(ahead, 1);
#endif
  }
  v.push_back(record);
}

}  // namespace

// A thin solid copying line put off during a batch. The step-by-step walk of Bresenham() puts
// one pixel on every step of the longer axis, at the rounded (halves up) place on the other,
// counted from the first end; that closed form gives any row's pixels without walking the rows
// before it, so bands of rows can be laid down apart.
//
// The closed form's quotient is carried in fixed point: a value rounded up at the start and per
// row stays above the true one by less than the distance from any true value to the next whole
// number (a multiple of 1 / (2 * shorter side) away), so the whole part is the exact quotient.
// Starting any row is then a multiplication, and no row has a division or a branch on carries.
struct QtCanvas::ThinLineFill {
  static constexpr int kFraction = 40;
  // Longer sides would need more fraction than the value's range leaves; such lines are drawn
  // at once. (Lines reaching far past the image go to the painter, so only huge images have
  // them.)
  static constexpr int kLongest = 1 << 19;

  // Thousands are kept and every band reads those that reach it, so the record is small: the
  // rows it covers are kept beside it, in the pending list.
  int x1 = 0, y1 = 0;
  int count : 27 = 0;  // pixels, one per step of the longer axis
  unsigned leftward : 1 = 0, upward : 1 = 0;
  unsigned steep : 1 = 0;  // at least as tall as wide: one pixel a row
  unsigned shortRuns : 1 = 0;  // a shallow line with at most four pixels on any row
  QRgb src = 0;
  // Steep: the x offset of row offset j is (start + j * step) >> kFraction. Shallow: the first
  // step of row offset j is that, and the first of the next row ends its run.
  long long start = 0, step = 0;

  static bool Fits(int x1, int y1, int x2, int y2) {
    return std::abs(static_cast<long long>(x2) - x1) < kLongest &&
           std::abs(static_cast<long long>(y2) - y1) < kLongest;
  }

  // rowFirst > rowLast when no pixel falls on the image's rows.
  ThinLineFill(int xa, int ya, int xb, int yb, bool includeEnd, int height, QRgb colour,
               int& rowFirst, int& rowLast)
      : x1(xa), y1(ya), leftward(xb < xa), upward(yb < ya), src(colour) {
    const long long adx = std::abs(xb - xa), ady = std::abs(yb - ya);
    const int n = static_cast<int>(std::max(adx, ady)) + (includeEnd ? 1 : 0);
    count = n;
    rowFirst = 0, rowLast = -1;
    if (n == 0) return;
    steep = ady >= adx;
    constexpr long long one = 1LL << kFraction;
    int lastStep = n - 1;  // the row offset of the last pixel
    if (steep) {
      // x offset floor((2 adx j + ady) / (2 ady)) = floor(j adx / ady + 1/2); a dot stays put.
      start = one / 2;
      step = ady > 0 ? CeilDivide(adx * one, ady) : 0;
    } else if (ady > 0) {
      // Row j's first step ceil((2 adx j - adx) / (2 ady)) = floor((2 adx j - adx + 2 ady - 1)
      // / (2 ady)), its fractions still multiples of 1 / (2 ady).
      start = CeilDivide((2 * ady - 1 - adx) * one, 2 * ady);
      step = CeilDivide(adx * one, ady);
      shortRuns = (adx + ady - 1) / ady <= 4;
      lastStep = static_cast<int>((2 * ady * (n - 1) + adx) / (2 * adx));
    } else {
      // Level: every step on row 0.
      step = n * one;
      shortRuns = n <= 4;
      lastStep = 0;
    }
    const int a = upward ? y1 - lastStep : y1, b = upward ? y1 : y1 + lastStep;
    rowFirst = std::max(a, 0);
    rowLast = std::min(b, height - 1);
  }

  static long long CeilDivide(long long num, long long den) {  // den > 0
    return num >= 0 ? (num + den - 1) / den : -(-num / den);
  }

  // Rows from..to, all of them among the line's rows on the image.
  void Fill(int from, int to, uchar* bits, qsizetype bytesPerLine, int width) const {
    // Row offsets from the first end, low to high; a line's pixels share one colour, so the
    // order within the line does not matter.
    const int sy = upward ? -1 : 1;
    const int jLo = sy > 0 ? from - y1 : y1 - to, jHi = sy > 0 ? to - y1 : y1 - from;
    uchar* rowBits = bits + static_cast<qsizetype>(y1 + sy * jLo) * bytesPerLine;
    const qsizetype rowStep = sy * bytesPerLine;
    if (!leftward) return Rows<1>(jLo, jHi, rowBits, rowStep, width);
    Rows<-1>(jLo, jHi, rowBits, rowStep, width);
  }

 private:
  // The fields are copied into locals: the compiler cannot tell that the image's pixels are not
  // among them, and would read them again after every write.
  template <int stepX>
  void Rows(int jLo, int jHi, uchar* rowBits, qsizetype rowStep, int width) const {
    const long long dv = step;
    const int xa = x1, n = count;
    const bool fewPixels = shortRuns;
    const QRgb word = src;
    long long v = start + jLo * dv;
    const auto whole = [](long long value) { return value >> kFraction; };  // floor
    if (steep) {
      const long long xLo = xa + stepX * whole(v), xHi = xa + stepX * whole(v + (jHi - jLo) * dv);
      if (std::min(xLo, xHi) >= 0 && std::max(xLo, xHi) < width) {
        QRgb* at = reinterpret_cast<QRgb*>(rowBits) + xa;
        const qsizetype words = rowStep / static_cast<qsizetype>(sizeof(QRgb));
        for (int j = jLo; j <= jHi; ++j, v += dv, at += words) at[stepX * whole(v)] = word;
        return;
      }
      for (int j = jLo; j <= jHi; ++j, v += dv, rowBits += rowStep) {
        const long long x = xa + stepX * whole(v);
        if (x >= 0 && x < width) reinterpret_cast<QRgb*>(rowBits)[x] = word;
      }
      return;
    }
    // Shallow: row j holds the steps whole(v(j)) .. whole(v(j + 1)) - 1, at least one. Inside
    // the line and the image every run is written whole; runs of up to four pixels by four
    // writes that repeat the last pixel, since their lengths change from row to row in a way
    // that a loop's end would be mispredicted on.
    const long long kLo = whole(v), kHi = whole(v + (jHi - jLo + 1) * dv) - 1;
    const long long xLo = stepX > 0 ? xa + kLo : xa - kHi, xHi = stepX > 0 ? xa + kHi : xa - kLo;
    if (kLo >= 0 && kHi <= n - 1 && xLo >= 0 && xHi < width) {
      long long k0 = kLo;
      for (int j = jLo; j <= jHi; ++j, rowBits += rowStep) {
        v += dv;
        const long long k1 = whole(v);  // the next row's first step
        const long long lo = stepX > 0 ? xa + k0 : xa - k1 + 1;
        QRgb* row = reinterpret_cast<QRgb*>(rowBits) + lo;
        const long long last = k1 - k0 - 1;
        if (fewPixels) {
          row[0] = word;
          row[std::min(last, 1LL)] = word;
          row[std::min(last, 2LL)] = word;
          row[std::min(last, 3LL)] = word;
        } else {
          FillSpan<PenMode::Copy>(row, 0, static_cast<int>(last), word);
        }
        k0 = k1;
      }
      return;
    }
    for (int j = jLo; j <= jHi; ++j, rowBits += rowStep) {
      const long long k0 = std::max(whole(v), 0LL);
      v += dv;
      const long long k1 = std::min<long long>(whole(v), n) - 1;
      if (k0 > k1) continue;
      long long a = xa + stepX * k0, b = xa + stepX * k1;
      if (a > b) std::swap(a, b);
      a = std::max<long long>(a, 0);
      b = std::min<long long>(b, width - 1);
      if (a <= b) FillSpan<PenMode::Copy>(reinterpret_cast<QRgb*>(rowBits), static_cast<int>(a),
                                        static_cast<int>(b), word);
    }
  }
};

// A capsule cut to the image's rows, with the rows about its two ends where the discs count.
struct QtCanvas::CapsuleFill {
  CapsuleRows rows;
  QRgb src = 0;
  int rowFirst = 0, rowLast = -1;
  int a1 = 0, a2 = -1, b1 = 0, b2 = -1;  // a1 <= b1

  CapsuleFill(const QLineF& line, double r, int width, int height, QRgb colour)
      : rows(line, r, width), src(colour) {
    const double top = std::min(line.y1(), line.y2()), bottom = std::max(line.y1(), line.y2());
    rowFirst = static_cast<int>(std::clamp(std::ceil(top - r - 0.5), 0.0, double(height)));
    rowLast = static_cast<int>(std::clamp(std::floor(bottom + r - 0.5), -1.0, height - 1.0));
    rows.DiscRows(false, rowFirst, rowLast, a1, a2);
    rows.DiscRows(true, rowFirst, rowLast, b1, b2);
    if (a1 > b1) std::swap(a1, b1), std::swap(a2, b2);
  }

  // Rows from..to of the capsule, in order: before the first end's rows, those rows, the rows
  // between, the second end's rows (which may overlap the first's), the rest.
  void Fill(int from, int to, uchar* bits, qsizetype bytesPerLine, PenMode mode) const {
    switch (mode) {
      case PenMode::Copy: return Fill<PenMode::Copy>(from, to, bits, bytesPerLine);
      case PenMode::Not: return Fill<PenMode::Not>(from, to, bits, bytesPerLine);
      case PenMode::Xor: return Fill<PenMode::Xor>(from, to, bits, bytesPerLine);
    }
  }
  // The pen mode fixed at compile time: the span writes are most of a capsule's work.
  template <PenMode mode>
  void Fill(int from, int to, uchar* bits, qsizetype bytesPerLine) const {
    from = std::max(from, rowFirst);
    to = std::min(to, rowLast);
    int first = 0, last = 0;
    const auto run = [&]<bool discs>(int lo, int hi) {
      for (int py = std::max(lo, from); py <= std::min(hi, to); ++py)
        if (rows.Row<discs>(py, first, last))
          FillSpan<mode>(reinterpret_cast<QRgb*>(bits + py * bytesPerLine), first, last, src);
    };
    const bool slanted = rows.Slanted();
    const auto between = [&](int lo, int hi) {
      if (!rows.HasBand()) return;  // a dot: nothing away from its disc
      if (!slanted) return run.template operator()<false>(lo, hi);
      rows.SlantedRows(std::max(lo, from), std::min(hi, to), [&](int py, int f, int l) {
        FillSpan<mode>(reinterpret_cast<QRgb*>(bits + py * bytesPerLine), f, l, src);
      });
    };
    between(from, a1 - 1);
    run.template operator()<true>(a1, a2);
    between(a2 + 1, b1 - 1);
    run.template operator()<true>(std::max(b1, a2 + 1), b2);
    between(std::max(b2, a2) + 1, to);
  }
};

// On an image the painter's raster engine writes straight into the image's rows, so direct pixel
// writes and painter calls interleave without ending the painter; beginning a painter costs more
// than most of the lines drawn with it.
QtCanvas::QtCanvas(QImage& image) : image_(&image), device_(&image) {
  // Pixel and row access below assume 32-bit pixels.
  if (image.format() != QImage::Format_RGB32) image.convertTo(QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter96);
  image.setDotsPerMeterY(kDotsPerMeter96);
  dpi_ = kScreenDpi;
}

QtCanvas::QtCanvas(QPaintDevice& device) : device_(&device) {
  dpi_ = device.logicalDpiY() > 0 ? device.logicalDpiY() : kScreenDpi;
}

QtCanvas::~QtCanvas() { End(); }

void QtCanvas::End() {
  if (image_ != nullptr) Flush();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

QPainter& QtCanvas::Painter() {
  Flush();
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(device_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  return *painter_;
}

int QtCanvas::Width() const { return device_->width(); }
int QtCanvas::Height() const { return device_->height(); }

void QtCanvas::ApplyPen(bool forFill) {
  QPainter& p = Painter();
  if (forFill || pen.style == PenStyle::Clear) {
    p.setPen(Qt::NoPen);
  } else {
    QPen qp(ToQColor(pen.color));
    qp.setWidth(std::max(1, pen.width));
    qp.setStyle(ToQt(pen.style));
    // Wide pens of the classic canvas have round ends and joins.
    qp.setCapStyle(Qt::RoundCap);
    qp.setJoinStyle(Qt::RoundJoin);
    p.setPen(qp);
  }
  p.setCompositionMode(ToQt(pen.mode));
}

void QtCanvas::ApplyBrush() {
  QPainter& p = Painter();
  if (brush.style == BrushStyle::Clear) {
    p.setBrush(Qt::NoBrush);
  } else {
    p.setBrush(QBrush(ToQColor(brush.color), ToQt(brush.style)));
  }
}

// Writes one pixel of a thin line by the pen's raster operation.
namespace {

void PlotWord(QRgb& pixel, QRgb src, PenMode mode) {
  switch (mode) {
    case PenMode::Copy: pixel = src; break;
    case PenMode::Not: pixel = ~pixel | 0xFF000000u; break;
    case PenMode::Xor: pixel = (pixel ^ src) | 0xFF000000u; break;
  }
}

}  // namespace

void QtCanvas::PlotRaw(int x, int y) {
  Flush();
  if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
  PlotWord(reinterpret_cast<QRgb*>(image_->scanLine(y))[x], ToScanWord(pen.color), pen.mode);
}

// Thin solid lines on an image are drawn pixel by pixel so that the end pixel is left out
// exactly as the classic canvas does; inverted rubber bands depend on it.
bool QtCanvas::Bresenham(int x1, int y1, int x2, int y2, bool includeEnd) {
  if (!image_ || pen.width > 1 || pen.style != PenStyle::Solid) return false;
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // Clip far-away lines to a generous box first so that a huge coordinate cannot make us loop.
  const long long span = static_cast<long long>(dx) - dy;
  if (span > 4LL * (image_->width() + image_->height()) + 100000) {
    ApplyPen(false);
    QPainter& p = Painter();
    p.drawLine(x1, y1, x2, y2);
    return true;
  }
  if (batching_ && pen.mode == PenMode::Copy && ThinLineFill::Fits(x1, y1, x2, y2)) {
    int rowFirst = 0, rowLast = 0;
    ThinLineFill fill(x1, y1, x2, y2, includeEnd, image_->height(), ToScanWord(pen.color),
                      rowFirst, rowLast);
    if (rowFirst <= rowLast) {
      Append(pendingThin_, fill);
      Pend(rowFirst, rowLast, static_cast<int>(pendingThin_.size()) - 1, FillKind::Thin);
    }
    return true;
  }
  Flush();
  // The image's rows are looked up once per line, not once per pixel.
  uchar* const bits = image_->bits();
  const qsizetype bytesPerLine = image_->bytesPerLine();
  const int width = image_->width(), height = image_->height();
  const QRgb src = ToScanWord(pen.color);
  const PenMode mode = pen.mode;
  auto plot = [&](int px, int py) {
    if (px >= 0 && py >= 0 && px < width && py < height)
      PlotWord(reinterpret_cast<QRgb*>(bits + py * bytesPerLine)[px], src, mode);
  };
  // Level and upright lines, the most of a board's thin ones, are runs of one row or column.
  if (dy == 0 || dx == 0) {
    const int steps = dx - dy + (includeEnd ? 1 : 0);
    if (dy == 0 && y1 >= 0 && y1 < height) {
      auto* row = reinterpret_cast<QRgb*>(bits + y1 * bytesPerLine);
      const int a = sx > 0 ? x1 : x1 - steps + 1, b = a + steps - 1;
      for (int px = std::max(a, 0); px <= std::min(b, width - 1); ++px) PlotWord(row[px], src, mode);
    } else if (dx == 0 && x1 >= 0 && x1 < width) {
      const int a = sy > 0 ? y1 : y1 - steps + 1, b = a + steps - 1;
      for (int py = std::max(a, 0); py <= std::min(b, height - 1); ++py)
        PlotWord(reinterpret_cast<QRgb*>(bits + py * bytesPerLine)[x1], src, mode);
    }
    return true;
  }
  int err = dx + dy, x = x1, y = y1;
  // A copying line with both ends on the image stays on it: the same steps, written through a
  // pointer that moves with them, with no test of each pixel.
  if (mode == PenMode::Copy && x1 >= 0 && x1 < width && x2 >= 0 && x2 < width && y1 >= 0 &&
      y1 < height && y2 >= 0 && y2 < height) {
    QRgb* at = reinterpret_cast<QRgb*>(bits + y1 * bytesPerLine) + x1;
    const qsizetype rowStep = (sy > 0 ? 1 : -1) * (bytesPerLine / static_cast<qsizetype>(sizeof(QRgb)));
    while (x != x2 || y != y2) {
      *at = src;
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; at += sx; }
      if (e2 <= dx) { err += dx; y += sy; at += rowStep; }
    }
    if (includeEnd) *at = src;
    return true;
  }
  for (;;) {
    if (x == x2 && y == y2) {
      if (includeEnd) plot(x, y);
      break;
    }
    plot(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
  return true;
}

void QtCanvas::Line(int x1, int y1, int x2, int y2) {
  if (pen.style == PenStyle::Clear) return;
  // A line whose box, grown by the pen, misses the surface leaves it as it is; stroking a wide
  // pen first and clipping afterwards would cost as much as a visible line.
  const int grow = pen.width / 2 + 2;
  if (std::max(x1, x2) < -grow || std::min(x1, x2) > Width() + grow ||
      std::max(y1, y2) < -grow || std::min(y1, y2) > Height() + grow)
    return;
  if (Bresenham(x1, y1, x2, y2, false)) return;
  if (QLineF line(x1, y1, x2, y2);
      pen.width > 1 && pen.style == PenStyle::Solid && image_ != nullptr) {
    // Filled by the canvas itself: the painter is left alone, so that a batch goes on.
    if (ClipToSurface(line, grow)) FillCapsule(line);
    return;
  }
  ApplyPen(false);
  QPainter& p = Painter();
  if (pen.width <= 1) {
    // Leave the end pixel out: stop one step short along the major axis.
    const int dx = x2 - x1, dy = y2 - y1;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) return;
    const double t = (steps - 1.0) / steps;
    p.drawLine(QPointF(x1, y1), QPointF(x1 + dx * t, y1 + dy * t));
  } else if (pen.style != PenStyle::Solid) {
    p.drawLine(x1, y1, x2, y2);
  } else if (QLineF line(x1, y1, x2, y2); ClipToSurface(line, grow)) {
    p.drawLine(line);
  }
}

// A wide solid line with round ends is the set of points within half the pen of the segment.
// Stroking it through a painter path costs tens of microseconds a line, and the board's copper is
// thousands of such lines redrawn on every tick; the shape is convex, so each pixel row it
// touches is one span, found from the two end discs and the band between them. A pixel belongs
// to it when its centre does, as with the painter's aliased fill, and each is written once, so an
// inverting pen erases what it drew. The line arrives cut to the surface, so its rows are those of
// the image; the discs matter only on the few rows about the two ends.
//
// Long traces crossing a view write a few pixels into each of hundreds of rows, and one after
// another they would bring the whole image through the cache each time; in a batch the copying
// ones, wide and thin, are kept and laid down a band of rows at a time, every kept line in its
// turn within a band, so each pixel still receives its colours in drawing order. Bands are apart
// in memory, so when there are many rows to write they go to several threads.
//
// Boxes and stamps are kept too: written at once, each would first have to lay down what is
// pending, and with several threads the cache lines they wrote would travel to the drawing thread
// between flushes.

void QtCanvas::Pend(int rowFirst, int rowLast, int index, FillKind kind) {
  if (pending_.empty()) pendingFirst_ = rowFirst, pendingLast_ = rowLast;
  pendingFirst_ = std::min(pendingFirst_, rowFirst);
  pendingLast_ = std::max(pendingLast_, rowLast);
  pendingRows_ += rowLast - rowFirst + 1;
  Append(pending_, PendingFill{rowFirst, rowLast, index, kind});
  constexpr std::size_t kPendingKept = 16384;
  if (pending_.size() >= kPendingKept) Flush();
}

void QtCanvas::FillCapsule(const QLineF& line) {
  CapsuleFill fill(line, pen.width / 2.0, image_->width(), image_->height(), ToScanWord(pen.color));
  if (fill.rowFirst > fill.rowLast) return;
  if (batching_ && pen.mode == PenMode::Copy) {
    Append(pendingWide_, fill);
    return Pend(fill.rowFirst, fill.rowLast, static_cast<int>(pendingWide_.size()) - 1,
                FillKind::Wide);
  }
  Flush();
  fill.Fill(fill.rowFirst, fill.rowLast, image_->bits(), image_->bytesPerLine(), pen.mode);
}

void QtCanvas::Flush() const {
  if (pending_.empty()) return;
  uchar* const bits = image_->bits();
  const qsizetype bytesPerLine = image_->bytesPerLine();
  const int width = image_->width();
  const auto fill = [&](const PendingFill& p, int from, int to) {
    from = std::max(from, p.rowFirst);
    to = std::min(to, p.rowLast);
    switch (p.kind) {
      case FillKind::Thin: return pendingThin_[p.index].Fill(from, to, bits, bytesPerLine, width);
      case FillKind::Wide:
        return pendingWide_[p.index].Fill<PenMode::Copy>(from, to, bits, bytesPerLine);
      case FillKind::Rect: return pendingRects_[p.index].Fill(from, to, bits, bytesPerLine);
      case FillKind::Stamp:
        return LayStampRows(pendingStamps_[p.index], from, to, bits, bytesPerLine, width);
    }
  };
  // A few rows stay in the cache whichever way they are walked; waking the other threads costs
  // about as much as a few thousand rows; and short lines gain nothing from bands, each of which
  // would look through all of them.
  constexpr long long kRowsForBands = 20000, kRowsALineForBands = 8;
  if (pendingRows_ < kRowsForBands ||
      pendingRows_ < kRowsALineForBands * static_cast<long long>(pending_.size())) {
    for (const PendingFill& p : pending_) fill(p, p.rowFirst, p.rowLast);
  } else {
    // Every band looks through the short records of all kept lines and starts each line that
    // reaches it anew, so bands are as tall as leaves each thread about four of them to even out
    // the work, and short enough for a band of a full-HD image to stay in the processor's cache.
    BandCrew& crew = BandCrew::Get();
    const int rows = pendingLast_ - pendingFirst_ + 1;
    const int bandRows = std::clamp(rows / (4 * crew.Threads()), 32, 128);
    const int bands = (rows - 1) / bandRows + 1;
    crew.Run(bands, [&](int b) {
      const int y0 = pendingFirst_ + b * bandRows;
      const int y1 = std::min(y0 + bandRows - 1, pendingLast_);
      for (const PendingFill& p : pending_)
        if (p.rowFirst <= y1 && p.rowLast >= y0) fill(p, y0, y1);
    });
  }
  pending_.clear();
  pendingWide_.clear();
  pendingThin_.clear();
  pendingRects_.clear();
  pendingStamps_.clear();
  pendingRows_ = 0;
}

void QtCanvas::BeginBatch() {
  batching_ = image_ != nullptr;
  // The crew is started before a flush needs it. Started from inside the first flush, its
  // threads laid wide lines down about a quarter slower for as long as the program ran (measured
  // on the development machine; why is not known).
  if (batching_) BandCrew::Get();
}

void QtCanvas::EndBatch() {
  Flush();
  batching_ = false;
}

// Cuts a line down to the part inside the surface grown by `grow` pixels on every side, on the
// same geometric line, so that a wide pen is stroked only where it shows; the cut ends and their
// caps lie outside the surface. False when nothing is left.
bool QtCanvas::ClipToSurface(QLineF& line, int grow) const {
  const double left = -grow, top = -grow, right = Width() + grow, bottom = Height() + grow;
  const double x1 = line.x1(), y1 = line.y1(), dx = line.dx(), dy = line.dy();
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  if (t0 > 0.0 || t1 < 1.0) line = QLineF(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy);
  return true;
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  const bool outline = pen.style != PenStyle::Clear;
  const bool thin = outline && pen.width <= 1;
  // A thin outline and the fill never overlap, so an inverting pen touches each pixel once.
  if (brush.style != BrushStyle::Clear) {
    const int b = thin ? 1 : 0;
    if (x2 - x1 > 2 * b && y2 - y1 > 2 * b) {
      if (image_ && brush.style == BrushStyle::Solid && pen.mode == PenMode::Copy) {
        // The painter's fill of a whole-pixel box is the box, whatever its size.
        FillSolid(x1 + b, y1 + b, x2 - b, y2 - b, brush.color);
      } else {
        ApplyPen(true);
        ApplyBrush();
        Painter().drawRect(QRect(x1 + b, y1 + b, x2 - x1 - 2 * b, y2 - y1 - 2 * b));
      }
    }
  }
  if (!outline) return;
  if (thin && image_ && pen.style == PenStyle::Solid) {
    // The outline covers x1..x2-1 and y1..y2-1.
    const Point keep = PenPos();
    MoveTo(x1, y1);
    LineTo(x2 - 1, y1);
    LineTo(x2 - 1, y2 - 1);
    LineTo(x1, y2 - 1);
    LineTo(x1, y1);
    MoveTo(keep.x, keep.y);
    return;
  }
  ApplyPen(false);
  QPainter& p = Painter();
  p.setBrush(Qt::NoBrush);
  if (thin) {
    p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  } else {
    // A wide pen stays inside the box, its centre line half a pen width in from the edges.
    const int w = pen.width;
    QPen qp = p.pen();
    qp.setJoinStyle(Qt::MiterJoin);
    p.setPen(qp);
    p.drawRect(QRectF(x1 + w / 2.0, y1 + w / 2.0, x2 - x1 - w, y2 - y1 - w));
  }
}

void QtCanvas::FillSolid(int x1, int y1, int x2, int y2, TColor colour) {
  const int cx1 = std::max(0, x1), cy1 = std::max(0, y1);
  const int cx2 = std::min(image_->width(), x2), cy2 = std::min(image_->height(), y2);
  if (cx1 >= cx2 || cy1 >= cy2) return;
  const RectFill fill{cx1, cx2, ToScanWord(colour)};
  if (batching_) {
    Append(pendingRects_, fill);
    return Pend(cy1, cy2 - 1, static_cast<int>(pendingRects_.size()) - 1, FillKind::Rect);
  }
  Flush();
  fill.Fill(cy1, cy2 - 1, image_->bits(), image_->bytesPerLine());
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (brush.style == BrushStyle::Clear || x2 == x1 || y2 == y1) return;
  if (image_ && brush.style == BrushStyle::Solid) {
    FillSolid(x1, y1, x2, y2, brush.color);
    return;
  }
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), QBrush(ToQColor(brush.color), ToQt(brush.style)));
}

void QtCanvas::DrawEllipseWithPainter(QPainter& p, int x1, int y1, int x2, int y2) const {
  const int w = pen.style == PenStyle::Clear ? 0 : std::max(1, pen.width);
  if (w <= 1) {
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  } else {
    const double h = w / 2.0;
    p.drawEllipse(QRectF(x1 + h, y1 + h, x2 - x1 - w, y2 - y1 - w));
  }
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (StampEllipse(x1, y1, x2, y2)) return;
  ApplyPen(false);
  ApplyBrush();
  DrawEllipseWithPainter(Painter(), x1, y1, x2, y2);
}

namespace {

// Scratch colours: whatever the painter leaves in them says which pixels took the pen and which
// the brush.
constexpr QRgb kStampGround = 0xFF000000u;
constexpr QRgb kStampPen = 0xFFFF0000u;
constexpr QRgb kStampBrush = 0xFF0000FFu;

// Reads a scratch picture painted about (originX, originY) into a stamp; not usable when the
// painter touched its outer ring (the figure may reach further) or left any other colour.
void ReadStamp(const QImage& img, int originX, int originY, std::vector<std::uint8_t>& cells,
               bool& usable, int& left, int& top, int& width, int& height) {
  usable = false;
  const int w = img.width(), h = img.height();
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (row[x] == kStampGround) continue;
      if (row[x] != kStampPen && row[x] != kStampBrush) return;
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  usable = true;
  if (x1 < 0) {
    left = top = width = height = 0;
    cells.clear();
    return;
  }
  left = x0 - originX, top = y0 - originY, width = x1 - x0 + 1, height = y1 - y0 + 1;
  cells.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = y0; y <= y1; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = x0; x <= x1; ++x)
      cells[static_cast<std::size_t>(y - y0) * width + (x - x0)] =
          row[x] == kStampPen ? 1 : row[x] == kStampBrush ? 2 : 0;
  }
}

}  // namespace

// A board seen whole is thousands of pads and vias a few pixels across, and setting up the
// painter for each costs far more than its pixels; the painter's picture of each small size is
// taken once and laid down again wherever such an ellipse is drawn, so the pixels are the
// painter's own.
bool QtCanvas::StampEllipse(int x1, int y1, int x2, int y2) {
  constexpr int kLargest = 15;
  const bool solidPen = pen.style == PenStyle::Solid;
  // Sizes taken wide: the corners of an ellipse far off the view are saturated pixels.
  const long long width = static_cast<long long>(x2) - x1;
  const long long height = static_cast<long long>(y2) - y1;
  if (image_ == nullptr || pen.mode != PenMode::Copy || (!solidPen && pen.style != PenStyle::Clear) ||
      (brush.style != BrushStyle::Solid && brush.style != BrushStyle::Clear) || width < 0 ||
      height < 0 || width > kLargest || height > kLargest || (solidPen && pen.width > 4))
    return false;
  const int penWidth = solidPen ? std::max(1, pen.width) : 0;
  const bool filled = brush.style == BrushStyle::Solid;
  const auto key = static_cast<std::uint32_t>(((x2 - x1) * 16 + (y2 - y1)) * 16 + penWidth) * 2 +
                   (filled ? 1u : 0u);
  auto it = ellipseStamps_.find(key);
  if (it == ellipseStamps_.end()) {
    constexpr int kMargin = 8;
    QImage scratch(x2 - x1 + 2 * kMargin, y2 - y1 + 2 * kMargin, QImage::Format_RGB32);
    scratch.fill(kStampGround);
    {
      QPainter p(&scratch);
      p.setRenderHint(QPainter::Antialiasing, false);
      if (solidPen) {
        QPen qp{QColor::fromRgb(kStampPen)};
        qp.setWidth(penWidth);
        qp.setStyle(Qt::SolidLine);
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
        p.setPen(qp);
      } else {
        p.setPen(Qt::NoPen);
      }
      p.setBrush(filled ? QBrush(QColor::fromRgb(kStampBrush), Qt::SolidPattern) : QBrush(Qt::NoBrush));
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      DrawEllipseWithPainter(p, kMargin, kMargin, kMargin + x2 - x1, kMargin + y2 - y1);
    }
    Stamp s;
    ReadStamp(scratch, kMargin, kMargin, s.cells, s.usable, s.left, s.top, s.width, s.height);
    it = ellipseStamps_.emplace(key, std::move(s)).first;
  }
  if (!it->second.usable) return false;
  LayStamp(it->second, x1, y1, ToScanWord(pen.color), ToScanWord(brush.color));
  return true;
}

void QtCanvas::LayStamp(const Stamp& s, int x, int y, QRgb penWord, QRgb brushWord) {
  // Stamps far outside leave the image as it is, and the sums below stay in range.
  constexpr int kFar = 1 << 28;
  if (x < -kFar || y < -kFar || x > kFar || y > kFar) return;
  const int rowFirst = std::max(y + s.top, 0);
  const int rowLast = std::min(y + s.top + s.height - 1, image_->height() - 1);
  if (rowFirst > rowLast) return;
  const StampFill fill{&s, x, y, penWord, brushWord};
  if (batching_) {
    Append(pendingStamps_, fill);
    return Pend(rowFirst, rowLast, static_cast<int>(pendingStamps_.size()) - 1, FillKind::Stamp);
  }
  Flush();
  LayStampRows(fill, rowFirst, rowLast, image_->bits(), image_->bytesPerLine(), image_->width());
}

// Rows from..to of a stamp, all of them among its rows on the image.
void QtCanvas::LayStampRows(const StampFill& f, int from, int to, uchar* bits,
                            qsizetype bytesPerLine, int width) {
  const Stamp& s = *f.stamp;
  const int left = f.x + s.left;
  const int i0 = std::max(0, -left), i1 = std::min(s.width, width - left);
  for (int py = from; py <= to; ++py) {
    auto* row = reinterpret_cast<QRgb*>(bits + py * bytesPerLine);
    const std::uint8_t* cell = s.cells.data() + static_cast<std::size_t>(py - f.y - s.top) * s.width;
    for (int i = i0; i < i1; ++i)
      if (cell[i] != 0) row[left + i] = cell[i] == 1 ? f.penWord : f.brushWord;
  }
}

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (pen.style == PenStyle::Clear) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  constexpr double kDeg = 180.0 / std::numbers::pi;
  // Screen Y grows downwards, so the counter-clockwise angle uses -dy.
  const double a3 = std::atan2(-(y3 - cy), x3 - cx) * kDeg;
  const double a4 = std::atan2(-(y4 - cy), x4 - cx) * kDeg;
  double span = a4 - a3;
  while (span <= 0.0) span += 360.0;  // equal radials draw the whole ellipse
  ApplyPen(false);
  QPainter& p = Painter();
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), common::RoundInt(a3 * 16.0),
            common::RoundInt(span * 16.0));
}

void QtCanvas::Polygon(const std::vector<Point>& pts) {
  if (pts.empty()) return;
  QPolygon poly;
  for (const auto& pt : pts) poly << QPoint(pt.x, pt.y);
  ApplyPen(false);
  ApplyBrush();
  Painter().drawPolygon(poly, Qt::OddEvenFill);
}

void QtCanvas::Polyline(const std::vector<Point>& pts) {
  if (pts.size() < 2) return;
  const Point keep = PenPos();
  MoveTo(pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].x, pts[i].y);
  MoveTo(keep.x, keep.y);
}

QFont QtCanvas::MakeFont() const {
  QFont f(QString::fromStdString(font.name));
  // Point sizes are turned into pixels at the canvas resolution, as the classic canvas does.
  f.setPixelSize(std::max(1, common::RoundInt(font.size * static_cast<double>(dpi_) / 72.0)));
  f.setBold(font.style & fsBold);
  f.setItalic(font.style & fsItalic);
  f.setUnderline(font.style & fsUnderline);
  f.setStrikeOut(font.style & fsStrikeOut);
  f.setStyleStrategy(QFont::NoAntialias);
  // Without antialiasing the platform's default hinting rounds the side bearings of narrow glyphs
  // ("1", "-") up to whole blanks at list sizes ("DIP 14"); full hinting spaces them as the
  // classic canvas does.
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// A board's labels switch among a few fonts thousands of times a repaint, and building a font,
// its metrics and the shaped width of a text costs far more than drawing it; so the fonts in use
// and the widths of their texts are kept. Both tables are bounded.
QtCanvas::FontEntry& QtCanvas::CurrentFont() {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    FontEntry& e = *fonts_[i];
    if (e.name == font.name && e.size == font.size && e.style == font.style) {
      if (i != 0) std::rotate(fonts_.begin(), fonts_.begin() + static_cast<std::ptrdiff_t>(i),
                              fonts_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return *fonts_.front();
    }
  }
  constexpr std::size_t kFontsKept = 8;
  if (fonts_.size() == kFontsKept) {
    Flush();  // put-off stamps may be the dropped font's
    fonts_.pop_back();
  }
  const QFont f = MakeFont();
  fonts_.insert(fonts_.begin(), std::make_unique<FontEntry>(
                                    FontEntry{font.name, font.size, font.style, f,
                                              QFontMetrics(f, device_), {}, {}, {}}));
  return *fonts_.front();
}

int QtCanvas::CachedWidth(FontEntry& e, std::string_view utf8) {
  if (const auto it = e.widths.find(utf8); it != e.widths.end()) return it->second;
  constexpr std::size_t kWidthsKept = 8192;
  if (e.widths.size() >= kWidthsKept) e.widths.clear();
  const int w = e.metrics.horizontalAdvance(Q(utf8));
  e.widths.emplace(std::string(utf8), w);
  return w;
}

const QStaticText& QtCanvas::CachedText(FontEntry& e, const QString& text) {
  if (const auto it = e.shaped.constFind(text); it != e.shaped.constEnd()) return *it;
  constexpr qsizetype kTextsKept = 8192;
  if (e.shaped.size() >= kTextsKept) e.shaped.clear();
  QStaticText st(text);
  st.setTextFormat(Qt::PlainText);
  st.setPerformanceHint(QStaticText::AggressiveCaching);
  st.prepare(QTransform(), e.font);
  return *e.shaped.insert(text, st);
}

void QtCanvas::TextOut(int x, int y, std::string_view utf8) {
  FontEntry& e = CurrentFont();
  const bool fill = !transparentBackground && brush.style != BrushStyle::Clear;
  if (StampText(e, utf8, fill, x, y)) return;
  PaintText(Painter(), e, utf8, fill, x, y, ToQColor(font.color), ToQColor(brush.color));
}

void QtCanvas::PaintText(QPainter& p, FontEntry& e, std::string_view utf8, bool fill, int x,
                         int y, const QColor& ink, const QColor& ground) {
  const QString text = Q(utf8);
  p.setFont(e.font);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const int ascent = e.metrics.ascent();
  if (font.escapement == 0) {
    if (fill) p.fillRect(QRect(x, y, CachedWidth(e, utf8), e.metrics.height()), ground);
    p.setPen(ink);
    p.drawStaticText(QPointF(x, y), CachedText(e, text));
    return;
  }
  const QRect cell(0, 0, CachedWidth(e, utf8), e.metrics.height());
  p.save();
  p.translate(x, y);
  p.rotate(-font.escapement / 10.0);
  if (fill) p.fillRect(cell, ground);
  p.setPen(ink);
  p.drawText(0, ascent, text);
  p.restore();
}

// The board's labels seen whole are thousands of texts a few pixels high, each costing the
// painter far more than its pixels: as with small ellipses, the painter's picture of each is
// taken once, at its angle and with or without its cell, and laid down again at any place.
bool QtCanvas::StampText(FontEntry& e, std::string_view utf8, bool fill, int x, int y) {
  constexpr int kTallest = 16, kWidest = 160;
  // A cell turned off the right angles is filled with edges that fall differently at each place.
  if (image_ == nullptr || e.metrics.height() > kTallest || font.escapement % 900 != 0)
    return false;
  const int quarter = ((font.escapement / 900) % 4 + 4) % 4;
  auto& stamps = e.stamps[static_cast<std::size_t>(quarter * 2 + (fill ? 1 : 0))];
  auto it = stamps.find(utf8);
  if (it == stamps.end()) {
    constexpr std::size_t kStampsKept = 2048;
    if (stamps.size() >= kStampsKept) {
      Flush();  // put-off stamps point into the table
      stamps.clear();
    }
    auto s = std::make_shared<Stamp>();
    const int width = CachedWidth(e, utf8);
    if (width <= kWidest) {
      // The turned cell's box about the text's origin, with room for glyphs reaching past it.
      constexpr int kMargin = 8;
      QTransform turn;
      turn.rotate(-font.escapement / 10.0);
      const QRect box = turn.mapRect(QRectF(0, 0, width, e.metrics.height())).toAlignedRect();
      const int ox = kMargin - box.left(), oy = kMargin - box.top();
      QImage scratch(box.width() + 2 * kMargin, box.height() + 2 * kMargin,
                     QImage::Format_RGB32);
      scratch.setDotsPerMeterX(image_->dotsPerMeterX());
      scratch.setDotsPerMeterY(image_->dotsPerMeterY());
      scratch.fill(kStampGround);
      {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        PaintText(p, e, utf8, fill, ox, oy, QColor::fromRgb(kStampPen),
                  QColor::fromRgb(kStampBrush));
      }
      ReadStamp(scratch, ox, oy, s->cells, s->usable, s->left, s->top, s->width, s->height);
    }
    it = stamps.emplace(std::string(utf8), std::move(s)).first;
  }
  if (!it->second->usable) return false;
  LayStamp(*it->second, x, y, ToScanWord(font.color), ToScanWord(brush.color));
  return true;
}

int QtCanvas::TextWidth(std::string_view utf8) { return CachedWidth(CurrentFont(), utf8); }

int QtCanvas::TextHeight(std::string_view) { return CurrentFont().metrics.height(); }

void QtCanvas::SetPixel(int x, int y, TColor c) {
  if (image_) {
    Flush();
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
    reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = ToScanWord(c);
    return;
  }
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRect(x, y, 1, 1), ToQColor(c));
}

TColor QtCanvas::GetPixel(int x, int y) const {
  if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
    return common::clWhite;
  Flush();
  return FromScanWord(reinterpret_cast<const QRgb*>(image_->constScanLine(y))[x]);
}

void QtCanvas::Draw(int x, int y, const Bitmap& bmp) {
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(QPoint(x, y), ToQImage(bmp));
}

void QtCanvas::StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bmp) {
  const bool flipX = x2 < x1;
  const bool flipY = y2 < y1;
  QImage img = ToQImage(bmp);
  if (flipX || flipY) img = img.mirrored(flipX, flipY);
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)),
              img);
}

std::uint32_t* QtCanvas::ScanLine(int y) {
  if (!image_ || y < 0 || y >= image_->height()) return nullptr;
  Flush();
  return reinterpret_cast<std::uint32_t*>(image_->scanLine(y));
}

}  // namespace platform
