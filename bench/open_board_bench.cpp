// The board program's work on a routed 2,000-component board between the start and the first
// shown window, step by step as the open does it: the file read and its reference check, the
// load into the model (every slot, name and reference rewritten), and the undo ring started
// over the loaded board. A user waits for all of it before the board shows, so each step must
// grow with the board, never with its square.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/board_gen.h"
#include "bench/scratch_folder.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/board/undo.h"

namespace {

// As a finished design is: every net of neighbouring pads routed, so no ratsnest is left; at
// 2,000 components 1,650 nets over 8,000 pads, a dozen trace points a net, a 1.1 MB file.
bench::TBoardSpec RoutedBoard(int components) {
  bench::TBoardSpec spec;
  spec.components = components;
  spec.padsPerComponent = 4;
  spec.nets = components * 33 / 40;
  spec.localNets = true;
  spec.tracePointsPerNet = 12;
  return spec;
}

class BoardFile {
 public:
  explicit BoardFile(int components) {
    const layout::Board board = bench::MakeSyntheticBoard(RoutedBoard(components));
    layout::TBoard file;
    layout::SnapshotBoard(file, board);
    layout::WriteBoardFile(file, Path(), layout::BoardFileSide{});
  }
  std::filesystem::path Path() const { return folder_.File("routed.tvq"); }

 private:
  bench::ScratchFolder folder_;
};

layout::TBoard Read(benchmark::State& state, const BoardFile& file) {
  layout::TBoard read;
  layout::BoardFileSide side;
  if (layout::ReadBoardFile(read, side, file.Path()).status != layout::BoardReadStatus::Ok) {
    state.SkipWithError("read failed");
  }
  return read;
}

void SetCounters(benchmark::State& state, const BoardFile& file) {
  state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(file.Path())) / 1024.0;
}

// The read with its check that every pin, chain end and connection names a pad that exists.
void BM_OpenReadFile(benchmark::State& state) {
  const BoardFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    layout::TBoard read = Read(state, file);
    benchmark::DoNotOptimize(read.components.data());
  }
  SetCounters(state, file);
}
BENCHMARK(BM_OpenReadFile)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The whole board into an empty model, as opening a file and every undo step do it.
void BM_OpenLoadIntoModel(benchmark::State& state) {
  const BoardFile file(static_cast<int>(state.range(0)));
  const layout::TBoard read = Read(state, file);
  for (auto _ : state) {
    state.PauseTiming();
    layout::TBoard board = read;
    layout::Board model;
    state.ResumeTiming();
    layout::LoadBoardIntoModel(model, board, layout::MergeContext{});
    benchmark::DoNotOptimize(model.BoardNets.data());
  }
}
BENCHMARK(BM_OpenLoadIntoModel)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Everything the open does to the board before the window shows: read, load, the undo ring
// started with the loaded board as its first step.
void BM_OpenBoard(benchmark::State& state) {
  const BoardFile file(static_cast<int>(state.range(0)));
  const layout::UndoContext undo;
  for (auto _ : state) {
    state.PauseTiming();
    layout::Board model;
    layout::TUndoRedo ring;
    state.ResumeTiming();
    layout::TBoard board = Read(state, file);
    layout::LoadBoardIntoModel(model, board, layout::MergeContext{});
    layout::ResetUndo(ring, model);
    layout::PushUndo(ring, model, undo);
    benchmark::DoNotOptimize(ring.snapshots.data());
  }
  SetCounters(state, file);
}
BENCHMARK(BM_OpenBoard)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
