/*
 * Turns world coordinates into pixels of one canvas and draws lines, boxes, arcs, arrows and texts
 * there. A coordinate passes through the mirror, then the shift to the origin and the scaling, and
 * last the rounding with the centre pixel; the view's style picks the order of that rounding and
 * other drawing variants. The functions keep no state of their own: they read the view and its
 * options and leave pen, brush and font settings on the shared canvas, so colours are set before a
 * figure is drawn. A view needs its canvas before it can draw.
 */
#include "common/view/view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/geom/arc3.h"
#include "common/rounding.h"

namespace view {

using common::RoundInt;

const TViewStyle kBoardStyle = [] {
  TViewStyle s;
  // Half of an odd size is fractional (101 gives 50.5), so this style must round after adding the
  // centre; early rounding would cut the half off.
  s.CentreAtHalfSize = true;
  s.HugeArcInPixels = true;
  s.PullInArcCentre = true;
  s.ArcBoxAroundPixelCentre = true;
  s.EllipseFrameRadialsAtCorner = true;
  s.ShadeTextsOverBoard = true;
  s.Clear = TViewStyle::ClearArea::ViewSize;
  return s;
}();

const TViewStyle kSchematicStyle = [] {
  TViewStyle s;
  // Only points round early here, not arcs and texts, so an arc's end and a line's end at the same
  // world point can land one pixel apart.
  s.RoundPointsEarly = true;
  s.PullInArcCentre = true;
  s.ObroundBodyAlongCircles = true;
  s.ThinArrowShaft = true;
  s.SkipEmptyOverbarText = true;
  s.Clear = TViewStyle::ClearArea::MainImage;
  return s;
}();

// Flags not named keep their false defaults, so arcs here use the computed centre without pulling
// it in.
const TViewStyle kLibraryStyle = [] {
  TViewStyle s;
  s.RoundPointsEarly = true;
  s.RoundArcsAndTextsEarly = true;
  s.EllipseFrameRadialsAtCorner = true;
  s.SkipEmptyPointLists = true;
  s.FontSizeFloorOnlyAtZero = true;
  s.Clear = TViewStyle::ClearArea::WholeCanvas;
  return s;
}();

namespace {

// The mirror is about world x = 0, not about the view's centre. It must be applied exactly once,
// before PointX or ArcX, which expect mirrored input.
double MirrorX(const TView& v, double x) { return v.Mirrored() ? -x : x; }

// The transform proper, for coordinates that are already mirrored. Rounding before or after
// adding the centre gives pixels one apart at a half-way scaled offset and an odd centre, so
// each program keeps its own order.
int Pixel(double offset, double centre, bool early) {
  // With offset 0.5 and centre 101, this gives round(101.5) = 102, while the early order below
  // gives 0 + 101 = 101.
  if (!early) return RoundInt(offset + centre);
  // A point far off the view (a length typed past its limit) saturates like RoundInt does
  // instead of overflowing the sum.
  const long long sum = static_cast<long long>(RoundInt(offset)) + static_cast<int>(centre);
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}
int PointX(const TView& v, double x) {
  return Pixel((x - v.OriginX) * v.Scale, v.PixelCentreX(), v.Style->RoundPointsEarly);
}
int PointY(const TView& v, double y) {
  return Pixel((y - v.OriginY) * v.Scale, v.PixelCentreY(), v.Style->RoundPointsEarly);
}
int ArcX(const TView& v, double x) {
  return Pixel((x - v.OriginX) * v.Scale, v.PixelCentreX(), v.Style->RoundArcsAndTextsEarly);
}
int ArcY(const TView& v, double y) {
  return Pixel((y - v.OriginY) * v.Scale, v.PixelCentreY(), v.Style->RoundArcsAndTextsEarly);
}

// Converts points 0..lastIndex to pixels. A negative lastIndex or an empty list gives an empty
// result, and an index past the end is cut to the list: 9 with four points converts four.
std::vector<platform::Point> DevicePoints(const TView& v, const std::vector<TDPoint>& points,
                                          int lastIndex) {
  std::vector<platform::Point> out;
  if (lastIndex < 0 || points.empty()) return out;
  // The 1 is added after widening, so the largest int cannot overflow.
  const std::size_t n = std::min(points.size(), static_cast<std::size_t>(lastIndex) + 1);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({PointX(v, MirrorX(v, points[i].x)), PointY(v, points[i].y)});
  return out;
}

}  // namespace

// ---- Transform ----------------------------------------------------------------------------

int ViewPixelX(const TView& v, double x) { return PointX(v, MirrorX(v, x)); }
int ViewPixelY(const TView& v, double y) { return PointY(v, y); }
// Inverse of PointX up to rounding, so Scale must not be 0. The mirror is not undone: in a
// mirrored view the result is the negated world X.
double ViewWorldX(const TView& v, int px) { return (px - v.PixelCentreX()) / v.Scale + v.OriginX; }
double ViewWorldY(const TView& v, int py) { return (py - v.PixelCentreY()) / v.Scale + v.OriginY; }

// Compares in scaled units, taking the visible half-width to be the centre pixel. With origin 0,
// scale 2 and centre 100 the view spans -50..50, and x = 55 with r = 5 still counts because
// touching the edge is enough.
bool ViewSpanVisibleX(const TView& v, double x, double r) {
  x = MirrorX(v, x);
  return (x - r) * v.Scale <= v.OriginX * v.Scale + v.PixelCentreX() &&
         (x + r) * v.Scale >= v.OriginX * v.Scale - v.PixelCentreX();
}

bool ViewSpanVisibleY(const TView& v, double y, double r) {
  return (y - r) * v.Scale <= v.OriginY * v.Scale + v.PixelCentreY() &&
         (y + r) * v.Scale >= v.OriginY * v.Scale - v.PixelCentreY();
}

// ---- Creating and clearing ----------------------------------------------------------------

void ViewInit(TBoardView& v, platform::Canvas* canvas, int width, int height) {
  // Options and style are left as they were, so a view can be set up again without losing its
  // mirror or printing state.
  v.Canvas = canvas;
  v.Width = width;
  v.Height = height;
  v.OriginX = 0;
  v.OriginY = 0;
  v.Scale = 1.0;
}

void ViewCreate(TBoardView& v, platform::Canvas* canvas, int width, int height) {
  ViewInit(v, canvas, width, height);
  ViewClear(v);
}

TSchematicView ViewCreate(platform::Canvas* canvas, int centreX, int centreY,
                          TViewOptions* options) {
  TSchematicView v;
  v.Canvas = canvas;
  v.CentreX = centreX;
  v.CentreY = centreY;
  // The options must be in place before the clear, which takes the size of the area from them.
  v.Options = options;
  if (centreX > 100) ViewClear(v);
  return v;
}

// Options stay untouched, and the canvas is only drawn on when the centre X exceeds 100; exactly
// 100 keeps the picture.
void ViewCreate(TLibraryView& v, platform::Canvas& canvas, int centreX, int centreY) {
  v.Canvas = &canvas;
  v.Scale = 1.0;
  v.CentreX = centreX;
  v.CentreY = centreY;
  v.OriginX = 0.0;
  v.OriginY = 0.0;
  if (centreX > 100) ViewClear(v);
}

void ViewClear(TView& v) {
  // Whatever the last drawing left on the canvas (an inverted pen, a clear brush), the clear is
  // a plain white fill.
  ViewSetColor(v, common::clWhite);
  // The rectangle is outlined with the pen as well as filled, so the pen needs resetting too. Pen
  // and brush stay white afterwards, and a caller has to choose a colour before drawing anything
  // visible.
  v.Canvas->pen.mode = platform::PenMode::Copy;
  v.Canvas->pen.style = platform::PenStyle::Solid;
  v.Canvas->brush.style = platform::BrushStyle::Solid;
  int w = v.Canvas->Width();
  int h = v.Canvas->Height();
  switch (v.Style->Clear) {
    case TViewStyle::ClearArea::ViewSize:
      w = v.Width;
      h = v.Height;
      break;
    case TViewStyle::ClearArea::MainImage:
      if (v.Options != nullptr) {
        w = v.Options->ImageWidth;
        h = v.Options->ImageHeight;
      }
      break;
    case TViewStyle::ClearArea::WholeCanvas:
      break;
  }
  v.Canvas->Rectangle(0, 0, w, h);
}

// Only drops the pointer; the canvas is not freed. The view must be given a canvas again before
// its next drawing call.
void ViewDone(TView& v) { v.Canvas = nullptr; }

// ---- Colours and pens ---------------------------------------------------------------------

TColor FadedColor(TColor c) {
  // Works on the distance to white in whole numbers: 0 becomes 255 - 42 = 213 and 255 stays 255,
  // so pure red turns into (255, 213, 213).
  auto fade = [](int b) { return 255 - (255 - b) / 6; };
  return common::RGB(fade(common::RedOf(c)), fade(common::GreenOf(c)), fade(common::BlueOf(c)));
}

void ViewSetRGB(TView& v, int red, int green, int blue) {
  ViewSetColor(v, common::RGB(std::clamp(red, 0, 255), std::clamp(green, 0, 255),
                              std::clamp(blue, 0, 255)));
}

void ViewSetColor(TView& v, TColor c) {
  v.Canvas->pen.color = c;
  v.Canvas->brush.color = c;
}

void ViewFadeColor(TView& v) {
  // The pen's colour is the source for all three, so the former brush and font colours are lost. A
  // second call fades further: 213 becomes 248.
  const TColor f = FadedColor(v.Canvas->pen.color);
  ViewSetColor(v, f);
  v.Canvas->font.color = f;
}

int ScaledPenWidth(double scale) { return scale > 1.0 ? RoundInt(scale) : 1; }

void ViewScaledPenWidth(TView& v) { v.Canvas->pen.width = ScaledPenWidth(v.Scale); }

void ViewThinPenWidth(TView& v) {
  // Just above scale 2 the quotient is about 0.67, which rounds to 1, so the width never drops to
  // 0.
  v.Canvas->pen.width = v.Scale > 2.0 ? RoundInt(v.Scale / 3.0) : 1;
}

void ViewWidePenWidth(TView& v) {
  v.Canvas->pen.width = v.Scale > 1.0 ? RoundInt(2.0 * v.Scale) : 2;
}

// ---- Figures ------------------------------------------------------------------------------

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

// Snapping is done on pixels after the transform, so the tolerance stays the same at every scale.
// Ends further off the diagonal are drawn unchanged.
void ViewLine45(TView& v, int mode, double x1, double y1, double x2, double y2) {
  const int X1 = ViewPixelX(v, x1);
  const int Y1 = ViewPixelY(v, y1);
  int X2 = ViewPixelX(v, x2);
  int Y2 = ViewPixelY(v, y2);
  // Zero when the line is already at 45 degrees. The value is whole, so the test below means a
  // difference of at least one pixel.
  const int d = std::abs(std::abs(X1 - X2) - std::abs(Y1 - Y2));
  if (d > 0.3) {
    if (mode == 1) {
      // The two X positions that put the end on a diagonal through the start at its present Y.
      // From (0, 0) to (9, 10) they are -10 and 10, and X2 moves from 9 to 10.
      const int a = X1 + Y1 - Y2;
      const int b = X1 + Y2 - Y1;
      if (std::abs(X2 - a) < 2)
        X2 = a;
      else if (std::abs(X2 - b) < 2)
        X2 = b;
    } else {
      // The same with the axes exchanged: X stays and Y moves onto the diagonal.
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

// The corners are not sorted: in a mirrored view x1 < x2 reaches the canvas with the larger pixel
// X first.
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
  // Equal start and end radials make the canvas arc a whole ellipse.
  const int r = v.Style->EllipseFrameRadialsAtCorner ? X1 : 0;
  const int s = v.Style->EllipseFrameRadialsAtCorner ? Y1 : 0;
  v.Canvas->Arc(X1, Y1, ViewPixelX(v, x2), ViewPixelY(v, y2), r, s, r, s);
}

void ViewPolyline(TView& v, const std::vector<TDPoint>& points, int lastIndex) {
  const auto px = DevicePoints(v, points, lastIndex);
  if (!px.empty() || !v.Style->SkipEmptyPointLists) v.Canvas->Polyline(px);
}

void ViewPolygon(TView& v, const std::vector<TDPoint>& points, int lastIndex) {
  const auto px = DevicePoints(v, points, lastIndex);
  if (!px.empty() || !v.Style->SkipEmptyPointLists) v.Canvas->Polygon(px);
}

// Sorts the corners first, so they may come in any order. A box 0,0 to 10,4 has r = 2: circles
// span x 0..4 and 6..10, and the body fills x 2..8. In a square both circles coincide and the body
// has no height.
void ViewObround(TView& v, double x1, double y1, double x2, double y2) {
  const double xmin = std::min(x1, x2);
  const double xmax = std::max(x1, x2);
  const double ymin = std::min(y1, y2);
  const double ymax = std::max(y1, y2);
  const double r = std::min(xmax - xmin, ymax - ymin) / 2.0;
  const bool tall = ymax - ymin >= xmax - xmin;
  ViewEllipse(v, xmin, ymin, xmin + 2.0 * r, ymin + 2.0 * r);
  ViewEllipse(v, xmax - 2.0 * r, ymax - 2.0 * r, xmax, ymax);
  // Here xmin + 2r equals xmax, or ymin + 2r equals ymax, apart from floating-point error, so the
  // two variants differ only where that error tips a coordinate into another pixel.
  if (v.Style->ObroundBodyAlongCircles) {
    if (tall)
      ViewRect(v, xmin, ymin + r, xmin + 2.0 * r, ymax - r);
    else
      ViewRect(v, xmin + r, ymin, xmax - r, ymin + 2.0 * r);
  } else if (tall) {
    ViewRect(v, xmin, ymin + r, xmax, ymax - r);
  } else {
    ViewRect(v, xmin + r, ymin, xmax - r, ymax);
  }
}

// Finds the middle of the head's base by going back from the tip by size, then steps half of size
// to each side. Tail (0, 0), tip (10, 0) and size 4 give base (6, 0) and corners (6, 2) and (6,
// -2) in both variants. The shaft stops at the base, and the current brush fills the head.
void ViewArrow(TView& v, double tailX, double tailY, double tipX, double tipY, double size) {
  double len = common::Distance({tailX, tailY}, {tipX, tipY});
  // A tail on the tip has no direction: the head collapses onto the tip instead of dividing by 0.
  if (!(len > 0.0)) len = 0.1;
  if (v.Style->ThinArrowShaft) {
    const double ux = (tipX - tailX) / len;
    const double uy = (tipY - tailY) / len;
    const double bx = tipX - size * ux;
    const double by = tipY - size * uy;
    const double h = size / 2.0;
    v.Canvas->pen.width = 1;
    ViewLine(v, tailX, tailY, bx, by);
    ViewPolygon(v, {{tipX, tipY}, {bx - uy * h, by + ux * h}, {bx + uy * h, by - ux * h}}, 2);
  } else {
    const double bx = tipX + (tailX - tipX) * size / len;
    const double by = tipY + (tailY - tipY) * size / len;
    // Scales the tail vector to half the head's size; exchanging its components and negating one
    // turns it square to the shaft.
    const double k = size / (2.0 * len);
    const double nx = k * (tailY - tipY);
    const double ny = k * (tipX - tailX);
    ViewLine(v, tailX, tailY, bx, by);
    // Set only after the shaft, which keeps the caller's pen width; the head's outline is thin.
    v.Canvas->pen.width = 1;
    ViewPolygon(v, {{tipX, tipY}, {bx + nx, by + ny}, {bx - nx, by - ny}}, 2);
  }
  // The caller's pen width is not restored but replaced by the scaled one.
  ViewScaledPenWidth(v);
}

TArc3Geometry Arc3Geometry(TDPoint p1, TDPoint p2, TDPoint p3) {
  TDPoint centre = common::Arc3Centre(p1, p2, p3);
  // Pulls the centre in regardless of style, so for a style without PullInArcCentre the result can
  // differ from the circle ViewArc3 draws.
  common::Arc3PullInCentre(centre, p1, p2, p3);
  TArc3Geometry g;
  g.CentreX = centre.x;
  g.CentreY = centre.y;
  g.Radius = common::Distance(centre, p1);
  const double a1 = common::Arc3Direction(p2 - p1);
  const double a3 = common::Arc3Direction(p3 - p1);
  // Only the sign of the sine matters: it tells on which side of the chord from P1 to P3 the
  // middle point lies, and a full turn between the two angles changes nothing.
  g.FromThird = std::sin(a3 - a1) > 0.0;
  return g;
}

void ViewArc3(TView& v, TDPoint p1, TDPoint p2, TDPoint p3) {
  const TViewStyle& s = *v.Style;
  // The points are copies, so they can be mirrored in place. Doing it before the centre and
  // direction are computed makes the arc's turn follow the mirror; from here on only PointX and
  // ArcX may be used, as ViewPixelX would mirror a second time.
  p1.x = MirrorX(v, p1.x);
  p2.x = MirrorX(v, p2.x);
  p3.x = MirrorX(v, p3.x);
  TDPoint c = common::Arc3Centre(p1, p2, p3);
  if (s.PullInArcCentre) common::Arc3PullInCentre(c, p1, p2, p3);
  const double r = common::Distance(c, p1);
  platform::Canvas& canvas = *v.Canvas;
  // The canvas cannot draw huge arcs well; at this radius the chords are indistinguishable.
  // Also taken when the centre came out as no number at all.
  if (!((s.HugeArcInPixels ? r * v.Scale : r) < 3000.0)) {
    // At scale 10 a radius of 300 units already gets here when the limit is in pixels, but not
    // when it is in world units.
    canvas.MoveTo(PointX(v, p1.x), PointY(v, p1.y));
    canvas.LineTo(PointX(v, p2.x), PointY(v, p2.y));
    canvas.LineTo(PointX(v, p3.x), PointY(v, p3.y));
    return;
  }
  int bx1, by1, bx2, by2;
  if (s.ArcBoxAroundPixelCentre) {
    // Centre and radius are scaled separately and rounded once per side, with the centre pixel's
    // possible half kept in the sum.
    const double rp = r * v.Scale;
    const double cx = (c.x - v.OriginX) * v.Scale + v.PixelCentreX();
    const double cy = (c.y - v.OriginY) * v.Scale + v.PixelCentreY();
    bx1 = RoundInt(cx - rp);
    by1 = RoundInt(cy - rp);
    bx2 = RoundInt(cx + rp);
    by2 = RoundInt(cy + rp);
  } else {
    bx1 = ArcX(v, c.x - r);
    by1 = ArcY(v, c.y - r);
    bx2 = ArcX(v, c.x + r);
    by2 = ArcY(v, c.y + r);
  }
  // The ends serve as radials for the canvas arc. P2 needs no pixel, because only its side of the
  // chord is used.
  const int p1x = ArcX(v, p1.x), p1y = ArcY(v, p1.y);
  const int p3x = ArcX(v, p3.x), p3y = ArcY(v, p3.y);
  // The canvas runs counter-clockwise from the first radial: start at whichever end makes that
  // pass through the middle point.
  const double a2 = common::Arc3Direction(p2 - p1);
  const double a3 = common::Arc3Direction(p3 - p1);
  if (std::sin(a3 - a2) > 0.0)
    canvas.Arc(bx1, by1, bx2, by2, p3x, p3y, p1x, p1y);
  else
    canvas.Arc(bx1, by1, bx2, by2, p1x, p1y, p3x, p3y);
}

// ---- Texts --------------------------------------------------------------------------------

int ViewTextSize(const TView& v, double size) {
  const TViewOptions* o = v.Options;
  // Printed sizes do not depend on the view's scale and have no lower limit, so 0.4 gives 0.
  if (o != nullptr && o->IsPrinting)
    return RoundInt(o->PrintFactorActive ? size * o->PrintFactor : size);
  // Size 12 at scale 2 gives 20. A text too small to round to 1 is raised to 1, so it never asks
  // for font size 0.
  const int fs = RoundInt(size * v.Scale / 1.2);
  if (v.Style->FontSizeFloorOnlyAtZero) return fs == 0 ? 1 : fs;
  return fs < 1 ? 1 : fs;
}

void ViewSetFontAngle(TView& v, int angleDegrees) {
  v.Canvas->font.escapement = angleDegrees * 10;
}

// Sets the font size, measures, picks the brush colour, then draws turned and puts the angle and
// background mode back. Font size and brush colour stay changed on the canvas.
void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size) {
  platform::Canvas& c = *v.Canvas;
  const TViewOptions* o = v.Options;
  const bool printing = o != nullptr && o->IsPrinting;
  // Angles are not normalised: 360 or -90 is not taken as a right angle, and a mirrored view draws
  // no text for such a value.
  const bool rightAngle = angle == 0 || angle == 90 || angle == 180 || angle == 270;
  c.font.size = ViewTextSize(v, size);
  if (printing || !v.Style->ShadeTextsOverBoard) c.brush.color = common::clWhite;
  int tw = 0, th = 0;
  if (v.Style->ShadeTextsOverBoard) {
    // Measured after the size is set and before the font is turned. Other styles skip this and
    // keep 0, so their text box is not shifted in the mirrored branch below.
    tw = c.TextWidth(text);
    th = c.TextHeight(text);
  }
  if (!printing && rightAngle && v.Style->ShadeTextsOverBoard) {
    // Pixels go back to world units because the board test takes a world point: the middle of the
    // text. At 90 degrees the text runs upwards, so 40 x 10 pixels at scale 2 from (100, 100) have
    // their middle at (102.5, 90).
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
    // The function is checked before it is called, since calling an empty std::function throws.
    const bool inside = o != nullptr && !o->PreviewDrawing && o->IsInsideBoard &&
                        o->IsInsideBoard(cx, cy);
    c.brush.color = inside ? common::RGB(240, 240, 240) : common::clWhite;
  }
  const bool oldTransparent = c.transparentBackground;
  c.transparentBackground = true;
  ViewSetFontAngle(v, angle);
  const int py = ArcY(v, y);
  if (!v.Mirrored()) {
    c.TextOut(ArcX(v, x), py, text);
  } else if (rightAngle) {
    // The glyphs stay readable; only the text's box is mirrored about the reference point.
    int px = RoundInt(v.PixelCentreX() - (x + v.OriginX) * v.Scale);
    // Moves the start so that the box lies on the other side of the reference point. With that
    // point at pixel 200 and a width of 40, angle 0 starts at 160 and ends at 200, while angle 180
    // starts at 240 and runs back to 200.
    switch (angle) {
      case 0: px -= tw; break;
      case 90: px -= th; break;
      case 180: px += tw; break;
      default: px += th; break;
    }
    c.TextOut(px, py, text);
  }
  // Later measuring relies on a horizontal font, so the angle must not stay on the canvas.
  ViewSetFontAngle(v, 0);
  c.transparentBackground = oldTransparent;
}

void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size,
              std::string_view fontName) {
  ViewSetColor(v, common::clWhite);
  // The name must be set before the call below, which may measure the text. It stays on the canvas
  // afterwards.
  v.Canvas->font.name = std::string(fontName);
  ViewText(v, angle, text, x, y, size);
}

std::string RemoveTildes(std::string_view text) {
  std::string plain;
  // Going byte by byte is enough for UTF-8, as the bytes of a multi-byte character are never equal
  // to an ASCII one.
  for (char ch : text)
    if (ch != '~') plain += ch;
  return plain;
}

namespace {

// The characters of a pin name as shown, each with its overbar flag.
struct TOverbarChars {
  // Both lists below have one entry per shown character and grow together.
  std::string shown;
  std::vector<std::size_t> ends;  // byte end of each shown character in `shown`
  std::vector<bool> barred;
};

// Walks the text once, toggling the bar at each mark. "~RD~/WR" gives "RD/WR", ends 1 to 5, and
// bars on the first two characters. Two marks in a row cancel out, and a bar left open runs to the
// end.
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
    // At least one byte is taken each time, even for a stray continuation byte, so the loop always
    // advances.
    out.shown.append(text.substr(i, j - i));
    out.ends.push_back(out.shown.size());
    out.barred.push_back(bar);
    i = j;
  }
  return out;
}

}  // namespace

