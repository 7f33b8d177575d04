/*
 * Checks the sheet template file, byte by byte and as a round trip, and the copying of settings
 * between a template and a sheet. Templates go through PutSheetTemplates and GetSheetTemplates on
 * a buffer, or through SaveSheetTemplates and LoadSheetTemplates on a temporary folder. Damaged
 * input and the older file version are made by editing or writing raw bytes. A failed load must
 * leave the caller's list as it was.
 */
#include "sheets/page_stand.h"

#include <gtest/gtest.h>

#include "tests/support/bound_walk.h"
#include "tests/support/distinct_values.h"
#include "tests/support/temp_folder.h"

namespace sheets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives many settings values that differ from the factory page, so that a lost one shows in a
// comparison. Slot 0 holds a full title block with one field, slot 4 just a name, and the other
// slots stay empty.
TPageStand Sample(const std::string& name) {
  TPageRec page = FactoryPageRec();
  page.left = 61.5;
  page.zoneMarking = true;
  page.zoneBorders = true;
  page.zoneWidthX = 12.0;
  page.zoneWidthY = 9.0;
  page.zoneStandard = kZoneIso;
  page.stamps[0].name = "Основная надпись";
  InitStamp(page.stamps[0], 3, 2, 150.0, 20.0);
  AddStampField(page.stamps[0]);
  // The cell refers to its field by index, so the field has to be added first; 0 is the field just
  // made.
  page.stamps[0].cellField[1][1] = 0;
  page.stamps[0].fields[0].text = "Лист";
  LayoutStampFields(page.stamps[0]);
  page.stamps[4].name = "Доп.";
  return PageStandFromPage(page, name);
}

class TemplateFile : public testing::Test {
 protected:
  // The Data folder is made before each test, and each test has a temporary folder of its own.
  void SetUp() override { std::filesystem::create_directories(dir.Path() / "Data"); }
  std::filesystem::path File() const { return dir.Path() / kPageStandFile; }
  void WriteRaw(const Bytes& b) {
    vqtest::WriteBytes(File(), std::vector<char>(b.begin(), b.end()));
  }
  vqtest::TempFolder dir;
};

TEST_F(TemplateFile, EmptyListIsSignatureAndCountZero) {
  SaveSheetTemplates({}, dir.Path());
  const std::vector<char> bytes = vqtest::ReadBytes(File());
  // The signature is a length byte of 8 and eight characters; the two bytes after it are a count
  // of zero.
  const std::vector<char> expected{8, 'Q', 'W', 'S', 'T', 'A', 'N', 'D', '2',
                                   static_cast<char>(0x80), 0x00};
  EXPECT_EQ(bytes, expected);
  // The list starts with an entry to show that loading an empty file replaces the old contents
  // instead of adding to them.
  TSheetTemplates list{Sample("old")};
  EXPECT_TRUE(LoadSheetTemplates(list, dir.Path()));
  EXPECT_TRUE(list.empty());
}

TEST_F(TemplateFile, SavedTemplatesLoadBackWhole) {
  const TSheetTemplates saved{Sample("A4"), Sample("А3 ГОСТ")};
  SaveSheetTemplates(saved, dir.Path());
  TSheetTemplates back;
  ASSERT_TRUE(LoadSheetTemplates(back, dir.Path()));
  EXPECT_EQ(back, saved);
}

// Every stored field of a template holds a value of its own and comes back in its own member.
TEST(SheetTemplates, EveryStoredFieldComesBackInItsOwnMember) {
  // With different values throughout, a member read back into another's place makes the comparison
  // fail; equal values would hide it.
  vqtest::DistinctValues d;
  TSheetTemplates list(2);
  for (TPageStand& t : list) {
    d.Strings(t.name, t.zoneFontName);
    d.Reals(t.left, t.right, t.top, t.bottom, t.sheetWidth, t.sheetHeight, t.zoneWidthX,
            t.zoneWidthY);
    d.Ints(t.zoneFontSize, t.zoneCountX, t.zoneCountY, t.zoneStandard);
    d.Flags(t.zoneMarking, t.zoneBorders);
    for (TStamp& st : t.stamps) d.Strings(st.name);
  }
  // The values of their own lie beyond the bounds of zone counts and standards.
  vqtest::AnyValueProbe anyValue;
  common::TFileBuffer buf;
  buf.probe = &anyValue;
  PutSheetTemplates(buf, list);
  TSheetTemplates back;
  ASSERT_TRUE(GetSheetTemplates(buf, back));
  EXPECT_EQ(back, list);
}

