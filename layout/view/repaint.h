#pragma once
#include "layout/view/mainview.h"

namespace layout {

// What a full repaint draws, supplied by the editor and the main window above the view.
class TRepaintHooks {
 public:
  virtual ~TRepaintHooks() = default;
  // The trace chain being entered and, in the routing tool with a point entered, its vias.
  virtual void DrawEntryChain() = 0;
  virtual void DrawBoard() = 0;
  virtual void UpdateEditMenuState() = 0;
  // The editor's inverted bands and lines go over everything else: a trace drawn after them
  // would cover part of a band that the next erasure then inverts back in.
  virtual void DrawOverlays() {}
};

// Fills the main view white, only while the current drawing tick is unused.
void ClearView(TMainViewState& s);
// Draws everything (the board, the trace being laid over it, the editor's bands over both), only while the current drawing tick is unused, and uses the tick up.
void RedrawAll(TMainViewState& s, TRepaintHooks& hooks);
// Repaint part of the 20 ms drawing timer: nothing while starting up; otherwise the tick is
// made available, and a pending change repaints everything. True when it repainted.
bool DrawTimerTick(TMainViewState& s, TRepaintHooks& hooks);
// The image was resized (the window has already given MainView a canvas of that size).
void ResizeViewBitmap(TMainViewState& s, int width, int height);

}  // namespace layout
