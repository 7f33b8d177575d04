// The schematic program's command table: whole, made into the main menu as its tree says, and
// its keys and check marks following the program as the user meets them.
#include "tests/rozararez/shell/started_program.h"
#include "tests/rozararez/model/fixtures.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <span>
#include <string>
#include <vector>

#include "common/langfile.h"
#include "common/langtables.h"
#include "common/ui/commands.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/shell/component_windows.h"

namespace rozararez::test {
namespace {

using RozararezCommandTable = StartedProgram;

// Every context menu's tree, under its menu's name, and how many items they hold.
constexpr int kContextMenuItems = 73;
TContextMenuTrees RozararezContextTrees() {
  TContextMenuTrees all = NetContextMenuTrees();
  for (const auto& menu : PartContextMenuTrees()) all.push_back(menu);
  return all;
}

TEST_F(RozararezCommandTable, EveryRowHasItsRecordAndHandlerAndEveryTreeIdARow) {
  ASSERT_NE(form_->Commands(), nullptr);
  // The items the program offers no command for yet: shown disabled, or hidden.
  const std::vector<std::string> withoutCommand = {"N_Update: an item without a handler",
                                                   "N_MakerPage: an item without a handler",
                                                   "N_ProductPage: an item without a handler"};
  std::vector<std::span<const commonui::TMenuNode>> trees = {MainMenuTree(), ControlsBarTree(),
                                                             ObjectsBarTree()};
  const TContextMenuTrees context = RozararezContextTrees();
  for (const auto& [menu, tree] : context) trees.emplace_back(tree);
  EXPECT_EQ(commonui::CheckCommandTable(form_->Commands()->Table(), trees,
                                        common::BuiltInLanguage(LanguageProgram())),
            withoutCommand);
  EXPECT_FALSE(Item("N_Update")->isEnabled());
}

// Walks a menu against its tree: the same items in the same order, separators where the tree
// has them, each item with its row's caption and key.
void ExpectMenuFollowsTree(const commonui::TCommandSet& set, QMenu* menu,
                           std::span<const commonui::TMenuNode> tree, std::vector<std::string>& seen) {
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(static_cast<std::size_t>(items.size()), tree.size()) << menu->objectName().toStdString();
  for (std::size_t i = 0; i < tree.size(); ++i) {
    QAction* a = items[static_cast<qsizetype>(i)];
    const std::string id(tree[i].id);
    if (id == "-") {
      EXPECT_TRUE(a->isSeparator()) << menu->objectName().toStdString() << " " << i;
      continue;
    }
    EXPECT_EQ(a->objectName().toStdString(), id);
    const commonui::TCommand* row = set.Find(id);
    ASSERT_NE(row, nullptr) << id;
    if (!tree[i].sub.empty()) {
      ASSERT_NE(a->menu(), nullptr) << id;
      EXPECT_EQ(a->menu()->objectName().toStdString(), id);
      ExpectMenuFollowsTree(set, a->menu(), tree[i].sub, seen);
      continue;
    }
    seen.push_back(id);
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromStdString(row->key))) << id;
    // The recent files and the font and grid items take their captions from the program.
    if (id.starts_with("NR_") || id.starts_with("NG_") || id == "N_TextFont") continue;
    EXPECT_EQ(a->text().toStdString(), row->text) << id;
  }
}

TEST_F(RozararezCommandTable, MainMenuShowsTheTreeWithTheCaptionsAndKeysOfItsRows) {
  const QList<QAction*> menus = form_->menuBar()->actions();
  const std::vector<commonui::TMenuNode>& tree = MainMenuTree();
  ASSERT_EQ(static_cast<std::size_t>(menus.size()), tree.size());
  std::vector<std::string> seen;
  for (std::size_t m = 0; m < tree.size(); ++m) {
    QAction* top = menus[static_cast<qsizetype>(m)];
    EXPECT_EQ(top->objectName().toStdString(), tree[m].id);
    ASSERT_NE(top->menu(), nullptr);
    ExpectMenuFollowsTree(*form_->Commands(), top->menu(), tree[m].sub, seen);
  }
  EXPECT_EQ(seen.size(), 147u);
  // Texts the language gives: an item repeating a tool button's tip, a sub-menu's caption.
  EXPECT_EQ(Item("NS_Rectangle")->text(), "Прямоугольник");
  EXPECT_EQ(form_->menuBar()->findChild<QMenu*>("N_Scale")->title(), "Масштаб");
}

