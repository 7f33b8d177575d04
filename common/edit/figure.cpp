/*
 * Collects the points of a figure from mouse events and hands them to the target, under rules that
 * say which event closes, ends or drops it. A left press begins the figure and left releases set
 * its further points. start_ is the point the current step runs from, current_ follows the
 * pointer, vertices_ stays empty until a first step is made, and arcEnds_ says that an arc has two
 * of its three points. Finish resets this state and makes the figure; Preview turns it into points
 * for drawing.
 */
#include "common/edit/figure.h"

#include <cmath>

#include "common/geom/arc3.h"

namespace edit {

bool TFigureTool::FarEnough(TDPoint from, TDPoint at) const {
  // One axis is enough. With minStep 5 a step of (6, 0) passes either way, and (5, 0) only when
  // the limit is inclusive.
  const double dx = std::abs(at.x - from.x), dy = std::abs(at.y - from.y);
  if (rules_.minStepInclusive) return dx >= rules_.minStep || dy >= rules_.minStep;
  return dx > rules_.minStep || dy > rules_.minStep;
}

bool TFigureTool::Near(TDPoint from, TDPoint at) const {
  // The Euclidean rule accepts a circle, the other a square. With a distance of 5, an offset of
  // (4, 4) is about 5.66 away: too far for the first, near for the second.
  const double d = rules_.closingDistance;
  if (rules_.closeMeasure == TDistanceRule::Euclidean) return common::Distance(at, from) < d;
  return std::abs(at.x - from.x) < d && std::abs(at.y - from.y) < d;
}

bool TFigureTool::NearFirst(TDPoint at) const {
  return !vertices_.empty() && Near(vertices_.front(), at);
}

TToolAnswer TFigureTool::Press(TMouseButton button, TDPoint at, TModifiers /*keys*/) {
  if (inProgress_ && VertexKind() && !vertices_.empty()) {
    if (button == TMouseButton::Right && rules_.endOnRightPress) {
      // The copy is needed: Finish takes a reference and clears vertices_ before it uses the
      // points, so passing vertices_ itself would hand over an empty list.
      const std::vector<TDPoint> points = vertices_;
      return Finish(points);
    }
    if (button == TMouseButton::Left && rules_.closeOn == TFigureClose::Press && NearFirst(at))
      return Close();
  }
  // Reached when the figure was not ended above, for instance because no step has been made yet.
  if (inProgress_ && button == TMouseButton::Right && rules_.dropOnRightPress) return Cancel();
  // While a figure is in progress a left press adds nothing; its points come from the releases.
  if (button != TMouseButton::Left || inProgress_) return TToolAnswer::None;
  vertices_.clear();
  arcEnds_ = false;
  start_ = current_ = at;
  inProgress_ = true;
  // Its outline shows from the press on.
  host_.OverlayChanged();
  return TToolAnswer::None;
}

TToolAnswer TFigureTool::Move(TDPoint at) {
  if (!inProgress_) return TToolAnswer::None;
  current_ = at;
  host_.OverlayChanged();
  return TToolAnswer::None;
}

TToolAnswer TFigureTool::Finish(const std::vector<TDPoint>& points) {
  // The state is reset before the target is called, so MakeFigure already finds the tool idle.
  // When it makes nothing, the collected points are gone all the same.
  inProgress_ = false;
  arcEnds_ = false;
  vertices_.clear();
  return target_.MakeFigure(kind_, points) ? TToolAnswer::Commit : TToolAnswer::None;
}

TToolAnswer TFigureTool::Close() {
  // The closing point stands for the first vertex: a polyline repeats it, a polygon is closed by
  // its kind.
  std::vector<TDPoint> points = vertices_;
  if (kind_ == TFigureKind::Polyline) points.push_back(vertices_.front());
  return Finish(points);
}

TToolAnswer TFigureTool::VertexReleased(TDPoint at) {
  // Asked before the point is stored, so the closing point does not become a vertex of its own.
  if (!vertices_.empty() && rules_.closeOn == TFigureClose::StepRelease && NearFirst(at))
    return Close();
  // Before the first step there is no first vertex to compare with, so the press point in start_
  // takes its place, and a release near it drops the figure.
  if (vertices_.empty() && rules_.firstStepCloses && rules_.closeOn == TFigureClose::StepRelease &&
      Near(start_, at))
    return Cancel();
  if (vertices_.empty()) {
    // The first step brings in both its ends: a press at A and a release at B give {A, B}, and a
    // later release at C adds only C.
    vertices_ = {start_, at};
  } else {
    vertices_.push_back(at);
  }
  start_ = at;
  return TToolAnswer::None;
}

TToolAnswer TFigureTool::Release(TMouseButton button, TDPoint at) {
  if (!inProgress_) return TToolAnswer::None;
  if (button == TMouseButton::Right) {
    // Where the right press ends figures, its release must not do so again. Without a step made,
    // the right release leaves the figure in progress.
    if (rules_.endOnRightPress || !VertexKind() || vertices_.empty()) return TToolAnswer::None;
    const std::vector<TDPoint> points = vertices_;
    return Finish(points);
  }
  if (button != TMouseButton::Left) return TToolAnswer::None;
  // Tested before the minimum step, so this release closes the figure however near the last vertex
  // is. The StepRelease rule is tested after it, in VertexReleased.
  if (VertexKind() && rules_.closeOn == TFigureClose::Release && NearFirst(at)) return Close();
  // Once an arc has two points, start_ is the second. The rule lets the smallest step to the third
  // point be measured from the first instead.
  const TDPoint from = arcEnds_ && rules_.arcThirdFromFirstEnd ? arcFirst_ : start_;
  if (!FarEnough(from, at)) return TToolAnswer::None;
  if (VertexKind()) return VertexReleased(at);
  if (kind_ != TFigureKind::Arc) return Finish({start_, at});
  if (!arcEnds_) {
    // start_ moves on to the second point, so the first is kept apart. A press at P and releases
    // at Q and R end in {P, Q, R}.
    arcFirst_ = start_;
    start_ = at;
    arcEnds_ = true;
    return TToolAnswer::None;
  }
  return Finish({arcFirst_, start_, at});
}

TToolAnswer TFigureTool::Keep() {
  // Only the steps already made are kept; the one still following the pointer is left out. A
  // figure that has none, or is of another kind, is dropped.
  if (!inProgress_ || !VertexKind() || vertices_.empty()) return Cancel();
  const std::vector<TDPoint> points = vertices_;
  return Finish(points);
}

TGestureKind TFigureTool::Gesture() const {
  if (!inProgress_) return TGestureKind::None;
  return VertexKind() && !vertices_.empty() ? TGestureKind::Vertices : TGestureKind::Entry;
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
  // At least one fixed point results in each case: the vertices so far, an arc's two points, or
  // the press point alone.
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
  if (rules_.picture == TFigurePicture::Target) {
    target_.DrawFigurePreview(canvas, view, Preview());
  } else {
    DrawFigurePicture(canvas, view, rules_.picture, Preview());
  }
}

namespace {

// The arc from p1 through p2 to p3 in pixels; the two chords when the three points lie in a line
// or the circle is too large for the canvas to draw well.
void InvertedArc3(platform::Canvas& canvas, const TViewMapping& view, TDPoint p1, TDPoint p2,
                  TDPoint p3) {
  // The points are turned into pixels first, so that the tests for a straight line and for size
  // judge what is seen on the canvas.
  const TDPoint a{static_cast<double>(view.PixelX(p1.x)), static_cast<double>(view.PixelY(p1.y))};
  const TDPoint b{static_cast<double>(view.PixelX(p2.x)), static_cast<double>(view.PixelY(p2.y))};
  const TDPoint c{static_cast<double>(view.PixelX(p3.x)), static_cast<double>(view.PixelY(p3.y))};
  const double turn = common::Cross(b - a, c - a);
  const TDPoint centre = common::Arc3Centre(a, b, c);
  const double r = common::Distance(centre, a);
  // Written as !(r < 3000.0) so that a radius that is not a number also leads to the chords; r >=
  // 3000.0 would let it through.
  if (turn == 0.0 || !(r < 3000.0)) {
    canvas.MoveTo(static_cast<int>(a.x), static_cast<int>(a.y));
    canvas.LineTo(static_cast<int>(b.x), static_cast<int>(b.y));
    canvas.LineTo(static_cast<int>(c.x), static_cast<int>(c.y));
    return;
  }
  // The canvas turns counter-clockwise as the eye sees it (y down): from the first end when the
  // three points turn that way, else from the last.
  const TDPoint from = turn < 0.0 ? a : c, to = turn < 0.0 ? c : a;
  // For a (0, 0), b (10, 0) and c (10, 10) turn is 100, clockwise to the eye, so the arc is drawn
  // from c through b to a. The centre is (5, 5) and r about 7.07, which gives a box from -2 to 12.
  canvas.Arc(static_cast<int>(std::lround(centre.x - r)), static_cast<int>(std::lround(centre.y - r)),
             static_cast<int>(std::lround(centre.x + r)), static_cast<int>(std::lround(centre.y + r)),
             static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x),
             static_cast<int>(to.y));
}

}  // namespace

