/*
 * Paints pads, drill holes and whole patterns onto a view. PadShape and PadHole hold the geometry
 * once as templates, and the public functions wrap the target view in a Screen or Export adapter
 * that supplies the scale and the primitives. Neither template sets colours, so the caller chooses
 * pen and brush before each pass. The pattern preview does this layer by layer, later layers
 * covering earlier ones, while the placement ghost uses outlines only and an inverting pen.
 */
#include "layout/board/pads.h"

#include <cmath>
#include <vector>

#include "common/color.h"
#include "common/rounding.h"

namespace layout {
namespace {

using common::TComRecord;
using common::TContact;
using common::TDPoint;

constexpr TColor kMarkGreen = common::RGB(0, 150, 0);

// The drawers of the screen and of the export views differ only in their primitives.
struct Screen {
  // A reference, so passing the adapter by value still draws on the caller's view.
  TView& v;
  double Scale() const { return v.Scale; }
  void Ellipse(double x1, double y1, double x2, double y2) { ViewEllipse(v, x1, y1, x2, y2); }
  void Obround(double x1, double y1, double x2, double y2) { ViewObround(v, x1, y1, x2, y2); }
  void Rect(double x1, double y1, double x2, double y2) { ViewRect(v, x1, y1, x2, y2); }
  void Polygon(const std::vector<TDPoint>& pts) {
    // The primitive gets the index of the last point, not the count: four corners pass 3.
    ViewPolygon(v, pts, static_cast<int>(pts.size()) - 1);
  }
};

struct Export {
  TExportView& e;
  double Scale() const { return e.View.Scale; }
  void Ellipse(double x1, double y1, double x2, double y2) { ExportViewEllipse(e, x1, y1, x2, y2); }
  void Obround(double x1, double y1, double x2, double y2) { ExportViewObround(e, x1, y1, x2, y2); }
  void Rect(double x1, double y1, double x2, double y2) { ExportViewRect(e, x1, y1, x2, y2); }
  void Polygon(const std::vector<TDPoint>& pts) {
    ExportViewPolygon(e, pts, static_cast<int>(pts.size()) - 1);
  }
};

// Every pad at least two pixels wide and high.
double Visible(double size, double scale) { return size * scale < 2.0 ? 2.0 / scale : size; }

template <class Drawer>
void PadShape(TContact& pad, Drawer d, int rotation, double x, double y, TPolygonSource polygon) {
  // At scale 0.1 a pad 10 units wide would cover one pixel, so it is drawn 20 units wide.
  const double w = Visible(pad.width, d.Scale());
  const double h = Visible(pad.height, d.Scale());
  const bool turned = common::IsPadTurned(pad, rotation);
  // A turned pad swaps its half extents: 60 x 20 gives hx = 10 and hy = 30.
  const double hx = (turned ? h : w) / 2.0;
  const double hy = (turned ? w : h) / 2.0;
  switch (pad.shape) {
    case common::psEllipse:
      d.Ellipse(x - hx, y - hy, x + hx, y + hy);
      break;
    case common::psObround:
      d.Obround(x - hx, y - hy, x + hx, y + hy);
      break;
    case common::psRectangle:
      d.Rect(x - hx, y - hy, x + hx, y + hy);
      break;
    case common::psPolygon: {
      if (pad.polygon.empty()) {
        if (polygon == nullptr) return;
        // Stored in the pad itself, which is why pad is not const: later draws reuse these
        // vertices. They are built from the pad's real size, so the widened w and h play no part
        // for polygons.
        pad.polygon = common::MakeRegularPolygon(*polygon, pad.width, pad.height);
      }
      if (pad.polygon.empty()) return;  // a count of 0
      std::vector<TDPoint> pts;
      pts.reserve(pad.polygon.size());
      for (const TDPoint& vtx : pad.polygon) {
        // The rotation goes in with each vertex here, since the swap of hx and hy does not reach
        // polygon points.
        const TDPoint o = common::PadVertexOffset(vtx, pad, rotation);
        pts.push_back({x + o.x, y + o.y});
      }
      d.Polygon(pts);
      break;
    }
    default:
      break;
  }
}

template <class Drawer>
void PadHole(const TContact& pad, Drawer d, double x, double y) {
  if (pad.surface) return;
  const double scale = d.Scale();
  // With a width of 60, a hole of 58 and scale 0.5, the copper rim is half a pixel, so the radius
  // drops from 29 to 28.
  double r = pad.hole / 2.0;
  // Keep at least one pixel of copper around the hole across the pad's width.
  if ((pad.width / 2.0 - r) * scale < 1.0) r = pad.width / 2.0 - 1.0 / scale;
  // A width above two pixels also keeps the reduced radius positive, as width / 2 is then more
  // than 1 / scale.
  if (pad.width * scale > 2.0 && pad.height * scale > 2.0) d.Ellipse(x - r, y - r, x + r, y + r);
}

void SetPenAndBrush(TView& v, TColor c) {
  ViewSetColor(v, c);
  v.Canvas->brush.style = platform::BrushStyle::Solid;
}

// Graphic items of kinds 1..6, points scaled by the body size and offset by (x, y).
void DrawItems(const TComRecord& p, TView& v, double x, double y) {
  // The first and last entries are not drawn: five entries give items 1 to 3. Writing i + 1 <
  // size() instead of i < size() - 1 keeps an empty list from wrapping around to a huge bound.
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    const common::TComShape& s = p.shapes[i];
    // Item coordinates are fractions of the body: x1 = -0.5 with a body width of 200 and x = 1000
    // lands at 900.
    const double x1 = x + s.x1 * p.bodyWidth, y1 = y + s.y1 * p.bodyHeight;
    const double x2 = x + s.x2 * p.bodyWidth, y2 = y + s.y2 * p.bodyHeight;
    switch (s.kind) {
      case common::skLine: ViewLine(v, x1, y1, x2, y2); break;
      case common::skFrameRect: ViewFrameRect(v, x1, y1, x2, y2); break;
      case common::skFrameEllipse: ViewEllipseFrame(v, x1, y1, x2, y2); break;
      case common::skFillRect: ViewRect(v, x1, y1, x2, y2); break;
      case common::skFillEllipse: ViewEllipse(v, x1, y1, x2, y2); break;
      case common::skArc3:
        ViewArc3(v, {x1, y1}, {x2, y2}, {x + s.x3 * p.bodyWidth, y + s.y3 * p.bodyHeight});
        break;
      default: break;
    }
  }
}

}  // namespace

