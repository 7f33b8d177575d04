#pragma once
#include "layout/view/mainview.h"

namespace layout {

using view::ClampViewScale;
using view::kMaxFitScale;
using view::kMaxViewScale;
using view::kMinViewScale;

// Drops the oldest slot, stores the current scale and centre as the newest, enables SBZoomUndo.
void PushZoomHistory(TMainViewState& s);
// Restores the newest slot and shifts the older ones up; disables SBZoomUndo when the history
// is then empty. Does nothing when the newest slot is empty (the button is disabled then).
void PopZoomHistory(TMainViewState& s);
// Fits the world rectangle into the main view, at most kMaxFitScale.
void ZoomToRect(TMainViewState& s, double x1, double y1, double x2, double y2);

// The zoom commands of the main window. Each pushes the history, sets the scale, syncs the
// scale controls and asks for a repaint.
void ZoomToScale(TMainViewState& s, double scale);  // presets 25 % to 400 %, the scale combo
// "Другой...": a typed percentage, kept within the limits (0 or less would stop the grid).
void ZoomToPercent(TMainViewState& s, double percent);
// x 1.25; with the pointer over the image the centre moves towards the pointer (world point).
void ZoomIn(TMainViewState& s, bool pointerOverImage, double pointerX, double pointerY);
void ZoomOut(TMainViewState& s);  // x 0.8
// The wheel with Ctrl: `notches` zoom steps (positive in) keeping the world point (x, y) under
// the pointer.
void ZoomAtPoint(TMainViewState& s, int notches, double x, double y);

// The view centre clamped to the scroll bars' ranges x 10 and the bars' positions set to
// round(centre / 10).
void SetViewCentre(TMainViewState& s, double x, double y);
// Both bars from the view centre (position = round(centre / 10)), as after loading a board.
void SyncScrollBars(TMainViewState& s);
// The user moved a scroll bar (1 horizontal, 2 vertical): the centre follows, and while the
// editor auto-scrolls a bar at an end of its range gets the range widened by one.
void ScrollBarChanged(TMainViewState& s, int bar, int position, bool autoScrolling);

}  // namespace layout
