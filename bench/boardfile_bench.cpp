// Saving, opening and one undo push of a large board: 2,000 components, 800 nets and 20,000
// trace points. Opening is the file read plus the merge that renumbers every reference; the
// undo push runs after every edit, so it must stay far below what the user notices.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/board_gen.h"
#include "bench/scratch_folder.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/board/undo.h"

namespace {

bench::TBoardSpec LargeBoard() {
  bench::TBoardSpec spec;
  spec.components = 2000;
  spec.padsPerComponent = 4;
  spec.nets = 800;
  spec.tracePointsPerNet = 25;
  spec.connections = true;
  return spec;
}

const layout::Board& Model() {
  static const layout::Board board = bench::MakeSyntheticBoard(LargeBoard());
  return board;
}

layout::TBoard Snapshot() {
  layout::TBoard b;
  layout::SnapshotBoard(b, Model());
  return b;
}

void SetCounters(benchmark::State& state, std::size_t bytes) {
  state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}

void BM_EncodeBoard(benchmark::State& state) {
  layout::TBoard board = Snapshot();
  const layout::BoardFileSide side;
  std::size_t bytes = 0;
  for (auto _ : state) {
    common::TFileBuffer buf;
    layout::PutBoardFile(buf, board, side);
    bytes = buf.bytes.size();
    benchmark::DoNotOptimize(buf.bytes.data());
  }
  SetCounters(state, bytes);
}
BENCHMARK(BM_EncodeBoard)->Unit(benchmark::kMillisecond);

// The whole Save: encoding, the temporary file, its flush to the disk and the rename.
void BM_SaveBoardFile(benchmark::State& state) {
  bench::ScratchFolder dir;
  layout::TBoard board = Snapshot();
  const layout::BoardFileSide side;
  for (auto _ : state) layout::WriteBoardFile(board, dir.File("large.tvq"), side);
  SetCounters(state, std::filesystem::file_size(dir.File("large.tvq")));
}
BENCHMARK(BM_SaveBoardFile)->Unit(benchmark::kMillisecond);

void BM_ReadBoardFile(benchmark::State& state) {
  bench::ScratchFolder dir;
  layout::TBoard board = Snapshot();
  layout::WriteBoardFile(board, dir.File("large.tvq"), layout::BoardFileSide{});
  for (auto _ : state) {
    layout::TBoard read;
    layout::BoardFileSide side;
    if (layout::ReadBoardFile(read, side, dir.File("large.tvq")).status != layout::BoardReadStatus::Ok) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(read.components.data());
  }
  SetCounters(state, std::filesystem::file_size(dir.File("large.tvq")));
}
BENCHMARK(BM_ReadBoardFile)->Unit(benchmark::kMillisecond);

// Opening after the read: the bundle replaces the live board with every reference rewritten.
void BM_LoadBoardIntoModel(benchmark::State& state) {
  const layout::TBoard snapshot = Snapshot();
  for (auto _ : state) {
    state.PauseTiming();
    layout::TBoard board = snapshot;
    layout::Board model;
    state.ResumeTiming();
    layout::LoadBoardIntoModel(model, board, layout::MergeContext{});
    benchmark::DoNotOptimize(model.BoardComponents.data());
  }
}
BENCHMARK(BM_LoadBoardIntoModel)->Unit(benchmark::kMillisecond);

// One push into a ring that is already full (the steady state of a long session); the recovery
// write of every fifth push is the save measured above and is left out here.
void BM_PushUndo(benchmark::State& state) {
  layout::Board model = Model();
  layout::TUndoRedo ring;
  const layout::UndoContext ctx;
  layout::ResetUndo(ring, model);
  for (int i = 0; i < ring.capacity; ++i) layout::PushUndo(ring, model, ctx);
  for (auto _ : state) layout::PushUndo(ring, model, ctx);
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMillisecond);

}  // namespace
