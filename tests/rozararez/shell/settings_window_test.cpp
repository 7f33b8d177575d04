// The schematic program's settings as the user keeps them between runs: what the View menu was
// left at is what the next start shows.
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>

#include <map>
#include <string>
#include <vector>

#include "rozararez/shell/settings.h"
#include "tests/rozararez/shell/started_program.h"
#include "tests/support/qt_environment.h"

namespace {

const auto* const kSettingsWindowEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using SettingsWindow = rozararez::test::StartedProgram;

TEST_F(SettingsWindow, TheViewMenuAsLeftIsWhatTheNextStartShows) {
  const std::vector<const char*> checks = {
      "NM_mm",        "NM_mil",      "NM_inch",     "NF_NoText",   "NF_Labels",    "NF_Values",
      "NF_Names",     "NF_NamesOnly", "NF_Center",  "NF_Top",      "NF_Bottom",    "NF_Left",
      "NF_Right",     "NF_Corner",   "NF_Size",     "NFA_NoText",  "NFA_Labels",   "NFA_Values",
      "NFA_Names",    "NFA_NamesOnly", "NFA_Center", "NFA_Top",    "NFA_Bottom",   "NFA_Left",
      "NFA_Right",    "NFA_Corner",  "NFA_Size",    "NB_NetName",  "NB_NetNumber", "NP_Show",
      "NP_Hide",      "N_PlaceComp", "N_GroupParts", "N_Stamp",    "N_PageBorder", "N_Grid",
      "N_Controls",   "N_Traces",    "N_Libraries", "N_Components", "N8pt1",       "NB6pt",
      "NP3pt",        "NG_5",        "N_PowerGnd"};
  for (const char* name : {"NM_mm", "NF_Values", "NF_Top", "NFA_Labels", "NFA_Corner",
                           "NB_NetNumber", "NP_Show", "N8pt1", "NB6pt", "NP3pt", "NG_5",
                           "N_Stamp", "N_PageBorder", "N_GroupParts", "N_PlaceComp", "N_Traces",
                           "N_Components", "N_Grid"})
    Item(name)->trigger();
  std::map<std::string, bool> before;
  for (const char* name : checks) {
    ASSERT_NE(Item(name), nullptr) << name;
    before[name] = Item(name)->isChecked();
  }
  const rozararez::RozararezSettings s = program_->Settings;
  EXPECT_EQ(s.UnitLabel, "mm");
  // The label items are the file's as well: the document asks to be saved, and is not.
  EXPECT_FALSE(program_->Document.DocumentSaved);
  answers_ = {platform::DialogAnswer{platform::MsgResult::No, {}}};
  form_->close();
  registry_.Flush();
  const platform::RegRead<int> known = registry_.ReadInteger(rozararez::kLibsKey, "allcount");
  ASSERT_TRUE(known.ok());
  EXPECT_EQ(known.value, -1) << "no library known";
  Start();
  EXPECT_TRUE(program_->Settings.KnownLibraries.empty());
  for (const char* name : checks) EXPECT_EQ(Item(name)->isChecked(), before[name]) << name;
  EXPECT_FALSE(form_->findChild<QWidget*>("Objects")->isVisibleTo(form_.get()));
  EXPECT_TRUE(form_->findChild<QWidget*>("Controls")->isVisibleTo(form_.get()));
  EXPECT_FALSE(form_->findChild<QWidget*>("DrawGrid1")->isVisibleTo(form_.get()));
  const rozararez::RozararezSettings& t = program_->Settings;
  EXPECT_EQ(t.UnitLabel, "mm");
  EXPECT_EQ(t.UnitFactor, 3.0);
  EXPECT_EQ(t.MarkFontSize, 8);
  EXPECT_EQ(t.BusFontSize, 6);
  EXPECT_EQ(t.PinFontSize, 3);
  EXPECT_DOUBLE_EQ(t.GridStep, 7.62);
}

}  // namespace
