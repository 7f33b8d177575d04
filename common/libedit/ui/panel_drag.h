#pragma once
#include <QObject>
#include <QPoint>

class QWidget;

namespace libedit {

// Dragging a library editor's floating properties panel by its own surface: the new position
// stays at least 2 pixels inside the drawing area on every side. Installed on the panel.
class TPanelDrag : public QObject {
 public:
  TPanelDrag(QWidget* panel, QWidget* area);
  // The user moved the panel: a resized window leaves it where it is.
  bool Moved() const { return moved_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* panel_;
  QWidget* area_;
  QPoint origin_{-1, -1};  // the press point inside the panel; -1 while not dragged
  bool moved_ = false;
};

}  // namespace libedit
