#pragma once
#include "common/libedit/view.h"
#include "common/view/grid.h"

namespace libedit {

using view::DrawEditorAxes;
using view::DrawEditorGrid;
using view::SnapToGrid;

}  // namespace libedit