// The tool bars hold the buttons their trees name, in order, each with its row's tip.
TEST_F(RozararezCommandTable, ToolBarsShowTheirTreesWithTheTipsOfTheirRows) {
  const std::pair<const char*, const std::vector<commonui::TMenuNode>*> bars[] = {
      {"Controls", &ControlsBarTree()}, {"Objects", &ObjectsBarTree()}};
  for (const auto& [name, tree] : bars) {
    auto* bar = form_->findChild<QToolBar*>(name);
    ASSERT_NE(bar, nullptr) << name;
    std::vector<std::string> shown;
    for (QToolButton* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      if (!b->objectName().startsWith("SB")) continue;
      shown.push_back(b->objectName().toStdString());
      const commonui::TCommand* row = form_->Commands()->Find(shown.back());
      ASSERT_NE(row, nullptr) << shown.back();
      EXPECT_EQ(b->toolTip().toStdString(), row->hint) << shown.back();
      EXPECT_FALSE(row->hint.empty()) << shown.back();
      EXPECT_TRUE(b->isEnabled() || shown.back() == "SBSave" || shown.back() == "SBUndo" ||
                  shown.back() == "SBRedo" || shown.back() == "SBZoomUndo")
          << shown.back();
    }
    std::vector<std::string> ids;
    for (const commonui::TMenuNode& n : *tree) ids.emplace_back(n.id);
    EXPECT_EQ(shown, ids) << name;
  }
}

// One drawing tool's button stays down: the last chosen, by button, menu item or the editor,
// until a placement lets it go.
TEST_F(RozararezCommandTable, OneDrawingToolStaysDownUntilAPlacementLetsItGo) {
  auto* wire = form_->findChild<QToolButton*>("SBWire");
  auto* rect = form_->findChild<QToolButton*>("SBRect");
  wire->click();
  EXPECT_TRUE(wire->isChecked());
  rect->click();
  EXPECT_TRUE(rect->isChecked());
  EXPECT_FALSE(wire->isChecked());
  rect->click();  // pressed again: stays the chosen tool
  EXPECT_TRUE(rect->isChecked());
  Item("N_Wire")->trigger();
  EXPECT_TRUE(wire->isChecked());
  EXPECT_FALSE(rect->isChecked());
  // A placement armed, as the insert dialog and the library panel arm one.
  BeginPlacement(form_->Editor(), TPlacementState{});
  ShowPlacementArmed(*form_, false, false);
  EXPECT_FALSE(wire->isChecked());
  EXPECT_FALSE(rect->isChecked());
}

// The drawing tools' buttons read the chosen tool: none stays down for a tool no longer chosen
// (labels being positioned, a new document).
TEST_F(RozararezCommandTable, NoDrawingToolButtonStaysDownForAToolNotChosen) {
  auto* wire = form_->findChild<QToolButton*>("SBWire");
  for (const char* command : {"NF_ChangePosition", "N_New"}) {
    wire->click();
    ASSERT_TRUE(wire->isChecked()) << command;
    Item(command)->trigger();
    EXPECT_NE(form_->Editor().Tool(), ctWire) << command;
    EXPECT_FALSE(wire->isChecked()) << command;
  }
}

// A radio group's items show the one chosen, whichever item chose it.
TEST_F(RozararezCommandTable, ChoosingAnItemMovesTheCheckWithinItsGroup) {
  struct Case {
    const char* chosen;
    std::vector<const char*> checked;
    std::vector<const char*> unchecked;
  };
  const Case cases[] = {
      {"NB_NetNumber", {"NB_NetNumber"}, {"NB_NetName"}},
      {"NB_NetName", {"NB_NetName"}, {"NB_NetNumber"}},
      {"NP_Hide", {"NP_Hide"}, {"NP_Show"}},
      {"NP_Show", {"NP_Show"}, {"NP_Hide"}},
      {"NM_inch", {"NM_inch"}, {"NM_mm", "NM_mil"}},
      {"NM_mil", {"NM_mil"}, {"NM_mm", "NM_inch"}},
      {"N10pt1", {"N10pt1"}, {"N2pt1", "N12pt1"}},
      {"NB5pt", {"NB5pt"}, {"NB2pt", "NB8pt"}},
      {"NP7pt", {"NP7pt"}, {"NP2pt", "NP8pt"}},
      {"NFA_Corner", {"NFA_Corner"}, {"NFA_Center", "NFA_Top"}},
      {"NS_200", {"NS_200"}, {"NS_100", "NS_Other"}},
      {"NG_2", {"NG_2"}, {"NG_1", "NG_Other"}},
  };
  for (const Case& c : cases) {
    Item(c.chosen)->trigger();
    for (const char* id : c.checked) EXPECT_TRUE(Item(id)->isChecked()) << c.chosen << ": " << id;
    for (const char* id : c.unchecked)
      EXPECT_FALSE(Item(id)->isChecked()) << c.chosen << ": " << id;
  }
  // Choosing a checked item again keeps its mark: the program's value, not Qt's toggle.
  Item("NM_mil")->trigger();
  EXPECT_TRUE(Item("NM_mil")->isChecked());
}

