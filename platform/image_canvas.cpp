#include "platform/image_canvas.h"

#include <QImage>
#include <algorithm>

#include "platform/qt_canvas.h"

namespace platform {

namespace {

struct ImageHolder {
  explicit ImageHolder(int w, int h) : image(std::max(1, w), std::max(1, h), QImage::Format_RGB32) {
    image.fill(Qt::white);
  }
  QImage image;
};

// The image is a base constructed before the canvas that paints on it, and outlives it.
class ImageCanvas : private ImageHolder, public QtCanvas {
 public:
  ImageCanvas(int w, int h) : ImageHolder(w, h), QtCanvas(image) {}
};

}  // namespace

std::unique_ptr<Canvas> MakeImageCanvas(int width, int height) {
  return std::make_unique<ImageCanvas>(width, height);
}

}  // namespace platform
