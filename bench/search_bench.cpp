// The pattern search over many libraries: every file is read whole and every pattern judged, as
// the search window does it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/library_files.h"
#include "common/patternlib.h"
#include "common/patternsearch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLibraries = 20;
constexpr int kPatternsPerLibrary = 500;

// A pattern of a dual row of pads with a frame, sized like a typical SO or DIP package.
common::TComRecord MakePattern(int lib, int i) {
  common::TComRecord p;
  const char* families[] = {"SO", "DIP", "QFP", "SOT", "TSSOP"};
  // Even counts from 4 to 50, repeating after 24 patterns, so the pads always split into two equal
  // rows.
  const int pins = 4 + 2 * (i % 24);
  // Library and index make the name unique: library 0, pattern 3 becomes "SOT-10_0_3".
  p.name = std::string(families[(lib + i) % 5]) + "-" + std::to_string(pins) + "_" +
           std::to_string(lib) + "_" + std::to_string(i);
  p.kind = 1 + i % 7;
  p.count1 = pins;
  p.count2 = i % 5;
  p.spacing1 = 1.905 * (1 + i % 4);
  p.spacing2 = 3.81 * (1 + i % 3);
  p.bodyWidth = 20;
  p.bodyHeight = 10;
  p.flags = {i % 2 == 0, false, i % 3 == 0, false};
  // Pads are filled from index 1, so pad n sits at index n; the first and last entries keep their
  // defaults. Shapes below follow the same scheme.
  p.pads.resize(static_cast<std::size_t>(pins) + 2);
  for (int n = 1; n <= pins; ++n) {
    common::TContact& pad = p.pads[static_cast<std::size_t>(n)];
    pad.number = n;
    // With 8 pins, pads 1 to 4 run along y = 0 and pads 5 to 8 repeat the same x positions at y =
    // spacing2.
    pad.x = (n - 1) % (pins / 2) * p.spacing1;
    pad.y = n <= pins / 2 ? 0 : p.spacing2;
    pad.width = 1.5;
    pad.height = 2.5;
    pad.numberText = std::to_string(n);
  }
  p.shapes.resize(4);
  p.shapes[1].kind = common::skFrameRect;
  p.shapes[1].x2 = 1;
  p.shapes[1].y2 = 1;
  p.shapes[2].kind = common::skLine;
  p.shapes[2].x2 = 0.2;
  p.holes.resize(2);
  return p;
}

// The libraries are written on the first call and kept in a static, so all the searches share one
// set of files.
const bench::LibraryFiles& Files() {
  static const bench::LibraryFiles libs(
      "vq_search_bench_", kLibraries, [](int l, const fs::path& dir) {
        common::TLibrary lib;
        common::InitPatternLibrary(lib);
        lib.name = "Library " + std::to_string(l);
        for (int i = 0; i < kPatternsPerLibrary; ++i) lib.patterns.push_back(MakePattern(l, i));
        // The count is held apart from the vector and has to match the patterns just added.
        lib.count = kPatternsPerLibrary;
        const fs::path path = dir / ("lib" + std::to_string(l) + ".lib");
        common::WritePatternLibrary(lib, path);
        return path;
      });
  return libs;
}

// Fetches the paths before the timed loop, so writing the libraries isn't measured. The counters
// are set after it, from the last search; 20 libraries of 500 make 10,000 patterns.
void Search(benchmark::State& state, const common::TSearchFilters& filters) {
  const std::vector<std::string>& paths = Files().paths;
  common::TLibrary results;
  std::vector<common::TSearchSource> sources;
  for (auto _ : state) {
    common::SearchPatternLibraries(paths, filters, results, sources, {});
    benchmark::DoNotOptimize(results.count);
  }
  state.counters["found"] = results.count;
  state.counters["patterns"] = kLibraries * kPatternsPerLibrary;
}

void BM_SearchByName(benchmark::State& state) {
  common::TSearchFilters f;
  f.key = "so-1";
  Search(state, f);
}
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);

void BM_SearchByRanges(benchmark::State& state) {
  common::TSearchFilters f;
  // Of the pin counts MakePattern produces, 8, 10, 12, 14, 16 and 20 fall in this list.
  common::ParseRangeList(f.count1, "8-16;20", '.');
  common::ParseRangeList(f.size1, "0.635-1.27", '.');
  // Times 3, the limits become 1.905 and 3.81, the two smallest values that MakePattern gives
  // spacing1.
  common::ScaleRanges(f.size1, 3.0);
  f.kinds = common::KindRanges({false, true, true, false, false, true, false, false});
  f.fixed[0] = true;
  Search(state, f);
}
BENCHMARK(BM_SearchByRanges)->Unit(benchmark::kMillisecond);

// Everything passes: the cost of copying every pattern into the results.
void BM_SearchEverything(benchmark::State& state) { Search(state, {}); }
BENCHMARK(BM_SearchEverything)->Unit(benchmark::kMillisecond);

}  // namespace
