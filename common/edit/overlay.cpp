#include "common/edit/overlay.h"

namespace edit {

void DrawInvertedFrame(platform::Canvas& canvas, const TViewMapping& view, TDPoint a, TDPoint b) {
  const platform::CanvasStateGuard keep(canvas);
  canvas.pen.mode = platform::PenMode::Not;
  canvas.pen.width = 1;
  const int x1 = view.PixelX(a.x), y1 = view.PixelY(a.y);
  const int x2 = view.PixelX(b.x), y2 = view.PixelY(b.y);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y1);
  canvas.LineTo(x2, y2);
  canvas.LineTo(x1, y2);
  canvas.LineTo(x1, y1);
}

}  // namespace edit
