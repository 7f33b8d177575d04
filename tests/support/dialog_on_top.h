#pragma once
// Opens a modal dialog the way the user does and looks at it while it is up: whose child it is,
// which window the window system keeps it above, and whether it takes the input. The dialog is
// then cancelled.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace vqtest {

// Runs `open` (a menu item triggered, a button clicked) and answers the next modal window of
// class W with `answer` once it shows, from a timer as a user acts in it (the clicks before it
// process events too). Returns once that window is gone; false when none came.
template <class W = QWidget>
bool InModal(const std::function<void()>& open, const std::function<void(W&)>& answer) {
  QPointer<QWidget> answered;
  bool ran = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* w = dynamic_cast<W*>(QApplication::activeModalWidget());
    if (w == nullptr || ran) return;
    ran = true;
    answered = w;
    answer(*w);
  });
  timer.start(5);
  open();
  // A window opened from another modal one is gone while the other still shows.
  (void)QTest::qWaitFor([&] { return ran && (answered.isNull() || !answered->isVisible()); }, 5000);
  return ran;
}

struct DialogOnTop {
  bool opened = false;
  std::string kind;    // the dialog's class
  bool child = false;  // its parent widget lies in the owner's window
  bool above = false;  // the window system stacks it over the owner (its transient parent)
  bool active = false;  // it takes the input: the top modal window, no popup over it
  bool operator==(const DialogOnTop&) const = default;
};

// A dialog of the class `kind` that came up as it should.
inline DialogOnTop OnTopAndActive(const char* kind) { return {true, kind, true, true, true}; }

inline void PrintTo(const DialogOnTop& d, std::ostream* os) {
  *os << (d.opened ? d.kind : "no dialog") << (d.child ? ", child" : ", not a child")
      << (d.above ? ", above" : ", not above") << (d.active ? ", active" : ", not active");
}

// `open` does what opens a modal dialog from `owner` (a click, a menu item, a handler).
inline DialogOnTop OpenOver(QWidget* owner, const std::function<void()>& open) {
  DialogOnTop r;
  QWidget* const before = QApplication::activeModalWidget();
  QTimer poll;
  poll.setInterval(10);
  int ticks = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* d = QApplication::activeModalWidget();
    if ((d == nullptr || d == before) && ++ticks < 500) return;
    poll.stop();
    if (d == nullptr || d == before) return;
    r.opened = true;
    r.kind = d->metaObject()->className();
    QWidget* top = owner->window();
    r.child = d->parentWidget() != nullptr && d->parentWidget()->window() == top;
    r.above = d->windowHandle() != nullptr &&
              d->windowHandle()->transientParent() == top->windowHandle();
    // The offscreen platform models no window manager: which window it calls active after a
    // modal window came up varies. The window that takes the input is the modal one on top.
    r.active = d->isVisible() && QApplication::activeModalWidget() == d &&
               QApplication::activePopupWidget() == nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
    else d->close();
  });
  poll.start();
  open();
  poll.stop();
  return r;
}

// A window of the program that is up, by its object name; null when none is.
inline QWidget* ShownWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// What came up modal while `open` ran (a command of the main window): its class, and whether the
// window system keeps it on top of the windows that stay on top. It is then cancelled.
struct ModalShown {
  std::string kind;
  bool onTop = false;
};

// Hands the modal window of class `Window` that is up to `look`, every 10 ms while the returned
// timer lives (a modal window's own loop runs it).
template <class Window>
std::unique_ptr<QTimer> WatchModal(std::function<void(Window*)> look) {
  auto poll = std::make_unique<QTimer>();
  poll->setInterval(10);
  QObject::connect(poll.get(), &QTimer::timeout, [look = std::move(look)] {
    if (auto* w = qobject_cast<Window*>(QApplication::activeModalWidget())) look(w);
  });
  poll->start();
  return poll;
}

inline ModalShown ModalWhile(const std::function<void()>& open) {
  ModalShown r;
  const auto poll = WatchModal<QDialog>([&r](QDialog* dialog) {
    r.kind = dialog->metaObject()->className();
    r.onTop = dialog->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    dialog->reject();
  });
  open();
  return r;
}

}  // namespace vqtest
