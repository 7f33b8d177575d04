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
  void Resized(int width, int height);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QImage image_;
};

}  // namespace platform
