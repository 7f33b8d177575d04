// Writes the benchmarks' large board (or a small one) to a board file, for timing how the
// program opens it: write_bench_board FILE [components]. 2,000 components give the board of
// boardfile_bench (800 nets, 20,000 trace points); fewer keep the same pads and nets per
// component.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "bench/board_gen.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [components]\n", argv[0]);
    return 2;
  }
  bench::TBoardSpec spec;
  spec.components = argc > 2 ? std::atoi(argv[2]) : 2000;
  spec.padsPerComponent = 4;
  spec.nets = std::max(1, spec.components * 2 / 5);
  spec.tracePointsPerNet = 25;
  spec.connections = true;
  try {
    const layout::Board board = bench::MakeSyntheticBoard(spec);
    layout::TBoard file;
    layout::SnapshotBoard(file, board);
    layout::WriteBoardFile(file, argv[1], layout::BoardFileSide{});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
