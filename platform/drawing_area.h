#pragma once
#include <QImage>
#include <QWidget>

namespace platform {

// The drawing area of a main window: it shows the program's back buffer, a 24-bit image that
// the program's view paints into, and follows the widget's size.
class DrawingArea : public QWidget {
  Q_OBJECT
 public:
  explicit DrawingArea(QWidget* parent = nullptr);
  QImage& Image() { return image_; }

 signals:
  // Sent before the image is replaced by one of a new size: a canvas still painting on the old
  // image must end first.
  void ImageAboutToChange();
  void Resized(int width, int height);
  // Pointer and keys in pixels of the area; the program turns them into world units itself.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void MouseDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void Wheel(int angleDeltaY, Qt::KeyboardModifiers modifiers, int x, int y);
  void KeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text);
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  QImage image_;
};

}  // namespace platform
