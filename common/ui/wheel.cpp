/*
 * Turns the wheel events of a drawing area into scroll bar steps or zoom calls, with one notch
 * counter kept for each connection.
 */
#include "common/ui/wheel.h"

#include <QPointer>
#include <QScrollBar>

#include <memory>
#include <utility>

#include "common/view/zoom.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"

namespace commonui {

void ConnectWheel(platform::DrawingArea* area, QScrollBar* horizontal, QScrollBar* vertical,
                  std::function<void(int notches, int x, int y)> zoom) {
  // Shared ownership lets the handler keep one counter from event to event, even if the handler is
  // copied.
  auto notches = std::make_shared<view::TWheelNotches>();
  // A QPointer becomes null when its bar is destroyed, so the null test below also covers a bar
  // that goes before the area.
  QPointer<QScrollBar> across(horizontal);
  QPointer<QScrollBar> down(vertical);
  QObject::connect(
      area, &platform::DrawingArea::Wheel, area,
      platform::Guarded([notches, across, down, zoom = std::move(zoom)](
                            int delta, Qt::KeyboardModifiers m, int x, int y) {
        const view::TWheelTurn turn = notches->Take(delta, m.testFlag(Qt::ControlModifier),
                                                    m.testFlag(Qt::ShiftModifier));
        if (turn.Notches == 0) return;
        if (turn.Zoom) {
          // With no zoom function a zoom turn is dropped; it does not fall through to scrolling.
          if (zoom) zoom(turn.Notches, x, y);
          return;
        }
        QScrollBar* bar = turn.Across ? across.data() : down.data();
        // Turned away from the user the view goes up (or left).
        if (bar != nullptr) bar->setValue(bar->value() - turn.Notches);
      }));
}

}  // namespace commonui
