#include "layout/view/view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/geom/arc3.h"
#include "common/rounding.h"

namespace layout {

using common::RoundInt;

namespace {

// The transform proper, for coordinates that are already mirrored.
double RawX(const TView& v, double x) { return (x - v.OriginX) * v.Scale + v.Width / 2.0; }
double RawY(const TView& v, double y) { return (y - v.OriginY) * v.Scale + v.Height / 2.0; }
int PixX(const TView& v, double x) { return RoundInt(RawX(v, x)); }
int PixY(const TView& v, double y) { return RoundInt(RawY(v, y)); }

double MirrorX(const TView& v, double x) { return v.Mirrored() ? -x : x; }

std::vector<platform::Point> TransformPoints(const TView& v, const std::vector<TDPoint>& points,
                                             int lastIndex) {
  std::vector<platform::Point> out;
  if (lastIndex < 0 || points.empty()) return out;
  const std::size_t n = std::min(points.size(), static_cast<std::size_t>(lastIndex) + 1);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({PixX(v, MirrorX(v, points[i].x)), PixY(v, points[i].y)});
  return out;
}

int Clamp255(int c) { return std::clamp(c, 0, 255); }

}  // namespace

TColor FadedColor(TColor c) {
  auto fade = [](int b) { return 255 - (255 - b) / 6; };
  return common::RGB(fade(common::RedOf(c)), fade(common::GreenOf(c)), fade(common::BlueOf(c)));
}

int ViewPixelX(const TView& v, double x) { return PixX(v, MirrorX(v, x)); }
int ViewPixelY(const TView& v, double y) { return PixY(v, y); }

void ViewInit(TView& v, platform::Canvas* canvas, int width, int height) {
  v.Canvas = canvas;
  v.Width = width;
  v.Height = height;
  v.OriginX = 0;
  v.OriginY = 0;
  v.Scale = 1.0;
}

void ViewCreate(TView& v, platform::Canvas* canvas, int width, int height) {
  ViewInit(v, canvas, width, height);
  ViewClear(v);
}

void ViewClear(TView& v) {
  ViewSetRGB(v, 255, 255, 255);
  v.Canvas->Rectangle(0, 0, v.Width, v.Height);
}

void ViewDone(TView& v) { v.Canvas = nullptr; }

void ViewSetRGB(TView& v, int red, int green, int blue) {
  ViewSetColor(v, common::RGB(Clamp255(red), Clamp255(green), Clamp255(blue)));
}

void ViewSetColor(TView& v, TColor c) {
  v.Canvas->pen.color = c;
  v.Canvas->brush.color = c;
}

void ViewFadeColor(TView& v) {
  const TColor f = FadedColor(v.Canvas->pen.color);
  ViewSetRGB(v, common::RedOf(f), common::GreenOf(f), common::BlueOf(f));
  v.Canvas->font.color = f;
}

void ViewScaledPenWidth(TView& v) { v.Canvas->pen.width = v.Scale > 1.0 ? RoundInt(v.Scale) : 1; }

void ViewMoveTo(TView& v, double x, double y) {
  v.Canvas->MoveTo(ViewPixelX(v, x), ViewPixelY(v, y));
}

void ViewLineTo(TView& v, double x, double y) {
  v.Canvas->LineTo(ViewPixelX(v, x), ViewPixelY(v, y));
}

void ViewLine(TView& v, double x1, double y1, double x2, double y2) {
  ViewMoveTo(v, x1, y1);
  ViewLineTo(v, x2, y2);
}

void ViewLine45(TView& v, int mode, double x1, double y1, double x2, double y2) {
  const int X1 = ViewPixelX(v, x1);
  const int Y1 = ViewPixelY(v, y1);
  int X2 = ViewPixelX(v, x2);
  int Y2 = ViewPixelY(v, y2);
  const int d = std::abs(std::abs(X1 - X2) - std::abs(Y1 - Y2));
  if (d > 0.3) {
    if (mode == 1) {
      const int a = X1 + Y1 - Y2;
      const int b = X1 + Y2 - Y1;
      if (std::abs(X2 - a) < 2)
        X2 = a;
      else if (std::abs(X2 - b) < 2)
        X2 = b;
    } else {
      const int a = Y1 + X1 - X2;
      const int b = Y1 + X2 - X1;
      if (std::abs(Y2 - a) < 2)
        Y2 = a;
      else if (std::abs(Y2 - b) < 2)
        Y2 = b;
    }
  }
  // From the moved end to the fixed start, so the start pixel is the one left out.
  v.Canvas->MoveTo(X2, Y2);
  v.Canvas->LineTo(X1, Y1);
}

void ViewFrameRect(TView& v, double x1, double y1, double x2, double y2) {
  ViewMoveTo(v, x1, y1);
  ViewLineTo(v, x2, y1);
  ViewLineTo(v, x2, y2);
  ViewLineTo(v, x1, y2);
  ViewLineTo(v, x1, y1);
}

void ViewRect(TView& v, double x1, double y1, double x2, double y2) {
  v.Canvas->Rectangle(ViewPixelX(v, x1), ViewPixelY(v, y1), ViewPixelX(v, x2),
                      ViewPixelY(v, y2));
}

void ViewEllipse(TView& v, double x1, double y1, double x2, double y2) {
  v.Canvas->Ellipse(ViewPixelX(v, x1), ViewPixelY(v, y1), ViewPixelX(v, x2), ViewPixelY(v, y2));
}

void ViewEllipseFrame(TView& v, double x1, double y1, double x2, double y2) {
  const int X1 = ViewPixelX(v, x1);
  const int Y1 = ViewPixelY(v, y1);
  v.Canvas->Arc(X1, Y1, ViewPixelX(v, x2), ViewPixelY(v, y2), X1, Y1, X1, Y1);
}

void ViewPolyline(TView& v, const std::vector<TDPoint>& points, int lastIndex) {
  v.Canvas->Polyline(TransformPoints(v, points, lastIndex));
}

void ViewPolygon(TView& v, const std::vector<TDPoint>& points, int lastIndex) {
  v.Canvas->Polygon(TransformPoints(v, points, lastIndex));
}

void ViewObround(TView& v, double x1, double y1, double x2, double y2) {
  const double xmin = std::min(x1, x2);
  const double xmax = std::max(x1, x2);
  const double ymin = std::min(y1, y2);
  const double ymax = std::max(y1, y2);
  const double hx = (xmax - xmin) / 2.0;
  const double hy = (ymax - ymin) / 2.0;
  const double r = std::min(hx, hy);
  ViewEllipse(v, xmin, ymin, xmin + 2.0 * r, ymin + 2.0 * r);
  ViewEllipse(v, xmax - 2.0 * r, ymax - 2.0 * r, xmax, ymax);
  if (hy >= hx)
    ViewRect(v, xmin, ymin + r, xmax, ymax - r);
  else
    ViewRect(v, xmin + r, ymin, xmax - r, ymax);
}

TArc3Geometry Arc3Geometry(double x1, double y1, double x2, double y2, double x3, double y3) {
  TDPoint centre = common::Arc3Centre({x1, y1}, {x2, y2}, {x3, y3});
  common::Arc3PullInCentre(centre, {x1, y1}, {x2, y2}, {x3, y3});
  TArc3Geometry g;
  g.CentreX = centre.x;
  g.CentreY = centre.y;
  g.Radius = std::sqrt((g.CentreX - x1) * (g.CentreX - x1) + (g.CentreY - y1) * (g.CentreY - y1));
  const double a1 = common::Arc3Direction(x2 - x1, y2 - y1);
  const double a3 = common::Arc3Direction(x3 - x1, y3 - y1);
  g.FromThird = std::sin(a3 - a1) > 0.0;
  return g;
}

void ViewArc3(TView& v, double x1, double y1, double x2, double y2, double x3, double y3) {
  x1 = MirrorX(v, x1);
  x2 = MirrorX(v, x2);
  x3 = MirrorX(v, x3);
  const TArc3Geometry g = Arc3Geometry(x1, y1, x2, y2, x3, y3);
  const double cx = g.CentreX, cy = g.CentreY;
  const double r = g.Radius * v.Scale;
  platform::Canvas& c = *v.Canvas;
  if (!(r < 3000.0)) {
    // The canvas cannot draw huge arcs well; at this radius the chords are indistinguishable.
    c.MoveTo(PixX(v, x1), PixY(v, y1));
    c.LineTo(PixX(v, x2), PixY(v, y2));
    c.LineTo(PixX(v, x3), PixY(v, y3));
    return;
  }
  const double ccx = RawX(v, cx);
  const double ccy = RawY(v, cy);
  const int bx1 = RoundInt(ccx - r);
  const int by1 = RoundInt(ccy - r);
  const int bx2 = RoundInt(ccx + r);
  const int by2 = RoundInt(ccy + r);
  const int p1x = PixX(v, x1);
  const int p1y = PixY(v, y1);
  const int p3x = PixX(v, x3);
  const int p3y = PixY(v, y3);
  if (g.FromThird)
    c.Arc(bx1, by1, bx2, by2, p3x, p3y, p1x, p1y);
  else
    c.Arc(bx1, by1, bx2, by2, p1x, p1y, p3x, p3y);
}

void ViewFontAngle(TView& v, int angleDegrees) { v.Canvas->font.escapement = angleDegrees * 10; }

void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size) {
  platform::Canvas& c = *v.Canvas;
  const TViewOptions* o = v.Options;
  const bool rightAngle = angle == 0 || angle == 90 || angle == 180 || angle == 270;
  if (o != nullptr && o->IsPrinting) {
    c.font.size = RoundInt(o->PrintFactorActive ? size * o->PrintFactor : size);
    c.brush.color = common::clWhite;
  } else {
    const int fs = RoundInt(size * v.Scale / 1.2);
    c.font.size = fs < 1 ? 1 : fs;
  }
  const int tw = c.TextWidth(text);
  const int th = c.TextHeight(text);
  if ((o == nullptr || !o->IsPrinting) && rightAngle) {
    const double w = tw / v.Scale;
    const double h = th / v.Scale;
    double cx = x;
    double cy = y;
    switch (angle) {
      case 0: cx = x + w / 2; cy = y + h / 2; break;
      case 90: cx = x + h / 2; cy = y - w / 2; break;
      case 180: cx = x - w / 2; cy = y - h / 2; break;
      default: cx = x - h / 2; cy = y + w / 2; break;
    }
    const bool inside = o != nullptr && !o->PreviewDrawing && o->IsInsideBoard &&
                        o->IsInsideBoard(cx, cy);
    c.brush.color = inside ? common::RGB(240, 240, 240) : common::clWhite;
  }
  const bool oldTransparent = c.transparentBackground;
  c.transparentBackground = true;
  ViewFontAngle(v, angle);
  const int py = PixY(v, y);
  if (!v.Mirrored()) {
    c.TextOut(PixX(v, x), py, text);
  } else if (rightAngle) {
    // The glyphs stay readable; only the text's box is mirrored about the reference point.
    int px = RoundInt(v.Width / 2.0 - (x + v.OriginX) * v.Scale);
    switch (angle) {
      case 0: px -= tw; break;
      case 90: px -= th; break;
      case 180: px += tw; break;
      default: px += th; break;
    }
    c.TextOut(px, py, text);
  }
  ViewFontAngle(v, 0);
  c.transparentBackground = oldTransparent;
}

