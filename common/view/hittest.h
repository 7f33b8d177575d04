#pragma once
#include "common/pattern.h"

namespace view {

using common::TDPoint;

// The geometry every hit test of the programs is built on. The margins follow the zoom of the
// main view: mainScale (scale) is its scale, so that a margin stays about two pixels on the
// screen. The schematic grows its boxes by 1 + 2 / mainScale, the library editors by
// HitTolerance.

double PointDistance(double x1, double y1, double x2, double y2);
double PointDistance(const TDPoint& a, const TDPoint& b);
// Distance of P from the straight line through A and B; 0 on the line and for a line whose two
// points coincide.
double PointLineDistance(TDPoint a, TDPoint b, TDPoint p);

// The schematic's and the board's tests.
// P strictly inside the box of the segment grown on every side by 1 + 2 / mainScale.
bool PointNearSegmentBox(TDPoint p, TDPoint a, TDPoint b, double mainScale);
// P within the segment's grown box and closer than the tolerance to its line.
bool PointNearSegment(TDPoint p, TDPoint a, TDPoint b, double tolerance, double mainScale);
// P near the arc from P1 through P2 to P3: within the box margin of an end point, or within
// 1 + 2 / mainScale of the circle on the middle point's side of the chord.
bool PointOnArc3(TDPoint p, TDPoint p1, TDPoint p2, TDPoint p3, double mainScale);
// value := max(value, min(a, b) + margin), then min(value, max(a, b) - margin).
void ClampToSpan(double& value, double a, double b, double margin);

// The library editors' tests.
// The margin of every hit test: 0.6 + 2 / scale world units.
double HitTolerance(double scale);
// T lies strictly inside the box of P1 and P2 widened by HitTolerance on every side.
bool InToleranceBox(const TDPoint& p1, const TDPoint& p2, const TDPoint& t, double scale);
// T lies in the segment's widened box and closer than HitTolerance to its line.
bool NearSegment(const TDPoint& p1, const TDPoint& p2, const TDPoint& t, double scale);
// T lies near the arc from P1 through P2 to P3: within the widened box of an end point, or
// within 1 + 2 / scale of the circle on P2's side of the chord P1 P3.
bool NearArc(const TDPoint& p1, const TDPoint& p2, const TDPoint& p3, const TDPoint& t,
             double scale);

}  // namespace view
