#include <cmath>

#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/board/pads.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_walk.h"
#include "layout/output/origin_marker.h"

namespace layout {

namespace {

void DrawDisc(TExportView& v, double x, double y, double d) {
  ExportViewEllipse(v, x - d / 2, y - d / 2, x + d / 2, y + d / 2);
}

// A copy of the pad grown by grow along both axes, its vertices scaled the same way; the board's
// own pad is never touched.
TContact GrownPad(const TComponent& c, int i, double grow) {
  TContact p = c.pads[static_cast<std::size_t>(i)];
  const double w = p.width, h = p.height;
  p.width = w + grow;
  p.height = h + grow;
  for (TDPoint& v : p.polygon) {
    if (w != 0.0) v.x *= p.width / w;
    if (h != 0.0) v.y *= p.height / h;
  }
  return p;
}

}  // namespace

namespace {

// The preview's side of the walk: black on white, holes in white, pens by each kind's rule.
class PreviewSink final : public TGerberSink {
 public:
  PreviewSink(TExportView& view, const TGerberOptions& o) : view_(view), o_(o) {}

  void Segment(const TDPoint& a, const TDPoint& b, double width, TStroke use) override {
    Pen(width, use);
    ExportViewLine(view_, a.x, a.y, b.x, b.y);
  }
  void Path(const std::vector<TDPoint>& points, double width, TStroke use) override {
    Pen(width, use);
    if (points.size() == 2)
      ExportViewLine(view_, points[0].x, points[0].y, points[1].x, points[1].y);
    else
      ExportViewPolyline(view_, points, static_cast<int>(points.size()) - 1);
  }
  void FrameRect(const TDPoint& a, const TDPoint& b, double width, TStroke use) override {
    Pen(width, use);
    ExportViewFrameRect(view_, a.x, a.y, b.x, b.y);
  }
  void Arc(const TDPoint& a, const TDPoint& b, const TDPoint& c, double width,
           TStroke use) override {
    Pen(width, use);
    ExportViewArc3(view_, a, b, c);
  }
  void EllipseFrame(const TDPoint& a, const TDPoint& b, double width, TStroke use) override {
    Pen(width, use);
    ExportViewEllipseFrame(view_, a.x, a.y, b.x, b.y);
  }
  void FilledRect(const TDPoint& a, const TDPoint& b, double width, TStroke use) override {
    Pen(width, use);
    ExportViewRect(view_, a.x, a.y, b.x, b.y);
  }
  void FilledEllipse(const TDPoint& a, const TDPoint& b, double, double, double width,
                     TStroke use) override {
    Pen(width, use);
    ExportViewEllipse(view_, a.x, a.y, b.x, b.y);
  }
  void Polygon(const std::vector<TDPoint>& points, double width, TStroke use) override {
    Pen(width, use);
    ExportViewPolygon(view_, points, static_cast<int>(points.size()) - 1);
  }
  void Disc(double x, double y, double d, double hole) override {
    Pen(1.0, TStroke::Fill);
    DiscAt(x, y, d);
    if (hole > 0.0) {
      ViewSetColor(view_.View, common::clWhite);
      DiscAt(x, y, hole);
    }
  }
  void Pad(const TComponent& c, int i, double grow, bool hole) override {
    Pen(1.0, TStroke::Fill);
    TContact pad = GrownPad(c, i, grow);
    ExportViewPadShape(pad, view_, c.rotation, PadX(c, i), PadY(c, i), nullptr);
    if (hole) {
      ViewSetColor(view_.View, common::clWhite);
      ExportViewPadHole(pad, view_, PadX(c, i), PadY(c, i));
    }
  }
  void Runs(const std::vector<TRasterRun>& runs) override {
    Pen(1.0, TStroke::Fill);
    const double scale = view_.View.Scale;
    double t = o_.RecognizeStep + 0.01;
    if (t * scale < 1.5 && scale > 0.0) t = 1.5 / scale + 0.01;
    for (const TRasterRun& r : runs)
      ExportViewRect(view_, r.x1 - t / 2, r.y1 - t / 2, r.x2 + t / 2, r.y2 + t / 2);
  }
  void HoleSymbol(const TDrillHole& h, int symbol) override {
    ViewSetColor(view_.View, common::clBlack);
    DrawHoleSymbol(view_, symbol, false, h.x, h.y, o_.SymbolSize, o_.SymbolLineWidth);
  }

 private:
  // Black, and the pen of the kind: a pour's lines half a pixel wider, filled conductor shapes,
  // the board, discs and pads outlined one pixel wide.
  void Pen(double width, TStroke use) {
    ViewSetColor(view_.View, common::clBlack);
    const double scale = view_.View.Scale;
    switch (use) {
      case TStroke::Fill: ExportViewPenWidth(view_, 1.0); break;
      case TStroke::Pour: ExportViewPenWidth(view_, width * scale + 0.5); break;
      default: ExportViewPenWidth(view_, width * scale); break;
    }
  }
  void DiscAt(double x, double y, double d) { DrawDisc(view_, x, y, d); }

  TExportView& view_;
  const TGerberOptions& o_;
};

}  // namespace

TMarkingResult DrawGerberPreview(TGerberExport& g, const Board& board, const TGerberOptions& o,
                                 TExportView& view) {
  PreviewSink sink(view, o);
  const TMarkingResult r = WalkGerberLayers(g, board, o, GerberLayerFlags(g, board, o), sink);
  // The origin mark is drawn with the pen the drawing left: the symbols' line width in
  // drill-mark mode, else the last kind's.
  if (o.CB_Drills) ExportViewPenWidth(view, o.SymbolLineWidth * view.View.Scale);
  DrawOriginMarker(view);
  return r;
}

}  // namespace layout