void DrawPadShape(TContact& pad, TView& view, int rotation, double x, double y,
                  TPolygonSource polygon) {
  PadShape(pad, Screen{view}, rotation, x, y, polygon);
}

void DrawPadHole(const TContact& pad, TView& view, double x, double y) {
  PadHole(pad, Screen{view}, x, y);
}

void ExportViewPadShape(TContact& pad, TExportView& view, int rotation, double x, double y,
                        TPolygonSource polygon) {
  PadShape(pad, Export{view}, rotation, x, y, polygon);
}

void ExportViewPadHole(const TContact& pad, TExportView& view, double x, double y) {
  PadHole(pad, Export{view}, x, y);
}

void DrawPatternPreview(TComRecord& p, TView& view, TPolygonSource polygon) {
  platform::Canvas& c = *view.Canvas;
  c.pen.width = 1;
  if (p.padShape == common::psPolygon) {
    if (p.padPolygon.empty() && polygon != nullptr)
      p.padPolygon = common::MakeRegularPolygon(*polygon, p.padWidth, p.padHeight);
  } else if (p.padShape < common::psPolygon) {
    // Only shapes ordered before psPolygon lose the vertices; a larger shape value leaves them
    // untouched.
    p.padPolygon.clear();
  }

  // All copper is painted before any hole, so a pad overlapping its neighbour cannot cover the
  // neighbour's hole.
  SetPenAndBrush(view, common::clBlack);
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (common::IsLivePad(p.pads, i)) DrawPadShape(p.pads[i], view, 0, p.pads[i].x, p.pads[i].y, polygon);
  SetPenAndBrush(view, common::clWhite);
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (common::IsLivePad(p.pads, i)) DrawPadHole(p.pads[i], view, p.pads[i].x, p.pads[i].y);

  c.pen.width = 1;
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    const common::TComHole& h = p.holes[i];
    if (!h.live) continue;
    const double ro = h.outerDiameter / 2.0;
    const double ri = h.holeDiameter / 2.0;
    SetPenAndBrush(view, common::clSilver);
    ViewEllipse(view, h.x - ro, h.y - ro, h.x + ro, h.y + ro);
    // Pen and brush differ from here on, which gives the white hole a black rim inside the silver
    // disc.
    c.pen.color = common::clBlack;
    c.brush.color = common::clWhite;
    ViewEllipse(view, h.x - ri, h.y - ri, h.x + ri, h.y + ri);
    c.pen.color = common::clGray;
    // The cross comes last and spans the outer diameter, so it shows over both discs.
    ViewLine(view, h.x - ro, h.y, h.x + ro, h.y);
    ViewLine(view, h.x, h.y - ro, h.x, h.y + ro);
  }

  ViewScaledPenWidth(view);
  SetPenAndBrush(view, kMarkGreen);
  DrawItems(p, view, 0.0, 0.0);
}

void DrawPatternGhost(const TComRecord& p, TView& view, double x, double y, TSnapGrid& grid,
                      double markLineWidth) {
  platform::Canvas& c = *view.Canvas;
  // Inverting twice restores the pixels, so the erasing call needs the same position, scale and
  // grid state as the first.
  c.pen.mode = platform::PenMode::Not;
  if (grid.Enabled) {
    for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
      if (!common::IsLivePad(p.pads, i)) continue;
      const double px = x + p.pads[i].x;
      const double py = y + p.pads[i].y;
      // Shifts the whole pattern by the pad's snapping error: with x = 103 and a pad at 10, px is
      // 113; if that snaps to 110, x becomes 100. The loop stops after this pad, and the others
      // keep their offsets from it.
      x += GridSnap(grid, px) - px;
      y += GridSnap(grid, py) - py;
      break;
    }
  }
  c.pen.width = 1;
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (!common::IsLivePad(p.pads, i)) continue;
    const TContact& pad = p.pads[i];
    const double hx = (pad.orientation ? pad.height : pad.width) / 2.0;
    const double hy = (pad.orientation ? pad.width : pad.height) / 2.0;
    const double cx = x + pad.x;
    const double cy = y + pad.y;
    // An obround of 50 x 50 is a circle and gets an ellipse frame, while one of 50 x 80 gets its
    // bounding rectangle, as polygon pads do.
    const bool round = pad.shape == common::psEllipse ||
                       (pad.shape == common::psObround && std::fabs(pad.height - pad.width) < 0.01);
    if (round)
      ViewEllipseFrame(view, cx - hx, cy - hy, cx + hx, cy + hy);
    else
      ViewFrameRect(view, cx - hx, cy - hy, cx + hx, cy + hy);
  }
  // The pen takes pixels, so the world width is scaled: 8 units at scale 0.5 give 4.
  c.pen.width = common::RoundInt(markLineWidth * view.Scale);
  DrawItems(p, view, x, y);
  // Without this, whatever is drawn next on the canvas would be inverted too.
  c.pen.mode = platform::PenMode::Copy;
}

}  // namespace layout
