#pragma once
#include "common/geom/point.h"

namespace common {

// The arc through three points as every program's view draws it and the schematic's hit test
// finds it. Each denominator carries 1e-9, so a horizontal chord or three collinear points give
// a far-away centre instead of a division by zero; callers treat a huge radius as straight.

// Crossing of the perpendicular bisectors of P1P2 and P1P3.
TDPoint Arc3Centre(TDPoint p1, TDPoint p2, TDPoint p3);
// Three points close together (chords under 10 units in all) that put the centre more than
// 100 chord lengths away along an axis get P1's coordinate on that axis instead.
void Arc3PullInCentre(TDPoint& centre, TDPoint p1, TDPoint p2, TDPoint p3);
// Direction of (dx, dy) in radians: atan(dy / (dx + 1e-9)), plus pi when that divisor is
// below zero.
double Arc3Direction(double dx, double dy);
inline double Arc3Direction(TDPoint v) { return Arc3Direction(v.x, v.y); }

}  // namespace common
