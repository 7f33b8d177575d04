#include "common/geom/gaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace common {

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// Which side of the line a-b the point c lies on: +1, -1, or 0 on it.
int Turn(TDPoint a, TDPoint b, TDPoint c) {
  const double k = Cross(b - a, c - a);
  return k > 0.0 ? 1 : (k < 0.0 ? -1 : 0);
}

// c, known to lie on the line a-b, lies within the segment's box.
bool WithinBox(TDPoint a, TDPoint b, TDPoint c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

TSegment Edge(std::span<const TDPoint> polygon, std::size_t i) {
  return {polygon[i], polygon[(i + 1) % polygon.size()]};
}

double OutlineDistance(std::span<const TDPoint> polygon, TDPoint p) {
  double best = kNone;
  for (std::size_t i = 0; i < polygon.size(); ++i) best = std::min(best, Gap(Edge(polygon, i), p));
  return best;
}

// The parameters t along a + t d at which the point is as far from one feature of the outline
// as from another (a vertex or the line of an edge). The deepest point of a segment inside the
// outline is where the nearest feature changes, or an end: between those, the depth follows one
// feature's distance, which has no maximum inside a stretch.
void EquidistantParameters(std::span<const TDPoint> polygon, TDPoint a, TDPoint d,
                           std::vector<double>& out) {
  const auto keep = [&](double t) {
    if (t >= 0.0 && t <= 1.0) out.push_back(t);
  };
  const std::size_t n = polygon.size();
  // Edge lines as signed distance sigma + tau * t along the segment.
  struct Line {
    double sigma, tau;
  };
  std::vector<Line> lines;
  for (std::size_t i = 0; i < n; ++i) {
    const TSegment e = Edge(polygon, i);
    const double len = Distance(e.a, e.b);
    if (!(len > 0.0)) continue;
    const TDPoint normal = Perpendicular(e.b - e.a) / len;
    lines.push_back({Dot(normal, a - e.a), Dot(normal, d)});
  }
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const TDPoint e = polygon[j] - polygon[i];
      const double den = Dot(d, e);
      if (den != 0.0) keep(Dot(Midpoint(polygon[i], polygon[j]) - a, e) / den);
    }
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const Line& u = lines[i];
      const Line& v = lines[j];
      if (u.tau != v.tau) keep((v.sigma - u.sigma) / (u.tau - v.tau));
      if (u.tau != -v.tau) keep(-(u.sigma + v.sigma) / (u.tau + v.tau));
    }
  for (const TDPoint& vertex : polygon)
    for (const Line& l : lines) {
      // |w + t d|^2 = (sigma + tau t)^2
      const TDPoint w = a - vertex;
      const double qa = Dot(d, d) - l.tau * l.tau;
      const double qb = 2.0 * (Dot(w, d) - l.sigma * l.tau);
      const double qc = Dot(w, w) - l.sigma * l.sigma;
      if (std::abs(qa) <= 1e-12 * Dot(d, d)) {
        if (qb != 0.0) keep(-qc / qb);
        continue;
      }
      const double disc = qb * qb - 4.0 * qa * qc;
      if (disc < 0.0) {
        keep(-qb / (2.0 * qa));  // a near miss from rounding: the closest approach
        continue;
      }
      const double root = std::sqrt(disc);
      keep((-qb - root) / (2.0 * qa));
      keep((-qb + root) / (2.0 * qa));
    }
}

}  // namespace

double Gap(TDPoint p, TDPoint q) { return Distance(p, q); }

TDPoint NearestOnSegment(const TSegment& s, TDPoint p) {
  const TDPoint d = s.b - s.a;
  const double len2 = LengthSquared(d);
  if (!(len2 > 0.0)) return s.a;
  const double t = std::clamp(Dot(p - s.a, d) / len2, 0.0, 1.0);
  return s.a + d * t;
}

TDPoint FootOnLine(const TSegment& line, TDPoint p) {
  const TDPoint d = line.b - line.a;
  const double len2 = LengthSquared(d);
  if (!(len2 > 0.0)) return line.a;
  const double t = Dot(p - line.a, d) / len2;
  return line.a + d * t;
}

