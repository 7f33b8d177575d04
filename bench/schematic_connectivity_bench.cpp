// The schematic's connectivity pass runs after every wire edit, so it has to stay within a few
// milliseconds on a large schematic. Argument 4 is a schematic of 20 sheets, 1,000 components
// and 3,000 wires; argument 1 is a quarter of it, to show how the time grows.
#include <benchmark/benchmark.h>

#include "bench/schematic_gen.h"
#include "rozararez/model/connectivity.h"

namespace {

bench::TSchematicSpec Spec(std::int64_t quarters) {
  bench::TSchematicSpec spec;
  spec.sheets = 5 * static_cast<int>(quarters);
  spec.components = 250 * static_cast<int>(quarters);
  spec.wires = 750 * static_cast<int>(quarters);
  return spec;
}

int Count(const rozararez::Schematic& doc, int& wires) {
  int nets = 0;
  wires = 0;
  for (const rozararez::TNet& n : doc.SchNets) {
    if (!n.used) continue;
    ++nets;
    wires += static_cast<int>(n.wires.size());
  }
  return nets;
}

// A settled schematic stays as it is through a pass, so the same one serves every iteration.
void BM_UpdateConnectivity(benchmark::State& state) {
  const bench::TSchematicSpec spec = Spec(state.range(0));
  rozararez::Schematic doc = bench::MakeSyntheticSchematic(spec);
  const rozararez::SchOptions opt;
  int wires = 0;
  const int nets = Count(doc, wires);
  if (wires != spec.wires) state.SkipWithError("the generated wires did not survive");
  for (auto _ : state) {
    rozararez::UpdateConnectivity(doc, opt);
    benchmark::DoNotOptimize(doc.SchNets.data());
  }
  int after = 0;
  if (Count(doc, after) != nets || after != wires) state.SkipWithError("the pass changed it");
  state.counters["components"] = static_cast<double>(doc.SchElements.size());
  state.counters["nets"] = nets;
  state.counters["wires"] = wires;
  int buses = 0;
  for (const rozararez::TBus& b : doc.SchBuses) buses += b.used ? 1 : 0;
  state.counters["buses"] = buses;
}
BENCHMARK(BM_UpdateConnectivity)->Arg(1)->Arg(4)->ArgName("quarters")->Unit(benchmark::kMicrosecond);

}  // namespace
