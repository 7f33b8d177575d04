/*
 * Lets the mouse move a floating panel by filtering its events: a press stores the grab point,
 * moves place the panel relative to it, and a release ends the drag. Panel and area must share a
 * parent, because their coordinates are compared directly.
 */
#include "common/libedit/ui/panel_drag.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace libedit {

TPanelDrag::TPanelDrag(QWidget* panel, QWidget* area) : QObject(panel), panel_(panel), area_(area) {
  panel->installEventFilter(this);
}

bool TPanelDrag::eventFilter(QObject* watched, QEvent* e) {
  if (watched != panel_) return false;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      origin_ = static_cast<QMouseEvent*>(e)->position().toPoint();
      return true;
    case QEvent::MouseMove: {
      if (origin_.x() < 0) return false;
      const QPoint at = panel_->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint());
      const QRect bevel = area_->geometry();
      // The inner max keeps the upper bound from falling below the lower, which std::clamp does
      // not allow: with bevel 0..99 and a 120 wide panel, max(2, -23) pins left at 2.
      const int left = std::clamp(at.x() - origin_.x(), bevel.left() + 2,
                                  std::max(bevel.left() + 2, bevel.right() - panel_->width() - 2));
      const int top = std::clamp(at.y() - origin_.y(), bevel.top() + 2,
                                 std::max(bevel.top() + 2, bevel.bottom() - panel_->height() - 2));
      panel_->move(left, top);
      moved_ = true;
      return true;
    }
    case QEvent::MouseButtonRelease:
      origin_ = {-1, -1};
      return true;
    default:
      return false;
  }
}

}  // namespace libedit
