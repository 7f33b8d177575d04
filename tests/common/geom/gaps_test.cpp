/*
 * Checks the gap functions for points, segments, circles, boxes and polygons, where a negative gap
 * means overlap and its size the depth. Shapes draws random and degenerate figures from a fixed
 * seed; helpers such as Sample, EdgeDistance and SlowSigned then measure the same gap by brute
 * force, and the two must agree within kTolerance. Later tests pin values worked out by hand,
 * which would catch an error shared by both methods. The last ones cover point-in-polygon,
 * clipping and the measures that guard against division by zero.
 */
#include "common/geom/gaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace common {
namespace {

// Every gap is checked against the same gap measured the slow way: one shape is sampled every
// kStep along its length or outline, and each sample is measured to the other shape's outline
// edge by edge. Sampling can only miss the true value by about a step. The edge measure is
// itself checked against sampling on both sides first.
constexpr double kStep = 0.02;
// Two and a half steps. Neighbouring samples are at most 0.02 apart, so some sample lies within
// 0.01 of the true nearest point, and the rest is margin.
constexpr double kTolerance = 0.05;

std::vector<TDPoint> Sample(const TSegment& s) {
  // At least one step, so a zero-length segment yields its point twice instead of dividing by
  // zero. A length of 0.05 gives ceil(2.5) = 3 steps and four points, both ends included.
  const int n = std::max(1, static_cast<int>(std::ceil(Distance(s.a, s.b) / kStep)));
  std::vector<TDPoint> out;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    out.push_back({s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t});
  }
  return out;
}

// The modulo closes the ring with an edge from the last vertex to the first. One vertex gives a
// single zero-length edge, two give the same edge there and back, and none gives no edges.
std::vector<TSegment> Outline(const std::vector<TDPoint>& polygon) {
  std::vector<TSegment> out;
  for (std::size_t i = 0; i < polygon.size(); ++i)
    out.push_back({polygon[i], polygon[(i + 1) % polygon.size()]});
  return out;
}

std::vector<TDPoint> Corners(const TBox& b) {
  // Listed going round the box, so that Outline joins them into its four sides and not its
  // diagonals.
  return {b.lo, {b.hi.x, b.lo.y}, b.hi, {b.lo.x, b.hi.y}};
}

std::vector<TDPoint> SampleOutline(const std::vector<TDPoint>& polygon) {
  std::vector<TDPoint> out;
  for (const TSegment& e : Outline(polygon)) {
    const auto s = Sample(e);
    out.insert(out.end(), s.begin(), s.end());
  }
  return out;
}

double Nearest(const std::vector<TDPoint>& samples, TDPoint p) {
  // Stays infinite when there are no samples.
  double best = INFINITY;
  for (const TDPoint& q : samples) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
  return best;
}

// Distance to an edge: the foot of the perpendicular clamped to the edge.
double EdgeDistance(const TSegment& e, TDPoint p) {
  const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y, len2 = dx * dx + dy * dy;
  // A zero-length edge has no direction, so t is 0 and the distance is taken to its single point.
  double t = len2 > 0 ? ((p.x - e.a.x) * dx + (p.y - e.a.y) * dy) / len2 : 0.0;
  // For the edge (0, 0)-(4, 0) and the point (7, 4), t is 28 / 16 = 1.75 and is cut to 1, so the
  // distance is measured to the end (4, 0) and comes to 5.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (e.a.x + t * dx), p.y - (e.a.y + t * dy));
}

double OutlineDistance(const std::vector<TDPoint>& polygon, TDPoint p) {
  double best = INFINITY;
  for (const TSegment& e : Outline(polygon)) best = std::min(best, EdgeDistance(e, p));
  return best;
}

