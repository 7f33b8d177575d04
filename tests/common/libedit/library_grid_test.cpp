// The library editors' list: which button and row make an item the working one, and when the
// list's popup is asked for, under the pattern editor's policy (the defaults) and the component
// editor's (the right button only opens the popup, the selected row can be chosen again).
#include "common/libedit/ui/library_grid.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

namespace libedit {
namespace {

struct ClickCase {
  const char* what;
  bool componentList;
  Qt::MouseButton button;
  int y;  // the selected row 0 is 90 pixels high, rows 1 and 2 are 24
  std::vector<int> selected;
  int popups;
};

const ClickCase kClicks[] = {
    {"pattern list: left on another row", false, Qt::LeftButton, 100, {1}, 0},
    {"pattern list: left on the selected row", false, Qt::LeftButton, 20, {}, 0},
    {"pattern list: right selects first", false, Qt::RightButton, 100, {1}, 1},
    {"pattern list: right on the selected row", false, Qt::RightButton, 20, {}, 1},
    {"pattern list: below the last row", false, Qt::LeftButton, 160, {}, 0},
    {"component list: left on another row", true, Qt::LeftButton, 100, {1}, 0},
    {"component list: left on the selected row", true, Qt::LeftButton, 20, {0}, 0},
    {"component list: right only asks for the popup", true, Qt::RightButton, 100, {}, 1},
    {"component list: below the last row", true, Qt::LeftButton, 160, {}, 0},
};

TEST(LibraryGrid, ClicksSelectAndAskForThePopupByTheListsPolicy) {
  for (const ClickCase& c : kClicks) {
    SCOPED_TRACE(c.what);
    TLibraryGrid::Source source;
    source.itemCount = [] { return 3; };
    source.selectedRow = [] { return 0; };
    source.drawCell = [](int, bool, platform::Canvas&, CellRect) {};
    TLibraryGrid grid(std::move(source));
    grid.resize(grid.width(), 300);
    if (c.componentList) {
      grid.RightButtonSelects = false;
      grid.ReselectsSelectedRow = true;
    }
    std::vector<int> selected;
    int popups = 0;
    grid.OnSelectCell = [&](int row) { selected.push_back(row); };
    grid.OnPopup = [&](const QPoint&) { ++popups; };
    QTest::mouseClick(grid.viewport(), c.button, {}, QPoint(20, c.y));
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(popups, c.popups);
  }
}

}  // namespace
}  // namespace libedit
