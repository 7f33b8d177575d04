/*
 * Turns world coordinates into canvas pixels and draws lines, shapes, arcs and texts through that
 * mapping. The scroll position falls on the centre pixel, and the scale is the number of pixels
 * per world unit. Pen, brush and font live in the canvas and are shared by successive calls, so a
 * colour or width set by one call holds for the next, and several functions leave them changed.
 * Drawing needs a canvas, which is used unchecked, whereas the options may be null.
 */
#include "rozararez/view/view.h"

#include <algorithm>
#include <cmath>

#include "common/geom/arc3.h"
#include "common/rounding.h"

namespace rozararez {

using common::RoundInt;

namespace {

// Arcs and texts round after adding the centre, the other primitives before: at a half-way
// scaled offset and an odd centre the two give pixels one apart.
double RawX(const TView& v, double x) { return (x - v.ScrollX) * v.Scale + v.CentreX; }
double RawY(const TView& v, double y) { return (y - v.ScrollY) * v.Scale + v.CentreY; }
int LatePixelX(const TView& v, double x) { return RoundInt(RawX(v, x)); }
int LatePixelY(const TView& v, double y) { return RoundInt(RawY(v, y)); }

// `highIndex` is the last index to use, not a count: 2 takes three points. A negative one gives an
// empty list, and one past the end is cut to the points there are.
std::vector<platform::Point> DevicePoints(const TView& v, const std::vector<TDPoint>& points,
                                          int highIndex) {
  std::vector<platform::Point> out;
  if (highIndex < 0) return out;
  const std::size_t n = std::min(points.size(), static_cast<std::size_t>(highIndex) + 1);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({ViewPixelX(v, points[i].x), ViewPixelY(v, points[i].y)});
  return out;
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// The characters of a pin name as shown, each with its overbar flag.
struct TOverbarChars {
  std::string shown;
  std::vector<std::size_t> ends;  // byte end of each shown character in `shown`
  std::vector<bool> barred;
};

// A tilde switches the bar on or off and is itself dropped: "A~BC~D" gives "ABCD" with ends 1, 2,
// 3, 4 and bars over B and C. Without a closing tilde the bar runs to the end of the text.
TOverbarChars SplitOverbars(std::string_view text) {
  TOverbarChars out;
  bool bar = false;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '~') {
      bar = !bar;
      ++i;
      continue;
    }
    // One UTF-8 character: its lead byte and the continuation bytes after it.
    std::size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    out.shown.append(text.substr(i, j - i));
    // A byte offset rather than a character count, so that a prefix cut here never splits a
    // multi-byte character.
    out.ends.push_back(out.shown.size());
    out.barred.push_back(bar);
    i = j;
  }
  return out;
}

}  // namespace

// With ScrollX 10, Scale 4 and CentreX 100, x = 12.5 gives pixel 110.
int ViewPixelX(const TView& v, double x) { return v.CentreX + RoundInt((x - v.ScrollX) * v.Scale); }
int ViewPixelY(const TView& v, double y) { return v.CentreY + RoundInt((y - v.ScrollY) * v.Scale); }
// The inverse of ViewPixelX up to its rounding; it divides by the scale, which must therefore not
// be zero.
double ViewWorldX(const TView& v, int px) { return (px - v.CentreX) / v.Scale + v.ScrollX; }
double ViewWorldY(const TView& v, int py) { return (py - v.CentreY) / v.Scale + v.ScrollY; }

TView ViewCreate(platform::Canvas* canvas, int centreX, int centreY, TViewOptions* options) {
  TView v;
  v.Canvas = canvas;
  v.CentreX = centreX;
  v.CentreY = centreY;
  v.Options = options;
  // A centre of 100 or less leaves the canvas untouched. The clearing comes last because it reads
  // the canvas and the options from the view.
  if (centreX > 100) ViewClear(v);
  return v;
}

// Leaves the pen and the brush white, so a caller sets its own colour before drawing.
void ViewClear(TView& v) {
  ViewSetColor(v, common::clWhite);
  const int w = v.Options != nullptr ? v.Options->ImageWidth : v.Canvas->Width();
  const int h = v.Options != nullptr ? v.Options->ImageHeight : v.Canvas->Height();
  v.Canvas->Rectangle(0, 0, w, h);
}

void ViewSetRGB(TView& v, int red, int green, int blue) {
  ViewSetColor(v, common::RGB(std::clamp(red, 0, 255), std::clamp(green, 0, 255),
                              std::clamp(blue, 0, 255)));
}

void ViewSetColor(TView& v, TColor c) {
  v.Canvas->pen.color = c;
  v.Canvas->brush.color = c;
}

// One world unit wide, but at least one pixel: a scale of 3.4 gives 3, and 0.5 gives 1.
void ViewScaledPenWidth(TView& v) { v.Canvas->pen.width = v.Scale > 1.0 ? RoundInt(v.Scale) : 1; }

