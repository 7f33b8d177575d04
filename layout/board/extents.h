#pragma once
#include "layout/board/board.h"
#include "layout/view/view.h"

namespace layout {

// The larger of the component's computed extent and its body size, along x and along y.
double ComponentExtentX(const TComponent& c);
double ComponentExtentY(const TComponent& c);

// The box that the manufacturing exports cover, before their margins: every live component
// with its full extent on each side, every trace point, every point of every live shape except
// route barriers, both corners of every table, every pour outline vertex and the board outline.
// An empty board gives the starting box (10000, 10000)..(-10000, -10000), as the exports expect.
// The DXF output measures its origin differently: components reach half their extent from
// their position, and route barriers count like any other shape.
struct TExtentsRule {
  double componentReach = 1.0;  // the part of each extent a component reaches on each side
  bool barriers = false;        // route barriers count
};
inline constexpr TExtentsRule kDxfExtentsRule{0.5, true};
TDesignExtents DesignExtents(const Board& board, const TExtentsRule& rule = {});

}  // namespace layout