// Winding number, counted apart from the library's even-odd test; the random polygons below
// are simple, where the two agree.
bool Winds(const std::vector<TDPoint>& polygon, TDPoint p) {
  if (polygon.size() < 3) return false;
  // Adds up the signed angle each edge spans as seen from p. For a simple polygon the sum is a
  // full turn of 2 pi either way when p is inside and 0 when it is outside, so comparing with pi
  // leaves wide room for rounding.
  double turn = 0.0;
  for (const TSegment& e : Outline(polygon))
    turn += std::atan2((e.a.x - p.x) * (e.b.y - p.y) - (e.a.y - p.y) * (e.b.x - p.x),
                       (e.a.x - p.x) * (e.b.x - p.x) + (e.a.y - p.y) * (e.b.y - p.y));
  return std::abs(turn) > std::numbers::pi;
}

// Signed distance of p from an outline, negative inside.
double SlowSigned(const std::vector<TDPoint>& polygon, TDPoint p) {
  // For a point on the outline the winding sum is unreliable, but the distance is 0 there, so the
  // sign does not matter.
  const double d = OutlineDistance(polygon, p);
  return Winds(polygon, p) ? -d : d;
}

double SlowMin(const std::vector<TDPoint>& points, const std::function<double(TDPoint)>& f) {
  // With a signed measure the minimum is the deepest sample, so a shape that runs through another
  // reports its depth and not 0.
  double best = INFINITY;
  for (const TDPoint& p : points) best = std::min(best, f(p));
  return best;
}

