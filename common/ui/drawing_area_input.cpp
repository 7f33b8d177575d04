/*
 * Joins a drawing area's input to a window: its four mouse signals are connected to handlers the
 * window supplies, and Qt keys become key codes.
 */
#include "common/ui/drawing_area_input.h"

#include <utility>

#include "common/virtual_keys.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"

namespace commonui {

void ConnectMouse(platform::DrawingArea* area, QObject* context, TMouseHandlers handlers) {
  using platform::DrawingArea;
  const auto wire = [area, context](auto signal, auto handler) {
    // Each call adds connections and replaces none, so wiring the same area twice would run both
    // sets of handlers for one event.
    QObject::connect(area, signal, context, platform::Guarded(std::move(handler)));
  };
  wire(&DrawingArea::MouseDown, std::move(handlers.down));
  wire(&DrawingArea::MouseMove, std::move(handlers.move));
  wire(&DrawingArea::MouseUp, std::move(handlers.up));
  wire(&DrawingArea::MouseDoubleClick, std::move(handlers.doubleClick));
}

int VirtualKey(int key, Qt::KeyboardModifiers modifiers) {
  using enum common::TVirtualKey;
  // Qt gives both plus keys the same key value; only this modifier tells them apart: Key_Plus with
  // it gives vkAdd, without it vkOemPlus.
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  switch (key) {
    case Qt::Key_Shift: return vkShift;
    case Qt::Key_Control: return vkControl;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_R: return vkR;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return keypad ? vkAdd : vkOemPlus;
    case Qt::Key_Minus: return keypad ? vkSubtract : vkOemMinus;
    case Qt::Key_Backspace: return vkBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Escape: return vkEscape;
    default: return 0;
  }
}

}  // namespace commonui
