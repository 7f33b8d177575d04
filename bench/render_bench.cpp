// The drawing timer repaints the whole board every 20 ms while anything changes. One full
// DrawBoard of a large board into a full-HD view must fit well inside that at a close zoom, and
// should at the zoom that shows the whole board. The canvas lays long lines down on several
// threads, so the time that counts is the wall clock's, not the calling thread's.
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

#include "bench/gui.h"
#include "bench/board_gen.h"
#include "layout/editor/board_renderer.h"
#include "platform/qt_canvas.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// 2,000 components of eight pads, 800 nets of neighbouring pads with 20,000 trace points on two
// layers, and two pours, each filled with one line per unit over a quarter of the board. With
// `crossing` the pads are dealt to the nets in turn, so every net spans the whole board.
layout::Board LargeBoard(bool crossing = false) {
  bench::TBoardSpec spec;
  spec.components = 2000;
  spec.padsPerComponent = 8;
  spec.nets = 800;
  spec.tracePointsPerNet = 25;
  spec.layers = 2;
  spec.connections = true;
  spec.localNets = !crossing;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  for (std::size_t i = 0; i < board.BoardComponents.size(); ++i) {
    layout::TComponent& c = board.BoardComponents[i];
    c.bodyWidth = 20.0;
    c.bodyHeight = 6.0;
    c.value = "10k";
    c.bottomSide = i % 4 == 3;
  }
  for (int k = 0; k < 2; ++k) {
    layout::TPlane plane;
    plane.alive = true;
    plane.poured = true;
    plane.layer = k;
    plane.net = k;
    plane.lineWidth = 1.0;
    const double x0 = k * 1300.0, y0 = k * 1300.0, size = 1300.0;
    plane.outline = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    for (double y = y0; y <= y0 + size; y += 1.0) plane.lines.push_back({x0, y, x0 + size, y});
    board.BoardPlanes.push_back(std::move(plane));
  }
  return board;
}

void DrawLargeBoard(benchmark::State& state, bool crossing) {
  bench::EnsureGui();
  layout::Board board = LargeBoard(crossing);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  platform::QtCanvas canvas(image);
  layout::TViewOptions options;
  layout::TView view;
  layout::ViewCreate(view, &canvas, kWidth, kHeight);
  view.Options = &options;
  // The synthetic board spans about 2,700 units: 0.4 shows all of it, 4.0 a tenth across.
  view.Scale = state.range(0) == 0 ? 0.4 : 4.0;
  view.OriginX = 1320;
  view.OriginY = 1320;

  layout::TBoardPaintState paint;
  paint.Layers = {0, false, 2};
  paint.Labels.Menu.N_LabelText = true;
  paint.Labels.Menu.NF_Size = true;
  paint.Labels.Menu.NA_ValueText = true;
  paint.Labels.Menu.NFA_Size = true;
  layout::TBoardPaintContext context;
  context.Components.LastLayer = 1;
  const layout::TBoardPainters painters = layout::BoardPainters(board, paint, context);
  for (auto _ : state) {
    layout::ViewClear(view);
    layout::DrawBoard(board, view, paint, painters);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_DrawBoard(benchmark::State& state) { DrawLargeBoard(state, false); }
BENCHMARK(BM_DrawBoard)->ArgName("close")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Thousands of long segments cross every view of this board.
void BM_DrawCrossingBoard(benchmark::State& state) { DrawLargeBoard(state, true); }
BENCHMARK(BM_DrawCrossingBoard)
    ->ArgName("close")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
