// The board window's command table as its user meets it: every row of the main menu has its
// language record and handler, the keys run their commands where they belong, and the items'
// states follow the board when a menu opens, with nobody pushing them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include "common/langfile.h"
#include "common/ui/commands.h"
#include "layout/editor/selection.h"
#include "layout/shell/main_window.h"
#include "layout/shell/main_window_commands.h"
#include "layout/shell/texts.h"
#include "platform/drawing_area.h"
#include "tests/layout/board/net_builders.h"
#include "tests/layout/shell/started_window.h"
#include "tests/support/qt_environment.h"

namespace {

const auto* const kBoardCommandTableEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class BoardCommandTable : public ::testing::Test {
 protected:
  layout::LayoutProgram& P() { return form_->Program(); }
  QMenu* Menu(const char* name) { return form_->findChild<QMenu*>(name); }

  layout::testing::StartedBoardWindow started_;
  layout::TForm1* form_ = &started_.form;
};

TEST_F(BoardCommandTable, EveryRowHasItsRecordAndHandlerAndEveryKeyOneOwner) {
  const common::TLanguage& builtIn = common::BuiltInLanguage(layout::LanguageProgram());
  EXPECT_EQ(commonui::CheckCommandTable(
                form_->Commands().Table(),
                {layout::MainMenuTree(), layout::FileButtons(), layout::RoutingButtons()}, builtIn),
            std::vector<std::string>{});
  // Every row is offered: as an item of a menu, a menu or a button.
  for (const commonui::TCommand& c : form_->Commands().Table())
    EXPECT_NE(form_->findChild<QObject*>(QString::fromStdString(c.id)), nullptr) << c.id;
}

// The keys of the menus run their commands in the whole window, whichever control has the
// focus (Delete, the drawing area's key, has its own test with the editing keys).
TEST_F(BoardCommandTable, KeysRunTheirCommandsInTheWholeWindow) {
  form_->show();
  QApplication::setActiveWindow(form_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  auto* scale = form_->findChild<QComboBox*>("CBScale");
  scale->setFocus();
  const bool grid = P().Settings.N_Grid;
  QTest::keyClick(scale, Qt::Key_F11);
  EXPECT_EQ(P().Settings.N_Grid, !grid);
  EXPECT_EQ(form_->Action("N_Grid")->isChecked(), !grid);
  QTest::keyClick(scale, Qt::Key_F10);
  EXPECT_EQ(form_->Editor().State().ToolState, layout::tsPositionText);
  EXPECT_TRUE(form_->Action("NF_ChangePosition")->isChecked());
  const bool drawing = P().Settings.N_Drawing;
  QTest::keyClick(scale, Qt::Key_F7);
  EXPECT_EQ(P().Settings.N_Drawing, !drawing);
  EXPECT_EQ(form_->Action("N_Drawing")->isChecked(), !drawing);
}

// Nothing tells the window that the selection or the nets changed: the items read the board as
// their menu opens.
TEST_F(BoardCommandTable, ItemStatesFollowTheBoardWhenTheirMenuOpens) {
  struct Case {
    const char* menu;
    const char* item;
  };
  const Case cases[] = {{"NEdit", "N_Cut"},        {"NEdit", "N_Properties"},
                        {"NEdit", "N_MirrorSelect"}, {"N_MirrorSelect", "NM_Vertical"},
                        {"NEdit", "N_Select"},     {"NTrace", "N_Unroute"}};
  for (const Case& c : cases) EXPECT_FALSE(form_->Action(c.item)->isEnabled()) << c.item;

  layout::TComponent part = layout::testing::MakeComponent(50, 50, 2, -1);
  part.selected = true;
  P().Model.BoardComponents.push_back(part);
  layout::TNet net;
  net.alive = net.selected = true;
  net.chains.emplace_back();
  P().Model.BoardNets.push_back(net);
  for (const Case& c : cases) {
    emit Menu(c.menu)->aboutToShow();
    EXPECT_TRUE(form_->Action(c.item)->isEnabled()) << c.item;
  }
}

}  // namespace
