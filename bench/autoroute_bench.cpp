// A whole autorouter run. "User": what a user starts from the Trace menu of a freshly started
// program: its settings (FreshProgramRouteSettings, which the shell's tests hold equal to the
// factory defaults as the run reads them: two optimisation passes, three correction cycles,
// the automatic correction step) and its own random source (ProgramRandom, the C library's
// generator), seeded 1, 2 and 3 in turn (a fresh program draws the sequence of seed 1). Boards:
// the two fixture boards of an independent writer, and boards of the generator whose nets
// reach across several components as the fixtures' do (vias, 30-36 mm of copper a
// connection), of 300 and 2,000 components; "UserWalled" adds pads no trace can reach, so that
// what unroutable connections cost shows.
//
// "Easy": the easier run kept beside it for comparison with earlier figures: one optimisation
// pass, one correction cycle, a linear congruential source whose first value is below 0.5 (the
// first sweep runs forward), and boards whose nets are blocks of neighbouring pads (short
// connections, hardly a via).
//
// Counters: "completion", routed connections over all connections, the figure a user compares
// first; "vias"; "mm_per_connection", the copper length per routed connection;
// "ratsnest_mm_per_connection", the straight length of the connections before routing;
// "min_gap_ratio", the smallest copper gap of the routed board against the router's clearance
// (1 or more: none closer); "rule_errors", what the board's own check finds with its default
// rules; "cpu_s", the run's processor time; "searches", the wave searches it made, "expanded"
// the cells they expanded. A run whose board fails its own check is reported as an error, with
// the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/board_gen.h"
#include "layout/board/boardfile.h"
#include "layout/board/connectivity.h"
#include "layout/board/container.h"
#include "layout/board/islands.h"
#include "layout/route/autoroute.h"
#include "layout/route/drc.h"

namespace {

constexpr double kMmPerUnit = 1.0 / 3.0;

layout::Board MakeBoard(int nets, int components = -1, int pads = 7, int walled = 0) {
  bench::TBoardSpec spec;
  // About 3.5 pins a net: seven pads a component, two components per four nets.
  spec.components = components < 0 ? nets / 2 : components;
  spec.padsPerComponent = pads;
  spec.nets = nets;
  spec.localNets = true;
  spec.layers = 2;
  spec.pitch = 40.0;
  spec.connections = true;
  spec.seed = 7;
  spec.walledPads = walled;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 15.0);  // 5 mm
  return board;
}

// A board like the fixtures: two-pad and three-pad parts 6.7 mm apart (the fixtures' grid),
// nets of two to five pads over components up to three places apart.
layout::Board FixtureLikeBoard(int components, std::uint32_t seed, int walled = 0) {
  bench::TBoardSpec spec;
  spec.components = components;
  spec.padsPerComponent = 3;
  spec.nets = components * 533 / 300;
  spec.netReach = 3;
  spec.layers = 2;
  spec.pitch = 20.0;
  spec.jitter = 2.0;
  spec.connections = true;
  spec.seed = seed;
  spec.walledPads = walled;
  layout::Board board = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(board, 15.0);  // 5 mm
  return board;
}

layout::Board BoardFile(const std::filesystem::path& path) {
  layout::TBoard bundle;
  layout::BoardFileSide side;
  layout::Board board;
  if (layout::ReadBoardFile(bundle, side, path).status != layout::BoardReadStatus::Ok)
    return board;
  layout::LoadBoardIntoModel(board, bundle, layout::MergeContext{});
  return board;
}

layout::Board FixtureBoard(const char* name) {
  return BoardFile(std::filesystem::path(VQ_SOURCE_DIR) / "tests/layout/route/data" / name);
}

// Connections still to make: pads less islands, over every net.
int OpenConnections(layout::Board& board) {
  int open = 0;
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    if (!board.BoardNets[n].alive) continue;
    const auto islands = layout::BuildNetIslands(board, static_cast<int>(n)).size();
    if (islands > 1) open += static_cast<int>(islands) - 1;
  }
  return open;
}

// Straight length of the connections still to make (units).
double RatsnestLength(const layout::Board& board) {
  double length = 0.0;
  for (const layout::TConnection& c : board.BoardConnections)
    if (c.alive) length += std::hypot(c.x2 - c.x1, c.y2 - c.y1);
  return length;
}

