#include "symbols/shell/settings.h"

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "tests/common/libedit/settings_fixture.h"
#include "tests/support/registry_test.h"

namespace symbols {
namespace {

class SymbrantSettingsTest : public libedit::testing::EditorSettingsTest<SymbrantSettings> {
 protected:
  // A key as a full run leaves it, then changed by the test.
  void WriteFullKey() {
    SymbrantSettings s;
    s.ProgramFolder = "/prog";
    SetSettingsDefaults(s);
    s.contdx = 10.0;
    s.fontsize = 9;
    SaveSettings(s, *reg_);
  }
};

TEST_F(SymbrantSettingsTest, FirstStartUsesAndWritesTheDefaults) {
  SettingsLoadReport report;
  const SymbrantSettings s = Load(&report);
  EXPECT_TRUE(report.firstRun);
  EXPECT_FALSE(report.showReadError);
  EXPECT_DOUBLE_EQ(s.gridsize, 3.81);
  EXPECT_TRUE(s.N_Grid);
  EXPECT_TRUE(s.N_GSovm);
  EXPECT_FALSE(s.N_Coord);
  EXPECT_TRUE(s.NP_Hide);
  EXPECT_EQ(s.UnitLabel, "in");
  EXPECT_DOUBLE_EQ(s.contdx, 7.62);
  EXPECT_DOUBLE_EQ(s.contdy, 7.62);
  EXPECT_DOUBLE_EQ(s.pinlength, 11.43);
  EXPECT_EQ(s.opendir, (std::filesystem::path("/prog") / "Lib").string());
  const char* names[] = {"gridsize", "contdx", "contdy", "conttp", "contname", "coordcolor",
                         "fontcolor", "fontsize", "N_Coord", "N_Grid", "N_GSovm", "N_GCenter",
                         "NP_Show", "NP_Hide", "pinlength", "contalign", "numfsize", "opendir",
                         "savedir", "NM_mm", "NM_mil", "NM_inch"};
  int stored = 0;
  for (const char* n : names) stored += reg_->ValueExists(kSettingsKey, n) ? 1 : 0;
  for (int i = 0; i < 8; ++i)
    stored += reg_->ValueExists(kSettingsKey, "gridstand" + std::to_string(i)) ? 1 : 0;
  EXPECT_EQ(stored, 30);
  // The next start reads what was written, silently.
  Reopen();
  Load(&report);
  EXPECT_FALSE(report.firstRun);
  EXPECT_FALSE(report.showReadError);
}

// A value that cannot be read stops the reading with one message: the default set replaces the
// values it names, the checks read before it stay and those after it keep the window's.
TEST_F(SymbrantSettingsTest, AnUnreadableValueBringsBackTheDefaultSetWithOneMessage) {
  WriteFullKey();
  reg_->WriteBool(kSettingsKey, "N_Coord", true);    // read before the bad value
  reg_->WriteBool(kSettingsKey, "N_GCenter", true);  // after it
  reg_->WriteReal(kSettingsKey, "pinlength", 20.0);
  reg_->WriteString(kSettingsKey, "N_GSovm", "yes");  // a text where a number belongs
  SettingsLoadReport report;
  const SymbrantSettings s = Load(&report);
  EXPECT_TRUE(report.showReadError);
  EXPECT_DOUBLE_EQ(s.contdx, 7.62);
  EXPECT_EQ(s.fontsize, 6);
  EXPECT_DOUBLE_EQ(s.pinlength, 11.43);
  EXPECT_TRUE(s.N_Coord);
  EXPECT_FALSE(s.N_GCenter);
}

// A settings file that cannot be read is no first start: the message, and the defaults.
TEST_F(SymbrantSettingsTest, ASettingsFileThatCannotBeReadIsNamed) {
  WriteFullKey();
  ReplaceFile(vqtest::kNoSettingsFile);
  SettingsLoadReport report;
  const SymbrantSettings s = Load(&report);
  EXPECT_FALSE(report.firstRun);
  EXPECT_TRUE(report.showReadError);
  EXPECT_DOUBLE_EQ(s.contdx, 7.62);
}

TEST_F(SymbrantSettingsTest, OptionalValuesAndTheGridStandards) {
  WriteFullKey();
  for (const char* n : {"NP_Show", "NP_Hide", "pinlength", "contalign", "numfsize", "opendir",
                        "savedir", "NM_mm", "NM_mil", "NM_inch", "gridstand0"})
    reg_->DeleteValue(kSettingsKey, n);
  reg_->WriteReal(kSettingsKey, "gridstand3", 99.0);  // without gridstand0 it is not read
  SettingsLoadReport report;
  const SymbrantSettings s = Load(&report);
  EXPECT_FALSE(report.showReadError);
  EXPECT_DOUBLE_EQ(s.GridStandards[3], 3.81);
  EXPECT_TRUE(s.NP_Hide);
  EXPECT_FALSE(s.NP_Show);
  EXPECT_EQ(s.numfsize, 4);
  EXPECT_EQ(s.UnitLabel, "in");
  EXPECT_EQ(s.savedir, (std::filesystem::path("/prog") / "Lib").string());
}

TEST_F(SymbrantSettingsTest, TheLastCheckedUnitWins) {
  WriteFullKey();
  reg_->WriteBool(kSettingsKey, "NM_mm", true);
  reg_->WriteBool(kSettingsKey, "NM_mil", true);
  reg_->WriteBool(kSettingsKey, "NM_inch", false);
  const SymbrantSettings s = Load();
  EXPECT_EQ(s.UnitLabel, "mil");
  EXPECT_DOUBLE_EQ(s.UnitFactor, 0.0762);
  EXPECT_TRUE(s.NM_mm);  // both checks show until a unit is chosen
}

}  // namespace
}  // namespace symbols
