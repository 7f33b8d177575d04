/*
 * Helpers that turn Qt's pointer, cursor and keyboard-focus state into what the editors work with.
 */
#include "common/libedit/ui/pointer.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace libedit {

bool ModifierHeld(Qt::KeyboardModifiers m) {
  return (m & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
}

// The image centre shows the view's origin: with ImageWidth 800, Scale 2 and OriginX 10, pixel x
// 500 gives (500 - 400) / 2 + 10 = 60. Scale must not be zero.
TDPoint ImageToWorld(const TEditorViewState& v, int x, int y) {
  return {(x - v.ImageWidth / 2) / v.View.Scale + v.View.OriginX,
          (y - v.ImageHeight / 2) / v.View.Scale + v.View.OriginY};
}

void ApplyCursor(QWidget& w, TCursor c) {
  if (c == TCursor::crDefault) w.unsetCursor(); else w.setCursor(commonui::QtCursor(c));
}

// When no widget of this form has the focus, the form itself is the one accepted receiver.
bool IsKeyPreviewDelivery(const QWidget& form, QObject* watched) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w == nullptr || w->window() != &form) return false;
  QWidget* focus = QApplication::focusWidget();
  return w == (focus != nullptr && focus->window() == &form ? focus : &form);
}

bool IsEditBox(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
         qobject_cast<const QComboBox*>(w) != nullptr;
}

}  // namespace libedit
