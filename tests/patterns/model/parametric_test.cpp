/*
 * Checks how a pattern's pads are generated from a kind, two counts and two spacings, and how the
 * parameter panel's texts drive that generation. BuildParametricPattern writes into the record it
 * is given, here the document's own current pattern, so a second call in the same test works over
 * what the first one left. Pads sit at the index equal to their number, starting at 1, and an
 * entry numbered -1 closes the list. On the panel side ChooseKind only produces texts and enabled
 * flags; ParameterChanged parses one text and rebuilds the pattern from it.
 */
#include "patterns/model/parametric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "common/numformat.h"

namespace patterns {
namespace {

struct PadAt {
  int number;
  double x, y;
  bool turned;
};

// One worked build and its expected result. The pads list may name only some of the pads, usually
// the ends of rows, so a row does not check how many pads were made.
struct KindCase {
  const char* what;
  std::int32_t kind;
  // Passed in this order to the builder. Their meaning depends on the kind: for 5, c1 is the
  // number of rows and c2 the total of pads; for 7 the counts multiply, 3 by 3 giving nine pads;
  // for 1, 4 and 6, c1 alone is the total.
  double c1, c2, a, b;
  double width, height;
  std::vector<PadAt> pads;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.what; }

class BuildKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(BuildKind, PadsNumbersAndBodySize) {
  const KindCase& c = GetParam();
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, c.kind, c.c1, c.c2, c.a, c.b);
  const TComRecord& p = doc.current;
  // The tolerance fits expected values written to two decimals: the circle's second pad is at 7 *
  // sin(120°) = 6.062, listed as 6.06.
  EXPECT_NEAR(p.bodyWidth, c.width, 0.005);
  EXPECT_NEAR(p.bodyHeight, c.height, 0.005);
  for (const PadAt& at : c.pads) {
    SCOPED_TRACE("pad " + std::to_string(at.number));
    const TContact& pad = p.pads[static_cast<std::size_t>(at.number)];
    EXPECT_EQ(pad.number, at.number);
    EXPECT_EQ(pad.numberText, std::to_string(at.number));
    EXPECT_NEAR(pad.x, at.x, 0.005);
    EXPECT_NEAR(pad.y, at.y, 0.005);
    EXPECT_EQ(pad.orientation, at.turned);
    EXPECT_EQ(pad.width, 4.5) << "the default pad";
  }
}

// With the 4.5 default pad, the body in these rows is the span of the pad centres plus 5.0: eight
// pads in two lines give four per line, 3 * 7.62 = 22.86 between the end centres, and so 27.86.
// The square's pads are not symmetric about zero: four at pitch 6 run from -8.94 to 9.06, not from
// -9 to 9. In the half-count row, 7.5 pads become 8.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, BuildKind,
    ::testing::Values(
        KindCase{"right corner", 1, 3, 0, 10.0, 10.0, 15.0, 15.0,
                 {{1, -5, -5, false}, {2, 5, -5, false}, {3, 5, 5, false}}},
        KindCase{"circle", 4, 3, 0, 7.0, 0.0, 15.5, 17.12,
                 {{1, 7, 0, false}, {2, -3.5, 6.06, false}, {3, -3.5, -6.06, false}}},
        KindCase{"lines", 5, 2, 8, 7.62, 22.86, 27.86, 27.86,
                 {{1, -11.43, 11.43, false}, {4, 11.43, 11.43, false},
                  {5, 11.43, -11.43, false}, {8, -11.43, -11.43, false}}},
        KindCase{"square", 6, 16, 0, 6.0, 30.0, 35.0, 35.0,
                 {{1, -15, -8.94, true}, {2, -15, -2.94, true}, {3, -15, 3.06, true},
                  {4, -15, 9.06, true}, {5, -8.94, 15, false}, {8, 9.06, 15, false}}},
        KindCase{"matrix", 7, 3, 3, 6.0, 6.0, 17.0, 17.0,
                 {{1, -6, -6, false}, {3, 6, -6, false}, {9, 6, 6, false}}},
        // Counts are stored as the nearest whole numbers, halves to even: 2.5 rows are 2.
        KindCase{"lines from half counts", 5, 2.5, 7.5, 7.62, 22.86, 27.86, 27.86,
                 {{1, -11.43, 11.43, false}, {8, -11.43, -11.43, false}}}),
    [](const auto& info) {
      std::string s = info.param.what;
      for (char& ch : s) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must differ, so "right corner" becomes right_corner. The cast matters because
        // isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return s;
    });

