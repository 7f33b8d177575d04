#pragma once
#include <string>

#include "platform/canvas.h"

namespace view {

// The name of a row of a library panel's list: black 8-point "Arial" on white, centred on the
// column, its top 20 pixels above the row's bottom.
void DrawListRowName(platform::Canvas& canvas, const std::string& name, int columnWidth,
                     int rowTop, int rowHeight);

}  // namespace view
