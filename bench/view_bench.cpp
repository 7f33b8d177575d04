// The drawing timer clears the main view and draws the grid every 20 ms while the user works:
// both together must stay a small fraction of that at full-HD size.
#include <benchmark/benchmark.h>

#include <QImage>

#include "layout/view/grid.h"
#include "layout/view/view.h"
#include "platform/qt_canvas.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Screen {
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
  platform::QtCanvas canvas{image};
  layout::TView view;
  layout::TSnapGrid grid;
  explicit Screen(double step) {
    layout::ViewCreate(view, &canvas, kWidth, kHeight);
    view.Scale = 2.0;
    view.OriginX = 123;
    view.OriginY = -45;
    grid.Enabled = true;
    grid.Step = step;
  }
};

// Step 2.35 at scale 2 is 4.7 pixels: the densest dots the widening rule lets through.
constexpr double kFinestStep = 2.35;
// The smallest standard step (0.507) at the start-up scale: 1.014 px widened to 7.098 px.
constexpr double kStandardStep = 0.507;

void BM_ViewClear(benchmark::State& state) {
  Screen s(kFinestStep);
  for (auto _ : state) {
    layout::ViewClear(s.view);
    benchmark::DoNotOptimize(s.image.constBits());
  }
}
BENCHMARK(BM_ViewClear)->Unit(benchmark::kMicrosecond);

void BM_GridDraw(benchmark::State& state) {
  Screen s(state.range(0) == 0 ? kFinestStep : kStandardStep);
  for (auto _ : state) {
    layout::GridDraw(s.grid, s.view);
    benchmark::DoNotOptimize(s.image.constBits());
  }
}
BENCHMARK(BM_GridDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ClearAndGrid(benchmark::State& state) {
  Screen s(kFinestStep);
  for (auto _ : state) {
    layout::ViewClear(s.view);
    layout::GridDraw(s.grid, s.view);
    benchmark::DoNotOptimize(s.image.constBits());
  }
}
BENCHMARK(BM_ClearAndGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
