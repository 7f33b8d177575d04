#pragma once
// The line being entered (a wire's route, a bus, a figure's vertices) as the tests read it: it
// lives in its gesture's tool.
#include <vector>

#include "rozararez/editor/editor.h"
#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/model/wires.h"

namespace rozararez {

// The points entered so far; none while nothing is being drawn.
inline std::vector<TWirePoint> EnteredPoints(const TEditor& e) {
  const TNLine* line = LineInProgress(e);
  return line != nullptr ? line->points : std::vector<TWirePoint>{};
}

}  // namespace rozararez
