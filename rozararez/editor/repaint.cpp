#include "rozararez/editor/repaint.h"

#include "rozararez/editor/place_tools.h"

namespace rozararez {

void ClearView(TSchViewState& s) {
  if (!s.Flags.RepaintDue || s.MainView.Canvas == nullptr) return;
  view::ViewClear(s.MainView);
}

void RedrawAll(TSchViewState& s, TRepaintHooks& hooks) {
  if (!s.Flags.RepaintDue) return;
  s.Flags.RepaintDue = false;
  hooks.DrawSchematic();
}

bool DrawTimerTick(TSchViewState& s, TSheetToolHost& editor, TRepaintHooks& hooks) {
  TEditorState& state = editor.State();
  if (s.Flags.StartingUp) return false;
  s.Flags.RepaintDue = true;
  TPlacementTool* place = Placement(editor);
  const bool ghostLeft =
      place != nullptr && place->GhostShown() && place != editor.ChosenTool();
  if (!s.Flags.RedrawFlag && !ghostLeft) return false;
  // The fresh picture has no ghost; the next move at the drawing pace brings it back.
  if (place != nullptr) place->HideGhost();
  if (ghostLeft) editor.GhostWiped();
  ClearView(s);
  RedrawAll(s, hooks);
  s.Flags.RedrawFlag = false;
  state.MouseMoveBusy = false;
  return true;
}

}  // namespace rozararez
