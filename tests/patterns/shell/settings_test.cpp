/*
 * Exercises the trip of the editor's settings between a registry key and a PadrennSettings value,
 * and the report that comes with each load. A test loads, changes the struct, stores it with
 * WriteFullKey and loads again. The tests share no values with one another; within a test the
 * state is reg_, so a value written straight into it after WriteFullKey replaces the saved one.
 */
#include "patterns/shell/settings.h"

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "tests/common/libedit/settings_fixture.h"
#include "tests/support/registry_test.h"

namespace patterns {
namespace {

class PadrennSettingsTest : public libedit::testing::EditorSettingsTest<PadrennSettings> {
 protected:
  void WriteFullKey(const PadrennSettings& changed) { SaveSettings(changed, *reg_); }
};

TEST_F(PadrennSettingsTest, FirstStartTakesTheDefaultsWithoutMakingTheKey) {
  SettingsLoadReport report;
  const PadrennSettings s = Load(&report);
  EXPECT_TRUE(report.firstRun);
  EXPECT_FALSE(report.showReadError);
  // Loading must only read. A load that created the key could make the next start look like a
  // later one.
  EXPECT_FALSE(reg_->KeyExists(kSettingsKey));
  EXPECT_DOUBLE_EQ(s.gsize, 3.81);
  EXPECT_TRUE(s.engrid);
  EXPECT_FALSE(s.encoord);
  EXPECT_FALSE(s.cccont);
  EXPECT_DOUBLE_EQ(s.ccwidth, 4.5);
  EXPECT_DOUBLE_EQ(s.cct, 2.7);
  EXPECT_DOUBLE_EQ(s.crx, 7.62);
  EXPECT_DOUBLE_EQ(s.houtdiam, 6.0);
  EXPECT_TRUE(s.ccp.empty());
  EXPECT_EQ(s.UnitLabel, "in");
  EXPECT_EQ(s.opendir, (std::filesystem::path("/prog") / "Lib").string());
}

// A settings file that cannot be read is no first start: the message, and the defaults.
TEST_F(PadrennSettingsTest, ASettingsFileThatCannotBeReadIsNamed) {
  ReplaceFile(vqtest::kNoSettingsFile);
  SettingsLoadReport report;
  const PadrennSettings s = Load(&report);
  EXPECT_FALSE(report.firstRun);
  EXPECT_TRUE(report.showReadError);
  EXPECT_DOUBLE_EQ(s.gsize, 3.81);
}

TEST_F(PadrennSettingsTest, EverythingWrittenIsReadBackSilently) {
  PadrennSettings s = Load();
  s.gsize = 1.905;
  s.ccolor = 0x00FF00;
  s.gorient = true;
  s.cctype = 3;
  s.ccp = {{1.0, 2.0}, {-1.5, 0.25}, {0.0, -3.0}};
  s.crx = 2.54;
  s.opendir = "/data/libs";
  s.GridStandards[7] = 30.0;
  s.NM_inch = false;
  s.NM_mm = true;
  WriteFullKey(s);
  EXPECT_TRUE(reg_->ValueExists(kSettingsKey, "nm_mm"));
  // Vertices are numbered from 0, so the last of three carries the suffix 2.
  EXPECT_TRUE(reg_->ValueExists(kSettingsKey, "ccpy2"));
  Reopen();
  SettingsLoadReport report;
  const PadrennSettings r = Load(&report);
  EXPECT_FALSE(report.showReadError) << report.failedValues.size();
  EXPECT_DOUBLE_EQ(r.gsize, 1.905);
  EXPECT_EQ(r.ccolor, common::TColor{0x00FF00});
  EXPECT_TRUE(r.gorient);
  EXPECT_EQ(r.cctype, 3);
  // ASSERT, because the indexes below would read past the end of a shorter list.
  ASSERT_EQ(r.ccp.size(), 3u);
  EXPECT_DOUBLE_EQ(r.ccp[1].x, -1.5);
  EXPECT_DOUBLE_EQ(r.ccp[2].y, -3.0);
  EXPECT_EQ(r.opendir, "/data/libs");
  EXPECT_DOUBLE_EQ(r.GridStandards[7], 30.0);
  // The test set only the two unit flags, while its struct still had the inch label from the first
  // load. The label and the factor are therefore worked out from the flags on loading.
  EXPECT_EQ(r.UnitLabel, "mm");
  EXPECT_DOUBLE_EQ(r.UnitFactor, 3.0);
}

TEST_F(PadrennSettingsTest, UnitChecksStoredInCapitalsAreTheSameValues) {
  PadrennSettings s = Load();
  WriteFullKey(s);
  // The key was just saved with the inch defaults, so the load gives "mm" only if these spellings
  // reach the values the loader reads.
  reg_->WriteBool(kSettingsKey, "NM_mm", true);
  reg_->WriteBool(kSettingsKey, "NM_inch", false);
  const PadrennSettings r = Load();
  EXPECT_TRUE(r.NM_mm);
  EXPECT_FALSE(r.NM_inch);
  EXPECT_EQ(r.UnitLabel, "mm");
}

// A key holding "gsize" but no "ccolor", or any value unusable: message 4 once, and every value
// as for a missing key.
TEST_F(PadrennSettingsTest, AnUnreadableValueBringsBackEveryDefault) {
  // This single value makes the key exist, so it is no first start. 1.27 is readable by itself,
  // yet must give way to 3.81.
  reg_->WriteReal(kSettingsKey, "gsize", 1.27);
  SettingsLoadReport report;
  PadrennSettings s = Load(&report);
  EXPECT_FALSE(report.firstRun);
  EXPECT_TRUE(report.showReadError);
  EXPECT_DOUBLE_EQ(s.gsize, 3.81);
  EXPECT_EQ(s.ccolor, common::TColor{0xFF0000});

  // A value of another type, or a vertex list cut short, the same way.
  s.ccp = {{1.0, 1.0}, {2.0, 2.0}};
  // These differ from the defaults (5.0 against 7.62, 9.0 against 4.5, mm against in), so a value
  // kept from the key would show below.
  s.crx = 5.0;
  s.ccwidth = 9.0;
  s.NM_inch = false;
  s.NM_mm = true;
  for (const char* bad : {"gsize", "kcpoint"}) {
    SCOPED_TRACE(bad);
    // Saving everything again undoes the damage of the previous round, so each round has one bad
    // value.
    WriteFullKey(s);
    // Either text stands where a number belongs, or the count says 3 while only two vertices were
    // saved.
    if (std::string(bad) == "gsize") reg_->WriteString(kSettingsKey, "gsize", "wide");
    else reg_->WriteInteger(kSettingsKey, "kcpoint", 3);
    const PadrennSettings r = Load(&report);
    EXPECT_TRUE(report.showReadError);
    EXPECT_DOUBLE_EQ(r.gsize, 3.81);
    EXPECT_TRUE(r.ccp.empty());
    EXPECT_DOUBLE_EQ(r.crx, 7.62);
    EXPECT_DOUBLE_EQ(r.ccwidth, 4.5);
    EXPECT_EQ(r.UnitLabel, "in");
  }
}

}  // namespace
}  // namespace patterns
