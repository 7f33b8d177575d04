#pragma once
// An offscreen main window with a one-pattern library, driven by Qt's test mouse events on its
// drawing area, for the suites that test the editor as a user drives it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPointer>
#include <QTimer>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "common/patternlib.h"
#include "layout/board/components.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "tests/support/dialog_on_top.h"
#include "tests/layout/shell/tool_panels.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace layout::testing {

namespace fs = std::filesystem;

// A point reaches the board through a whole pixel: half a pixel at the scale of 2.
constexpr double kPixel = 0.25;

// A two-pad pattern, pads 10 units apart.
inline common::TComRecord TwoPads() {
  common::TComRecord p;
  p.name = "R";
  p.bodyWidth = 16.0;
  p.bodyHeight = 6.0;
  p.padWidth = p.padHeight = 3.0;
  p.padHole = 1.0;
  p.pads.resize(4);
  for (int i = 1; i <= 2; ++i) {
    common::TContact& pad = p.pads[static_cast<std::size_t>(i)];
    pad.number = i;
    pad.numberText = std::to_string(i);
    pad.x = i == 1 ? -5.0 : 5.0;
    pad.width = pad.height = 3.0;
    pad.hole = 1.0;
  }
  p.pads[3].number = -1;
  return p;
}

// Runs `open` and answers the next modal window of class W (the suites' shared way).
using vqtest::InModal;

