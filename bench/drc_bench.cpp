// The design-rule check runs from a menu item and after every autorouter run, and the user waits
// for it. The board: the synthetic board with the argument's number of components (4 pads each,
// 0.4 nets per component, as the board-file benchmark has it), two layers, inside an outline 10
// units clear of everything; at half, once and twice the 2,000-component board.
// "Pads": the nets unrouted. The cross grid keeps each shape's measuring to its neighbours, so
// the time should grow about in proportion to the board.
// "Routed": each net routed with 25 points. The generator's chains run straight from pad to pad
// across the whole board and cross one another everywhere; every crossing is a real short, so
// the pairs to measure and the errors grow with the square of the board (one iteration each;
// the 2,000-component board takes minutes and gigabytes of errors, so it is left out).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/board_gen.h"
#include "layout/route/drc.h"

namespace {

layout::Board MakeBoard(int components, bool routed) {
  bench::TBoardSpec spec;
  spec.components = components;
  spec.padsPerComponent = 4;
  spec.nets = components * 2 / 5;
  spec.tracePointsPerNet = routed ? 25 : 0;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  const auto grow = [&](double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  };
  for (const layout::TComponent& c : board.BoardComponents)
    for (const auto& p : c.pads) grow(c.x + p.x, c.y + p.y);
  for (const layout::TNet& n : board.BoardNets)
    for (const layout::TNLine& c : n.chains)
      for (const layout::TTracePoint& p : c.points) grow(p.x, p.y);
  board.BoardOutline.present = true;
  board.BoardOutline.vertices = {
      {minX - 10, minY - 10}, {maxX + 10, minY - 10}, {maxX + 10, maxY + 10}, {minX - 10, maxY + 10}};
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
BENCHMARK(BM_DrcRouted)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
