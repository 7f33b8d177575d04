#include "common/libedit/editing.h"

#include <cmath>

#include "common/numformat.h"
#include "common/rounding.h"

namespace libedit {

std::string StatusCoordinate(double v, double unitFactor, char decimalSeparator) {
  const double f = unitFactor > 0.0 ? unitFactor : 1.0;
  return common::FormatReal(common::RoundHalfEvenReal(v / f * 100.0) / 100.0, decimalSeparator);
}

bool MovedBeyond(TDPoint start, double x, double y, double d) {
  return std::abs(x - start.x) > d || std::abs(y - start.y) > d;
}

void DrawInvertedFrame(TView& v, TDPoint a, TDPoint b) {
  if (v.Canvas == nullptr) return;
  platform::Canvas& c = *v.Canvas;
  const platform::CanvasStateGuard keep(c);
  c.pen.mode = platform::PenMode::Not;
  c.pen.width = 1;
  ViewFrameRect(v, a.x, a.y, b.x, b.y);
}

}  // namespace libedit
