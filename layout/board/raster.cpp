#include "layout/board/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "layout/view/view.h"

namespace layout {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A cell index of a real position, held inside [-1, limit] before the conversion so that
// figures far off the raster cost nothing and convert safely.
int ClampIndex(double v, int limit) {
  if (!(v > -1.0)) return -1;
  if (v > static_cast<double>(limit)) return limit;
  return static_cast<int>(v);
}

int CeilIndex(double v, int limit) { return ClampIndex(std::ceil(v), limit); }
int FloorIndex(double v, int limit) { return ClampIndex(std::floor(v), limit); }

// The seeds of a growth, one bit per cell, taken from the raster before anything changes: a
// cell of value v off the outermost border with a 4-neighbour of another value.
struct SeedBits {
  int Width = 0;
  std::size_t WordsPerRow = 0;
  std::vector<std::uint64_t> Words;
  bool At(int x, int y) const {
    const std::uint64_t word =
        Words[static_cast<std::size_t>(y) * WordsPerRow + static_cast<std::size_t>(x) / 64];
    return ((word >> (static_cast<unsigned>(x) % 64)) & 1u) != 0;
  }
};

bool TakeSeeds(const TBMatrix& r, std::uint8_t v, SeedBits& seeds) {
  const int w = r.Width, h = r.Height;
  const auto uw = static_cast<std::size_t>(w);
  seeds.Width = w;
  seeds.WordsPerRow = (uw + 63) / 64;
  seeds.Words.assign(seeds.WordsPerRow * static_cast<std::size_t>(h), 0);
  bool any = false;
  for (int y = 1; y < h - 1; ++y) {
    const std::uint8_t* cur = &r.Cells[static_cast<std::size_t>(y) * uw];
    const std::uint8_t* up = cur - uw;
    const std::uint8_t* down = cur + uw;
    std::uint64_t* bits = &seeds.Words[static_cast<std::size_t>(y) * seeds.WordsPerRow];
    for (int x = 1; x < w - 1; ++x) {
      const bool seed = (cur[x] == v) & ((cur[x - 1] != v) | (cur[x + 1] != v) |
                                         (up[x] != v) | (down[x] != v));
      if (seed) {
        bits[static_cast<std::size_t>(x) / 64] |= std::uint64_t{1} << (static_cast<unsigned>(x) % 64);
        any = true;
      }
    }
  }
  return any;
}

// Row by row: the column distance g to the nearest seed above or below (saturated at the
// radius: no seed that near) comes from the last seed passed and the next one ahead in each
// column, then along the row the lower envelope of the parabolas (x - q)^2 + g(q)^2: each
// parabola is the nearest seed over one interval of the row, and there the cells closer than
// the radius form one run. Beyond the raster itself this holds one bit per cell and a few
// numbers per column, so that a large fine pour fits in memory.
void Grow(TBMatrix& r, std::int64_t radius, std::uint8_t v) {
  const int w = r.Width, h = r.Height;
  const auto uw = static_cast<std::size_t>(w);
  SeedBits seeds;
  if (!TakeSeeds(r, v, seeds)) return;
  const std::int64_t limit = radius;
  constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min() / 4;
  std::vector<std::int64_t> above(uw, kNone);  // row of the last seed at or above y
  std::vector<std::int64_t> ahead(uw, -1);     // row of the next seed at or below y, -1 unknown
  std::vector<int> scan(uw, 0);                // first row of the column not yet searched
  std::vector<std::int64_t> g(uw);

  const std::int64_t r2 = radius * radius;
  std::vector<int> hull(uw);
  std::vector<double> height(uw);  // g^2 + q^2 of each parabola on the hull
  std::vector<double> bound(uw + 1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      if (ahead[ux] >= 0 && ahead[ux] < y) ahead[ux] = -1;
      if (ahead[ux] < 0) {
        // Searched only as far as the radius reaches; the next row goes on from there.
        const auto stop = static_cast<int>(std::min<std::int64_t>(h, y + limit + 1));
        int row = std::max(scan[ux], y);
        while (row < stop && !seeds.At(x, row)) ++row;
        if (row < stop) {
          ahead[ux] = row;
          scan[ux] = row + 1;
        } else {
          scan[ux] = row;
        }
      }
      if (ahead[ux] == y) above[ux] = y;
      std::int64_t d = limit;
      if (above[ux] != kNone) d = std::min(d, y - above[ux]);
      if (ahead[ux] >= 0) d = std::min(d, ahead[ux] - y);
      g[ux] = d;
    }

    int k = -1;
    for (int q = 0; q < w; ++q) {
      const std::int64_t gq = g[static_cast<std::size_t>(q)];
      if (gq >= limit) continue;
      const double fq = static_cast<double>(gq) * static_cast<double>(gq) +
                        static_cast<double>(q) * q;
      double s = 0.0;
      while (k >= 0) {
        s = (fq - height[static_cast<std::size_t>(k)]) /
            (2.0 * (q - hull[static_cast<std::size_t>(k)]));
        if (k == 0 || s > bound[static_cast<std::size_t>(k)]) break;
        --k;
      }
      ++k;
      hull[static_cast<std::size_t>(k)] = q;
      height[static_cast<std::size_t>(k)] = fq;
      bound[static_cast<std::size_t>(k)] = s;
    }
    std::uint8_t* cells = &r.Cells[static_cast<std::size_t>(y) * uw];
    for (int j = 0; j <= k; ++j) {
      const int q = hull[static_cast<std::size_t>(j)];
      const std::int64_t gq = g[static_cast<std::size_t>(q)];
      const std::int64_t rest = r2 - gq * gq - 1;
      if (rest < 0) continue;
      // The largest t with t^2 < radius^2 - g^2.
      auto t = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rest)));
      while (t * t > rest) --t;
      while ((t + 1) * (t + 1) <= rest) ++t;
      std::int64_t lo = std::max<std::int64_t>(q - t, 0);
      std::int64_t hi = std::min<std::int64_t>(q + t, w - 1);
      if (j > 0) lo = std::max(lo, static_cast<std::int64_t>(std::ceil(bound[static_cast<std::size_t>(j)])));
      if (j < k)
        hi = std::min(hi, static_cast<std::int64_t>(std::floor(bound[static_cast<std::size_t>(j) + 1])));
      if (lo <= hi) std::fill(cells + lo, cells + hi + 1, v);
    }
  }
}

}  // namespace

