#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/pcad_lia.h"
#include "symbols/model/component.h"
#include "symbols/model/pcad_import.h"
#include "tests/support/pcad_fixture.h"

namespace symbols {
namespace {

std::string Fixture(const char* name) { return vqtest::PcadFixture(name); }

std::vector<std::uint8_t> Bytes(const TELibrary& lib) {
  common::TFileBuffer buf;
  common::PutComponentLibrary(buf, lib);
  return buf.bytes;
}

const TRecAr* Find(const TELibrary& lib, const std::string& name) {
  for (const TRecAr& c : lib.components)
    if (!c.empty() && c[0].componentName == name) return &c;
  return nullptr;
}

TELibrary Imported(const PcadImportOptions& o = {}) {
  TELibrary lib;
  const PcadImportResult r = ImportPcadText(lib, Fixture("sample.lia"), o);
  EXPECT_TRUE(r.ok) << r.error;
  return lib;
}

TEST(PcadImport, ComponentsPartsAndBindings) {
  TELibrary lib;
  const PcadImportResult r = ImportPcadText(lib, Fixture("sample.lia"), {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(lib.name, "Sample");
  ASSERT_EQ(lib.components.size(), 4u);
  EXPECT_EQ(r.missingPatterns, (std::vector<std::string>{"DIP3", "SOT23"}))
      << "a second pattern of one component, and a pattern the file lacks, each once";
  EXPECT_EQ(MissingPatternsMessage(r.missingPatterns), "No Patterns:  DIP3 SOT23");

  const TRecAr& r3 = *Find(lib, "R3_1");
  ASSERT_EQ(r3.size(), 2u);
  const TERecord& part = r3[0];
  EXPECT_EQ(part.partName, "Part 1");
  EXPECT_EQ(part.partType, kPartNormal);
  ASSERT_EQ(part.pins.size(), 2u);
  const TECont& a = part.pins[0];
  EXPECT_EQ(a.name, "AB") << "a pair of tildes goes";
  EXPECT_EQ(a.number, "1");
  EXPECT_EQ(a.pinType, 1);
  EXPECT_TRUE(a.showName);
  EXPECT_FALSE(part.pins[1].showName);

  // The pattern: pads named after the pins, pad 3 (hole = width) a mounting hole of width + 2.
  const common::TComRecord& pat = part.pattern;
  EXPECT_EQ(pat.name, "DIP3");
  ASSERT_EQ(pat.pads.size(), 6u);
  EXPECT_EQ(pat.pads[1].numberText, "1");
  EXPECT_EQ(pat.pads[2].numberText, "2");
  EXPECT_EQ(a.padIndex, 1);
  EXPECT_EQ(part.pins[1].padIndex, 2);
  EXPECT_EQ(pat.pads[3].number, -1);
  ASSERT_EQ(pat.holes.size(), 3u);
  EXPECT_TRUE(pat.holes[1].live);
  EXPECT_NEAR(pat.holes[1].outerDiameter, 7.62 + 2.0, 1e-9);
  EXPECT_NEAR(pat.holes[1].holeDiameter, 7.62, 1e-9);
  ASSERT_EQ(pat.layers.size(), 2u);
  EXPECT_EQ(pat.layers[1].holeIndexes, std::vector<std::int32_t>{1});

  // The power part: the pin of part number 0, no longer bound to the pad that became a hole.
  const TERecord& power = r3[1];
  EXPECT_EQ(power.partName, "VCC & GND");
  EXPECT_EQ(power.partType, kPartPower);
  ASSERT_EQ(power.pins.size(), 1u);
  EXPECT_EQ(power.pins[0].name, "GND");
  EXPECT_EQ(power.pins[0].number, "3");
  EXPECT_EQ(power.pins[0].padIndex, -1) << "no pin stays bound to a dead pad";
  ASSERT_EQ(power.shapes.size(), 1u);
  EXPECT_EQ(power.shapes[0].kind, kShapeRectOutline);
}

TEST(PcadImport, SymbolShapesAndTexts) {
  const TELibrary lib = Imported();
  const TERecord& part = (*Find(lib, "R3_1"))[0];
  ASSERT_EQ(part.shapes.size(), 5u);
  EXPECT_EQ(part.shapes[0].kind, 1);
  EXPECT_EQ(part.shapes[1].kind, 6) << "a full circle becomes an ellipse";
  EXPECT_EQ(part.shapes[1].points.size(), 2u);
  EXPECT_NEAR(part.shapes[1].width, 0.762, 1e-9);
  EXPECT_EQ(part.shapes[2].kind, kShapePolyline) << "polygons are closed polylines";
  ASSERT_EQ(part.shapes[2].points.size(), 4u);
  EXPECT_EQ(part.shapes[2].points[3], part.shapes[2].points[0]);

  // "center" at rotation 90: anchor code 6, vertical.
  const TPShape& text = part.shapes[3];
  EXPECT_EQ(text.kind, kShapeText);
  EXPECT_EQ(text.text, "R (main)");
  EXPECT_EQ(text.rotation, 1);
  EXPECT_EQ(text.fontName, "Arial");
  EXPECT_EQ(text.textColor, 0x800000u);
  // Pin 1's point, where wires attach, is (0, 0) in the file; the part was centred since, and
  // the pin, of the file's default length 22.86, was shortened to 11.43 at that end.
  const TDPoint origin = PinEnd(part.pins[0]);
  ASSERT_EQ(text.points.size(), 2u);
  EXPECT_NEAR(text.points[0].x - origin.x, 22.86 + 11.43, 1e-9);
  EXPECT_NEAR(text.points[0].y - origin.y, -7.62 - 6.096, 1e-9);
  EXPECT_NEAR(text.points[1].x - origin.x, 22.86 + 11.43 + 3.048, 1e-9);
  EXPECT_NEAR(text.points[1].y - origin.y, -7.62, 1e-9);
  EXPECT_FALSE(part.shapes[4].used) << "a text of digits, blanks, commas and '-' is cleared";
}

TEST(PcadImport, TwoDefinitionsOnOnePatternAliasAndNoPattern) {
  const TELibrary lib = Imported();
  const TRecAr& b = *Find(lib, "R3B");
  ASSERT_EQ(b[0].pattern.name, "DIP3") << "a pattern serves every definition";
  EXPECT_EQ(b[0].pins[0].padIndex, 2);
  EXPECT_EQ(b[0].pattern.pads[2].numberText, "1");
  // Its own power part holds only its own pin: the template starts empty for every definition.
  ASSERT_EQ(b.size(), 2u);
  ASSERT_EQ(b[1].pins.size(), 1u);
  EXPECT_EQ(b[1].pins[0].name, "VDD");

  const TRecAr& nopat = *Find(lib, "NOPAT");
  EXPECT_EQ(nopat.size(), 1u) << "no power part without a pattern";
  EXPECT_LE(nopat[0].pattern.pads.size(), 2u);

  const TRecAr* alias = Find(lib, "R3ALIAS");
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->size(), 2u);
}

TEST(PcadImport, FiltersAndAppendTouchOnlyTheNewComponents) {
  PcadImportOptions with;
  with.keepWithPatterns = true;
  EXPECT_EQ(Imported(with).components.size(), 3u);
  PcadImportOptions without;
  without.keepWithoutPatterns = true;
  const TELibrary only = Imported(without);
  ASSERT_EQ(only.components.size(), 1u);
  EXPECT_EQ(only.components[0][0].componentName, "NOPAT");

  // An existing component with a long pin, a polygon and a numeric text: none is touched.
  TELibrary lib;
  lib.name = "Mine";
  TERecord part;
  part.present = true;
  part.componentName = "OLD";
  TECont pin;
  pin.used = true;
  pin.length = 30.0;
  part.pins = {pin, pin};
  TPShape poly;
  poly.used = true;
  poly.kind = kShapePolygon;
  poly.points = {{0, 0}, {1, 0}, {1, 1}};
  TPShape digits;
  digits.used = true;
  digits.kind = kShapeText;
  digits.text = "12";
  part.shapes = {poly, digits};
  lib.components.push_back({part});
  const TRecAr before = lib.components[0];
  PcadImportOptions append = with;
  append.append = true;
  const PcadImportResult r = ImportPcadText(lib, Fixture("sample.lia"), append);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(lib.components.size(), 4u);
  EXPECT_EQ(lib.components[0], before);
}

// A symbol of n pins where pins 1 and 2 coincide.
std::string DuplicatePins(int n) {
  std::string s = "(library \"D\" (symbolDef \"S\"\n";
  for (int i = 1; i <= n; ++i) {
    const int x = i == 2 ? 100 : i * 100;
    s += " (pin (pinNum " + std::to_string(i) + ") (pt " + std::to_string(x) + " 0))\n";
  }
  s += ")\n (compDef \"C\" (attachedSymbol (partNum 1) (altType Normal) (symbolName \"S\"))))\n";
  return s;
}

// Component U1 of one part whose pin 1 is bound to pad 1 of pattern "P1", which `pattern`
// defines (with its pad styles); the imported U1's first part.
const TERecord* ImportedU1(const std::string& pattern) {
  static TELibrary lib;
  lib = {};
  const std::string lia =
      "(library \"U\"\n" + pattern +
      "  (symbolDef \"S\" (pin (pinNum 1) (pt 0 0)) (line (pt 0 0) (pt 100 0)))\n"
      "  (compDef \"U1\" (compPin \"1\" (partNum 1) (symPinNum 1) (pinName \"A\"))\n"
      "    (attachedSymbol (partNum 1) (altType Normal) (symbolName \"S\"))\n"
      "    (attachedPattern (patternNum 1) (patternName \"P1\") (numPads 1)\n"
      "      (padPinMap (padNum 1) (compPinRef \"1\"))))\n"
      ")\n";
  const PcadImportResult r = ImportPcadText(lib, lia, {});
  EXPECT_TRUE(r.ok) << r.error;
  const TRecAr* u1 = Find(lib, "U1");
  return u1 == nullptr || u1->empty() ? nullptr : &(*u1)[0];
}

// The attached pattern's pad of a polygon style points the way the file draws it, as the same
// outline written as a polygon pad does (the file's Y points up, the editors' down).
TEST(PcadImport, APadOutlinePointsTheWayTheFileDrawsIt) {
  const TERecord* u1 = ImportedU1(
      "  (padStyleDef \"TRI\" (holeDiam 0)\n"
      "    (padShape (layerNumRef 1) (padShapeType Polygon)\n"
      "      (shapeOutline (pt -50 0) (pt 50 0) (pt 0 100))))\n"
      "  (patternDefExtended \"P1\" (patternGraphicsDef\n"
      "    (multiLayer (pad (padNum 1) (padStyleRef \"TRI\") (pt 0 0)))))\n");
  ASSERT_NE(u1, nullptr);
  ASSERT_GE(u1->pattern.pads.size(), 3u);
  const std::vector<common::TDPoint>& v = u1->pattern.pads[1].polygon;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[2].y - (v[0].y + v[1].y) / 2, -7.62, 1e-9) << "the apex is up";
}

// A pad with no hole stays a pad, with its pin bound to it, however little the file says of its
// size (here a style it does not define).
TEST(PcadImport, APadWithoutAHoleIsNoMountingHole) {
  const TERecord* u1 = ImportedU1(
      "  (patternDefExtended \"P1\" (patternGraphicsDef\n"
      "    (multiLayer (pad (padNum 1) (padStyleRef \"NOSUCH\") (pt 0 0)))))\n");
  ASSERT_NE(u1, nullptr);
  ASSERT_GE(u1->pattern.pads.size(), 3u);
  EXPECT_TRUE(common::IsLivePad(u1->pattern.pads, 1));
  for (const common::TComHole& h : u1->pattern.holes) EXPECT_FALSE(h.live);
  ASSERT_FALSE(u1->pins.empty());
  EXPECT_EQ(u1->pins[0].padIndex, 1);
}

TEST(PcadImport, DuplicatePinsGoBelowSeventyPinsOnly) {
  struct Case {
    int pins;
    bool secondKept;
  };
  for (const Case c : {Case{3, false}, Case{69, false}, Case{70, true}}) {
    TELibrary lib;
    const PcadImportResult r = ImportPcadText(lib, DuplicatePins(c.pins), {});
    ASSERT_TRUE(r.ok) << r.error;
    const TERecord& part = lib.components.at(0).at(0);
    ASSERT_EQ(part.pins.size(), static_cast<std::size_t>(c.pins));
    EXPECT_TRUE(part.pins[0].used);
    EXPECT_EQ(part.pins[1].used, c.secondKept) << c.pins;
  }
}

TEST(PcadImport, SymbolsAreFoundExactlyFirst) {
  TELibrary lib;
  const PcadImportResult r = ImportPcadText(
      lib,
      "(library \"L\" (symbolDef \"RESX\" (pin (pinNum 1) (pt 0 0)) (pin (pinNum 2) (pt 100 0)))\n"
      " (symbolDef \"RES\" (pin (pinNum 1) (pt 0 0)))\n"
      " (compDef \"C\" (attachedSymbol (partNum 1) (altType Normal) (symbolName \"RES\"))))\n",
      {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(lib.components.at(0).at(0).pins.size(), 1u);
}

TEST(PcadImport, DamagedFilesLeaveTheLibraryByteForByte) {
  TELibrary lib = Imported();
  lib.name = "Kept";
  const std::vector<std::uint8_t> before = Bytes(lib);
  const std::string text = Fixture("sample.lia");

  auto refused = [&](const std::string& damaged, int line, bool append) {
    PcadImportOptions o;
    o.append = append;
    const PcadImportResult r = ImportPcadText(lib, damaged, o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("Строка " + std::to_string(line) + ": ", 0), 0u) << r.error;
    EXPECT_EQ(Bytes(lib), before);
  };
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') ends.push_back(i + 1);
  const std::size_t libraryAt = text.find("(library");
  for (std::size_t k = 1; k < ends.size(); ++k)
    if (ends[k - 1] > libraryAt) refused(text.substr(0, ends[k - 1]), static_cast<int>(k), k % 2);

  auto lineOf = [&](const std::string& what) {
    const std::size_t at = text.find(what);
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
  };
  const int lines = static_cast<int>(ends.size());
  std::string stray = text;
  stray.insert(text.find("  (symbolDef"), ")\n");  // the library closes early: its ")" is stray
  refused(stray, lines + 1, false);
  std::string quote = text;
  quote.insert(text.rfind(")\n"), "  (note \"unterminated)\n");
  refused(quote, lines, true);
  std::string unknownUnit = text;
  unknownUnit.replace(text.find("(holeDiam 32)"), 13, "(holeDiam 32mi)");
  refused(unknownUnit, lineOf("(holeDiam 32)"), false);
  // A file that is read whole but defines no component.
  for (const bool append : {false, true}) {
    PcadImportOptions o;
    o.append = append;
    for (const char* nothing : {"nothing_accel.lia", "nothing_designspark.lia", "units_accel.lia"}) {
      std::string t = Fixture(nothing);
      if (const std::size_t at = t.find("(compDef"); at != std::string::npos)
        t.erase(at, t.rfind(")") - at);  // only the definitions of symbols and patterns stay
      const PcadImportResult r = ImportPcadText(lib, t, o);
      EXPECT_FALSE(r.ok) << nothing;
      EXPECT_EQ(r.error, common::kLiaNoComponents);
      EXPECT_TRUE(r.missingPatterns.empty());
      EXPECT_EQ(Bytes(lib), before);
    }
  }
}

// The rules of today's vendor libraries, each written in both dialects: the component comes with
// its pattern at the right size, its pads named as the vendor named them and its pins bound.
TEST(PcadImport, VendorLibrariesInBothDialects) {
  struct Binding {
    const char* pin;
    std::int32_t pad;  // the slot the pin is bound to and that carries the pin's number
  };
  struct Case {
    const char* fixture;
    const char* component;
    std::vector<Binding> bindings;
    std::vector<const char*> padNames;  // slots 1..N
    double pinSpan;                     // X from the first pin's point to the last's
    double padSpan;                     // X from slot 1 to the last slot
  };
  const Case cases[] = {
      // Pads and graphics right in the pattern, which is found by its original name.
      {"patterndef", "C2", {{"A", 1}, {"K", 2}}, {"A", "K"}, 22.86, 22.86},
      // Bare numbers in the file's unit, units written apart or glued.
      {"units", "UA", {{"1", 1}, {"2", 2}}, {"1", "2"}, 45.72, 45.72},
      // Named by the map's pad numbers, not by the order of the map; a pad outside the map by
      // its defaultPinDes.
      {"padnames", "Q", {{"1", 3}, {"2", 4}, {"3", 1}, {"4", 2}}, {"3", "4", "1", "2", "EP"}, 22.86,
       3.81},
  };
  for (const Case& c : cases) {
    for (const char* dialect : {"_accel.lia", "_designspark.lia"}) {
      const std::string name = std::string(c.fixture) + dialect;
      SCOPED_TRACE(name);
      TELibrary lib;
      const PcadImportResult r = ImportPcadText(lib, Fixture(name.c_str()), {});
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_TRUE(r.missingPatterns.empty());
      const TRecAr* comp = Find(lib, c.component);
      ASSERT_NE(comp, nullptr);
      const TERecord& part = (*comp)[0];
      const common::TComRecord& pattern = part.pattern;
      ASSERT_EQ(pattern.pads.size(), c.padNames.size() + 2);
      for (std::size_t k = 0; k < c.padNames.size(); ++k)
        EXPECT_EQ(pattern.pads[k + 1].numberText, c.padNames[k]) << "slot " << k + 1;
      for (const Binding& b : c.bindings) {
        const auto pin = std::find_if(part.pins.begin(), part.pins.end(),
                                      [&](const TECont& p) { return p.number == b.pin; });
        ASSERT_NE(pin, part.pins.end()) << b.pin;
        EXPECT_EQ(pin->padIndex, b.pad) << b.pin;
      }
      EXPECT_NEAR(PinEnd(part.pins.back()).x - PinEnd(part.pins.front()).x, c.pinSpan, 1e-9);
      if (std::string(c.fixture) == "units")
        EXPECT_NEAR(part.pins.back().length, 7.62, 1e-9) << "\"0.1in\", or a bare 2.54 in mm";
      EXPECT_NEAR(pattern.pads[c.padNames.size()].x - pattern.pads[1].x, c.padSpan, 1e-9);
    }
  }
}

// A vendor symbol of a box with a pin on each side: the file's pin point is where wires attach,
// and the pin runs from it by its rotation and length to the body. Imported, each pin's body
// point lies on a body line, and a pin longer than the editor's 11.43 (150 mil: the file's 200
// mil, or 300 mil when it gives none) is shortened to it at its connection end.
TEST(PcadImport, PinsRunFromTheFilesPointToTheBody) {
  TELibrary lib;
  const PcadImportResult r = ImportPcadText(lib, Fixture("pins_body_accel.lia"), {});
  ASSERT_TRUE(r.ok) << r.error;
  const TERecord& part = Find(lib, "U1")->at(0);
  ASSERT_EQ(part.pins.size(), 4u);
  ASSERT_EQ(part.shapes.size(), 4u);
  // The body box from its four lines, after the part was centred.
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const TPShape& s : part.shapes)
    for (const TDPoint& p : s.points) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  const double mil = 0.0762;
  EXPECT_NEAR(right - left, 400 * mil, 1e-9);
  struct Case {
    const char* number;
    std::int32_t orientation;  // towards the connection end
    double length;
    double endX, endY;  // the connection end, from the body's left top corner, mil, y down
  };
  const Case cases[] = {{"1", 0, 150 * mil, -150, 200},
                        {"2", 2, 150 * mil, 550, 100},
                        {"3", 1, 150 * mil, 200, -150},
                        {"4", 3, 150 * mil, 200, 550}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const auto pin = std::find_if(part.pins.begin(), part.pins.end(),
                                  [&](const TECont& p) { return p.number == c.number; });
    ASSERT_NE(pin, part.pins.end());
    EXPECT_EQ(pin->orientation, c.orientation);
    EXPECT_NEAR(pin->length, c.length, 1e-9);
    const bool onVertical = std::abs(pin->x - left) < 1e-9 || std::abs(pin->x - right) < 1e-9;
    const bool onHorizontal = std::abs(pin->y - top) < 1e-9 || std::abs(pin->y - bottom) < 1e-9;
    EXPECT_TRUE(onVertical || onHorizontal) << "the body point lies on the body's outline";
    const TDPoint end = PinEnd(*pin);
    EXPECT_NEAR(end.x - left, c.endX * mil, 1e-9);
    EXPECT_NEAR(end.y - top, c.endY * mil, 1e-9);
  }
}

// Component definitions that attach no symbol give no component: a footprint-only library is
// refused as an empty file, and a mixed one keeps only the components with parts.
TEST(PcadImport, DefinitionsWithoutASymbolAreLeftOut) {
  const std::string head =
      "ACCEL_ASCII \"f.lia\"\n(library \"F\"\n"
      "  (padStyleDef \"P\" (holeDiam 32) (padShape (layerNumRef 1) (padShapeType Ellipse) "
      "(shapeWidth 60) (shapeHeight 60)))\n"
      "  (patternDefExtended \"DIP2_1\" (originalName \"DIP2\") (multiLayer (pad (padNum 1) "
      "(padStyleRef \"P\") (pt 0 0)) (pad (padNum 2) (padStyleRef \"P\") (pt 100 0))))\n";
  const std::string footprintOnly =
      "  (compDef \"X1\" (compPin \"1\" (partNum 1) (symPinNum 1)) (attachedPattern "
      "(patternNum 1) (patternName \"DIP2\") (numPads 2)))\n"
      "  (compDef \"X2\" (compPin \"1\" (partNum 1) (symPinNum 1)))\n";
  const std::string withSymbol =
      "  (symbolDef \"S\" (pin (pinNum 1) (pt 0 0)))\n"
      "  (compDef \"R1\" (compPin \"1\" (partNum 1) (symPinNum 1) (pinName \"A\")) "
      "(attachedSymbol (partNum 1) (altType Normal) (symbolName \"S\")))\n";
  TELibrary lib;
  ComponentDocument before;
  NewUntitledELibrary(before);
  lib = before.library;
  PcadImportResult r = ImportPcadText(lib, head + footprintOnly + ")\n", {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, common::kLiaNoComponents);
  EXPECT_EQ(Bytes(lib), Bytes(before.library)) << "the open library stays";

  r = ImportPcadText(lib, head + footprintOnly + withSymbol + ")\n", {});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(lib.components.size(), 1u);
  EXPECT_EQ(lib.components[0].at(0).componentName, "R1");
}

TEST(PcadImport, UnreadableFilesAreRefusedToo) {
  TELibrary lib = Imported();
  const std::vector<std::uint8_t> before = Bytes(lib);
  const PcadImportResult r = ImportPcadLibrary(lib, "/nonexistent/folder/x.lia", {});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(Bytes(lib), before);
}

}  // namespace
}  // namespace symbols

namespace symbols {
namespace {

TEST(PcadImport, LoadedPatternLibrariesJoinExceptPga) {
  std::vector<common::TLibrary> loaded(1);
  for (const char* name : {"PGA9", "SO8"}) {
    common::TComRecord p;
    p.name = name;
    p.bodyWidth = p.bodyHeight = 1.0;
    p.pads.resize(3);
    p.pads[1].number = 1;
    p.pads[1].width = p.pads[1].height = 1.0;
    p.shapes.resize(2);
    p.holes.resize(2);
    loaded[0].patterns.push_back(p);
  }
  PcadImportOptions o;
  o.loadedLibraries = &loaded;
  TELibrary lib;
  const PcadImportResult r = ImportPcadText(
      lib,
      "(library \"L\" (symbolDef \"S\" (pin (pinNum 1) (pt 0 0)))\n"
      " (compDef \"A\" (attachedSymbol (partNum 1) (altType Normal) (symbolName \"S\"))\n"
      "  (attachedPattern (patternName \"SO8\")))\n"
      " (compDef \"B\" (attachedSymbol (partNum 1) (altType Normal) (symbolName \"S\"))\n"
      "  (attachedPattern (patternName \"PGA9\"))))\n",
      o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(lib.components.at(0).at(0).pattern.name, "SO8");
  EXPECT_EQ(r.missingPatterns, std::vector<std::string>{"PGA9"});
}

}  // namespace
}  // namespace symbols
