// Pointer tracking of the schematic editor runs on every mouse move: the status coordinates,
// the hover search over pins, ports, bodies, buses, nets and shapes, and its marks. Over the
// renderer benchmark's dense A2 sheet at the zoom that shows all of it, one move must stay well
// under a millisecond, whether it ends on a pin early in the arrays, on a wire, or finds nothing
// after walking every array. The full repaint that leaving a hover asks for is the renderer
// benchmark's figure, not this one's.
#include <benchmark/benchmark.h>

#include <QImage>

#include <string>

#include "bench/gui.h"
#include "bench/schematic_gen.h"
#include "platform/qt_canvas.h"
#include "rozararez/editor/editor.h"
#include "rozararez/editor/hover.h"
#include "rozararez/model/arrays.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct StatusHost : rozararez::TPointerHost {
  void ShowStatusHint(const std::string& text) override { hint = text; }
  void ShowCoordinates(const std::string& x, const std::string& y) override { coords = x + y; }
  std::string hint;
  std::string coords;
};

struct Scene {
  explicit Scene(rozararez::Schematic& d)
      : doc(d), image(kWidth, kHeight, QImage::Format_RGB32), canvas(image) {
    view::TSchematicView& v = views.MainView;
    v.Canvas = &canvas;
    v.CentreX = kWidth / 2;
    v.CentreY = kHeight / 2;
    v.Width = kWidth;
    v.Height = kHeight;
    v.Scale = 0.8;  // the whole sheet
    views.Options.ImageWidth = kWidth;
    views.Options.ImageHeight = kHeight;
    views.Flags.StartingUp = false;
  }
  rozararez::Schematic& doc;
  QImage image;
  platform::QtCanvas canvas;
  rozararez::TSchViewState views;
  rozararez::TEditorState editor;
  rozararez::SchOptions opt;
  rozararez::TEditorHost host;
  StatusHost status;
  rozararez::TEditor pointerEditor{doc, views, editor, opt, host, status};
};

// Two points the pointer moves between, so that every move forgets one hover and finds the
// next: 0 over a pin of the last component and empty sheet, 1 over the first pin and a wire,
// 2 over empty sheet twice (the longest walk: every array, nothing found).
void BM_SchematicPointerMove(benchmark::State& state) {
  bench::EnsureGui();
  rozararez::Schematic doc = bench::DenseA2Sheet();
  Scene scene(doc);
  const rozararez::TElement& first = doc.SchElements.front();
  const rozararez::TElement& last = doc.SchElements.back();
  const rozararez::TNLine& wire = doc.SchNets.front().wires.front();
  const common::TDPoint pin0{rozararez::ElementPinX(first, 0), rozararez::ElementPinY(first, 0)};
  const common::TDPoint pinN{rozararez::ElementPinX(last, 0), rozararez::ElementPinY(last, 0)};
  const common::TDPoint onWire{(wire.points[0].x + wire.points[1].x) / 2,
                               (wire.points[0].y + wire.points[1].y) / 2};
  const common::TDPoint empty{-1100.0, -800.0};
  common::TDPoint a = pinN, b = empty;
  if (state.range(0) == 1) a = pin0, b = onWire;
  if (state.range(0) == 2) a = empty, b = {-1150.0, -850.0};
  bool flip = false;
  for (auto _ : state) {
    const common::TDPoint p = flip ? a : b;
    flip = !flip;
    rozararez::TPointerContext ctx = scene.pointerEditor.Context();
    rozararez::HandleMouseMove(ctx, p.x, p.y);
    benchmark::DoNotOptimize(scene.status.coords.data());
  }
}
BENCHMARK(BM_SchematicPointerMove)
    ->ArgName("case")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
