// The wire path finder runs on every mouse move while a wire is drawn, so one call must stay
// within a few milliseconds and, once its grid has met the sheet, allocate nothing. The sheet is
// the generator's dense A2 sheet (400 chips, 800 nets, 20 buses: a grid of about 640 x 450
// cells); the long route runs from the top left chip to the bottom right one around every part
// between them, the short one from the top right chip's pin to the mouse a little way off in
// free space. Allocations are counted by this program's own operator new.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/schematic_gen.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/wirepath.h"
#include "rozararez/model/wires.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  ++g_allocations;
  return p;
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace rozararez;

// The first pin on the left (towards -x) or right side of the chip in grid column `column` and
// row `row` of the sheet.
void PinEnd(const Schematic& doc, int column, int row, bool left, double& x, double& y,
            std::int32_t& orientation) {
  constexpr int kPerRow = 25;  // the dense sheet's grid
  const int e = row * kPerRow + column;
  const TElement& el = doc.SchElements[e];
  const int p = left ? 0 : static_cast<int>(el.pins.size()) / 2;
  x = ElementPinX(el, p);
  y = ElementPinY(el, p);
  orientation = el.pins[p].orientation;
}

void BM_FindWirePath(benchmark::State& state) {
  Schematic doc = bench::DenseA2Sheet();
  const bool longRoute = state.range(0) == 1;
  double x1, y1, x2, y2;
  std::int32_t a, b;
  if (longRoute) {
    PinEnd(doc, 0, 0, false, x1, y1, a);
    PinEnd(doc, 24, 15, true, x2, y2, b);
  } else {
    PinEnd(doc, 24, 0, false, x1, y1, a);
    x2 = x1 + 30.0;
    y2 = y1 + 15.0;
    b = -1;
  }
  TRouteGrid grid;
  TNLine wire = CreateWire(0);
  // Warm: the grid and the wire take their size once.
  const bool found = FindWirePath(grid, doc, 0, -1, wire, a, b, x1, y1, x2, y2);
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    FindWirePath(grid, doc, 0, -1, wire, a, b, x1, y1, x2, y2);
    benchmark::DoNotOptimize(wire.points.data());
  }
  const std::size_t allocations = g_allocations.load() - before;
  state.counters["found"] = found ? 1 : 0;
  state.counters["points"] = static_cast<double>(wire.points.size());
  state.counters["cells"] = static_cast<double>(grid.columns) * grid.rows;
  state.counters["grid_MB"] = static_cast<double>(grid.Bytes()) / (1024.0 * 1024.0);
  state.counters["allocs_per_call"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindWirePath)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
