/*
 * Checks the command table that menus, context menus and tool buttons are built from. A table row
 * holds a command's id, texts, key, flags and callbacks; a tree of ids says which menu shows it.
 * TCommandSet turns both into Qt actions named by id, then asks the callbacks again whenever it
 * updates, so the tests change plain variables and look at the actions. The rest covers language
 * records, the checker that reports mistakes in a table, and the filling in of built-in texts.
 */
#include "common/ui/commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

namespace commonui {
namespace {

using T = common::LangTarget;

// A document the commands act on: what the window would ask its editor.
struct CommandsDoc {
  int undos = 0;
  bool grid = false;
  // Counts the runs of N_Count, a row with a handler but no enabled callback, which can therefore
  // run at any time.
  int runs = 0;
};

// The callbacks hold d by reference, so it must outlive the table, its copies and a command set
// made from it. The tests below change rows by position (0 is N_Edit, 2 is N_Grid, 5 is SBGrid),
// so a new row belongs at the end.
std::vector<TCommand> CommandsTable(CommandsDoc& d) {
  return {
      {.id = "N_Edit", .text = "Правка", .lang = {0, 0}},
      {.id = "N_Undo", .text = "Шаг назад", .lang = {0, 1}, .key = "Ctrl+Z",
       .run = [&d] { --d.undos; }, .enabled = [&d] { return d.undos > 0; }},
      {.id = "N_Grid", .text = "Сетка", .lang = {0, 2}, .key = "F11", .flags = kCmdCheck,
       .run = [&d] { d.grid = !d.grid; }, .checked = [&d] { return d.grid; }},
      {.id = "NC_Undo", .text = "Шаг назад", .lang = {0, 1}, .key = "Ctrl+Z",
       .flags = kCmdKeyShown, .run = [&d] { --d.undos; }, .enabled = [&d] { return d.undos > 0; }},
      {.id = "N_Later", .text = "Потом"},
      {.id = "SBGrid", .text = "#", .lang = {0, 3, T::Hint}, .flags = kCmdCheck,
       .run = [&d] { d.grid = !d.grid; }, .checked = [&d] { return d.grid; }},
      {.id = "N_Count", .text = "Счёт", .run = [&d] { ++d.runs; }},
  };
}

const std::vector<TMenuNode>& CommandsMenuTree() {
  // Static because a reference to it is returned. "-" is a separator and takes a place among the
  // menu's actions, which puts N_Grid at index 2.
  static const std::vector<TMenuNode> tree = {
      {"N_Edit", {{"N_Undo"}, {"-"}, {"N_Grid"}, {"N_Later"}, {"N_Count"}}}};
  return tree;
}

const std::vector<TMenuNode>& CommandsPopupTree() {
  static const std::vector<TMenuNode> tree = {{"NC_Undo"}, {"N_Grid"}};
  return tree;
}

common::TLanguage CommandsLanguage(const char* edit, const char* undo, const char* grid,
                                   const char* tip) {
  common::TLanguage lang;
  // One form of four records, each a text and a hint; a row's lang {0, 2} means form 0, record 2.
  // The last record has only a hint, for the tip of SBGrid.
  lang.LangForms.push_back({{edit, ""}, {undo, ""}, {grid, ""}, {"", tip}});
  return lang;
}

class CommandSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table's callbacks point into doc. As doc is declared before window, it is destroyed
    // after it and outlives the actions that the window holds.
    set = new TCommandSet(&window, CommandsTable(doc));
    set->BuildMenuBar(window.menuBar(), CommandsMenuTree());
    popup = set->BuildMenu("EditPopup", CommandsPopupTree());
    bar = window.addToolBar("Bar");
    bar->addWidget(set->Button("SBGrid", bar));
  }
  // Searches the window's children at any depth by object name and gives null when there is none,
  // so a wrong id here ends in a null pointer at the caller.
  QAction* Act(const char* id) { return window.findChild<QAction*>(id); }
  QToolButton* Btn(const char* id) { return window.findChild<QToolButton*>(id); }

  CommandsDoc doc;
  QMainWindow window;
  TCommandSet* set = nullptr;
  QMenu* popup = nullptr;
  QToolBar* bar = nullptr;
};

