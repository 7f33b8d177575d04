// The drawing timer repaints the whole board every 20 ms while anything changes. One full
// DrawBoard of a large board into a full-HD view must fit well inside that at a close zoom, and
// should at the zoom that shows the whole board. The canvas lays long lines down on several
// threads, so the time that counts is the wall clock's, not the calling thread's.
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <vector>

#include "bench/gui.h"
#include "bench/board_gen.h"
#include "layout/board/shapes.h"
#include "layout/editor/board_renderer.h"
#include "platform/qt_canvas.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// 2,000 components of eight pads, 800 nets of neighbouring pads with 20,000 trace points on two
// layers, and two pours, each filled with one line per unit over a quarter of the board. With
// `crossing` the pads are dealt to the nets in turn, so every net spans the whole board.
layout::Board LargeBoard(bool crossing = false) {
  bench::TBoardSpec spec;
  spec.components = 2000;
  spec.padsPerComponent = 8;
  spec.nets = 800;
  spec.tracePointsPerNet = 25;
  spec.layers = 2;
  spec.connections = true;
  spec.localNets = !crossing;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  for (std::size_t i = 0; i < board.BoardComponents.size(); ++i) {
    layout::TComponent& c = board.BoardComponents[i];
    c.bodyWidth = 20.0;
    c.bodyHeight = 6.0;
    c.value = "10k";
    c.bottomSide = i % 4 == 3;
  }
  for (int k = 0; k < 2; ++k) {
    layout::TPlane plane;
    plane.alive = true;
    plane.poured = true;
    plane.layer = k;
    plane.net = k;
    plane.lineWidth = 1.0;
    const double x0 = k * 1300.0, y0 = k * 1300.0, size = 1300.0;
    plane.outline = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    for (double y = y0; y <= y0 + size; y += 1.0) plane.lines.push_back({x0, y, x0 + size, y});
    board.BoardPlanes.push_back(std::move(plane));
  }
  return board;
}

