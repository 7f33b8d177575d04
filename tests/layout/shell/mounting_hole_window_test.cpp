// "Свойства отверстия" as a user meets it: a mounting hole placed with its tool, the window
// opened from the hole's menu and typed into with key events, and what it stored checked in the
// drill file and the board read back from its file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "layout/shell/file_commands.h"
#include "layout/shell/property_windows.h"
#include "tests/layout/shell/drill_tools.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

const auto* const kMountingHoleWindowEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class MountingHoleWindow : public testing::EditorWindow {
 protected:
  // The drill file of the mounting holes alone: its tools, in the file's unit.
  std::vector<double> HoleDrills(bool mm) {
    return testing::DrillFileTools(B(), {.mountingHoles = true}, mm);
  }
  void CloseMenus() {
    for (QMenu* m : form_->findChildren<QMenu*>()) m->hide();
  }
};

TEST_F(MountingHoleWindow, PositionAndHoleTypedInEveryUnitReachTheDrillFile) {
  struct Case {
    const char* unit;
    double factor;
    const char* x;
    const char* y;
    const char* outer;
    const char* hole;
    double drilled;
  };
  const Case cases[] = {
      {"NM_mm", 3.0, "10", "-20", "3.2", "3.2", 3.2},
      {"NM_mm", 3.0, "-5.5", "7.25", "6", "3.5", 3.5},
      {"NM_Inch", 76.2, "0.4", "-0.8", "0.25", "0.125", 0.125},
      {"NM_Mil", 0.0762, "400", "-800", "250", "126", 0.126},
  };
  Button("SBHole");
  Click(0, 60);
  Click(200, 200, Qt::RightButton);
  CloseMenus();
  const auto base = folder_ / "base.tvq";
  SavedAs(base);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.unit);
    ASSERT_TRUE(LoadBoardFile(P(), base));
    form_->Action(k.unit)->trigger();
    Move(0.5, 60);
    Click(0, 60, Qt::RightButton);
    QCoreApplication::processEvents();
    QMenu* menu = form_->PopupMenu(TContextMenu::Component);
    ASSERT_TRUE(menu->isVisible());
    QAction* item = menu->findChild<QAction*>("PProperties");
    CloseMenus();
    ASSERT_TRUE(testing::InModal<TForm33>([item] { item->trigger(); }, [&](TForm33& w) {
      testing::TypeInto(w.Edit3, k.x);
      testing::TypeInto(w.Edit4, k.y);
      testing::TypeInto(w.Edit1, k.outer);
      testing::TypeInto(w.Edit2, k.hole);
      QTest::mouseClick(w.Button1, Qt::LeftButton);
    }));
    const bool inches = std::string(k.unit) != "NM_mm";
    const double unitsPerFileUnit = inches ? 76.2 : 3.0;
    const auto check = [&] {
      const TComponent& c = B().BoardComponents[0];
      EXPECT_NEAR(c.x, std::stod(k.x) * k.factor, 1e-9);
      EXPECT_NEAR(c.y, -std::stod(k.y) * k.factor, 1e-9);
      const std::vector<double> drills = HoleDrills(!inches);
      ASSERT_EQ(drills.size(), 1u);
      EXPECT_NEAR(drills[0] * unitsPerFileUnit, k.drilled * (inches ? 76.2 : 3.0), 1e-6);
    };
    check();
    const auto file = folder_ / ("hole" + std::to_string(&k - cases) + ".tvq");
    SavedAs(file);
    ASSERT_TRUE(LoadBoardFile(P(), file));
    check();
  }
}

}  // namespace
}  // namespace layout
