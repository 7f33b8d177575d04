#pragma once
#include "layout/editor/editor_context.h"
#include "layout/editor/press.h"

// The release of a mouse button on the drawing area finishes what the press and the pointer
// tracking started: the outline's and pours' vertices and the menus of a right release (the
// drags, figures and bands are tools of their own). Every edit it completes leaves the model
// updated, one undo step and the tool state reset.
namespace layout {

// The release handler at a world point. It runs as the chosen tool's step: a failure inside it
// is the tool runner's (the board back at the last step, the tool's gestures gone, the user
// told), so the board is never left half tidied. `panned`: the right button's hand moved the
// view, so its release opens no menu; `tidied`: a trace's drag ended in this release and tidied
// its corner.
void HandleMouseUp(TEditorContext& ctx, TMouseButton button, double x, double y,
                   bool panned = false, bool tidied = false);

inline constexpr int kMsgEditFailed = 124;

// After a tool's step that failed (the board is back at the last step): no corner hovered, no
// scrolling at the edge, every tool panel's entry reset and the board drawn afresh.
void SettleFailedStep(TEditorContext& ctx);
// The end of a trace's drag, and of a release over a corner: the net cleaned, its segments'
// directions made whole again, the hover found anew at the point. No undo step.
void FinishTraceEdit(TEditorContext& ctx, double x, double y);

}  // namespace layout
