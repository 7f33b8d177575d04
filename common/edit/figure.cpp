#include "common/edit/figure.h"

#include <cmath>

namespace edit {

bool TFigureTool::FarEnough(TDPoint at) const {
  const double dx = std::abs(at.x - start_.x), dy = std::abs(at.y - start_.y);
  if (rules_.minStepInclusive) return dx >= rules_.minStep || dy >= rules_.minStep;
  return dx > rules_.minStep || dy > rules_.minStep;
}

TToolAnswer TFigureTool::Press(TMouseButton button, TDPoint at, TModifiers /*keys*/) {
  if (button != TMouseButton::Left || inProgress_) return TToolAnswer::None;
  vertices_.clear();
  arcEnds_ = false;
  start_ = current_ = at;
  inProgress_ = true;
  return TToolAnswer::None;
}

TToolAnswer TFigureTool::Move(TDPoint at) {
  if (!inProgress_) return TToolAnswer::None;
  current_ = at;
  host_.OverlayChanged();
  return TToolAnswer::None;
}

TToolAnswer TFigureTool::Finish(const std::vector<TDPoint>& points) {
  target_.AddFigure(kind_, points);
  inProgress_ = false;
  arcEnds_ = false;
  vertices_.clear();
  return TToolAnswer::Commit;
}

TToolAnswer TFigureTool::VertexReleased(TDPoint at) {
  TToolAnswer answer = TToolAnswer::None;
  if (vertices_.empty()) {
    vertices_ = {start_, at};
  } else {
    vertices_.push_back(at);
    const TDPoint first = vertices_.front();
    if (std::abs(at.x - first.x) < rules_.closingDistance &&
        std::abs(at.y - first.y) < rules_.closingDistance) {
      // The closing vertex stands for the first one: a polyline repeats it, a polygon is closed
      // by its kind.
      std::vector<TDPoint> points = vertices_;
      points.pop_back();
      if (kind_ == TFigureKind::Polyline) points.push_back(first);
      answer = Finish(points);
    }
  }
  start_ = at;
  return answer;
}

TToolAnswer TFigureTool::Release(TMouseButton button, TDPoint at) {
  if (!inProgress_) return TToolAnswer::None;
  const bool vertexKind = kind_ == TFigureKind::Polyline || kind_ == TFigureKind::Polygon;
  if (button == TMouseButton::Right) {
    if (!vertexKind || vertices_.empty()) return TToolAnswer::None;
    const std::vector<TDPoint> points = vertices_;
    return Finish(points);
  }
  if (button != TMouseButton::Left || !FarEnough(at)) return TToolAnswer::None;
  if (vertexKind) return VertexReleased(at);
  if (kind_ != TFigureKind::Arc) return Finish({start_, at});
  if (!arcEnds_) {
    arcFirst_ = start_;
    start_ = at;
    arcEnds_ = true;
    return TToolAnswer::None;
  }
  return Finish({arcFirst_, start_, at});
}

TToolAnswer TFigureTool::Cancel() {
  inProgress_ = false;
  arcEnds_ = false;
  vertices_.clear();
  return TToolAnswer::None;
}

TFigurePreview TFigureTool::Preview() const {
  TFigurePreview p;
  p.kind = kind_;
  p.current = current_;
  if (!vertices_.empty()) {
    p.fixed = vertices_;
  } else if (arcEnds_) {
    p.fixed = {arcFirst_, start_};
  } else {
    p.fixed = {start_};
  }
  return p;
}

void TFigureTool::DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) {
  if (!inProgress_) return;
  const platform::CanvasStateGuard keep(canvas);
  target_.DrawFigurePreview(canvas, view, Preview());
}

}  // namespace edit
