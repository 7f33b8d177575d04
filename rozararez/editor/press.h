#pragma once
#include "rozararez/editor/pointer_common.h"

// The press of a mouse button on the drawing area: what the tool in use and the hover left by
// the last move make of it (placing, selecting, starting a move, a band, a segment drag, a
// shape or a text, the dialogs of title-block fields and tables, and the right press).
namespace rozararez {

// The window's event, which the editor hands to its tools (editor.cpp), in pixels of the drawing
// area: the press at the world point, then a right press in the select tool without a band may
// pan from here.
void ImageMouseDown(TPointerContext& ctx, TMouseButton button, int x, int y);
// The press at a world point, handed to the editor's tools.
void HandleMouseDown(TPointerContext& ctx, TMouseButton button, double x, double y);

// Esc: the zoom area disarmed; a polyline, polygon, text or bus being entered ends as a right
// press ends it, a wire or other shape being drawn is dropped, and the select tool is back.
void EscapePress(TPointerContext& ctx);

// The typed text becomes a text shape where the text tool was pressed; the typing ends. One undo
// step when a shape came into being (nothing typed: no shape and no step).
void FinishTypedText(TPointerContext& ctx);

// A press on the hovered title-block field (nothing else hovered) opens its dialog, in any tool
// and with either button, and does nothing else.
bool StampFieldPressed(const TEditorState& s);

// What every press on the drawing area forgets, whichever tool takes it: the targets of the last
// context menu and the group marks.
void ForgetPressTargets(TPointerContext& ctx);

// The wiring steps of the press (wiring.cpp), each true when it took the press, which then ends:
// a bus started (or its next leg left to the release), a wire started at an unconnected pin, a
// branch started on a net. A wire's corner is its own tool's step.
bool PressBusStart(TPointerContext& ctx, double x, double y);
bool PressWireStart(TPointerContext& ctx, double x, double y);
bool PressNetBranch(TPointerContext& ctx, double x, double y);

}  // namespace rozararez
