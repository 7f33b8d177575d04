#pragma once
#include <cmath>

namespace common {

// A point in world units (1/3 mm), y downwards; also a vector between two points. Stored in the
// pattern and board files as two doubles, so the layout stays exactly that.
struct TDPoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const TDPoint&, const TDPoint&) = default;

  constexpr TDPoint& operator+=(TDPoint v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  constexpr TDPoint& operator-=(TDPoint v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  constexpr TDPoint& operator*=(double k) {
    x *= k;
    y *= k;
    return *this;
  }
  constexpr TDPoint& operator/=(double k) {
    x /= k;
    y /= k;
    return *this;
  }
};

constexpr TDPoint operator+(TDPoint a, TDPoint b) { return {a.x + b.x, a.y + b.y}; }
constexpr TDPoint operator-(TDPoint a, TDPoint b) { return {a.x - b.x, a.y - b.y}; }
constexpr TDPoint operator-(TDPoint a) { return {-a.x, -a.y}; }
constexpr TDPoint operator*(TDPoint a, double k) { return {a.x * k, a.y * k}; }
constexpr TDPoint operator*(double k, TDPoint a) { return {k * a.x, k * a.y}; }
constexpr TDPoint operator/(TDPoint a, double k) { return {a.x / k, a.y / k}; }

constexpr double Dot(TDPoint a, TDPoint b) { return a.x * b.x + a.y * b.y; }
// z of the 3-D cross product: positive when b turns counter-clockwise from a in a y-up frame.
constexpr double Cross(TDPoint a, TDPoint b) { return a.x * b.y - a.y * b.x; }
// The vector turned a quarter: (-y, x).
constexpr TDPoint Perpendicular(TDPoint v) { return {-v.y, v.x}; }
constexpr double LengthSquared(TDPoint v) { return Dot(v, v); }
constexpr double DistanceSquared(TDPoint a, TDPoint b) { return LengthSquared(a - b); }
constexpr TDPoint Midpoint(TDPoint a, TDPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// hypot: no overflow for far-away points, and the same result whichever point comes first.
inline double Length(TDPoint v) { return std::hypot(v.x, v.y); }
inline double Distance(TDPoint a, TDPoint b) { return Length(a - b); }

}  // namespace common
