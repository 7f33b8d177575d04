// Pointer tracking runs on every mouse move: the hover search over the board and the status
// text; while a component is dragged, also the move of the component and of the traces on its
// pads. Over the 2,000-component board at the zoom that shows all of it, one move must stay well
// under a millisecond, whether it ends on a pad early in the arrays, on a trace, or finds nothing
// after walking every array.
#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/board_gen.h"
#include "layout/board/components.h"
#include "layout/editor/editor.h"
#include "platform/qt_canvas.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct StatusHost : layout::TEditorHost {
  void SetStatusPanelText(const std::string& text) override { panel = text; }
  void ShowCoordinates(const std::string& x, const std::string& y) override { coords = x + y; }
  std::string Message(int) override { return "Вывод"; }
  std::string panel;
  std::string coords;
};

struct NoHooks : layout::TRepaintHooks {
  void DrawEntryChain() override {}
  void DrawBoard() override {}
  void UpdateEditMenuState() override {}
};

// The synthetic board with 25 trace points a net (nets dealt over the whole board), ratsnest
// connections and 20 x 6 component bodies.
layout::Board MakeBoard(int components, int nets) {
  bench::TBoardSpec spec;
  spec.components = components;
  spec.nets = nets;
  spec.tracePointsPerNet = 25;
  spec.connections = true;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  for (layout::TComponent& c : board.BoardComponents) {
    c.bodyWidth = 20.0;
    c.bodyHeight = 6.0;
    c.refDes = "R" + std::to_string(c.id);
    layout::ComputeComponentExtents(c);
  }
  return board;
}

// The editor over a board in a full-HD view at the zoom that shows all of the synthetic board;
// the pointer reaches it as the drawing area's moves do, in pixels.
struct Scene {
  explicit Scene(layout::Board& b)
      : board(b), image(kWidth, kHeight, QImage::Format_RGB32), canvas(image),
        editor(board, view, host, hooks, hint), pixels(view.MainView) {
    layout::ViewCreate(view.MainView, &canvas, kWidth, kHeight);
    view.MainView.Scale = 0.4;  // the whole board
    view.MainView.OriginX = view.MainView.OriginY = 1320;
    view.Flags.StartingUp = false;
    editor.SettingsChanged();
    editor.CanvasChanged();
  }
  void MoveTo(layout::TDPoint at) { editor.MouseMove(pixels.PixelX(at.x), pixels.PixelY(at.y)); }

  layout::Board& board;
  QImage image;
  platform::QtCanvas canvas;
  layout::TMainViewState view;
  StatusHost host;
  NoHooks hooks;
  layout::TStatusHint hint;
  layout::TEditor editor;
  const layout::TBoardViewMapping pixels;
};

// Two points the pointer moves between, so that every move forgets one hover and finds the
// next: 0 over a pad of the last component and empty board, 1 over the first pad and a trace,
// 2 over empty board twice (the longest walk: every array, nothing found).
void BM_PointerMove(benchmark::State& state) {
  layout::Board board = MakeBoard(2000, 800);
  Scene scene(board);
  StatusHost& host = scene.host;

  const layout::TComponent& first = board.BoardComponents.front();
  const layout::TComponent& last = board.BoardComponents.back();
  const layout::TNLine& chain = board.BoardNets.front().chains.front();
  const layout::TDPoint pad0{layout::PadX(first, 1), layout::PadY(first, 1)};
  const layout::TDPoint padN{layout::PadX(last, 1), layout::PadY(last, 1)};
  const layout::TDPoint trace{(chain.points[0].x + chain.points[1].x) / 2,
                              (chain.points[0].y + chain.points[1].y) / 2};
  const layout::TDPoint empty{-500.0, -500.0};
  layout::TDPoint a = padN, b = empty;
  if (state.range(0) == 1) a = pad0, b = trace;
  if (state.range(0) == 2) a = empty, b = {-600.0, -600.0};
  bool flip = false;
  for (auto _ : state) {
    scene.MoveTo(flip ? a : b);
    flip = !flip;
    benchmark::DoNotOptimize(host.panel.data());
  }
}
BENCHMARK(BM_PointerMove)->ArgName("case")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One component of a board of the argument's components (0.4 nets per component, each dealt
// over the whole board, 25 trace points a net) dragged back and forth by one pixel: the move of
// the component, the ratsnest ends, and the traces that follow its pads.
void BM_PointerDragComponent(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  layout::Board board = MakeBoard(components, components * 2 / 5);
  Scene scene(board);
  // The drag is the editor's tool; the moves reach it through the editor's mouse move.
  layout::TComponent& dragged = board.BoardComponents[board.BoardComponents.size() / 2];
  dragged.selected = true;
  scene.editor.BeginMove({dragged.x, dragged.y});
  const layout::TDPoint from{dragged.x, dragged.y};
  const layout::TDPoint to{dragged.x, dragged.y + 1.0 / scene.view.MainView.Scale};
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    scene.MoveTo(flip ? to : from);
    benchmark::DoNotOptimize(dragged.y);
  }
}
BENCHMARK(BM_PointerDragComponent)
    ->ArgName("components")
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
