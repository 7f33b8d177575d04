#include "rozararez/view/hittest.h"

#include <algorithm>
#include <cmath>

#include "common/geom/arc3.h"

namespace rozararez {

namespace {

// Distance of P from the line through A and B, by Heron's formula.
double LineDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double a = PointDistance(ax, ay, bx, by);
  const double b = PointDistance(ax, ay, px, py);
  const double c = PointDistance(bx, by, px, py);
  const double s = (a + b + c) / 2.0;
  // Half the perimeter falls below a side only by rounding, for a point on the line: its
  // triangle has no area. (Growing s instead would give such a point, lying on the wire, a
  // distance of several units.)
  if (s <= a || s <= b || s <= c) return 0.0;
  const double area = std::sqrt(s * (s - a) * (s - b) * (s - c));
  return 2.0 * area / (a + 1e-7);
}

}  // namespace

double PointDistance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

bool PointNearSegmentBox(double px, double py, double x1, double y1, double x2, double y2,
                         double mainScale) {
  const double m = 1.0 + 2.0 / mainScale;
  return std::min(x1, x2) - m < px && px < std::max(x1, x2) + m && std::min(y1, y2) - m < py &&
         py < std::max(y1, y2) + m;
}

bool PointNearSegment(double px, double py, double x1, double y1, double x2, double y2,
                      double tolerance, double mainScale) {
  return PointNearSegmentBox(px, py, x1, y1, x2, y2, mainScale) &&
         LineDistance(px, py, x1, y1, x2, y2) < tolerance;
}

bool PointOnArc3(double px, double py, double x1, double y1, double x2, double y2, double x3,
                 double y3, double mainScale) {
  if (PointNearSegmentBox(px, py, x1, y1, x1, y1, mainScale)) return true;
  if (PointNearSegmentBox(px, py, x3, y3, x3, y3, mainScale)) return true;
  const common::TDPoint c = common::Arc3Centre({x1, y1}, {x2, y2}, {x3, y3});
  const double r = PointDistance(c.x, c.y, x1, y1);
  if (!(std::abs(PointDistance(px, py, c.x, c.y) - r) < 1.0 + 2.0 / mainScale)) return false;
  const double aM = common::Arc3Direction(x2 - x1, y2 - y1);
  const double aE = common::Arc3Direction(x3 - x1, y3 - y1);
  const double aP = common::Arc3Direction(px - x1, py - y1);
  const double sm = std::sin(aM - aE);
  const double sp = std::sin(aP - aE);
  return (sm > 0.0 && sp > 0.0) || (sm < 0.0 && sp < 0.0);
}

void ClampToSpan(double& value, double a, double b, double margin) {
  value = std::max(value, std::min(a, b) + margin);
  value = std::min(value, std::max(a, b) - margin);
}

}  // namespace rozararez
