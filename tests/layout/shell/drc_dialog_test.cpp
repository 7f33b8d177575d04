/*
 * Exercises the design-rule dialog and the commands behind it, from field text to painted marker.
 * The dialog tests share a fixture that presets the rules and records message boxes instead of
 * showing them; they check that the nine fields are applied together or not at all. The command
 * tests build a small board with one spacing violation, run the check, and follow the resulting
 * error list into the board picture. The last tests load a board and run the autorouter to show
 * that either one empties that list.
 */
#include "layout/shell/drc_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <string>
#include <vector>

#include "common/ui/language_applier.h"
#include "layout/board/container.h"
#include "layout/shell/route_dialogs.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/recording_canvas.h"
#include "tests/layout/shell/route_program.h"
#include "tests/layout/shell/started_window.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

// Initialised before main runs, so the environment is registered before the tests start;
// GoogleTest takes ownership of the pointer.
const auto* const kDrcDialogEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// Lengths are in board units and UnitFactor is board units per displayed unit, so 0.457 appears as
// 0.457 / 3 = 0.152 mm.
void Rules(LayoutSettings& s) {
  s.tracktotrack = s.tracktopad = s.tracktovia = s.padtopad = s.padtovia = s.viatovia = 0.457;
  s.boardgap = 3.048;
  s.mintrack = 0.609;
  s.mindrill = 0.914;
  s.pboard = 3.048;
  s.UnitFactor = 3.0;
  s.UnitLabel = "mm";
}

// Two traces of two nets, 0.2 apart, on a board with an outline and two layers.
void ViolatingBoard(Board& b) {
  b.BoardOutline.present = true;
  b.BoardOutline.vertices = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int i = 0; i < 2; ++i) {
    TLayer& l = b.BoardLayers.emplace_back();
    l.alive = true;
    l.number = i;
  }
  for (int n = 0; n < 2; ++n) {
    TNet& net = b.BoardNets.emplace_back();
    net.alive = true;
    net.number = n;
    TNLine& c = net.chains.emplace_back();
    for (double x : {20.0, 60.0}) {
      TTracePoint& p = c.points.emplace_back();
      p.x = x;
      // The centre lines lie 1.2 apart (50 and 51.2). Half of each 1.0 width takes away 1.0,
      // leaving a gap of 0.2, below the 0.457 that Rules sets for tracktotrack, so the check finds
      // one error.
      p.y = 50 + 1.2 * n;
      p.width = 1.0;
    }
  }
}

TEST(ReadDrcFields, AllOrNone) {
  std::array<std::string, 9> texts{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // Starts at a value the function would not report, so the -1 below proves that success writes it
  // too.
  int bad = 99;
  auto values = ReadDrcFields(texts, 3.0, '.', bad);
  ASSERT_TRUE(values);
  EXPECT_EQ(bad, -1);
  EXPECT_EQ((*values)[0], 3.0);
  EXPECT_EQ((*values)[8], 27.0);
  // One unreadable text discards the whole result, and bad receives its zero-based index, here 4.
  texts[4] = "1,5x";
  values = ReadDrcFields(texts, 3.0, '.', bad);
  EXPECT_FALSE(values);
  EXPECT_EQ(bad, 4);
}

class DrcRulesWindow : public ::testing::Test {
 protected:
  DrcRulesWindow() { Rules(settings); }

  LayoutSettings settings;
  std::vector<std::string> messages;
  // Declared after messages, so it is destroyed first and cannot write to a vector that is already
  // gone.
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{};
  }};
};

TEST_F(DrcRulesWindow, ShowsTheRulesInTheDisplayUnit) {
  TForm50 form(settings);
  form.FormShow();
  EXPECT_EQ(form.Edit1->text().toStdString(), "0.152");
  EXPECT_EQ(form.Edit7->text().toStdString(), "1.016");
  EXPECT_EQ(form.Edit9->text().toStdString(), "0.305");
  for (QLabel* l : form.UnitLabels()) EXPECT_EQ(l->text().toStdString(), "mm");
}

TEST_F(DrcRulesWindow, OkAppliesEveryField) {
  TForm50 form(settings);
  form.FormShow();
  // Typed values are multiplied by UnitFactor on the way back: 1 becomes 3.0 and 0.5 becomes 1.5.
  form.Edit2->setText("1");
  form.Edit8->setText("0.5");
  form.Button1Click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(settings.tracktopad, 3.0);
  EXPECT_EQ(settings.mintrack, 1.5);
  EXPECT_TRUE(messages.empty());
}

