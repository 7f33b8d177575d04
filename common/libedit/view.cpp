/*
 * Maps world coordinates to canvas pixels and draws lines, shapes and text through one view that
 * holds origin, scale, pixel centre and a canvas pointer. ViewCreate has to run first, since the
 * drawing calls go through that pointer. Shapes convert their corners with ViewX and ViewY, then
 * call the canvas. Pen, brush and font are shared canvas state that calls leave changed, so set
 * the colour and pen width before drawing.
 */
#include "common/libedit/view.h"

#include <algorithm>
#include <cmath>

#include "common/geom/arc3.h"
#include "common/rounding.h"

namespace libedit {

using common::RoundInt;

// Rounding comes before the centre is added, so moving the centre shifts every pixel equally. With
// origin 0, scale 2 and centre 50, x = 10.3 gives 20.6, then 21, then 71.
int ViewX(const TView& v, double x) { return RoundInt((x - v.originX) * v.scale) + v.centreX; }
int ViewY(const TView& v, double y) { return RoundInt((y - v.originY) * v.scale) + v.centreY; }

// Keeps only the address of the canvas, which must therefore outlive the view. Clearing comes last
// because it draws through that pointer; with centreX of 100 or less the canvas keeps its content.
void ViewCreate(TView& v, platform::Canvas& canvas, int centreX, int centreY) {
  v.canvas = &canvas;
  v.scale = 1.0;
  v.centreX = centreX;
  v.centreY = centreY;
  v.originX = 0.0;
  v.originY = 0.0;
  if (centreX > 100) ViewClear(v);
}

// Out-of-range channels are clamped rather than wrapped: 300 becomes 255 and -5 becomes 0.
void ViewSetRGB(TView& v, int red, int green, int blue) {
  ViewSetColor(v, common::RGB(std::clamp(red, 0, 255), std::clamp(green, 0, 255),
                              std::clamp(blue, 0, 255)));
}

void ViewSetColor(TView& v, TColor color) {
  v.canvas->pen.color = color;
  v.canvas->brush.color = color;
}

// Pen and brush are both white so that the rectangle's border vanishes too. They stay white
// afterwards, so choose a colour before drawing on.
void ViewClear(TView& v) {
  platform::Canvas& c = *v.canvas;
  ViewSetColor(v, common::clWhite);
  c.Rectangle(0, 0, c.Width(), c.Height());
}

int ScaledPenWidth(double scale) { return scale > 1.0 ? RoundInt(scale) : 1; }

void ViewScaledPenWidth(TView& v) { v.canvas->pen.width = ScaledPenWidth(v.scale); }

// Above scale 2 the quotient exceeds 0.66 and so rounds to at least 1; scale 6 gives 2.
void ViewThinPenWidth(TView& v) {
  v.canvas->pen.width = v.scale > 2.0 ? RoundInt(v.scale / 3.0) : 1;
}

void ViewMoveTo(TView& v, double x, double y) { v.canvas->MoveTo(ViewX(v, x), ViewY(v, y)); }
void ViewLineTo(TView& v, double x, double y) { v.canvas->LineTo(ViewX(v, x), ViewY(v, y)); }

void ViewLine(TView& v, double x1, double y1, double x2, double y2) {
  ViewMoveTo(v, x1, y1);
  ViewLineTo(v, x2, y2);
}

// Drawn as four joined lines, so the brush does not fill the inside as it does in ViewRect.
void ViewFrameRect(TView& v, double x1, double y1, double x2, double y2) {
  ViewMoveTo(v, x1, y1);
  ViewLineTo(v, x2, y1);
  ViewLineTo(v, x2, y2);
  ViewLineTo(v, x1, y2);
  ViewLineTo(v, x1, y1);
}

void ViewRect(TView& v, double x1, double y1, double x2, double y2) {
  v.canvas->Rectangle(ViewX(v, x1), ViewY(v, y1), ViewX(v, x2), ViewY(v, y2));
}

// The arc's start and end are the same point, the first corner, so it runs round the whole ellipse
// without a fill.
void ViewEllipseFrame(TView& v, double x1, double y1, double x2, double y2) {
  const int a = ViewX(v, x1), b = ViewY(v, y1);
  v.canvas->Arc(a, b, ViewX(v, x2), ViewY(v, y2), a, b, a, b);
}

void ViewEllipse(TView& v, double x1, double y1, double x2, double y2) {
  v.canvas->Ellipse(ViewX(v, x1), ViewY(v, y1), ViewX(v, x2), ViewY(v, y2));
}

void ViewArc3(TView& v, double x1, double y1, double x2, double y2, double x3, double y3) {
  const TDPoint m = common::Arc3Centre({x1, y1}, {x2, y2}, {x3, y3});
  const double r = std::hypot(m.x - x1, m.y - y1);
  // Written as a negated "less than" so that a radius that is not a number also takes the
  // straight-line path.
  if (!(r < 3000.0)) {
    // Nearly collinear: the centre is far away and the chords are what the user sees.
    ViewLine(v, x1, y1, x2, y2);
    ViewLineTo(v, x3, y3);
    return;
  }
  // Directions of the chords from P1 to P2 and from P1 to P3. The sine of their difference gives
  // the turning sense and is unaffected by a full-turn wrap; swapping the arc's two ends then
  // reverses its course.
  const double a2 = common::Arc3Direction(x2 - x1, y2 - y1);
  const double a3 = common::Arc3Direction(x3 - x1, y3 - y1);
  const int bx1 = ViewX(v, m.x - r), by1 = ViewY(v, m.y - r);
  const int bx2 = ViewX(v, m.x + r), by2 = ViewY(v, m.y + r);
  const int p1x = ViewX(v, x1), p1y = ViewY(v, y1);
  const int p3x = ViewX(v, x3), p3y = ViewY(v, y3);
  // The canvas runs counter-clockwise on screen; P2 decides which way round the arc goes.
  if (std::sin(a3 - a2) > 0.0)
    v.canvas->Arc(bx1, by1, bx2, by2, p3x, p3y, p1x, p1y);
  else
    v.canvas->Arc(bx1, by1, bx2, by2, p1x, p1y, p3x, p3y);
}

namespace {
// `lastIndex` is inclusive and is cut to the last point: with 4 points, 10 yields all 4. The size
// is made signed before subtracting, so an empty vector gives -1 + 1 = 0 points, as does a
// `lastIndex` of -1.
std::vector<platform::Point> ToPixels(const TView& v, const std::vector<TDPoint>& points,
                                      int lastIndex) {
  std::vector<platform::Point> px;
  const int n = std::min<long long>(lastIndex, static_cast<long long>(points.size()) - 1) + 1;
  for (int i = 0; i < n; ++i) px.push_back({ViewX(v, points[i].x), ViewY(v, points[i].y)});
  return px;
}
}  // namespace

void ViewPolyline(TView& v, const std::vector<TDPoint>& points, int lastIndex) {
  const auto px = ToPixels(v, points, lastIndex);
  if (!px.empty()) v.canvas->Polyline(px);
}

void ViewPolygon(TView& v, const std::vector<TDPoint>& points, int lastIndex) {
  const auto px = ToPixels(v, points, lastIndex);
  if (!px.empty()) v.canvas->Polygon(px);
}

void ViewArrow(TView& v, double tailX, double tailY, double tipX, double tipY, double size) {
  double len = std::hypot(tailX - tipX, tailY - tipY);
  // A tail on the tip has no direction: the head collapses onto the tip instead of dividing by 0.
  if (!(len > 0.0)) len = 0.1;
  // The head's base lies `size` back from the tip, and its corners half of `size` to either side.
  // Tail (0,0), tip (10,0) and size 4 give base (6,0), k = 0.2 and corners (6,2) and (6,-2).
  const double bx = tipX + (tailX - tipX) * size / len;
  const double by = tipY + (tailY - tipY) * size / len;
  const double k = size / (2.0 * len);
  const double nx = k * (tailY - tipY);
  const double ny = k * (tipX - tailX);
  ViewLine(v, tailX, tailY, bx, by);
  // The head is outlined one pixel wide to keep its point sharp; afterwards the width is set from
  // the scale, not to what the caller had.
  v.canvas->pen.width = 1;
  ViewPolygon(v, {{tipX, tipY}, {bx + nx, by + ny}, {bx - nx, by - ny}}, 2);
  ViewScaledPenWidth(v);
}

// Two circles as wide as the shorter side, joined by a rectangle between their centres. Corners
// (0,0) and (10,4) give r = 2, circles over x 0 to 4 and 6 to 10, and a rectangle from 2 to 8.
// Corners may come in either order.
void ViewObround(TView& v, double x1, double y1, double x2, double y2) {
  const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  const double r = std::min(xmax - xmin, ymax - ymin) / 2.0;
  ViewEllipse(v, xmin, ymin, xmin + 2.0 * r, ymin + 2.0 * r);
  ViewEllipse(v, xmax - 2.0 * r, ymax - 2.0 * r, xmax, ymax);
  if (ymax - ymin >= xmax - xmin)
    ViewRect(v, xmin, ymin + r, xmax, ymax - r);
  else
    ViewRect(v, xmin + r, ymin, xmax - r, ymax);
}

// A size that rounds to 0 becomes 1: size 0.3 at scale 1 gives 0.25, hence 1.
int ViewFontSize(const TView& v, double size) {
  const int fs = RoundInt(size * v.scale / 1.2);
  return fs == 0 ? 1 : fs;
}

// Escapement counts tenths of a degree, so 90 is stored as 900.
void ViewSetFontAngle(TView& v, int angle) { v.canvas->font.escapement = angle * 10; }

namespace {
void SetTextFont(TView& v, double size, std::string_view fontName) {
  v.canvas->font.name = std::string(fontName);
  v.canvas->font.size = ViewFontSize(v, size);
}
}  // namespace

// The background mode is restored and the font angle returns to 0, but the font's name and size
// and the white pen and brush remain set.
void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size,
              std::string_view fontName) {
  platform::Canvas& c = *v.canvas;
  ViewSetColor(v, common::clWhite);
  SetTextFont(v, size, fontName);
  const bool background = c.transparentBackground;
  c.transparentBackground = true;
  ViewSetFontAngle(v, angle);
  c.TextOut(ViewX(v, x), ViewY(v, y), text);
  ViewSetFontAngle(v, 0);
  c.transparentBackground = background;
}

