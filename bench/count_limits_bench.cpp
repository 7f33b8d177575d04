// The commands that take a count from a window, at counts up to the window's own limits: each
// must do its work in time that grows no faster than the count, or refuse at once. The array
// paste of one part runs up to the most copies a board or schematic file holds (32767 parts);
// the 65536 copies the window allows are refused by the count check alone.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTabBar>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/board_gen.h"
#include "bench/scratch_folder.h"
#include "common/filebuffer.h"
#include "layout/board/boardfile.h"
#include "layout/board/components.h"
#include "layout/board/container.h"
#include "layout/dialogs/component_dialog.h"
#include "layout/editor/edit_commands.h"
#include "layout/route/grid.h"
#include "common/patternops.h"
#include "patterns/model/editing.h"
#include "patterns/model/parametric.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "rozararez/files/document.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "sheets/table.h"
#include "sheets/table_dialogs.h"
#include "sheets/stamp.h"
#include "sheets/ui/sheet_logic.h"
#include "symbols/model/parts.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/rozararez/model/fixtures.h"

namespace {

// The windows' benchmarks need a widget application, offscreen. It is never destroyed: taken
// down among the exit handlers, after Qt's own statics, it crashed the program at its end.
void EnsureWidgets() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// A program that starts nothing: the window may offer help and the other programs.
struct NoStarter : platform::ProcessStarter {
  bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override {
    return true;
  }
  bool OpenUrl(const std::string&) override { return true; }
  bool OpenFile(const std::filesystem::path&) override { return true; }
};

// The offsets the window gives for one row of `copies` copies, 1 mm apart.
std::vector<common::TDPoint> Row(long long copies) {
  std::vector<common::TDPoint> offsets;
  for (long long i = 1; i <= copies; ++i) offsets.push_back({3.0 * static_cast<double>(i), 0.0});
  return offsets;
}

// One selected part with two pads.
layout::Board OnePartBoard() {
  bench::TBoardSpec spec;
  spec.components = 1;
  spec.padsPerComponent = 2;
  spec.nets = 0;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  for (layout::TComponent& c : board.BoardComponents) {
    layout::ComputeComponentExtents(c);
    c.selected = true;
  }
  return board;
}

// "Создать матрицу..." in the board program: the paste with its one connectivity pass left out
// (the program's own, measured by connectivity_bench).
void BM_BoardArrayPaste(benchmark::State& state) {
  const layout::Board start = OnePartBoard();
  const std::vector<common::TDPoint> offsets = Row(state.range(0));
  std::size_t parts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    layout::Board board = start;
    layout::TBoard clipboard;
    state.ResumeTiming();
    layout::PasteArray(board, clipboard, offsets, layout::MergeContext{}, layout::TEditContext{});
    parts = board.BoardComponents.size();
  }
  state.counters["parts"] = static_cast<double>(parts);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BoardArrayPaste)
    ->Arg(1000)->Arg(4000)->Arg(16000)->Arg(32766)
    ->Unit(benchmark::kMillisecond)->Complexity();

// The window's limit, 256 x 256 copies: refused by the counts before anything is copied.
void BM_BoardArrayPasteRefusal(benchmark::State& state) {
  const layout::Board board = OnePartBoard();
  layout::TBoard selection;
  layout::CopySelectionToBoard(selection, board);
  int refused = 0;
  for (auto _ : state) {
    try {
      layout::CheckCopiesFitFileCounts(board, selection, 256 * 256 - 1);
    } catch (const common::CodecError&) {
      ++refused;
    }
  }
  state.counters["refused"] = refused > 0 ? 1 : 0;
}
BENCHMARK(BM_BoardArrayPasteRefusal)->Unit(benchmark::kMicrosecond);

// "Создать матрицу..." in the schematic program.
void BM_SchematicArrayPaste(benchmark::State& state) {
  rozararez::Schematic start;
  rozararez::fixtures::AddElement(start, 40, 40, {}, "R1");
  start.SchElements[0].selected = true;
  const std::vector<common::TDPoint> offsets = Row(state.range(0));
  std::size_t parts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rozararez::Schematic doc = start;
    rozararez::TSchem clip;
    state.ResumeTiming();
    rozararez::ArrayPasteSchem(doc, clip, offsets, rozararez::SchOptions{});
    parts = doc.SchElements.size();
  }
  state.counters["parts"] = static_cast<double>(parts);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SchematicArrayPaste)
    ->Arg(250)->Arg(1000)->Arg(4000)->Arg(32766)
    ->Unit(benchmark::kMillisecond)->Complexity();

