/*
 * Checks the generator that fills a pad list from a layout kind, two counts and two spacings. In
 * the list a pad stands at the index equal to its number, between a dead slot 0 and a dead end
 * mark, dead meaning number -1. Worked layouts fix the coordinates of each kind; the later tests
 * cover uneven, empty and oversized counts and end with random input. Several of them pass in a
 * list that already holds pads, because old slots are reused and must not stay live by accident.
 */
#include "common/padgen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

namespace common {
namespace {

struct PadAt {
  int number;
  double x;
  double y;
  bool turned;
};

// The meaning of the counts and spacings depends on the kind. Kind 4 takes a pad count and a
// radius; kind 5 takes rows, then the total count; kind 6 takes a total count, the step and the
// distance between opposite sides; kind 7 takes columns, then rows.
struct LayoutCase {
  const char* what;
  std::int32_t kind, c1, c2;
  double a, b;
  std::size_t slots;  // list length, slot 0 and the end mark included
  std::vector<PadAt> pads;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class ParametricLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ParametricLayout, PadsWhereTheKindPutsThem) {
  const LayoutCase& c = GetParam();
  std::vector<TContact> pads;
  ASSERT_TRUE(LayoutParametricPads(pads, c.kind, c.c1, c.c2, c.a, c.b));
  // Has to stop the test on failure, since the loop below indexes the list by pad number.
  ASSERT_EQ(pads.size(), c.slots);
  EXPECT_EQ(pads.back().number, -1);
  EXPECT_EQ(pads.front().number, -1);
  for (const PadAt& p : c.pads) {
    const TContact& pad = pads[static_cast<std::size_t>(p.number)];
    SCOPED_TRACE("pad " + std::to_string(p.number));
    EXPECT_EQ(pad.number, p.number);
    EXPECT_NEAR(pad.x, p.x, 1e-9);
    EXPECT_NEAR(pad.y, p.y, 1e-9);
    EXPECT_EQ(pad.orientation, p.turned);
    EXPECT_EQ(pad.numberText, std::to_string(p.number));  // InitPad names a fresh pad
  }
}

// The height of pad 2 on a circle of radius 7: 7 * sin 120° = 7 * √3 / 2, about 6.062.
const double kSin120 = 7.0 * std::sqrt(3.0) / 2.0;

// Two rows of four number the top row left to right and come back along the bottom, so pad 5 lies
// under pad 4. In the squares each side is shifted by a hundredth of the step in the direction of
// numbering: with step 6, four pads would start at -9 but start at -9 + 0.06 = -8.94, and the
// opposite side starts at 9 - 0.06 = 8.94.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ParametricLayout,
    ::testing::Values(
        LayoutCase{"right corner", 1, 3, 0, 10.0, 10.0, 5,
                   {{1, -5, -5, false}, {2, 5, -5, false}, {3, 5, 5, false}}},
        LayoutCase{"left corner", 2, 3, 0, 10.0, 4.0, 5,
                   {{1, -5, 2, false}, {2, 5, 2, false}, {3, 5, -2, false}}},
        LayoutCase{"perpendicular", 3, 3, 0, 10.0, 4.0, 5,
                   {{1, -5, 0, false}, {2, 5, 0, false}, {3, 0, 4, false}}},
        LayoutCase{"circle of three", 4, 3, 0, 7.0, 0.0, 5,
                   {{1, 7, 0, false}, {2, -3.5, kSin120, false}, {3, -3.5, -kSin120, false}}},
        LayoutCase{"circle of four", 4, 4, 0, 10.0, 0.0, 6,
                   {{1, 10, 0, false}, {2, 0, 10, false}, {3, -10, 0, false}, {4, 0, -10, false}}},
        LayoutCase{"two rows of four", 5, 2, 8, 7.62, 22.86, 10,
                   {{1, -11.43, 11.43, false}, {2, -3.81, 11.43, false}, {3, 3.81, 11.43, false},
                    {4, 11.43, 11.43, false}, {5, 11.43, -11.43, false}, {8, -11.43, -11.43, false}}},
        LayoutCase{"square of sixteen", 6, 16, 0, 6.0, 30.0, 18,
                   {{1, -15, -8.94, true}, {2, -15, -2.94, true}, {3, -15, 3.06, true},
                    {4, -15, 9.06, true}, {5, -8.94, 15, false}, {8, 9.06, 15, false},
                    {9, 15, 8.94, true}, {13, 8.94, -15, false}, {16, -9.06, -15, false}}},
        LayoutCase{"square of eight", 6, 8, 0, 3.81, 30.0, 10,
                   {{1, -15, -1.8669, true}, {2, -15, 1.9431, true}, {3, -1.8669, 15, false},
                    {5, 15, 1.8669, true}, {6, 15, -1.9431, true}, {7, 1.8669, -15, false}}},
        LayoutCase{"three by three", 7, 3, 3, 6.0, 6.0, 11,
                   {{1, -6, -6, false}, {3, 6, -6, false}, {5, 0, 0, false}, {9, 6, 6, false}}},
        LayoutCase{"three columns, two rows", 7, 3, 2, 6.0, 4.0, 8,
                   {{1, -6, -2, false}, {4, -6, 2, false}, {6, 6, 2, false}}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "right corner" becomes
      // "right_corner". The cast is needed because isalnum is undefined for negative char values.
      std::string s = info.param.what;
      for (char& ch : s) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return s;
    });

// Collects slot indexes, which are also the pad numbers, since a pad is live only where the two
// agree.
std::set<int> LiveNumbers(const std::vector<TContact>& pads) {
  std::set<int> live;
  for (std::size_t i = 0; i < pads.size(); ++i) {
    if (IsLivePad(pads, i)) live.insert(static_cast<int>(i));
  }
  return live;
}

TEST(LayoutParametricPads, SquareOfTenLeavesTheGapsDead) {
  // Two pads a side; the sides start at round(2.5) = 2, round(5) = 5 and round(7.5) = 8.
  std::vector<TContact> pads;
  // Fills slots 1 to 16 first, so the smaller layout has to work over live leftovers.
  ASSERT_TRUE(LayoutParametricPads(pads, 6, 16, 0, 6.0, 30.0));
  ASSERT_TRUE(LayoutParametricPads(pads, 6, 10, 0, 6.0, 30.0));
  EXPECT_EQ(pads.size(), 12u);
  // Ten pads give sides starting after 0, 2, 5 and 8, two pads each: 1-2, 3-4, 6-7 and 9-10.
  EXPECT_EQ(LiveNumbers(pads), (std::set<int>{1, 2, 3, 4, 6, 7, 9, 10}));
  // Slots 5 and 8 held pads of the sixteen; they must not stay live where they were.
  EXPECT_EQ(pads[5].number, -1);
  EXPECT_EQ(pads[8].number, -1);
}

// The row length is rounded, so the number of pads made can differ from the count asked for: 4
// rows of 6 / 4 = 1.5 become 4 rows of 2, which is 8 pads in 10 slots.
TEST(LayoutParametricPads, RowsThatDoNotDivideTheCountStayInsideTheList) {
  struct Case {
    std::int32_t rows, count;
    std::size_t pads;
  };
  // 4 rows of round(1.5) = 2, 3 rows of round(2.67) = 3, 2 rows of round(3.5) = 4.
  for (const Case& c : {Case{4, 6, 8}, Case{3, 8, 9}, Case{2, 7, 8}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows of " + std::to_string(c.count));
    std::vector<TContact> pads;
    ASSERT_TRUE(LayoutParametricPads(pads, 5, c.rows, c.count, 2.54, 7.62));
    ASSERT_EQ(pads.size(), c.pads + 2);
    std::set<int> expected;
    for (int i = 1; i <= static_cast<int>(c.pads); ++i) expected.insert(i);
    EXPECT_EQ(LiveNumbers(pads), expected) << "numbers from 1 with no gap or repeat";
    EXPECT_EQ(pads[0].number, -1);
    EXPECT_EQ(pads.back().number, -1);
  }
}

// A known kind with nothing to place still succeeds and empties the list down to slot 0 and the
// end mark. Kind 5 with 4 rows and a count of 1 belongs here too, as 1 / 4 rounds to 0 pads a row.
TEST(LayoutParametricPads, CountsOfZeroOrBelowMakeNoPad) {
  struct Case {
    std::int32_t kind, c1, c2;
  };
  for (const Case& c : {Case{4, 0, 0}, Case{4, -3, 0}, Case{5, 0, 8}, Case{5, 2, 0}, Case{5, -2, -8},
                        Case{5, 4, 1}, Case{6, 0, 0}, Case{6, -16, 0}, Case{7, 0, 3}, Case{7, -3, -3}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + std::to_string(c.c1) + " x " +
                 std::to_string(c.c2));
    std::vector<TContact> pads(5);
    // Live pads in slots 1 to 3, which the call has to remove.
    for (std::size_t i = 1; i < 4; ++i) pads[i].number = static_cast<std::int32_t>(i);
    ASSERT_TRUE(LayoutParametricPads(pads, c.kind, c.c1, c.c2, 5.0, 5.0));
    EXPECT_EQ(pads.size(), 2u);
    EXPECT_TRUE(LiveNumbers(pads).empty());
    EXPECT_EQ(pads[0].number, -1);
    EXPECT_EQ(pads[1].number, -1);
  }
}

TEST(LayoutParametricPads, OtherKindsAndHugeLayoutsLeaveThePadsAlone) {
  std::vector<TContact> pads(4);
  pads[1].number = 1;
  pads[1].x = 3.0;
  pads[2].number = 2;
  const std::vector<TContact> before = pads;
  for (std::int32_t kind : {0, -1, 8, 14, 15}) {
    EXPECT_FALSE(LayoutParametricPads(pads, kind, 3, 3, 5.0, 5.0)) << kind;
    EXPECT_EQ(pads, before);
  }
  // 200 x 200 pads would not fit the count of a library file.
  EXPECT_FALSE(LayoutParametricPads(pads, 7, 200, 200, 1.0, 1.0));
  EXPECT_EQ(pads, before);
  // The largest square grid that fits: 181 * 181 + 2 = 32763 entries, within the 32767 a stored
  // count can hold, while 182 * 182 = 33124 is beyond it.
  EXPECT_TRUE(LayoutParametricPads(pads, 7, 181, 181, 1.0, 1.0));
  EXPECT_EQ(pads.size(), 181u * 181u + 2u);
}

TEST(LayoutParametricPads, ReusedSlotsKeepOrResetTheirSettings) {
  std::vector<TContact> kept(5);
  // The number makes the slot live; a dead slot would be set up as a fresh pad and lose its
  // settings in either mode.
  kept[1].number = 1;
  kept[1].numberText = "A1";
  kept[1].width = 3.0;
  kept[1].shape = psRectangle;
  kept[1].polygon = {{1.0, 1.0}};
  kept[1].comment = "first";
  std::vector<TContact> reset = kept;

  // Without the last argument the settings are kept.
  ASSERT_TRUE(LayoutParametricPads(kept, 1, 3, 0, 10.0, 10.0));
  EXPECT_EQ(kept[1].width, 3.0);
  EXPECT_EQ(kept[1].shape, psRectangle);
  EXPECT_EQ(kept[1].numberText, "A1");

  ASSERT_TRUE(LayoutParametricPads(reset, 1, 3, 0, 10.0, 10.0, PadSlotReuse::Reset));
  EXPECT_EQ(reset[1].width, -1.0);
  EXPECT_EQ(reset[1].height, -1.0);
  EXPECT_EQ(reset[1].hole, -1.0);
  EXPECT_EQ(reset[1].shape, psEllipse);
  EXPECT_TRUE(reset[1].followsDefaults);
  EXPECT_TRUE(reset[1].polygon.empty());
  // Even a reset leaves the pad's name and comment alone.
  EXPECT_EQ(reset[1].numberText, "A1");
  EXPECT_EQ(reset[1].comment, "first");
}

// Over random kinds, counts and spacings, awkward counts included: whatever the list held
// before, every entry is a live pad at its own index or dead, the end mark closes the list,
// the pads run 1..n without repeat for the kinds that number consecutively, and every
// coordinate is finite.
TEST(LayoutParametricPads, PropertyEveryEntryLiveAtItsIndexOrDead) {
  // A fixed seed makes a failing round repeatable.
  std::mt19937 rng(20261213);
  std::uniform_int_distribution<int> kindDist(-1, 9);
  std::uniform_int_distribution<int> countDist(-3, 40);
  std::uniform_real_distribution<double> spacingDist(-50.0, 50.0);
  // Declared outside the loop so that each round starts from whatever the one before left behind.
  std::vector<TContact> pads;
  for (int round = 0; round < 3000; ++round) {
    const std::int32_t kind = kindDist(rng);
    std::int32_t c1 = countDist(rng);
    std::int32_t c2 = countDist(rng);
    // Every tenth round takes the next awkward pair in turn: round 70 gives 7 % 6 = 1, the pair 3
    // and 8.
    if (round % 10 == 0) {
      static const std::int32_t awkward[][2] = {{4, 6}, {3, 8}, {2, 7}, {3, 0}, {7, 0}, {10, 0}};
      c1 = awkward[round / 10 % 6][0];
      c2 = awkward[round / 10 % 6][1];
    }
    const double a = spacingDist(rng);
    const double b = round % 7 == 0 ? 0.0 : spacingDist(rng);
    const std::vector<TContact> before = pads;
    const bool made = LayoutParametricPads(pads, kind, c1, c2, a, b,
                                           round % 2 ? PadSlotReuse::Reset : PadSlotReuse::KeepSettings);
    SCOPED_TRACE("kind " + std::to_string(kind) + " counts " + std::to_string(c1) + ", " +
                 std::to_string(c2));
    // Counts stop at 40, so even a 40 x 40 grid stays far below the size limit and only the kind
    // decides the result.
    ASSERT_EQ(made, kind >= 1 && kind <= 7);
    if (!made) {
      ASSERT_EQ(pads, before);
      continue;
    }
    ASSERT_GE(pads.size(), 2u);
    ASSERT_EQ(pads.back().number, -1);
    ASSERT_EQ(pads.front().number, -1);
    std::size_t live = 0;
    for (std::size_t i = 1; i + 1 < pads.size(); ++i) {
      const TContact& p = pads[i];
      ASSERT_TRUE(p.number == static_cast<std::int32_t>(i) || p.number == -1) << "entry " << i;
      if (p.number == -1) continue;
      ++live;
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "entry " << i;
    }
    // The square may leave dead slots between its sides, as ten pads do at 5 and 8. Elsewhere all
    // entries but slot 0 and the end mark are live.
    if (kind != 6) {
      ASSERT_EQ(live, pads.size() - 2) << "no gap in kinds other than the square";
    }
  }
}

}  // namespace
}  // namespace common