void TBMatrix::Resize(int width, int height, std::uint8_t value) {
  Width = std::max(width, 0);
  Height = std::max(height, 0);
  Cells.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), value);
}

void BitmapToRaster(const platform::Bitmap& bitmap, TBMatrix& raster) {
  raster.Resize(bitmap.width, bitmap.height, rcFree);
  for (int y = 0; y < raster.Height; ++y)
    for (int x = 0; x < raster.Width; ++x) {
      const common::TColor c = bitmap.At(x, y);
      const unsigned red = c & 0xFFu, blue = (c >> 16) & 0xFFu;
      raster.At(x, y) = red == 0 ? rcCopper : (blue != 0 ? rcFree : rcForeign);
    }
}

void RasterToBitmap(platform::Bitmap& bitmap, const TBMatrix& raster) {
  bitmap.width = raster.Width;
  bitmap.height = raster.Height;
  bitmap.pixels.resize(raster.Cells.size());
  for (std::size_t i = 0; i < raster.Cells.size(); ++i) {
    switch (raster.Cells[i]) {
      case rcCopper: bitmap.pixels[i] = common::clBlack; break;
      case rcForeign: bitmap.pixels[i] = common::RGB(255, 0, 0); break;
      default: bitmap.pixels[i] = common::clWhite; break;
    }
  }
}

void GrowRasterRegion(TBMatrix& raster, std::int64_t radius, std::uint8_t v) {
  if (radius <= 0 || raster.Width < 3 || raster.Height < 3) return;
  // No two cells are as far apart as width + height: a larger radius reaches everything.
  radius = std::min<std::int64_t>(radius, static_cast<std::int64_t>(raster.Width) + raster.Height);
  Grow(raster, radius, v);
}

// ---------------------------------------------------------------------------------------------
// Painter