// Two parts joined by a wire, selected with their net; with `bus`, a bus ending on a named port
// too, which every copy's port of the same name joins across the copies.
rozararez::Schematic WiredPair(bool bus) {
  using rozararez::fixtures::AddElement;
  using rozararez::fixtures::PinEndingAt;
  rozararez::Schematic doc;
  doc.SheetNames = {"1"};
  const int a = AddElement(doc, 0, 0, {PinEndingAt(10, 0, 2)}, "R1");
  const int b = AddElement(doc, 40, 0, {PinEndingAt(-10, 0, 0)}, "R2");
  rozararez::fixtures::AddNet(doc, {{a, 0}, {b, 0}});
  if (bus) {
    const rozararez::fixtures::BusWithPort p =
        rozararez::fixtures::AddBusWithPort(doc, 0, 20, 40, 20, "DATA");
    doc.SchPorts[static_cast<std::size_t>(p.port)].name = "P1";
  }
  for (rozararez::TElement& e : doc.SchElements) e.selected = e.used;
  for (rozararez::TNet& n : doc.SchNets) n.selected = n.used;
  for (rozararez::TBus& x : doc.SchBuses) x.selected = x.used;
  for (rozararez::TVia& x : doc.SchPorts) x.selected = x.used;
  return doc;
}

// "Создать матрицу..." in the schematic program as the window runs it: the check that the copies
// fit the file, then the paste, `state.range(0)` columns and as many rows of the selection
// `state.range(1)` (0 the wired pair, 1 with the bus on its port).
void BM_SchematicArrayPasteAsTheWindowRunsIt(benchmark::State& state) {
  rozararez::SchemDocument start;
  start.Model = WiredPair(state.range(1) != 0);
  std::vector<common::TDPoint> offsets;
  const long long side = state.range(0);
  for (long long r = 0; r < side; ++r)
    for (long long c = 0; c < side; ++c)
      if (r != 0 || c != 0)
        offsets.push_back({90.0 * static_cast<double>(c), 60.0 * static_cast<double>(r)});
  std::size_t nets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rozararez::SchemDocument d;
    d.Model = start.Model;
    state.ResumeTiming();
    rozararez::CheckArrayPasteFits(d, offsets);
    rozararez::ArrayPasteSchem(d.Model, d.ClipSchem, offsets, d.Options);
    nets = 0;
    for (const rozararez::TNet& n : d.Model.SchNets) nets += n.used ? 1 : 0;
  }
  state.counters["nets"] = static_cast<double>(nets);
  state.SetComplexityN(side * side);
}
BENCHMARK(BM_SchematicArrayPasteAsTheWindowRunsIt)
    ->ArgsProduct({{10, 20, 50}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// "Установка выводов" in the pattern editor at its bound: a line of kMaxArrayPads pads, typed as
// a count, laid out from the span the pitches cover.
void BM_PadLineAtTheBound(benchmark::State& state) {
  const patterns::PlacementDefaults d;
  const double far = static_cast<double>(patterns::kMaxArrayPads - 1) * d.spacingX;
  std::size_t pads = 0;
  for (auto _ : state) pads = patterns::PlacePadArray(d, 1, 0.0, 0.0, far, 0.0).size();
  state.counters["pads"] = static_cast<double>(pads);
}
BENCHMARK(BM_PadLineAtTheBound)->Unit(benchmark::kMillisecond);

// "Создать группу однородных" on the working component, the model's part: the copies, the tabs'
// texts, the undo snapshot and the write-back. The window allows 9999 sections.
void BM_SectionGroup(benchmark::State& state) {
  symbols::ComponentDocument start;
  start.library.components = {symbols::NewEmptyComponent(start)};
  symbols::SelectComponent(start, 0);
  std::size_t parts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    symbols::ComponentDocument doc = start;
    state.ResumeTiming();
    symbols::MakePartGroup(doc, state.range(0));
    parts = doc.current.size();
  }
  state.counters["parts"] = static_cast<double>(parts);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SectionGroup)
    ->Arg(2500)->Arg(5000)->Arg(9999)
    ->Unit(benchmark::kMillisecond)->Complexity();

// The same command as the user gives it in Symbrant's window, the count typed into its input
// box: up to the window shown again with one tab per section.
void BM_SectionGroupInTheWindow(benchmark::State& state) {
  EnsureWidgets();
  bench::ScratchFolder folder;
  const std::filesystem::path programFolder = folder.File("Lib").parent_path();
  std::filesystem::create_directories(programFolder / "Lib");
  std::filesystem::create_directories(programFolder / "Data");
  platform::Registry registry(programFolder / "settings.ini");
  NoStarter starter;
  const std::string typed = std::to_string(state.range(0));
  const platform::ScopedDialogHook answers([&](const platform::DialogRequest& r) {
    const bool count = r.kind == platform::DialogRequest::Kind::Input;
    return platform::DialogAnswer{platform::MsgResult::Ok, count ? typed : std::string()};
  });
  int tabs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<symbols::TForm1>(programFolder, registry, starter);
    form->resize(1000, 700);
    form->show();
    QCoreApplication::processEvents();
    symbols::StartMainWindow(*form, {});
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form->findChild<QAction*>("N_PartGroup")->trigger();
    QCoreApplication::processEvents();
    state.PauseTiming();
    tabs = form->findChild<QTabBar*>("TabSet1")->count();
    form->Program().Doc.saved = true;
    form.reset();
    state.ResumeTiming();
  }
  state.counters["tabs"] = tabs;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SectionGroupInTheWindow)
    ->Arg(2500)->Arg(5000)->Arg(9999)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();

