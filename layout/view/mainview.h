#pragma once
#include <array>

#include "common/view/zoom.h"
#include "layout/view/grid.h"
#include "layout/view/view.h"

namespace layout {

using view::TScrollBar;
using view::TZoomSlot;

// The repaint flags of the main window.
struct TRepaintFlags {
  bool RedrawNeeded = false;    // the board or the view changed
  // A hover mark was dropped: the next tick repaints to erase it. Kept apart from RedrawNeeded
  // so that the hover never takes back a repaint the board asked for.
  bool HoverMarkChanged = false;
  bool RepaintAllowed = false;  // the drawing tick is not used yet
  bool StartingUp = true;       // until just before the message loop runs
  // The placement ghost followed the pointer since the drawing tick last repainted: the tick's
  // fresh picture leaves the ghost away until the pointer moves again.
  bool GhostDrawn = false;
};

// The controls of the main window that zooming and scrolling write to. The window implements
// it; tests and views without a window leave it out.
class TViewControls {
 public:
  virtual ~TViewControls() = default;
  // Checks the zoom preset of round(ViewScale x 100) and writes the percentage into CBScale.
  virtual void SyncScaleControls() = 0;
  // Writes ranges and positions of ScrollBar1 and ScrollBar2 into the widgets, without running
  // their change handlers (the view centre is already set).
  virtual void ShowScrollBars() = 0;
  // Enables or disables SBZoomUndo from ZoomUndoEnabled.
  virtual void ShowZoomUndo() = 0;
};

// Everything the main view keeps: the view (ViewCentreX/Y = MainView.OriginX/Y, ImageWidth/
// Height = Width/Height, ViewScale = Scale), the drawing options every view of the program
// shares, the grid, the zoom history, the scroll bars and the repaint flags. The main window
// owns one; it cannot be copied because MainView points at Options.
struct TMainViewState {
  TViewOptions Options;
  TView MainView;
  TSnapGrid BoardGrid;
  double GridStep = 3.81;                // the step the user chose
  view::TZoomHistory ZoomHistory;        // oldest first
  bool ZoomUndoEnabled = false;          // SBZoomUndo
  TScrollBar ScrollBar1;                 // horizontal
  TScrollBar ScrollBar2;                 // vertical
  TRepaintFlags Flags;
  TViewControls* Controls = nullptr;

  TMainViewState() { MainView.Options = &Options; }
  TMainViewState(const TMainViewState&) = delete;
  TMainViewState& operator=(const TMainViewState&) = delete;
};

}  // namespace layout