double Gap(const TSegment& s, TDPoint p) { return Distance(NearestOnSegment(s, p), p); }

bool SegmentsCross(const TSegment& s, const TSegment& t) {
  const int d1 = Turn(t.a, t.b, s.a), d2 = Turn(t.a, t.b, s.b);
  const int d3 = Turn(s.a, s.b, t.a), d4 = Turn(s.a, s.b, t.b);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && WithinBox(t.a, t.b, s.a)) || (d2 == 0 && WithinBox(t.a, t.b, s.b)) ||
         (d3 == 0 && WithinBox(s.a, s.b, t.a)) || (d4 == 0 && WithinBox(s.a, s.b, t.b));
}

double Gap(const TSegment& s, const TSegment& t) {
  if (SegmentsCross(s, t)) return 0.0;
  return std::min(std::min(Gap(s, t.a), Gap(s, t.b)), std::min(Gap(t, s.a), Gap(t, s.b)));
}

double Gap(const TSegment& s, const TCircle& c) { return Gap(s, c.c) - c.r; }
double Gap(const TCircle& c, TDPoint p) { return Distance(c.c, p) - c.r; }
double Gap(const TCircle& c, const TCircle& d) { return Distance(c.c, d.c) - c.r - d.r; }

double Gap(const TBox& b, TDPoint p) {
  const double dx = std::max({b.lo.x - p.x, 0.0, p.x - b.hi.x});
  const double dy = std::max({b.lo.y - p.y, 0.0, p.y - b.hi.y});
  if (dx > 0.0 || dy > 0.0) return std::hypot(dx, dy);
  return -Depth(b, p);
}

