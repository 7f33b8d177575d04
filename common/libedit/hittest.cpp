/*
 * Decides whether a world point lies close enough to a segment or an arc to count as a hit. Both
 * tests share a tolerance with a part that shrinks as the scale grows, and NearSegment rejects by
 * box before measuring distance.
 */
#include "common/libedit/hittest.h"

#include <algorithm>
#include <cmath>

#include "common/geom/arc3.h"

namespace libedit {

// At scale 2 this is 1.6 world units, at scale 4 it is 1.1.
double HitTolerance(double scale) { return 0.6 + 2.0 / scale; }

double PointDistance(const TDPoint& a, const TDPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

bool InToleranceBox(const TDPoint& p1, const TDPoint& p2, const TDPoint& t, double scale) {
  const double m = HitTolerance(scale);
  return std::min(p1.x, p2.x) - m < t.x && t.x < std::max(p1.x, p2.x) + m &&
         std::min(p1.y, p2.y) - m < t.y && t.y < std::max(p1.y, p2.y) + m;
}

bool NearSegment(const TDPoint& p1, const TDPoint& p2, const TDPoint& t, double scale) {
  if (!InToleranceBox(p1, p2, t, scale)) return false;
  // Twice the triangle's area over its base. The cross product gives the area without the
  // cancellation of Heron's formula, which misses points lying on a long segment.
  const double cross = (p2.x - p1.x) * (t.y - p1.y) - (p2.y - p1.y) * (t.x - p1.x);
  // The 1e-7 keeps the division defined when both ends coincide; the cross product is then 0 and
  // the box alone decides.
  return std::abs(cross) / (PointDistance(p1, p2) + 1e-7) < HitTolerance(scale);
}

bool NearArc(const TDPoint& p1, const TDPoint& p2, const TDPoint& p3, const TDPoint& t,
             double scale) {
  if (InToleranceBox(p1, p1, t, scale) || InToleranceBox(p3, p3, t, scale)) return true;
  const TDPoint m = common::Arc3Centre(p1, p2, p3);
  if (!(std::abs(PointDistance(t, m) - PointDistance(p1, m)) < 2.0 / scale + 1.0)) return false;
  const double toEnd = common::Arc3Direction(p3.x - p1.x, p3.y - p1.y);
  // Equal signs put t on the same side of the chord p1-p3 as p2, which leaves out the rest of the
  // circle.
  const double sMid = std::sin(common::Arc3Direction(p2.x - p1.x, p2.y - p1.y) - toEnd);
  const double sT = std::sin(common::Arc3Direction(t.x - p1.x, t.y - p1.y) - toEnd);
  return (sMid > 0.0 && sT > 0.0) || (sMid < 0.0 && sT < 0.0);
}

}  // namespace libedit
