#include "layout/editor/editor_timers.h"

#include <algorithm>

#include "layout/view/zoom.h"

namespace layout {

bool DrawTimerTimer(TMainViewState& view, TEditorState& editor, TRepaintHooks& hooks,
                    const TDrawTimerHooks& timerHooks, bool hoverWaits) {
  if (view.Flags.StartingUp) return false;
  // The tick says itself whether it repainted; a copy of its condition here missed the hover
  // marks, and the window then never showed their erasure.
  const bool repainted = DrawTimerTick(view, hooks);

  if (editor.HoverTicks < 10) {
    ++editor.HoverTicks;
    const THoverState& h = editor.Hover;
    if (editor.HoverTicks == 9 && h.HoverComponent >= 0 && h.HoverPad < 0 &&
        !hoverWaits) {
      if (timerHooks.DrawHoverHighlight && view.MainView.Canvas != nullptr)
        timerHooks.DrawHoverHighlight(h.HoverComponent);
      editor.LastHoverComponent = -1;
      editor.LastHoverPad = -1;
    }
  }
  return repainted;
}

bool ScrollTimerTimer(TMainViewState& view, const TEditorState& editor, bool autoScrollOff) {
  if (view.Flags.StartingUp || autoScrollOff) return false;
  const int d = editor.ScrollDirection;
  if (d < 0 || d > 3) return false;
  const int bar = d < 2 ? 1 : 2;
  const TScrollBar& sb = bar == 1 ? view.ScrollBar1 : view.ScrollBar2;
  // Like the bar itself, the position stays within the range; reaching an end widens the range
  // by one, so the next step can go on.
  const int position = std::clamp(sb.Position + (d % 2 == 0 ? -1 : 1), sb.Min, sb.Max);
  // Already at an end (the user put it there): this step only widens the range.
  ScrollBarChanged(view, bar, position, true);
  return true;
}

}  // namespace layout
