// Exporting the Gerber layers of a large board is a modal wait for the user: the whole set
// (every layer of the export list written as its own file, as a board house wants it) must be
// done in a few seconds. The board: the 2,000-component synthetic board of the board-file
// benchmark (4 pads each, 800 routed nets of 25 points). Texts are left out: their strokes need
// the program's font renderer. The counter "bytes" is the size of all files together.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/board_gen.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_writer.h"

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

void BM_GerberAllLayers(benchmark::State& state) {
  const layout::Board& board = Model();
  const auto dir = std::filesystem::temp_directory_path() / "vq_gerber_bench";
  std::filesystem::create_directories(dir);
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    layout::TGerberExport g;
    layout::BuildGerberLayers(g, board, [](int n) { return "layer " + std::to_string(n); });
    for (std::size_t entry = 0; entry < g.GerberLayers.size(); ++entry) {
      layout::TGerberOptions o;
      o.CB_Text = false;
      o.Selected.assign(g.GerberLayers.size(), false);
      o.Selected[entry] = true;
      layout::CollectBoardApertures(g, board, o);
      layout::SelectLayerApertures(g, o);
      layout::AssignApertureCodes(g.Apertures);
      layout::BuildGerberCommands(g, board, o);
      const auto path = dir / ("layer" + std::to_string(entry) + ".gbr");
      layout::WriteGerberFile(g, o, path);
      bytes += std::filesystem::file_size(path);
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GerberAllLayers)->Unit(benchmark::kMillisecond);

}  // namespace
