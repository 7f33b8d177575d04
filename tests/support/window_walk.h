#pragma once
// Walks every window a program opens: it triggers every command of the main window's menus
// (its menu bar and its context menus), catches every top-level window that comes up (modal or
// not), checks it, opens what its "..." buttons open, and closes it. No window is named: a window
// added later is walked as soon as a command opens it.
// The objects of a document are walked the same way: the context menu a right click on each opens
// (every command of it in turn) and what a double click on it opens; a property window added to an
// object's menu later is walked without being named either.
// The checks are the rules every window keeps:
// - a combo box chosen from a fixed list takes no typed character, closed or with its list open,
//   whether an item is chosen yet or not;
// - a window placed in the centre of the screen is there, and every window is wholly on screen;
// - in a dialog with an "OK", Enter presses it (it is the default button);
// - Esc closes every window a user can close;
// - a text box takes no more characters than a file's string holds;
// - in a text box of a window without history commands of its own, Ctrl+Z takes a typed
//   character back and Ctrl+Y brings it back (the main windows' boxes run their Edit menu's
//   commands instead: tests/windows/box_history_test.cpp).
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "platform/drawing_area.h"
#include "platform/window_rules.h"

namespace vqtest {

class WindowWalker : public QObject {
 public:
  // Commands whose text contains one of `skip` are not triggered (ending the program).
  explicit WindowWalker(QWidget* main, std::vector<QString> skip = {})
      : main_(main), skip_(std::move(skip)) {}

  // What the walk found wrong, one line each, and the windows it saw.
  std::vector<std::string> Findings;
  std::set<std::string> Seen;
  int Walked = 0;  // windows walked, a window opened twice counted twice

  // Checks the main window's own boxes, then triggers every command of its menus.
  void WalkMenus() {
    CheckBoxes(main_);
    for (QAction* a : Commands()) Trigger(a);
  }

  // Runs `open` (a click, a command) with the walk catching what it opens. Each run has a timer
  // of its own: Qt does not fire a timer again inside its own handler, and a modal window opened
  // from a window being walked runs its loop there.
  void Drive(const std::function<void()>& open) {
    if (drives_++ == 0) qApp->installEventFilter(this);
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, this, [this] { Tick(); });
    tick.start();
    open();
    // Windows that do not wait (not modal) come up now and are walked here.
    QCoreApplication::processEvents();
    Tick();
    tick.stop();
    if (--drives_ == 0) {
      qApp->removeEventFilter(this);
      if (!main_->isVisible()) main_->show();
    }
  }

  void Trigger(QAction* a) {
    if (!a->isEnabled()) return;
    Drive([a] { a->trigger(); });
  }

  // An object of the open document, as the user finds it on the drawing area.
  struct Object {
    std::string name;
    QPoint at;  // a pixel of the drawing area on the object
  };

  // For each object: every command of the context menu a right click on it opens, then a double
  // click on it. The pointer comes onto the object first, as a user's hand brings it (the
  // programs find what is under the pointer as it moves); `tick` is the program's drawing tick,
  // run before each move. `restore` puts the document back before each gesture, since a command
  // may move or remove the object. An object where a right click opens no menu and a double
  // click no window was missed by the walk: that is a finding too, and so is an object off the
  // drawing area or at its edge, where the hand cannot bring the pointer, or where a program
  // scrolls by itself (in time with its timer, not with the walk) while something is dragged, and
  // an object under a panel laid over the drawing area, where the pointer is on the panel.
  void WalkObjects(QWidget* area, const std::vector<Object>& objects,
                   const std::function<void()>& tick, const std::function<void()>& restore) {
    const QRect reach = area->rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
    for (const Object& o : objects) {
      const std::string at = std::to_string(o.at.x()) + "," + std::to_string(o.at.y());
      if (!reach.contains(o.at) || !reach.contains(o.at + kBeside)) {
        Findings.push_back(o.name + ": off the drawing area or at its edge, at " + at);
        continue;
      }
      if (!Bare(area, o.at) || !Bare(area, o.at + kBeside)) {
        Findings.push_back(o.name + ": under another widget of the window, at " + at);
        continue;
      }
      restore();
      const int windowsBefore = Walked;
      const std::size_t commands = MenuAt(area, o, tick).size();
      for (std::size_t i = 0; i < commands; ++i) {
        restore();
        // The right click names the object the command works on; some menus are built anew at
        // each showing, so the command is taken from this showing.
        const std::vector<QPointer<QAction>> now = MenuAt(area, o, tick);
        if (i < now.size() && !now[i].isNull()) Trigger(now[i]);
        GiveUp(area);
      }
      restore();
      Aim(area, o, tick);
      Drive([area, &o] { DoubleClick(area, o.at); });
      GiveUp(area);
      if (commands == 0 && Walked == windowsBefore)
        Findings.push_back(o.name + ": no context menu and no window opened on it");
    }
    restore();
  }

