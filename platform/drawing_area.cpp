/*
 * Shows an image held in memory and turns Qt's resize, mouse, wheel and key events into signals.
 * Painting only copies the image, so whoever draws into it must call for an update to make the
 * change visible. A resize replaces the image between two signals, and its old contents are lost.
 */
#include "platform/drawing_area.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QResizeEvent>

namespace platform {

// Starts at one pixel because a zero-sized QImage is null and cannot be painted on.
DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent), image_(1, 1, QImage::Format_RGB32) {
  image_.fill(Qt::white);
  // Qt skips clearing the background, so the image has to cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves would arrive only while a button is held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void DrawingArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void DrawingArea::resizeEvent(QResizeEvent* e) {
  // A widget collapsed to 0 x 300 still gets a 1 x 300 image.
  const QSize s = e->size().expandedTo(QSize(1, 1));
  if (s != image_.size()) {
    emit ImageAboutToChange();
    image_ = QImage(s, QImage::Format_RGB32);
    image_.fill(Qt::white);
  }
  // Sent even when the image was kept, and after any replacement, so receivers can draw into the
  // current one.
  emit Resized(s.width(), s.height());
}

void DrawingArea::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  emit MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void DrawingArea::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  emit MouseMove(e->buttons(), e->modifiers(), p.x(), p.y());
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  emit MouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  emit MouseDoubleClick(e->button(), e->modifiers(), p.x(), p.y());
}

void DrawingArea::wheelEvent(QWheelEvent* e) {
  const QPoint p = e->position().toPoint();
  emit Wheel(e->angleDelta().y(), e->modifiers(), p.x(), p.y());
}

void DrawingArea::keyPressEvent(QKeyEvent* e) {
  // An area whose keys nobody reads passes them on to its window, as any picture does: Esc
  // closes a dialog, Enter presses its OK.
  if (!isSignalConnected(QMetaMethod::fromSignal(&DrawingArea::KeyDown))) {
    e->ignore();
    return;
  }
  emit KeyDown(e->key(), e->modifiers(), e->text());
}

void DrawingArea::keyReleaseEvent(QKeyEvent* e) {
  emit KeyUp(e->key(), e->modifiers());
}

}  // namespace platform
