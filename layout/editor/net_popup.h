#pragma once
#include <string>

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
// The selected segment onto the layer; chains joined at its point along the same mode follow.
bool MoveSegmentToLayer(TEditorContext& ctx, int net, int layer);
// Every point of the selected chain onto the layer.
bool MoveChainToLayer(TEditorContext& ctx, int net, int layer);
// Every point of the net onto the layer, except chain ends on surface-mount pads.
bool MoveNetToLayer(TEditorContext& ctx, int net, int layer);
// Deletes the selected segment, cut at (x, y); the net's pins and connectivity follow.
bool DeleteSegment(TEditorContext& ctx, int net, double x, double y);
// Clears every live ratsnest connection whose first pad is in the net.
bool DeleteNetConnections(TEditorContext& ctx, int net);
bool NetHasConnections(const Board& board, int net);

enum class TRenameResult { Renamed, Unchanged, Empty, Duplicate };
// Renames a live net. An empty name (blanks only) or the name of another live net is refused,
// so that a lookup by name always finds one net.
TRenameResult RenameNet(Board& board, int net, const std::string& name);

}  // namespace layout