// Collects the indexes of live pads in ascending order, so the result can be compared directly
// with a layer's pad list, order included.
std::vector<std::int32_t> LivePadNumbers(const TComRecord& p) {
  std::vector<std::int32_t> live;
  for (std::size_t i = 0; i < p.pads.size(); ++i) {
    if (common::IsLivePad(p.pads, i)) live.push_back(static_cast<std::int32_t>(i));
  }
  return live;
}

TEST(BuildParametricPattern, SquareOfTenPads) {
  PatternDocument doc;
  // Building sixteen pads first fills slots 5 and 8, which the square of ten leaves without a pad.
  // The second build must therefore reset them, not merely skip them.
  BuildParametricPattern(doc, doc.current, 6, 16, 0, 6.0, 30.0);
  BuildParametricPattern(doc, doc.current, 6, 10, 0, 6.0, 30.0);
  // Ten does not divide by four sides, so only two pads land on each side: eight live pads, with
  // gaps in the numbering.
  const std::vector<std::int32_t> expected{1, 2, 3, 4, 6, 7, 9, 10};
  EXPECT_EQ(LivePadNumbers(doc.current), expected);
  EXPECT_EQ(doc.current.pads[5].number, -1) << "a pad of the sixteen left live";
  EXPECT_EQ(doc.current.pads[8].number, -1);
  EXPECT_EQ(doc.current.layers[0].padIndexes, expected);
}

TEST(BuildParametricPattern, KindZeroClearsThePads) {
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, 7, 3, 3, 6.0, 6.0);
  BuildParametricPattern(doc, doc.current, 0, 0, 0, 0.0, 0.0);
  // The two entries left are the unused slot 0 and the end mark.
  ASSERT_EQ(doc.current.pads.size(), 2u);
  EXPECT_EQ(doc.current.pads[1].number, -1);
  EXPECT_TRUE(doc.current.layers[0].padIndexes.empty());
  EXPECT_EQ(doc.current.bodyWidth, 5.0);
}

TEST(BuildParametricPattern, ZeroCountsMakeNoPads) {
  struct Case {
    std::int32_t kind;
    double c1, c2;
  };
  // For kind 7 either count being zero is enough to leave no pads, and a negative count acts like
  // zero. The body then has its 5.0 by 5.0 size.
  for (const Case& c : {Case{5, 0, 8}, Case{4, 0, 0}, Case{7, 0, 3}, Case{7, 3, 0}, Case{6, -4, 0}}) {
    SCOPED_TRACE(c.kind);
    PatternDocument doc;
    BuildParametricPattern(doc, doc.current, c.kind, c.c1, c.c2, 6.0, 6.0);
    EXPECT_TRUE(LivePadNumbers(doc.current).empty());
    EXPECT_EQ(doc.current.bodyWidth, 5.0);
    EXPECT_EQ(doc.current.bodyHeight, 5.0);
  }
}

TEST(BuildParametricPattern, RenamedPadKeepsItsNameWhenTheCountChanges) {
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, 5, 2, 8, 7.62, 22.86);
  // A name typed by the user differs from the pad's number; growing from 8 to 14 pads must keep
  // it, while the added pads are named by their numbers.
  doc.current.pads[1].numberText = "A1";
  BuildParametricPattern(doc, doc.current, 5, 2, 14, 7.62, 22.86);
  EXPECT_EQ(doc.current.pads[1].numberText, "A1");
  EXPECT_EQ(doc.current.pads[14].numberText, "14");
}

