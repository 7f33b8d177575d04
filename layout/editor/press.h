#pragma once
#include <optional>

#include "common/pointer.h"
#include "layout/editor/editor_context.h"

// The pointer press on the drawing area: what the tool in use and the hover found by pointer
// tracking make of a left or right press.
namespace layout {

using common::TMouseButton;

// The press handler at a world point. A left press of the free pad, mounting hole and table tools
// that no step before took for something else (a hovered pad's connection line, the outline's
// drag) reaches their click: its snapped point is returned, and the click tool makes the object.
// So does a left press while a trace is laid (the press point), an outline or pour entered (the
// snapped point) or a text typed: the trace, the polygon or the text takes it.
std::optional<TDPoint> HandleMouseDown(TEditorContext& ctx, TMouseButton button, bool shift,
                                       double x, double y);

// The object tools' click at the (snapped) point: a free pad or a mounting hole (true: the board
// changed), or the new table's window, which records its own undo step (false).
bool ObjectClick(TEditorContext& ctx, TDPoint at);

// A placed free pad (kind 1) or mounting hole (kind 2) at the point, in the given slot, from the
// placement defaults.
void CreateFreePad(Board& board, int slot, double x, double y, const TEditorSettings& settings);
void CreateMountingHole(Board& board, int slot, double x, double y,
                        const TEditorSettings& settings);

}  // namespace layout
