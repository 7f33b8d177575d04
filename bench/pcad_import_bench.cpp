// Importing a P-CAD ASCII library runs inside one menu command of each library editor. The file
// is a generated one of about 5 MB: 2,000 patterns of 12 pads and a four-line outline, 1,000
// symbols of 8 pins with a text, and 1,000 component definitions, each on one symbol and one
// pattern with its pin-to-pad map.
#include <benchmark/benchmark.h>

#include <string>

#include "common/patternlib.h"
#include "patterns/model/pcad_import.h"
#include "symbols/model/pcad_import.h"

namespace {

// Builds the library text in one pass: a pad style, then patterns, symbols and components. Each
// definition is named by its loop index, and later ones refer to earlier ones by these names, so a
// change to a name or a loop bound must be carried through to the references.
std::string GenerateLia() {
  // The parenthesis of the library opened here stays open over all definitions and is closed just
  // before the return.
  std::string s = "ACCEL_ASCII \"bench.lia\"\n\n(library \"Bench\"\n";
  s += "  (padStyleDef \"P60\"\n    (holeDiam 32)\n    (isHolePlated True)\n"
       "    (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 60) (shapeHeight 60))\n"
       "    (padShape (layerNumRef 2) (padShapeType Ellipse) (shapeWidth 60) (shapeHeight 60))\n"
       "  )\n";
  for (int p = 0; p < 2000; ++p) {
    const std::string n = std::to_string(p);
    s += "  (patternDefExtended \"PAT" + n + "\"\n    (originalName \"PAT" + n + "\")\n"
         "    (patternGraphicsDef\n      (patternGraphicsNameRef \"Primary\")\n      (multiLayer\n";
    for (int k = 1; k <= 12; ++k) {
      // Two rows of six pads, 100 apart: pad 6 lies at (500, 0), pad 7 at (0, 300) and pad 8 at
      // (100, 300).
      const std::string x = std::to_string((k - 1) % 6 * 100), y = k <= 6 ? "0" : "300";
      s += "        (pad (padNum " + std::to_string(k) + ") (padStyleRef \"P60\") (pt " + x + " " +
           y + ") (rotation 0.0) (defaultPinDes \"" + std::to_string(k) + "\"))\n";
    }
    s += "      )\n      (layerContents (layerNumRef 6)\n"
         "        (line (pt -50 50) (pt 550 50) (width 10))\n"
         "        (line (pt 550 50) (pt 550 250) (width 10))\n"
         "        (line (pt 550 250) (pt -50 250) (width 10))\n"
         "        (arc (pt 250 150) (radius 40) (startAngle 0.0) (sweepAngle 180.0) (width 10))\n"
         "      )\n    )\n  )\n";
  }
  for (int c = 0; c < 1000; ++c) {
    const std::string n = std::to_string(c);
    s += "  (symbolDef \"SYM" + n + "\"\n    (originalName \"SYM" + n + "\")\n";
    for (int k = 1; k <= 8; ++k) {
      // Four pins a side: pins 1 to 4 at x 0 and pins 5 to 8 at x 600, both with y running from 0
      // to 300.
      const std::string y = std::to_string((k - 1) % 4 * 100);
      s += "    (pin (pinNum " + std::to_string(k) + ") (pt " + (k <= 4 ? "0" : "600") + " " + y +
           ") (rotation " + (k <= 4 ? "180.0" : "0.0") +
           ") (pinLength 200) (pinDisplay (dispPinName true)) (insideEdgeStyle None))\n";
    }
    s += "    (line (pt 0 -50) (pt 600 -50) (width 10))\n"
         "    (text (pt 300 400) \"DD\" (textStyleRef \"(Default)\") (justify Center) "
         "(extent 40 80))\n  )\n";
  }
  for (int c = 0; c < 1000; ++c) {
    const std::string n = std::to_string(c);
    // The definition's own name carries the suffix _1, the original name does not: COMP7_1 against
    // COMP7.
    s += "  (compDef \"COMP" + n + "_1\"\n    (originalName \"COMP" + n + "\")\n"
         "    (compHeader (numPins 8) (numParts 1) (sourceLibrary \"Bench\") (refDesPrefix \"D\"))\n";
    for (int k = 1; k <= 8; ++k) {
      const std::string pin = std::to_string(k);
      s += "    (compPin \"" + pin + "\" (partNum 1) (symPinNum " + pin +
           ") (gateEq 0) (pinEq 0) (pinName \"IO" + pin + "\"))\n";
    }
    // Component c takes symbol c and pattern 2c, so the last one, 999, names PAT1998, still inside
    // the 2,000 patterns; the odd patterns are attached to no component.
    s += "    (attachedSymbol (partNum 1) (altType Normal) (symbolName \"SYM" + n + "\"))\n"
         "    (attachedPattern (patternNum 1) (patternName \"PAT" + std::to_string(c * 2) +
         "\")\n      (numPads 8)\n      (padPinMap";
    // Pad k goes to pin k for the first eight pads; pads 9 to 12 of the pattern stay out of the
    // map.
    for (int k = 1; k <= 8; ++k)
      s += " (padNum " + std::to_string(k) + ") (compPinRef \"" + std::to_string(k) + "\")";
    s += ")\n    )\n  )\n";
  }
  s += ")\n";
  return s;
}

// The text is built on the first call and kept, so both benchmarks import the same string.
const std::string& Text() {
  static const std::string text = GenerateLia();
  return text;
}

void BM_ImportComponents(benchmark::State& state) {
  for (auto _ : state) {
    // Each iteration fills a new, empty library, so the count below is that of a single import.
    symbols::TELibrary lib;
    const symbols::PcadImportResult r = symbols::ImportPcadText(lib, Text(), {});
    // The 1,000 is the bound of the component loop in GenerateLia; the two must change together.
    if (!r.ok || lib.components.size() != 1000) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(lib.components.data());
  }
  state.counters["MB"] = static_cast<double>(Text().size()) / 1e6;
}
BENCHMARK(BM_ImportComponents)->Unit(benchmark::kMillisecond);

void BM_ImportPatterns(benchmark::State& state) {
  for (auto _ : state) {
    common::TLibrary lib;
    const patterns::PcadPatternImportResult r = patterns::ImportPcadPatterns(lib, Text(), {});
    // Tied in the same way to the 2,000 of the pattern loop.
    if (!r.ok || lib.patterns.size() != 2000) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(lib.patterns.data());
  }
  // The size of the whole text in millions of bytes, symbols and components included, not a rate.
  state.counters["MB"] = static_cast<double>(Text().size()) / 1e6;
}
BENCHMARK(BM_ImportPatterns)->Unit(benchmark::kMillisecond);

}  // namespace