TEST(BuildParametricPattern, LayersDefaultPadAndEndMarks) {
  PatternDocument doc;
  doc.defaults.padWidth = 3.0;
  doc.defaults.padShape = common::psPolygon;
  doc.defaults.padVertices = {{1.0, 1.0}, {-1.0, 0.0}};
  TComRecord& p = doc.current;
  p.name = "SOIC";
  // Layer 1 holds a pad and a live shape, layer 2 a pad only.
  p.layers.resize(3);
  // Layer 1 refers to shape 1, so it stays alive once its pads are taken away. Layer 2 has nothing
  // else and must die.
  p.layers[1] = {true, 1, {1}, {1}, {}};
  p.layers[2] = {true, 2, {2}, {}, {}};
  // Slot 0 is unused, slot 1 is a live line, and the -1 entry is the end mark, so the list is
  // already closed and must not grow.
  p.shapes = {{}, {common::skLine, false, 0, 0, 1, 1, 0, 0}, {-1}};
  BuildParametricPattern(doc, p, 1, 3, 0, 10.0, 10.0);
  EXPECT_EQ(doc.currentLayer, 0);
  EXPECT_EQ(p.layers[0].padIndexes, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_TRUE(p.layers[1].alive);
  EXPECT_TRUE(p.layers[1].padIndexes.empty());
  EXPECT_FALSE(p.layers[2].alive);
  EXPECT_EQ(p.padWidth, 3.0);
  EXPECT_EQ(p.pads[1].polygon, doc.defaults.padVertices);
  EXPECT_EQ(p.shapes.size(), 3u) << "a shape list of three entries stays";
  ASSERT_EQ(p.holes.size(), 2u);
  EXPECT_FALSE(p.holes[1].live);
  EXPECT_EQ(p.name, "SOIC");

  // A pattern that has its own default pad keeps it.
  doc.defaults.padWidth = 9.0;
  // The document default is now 9.0, but the first build already gave the pattern its own 3.0,
  // which wins.
  BuildParametricPattern(doc, p, 1, 3, 0, 10.0, 10.0);
  EXPECT_EQ(p.padWidth, 3.0);
}

TEST(ChooseKind, DefaultsAsShownInMillimetres) {
  PatternDocument doc;
  const ParameterPanel panel = ChooseKind(doc, 1, false, 3.0, '.');
  EXPECT_EQ(panel.enabled, (std::array<bool, 4>{false, false, true, true}));
  EXPECT_EQ(panel.texts[2], "3.333");
  // The window puts the texts into the fields, whose change handlers rebuild from them.
  for (int field = 0; field < 4; ++field) {
    ParameterChanged(doc, field, panel.texts[static_cast<std::size_t>(field)], false, 3.0, '.');
  }
  // The shown text is the source of the value: 3.333 * 3.0 = 9.999, so the rounding to three
  // decimals carries into the stored spacing.
  EXPECT_NEAR(doc.current.spacing1, 9.999, 1e-12);
  EXPECT_NEAR(doc.current.spacing2, 9.999, 1e-12);
  EXPECT_EQ(doc.current.kind, 1);
  EXPECT_EQ(doc.current.count1, 3);
}

TEST(ChooseKind, FillingThePanelBuildsNothing) {
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, 7, 2, 2, 6.0, 6.0);
  // A full copy, so the comparisons below catch a change to any compared field, not just to the
  // pads.
  const TComRecord before = doc.current;
  const ParameterPanel panel = ChooseKind(doc, 5, true, 1.0, '.');
  EXPECT_EQ(panel.enabled, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(panel.texts[0], "2");
  EXPECT_EQ(doc.current, before);
  // The true flag suppresses the rebuild even though "4" is a valid count; false is returned to
  // say that nothing was built.
  EXPECT_FALSE(ParameterChanged(doc, 0, "4", true, 1.0, '.'));
  EXPECT_EQ(doc.current, before);
  EXPECT_EQ(ChooseKind(doc, 8, false, 1.0, '.').enabled, (std::array<bool, 4>{}));
  EXPECT_EQ(doc.current, before);
}

TEST(ParameterChanged, EmptyOrLoneMinusDoesNotRebuildAndNonNumbersThrow) {
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, 4, 3, 0, 7.0, 0.0);
  const TComRecord before = doc.current;
  EXPECT_FALSE(ParameterChanged(doc, 0, "", false, 1.0, '.'));
  EXPECT_FALSE(ParameterChanged(doc, 2, "-", false, 1.0, '.'));
  // Fields 0 and 1 are counts and take whole numbers only, so "2.5" throws here although a spacing
  // field would accept such a value.
  EXPECT_THROW(ParameterChanged(doc, 0, "2.5", false, 1.0, '.'), common::ConversionError);
  EXPECT_THROW(ParameterChanged(doc, 3, "x", false, 1.0, '.'), common::ConversionError);
  EXPECT_EQ(doc.current, before);
  EXPECT_TRUE(ParameterChanged(doc, 0, "6", false, 1.0, '.'));
  EXPECT_EQ(LivePadNumbers(doc.current).size(), 6u);
  EXPECT_TRUE(ParameterChanged(doc, 2, "2,5", false, 3.0, ','));
  // The text uses the comma passed as separator, and the factor scales it: 2.5 * 3.0 = 7.5, which
  // is exact in binary, so plain equality holds.
  EXPECT_EQ(doc.current.spacing1, 7.5);
  EXPECT_EQ(doc.current.count1, 6);
}

