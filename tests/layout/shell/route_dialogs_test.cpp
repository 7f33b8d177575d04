#include "layout/shell/route_dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/tracestand.h"
#include "common/ui/language_applier.h"
#include "layout/shell/drc_dialog.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/shell/route_program.h"
#include "tests/layout/shell/started_window.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/layout/route/route_builders.h"
#include "bench/board_gen.h"
#include "layout/board/connectivity.h"
#include "layout/board/islands.h"
#include "layout/board/undo.h"

namespace layout {
namespace {

const auto* const kRouteDialogsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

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

// With "Использовать все доступные слои" ticked on a board of more layers than the router
// routes on, the window shows the count the run will use, at every showing and when the box is
// ticked, and OK stores the settings without a word.
TEST_F(RouterWindow, AllLayersOfABoardPastTheRoutersMostShowTheCountUsed) {
  p.Model.BoardLayers.resize(kMaxRoutingLayers + 8);
  for (TLayer& l : p.Model.BoardLayers) l.alive = true;
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "stored" : "ticked");
    p.Settings.uselayers = stored;
    shown.clear();
    TForm28 form(p);
    form.show();
    if (!stored) QTest::mouseClick(form.CheckBox4, Qt::LeftButton);
    ASSERT_TRUE(form.CheckBox4->isChecked());
    EXPECT_FALSE(form.Edit2->isEnabled());
    EXPECT_EQ(form.Edit2->text().toStdString(), std::to_string(kMaxRoutingLayers));
    form.setResult(-1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(p.Settings.uselayers);
  }
}

// The layer count has its up and down arrows: they step the count and stop at one, and they go
// with the box when every layer is used.
TEST_F(RouterWindow, TheLayerCountStepsWithItsArrowsDownToOne) {
  TForm28 form(p);
  form.show();
  auto* arrows = form.findChild<QSpinBox*>("UpDown1");
  ASSERT_NE(arrows, nullptr);
  ASSERT_EQ(form.Edit2->text().toStdString(), "2");
  QTest::keyClick(arrows, Qt::Key_Up);
  EXPECT_EQ(form.Edit2->text().toStdString(), "3");
  for (int i = 0; i < 4; ++i) QTest::keyClick(arrows, Qt::Key_Down);
  EXPECT_EQ(form.Edit2->text().toStdString(), "1");
  QTest::mouseClick(form.CheckBox4, Qt::LeftButton);
  EXPECT_FALSE(arrows->isEnabled());
  QTest::mouseClick(form.CheckBox4, Qt::LeftButton);
  EXPECT_TRUE(arrows->isEnabled());
  form.Button1->click();
  EXPECT_EQ(p.Settings.laycount, 2) << "the board's two layers shown while they were used";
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

TEST(TraceFields, ReadAllOrNoneAndKeepWithinLimits) {
  struct Case {
    const char* name;
    std::array<std::string, 4> texts;
    int bad;
    double tracesize;
    double pboard;
  } cases[] = {{"plain", {"0.3", "0.25", "0.2", "1"}, -1, 0.9, 3.0},
               {"too thin", {"0.005", "0.25", "0.2", "1000"}, -1, 0.03, 3000.0},
               {"too far", {"0.3", "0.25", "0.2", "1000.5"}, -1, 0.9, 3000.0},
               {"not a number", {"0.3", "0.25", "abc", "1"}, 2, 0, 0},
               {"empty", {"", "0.25", "0.2", "1"}, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int bad = 99;
    const auto v = ReadTraceFields(c.texts, 3.0, '.', bad);
    EXPECT_EQ(bad, c.bad);
    ASSERT_EQ(v.has_value(), c.bad < 0);
    if (!v) continue;
    EXPECT_DOUBLE_EQ(v->tracesize, c.tracesize);
    EXPECT_DOUBLE_EQ(v->pboard, c.pboard);
  }
}

struct TraceWindow : RouterWindow {
  vqtest::TempFolder folder;
  void SetUp() override {
    RouterWindow::SetUp();
    p.ProgramFolder = folder.Path();
    std::filesystem::create_directories(folder / "Data");
    common::WriteTraceStandards({{"Тонкий", 0.6, 0.45}, {"Силовой", 3.0, 1.5}}, folder.Path());
    p.Settings.DefaultTraceWidth = 0.99;
    p.Settings.DefaultClearance = 0.99;
  }
};

TEST_F(TraceWindow, AStandardFillsTheFieldsAndCancelKeepsTheSettings) {
  TForm4 form(p);
  form.FormShow();
  ASSERT_EQ(form.ComboBox3->count(), 2);
  form.ComboBox3->setCurrentIndex(1);
  form.ComboBox3Change();
  EXPECT_EQ(form.Edit2->text().toStdString(), "1");
  EXPECT_EQ(form.Edit3->text().toStdString(), "0.5");
  form.Button3->click();
  EXPECT_DOUBLE_EQ(p.Settings.DefaultTraceWidth, 0.99);
  form.FormShow();
  form.ComboBox3->setCurrentIndex(0);
  form.ComboBox3Change();
  form.Edit2->setText("0.005");  // below the least width
  form.Button1Click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(p.Settings.DefaultTraceWidth, 0.03);
  EXPECT_DOUBLE_EQ(p.Settings.DefaultClearance, 0.45);
  EXPECT_EQ(p.Settings.tracer, "Grid Router");
}

TEST_F(TraceWindow, ANonNumberIsRefusedWithTheWindowOpenAndNothingStored) {
  TForm4 form(p);
  form.FormShow();
  form.Edit2->setText("0.5");
  form.Edit4->setText("-");
  form.CheckBox2->setChecked(!p.Settings.checkauto);
  const bool checkauto = p.Settings.checkauto;
  form.setResult(-1);
  form.Button1Click();
  EXPECT_EQ(form.result(), -1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("\"-\""), std::string::npos);
  EXPECT_DOUBLE_EQ(p.Settings.DefaultTraceWidth, 0.99);
  EXPECT_EQ(p.Settings.checkauto, checkauto);
}

// The settings windows' boxes hold what a board can use: a number past a box's limit is refused
// with the range message when OK is pressed, the window stays open and the setting keeps its
// value; the limit itself is taken. The trace window alone cuts a length past 3000 down to it.
TEST_F(RouterWindow, ANumberPastABoxLimitIsRefusedWithTheRangeMessage) {
  using Setting = std::function<double(const LayoutSettings&)>;
  struct Case {
    const char* what;
    std::function<std::unique_ptr<QDialog>(LayoutProgram&)> window;
    const char* box;
    const char* text;  // typed in mm
    bool taken;
    Setting setting;
    double takenValue;
  };
  const auto form4 = [](LayoutProgram& q) { return std::make_unique<TForm4>(q); };
  const auto form50 = [](LayoutProgram& q) { return std::make_unique<TForm50>(q.Settings); };
  const auto form28 = [](LayoutProgram& q) { return std::make_unique<TForm28>(q); };
  const Setting width = [](const LayoutSettings& s) { return s.DefaultTraceWidth; };
  const Setting edge = [](const LayoutSettings& s) { return s.pboard; };
  const Setting track = [](const LayoutSettings& s) { return s.tracktotrack; };
  const Setting drill = [](const LayoutSettings& s) { return s.mindrill; };
  const Setting variants = [](const LayoutSettings& s) { return double(s.kselect); };
  const Setting optimisations = [](const LayoutSettings& s) { return double(s.koptimize); };
  const Setting ripUps = [](const LayoutSettings& s) { return double(s.kretrace); };
  const Setting cycles = [](const LayoutSettings& s) { return double(s.kpcorrect); };
  const Setting via = [](const LayoutSettings& s) { return s.dviak; };
  const Setting step = [](const LayoutSettings& s) { return s.kstep; };
  const Case cases[] = {
      // The trace window's lengths are cut down to the widest trace the program draws.
      {"trace width far past use", form4, "Edit2", "2539950", true, width, 3000.0},
      {"trace width just past the limit", form4, "Edit2", "1000.001", true, width, 3000.0},
      {"trace width at the limit", form4, "Edit2", "1000", true, width, 3000.0},
      {"board edge past the limit", form4, "Edit4", "99999", true, edge, 3000.0},
      {"clearance between traces far past use", form50, "Edit1", "99999", false, track, 0},
      {"clearance between traces below zero", form50, "Edit1", "-1", false, track, 0},
      {"no clearance", form50, "Edit1", "0", true, track, 0.0},
      {"drill past a board file", form50, "Edit9", "3926", false, drill, 0},
      {"variants far past use", form28, "Edit12", "999", false, variants, 0},
      {"variants at the limit", form28, "Edit12", "100", true, variants, 100.0},
      {"optimisations past use", form28, "Edit13", "99999", false, optimisations, 0},
      {"optimisations at the limit", form28, "Edit13", "100", true, optimisations, 100.0},
      {"rip-ups past use", form28, "Edit6", "101", false, ripUps, 0},
      {"correction cycles past use", form28, "Edit11", "101", false, cycles, 0},
      // A via that costs less than nothing sends the search round in circles; a free one is
      // the router's to use.
      {"via passability below zero", form28, "Edit1", "-3", false, via, 0},
      {"free vias", form28, "Edit1", "0", true, via, 0.0},
      {"via passability past use", form28, "Edit1", "1000.01", false, via, 0},
      // The user's correction step moves traces by it: no step or one backwards moves nothing.
      {"correction step below zero", form28, "Edit9", "-0.01", false, step, 0},
      {"no correction step", form28, "Edit9", "0", false, step, 0},
      {"a short correction step", form28, "Edit9", "0.01", true, step, 0.03},
      {"correction step past use", form28, "Edit9", "1000.01", false, step, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.Settings.DefaultTraceWidth = p.Settings.pboard = 0.99;
    p.Settings.tracktotrack = p.Settings.mindrill = 0.457;
    p.Settings.kselect = 1;
    p.Settings.koptimize = 2;
    p.Settings.kretrace = 5;
    p.Settings.kpcorrect = 3;
    p.Settings.dviak = 228.6;
    p.Settings.ktype = 0;  // the user's own correction step
    p.Settings.kstep = 0.3;
    const double before = c.setting(p.Settings);
    shown.clear();
    std::unique_ptr<QDialog> window = c.window(p);
    window->show();
    auto* box = window->findChild<QLineEdit*>(c.box);
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, c.text);
    auto* ok = window->findChild<QPushButton*>("Button1");
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(ok->text(), "OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    if (c.taken) {
      EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0]);
      EXPECT_FALSE(window->isVisible());
      EXPECT_DOUBLE_EQ(c.setting(p.Settings), c.takenValue);
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{"Число \"" + std::string(c.text) +
                                                "\" вне допустимого диапазона"});
      EXPECT_TRUE(window->isVisible());
      EXPECT_EQ(c.setting(p.Settings), before);
    }
  }
}