// "Создание таблицы" at n columns by n rows, the window's limit 256 x 256: the check of the
// frame's reach, the table built and laid out, and the hit test of its far corner cell, as the
// board's and the schematic's window and editor do it. The work grows with the cells.
void BM_NewTable(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  // 5 mm by 4 mm cells: 256 columns of the schematic window's default 20 mm would pass the
  // drawing's reach, and the window refuses them.
  sheets::TNewTable want;
  want.columns = want.rows = n;
  want.columnWidth = 15.0;
  want.rowHeight = 12.0;
  const sheets::TableFont font;
  bool hit = false;
  for (auto _ : state) {
    if (sheets::NewTableBeyondReach(want, font, 0.0, 0.0)) {
      state.SkipWithError("beyond the drawing's reach");
      break;
    }
    sheets::TTable t;
    sheets::CreateTable(t, want.columns, want.rows, want.columnWidth, want.rowHeight, 0.0, 0.0,
                        want.alignment, font, want.name);
    sheets::UpdateTableFrame(t);
    hit = sheets::SelectTableCellAt(t, want.columnWidth * (n - 0.5), want.rowHeight * (n - 0.5));
    benchmark::DoNotOptimize(t);
  }
  state.counters["cells"] = static_cast<double>(n) * n;
  state.counters["hit"] = hit ? 1 : 0;
  state.SetComplexityN(static_cast<std::int64_t>(n) * n);
}
BENCHMARK(BM_NewTable)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Complexity();

// The title-block editor's "Создать" at n columns by n rows (its limit 100 x 100), with the tidy
// every change of the editor ends with.
void BM_NewTitleBlock(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    sheets::TStamp s;
    sheets::InitStamp(s, n, n, 185.0 * 3, 55.0 * 3);
    sheetsui::TidyStamp(s);
    benchmark::DoNotOptimize(s);
  }
  state.counters["cells"] = static_cast<double>(n) * n;
  state.SetComplexityN(static_cast<std::int64_t>(n) * n);
}
BENCHMARK(BM_NewTitleBlock)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)
    ->Complexity();

