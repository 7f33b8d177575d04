#include "common/section_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

// A component of parts named as given, the grouping pass run as the reader runs it.
TRecAr Component(const std::vector<std::string>& partNames, int powerPart = -1) {
  TELibrary lib;
  InitELibrary(lib);
  TRecAr& parts = lib.components.emplace_back();
  for (std::size_t i = 0; i < partNames.size(); ++i) {
    TERecord& p = parts.emplace_back();
    p.present = true;
    p.componentName = "K155LA3";
    p.partName = partNames[i];
    p.partType = static_cast<int>(i) == powerPart ? 1 : 0;
  }
  GroupPartSections(lib);
  return lib.components.front();
}

TEST(SectionChooser, RowsWithAndWithoutGrouping) {
  struct Case {
    std::vector<std::string> parts;
    bool grouped;
    std::vector<std::string> rows;
  } cases[] = {
      {{"A", "A", "B"}, true, {"A (2)", "B"}},
      {{"A", "A", "B"}, false, {"A (1)", "A (2)", "B"}},
      {{"DD"}, true, {"DD"}},
      {{"A", "B", "A"}, true, {"A", "B", "A"}},  // only neighbours form a group
  };
  for (const Case& c : cases)
    EXPECT_EQ(SectionChooserRows(Component(c.parts), c.grouped).rows, c.rows);
}

TEST(SectionChooser, PowerSectionAndSeveralPartsEnableTheCheckBoxes) {
  // A power part of its own name enables "Авт. питание и земля"; inside a group it does not.
  EXPECT_TRUE(SectionChooserRows(Component({"A", "PWR"}, 1), true).powerSection);
  EXPECT_FALSE(SectionChooserRows(Component({"A", "A"}, 1), true).powerSection);
  EXPECT_FALSE(SectionChooserRows(Component({"A", "B"}), true).powerSection);
  EXPECT_FALSE(SectionChooserRows(Component({"A"}), false).severalParts);
  EXPECT_TRUE(SectionChooserRows(Component({"A", "B"}), false).severalParts);
}

TEST(SectionChooser, ARowMapsBackToItsPartAndNeverBeyondTheParts) {
  const TRecAr c = Component({"A", "A", "B"});
  EXPECT_EQ(SectionOfChooserRow(c, true, "A (2)", 0, 2), 0);
  EXPECT_EQ(SectionOfChooserRow(c, true, "B", 1, 0), 2);
  EXPECT_EQ(SectionOfChooserRow(c, true, "nothing", 0, 1), 1);  // no match keeps the choice
  EXPECT_EQ(SectionOfChooserRow(c, false, "", 1, 0), 1);
  // A choice left over from a larger component is brought within this one.
  EXPECT_EQ(SectionOfChooserRow(c, false, "", 7, 5), 2);
  EXPECT_EQ(SectionOfChooserRow(c, true, "nothing", 0, -3), 0);
  EXPECT_EQ(SectionOfChooserRow({}, false, "", 0, 4), 0);
}

}  // namespace
}  // namespace common
