#pragma once
#include "rozararez/editor/editor_context.h"
#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/view_state.h"

namespace rozararez {

// What a full repaint draws, supplied by the main window (the current sheet through
// DrawRozararez with its settings and page).
class TRepaintHooks {
 public:
  virtual ~TRepaintHooks() = default;
  virtual void DrawSchematic() = 0;
};

// Fills the main view white, only while the current drawing tick is unused.
void ClearView(TSchViewState& s);
// Draws the sheet, only while the current drawing tick is unused, and uses the tick up.
void RedrawAll(TSchViewState& s, TRepaintHooks& hooks);
// The 20 ms drawing timer: nothing while starting up; otherwise the tick is made available, and
// a pending change, or a component outline left on the screen by another tool than placing,
// repaints the sheet. True when it repainted.
bool DrawTimerTick(TSchViewState& s, TSheetToolHost& editor, TRepaintHooks& hooks);

}  // namespace rozararez
