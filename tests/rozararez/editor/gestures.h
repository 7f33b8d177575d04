#pragma once
// The pointer gestures as calls of the schematic editor's handlers at world points, over the
// context a fixture builds with its own `Ctx()`.
#include "rozararez/editor/completion.h"
#include "rozararez/editor/hover.h"
#include "rozararez/editor/press.h"

namespace rozararez {

template <class Fixture>
class PointerGestures {
 public:
  void Move(double x, double y) {
    TPointerContext c = Self().Ctx();
    HandleMouseMove(c, x, y);
  }
  void Press(double x, double y, TMouseButton b = TMouseButton::Left) {
    TPointerContext c = Self().Ctx();
    HandleMouseDown(c, b, x, y);
  }
  void Release(double x, double y, TMouseButton b = TMouseButton::Left) {
    TPointerContext c = Self().Ctx();
    HandleMouseUp(c, b, x, y);
  }
  void Click(double x, double y, TMouseButton b = TMouseButton::Left) {
    Move(x, y);
    Press(x, y, b);
    Release(x, y, b);
  }

 private:
  Fixture& Self() { return static_cast<Fixture&>(*this); }
};

}  // namespace rozararez
