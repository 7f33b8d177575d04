#pragma once
// Where a pad's polygon vertices lie in its pattern's frame (an unturned part), as the pattern
// window and the board draw them.
#include <vector>

#include "common/pattern.h"

namespace vqtest {

inline std::vector<common::TDPoint> DrawnPadVertices(const common::TContact& pad) {
  std::vector<common::TDPoint> at;
  for (const common::TDPoint& v : pad.polygon) {
    const common::TDPoint d = common::PadVertexOffset(v, pad.orientation);
    at.push_back({pad.x + d.x, pad.y + d.y});
  }
  return at;
}

}  // namespace vqtest
