#include <cmath>

#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/board/pads.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_vias.h"

namespace layout {

namespace {

void Disc(TExportView& v, double x, double y, double d) {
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

void OriginMarker(TExportView& e) {
  TView& v = e.View;
  ViewSetColor(v, common::RGB(255, 0, 0));
  const double B = e.MaxY, L = e.MinX;
  const double ox = e.Mirror ? L + 2.0 * v.OriginX : L;
  ViewLine(v, ox, B, ox, B - 20);
  ViewLineTo(v, ox - 3, B - 15);
  ViewLine(v, ox, B - 20, ox + 3, B - 15);
  ViewLine(v, ox, B, ox + 20, B);
  ViewLineTo(v, ox + 15, B - 3);
  ViewLine(v, ox + 20, B, ox + 15, B + 3);
}

}  // namespace

TMarkingResult DrawGerberPreview(TGerberExport& g, const Board& board, const TGerberOptions& o,
                                 TExportView& view) {
  TView& v = view.View;
  const double scale = v.Scale;
  const TLayerFlags f = GerberLayerFlags(g, board, o);
  const int last = static_cast<int>(board.BoardLayers.size()) - 1;
  const double R = o.Swell, Q = o.PasteMargin;
  if (o.CB_Drills) {
    ViewSetColor(v, common::clBlack);
    TMarkingResult r = MarkDrillHoles(g, board, o, f, [&](const TDrillHole& h, int symbol) {
      DrawHoleSymbol(view, symbol, false, h.x, h.y, o.SymbolSize, o.SymbolLineWidth);
    });
    ExportViewPenWidth(view, o.SymbolLineWidth * scale);
    OriginMarker(view);
    return r;
  }
  auto black = [&] { ViewSetColor(v, common::clBlack); };
  auto white = [&] { ViewSetColor(v, common::clWhite); };
  black();
  for (const TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (const TNLine& ch : net.chains)
      for (std::size_t k = 1; k < ch.points.size(); ++k) {
        const TTracePoint& a = ch.points[k - 1];
        const TTracePoint& b = ch.points[k];
        if (!f.CopperAt(b.layer)) continue;
        ExportViewPenWidth(view, b.width * scale);
        ExportViewLine(view, a.x, a.y, b.x, b.y);
      }
  }
  ExportViewPenWidth(view, 1);
  if (o.CB_Vias)
    for (const TNet& net : board.BoardNets) {
      if (!net.alive) continue;
      for (const TNLine& ch : net.chains)
        ForEachVia(net, ch, [&](const TViaSite& s) {
          auto touches = [&](int l) { return s.layer1 == l || s.layer2 == l; };
          if (f.CopperAt(s.layer1) || f.CopperAt(s.layer2) || (s.through && f.AnyCopper)) {
            black();
            Disc(view, s.x, s.y, s.diameter);
            if (o.CB_Holes) {
              white();
              Disc(view, s.x, s.y, s.Hole());
            }
          }
          if ((f.TopMask && touches(0)) || (f.BottomMask && touches(last)) ||
              ((f.TopMask || f.BottomMask) && s.through)) {
            black();
            Disc(view, s.x, s.y, s.diameter + 2 * R);
          }
          if ((f.TopPaste && touches(0)) || (f.BottomPaste && touches(last)) ||
              ((f.TopPaste || f.BottomPaste) && s.through)) {
            black();
            Disc(view, s.x, s.y, s.diameter - 2 * Q);
            if (o.CB_Holes) {
              white();
              Disc(view, s.x, s.y, s.Hole());
            }
          }
        });
    }
  for (const TPlane& pl : board.BoardPlanes) {
    if (!pl.alive || !pl.poured || !f.CopperAt(pl.layer)) continue;
    black();
    ExportViewPenWidth(view, pl.lineWidth * scale + 0.5);
    for (const TPlaneLine& l : pl.lines) ExportViewLine(view, l.x1, l.y1, l.x2, l.y2);
    for (const TPoly& p : pl.polygons)
      if (!p.points.empty())
        ExportViewPolyline(view, p.points, static_cast<int>(p.points.size()) - 1);
  }
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    const bool top = !c.bottomSide;
    ExportViewPenWidth(view, o.SilkWidth * scale);
    black();
    if (top ? f.TopMarking : f.BottomMarking)
      for (std::size_t i = 1; i + 1 < c.shapes.size(); ++i) {
        const TComShape& it = c.shapes[i];
        const TDPoint p1 = ComponentItemPoint(c, it.x1, it.y1);
        const TDPoint p2 = ComponentItemPoint(c, it.x2, it.y2);
        switch (it.kind) {
          case common::skLine: ExportViewLine(view, p1.x, p1.y, p2.x, p2.y); break;
          case common::skFrameRect: ExportViewFrameRect(view, p1.x, p1.y, p2.x, p2.y); break;
          case common::skFrameEllipse: ExportViewEllipseFrame(view, p1.x, p1.y, p2.x, p2.y); break;
          case common::skFillRect: ExportViewRect(view, p1.x, p1.y, p2.x, p2.y); break;
          case common::skFillEllipse: ExportViewEllipse(view, p1.x, p1.y, p2.x, p2.y); break;
          case common::skArc3: {
            const TDPoint p3 = ComponentItemPoint(c, it.x3, it.y3);
            ExportViewArc3(view, p1, p2, p3);
            break;
          }
          default: break;
        }
      }
    ExportViewPenWidth(view, 1);
    const int padEnd = static_cast<int>(c.pads.size()) - 1;
    auto live = [&](int i) { return c.pads[static_cast<std::size_t>(i)].number == i; };
    if (f.AnyCopper && o.CB_Pads)
      for (int i = 1; i < padEnd; ++i) {
        if (!live(i)) continue;
        TContact pad = c.pads[static_cast<std::size_t>(i)];
        if (pad.surface && !((f.CopperAt(0) && top) || (f.CopperAt(last) && !top))) continue;
        black();
        ExportViewPadShape(pad, view, c.rotation, PadX(c, i), PadY(c, i), nullptr);
        if (!pad.surface && o.CB_Holes) {
          white();
          ExportViewPadHole(pad, view, PadX(c, i), PadY(c, i));
        }
      }
    black();
    if (f.TopMask || f.BottomMask) {
      if (o.CB_Pads)
        for (int i = 1; i < padEnd; ++i) {
          if (!live(i)) continue;
          TContact pad = GrownPad(c, i, 2 * R);
          if (pad.surface && !((f.TopMask && top) || (f.BottomMask && !top))) continue;
          ExportViewPadShape(pad, view, c.rotation, PadX(c, i), PadY(c, i), nullptr);
        }
      if (o.CB_MtHoles)
        for (int i = 1; i + 1 < static_cast<int>(c.holes.size()); ++i)
          if (c.holes[static_cast<std::size_t>(i)].live)
            Disc(view, MountHoleX(c, i), MountHoleY(c, i),
                 c.holes[static_cast<std::size_t>(i)].holeDiameter);
    }
    if ((f.TopPaste || f.BottomPaste) && o.CB_Pads)
      for (int i = 1; i < padEnd; ++i) {
        if (!live(i)) continue;
        TContact pad = GrownPad(c, i, -2 * Q);
        if (pad.surface && !((f.TopPaste && top) || (f.BottomPaste && !top))) continue;
        black();
        ExportViewPadShape(pad, view, c.rotation, PadX(c, i), PadY(c, i), nullptr);
        if (!pad.surface && o.CB_Holes) {
          white();
          ExportViewPadHole(pad, view, PadX(c, i), PadY(c, i));
        }
      }
  }
  black();
  for (const TPShape& s : board.BoardShapes) {
    if (!s.alive || !GerberShapePicked(s, f)) continue;
    const auto& p = s.points;
    const bool filled = s.type == stFilledRect || s.type == stFilledEllipse || s.type == stPolygon;
    ExportViewPenWidth(view, (s.layerKind == lkConductor && filled) ? 1.0 : s.lineWidth * scale);
    switch (s.type) {
      case stLine:
        if (p.size() >= 2) ExportViewLine(view, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case stArc3:
        if (p.size() >= 3) ExportViewArc3(view, p[0], p[1], p[2]);
        break;
      case stRect:
        if (p.size() >= 2) ExportViewFrameRect(view, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case stFilledRect:
        if (p.size() >= 2) ExportViewRect(view, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case stEllipse:
        if (p.size() >= 2) ExportViewEllipseFrame(view, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case stFilledEllipse:
        if (p.size() >= 2) ExportViewEllipse(view, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case stPolyline:
        if (!p.empty()) ExportViewPolyline(view, p, static_cast<int>(p.size()) - 1);
        break;
      case stPolygon:
        if (!p.empty()) ExportViewPolygon(view, p, static_cast<int>(p.size()) - 1);
        break;
      default: break;
    }
  }
  ExportViewPenWidth(view, o.TableWidth * scale);
  CollectRasterRuns(g, board, o, f, [&](const TDPoint& a, const TDPoint& b) {
    ExportViewFrameRect(view, a.x, a.y, b.x, b.y);
  });
  ExportViewPenWidth(view, 1);
  double t = o.RecognizeStep + 0.01;
  if (t * scale < 1.5 && scale > 0.0) t = 1.5 / scale + 0.01;
  for (const TRasterRun& r : g.RasterRuns)
    ExportViewRect(view, r.x1 - t / 2, r.y1 - t / 2, r.x2 + t / 2, r.y2 + t / 2);
  const auto& outline = board.BoardOutline;
  if (f.Board && outline.present && !outline.vertices.empty())
    ExportViewPolygon(view, outline.vertices, static_cast<int>(outline.vertices.size()) - 1);
  if (f.Border && !outline.vertices.empty()) {
    ExportViewPenWidth(view, o.BorderWidth * scale);
    ExportViewMoveTo(view, outline.vertices[0].x, outline.vertices[0].y);
    for (std::size_t i = 1; i < outline.vertices.size(); ++i)
      ExportViewLineTo(view, outline.vertices[i].x, outline.vertices[i].y);
    ExportViewLineTo(view, outline.vertices[0].x, outline.vertices[0].y);
  }
  OriginMarker(view);
  return {};
}

}  // namespace layout