TEST_F(TemplateFile, VersionOneLacksZoneBordersAndWidths) {
  // Write a version 2 image, then cut item 7 (bool and two reals) out of its one template.
  TPageStand t = Sample("old");
  common::TFileBuffer v2;
  PutSheetTemplates(v2, {t});
  // Signature 9, count 2, name "old" 4, four reals 12, "Arial" 6, four integers 8, one flag 1 and
  // two reals 6 add up to 48. A string takes a length byte plus its characters, a real 3 bytes and
  // an integer 2. A new field stored before item 7 moves this offset.
  const std::size_t at = 1 + 8 + 2 + (1 + 3) + 4 * 3 + (1 + 5) + 4 * 2 + 1 + 2 * 3;
  Bytes v1(v2.bytes.begin(), v2.bytes.end());
  v1.erase(v1.begin() + static_cast<long>(at), v1.begin() + static_cast<long>(at + 7));
  // Byte 0 is the length, so index 8 is the last character of the signature, the version digit.
  v1[8] = '1';
  WriteRaw(v1);
  TSheetTemplates list;
  ASSERT_TRUE(LoadSheetTemplates(list, dir.Path()));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(list[0].zoneBorders);
  EXPECT_EQ(list[0].zoneWidthX, 0.0);
  EXPECT_EQ(list[0].zoneWidthY, 0.0);
  // The expected template gets the same zeros, so the comparison shows that the fields after the
  // cut still line up.
  t.zoneBorders = false;
  t.zoneWidthX = t.zoneWidthY = 0.0;
  EXPECT_EQ(list[0], t);
}

TEST_F(TemplateFile, MissingForeignOrDamagedFilesLeaveTheListAlone) {
  TSheetTemplates list{Sample("keep")};
  EXPECT_FALSE(LoadSheetTemplates(list, dir.Path()));  // missing
  ASSERT_EQ(list.size(), 1u);

  common::TFileBuffer good;
  PutSheetTemplates(good, {Sample("x"), Sample("y")});
  const Bytes foreign{8, 'Q', 'W', 'S', 'T', 'A', 'N', 'D', '3', 0x80, 0x00};
  const Bytes hugeCount{8, 'Q', 'W', 'S', 'T', 'A', 'N', 'D', '2', 0xFF, 0xFF};
  // Bytes{200, 'Q'} is two bytes, not 200 of them: a length of 200 followed by a single character.
  // The file cut by its last byte fails in the second template, so not even the first one may
  // reach the list.
  for (const Bytes& bad : {foreign, hugeCount, Bytes{}, Bytes{200, 'Q'},
                           Bytes(good.bytes.begin(), good.bytes.end() - 1),
                           Bytes(good.bytes.begin(), good.bytes.begin() + 40)}) {
    WriteRaw(bad);
    EXPECT_FALSE(LoadSheetTemplates(list, dir.Path()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "keep");
  }
}

TEST(PageStand, FromASheetAndOntoASheet) {
  TPageRec page = FactoryPageRec();
  // All six slots start with a stale name, so a slot that is not renamed would be noticed.
  page.stampNames = {"stale", "stale", "stale", "stale", "stale", "stale"};
  const TPageStand t = Sample("Шаблон");
  ApplyPageStand(page, t);
  EXPECT_EQ(page.left, 61.5);
  EXPECT_TRUE(page.zoneBorders);
  EXPECT_EQ(page.zoneStandard, kZoneIso);
  EXPECT_EQ(page.stamps[0], t.stamps[0]);
  // Slots are named after their new title blocks; an unnamed block empties the name.
  EXPECT_EQ(page.stampNames[0], "Основная надпись");
  EXPECT_EQ(page.stampNames[2], "");
  EXPECT_EQ(page.stampNames[4], "Доп.");
  const TPageStand again = PageStandFromPage(page, "Шаблон");
  EXPECT_EQ(again, t);
}

}  // namespace
}  // namespace sheets
