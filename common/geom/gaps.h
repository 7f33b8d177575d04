#pragma once
#include <span>

#include "common/geom/point.h"
#include "common/geom/shapes.h"

namespace common {

// Exact gaps. Each is the shortest distance between the two shapes when they are apart, 0 when
// they touch and negative when they overlap; a segment and a point have no inside, so two of
// them meet at 0 at most. How deep an overlap goes:
//  - a circle against anything: the gap of its centre less its radius (so a circle whose centre
//    lies inside a box is as deep as the centre plus the radius);
//  - a point or a segment against a box or a polygon: its deepest point, that is the least of
//    the shape's signed distance (negative inside) over the point or the segment;
//  - two boxes: the narrower side of their overlap, how far one must move to clear the other;
//  - two polygons: the deepest that either outline reaches into the other.
// A polygon is its vertices in order, closed from the last back to the first, inside by the
// even-odd rule; fewer than three vertices make an outline with no inside, and none no shape
// at all (its gaps are +infinity).

double Gap(TDPoint p, TDPoint q);
double Gap(const TSegment& s, TDPoint p);
double Gap(const TSegment& s, const TSegment& t);
double Gap(const TSegment& s, const TCircle& c);
double Gap(const TCircle& c, TDPoint p);
double Gap(const TCircle& c, const TCircle& d);
double Gap(const TBox& b, TDPoint p);
double Gap(const TBox& b, const TSegment& s);
double Gap(const TBox& b, const TCircle& c);
double Gap(const TBox& a, const TBox& b);

inline double Gap(TDPoint p, const TSegment& s) { return Gap(s, p); }
inline double Gap(TDPoint p, const TCircle& c) { return Gap(c, p); }
inline double Gap(const TCircle& c, const TSegment& s) { return Gap(s, c); }
inline double Gap(TDPoint p, const TBox& b) { return Gap(b, p); }
inline double Gap(const TSegment& s, const TBox& b) { return Gap(b, s); }
inline double Gap(const TCircle& c, const TBox& b) { return Gap(b, c); }

// The point of the segment nearest to p (the first end for a zero-length segment).
TDPoint NearestOnSegment(const TSegment& s, TDPoint p);
// The foot of the perpendicular from p on the line through the segment, not clamped to the
// segment (the first end for a zero-length segment).
TDPoint FootOnLine(const TSegment& line, TDPoint p);
// The segments share a point (touching ends and collinear overlaps count).
bool SegmentsCross(const TSegment& s, const TSegment& t);

// Even-odd: a point on the outline may fall either way.
bool PointInPolygon(std::span<const TDPoint> polygon, TDPoint p);
// Distance to the outline, negative inside.
double PolygonGap(std::span<const TDPoint> polygon, TDPoint p);
double PolygonGap(std::span<const TDPoint> polygon, const TSegment& s);
double PolygonGap(std::span<const TDPoint> polygon, const TCircle& c);
double PolygonGap(std::span<const TDPoint> a, std::span<const TDPoint> b);

// The part of the segment inside the closed box (Liang-Barsky); false when none.
bool ClipToBox(const TBox& b, TSegment& s);

// The tolerant measures the board's checks and the trace correction were tuned with. They never
// divide by zero: a zero length counts as 0.000001, a zero vector gives a cosine of 0.
//
// Distance, at least 0.000001, so callers may divide by it.
double DistanceNonZero(TDPoint a, TDPoint b);
// Height of p over the line l1-l2 by Heron's formula; 0 for a flat triangle.
double TriangleHeight(TDPoint l1, TDPoint l2, TDPoint p);
// Cosine of the angle between u and v.
double VectorCosine(TDPoint u, TDPoint v);
// The same with their lengths known, for a caller that compares one vector with many.
double VectorCosine(TDPoint u, double lengthU, TDPoint v, double lengthV);
// Height of p over the line through l1 and l2 by Heron's formula with plain lengths: 0 on the
// line, and 0 for a line whose two points coincide (the hit tests' measure).
double PointLineDistance(TDPoint l1, TDPoint l2, TDPoint p);
// p lies strictly inside the box widened by margin on every side.
inline bool InsideWidened(const TBox& b, TDPoint p, double margin) {
  return b.lo.x - margin < p.x && p.x < b.hi.x + margin && b.lo.y - margin < p.y &&
         p.y < b.hi.y + margin;
}

}  // namespace common
