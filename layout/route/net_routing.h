#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/chains.h"
#include "layout/route/grid.h"
#include "layout/route/wave.h"

// Routing one net: its islands are joined one after another by the wave search, the search
// limit is relaxed in three steps, and when that fails traces of other nets that stood in the
// way are ripped up one at a time, each put back when it did not help.
namespace layout {

// What the net routing asks of the program around it. Unset hooks do nothing.
struct TNetRouteHooks {
  // Lets the window process pending messages: repaints and the STOP button.
  std::function<void()> ProcessMessages;
  // Draws a net on the screen view, in white to erase it, else in black.
  std::function<void(const TNet& net, bool erase)> DrawNet;
};

// The state of the net routing of one run.
struct TNetRouteState {
  double ptrace1 = 2.0;  // first search limit (length over straight distance)
  double ptrace2 = 4.0;  // second search limit
  bool ReverseIslandOrder = false;
  // Set only by the STOP button; read before every rip-up attempt.
  bool RouteStopRequested = false;
  double ViewScale = 1.0;  // one pixel of the screen view: the threshold of segment drags
  std::vector<std::int32_t> NetIslands;  // of the net numbered last
  // When set, RouteNet lists here every net a rip-up of its cut, with what that net had
  // before its first cut, so that the caller can undo the whole re-route.
  std::vector<std::pair<int, TNet>>* RippedUp = nullptr;
  // Off: a net that finds no way keeps what it has, and no other net is touched.
  bool RipUps = true;
  TNetRouteHooks hooks;
  TTraceEditState edit;
};

// Marks the net with its current island ids and opens its pads' exit channels.
void MarkNetTargets(TRouter& router, int net);
// Renames island max(a, b) to min(a, b) in every cell of the matrix; given the net, in the
// cells its marks have reached.
void MergeMatrixIslands(TTraceMatrix& matrix, std::int32_t a, std::int32_t b, int net = -1);
// Routes the net in the slot; may rip up and change other nets. Returns false when it left at
// once because the user asked to stop (the grid is then left as it was at that moment).
bool RouteNet(TRouter& router, TNetRouteState& state, int net);

// The last pass over a net left open, the rest of the board fixed, none of it ripping anything
// up. First the net alone; then, from each of its islands, a move of several nets at once: a
// search that may cross other nets' movable traces at `penalty` half steps a cell names the
// segments in its way, they are cut together, the net is routed, and every net cut is routed
// again, alone or by a move of its own of the nets in its way. A move whose cut nets do not
// all get their way back is undone, and the next search from that island keeps off those nets;
// no further move starts once the net has cost a bounded number of searches. What the net
// gains is kept only when fewer connections stay open over every net it touched; otherwise
// every one of them gets back exactly what it had. Returns the connections closed.
std::size_t CloseOpenNet(TRouter& router, TNetRouteState& state, int net, std::int32_t penalty);

// Drags the net's first segment onto itself, so that the segments around it take the modes a
// drag gives them; a net without a segment is left alone.
void ReseatFirstSegment(const Board& board, TNet& net, double viewScale, TTraceEditState& edit);

// The correction step for a step mode (1..5: the smallest trace width or pad size on the board,
// divided by 1, 2, 3, 4 or 6); any other mode gives `kstep` back unchanged.
double AutoCorrectionStep(const Board& board, int mode, double tracesize, double portsize,
                          double kstep);

}  // namespace layout
