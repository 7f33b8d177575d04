#include "layout/view/repaint.h"

namespace layout {

void ClearView(TMainViewState& s) {
  if (s.Flags.RepaintAllowed && s.MainView.Canvas != nullptr) ViewClear(s.MainView);
}

void RedrawAll(TMainViewState& s, TRepaintHooks& hooks) {
  if (!s.Flags.RepaintAllowed || s.MainView.Canvas == nullptr) return;
  hooks.DrawBoard();
  // The trace being laid goes over the board: under it, the board's filled area would hide
  // every segment fixed so far inside the outline.
  ViewSetColor(s.MainView, common::clBlack);
  hooks.DrawEntryChain();
  hooks.DrawOverlays();
  s.Flags.RepaintAllowed = false;
  hooks.UpdateEditMenuState();
}

bool DrawTimerTick(TMainViewState& s, TRepaintHooks& hooks) {
  // Until the drawing area has its image there is nothing to draw on; the request stays.
  if (s.Flags.StartingUp || s.MainView.Canvas == nullptr) return false;
  s.Flags.RepaintAllowed = true;
  if (!s.Flags.RedrawNeeded && !s.Flags.HoverMarkChanged) return false;
  s.Flags.GhostDrawn = false;
  ClearView(s);
  RedrawAll(s, hooks);
  s.Flags.RedrawNeeded = false;
  s.Flags.HoverMarkChanged = false;
  return true;
}

void ResizeViewBitmap(TMainViewState& s, int width, int height) {
  s.MainView.Width = width;
  s.MainView.Height = height;
  if (s.MainView.Canvas != nullptr) s.Flags.RedrawNeeded = true;
}

}  // namespace layout
