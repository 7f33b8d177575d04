// Exporting the Gerber layers of a large board is a modal wait for the user: the whole set
// (every layer of the export list written as its own file, as a board house wants it) must be
// done in a few seconds. The board: the 2,000-component synthetic board of the board-file
// benchmark (4 pads each, 800 routed nets of 25 points). Texts are left out: their strokes need
// the program's font renderer. The counter "bytes" is the size of all files together.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/board_gen.h"
#include "layout/board/extents.h"
#include "layout/output/drill.h"
#include "layout/output/dxf.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_writer.h"
#include "platform/image_canvas.h"

namespace {

const layout::Board& Model() {
  static const layout::Board board = [] {
    bench::TBoardSpec spec;
    spec.components = 2000;
    spec.padsPerComponent = 4;
    spec.nets = 800;
    spec.tracePointsPerNet = 25;
    return bench::MakeSyntheticBoard(spec);
  }();
  return board;
}

// The commands of one entry of the export list, texts left out, codes given automatically.
layout::TGerberOptions BuildLayer(layout::TGerberExport& g, const layout::Board& board,
                                  std::size_t entry) {
  layout::TGerberOptions o;
  o.CB_Text = false;
  o.Selected.assign(g.GerberLayers.size(), false);
  o.Selected[entry] = true;
  layout::CollectBoardApertures(g, board, o);
  layout::SelectLayerApertures(g, o);
  layout::AssignApertureCodes(g.Apertures);
  layout::BuildGerberCommands(g, board, o);
  return o;
}

// Every entry of the export list in turn, its commands built, handed to done.
template <class Done>
void EveryLayer(const layout::Board& board, Done done) {
  layout::TGerberExport g;
  layout::BuildGerberLayers(g, board, [](int n) { return "layer " + std::to_string(n); });
  for (std::size_t entry = 0; entry < g.GerberLayers.size(); ++entry)
    done(g, BuildLayer(g, board, entry), entry);
}

void BM_GerberAllLayers(benchmark::State& state) {
  const layout::Board& board = Model();
  const auto dir = std::filesystem::temp_directory_path() / "vq_gerber_bench";
  std::filesystem::create_directories(dir);
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    EveryLayer(board, [&](layout::TGerberExport& g, const layout::TGerberOptions& o,
                          std::size_t entry) {
      const auto path = dir / ("layer" + std::to_string(entry) + ".gbr");
      layout::WriteGerberFile(g, o, path);
      bytes += std::filesystem::file_size(path);
    });
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GerberAllLayers)->Unit(benchmark::kMillisecond);

// Everything the outputs make of the same board: every Gerber layer as its file and as its
// preview picture (1000 x 800 pixels at the preview's opening zoom), the N/C drill program and
// its preview, and the DXF file of all layers. The counter "bytes" is the size of all texts.
void BM_AllOutputs(benchmark::State& state) {
  const layout::Board& board = Model();
  constexpr int kW = 1000, kH = 800;
  auto canvas = platform::MakeImageCanvas(kW, kH);
  std::uintmax_t bytes = 0;
  auto clear = [&] {
    canvas->brush.color = common::clWhite;
    canvas->brush.style = platform::BrushStyle::Solid;
    canvas->FillRect(0, 0, kW, kH);
  };
  for (auto _ : state) {
    bytes = 0;
    EveryLayer(board, [&](layout::TGerberExport& g, const layout::TGerberOptions& o,
                          std::size_t) {
      bytes += layout::GerberFileText(g, o, "layer.gbr").size();
      clear();
      layout::TExportView view;
      layout::ExportViewCreate(view, layout::TView(canvas.get(), kW, kH), false, o.OriginX,
                               o.OriginY, layout::DesignExtents(board));
      view.View.Scale = 2.0;
      layout::DrawGerberPreview(g, board, o, view);
    });
    layout::TDrillExport d;
    layout::TDrillOptions dopt;
    layout::CollectDrillUnits(d, board, dopt);
    layout::CollectDrillTools(d);
    layout::AutoNumberTools(d);
    layout::OrderDrillUnits(d);
    bytes += layout::DrillFileText(d, board, dopt).size();
    clear();
    layout::TExportView dview = layout::DrillExportView(board, dopt, layout::TView(canvas.get(), kW, kH));
    dview.View.Scale = 2.0;
    layout::DrawDrillPreview(d, dopt, dview);
    layout::TDxfExport x;
    layout::TDxfOptions xo;
    xo.CB_Text = false;
    layout::BuildDxfLayers(x, board, [](int n) { return "layer " + std::to_string(n); });
    xo.Selected.assign(x.DxfLayers.size(), true);
    layout::ComputeDxfExtents(x, board, xo);
    layout::BuildDxfPrimitives(x, board, xo);
    layout::ConvertDxfUnits(x);
    bytes += layout::DxfFileText(x, xo).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AllOutputs)->Unit(benchmark::kMillisecond);

}  // namespace
