#pragma once
// Keys as the user types them into a window's boxes.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace vqtest {

// Text typed as the keyboard sends it: one key press per character, letters of any script (the
// test driver's own typing knows only the Latin keys).
inline void TypeKeys(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
  }
}

// An item of a list box chosen from the keyboard: the arrow keys step to it. False when it could
// not be reached.
inline bool ChooseByKeys(QComboBox* box, int item) {
  for (int n = box->count(); n > 0 && box->currentIndex() != item; --n)
    QTest::keyClick(box, box->currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
  return box->currentIndex() == item;
}

}  // namespace vqtest
