#pragma once
// Small helpers the sheet windows share.
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <string>

#include "common/ui/key_filter.h"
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

// Every combo box of the window is chosen from its list only: a typed character would pick an
// item by its first letter.
inline void ChooseFromListsOnly(QWidget* window) {
  for (QComboBox* box : window->findChildren<QComboBox*>())
    box->installEventFilter(new commonui::DropTypedKeys(box));
}

}  // namespace sheetsui
