#pragma once
#include "common/libedit/ui/library_grid.h"

namespace symbols {

// DrawGrid1, the component list: the library editors' list, each row drawn by the main window
// (the selected component's thumbnail, the others' names).
using TComponentGrid = libedit::TLibraryGrid;

}  // namespace symbols