// The pattern editor's generator at the panel's bound of 10000 pads: a matrix of n x n and a
// square of 4n^2 pads, the whole pattern built as a typed count builds it.
void BM_PatternGenerator(benchmark::State& state) {
  const auto n = static_cast<double>(state.range(0));
  const std::int32_t kind = static_cast<std::int32_t>(state.range(1));
  const double c1 = kind == 7 ? n : n * n, c2 = kind == 7 ? n : 0.0;
  std::size_t pads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    patterns::PatternDocument doc;
    state.ResumeTiming();
    patterns::BuildParametricPattern(doc, doc.current, kind, c1, c2, 6.0, 30.0);
    pads = doc.current.pads.size() - 2;
  }
  state.counters["pads"] = static_cast<double>(pads);
  state.SetComplexityN(static_cast<std::int64_t>(pads));
}
BENCHMARK(BM_PatternGenerator)
    ->Args({25, 7})->Args({50, 7})->Args({100, 7})
    ->Args({25, 6})->Args({50, 6})->Args({100, 6})
    ->Unit(benchmark::kMillisecond);

// The binding windows' pads (Symbrant's "Привязка к корпусу", Rozararez's pattern binding): a
// matrix of 181 columns and n rows, up to 181 x 181, the most pads a pattern file holds.
void BM_BindingPads(benchmark::State& state) {
  common::TComRecord p;
  p.kind = 7;
  p.count1 = 181;
  p.count2 = static_cast<std::int32_t>(state.range(0));
  p.spacing1 = p.spacing2 = 7.62;
  for (auto _ : state) {
    state.PauseTiming();
    common::TComRecord q = p;
    state.ResumeTiming();
    common::RebuildParametricPads(q, common::PadRingLayers::Untouched);
    benchmark::DoNotOptimize(q);
  }
  state.counters["pads"] = 181.0 * static_cast<double>(state.range(0));
  state.SetComplexityN(181 * state.range(0));
}
BENCHMARK(BM_BindingPads)->Arg(45)->Arg(90)->Arg(181)->Unit(benchmark::kMillisecond)->Complexity();

// The board's component window ("Количество 1:", at most 32765): a circle of n pads typed over a
// component of 8, the pattern changed live, checked and applied by OK.
void BM_ComponentPadCount(benchmark::State& state) {
  layout::Board start = OnePartBoard();
  layout::TComponent& c = start.BoardComponents[0];
  c.kind = 4;
  c.count1 = 2;
  c.spacing1 = 30.0;
  const std::string typed = std::to_string(state.range(0));
  const layout::TLengthUnit unit{3.0, '.'};
  std::size_t pads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    layout::Board board = start;
    layout::TComponentEdit edit;
    layout::OpenComponentEdit(edit, board, 0);
    layout::TComponentBoxes boxes = layout::ComponentBoxes(board.BoardComponents[0], unit);
    boxes.Edit1 = typed;
    state.ResumeTiming();
    layout::LiveEditPattern(edit, board, 1, typed, unit);
    if (layout::CheckComponentBoxes(edit, boxes, unit)) {
      state.SkipWithError("refused");
      break;
    }
    layout::ApplyComponentEdit(edit, board, boxes, unit, layout::TComponentOkContext{});
    pads = board.BoardComponents[0].pads.size();
  }
  state.counters["pads"] = static_cast<double>(pads);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComponentPadCount)
    ->Arg(8191)->Arg(16383)->Arg(32765)->Unit(benchmark::kMillisecond)->Complexity();

// The autorouter's "Количество слоев:" up to the router's limit of 32: the routing grid of 8, 16
// and 32 layers over the outline of a board of 100 components, at a step that keeps 32 layers
// within the grid's cell budget.
void BM_RoutingGridLayers(benchmark::State& state) {
  bench::TBoardSpec spec;
  spec.components = 100;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 15.0);
  layout::TRouteOptions options;
  options.laycount = static_cast<std::int32_t>(state.range(0));
  const double step = 2.0;
  double cells = layout::TraceCellCount(board.BoardOutline, options.laycount, step);
  for (auto _ : state) {
    layout::TTraceMatrix matrix;
    if (layout::CreateTraceMatrix(matrix, board.BoardOutline, options, step) !=
        layout::TGridResult::Ok) {
      state.SkipWithError("grid refused");
      break;
    }
    benchmark::DoNotOptimize(matrix);
    layout::FreeTraceMatrix(matrix);
  }
  state.counters["cells"] = cells;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RoutingGridLayers)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