std::string RemoveTildes(std::string_view text) {
  std::string plain;
  for (char ch : text)
    if (ch != '~') plain += ch;
  return plain;
}

void ViewOverbarText(TView& v, int angle, std::string_view text, double x, double y, double size,
                     std::string_view fontName) {
  platform::Canvas& c = *v.canvas;
  // Which characters of the plain text carry a bar; a character is a whole UTF-8 sequence.
  std::string plain;
  // Runs parallel to `barred`: "~RD~/WR" gives plain "RD/WR", ends 1 to 5, and bars on the first
  // two.
  std::vector<std::size_t> ends;  // byte end of each plain character
  std::vector<bool> barred;
  bool bar = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '~') {
      bar = !bar;
      continue;
    }
    plain += ch;
    // UTF-8 continuation bytes have the form 10xxxxxx and extend the previous character's end. One
    // with no character before it gets its own entry, so `ends.back()` is never called on an empty
    // vector.
    const bool continuation = (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
    if (continuation && !ends.empty()) {
      ends.back() = plain.size();
    } else {
      ends.push_back(plain.size());
      barred.push_back(bar);
    }
  }
  ViewSetColor(v, common::clWhite);
  const int sx = ViewX(v, x), sy = ViewY(v, y);
  SetTextFont(v, size, fontName);
  const bool background = c.transparentBackground;
  c.transparentBackground = true;
  ViewSetFontAngle(v, angle);
  c.TextOut(sx, sy, plain);
  // The bar takes the text's own colour, replacing the white set for the output.
  ViewSetColor(v, c.font.color);
  ViewSetFontAngle(v, 0);
  c.transparentBackground = background;
  c.pen.width = RoundInt(ScaledPenWidth(v.scale) / 2.0);
  c.MoveTo(sx, sy);
  // Measuring is the costly part of a pin text: stop after the last barred character.
  std::size_t count = ends.size();
  while (count > 0 && !barred[count - 1]) --count;
  for (std::size_t i = 0; i < count; ++i) {
    // Measures the whole prefix instead of adding up single widths, so the bar follows the text as
    // laid out. Any angle other than 0 is treated as text running straight up, with y decreasing.
    const int w = c.TextWidth(std::string_view(plain).substr(0, ends[i]));
    const int px = angle == 0 ? sx + w : sx;
    const int py = angle == 0 ? sy : sy - w;
    if (barred[i])
      c.LineTo(px, py);
    else
      c.MoveTo(px, py);
  }
}

}  // namespace libedit
