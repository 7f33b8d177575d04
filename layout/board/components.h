#pragma once
#include "layout/board/board.h"

namespace layout {

// ---------------------------------------------------------------------------------------------
// Board positions of a component's pads and mounting holes. Pads and holes keep their pattern
// frame offsets; the component's quarter turn is applied here: (px, py) -> (py, -px) per turn.
// A dead component or a slot beyond the list gives 0.

double PadX(const TComponent& c, int pad);
double PadY(const TComponent& c, int pad);
// The pad's size along the board's x / y (its height when it is turned), raised to 2 / scale
// when it would be below two pixels; 0 for a slot outside 1 .. last - 1.
double PadSizeX(const TComponent& c, int pad, double scale);
double PadSizeY(const TComponent& c, int pad, double scale);
double MountHoleX(const TComponent& c, int hole);
double MountHoleY(const TComponent& c, int hole);

}  // namespace layout
