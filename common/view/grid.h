#pragma once
#include "common/view/view.h"

namespace view {

// The snap grid of a program's main view (board, schematic). The grid-step commands write Step
// directly, also while the grid is off; callers snap only while it is enabled.
struct TSnapGrid {
  bool Enabled = false;  // shown, and snapping on
  double Step = 3.81;    // world units (1.27 mm), also the snap step
  TView View{};          // the view it was created with; the dots always follow the main view
};

// Enables the grid with the step, keeps a copy of the view and draws the dots.
void GridCreate(TSnapGrid& grid, const TView& mainView, double step);
// Black dots written straight into the main view's bitmap with its current scale and origin, at
// least about 4.7 pixels apart and always on grid points; nothing while the grid is disabled. A
// step that is not positive becomes 0.1 first.
void GridDraw(TSnapGrid& grid, const TView& mainView);
// The nearest multiple of the step, halves to even. A step that is not positive becomes 0.01
// first, so the step is never divided by.
double GridSnap(TSnapGrid& grid, double x);
// Disables the grid; its dots go with the next repaint, nothing is erased here.
void GridHide(TSnapGrid& grid);

// The library editors' snap grid. A step that is not above 0 is set to 0.1 in place first, so
// nothing divides by it. With `centring` ("Центрирование") a point goes to the centre of its grid
// cell, else ("Совмещение") onto the nearest grid line.
double SnapToGrid(double v, double& step, bool centring);
// The grid dots of a library editor's main view: one black pixel per grid point, written
// straight into the image's rows; the first dot is the snapped left or top edge of the view.
// Nothing for a scale that is not above 0.
void DrawEditorGrid(TView& v, double& step, bool centring);
// The two origin axes across the visible area, 1 pixel wide in the axes colour; the pen goes
// back to the scaled width.
void DrawEditorAxes(TView& v, TColor axesColor);

}  // namespace view
