#pragma once
#include <memory>

#include "platform/canvas.h"

namespace platform {

// A white raster canvas of its own, with real pixels and real fonts, for code that renders
// text or figures off screen and reads the pixels back (the Gerber text raster). Needs the
// program's QGuiApplication for its fonts.
std::unique_ptr<Canvas> MakeImageCanvas(int width, int height);

}  // namespace platform
