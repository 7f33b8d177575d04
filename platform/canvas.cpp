/*
 * Chains lines by moving the pen to each line's end.
 */
#include "platform/canvas.h"

namespace platform {

void Canvas::LineTo(int x, int y) {
  Line(penPos_.x, penPos_.y, x, y);
  penPos_ = {x, y};
}

}  // namespace platform