layout::TDrcRules GeneratedRules() {
  layout::TDrcRules rules;
  rules.mindrill = 0.8;
  return rules;
}

struct Figures {
  double vias = 0.0;
  double copper = 0.0;  // units
  double minGap = layout::kFarDistance;
  std::size_t ruleErrors = 0;
};

Figures Measure(const layout::Board& board, double clearance, const layout::TDrcRules& rules) {
  Figures f;
  for (const layout::TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (const layout::TNLine& chain : net.chains)
      for (std::size_t i = 1; i < chain.points.size(); ++i)
        if (chain.points[i].display == 0)
          f.copper += std::hypot(chain.points[i].x - chain.points[i - 1].x,
                                 chain.points[i].y - chain.points[i - 1].y);
  }
  layout::TShapeModel model;
  layout::BuildShapeObjects(model, board, 3.048);
  for (const layout::TShapeObject& s : model.ShapeObjects) f.vias += s.OwnerKind == layout::soVia;
  f.ruleErrors = layout::CheckDesignRules(board, rules).size();
  // Every copper gap the router made against its own clearance; the pads' places are the
  // board's, not the router's.
  layout::TDrcRules atClearance;
  atClearance.tracktotrack = atClearance.tracktopad = atClearance.tracktovia = clearance;
  atClearance.padtovia = atClearance.viatovia = clearance;
  atClearance.padtopad = atClearance.boardgap = layout::kDrcNever;
  atClearance.mintrack = atClearance.mindrill = 0.0;
  for (const layout::TDrcError& e : layout::CheckDesignRules(board, atClearance)) {
    f.minGap = std::min(f.minGap, e.value);
  }
  return f;
}

enum class TPath { User, Easy };

// rules: the board's own; the synthetic boards' pads have holes of 0.8.
void Route(benchmark::State& state, const layout::Board& start, TPath path, std::uint32_t seed,
           const layout::TDrcRules& rules = GeneratedRules()) {
  layout::TAutoRouteSettings settings;
  layout::TAutoRouteHooks hooks;
  std::uint32_t lcg = seed;
  if (path == TPath::User) {
    settings = layout::FreshProgramRouteSettings();
    hooks.Random = layout::ProgramRandom;
  } else {
    settings.kselect = 1;
    settings.koptimize = 1;
    settings.kpcorrect = 1;
    hooks.Random = [&lcg] {
      lcg = lcg * 1664525u + 1013904223u;
      return static_cast<double>(lcg >> 8) / 16777216.0;
    };
  }
  layout::Board counted = start;
  const int all = OpenConnections(counted);
  const double ratsnest = RatsnestLength(start);
  double completion = 0.0;
  layout::Board board;
  int open = 0;
  double seconds = 0.0, cpuSeconds = 0.0, searches = 0.0, expanded = 0.0;
  // Processor time per phase, split where the progress window's caption changes: routing
  // sweeps, optimisation passes, correction cycles (with the tidying after them).
  double phaseSeconds[3] = {0.0, 0.0, 0.0};
  int phase = -1;
  std::clock_t phaseStart = 0;
  hooks.SetRoutePhase = [&](int message, int) {
    const std::clock_t now = std::clock();
    if (phase >= 0) phaseSeconds[phase] += static_cast<double>(now - phaseStart) / CLOCKS_PER_SEC;
    phase = message == layout::kMsgCreateTraces ? 0 : message == layout::kMsgOptimise ? 1 : 2;
    phaseStart = now;
  };
  for (auto _ : state) {
    state.PauseTiming();
    board = start;
    layout::TConnectivityContext connectivity;
    std::srand(seed);
    lcg = seed;
    phase = -1;
    for (double& p : phaseSeconds) p = 0.0;
    state.ResumeTiming();
    const auto started = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    const layout::TAutoRouteResult run = layout::AutoRoute(board, settings, hooks, connectivity);
    searches = static_cast<double>(run.searches);
    expanded = static_cast<double>(run.expanded);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::clock_t end = std::clock();
    cpuSeconds = static_cast<double>(end - cpu) / CLOCKS_PER_SEC;
    if (phase >= 0) phaseSeconds[phase] += static_cast<double>(end - phaseStart) / CLOCKS_PER_SEC;
    state.PauseTiming();
    // Connectivity has been rebuilt: count the open connections of the nets as they now are.
    open = OpenConnections(board);
    completion = all > 0 ? 1.0 - static_cast<double>(open) / all : 1.0;
    state.ResumeTiming();
  }
  const Figures f = Measure(board, settings.spacesize, rules);
  const int routed = all - open;
  state.counters["completion"] = completion;
  state.counters["connections"] = all;
  state.counters["nets"] = static_cast<double>(start.BoardNets.size());
  state.counters["vias"] = f.vias;
  state.counters["mm_per_connection"] = routed > 0 ? f.copper * kMmPerUnit / routed : 0.0;
  state.counters["ratsnest_mm_per_connection"] =
      start.BoardConnections.empty() ? 0.0
                                     : ratsnest * kMmPerUnit / static_cast<double>(start.BoardConnections.size());
  state.counters["min_gap_ratio"] = f.minGap >= layout::kFarDistance ? 1.0 : f.minGap / settings.spacesize;
  state.counters["rule_errors"] = static_cast<double>(f.ruleErrors);
  state.counters["cpu_s"] = cpuSeconds;
  state.counters["searches"] = searches;
  state.counters["expanded"] = expanded;
  state.counters["sweep_s"] = phaseSeconds[0];
  state.counters["optimise_s"] = phaseSeconds[1];
  state.counters["correct_s"] = phaseSeconds[2];
  if (f.ruleErrors != 0) {
    std::ostringstream text;
    text << f.ruleErrors << " rule errors after routing (" << seconds << " s, " << cpuSeconds
         << " s CPU, completion "
         << completion << " of " << all << ", " << f.vias << " vias, "
         << (routed > 0 ? f.copper * kMmPerUnit / routed : 0.0)
         << " mm per connection, smallest gap " << f.minGap / settings.spacesize
         << " of the clearance)";
    state.SkipWithError(text.str().c_str());
  }
}

