#pragma once
// Small helpers the sheet windows share.
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <string>

#include "common/ui/key_filter.h"
#include "platform/window_rules.h"
#include "platform/qt_helpers.h"

namespace sheetsui {

using platform::qt::Q;
inline std::string S(const QString& s) { return s.toStdString(); }

using platform::qt::Named;

}  // namespace sheetsui
