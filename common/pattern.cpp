/*
 * Sets up single pads and mirrors or turns pads and whole patterns in place. A mirror negates the
 * pad's place, one of its negation flags and the matching polygon coordinate, picked by
 * orientation; a quarter turn moves the place and toggles the orientation, leaving flags and
 * vertices alone.
 */
#include "common/pattern.h"

#include <utility>

namespace common {

void InitPad(TContact& pad, std::int32_t number, double x, double y, PadSlotReuse reuse) {
  pad.x = x;
  pad.y = y;
  // These tests read the number the slot held before, so the new one is stored after the last of
  // them. Under KeepSettings a dead slot (-1) gets the default shape and flags but keeps its old
  // sizes, hole and polygon.
  if (reuse == PadSlotReuse::Reset || pad.number < 1) {
    pad.followsDefaults = true;
    pad.surface = false;
    pad.shape = psEllipse;
    pad.orientation = false;
  }
  if (reuse == PadSlotReuse::Reset) {
    pad.mark = false;
    pad.width = -1.0;
    pad.height = -1.0;
    pad.hole = -1.0;
    pad.polygon.clear();
  }
  if (reuse == PadSlotReuse::Reset || pad.number < 1) pad.negatedX = pad.negatedY = false;
  pad.number = number;
  if (pad.numberText.empty()) pad.numberText = std::to_string(number);
}

namespace {

// The negation a mirror across the part (its own x) makes: of the pad's own y while it is turned.
bool& MirrorNegation(TContact& pad) { return pad.orientation ? pad.negatedY : pad.negatedX; }

}  // namespace

void SetPadMirror(TContact& pad, bool mirrored) {
  pad.negatedX = pad.negatedY = false;
  MirrorNegation(pad) = mirrored;
}

void MirrorPadX(TContact& pad) {
  pad.x = -pad.x;
  bool& negated = MirrorNegation(pad);
  negated = !negated;
  // On a turned pad vertex (2, 1) is drawn at (1, -2); negating its own y gives (-1, -2), the
  // mirror image.
  for (TDPoint& v : pad.polygon) {
    double& along = pad.orientation ? v.y : v.x;
    along = -along;
  }
}

void MirrorPadY(TContact& pad) {
  pad.y = -pad.y;
  bool& negated = pad.orientation ? pad.negatedX : pad.negatedY;
  negated = !negated;
  for (TDPoint& v : pad.polygon) {
    double& across = pad.orientation ? v.x : v.y;
    across = -across;
  }
}

void MirrorPattern(TComRecord& pattern) {
  for (std::size_t i = 1; i + 1 < pattern.pads.size(); ++i)
    if (IsLivePad(pattern.pads, i)) MirrorPadX(pattern.pads[i]);
  for (std::size_t i = 1; i + 1 < pattern.shapes.size(); ++i) {
    TComShape& s = pattern.shapes[i];
    if (s.kind <= 0) continue;
    s.x1 = -s.x1;
    s.x2 = -s.x2;
    s.x3 = -s.x3;
  }
  for (std::size_t i = 1; i + 1 < pattern.holes.size(); ++i) {
    if (pattern.holes[i].live) pattern.holes[i].x = -pattern.holes[i].x;
  }
}

void RotatePattern90(TComRecord& pattern) {
  std::swap(pattern.bodyWidth, pattern.bodyHeight);
  for (std::size_t i = 1; i + 1 < pattern.pads.size(); ++i) {
    if (!IsLivePad(pattern.pads, i)) continue;
    TContact& pad = pattern.pads[i];
    pad.orientation = !pad.orientation;
    const double x = pad.x;
    pad.x = pad.y;
    pad.y = -x;
  }
  // Unlike the mirror, kind 0 is turned as well: only negative kinds are left alone.
  for (std::size_t i = 1; i + 1 < pattern.shapes.size(); ++i) {
    TComShape& s = pattern.shapes[i];
    if (s.kind < 0) continue;
    const auto turn = [](double& fx, double& fy) {
      const double x = fx;
      fx = fy;
      fy = -x;
    };
    // Fractions turn like lengths because the body sides were exchanged above: (0.5, 0.25) of a 10
    // by 4 body is offset (5, 1), and (0.25, -0.5) of the 4 by 10 body is (1, -5).
    turn(s.x1, s.y1);
    turn(s.x2, s.y2);
    turn(s.x3, s.y3);
  }
}

}  // namespace common
