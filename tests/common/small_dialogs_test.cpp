/*
 * Checks the calculations behind several small dialogs without opening a window: typed lengths,
 * grid steps, the offsets of an array paste and the start folder of a directory chooser. The
 * numeric functions take the text of an edit box, a factor from the shown unit to world units and
 * the decimal sign. The expected numbers follow from 3 world units to the millimetre, 0.0762 to
 * the mil and 76.2 to the inch.
 */
#include "common/small_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/units.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

TEST(LengthEntry, KeepsTheValueUnlessANumberWasAccepted) {
  struct Case {
    bool ok;
    const char* text;
    double factor;
    double want;
  };
  // The old value is 3.81, so that number in the last column means the entry was not taken. With
  // '.' as the decimal sign "1,5" is no number, while "-0.5" mm is accepted and gives -0.5 * 3 =
  // -1.5.
  const Case cases[] = {
      {true, "2", kUnitsPerMm, 6.0},     {false, "2", kUnitsPerMm, 3.81},
      {true, "-", kUnitsPerMm, 3.81},    {true, "", kUnitsPerMm, 3.81},
      {true, "1,5", kUnitsPerMm, 3.81},  {true, "abc", kUnitsPerMm, 3.81},
      {true, "-0.5", kUnitsPerMm, -1.5}, {true, "100", kUnitsPerMil, 7.62},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(LengthEntryResult(c.ok, c.text, 3.81, c.factor, '.'), c.want) << c.text;
  }
}

TEST(GridSteps, TypedStepsAreRaisedToTheSmallestAndShownRounded) {
  // Zero and negative steps are numbers, so they are raised to the minimum; text that is no number
  // gives no value at all.
  EXPECT_EQ(GridStepFromText("0", kUnitsPerMm, '.'), kMinGridStep);
  EXPECT_EQ(GridStepFromText("-3", kUnitsPerMm, '.'), kMinGridStep);
  EXPECT_DOUBLE_EQ(*GridStepFromText("1.27", kUnitsPerMm, '.'), 3.81);
  for (const char* text : {"", "-", "x", "1..2"}) {
    EXPECT_FALSE(GridStepFromText(text, kUnitsPerMm, '.').has_value()) << text;
  }
  EXPECT_EQ(GridStepRow(kMinGridStep, kUnitsPerMm, "mm", '.'), "0.003 mm");
  EXPECT_EQ(GridStepRow(3.81, kUnitsPerMm, "mm", ','), "1,27 mm");
}

// Offsets of the copies at awkward pitches: the pitch is kept, not rounded to whole world units.
TEST(ArrayPaste, OffsetsKeepThePitch) {
  struct Case {
    const char* what;
    ArrayPasteInput in;
    double factor;
    // Copies only, without the original at (0, 0): 3 x 2 gives 5 entries, the rows of one column
    // before the next column.
    std::vector<TDPoint> want;
  };
  const Case cases[] = {
      {"10 mm, 3 x 2", {"3", "2", "10", "10"}, kUnitsPerMm,
       {{0, 30}, {30, 0}, {30, 30}, {60, 0}, {60, 30}}},
      {"2.54 mm", {"4", "1", "2.54", "0"}, kUnitsPerMm, {{7.62, 0}, {15.24, 0}, {22.86, 0}}},
      {"0.1 mm", {"5", "1", "0.1", "0"}, kUnitsPerMm,
       {{0.3, 0}, {0.6, 0}, {0.9, 0}, {1.2, 0}}},
      {"100 mil rows", {"1", "3", "0", "100"}, kUnitsPerMil, {{0, 7.62}, {0, 15.24}}},
      {"0.1 in", {"2", "2", "0.1", "-0.1"}, kUnitsPerInch,
       {{0, -7.62}, {7.62, 0}, {7.62, -7.62}}},
      {"one by one", {"1", "1", "10", "10"}, kUnitsPerMm, {}},
      {"zero columns", {"0", "5", "10", "10"}, kUnitsPerMm, {}},
  };
  for (const Case& c : cases) {
    const auto got = ArrayPasteOffsets(c.in, c.factor, '.');
    ASSERT_TRUE(got.has_value()) << c.what;
    ASSERT_EQ(got->size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got->size(); ++i) {
      EXPECT_NEAR((*got)[i].x, c.want[i].x, 1e-9) << c.what << " copy " << i;
      EXPECT_NEAR((*got)[i].y, c.want[i].y, 1e-9) << c.what << " copy " << i;
    }
  }
  // Written to a file with three decimals, 50 copies at 2.54 mm still sit on the pitch.
  const auto far = ArrayPasteOffsets({"51", "1", "2.54", "0"}, kUnitsPerMm, '.');
  // 51 columns make 50 copies, the last at 50 * 2.54 * 3 = 381; a pitch of 7.62 rounded to 8 would
  // put it at 400.
  EXPECT_NEAR(far->back().x, 381.0, 1e-9);
}

TEST(ArrayPaste, AnyBoxThatIsNotANumberRefusesTheWholeCommand) {
  // A count of -1 is refused, though zero columns above gives an empty list. The last entry holds
  // only numbers but asks for 10^10 cells.
  const ArrayPasteInput bad[] = {
      {"", "1", "10", "10"},   {"2", "x", "10", "10"},   {"2", "1", "", "10"},
      {"2", "1", "10", "-"},   {"-1", "1", "10", "10"},  {"2", "2", "1,5", "1"},
      {"100000", "100000", "1", "1"},
  };
  for (const ArrayPasteInput& in : bad) {
    EXPECT_FALSE(ArrayPasteOffsets(in, kUnitsPerMm, '.').has_value())
        << in.columns << " " << in.rows << " " << in.xSpacing << " " << in.ySpacing;
  }
  EXPECT_TRUE(ArrayPasteOffsets({"2", "2", "1,5", "1"}, kUnitsPerMm, ',').has_value());
}

TEST(DirectoryChooser, OpensAtAnExistingFolderElseAtHome) {
  vqtest::TempFolder tmp;
  EXPECT_EQ(DirectoryChooserStart(tmp.Path()), tmp.Path());
  const auto roots = DirectoryChooserRoots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots.front(), std::filesystem::path("/"));
  // The last root is the fallback, both for a path that does not exist and for one that names a
  // file.
  EXPECT_EQ(DirectoryChooserStart(tmp / "missing"), roots.back());
  EXPECT_EQ(DirectoryChooserStart("C:\\Lib"), roots.back());  // no drive letters here
  vqtest::WriteBytes(tmp / "file", {'x'});
  EXPECT_EQ(DirectoryChooserStart(tmp / "file"), roots.back());
}

}  // namespace
}  // namespace common
