// The wave search runs once per connection and per rip-up attempt, on the user-interface
// thread, so one long connection bounds how the autorouter feels. The board: 100 x 80 mm
// (300 x 240 units) with 20 components of 8 pads in 40 nets, two layers, the default pitch
// (trace 0.99 + clearance 0.99 = 1.98 units: a 152 x 121 fine grid, a 25 x 20 coarse grid),
// and one connection from one corner to the other. Grid memory is given per cell.
#include <benchmark/benchmark.h>

#include "bench/board_gen.h"
#include "layout/board/islands.h"
#include "layout/route/marking.h"
#include "layout/route/wave.h"

namespace {

struct RouteSetup {
  layout::Board board;
  layout::TRouteOptions options;
  int net = -1;
  std::int32_t island = -1;
};

int AddCornerPad(layout::Board& board, double x, double y, int net) {
  layout::TComponent c;
  c.alive = true;
  c.id = static_cast<std::int32_t>(board.BoardComponents.size());
  c.x = x;
  c.y = y;
  c.pads.resize(3);
  c.pads[1].number = 1;
  c.pads[1].width = 1.5;
  c.pads[1].height = 1.5;
  c.pads[1].hole = 0.8;
  c.pads[1].net = net;
  board.BoardComponents.push_back(c);
  return c.id;
}

RouteSetup MakeSetup() {
  bench::TBoardSpec spec;
  spec.components = 20;
  spec.padsPerComponent = 8;
  spec.nets = 40;
  spec.pitch = 60.0;
  RouteSetup s{bench::MakeSyntheticBoard(spec), {}, -1, -1};
  layout::Board& b = s.board;
  b.BoardOutline.present = true;
  b.BoardOutline.vertices = {{-30, -30}, {270, -30}, {270, 210}, {-30, 210}};
  layout::TNet net;
  net.alive = true;
  net.number = static_cast<std::int32_t>(b.BoardNets.size());
  b.BoardNets.push_back(net);
  s.net = net.number;
  AddCornerPad(b, -20, -20, s.net);
  AddCornerPad(b, 260, 200, s.net);
  for (std::size_t n = 0; n < b.BoardNets.size(); ++n) layout::BuildNetIslands(b, static_cast<int>(n));
  s.island = b.BoardComponents[b.BoardComponents.size() - 2].pads[1].island;
  return s;
}

void Mark(layout::TRouter& router) {
  const double pitch = router.options.tracesize + 0.99;
  layout::TTraceMatrix& fine = router.FineMatrix;
  layout::CreateTraceMatrix(fine, router.board.BoardOutline, router.options, pitch);
  layout::CreateTraceMatrix(router.CoarseMatrix, router.board.BoardOutline, router.options,
                            6 * pitch);
  layout::MarkBoardOutline(fine, router.options, router.board.BoardOutline);
  for (std::size_t c = 0; c < router.board.BoardComponents.size(); ++c)
    layout::MarkComponent(fine, router.options, router.board, static_cast<int>(c));
  for (std::size_t n = 0; n < router.board.BoardNets.size(); ++n)
    layout::MarkNet(fine, router.options, router.board, static_cast<int>(n));
  layout::BlockNarrowPadGaps(fine, router.options, router.board, router.options.tracesize);
}

void BM_WaveSearchLongConnection(benchmark::State& state) {
  RouteSetup s = MakeSetup();
  layout::TRouter router(s.board, s.options);
  Mark(router);
  layout::TWaveResult result;
  layout::TNLine chain;
  // The search builds the cost-to-go estimate itself.
  for (auto _ : state) {
    layout::WaveSearch(router, s.net, s.island, false, 2.0, result);
    benchmark::DoNotOptimize(result);
  }
  const double score = layout::PathToTrace(router, result, s.net, chain);
  const layout::TTraceMatrix& fine = router.FineMatrix;
  state.counters["found"] = result.found ? 1 : 0;
  state.counters["score"] = score;
  state.counters["columns"] = fine.Columns();
  state.counters["rows"] = fine.Rows();
  // One cell record per layer plus its visited mark; the coarse grid adds 1/36 of that.
  state.counters["bytes_per_cell"] =
      static_cast<double>(sizeof(layout::TTraceCell) + sizeof(std::uint8_t));
  state.counters["grid_MB"] =
      static_cast<double>(fine.layers.size() * fine.layers[0].cells.size() *
                          (sizeof(layout::TTraceCell) + 1)) /
      (1024.0 * 1024.0);
}
BENCHMARK(BM_WaveSearchLongConnection)->Unit(benchmark::kMillisecond);

void BM_MarkBoard(benchmark::State& state) {
  RouteSetup s = MakeSetup();
  layout::TRouter router(s.board, s.options);
  for (auto _ : state) Mark(router);
}
BENCHMARK(BM_MarkBoard)->Unit(benchmark::kMillisecond);

}  // namespace
