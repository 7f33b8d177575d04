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

LiaList List(std::vector<std::string> tokens) {
  LiaList l;
  l.tokens = std::move(tokens);
  return l;
}

// The pattern half alone, as the component editor runs it.
LiaPatternReader ReadPatterns(std::string_view text) {
  LiaPatternReader r(LiaReaderKind::Components);
  LiaEvents e;
  e.open = [&](const LiaStack& s, bool mayAct) {
    bool acted = false;
    r.Open(s, mayAct, acted);
    return acted;
  };
  e.close = [&](const LiaStack& s) { r.Close(s); };
  ScanLia(text, e);
  return r;
}

// The line the scanner names for a refused text; 0 when it is read.
int RefusedLine(std::string_view text) {
  try {
    ReadPatterns(text);
  } catch (const LiaError& e) {
    EXPECT_NE(std::string(e.what()).find("Строка " + std::to_string(e.Line()) + ": "),
              std::string::npos);
    return e.Line();
  }
  return 0;
}

TEST(PcadLiaNumbers, LengthsUnitsAndRefusals) {
  struct Case {
    std::vector<std::string> tokens;
    double value;
  };
  const Case cases[] = {
      {{"holeDiam", "32"}, 2.4384},
      {{"holeDiam", "0.8", "mm"}, 2.4},
      {{"holeDiam", "0.8", "MM"}, 2.4},  // a unit in capitals is still mm
      {{"holeDiam", "+1.5e1"}, 1.143},
      {{"shapeWidth", "-100"}, -7.62},
  };
  for (const Case& c : cases) EXPECT_NEAR(LiaLength(List(c.tokens)), c.value, 1e-9) << c.tokens[1];

  for (const char* bad : {"32mil", "", "1,5", "nan", "inf", "0x10", "1e400", "--1"})
    EXPECT_THROW(ParseLiaNumber(bad), LiaFault) << bad;
  EXPECT_THROW(LiaLength(List({"holeDiam"})), LiaFault);
  EXPECT_THROW(LiaLength(List({"holeDiam", "mm"})), LiaFault);
  EXPECT_THROW(LiaLength(List({"holeDiam", "1e6"})), LiaFault) << "beyond the codec's reals";
  EXPECT_THROW(LiaInteger(List({"partNum", "40000"})), LiaFault) << "beyond the codec's integers";

  const TDPoint p = LiaPoint(List({"pt", "100", "200"}));
  EXPECT_NEAR(p.x, 7.62, 1e-9);
  EXPECT_NEAR(p.y, 15.24, 1e-9);
  const TDPoint q = LiaPoint(List({"pt", "1", "mm", "2", "mm"}));
  EXPECT_NEAR(q.x, 3.0, 1e-9);
  EXPECT_NEAR(q.y, 6.0, 1e-9);
}

TEST(PcadLiaNumbers, ReadTheSameInACommaLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string keep = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  const double v = ParseLiaNumber("0.5");
  std::setlocale(LC_NUMERIC, keep.c_str());
  EXPECT_EQ(v, 0.5);
}

TEST(PcadLiaReader, ExpectedRecordsOfTheFixture) {
  const LiaPatternReader r = ReadPatterns(Fixture("sample.lia"));
  EXPECT_EQ(r.libraryName, "Sample");
  ASSERT_EQ(r.padStyles.size(), 3u);
  const TContact& p60 = r.padStyles[0];
  EXPECT_NEAR(p60.hole, 2.4384, 1e-9);
  EXPECT_NEAR(p60.width, 4.572, 1e-9) << "the size of layer 1 only";
  EXPECT_NEAR(p60.height, 4.572, 1e-9);
  EXPECT_EQ(p60.shape, psEllipse);
  EXPECT_FALSE(p60.surface);
  const TContact& p60m = r.padStyles[1];
  EXPECT_NEAR(p60m.hole, 2.4, 1e-9);
  EXPECT_TRUE(p60m.surface);
  EXPECT_EQ(p60m.shape, psObround);
  EXPECT_NEAR(p60m.width, 3.6, 1e-9);
  EXPECT_NEAR(p60m.height, 7.2, 1e-9);

  ASSERT_EQ(r.patterns.size(), 1u);
  const TComRecord& dip = r.patterns[0];
  EXPECT_EQ(dip.name, "DIP3");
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
  EXPECT_NEAR(bar.width, 7.62, 1e-9);
  EXPECT_NEAR(bar.height, 15.24, 1e-9);
  ASSERT_EQ(bar.polygon.size(), 4u);
  EXPECT_NEAR(bar.polygon[0].x, -3.81, 1e-9);

  // A line, an arc, the outline's two lines and its closing line, and the two end entries.
  ASSERT_EQ(dip.shapes.size(), 7u);
  EXPECT_EQ(dip.shapes[1].kind, skLine);
  EXPECT_NEAR(dip.shapes[1].x2, 30.48, 1e-9);
  const TComShape& arc = dip.shapes[2];
  EXPECT_EQ(arc.kind, skArc3);
  EXPECT_NEAR(arc.x1, 15.24 + 3.81, 1e-9) << "start angle 0";
  EXPECT_NEAR(arc.y1, -7.62, 1e-9);
  EXPECT_NEAR(arc.x3, 15.24 - 3.81 + 0.001, 1e-9) << "half a turn, the end nudged";
  for (int i = 3; i <= 5; ++i) EXPECT_EQ(dip.shapes[static_cast<std::size_t>(i)].kind, skLine);
  EXPECT_NEAR(dip.shapes[5].x1, 7.62, 1e-9) << "the closing line runs back to the first point";
  EXPECT_NEAR(dip.shapes[5].x2, 0.0, 1e-9);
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
  EXPECT_NEAR(r.patterns[0].pads[1].width, 1.524, 1e-9);
  EXPECT_NEAR(r.patterns[0].pads[2].width, 2.286, 1e-9) << "no exact name: the first beginning";
}

