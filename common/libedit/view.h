#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/pattern.h"
#include "platform/canvas.h"

namespace libedit {

using common::TColor;
using common::TDPoint;

// The library editors' view: world units (1/3 mm, y downwards) onto one canvas. The origin is a
// double so that the pattern editor keeps a mouse point's fraction; the component editor's
// commands only ever set whole values. A view is a plain value; the canvas is shared, and its
// pen, brush and font are the view's drawing state.
struct TView {
  platform::Canvas* canvas = nullptr;
  double scale = 1.0;  // pixels per world unit
  int centreX = 0;     // pixel where the origin is drawn
  int centreY = 0;
  double originX = 0.0;  // world point drawn at the centre pixel
  double originY = 0.0;
};

// A cell of a list or panel grid, in the grid canvas's pixels.
struct CellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

int ViewX(const TView& v, double x);
int ViewY(const TView& v, double y);

// Scale 1, origin (0, 0); a view whose centre lies right of column 100 (a main image rather than
// a thumbnail cell) starts cleared.
void ViewCreate(TView& v, platform::Canvas& canvas, int centreX, int centreY);
// Components clamped to 0..255.
void ViewSetRGB(TView& v, int red, int green, int blue);
void ViewSetColor(TView& v, TColor color);
void ViewClear(TView& v);
// round(scale) above scale 1, else 1.
int ScaledPenWidth(double scale);
void ViewScaledPenWidth(TView& v);
// round(scale / 3) above scale 2, else 1: the signal-type marks of pins.
void ViewThinPenWidth(TView& v);
void ViewMoveTo(TView& v, double x, double y);
void ViewLineTo(TView& v, double x, double y);
void ViewLine(TView& v, double x1, double y1, double x2, double y2);
void ViewFrameRect(TView& v, double x1, double y1, double x2, double y2);
void ViewRect(TView& v, double x1, double y1, double x2, double y2);
void ViewEllipseFrame(TView& v, double x1, double y1, double x2, double y2);
void ViewEllipse(TView& v, double x1, double y1, double x2, double y2);
// The arc from P1 through P2 to P3; a radius of 3000 world units or more is drawn as P1-P2-P3.
void ViewArc3(TView& v, double x1, double y1, double x2, double y2, double x3, double y3);
// Points 0 .. lastIndex (clipped to the list); nothing for an empty range.
void ViewPolyline(TView& v, const std::vector<TDPoint>& points, int lastIndex);
void ViewPolygon(TView& v, const std::vector<TDPoint>& points, int lastIndex);
// Shaft and filled head; a tail on the tip gives a head collapsed onto the tip.
void ViewArrow(TView& v, double tailX, double tailY, double tipX, double tipY, double size);
void ViewObround(TView& v, double x1, double y1, double x2, double y2);
// Font size of a text of size `size` at the view's scale: round(size x scale / 1.2), at least 1.
int ViewFontSize(const TView& v, double size);
// The text's cell top-left at (x, y); angle 0 or 90. Pen and brush end white.
void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size,
              std::string_view fontName);
// Like ViewText, each '~' toggling an overbar over the characters after it.
void ViewOverbarText(TView& v, int angle, std::string_view text, double x, double y, double size,
                     std::string_view fontName);
void ViewSetFontAngle(TView& v, int angle);
// The text without its '~' marks, as it is drawn and measured.
std::string RemoveTildes(std::string_view text);

}  // namespace libedit
