#pragma once
// What the two library editors' main windows share and their suites check alike: every tool
// button drawn, copy and paste among them, and the wheel over the drawing area.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// The status bar (panel 0) never names the object under the pointer as it was. `at` is the
// object's pixel now, `tick` runs the repaint timer; the object is dragged, then each of `steps`
// runs, each time with the pointer brought anew onto the object before: the status bar then shows
// the object at its new place (as a fresh look does) or nothing. Then Ctrl+Ins adds an item and
// the list shows it instead: nothing is named.
using NamedSteps = std::vector<std::pair<const char*, std::function<void()>>>;
inline void ExpectStatusNeverStale(QWidget* window, QWidget* image,
                                   const std::function<QPoint()>& at,
                                   const std::function<void()>& tick,
                                   const std::function<void(int)>& selectRow,
                                   const NamedSteps& steps) {
  auto* status = window->findChild<QLabel*>("StatusPanel0");
  ASSERT_NE(status, nullptr);
  const auto shown = [status] { return status->text().trimmed().toStdString(); };
  const auto hover = [&] {
    QTest::mouseMove(image, QPoint(5, 5));
    QTest::mouseMove(image, at());
    return shown();
  };
  const auto drag = [&] {
    const QPoint from = at();
    const QPoint to = from + QPoint(40, 30);
    QTest::mousePress(image, Qt::LeftButton, {}, from);
    QTest::mouseMove(image, to);
    QTest::mouseRelease(image, Qt::LeftButton, {}, to);
  };
  NamedSteps all{{"dragged", drag}};
  all.insert(all.end(), steps.begin(), steps.end());
  for (const auto& [name, step] : all) {
    SCOPED_TRACE(name);
    const std::string before = hover();
    ASSERT_FALSE(before.empty());
    step();
    tick();
    const std::string after = shown();
    const std::string fresh = hover();
    EXPECT_NE(fresh, before) << "the object moved";
    EXPECT_TRUE(after.empty() || after == fresh) << after;
  }
  hover();
  window->findChild<QAction*>("N_Add")->trigger();
  selectRow(1);
  tick();
  EXPECT_EQ(shown(), "") << "another item";
}

}  // namespace vqtest
