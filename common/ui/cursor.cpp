/*
 * Translates between Qt's pointer values and the editors' own: cursor shapes go out to Qt, pressed
 * buttons come in, with no state kept.
 */
#include "common/ui/cursor.h"

namespace commonui {

Qt::CursorShape QtCursor(common::TCursor c) {
  using common::TCursor;
  switch (c) {
    case TCursor::crCross: return Qt::CrossCursor;
    case TCursor::crHandPoint: return Qt::PointingHandCursor;
    case TCursor::crSizeAll: return Qt::SizeAllCursor;
    case TCursor::crSizeNS: return Qt::SizeVerCursor;
    case TCursor::crSizeWE: return Qt::SizeHorCursor;
    case TCursor::crSizeNESW: return Qt::SizeBDiagCursor;
    case TCursor::crSizeNWSE: return Qt::SizeFDiagCursor;
    case TCursor::crDrag: return Qt::DragMoveCursor;
    // Leaves the switch for the arrow below, which also answers a value outside the listed shapes.
    case TCursor::crDefault: break;
  }
  return Qt::ArrowCursor;
}

common::TMouseButton MouseButtonOf(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return common::TMouseButton::Left;
  if (b == Qt::RightButton) return common::TMouseButton::Right;
  return common::TMouseButton::Middle;
}

}  // namespace commonui
