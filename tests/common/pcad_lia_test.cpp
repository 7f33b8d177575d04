/*
 * Checks the reading of LIA library text, from single numbers up to whole pattern records.
 * ReadPatterns joins the two halves: ScanLia walks the text and reports where lists open and
 * close, and a LiaPatternReader turns those events into pad styles and patterns. The number tests
 * bypass that path and hand token lists straight to functions such as LiaLength and LiaPoint. A
 * bad value is a LiaFault there, but comes out of a scan as a LiaError that carries its line.
 * Expected lengths are in thirds of a millimetre, so 1 mm is 3 and 1 mil is 0.0762.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "common/pcad_lia.h"
#include "tests/support/pcad_fixture.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

std::string Fixture(const char* name) { return vqtest::PcadFixture(name); }

// Token 0 is the keyword and the values start at token 1, which is why failure messages print
// tokens[1].
LiaList List(std::vector<std::string> tokens) {
  LiaList l;
  l.tokens = std::move(tokens);
  return l;
}

// The pattern half alone, as the component editor runs it.
LiaPatternReader ReadPatterns(std::string_view text) {
  LiaPatternReader r(LiaReaderKind::Components);
  LiaEvents e;
  // The reader answers through acted, which has to start as false for every list that opens. Both
  // callbacks hold r by reference, so these events must not outlive this function.
  e.open = [&](const LiaStack& s, bool mayAct) {
    bool acted = false;
    r.Open(s, mayAct, acted);
    return acted;
  };
  e.close = [&](const LiaStack& s) { r.Close(s); };
  // The scan fills r through the two callbacks. Callers often pass a temporary string that is gone
  // by the time they look at the records, so nothing in r may point into text.
  ScanLia(text, e);
  return r;
}

// The line the scanner names for a refused text; 0 when it is read.
int RefusedLine(std::string_view text) {
  // Another exception type than LiaError escapes and fails the test. Zero can stand for success
  // because the scanner counts lines from 1.
  try {
    ReadPatterns(text);
  } catch (const LiaError& e) {
    // EXPECT rather than ASSERT, since the fatal macros return without a value and do not compile
    // in a function that returns int.
    EXPECT_NE(std::string(e.what()).find("Строка " + std::to_string(e.Line()) + ": "),
              std::string::npos);
    return e.Line();
  }
  return 0;
}

// The unit given to a number that has none of its own. A bare 100 is 7.62 with kMil and 300 with
// kMm.
constexpr LiaUnit kMil = LiaUnit::Mil;
constexpr LiaUnit kMm = LiaUnit::Mm;

TEST(PcadLiaNumbers, LengthsUnitsAndRefusals) {
  // A row with a written unit passes a different unit as bare, so it fails if the default is used:
  // 100 mils taken as millimetres would give 300, not 7.62.
  struct Case {
    std::vector<std::string> tokens;
    LiaUnit bare;
    double value;
  };
  // 100 mils, 2.54 mm and 0.1 inch are one length however the unit is written.
  const Case cases[] = {
      {{"holeDiam", "32"}, kMil, 2.4384},
      {{"holeDiam", "0.8", "mm"}, kMil, 2.4},
      {{"holeDiam", "0.8", "MM"}, kMil, 2.4},  // a unit in capitals is still mm
      {{"holeDiam", "+1.5e1"}, kMil, 1.143},
      {{"shapeWidth", "-100"}, kMil, -7.62},
      {{"shapeWidth", "100"}, kMil, 7.62},
      {{"shapeWidth", "100", "mils"}, kMm, 7.62},
      {{"shapeWidth", "100", "Mil"}, kMm, 7.62},
      {{"shapeWidth", "2.54", "mm"}, kMil, 7.62},
      {{"shapeWidth", "2.54mm"}, kMil, 7.62},
      {{"shapeWidth", "2.54MM"}, kMil, 7.62},
      {{"shapeWidth", "0.1in"}, kMm, 7.62},
      {{"shapeWidth", "0.1", "IN"}, kMm, 7.62},
      {{"shapeWidth", "100mils"}, kMm, 7.62},
      {{"shapeWidth", "2.54"}, kMm, 7.62},  // a bare number in the file's unit
      {{"holeDiam", "30", "mil"}, kMm, 2.286},
      {{"holeDiam", "30mil"}, kMm, 2.286},
      {{"holeDiam", "0.762mm"}, kMil, 2.286},
      {{"holeDiam", "1.5in"}, kMil, 114.3},
      {{"holeDiam", "1e-1in"}, kMil, 7.62},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LiaLength(List(c.tokens), c.bare), c.value, 1e-9) << c.tokens[1];

  // ParseLiaNumber takes no unit, so even 32mil is refused. The C library's strtod would accept
  // nan, inf and 0x10, so leaving the grammar to it would break these rows; 1e400 does not fit in
  // a double.
  for (const char* bad : {"32mil", "", "1,5", "nan", "inf", "0x10", "1e400", "--1"})
    EXPECT_THROW(ParseLiaNumber(bad), LiaFault) << bad;
  // Neither a number nor a number with a unit the reader knows.
  for (const char* bad : {"32mi", "32 mil", "mm", "in", "2min", "0x10mm", "1,5mm", "30mil,", "nanmm"})
    EXPECT_THROW(LiaLengthToken(bad, kMil), LiaFault) << bad;
  // The unit may be written once, in the number's own token or in the next one. 1e6 bare mils come
  // to 76200, which is refused although a double holds it easily.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"holeDiam"},
                                             {"holeDiam", "mm"},
                                             {"holeDiam", "30mil", "mm"},  // two units
                                             {"holeDiam", "30", "um"},
                                             {"holeDiam", "1e6"}})  // beyond the codec's reals
    EXPECT_THROW(LiaLength(List(bad), kMil), LiaFault) << bad.back();
  // The range applies to the converted length: 1000 is a small number, but 1000 inches come to
  // 76200.
  EXPECT_THROW(LiaLength(List({"holeDiam", "1000", "in"}), kMil), LiaFault);
  EXPECT_THROW(LiaInteger(List({"partNum", "40000"})), LiaFault) << "beyond the codec's integers";

  // The comma may stick to the number, stand as a token of its own or follow the unit, and the two
  // coordinates may use different units. Y keeps its sign here, while the pattern records carry it
  // turned over.
  struct PointCase {
    std::vector<std::string> tokens;
    LiaUnit bare;
  };
  // Each is (7.62, 15.24).
  const PointCase points[] = {
      {{"pt", "100", "200"}, kMil},
      {{"pt", "100,", "200"}, kMil},  // "(pt 100, 200)"
      {{"pt", "100", ",", "200"}, kMil},
      {{"pt", "2.54,", "5.08"}, kMm},
      {{"pt", "2.54", "mm,", "5.08", "mm"}, kMil},
      {{"pt", "100", "mils", "200", "mils"}, kMm},
      {{"pt", "2.54mm,", "0.2in"}, kMil},
      {{"pt", "0.1", "IN", "200MIL"}, kMm},
  };
  for (const PointCase& c : points) {
    const TDPoint p = LiaPoint(List(c.tokens), c.bare);
    EXPECT_NEAR(p.x, 7.62, 1e-9) << c.tokens[1] << " " << c.tokens[2];
    EXPECT_NEAR(p.y, 15.24, 1e-9) << c.tokens[1] << " " << c.tokens[2];
  }
  // Written units beat the default for both coordinates; bare mils would give 0.0762 and 0.1524.
  const TDPoint q = LiaPoint(List({"pt", "1", "mm", "2", "mm"}), kMil);
  EXPECT_NEAR(q.x, 3.0, 1e-9);
  EXPECT_NEAR(q.y, 6.0, 1e-9);
  // A comma inside a token does not split it, so 100,200 is one bad number. After a number no more
  // than one comma is accepted.
  EXPECT_THROW(LiaPoint(List({"pt", "100,200"}), kMil), LiaFault);
  EXPECT_THROW(LiaPoint(List({"pt", "100,,", "200"}), kMil), LiaFault);
}

TEST(PcadLiaNumbers, ReadTheSameInACommaLocale) {
  // With a null locale, setlocale only reports the current name. That text may be overwritten by
  // later calls, so it is copied before the locale changes.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string keep = previous ? previous : "C";
  // The second locale is tried only if the first is not installed. A failed setlocale returns null
  // and changes nothing, so the skip has nothing to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  // In these locales strtod expects a comma and would stop at the point, giving 0 instead of 0.5.
  const double v = ParseLiaNumber("0.5");
  // Restored before the check, so that a failed check cannot leave the comma locale to later
  // tests.
  std::setlocale(LC_NUMERIC, keep.c_str());
  EXPECT_EQ(v, 0.5);
}

TEST(PcadLiaReader, ExpectedRecordsOfTheFixture) {
  const LiaPatternReader r = ReadPatterns(Fixture("sample.lia"));
  EXPECT_EQ(r.libraryName, "Sample");
  // ASSERT, because the indexing below would run past the vector if fewer styles came back.
  ASSERT_EQ(r.padStyles.size(), 3u);
  const TContact& p60 = r.padStyles[0];
  EXPECT_NEAR(p60.hole, 2.4384, 1e-9);
  EXPECT_NEAR(p60.width, 4.572, 1e-9) << "the size of layer 1 only";
  EXPECT_NEAR(p60.height, 4.572, 1e-9);
  EXPECT_EQ(p60.shape, psEllipse);
  EXPECT_FALSE(p60.surface);
  const TContact& p60m = r.padStyles[1];
  EXPECT_NEAR(p60m.hole, 2.4, 1e-9);
  // surface is a flag of its own: this style is a surface pad and still keeps a hole of 2.4.
  EXPECT_TRUE(p60m.surface);
  EXPECT_EQ(p60m.shape, psObround);
  EXPECT_NEAR(p60m.width, 3.6, 1e-9);
  EXPECT_NEAR(p60m.height, 7.2, 1e-9);

  ASSERT_EQ(r.patterns.size(), 1u);
  const TComRecord& dip = r.patterns[0];
  EXPECT_EQ(dip.name, "DIP3");
  // The first and last entries are not real pads, so pad 1 sits at index 1 and the polygon pad at
  // index 4.
  ASSERT_EQ(dip.pads.size(), 6u) << "entry 0, three pads, the polygon pad, the spare";
  const TContact& pad1 = dip.pads[1];
  EXPECT_EQ(pad1.number, 1);
  EXPECT_EQ(pad1.comment, "1");
  EXPECT_NEAR(pad1.x, 7.62, 1e-9);
  EXPECT_NEAR(pad1.y, -15.24, 1e-9);
  EXPECT_TRUE(pad1.orientation);
  EXPECT_NEAR(pad1.hole, 2.4384, 1e-9);
  EXPECT_NEAR(dip.padWidth, 4.572, 1e-9) << "pad 1 gives the pattern's default pad";
  EXPECT_EQ(dip.pads[2].shape, psObround);
  EXPECT_NEAR(dip.pads[3].hole, dip.pads[3].width, 1e-9);
  const TContact& bar = dip.pads[4];
  EXPECT_EQ(bar.number, 4);
  EXPECT_EQ(bar.numberText, "Bar");
  EXPECT_EQ(bar.shape, psPolygon);
  EXPECT_TRUE(bar.surface);
  EXPECT_NEAR(bar.x, 34.29, 1e-9);
  EXPECT_NEAR(bar.y, -38.1, 1e-9);
  // The polygon's points are relative to the pad's position, so with a width of 7.62 the first x
  // is -7.62 / 2 = -3.81.
  EXPECT_NEAR(bar.width, 7.62, 1e-9);
  EXPECT_NEAR(bar.height, 15.24, 1e-9);
  ASSERT_EQ(bar.polygon.size(), 4u);
  EXPECT_NEAR(bar.polygon[0].x, -3.81, 1e-9);

  // A line, an arc, the outline's two lines and its closing line, and the two end entries.
  ASSERT_EQ(dip.shapes.size(), 7u);
  // Index 0 is an end entry as well, so the drawn shapes are 1 to 5.
  EXPECT_EQ(dip.shapes[1].kind, skLine);
  EXPECT_NEAR(dip.shapes[1].x2, 30.48, 1e-9);
  const TComShape& arc = dip.shapes[2];
  EXPECT_EQ(arc.kind, skArc3);
  // The arc has its centre at (15.24, -7.62) and a radius of 3.81, so angle 0 lies at x = 19.05
  // and half a turn at 11.43, which the nudge moves to 11.431.
  EXPECT_NEAR(arc.x1, 15.24 + 3.81, 1e-9) << "start angle 0";
  EXPECT_NEAR(arc.y1, -7.62, 1e-9);
  EXPECT_NEAR(arc.x3, 15.24 - 3.81 + 0.001, 1e-9) << "half a turn, the end nudged";
  for (int i = 3; i <= 5; ++i) EXPECT_EQ(dip.shapes[static_cast<std::size_t>(i)].kind, skLine);
  EXPECT_NEAR(dip.shapes[5].x1, 7.62, 1e-9) << "the closing line runs back to the first point";
  EXPECT_NEAR(dip.shapes[5].x2, 0.0, 1e-9);
}

TEST(PcadLiaReader, FileUnitsSetTheUnitOfBareNumbers) {
  // 2.54 tells the units apart: as millimetres it is 7.62, as mils 2.54 * 0.0762 = 0.193548.
  struct Case {
    const char* header;
    double width;  // of a bare 2.54
  };
  const Case cases[] = {
      {"(asciiHeader (fileUnits MM))", 7.62},     {"(asciiHeader (fileUnits mm))", 7.62},
      {"(asciiHeader (fileUnits Mil))", 0.193548}, {"(asciiHeader (fileUnits MIL))", 0.193548},
      {"(asciiHeader (asciiVersion 3 0))", 0.193548},
      // A unit the reader does not know leaves the numbers in mils, as before.
      {"(asciiHeader (fileUnits Furlong))", 0.193548},
      // Only the header names the file's unit.
      {"(other (fileUnits MM))", 0.193548},
  };
  for (const Case& c : cases) {
    const LiaPatternReader r = ReadPatterns(
        std::string(c.header) +
        "\n(library \"L\" (padStyleDef \"S\" (padShape (layerNumRef 1) (shapeWidth 2.54) "
        "(shapeHeight 1 mm))))\n");
    ASSERT_EQ(r.padStyles.size(), 1u);
    EXPECT_NEAR(r.padStyles[0].width, c.width, 1e-9) << c.header;
    EXPECT_NEAR(r.padStyles[0].height, 3.0, 1e-9) << "a written unit wins: " << c.header;
  }
}

// Each rule's fixture is written once in each dialect; both must give the same records.
TEST(PcadLiaReader, BothDialectsGiveTheSameRecords) {
  struct Style {
    std::int32_t shape;
    double width, height, hole;
    bool surface;
  };
  // pattern picks the record and slot the entry in its pads, counted from 1 because entry 0 is not
  // a real pad. y has the sign opposite to the file's: (pt 100, 200) is expected at (7.62,
  // -15.24).
  struct Pad {
    std::size_t pattern, slot;
    const char* name;
    double x, y;
  };
  struct Rule {
    const char* fixture;
    std::vector<Style> styles;
    std::vector<Pad> pads;
  };
  // A pad of 20 by 40 mils without a hole.
  const Style smd{psRectangle, 1.524, 3.048, 0.0, true};
  const Rule rules[] = {
      // "100 mils" = "2.54 mm" = "2.54mm" = "0.1in"; fileUnits MM makes bare numbers mm.
      {"units",
       std::vector<Style>(5, Style{psEllipse, 7.62, 7.62, 3.048, false}),
       {{0, 1, "1", 0.0, 0.0}, {0, 2, "2", 45.72, 0.0}}},
      // Shape type, sizes and layer in any order; only the shape of layer 1 counts.
      {"padshape_order",
       {{psRectangle, 4.572, 6.096, 2.286, false},
        {psObround, 4.572, 3.048, 2.286, false},
        {psEllipse, 5.334, 5.334, 2.286, false}},
       {}},
      // Hole diameter 0 is a surface pad, plated or not.
      {"surface",
       {{psRectangle, 4.572, 2.286, 0.0, true},
        {psRectangle, 4.572, 2.286, 0.0, true},
        {psEllipse, 4.572, 4.572, 2.4384, false}},
       {}},
      // "(pt 100, 200)".
      {"points",
       {{psEllipse, 4.572, 4.572, 2.286, false}},
       {{0, 1, "1", 7.62, -15.24}, {0, 2, "2", 22.86, -15.24}}},
      // Pads in (multiLayer ...) and graphics in (layerContents ...) right in the pattern.
      {"patterndef",
       {{psEllipse, 4.572, 4.572, 2.4384, false}},
       {{0, 1, "1", 0.0, 0.0}, {0, 2, "2", 22.86, 0.0}}},
      // A pad is named by its defaultPinDes, else by its own number.
      {"padnames",
       {smd},
       {{0, 1, "P1", 0.0, 0.0},
        {0, 2, "2", 7.62, 0.0},
        {0, 3, "3", 7.62, -15.24},
        {0, 4, "4", 0.0, -15.24},
        {0, 5, "EP", 3.81, -7.62},
        {1, 1, "1", 0.0, 0.0},
        {1, 2, "A", 7.62, 0.0}}},
  };
  // The two files are not compared with each other; both have to meet the same expected row, which
  // also shows which dialect went wrong.
  for (const Rule& rule : rules) {
    for (const char* dialect : {"_accel.lia", "_designspark.lia"}) {
      const std::string name = std::string(rule.fixture) + dialect;
      SCOPED_TRACE(name);
      const LiaPatternReader r = ReadPatterns(vqtest::PcadFixture(name.c_str()));
      ASSERT_EQ(r.padStyles.size(), rule.styles.size());
      for (std::size_t i = 0; i < rule.styles.size(); ++i) {
        const Style& e = rule.styles[i];
        const TContact& s = r.padStyles[i];
        EXPECT_EQ(s.shape, e.shape) << s.numberText;
        EXPECT_NEAR(s.width, e.width, 1e-9) << s.numberText;
        EXPECT_NEAR(s.height, e.height, 1e-9) << s.numberText;
        EXPECT_NEAR(s.hole, e.hole, 1e-9) << s.numberText;
        EXPECT_EQ(s.surface, e.surface) << s.numberText;
      }
      // Needed even for rules that list no pads, since their loop below would otherwise pass
      // without a pattern.
      ASSERT_FALSE(r.patterns.empty());
      for (const Pad& e : rule.pads) {
        ASSERT_LT(e.pattern, r.patterns.size());
        const std::vector<TContact>& pads = r.patterns[e.pattern].pads;
        // The last entry is the spare, so a real pad must have another entry after it.
        ASSERT_LT(e.slot + 1, pads.size());
        const TContact& pad = pads[e.slot];
        EXPECT_TRUE(IsLivePad(pads, e.slot)) << e.name;
        EXPECT_EQ(pad.numberText, e.name);
        EXPECT_NEAR(pad.x, e.x, 1e-9) << e.name;
        EXPECT_NEAR(pad.y, e.y, 1e-9) << e.name;
        // The pad takes its style: the pads of these fixtures use the first one.
        EXPECT_EQ(pad.surface, r.padStyles[0].surface) << e.name;
      }
    }
  }
}

TEST(PcadLiaReader, PatternDefinitionsWithoutAGraphicsList) {
  for (const char* fixture : {"patterndef_accel.lia", "patterndef_designspark.lia"}) {
    SCOPED_TRACE(fixture);
    const LiaPatternReader r = ReadPatterns(vqtest::PcadFixture(fixture));
    ASSERT_EQ(r.patterns.size(), 1u);
    EXPECT_EQ(r.OriginalName(0), "DIP2");
    EXPECT_EQ(r.OriginalName(1), "") << "beyond the patterns";
    const TComRecord& p = r.patterns[0];
    // Entry 0, two pads and the spare.
    ASSERT_EQ(p.pads.size(), 4u);
    // The line and the full circle of the outline layer; the text attribute is not a graphic.
    ASSERT_EQ(p.shapes.size(), 4u);
    EXPECT_EQ(p.shapes[1].kind, skLine);
    EXPECT_NEAR(p.shapes[1].x1, -3.81, 1e-9);
    EXPECT_NEAR(p.shapes[1].y2, 3.81, 1e-9);
    // A full circle is kept by its frame, not as an arc: the centre at 11.43 less the radius of
    // 3.81 puts the left edge at 7.62.
    EXPECT_EQ(p.shapes[2].kind, skFrameEllipse);
    EXPECT_NEAR(p.shapes[2].x1, 11.43 - 3.81, 1e-9);
  }
  // In a pattern that has a graphics list, a list right in the pattern is not its body.
  const LiaPatternReader r = ReadPatterns(
      "(library \"L\" (patternDefExtended \"A\" (patternGraphicsDef (layerContents "
      "(polyPads (pcbPoly (pt 0 0) (pt 100 0) (pt 100 100)))) (layerContents "
      "(pcbPoly (pt 0 0) (pt 100 0))))))\n");
  ASSERT_EQ(r.patterns.size(), 1u);
  // The polygon under polyPads becomes a pad, while the one directly in layerContents becomes
  // lines. Entry 0, one pad and the spare make 3.
  ASSERT_EQ(r.patterns[0].pads.size(), 3u) << "one polygon pad";
  EXPECT_EQ(r.patterns[0].pads[1].numberText, "Bar");
  // Two points give one line and the way back adds another; with the two end entries that makes 4.
  EXPECT_EQ(r.patterns[0].shapes.size(), 4u) << "the outline's line and its closing line";
}

TEST(PcadLiaReader, NamesAreFoundExactlyBeforeByTheirBeginning) {
  const LiaPatternReader r = ReadPatterns(
      "(library \"L\"\n"
      " (padStyleDef \"P1X\" (padShape (layerNumRef 1) (shapeWidth 10) (shapeHeight 10)))\n"
      " (padStyleDef \"P1\" (padShape (layerNumRef 1) (shapeWidth 20) (shapeHeight 20)))\n"
      " (padStyleDef \"Q22\" (padShape (layerNumRef 1) (shapeWidth 30) (shapeHeight 30)))\n"
      " (patternDefExtended \"A\" (patternGraphicsDef (multiLayer\n"
      "  (pad (padNum 1) (padStyleRef \"P1\") (pt 0 0))\n"
      "  (pad (padNum 2) (padStyleRef \"Q2\") (pt 0 0))))))\n");
  ASSERT_EQ(r.patterns.size(), 1u);
  // P1X comes earlier in the file and also begins with P1, so a search by beginning alone would
  // give 10 mils, 0.762. The exact name gives 20 mils, 1.524.
  EXPECT_NEAR(r.patterns[0].pads[1].width, 1.524, 1e-9);
  // Only Q22 begins with Q2, so the pad gets 30 mils, 2.286.
  EXPECT_NEAR(r.patterns[0].pads[2].width, 2.286, 1e-9) << "no exact name: the first beginning";
}

TEST(PcadLiaReader, ActionsWithoutTheirTargetAreSkipped) {
  // A pad, a graphic item and a value of a pad style before any pattern or style.
  const LiaPatternReader r = ReadPatterns(
      "(library \"L\" (x (patternGraphicsDef (multiLayer (pad (padNum 1) (pt 1 2) "
      "(padStyleRef \"Z\")) (line (pt 1 1) (pt 2 2)) (pcbPoly (pt 1 1) (pt 2 2))))) "
      "(padShape (layerNumRef 1) (shapeWidth 10)) (holeDiam 5))\n");
  // The list x is no pattern, so its pad and lines have nowhere to go. They are dropped without an
  // error, as one would have escaped from ReadPatterns.
  EXPECT_TRUE(r.patterns.empty());
  EXPECT_TRUE(r.padStyles.empty());
}

TEST(PcadLiaScanner, RefusalsNameTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* fault;
  };
  const Case cases[] = {
      {"(library \"L\"\n (padStyleDef \"S\"\n  (holeDiam 32mi)))\n", 3, "не является числом"},
      {"(library \"L\"\n (patternDef \"P\"\n  (multiLayer (pad (padNum 1)\n (pt 1 2 mils mm))))\n", 4,
       "не является числом"},
      {"(library \"L\"\n)\n)\n", 3, "лишняя закрывающая скобка"},
      {"(library \"L\"\n (x \"open\n y)\n)\n", 2, "кавычка"},
      {"(library \"L\"\n (padStyleDef \"S\"\n  (holeDiam 1e7)))\n", 3, "диапазона"},
      {"(library \"L\"\n (padStyleDef \"S\"\n", 2, "не закрыт список"},
      {"(library \"L\"\n (padStyleDef \"S\"\n  (holeDiam 32 )))\n", 3, "не является числом"},
  };
  for (const Case& c : cases) {
    try {
      ReadPatterns(c.text);
      // Reached only if nothing was thrown; without it a text that is read by mistake would pass.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const LiaError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_NE(e.Fault().find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(PcadLiaScanner, DepthIsLimitedWithoutRecursion) {
  std::string deep;
  // One list opens per step, so deep ends with exactly kLiaDepthMax lists open.
  for (std::size_t i = 0; i < kLiaDepthMax; ++i) deep += "(a ";
  EXPECT_EQ(RefusedLine(deep + std::string(kLiaDepthMax, ')')), 0) << "the limit itself is read";
  std::string deeper = "(a\n" + deep + std::string(kLiaDepthMax + 1, ')');
  EXPECT_EQ(RefusedLine(deeper), 2);
  // A million open lists cost no stack: the first beyond the limit stops the scan.
  EXPECT_EQ(RefusedLine(std::string(1000000, '(')), 1);
}

TEST(PcadLiaScanner, EveryCutInsideTheLibraryIsRefusedAtItsLastLine) {
  const std::string text = Fixture("sample.lia");
  // Offsets just past each newline. A cut at ends[k - 1] keeps exactly k whole lines, so k is also
  // the line the refusal must name.
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') ends.push_back(i + 1);
  // The offset of the newline before the library. If a header line of 3 characters came first,
  // this would be 3 and the library would start at 4: the cut k = 1 ends at 4 and is skipped, and
  // k = 2 is the first one tried.
  const std::size_t libraryLine = text.substr(0, text.find("(library")).find_last_of('\n');
  int refused = 0;
  // Stops before the last newline, because the cut there would keep the last line as well.
  for (std::size_t k = 1; k < ends.size(); ++k) {
    if (ends[k - 1] <= libraryLine + 1) continue;  // the header alone is a complete file
    EXPECT_EQ(RefusedLine(std::string_view(text).substr(0, ends[k - 1])), static_cast<int>(k));
    ++refused;
  }
  // Keeps the test from passing when the loop skips nearly every cut.
  EXPECT_GT(refused, 60);
  EXPECT_EQ(RefusedLine(text), 0);
}

TEST(PcadLiaFile, LargeFilesAreRefusedBeforeReading) {
  vqtest::TempFolder folder;
  const std::filesystem::path big = folder / "big.lia";
  { std::ofstream(big) << "(library)"; }
  // The stream that wrote the file was a temporary and is closed by now. One byte over the limit
  // is the smallest size that must be refused.
  std::filesystem::resize_file(big, kLiaFileSizeMax + 1);  // sparse: nothing to read anyway
  try {
    LoadLiaFile(big);
    ADD_FAILURE();
  } catch (const LiaError& e) {
    EXPECT_EQ(e.Line(), 0);
    EXPECT_STREQ(e.what(), "файл больше 64 МБ");
  }
  // A missing file gives a FileIoError, not a fault in the text, so callers have to expect both.
  EXPECT_THROW(LoadLiaFile(folder / "missing.lia"), FileIoError);
  const std::filesystem::path small = folder / "small.lia";
  { std::ofstream(small, std::ios::binary) << "(library \"\xC0\")"; }
  // Byte C0 is this Cyrillic letter in Windows-1251 and cannot occur in valid UTF-8, so passing
  // the bytes through unchanged would fail.
  EXPECT_EQ(LoadLiaFile(small), "(library \"А\")") << "the code page becomes UTF-8";
}

}  // namespace
}  // namespace common