  // Every command of the menu bar and of the context menus, submenus included.
  std::vector<QAction*> Commands() const {
    std::vector<QAction*> out;
    std::set<QAction*> seen;
    std::vector<QMenu*> menus;
    if (auto* mw = qobject_cast<QMainWindow*>(main_); mw && mw->menuBar())
      for (QAction* a : mw->menuBar()->actions())
        if (a->menu()) menus.push_back(a->menu());
    for (QMenu* m : main_->findChildren<QMenu*>()) menus.push_back(m);
    for (std::size_t i = 0; i < menus.size(); ++i) {
      for (QAction* a : menus[i]->actions()) {
        if (a->menu()) {
          menus.push_back(a->menu());
          continue;
        }
        if (a->isSeparator() || !seen.insert(a).second || Skipped(a->text())) continue;
        out.push_back(a);
      }
    }
    return out;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow() && w != main_ && !qobject_cast<QMenu*>(w) &&
          w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
          w->windowType() != Qt::SplashScreen)
        pending_.push_back(w);
    }
    return false;
  }

 private:
  static constexpr int kDepth = 4;
  // The band along the drawing area's edges where a drag scrolls the view.
  static constexpr int kEdge = 10;

  // The commands of the context menu a right click on the object opens (none when it opens
  // none), submenus' included.
  std::vector<QPointer<QAction>> MenuAt(QWidget* area, const Object& o,
                                        const std::function<void()>& tick) {
    caught_ = nullptr;
    // A press that follows a menu closed without a choice may only end that menu, as it does for
    // the user: the second right click opens the object's menu. On a loaded machine the program
    // may not have taken in the pointer's arrival by the click: later tries let its events run.
    for (int attempt = 0; attempt < 4 && caught_.isNull(); ++attempt) {
      Aim(area, o, tick);
      if (attempt >= 2) QTest::qWait(50);
      Drive([area, &o] { QTest::mouseClick(area, Qt::RightButton, {}, o.at); });
    }
    std::vector<QPointer<QAction>> out;
    if (caught_.isNull()) return out;
    std::vector<QMenu*> menus = {caught_};
    for (std::size_t i = 0; i < menus.size(); ++i)
      for (QAction* a : menus[i]->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator()) continue;
        if (a->menu() != nullptr)
          menus.push_back(a->menu());
        else if (!Skipped(a->text()))
          out.emplace_back(a);
      }
    return out;
  }

  // Whether the user's pointer at this pixel of the area is on the area, not on a panel laid over
  // it. QTest hands its events to the area whatever covers the pixel, but the moves with no
  // button held go through the window system, to the widget on top: an object under a panel
  // would get the walk's clicks without ever being hovered.
  static bool Bare(QWidget* area, QPoint at) {
    return QApplication::widgetAt(area->mapToGlobal(at)) == area;
  }

  // A double click as the window system delivers it: a press and its release, then the second
  // press (the double click) and its release. QTest's own double click is the second press alone:
  // it would leave the left button held, so that the next object is reached while this one is
  // dragged.
  static void DoubleClick(QWidget* area, QPoint at) {
    QTest::mousePress(area, Qt::LeftButton, {}, at);
    QTest::mouseRelease(area, Qt::LeftButton, {}, at);
    QTest::mouseDClick(area, Qt::LeftButton, {}, at);
    QTest::mouseRelease(area, Qt::LeftButton, {}, at);
  }

  // The pointer comes from beside the object onto it.
  static constexpr QPoint kBeside{12, 12};
  static void Aim(QWidget* area, const Object& o, const std::function<void()>& tick) {
    for (const QPoint at : {o.at + kBeside, o.at}) {
      if (tick) tick();
      QTest::mouseMove(area, at);
    }
  }

  // A command may have started a gesture (a move, a trace) that waits for the pointer: Escape
  // gives it up, as the user would.
  void GiveUp(QWidget* area) {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QTest::keyClick(area, Qt::Key_Escape);
    QCoreApplication::processEvents();
  }

  bool Skipped(const QString& text) const {
    for (const QString& s : skip_)
      if (text.contains(s)) return true;
    return false;
  }

  // The newest window that came up and is still up is walked (a modal one from inside its loop).
  void Tick() {
    // A menu that a command pops up waits for a choice: none is made.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && qobject_cast<QMenu*>(popup)) {
      caught_ = qobject_cast<QMenu*>(popup);
      popup->close();
    }
    while (!pending_.empty()) {
      QPointer<QWidget> w = pending_.back();
      pending_.pop_back();
      if (w.isNull() || !w->isVisible() || handling_.count(w)) continue;
      if (static_cast<int>(handling_.size()) >= kDepth) {
        Close(w);
        continue;
      }
      handling_.insert(w);
      Walk(w);
      if (!w.isNull()) {
        Close(w);
        handling_.erase(w);
      }
    }
  }

  static bool QtOwn(QWidget* w) {
    return qobject_cast<QFileDialog*>(w) || qobject_cast<QColorDialog*>(w) ||
           qobject_cast<QFontDialog*>(w) || qobject_cast<QMessageBox*>(w) ||
           w->inherits("QPrintDialog") || w->inherits("QPageSetupDialog") ||
           w->inherits("QProgressDialog") || w->inherits("QInputDialog");
  }

  static std::string Name(QWidget* w) {
    return w->objectName().toStdString() + " \"" + w->windowTitle().toStdString() + "\"";
  }

  void Found(QWidget* w, const std::string& what) { Findings.push_back(Name(w) + ": " + what); }

  void Walk(QPointer<QWidget> w) {
    if (QtOwn(w)) return;
    ++Walked;
    Seen.insert(Name(w));
    CheckPlace(w);
    CheckOk(w);
    CheckBoxes(w);
    CheckTextLimits(w);
    CheckBoxHistory(w);
    // The windows this one opens: its "..." buttons.
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
      if (w.isNull() || !w->isVisible()) return;
      if (b->window() != w || !b->isVisible() || !b->isEnabled()) continue;
      const QString text = b->text().trimmed();
      if (!text.endsWith(QStringLiteral("...")) && !text.endsWith(QChar(0x2026))) continue;
      Drive([b] { b->click(); });
    }
    if (!w.isNull() && w->isVisible()) CheckEscape(w);
  }

  // Esc pressed where the user's keys go in the window: on its drawing area when it has one (the
  // user clicked into the picture), else on the widget that holds the focus.
  void CheckEscape(QPointer<QWidget> w) {
    // A window without a frame to close it by (a progress window) is not the user's to close.
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != w) target = w;
    for (auto* area : w->findChildren<platform::DrawingArea*>())
      if (area->window() == w && area->isVisible()) target = area;
    target->setFocus();
    Drive([target] { QTest::keyClick(target, Qt::Key_Escape); });
    if (!w.isNull() && w->isVisible()) Found(w, "Esc does not close it");
  }

  void CheckPlace(QWidget* w) {
    const QRect screen = w->screen()->geometry();
    const QRect frame = w->frameGeometry();
    // A maximised window is the window system's to fit.
    if (w->isMaximized()) return;
    if (!screen.contains(frame)) Found(w, "not wholly on the screen: " + Text(frame));
    if (!platform::PlacedCentred(w)) return;
    const QPoint off = frame.center() - screen.center();
    if (std::abs(off.x()) > 1 || std::abs(off.y()) > 1)
      Found(w, "not centred: " + Text(frame));
  }

  void CheckOk(QWidget* w) {
    auto* d = qobject_cast<QDialog*>(w);
    QPushButton* ok = d ? platform::OkButton(d) : nullptr;
    if (ok == nullptr || !platform::EnterPressesOk(d)) return;
    // Another button holding the focus takes Enter while it holds it, as on every desktop; the rule
    // is that OK is the window's own default. On a loaded machine the focus may come to a button
    // while the walk looks (seen on the cancel button of a window shown again), and while a new
    // window is still taking the focus, a button passing it on is the default for a moment: the
    // walk lets go of such a focus each time it looks.
    auto okIsDefault = [w, ok] {
      if (auto* f = qobject_cast<QPushButton*>(QApplication::focusWidget());
          f != nullptr && f != ok && f->window() == w)
        f->clearFocus();
      return ok->isDefault();
    };
    if (!QTest::qWaitFor(okIsDefault, 5000)) Found(w, "Enter does not press OK");
  }

  // Each fixed-list box with the item it shows, and again with none chosen (a box that waits for
  // a first choice, or one showing a value none of its items holds): the rule holds either way.
  void CheckBoxes(QWidget* w) {
    for (QComboBox* box : w->findChildren<QComboBox*>()) {
      if (box->window() != w || !box->isVisible() || !box->isEnabled() || box->isEditable() ||
          platform::TypingChooses(box) || box->count() < 2)
        continue;
      const int own = box->currentIndex();
      CheckBox(w, box);
      if (own < 0) continue;
      {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
      }
      CheckBox(w, box, " with no item chosen");
      const QSignalBlocker quiet(box);
      box->setCurrentIndex(own);
    }
  }

  void CheckBox(QWidget* w, QComboBox* box, const std::string& state = {}) {
    // A character that would choose another item by its first letter.
    QChar c;
    for (int i = 0; i < box->count() && c.isNull(); ++i) {
      const QString t = box->itemText(i);
      if (i != box->currentIndex() && !t.isEmpty() && t.at(0).isPrint() &&
          !box->itemText(box->currentIndex()).startsWith(t.at(0)))
        c = t.at(0);
    }
    if (c.isNull()) return;
    const std::string name = box->objectName().toStdString() + state;
    const int before = box->currentIndex();
    // Only a move to an item of that letter is the typing's: a window may choose another item
    // of its own meanwhile (the print preview fits its scale box to the page when it is set up).
    const auto typedTo = [box, before, c](int index) {
      return index != before && index >= 0 && box->itemText(index).startsWith(c);
    };
    box->setFocus();
    SendText(box, c);
    if (typedTo(box->currentIndex())) Found(w, name + " chose an item by a typed character");
    box->setCurrentIndex(before);
    // Enter in the open list chooses the item the list shows chosen, the box's own (none when
    // none is chosen yet): a typed character must not move it, nor what Enter then chooses.
    if (TypeIntoOpenList(box, c, typedTo) || typedTo(box->currentIndex()))
      Found(w, name + " chose an item by a character typed into its open list");
    box->setCurrentIndex(before);
  }

  // Each text box the user types into takes no more characters than a file's string holds.
  void CheckTextLimits(QWidget* w) {
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
      if (box->window() != w || !box->isVisible() || box->isReadOnly()) continue;
      if (box->maxLength() > static_cast<int>(common::kStringMax))
        Found(w, box->objectName().toStdString() + ": takes " + std::to_string(box->maxLength()) +
                     " characters, more than a file's string holds");
    }
  }

  // Each text box: a character typed at its end, Ctrl+Z, Ctrl+Y, and Ctrl+Z again to leave it as
  // it was. A box that takes no such character (its validator) is passed over.
  void CheckBoxHistory(QPointer<QWidget> w) {
    if (w->findChild<QAction*>(QStringLiteral("N_Undo")) != nullptr) return;
    for (QPointer<QLineEdit> box : w->findChildren<QLineEdit*>()) {
      if (w.isNull()) return;
      if (box.isNull() || box->window() != w || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
        continue;
      // A spin box's or a combo box's line takes its keys through its box.
      QWidget* target = box;
      if (auto* owner = qobject_cast<QAbstractSpinBox*>(box->parentWidget())) target = owner;
      if (auto* owner = qobject_cast<QComboBox*>(box->parentWidget())) target = owner;
      const QString before = box->text();
      const std::string name = box->objectName().toStdString();
      target->setFocus();
      box->end(false);
      const QString c = before.isEmpty() || !before.back().isDigit() ? QStringLiteral("1")
                                                                     : QString(before.back());
      Drive([target, c] { QTest::keyClick(target, c.at(0).toLatin1()); });
      if (w.isNull() || box.isNull() || !box->isVisible()) return;
      const QString typed = box->text();
      if (typed == before) continue;
      Drive([target] { QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier); });
      if (w.isNull() || box.isNull()) return;
      if (box->text() != before)
        Found(w, name + ": Ctrl+Z left \"" + box->text().toStdString() + "\" after typing into \"" +
                     before.toStdString() + "\"");
      Drive([target] { QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier); });
      if (w.isNull() || box.isNull()) return;
      if (box->text() != typed)
        Found(w, name + ": Ctrl+Y left \"" + box->text().toStdString() + "\", not the typed \"" +
                     typed.toStdString() + "\"");
      Drive([target] { QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier); });
      if (w.isNull() || box.isNull()) return;
      if (box->text() != before) box->setText(before);
    }
  }

  // Opens the box's list, types `c` into it and presses Enter; whether the character moved the
  // item the list shows chosen.
  bool TypeIntoOpenList(QComboBox* box, QChar c, const std::function<bool(int)>& typedTo) {
    box->showPopup();
    bool moved = false;
    if (QAbstractItemView* list = box->view()) {
      const QModelIndex shown = list->currentIndex();
      SendText(list, c);
      moved = list->currentIndex() != shown && typedTo(list->currentIndex().row());
      Drive([list] { QTest::keyClick(list, Qt::Key_Return); });
    }
    if (box->view() && box->view()->isVisible()) box->hidePopup();
    return moved;
  }

  // A key press carrying the character, as the keyboard sends it.
  static void SendText(QWidget* target, QChar c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }

  static std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
  }

  static void Close(QWidget* w) {
    if (!w->isVisible()) return;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    if (w->isVisible()) w->close();
    if (w->isVisible()) w->hide();
  }

  QWidget* main_;
  std::vector<QString> skip_;
  int drives_ = 0;
  std::vector<QPointer<QWidget>> pending_;
  QPointer<QMenu> caught_;  // the last menu a gesture popped up
  std::set<QWidget*> handling_;
};

}  // namespace vqtest