// Every record a window's table feeds reaches its control, and a text changed in the language
// reaches the screen.
TEST(RouteWindowTexts, EveryRecordFindsItsControl) {
  LayoutProgram p;
  struct Case {
    const char* window;
    int form;
    int applied;
    int record;
    std::function<std::string(QWidget&)> shown;
    std::function<std::unique_ptr<QWidget>()> make;
  } cases[] = {
      {"TForm28", 10, 41, 23,
       [](QWidget& w) { return static_cast<TForm28&>(w).GroupBox1->title().toStdString(); },
       [&p] { return std::make_unique<TForm28>(p); }},
      {"TForm31", 34, 3, 2,
       [](QWidget& w) { return static_cast<TForm31&>(w).Button1->text().toStdString(); },
       [] { return std::make_unique<TForm31>(); }},
      {"TForm4", 49, 13, 9,
       [](QWidget& w) { return static_cast<TForm4&>(w).CheckBox1->text().toStdString(); },
       [&p] { return std::make_unique<TForm4>(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
    lang.LangForms[static_cast<std::size_t>(c.form)][static_cast<std::size_t>(c.record)].Text = "x";
    const auto window = c.make();
    EXPECT_EQ(commonui::ApplyLanguageForm(window.get(), lang, LanguageProgram(), c.form),
              c.applied);
    EXPECT_EQ(c.shown(*window), "x");
  }
}

TEST(RouteRunGate, OnlyOtherWindowsTakeInputWhileARunStands) {
  QWidget main;
  auto* command = new QPushButton("command", &main);
  auto* action = new QAction("menu item", &main);
  QPushButton stop("СТОП");
  int commands = 0;
  int stops = 0;
  int actions = 0;
  QObject::connect(command, &QPushButton::clicked, [&] { ++commands; });
  QObject::connect(&stop, &QPushButton::clicked, [&] { ++stops; });
  QObject::connect(action, &QAction::triggered, [&] { ++actions; });
  main.show();
  stop.show();
  const auto shortcut = [&] {
    QShortcutEvent e(QKeySequence("F9"), 0);
    QApplication::sendEvent(action, &e);
  };
  {
    const TRouteRunGate gate(&main);
    QTest::mouseClick(command, Qt::LeftButton);
    shortcut();
    EXPECT_FALSE(main.close());
    QTest::mouseClick(&stop, Qt::LeftButton);
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(main.isVisible());
  }
  QTest::mouseClick(command, Qt::LeftButton);
  shortcut();
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(actions, 1);
}

// The run routes the board and leaves one undo step, and the settings it brought into range are
// the ones the windows show afterwards: a search limit out of range becomes 2, thin traces 0.3
// units, a step budget above 80 becomes 20, and with every board layer asked for the layer count
// is the board's. A layer count typed for a board that lacks the layers stays as typed.
TEST(RouteCommands, ARunRoutesTheBoardAndKeepsTheSettingsItRoutedWith) {
  for (const bool uselayers : {false, true}) {
    SCOPED_TRACE(uselayers);
    vqtest::TempFolder folder;
    LayoutProgram p;
    vqtest::PrepareRouteProgram(p, folder.Path(), false);
    p.Settings.ptrace1 = 25.0;
    p.Settings.DefaultTraceWidth = 0.1;
    p.Settings.DefaultClearance = 0.2;
    p.Settings.kcorrect = 100;
    p.Settings.uselayers = uselayers;
    p.Settings.laycount = 7;
    p.Model = vqtest::RouteBoard(120, 80);
    const int net = vqtest::AddNet(p.Model);
    vqtest::AddPad(p.Model, 20, 20, 4, 4, net);
    vqtest::AddPad(p.Model, 100, 60, 4, 4, net);
    std::vector<std::string> asked;
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      asked.push_back(r.text);
      return platform::DialogAnswer{platform::MsgResult::Yes, ""};
    });
    PushUndo(p.Undo, p.Model, MakeUndoContext(p));  // the board as opened
    RunAutoRouteCommand(p, nullptr);
    ASSERT_EQ(asked.size(), 1u);  // the thin traces
    EXPECT_EQ(asked[0], p.Message(119));
    EXPECT_EQ(BuildNetIslands(p.Model, net).size(), 1u);
    EXPECT_TRUE(p.BoardModified());
    EXPECT_DOUBLE_EQ(p.Settings.ptrace1, 2.0);
    EXPECT_DOUBLE_EQ(p.Settings.DefaultTraceWidth, 0.3);
    EXPECT_DOUBLE_EQ(p.Settings.DefaultClearance, 0.3);
    EXPECT_EQ(p.Settings.kcorrect, 20);
    EXPECT_EQ(p.Settings.laycount, uselayers ? 2 : 7);
    EXPECT_TRUE(CanUndo(p.Undo));
  }
}

// A board of more layers than the router routes on, routed with every layer asked for: the run
// routes on as many as it can and says on how many; asked for fewer layers, it routes on them
// without a word.
TEST(RouteCommands, ARunOnMoreLayersThanTheRouterUsesSaysHowManyItRoutedOn) {
  for (const bool uselayers : {true, false}) {
    SCOPED_TRACE(uselayers);
    vqtest::TempFolder folder;
    LayoutProgram p;
    vqtest::PrepareRouteProgram(p, folder.Path(), false);
    p.Settings.uselayers = uselayers;
    p.Settings.laycount = 2;
    p.Model = vqtest::RouteBoard(120, 80, kMaxRoutingLayers + 8);
    const int net = vqtest::AddNet(p.Model);
    vqtest::AddPad(p.Model, 20, 20, 4, 4, net);
    vqtest::AddPad(p.Model, 100, 60, 4, 4, net);
    std::vector<std::string> told;
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      told.push_back(r.text);
      return platform::DialogAnswer{platform::MsgResult::Yes, ""};
    });
    PushUndo(p.Undo, p.Model, MakeUndoContext(p));
    RunAutoRouteCommand(p, nullptr);
    EXPECT_EQ(BuildNetIslands(p.Model, net).size(), 1u);
    const std::string fewer = p.Message(kMsgRoutedOnFewerLayers) + " " + std::to_string(kMaxRoutingLayers);
    EXPECT_EQ(std::count(told.begin(), told.end(), fewer), uselayers ? 1 : 0)
        << ::testing::PrintToString(told);
  }
}

