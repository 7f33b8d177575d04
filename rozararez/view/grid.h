#pragma once
#include "common/view/grid.h"
#include "rozararez/view/view.h"

namespace rozararez {

// The snap grid of the main view, shared with the board.
using view::GridCreate;
using view::GridDraw;
using view::GridHide;
using view::GridSnap;
using view::TSnapGrid;

}  // namespace rozararez
