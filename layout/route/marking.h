#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "layout/board/board.h"
#include "layout/route/grid.h"

// Rasterises the board's objects into a routing grid: the obstacles of a net class, the nets'
// own traces and pads, and their removal for rip-up.
namespace layout {

// Board outline cells carry this owner: blocked, of no net, and not reopened by a gap line
// (which frees only netless cells of owner -1).
inline constexpr std::int32_t kOutlineOwner = -2;

// The marks written for each kind of object.
TCellMark PadMark(std::int32_t component, std::int32_t pad, std::int32_t net, std::int32_t island);
TCellMark PadHaloMark();
TCellMark MountHoleMark();
TCellMark TraceMark(std::int32_t net, std::int32_t chain, std::int32_t point, std::int32_t island);
TCellMark ShapeMark();
TCellMark OutlineMark();

// The pad with its clearance halo when asked; pads smaller than two cells' worth of size take
// every free cell of their box, larger ones the cells whose centre they cover.
void MarkPad(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
             int component, int pad, bool halo, std::int32_t island);
// Opens the pad's own halo for its net along its long direction (both for a square pad).
void MarkPadExits(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
                  int component, int pad, std::int32_t island);
// The via's square on every layer when it goes through, else on the two layers it joins.
void MarkViaSquare(TTraceMatrix& matrix, int layerA, int layerB, double x, double y, double size,
                   bool throughVia, const TCellMark& mark);
void MarkComponent(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
                   int component);
// The pads on the net number, from the grid's index of every net's pads: marking a net and the
// search's estimate ask for them again and again, and a walk over every pad of a large board
// cost more than the rest of the marking.
const std::vector<std::pair<std::int32_t, std::int32_t>>& NetPads(TTraceMatrix& matrix,
                                                                  const Board& board, int net);
// BuildNetIslands, with the net's pads from the grid's index once a search has built it.
std::vector<std::int32_t> NetIslands(TTraceMatrix& matrix, Board& board, int netSlot,
                                     bool reverseOrder = false);
// Traces and vias of the net in the slot, then its pads with their islands.
void MarkNet(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board, int net);
// The coarse picture of a net for the cost-to-go estimate: its segments and one cell per pad,
// the pads from the grid's index of them (NetPads) rather than a walk over every pad of the board.
void MarkNetCoarse(TTraceMatrix& matrix, const Board& board, const TNet& net,
                   std::span<const std::pair<std::int32_t, std::int32_t>> pads);
// Frees the cells of the net's traces and vias; pads stay.
void UnmarkNet(TTraceMatrix& matrix, std::int32_t net);
// Routing barriers and conductors; other shapes do not block routing.
void MarkShape(TTraceMatrix& matrix, const TPShape& shape);
void MarkBoardOutline(TTraceMatrix& matrix, const TRouteOptions& options,
                      const TBoardMatrix& outline);
// Closes the passage between neighbouring pads where a trace of this width cannot pass, and
// reopens it where it can.
void BlockNarrowPadGaps(TTraceMatrix& fine, const TRouteOptions& options, const Board& board,
                        double width);
void MarkPadGapLine(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
                    int componentA, int padA, double x1, double y1, double x2, double y2,
                    int componentB, int padB, bool block);

}  // namespace layout
