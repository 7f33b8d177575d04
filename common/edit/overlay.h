#pragma once
#include "common/edit/tool.h"

// Drawing helpers of the tools' overlays.
namespace edit {

// The band or zoom rectangle: a 1-pixel frame that inverts what lies below it, so it shows on
// anything; the canvas's pen and brush are left as they were.
void DrawInvertedFrame(platform::Canvas& canvas, const TViewMapping& view, TDPoint a, TDPoint b);

}  // namespace edit
