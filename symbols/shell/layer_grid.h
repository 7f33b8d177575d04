#pragma once
#include "common/libedit/ui/layer_grid.h"

namespace symbols {

// DrawGrid2 of the component editor: the library editors' layers grid over the live layers of
// the current part, each row drawn by the main window with the layer's thumbnail.
using TLayerGrid = libedit::TLayerGrid;

}  // namespace symbols
