#pragma once
// The main window with its dialog windows found by name, their controls and buttons.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "tests/symbols/shell/editor_window.h"

namespace symbols::testing {

class DialogWindows : public SymbrantWindow {
 protected:
  QDialog* Window(const char* name) { return Child<QDialog>(name); }
  template <class W>
  W* In(const char* window, const char* name) {
    return Window(window)->findChild<W*>(name);
  }
  void Click(const char* window, const char* button) {
    QTest::mouseClick(In<QPushButton>(window, button), Qt::LeftButton);
  }
  void Type(const char* window, const char* box, const char* text) {
    QLineEdit* e = In<QLineEdit>(window, box);
    e->clear();
    QTest::keyClicks(e, QString::fromUtf8(text));
  }
};

}  // namespace symbols::testing
