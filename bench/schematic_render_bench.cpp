// The drawing timer repaints the current sheet every 20 ms while anything changes. One full
// DrawRozararez of a dense A2 sheet into a full-HD view must fit well inside that, both at the
// zoom that shows the whole sheet and close up.
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

#include "bench/gui.h"
#include "bench/schematic_gen.h"
#include "platform/qt_canvas.h"
#include "rozararez/editor/renderer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// One A2 sheet (594 x 420 mm): 400 chips of 14 to 64 pins on a 25 x 16 grid, 800 nets of two
// and three pins across the sheet (about 3,200 wire segments), 20 buses with ports, labels and
// values shown, the frame with zones and a title block.
rozararez::Schematic DenseA2Sheet() {
  bench::TSchematicSpec spec;
  spec.sheets = 1;
  spec.components = 400;
  spec.minPins = 14;
  spec.maxPins = 64;
  spec.perRow = 25;
  spec.pitch = 64.0;
  spec.pitchY = 70.0;
  spec.originX = -770.0;
  spec.originY = -540.0;
  spec.nets = 800;
  spec.busesPerSheet = 20;
  spec.sheetWidth = 1782.0;
  spec.sheetHeight = 1260.0;
  return bench::MakeSyntheticSchematic(spec);
}

void BM_DrawRozararez(benchmark::State& state) {
  bench::EnsureGui();
  rozararez::Schematic doc = DenseA2Sheet();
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

  rozararez::TEditorState editor;
  rozararez::SchOptions opt;
  opt.NFA_NoText = false;
  opt.NFA_Values = true;  // values beside the labels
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
