#pragma once
// Opens a modal dialog the way the user does and looks at it while it is up: whose child it is,
// which window the window system keeps it above, and whether it takes the input. The dialog is
// then cancelled.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <ostream>
#include <string>

namespace vqtest {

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

}  // namespace vqtest