void TRasterPainter::Rows(double ya, double yb, int& first, int& last) const {
  first = std::max(CeilIndex((ya - OriginY) / Step, Raster->Height), 0);
  last = std::min(FloorIndex((yb - OriginY) / Step, Raster->Height), Raster->Height - 1);
}

void TRasterPainter::Span(int j, double xa, double xb, std::uint8_t v) const {
  const int a = std::max(CeilIndex((xa - OriginX) / Step, Raster->Width), 0);
  const int b = std::min(FloorIndex((xb - OriginX) / Step, Raster->Width), Raster->Width - 1);
  if (a > b) return;
  std::uint8_t* row = &Raster->At(0, j);
  std::fill(row + a, row + b + 1, v);
}

void TRasterPainter::Polygon(const std::vector<TDPoint>& pts, std::uint8_t v) const {
  if (pts.size() < 3) return;
  double ya = pts[0].y, yb = pts[0].y;
  for (const TDPoint& p : pts) {
    ya = std::min(ya, p.y);
    yb = std::max(yb, p.y);
  }
  int first, last;
  Rows(ya, yb, first, last);
  std::vector<double> xs;
  for (int j = first; j <= last; ++j) {
    const double y = OriginY + j * Step;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const TDPoint& p = pts[i];
      const TDPoint& q = pts[(i + 1) % pts.size()];
      // Half-open in y, so that a vertex on the row is counted once.
      if ((p.y <= y && y < q.y) || (q.y <= y && y < p.y))
        xs.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int a = std::max(CeilIndex((xs[i] - OriginX) / Step, Raster->Width), 0);
      const int b = std::min(CeilIndex((xs[i + 1] - OriginX) / Step, Raster->Width) - 1,
                             Raster->Width - 1);
      if (a > b) continue;
      std::uint8_t* row = &Raster->At(0, j);
      std::fill(row + a, row + b + 1, v);
    }
  }
}

void TRasterPainter::Rect(double x1, double y1, double x2, double y2, std::uint8_t v) const {
  int first, last;
  Rows(std::min(y1, y2), std::max(y1, y2), first, last);
  for (int j = first; j <= last; ++j) Span(j, std::min(x1, x2), std::max(x1, x2), v);
}

void TRasterPainter::Ellipse(double x1, double y1, double x2, double y2, std::uint8_t v) const {
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double a = std::fabs(x2 - x1) / 2.0, b = std::fabs(y2 - y1) / 2.0;
  if (a <= 0.0 || b <= 0.0) {
    Segment(x1, y1, x2, y2, Step / 2.0, v);
    return;
  }
  int first, last;
  Rows(cy - b, cy + b, first, last);
  for (int j = first; j <= last; ++j) {
    const double t = (OriginY + j * Step - cy) / b;
    const double half = a * std::sqrt(std::max(0.0, 1.0 - t * t));
    Span(j, cx - half, cx + half, v);
  }
}

void TRasterPainter::Obround(double x1, double y1, double x2, double y2, std::uint8_t v) const {
  const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  const double rho = std::min(xmax - xmin, ymax - ymin) / 2.0;
  // Two circles of radius rho in opposite corners joined by a band: a round-ended segment.
  Segment(xmin + rho, ymin + rho, xmax - rho, ymax - rho, rho, v);
}

void TRasterPainter::Disc(double cx, double cy, double radius, std::uint8_t v) const {
  if (!(radius >= 0.0)) return;
  int first, last;
  Rows(cy - radius, cy + radius, first, last);
  for (int j = first; j <= last; ++j) {
    const double dy = OriginY + j * Step - cy;
    const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    Span(j, cx - half, cx + half, v);
  }
}

