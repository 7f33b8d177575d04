#pragma once
#include "common/view/grid.h"
#include "layout/view/view.h"

namespace layout {

// The snap grid of the main view, shared with the schematic. The grid belongs to the main view:
// pass the main view to GridCreate and GridDraw.
using view::GridCreate;
using view::GridDraw;
using view::GridHide;
using view::GridSnap;
using view::TSnapGrid;

}  // namespace layout
