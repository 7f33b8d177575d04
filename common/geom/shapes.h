#pragma once
#include <algorithm>
#include <array>
#include <cmath>

#include "common/geom/point.h"

namespace common {

struct TSegment {
  TDPoint a;
  TDPoint b;
  friend bool operator==(const TSegment&, const TSegment&) = default;
};

struct TCircle {
  TDPoint c;
  double r = 0.0;
  friend bool operator==(const TCircle&, const TCircle&) = default;
};

// An axis-parallel box, lo <= hi on both axes (BoxOf sorts any two corners).
struct TBox {
  TDPoint lo;
  TDPoint hi;
  friend bool operator==(const TBox&, const TBox&) = default;
};

inline TBox BoxOf(TDPoint p, TDPoint q) {
  return {{std::min(p.x, q.x), std::min(p.y, q.y)}, {std::max(p.x, q.x), std::max(p.y, q.y)}};
}
inline TBox BoxOf(const TSegment& s) { return BoxOf(s.a, s.b); }
inline TDPoint Centre(const TBox& b) { return Midpoint(b.lo, b.hi); }
inline double Width(const TBox& b) { return b.hi.x - b.lo.x; }
inline double Height(const TBox& b) { return b.hi.y - b.lo.y; }
// Strictly inside: a point on a side does not count.
inline bool Inside(const TBox& b, TDPoint p) {
  return p.x > b.lo.x && p.x < b.hi.x && p.y > b.lo.y && p.y < b.hi.y;
}
// How far a point inside the box lies from its nearest side (negative outside, on one axis).
inline double Depth(const TBox& b, TDPoint p) {
  return std::min(std::min(p.x - b.lo.x, b.hi.x - p.x), std::min(p.y - b.lo.y, b.hi.y - p.y));
}
// The four sides, clockwise on the screen from the top left corner.
inline std::array<TSegment, 4> Sides(const TBox& b) {
  const TDPoint tr{b.hi.x, b.lo.y}, bl{b.lo.x, b.hi.y};
  return {{{b.lo, tr}, {tr, b.hi}, {b.hi, bl}, {bl, b.lo}}};
}

// Round objects (vias, round pads, holes) are kept as their box: the centre is the box's, the
// radius half its width. Corners in any order.
inline TCircle CircleOfBox(TDPoint p, TDPoint q) {
  return {Midpoint(p, q), std::abs(q.x - p.x) / 2};
}
inline TBox BoxOfCircle(const TCircle& c) {
  return {{c.c.x - c.r, c.c.y - c.r}, {c.c.x + c.r, c.c.y + c.r}};
}

}  // namespace common
