#pragma once
// Ends a window the walks caught, whatever kind it is: a dialog by its rejection (its cancel
// steps), anything else by its close box, and as a last resort hidden.
#include <QDialog>
#include <QWidget>

namespace vqtest {

inline void CloseWindow(QWidget* w) {
  if (!w->isVisible()) return;
  if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  if (w->isVisible()) w->close();
  if (w->isVisible()) w->hide();
}

}  // namespace vqtest
