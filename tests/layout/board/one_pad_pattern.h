#pragma once
// A pattern of one through pad off both of its axes, for the tests of mirrored parts.
#include <cstdint>
#include <vector>

#include "common/pattern.h"

namespace layout::testing {

inline common::TComRecord OnePadPattern(std::int32_t shape, bool orientation,
                                        const std::vector<common::TDPoint>& polygon) {
  common::TComRecord p;
  p.name = "FLIP";
  p.bodyWidth = 10.0;
  p.bodyHeight = 6.0;
  p.pads.resize(3);
  common::TContact& pad = p.pads[1];
  pad.number = 1;
  pad.numberText = "1";
  pad.x = 3.5;  // off both axes; every length a multiple of 1/4
  pad.y = -1.25;
  pad.width = 4.0;
  pad.height = 1.5;
  pad.hole = 0.75;
  pad.shape = shape;
  pad.orientation = orientation;
  pad.polygon = polygon;
  return p;
}

// A D-shaped outline: flat on the left, round on the right.
inline const std::vector<common::TDPoint> kDShape{
    {-1.0, -1.5}, {-1.0, 1.5}, {0.5, 1.25}, {1.25, 0.0}, {0.5, -1.25}};

}  // namespace layout::testing
