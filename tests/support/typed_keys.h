#pragma once
// Text typed as the keyboard sends it: one key press per character, letters of any script (the
// test driver's own typing knows only the Latin keys).
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace vqtest {

inline void TypeKeys(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
  }
}

}  // namespace vqtest
