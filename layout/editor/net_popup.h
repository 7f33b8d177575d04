#pragma once
#include "layout/editor/editor_context.h"

// The commands of the net menu (a trace under the pointer) that change the board. The segment is
// the net's selected one (chain and the point ending it, kept by the trace hit tests). Every
// command that changes something rebuilds what depends on it, asks the host for one undo step and
// returns true; a net or segment that is not there changes nothing and returns false.
namespace layout {

// The width of the selected segment (its ending point).
bool SetSegmentWidth(TEditorContext& ctx, int net, double width);
// Width and clearance of the net and of every other selected net.
bool SetSelectedNetsWidth(TEditorContext& ctx, int net, double width, double clearance);
// Whether the selected segment ends at a surface pad, whose copper lies on one layer only: the
// segment keeps that layer, and the two commands below refuse to move it.
bool SegmentHeldBySurfacePad(const Board& board, int net);
// The selected segment onto the layer; chains joined at its point along the same mode follow.
bool MoveSegmentToLayer(TEditorContext& ctx, int net, int layer);
// The selected segment onto a layer picked from the whole list: where it now skips layers from
// its neighbours, the via between them passes every layer.
bool MoveSegmentToPickedLayer(TEditorContext& ctx, int net, int layer);
// Every point of the selected chain onto the layer.
bool MoveChainToLayer(TEditorContext& ctx, int net, int layer);
// Every point of the net onto the layer, except chain ends on surface-mount pads.
bool MoveNetToLayer(TEditorContext& ctx, int net, int layer);
// Deletes the selected segment, cut at (x, y); the net's pins and connectivity follow.
bool DeleteSegment(TEditorContext& ctx, int net, double x, double y);
// Clears every live ratsnest connection whose first pad is in the net.
bool DeleteNetConnections(TEditorContext& ctx, int net);
bool NetHasConnections(const Board& board, int net);
// Splits the selected segment at the point of it nearest (x, y) into a 2-unit jog: down from a
// horizontal segment, right from a vertical or a diagonal one, so that its parts can be dragged
// apart. A segment without a direction mode is left as it is.
bool SplitSegment(TEditorContext& ctx, int net, double x, double y);

// The right click on a trace: outside the tools that keep the right button (placing, dragging,
// polygons, a trace being laid) the net under the pointer, with its group, becomes the selected
// popup target and the host pops the net menu up at (x, y). False when no trace is there.
bool OpenNetMenu(TEditorContext& ctx, double x, double y);

}  // namespace layout
