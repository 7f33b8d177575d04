/*
 * Draws a component pattern's pads, holes and graphic items, with selection marks on request.
 * DrawPatternPads filters indexes down to live pads and hands them to DrawPads, while
 * DrawPatternPreview walks the whole pattern itself; both end in DrawPadShape and DrawPadHole.
 * Views are passed by value but share one canvas through a pointer, so pen width and colour carry
 * over from one call to the next, and the order of the drawing steps matters.
 */
#include "common/libedit/patterndraw.h"

#include <cmath>

namespace libedit {

using common::IsLivePad;

int SelectionPenWidth(double scale) { return scale > 3.0 ? 2 : 1; }

namespace {

struct Box {
  double x1, y1, x2, y2;
};

// The pad's size as drawn: never under 2 pixels.
Box PadBox(const TContact& pad, double scale) {
  double w = pad.width, h = pad.height;
  // At scale 2 a width of 0.5 would be 1 pixel, so it is raised to 1.0 unit, which is 2 pixels.
  if (w * scale < 2.0) w = 2.0 / scale;
  if (h * scale < 2.0) h = 2.0 / scale;
  if (pad.orientation) std::swap(w, h);
  return {pad.x - w / 2.0, pad.y - h / 2.0, pad.x + w / 2.0, pad.y + h / 2.0};
}

void Handle(TView& v, double x, double y, double half) {
  ViewRect(v, x - half, y - half, x + half, y + half);
}

}  // namespace

void DrawPadShape(TContact& pad, TView v, const PatternDrawOptions& o) {
  // Nothing can be sized at a scale of 0 or below.
  if (!(v.Scale > 0.0)) return;
  const Box b = PadBox(pad, v.Scale);
  switch (pad.shape) {
    case common::psEllipse: ViewEllipse(v, b.x1, b.y1, b.x2, b.y2); break;
    case common::psObround: ViewObround(v, b.x1, b.y1, b.x2, b.y2); break;
    case common::psRectangle: ViewRect(v, b.x1, b.y1, b.x2, b.y2); break;
    case common::psPolygon: {
      // The generated vertices stay in the pad, so later draws reuse them and the pad cannot be
      // const.
      if (pad.polygon.empty() && o.defaultPolygon != nullptr)
        pad.polygon = common::MakeRegularPolygon(*o.defaultPolygon, pad.width, pad.height);
      std::vector<TDPoint> pts;
      for (const TDPoint& p : pad.polygon) {
        const TDPoint d = common::PadVertexOffset(p, pad.orientation);
        pts.push_back({pad.x + d.x, pad.y + d.y});
      }
      // The last argument is the index of the last vertex, -1 when there are none.
      ViewPolygon(v, pts, static_cast<int>(pts.size()) - 1);
      break;
    }
    default: break;
  }
  if (o.selectionMarks && pad.mark) {
    platform::Canvas& c = *v.Canvas;
    // The caller chose the colour for a whole run of pads, so it is put back after the blue frame.
    const TColor previous = c.pen.color;
    c.pen.width = SelectionPenWidth(v.Scale);
    ViewSetColor(v, kSelectionColor);
    ViewFrameRect(v, b.x1 - 0.5, b.y1 - 0.5, b.x2 + 0.5, b.y2 + 0.5);
    c.pen.width = 1;
    ViewSetColor(v, previous);
  }
}

void DrawPadHole(const TContact& pad, TView v) {
  if (pad.surface || !(v.Scale > 0.0)) return;
  const double s = v.Scale;
  double r = pad.hole / 2.0;
  // With width 2, hole 1.8 and scale 5 the ring would be half a pixel, so r drops from 0.9 to 0.8.
  if ((pad.width / 2.0 - r) * s < 1.0) r = pad.width / 2.0 - 1.0 / s;
  // A pad of 2 pixels or less in either direction shows no hole; above that, the reduced radius
  // stays positive.
  if (pad.width * s > 2.0 && pad.height * s > 2.0)
    ViewEllipse(v, pad.x - r, pad.y - r, pad.x + r, pad.y + r);
}

void DrawPads(std::vector<TContact>& pads, const std::vector<std::int32_t>& indexes, TView v,
              bool holes, const PatternDrawOptions& o) {
  auto listed = [&](std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < pads.size() && pads[i].number == i;
  };
  v.Canvas->pen.width = 1;
  for (std::int32_t i : indexes)
    if (listed(i)) DrawPadShape(pads[i], v, o);
  // Holes come after all the shapes, so that an overlapping pad drawn later cannot cover them.
  ViewSetColor(v, common::clWhite);
  if (holes)
    for (std::int32_t i : indexes)
      if (listed(i)) DrawPadHole(pads[i], v);
  ViewScaledPenWidth(v);
}

void DrawPatternPads(TComRecord& pattern, TView v, const std::vector<std::int32_t>& indexes,
                     const PatternDrawOptions& o) {
  std::vector<std::int32_t> live;
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  for (std::int32_t i : indexes)
    if (i >= 0 && IsLivePad(pattern.pads, static_cast<std::size_t>(i))) live.push_back(i);
  DrawPads(pattern.pads, live, v, true, o);
}

void DrawShapeItem(const TComShape& s, TView v, double width, double height,
                   const PatternDrawOptions& o) {
  ViewScaledPenWidth(v);
  ViewSetColor(v, kShapeColor);
  // Coordinates are fractions of the body: 0.5 with a width of 20 lands at 10.
  const double x1 = s.x1 * width, y1 = s.y1 * height;
  const double x2 = s.x2 * width, y2 = s.y2 * height;
  const double x3 = s.x3 * width, y3 = s.y3 * height;
  switch (s.kind) {
    case common::skLine: ViewLine(v, x1, y1, x2, y2); break;
    case common::skFrameRect: ViewFrameRect(v, x1, y1, x2, y2); break;
    case common::skFrameEllipse: ViewEllipseFrame(v, x1, y1, x2, y2); break;
    case common::skFillRect: ViewRect(v, x1, y1, x2, y2); break;
    case common::skFillEllipse: ViewEllipse(v, x1, y1, x2, y2); break;
    case common::skArc3: ViewArc3(v, {x1, y1}, {x2, y2}, {x3, y3}); break;
    // An unknown kind leaves here and gets no handles either.
    default: return;
  }
  if (!(o.selectionMarks && s.selected && o.shapeHandles)) return;
  platform::Canvas& c = *v.Canvas;
  const int width0 = c.pen.width;
  const TColor colour = c.pen.color;
  c.pen.width = 2;
  ViewSetColor(v, kSelectionColor);
  // Half a handle's side in world units: a main scale of 4 gives 0.5 + 0.5 = 1. The test avoids
  // dividing by zero.
  const double half = (o.mainScale > 0.0 ? 2.0 / o.mainScale : 0.0) + 0.5;
  Handle(v, x1, y1, half);
  Handle(v, x2, y2, half);
  if (s.kind == common::skArc3) Handle(v, x3, y3, half);
  // This relies on the enum order: the kinds from skFrameRect to skFillEllipse are spanned by two
  // opposite corners, and get handles on the other two as well.
  if (s.kind >= common::skFrameRect && s.kind <= common::skFillEllipse) {
    Handle(v, x2, y1, half);
    Handle(v, x1, y2, half);
  }
  c.pen.width = width0;
  ViewSetColor(v, colour);
}

void DrawPatternPreview(TComRecord& p, TView v, const PatternDrawOptions& o) {
  platform::Canvas& c = *v.Canvas;
  const platform::CanvasStateGuard keep(c);
  c.pen.width = 1;
  if (p.padShape < common::psPolygon)
    p.padPolygon.clear();
  else if (p.padShape == common::psPolygon && p.padPolygon.empty() && o.defaultPolygon != nullptr)
    p.padPolygon = common::MakeRegularPolygon(*o.defaultPolygon, p.padWidth, p.padHeight);
  ViewSetColor(v, common::clBlack);
  // The first and last entries are skipped, here and in the loops below. Writing i + 1 < size()
  // instead of i < size() - 1 keeps an empty vector from wrapping around.
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (IsLivePad(p.pads, i)) DrawPadShape(p.pads[i], v, o);
  ViewSetColor(v, common::clWhite);
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (IsLivePad(p.pads, i)) DrawPadHole(p.pads[i], v);
  c.pen.width = 1;
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    const common::TComHole& h = p.holes[i];
    if (!h.live) continue;
    const double ro = h.outerDiameter / 2.0, ri = h.holeDiameter / 2.0;
    ViewSetColor(v, kHoleColor);
    ViewEllipse(v, h.x - ro, h.y - ro, h.x + ro, h.y + ro);
    // Pen and brush are set apart here to give the inner circle a black outline and a white
    // filling; the cross follows, so it lies over both circles.
    c.pen.color = common::clBlack;
    c.brush.color = common::clWhite;
    ViewEllipse(v, h.x - ri, h.y - ri, h.x + ri, h.y + ri);
    c.pen.color = kCrossColor;
    ViewLine(v, h.x - ro, h.y, h.x + ro, h.y);
    ViewLine(v, h.x, h.y - ro, h.x, h.y + ro);
    if (o.selectionMarks && h.selected) {
      c.pen.width = SelectionPenWidth(v.Scale);
      c.pen.color = kSelectionColor;
      ViewFrameRect(v, h.x - ro, h.y - ro, h.x + ro, h.y + ro);
      // Back to one pixel for the next hole's circles and cross.
      c.pen.width = 1;
    }
  }
  ViewScaledPenWidth(v);
  ViewSetColor(v, kShapeColor);
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i)
    DrawShapeItem(p.shapes[i], v, p.bodyWidth, p.bodyHeight, o);
}

}  // namespace libedit
