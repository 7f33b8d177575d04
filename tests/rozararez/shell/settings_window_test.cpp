// The schematic program's settings as the user keeps them between runs: what the View menu was
// left at is what the next start shows.
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rozararez/shell/settings.h"
#include "tests/rozararez/shell/started_program.h"
#include "tests/support/qt_environment.h"
#include "tests/support/unusable_reals.h"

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

// A stored length that no window of the program could give cannot be used: the start shows
// message 85 once and the default set, which is written back. The page's margins, like the page
// window, bring a number beyond their bounds within them.
TEST_F(SettingsWindow, StoredLengthsNoWindowCouldGiveStartWithTheDefaultSet) {
  using Program = rozararez::RozararezProgram;
  struct Key {
    const char* name;
    double def;
    double (*used)(Program&);
    bool numbersKeptWithinBounds = false;
  };
  const Key keys[] = {
      {"gsize", 3.81, [](Program& p) { return p.Settings.GridStep; }},
      {"gridstand4", 7.62, [](Program& p) { return p.Settings.GridStandards[4]; }},
      {"netwidth", 0.75, [](Program& p) { return p.Settings.WireLineWidth; }},
      {"cntsize", 3.0, [](Program& p) { return p.Settings.JunctionSize; }},
      {"fleft", 60.0, [](Program& p) { return p.Document.Model.Pages.Pages.at(0).left; }, true},
  };
  for (const Key& k : keys) {
    for (const vqtest::StoredReal& v : vqtest::kUnusableReals) {
      if (k.numbersKeptWithinBounds && std::isfinite(v.value)) continue;
      SCOPED_TRACE(std::string(k.name) + ": " + v.what);
      Item("NM_mm")->trigger();  // kept only when the stored set is
      form_->close();
      registry_.WriteReal(rozararez::kDefaultKey, k.name, v.value);
      registry_.Flush();
      asked_.clear();
      Start();
      EXPECT_EQ(asked_, std::vector<std::string>{
                            "Ошибка чтения из реестра! Будут установлены параметры по умолчанию"});
      EXPECT_DOUBLE_EQ(k.used(*program_), k.def);
      EXPECT_EQ(program_->Settings.UnitLabel, "in") << "the default set";
      form_->close();
      registry_.Flush();
      EXPECT_DOUBLE_EQ(registry_.ReadReal(rozararez::kDefaultKey, k.name).value, k.def);
      Start();
    }
  }
}

// Where the user leaves the tool bars is where the next start puts them: a bar taken up into
// the first row stays there, and the places stored in the settings are the ones applied.
TEST_F(SettingsWindow, TheToolBarsComeBackWhereTheyWereLeft) {
  auto bar = [this](const char* name) { return form_->findChild<QToolBar*>(name); };
  auto shown = [this] {
    form_->show();
    QCoreApplication::processEvents();
  };
  shown();
  ASSERT_GT(bar("Objects")->y(), bar("Controls")->y()) << "rows of the first start";
  // The user drags "Objects" up to the right of the first row.
  form_->removeToolBarBreak(bar("Objects"));
  shown();
  ASSERT_EQ(bar("Objects")->y(), bar("Controls")->y());
  const int objectsX = bar("Objects")->x();
  ASSERT_GT(objectsX, bar("Controls")->x());
  answers_ = {platform::DialogAnswer{platform::MsgResult::No, {}}};
  form_->close();
  registry_.Flush();
  const auto top = [this](const char* name) {
    return registry_.ReadInteger(rozararez::kDefaultKey, name).value;
  };
  EXPECT_EQ(top("COTop"), top("CPTop"));
  EXPECT_GT(registry_.ReadInteger(rozararez::kDefaultKey, "COLeft").value,
            registry_.ReadInteger(rozararez::kDefaultKey, "CPLeft").value);
  Start();
  shown();
  EXPECT_EQ(bar("Objects")->y(), bar("Controls")->y());
  EXPECT_GT(bar("Objects")->x(), bar("Controls")->x());

  // Places put in the settings: "Objects" in the first row, "Controls" under it.
  answers_ = {platform::DialogAnswer{platform::MsgResult::No, {}}};
  form_->close();
  for (const auto& [name, value] : std::vector<std::pair<const char*, int>>{
           {"COLeft", 11}, {"COTop", 2}, {"CPLeft", 11}, {"CPTop", 30}})
    registry_.WriteInteger(rozararez::kDefaultKey, name, value);
  registry_.Flush();
  Start();
  shown();
  EXPECT_LT(bar("Objects")->y(), bar("Controls")->y());
}

}  // namespace
