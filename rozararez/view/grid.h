#pragma once
#include "rozararez/view/view.h"

namespace rozararez {

// The snap grid of the main view. The grid-step commands write Step directly, also while the
// grid is off; callers snap only while it is enabled.
struct TSnapGrid {
  bool Enabled = false;  // shown, and snapping on
  TView View;            // the view it was created with; the dots always follow the main view
  double Step = 3.81;    // world units, also the snap step
};

// Enables the grid with the step, keeps a copy of the view and draws the dots.
void GridCreate(TSnapGrid& grid, const TView& mainView, double step);
// Black dots written straight into the main view's bitmap with its current scale, centre and
// scroll; nothing while the grid is disabled. A step that is not positive becomes 0.1 first.
void GridDraw(TSnapGrid& grid, const TView& mainView);
// The nearest multiple of the step (halves to even). A step that is not positive becomes 0.01
// first, so the step is never divided by.
double GridSnap(TSnapGrid& grid, double v);
// Disables the grid; the dots go with the next repaint, nothing is erased here.
void GridHide(TSnapGrid& grid);

}  // namespace rozararez
