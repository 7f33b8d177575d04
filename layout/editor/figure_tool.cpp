#include "layout/editor/figure_tool.h"

#include <cstddef>

#include "layout/board/records.h"
#include "layout/editor/chosen_tools.h"
#include "layout/editor/pointer_common.h"
#include "layout/view/view.h"

namespace layout {
namespace {

edit::TFigureRules BoardFigureRules() {
  edit::TFigureRules r;
  // A figure, and each vertex of a polyline, needs a step longer than one unit in X or Y; the
  // arc's third point a step from its second end.
  r.minStep = 1.0;
  r.minStepInclusive = false;
  r.arcThirdFromFirstEnd = false;
  // Any left release nearer than three units in X and in Y to the first vertex closes a polyline
  // or polygon, however near its last vertex too; a right press ends it of its vertices.
  r.closingDistance = 3.0;
  r.closeOn = edit::TFigureClose::Release;
  r.closeMeasure = edit::TDistanceRule::PerAxis;
  r.endOnRightPress = true;
  // The board's band routines draw it, as a repaint puts it back.
  r.picture = edit::TFigurePicture::Target;
  return r;
}

}  // namespace

edit::TFigureKind BoardFigureKind(std::int32_t shapeKind) {
  using K = edit::TFigureKind;
  switch (shapeKind) {
    case stArc3: return K::Arc;
    case stRect: return K::Rect;
    case stFilledRect: return K::FillRect;
    case stEllipse: return K::Ellipse;
    case stFilledEllipse: return K::FillEllipse;
    case stPicture: return K::Image;
    case stPolyline: return K::Polyline;
    case stPolygon: return K::Polygon;
    default: return K::Line;
  }
}

TBoardFigureTool::TBoardFigureTool(TBoardToolHost& e, std::int32_t kind, TDPoint from)
    : edit::TFigureTool(e, *this, BoardFigureKind(kind), BoardFigureRules()), e_(e), kind_(kind) {
  edit::TFigureTool::Press(TMouseButton::Left, from, {});
}

bool TBoardFigureTool::VertexEntry() const { return kind_ == stPolyline || kind_ == stPolygon; }

void TBoardFigureTool::Follow(TDPoint at) { edit::TFigureTool::Move(at); }

TToolAnswer TBoardFigureTool::Ended(TToolAnswer answer) {
  e_.Repaint();
  return answer == TToolAnswer::Commit ? TToolAnswer::CommitEnd : TToolAnswer::End;
}

TToolAnswer TBoardFigureTool::Press(TMouseButton button, TDPoint at, edit::TModifiers keys) {
  const TEditorContext& ctx = e_.Context();
  // The right press of a connection's line (or in the mirror view) is the chosen tool's.
  if (button != TMouseButton::Right || !VertexEntry() || PinDragOn(ctx) ||
      ctx.View.MainView.Mirrored())
    return TToolAnswer::Pass;
  const TToolAnswer answer = edit::TFigureTool::Press(button, at, keys);
  return Busy() ? answer : Ended(answer);
}

TToolAnswer TBoardFigureTool::Move(TDPoint /*at*/) {
  // The chosen figure tool's move draws the free end along (FigureFollows); another tool's
  // leaves it where it is.
  return TToolAnswer::Pass;
}

TToolAnswer TBoardFigureTool::Release(TMouseButton button, TDPoint at) {
  // The chosen tool's steps of the release (its menus) follow the figure's; one that fails drops
  // the figure with every entry.
  const TEditorContext& ctx = e_.Context();
  const TButtonSteps* chosen = e_.Chosen();
  if (button != TMouseButton::Left || chosen == nullptr || !chosen->DrawsFigures())
    return TToolAnswer::Pass;
  // A connection's line drawn from a pad since the figure began: the figure waits, and the line
  // is not ended by this release either.
  if (PinDragOn(ctx)) return TToolAnswer::None;
  SnapPoint(e_.Context(), at.x, at.y);
  const bool chord = !ArcThirdPoint();
  // The arc's third point starts where its chord ends.
  if (!VertexEntry()) edit::TFigureTool::Move(at);
  const std::size_t fixed = Preview().fixed.size();
  const TToolAnswer answer = edit::TFigureTool::Release(button, at);
  if (!Busy())
    return Ended(answer) == TToolAnswer::CommitEnd ? TToolAnswer::CommitEndPass
                                                   : TToolAnswer::EndPass;
  // The chord's band goes at once; the arc through the pointer is drawn instead.
  if (chord && ArcThirdPoint()) e_.RepaintNow();
  // A new vertex: the rubber line starts from it.
  if (VertexEntry() && Preview().fixed.size() != fixed) edit::TFigureTool::Move(at);
  return TToolAnswer::Pass;
}

TToolAnswer TBoardFigureTool::Cancel() {
  edit::TFigureTool::Cancel();
  return TToolAnswer::End;
}

TToolAnswer TBoardFigureTool::Keep() { return Ended(edit::TFigureTool::Keep()); }

edit::TOutcome TBoardFigureTool::Meets(edit::TInterruption way, edit::TOutcome rule) const {
  return way == edit::TInterruption::RightPress && VertexEntry() &&
                 Gesture() == edit::TGestureKind::Entry
             ? edit::TOutcome::GoesOn
             : rule;
}

bool TBoardFigureTool::MakeFigure(edit::TFigureKind /*kind*/, const std::vector<TDPoint>& points) {
  TEditorContext& ctx = e_.Context();
  if (VertexEntry()) {
    int slot = -1;
    const bool made = MakeShape(ctx, kind_, points.front(), points.back(), {0, 0}, &slot);
    if (made) ctx.Model.BoardShapes[static_cast<std::size_t>(slot)].points = points;
    return made;
  }
  const TDPoint third = points.size() > 2 ? points[2] : TDPoint{0, 0};
  const bool made = MakeShape(ctx, kind_, points[0], points[1], third);
  // The arc is shown made at once; the other figures with the next repaint.
  if (made && points.size() > 2) e_.RepaintNow();
  return made;
}

void TBoardFigureTool::DrawFigurePreview(platform::Canvas& /*canvas*/,
                                         const edit::TViewMapping& /*view*/,
                                         const edit::TFigurePreview& preview) {
  TEditorContext& ctx = e_.Context();
  if (!HasCanvas(ctx) || preview.fixed.empty()) return;
  TView& v = ctx.View.MainView;
  const std::vector<TDPoint>& fixed = preview.fixed;
  const TDPoint first = fixed.front(), at = preview.current;
  if (VertexEntry()) {
    // The vertices, the rubber line from the last to the pointer and, for the polygon, the
    // closing line from the pointer to the first.
    InvertPen(v, ThinPenWidth(v.Scale));
    ViewMoveTo(v, first.x, first.y);
    for (std::size_t i = 1; i < fixed.size(); ++i) ViewLineTo(v, fixed[i].x, fixed[i].y);
    if (kind_ == stPolygon && fixed.size() >= 2) ViewLine(v, first.x, first.y, at.x, at.y);
    ViewLine(v, fixed.back().x, fixed.back().y, at.x, at.y);
  } else {
    InvertPen(v, 1);
    if (fixed.size() >= 2)
      ViewArc3(v, first, fixed[1], at);
    else
      DrawFigureBand(v, kind_, first.x, first.y, at.x, at.y);
  }
  RestorePen(v);
}

}  // namespace layout