// STOP pressed in the progress window while the first of four variants is routed, or the window
// closed by the window manager (its close box, Alt+F4): no further variant begins, at most three
// of the five correction cycles run, and the run still ends as a run does, with its undo step,
// the board marked modified, and the check after routing.
TEST(RouteCommands, StopInTheProgressWindowEndsTheRunWithASoundBoard) {
  for (const bool byCloseBox : {false, true}) {
    SCOPED_TRACE(byCloseBox ? "closed" : "STOP");
    vqtest::TempFolder folder;
    LayoutProgram p;
    vqtest::PrepareRouteProgram(p, folder.Path(), true);
    p.Settings.matrixchange = true;
    p.Settings.kselect = 1;
    p.Settings.kpcorrect = 5;
    p.Model = vqtest::RouteBoard(120, 80);
    const int a = vqtest::AddNet(p.Model), b = vqtest::AddNet(p.Model);
    vqtest::AddPad(p.Model, 20, 20, 4, 4, a);
    vqtest::AddPad(p.Model, 100, 60, 4, 4, a);
    vqtest::AddPad(p.Model, 20, 60, 4, 4, b);
    vqtest::AddPad(p.Model, 100, 20, 4, 4, b);
    const std::vector<TDPoint> outline = p.Model.BoardOutline.vertices;
    platform::ScopedDialogHook hook([](const platform::DialogRequest&) {
      return platform::DialogAnswer{platform::MsgResult::Yes, ""};
    });
    PushUndo(p.Undo, p.Model, MakeUndoContext(p));  // the board as opened
    // The user watches the progress window and presses STOP as soon as it shows.
    std::vector<std::string> phases, variants;
    bool pressed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<TForm31*>(w);
        if (form == nullptr) continue;
        phases.push_back(form->Label1->text().toStdString());
        variants.push_back(form->Label2->text().toStdString());
        if (!pressed && form->isVisible()) {
          pressed = true;
          if (byCloseBox)
            form->close();  // what the window manager's close request comes to
          else
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        }
      }
    });
    watch.start(0);
    RunAutoRouteCommand(p, nullptr);
    watch.stop();
    ASSERT_TRUE(pressed);
    for (const std::string& v : variants) EXPECT_NE(v, "2 из 4");
    EXPECT_NE(std::find(phases.begin(), phases.end(), "Коррекция 1"), phases.end());
    EXPECT_EQ(std::find(phases.begin(), phases.end(), "Коррекция 4"), phases.end());
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_EQ(dynamic_cast<TForm31*>(w), nullptr);  // the window went with the run
    EXPECT_EQ(p.Model.BoardOutline.vertices.size(), outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
      EXPECT_EQ(p.Model.BoardOutline.vertices[i].x, outline[i].x);
      EXPECT_EQ(p.Model.BoardOutline.vertices[i].y, outline[i].y);
    }
    EXPECT_TRUE(p.BoardModified());
    EXPECT_TRUE(CanUndo(p.Undo));
    EXPECT_TRUE(p.DrcErrors.empty());
  }
}

