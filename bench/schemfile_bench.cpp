// The schematic file and the undo ring on the synthetic schematic of 20 sheets, 1,000
// components and 3,000 wires: saving and opening must stay well under a second, and a push
// after every edit, or one undo step, must not be felt.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/schematic_gen.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/files/undo.h"
#include "sheets/page_settings.h"

namespace {

namespace fs = std::filesystem;

rozararez::Schematic Document() {
  rozararez::Schematic doc = bench::MakeSyntheticSchematic(bench::TSchematicSpec{});
  doc.Pages.Pages.assign(doc.SheetNames.size(), sheets::FactoryPageRec());
  return doc;
}

rozararez::SchemFileSide Side(const rozararez::Schematic& doc) {
  rozararez::SchemFileSide side;
  side.viewScale = 2.0;
  side.pages = doc.Pages;
  side.images = doc.SchImages;
  return side;
}

fs::path TempFile() { return fs::temp_directory_path() / "vq_schemfile_bench.sxq"; }

// Save: the snapshot of the live document, then the whole file built and written.
void BM_SaveSchematic(benchmark::State& state) {
  const rozararez::Schematic doc = Document();
  const rozararez::SchemFileSide side = Side(doc);
  const fs::path path = TempFile();
  for (auto _ : state) {
    rozararez::TSchem file;
    rozararez::StoreSchem(file, doc);
    rozararez::WriteSchemFile(file, side, path);
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
  fs::remove(path);
}
BENCHMARK(BM_SaveSchematic)->Unit(benchmark::kMillisecond);

// Open: the file read and checked, then restored into the live model (merge, port links,
// connectivity, wire ends, pin sheet flags).
void BM_LoadSchematic(benchmark::State& state) {
  const rozararez::Schematic doc = Document();
  rozararez::TSchem file;
  rozararez::StoreSchem(file, doc);
  const fs::path path = TempFile();
  rozararez::WriteSchemFile(file, Side(doc), path);
  const rozararez::SchOptions opt;
  for (auto _ : state) {
    rozararez::TSchem schem;
    rozararez::SchemFileSide side;
    if (rozararez::ReadSchemFile(path, schem, side).status != rozararez::SchemReadStatus::Ok) {
      state.SkipWithError("the file did not read back");
      break;
    }
    rozararez::Schematic live;
    rozararez::RestoreSchem(live, schem, opt);
    benchmark::DoNotOptimize(live.SchNets.data());
  }
  fs::remove(path);
}
BENCHMARK(BM_LoadSchematic)->Unit(benchmark::kMillisecond);

// One push into a ring that is already full (the steady state of a long session); the
// recovery write of every fifth push is the save above and is left out here.
void BM_PushUndoSchematic(benchmark::State& state) {
  const rozararez::Schematic doc = Document();
  rozararez::TUndoRedo ring;
  rozararez::UndoUi ui;
  rozararez::ResetUndo(ring, ui);
  for (int i = 0; i < ring.capacity; ++i) rozararez::PushUndo(ring, doc, ui);
  for (auto _ : state) rozararez::PushUndo(ring, doc, ui);
}
BENCHMARK(BM_PushUndoSchematic)->Unit(benchmark::kMillisecond);

// One undo (or redo) step: the whole document restored from a ring entry.
void BM_UndoSchematic(benchmark::State& state) {
  rozararez::Schematic doc = Document();
  rozararez::TUndoRedo ring;
  rozararez::UndoUi ui;
  const rozararez::SchOptions opt;
  rozararez::ResetUndo(ring, ui);
  rozararez::PushUndo(ring, doc, ui);
  rozararez::PushUndo(ring, doc, ui);
  for (auto _ : state) {
    if (rozararez::CanUndo(ring)) {
      rozararez::Undo(ring, doc, opt, ui);
    } else {
      rozararez::Redo(ring, doc, opt, ui);
    }
    benchmark::DoNotOptimize(doc.SchNets.data());
  }
}
BENCHMARK(BM_UndoSchematic)->Unit(benchmark::kMillisecond);

}  // namespace
