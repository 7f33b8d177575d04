#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/board/board.h"

namespace layout {

// Direction modes of a segment (stored in the point that ends it).
enum SegmentMode : std::int32_t {
  smUnknown = -1,  // not yet known; counts as none
  smNone = 0,
  smHorizontal = 1,
  smVertical = 2,
  smDiagonal = 3,      // dx = dy
  smAntiDiagonal = 4,  // dx = -dy
};

// One point insertion as the autorouter's trace correction reads it back.
struct TRecentInsertion {
  double point = 0.0;
  double chain = 0.0;
};

struct TPadRef {
  std::int32_t component = -1;
  std::int32_t pad = -1;
  friend bool operator==(const TPadRef&, const TPadRef&) = default;
};

// What chain editing reads of the settings and the editor, and the two lists it fills. The
// editor owns one; the autorouter empties RecentInsertions before a correction pass, and
// removing a pad from its net consumes ReconnectPairs.
struct TTraceEditState {
  double DefaultTraceWidth = 0.99;  // "tracesize": width of the first point of an empty chain
  std::int32_t CurrentLayer = 0;    // layer of points appended at a chain's end
  std::vector<TRecentInsertion> RecentInsertions;  // the first five insertions only
  std::vector<TPadRef> ReconnectPairs;
};

// The segment of chain `chain` ending at point `point` names no chain or point that does not
// exist. Every operation below trusts the indices it is given; callers pass the net's selected
// segment or indices they have just computed.

// Moves the first and last point onto the pad or chain point each end is attached to.
void UpdateTraceChainEnds(const Board& board, TNLine& chain);

// ---------------------------------------------------------------------------------------------
// Direction modes

// A mode from each segment's slope (the autorouter's output).
void AssignSegmentDirections(TNLine& chain);
// Sets the segment's mode when it lies within tolerance of one; returns it, or 0.
int DetectSegmentDirection(TNet& net, int chain, int segment);
void DetectNetDirections(TNet& net);
// +1 or -1 along the segment's mode, 0 for no mode.
int SegmentDirectionSign(const TNet& net, int chain, int segment);
// After point `moved` moved: the segments on both sides that share a mode follow it.
void PropagateSegmentDirections(TNLine& chain, int moved);
// Restores the modes at every inner point of every chain.
void RepairSegmentDirections(TNet& net);

// ---------------------------------------------------------------------------------------------
// Points

// Inserts a point at index n (0 .. size) of chain `chain`; joins to that chain at n or above
// move up with their points.
void InsertTracePoint(TNet& net, int chain, int n, int mode, double x, double y,
                      TTraceEditState& state);
// Removes point n; joins above it move down, joins at it move to the point before it.
void DeleteTracePoint(TNet& net, int chain, int n);
// Removes short end segments, short inner segments and points between two segments of one
// mode, layer and width.
void CleanNetTraces(const Board& board, TNet& net);
void SetNetWidth(TNet& net, double width, double clearance);
void MoveNetTraces(TNet& net, double dx, double dy);

// ---------------------------------------------------------------------------------------------
// Segments

// Drags the net's selected segment sideways through (x, y), its neighbours keeping their modes.
// A segment that first needs neighbour segments moves only by at least 1 / thresholdScale (one
// pixel of the main view, or 0.001 in exact placement: pass 1000).
void DragTraceSegment(const Board& board, TNet& net, double thresholdScale, double x, double y,
                      TTraceEditState& state);
// Moves the selected segment by (dx, dy); pad ends stay where they are.
void ShiftTraceSegment(const Board& board, TNet& net, bool refresh, double dx, double dy,
                       TTraceEditState& state);
// Deletes the selected segment, cut at (x, y) on it. The two parts of its chain go to the chains
// joined to them; a part that nothing is joined to goes with the segment. When recording, the
// pads at the chain's two far ends go to ReconnectPairs. lastLayer: the board's last layer.
void DeleteTraceSegment(TNet& net, bool record, double x, double y, int lastLayer,
                        TTraceEditState& state);

// ---------------------------------------------------------------------------------------------
// Chains

// Removes chain n; joins to later chains follow. Joins to chain n itself are left: callers
// re-point or delete such chains first, or validate afterwards.
void DeleteTraceChain(TNet& net, int n);
void SwapChains(TNet& net, int a, int b);
// Puts every chain after the chains its ends are joined to (at most 101 passes).
void OrderChainJoins(TNet& net);
// Removes chains joined to themselves, and the chains joined to what is removed.
void DeleteSelfJoinedChains(TNet& net);
// Repairs layers into 0 .. lastLayer (jumper wires keep -1) and removes chains whose joins name
// nothing, whose two ends are one, or that are joined to a removed chain.
void ValidateNetChains(TNet& net, int lastLayer);
// Joined owners := the net's number.
void RenumberChainJoins(TNet& net);
// The pad reached by following start (end) joins from chain c.
TPadRef ChainStartPad(const TNet& net, int c);
TPadRef ChainEndPad(const TNet& net, int c);
// Every run of jumper-wire segments becomes one straight segment.
void CollapseWireRuns(TNLine& chain);

// ---------------------------------------------------------------------------------------------
// Layer choices of the trace-point menu

bool CanChangePointLayer(const Board& board, const TNLine& chain, int n);
std::optional<std::string> FirstLayerChoice(const Board& board, const TNet& net);
std::optional<std::string> SecondLayerChoice(const Board& board, const TNet& net);

}  // namespace layout
