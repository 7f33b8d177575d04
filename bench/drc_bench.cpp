// The design-rule check runs from a menu item and after every autorouter run, and the user waits
// for it. The board: the synthetic board with the argument's number of components (4 pads each,
// 0.4 nets per component, as the board-file benchmark has it), two layers, inside an outline 10
// units clear of everything; at half, once and twice the 2,000-component board.
// "Pads": the nets unrouted. The cross grid keeps each shape's measuring to its neighbours, so
// the time should grow about in proportion to the board.
// "Routed": each net routed with 25 points over neighbouring pads, as a placed design has its
// nets. (With nets dealt over the whole board the chains cross everywhere and every crossing is
// a short: the errors alone then grow with the square of the board.)
// "Clean": one net per component (its four pads), routed with 25 points along its pad row, a
// drill limit below the pads' holes: a board the check passes without a single error, so that
// the time is the check's alone. "Errors": the same board with 3 short traces, each across a
// pad of another net, evenly spread: a few dozen errors whatever the board's size.
#include <benchmark/benchmark.h>

#include "bench/board_gen.h"
#include "layout/route/drc.h"

namespace {

layout::Board MakeBoard(int components, bool routed) {
  bench::TBoardSpec spec;
  spec.components = components;
  spec.padsPerComponent = 4;
  spec.nets = components * 2 / 5;
  spec.tracePointsPerNet = routed ? 25 : 0;
  spec.localNets = true;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 10.0);
  return board;
}

void Check(benchmark::State& state, bool routed) {
  const layout::Board board = MakeBoard(static_cast<int>(state.range(0)), routed);
  const layout::TDrcRules rules;
  std::size_t errors = 0;
  for (auto _ : state) {
    const layout::TDrcErrors e = layout::CheckDesignRules(board, rules);
    errors = e.size();
    benchmark::DoNotOptimize(errors);
  }
  layout::TShapeModel model;
  layout::BuildShapeObjects(model, board, rules.pboard);
  state.counters["shapes"] = static_cast<double>(model.ShapeCount());
  state.counters["errors"] = static_cast<double>(errors);
}
layout::Board MakeCleanBoard(int components, int faults) {
  bench::TBoardSpec spec;
  spec.components = components;
  spec.padsPerComponent = 4;
  spec.nets = components;
  spec.tracePointsPerNet = 25;
  spec.localNets = true;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  for (int k = 0; k < faults; ++k) {
    const std::size_t c = static_cast<std::size_t>(k) * board.BoardComponents.size() /
                          static_cast<std::size_t>(faults);
    const layout::TComponent& comp = board.BoardComponents[c];
    const double x = comp.x + comp.pads[2].x, y = comp.y + comp.pads[2].y;
    layout::TNet& other = board.BoardNets[(c + 1) % board.BoardNets.size()];
    layout::TNLine stray;
    for (const double dy : {-4.0, 4.0}) {
      layout::TTracePoint p;
      p.x = x;
      p.y = y + dy;
      p.width = 0.99;
      stray.points.push_back(p);
    }
    other.chains.push_back(stray);
  }
  bench::SurroundWithOutline(board, 10.0);
  return board;
}

// Times the check of a board made from the clean one, its drill limit below the pads' holes.
void CheckCleanRules(benchmark::State& state, const layout::Board& board) {
  layout::TDrcRules rules;
  rules.mindrill = 0.75;  // the synthetic pads' holes are 0.8
  std::size_t errors = 0;
  for (auto _ : state) {
    const layout::TDrcErrors e = layout::CheckDesignRules(board, rules);
    errors = e.size();
    benchmark::DoNotOptimize(errors);
  }
  state.counters["errors"] = static_cast<double>(errors);
}

void CheckClean(benchmark::State& state, int faults) {
  CheckCleanRules(state, MakeCleanBoard(static_cast<int>(state.range(0)), faults));
}

// "PolygonPads": the clean board with every pad an octagon of the same size, and three short thin
// traces of another net inside pads, evenly spread (they also come too near the pad row's own
// trace and are below the minimum width: about twenty errors whatever the board's size); every
// pad's inside is searched for traces.
layout::Board MakePolygonPadBoard(int components, int faults) {
  layout::Board board = MakeCleanBoard(components, 0);
  for (layout::TComponent& c : board.BoardComponents)
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k) {
      common::TContact& pad = c.pads[k];
      pad.shape = common::psPolygon;
      const double r = pad.width / 2;
      pad.polygon = {{r, r / 2},   {r / 2, r},   {-r / 2, r}, {-r, r / 2},
                     {-r, -r / 2}, {-r / 2, -r}, {r / 2, -r}, {r, -r / 2}};
    }
  for (int k = 0; k < faults; ++k) {
    const std::size_t c = static_cast<std::size_t>(k) * board.BoardComponents.size() /
                          static_cast<std::size_t>(faults);
    const layout::TComponent& comp = board.BoardComponents[c];
    const double x = comp.x + comp.pads[2].x, y = comp.y + comp.pads[2].y;
    layout::TNLine inside;
    for (const double dx : {-0.2, 0.2}) {
      layout::TTracePoint p;
      p.x = x + dx;
      p.y = y;
      p.width = 0.1;
      inside.points.push_back(p);
    }
    board.BoardNets[(c + 1) % board.BoardNets.size()].chains.push_back(inside);
  }
  return board;
}

void BM_DrcPolygonPads(benchmark::State& state) {
  CheckCleanRules(state, MakePolygonPadBoard(static_cast<int>(state.range(0)), 3));
}
BENCHMARK(BM_DrcPolygonPads)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_DrcPads(benchmark::State& state) { Check(state, false); }
void BM_DrcRouted(benchmark::State& state) { Check(state, true); }
BENCHMARK(BM_DrcPads)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrcRouted)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_DrcClean(benchmark::State& state) { CheckClean(state, 0); }
void BM_DrcFewErrors(benchmark::State& state) { CheckClean(state, 3); }
BENCHMARK(BM_DrcClean)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrcFewErrors)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
