#pragma once
// The menu the right button opens over a main window's tool bars, against the View menu: both
// show and change one state for each bar.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vqtest {

// For each bar (its object name) and View menu item: the bar hidden from the tool bars' menu is
// unchecked in the View menu once the window brings its menus up to date (`update`), and one
// click on the item shows it again, checked.
inline void ExpectToolBarsMenuFollowsTheViewMenu(
    QMainWindow& window, const std::vector<std::pair<const char*, QAction*>>& bars,
    const std::function<void()>& update) {
  for (const auto& [name, item] : bars) {
    SCOPED_TRACE(name);
    auto* bar = window.findChild<QToolBar*>(name);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const std::unique_ptr<QMenu> popup(window.createPopupMenu());
    ASSERT_NE(popup, nullptr);
    emit popup->aboutToShow();
    // The menu's item for the bar: the bar's own switch or the View menu's item.
    QAction* offered = nullptr;
    for (QAction* a : popup->actions())
      if (a == bar->toggleViewAction() || a == item) offered = a;
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->isChecked());
    offered->trigger();
    EXPECT_FALSE(bar->isVisible());
    update();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(item->isChecked());
  }
}

}  // namespace vqtest
