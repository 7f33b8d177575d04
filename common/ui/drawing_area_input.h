#pragma once
#include <Qt>

#include <functional>

class QObject;

namespace platform {
class DrawingArea;
}

// What the board and schematic windows make of the input of their drawing area, the same in
// both: the mouse handed to the window's handlers, and the keys as the editors' key codes.
namespace commonui {

struct TMouseHandlers {
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> down;
  std::function<void(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y)> move;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> up;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> doubleClick;
};

// Each handler runs guarded (an exception ends the handler and goes to the application) while
// `context` lives.
void ConnectMouse(platform::DrawingArea* area, QObject* context, TMouseHandlers handlers);

// The editors' key code (common::TVirtualKey) of a Qt key; 0 for a key no editor tests. "+" and
// "=" of the numeric pad are vkAdd, "-" there vkSubtract.
int VirtualKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace commonui
