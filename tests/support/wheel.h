#pragma once
// A turn of the mouse wheel over a widget, as the window system delivers it, and what the four
// programs' drawing areas make of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointF>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

namespace vqtest {

// `delta` in the wheel's angle units: 120 a notch, positive turned away from the user.
inline void Wheel(QWidget* w, QPoint at, int delta, Qt::KeyboardModifiers modifiers = {}) {
  QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

// A notch scrolls one step of the vertical bar (Shift: the horizontal one), a finer wheel's half
// notches add up; with Ctrl a notch zooms in by 1.25 (back: out by 0.8) and the world point
// under the pointer stays there, within the rounding of the view centre to a world unit.
// `scale` reads the view's scale, `worldAt` the world point under a pixel of the area.
inline void ExpectWheelScrollsAndZooms(QWidget* area, QScrollBar* across, QScrollBar* down,
                                       const std::function<double()>& scale,
                                       const std::function<QPointF(QPoint)>& worldAt) {
  const QPoint middle(area->width() / 2, area->height() / 2);
  const int y0 = down->value(), x0 = across->value();
  const QPointF before = worldAt(middle);
  Wheel(area, middle, 120);
  EXPECT_EQ(down->value(), y0 - 1);
  EXPECT_NEAR(worldAt(middle).y(), before.y() - 10, 1e-6) << "the view follows its bar";
  Wheel(area, middle, -240, Qt::ShiftModifier);
  EXPECT_EQ(across->value(), x0 + 2);
  Wheel(area, middle, -60);
  EXPECT_EQ(down->value(), y0 - 1) << "half a notch moves nothing yet";
  Wheel(area, middle, -60);
  EXPECT_EQ(down->value(), y0);

  const QPoint at(area->width() * 3 / 4, area->height() / 4);
  const QPointF point = worldAt(at);
  const double s0 = scale();
  Wheel(area, at, 120, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(scale(), s0 * 1.25);
  EXPECT_NEAR(worldAt(at).x(), point.x(), 0.5 + 1 / scale());
  EXPECT_NEAR(worldAt(at).y(), point.y(), 0.5 + 1 / scale());
  Wheel(area, at, -240, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(scale(), s0 * 1.25 * 0.8 * 0.8);
  EXPECT_NEAR(worldAt(at).x(), point.x(), 1 + 1 / scale());
  EXPECT_NEAR(worldAt(at).y(), point.y(), 1 + 1 / scale());
}

}  // namespace vqtest