TEST_F(CommandSetTest, StatesFollowTheDocumentWhenAMenuShowsOrTheWindowAsks) {
  // A row with children becomes an action that carries the menu, so the menu is reached through
  // the action's id.
  QMenu* edit = window.findChild<QAction*>("N_Edit")->menu();
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(Act("N_Undo")->isEnabled());
  EXPECT_FALSE(Act("N_Later")->isEnabled()) << "no handler: there but disabled";
  doc.undos = 2;
  doc.grid = true;
  // The menu's own showing updates it, the context menu's too.
  emit edit->aboutToShow();
  EXPECT_TRUE(Act("N_Undo")->isEnabled());
  EXPECT_TRUE(Act("N_Grid")->isChecked());
  EXPECT_TRUE(Btn("SBGrid")->isChecked());
  doc.undos = 0;
  // Showing one menu updates the whole set: N_Undo, which is only in the menu bar, changes here
  // too, as the tool button did above.
  emit popup->aboutToShow();
  EXPECT_FALSE(Act("NC_Undo")->isEnabled());
  EXPECT_FALSE(Act("N_Undo")->isEnabled());
  // One action per command, whichever menus list it.
  EXPECT_EQ(popup->actions().at(1), Act("N_Grid"));
  EXPECT_EQ(edit->actions().at(2), Act("N_Grid"));
}

TEST_F(CommandSetTest, ItemsAndButtonsRunTheCommandOnlyWhileItIsEnabledAndShowTheOutcome) {
  Act("N_Undo")->trigger();  // disabled: Qt does nothing
  EXPECT_TRUE(set->Run("N_Count"));
  EXPECT_EQ(doc.runs, 1);
  doc.undos = 1;
  // No update was asked for after undos became 1, so Run has to ask the enabled callback itself
  // and not rely on the state the action had before.
  EXPECT_TRUE(set->Run("N_Undo"));
  EXPECT_EQ(doc.undos, 0);
  EXPECT_FALSE(set->Run("N_Undo")) << "not enabled any more";
  EXPECT_FALSE(set->Run("N_Later"));
  EXPECT_FALSE(set->Run("NoSuch"));
  // A refused run must not reach the handler, which would have left -1 here.
  EXPECT_EQ(doc.undos, 0);
  // A click on the tool button runs the command, and the item shows the new check at once.
  QTest::mouseClick(Btn("SBGrid"), Qt::LeftButton);
  EXPECT_TRUE(doc.grid);
  // N_Grid and SBGrid are separate rows that share only doc.grid. The item follows the click
  // because the set updates after a command has run.
  EXPECT_TRUE(Act("N_Grid")->isChecked());
  EXPECT_TRUE(Btn("SBGrid")->isChecked());
  Act("N_Grid")->trigger();
  EXPECT_FALSE(doc.grid);
  EXPECT_FALSE(Btn("SBGrid")->isChecked());
}

TEST_F(CommandSetTest, KeysBelongToOneActionAndAShownKeyIsOnlyText) {
  EXPECT_EQ(Act("N_Undo")->shortcut(), QKeySequence("Ctrl+Z"));
  // Qt treats one key on two active actions as ambiguous and runs neither, so the copy in the
  // context menu has no shortcut. Its key is written after a tab, which Qt menus show in the
  // shortcut column.
  EXPECT_TRUE(Act("NC_Undo")->shortcut().isEmpty());
  EXPECT_EQ(Act("NC_Undo")->text(), QString::fromUtf8("Шаг назад\tCtrl+Z"));
  EXPECT_TRUE(window.actions().contains(Act("N_Grid"))) << "the key works with no menu open";
}

TEST_F(CommandSetTest, LanguageRecordsReachItemsMenusAndButtonTips) {
  // N_Undo and NC_Undo name the same record, so one text changes both. The record of SBGrid goes
  // to its tip, and its "#" stays.
  set->ApplyLanguage(CommandsLanguage("Edit", "Undo", "Grid", "Grid on/off"));
  EXPECT_EQ(window.findChild<QAction*>("N_Edit")->text(), "Edit");
  EXPECT_EQ(Act("N_Undo")->text(), "Undo");
  EXPECT_EQ(Act("NC_Undo")->text(), "Undo\tCtrl+Z") << "the shown key stays";
  EXPECT_EQ(Act("N_Grid")->text(), "Grid");
  EXPECT_EQ(Btn("SBGrid")->toolTip(), "Grid on/off");
  EXPECT_EQ(Btn("SBGrid")->text(), "#");
  EXPECT_EQ(Act("N_Later")->text(), QString::fromUtf8("Потом")) << "no record: its own text";
  // A short table keeps the texts it lacks.
  common::TLanguage shortLang;
  shortLang.LangForms.push_back({{"Bearbeiten", ""}});
  set->ApplyLanguage(shortLang);
  EXPECT_EQ(window.findChild<QAction*>("N_Edit")->text(), "Bearbeiten");
  // The text kept is the one last applied, "Undo", and not the built-in one from the table.
  EXPECT_EQ(Act("N_Undo")->text(), "Undo");
}

