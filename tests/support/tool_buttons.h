#pragma once
// The tool buttons of a program's window that show no picture: every button of its tool bars and
// panels that the user can see, the library tabs (which show library names) left out.
#include <QIcon>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

namespace vqtest {

inline std::vector<std::string> ToolButtonsWithoutIcons(QWidget* window) {
  std::vector<std::string> out;
  for (QToolButton* b : window->findChildren<QToolButton*>()) {
    const std::string name = b->objectName().toStdString();
    if (name.rfind("SB", 0) != 0 || !b->isVisibleTo(window)) continue;
    if (b->icon().isNull() || b->toolButtonStyle() != Qt::ToolButtonIconOnly) out.push_back(name);
  }
  return out;
}

}  // namespace vqtest