// A box's text replaced by typing, key by key.
inline void TypeInto(QLineEdit* box, const char* text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

class EditorWindow : public ::testing::Test {
 protected:
  EditorWindow() : registry_(folder_ / "settings.ini") {
    fs::create_directories(folder_ / "Lib");
    common::TLibrary lib;
    common::InitPatternLibrary(lib);
    lib.name = "Test";
    lib.patterns.push_back(TwoPads());
    common::WritePatternLibrary(lib, folder_ / "Lib" / "test.lib");
    form_ = std::make_unique<TForm1>(folder_.Path(), registry_);
    StartMainWindow(*form_, std::nullopt);
    form_->resize(1000, 800);
    form_->show();
    QCoreApplication::processEvents();
    image_ = form_->findChild<platform::DrawingArea*>("Image1");
    // The grid stays off so that the points land where the pointer is.
    P().View.BoardGrid.Enabled = false;
    P().Settings.N_Grid = false;
  }

  LayoutProgram& P() { return form_->Program(); }
  Board& B() { return P().Model; }

  // The pixel of a world point.
  QPoint Px(double x, double y) {
    const TView& v = P().View.MainView;
    return QPoint(static_cast<int>(v.Width / 2.0 + (x - v.OriginX) * v.Scale),
                  static_cast<int>(v.Height / 2.0 + (y - v.OriginY) * v.Scale));
  }
  // The drawing timer's tick: the hover may repaint once more.
  void Tick() { form_->DrawTimerTimer(); }
  void Move(double x, double y) {
    Tick();
    QTest::mouseMove(image_, Px(x, y));
  }
  void Press(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    Move(x, y);
    QTest::mousePress(image_, b, {}, Px(x, y));
  }
  void Release(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(image_, b, {}, Px(x, y));
  }
  void Click(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    Press(x, y, b);
    Release(x, y, b);
  }
  void Drag(double x1, double y1, double x2, double y2) {
    Press(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    Release(x2, y2);
  }
  void Button(const char* name) { QTest::mouseClick(form_->findChild<QToolButton*>(name), Qt::LeftButton); }
  void PickPattern() {
    auto* grid = form_->findChild<TPatternGrid*>("DrawGrid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  }
  // Replaces a box's text as typed: everything chosen, then the keys.
  static void Type(QLineEdit* box, const char* text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromUtf8(text));
  }
  // Picks item `row` of a list box as a user does: the list opened, the row clicked.
  static void Choose(QComboBox* box, int row) {
    box->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* list = box->view();
    const QModelIndex at = list->model()->index(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
    ASSERT_EQ(box->currentIndex(), row);
  }
  // The pattern put down as the placing tool puts it, at (x, y), turned and on the side asked.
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
  // window the item opens. A failure when the menu or the item did not show.
  ::testing::AssertionResult FromMenu(double x, double y, const char* item,
                                      const std::function<void(QWidget*)>& inWindow) {
    Click(x, y, Qt::RightButton);
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return ::testing::AssertionFailure() << "no context menu";
    QAction* action = form_->findChild<QAction*>(item);
    if (action == nullptr || !menu->actions().contains(action) || !action->isVisible())
      return ::testing::AssertionFailure() << item << " not in the menu";
    const QPoint row = menu->actionGeometry(action).center();
    if (!vqtest::InModal<QWidget>([menu, row] { QTest::mouseClick(menu, Qt::LeftButton, {}, row); },
                                  [&inWindow](QWidget& w) { inWindow(&w); }))
      return ::testing::AssertionFailure() << "no window from " << item;
    return ::testing::AssertionSuccess();
  }
  // Undo steps pushed since the last call.
  int NewUndoSteps() {
    const int now = P().Undo.current;
    const int n = (now - lastUndo_ + P().Undo.capacity) % P().Undo.capacity;
    lastUndo_ = now;
    return n;
  }
  int LiveComponents() {
    int n = 0;
    for (const TComponent& c : B().BoardComponents) n += c.alive ? 1 : 0;
    return n;
  }
  // Something drawn follows the pointer (a line on it, a rubber line from the last point entered):
  // the picture changes as the pointer moves between two places with nothing on them.
  bool SomethingFollowsThePointer() {
    Move(130, -30);
    Tick();
    const QImage there = image_->Image().copy();
    Move(110, 90);
    Tick();
    return image_->Image() != there;
  }
  // A line from (x, y) follows the pointer: brought below that point, the pointer pulls the line
  // across the place between the two, which it leaves when it goes aside.
  bool LineToThePointerFrom(double x, double y) {
    Move(x + 40, y + 40);
    Tick();
    const QRgb aside = image_->Image().pixel(Px(x, y + 20));
    Move(x, y + 40);
    Tick();
    return image_->Image().pixel(Px(x, y + 20)) != aside;
  }
  // The board saved by Save As under `file`: the bytes written.
  std::string SavedAs(const fs::path& file) {
    form_->FileUi().chooseSaveFile = [file](const std::string&, const fs::path&) {
      return std::optional<fs::path>(file);
    };
    EXPECT_TRUE(SaveBoardAsCommand(P(), form_->FileUi()));
    return vqtest::ReadString(file);
  }
  // InModal with the main window's command `action` triggered.
  template <class W = QWidget>
  bool InModal(const char* action, const std::function<void(W&)>& answer) {
    return testing::InModal<W>([this, action] { form_->findChild<QAction*>(action)->trigger(); },
                               answer);
  }
  // A press on a check box's square (its middle may lie past its text in a wide column) until it
  // shows `on`.
  static void TickBox(QCheckBox* box, bool on) {
    if (box->isChecked() == on) return;
    QStyleOptionButton o;
    o.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, box).center());
    EXPECT_EQ(box->isChecked(), on) << box->objectName().toStdString();
  }
  std::string Status() {
    return form_->statusBar()->findChild<QLabel*>("StatusPanel0")->text().trimmed().toStdString();
  }
  // Whether the pointer brought to (x, y) from 50 units above draws anything round it there.
  bool DrawnAtThePointer(double x, double y) {
    Move(x, y - 50);
    Tick();
    const QRect around(Px(x - 10, y - 5), Px(x + 10, y + 5));
    const QImage before = image_->Image().copy(around);
    Move(x, y);
    Tick();
    return image_->Image().copy(around) != before;
  }
  // A pattern being placed shown: no tool button pressed, the placing pointer, and the ghost
  // following the pointer to (x, y), a place with nothing on it.
  ::testing::AssertionResult PlacingShown(double x, double y) {
    const std::vector<std::string> pressed = PressedToolButtons(*form_);
    if (!pressed.empty()) return ::testing::AssertionFailure() << pressed.front() << " pressed";
    if (image_->cursor().shape() != Qt::DragMoveCursor)
      return ::testing::AssertionFailure() << "pointer " << image_->cursor().shape();
    if (!DrawnAtThePointer(x, y)) return ::testing::AssertionFailure() << "no ghost at the pointer";
    return ::testing::AssertionSuccess();
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_;
  platform::ScopedDialogHook hook_{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  }};
  std::unique_ptr<TForm1> form_;
  platform::DrawingArea* image_ = nullptr;
  int lastUndo_ = 0;
};

}  // namespace layout::testing