// A sub-menu that applies only sometimes, an item kept hidden and a key that belongs to one
// widget of the window.
TEST(CommandSetParts, SubMenuStatesHiddenItemsAndWidgetKeys) {
  QMainWindow window;
  bool selected = false;
  std::vector<TCommand> table = {
      {.id = "N_Mirror", .text = "Отразить", .enabled = [&selected] { return selected; }},
      {.id = "N_Flip", .text = "Вертикально", .run = [] {},
       .enabled = [&selected] { return selected; }},
      {.id = "N_Old", .text = "Импорт...", .flags = kCmdHidden},
      {.id = "N_Del", .text = "Удалить", .key = "Del", .flags = kCmdKeyWidget,
       .run = [] {}},
  };
  const std::vector<TMenuNode> tree = {
      {"N_Edit", {{"N_Mirror", {{"N_Flip"}}}, {"N_Old"}, {"N_Del"}}}};
  // Added last on purpose or not, the row works: the tree finds rows by id, so their order in the
  // table does not matter here.
  table.push_back({.id = "N_Edit", .text = "Правка"});
  EXPECT_EQ(CheckCommandTable(table, {tree}, common::TLanguage{}), std::vector<std::string>{})
      << "a hidden item needs no handler";
  auto* set = new TCommandSet(&window, table);
  set->BuildMenuBar(window.menuBar(), tree);
  QAction* mirror = window.findChild<QAction*>("N_Mirror");
  // N_Mirror has no handler. As a sub-menu it is enabled by its callback alone, whereas a plain
  // item without a handler stays disabled.
  set->Update();
  EXPECT_FALSE(mirror->isEnabled());
  selected = true;
  set->Update();
  EXPECT_TRUE(mirror->isEnabled());
  // A hidden row still gets its action, so it can be found by id but is not shown.
  EXPECT_FALSE(window.findChild<QAction*>("N_Old")->isVisible());

  QAction* del = window.findChild<QAction*>("N_Del");
  EXPECT_EQ(del->shortcut(), QKeySequence("Del"));
  EXPECT_EQ(del->shortcutContext(), Qt::WidgetShortcut);
  EXPECT_FALSE(window.actions().contains(del)) << "the program gives the key to its widget";
}

// A sub-menu whose row says when it shows follows it at each update, as an item does.
TEST(CommandSetParts, ASubMenuShowsWhileItsRowSaysSo) {
  QMainWindow window;
  bool onNet = false;
  const std::vector<TCommand> table = {
      {.id = "PCAdd", .text = "Добавить в сеть", .visible = [&onNet] { return !onNet; }},
      {.id = "PCOwner", .text = "Выбрать визуально", .run = [] {}},
      {.id = "PCDel", .text = "Удалить из сети", .run = [] {},
       .visible = [&onNet] { return onNet; }},
  };
  const std::vector<TMenuNode> tree = {{"PCAdd", {{"PCOwner"}}}, {"PCDel"}};
  auto* set = new TCommandSet(&window, table);
  set->BuildMenu("PadPopup", tree);
  QAction* add = window.findChild<QAction*>("PCAdd");
  QAction* del = window.findChild<QAction*>("PCDel");
  ASSERT_NE(add, nullptr);
  // Goes there and back, so that a group once hidden is also seen to return.
  for (bool net : {false, true, false}) {
    onNet = net;
    set->Update();
    EXPECT_EQ(add->isVisible(), !net);
    EXPECT_EQ(del->isVisible(), net);
  }
}

