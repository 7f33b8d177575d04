// The component search over many libraries, as the schematic program's search window runs it:
// every file read whole, every component judged by its first part, the finds copied whole.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/library_files.h"
#include "common/complib.h"
#include "common/componentsearch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLibraries = 20;
constexpr int kComponentsPerLibrary = 500;

// A component of one to four sections of a dozen pins with a box, like a logic package.
common::TRecAr MakeComponent(int lib, int i) {
  const char* families[] = {"RES", "CAP", "K155LA", "74HC", "LM"};
  const char* patterns[] = {"0805", "SOIC-8", "DIP-14", "SOT-23", "TSSOP-20"};
  const char* prefixes[] = {"R", "C", "DD", "DD", "DA"};
  const int kind = (lib + i) % 5;
  common::TRecAr parts(static_cast<std::size_t>(1 + i % 4));
  for (std::size_t s = 0; s < parts.size(); ++s) {
    common::TERecord& r = parts[s];
    r.present = true;
    r.componentName = std::string(families[kind]) + std::to_string(i) + "_" + std::to_string(lib);
    r.prefix = prefixes[kind];
    r.value = std::to_string(i % 100) + "k";
    r.partName = "S" + std::to_string(s);
    r.pattern.name = patterns[kind];
    r.pins.resize(12);
    for (std::size_t k = 0; k < r.pins.size(); ++k) {
      r.pins[k].used = true;
      r.pins[k].y = 10.0 * static_cast<double>(k);
      r.pins[k].length = 10.0;
      r.pins[k].number = std::to_string(k + 1);
      r.pins[k].name = "P" + std::to_string(k);
    }
    r.shapes.resize(2);
    r.shapes[0].used = true;
    r.shapes[0].kind = 2;
    r.shapes[0].points = {{0.0, 0.0}, {20.0, 120.0}};
    r.shapes[1].used = true;
    r.shapes[1].kind = 10;
    r.shapes[1].text = "&";
  }
  return parts;
}

const bench::LibraryFiles& Files() {
  static const bench::LibraryFiles libs(
      "vq_component_search_bench_", kLibraries, [](int l, const fs::path& dir) {
        common::TELibrary lib;
        common::InitELibrary(lib);
        lib.name = "Library " + std::to_string(l);
        for (int i = 0; i < kComponentsPerLibrary; ++i)
          lib.components.push_back(MakeComponent(l, i));
        const fs::path path = dir / ("lib" + std::to_string(l) + ".eli");
        common::WriteComponentLibrary(lib, path);
        return path;
      });
  return libs;
}

void Search(benchmark::State& state, const common::TComponentQuery& q) {
  const std::vector<std::string>& paths = Files().paths;
  common::TComponentSearch results;
  // The window lets its events run after every component; an empty step stands for that here.
  int steps = 0;
  for (auto _ : state) {
    common::SearchComponentLibraries(results, paths, q, [&steps] { ++steps; });
    benchmark::DoNotOptimize(results.found.components.size());
  }
  state.counters["found"] = static_cast<double>(results.found.components.size());
  state.counters["components"] = kLibraries * kComponentsPerLibrary;
}

void BM_SearchByName(benchmark::State& state) { Search(state, {"res1", "", "", ""}); }
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);

// Every field typed: the four tests on every component, few finds.
void BM_SearchAllFields(benchmark::State& state) { Search(state, {"hc", "dd", "1", "sot"}); }
BENCHMARK(BM_SearchAllFields)->Unit(benchmark::kMillisecond);

// A name part that every component has: the cost of copying all of them into the results.
void BM_SearchEverything(benchmark::State& state) { Search(state, {"_", "", "", ""}); }
BENCHMARK(BM_SearchEverything)->Unit(benchmark::kMillisecond);

}  // namespace