void TRasterPainter::Segment(double x1, double y1, double x2, double y2, double hw,
                             std::uint8_t v) const {
  if (!(hw >= 0.0)) return;
  const double dx = x2 - x1, dy = y2 - y1;
  const double len = std::hypot(dx, dy);
  if (len == 0.0) {
    Disc(x1, y1, hw, v);
    return;
  }
  // The band between the two end circles is the parallelogram of the ends moved by +-hw
  // along the normal; a row of a convex figure is one span, the hull of the three parts.
  const double nx = -dy / len * hw, ny = dx / len * hw;
  const TDPoint band[4] = {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny},
                           {x1 - nx, y1 - ny}};
  int first, last;
  Rows(std::min(y1, y2) - hw, std::max(y1, y2) + hw, first, last);
  const double hw2 = hw * hw;
  for (int j = first; j <= last; ++j) {
    const double y = OriginY + j * Step;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const TDPoint& c : {TDPoint{x1, y1}, TDPoint{x2, y2}}) {
      const double ey = y - c.y;
      if (ey * ey <= hw2) {
        const double half = std::sqrt(hw2 - ey * ey);
        lo = std::min(lo, c.x - half);
        hi = std::max(hi, c.x + half);
      }
    }
    for (int i = 0; i < 4; ++i) {
      const TDPoint& p = band[i];
      const TDPoint& q = band[(i + 1) % 4];
      if ((p.y <= y && y <= q.y) || (q.y <= y && y <= p.y)) {
        if (p.y == q.y) {
          lo = std::min({lo, p.x, q.x});
          hi = std::max({hi, p.x, q.x});
        } else {
          const double x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    }
    if (lo <= hi) Span(j, lo, hi, v);
  }
}

void TRasterPainter::Polyline(const std::vector<TDPoint>& pts, double hw, bool closed,
                              std::uint8_t v) const {
  if (pts.empty()) return;
  if (pts.size() == 1) {
    Disc(pts[0].x, pts[0].y, hw, v);
    return;
  }
  for (std::size_t i = 1; i < pts.size(); ++i)
    Segment(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, hw, v);
  if (closed) Segment(pts.back().x, pts.back().y, pts[0].x, pts[0].y, hw, v);
}

namespace {

// Chords short enough that the curve strays less than a tenth of a cell from them.
int ChordCount(double length, double radius, double step, int least) {
  const double chord = std::sqrt(std::max(radius, step) * step * 0.8);
  const double n = std::ceil(length / chord);
  return static_cast<int>(std::clamp(n, static_cast<double>(least), 20000.0));
}

}  // namespace

void TRasterPainter::EllipseFrame(double x1, double y1, double x2, double y2, double hw,
                                  std::uint8_t v) const {
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double a = std::fabs(x2 - x1) / 2.0, b = std::fabs(y2 - y1) / 2.0;
  const int n = ChordCount(2.0 * kPi * std::max(a, b), std::min(a, b), Step, 16);
  std::vector<TDPoint> pts(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const double t = 2.0 * kPi * k / n;
    pts[static_cast<std::size_t>(k)] = {cx + a * std::cos(t), cy + b * std::sin(t)};
  }
  Polyline(pts, hw, true, v);
}

void TRasterPainter::Arc3(TDPoint p1, TDPoint p2, TDPoint p3, double hw, double maxRadius,
                          std::uint8_t v) const {
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
  // The same circle and direction as the screen's arc.
  const TArc3Geometry g = Arc3Geometry({x1, y1}, {x2, y2}, {x3, y3});
  const double cx = g.CentreX, cy = g.CentreY, r = g.Radius;
  if (!(r < maxRadius)) {
    Polyline({{x1, y1}, {x2, y2}, {x3, y3}}, hw, false, v);
    return;
  }
  // Counter-clockwise as seen (y down): the angle about the centre falls from start to end.
  const double sx = g.FromThird ? x3 : x1, sy = g.FromThird ? y3 : y1;
  const double ex = g.FromThird ? x1 : x3, ey = g.FromThird ? y1 : y3;
  const double ts = std::atan2(sy - cy, sx - cx);
  double sweep = ts - std::atan2(ey - cy, ex - cx);
  while (sweep <= 0.0) sweep += 2.0 * kPi;
  while (sweep > 2.0 * kPi) sweep -= 2.0 * kPi;
  const int n = ChordCount(r * sweep, r, Step, 4);
  std::vector<TDPoint> pts(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    const double t = ts - sweep * k / n;
    pts[static_cast<std::size_t>(k)] = {cx + r * std::cos(t), cy + r * std::sin(t)};
  }
  Polyline(pts, hw, false, v);
}

}  // namespace layout
