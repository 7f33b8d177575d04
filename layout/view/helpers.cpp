#include "layout/view/helpers.h"

#include <algorithm>
#include <cmath>

namespace layout {

void ShowStatusHint(TStatusHint& hint, TStatusHintTarget& target, const std::string& text) {
  if (text == hint.LastHint) return;
  target.SetStatusPanelText("     " + text);
  // Emptying the hint and letting the window process its messages takes a showing hint down,
  // so the new text comes up as the next hint at the pointer.
  target.SetImageHint(std::string());
  target.ProcessMessages();
  target.CancelHint();
  target.SetImageHint(text);
  hint.LastHint = text;
}

void SnapAngle45(TRubberPoints& rubber, double x0, double y0, double x1, double y1) {
  const double d = PointDistance(x0, y0, x1, y1);
  const double k = std::sqrt(7.0) / 3.0;  // cos of about 28.1 degrees
  double rx = x1;
  double ry = y1;
  if (std::abs(y1 - y0) / d > k) {
    rx = x0;
  } else if (std::abs(x1 - x0) / d > k) {
    ry = y0;
  } else {
    const double h = d / std::sqrt(2.0);
    rx = x1 > x0 ? x0 + h : x0 - h;
    ry = y1 > y0 ? y0 + h : y0 - h;
  }
  rubber.RubberStartX = rx;
  rubber.RubberStartY = ry;
}

void SetRoutePreview(TRubberPoints& rubber, double lastX, double lastY, double tx, double ty) {
  rubber.RubberEndX = lastX;
  rubber.RubberEndY = lastY;
  rubber.RubberStartX = tx;
  rubber.RubberStartY = ty;
}

void DrawRoutePreview(TView& view, const TRubberPoints& rubber) {
  const double x0 = rubber.RubberEndX;
  const double y0 = rubber.RubberEndY;
  const double tx = rubber.RubberStartX;
  const double ty = rubber.RubberStartY;
  ViewMoveTo(view, x0, y0);
  if (std::abs(x0 - tx) > std::abs(y0 - ty))
    ViewLineTo(view, tx > x0 ? tx - std::abs(ty - y0) : tx + std::abs(ty - y0), y0);
  else
    ViewLineTo(view, x0, ty > y0 ? ty - std::abs(tx - x0) : ty + std::abs(tx - x0));
  ViewLineTo(view, tx, ty);
}

}  // namespace layout