// A filled barrier reaching past the left or the bottom edge of the board is kept off where it
// lies, however far it reaches: a net with a clear path beside it is routed, and no trace
// crosses the barrier.
TEST(RouteCommands, ABarrierReachingPastTheBoardIsKeptWhereItLies) {
  struct Case {
    const char* what;
    std::vector<TDPoint> barrier;
    TDPoint a, b;  // the net's pads, either side of the barrier
  };
  const Case cases[] = {
      {"past the left edge", {{-60, 30}, {60, 30}, {60, 50}, {-60, 50}}, {20, 10}, {20, 70}},
      {"past the bottom edge", {{40, -60}, {80, -60}, {80, 50}, {40, 50}}, {20, 20}, {100, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vqtest::TempFolder folder;
    LayoutProgram p;
    vqtest::PrepareRouteProgram(p, folder.Path(), false);
    p.Model = vqtest::RouteBoard(120, 80);
    const int net = vqtest::AddNet(p.Model);
    vqtest::AddPad(p.Model, c.a.x, c.a.y, 4, 4, net);
    vqtest::AddPad(p.Model, c.b.x, c.b.y, 4, 4, net);
    TPShape wall;
    wall.alive = true;
    wall.type = stPolygon;
    wall.layerKind = lkRouteBarrier;
    wall.allLayers = true;
    wall.points = c.barrier;
    p.Model.BoardShapes.push_back(wall);
    TConnectivityContext connectivity = MakeConnectivityContext(p);
    BuildRatsnest(p.Model, connectivity);
    platform::ScopedDialogHook hook([](const platform::DialogRequest&) {
      return platform::DialogAnswer{platform::MsgResult::Yes, ""};
    });
    PushUndo(p.Undo, p.Model, MakeUndoContext(p));
    RunAutoRouteCommand(p, nullptr);
    EXPECT_EQ(BuildNetIslands(p.Model, net).size(), 1u) << "a clear path is there";
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const TDPoint& q : c.barrier) {
      minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    for (const TNLine& chain : p.Model.BoardNets[static_cast<std::size_t>(net)].chains)
      for (std::size_t i = 1; i < chain.points.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
          const double t = k / 20.0;
          const TTracePoint& u = chain.points[i - 1];
          const TTracePoint& v = chain.points[i];
          const double x = u.x + (v.x - u.x) * t, y = u.y + (v.y - u.y) * t;
          EXPECT_FALSE(x > minX && x < maxX && y > minY && y < maxY)
              << "a trace through the barrier at (" << x << ", " << y << ")";
        }
  }
}

// The correction cycles move the traces step by step; the progress window shows how far each
// cycle has gone, as the routing before it does.
TEST(RouteCommands, TheProgressBarFollowsTheCorrectionSteps) {
  vqtest::TempFolder folder;
  LayoutProgram p;
  vqtest::PrepareRouteProgram(p, folder.Path(), false);
  p.Settings.kpcorrect = 2;
  // A placed design's signal nets across a few parts, for the correction to push traces off the
  // pads they pass.
  bench::TBoardSpec spec;
  spec.components = 9;
  spec.padsPerComponent = 8;
  spec.nets = 12;
  spec.netReach = 2;
  spec.pitch = 30.0;
  spec.connections = true;
  p.Model = bench::MakeSyntheticBoard(spec);
  bench::SurroundWithOutline(p.Model, 10.0);
  TConnectivityContext connectivity = MakeConnectivityContext(p);
  BuildRatsnest(p.Model, connectivity);
  platform::ScopedDialogHook hook([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Yes, ""};
  });
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));
  int correcting = 0, highest = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* form = dynamic_cast<TForm31*>(w);
      if (form == nullptr || !form->isVisible()) continue;
      if (form->Label1->text().startsWith(QString::fromStdString(p.Message(27)))) {
        ++correcting;
        highest = std::max(highest, form->ProgressBar1->value());
      }
    }
  });
  watch.start(0);
  RunAutoRouteCommand(p, nullptr);
  watch.stop();
  ASSERT_GT(correcting, 2) << "the correction moved traces over several steps";
  EXPECT_GT(highest, 0);
}

