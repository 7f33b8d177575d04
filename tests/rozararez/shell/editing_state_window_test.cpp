// What the schematic window remembers between events (what lies under the pointer, the sheet
// shown, the selection, the groups) after an Undo, a Redo, a zoom, a sheet inserted or deleted:
// the next press meets the drawing as it is now, and the file written holds what the user sees.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rozararez/files/document.h"
#include "sheets/page_settings.h"
#include "rozararez/shell/main_window.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"

namespace rozararez {
namespace {

using EditingStateWindow = PointerWindow;

class SheetsWindow : public PointerWindow {
 protected:
  SheetsWindow() {
    form_->PagePopupHook = [this](QMenu* menu) { menu_ = menu; };
    tabs_ = form_->findChild<QTabBar*>("TabSet1");
  }
  // A command of the sheet tabs' menu, opened on tab `tab`.
  void SheetCommand(int tab, const char* item) {
    menu_ = nullptr;
    QTest::mousePress(tabs_, Qt::RightButton, {}, tabs_->tabRect(tab).center());
    ASSERT_NE(menu_, nullptr);
    menu_->findChild<QAction*>(item)->trigger();
  }
  void ShowSheet(int tab) { QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(tab).center()); }
  std::vector<int> Selected() {
    std::vector<int> s;
    for (int i = 0; i < static_cast<int>(M().SchElements.size()); ++i)
      if (M().SchElements[i].used && M().SchElements[i].selected) s.push_back(i);
    return s;
  }
  QMenu* menu_ = nullptr;
  QTabBar* tabs_ = nullptr;
};

// An Undo, a Redo or a zoom by keys changes what lies under a pointer that does not move; a drag
// started there without a move first is a selection frame over an empty place, which leaves R1
// where it is, not a move of the part found under the pointer before.
TEST_F(EditingStateWindow, APressMeetsWhatIsUnderThePointerNowNotWhatWasThereAtItsLastMove) {
  struct Case {
    const char* name;
    // Leaves the pointer resting over R1 at `rest`, then changes the sheet or the view so that
    // R1 is no longer there; R1 is then at stayX.
    std::function<void()> change;
    double restX, stayX;
  };
  const auto keys = [this](Qt::Key key) { QTest::keyClick(KeyTarget(), key, Qt::ControlModifier); };
  const Case cases[] = {
      {"undo of a move",
       [&] {
         Drag(0, 0, 100, 0);
         Move(100, 0);
         keys(Qt::Key_Z);
       },
       100, 0},
      {"redo of a move",
       [&] {
         Drag(0, 0, 100, 0);
         keys(Qt::Key_Z);
         Move(0, 0);
         keys(Qt::Key_Y);
       },
       0, 100},
      {"zoom out",
       [&] {
         Drag(0, 0, 150, 0);
         Move(150, 0);
         form_->MenuItem("NS_ZoomOut")->trigger();
       },
       150, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M().SchElements.clear();
    const int r1 = Element(0, 0, "R1");
    Settle();
    const QPoint rest = Px(c.restX, 0);
    c.change();
    ASSERT_EQ(Px(c.restX, 0) == rest, std::string(c.name) != "zoom out");
    ASSERT_DOUBLE_EQ(M().SchElements[r1].x, c.stayX);
    NewUndoSteps();
    QTest::mousePress(image_, Qt::LeftButton, {}, rest);
    QTest::mouseMove(image_, rest + QPoint(0, 60));
    QTest::mouseRelease(image_, Qt::LeftButton, {}, rest + QPoint(0, 60));
    EXPECT_DOUBLE_EQ(M().SchElements[r1].x, c.stayX);
    EXPECT_DOUBLE_EQ(M().SchElements[r1].y, 0.0);
    EXPECT_EQ(NewUndoSteps(), 0);
    Click(400, 300);  // nothing selected for the next case
  }
}

// A group made on the second sheet is one group wherever that sheet goes: a frame over the same
// place on another sheet leaves it alone, a sheet inserted before it carries it along, the
// saved file holds it, and deleting its sheet then Undo gives it back whole.
TEST_F(SheetsWindow, AGroupStaysWithItsSheetThroughInsertDeleteUndoAndTheFile) {
  M().SheetNames = {"Лист 1", "Лист 2"};
  sheets::SetSheetCount(M().Pages, 2);
  Settle();
  form_->SyncSheetTabs();
  ShowSheet(1);
  ASSERT_EQ(M().CurSheet, 1);
  const int r1 = Element(0, 0, "R1"), r2 = Element(60, 0, "R2");
  M().SchElements[r1].sheet = M().SchElements[r2].sheet = 1;
  const int r3 = Element(0, 0, "R3");  // on the first sheet, under R1
  M().SchElements[r3].sheet = 0;
  Settle();
  Drag(-40, -40, 100, 40);
  ASSERT_EQ(Selected(), (std::vector<int>{r1, r2}));
  QTest::keyClick(KeyTarget(), Qt::Key_G, Qt::ControlModifier);
  const std::int32_t g = M().SchElements[r1].group;
  ASSERT_GE(g, 0);
  ASSERT_EQ(M().SchElements[r2].group, g);
  EXPECT_EQ(M().SchElements[r3].group, -1);
  EXPECT_EQ(NewUndoSteps(), 1);

  // The same frame on the first sheet: R3 alone.
  ShowSheet(0);
  Click(300, 200);
  Drag(-40, -40, 100, 40);
  EXPECT_EQ(Selected(), (std::vector<int>{r3}));
  Click(300, 200);

  // A sheet inserted before the first: the group's sheet is now the third.
  SheetCommand(0, "NP_Add");
  ASSERT_EQ(M().SchElements[r1].sheet, 2);
  ShowSheet(2);
  Click(0, 0);
  EXPECT_EQ(Selected(), (std::vector<int>{r1, r2}));

  const std::filesystem::path file = folder_.Path() / "grouped.sxq";
  ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
  SchemDocument reopened;
  reopened.ProgramFolder = folder_.Path();
  ASSERT_TRUE(OpenDocument(reopened, file, *form_));
  const Schematic& back = reopened.Model;
  ASSERT_EQ(back.SchElements.size(), M().SchElements.size());
  EXPECT_EQ(back.SchElements[r1].sheet, 2);
  EXPECT_GE(back.SchElements[r1].group, 0);
  EXPECT_EQ(back.SchElements[r1].group, back.SchElements[r2].group);
  EXPECT_EQ(back.SchElements[r3].group, -1);

  // Its sheet deleted: no group is left behind, selected, for "Разгруппировать" to act on.
  NewUndoSteps();
  {
    const platform::ScopedDialogHook yes{[](const platform::DialogRequest&) {
      return platform::DialogAnswer{platform::MsgResult::Yes, {}};
    }};
    SheetCommand(2, "NP_Delete");
  }
  ASSERT_EQ(M().SheetNames.size(), 2u);
  EXPECT_FALSE(M().SchElements[r1].used);
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_FALSE(form_->MenuItem("N_UnGroup")->isEnabled());
  form_->MenuItem("N_UnGroup")->trigger();
  EXPECT_EQ(NewUndoSteps(), 0);
  QTest::keyClick(KeyTarget(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(M().SchElements[r1].used);
  EXPECT_EQ(M().SchElements[r1].sheet, 2);
  EXPECT_GE(M().SchElements[r1].group, 0);
  EXPECT_EQ(M().SchElements[r1].group, M().SchElements[r2].group);
}

}  // namespace
}  // namespace rozararez