void ViewThinPenWidth(TView& v) {
  v.Canvas->pen.width = v.Scale > 2.0 ? RoundInt(v.Scale / 3.0) : 1;
}

void ViewWidePenWidth(TView& v) {
  v.Canvas->pen.width = v.Scale > 1.0 ? RoundInt(2.0 * v.Scale) : 2;
}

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

// Drawn as four pen lines back to the first corner, so the inside keeps what was there; ViewRect
// goes through the canvas rectangle, which uses the brush as well.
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

void ViewEllipseFrame(TView& v, double x1, double y1, double x2, double y2) {
  // Equal start and end radials make the canvas arc a whole ellipse.
  v.Canvas->Arc(ViewPixelX(v, x1), ViewPixelY(v, y1), ViewPixelX(v, x2), ViewPixelY(v, y2), 0, 0,
                0, 0);
}

void ViewEllipse(TView& v, double x1, double y1, double x2, double y2) {
  v.Canvas->Ellipse(ViewPixelX(v, x1), ViewPixelY(v, y1), ViewPixelX(v, x2), ViewPixelY(v, y2));
}

void ViewArc3(TView& v, double x1, double y1, double x2, double y2, double x3, double y3) {
  TDPoint c = common::Arc3Centre({x1, y1}, {x2, y2}, {x3, y3});
  // The centre may be moved here, so the radius is measured only afterwards.
  common::Arc3PullInCentre(c, {x1, y1}, {x2, y2}, {x3, y3});
  const double r = Distance(c.x, c.y, x1, y1);
  // Also taken when the centre came out as no number at all.
  if (!(r < 3000.0)) {
    // So large an arc is replaced by two chords, which still pass through the middle point.
    ViewLine(v, x1, y1, x2, y2);
    ViewLine(v, x2, y2, x3, y3);
    return;
  }
  // Both directions are taken from the first point. The sign of the sine of their difference tells
  // on which side of the chord the middle point lies, and a full turn between the angles does not
  // alter it.
  const double aA = common::Arc3Direction(x2 - x1, y2 - y1);
  const double aB = common::Arc3Direction(x3 - x1, y3 - y1);
  const int bx1 = LatePixelX(v, c.x - r);
  const int by1 = LatePixelY(v, c.y - r);
  const int bx2 = LatePixelX(v, c.x + r);
  const int by2 = LatePixelY(v, c.y + r);
  const int p1x = LatePixelX(v, x1);
  const int p1y = LatePixelY(v, y1);
  const int p3x = LatePixelX(v, x3);
  const int p3y = LatePixelY(v, y3);
  // The canvas runs counter-clockwise from the first radial: start at whichever end makes that
  // pass through the middle point.
  if (std::sin(aB - aA) > 0.0)
    v.Canvas->Arc(bx1, by1, bx2, by2, p3x, p3y, p1x, p1y);
  else
    v.Canvas->Arc(bx1, by1, bx2, by2, p1x, p1y, p3x, p3y);
}

void ViewPolyline(TView& v, const std::vector<TDPoint>& points, int highIndex) {
  v.Canvas->Polyline(DevicePoints(v, points, highIndex));
}

void ViewPolygon(TView& v, const std::vector<TDPoint>& points, int highIndex) {
  v.Canvas->Polygon(DevicePoints(v, points, highIndex));
}

void ViewArrow(TView& v, double tailX, double tailY, double tipX, double tipY, double size) {
  double len = Distance(tailX, tailY, tipX, tipY);
  // Keeps the division below defined when tail and tip coincide; the direction is then zero and
  // the head shrinks to a point.
  if (len == 0.0) len = 0.1;
  const double ux = (tipX - tailX) / len;
  const double uy = (tipY - tailY) / len;
  // The shaft stops at the base of the head. From (0, 0) to (10, 0) with size 4 the base is (6,
  // 0), and the head's other corners are (6, 2) and (6, -2).
  const double bx = tipX - size * ux;
  const double by = tipY - size * uy;
  const double h = size / 2.0;
  v.Canvas->pen.width = 1;
  ViewLine(v, tailX, tailY, bx, by);
  ViewPolygon(v, {{tipX, tipY}, {bx - uy * h, by + ux * h}, {bx + uy * h, by - ux * h}}, 2);
  // Sets the scaled width, not the width the caller had before the arrow.
  ViewScaledPenWidth(v);
}

