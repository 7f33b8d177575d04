#include "layout/view/repaint.h"

namespace layout {

void ClearView(TMainViewState& s) {
  if (s.Flags.RepaintAllowed) ViewClear(s.MainView);
}

void RedrawAll(TMainViewState& s, TRepaintHooks& hooks) {
  if (!s.Flags.RepaintAllowed) return;
  ViewSetColor(s.MainView, common::clBlack);
  hooks.DrawEntryChain();
  hooks.DrawBoard();
  s.Flags.RepaintAllowed = false;
  hooks.UpdateEditMenuState();
}

void DrawTimerTick(TMainViewState& s, bool placingPattern, TRepaintHooks& hooks) {
  if (s.Flags.StartingUp) return;
  s.Flags.RepaintAllowed = true;
  if (s.Flags.RedrawNeeded || (s.Flags.GhostDrawn && !placingPattern)) {
    s.Flags.GhostDrawn = false;
    ClearView(s);
    RedrawAll(s, hooks);
    s.Flags.RedrawNeeded = false;
  }
}

void ResizeViewBitmap(TMainViewState& s, int width, int height) {
  s.MainView.Width = width;
  s.MainView.Height = height;
  if (s.MainView.Canvas != nullptr) s.Flags.RedrawNeeded = true;
}

}  // namespace layout
