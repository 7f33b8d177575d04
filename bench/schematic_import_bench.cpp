// Opening a schematic in the layout program (reading the file image, building the board, loading
// it and laying its ratsnest) and comparing a board with a schematic (converting it in a model
// of its own, then matching components and nets) both run inside one menu command and should
// feel instant. The schematic is the synthetic one of 20 sheets and 1,000 four-pin components,
// each part given a four-pad pattern its pins are bound to.
#include <benchmark/benchmark.h>

#include "bench/schematic_gen.h"
#include "layout/import/compare_schem.h"
#include "layout/board/container.h"
#include "layout/import/import_schem.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"

namespace {

common::TFileBuffer SchematicImage() {
  rozararez::Schematic doc = bench::MakeSyntheticSchematic(bench::TSchematicSpec{});
  for (rozararez::TElement& e : doc.SchElements) {
    if (!e.used) continue;
    e.pattern.name = "SO4";
    e.pattern.pads.assign(e.pins.size() + 2, common::TContact{});
    for (std::size_t k = 1; k <= e.pins.size(); ++k) {
      common::TContact& pad = e.pattern.pads[k];
      pad.number = static_cast<std::int32_t>(k);
      pad.numberText = std::to_string(k);
      pad.x = 3.0 * static_cast<double>(k);
      pad.width = pad.height = 2.0;
      e.pins[k - 1].padIndex = static_cast<std::int32_t>(k);
    }
  }
  rozararez::TSchem schem;
  rozararez::StoreSchem(schem, doc);
  rozararez::SchemFileSide side;
  side.pages.Pages.assign(schem.sheetNames.size(), sheets::FactoryPageRec());
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  rozararez::PutSchemFile(buf, schem, side);
  return buf;
}

const common::TFileBuffer& Image() {
  static const common::TFileBuffer image = SchematicImage();
  return image;
}

void Open(layout::Board& model, layout::TBoard& imported) {
  common::TFileBuffer buf = Image();
  layout::ImportRozararez(imported, buf, layout::NetDefaults{});
  layout::LoadBoardIntoModel(model, imported, layout::MergeContext{});
  layout::TConnectivityContext context;
  layout::FinishRozararezLoad(model, imported, context);
}

void BM_OpenSchematic(benchmark::State& state) {
  for (auto _ : state) {
    layout::Board model;
    layout::TBoard imported;
    Open(model, imported);
    benchmark::DoNotOptimize(model.BoardConnections.data());
  }
}
BENCHMARK(BM_OpenSchematic)->Unit(benchmark::kMillisecond);

// The board made from the schematic, compared with it: every component and net is matched.
void BM_CompareWithSchematic(benchmark::State& state) {
  layout::Board live;
  layout::TBoard imported;
  Open(live, imported);
  common::TFileBuffer buf = Image();
  layout::TBoard fresh;
  layout::ImportRozararez(fresh, buf, layout::NetDefaults{});
  std::size_t found = 0;
  for (auto _ : state) {
    layout::TBoard compared = layout::ConvertRozararezBoard(fresh, layout::NetDefaults{});
    found = layout::RozararezDifferences(live, compared).size();
    benchmark::DoNotOptimize(found);
  }
  if (found != 0) state.SkipWithError("the board differs from its own schematic");
}
BENCHMARK(BM_CompareWithSchematic)->Unit(benchmark::kMillisecond);

}  // namespace
