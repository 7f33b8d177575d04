#include "layout/editor/pointer_common.h"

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

void SnapPoint(TEditorContext& ctx, double& x, double& y) {
  TSnapGrid& g = ctx.View.BoardGrid;
  if (!g.Enabled) return;
  x = GridSnap(g, x);
  y = GridSnap(g, y);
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

}  // namespace layout
