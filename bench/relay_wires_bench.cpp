// Wires laid anew after parts moved: on the generator's dense A2 sheet (400 chips, 800 nets
// crossing the sheet) a column of chips is pushed half a pitch sideways onto its neighbours, so
// that the wires on their pins cross bodies and pass pins of other nets; those the square shapes
// cannot lay anew go to the path finder's wave. The argument is how many chips of the column
// move. Each run lays the wires of an unchanged copy of the moved sheet, as a drag's release
// does: with the main view's canvas and the program's label settings, so that the parts' labels
// are kept out of as bodies are.
// The wave's part alone: a run of searches between neighbouring chips of the same sheet, each
// found path then laid as the new run of a wire (as the re-lay does), on a grid built for each
// search (kept:0) or on one grid kept up to date between them (kept:1).
#include <benchmark/benchmark.h>

#include <QImage>

#include <vector>

#include "bench/gui.h"
#include "bench/schematic_gen.h"
#include "platform/qt_canvas.h"
#include "common/view/grid.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/wirepath.h"
#include "rozararez/model/wires.h"

namespace {

using namespace rozararez;

constexpr int kPerRow = 25;  // the dense sheet's grid
constexpr int kColumn = 12;

Schematic MovedSheet(int count, std::vector<bool>& moved) {
  Schematic doc = bench::DenseA2Sheet();
  moved.assign(doc.SchElements.size(), false);
  // Half the distance to the next chip: the moved ones stand over the gap and their neighbours'
  // pins.
  const double dx = (doc.SchElements[1].x - doc.SchElements[0].x) / 2;
  for (int row = 0; row < count; ++row) {
    const auto e = static_cast<std::size_t>(row * kPerRow + kColumn);
    if (e >= doc.SchElements.size()) break;
    MoveElement(doc.SchElements[e], doc.CurSheet, dx, 0.0);
    moved[e] = true;
  }
  for (TNet& n : doc.SchNets)
    if (n.used)
      for (TNLine& w : n.wires) UpdateNetWireEnds(doc, w);
  return doc;
}

void BM_RelayDisplacedWires(benchmark::State& state) {
  std::vector<bool> moved;
  const Schematic original = MovedSheet(static_cast<int>(state.range(0)), moved);
  const double step = view::TSnapGrid{}.Step;
  bench::EnsureGui();
  QImage image(1920, 1080, QImage::Format_RGB32);
  platform::QtCanvas canvas(image);
  TView v;
  v.Canvas = &canvas;
  v.CentreX = 1920 / 2;
  v.CentreY = 1080 / 2;
  v.Scale = 0.8;  // the whole sheet
  const SchOptions options;
  int changed = 0;
  double sum = 0.0;  // of the laid wires' points, weighted by place: the same runs, the same sum
  for (auto _ : state) {
    state.PauseTiming();
    Schematic doc = original;
    state.ResumeTiming();
    benchmark::DoNotOptimize(RelayDisplacedWires(doc, moved, step, &v, &options));
    state.PauseTiming();
    changed = 0;
    sum = 0.0;
    for (std::size_t n = 0; n < doc.SchNets.size(); ++n)
      for (std::size_t i = 0; i < doc.SchNets[n].wires.size(); ++i) {
        const std::vector<TWirePoint>& p = doc.SchNets[n].wires[i].points;
        if (p == original.SchNets[n].wires[i].points) continue;
        ++changed;
        for (std::size_t k = 0; k < p.size(); ++k)
          sum += static_cast<double>(k + 1) * (p[k].x + 3 * p[k].y + 7 * p[k].flags);
      }
    state.ResumeTiming();
  }
  state.counters["wires_laid"] = changed;
  state.counters["points_sum"] = sum;
}
BENCHMARK(BM_RelayDisplacedWires)->ArgName("moved")->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_WaveSearchesWhileLaying(benchmark::State& state) {
  const Schematic original = bench::DenseA2Sheet();
  const bool kept = state.range(0) == 1;
  constexpr int kSearches = 24;
  // The right pin of the chip at (column, row) to the left pin of the next one in its row.
  struct Search {
    std::int32_t a, b;
    double x1, y1, x2, y2;
  };
  std::vector<Search> searches;
  for (int k = 0; k < kSearches; ++k) {
    const int column = (k * 7) % (kPerRow - 1), row = (k * 5) % 16;
    const TElement& from = original.SchElements[static_cast<std::size_t>(row * kPerRow + column)];
    const TElement& to = original.SchElements[static_cast<std::size_t>(row * kPerRow + column + 1)];
    const int p = static_cast<int>(from.pins.size()) / 2;
    searches.push_back({from.pins[static_cast<std::size_t>(p)].orientation,
                        to.pins[0].orientation, ElementPinX(from, p), ElementPinY(from, p),
                        ElementPinX(to, 0), ElementPinY(to, 0)});
  }
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Schematic doc = original;
    state.ResumeTiming();
    TRouteGrid grid;
    TKeptRouteGrid keptGrid;
    found = 0;
    for (int k = 0; k < kSearches; ++k) {
      const Search& s = searches[static_cast<std::size_t>(k)];
      TNLine probe = CreateWire(0);
      const bool ok =
          kept ? keptGrid.FindWirePath(doc, 0, probe, s.a, s.b, s.x1, s.y1, s.x2, s.y2)
               : FindWirePath(grid, doc, 0, -1, probe, s.a, s.b, s.x1, s.y1, s.x2, s.y2);
      if (!ok) continue;
      ++found;
      // Laid as the new run of a wire of the sheet.
      TNet& net = doc.SchNets[static_cast<std::size_t>(k * 31) % doc.SchNets.size()];
      if (!net.used || net.wires.empty()) continue;
      TNLine& w = net.wires[0];
      if (kept) keptGrid.WireMoved(0, w.points, probe.points);
      w.points = probe.points;
    }
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_WaveSearchesWhileLaying)
    ->ArgName("kept")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
