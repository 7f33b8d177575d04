// A user fills pours from the dialogs and the context menu, and every pour is filled again
// before an output, all on the user-interface thread: a fill must feel immediate and its
// memory must stay small. The board: a 100 x 80 mm pour (300 x 240 units) over 200 pads of 100
// nets and 100 trace segments, filled at the default pour settings (line width 0.381, clearance
// 1.143, minimum region 3.81) and at a fine width (0.15); and a 300 x 300 unit pour at the
// finest width (0.1), about 6,000 x 6,000 raster cells.
// Peak heap is measured by counting this program's allocations.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/board_gen.h"
#include "layout/board/pour.h"

namespace {

std::atomic<std::size_t> g_heap{0};
std::atomic<std::size_t> g_peak{0};

void Count(void* p) {
  const std::size_t now = g_heap += malloc_usable_size(p);
  std::size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  Count(p);
  return p;
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  g_heap -= malloc_usable_size(p);
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// 25 components of 8 pads on a 5 x 5 grid 60 apart, two pads per net; one chain of one
// segment per net.
layout::Board PourBoard() {
  bench::TBoardSpec spec;
  spec.components = 25;
  spec.padsPerComponent = 8;
  spec.nets = 100;
  spec.tracePointsPerNet = 2;
  spec.pitch = 60.0;
  return bench::MakeSyntheticBoard(spec);
}

// range(0): the line width in thousandths; range(1): the pour's height (its width is 300).
void BM_FillPlane(benchmark::State& state) {
  const layout::Board board = PourBoard();
  const double width = static_cast<double>(state.range(0)) / 1000.0;
  const double height = static_cast<double>(state.range(1));
  layout::TPlane plane;
  const std::vector<common::TDPoint> outline = {
      {-20, -10}, {280, -10}, {280, -10 + height}, {-20, -10 + height}};
  layout::CreatePlane(board, plane, 0, 0, 1.143, 1.905, outline, false, width);
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t base = g_heap.load();
    g_peak = base;
    const layout::TPlaneFillResult result = layout::FillPlane(board, plane);
    peak = std::max(peak, g_peak.load() - base);
    if (result != layout::TPlaneFillResult::Poured) state.SkipWithError("fill refused");
    benchmark::DoNotOptimize(plane.lines.data());
  }
  const double cells = (302.0 / (width / 2)) * ((height + 2.0) / (width / 2));
  state.counters["cells_M"] = cells / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["lines"] = static_cast<double>(plane.lines.size());
  state.counters["polygons"] = static_cast<double>(plane.polygons.size());
}
// The last: the largest pour at the finest width that a fill is expected to make, 300 x 300
// units at 0.1 (about 36 million cells).
BENCHMARK(BM_FillPlane)
    ->Args({381, 240})
    ->Args({150, 240})
    ->Args({100, 300})
    ->Unit(benchmark::kMillisecond);

}  // namespace
