#pragma once
// What the two library editors' main windows share and their suites check alike: every tool
// button drawn, copy and paste among them, and the wheel over the drawing area.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

#include "common/libedit/editor_view.h"
#include "common/libedit/ui/pointer.h"
#include "platform/drawing_area.h"
#include "tests/support/tool_buttons.h"
#include "tests/support/wheel.h"

namespace vqtest {

inline void ExpectLibraryEditorIconsAndWheel(QWidget* window, libedit::TEditorViewState& v) {
  EXPECT_EQ(ToolButtonsWithoutIcons(window), std::vector<std::string>{});
  for (const char* name : {"SBCopy", "SBPaste"})
    EXPECT_FALSE(window->findChild<QToolButton*>(name)->icon().isNull()) << name;
  ExpectWheelScrollsAndZooms(
      window->findChild<platform::DrawingArea*>("Image1"),
      window->findChild<QScrollBar*>("ScrollBar1"), window->findChild<QScrollBar*>("ScrollBar2"),
      [&] { return v.View.Scale; },
      [&](QPoint p) {
        const common::TDPoint w = libedit::ImageToWorld(v, p.x(), p.y());
        return QPointF(w.x, w.y);
      });
}

}  // namespace vqtest