bool ClipToBox(const TBox& b, TSegment& s) {
  double t0 = 0.0, t1 = 1.0;
  const TDPoint d = s.b - s.a;
  const std::array<std::pair<double, double>, 4> edges{{{-d.x, s.a.x - b.lo.x},
                                                        {d.x, b.hi.x - s.a.x},
                                                        {-d.y, s.a.y - b.lo.y},
                                                        {d.y, b.hi.y - s.a.y}}};
  for (const auto& [pe, qe] : edges) {
    if (pe == 0.0) {
      if (qe < 0.0) return false;
      continue;
    }
    const double r = qe / pe;
    if (pe < 0.0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const TSegment clipped{s.a + d * t0, s.a + d * t1};
  s = clipped;
  return true;
}

double Gap(const TBox& b, const TSegment& s) {
  TSegment in = s;
  if (!ClipToBox(b, in)) {
    double best = kNone;
    for (const TSegment& side : Sides(b)) best = std::min(best, Gap(side, s));
    return best;
  }
  // Inside, the depth is the least of four straight functions of the position along the
  // segment; its largest value is at an end or where two of them meet.
  const TDPoint d = in.b - in.a;
  const std::array<std::pair<double, double>, 4> depth{{{in.a.x - b.lo.x, d.x},
                                                        {b.hi.x - in.a.x, -d.x},
                                                        {in.a.y - b.lo.y, d.y},
                                                        {b.hi.y - in.a.y, -d.y}}};
  double best = std::min(Gap(b, in.a), Gap(b, in.b));
  for (std::size_t i = 0; i < depth.size(); ++i)
    for (std::size_t j = i + 1; j < depth.size(); ++j) {
      const double den = depth[i].second - depth[j].second;
      if (den == 0.0) continue;
      const double t = (depth[j].first - depth[i].first) / den;
      if (t > 0.0 && t < 1.0) best = std::min(best, Gap(b, in.a + d * t));
    }
  return best;
}

double Gap(const TBox& b, const TCircle& c) { return Gap(b, c.c) - c.r; }

double Gap(const TBox& a, const TBox& b) {
  const double ox = std::min(a.hi.x, b.hi.x) - std::max(a.lo.x, b.lo.x);
  const double oy = std::min(a.hi.y, b.hi.y) - std::max(a.lo.y, b.lo.y);
  if (ox >= 0.0 && oy >= 0.0)
    return -std::min(std::min(a.hi.x - b.lo.x, b.hi.x - a.lo.x),
                     std::min(a.hi.y - b.lo.y, b.hi.y - a.lo.y));
  return std::hypot(std::max(0.0, -ox), std::max(0.0, -oy));
}

bool PointInPolygon(std::span<const TDPoint> polygon, TDPoint p) {
  if (polygon.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const TDPoint& u = polygon[i];
    const TDPoint& v = polygon[j];
    if ((u.y > p.y) != (v.y > p.y) && p.x < (v.x - u.x) * (p.y - u.y) / (v.y - u.y) + u.x)
      inside = !inside;
  }
  return inside;
}

double PolygonGap(std::span<const TDPoint> polygon, TDPoint p) {
  const double d = OutlineDistance(polygon, p);
  return PointInPolygon(polygon, p) ? -d : d;
}

double PolygonGap(std::span<const TDPoint> polygon, const TSegment& s) {
  if (polygon.empty()) return kNone;
  bool meets = PointInPolygon(polygon, s.a);
  double apart = kNone;
  for (std::size_t i = 0; i < polygon.size() && !meets; ++i) {
    const TSegment e = Edge(polygon, i);
    meets = SegmentsCross(e, s);
    apart = std::min(apart, Gap(e, s));
  }
  if (!meets) return apart;
  std::vector<double> ts{0.0, 1.0};
  const TDPoint d = s.b - s.a;
  EquidistantParameters(polygon, s.a, d, ts);
  double best = 0.0;  // the segment reaches the outline somewhere
  for (double t : ts) best = std::min(best, PolygonGap(polygon, s.a + d * t));
  return best;
}

double PolygonGap(std::span<const TDPoint> polygon, const TCircle& c) {
  return PolygonGap(polygon, c.c) - c.r;
}

double PolygonGap(std::span<const TDPoint> a, std::span<const TDPoint> b) {
  if (a.empty() || b.empty()) return kNone;
  double best = kNone;
  for (std::size_t i = 0; i < b.size(); ++i) best = std::min(best, PolygonGap(a, Edge(b, i)));
  for (std::size_t i = 0; i < a.size(); ++i) best = std::min(best, PolygonGap(b, Edge(a, i)));
  return best;
}

double DistanceNonZero(TDPoint a, TDPoint b) {
  const double d = std::sqrt(DistanceSquared(a, b));
  return d == 0.0 ? 0.000001 : d;
}

double TriangleHeight(TDPoint l1, TDPoint l2, TDPoint p) {
  const double a = DistanceNonZero(l1, l2);
  const double b = DistanceNonZero(l2, p);
  const double c = DistanceNonZero(l1, p);
  // A base of (almost) no length (DistanceNonZero gives 0.000001 for none) has no line to stand
  // on: the height is the way to its point.
  if (!(a >= 0.0001)) return c;
  const double s = (a + b + c) / 2;
  if (!(a < s && b < s && c < s)) return 0.0;
  return 2 * std::sqrt(s * (s - a) * (s - b) * (s - c)) / (a + 0.000001);
}

double VectorCosine(TDPoint u, TDPoint v) { return VectorCosine(u, Length(u), v, Length(v)); }

double VectorCosine(TDPoint u, double lengthU, TDPoint v, double lengthV) {
  return Dot(u, v) / (lengthU * lengthV + 0.000001);
}

double PointLineDistance(TDPoint l1, TDPoint l2, TDPoint p) {
  const double a = std::sqrt(DistanceSquared(l1, l2));
  const double b = std::sqrt(DistanceSquared(l1, p));
  const double c = std::sqrt(DistanceSquared(l2, p));
  const double s = (a + b + c) / 2.0;
  // A flat triangle (the point on the line) has no area, and testing that first keeps
  // rounding from taking the root of a negative product.
  double area = 0.0;
  if (!(a >= s || b >= s || c >= s)) area = std::sqrt(s * (s - a) * (s - b) * (s - c));
  return 2.0 * area / (a + 0.000001);
}

}  // namespace common