// Walks a context menu against its tree: the same items in order, each separator under its own
// name, every item the menu's own action (its key working only there) with its row's caption.
void ExpectContextMenuFollowsTree(const commonui::TCommandSet& set, QMenu* menu,
                                  std::span<const commonui::TMenuNode> tree,
                                  const QList<QAction*>& windowActions, int& items) {
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(static_cast<std::size_t>(actions.size()), tree.size()) << menu->objectName().toStdString();
  for (std::size_t i = 0; i < tree.size(); ++i) {
    QAction* a = actions[static_cast<qsizetype>(i)];
    const std::string id(tree[i].id);
    EXPECT_EQ(a->objectName().toStdString(), id);
    const commonui::TCommand* row = set.Find(id);
    ASSERT_NE(row, nullptr) << id;
    if ((row->flags & commonui::kCmdSeparator) != 0) {
      EXPECT_TRUE(a->isSeparator()) << id;
      continue;
    }
    if (!tree[i].sub.empty()) {
      ASSERT_NE(a->menu(), nullptr) << id;
      EXPECT_EQ(a->menu()->objectName().toStdString(), id);
      EXPECT_EQ(a->text().toStdString(), row->text) << id;
      ExpectContextMenuFollowsTree(set, a->menu(), tree[i].sub, windowActions, items);
      continue;
    }
    ++items;
    EXPECT_EQ(a->parent(), menu) << id;
    EXPECT_FALSE(windowActions.contains(a)) << id;
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromStdString(row->key))) << id;
    if (!row->key.empty()) EXPECT_EQ(a->shortcutContext(), Qt::WidgetShortcut) << id;
    if (!row->caption) EXPECT_EQ(a->text().toStdString(), row->text) << id;
  }
}

TEST_F(RozararezCommandTable, ContextMenusShowTheirTreesWithItemsOfTheirOwn) {
  int items = 0;
  for (const auto& [name, tree] : RozararezContextTrees()) {
    auto* menu = form_->findChild<QMenu*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                                          Qt::FindDirectChildrenOnly);
    ASSERT_NE(menu, nullptr) << name;
    ExpectContextMenuFollowsTree(*form_->Commands(), menu, tree, form_->actions(), items);
  }
  EXPECT_EQ(items, kContextMenuItems);
  // The main menu's Cut keeps its key in the whole window.
  EXPECT_TRUE(form_->actions().contains(Item("N_Cut")));
  EXPECT_EQ(Item("N_Cut")->shortcutContext(), Qt::WindowShortcut);
}

// The keys reach their commands while the window has the focus, and only while they apply.
TEST_F(RozararezCommandTable, KeysRunTheirCommandsOnlyWhileTheyApply) {
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  const bool grid = program_->Settings.N_Grid;
  QTest::keyClick(form_.get(), Qt::Key_F11);
  EXPECT_NE(program_->Settings.N_Grid, grid);
  EXPECT_EQ(Item("N_Grid")->isChecked(), program_->Settings.N_Grid);

  const bool controls = program_->Settings.N_Controls;
  QTest::keyClick(form_.get(), Qt::Key_F2);
  EXPECT_NE(program_->Settings.N_Controls, controls);
  EXPECT_EQ(Item("N_Controls")->isChecked(), program_->Settings.N_Controls);

  // An empty sheet has nothing to select; once it has, Ctrl+A selects it.
  QTest::keyClick(form_.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(Item("N_SelectAll")->isEnabled());
  fixtures::AddElement(Doc().Model, 40, 40, {}, "R1");
  form_->UpdateEditMenuState();
  ASSERT_TRUE(Item("N_SelectAll")->isEnabled());
  QTest::keyClick(form_.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(Item("N_Cut")->isEnabled()) << "the selection makes Cut apply";
  form_->hide();
}

// A translated language file reaches the main menu's items and the tool buttons through their
// rows.
TEST_F(RozararezCommandTable, ALanguageFileReachesTheMenuAndButtonsThroughTheirRows) {
  common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  lang.LangForms[0][33].Text = "New";   // N_New
  lang.LangForms[0][24].Hint = "Wire";  // SBWire, repeated by N_Wire
  common::WriteLanguageFile(lang, common::LanguageFilePath(LanguageProgram(), folder_.Path()));
  Start();
  EXPECT_EQ(Item("N_New")->text(), "New");
  EXPECT_EQ(Item("N_Wire")->text(), "Wire");
  EXPECT_EQ(form_->findChild<QToolButton*>("SBWire")->toolTip(), "Wire");
}

}  // namespace
}  // namespace rozararez::test
