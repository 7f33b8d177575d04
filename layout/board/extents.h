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
TDesignExtents DesignExtents(const Board& board);

}  // namespace layout
