// A whole autorouter run, as the user starts it from the Trace menu: synthetic boards of 50 and
// 200 nets of two to five pins (neighbouring pads, as a placed design has them) on two layers,
// one variant, one optimisation pass, one correction cycle. "Board": the same run over boards of
// 500 to 4,000 components of three pads in 0.825 nets per component (1,650 nets at 2,000), so
// that the time per net shows whether the run grows with the board or with the nets. Besides the time, the counter
// "completion" gives the routed connections over all connections, the figure a user compares
// first.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/board_gen.h"
#include "layout/board/connectivity.h"
#include "layout/board/islands.h"
#include "layout/route/autoroute.h"

namespace {

layout::Board MakeBoard(int nets, int components = -1, int pads = 7) {
  bench::TBoardSpec spec;
  // About 3.5 pins a net: seven pads a component, two components per four nets.
  spec.components = components < 0 ? nets / 2 : components;
  spec.padsPerComponent = pads;
  spec.nets = nets;
  spec.localNets = true;
  spec.layers = 2;
  spec.pitch = 40.0;
  spec.connections = true;
  spec.seed = 7;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 15.0);  // 5 mm
  return board;
}

// Connections still to make: pads less islands, over every net.
int OpenConnections(layout::Board& board) {
  int open = 0;
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    if (!board.BoardNets[n].alive) continue;
    const auto islands = layout::BuildNetIslands(board, static_cast<int>(n)).size();
    if (islands > 1) open += static_cast<int>(islands) - 1;
  }
  return open;
}

void Route(benchmark::State& state, const layout::Board& start) {
  layout::TAutoRouteSettings settings;
  settings.kselect = 1;
  settings.koptimize = 1;
  settings.kpcorrect = 1;
  layout::TAutoRouteHooks hooks;
  std::uint32_t seed = 1;
  hooks.Random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0;
  };
  layout::Board counted = start;
  const int all = OpenConnections(counted);
  double completion = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    layout::Board board = start;
    layout::TConnectivityContext connectivity;
    state.ResumeTiming();
    layout::AutoRoute(board, settings, hooks, connectivity);
    state.PauseTiming();
    // Connectivity has been rebuilt: count the open connections of the nets as they now are.
    const int open = OpenConnections(board);
    completion = all > 0 ? 1.0 - static_cast<double>(open) / all : 1.0;
    state.ResumeTiming();
  }
  state.counters["completion"] = completion;
  state.counters["nets"] = static_cast<double>(start.BoardNets.size());
}

void BM_AutoRoute(benchmark::State& state) {
  Route(state, MakeBoard(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_AutoRoute)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AutoRouteBoard(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  Route(state, MakeBoard(components * 33 / 40, components, 3));
}
BENCHMARK(BM_AutoRouteBoard)
    ->ArgName("components")
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
