/*
 * Checks how menu check marks become stored label numbers and how those numbers set the marks
 * again.
 */
#include "rozararez/files/labels.h"

#include <gtest/gtest.h>

namespace rozararez {
namespace {

TEST(LabelSettings, LastCheckedWinsAndReadBackChecksOneItem) {
  SchLabelMenu menu;
  menu.content[1] = true;  // NF_Names
  menu.content[3] = true;  // NF_Values
  menu.position[6] = true;
  TSchem s;
  // Starts at 9 so that reading 3 proves the store overwrote it.
  s.labelContent = 9;
  StoreLabelSettings(s, menu);
  EXPECT_EQ(s.labelContent, 3);
  EXPECT_EQ(s.labelPosition, 6);
  EXPECT_EQ(s.extraLabelContent, 0);  // nothing checked

  SchLabelMenu back;
  // All five start checked, so the apply must also clear four.
  back.content.fill(true);
  ApplyLabelSettings(s, true, back);
  EXPECT_EQ(back.content, (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_TRUE(back.N_PowerGnd);
  // The items run from 0 to 6, so 7 checks none.
  s.labelPosition = 7;  // outside the group
  ApplyLabelSettings(s, false, back);
  EXPECT_EQ(back.position, (std::array<bool, 7>{}));
  EXPECT_FALSE(back.N_PowerGnd);
}

}  // namespace
}  // namespace rozararez
