#pragma once
#include <functional>

#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/view_state.h"
#include "rozararez/model/options.h"

// Two of the main window's timers: the 100 ms edge scroll and the 500 ms caret of a text being
// typed (the 20 ms drawing tick is the editor's repaint.h). Neither does anything while the
// program starts up.
namespace rozararez {

class TEditor;

inline constexpr int kScrollTimerInterval = 100;
inline constexpr int kTextTimerInterval = 500;

// The shape kind of tool 7 that types a text.
inline constexpr int kTextShapeKind = 10;

// One edge-scroll step in the editor's direction (0 left, 1 right, 2 up, 3 down): `move` gets
// the bar (1 horizontal, 2 vertical) and its new position, one step on. Nothing while scrolling
// is switched off. True when it moved.
bool ScrollTimerTick(const TSchViewState& views, const TEditorState& editor, bool autoScrollOff,
                     const std::function<void(int bar, int position)>& move);

// One caret tick of the text being typed (the editor's, whichever tool is chosen meanwhile; none:
// nothing is drawn and the phase stays): the caret's phase flipped, then the sheet repainted
// through `redraw`, which draws the text typed so far (DrawTypedText) before the tools' overlays;
// without `redraw`, the text alone drawn where the tool was pressed in the text settings and, in
// the visible phase, the caret after it. True when it drew.
bool TextTimerTick(TSchViewState& views, const TEditor& editor, bool& caretVisible,
                   const SchOptions& text, const std::function<void()>& redraw);

// The text being typed and, in the visible phase, its caret, drawn over the sheet: every repaint
// of the sheet ends with it, so that no repaint meanwhile leaves it out. True when it drew.
bool DrawTypedText(TSchViewState& views, const TEditor& editor, bool caretVisible,
                   const SchOptions& text);

}  // namespace rozararez
