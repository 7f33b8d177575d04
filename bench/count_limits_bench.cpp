// The commands that take a count from a window, at counts up to the window's own limits: each
// must do its work in time that grows no faster than the count, or refuse at once. The array
// paste of one part runs up to the most copies a board or schematic file holds (32767 parts);
// the 65536 copies the window allows are refused by the count check alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/board_gen.h"
#include "common/filebuffer.h"
#include "layout/board/boardfile.h"
#include "layout/board/components.h"
#include "layout/board/container.h"
#include "layout/editor/edit_commands.h"
#include "patterns/model/editing.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "tests/rozararez/model/fixtures.h"

namespace {

// The offsets the window gives for one row of `copies` copies, 1 mm apart.
std::vector<common::TDPoint> Row(long long copies) {
  std::vector<common::TDPoint> offsets;
  for (long long i = 1; i <= copies; ++i) offsets.push_back({3.0 * static_cast<double>(i), 0.0});
  return offsets;
}

// One selected part with two pads.
layout::Board OnePartBoard() {
  bench::TBoardSpec spec;
  spec.components = 1;
  spec.padsPerComponent = 2;
  spec.nets = 0;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  for (layout::TComponent& c : board.BoardComponents) {
    layout::ComputeComponentExtents(c);
    c.selected = true;
  }
  return board;
}

// "Создать матрицу..." in the board program: the paste with its one connectivity pass left out
// (the program's own, measured by connectivity_bench).
void BM_BoardArrayPaste(benchmark::State& state) {
  const layout::Board start = OnePartBoard();
  const std::vector<common::TDPoint> offsets = Row(state.range(0));
  std::size_t parts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    layout::Board board = start;
    layout::TBoard clipboard;
    state.ResumeTiming();
    layout::PasteArray(board, clipboard, offsets, layout::MergeContext{}, layout::TEditContext{});
    parts = board.BoardComponents.size();
  }
  state.counters["parts"] = static_cast<double>(parts);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BoardArrayPaste)
    ->Arg(1000)->Arg(4000)->Arg(16000)->Arg(32766)
    ->Unit(benchmark::kMillisecond)->Complexity();

// The window's limit, 256 x 256 copies: refused by the counts before anything is copied.
void BM_BoardArrayPasteRefusal(benchmark::State& state) {
  const layout::Board board = OnePartBoard();
  layout::TBoard selection;
  layout::CopySelectionToBoard(selection, board);
  int refused = 0;
  for (auto _ : state) {
    try {
      layout::CheckCopiesFitFileCounts(board, selection, 256 * 256 - 1);
    } catch (const common::CodecError&) {
      ++refused;
    }
  }
  state.counters["refused"] = refused > 0 ? 1 : 0;
}
BENCHMARK(BM_BoardArrayPasteRefusal)->Unit(benchmark::kMicrosecond);

// "Создать матрицу..." in the schematic program.
void BM_SchematicArrayPaste(benchmark::State& state) {
  rozararez::Schematic start;
  rozararez::fixtures::AddElement(start, 40, 40, {}, "R1");
  start.SchElements[0].selected = true;
  const std::vector<common::TDPoint> offsets = Row(state.range(0));
  std::size_t parts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rozararez::Schematic doc = start;
    rozararez::TSchem clip;
    state.ResumeTiming();
    rozararez::ArrayPasteSchem(doc, clip, offsets, rozararez::SchOptions{});
    parts = doc.SchElements.size();
  }
  state.counters["parts"] = static_cast<double>(parts);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SchematicArrayPaste)
    ->Arg(250)->Arg(1000)->Arg(4000)->Arg(32766)
    ->Unit(benchmark::kMillisecond)->Complexity();

// "Установка выводов" in the pattern editor at its bound: a line of kMaxArrayPads pads, typed as
// a count, laid out from the span the pitches cover.
void BM_PadLineAtTheBound(benchmark::State& state) {
  const patterns::PlacementDefaults d;
  const double far = static_cast<double>(patterns::kMaxArrayPads - 1) * d.spacingX;
  std::size_t pads = 0;
  for (auto _ : state) pads = patterns::PlacePadArray(d, 1, 0.0, 0.0, far, 0.0).size();
  state.counters["pads"] = static_cast<double>(pads);
}
BENCHMARK(BM_PadLineAtTheBound)->Unit(benchmark::kMillisecond);

}  // namespace
