#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "layout/board/board.h"
#include "layout/route/grid.h"

// The wave search: a Lee wave over the multi-layer fine grid from one island of a net to any
// other island of it, steered by a cost-to-go estimate from the coarse grid, and the trace-back
// that turns what it found into a trace chain.
namespace layout {

// A cell of the fine grid by column, row and layer.
struct TWaveCell {
  std::int32_t column;
  std::int32_t row;
  std::int32_t layer;
};

// The router's memory for one run: the two grids, the wave's visited marks and the nets a
// search brushed against. The board is not owned.
struct TRouter {
  TRouter(Board& b, const TRouteOptions& o) : board(b), options(o) {}

  Board& board;
  TRouteOptions options;
  TTraceMatrix FineMatrix;    // routing, at the class pitch
  TTraceMatrix CoarseMatrix;  // the cost-to-go estimate only, at 6 times the pitch
  std::vector<std::uint8_t> WaveVisited;  // per fine cell of every layer
  // The cost-to-go estimate's values over its window, plane by plane.
  std::vector<std::int32_t> CoarseDistance;
  // What the last cost-to-go estimate was built from (net, island, the net's copper and pads)
  // and the coarse cells it was built over.
  std::vector<double> CostToGoKey, CostToGoScratch;
  TCellSpan CostToGoWindow;
  // The last few estimates built, most recent first, each with its key, window and values:
  // the searches of one connection alternate between its islands (the probes whether an island
  // is walled in, the searches from the other islands), and each would build its island's again.
  struct TKeptCostToGo {
    std::vector<double> key;
    TCellSpan window;
    std::vector<std::int32_t> distance;
  };
  std::vector<TKeptCostToGo> CostToGoKept;
  // The coarse column and row under each fine column and row, and the place, step and size of
  // the two grids they were worked out for.
  std::vector<std::int32_t> EstimateColumns, EstimateRows;
  // The same for the order of the wave: the coarse column and row at or before each fine
  // column's and row's centre, and how far past it the centre lies (0 .. 1).
  std::vector<std::int32_t> EstimateColumnsBefore, EstimateRowsBefore;
  std::vector<float> EstimateColumnsPast, EstimateRowsPast;
  std::array<double, 10> EstimateGrids{};
  // Per position of a search's window: what refuses a via there, and the crowding score.
  std::vector<std::uint8_t> ViaForbidden;
  // The search's queue: cells by their wave value plus the least estimate of what is left, in
  // a ring of buckets, each cell with the wave value it was queued with.
  struct TQueuedCell {
    std::int32_t column;
    std::int32_t row;
    std::int32_t layer;
    std::int32_t wave;
  };
  std::vector<std::vector<TQueuedCell>> WaveBuckets;
  std::vector<std::pair<std::int32_t, TQueuedCell>> WaveStarts;  // with their order
  std::vector<std::int32_t> ViaScore;
  std::vector<std::int32_t> ViaCrowd, ViaNear, ViaAcross;
  std::vector<std::uint8_t> ViaCopper;
  // Vias worked out per position as the search asks, in windows of more positions than
  // EagerViaPositions, from the grid's via summaries: a position's cells hold its viaAllowed
  // once the search has asked about it.
  std::int64_t EagerViaPositions = 4096;
  bool ViaLazy = false;
  std::int32_t ViaNet = -1;
  std::vector<std::pair<int, int>> ViaReachCells;
  // The same as bits of the 3 x 3 positions around a via (see ViaSummaryAt), -1 beyond them.
  std::int32_t ViaReachAround = -1;
  // Likewise the cells of a large window: a position's cells hold this search's wave and
  // island once its stamp is CellEpoch; the net's own cells are prepared before the search.
  bool CellLazy = false;
  std::uint32_t CellEpoch = 0;
  std::vector<std::uint32_t> CellStamp;
  std::int32_t CellNet = -1;
  // Parallel lists of the other nets' trace cells a collecting search met, in rip-up order.
  std::vector<std::int32_t> BlockingNets;
  std::vector<std::int32_t> BlockingLines;
  std::vector<std::int32_t> BlockingPoints;
  std::vector<TWaveCell> BlockingCells;
  // The cells the last search prepared and may have reached; the trace-back stays inside them.
  TCellSpan WaveWindow;
  // Pads (component, pad) of islands a search found walled in, and of islands found not to
  // be, in this grid: an island is searched from once to learn which, not again until the grid
  // is built anew.
  std::set<std::pair<std::int32_t, std::int32_t>> SealedPads;
  std::set<std::pair<std::int32_t, std::int32_t>> OpenPads;
  // Wave searches made with this router, of every kind, and the cells the wave searches
  // expanded: what the run's searching cost.
  std::int64_t Searches = 0;
  std::int64_t Expanded = 0;
  // Nets (flags by net index) whose meeting ends a collecting search once it has listed every
  // one of them, as not finding its target and reaching all it could: what else it would
  // meet and reach is known not to matter (see RouteNet). Empty: none.
  std::vector<std::uint8_t> StopWhenMet;
  // Cells a search expands at most before it gives up, cut short; 0: no bound.
  std::int64_t ExpansionBudget = 0;
  // A search that only asks whether its island is walled in: it ends at the first trace of
  // another net it meets that may move (the island is not, then), so that it costs little
  // either way.
  bool StopAtTrace = false;
};

struct TWaveResult {
  std::int32_t column = 0;  // the target cell reached
  std::int32_t row = 0;
  std::int32_t layer = 0;
  std::int32_t startIsland = -1;
  std::int32_t targetIsland = -1;
  bool found = false;
  // Not found, and the search reached everything it could reach on the whole grid without
  // meeting a trace of another net that may move (a locked chain never does): the start island
  // is walled in by what never moves, and no rip-up can open a way out of it.
  bool sealed = false;
  // Not found, and nothing was left out for the length bound or a window's edge: the search
  // reached all it could, so a looser limit would find nothing either.
  bool exhausted = false;
};

// Cost of a layer change in half steps of a grid of this step.
std::int32_t ViaHalfSteps(const TRouteOptions& options, double step);

// Estimated distance from every coarse cell to the nearest part of the net outside the island.
void BuildCostToGo(TRouter& router, int net, std::int32_t island);
// Searches from island `island` of net `net` for another island of it. A cell is expanded only
// while its length so far plus its estimate stays within `limit` times the best estimate at the
// start. With `collect` the other nets' traces met are listed as rip-up candidates.
void WaveSearch(TRouter& router, int net, std::int32_t island, bool collect, double limit,
                TWaveResult& result);
// Whether the last search's via rules allow a via at the position (column, row). A search over
// a large window works them out only for the positions where a via could take it on, and this
// for any other: the position's cells on every layer then hold the answer in viaAllowed.
bool ViaAllowedAt(TRouter& router, int column, int row);
// A segment of another net's trace: its net and the two points that end it.
struct TCrossedSegment {
  std::int32_t net = -1;
  TTracePoint a, b;
};

// The segments (the chain, and the point that ends it) of the net's chains that may move (every
// one but a locked chain) whose copper covers the cell. A cell names the segment marked on it
// last, but a chain that joined the net's trace part way along a segment runs on to that
// segment's end point, over its copper: a way through the cell opens only when all go.
std::vector<std::pair<std::int32_t, std::int32_t>> SegmentsOver(const TRouter& router,
                                                                std::int32_t net,
                                                                const TWaveCell& cell);

// The cheapest way from island `island` of net `net` to another island of it when the other
// nets' traces that may move (every chain but a locked one) may be crossed, at `penalty` half
// steps for each of their cells entered, within `margin` cells around the net. Lists the
// segments crossed, each once, in the order met from the target. False when there is no way
// even so. The grid is only read.
// Nets flagged in `barred` (by net index; may be empty) are not crossed.
bool CrossingSearch(TRouter& router, int net, std::int32_t island, std::int32_t penalty,
                    std::int32_t margin, const std::vector<std::uint8_t>& barred,
                    std::vector<TCrossedSegment>& crossed);

// The chain of a found result, and its length with via costs over the straight distance;
// 11000 and an empty chain when the trace-back does not reach the start island.
double PathToTrace(TRouter& router, const TWaveResult& result, int net, TNLine& chain);

}  // namespace layout