// A context menu whose groups show by their target: named separators hidden with their group,
// a caption naming the target, and the same id in two menus as two actions of their own, each
// a child of its menu with the key only there, while the main menu's item keeps the window's.
TEST(CommandSetParts, ContextMenusHideGroupsByNamedSeparatorsAndOwnTheirItems) {
  QMainWindow window;
  std::string target = "R1";
  bool grouped = false;
  // N_Cut adds 1 and NE_Cut adds 10, so the sum tells which handler ran and how often.
  int cuts = 0;
  std::vector<TCommand> table = {
      {.id = "N_Edit", .text = "Правка"},
      {.id = "N_Cut", .text = "Вырезать", .key = "Ctrl+X", .run = [&cuts] { ++cuts; }},
      {.id = "NE_Name", .flags = kCmdMenuOwned, .run = [] {},
       .caption = [&target] { return target; }},
      {.id = "NE_Cut", .text = "Вырезать", .key = "Ctrl+X", .flags = kCmdMenuOwned,
       .run = [&cuts] { cuts += 10; }},
      {.id = "NE_GroupSeparator", .flags = kCmdSeparator, .visible = [&grouped] { return grouped; }},
      {.id = "NE_Ungroup", .text = "Разбить группу", .flags = kCmdMenuOwned, .run = [] {},
       .visible = [&grouped] { return grouped; }},
  };
  const std::vector<TMenuNode> mainTree = {{"N_Edit", {{"N_Cut"}}}};
  const std::vector<TMenuNode> popupTree = {
      {"NE_Name"}, {"NE_Cut"}, {"NE_GroupSeparator"}, {"NE_Ungroup"}};
  EXPECT_EQ(CheckCommandTable(table, {mainTree, popupTree}, common::TLanguage{}),
            std::vector<std::string>{})
      << "a separator and a caption need no text, a menu's own key is not the window's";
  auto* set = new TCommandSet(&window, table);
  set->BuildMenuBar(window.menuBar(), mainTree);
  QMenu* first = set->BuildMenu("ElPopUp", popupTree);
  QMenu* second = set->BuildMenu("ElPopUp2", popupTree);

  // Looked up from the menu and not from the window: both menus hold an action of this name, and a
  // search from the window would give just one of them.
  QAction* cut = first->findChild<QAction*>("NE_Cut");
  ASSERT_NE(cut, nullptr);
  ASSERT_NE(second->findChild<QAction*>("NE_Cut"), nullptr);
  EXPECT_NE(cut, second->findChild<QAction*>("NE_Cut"));
  EXPECT_EQ(cut->text(), "Вырезать");
  EXPECT_EQ(cut->shortcut(), QKeySequence("Ctrl+X"));
  EXPECT_EQ(cut->shortcutContext(), Qt::WidgetShortcut);
  EXPECT_FALSE(window.actions().contains(cut));
  EXPECT_TRUE(window.actions().contains(window.findChild<QAction*>("N_Cut")));
  cut->trigger();
  // Exactly 10 means that the menu's own handler ran once and the main menu's N_Cut did not run.
  EXPECT_EQ(cuts, 10);

  QAction* separator = first->findChild<QAction*>("NE_GroupSeparator");
  ASSERT_NE(separator, nullptr);
  EXPECT_TRUE(separator->isSeparator());
  EXPECT_FALSE(separator->isVisible());
  EXPECT_FALSE(first->findChild<QAction*>("NE_Ungroup")->isVisible());
  EXPECT_EQ(first->findChild<QAction*>("NE_Name")->text(), "R1");
  target = "DD4";
  grouped = true;
  set->Update();
  // One row drives the actions in both menus, so a single update has to reach each of them.
  for (QMenu* m : {first, second}) {
    EXPECT_TRUE(m->findChild<QAction*>("NE_GroupSeparator")->isVisible());
    EXPECT_TRUE(m->findChild<QAction*>("NE_Ungroup")->isVisible());
    EXPECT_EQ(m->findChild<QAction*>("NE_Name")->text(), "DD4");
  }
  // A caption is the user's own text (a label, a name): an "&" in it shows as written, not as
  // the mark of a shortcut letter.
  target = "R&D1";
  set->Update();
  // Qt derives iconText from the text with shortcut marks removed: a bare "R&D1" would come back
  // as "RD1", and only a doubled "&" gives "R&D1".
  EXPECT_EQ(first->findChild<QAction*>("NE_Name")->iconText(), "R&D1");
  common::TLanguage lang;
  lang.LangForms.push_back({{"Cut", ""}});
  std::vector<TCommand> recorded = table;
  // Row 3 is NE_Cut. The record is set in a copy, so the set built before keeps its rows without
  // one.
  recorded[3].lang = {0, 0};
  auto* english = new TCommandSet(&window, recorded);
  QMenu* third = english->BuildMenu("ElPopUp3", popupTree);
  english->ApplyLanguage(lang);
  EXPECT_EQ(third->findChild<QAction*>("NE_Cut")->text(), "Cut");
}

