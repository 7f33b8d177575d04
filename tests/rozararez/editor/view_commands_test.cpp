// The View menu's label radio groups, grid captions and font items.
#include <gtest/gtest.h>

#include "rozararez/editor/view_commands.h"

namespace rozararez {
namespace {

// The length is divided by the last argument, the unit's size in sheet units: 3.81 / 3.0 gives
// 1.27 mm, and 0.507 / 76.2 = 0.00665 shows as 0.007 in, since inches keep a third decimal where
// mm stop at two.
TEST(GridCaptions, EachUnitRoundsAsItShows) {
  EXPECT_EQ(GridLengthText(3.81, "mm", 3.0), "1.27 mm");
  EXPECT_EQ(GridLengthText(3.81, "mil", 0.0762), "50 mil");
  EXPECT_EQ(GridLengthText(3.81, "in", 76.2), "0.05 in");
  EXPECT_EQ(GridLengthText(0.507, "in", 76.2), "0.007 in");
  EXPECT_EQ(GridLengthText(0.507, "mm", 3.0), "0.17 mm");
}

TEST(GridCaptions, ThePresetWithinATolerancePlaceIsChecked) {
  const std::array<double, 8> presets = {0.507, 0.954, 1.905, 3.81, 7.62, 11.43, 15.24, 22.86};
  // 3.815 is 0.005 off the preset 3.81 and still checks it.
  TGridCaptions c = GridCaptionsOf(presets, 3.815, "mil", 0.0762);
  EXPECT_EQ(c.checkedPreset, 3);
  EXPECT_EQ(c.presets[3], "50 mil");
  EXPECT_EQ(c.presets[7], "300 mil");
  // 1.0 lies 0.046 from its nearest preset, 0.954, too far to check it.
  c = GridCaptionsOf(presets, 1.0, "mm", 3.0);
  EXPECT_EQ(c.checkedPreset, -1);  // NG_Other
  EXPECT_EQ(c.text, "0.33 mm");
}

TEST(LabelModes, OneItemPerGroupAndTheDrawingFollows) {
  SchLabelMenu menu;
  SchOptions o;
  ChooseLabelItem(menu, o, LabelGroup::Content, 0);
  ChooseLabelItem(menu, o, LabelGroup::Position, 5);
  ChooseLabelItem(menu, o, LabelGroup::ExtraContent, 3);
  ChooseLabelItem(menu, o, LabelGroup::ExtraPosition, 0);
  EXPECT_TRUE(o.NF_NoText);
  EXPECT_FALSE(o.NF_Labels);
  EXPECT_TRUE(o.NF_Bottom);
  EXPECT_FALSE(o.NF_Size);
  EXPECT_TRUE(o.NFA_Values);
  EXPECT_FALSE(o.NFA_NoText);
  EXPECT_TRUE(o.NFA_Center);
  // Choosing within a group clears that group's previous item and flag, so NF_NoText gives way to
  // NF_Labels.
  ChooseLabelItem(menu, o, LabelGroup::Content, 2);
  EXPECT_EQ(menu.content, (std::array<bool, 5>{false, false, true, false, false}));
  EXPECT_TRUE(o.NF_Labels);
  EXPECT_FALSE(o.NF_NoText);
  EXPECT_TRUE(o.NF_Bottom);  // the other groups keep their choice
  // An index past the group's end must leave the earlier choice, item 5, checked.
  ChooseLabelItem(menu, o, LabelGroup::Position, 7);  // no such item
  EXPECT_TRUE(menu.position[5]);
}

// The two menus index sizes separately: 8 is item 5 in one and 6 in the other.
TEST(FontItems, SizesWithoutAnItemCheckNone) {
  EXPECT_EQ(LabelFontItem(8), 5);
  EXPECT_EQ(LabelFontItem(7), -1);
  EXPECT_EQ(SmallFontItem(2), 0);
  EXPECT_EQ(SmallFontItem(8), 6);
  EXPECT_EQ(SmallFontItem(9), -1);
}

}  // namespace
}  // namespace rozararez
