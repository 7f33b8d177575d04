// The connectivity rebuild runs after every trace edit, so on a full board it has to stay far
// below one tick of the 20 ms drawing timer. The board of argument 1 has 2,000 pads, 800 nets
// and 20,000 trace points; arguments 2 and 4 scale every count, to show how the time grows.
#include <benchmark/benchmark.h>

#include "bench/board_gen.h"
#include "layout/board/connectivity.h"

namespace {

bench::TBoardSpec Board(std::int64_t scale, bool routed, bool connections) {
  bench::TBoardSpec spec;
  spec.components = 250 * static_cast<int>(scale);
  spec.padsPerComponent = 8;
  spec.nets = 800 * static_cast<int>(scale);
  spec.tracePointsPerNet = routed ? 25 : 0;
  spec.connections = connections;
  return spec;
}

int TracePoints(const layout::Board& board) {
  int n = 0;
  for (const layout::TNet& net : board.BoardNets)
    for (const layout::TNLine& chain : net.chains) n += static_cast<int>(chain.points.size());
  return n;
}

// A settled board stays as it is through a rebuild, so the same board serves every iteration;
// the first rebuild settles what the generator left (pin lists, labels).
void BM_RebuildConnectivity(benchmark::State& state) {
  const bench::TBoardSpec spec = Board(state.range(0), true, state.range(1) != 0);
  layout::Board board = bench::MakeSyntheticBoard(spec);
  layout::TConnectivityContext context;
  layout::RebuildConnectivity(board, context);
  int nets = 0;
  for (const layout::TNet& net : board.BoardNets) nets += net.alive ? 1 : 0;
  if (nets != spec.nets) state.SkipWithError("the generated nets did not survive");
  for (auto _ : state) {
    layout::RebuildConnectivity(board, context);
    benchmark::DoNotOptimize(board.BoardNets.data());
  }
  int pads = 0;
  for (const layout::TComponent& c : board.BoardComponents)
    pads += static_cast<int>(c.pads.size()) - 2;
  state.counters["pads"] = pads;
  state.counters["nets"] = nets;
  state.counters["points"] = TracePoints(board);
  state.counters["connections"] = static_cast<double>(board.BoardConnections.size());
}
BENCHMARK(BM_RebuildConnectivity)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->ArgNames({"scale", "connections"})
    ->Unit(benchmark::kMicrosecond);

// The ratsnest of a whole imported board: every net's pads chained, then a rebuild.
void BM_BuildRatsnest(benchmark::State& state) {
  const layout::Board original = bench::MakeSyntheticBoard(Board(state.range(0), false, false));
  layout::Board board;
  layout::TConnectivityContext context;
  for (auto _ : state) {
    state.PauseTiming();
    board = original;
    state.ResumeTiming();
    layout::BuildRatsnest(board, context);
    benchmark::DoNotOptimize(board.BoardConnections.data());
  }
}
BENCHMARK(BM_BuildRatsnest)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("scale")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
