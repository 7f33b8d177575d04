#pragma once
// Keys as the user types them into a window's boxes.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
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

// The box's own context menu opened by a right click and its Paste item clicked, as the user
// pastes with the mouse. False when the menu or its item did not come.
inline bool PasteFromContextMenu(QWidget* box) {
  // A text area takes its pointer events on its viewport.
  QWidget* target = box;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) target = area->viewport();
  const QPoint at = target->rect().center();
  QContextMenuEvent open(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &open);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return false;
  // The item is known by its caption, in the words Qt gave it (translated or not).
  const QString caption = QCoreApplication::translate(
      qobject_cast<QAbstractScrollArea*>(box) != nullptr ? "QWidgetTextControl" : "QLineEdit", "&Paste");
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(caption)) paste = a;
  if (paste == nullptr || !paste->isEnabled()) {
    menu->close();
    return false;
  }
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
  return true;
}

}  // namespace vqtest