// ---------------------------------------------------------------------------------------------
// The user's path

void BM_UserFixture(benchmark::State& state, const char* name) {
  const layout::Board board = FixtureBoard(name);
  if (board.BoardComponents.empty()) {
    state.SkipWithError("fixture board not read");
    for (auto _ : state) {
    }
    return;
  }
  Route(state, board, TPath::User, static_cast<std::uint32_t>(state.range(0)), layout::TDrcRules{});
}
BENCHMARK_CAPTURE(BM_UserFixture, mid300, "mid300.tvq")
    ->ArgName("seed")->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserFixture, m320, "m320.tvq")
    ->ArgName("seed")->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserFixture, m240, "m240.tvq")
    ->ArgName("seed")->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

// A routed board of an independent writer, every trace removed first: the board file named by
// VQ_UNROUTED_BOARD (the 2,000-component board the peer autorouter is compared on, see
// bench/peer_route.sh); skipped when it is not set.
void BM_UserStripped(benchmark::State& state) {
  const char* file = std::getenv("VQ_UNROUTED_BOARD");
  layout::Board board;
  if (file != nullptr) board = BoardFile(file);
  if (board.BoardComponents.empty()) {
    state.SkipWithError("VQ_UNROUTED_BOARD names no board file");
    for (auto _ : state) {
    }
    return;
  }
  for (layout::TNet& n : board.BoardNets) n.chains.clear();
  layout::TConnectivityContext connectivity;
  layout::BuildRatsnest(board, connectivity);
  Route(state, board, TPath::User, static_cast<std::uint32_t>(state.range(0)), layout::TDrcRules{});
}
BENCHMARK(BM_UserStripped)->ArgName("seed")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Board and random source take the same seed.
void BM_UserBoard(benchmark::State& state) {
  const auto seed = static_cast<std::uint32_t>(state.range(1));
  Route(state, FixtureLikeBoard(static_cast<int>(state.range(0)), seed), TPath::User, seed);
}
BENCHMARK(BM_UserBoard)
    ->ArgNames({"components", "seed"})
    ->ArgsProduct({{300, 2000}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One pad in a hundred walled in by a barrier ring: connections no search can make.
void BM_UserWalled(benchmark::State& state) {
  const auto seed = static_cast<std::uint32_t>(state.range(1));
  const int components = static_cast<int>(state.range(0));
  Route(state, FixtureLikeBoard(components, seed, components / 100), TPath::User, seed);
}
BENCHMARK(BM_UserWalled)
    ->ArgNames({"components", "seed"})
    ->Args({300, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---------------------------------------------------------------------------------------------
// The easier run

void BM_EasyAutoRoute(benchmark::State& state) {
  Route(state, MakeBoard(static_cast<int>(state.range(0))), TPath::Easy, 1);
}
BENCHMARK(BM_EasyAutoRoute)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EasyAutoRouteBoard(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  Route(state, MakeBoard(components * 33 / 40, components, 3), TPath::Easy, 1);
}
BENCHMARK(BM_EasyAutoRouteBoard)
    ->ArgName("components")
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_EasyAutoRouteWalled(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  Route(state, MakeBoard(components * 33 / 40, components, 3, components / 100), TPath::Easy, 1);
}
BENCHMARK(BM_EasyAutoRouteWalled)
    ->ArgName("components")
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_EasyAutoRouteFixture(benchmark::State& state, const char* name) {
  const layout::Board board = FixtureBoard(name);
  if (board.BoardComponents.empty()) {
    state.SkipWithError("fixture board not read");
    for (auto _ : state) {
    }
    return;
  }
  Route(state, board, TPath::Easy, 1, layout::TDrcRules{});
}
BENCHMARK_CAPTURE(BM_EasyAutoRouteFixture, mid300, "mid300.tvq")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_EasyAutoRouteFixture, m320, "m320.tvq")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The user's path under a pour: the boards of BM_UserFixture and BM_UserBoard with ground
// poured over the whole board before the run, as users often do: a pour on the bottom layer
// ("poured_layers" 1) or on both layers (2), joined to the net of most pads, at the new-pour
// window's clearance and minimum region and the default line width. The run routes as if
// nothing were poured and pours the pours again around the new traces; a short through a pour
// is a rule error. "fill_s": the processor time of pouring the pours once on the unrouted
// board, about what the run spends pouring them again.

layout::Board UnderGround(layout::Board board, int layers, double& fillSeconds) {
  const int ground = bench::LargestNet(board);
  const std::clock_t cpu = std::clock();
  if (layers > 1) bench::AddBoardPour(board, 0, ground);
  bench::AddBoardPour(board, static_cast<int>(board.BoardLayers.size()) - 1, ground);
  fillSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  return board;
}

void BM_UserPourFixture(benchmark::State& state, const char* name) {
  double fill = 0.0;
  const layout::Board board =
      UnderGround(FixtureBoard(name), static_cast<int>(state.range(1)), fill);
  if (board.BoardComponents.empty()) {
    state.SkipWithError("fixture board not read");
    for (auto _ : state) {
    }
    return;
  }
  Route(state, board, TPath::User, static_cast<std::uint32_t>(state.range(0)),
        layout::TDrcRules{});
  state.counters["fill_s"] = fill;
}
BENCHMARK_CAPTURE(BM_UserPourFixture, mid300, "mid300.tvq")
    ->ArgNames({"seed", "poured_layers"})
    ->ArgsProduct({{1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPourFixture, m320, "m320.tvq")
    ->ArgNames({"seed", "poured_layers"})
    ->ArgsProduct({{1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_UserPourBoard(benchmark::State& state) {
  const auto seed = static_cast<std::uint32_t>(state.range(1));
  double fill = 0.0;
  const layout::Board board = UnderGround(
      FixtureLikeBoard(static_cast<int>(state.range(0)), seed), static_cast<int>(state.range(2)),
      fill);
  Route(state, board, TPath::User, seed);
  state.counters["fill_s"] = fill;
}
BENCHMARK(BM_UserPourBoard)
    ->ArgNames({"components", "seed", "poured_layers"})
    ->ArgsProduct({{300, 2000}, {1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