TEST(CommandTableCheck, FindsEveryKindOfProblem) {
  CommandsDoc doc;
  const common::TLanguage builtIn = CommandsLanguage("Правка", "Шаг назад", "Сетка", "Сетка");
  std::vector<TCommand> table = CommandsTable(doc);
  // This tree passes although N_Later has no handler, because it is not listed here. NC_Undo may
  // repeat Ctrl+Z because its key is only shown.
  const std::vector<TMenuNode> good = {{"N_Edit", {{"N_Undo"}, {"N_Grid"}}}, {"NC_Undo"}};
  EXPECT_EQ(CheckCommandTable(table, {good}, builtIn), std::vector<std::string>{});

  struct Case {
    const char* what;
    // Changes a fresh table before the check; left empty where the tree alone causes the problem.
    std::function<void(std::vector<TCommand>&)> spoil;
    std::vector<TMenuNode> tree;
    std::string problem;
  };
  // Keys, double rows, records and checks are examined even with an empty tree. For a shared key
  // the later row is reported and names the earlier one: N_Undo at row 1 takes F11, so N_Grid at
  // row 2 is named first. SBGrid turned to Text finds record 3, whose text half is empty.
  const std::vector<Case> cases = {
      {"unknown id", {}, {{"N_Edit", {{"N_Nothing"}}}}, "N_Nothing: in a tree but not in the table"},
      {"no handler", {}, {{"N_Later"}}, "N_Later: an item without a handler"},
      {"same key", [](auto& t) { t[1].key = "F11"; }, {}, "N_Grid: key F11 is also N_Undo's"},
      {"two rows", [](auto& t) { t[4].id = "N_Grid"; }, {}, "N_Grid: two rows"},
      {"no record", [](auto& t) { t[0].lang.record = 9; }, {}, "N_Edit: no such language record"},
      {"empty record", [](auto& t) { t[5].lang.target = T::Text; }, {},
       "SBGrid: its language record is empty"},
      {"check without state", [](auto& t) { t[2].checked = {}; }, {},
       "N_Grid: a check without a state"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so one spoiled row cannot add a problem to the next.
    std::vector<TCommand> spoiled = CommandsTable(doc);
    if (c.spoil) c.spoil(spoiled);
    const std::vector<std::string> problems = CheckCommandTable(spoiled, {c.tree}, builtIn);
    // Compares the whole list, so a second problem reported for the same mistake fails the case
    // too.
    EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.what;
  }
}

// A row that names only its record shows the record's built-in text; a row that names a text
// of its own keeps it, and a row without a record is left alone.
TEST(CommandTableBuiltInTexts, RowsWithoutTheirOwnTextTakeTheirRecords) {
  common::TLanguage builtIn;
  builtIn.LangForms.push_back({{"Правка", "Правка всего"}, {"Шаг назад", ""}, {"", "Сетка"}});
  // In N_Tip the last lang value, true, takes the record's hint as the item's text; TextAsHint
  // does the reverse and puts the record's text in the hint. Record 7 does not exist, so N_None
  // keeps both fields empty.
  std::vector<TCommand> table = {
      {.id = "N_Edit", .lang = {0, 0}},
      {.id = "N_Tip", .lang = {0, 0, T::Text, true}},
      {.id = "N_Own", .text = "Своё", .lang = {0, 1}},
      {.id = "SBGrid", .lang = {0, 2, T::Hint}},
      {.id = "SBOwnTip", .lang = {0, 2, T::Hint}, .hint = "Моя"},
      {.id = "SBTextTip", .lang = {0, 1, T::TextAsHint}},
      {.id = "N_None", .lang = {0, 7}},
      {.id = "N_Fixed", .text = "2 pt"},
  };
  TakeBuiltInTexts(table, builtIn);
  struct Want {
    const char* text;
    const char* hint;
  };
  const Want want[] = {{"Правка", ""},  {"Правка всего", ""}, {"Своё", ""}, {"", "Сетка"},
                       {"", "Моя"},     {"", "Шаг назад"},    {"", ""},     {"2 pt", ""}};
  // The loop indexes want by the table's size, so a row without its expected pair must stop the
  // test here.
  ASSERT_EQ(table.size(), std::size(want));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].text, want[i].text) << table[i].id;
    EXPECT_EQ(table[i].hint, want[i].hint) << table[i].id;
  }
}

}  // namespace
}  // namespace commonui