TEST_F(DrcRulesWindow, ANonNumberKeepsTheWindowOpenAndChangesNothing) {
  TForm50 form(settings);
  form.open();
  // A valid entry ahead of the bad one: had fields been applied one by one, tracktotrack would now
  // be 3.0.
  form.Edit1->setText("1");
  form.Edit5->setText("-");
  form.Button1Click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\"-\""), std::string::npos);
  EXPECT_TRUE(form.isVisible());
  // The field before the bad one is not applied either.
  EXPECT_EQ(settings.tracktotrack, 0.457);
  form.Button2Click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(settings.tracktotrack, 0.457);
}

TEST_F(DrcRulesWindow, TakesItsTextsFromTheLanguage) {
  TForm50 form(settings);
  const int applied =
      commonui::ApplyLanguageForm(&form, common::BuiltInLanguage(LanguageProgram()), LanguageProgram(), 53);
  // The count catches texts that fail to reach their control, which the three samples below could
  // miss.
  EXPECT_EQ(applied, 14);
  EXPECT_EQ(form.windowTitle().toStdString(), "Параметры DRC");
  EXPECT_EQ(form.StaticText16->text().toStdString(), "Минимальные размеры");
  EXPECT_EQ(form.Button2->text().toStdString(), "Отмена");
}

TEST(DrcCommands, MenuItemsRunTheCheckAndHideTheMarkers) {
  testing::StartedBoardWindow started;
  TForm1& window = started.form;
  LayoutProgram& p = window.Program();
  Rules(p.Settings);
  // The started window's empty board gives way to the test's.
  p.Model.BoardLayers.clear();
  p.Model.BoardNets.clear();
  ViolatingBoard(p.Model);
  QAction* check = window.findChild<QAction*>("N_DRC");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isEnabled());
  EXPECT_TRUE(window.findChild<QAction*>("N_DRCProp")->isEnabled());
  // trigger() runs the connected slot before returning, so the list can be checked at once.
  check->trigger();
  ASSERT_EQ(p.DrcErrors.size(), 1u);
  EXPECT_TRUE(p.View.Flags.RedrawNeeded);

  // The board picture draws the program's list.
  platform::RecordingCanvas canvas(400, 400);
  TView view(&canvas, 400, 400);
  view.OriginX = 50, view.OriginY = 50, view.Scale = 2.0;
  const TBoardPaintState state = MakePaintState(p);
  TBoardPaintContext context;
  DrawBoard(p.Model, view, state, BoardPainters(p.Model, state, context));
  const auto arcs = canvas.CallsOf("Arc");
  // Guards the back() calls below, which are undefined on an empty list. The marker is expected to
  // be the last arc drawn.
  ASSERT_FALSE(arcs.empty());
  EXPECT_EQ(arcs.back().pen.color, common::RGB(255, 0, 0));
  EXPECT_EQ(arcs.back().pen.width, 2);

  // Cleared because the check had already set it; otherwise the final expectation would pass even
  // if hiding requested no redraw.
  p.View.Flags.RedrawNeeded = false;
  window.findChild<QAction*>("N_HideDRC")->trigger();
  EXPECT_TRUE(p.DrcErrors.empty());
  EXPECT_TRUE(p.View.Flags.RedrawNeeded);
}

TEST(DrcCommands, LoadingABoardEmptiesTheList) {
  LayoutProgram p;
  Rules(p.Settings);
  ViolatingBoard(p.Model);
  RunDesignRuleCheck(p);
  ASSERT_FALSE(p.DrcErrors.empty());
  TBoard empty;
  InitBoard(empty);
  // The error list belongs to the program, not to the model, so the load reaches it through the
  // merge context.
  LoadBoardIntoModel(p.Model, empty, MakeMergeContext(p));
  EXPECT_TRUE(p.DrcErrors.empty());
}

// An autorouter run replaces the board the markers were found on: like any board loaded into the
// program, it leaves no marker of the board before it (here two traces too close, which the
// run takes away as their nets are to be routed anew).
TEST(DrcCommands, AnAutorouterRunEmptiesTheListOfTheBoardBeforeIt) {
  vqtest::TempFolder folder;
  LayoutProgram p;
  vqtest::PrepareRouteProgram(p, folder.Path(), false);
  Rules(p.Settings);
  ViolatingBoard(p.Model);
  // Marks both nets for routing anew, which is why their chains are gone after the run.
  for (TNet& n : p.Model.BoardNets) n.routingMode = 2;
  RunDesignRuleCheck(p);
  ASSERT_EQ(p.DrcErrors.size(), 1u);
  // Answers Yes to every question, so the command goes ahead without waiting for a user.
  platform::ScopedDialogHook hook([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Yes, ""};
  });
  RunAutoRouteCommand(p, nullptr);
  // Shows that the run really changed the board, so the empty list is not the result of a command
  // that gave up early.
  EXPECT_TRUE(p.Model.BoardNets[0].chains.empty());
  EXPECT_TRUE(p.DrcErrors.empty());
}

}  // namespace
}  // namespace layout
