// The drawing timer repaints the current sheet every 20 ms while anything changes. One full
// DrawRozararez of a dense A2 sheet into a full-HD view must fit well inside that, both at the
// zoom that shows the whole sheet and close up.
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

#include "bench/gui.h"
#include "bench/schematic_gen.h"
#include "platform/qt_canvas.h"
#include "rozararez/editor/editor.h"
#include "rozararez/editor/renderer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_DrawRozararez(benchmark::State& state) {
  bench::EnsureGui();
  rozararez::Schematic doc = bench::DenseA2Sheet();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  platform::QtCanvas canvas(image);
  rozararez::TSchViewState views;
  view::TSchematicView& v = views.MainView;
  v.Canvas = &canvas;
  v.CentreX = kWidth / 2;
  v.CentreY = kHeight / 2;
  views.Options.ImageWidth = kWidth;
  views.Options.ImageHeight = kHeight;
  // 0.8 shows the whole sheet, 6.0 a ninth of its width.
  v.Scale = state.range(0) == 0 ? 0.8 : 6.0;
  v.OriginX = state.range(0) == 0 ? 0.0 : -300.0;
  v.OriginY = state.range(0) == 0 ? 0.0 : -200.0;
  views.SchGrid.Enabled = true;
  views.SchGrid.Step = 3.81;

  rozararez::TEditorState editing;
  rozararez::SchOptions opt;
  opt.NFA_NoText = false;
  opt.NFA_Values = true;  // values beside the labels
  rozararez::TEditorHost host;
  rozararez::TPointerHost pointer;
  rozararez::TEditor editor{doc, views, editing, opt, host, pointer};
  rozararez::TSchPaintState paint;
  paint.N_PageBorder = paint.N_Stamp = true;
  rozararez::SchematicSheetHost page(doc, opt.StampLineWidth);
  std::size_t segments = 0;
  for (const rozararez::TNet& n : doc.SchNets)
    for (const rozararez::TNLine& w : n.wires) segments += w.points.size() - 1;
  for (auto _ : state) {
    view::ViewClear(v);
    rozararez::DrawRozararez(doc, views, editor, opt, paint, &page);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_DrawRozararez)->ArgName("close")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
