#pragma once
#include <string>

#include "platform/canvas.h"

namespace libedit {

// An item's name as a list cell of `width` pixels shows it in the canvas's font: whole when it
// fits, else cut at a character and ended with "…", so that a long name is not cut at both edges
// of a centred cell. The list's tool tip shows the whole name.
std::string FitListName(platform::Canvas& canvas, const std::string& name, int width);

}  // namespace libedit
