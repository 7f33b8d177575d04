#pragma once
// Small helpers the sheet windows share.
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/qt_helpers.h"

namespace sheetsui {

using platform::qt::Q;
inline std::string S(const QString& s) { return s.toStdString(); }

// The window centred on the screen (the fraction of a half dropped), moved to the top edge when
// the screen is lower than the window.
inline void CentreOnScreen(QWidget* w) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect r = screen->geometry();
  const int top = (r.height() - w->height()) / 2;
  w->move((r.width() - w->width()) / 2, top < 0 ? 0 : top);
}

using platform::qt::Named;

}  // namespace sheetsui
