#include "common/view/hittest.h"

#include <algorithm>
#include <cmath>

#include "common/geom/arc3.h"

namespace view {

namespace {

// T strictly inside the box of A and B grown by the margin on every side.
bool InGrownBox(const TDPoint& a, const TDPoint& b, const TDPoint& t, double margin) {
  return std::min(a.x, b.x) - margin < t.x && t.x < std::max(a.x, b.x) + margin &&
         std::min(a.y, b.y) - margin < t.y && t.y < std::max(a.y, b.y) + margin;
}

// T near the circle through P1, P2, P3 (by the ring margin) on P2's side of the chord P1 P3.
bool OnArcSide(const TDPoint& p1, const TDPoint& p2, const TDPoint& p3, const TDPoint& t,
               double ring) {
  const TDPoint c = common::Arc3Centre(p1, p2, p3);
  if (!(std::abs(PointDistance(t, c) - PointDistance(p1, c)) < ring)) return false;
  const double toEnd = common::Arc3Direction(p3 - p1);
  const double sMid = std::sin(common::Arc3Direction(p2 - p1) - toEnd);
  const double sT = std::sin(common::Arc3Direction(t - p1) - toEnd);
  return (sMid > 0.0 && sT > 0.0) || (sMid < 0.0 && sT < 0.0);
}

double SchematicMargin(double mainScale) { return 1.0 + 2.0 / mainScale; }

}  // namespace

double PointDistance(double x1, double y1, double x2, double y2) {
  return common::Distance({x1, y1}, {x2, y2});
}

double PointDistance(const TDPoint& a, const TDPoint& b) { return common::Distance(a, b); }

double PointLineDistance(TDPoint a, TDPoint b, TDPoint p) {
  // Twice the triangle's area over its base. The cross product gives the area without the
  // cancellation of Heron's formula, which misses points lying on a long segment, and gives 0
  // for a line whose ends coincide.
  return std::abs(common::Cross(b - a, p - a)) / (common::Distance(a, b) + 1e-7);
}

bool PointNearSegmentBox(TDPoint p, TDPoint a, TDPoint b, double mainScale) {
  return InGrownBox(a, b, p, SchematicMargin(mainScale));
}

bool PointNearSegment(TDPoint p, TDPoint a, TDPoint b, double tolerance, double mainScale) {
  return PointNearSegmentBox(p, a, b, mainScale) && PointLineDistance(a, b, p) < tolerance;
}

bool PointOnArc3(TDPoint p, TDPoint p1, TDPoint p2, TDPoint p3, double mainScale) {
  const double m = SchematicMargin(mainScale);
  if (InGrownBox(p1, p1, p, m) || InGrownBox(p3, p3, p, m)) return true;
  return OnArcSide(p1, p2, p3, p, m);
}

void ClampToSpan(double& value, double a, double b, double margin) {
  value = std::max(value, std::min(a, b) + margin);
  value = std::min(value, std::max(a, b) - margin);
}

double HitTolerance(double scale) { return 0.6 + 2.0 / scale; }

bool InToleranceBox(const TDPoint& p1, const TDPoint& p2, const TDPoint& t, double scale) {
  return InGrownBox(p1, p2, t, HitTolerance(scale));
}

bool NearSegment(const TDPoint& p1, const TDPoint& p2, const TDPoint& t, double scale) {
  return InToleranceBox(p1, p2, t, scale) && PointLineDistance(p1, p2, t) < HitTolerance(scale);
}

bool NearArc(const TDPoint& p1, const TDPoint& p2, const TDPoint& p3, const TDPoint& t,
             double scale) {
  if (InToleranceBox(p1, p1, t, scale) || InToleranceBox(p3, p3, t, scale)) return true;
  return OnArcSide(p1, p2, p3, t, 2.0 / scale + 1.0);
}

}  // namespace view