bool ViewSpanVisibleX(const TView& v, double x, double r) {
  x = MirrorX(v, x);
  return (x - r) * v.Scale <= v.OriginX * v.Scale + v.Width / 2.0 &&
         (x + r) * v.Scale >= v.OriginX * v.Scale - v.Width / 2.0;
}

bool ViewSpanVisibleY(const TView& v, double y, double r) {
  return (y - r) * v.Scale <= v.OriginY * v.Scale + v.Height / 2.0 &&
         (y + r) * v.Scale >= v.OriginY * v.Scale - v.Height / 2.0;
}

// ---- Export views -------------------------------------------------------------------------

namespace {

double EX(const TExportView& e, double x) { return e.Mirror ? -x : x; }

std::vector<TDPoint> Mirrored(const std::vector<TDPoint>& points) {
  std::vector<TDPoint> out(points);
  for (TDPoint& p : out) p.x = -p.x;
  return out;
}

}  // namespace

void ExportViewCreate(TExportView& e, const TView& source, bool mirror, double marginX,
                      double marginY, const TDesignExtents& extents) {
  e.View = source;
  e.Mirror = mirror;
  e.MinX = extents.MinX - marginX;
  e.MaxX = extents.MaxX + marginX;
  e.MinY = extents.MinY - marginY;
  e.MaxY = extents.MaxY + marginY;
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
void ExportViewArc3(TExportView& e, double x1, double y1, double x2, double y2, double x3,
                    double y3) {
  ViewArc3(e.View, EX(e, x1), y1, EX(e, x2), y2, EX(e, x3), y3);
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