TEST(FilterParameterKey, MinusIsDroppedEverywhere) {
  // The key is passed by reference: setting it to 0 drops it. A count field drops the decimal
  // point, while a spacing field turns a comma into the separator in use.
  char32_t key = U'-';
  FilterParameterKey(2, key, '.');
  EXPECT_EQ(key, 0u);
  key = U'.';
  FilterParameterKey(0, key, '.');
  EXPECT_EQ(key, 0u);
  key = U',';
  FilterParameterKey(3, key, '.');
  EXPECT_EQ(key, U'.');
}

// Random kinds, counts and spacings, the awkward counts included, each built over what the
// previous one left: every live pad sits at its own index, the end mark closes the list, layer 0
// lists exactly the live pads, and everything stays finite, also through the pass before writing.
TEST(BuildParametricPattern, PropertyPadsLayerZeroAndFiniteValues) {
  // The fixed seed repeats the same sequence on every run with the same standard library, so a
  // failing round can be reproduced.
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> kindDist(0, 7);
  std::uniform_int_distribution<int> countDist(-2, 30);
  std::uniform_real_distribution<double> sizeDist(0.0, 40.0);
  PatternDocument doc;
  for (int round = 0; round < 1500; ++round) {
    std::int32_t kind = kindDist(rng);
    double c1 = countDist(rng);
    double c2 = countDist(rng);
    if (round % 8 == 0) {
      // Counts that do not divide evenly, such as 6 pads in 4 rows or 7 on 4 sides. Every eighth
      // round takes the next row, so round 8 uses the second and round 40 the first again.
      static const double awkward[][3] = {{5, 4, 6}, {5, 3, 8}, {5, 2, 7}, {6, 10, 0}, {6, 7, 0}};
      kind = static_cast<std::int32_t>(awkward[round / 8 % 5][0]);
      c1 = awkward[round / 8 % 5][1];
      c2 = awkward[round / 8 % 5][2];
    }
    const double a = round % 9 == 0 ? 0.0 : sizeDist(rng);
    const double b = sizeDist(rng);
    BuildParametricPattern(doc, doc.current, kind, c1, c2, a, b);
    const TComRecord& p = doc.current;
    SCOPED_TRACE("kind " + std::to_string(kind) + " counts " + std::to_string(c1) + ", " +
                 std::to_string(c2));
    ASSERT_GE(p.pads.size(), 2u);
    ASSERT_EQ(p.pads.back().number, -1);
    for (std::size_t i = 0; i < p.pads.size(); ++i) {
      const std::int32_t n = p.pads[i].number;
      // Entries of -1 are allowed before the end too, since a square may leave gaps.
      ASSERT_TRUE(n == -1 || n == static_cast<std::int32_t>(i)) << "entry " << i;
      if (n == -1) continue;
      ASSERT_TRUE(std::isfinite(p.pads[i].x) && std::isfinite(p.pads[i].y));
    }
    ASSERT_EQ(p.layers[0].padIndexes, LivePadNumbers(p));
    ASSERT_TRUE(std::isfinite(p.bodyWidth) && p.bodyWidth > 0.0);
    ASSERT_TRUE(std::isfinite(p.bodyHeight) && p.bodyHeight > 0.0);

    // Centring works on a copy, so the next round still builds over the pattern as the builder
    // left it.
    TComRecord centred = p;
    CenterPattern(centred);
    ASSERT_TRUE(std::isfinite(centred.bodyWidth) && centred.bodyWidth > 0.0);
    ASSERT_TRUE(std::isfinite(centred.bodyHeight) && centred.bodyHeight > 0.0);
    for (std::int32_t i : LivePadNumbers(centred)) {
      ASSERT_TRUE(std::isfinite(centred.pads[static_cast<std::size_t>(i)].x));
    }
  }
}

}  // namespace
}  // namespace patterns
