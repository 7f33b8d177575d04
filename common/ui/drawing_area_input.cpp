#include "common/ui/drawing_area_input.h"

#include <utility>

#include "common/virtual_keys.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"

namespace commonui {

void ConnectMouse(platform::DrawingArea* area, QObject* context, TMouseHandlers handlers) {
  using platform::DrawingArea;
  using platform::Guarded;
  QObject::connect(area, &DrawingArea::MouseDown, context,
                   Guarded([f = std::move(handlers.down)](Qt::MouseButton b,
                                                          Qt::KeyboardModifiers m, int x,
                                                          int y) { f(b, m, x, y); }));
  QObject::connect(area, &DrawingArea::MouseMove, context,
                   Guarded([f = std::move(handlers.move)](Qt::MouseButtons b,
                                                          Qt::KeyboardModifiers m, int x,
                                                          int y) { f(b, m, x, y); }));
  QObject::connect(area, &DrawingArea::MouseUp, context,
                   Guarded([f = std::move(handlers.up)](Qt::MouseButton b,
                                                        Qt::KeyboardModifiers m, int x,
                                                        int y) { f(b, m, x, y); }));
  QObject::connect(area, &DrawingArea::MouseDoubleClick, context,
                   Guarded([f = std::move(handlers.doubleClick)](Qt::MouseButton b,
                                                                 Qt::KeyboardModifiers m, int x,
                                                                 int y) { f(b, m, x, y); }));
}

int VirtualKey(int key, Qt::KeyboardModifiers modifiers) {
  using enum common::TVirtualKey;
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
