#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/patternlib.h"
#include "common/pcad_lia.h"
#include "patterns/model/pcad_import.h"
#include "tests/support/pcad_fixture.h"

namespace patterns {
namespace {

std::string Fixture(const char* name) { return vqtest::PcadFixture(name); }

// The library a P-CAD text imports into; the import must succeed.
common::TLibrary Imported(const std::string& lia) {
  common::TLibrary lib;
  const PcadPatternImportResult r = ImportPcadPatterns(lib, lia, {});
  EXPECT_TRUE(r.ok) << r.error;
  return lib;
}

std::vector<std::uint8_t> Bytes(common::TLibrary lib) {
  common::TFileBuffer buf;
  common::PutPatternLibrary(buf, lib);
  return buf.bytes;
}

TEST(PcadPatternImport, PadsAreNamedByThePadNumbersOfTheMap) {
  common::TLibrary lib;
  const PcadPatternImportResult r = ImportPcadPatterns(lib, Fixture("numpads.lia"), {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(lib.name, "Names");
  ASSERT_EQ(lib.patterns.size(), 1u);
  EXPECT_EQ(lib.count, 1);
  const common::TComRecord& tri = lib.patterns[0];
  ASSERT_EQ(tri.pads.size(), 5u);
  // The map pairs pad 3 with A, pad 1 with B, pad 2 with C; the second definition on the pattern
  // names nothing.
  const char* names[] = {"B", "C", "A"};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(tri.pads[static_cast<std::size_t>(i)].numberText, names[i - 1]);
    EXPECT_TRUE(tri.pads[static_cast<std::size_t>(i)].comment.empty());
  }
  EXPECT_EQ(tri.pads[1].shape, common::psPolygon) << "\"polygon\" without points";
  EXPECT_TRUE(tri.pads[1].polygon.empty());
  EXPECT_FALSE(tri.flags[0]) << "the naming mark is cleared";
  ASSERT_EQ(tri.layers.size(), 2u);
  EXPECT_EQ(tri.layers[0].padIndexes, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_NEAR(tri.pads[1].x + tri.pads[3].x, 0.0, 1e-9) << "centred on the origin";
}

TEST(PcadPatternImport, MountingHolesKeepThePadsHole) {
  common::TLibrary lib;
  const PcadPatternImportResult r = ImportPcadPatterns(lib, Fixture("sample.lia"), {});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(lib.patterns.size(), 1u) << "symbols and components make nothing";
  const common::TComRecord& dip = lib.patterns[0];
  EXPECT_EQ(dip.pads[1].numberText, "1");
  EXPECT_EQ(dip.pads[3].number, -1);
  ASSERT_EQ(dip.holes.size(), 3u);
  EXPECT_TRUE(dip.holes[1].live);
  EXPECT_NEAR(dip.holes[1].outerDiameter, 7.62, 1e-9);
  EXPECT_NEAR(dip.holes[1].holeDiameter, 7.62, 1e-9);
  EXPECT_EQ(dip.layers[1].holeIndexes, std::vector<std::int32_t>{1});
  EXPECT_EQ(dip.pads[4].numberText, "Bar");
  EXPECT_GT(dip.bodyWidth, 1.0) << "the body grows from 1.0 around the objects";
}

// One triangle pointing up in the file, once as a pad style's outline and once as a polygon
// pad: both come out as the same copper, pointing up on the screen (Y down). The file's Y axis
// points up for every point it holds, the outline's too.
TEST(PcadPatternImport, APadOutlineIsTheSameCopperAsThePolygonPad) {
  const std::string lia =
      "ACCEL_ASCII \"tri.lia\"\r\n"
      "(asciiHeader (fileUnits Mil))\r\n"
      "(library \"Tri\"\r\n"
      "  (padStyleDef \"TRI\" (holeDiam 0) (isHolePlated False)\r\n"
      "    (padShape (layerNumRef 1) (padShapeType Polygon)\r\n"
      "      (shapeOutline (pt -50 0) (pt 50 0) (pt 0 100))))\r\n"
      "  (patternDefExtended \"OUTLINE\" (patternGraphicsDef\r\n"
      "    (multiLayer (pad (padNum 1) (padStyleRef \"TRI\") (pt 0 0)))))\r\n"
      "  (patternDefExtended \"POLYPAD\" (patternGraphicsDef\r\n"
      "    (layerContents (layerNumRef 1)\r\n"
      "      (polyPads (pcbPoly (pt -50 0) (pt 50 0) (pt 0 100))))))\r\n"
      ")\r\n";
  const common::TLibrary lib = Imported(lia);
  ASSERT_EQ(lib.patterns.size(), 2u);
  // The apex's offset from the base's middle, in world units (Y down).
  const auto apex = [](const common::TContact& pad) {
    EXPECT_EQ(pad.shape, common::psPolygon);
    if (pad.polygon.size() != 3) return common::TDPoint{0, 0};
    const common::TDPoint& a = pad.polygon[0];
    const common::TDPoint& b = pad.polygon[1];
    const common::TDPoint& c = pad.polygon[2];
    return common::TDPoint{c.x - (a.x + b.x) / 2, c.y - (a.y + b.y) / 2};
  };
  const common::TDPoint outline = apex(lib.patterns[0].pads[1]);
  const common::TDPoint polyPad = apex(lib.patterns[1].pads[1]);
  EXPECT_NEAR(polyPad.y, -7.62, 1e-9) << "the polygon pad points up";
  EXPECT_NEAR(outline.x, polyPad.x, 1e-9);
  EXPECT_NEAR(outline.y, polyPad.y, 1e-9) << "the outline pad points the same way";
}

// One pattern as different writers lay the file out: line ends of either kind, tabs, lists
// broken over lines between their tokens, millimetres instead of mils. Each gives the same pads.
TEST(PcadPatternImport, LayoutsOfTheFileGiveTheSamePattern) {
  const std::string mils =
      "ACCEL_ASCII \"v.lia\"\n"
      "(asciiHeader (fileUnits Mil))\n"
      "(library \"V\"\n"
      "  (padStyleDef \"R\" (holeDiam 0) (isHolePlated False)\n"
      "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 50) (shapeHeight 25)))\n"
      "  (patternDefExtended \"P2\" (patternGraphicsDef (multiLayer\n"
      "    (pad (padNum 1) (padStyleRef \"R\") (pt -100 50))\n"
      "    (pad (padNum 2) (padStyleRef \"R\") (pt 100 50) (rotation 90.0)))))\n"
      ")\n";
  const auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
    return s;
  };
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"LF", mils},
      {"CRLF", replaced(mils, "\n", "\r\n")},
      {"tabs", replaced(mils, "  ", "\t")},
      {"a list broken between its tokens",
       replaced(replaced(replaced(mils, "(pt -100 50)", "(pt -100\n50)"), "(shapeWidth 50)",
                         "(shapeWidth\r\n50)"),
                "(shapeHeight 25)", "(shapeHeight 25\n)")},
      {"millimetres",
       replaced(replaced(replaced(replaced(replaced(mils, "(fileUnits Mil)", "(fileUnits mm)"),
                                          "(shapeWidth 50)", "(shapeWidth 1.27)"),
                                 "(shapeHeight 25)", "(shapeHeight 0.635)"),
                        "(pt -100 50)", "(pt -2.54 1.27)"),
                "(pt 100 50)", "(pt 2.54 1.27)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const common::TLibrary lib = Imported(c.text);
    ASSERT_EQ(lib.patterns.size(), 1u);
    const common::TComRecord& p = lib.patterns[0];
    ASSERT_EQ(p.pads.size(), 4u);
    const common::TContact& a = p.pads[1];
    const common::TContact& b = p.pads[2];
    EXPECT_EQ(a.numberText, "1");
    EXPECT_EQ(b.numberText, "2");
    EXPECT_NEAR(b.x - a.x, 15.24, 1e-9);
    EXPECT_NEAR(b.y - a.y, 0.0, 1e-9);
    EXPECT_NEAR(a.width, 3.81, 1e-9);
    EXPECT_NEAR(a.height, 1.905, 1e-9);
    EXPECT_EQ(a.shape, common::psRectangle);
    EXPECT_FALSE(a.orientation);
    EXPECT_TRUE(b.orientation);
  }
}

// A pad with no hole is no mounting hole, even where its size is unknown (a style the file does
// not define, or one without a shape on layer 1): it stays a pad with its name. A pad whose
// hole fills it is a mounting hole.
TEST(PcadPatternImport, OnlyAPadWithAHoleBecomesAMountingHole) {
  const std::string lia =
      "(library \"H\"\n"
      "  (padStyleDef \"BOTTOM\" (holeDiam 0)\n"
      "    (padShape (layerNumRef 2) (padShapeType Rect) (shapeWidth 50) (shapeHeight 25)))\n"
      "  (padStyleDef \"MH\" (holeDiam 100) (isHolePlated False)\n"
      "    (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 100) (shapeHeight 100)))\n"
      "  (patternDefExtended \"P\" (patternGraphicsDef (multiLayer\n"
      "    (pad (padNum 1) (padStyleRef \"BOTTOM\") (pt 0 0))\n"
      "    (pad (padNum 2) (padStyleRef \"NOSUCH\") (pt 100 0))\n"
      "    (pad (padNum 3) (padStyleRef \"MH\") (pt 300 0)))))\n"
      ")\n";
  const common::TLibrary lib = Imported(lia);
  ASSERT_EQ(lib.patterns.size(), 1u);
  const common::TComRecord& p = lib.patterns[0];
  ASSERT_EQ(p.pads.size(), 5u);
  EXPECT_TRUE(common::IsLivePad(p.pads, 1));
  EXPECT_TRUE(common::IsLivePad(p.pads, 2));
  EXPECT_EQ(p.pads[2].numberText, "2");
  EXPECT_FALSE(common::IsLivePad(p.pads, 3));
  int holes = 0;
  for (const common::TComHole& h : p.holes) holes += h.live;
  EXPECT_EQ(holes, 1);
}

// A pattern with alternative graphics (P-CAD's "Primary" and another) is its first graphics
// only: read together, the pads of both would stand beside each other, each number twice.
TEST(PcadPatternImport, OnlyThePrimaryGraphicsOfAPatternAreRead) {
  const common::TLibrary lib = Imported(
      "(library \"G\"\n"
      "  (padStyleDef \"R\" (holeDiam 0)\n"
      "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 50) (shapeHeight 25)))\n"
      "  (patternDefExtended \"P\"\n"
      "    (patternGraphicsNameDef (patternGraphicsName \"Primary\"))\n"
      "    (patternGraphicsNameDef (patternGraphicsName \"Dense\"))\n"
      "    (patternGraphicsDef (patternGraphicsNameRef \"Primary\")\n"
      "      (multiLayer (pad (padNum 1) (padStyleRef \"R\") (pt -100 0))\n"
      "                  (pad (padNum 2) (padStyleRef \"R\") (pt 100 0)))\n"
      "      (layerContents (layerNumRef 6) (line (pt -150 50) (pt 150 50) (width 10))))\n"
      "    (patternGraphicsDef (patternGraphicsNameRef \"Dense\")\n"
      "      (multiLayer (pad (padNum 1) (padStyleRef \"R\") (pt -80 0))\n"
      "                  (pad (padNum 2) (padStyleRef \"R\") (pt 80 0)))\n"
      "      (layerContents (layerNumRef 6) (line (pt -120 50) (pt 120 50) (width 10)))))\n"
      ")\n");
  ASSERT_EQ(lib.patterns.size(), 1u);
  const common::TComRecord& p = lib.patterns[0];
  ASSERT_EQ(p.pads.size(), 4u) << "two pads";
  EXPECT_NEAR(p.pads[2].x - p.pads[1].x, 15.24, 1e-9) << "the primary pads";
  int lines = 0;
  for (const common::TComShape& s : p.shapes) lines += s.kind == common::skLine;
  EXPECT_EQ(lines, 1);
}

// A polygon pad turned in the file is turned whole: 90 and 270 degrees point opposite ways, and
// 180 turns it over, as the file draws it; the apex of a triangle pointing up (unturned) ends
// where the turn takes it (Y down on the screen).
TEST(PcadPatternImport, APolygonPadTurnsByItsRotation) {
  const struct {
    const char* rotation;
    double apexX, apexY;  // the apex's offset from the base's middle
  } cases[] = {
      {"0.0", 0.0, -7.62}, {"90.0", -7.62, 0.0}, {"180.0", 0.0, 7.62}, {"270.0", 7.62, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    const common::TLibrary lib = Imported(
        std::string("(library \"R\"\n"
                    "  (padStyleDef \"TRI\" (holeDiam 0)\n"
                    "    (padShape (layerNumRef 1) (padShapeType Polygon)\n"
                    "      (shapeOutline (pt -50 0) (pt 50 0) (pt 0 100))))\n"
                    "  (patternDefExtended \"P\" (patternGraphicsDef (multiLayer\n"
                    "    (pad (padNum 1) (padStyleRef \"TRI\") (pt 0 0) (rotation ") +
        c.rotation + ")))))\n)\n");
    ASSERT_EQ(lib.patterns.size(), 1u);
    const common::TContact& pad = lib.patterns[0].pads[1];
    ASSERT_EQ(pad.polygon.size(), 3u);
    // As drawn: the vertices through the pad's own turn.
    std::vector<common::TDPoint> v;
    for (const common::TDPoint& q : pad.polygon) v.push_back(common::PadVertexOffset(q, pad.orientation));
    EXPECT_NEAR(v[2].x - (v[0].x + v[1].x) / 2, c.apexX, 1e-9);
    EXPECT_NEAR(v[2].y - (v[0].y + v[1].y) / 2, c.apexY, 1e-9);
  }
}

TEST(PcadPatternImport, AppendAndRefusal) {
  common::TLibrary lib;
  ASSERT_TRUE(ImportPcadPatterns(lib, Fixture("numpads.lia"), {}).ok);
  const common::TComRecord first = lib.patterns[0];
  PcadPatternImportOptions append;
  append.append = true;
  ASSERT_TRUE(ImportPcadPatterns(lib, Fixture("sample.lia"), append).ok);
  ASSERT_EQ(lib.patterns.size(), 2u);
  EXPECT_EQ(lib.patterns[0], first) << "the patterns there are not finished again";
  EXPECT_EQ(lib.count, 2);

  const std::vector<std::uint8_t> before = Bytes(lib);
  const std::string text = Fixture("sample.lia");
  int line = 0, refused = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++line;
    if (i < text.find("(library") || i + 1 == text.size()) continue;  // whole files are read
    for (const bool a : {false, true}) {
      PcadPatternImportOptions o;
      o.append = a;
      const PcadPatternImportResult r = ImportPcadPatterns(lib, text.substr(0, i + 1), o);
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error.rfind("Строка " + std::to_string(line) + ": ", 0), 0u) << r.error;
    }
    ++refused;
  }
  EXPECT_GT(refused, 60);
  EXPECT_EQ(Bytes(lib), before);
  std::string unknownUnit = text;
  unknownUnit.replace(text.find("(shapeWidth 1.2 mm)"), 19, "(shapeWidth 1.2mn)");
  EXPECT_FALSE(ImportPcadPatterns(lib, unknownUnit, {}).ok);
  EXPECT_EQ(Bytes(lib), before);
  // A file that is read whole but defines no pattern says so, appending or not.
  for (const bool a : {false, true}) {
    PcadPatternImportOptions o;
    o.append = a;
    for (const char* nothing : {"nothing_accel.lia", "nothing_designspark.lia"}) {
      const PcadPatternImportResult r = ImportPcadPatterns(lib, Fixture(nothing), o);
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error, common::kLiaNoPatterns);
      EXPECT_EQ(Bytes(lib), before);
    }
  }
}

TEST(PcadPatternImport, GluedUnitsReadAsWrittenApart) {
  const std::string text = Fixture("sample.lia");
  std::string glued = text;
  glued.replace(text.find("(shapeWidth 1.2 mm)"), 19, "(shapeWidth 1.2mm)");
  common::TLibrary apart, together;
  ASSERT_TRUE(ImportPcadPatterns(apart, text, {}).ok);
  ASSERT_TRUE(ImportPcadPatterns(together, glued, {}).ok);
  EXPECT_EQ(Bytes(together), Bytes(apart));
}

// Each rule's fixture in both dialects: the pads come named as the vendor named them.
TEST(PcadPatternImport, VendorLibrariesInBothDialects) {
  struct Case {
    const char* fixture;
    std::vector<std::vector<const char*>> padNames;  // per pattern, slots 1..N
  };
  const Case cases[] = {
      // By the map's pad numbers; outside the map by defaultPinDes, else by the pad's number; a
      // pattern no component uses by defaultPinDes or its pad numbers.
      {"padnames", {{"3", "4", "1", "2", "EP"}, {"1", "A"}}},
      // The pattern is found by its original name.
      {"patterndef", {{"A", "K"}}},
      {"units", {{"1", "2"}}},
      {"surface", {{"1", "2", "3"}}},
      {"points", {{"1", "2"}}},
      {"padshape_order", {{"1", "2", "3"}}},
  };
  for (const Case& c : cases) {
    for (const char* dialect : {"_accel.lia", "_designspark.lia"}) {
      const std::string name = std::string(c.fixture) + dialect;
      SCOPED_TRACE(name);
      common::TLibrary lib;
      const PcadPatternImportResult r = ImportPcadPatterns(lib, Fixture(name.c_str()), {});
      ASSERT_TRUE(r.ok) << r.error;
      ASSERT_EQ(lib.patterns.size(), c.padNames.size());
      for (std::size_t p = 0; p < c.padNames.size(); ++p) {
        const common::TComRecord& pattern = lib.patterns[p];
        ASSERT_EQ(pattern.pads.size(), c.padNames[p].size() + 2);
        for (std::size_t k = 0; k < c.padNames[p].size(); ++k) {
          EXPECT_TRUE(common::IsLivePad(pattern.pads, k + 1));
          EXPECT_EQ(pattern.pads[k + 1].numberText, c.padNames[p][k]) << "slot " << k + 1;
        }
      }
    }
  }
}

TEST(PcadPatternImport, ProgressEveryHundredLines) {
  std::string text = "(library \"P\" (patternDef \"A\" (multiLayer (pad (padNum 1) (pt 0 0))))\n";
  for (int i = 0; i < 250; ++i) text += " (x 1)\n";
  text += ")\n";
  std::vector<int> seen;
  PcadPatternImportOptions o;
  o.progress = [&](int lines) { seen.push_back(lines); };
  common::TLibrary lib;
  ASSERT_TRUE(ImportPcadPatterns(lib, text, o).ok);
  EXPECT_EQ(seen, (std::vector<int>{100, 200}));
}

}  // namespace
}  // namespace patterns