void DrawLargeBoard(benchmark::State& state, bool crossing) {
  bench::EnsureGui();
  layout::Board board = LargeBoard(crossing);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  platform::QtCanvas canvas(image);
  layout::TViewOptions options;
  layout::TView view;
  layout::ViewCreate(view, &canvas, kWidth, kHeight);
  view.Options = &options;
  // The synthetic board spans about 2,700 units: 0.4 shows all of it, 4.0 a tenth across.
  view.Scale = state.range(0) == 0 ? 0.4 : 4.0;
  view.OriginX = 1320;
  view.OriginY = 1320;

  layout::TBoardPaintState paint;
  paint.Layers = {0, false, 2};
  paint.Labels.Menu.N_LabelText = true;
  paint.Labels.Menu.NF_Size = true;
  paint.Labels.Menu.NA_ValueText = true;
  paint.Labels.Menu.NFA_Size = true;
  layout::TBoardPaintContext context;
  context.Components.LastLayer = 1;
  const layout::TBoardPainters painters = layout::BoardPainters(board, paint, context);
  for (auto _ : state) {
    layout::ViewClear(view);
    layout::DrawBoard(board, view, paint, painters);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_DrawBoard(benchmark::State& state) { DrawLargeBoard(state, false); }
BENCHMARK(BM_DrawBoard)->ArgName("close")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Thousands of long segments cross every view of this board.
void BM_DrawCrossingBoard(benchmark::State& state) { DrawLargeBoard(state, true); }
BENCHMARK(BM_DrawCrossingBoard)
    ->ArgName("close")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A drag of a selection: the parts of a block a fifth of the board across with the traces that
// follow their pads, and conductor outlines around them, every repaint of the drag draws again
// over the board's copper with their rim. Conductor shapes of a real board are few but long
// (a zone's outline, a heat-sink pad), so each has a hundred points.
struct DraggedBoard {
  layout::Board board = LargeBoard();
  std::vector<int> nets;    // the nets the drag moves, as the renderer picks them
  std::vector<int> shapes;  // the conductor shapes it moves
  DraggedBoard() {
    for (layout::TComponent& c : board.BoardComponents)
      c.selected = c.x >= 1000.0 && c.x < 1600.0 && c.y >= 1000.0 && c.y < 1600.0;
    for (int k = 0; k < 40; ++k) {
      layout::TPShape s;
      layout::InitShape(s);
      s.alive = true;
      s.selected = true;
      s.type = layout::stPolyline;
      s.layerKind = layout::lkConductor;
      s.signalLayer = k % 2;
      s.lineWidth = 1.5;
      for (int i = 0; i < 100; ++i)
        s.points.push_back({1000.0 + 15.0 * k + (i % 2) * 6.0, 1000.0 + 6.0 * i});
      board.BoardShapes.push_back(std::move(s));
      shapes.push_back(static_cast<int>(board.BoardShapes.size()) - 1);
    }
    const auto selected = [this](std::int32_t owner) {
      return owner >= 0 && static_cast<std::size_t>(owner) < board.BoardComponents.size() &&
             board.BoardComponents[static_cast<std::size_t>(owner)].selected;
    };
    for (std::size_t i = 0; i < board.BoardNets.size(); ++i)
      for (const layout::TNLine& chain : board.BoardNets[i].chains)
        if ((!chain.startJoined && selected(chain.startOwner)) ||
            (!chain.endJoined && selected(chain.endOwner))) {
          nets.push_back(static_cast<int>(i));
          break;
        }
  }
};

struct DragView {
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
  platform::QtCanvas canvas{image};
  layout::TViewOptions options;
  layout::TView view;
  layout::TBoardPaintState paint;
  layout::TBoardPaintContext context;
  explicit DragView(bool close) {
    layout::ViewCreate(view, &canvas, kWidth, kHeight);
    view.Options = &options;
    view.Scale = close ? 4.0 : 0.4;
    view.OriginX = 1320;
    view.OriginY = 1320;
    paint.Layers = {0, false, 2};
    paint.Editor.SelectionDragOn = true;
    context.Components.LastLayer = 1;
  }
};

// One repaint of the board while the selection is dragged.
void BM_DrawBoardDraggingSelection(benchmark::State& state) {
  bench::EnsureGui();
  DraggedBoard dragged;
  DragView d(state.range(0) != 0);
  const layout::TBoardPainters painters = layout::BoardPainters(dragged.board, d.paint, d.context);
  for (auto _ : state) {
    layout::ViewClear(d.view);
    layout::DrawBoard(dragged.board, d.view, d.paint, painters);
    benchmark::DoNotOptimize(d.image.constBits());
  }
  state.counters["moving_nets"] = static_cast<double>(dragged.nets.size());
}
BENCHMARK(BM_DrawBoardDraggingSelection)
    ->ArgName("close")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parts of that repaint that draw the moving copper with its rim, alone: the traces that
// follow the parts, and the conductor shapes.
void BM_DrawMovingNets(benchmark::State& state) {
  bench::EnsureGui();
  DraggedBoard dragged;
  DragView d(state.range(0) != 0);
  const layout::TBoardPainters painters = layout::BoardPainters(dragged.board, d.paint, d.context);
  for (auto _ : state) {
    for (int n : dragged.nets) painters.DrawMovingNet(d.view, n);
    benchmark::DoNotOptimize(d.image.constBits());
  }
}
BENCHMARK(BM_DrawMovingNets)
    ->ArgName("close")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_DrawMovingShapes(benchmark::State& state) {
  bench::EnsureGui();
  DraggedBoard dragged;
  DragView d(state.range(0) != 0);
  const layout::TBoardPainters painters = layout::BoardPainters(dragged.board, d.paint, d.context);
  for (auto _ : state) {
    for (int s : dragged.shapes) painters.DrawMovingShape(d.view, s);
    benchmark::DoNotOptimize(d.image.constBits());
  }
}
BENCHMARK(BM_DrawMovingShapes)
    ->ArgName("close")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
