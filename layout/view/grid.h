#pragma once
#include "layout/view/view.h"

namespace layout {

// The snap grid of the main view.
struct TSnapGrid {
  bool Enabled = false;  // shown; callers snap only while it is set
  double Step = 3.81;    // world units (1.27 mm)
};

// Enables the grid with the step and draws its dots. The grid belongs to the main view: pass
// the main view here and to GridDraw.
void GridCreate(TSnapGrid& grid, TView& mainView, double step);
// Black dots written straight into the main view's bitmap, at least about 4.7 pixels apart and
// always on grid points; nothing while the grid is disabled. A step that is not positive becomes
// 0.1 first.
void GridDraw(TSnapGrid& grid, TView& mainView);
// The nearest multiple of the step, halves to even. A step that is not positive becomes 0.01
// first, so the step is never divided by.
double GridSnap(TSnapGrid& grid, double x);
// Disables the grid; its dots go with the next repaint, nothing is erased here.
void GridHide(TSnapGrid& grid);

}  // namespace layout
