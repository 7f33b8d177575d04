#include "platform/drawing_area.h"

#include <QPainter>
#include <QResizeEvent>

namespace platform {

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent), image_(1, 1, QImage::Format_RGB32) {
  image_.fill(Qt::white);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void DrawingArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void DrawingArea::resizeEvent(QResizeEvent* e) {
  const QSize s = e->size().expandedTo(QSize(1, 1));
  if (s != image_.size()) {
    image_ = QImage(s, QImage::Format_RGB32);
    image_.fill(Qt::white);
  }
  emit Resized(s.width(), s.height());
}

}  // namespace platform
