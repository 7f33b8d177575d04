// A band over a quarter of a large board and a turn of that many components both run inside
// one user action, so each must take well under a frame: 2,000 components, 800 nets and
// 20,000 trace points, with about 500 components in the band and in the selection.
#include <benchmark/benchmark.h>

#include "bench/board_gen.h"
#include "layout/board/components.h"
#include "layout/editor/edit_commands.h"
#include "layout/editor/selection.h"

namespace {

constexpr int kSelected = 500;

layout::Board LargeBoard() {
  bench::TBoardSpec spec;
  spec.components = 2000;
  spec.padsPerComponent = 8;
  spec.nets = 800;
  spec.tracePointsPerNet = 25;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  for (layout::TComponent& c : board.BoardComponents) layout::ComputeComponentExtents(c);
  return board;
}

// The components lie on a 45 x 45 grid, 60 apart, row by row: eleven full rows are 495 of them.
void BM_SelectInRect(benchmark::State& state) {
  layout::Board board = LargeBoard();
  const layout::TEditorState editor;
  const layout::LayerShowState layers;
  int taken = 0;
  for (auto _ : state) {
    layout::SelectInRect(board, editor, layers, 2.0, -1.0, -1.0, 45 * 60.0, 11 * 60.0 - 1.0);
    benchmark::DoNotOptimize(board.BoardComponents.data());
  }
  for (const layout::TComponent& c : board.BoardComponents) taken += c.selected ? 1 : 0;
  state.counters["components"] = taken;
}
BENCHMARK(BM_SelectInRect)->Unit(benchmark::kMillisecond);

// The turn itself and the traces following their pads; the undo snapshot is measured with the
// undo ring.
void BM_RotateSelection(benchmark::State& state) {
  layout::Board board = LargeBoard();
  for (int i = 0; i < kSelected; ++i) board.BoardComponents[static_cast<std::size_t>(i)].selected = true;
  const layout::TEditContext context;
  for (auto _ : state) {
    layout::RotateSelection(board, context);
    benchmark::DoNotOptimize(board.BoardComponents.data());
  }
  state.counters["components"] = kSelected;
}
BENCHMARK(BM_RotateSelection)->Unit(benchmark::kMillisecond);

void BM_TurnSelectionInPlace(benchmark::State& state) {
  layout::Board board = LargeBoard();
  for (int i = 0; i < kSelected; ++i) board.BoardComponents[static_cast<std::size_t>(i)].selected = true;
  const layout::TEditContext context;
  for (auto _ : state) {
    layout::TurnSelectionInPlace(board, context);
    benchmark::DoNotOptimize(board.BoardComponents.data());
  }
}
BENCHMARK(BM_TurnSelectionInPlace)->Unit(benchmark::kMillisecond);

}  // namespace
