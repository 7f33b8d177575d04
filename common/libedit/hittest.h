#pragma once
#include "common/pattern.h"

namespace libedit {

using common::TDPoint;

// The hit geometry both library editors test their objects with. `scale` is the main view's
// scale (pixels per world unit), so that the margin stays about two pixels on the screen.

// The margin of every hit test: 0.6 + 2 / scale world units.
double HitTolerance(double scale);

double PointDistance(const TDPoint& a, const TDPoint& b);

// T lies strictly inside the box of P1 and P2 widened by HitTolerance on every side.
bool InToleranceBox(const TDPoint& p1, const TDPoint& p2, const TDPoint& t, double scale);

// T lies in the segment's widened box and closer than HitTolerance to its line.
bool NearSegment(const TDPoint& p1, const TDPoint& p2, const TDPoint& t, double scale);

// T lies near the arc from P1 through P2 to P3: within the widened box of an end point, or
// within 1 + 2 / scale of the circle on P2's side of the chord P1 P3.
bool NearArc(const TDPoint& p1, const TDPoint& p2, const TDPoint& p3, const TDPoint& t,
             double scale);

}  // namespace libedit
