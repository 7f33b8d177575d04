#include "layout/editor/pointer_common.h"

#include "layout/board/components.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/view/grid.h"

namespace layout {

void InvertPen(TView& v, int widthPixels) {
  v.Canvas->pen.mode = platform::PenMode::Not;
  v.Canvas->pen.width = widthPixels;
}

void RestorePen(TView& v) {
  v.Canvas->pen.mode = platform::PenMode::Copy;
  ViewScaledPenWidth(v);
}

int ThinPenWidth(double scale) { return scale < 3.0 ? 1 : 2; }

TTraceEditState EditState(const TEditorContext& ctx) {
  TTraceEditState e;
  e.DefaultTraceWidth = ctx.Settings.DefaultTraceWidth;
  e.CurrentLayer = ctx.Settings.Layers.CurrentLayer;
  return e;
}

void RepaintNow(TEditorContext& ctx, bool clear) {
  ctx.View.Flags.RepaintAllowed = true;
  if (clear) ClearView(ctx.View);
  RedrawAll(ctx.View, ctx.Hooks);
}

void SnapPoint(TEditorContext& ctx, double& x, double& y) {
  TSnapGrid& g = ctx.View.BoardGrid;
  if (!g.Enabled) return;
  x = GridSnap(g, x);
  y = GridSnap(g, y);
}

bool MakeShape(TEditorContext& ctx, int kind, TDPoint p1, TDPoint p2, TDPoint p3, int* slotOut) {
  const int slot = NewShapeSlot(ctx.Model);
  ShapeCreateSettings settings = ctx.Settings.Shapes;
  settings.TypedText = ctx.State.TypedText;
  const ShapeDrawContext drawing{ctx.Settings.Layers, ctx.Model.BoardLayers,
                                 ctx.Model.BoardPictures, ctx.State.Hover.HoverShapeHandle};
  const ShapeCreateResult r =
      CreateShape(ctx.Model, slot, kind, p1, p2, p3, settings, ctx.View.MainView, drawing,
                  [&ctx] { return ctx.Host.ChoosePicture(); });
  if (slotOut != nullptr) *slotOut = slot;
  return r == ShapeCreateResult::Created;
}

void DrawFigureBand(TView& v, int kind, double x1, double y1, double x2, double y2) {
  switch (kind) {
    case 0:
    case 1: ViewLine(v, x1, y1, x2, y2); break;
    case 2:
    case 3:
    case 7: ViewFrameRect(v, x1, y1, x2, y2); break;
    case 4:
    case 5: ViewEllipseFrame(v, x1, y1, x2, y2); break;
    default: break;
  }
}

void DrawEntryFigure(TEditorContext& ctx, bool withRubber) {
  const TEditorState& s = ctx.State;
  const auto& pts = s.EntryChain.points;
  if (pts.empty() || !HasCanvas(ctx)) return;
  TView& v = ctx.View.MainView;
  ViewMoveTo(v, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) ViewLineTo(v, pts[i].x, pts[i].y);
  if (!withRubber) return;
  if (s.ToolKind == 9 && pts.size() >= 2)
    ViewLine(v, pts[0].x, pts[0].y, s.RubberStartX, s.RubberStartY);
  ViewLine(v, pts.back().x, pts.back().y, s.RubberStartX, s.RubberStartY);
}

void DrawEditorBands(TEditorContext& ctx) {
  if (!HasCanvas(ctx)) return;
  const TEditorState& s = ctx.State;
  TView& v = ctx.View.MainView;
  InvertPen(v, 1);
  if (s.ToolState == tsFigure && s.ToolKind < 8) {
    if (s.FigureStep == 1)
      DrawFigureBand(v, s.ToolKind, s.RubberStartX, s.RubberStartY, s.RubberEndX, s.RubberEndY);
    if (s.FigureStep == 2)
      ViewArc3(v, {s.RubberStartX, s.RubberStartY}, {s.RubberEndX, s.RubberEndY},
               {s.ArcEndX, s.ArcEndY});
  }
  v.Canvas->pen.width = ThinPenWidth(v.Scale);
  const auto& pts = s.EntryChain.points;
  if (s.PolygonInProgress && !pts.empty()) {
    DrawTraceChainOutline(s.EntryChain, v);
    if (pts.size() >= 3) DrawRubberFromChainStart(s.EntryChain, v, pts.back().x, pts.back().y);
  }
  if (s.ToolState == tsFigure && s.ToolKind >= 8 && !pts.empty()) DrawEntryFigure(ctx, true);
  RestorePen(v);
}

}  // namespace layout
