#pragma once
// What the board window shows of the tool chosen, as its user sees it: the tool panels' buttons
// shown pressed, the position mode's menu item and the drawing area's pointer. The select tool
// shows no button pressed and no tool's pointer; a pattern being placed shows no button either,
// but the placing pointer.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

#include "layout/shell/main_window_commands.h"

namespace layout::testing {

// The tool panels' buttons shown pressed, in the panels' order; a button the window lacks is
// listed as "missing NAME".
inline std::vector<std::string> PressedToolButtons(const QWidget& window) {
  std::vector<std::string> out;
  for (const commonui::TMenuNode& node : ToolPanelButtons()) {
    const std::string name(node.id);
    const auto* b = window.findChild<QToolButton*>(QString::fromStdString(name));
    if (b == nullptr)
      out.push_back("missing " + name);
    else if (b->isChecked())
      out.push_back(name);
  }
  return out;
}

// The select tool shown: no tool button pressed, the labels' position mode off, and the drawing
// area's pointer neither a tool's cross nor the placing pointer.
inline ::testing::AssertionResult SelectToolShown(const QWidget& window) {
  const std::vector<std::string> pressed = PressedToolButtons(window);
  if (!pressed.empty()) return ::testing::AssertionFailure() << pressed.front() << " pressed";
  const auto* position = window.findChild<QAction*>("NF_ChangePosition");
  if (position == nullptr || position->isChecked())
    return ::testing::AssertionFailure() << "the position mode shown";
  const auto* image = window.findChild<QWidget*>("Image1");
  const Qt::CursorShape pointer = image->cursor().shape();
  if (pointer == Qt::CrossCursor || pointer == Qt::DragMoveCursor)
    return ::testing::AssertionFailure() << "a tool's pointer (" << pointer << ")";
  return ::testing::AssertionSuccess();
}

// The tool of one button shown: that button alone pressed, and the pointer it gives.
inline ::testing::AssertionResult ToolShown(const QWidget& window, const std::string& button,
                                            Qt::CursorShape pointer = Qt::CrossCursor) {
  const std::vector<std::string> pressed = PressedToolButtons(window);
  if (pressed != std::vector<std::string>{button}) {
    std::string names;
    for (const std::string& p : pressed) names += " " + p;
    return ::testing::AssertionFailure() << "pressed:" << names;
  }
  const Qt::CursorShape shown = window.findChild<QWidget*>("Image1")->cursor().shape();
  if (shown != pointer) return ::testing::AssertionFailure() << "pointer " << shown;
  return ::testing::AssertionSuccess();
}

}  // namespace layout::testing
