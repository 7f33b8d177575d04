// The library editors repaint from their 20 ms timer after every change: clear, grid dots, axes
// and the whole item into the full-HD main image. A large pattern and a large part must both fit
// well inside one tick.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <string>

#include "common/libedit/grid.h"
#include "common/libedit/patterndraw.h"
#include "patterns/model/draw.h"
#include "patterns/model/parametric.h"
#include "platform/qt_canvas.h"
#include "symbols/model/pindraw.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Text needs the font database of a GUI application. It lives to the end of the process: taking
// it down among the exit handlers, after Qt's own statics, crashes.
void EnsureApplication() {
  if (QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "libedit_bench";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

struct Screen {
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
  platform::QtCanvas canvas{image};
  libedit::TView view;
  explicit Screen(double scale) {
    libedit::ViewCreate(view, canvas, kWidth / 2, kHeight / 2);
    view.Scale = scale;
  }
  void Background(double step) {
    libedit::ViewClear(view);
    libedit::DrawEditorGrid(view, step, false);
    libedit::DrawEditorAxes(view, common::RGB(0, 0, 255));
  }
};

// What every repaint costs before the item: clear, grid dots at the densest spacing (5.08 px) and
// the axes.
void BM_Background(benchmark::State& state) {
  Screen s(4.0);
  for (auto _ : state) {
    s.Background(1.27);
    benchmark::DoNotOptimize(s.image.constBits());
  }
}
BENCHMARK(BM_Background)->Unit(benchmark::kMillisecond);

// Kind 7, 32 x 32 pads at 6 units, 200 graphic items of every kind, 4 mounting holes.
common::TComRecord BigPattern() {
  patterns::PatternDocument doc;
  patterns::NewUntitledLibrary(doc);
  common::TComRecord p = doc.current;
  patterns::BuildParametricPattern(doc, p, 7, 32, 32, 6.0, 6.0);
  p.shapes.assign(1, {});
  for (int i = 0; i < 200; ++i) {
    const double f = (i % 50) / 100.0;
    p.shapes.push_back({1 + i % 6, i % 7 == 0, -0.5 + f, -0.5, 0.5 - f, 0.5 - f / 2, 0.0, -0.5});
  }
  p.shapes.push_back({});
  p.holes.assign(1, {});
  for (double x : {-110.0, 110.0})
    for (double y : {-110.0, 110.0}) p.holes.push_back({true, false, 8.0, 4.0, x, y});
  p.holes.push_back({});
  return p;
}

void BM_PatternRepaint(benchmark::State& state) {
  EnsureApplication();
  Screen s(4.0);
  common::TComRecord pattern = BigPattern();
  const common::TPolygonStyle dialog;
  const auto options = patterns::EditorDrawOptions(4.0, false, &dialog);
  for (auto _ : state) {
    s.Background(1.27);
    libedit::DrawPatternPreview(pattern, s.view, options);
    benchmark::DoNotOptimize(s.image.constBits());
  }
  state.counters["pads"] = static_cast<double>(pattern.pads.size() - 2);
}
BENCHMARK(BM_PatternRepaint)->Unit(benchmark::kMillisecond);

// 64 pins on each side of a box, every pin named (half of them barred) and numbered.
common::TERecord BigPart() {
  common::TERecord part;
  part.present = true;
  part.pinNumberMode = 1;
  const double pitch = 7.62, half = 32 * pitch;
  for (int i = 0; i < 256; ++i) {
    common::TECont pin;
    pin.used = true;
    pin.showName = true;
    pin.orientation = i / 64;
    pin.pinType = i % 15;
    pin.length = 11.43;
    const double along = -half + (i % 64 + 0.5) * pitch;
    switch (pin.orientation) {
      case 0: pin.x = -half; pin.y = along; break;
      case 1: pin.x = along; pin.y = -half; break;
      case 2: pin.x = half; pin.y = along; break;
      default: pin.x = along; pin.y = half; break;
    }
    pin.name = i % 2 ? "~D" + std::to_string(i) + "~" : "ADDR" + std::to_string(i);
    part.pins.push_back(pin);
  }
  common::TPShape box;
  box.used = true;
  box.kind = 4;
  box.width = 0.75;
  box.points = {{-half, -half}, {half, half}};
  part.shapes.push_back(box);
  return part;
}

void BM_PartRepaint(benchmark::State& state) {
  EnsureApplication();
  Screen s(1.8);
  common::TERecord part = BigPart();
  for (auto _ : state) {
    s.Background(2.54);
    symbols::DrawPart(part, s.view);
    benchmark::DoNotOptimize(s.image.constBits());
  }
  state.counters["pins"] = static_cast<double>(part.pins.size());
}
BENCHMARK(BM_PartRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
