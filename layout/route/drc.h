#pragma once
#include <cstdint>
#include <vector>

#include "layout/board/board.h"
#include "layout/route/clearance.h"
#include "layout/view/view.h"

// The design-rule check: every neighbouring pair of clearance shapes measured against the rule
// for their kinds, and trace widths and drills against the minimum sizes. The violations are
// left in a list that the board picture draws as small circles until the list is emptied.
namespace layout {

// The nine rules and the outline clearance the shapes are built with, in internal units.
struct TDrcRules {
  double tracktotrack = 0.457;  // also trace to routing shape
  double tracktopad = 0.457;
  double tracktovia = 0.457;
  double padtopad = 0.457;
  double padtovia = 0.457;
  double viatovia = 0.457;
  double boardgap = 3.048;
  double mintrack = 0.609;
  double mindrill = 0.914;
  double pboard = 3.048;  // outline edges are twice this wide
};

enum TDrcErrorKind : std::int32_t {
  dkClearance = 0,  // between two objects; red marker
  dkSize = 1,       // of one object; blue marker
};

// One violation. Objects are named as the shapes name them (owner kind, owner index, sub index,
// point index); the second is all -1 for a size.
struct TDrcError {
  std::uint8_t valid = 0;
  double x = 0.0, y = 0.0;  // the marker
  double value = 0.0;       // the gap, or the width or drill
  double limit = 0.0;
  std::int32_t kind = dkClearance;
  std::int32_t firstOwnerKind = -1, secondOwnerKind = -1;
  std::int32_t firstOwnerIndex = -1, firstSubIndex = -1, firstPointIndex = -1;
  std::int32_t secondOwnerIndex = -1, secondSubIndex = -1, secondPointIndex = -1;
};

using TDrcErrors = std::vector<TDrcError>;

// The second owner kind of a record that names a copper pour (owner index: its slot) which a
// trace, via or pad of another net touches.
inline constexpr std::int32_t kDrcPourOwner = 6;

// A limit below which no gap can fall: the pair is never measured against each other.
inline constexpr double kDrcNever = -10000.0;

// The board file keeps lengths to a thousandth of the internal unit; a gap and its limit that
// round to the same value there are equal, so a gap drawn exactly at its limit (as the router
// draws them) is no violation whatever the rounding of the arithmetic that measured it.
inline constexpr double kDrcResolution = 0.001;
// The one comparison of a measured gap with its limit. Objects that touch or cross are always
// reported, also by a rule of 0 (only a negative rule asks for a deeper overlap); touching is
// judged at the same resolution, so copper edges that meet are not taken apart by a rounding
// error of the measurement.
inline bool Violates(double gap, double limit) {
  return limit > kDrcNever &&
         (gap < limit - kDrcResolution / 2 || (gap < kDrcResolution / 2 && limit >= 0.0));
}

// The rule for a pair of owner kinds (row a, column b).
double DrcLimit(const TDrcRules& rules, std::uint32_t ownerKindA, std::uint32_t ownerKindB);

// A measured distance and the marker point in the middle of the measured gap. A negative
// distance is an overlap by that much.
struct TDrcDistance {
  double d = kFarDistance;
  double x = 0.0;
  double y = 0.0;
};

// Centre lines A and B: the shortest distance between them (0 where they cross).
TDrcDistance SegmentDistance(const common::TSegment& a, const common::TSegment& b);
// Boxes by two corners in any order.
TDrcDistance SegmentCircleDistance(const common::TSegment& s, const common::TCircle& c);
TDrcDistance SegmentBoxDistance(const common::TSegment& s, const common::TBox& b);
TDrcDistance CircleCircleDistance(const common::TCircle& a, const common::TCircle& b);
TDrcDistance CircleBoxDistance(const common::TCircle& c, const common::TBox& b);
TDrcDistance BoxBoxDistance(const common::TBox& a, const common::TBox& b);

// The free distance between the copper of two shapes (widths and radii taken off; measured
// from the outline's line for an outline edge) and where it lies.
TDrcDistance ShapeGap(const TShapeObject& a, const TShapeObject& b, double pboard);

void AddDrcError(TDrcError& e, std::int32_t kind, double x, double y, double value, double limit,
                 std::int32_t firstOwnerKind, std::int32_t secondOwnerKind,
                 std::int32_t firstOwnerIndex, std::int32_t firstSubIndex,
                 std::int32_t firstPointIndex, std::int32_t secondOwnerIndex,
                 std::int32_t secondSubIndex, std::int32_t secondPointIndex);
// b reports the violation of a seen from the other object (a via counts as its trace).
bool SameDrcError(const TDrcError& a, const TDrcError& b);

// Measures the board; the list it returns replaces the program's error list.
TDrcErrors CheckDesignRules(const Board& board, const TDrcRules& rules);

// A circle around the marker, red for a clearance and blue for a size, a few pixels across at
// any scale.
void DrawDrcError(const TDrcError& e, TView& view);
// Every valid entry of the list.
void DrawDrcErrors(const TDrcErrors& errors, TView& view);

}  // namespace layout
