#pragma once
// The line being entered (a wire's route, a bus, a figure's vertices) as the tests read and set
// it up: it lives in its gesture's tool.
#include <utility>
#include <vector>

#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/model/wires.h"

namespace rozararez {

// The points entered so far; none while nothing is being drawn.
inline std::vector<TWirePoint> EnteredPoints(const TEditor& e) {
  const TNLine* line = LineInProgress(e);
  return line != nullptr ? line->points : std::vector<TWirePoint>{};
}

// A wire being drawn with the given route, as a press would have left it, over the editor's
// select tool.
inline TWireTool& WireBeingDrawn(TEditor& e, std::vector<TWirePoint> route) {
  TWireTool& wire = e.Begin<TWireTool>();
  wire.Line() = CreateWire(-1);
  wire.Line().points = std::move(route);
  return wire;
}

}  // namespace rozararez
