#pragma once
#include "common/libedit/view.h"
#include "common/view/grid.h"

namespace libedit {

using view::DrawEditorAxes;
using view::DrawEditorGrid;
using view::SnapToGrid;

// A pointer position of an editing machine on the grid while the grid is on.
inline void SnapPointToGrid(double& x, double& y, bool gridOn, double step, bool centring) {
  if (!gridOn) return;
  x = SnapToGrid(x, step, centring);
  y = SnapToGrid(y, step, centring);
}

}  // namespace libedit
