#pragma once
#include <cstdint>
#include <functional>

#include "layout/board/shapes.h"
#include "layout/editor/editor_state.h"
#include "layout/view/mainview.h"
#include "layout/view/repaint.h"

// The three timers of the main window: the 20 ms drawing tick, the 500 ms caret of a text being
// typed (the editor's: TEditor::CaretTick) and the 100 ms auto-scroll. None of them does anything
// while the program starts up.
namespace layout {

inline constexpr int kDrawTimerInterval = 20;
inline constexpr int kTextTimerInterval = 500;
inline constexpr int kScrollTimerInterval = 100;

// What the drawing tick asks of the window beyond the repaint.
struct TDrawTimerHooks {
  // Draws the hovered component again in the highlight colour RGB(0, 255, 200) on the main
  // view: the delayed highlight of a component the pointer rests on.
  std::function<void(std::int32_t component)> DrawHoverHighlight;
};

// The repaint of a pending change (or of a placement ghost left behind by another tool), then
// one hover tick: on the ninth tick after pointer tracking reset the count, a hovered
// component without a hovered pad is highlighted once (not while the routing tool is chosen or a
// ratsnest connection is drawn: `hoverWaits`). True when the board was repainted.
bool DrawTimerTimer(TMainViewState& view, TEditorState& editor, TRepaintHooks& hooks,
                    const TDrawTimerHooks& timerHooks, bool hoverWaits);

// One auto-scroll step in the editor's scroll direction (0 left, 1 right, 2 up, 3 down): the
// scroll bar moves by one position and the view follows. True when the view moved; the window
// then shows the bars and repaints.
bool ScrollTimerTimer(TMainViewState& view, const TEditorState& editor, bool autoScrollOff);

}  // namespace layout