// Two circles at the ends and a rectangle between their centres; the corners may come in either
// order. From (0, 0) to (10, 4) the radius is 2, the circles span x 0 to 4 and 6 to 10, and the
// rectangle runs from 2 to 8.
void ViewObround(TView& v, double x1, double y1, double x2, double y2) {
  const double xmin = std::min(x1, x2);
  const double xmax = std::max(x1, x2);
  const double ymin = std::min(y1, y2);
  const double ymax = std::max(y1, y2);
  const double r = std::min(xmax - xmin, ymax - ymin) / 2.0;
  ViewEllipse(v, xmin, ymin, xmin + 2.0 * r, ymin + 2.0 * r);
  ViewEllipse(v, xmax - 2.0 * r, ymax - 2.0 * r, xmax, ymax);
  if (ymax - ymin >= xmax - xmin)
    ViewRect(v, xmin, ymin + r, xmin + 2.0 * r, ymax - r);
  else
    ViewRect(v, xmin + r, ymin, xmax - r, ymin + 2.0 * r);
}

int ViewTextSize(const TView& v, double size) {
  const TViewOptions* o = v.Options;
  // In printing the view's scale plays no part: the size is used as it is, or times the print
  // factor for a scaled print.
  if (o != nullptr && o->IsPrinting) return RoundInt(o->ScaledPrint ? size * o->PrintFactor : size);
  // Size 10 at scale 3 gives 25; the result is kept at 1 or more at small scales.
  const int fs = RoundInt(size * v.Scale / 1.2);
  return fs > 0 ? fs : 1;
}

// The font takes its angle in tenths of a degree, so 90 becomes 900.
void ViewSetFontAngle(TView& v, int angleDegrees) { v.Canvas->font.escapement = angleDegrees * 10; }

// Transparency is put back and the angle returns to 0, but the font size stays, so a caller can
// measure the text it has just drawn. The brush is left white.
void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size) {
  platform::Canvas& c = *v.Canvas;
  c.font.size = ViewTextSize(v, size);
  c.brush.color = common::clWhite;
  const bool oldTransparent = c.transparentBackground;
  c.transparentBackground = true;
  ViewSetFontAngle(v, angle);
  c.TextOut(LatePixelX(v, x), LatePixelY(v, y), text);
  ViewSetFontAngle(v, 0);
  c.transparentBackground = oldTransparent;
}

void ViewOverbarText(TView& v, int angle, std::string_view text, double x, double y,
                     double size) {
  platform::Canvas& c = *v.Canvas;
  const TOverbarChars chars = SplitOverbars(text);
  // Saved before the colours change, so that the bars can be drawn in the colour of the text.
  const TColor fontColor = c.font.color;
  ViewSetColor(v, common::clWhite);
  c.font.name = v.Options != nullptr ? v.Options->TextFontName : "Arial";
  c.font.size = ViewTextSize(v, size);
  ViewSetFontAngle(v, angle);
  const bool oldTransparent = c.transparentBackground;
  c.transparentBackground = true;
  const int px = LatePixelX(v, x);
  const int py = LatePixelY(v, y);
  if (!chars.shown.empty()) c.TextOut(px, py, chars.shown);
  ViewSetColor(v, fontColor);
  ViewSetFontAngle(v, 0);
  c.transparentBackground = oldTransparent;
  ViewScaledPenWidth(v);
  // The bars are half as thick as the scaled pen: 6 pixels become 3. This width stays set on
  // return.
  c.pen.width = RoundInt(c.pen.width / 2.0);
  c.MoveTo(px, py);
  // The pen walks along the text, drawing to the end of a barred character and only moving to the
  // end of a plain one. For "A~BC" it moves past A, then draws over B and C. Each end is measured
  // from the start of the text, so rounding of single widths does not add up.
  for (std::size_t i = 0; i < chars.barred.size(); ++i) {
    // Measured with the font turned back to horizontal, as the bars are laid out along it.
    const int w = c.TextWidth(std::string_view(chars.shown).substr(0, chars.ends[i]));
    // Bars run to the right at angle 0 and up the canvas at any other angle, which is thus treated
    // as 90 degrees.
    const int bx = angle == 0 ? px + w : px;
    const int by = angle == 0 ? py : py - w;
    if (chars.barred[i])
      c.LineTo(bx, by);
    else
      c.MoveTo(bx, by);
  }
}

// Tests whether the span from x - r to x + r meets the view, taken as CentreX pixels to each side
// of the scroll position. With ScrollX 0, CentreX 100 and Scale 2 the view covers -50 to 50, so x
// = 53 with r = 3 just touches the edge and counts as visible.
bool ViewSpanVisibleX(const TView& v, double x, double r) {
  return v.ScrollX * v.Scale + v.CentreX >= (x - r) * v.Scale &&
         v.ScrollX * v.Scale - v.CentreX <= (x + r) * v.Scale;
}

bool ViewSpanVisibleY(const TView& v, double y, double r) {
  return v.ScrollY * v.Scale + v.CentreY >= (y - r) * v.Scale &&
         v.ScrollY * v.Scale - v.CentreY <= (y + r) * v.Scale;
}

}  // namespace rozararez