TEST(PcadLiaReader, ActionsWithoutTheirTargetAreSkipped) {
  // A pad, a graphic item and a value of a pad style before any pattern or style.
  const LiaPatternReader r = ReadPatterns(
      "(library \"L\" (x (patternGraphicsDef (multiLayer (pad (padNum 1) (pt 1 2) "
      "(padStyleRef \"Z\")) (line (pt 1 1) (pt 2 2)) (pcbPoly (pt 1 1) (pt 2 2))))) "
      "(padShape (layerNumRef 1) (shapeWidth 10)) (holeDiam 5))\n");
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
      {"(library \"L\"\n (padStyleDef \"S\"\n  (holeDiam 32mil)))\n", 3, "не является числом"},
      {"(library \"L\"\n)\n)\n", 3, "лишняя закрывающая скобка"},
      {"(library \"L\"\n (x \"open\n y)\n)\n", 2, "кавычка"},
      {"(library \"L\"\n (padStyleDef \"S\"\n  (holeDiam 1e7)))\n", 3, "диапазона"},
      {"(library \"L\"\n (padStyleDef \"S\"\n", 2, "не закрыт список"},
      {"(library \"L\"\n (padStyleDef \"S\"\n  (holeDiam 32 )))\n", 3, "не является числом"},
  };
  for (const Case& c : cases) {
    try {
      ReadPatterns(c.text);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const LiaError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_NE(e.Fault().find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(PcadLiaScanner, DepthIsLimitedWithoutRecursion) {
  std::string deep;
  for (std::size_t i = 0; i < kLiaDepthMax; ++i) deep += "(a ";
  EXPECT_EQ(RefusedLine(deep + std::string(kLiaDepthMax, ')')), 0) << "the limit itself is read";
  std::string deeper = "(a\n" + deep + std::string(kLiaDepthMax + 1, ')');
  EXPECT_EQ(RefusedLine(deeper), 2);
  // A million open lists cost no stack: the first beyond the limit stops the scan.
  EXPECT_EQ(RefusedLine(std::string(1000000, '(')), 1);
}

TEST(PcadLiaScanner, EveryCutInsideTheLibraryIsRefusedAtItsLastLine) {
  const std::string text = Fixture("sample.lia");
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') ends.push_back(i + 1);
  const std::size_t libraryLine = text.substr(0, text.find("(library")).find_last_of('\n');
  int refused = 0;
  for (std::size_t k = 1; k < ends.size(); ++k) {
    if (ends[k - 1] <= libraryLine + 1) continue;  // the header alone is a complete file
    EXPECT_EQ(RefusedLine(std::string_view(text).substr(0, ends[k - 1])), static_cast<int>(k));
    ++refused;
  }
  EXPECT_GT(refused, 60);
  EXPECT_EQ(RefusedLine(text), 0);
}

TEST(PcadLiaFile, LargeFilesAreRefusedBeforeReading) {
  vqtest::TempFolder folder;
  const std::filesystem::path big = folder / "big.lia";
  { std::ofstream(big) << "(library)"; }
  std::filesystem::resize_file(big, kLiaFileSizeMax + 1);  // sparse: nothing to read anyway
  try {
    LoadLiaFile(big);
    ADD_FAILURE();
  } catch (const LiaError& e) {
    EXPECT_EQ(e.Line(), 0);
    EXPECT_STREQ(e.what(), "файл больше 64 МБ");
  }
  EXPECT_THROW(LoadLiaFile(folder / "missing.lia"), FileIoError);
  const std::filesystem::path small = folder / "small.lia";
  { std::ofstream(small, std::ios::binary) << "(library \"\xC0\")"; }
  EXPECT_EQ(LoadLiaFile(small), "(library \"А\")") << "the code page becomes UTF-8";
}

}  // namespace
}  // namespace common