// Source of random test shapes. Each draw advances the one generator, so adding, removing or
// reordering draws changes the shapes that follow, even with the same seed.
class Shapes {
 public:
  explicit Shapes(unsigned seed) : rng_(seed) {}
  double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int I(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  TDPoint P() { return {U(-3, 3), U(-3, 3)}; }
  TDPoint On(const TSegment& s) { return s.a + (s.b - s.a) * U(0, 1); }

  // A random segment against s, in one of the arrangements that trip up gap routines.
  TSegment Against(const TSegment& s, int kind) {
    const TDPoint d = s.b - s.a;
    switch (kind) {
      case 0: return {P(), P()};
      case 1: {  // parallel, a little apart, sliding along
        const TDPoint off = Perpendicular(d) * U(-0.5, 0.5) + d * U(-1.2, 1.2);
        return {s.a + off, s.b + off};
      }
      // As fractions of s the ends fall in -0.5..0.7 and 0.3..1.5, so the piece reaches into 0..1
      // whichever end comes first.
      case 2: return {s.a + d * U(-0.5, 0.7), s.a + d * U(0.3, 1.5)};  // collinear, overlapping
      case 3: return {On(s), P()};                                     // one end touching
      case 4: {                                                        // crossing
        // The segment runs from one side of m to the other, and m lies on s, so the two are sure
        // to meet.
        const TDPoint m = On(s), v = P() * 0.5;
        return {m - v, m + v * U(0.2, 1.0)};
      }
      case 5: { const TDPoint p = P(); return {p, p}; }                // zero length
      case 6: { const TDPoint p = On(s); return {p, p}; }              // zero length, on s
      default: return {s.b, s.b + P()};                                // end to end
    }
  }
  // Must match the switch above, where kind 7 falls to default. Tests take kinds modulo this
  // number, so a new case is not reached until it is raised.
  static constexpr int kArrangements = 8;

  TBox Box() {
    // Half of the boxes are degenerate: one kind in four has no width and one in four is a single
    // point.
    const int kind = I(0, 3);
    const TDPoint a = P();
    if (kind == 0) return BoxOf(a, {a.x, a.y + U(0, 2)});  // no width
    if (kind == 1) return {a, a};                          // a point
    return BoxOf(a, P());
  }

  // About one circle in five has zero radius and should measure like a point.
  TCircle Circle() { return {P(), I(0, 4) == 0 ? 0.0 : U(0, 2)}; }

  // Star-shaped around a point, so simple; sometimes flat or short of vertices.
  std::vector<TDPoint> Polygon() {
    const int kind = I(0, 5);
    const TDPoint c = P();
    if (kind == 0) return {c};
    if (kind == 1) return {c, P()};
    if (kind == 2) {  // all on one line
      const TDPoint d = P();
      // The last vertex folds back to a quarter of the way along, so edges overlap and the polygon
      // encloses nothing.
      return {c, c + d * 0.5, c + d, c + d * 0.25};
    }
    const int n = I(3, 7);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(U(0, 2 * std::numbers::pi));
    // Puts the vertices in turn order around c. Joined in the order drawn, the edges would often
    // cross one another.
    std::sort(angles.begin(), angles.end());
    std::vector<TDPoint> out;
    for (double a : angles) {
      const double r = U(0.3, 2.5);
      out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
  }

 private:
  std::mt19937 rng_;
};

std::string Show(TDPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
std::string Show(const TSegment& s) { return Show(s.a) + "-" + Show(s.b); }
std::string Show(const std::vector<TDPoint>& poly) {
  std::string out;
  for (const TDPoint& p : poly) out += Show(p) + " ";
  return out;
}

TEST(GapProperty, SegmentsAndPoints) {
  Shapes g(20261214);
  for (int round = 0; round < 60; ++round)
    for (int kind = 0; kind < Shapes::kArrangements; ++kind) {
      const TSegment s{g.P(), g.P()};
      const TSegment t = g.Against(s, kind);
      const auto ss = Sample(s), ts = Sample(t);
      // Odd kinds measure from an end of t, while even kinds take a point on s itself, where the
      // gap should be 0.
      const TDPoint p = kind % 2 ? t.a : g.On(s);
      EXPECT_NEAR(Gap(s, p), Nearest(ss, p), kTolerance) << Show(s) << " / " << Show(p);
      // Checks the edge measure against plain sampling before the next line relies on it.
      EXPECT_NEAR(EdgeDistance(s, p), Nearest(ss, p), kTolerance);
      const double slow = SlowMin(ts, [&](TDPoint q) { return EdgeDistance(s, q); });
      EXPECT_NEAR(Gap(s, t), slow, kTolerance) << Show(s) << " / " << Show(t);
      // Exact equality, not a tolerance: swapping the arguments must not change even the last bit.
      EXPECT_EQ(Gap(s, t), Gap(t, s));
      EXPECT_GE(Gap(s, t), 0.0);
    }
}

TEST(GapProperty, CirclesAgainstPointsSegmentsAndCircles) {
  Shapes g(7);
  for (int round = 0; round < 300; ++round) {
    const TCircle c = g.Circle(), k = g.Circle();
    // Built against a segment that starts at the circle's centre, so the arrangements often pass
    // through the circle or end inside it.
    const TSegment s = g.Against({c.c, g.P()}, round % Shapes::kArrangements);
    const auto ss = Sample(s);
    // Negative inside the circle: with radius 2, a point 0.5 from the centre gives -1.5.
    const auto fromCentre = [&](TDPoint p) { return std::hypot(p.x - c.c.x, p.y - c.c.y) - c.r; };
    EXPECT_NEAR(Gap(s, c), SlowMin(ss, fromCentre), kTolerance) << Show(s);
    EXPECT_EQ(Gap(c, s), Gap(s, c));
    // No sampling is involved here, so only rounding error is allowed.
    EXPECT_NEAR(Gap(c, s.a), fromCentre(s.a), 1e-12);
    // Two circles apart: the nearest points of their rims. Overlapping: how far one must
    // move along the line of centres to clear the other.
    const double between = std::hypot(c.c.x - k.c.x, c.c.y - k.c.y);
    // Circles that barely miss each other go to the other branch, which is why that one accepts
    // gaps of up to kTolerance above zero.
    if (between > c.r + k.r + kTolerance) {
      std::vector<TDPoint> rim;
      // Radii stay below 2, so 2000 points lie no more than about 0.0063 apart on the rim.
      for (int i = 0; i < 2000; ++i) {
        const double a = 2 * std::numbers::pi * i / 2000;
        rim.push_back({k.c.x + k.r * std::cos(a), k.c.y + k.r * std::sin(a)});
      }
      EXPECT_NEAR(Gap(c, k), SlowMin(rim, fromCentre), kTolerance);
    } else {
      EXPECT_LE(Gap(c, k), kTolerance);
      EXPECT_NEAR(Gap(c, k), -(c.r + k.r - between), 1e-12);
    }
  }
}

TEST(GapProperty, Boxes) {
  Shapes g(99);
  for (int round = 0; round < 300; ++round) {
    const TBox b = g.Box();
    const auto corners = Corners(b);
    const auto signedAt = [&](TDPoint p) {
      // Strict comparisons, so a box without width or height has no inside and its distances are
      // not negated.
      const bool in = p.x > b.lo.x && p.x < b.hi.x && p.y > b.lo.y && p.y < b.hi.y;
      return in ? -OutlineDistance(corners, p) : OutlineDistance(corners, p);
    };
    // Every third round uses the centre, the deepest point of the box, which a random point would
    // hardly ever hit.
    const TDPoint p = round % 3 == 0 ? Centre(b) : g.P();
    EXPECT_NEAR(Gap(b, p), signedAt(p), kTolerance) << Show(corners) << " / " << Show(p);

    const TSegment s = g.Against({b.lo, b.hi}, round % Shapes::kArrangements);
    EXPECT_NEAR(Gap(b, s), SlowMin(Sample(s), signedAt), kTolerance)
        << Show(corners) << " / " << Show(s);
    EXPECT_EQ(Gap(s, b), Gap(b, s));

    const TCircle c = g.Circle();
    EXPECT_NEAR(Gap(b, c), signedAt(c.c) - c.r, kTolerance);

    const TBox o = g.Box();
    // Length shared along each axis, negative when the boxes are apart on it. Both must be at
    // least 0 for the boxes to touch or overlap.
    const double ox = std::min(b.hi.x, o.hi.x) - std::max(b.lo.x, o.lo.x);
    const double oy = std::min(b.hi.y, o.hi.y) - std::max(b.lo.y, o.lo.y);
    if (ox >= 0 && oy >= 0) {
      // The shortest shift, over many directions, that takes one box off the other.
      double shift = INFINITY;
      for (int i = 0; i < 360; ++i) {
        const double a = 2 * std::numbers::pi * i / 360;
        const TDPoint dir{std::cos(a), std::sin(a)};
        // Bisection along one direction: lo still overlaps and hi is clear. A shift of 20 clears
        // any pair, since coordinates stay within -3..5, and 30 halvings narrow it to about 2e-8.
        // Once apart, the boxes stay apart, so there is a single crossing point to find.
        double lo = 0, hi = 20;
        for (int k = 0; k < 30; ++k) {
          const double m = (lo + hi) / 2;
          const TBox moved{o.lo + dir * m, o.hi + dir * m};
          const bool overlap = std::min(b.hi.x, moved.hi.x) >= std::max(b.lo.x, moved.lo.x) &&
                               std::min(b.hi.y, moved.hi.y) >= std::max(b.lo.y, moved.lo.y);
          (overlap ? lo : hi) = m;
        }
        // The shortest way out runs along an axis, and the whole-degree directions include all
        // four, so the result is not limited by the one-degree spacing.
        shift = std::min(shift, hi);
      }
      EXPECT_NEAR(Gap(b, o), -shift, kTolerance);
    } else {
      const auto orim = SampleOutline(Corners(o));
      EXPECT_NEAR(Gap(b, o), SlowMin(orim, [&](TDPoint q) { return OutlineDistance(corners, q); }),
                  kTolerance);
    }
    EXPECT_EQ(Gap(o, b), Gap(b, o));
  }
}

TEST(GapProperty, Polygons) {
  Shapes g(4242);
  for (int round = 0; round < 100; ++round) {
    const auto poly = g.Polygon();
    const auto rim = SampleOutline(poly);
    const auto signedAt = [&](TDPoint p) { return SlowSigned(poly, p); };
    // The midpoint of the last and first vertices lies on the closing edge, where the gap must be
    // 0. This would expose a routine that forgets to close the ring.
    const TDPoint p = round % 3 == 0 ? poly[0] * 0.5 + poly.back() * 0.5 : g.P();
    EXPECT_NEAR(PolygonGap(poly, p), signedAt(p), kTolerance) << Show(poly) << " / " << Show(p);

    const TSegment s = g.Against({poly[0], poly.back()}, round % Shapes::kArrangements);
    EXPECT_NEAR(PolygonGap(poly, s), SlowMin(Sample(s), signedAt), kTolerance)
        << Show(poly) << " / " << Show(s);

    const TCircle c = g.Circle();
    EXPECT_NEAR(PolygonGap(poly, c), signedAt(c.c) - c.r, kTolerance);

    const auto other = g.Polygon();
    const auto orim = SampleOutline(other);
    // Both directions are needed. When one polygon lies inside the other, only the inner one's
    // samples come out negative, and the minimum picks those up whichever of the two it is.
    const double slow = std::min(SlowMin(orim, signedAt), SlowMin(rim, [&](TDPoint q) {
                                   return SlowSigned(other, q);
                                 }));
    EXPECT_NEAR(PolygonGap(poly, other), slow, kTolerance)
        << Show(poly) << " / " << Show(other);
  }
}

TEST(GapProperty, PolygonOfABoxMeasuresAsTheBox) {
  Shapes g(5);
  for (int round = 0; round < 200; ++round) {
    const TBox b = BoxOf(g.P(), g.P());
    const TSegment s = g.Against({b.lo, b.hi}, round % Shapes::kArrangements);
    // Both sides are computed by the library without sampling, so the tolerance is far tighter
    // than elsewhere.
    EXPECT_NEAR(PolygonGap(Corners(b), s), Gap(b, s), 1e-9) << Show(s);
  }
}

TEST(PointInPolygon, EvenOddCases) {
  // The U has arms at x 0..3 and 6..9 joined below y = 3, so (4.5, 1) is inside while (4.5, 8)
  // falls in the notch.
  const std::vector<TDPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // A U shape: the notch between its arms is outside.
  const std::vector<TDPoint> u{{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}};
  // A bow tie crosses itself; each wing is inside.
  const std::vector<TDPoint> bow{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  struct Case {
    const std::vector<TDPoint>* polygon;
    TDPoint p;
    bool inside;
  };
  const Case cases[] = {
      {&square, {5, 5}, true},   {&square, {-1, 5}, false}, {&square, {11, 5}, false},
      {&square, {5, -0.1}, false}, {&u, {1.5, 8}, true},    {&u, {4.5, 8}, false},
      {&u, {4.5, 1}, true},      {&u, {7.5, 8}, true},      {&bow, {2, 5}, true},
      {&bow, {5, 2}, false},     {&bow, {8, 5}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointInPolygon(*c.polygon, c.p), c.inside) << Show(c.p) << " in " << Show(*c.polygon);
  // Fewer than three vertices enclose nothing, even though (1, 1) lies exactly on the last two of
  // these shapes.
  for (const std::vector<TDPoint>& flat : {std::vector<TDPoint>{}, {{1, 1}}, {{0, 0}, {4, 4}}})
    EXPECT_FALSE(PointInPolygon(flat, {1, 1}));
}

TEST(Gaps, KnownValues) {
  // Depths pinned by hand, so a sign or a side mixed up shows at once.
  const TBox b{{0, 0}, {10, 4}};
  EXPECT_DOUBLE_EQ(Gap(b, TDPoint{5, 1}), -1.0);
  // 3 beyond the right side and 4 beyond the far edge in y, so the nearest point is the corner and
  // the gap is 5.
  EXPECT_DOUBLE_EQ(Gap(b, TDPoint{13, 8}), 5.0);
  EXPECT_DOUBLE_EQ(Gap(b, TSegment{{-5, 2}, {15, 2}}), -2.0);  // right through the middle
  EXPECT_DOUBLE_EQ(Gap(b, TSegment{{0, 6}, {10, 6}}), 2.0);
  EXPECT_DOUBLE_EQ(Gap(b, TBox{{8, 1}, {20, 2}}), -2.0);      // a plus sign: 2 to the right
  // Clearing the edge at y = 0 takes 2 and clearing the one at y = 4 takes 4 - 1 = 3; the shorter
  // way counts.
  EXPECT_DOUBLE_EQ(Gap(b, TBox{{4, 1}, {5, 2}}), -2.0);       // nested: out through the top
  EXPECT_DOUBLE_EQ(Gap(b, TBox{{10, 4}, {12, 5}}), 0.0);      // corner to corner
  // The centre is 2 deep and the radius adds 1.
  EXPECT_DOUBLE_EQ(Gap(b, TCircle{{5, 2}, 1}), -3.0);
  EXPECT_DOUBLE_EQ(Gap(TSegment{{0, 0}, {4, 0}}, TSegment{{2, 0}, {9, 0}}), 0.0);
  EXPECT_DOUBLE_EQ(Gap(TSegment{{0, 0}, {4, 0}}, TSegment{{0, 3}, {4, 3}}), 3.0);
  EXPECT_DOUBLE_EQ(Gap(TCircle{{0, 0}, 1}, TCircle{{5, 0}, 2}), 2.0);
  EXPECT_DOUBLE_EQ(Gap(TCircle{{0, 0}, 0}, TDPoint{3, 4}), 5.0);
  const std::vector<TDPoint> none;
  // An empty polygon is infinitely far from everything, so it cannot win a minimum over several
  // gaps.
  EXPECT_EQ(PolygonGap(none, TDPoint{0, 0}), INFINITY);
  const std::vector<TDPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_DOUBLE_EQ(PolygonGap(square, TDPoint{5, 5}), -5.0);
  EXPECT_DOUBLE_EQ(PolygonGap(square, TSegment{{-3, 4}, {13, 4}}), -4.0);
  // The end at x = 6 is only 4 deep and the other end lies outside, so looking at the ends alone
  // would miss the depth of 5 between them.
  EXPECT_DOUBLE_EQ(PolygonGap(square, TSegment{{-3, 5}, {6, 5}}), -5.0);  // deepest at x = 5
  EXPECT_DOUBLE_EQ(PolygonGap(square, std::vector<TDPoint>{{4, 4}, {6, 4}, {6, 6}, {4, 6}}),
                   -4.0);
}

TEST(ClipToBox, KeepsThePartInside) {
  const TBox b{{0, 0}, {10, 10}};
  TSegment s{{-5, 5}, {15, 5}};
  // The segment is shortened in place, and the result tells whether any of it lies in the box.
  // Here x is cut from -5..15 to 0..10.
  ASSERT_TRUE(ClipToBox(b, s));
  EXPECT_EQ(s, (TSegment{{0, 5}, {10, 5}}));
  TSegment miss{{-5, 11}, {15, 11}};
  EXPECT_FALSE(ClipToBox(b, miss));
  TSegment dot{{3, 3}, {3, 3}};
  ASSERT_TRUE(ClipToBox(b, dot));
  EXPECT_EQ(dot, (TSegment{{3, 3}, {3, 3}}));
}

TEST(TolerantMeasures, NeverDivideByZero) {
  // Coincident points give a tiny positive length instead of 0, so a caller can divide by the
  // result.
  EXPECT_EQ(DistanceNonZero({1, 1}, {1, 1}), 0.000001);
  EXPECT_DOUBLE_EQ(DistanceNonZero({0, 0}, {3, 4}), 5.0);
  EXPECT_NEAR(TriangleHeight({0, 0}, {10, 0}, {5, 3}), 3.0, 1e-6);
  EXPECT_EQ(TriangleHeight({0, 0}, {10, 0}, {20, 0}), 0.0);  // flat
  EXPECT_NEAR(VectorCosine({1, 0}, {0, 5}), 0.0, 1e-12);
  EXPECT_NEAR(VectorCosine({3, 0}, {-2, 0}), -1.0, 1e-6);
  // A zero vector has no direction; the answer is 0, not the NaN that 0 / 0 would give.
  EXPECT_EQ(VectorCosine({0, 0}, {1, 1}), 0.0);
}

}  // namespace
}  // namespace common
