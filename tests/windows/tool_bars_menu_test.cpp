// The menu the right button opens over a main window's tool bars, against the View menu, in each
// of the four programs: both show and change one state for each bar, whichever hid it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/windows/walked_programs.h"

namespace {

// A bar by its object name and the View menu item that shows it.
using BarItems = std::vector<std::pair<const char*, const char*>>;

// The right button over `over`: the menu it opens is looked at as it shows, and the item named
// as the View menu's `item` is clicked there. Answers whether that item showed checked, or
// nothing when the menu had no such item.
std::optional<bool> ClickInTheBarsMenu(QToolBar* over, const QAction* item) {
  std::optional<bool> checked;
  QTimer::singleShot(0, [&checked, item] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "a menu opened";
    QAction* offered = nullptr;
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->text() == item->text()) offered = a;
    if (offered == nullptr) {
      menu->close();
      return;
    }
    checked = offered->isChecked();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(offered).center());
  });
  const QPoint at = over->rect().center();
  QContextMenuEvent press(QContextMenuEvent::Mouse, at, over->mapToGlobal(at));
  QApplication::sendEvent(over, &press);
  QCoreApplication::processEvents();
  return checked;
}

// For each bar: hidden by its own menu, it shows unchecked in the View menu, whose item brings it
// back at one click; hidden by the View menu, the menu over another bar shows it unchecked and
// brings it back, and the View menu shows it checked again.
void ExpectTheBarsMenuFollowsTheViewMenu(QMainWindow& window, const BarItems& bars) {
  window.show();
  QCoreApplication::processEvents();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const auto& [name, itemName] = bars[i];
    SCOPED_TRACE(name);
    auto* bar = window.findChild<QToolBar*>(name);
    auto* other = window.findChild<QToolBar*>(bars[(i + 1) % bars.size()].first);
    QAction* item = window.findChild<QAction*>(itemName);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(bar->isVisible());

    EXPECT_EQ(ClickInTheBarsMenu(bar, item), std::optional<bool>(true));
    EXPECT_FALSE(bar->isVisible());
    vqtest::FromItsMenu(item);
    EXPECT_FALSE(item->isChecked()) << "the View menu follows the bars' menu";
    item->trigger();
    EXPECT_TRUE(bar->isVisible()) << "one click on the View menu's item shows it again";

    vqtest::FromItsMenu(item);
    item->trigger();
    ASSERT_FALSE(bar->isVisible());
    EXPECT_EQ(ClickInTheBarsMenu(other, item), std::optional<bool>(false))
        << "the bars' menu follows the View menu";
    EXPECT_TRUE(bar->isVisible());
    vqtest::FromItsMenu(item);
    EXPECT_TRUE(item->isChecked());
  }
}

using BoardToolBars = layout::testing::EditorWindow;

TEST_F(BoardToolBars, TheBarsMenuAndTheViewMenuShowOneState) {
  ExpectTheBarsMenuFollowsTheViewMenu(*form_, {{"ControlBar1", "N_Controls"},
                                               {"Traces", "N_Trace"},
                                               {"Libraries", "N_Library"},
                                               {"Elements", "N_Elements"},
                                               {"Drawing", "N_Drawing"}});
}

using SchematicToolBars = rozararez::PointerWindow;

TEST_F(SchematicToolBars, TheBarsMenuAndTheViewMenuShowOneState) {
  ExpectTheBarsMenuFollowsTheViewMenu(
      *form_, {{"Controls", "N_Controls"}, {"Objects", "N_Traces"}, {"Libraries", "N_Libraries"}});
}

using SymbolsToolBars = libedit::testing::LibraryEditorWindow<symbols::TForm1, vqtest::QuietStarter>;

TEST_F(SymbolsToolBars, TheBarsMenuAndTheViewMenuShowOneState) {
  Start();
  ExpectTheBarsMenuFollowsTheViewMenu(*form_, {{"Controls", "N_Standart"}, {"Drawing", "N_Objects"}});
}

using PatternsToolBars = libedit::testing::LibraryEditorWindow<patterns::TForm1, vqtest::QuietStarter>;

TEST_F(PatternsToolBars, TheBarsMenuAndTheViewMenuShowOneState) {
  Start();
  ExpectTheBarsMenuFollowsTheViewMenu(*form_, {{"Controls", "N58"}, {"Drawing", "N60"}});
}

}  // namespace