void DrawFigurePicture(platform::Canvas& canvas, const TViewMapping& view, TFigurePicture picture,
                       const TFigurePreview& preview, int penWidth) {
  // A Target picture is drawn by the target itself, and front() below needs a point.
  if (picture == TFigurePicture::Target || preview.fixed.empty()) return;
  const platform::CanvasStateGuard keep(canvas);
  canvas.pen.mode = platform::PenMode::Not;
  canvas.pen.width = penWidth;
  auto moveTo = [&](TDPoint p) { canvas.MoveTo(view.PixelX(p.x), view.PixelY(p.y)); };
  auto lineTo = [&](TDPoint p) { canvas.LineTo(view.PixelX(p.x), view.PixelY(p.y)); };
  const std::vector<TDPoint>& fixed = preview.fixed;
  const TDPoint first = fixed.front(), at = preview.current;
  switch (picture) {
    case TFigurePicture::Target: break;
    case TFigurePicture::Line:
      // Only the step in progress is drawn, from the last fixed point to the pointer; earlier
      // vertices do not show.
      moveTo(fixed.back());
      lineTo(at);
      break;
    case TFigurePicture::Frame:
      moveTo(first);
      lineTo({at.x, first.y});
      lineTo(at);
      lineTo({first.x, at.y});
      lineTo(first);
      break;
    case TFigurePicture::Ellipse: {
      const int x1 = view.PixelX(first.x), y1 = view.PixelY(first.y);
      // Equal start and end radials: the whole ellipse.
      canvas.Arc(x1, y1, view.PixelX(at.x), view.PixelY(at.y), x1, y1, x1, y1);
      break;
    }
    case TFigurePicture::Arc:
      // With one fixed point the pointer is still choosing the second, so a plain line shows; with
      // two it is the third point of the arc.
      if (fixed.size() >= 2) {
        InvertedArc3(canvas, view, fixed[0], fixed[1], at);
      } else {
        moveTo(first);
        lineTo(at);
      }
      break;
    case TFigurePicture::Polyline:
    case TFigurePicture::Polygon:
      moveTo(first);
      for (std::size_t i = 1; i < fixed.size(); ++i) lineTo(fixed[i]);
      lineTo(at);
      // With a single fixed point the way back would only retrace the line just drawn.
      if (picture == TFigurePicture::Polygon && fixed.size() >= 2) lineTo(first);
      break;
  }
}

}  // namespace edit
