// Tidying a net and deleting one of its segments both run inside interactive edits (every
// routed trace is tidied, every segment delete re-homes the chains joined to it), so each must
// stay well below a frame on a large net: 5,000 trace points here.
#include <benchmark/benchmark.h>

#include "bench/board_gen.h"
#include "layout/board/chains.h"

namespace {

// Net 0 with 5,000 trace points: 50 pads, so 49 chains of about 100 points joined to one
// another (argument 49), or a single chain between two pads (argument 1).
bench::TBoardSpec LargeNet(const benchmark::State& state) {
  bench::TBoardSpec spec;
  if (state.range(0) == 1) {
    spec.components = 1;
    spec.padsPerComponent = 2;
    spec.nets = 1;
  } else {
    spec.components = 25;
    spec.padsPerComponent = 8;
    spec.nets = 4;
  }
  spec.tracePointsPerNet = 5000;
  return spec;
}

int PointCount(const layout::TNet& net) {
  int n = 0;
  for (const layout::TNLine& c : net.chains) n += static_cast<int>(c.points.size());
  return n;
}

void BM_CleanNetTraces(benchmark::State& state) {
  const layout::Board board = bench::MakeSyntheticBoard(LargeNet(state));
  const layout::TNet& original = board.BoardNets[0];
  // The copy is made and released outside the timed part.
  layout::TNet net;
  for (auto _ : state) {
    state.PauseTiming();
    net = original;
    state.ResumeTiming();
    layout::CleanNetTraces(board, net);
    benchmark::DoNotOptimize(net.chains.data());
  }
  state.counters["points"] = PointCount(original);
}
BENCHMARK(BM_CleanNetTraces)->Arg(49)->Arg(1)->Unit(benchmark::kMicrosecond);

// The middle segment of the net's first chain, which the later chains hang on; with a single
// chain the whole chain goes.
void BM_DeleteTraceSegment(benchmark::State& state) {
  const layout::Board board = bench::MakeSyntheticBoard(LargeNet(state));
  layout::TNet original = board.BoardNets[0];
  const layout::TNLine& chain = original.chains[0];
  const int k = static_cast<int>(chain.points.size()) / 2;
  original.selectedChain = 0;
  original.selectedPoint = k;
  const layout::TTracePoint& a = chain.points[static_cast<std::size_t>(k - 1)];
  const layout::TTracePoint& b = chain.points[static_cast<std::size_t>(k)];
  const double x = (a.x + b.x) / 2.0;
  const double y = (a.y + b.y) / 2.0;
  const int lastLayer = static_cast<int>(board.BoardLayers.size()) - 1;
  layout::TNet net;
  layout::TTraceEditState edit;
  for (auto _ : state) {
    state.PauseTiming();
    net = original;
    edit.ReconnectPairs.clear();
    edit.RecentInsertions.clear();
    state.ResumeTiming();
    layout::DeleteTraceSegment(net, true, x, y, lastLayer, edit);
    benchmark::DoNotOptimize(net.chains.data());
  }
  state.counters["points"] = PointCount(original);
  state.counters["chains"] = static_cast<double>(original.chains.size());
}
BENCHMARK(BM_DeleteTraceSegment)->Arg(49)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
