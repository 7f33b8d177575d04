// The design-rule check runs from a menu item and after every autorouter run, and the user waits
// for it. The board: the synthetic board with the argument's number of components (4 pads each,
// 0.4 nets per component, as the board-file benchmark has it), two layers, inside an outline 10
// units clear of everything; at half, once and twice the 2,000-component board.
// "Pads": the nets unrouted. The cross grid keeps each shape's measuring to its neighbours, so
// the time should grow about in proportion to the board.
// "Routed": each net routed with 25 points over neighbouring pads, as a placed design has its
// nets. (With nets dealt over the whole board the chains cross everywhere and every crossing is
// a short: the errors alone then grow with the square of the board.)
#include <benchmark/benchmark.h>

#include "bench/board_gen.h"
#include "layout/route/drc.h"

namespace {

layout::Board MakeBoard(int components, bool routed) {
  bench::TBoardSpec spec;
  spec.components = components;
  spec.padsPerComponent = 4;
  spec.nets = components * 2 / 5;
  spec.tracePointsPerNet = routed ? 25 : 0;
  spec.localNets = true;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 10.0);
  return board;
}

void Check(benchmark::State& state, bool routed) {
  const layout::Board board = MakeBoard(static_cast<int>(state.range(0)), routed);
  const layout::TDrcRules rules;
  std::size_t errors = 0;
  for (auto _ : state) {
    const layout::TDrcErrors e = layout::CheckDesignRules(board, rules);
    errors = e.size();
    benchmark::DoNotOptimize(errors);
  }
  layout::TShapeModel model;
  layout::BuildShapeObjects(model, board, rules.pboard);
  state.counters["shapes"] = static_cast<double>(model.ShapeCount());
  state.counters["errors"] = static_cast<double>(errors);
}
void BM_DrcPads(benchmark::State& state) { Check(state, false); }
void BM_DrcRouted(benchmark::State& state) { Check(state, true); }
BENCHMARK(BM_DrcPads)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrcRouted)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
