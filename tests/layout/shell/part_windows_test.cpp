// The windows a placed part opens from its context menu ("Свойства", "Параметры выводов", a
// pad's "Свойства вывода...") and the outline window, driven as a user drives them: the menu
// under the pointer, keys typed into the boxes, OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

#include "common/patternops.h"
#include "layout/board/components.h"
#include "layout/shell/property_windows.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

using testing::EditorWindow;

// A dual-in-line pattern of `pins` pins, 2.54 mm pitch, rows 7.62 mm apart, its pin count
// editable; pin 1 sits at the lower left, so that a mirror shows.
common::TComRecord DualInLine(int pins) {
  common::TComRecord p;
  p.name = "DIP";
  p.kind = 5;
  p.count1 = 2;
  p.count2 = pins;
  p.spacing1 = 7.62;
  p.spacing2 = 22.86;
  p.flags = {false, true, false, false};
  p.padShape = common::psRectangle;
  p.padWidth = 4.5;
  p.padHeight = 3.0;
  p.padHole = 2.4;
  common::RebuildParametricPads(p, common::PadRingLayers::Untouched);
  return p;
}

class PartWindows : public EditorWindow {
 protected:
  // Puts the pattern down as the placing tool does, at (x, y), turned and on the side asked.
  int Put(const common::TComRecord& pattern, double x, double y, int turns, bool bottom) {
    TPlaceOptions o;
    o.PlaceRotation = turns;
    o.PlaceOnBottom = bottom;
    const int slot = static_cast<int>(B().BoardComponents.size());
    CreateComponentFromPattern(B(), slot, x, y, pattern, o);
    P().View.Flags.RedrawNeeded = true;
    Tick();
    return slot;
  }
  // Right press at (x, y), then the context menu's item `item`; `inWindow` runs in the modal
  // window the item opens. False when the menu or the item did not show.
  ::testing::AssertionResult FromMenu(double x, double y, const char* item,
                                      const std::function<void(QWidget*)>& inWindow) {
    bool ran = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || ran) return;
      ran = true;
      inWindow(w);
    });
    Click(x, y, Qt::RightButton);
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return ::testing::AssertionFailure() << "no context menu";
    QAction* action = form_->findChild<QAction*>(item);
    if (action == nullptr || !menu->actions().contains(action) || !action->isVisible())
      return ::testing::AssertionFailure() << item << " not in the menu";
    timer.start(5);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    (void)QTest::qWaitFor([&] { return ran && QApplication::activeModalWidget() == nullptr; },
                          5000);
    timer.stop();
    if (!ran) return ::testing::AssertionFailure() << "no window from " << item;
    return ::testing::AssertionSuccess();
  }
  // Replaces a box's text as typed: everything chosen, then the keys.
  static void Type(QLineEdit* box, const char* text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromUtf8(text));
  }
  const TComponent& C(int i) { return B().BoardComponents[static_cast<std::size_t>(i)]; }
  // Where the board puts every live pad of the part, against its reference point.
  std::vector<common::TDPoint> PadOffsets(int i) {
    std::vector<common::TDPoint> at;
    const TComponent& c = C(i);
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k)
      if (common::IsLivePad(c.pads, k))
        at.push_back({PadX(c, static_cast<int>(k)) - c.x, PadY(c, static_cast<int>(k)) - c.y});
    return at;
  }
  // Each pad of `below` where the pad of `onTop` lies mirrored in the part's own frame: the turn
  // undone, x negated, the turn made again.
  static void ExpectMirrored(const std::vector<common::TDPoint>& onTop,
                             const std::vector<common::TDPoint>& below, int turns,
                             const char* when) {
    ASSERT_EQ(below.size(), onTop.size()) << when;
    const auto turn = [](common::TDPoint d, int n) {
      for (int i = 0; i < (n & 3); ++i) d = {d.y, -d.x};
      return d;
    };
    for (std::size_t k = 0; k < onTop.size(); ++k) {
      common::TDPoint own = turn(onTop[k], 4 - turns);
      own.x = -own.x;
      const common::TDPoint want = turn(own, turns);
      EXPECT_NEAR(below[k].x, want.x, 1e-9) << when << ", pin " << k + 1;
      EXPECT_NEAR(below[k].y, want.y, 1e-9) << when << ", pin " << k + 1;
    }
  }
};

// A part on the bottom side is the mirror image of the part on top: a pin count changed in its
// window keeps it so, at every turn. The oracle: the same part on top, given the same count, and
// mirrored in its own frame (x negated before the turn).
TEST_F(PartWindows, ACountChangedOnTheBottomSideKeepsThePartMirrored) {
  const common::TComRecord dip = DualInLine(8);
  for (int turns = 0; turns < 4; ++turns) {
    SCOPED_TRACE(turns);
    const int top = Put(dip, -60, 0, turns, false);
    const int bottom = Put(dip, 60, 0, turns, true);
    ExpectMirrored(PadOffsets(top), PadOffsets(bottom), turns, "as placed");
    for (const int part : {top, bottom}) {
      ASSERT_TRUE(FromMenu(C(part).x, C(part).y, "PProperties", [](QWidget* w) {
        auto* form = dynamic_cast<TForm3*>(w);
        ASSERT_NE(form, nullptr);
        Type(form->Edit2, "10");
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
      }));
      ASSERT_EQ(C(part).count2, 10);
    }
    const auto onTop = PadOffsets(top);
    ASSERT_EQ(onTop.size(), 10u);
    ExpectMirrored(onTop, PadOffsets(bottom), turns, "after the count");
    for (const int part : {top, bottom}) ClearComponent(B().BoardComponents[static_cast<std::size_t>(part)]);
  }
}

}  // namespace
}  // namespace layout
