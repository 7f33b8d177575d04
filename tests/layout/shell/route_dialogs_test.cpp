#include "layout/shell/route_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "tests/support/qt_environment.h"

namespace layout {
namespace {

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

TRouterFields GoodFields() {
  TRouterFields f;
  f.dviak = "76.2";
  f.laycount = "2";
  f.ptrace1 = "2";
  f.ptrace2 = "4";
  f.kretrace = "5";
  f.kcorrect = "20";
  f.kstep = "0.11";
  f.kpcorrect = "3";
  f.dretracek = "10";
  f.kselect = "1";
  f.koptimize = "2";
  return f;
}

TEST(RouterFields, ReadAllOrRefuseNamingTheField) {
  LayoutSettings s;
  s.UnitFactor = 3.0;
  s.kselect = 7;
  struct Case {
    const char* name;
    std::string TRouterFields::*field;
    const char* text;
    int bad;  // -1: reads
  } cases[] = {{"good", &TRouterFields::dviak, "76.2", -1},
               {"not a number", &TRouterFields::ptrace1, "2x", 2},
               {"no layers", &TRouterFields::laycount, "0", 1},
               {"no variants", &TRouterFields::kselect, "0", 9},
               {"empty variants keep the setting", &TRouterFields::kselect, "", -1},
               {"fractional count", &TRouterFields::kretrace, "2.5", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRouterFields f = GoodFields();
    f.*c.field = c.text;
    int bad = 99;
    const auto v = ReadRouterFields(f, s, '.', bad);
    EXPECT_EQ(bad, c.bad);
    EXPECT_EQ(v.has_value(), c.bad < 0);
    if (v) {
      EXPECT_DOUBLE_EQ(v->dviak, 228.6);
      EXPECT_DOUBLE_EQ(v->kstep, 0.33);
      EXPECT_EQ(v->kselect, f.kselect.empty() ? 7 : 1);
    }
  }
}

TEST(RouterFields, PresetsFillVariantsAndOptimisations) {
  struct Case {
    int item;
    bool matrixchange;
    const char* kselect;
    const char* koptimize;
  } cases[] = {{0, false, "1", "2"}, {1, true, "1", "3"}, {2, true, "2", "3"}, {3, true, "4", "4"}};
  for (const Case& c : cases) {
    TRouterFields f;
    ApplyRouterPreset(c.item, f);
    EXPECT_EQ(f.matrixchange, c.matrixchange) << c.item;
    EXPECT_EQ(f.kselect, c.kselect) << c.item;
    EXPECT_EQ(f.koptimize, c.koptimize) << c.item;
    EXPECT_EQ(f.ptrace1, "2");
    EXPECT_EQ(f.ptrace2, "4");
    EXPECT_EQ(f.kretrace, "5");
  }
}

struct RouterWindow : ::testing::Test {
  LayoutProgram p;
  std::vector<std::string> shown;
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    shown.push_back(r.text);
    return platform::DialogAnswer{};
  }};
  void SetUp() override {
    SetTracesDefaults(p.Settings);
    p.Settings.UnitFactor = 3.0;
    p.Settings.UnitLabel = "mm";
    p.Settings.uselayers = false;
    p.Settings.laycount = 2;
  }
};

TEST_F(RouterWindow, PresetThenOkStoresItAndCancelDoesNot) {
  TForm28 form(p);
  form.FormShow();
  form.ComboBox5->setCurrentIndex(2);  // "Хорошая"
  form.ComboBox5Change();
  form.Button2->click();
  EXPECT_EQ(p.Settings.kselect, 1);
  form.FormShow();
  form.ComboBox5->setCurrentIndex(2);
  form.ComboBox5Change();
  form.Button1Click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(p.Settings.matrixchange);
  EXPECT_EQ(p.Settings.kselect, 2);
  EXPECT_EQ(p.Settings.koptimize, 3);
  EXPECT_DOUBLE_EQ(p.Settings.ptrace1, 2.0);
  EXPECT_EQ(p.Settings.kretrace, 5);
}

TEST_F(RouterWindow, ALayerCountBelowOneIsRefusedWithTheWindowOpen) {
  TForm28 form(p);
  form.FormShow();
  form.Edit2->setText("0");
  form.setResult(-1);
  form.Button1Click();
  EXPECT_EQ(form.result(), -1);
  EXPECT_EQ(p.Settings.laycount, 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("\"0\""), std::string::npos);
}

TEST_F(RouterWindow, OneLayerAllowsWiresAndForbidsTheViaSwitch) {
  TForm28 form(p);
  form.FormShow();
  form.Edit2->setText("1");
  EXPECT_TRUE(form.CheckBox1->isEnabled());
  EXPECT_FALSE(form.CheckBox3->isEnabled());
  form.Edit2->setText("2");
  EXPECT_FALSE(form.CheckBox1->isEnabled());
  EXPECT_TRUE(form.CheckBox3->isEnabled());
}

TEST_F(RouterWindow, DefaultsAreWrittenAtOnce) {
  p.Settings.kcorrect = 20;
  p.Settings.anglecorrect = false;
  TForm28 form(p);
  form.FormShow();
  form.Button3Click();
  form.Button2->click();
  EXPECT_EQ(p.Settings.kcorrect, 100);
  EXPECT_TRUE(p.Settings.uselayers);
  EXPECT_FALSE(p.Settings.anglecorrect);
}

TEST(RouteProgress, StopOnlySetsTheFlagAndCloses) {
  TForm31 form;
  form.show();
  form.SetRoutePhase("Оптимизация");
  form.SetRouteProgress(0.425);
  EXPECT_EQ(form.ProgressBar1->value(), 42);
  form.SetRoutePhase("Коррекция 1");
  EXPECT_EQ(form.ProgressBar1->value(), 0);
  form.Button1->click();
  EXPECT_TRUE(form.RouteStopRequested);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace layout