// The router's benchmark and tests route with the settings of a freshly started program: they
// must be what the Trace menu's run reads from the factory defaults.
TEST(RouteCommands, AFreshProgramRoutesWithTheSettingsTheBenchmarkMeasures) {
  LayoutSettings s;
  SetTracesDefaults(s);
  SetViewDefaults(s);
  SetLibsDefaults(s);
  EXPECT_TRUE(AutoRouteSettingsOf(s) == FreshProgramRouteSettings());
  // Not the router's own defaults: those route one optimisation pass and one correction cycle.
  EXPECT_EQ(AutoRouteSettingsOf(s).koptimize, 2);
  EXPECT_EQ(AutoRouteSettingsOf(s).kpcorrect, 3);
}

// The progress window of a run from the Trace menu sits at the top right of the drawing area,
// 50 pixels below its top, not over the menu and the tool bars.
TEST(RouteCommands, TheProgressWindowSitsInTheDrawingArea) {
  testing::StartedBoardWindow started;
  TForm1& window = started.form;
  window.resize(1000, 700);
  window.show();
  QApplication::processEvents();
  LayoutProgram& p = window.Program();
  p.Model = vqtest::RouteBoard(120, 80);
  const int net = vqtest::AddNet(p.Model);
  vqtest::AddPad(p.Model, 20, 20, 4, 4, net);
  vqtest::AddPad(p.Model, 100, 60, 4, 4, net);
  TConnectivityContext connectivity = MakeConnectivityContext(p);
  BuildRatsnest(p.Model, connectivity);
  window.UpdateEditMenuState();
  platform::ScopedDialogHook yes([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Yes, ""};
  });
  std::optional<QRect> placed;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<TForm31*>(w); form != nullptr && form->isVisible() && !placed)
        placed = form->frameGeometry();
  });
  watch.start(0);
  window.Action("N_RunTrace")->trigger();
  watch.stop();
  ASSERT_TRUE(placed.has_value());
  const QWidget* area = window.findChild<QWidget*>("Image1");
  ASSERT_NE(area, nullptr);
  const QRect drawing(area->mapToGlobal(QPoint(0, 0)), area->size());
  EXPECT_EQ(placed->right(), drawing.right());
  EXPECT_EQ(placed->top(), drawing.top() + 50);
}

TEST(RouteCommands, TraceMenuItemsAreEnabledWhenConnected) {
  testing::StartedBoardWindow started;
  TForm1& window = started.form;
  const char* names[] = {"N_RunTrace", "N_Param", "N_AutoRouteProp"};
  for (const char* name : names) EXPECT_TRUE(window.findChild<QAction*>(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace layout
