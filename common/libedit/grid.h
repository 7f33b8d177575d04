#pragma once
#include "common/libedit/view.h"

namespace libedit {

// The library editors' snap grid. A step that is not above 0 is set to 0.1 in place first, so
// nothing divides by it. With `centring` ("Центрирование") a point goes to the centre of its grid
// cell, else ("Совмещение") onto the nearest grid line.
double SnapToGrid(double v, double& step, bool centring);

// The grid dots of the main view: one black pixel per grid point, written straight into the
// image's rows; the first dot is the snapped left or top edge of the view. Nothing for a scale
// that is not above 0.
void DrawEditorGrid(TView& v, double& step, bool centring);

// The two origin axes across the visible area, 1 pixel wide in the axes colour; the pen goes
// back to the scaled width.
void DrawEditorAxes(TView& v, TColor axesColor);

}  // namespace libedit
