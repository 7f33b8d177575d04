#pragma once

#include "common/edit/tool.h"
#include "common/pointer.h"
#include "layout/editor/editor_context.h"

// The pointer press on the drawing area: the steps every press takes and the steps of a left
// press the chosen tools are made of, each reading the hover found by pointer tracking.
namespace layout {

using common::TMouseButton;
using edit::TToolAnswer;

class TButtonSteps;

// The steps every press takes, whatever tool is chosen, with the chosen tool's own among them: its
// step before any other of a left press (a title-block field's dialog), nothing in the mirror
// view, its own step of a right press (the routing menu while a trace is laid) or else the right
// press's targets selected, its step on nothing, and the tool ended over no net; a left press
// then has the tool's own steps.
TToolAnswer PressSteps(TEditorContext& ctx, TButtonSteps& tool, TMouseButton button, bool shift,
                       double x, double y);
// A press on a title-block field, over nothing else, opens the field's dialog (true).
bool StampFieldPress(TEditorContext& ctx);

// The steps of a left press the tools share, each true when it took the press.
// A press on a table's selected cell opens the cell's window.
bool TableCellPress(TEditorContext& ctx);
// A press on a pad starts a connection line from it.
bool PadPress(TEditorContext& ctx, double x, double y);
// A press on the board's outline, over nothing else: its vertex dragged, a vertex put on its
// edge and dragged, or the selected outline moved (true: nothing else is pressed). With Shift it
// selects the outline or lets it go.
bool OutlinePress(TEditorContext& ctx, bool shift, double x, double y);
// The three above, in turn.
bool CommonPress(TEditorContext& ctx, bool shift, double x, double y);
// The select tool's left press.
void SelectLeftPress(TEditorContext& ctx, bool shift, double x, double y);
// A press on nothing draws a band.
void BandPress(TEditorContext& ctx, double x, double y);
// A press on a trace's corner puts a point there and drags it, one on a segment drags it; the
// trace-editing tool is chosen (true: nothing else is pressed).
bool TraceEditPress(TEditorContext& ctx, double x, double y);
// A press on a trace's point or segment frees it of its direction and drags it.
void FreeTracePress(TEditorContext& ctx, double x, double y);
// A figure of the board's shape kind started at the (snapped) point, or a text typed there; a
// polyline under way pulls its rubber line there.
void FigurePress(TEditorContext& ctx, std::int32_t kind, double x, double y);

// The object tools' click at the (snapped) point: a free pad (kind 1) or a mounting hole (kind
// 2) (true: the board changed), or the new table's window (kind 3), which records its own undo
// step (false).
bool ObjectClick(TEditorContext& ctx, std::int32_t kind, TDPoint at);

// A placed free pad (kind 1) or mounting hole (kind 2) at the point, in the given slot, from the
// placement defaults.
void CreateFreePad(Board& board, int slot, double x, double y, const TEditorSettings& settings);
void CreateMountingHole(Board& board, int slot, double x, double y,
                        const TEditorSettings& settings);

}  // namespace layout
