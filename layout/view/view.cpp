/*
 * Draws through a copy of a view that is centred on the design's extents, with X negated when
 * Mirror is set. ExportViewCreate has to run first, as the drawing functions use the canvas, scale
 * and origin it stores. Points are flipped here, before the shared View functions turn them into
 * pixels, so callers pass plain board coordinates in both cases.
 */
#include "layout/view/view.h"

#include "common/rounding.h"

namespace layout {

using common::RoundInt;

namespace {

// Mirroring swaps left and right: a rectangle from 2 to 5 reaches the shared view as -2 to -5, its
// first X the larger one.
double EX(const TExportView& e, double x) { return e.Mirror ? -x : x; }
TDPoint EP(const TExportView& e, TDPoint p) { return {EX(e, p.x), p.y}; }

std::vector<TDPoint> Mirrored(const std::vector<TDPoint>& points) {
  std::vector<TDPoint> out(points);
  for (TDPoint& p : out) p.x = -p.x;
  return out;
}

}  // namespace

void ExportViewCreate(TExportView& e, const TView& source, bool mirror, double marginX,
                      double marginY, const TDesignExtents& extents) {
  // The copy draws on the source's canvas, so a pen width set through ExportViewPenWidth is set
  // for the source too.
  e.View = source;
  e.Mirror = mirror;
  e.MinX = extents.MinX - marginX;
  e.MaxX = extents.MaxX + marginX;
  e.MinY = extents.MinY - marginY;
  e.MaxY = extents.MaxY + marginY;
  // Rounded before it is negated, so both origins differ in sign alone: 0 to 100 with margin 5
  // gives 50, or -50 mirrored. An empty board's 10000 to -10000 gives 0.
  const int ox = RoundInt((e.MinX + e.MaxX) / 2.0);
  e.View.OriginX = mirror ? -ox : ox;
  e.View.OriginY = RoundInt((e.MinY + e.MaxY) / 2.0);
}

void ExportViewPenWidth(TExportView& e, double width) {
  e.View.Canvas->pen.width = RoundInt(width);
}

void ExportViewLine(TExportView& e, double x1, double y1, double x2, double y2) {
  ViewLine(e.View, EX(e, x1), y1, EX(e, x2), y2);
}
void ExportViewMoveTo(TExportView& e, double x, double y) { ViewMoveTo(e.View, EX(e, x), y); }
void ExportViewLineTo(TExportView& e, double x, double y) { ViewLineTo(e.View, EX(e, x), y); }
void ExportViewArc3(TExportView& e, TDPoint p1, TDPoint p2, TDPoint p3) {
  ViewArc3(e.View, EP(e, p1), EP(e, p2), EP(e, p3));
}
void ExportViewFrameRect(TExportView& e, double x1, double y1, double x2, double y2) {
  ViewFrameRect(e.View, EX(e, x1), y1, EX(e, x2), y2);
}
void ExportViewRect(TExportView& e, double x1, double y1, double x2, double y2) {
  ViewRect(e.View, EX(e, x1), y1, EX(e, x2), y2);
}
void ExportViewEllipseFrame(TExportView& e, double x1, double y1, double x2, double y2) {
  ViewEllipseFrame(e.View, EX(e, x1), y1, EX(e, x2), y2);
}
void ExportViewEllipse(TExportView& e, double x1, double y1, double x2, double y2) {
  ViewEllipse(e.View, EX(e, x1), y1, EX(e, x2), y2);
}
void ExportViewObround(TExportView& e, double x1, double y1, double x2, double y2) {
  ViewObround(e.View, EX(e, x1), y1, EX(e, x2), y2);
}
void ExportViewPolyline(TExportView& e, const std::vector<TDPoint>& points, int lastIndex) {
  if (e.Mirror)
    ViewPolyline(e.View, Mirrored(points), lastIndex);
  else
    ViewPolyline(e.View, points, lastIndex);
}
void ExportViewPolygon(TExportView& e, const std::vector<TDPoint>& points, int lastIndex) {
  if (e.Mirror)
    ViewPolygon(e.View, Mirrored(points), lastIndex);
  else
    ViewPolygon(e.View, points, lastIndex);
}

}  // namespace layout