// Draws the whole name first, then walks along its top edge with the pen, drawing over barred
// characters and jumping over the others. The mirror is not applied to x.
void ViewOverbarText(TView& v, int angle, std::string_view text, double x, double y, double size,
                     std::string_view fontName) {
  platform::Canvas& c = *v.Canvas;
  const TOverbarChars chars = SplitOverbars(text);
  ViewSetColor(v, common::clWhite);
  c.font.name = std::string(fontName);
  c.font.size = ViewTextSize(v, size);
  ViewSetFontAngle(v, angle);
  const bool oldTransparent = c.transparentBackground;
  c.transparentBackground = true;
  const int px = ArcX(v, x);
  const int py = ArcY(v, y);
  if (!chars.shown.empty() || !v.Style->SkipEmptyOverbarText) c.TextOut(px, py, chars.shown);
  // The bars take the text's colour; the brush gets it too and keeps it after the call.
  ViewSetColor(v, c.font.color);
  ViewSetFontAngle(v, 0);
  c.transparentBackground = oldTransparent;
  // Half the usual line width: at scale 4 the bar is 2 pixels thick.
  c.pen.width = RoundInt(ScaledPenWidth(v.Scale) / 2.0);
  c.MoveTo(px, py);
  // Measuring is the costly part of a pin text: stop after the last barred character.
  std::size_t count = chars.barred.size();
  while (count > 0 && !chars.barred[count - 1]) --count;
  // Each step measures the text from its start, not one character, so rounding does not add up.
  // For "A~B" the pen moves to the end of "A" and then draws to the end of "AB".
  for (std::size_t i = 0; i < count; ++i) {
    // Measured with the font turned back to horizontal, as the bars are laid out along it.
    const int w = c.TextWidth(std::string_view(chars.shown).substr(0, chars.ends[i]));
    // Angle 0 lays the bars to the right; any other value lays them upwards, as for text turned by
    // 90 degrees.
    const int bx = angle == 0 ? px + w : px;
    const int by = angle == 0 ? py : py - w;
    if (chars.barred[i])
      c.LineTo(bx, by);
    else
      c.MoveTo(bx, by);
  }
}

void ViewOverbarText(TView& v, int angle, std::string_view text, double x, double y,
                     double size) {
  // The chosen name is a temporary string that lives until the call returns, so passing it as a
  // view is valid.
  ViewOverbarText(v, angle, text, x, y, size,
                  v.Options != nullptr ? v.Options->TextFontName : std::string("Arial"));
}

}  // namespace view
