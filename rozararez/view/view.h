#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/pattern.h"
#include "platform/canvas.h"

namespace rozararez {

using common::TColor;
using common::TDPoint;

// What every view of the program reads besides itself: the printing state of the print
// command and the preview, the font of pin names, and the size of the main window's image
// (a view is cleared over that size, whatever its own canvas). The main window owns one and
// every view it makes points to it, so that starting a printout reaches all of them at once.
struct TViewOptions {
  bool IsPrinting = false;          // sheets go to the printer: texts sized in points
  bool ScaledPrint = false;         // the print renderer applies PrintFactor
  double PrintFactor = 1.0;         // print scale of the preview
  std::string TextFontName = "Arial";
  int ImageWidth = 0;               // Image1, the off-screen picture of the sheet
  int ImageHeight = 0;
};

// Binds a canvas to world coordinates (doubles, 1/3 mm, y downwards): the world point
// (ScrollX, ScrollY) is drawn on the device pixel (CentreX, CentreY), Scale pixels per unit.
// A view owns nothing: the canvas belongs to its control, the options to the main window.
struct TView {
  platform::Canvas* Canvas = nullptr;
  double Scale = 1.0;
  int CentreX = 0;
  int CentreY = 0;
  int ScrollX = 0;
  int ScrollY = 0;
  TViewOptions* Options = nullptr;  // nullptr: screen drawing in "Arial", cleared over the canvas
};

// Device pixel of a world coordinate: the centre plus the rounded scaled offset (halves to
// even), as lines, boxes, ellipses, polylines and polygons place their points.
int ViewPixelX(const TView& v, double x);
int ViewPixelY(const TView& v, double y);
// World coordinate under a device pixel, not rounded (the mouse handlers' inverse).
double ViewWorldX(const TView& v, int px);
double ViewWorldY(const TView& v, int py);

// A new view with scale 1 and scroll (0, 0). Views of list cells and other small canvases keep
// their picture: only a centre X above 100 clears.
TView ViewCreate(platform::Canvas* canvas, int centreX, int centreY,
                 TViewOptions* options = nullptr);
// Pen and brush white, the main image's rectangle filled from device (0, 0).
void ViewClear(TView& v);

// Each channel clamped to 0..255; pen and brush take the colour.
void ViewSetRGB(TView& v, int red, int green, int blue);
void ViewSetColor(TView& v, TColor c);
// round(scale) above scale 1, else 1 pixel.
void ViewScaledPenWidth(TView& v);
// round(scale / 3) above scale 2, else 1 pixel: fine details of symbol pins.
void ViewThinPenWidth(TView& v);
// round(2 x scale) above scale 1, else 2 pixels: the hover dot on a bus end.
void ViewWidePenWidth(TView& v);

void ViewMoveTo(TView& v, double x, double y);
void ViewLineTo(TView& v, double x, double y);
void ViewLine(TView& v, double x1, double y1, double x2, double y2);
// Four lines round the box; nothing filled.
void ViewFrameRect(TView& v, double x1, double y1, double x2, double y2);
// Outlined with the pen, filled with the brush.
void ViewRect(TView& v, double x1, double y1, double x2, double y2);
// The whole ellipse inside the box as an arc, nothing filled.
void ViewEllipseFrame(TView& v, double x1, double y1, double x2, double y2);
void ViewEllipse(TView& v, double x1, double y1, double x2, double y2);
// Arc from (x1, y1) through (x2, y2) to (x3, y3); two chords when the radius is 3000 units or
// more (three points in a line).
void ViewArc3(TView& v, double x1, double y1, double x2, double y2, double x3, double y3);
// Points 0..highIndex (highIndex = size - 1 draws them all; beyond the list stops at its end).
void ViewPolyline(TView& v, const std::vector<TDPoint>& points, int highIndex);
void ViewPolygon(TView& v, const std::vector<TDPoint>& points, int highIndex);
// Shaft 1 pixel wide and a filled triangular head of the given size at the tip; the pen is left
// at the scaled width.
void ViewArrow(TView& v, double tailX, double tailY, double tipX, double tipY, double size);
// Two filled circles at the ends of the box's long side joined by a filled box.
void ViewObround(TView& v, double x1, double y1, double x2, double y2);

// Font size in points of a text of the given world size: size x scale / 1.2 on screen (at least
// 1), size x PrintFactor while printing scaled, size itself while printing.
int ViewTextSize(const TView& v, double size);
// The canvas font's escapement := angle in tenths of a degree.
void ViewSetFontAngle(TView& v, int angleDegrees);
// Text with its cell's top-left corner at (x, y) before turning by the angle (0 or 90), in the
// canvas font's name and colour, on a transparent background.
void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size);
// A pin name: every "~" switches the overbar on or off and is not shown; the bars run along the
// top edge of the text cell over the overlined characters.
void ViewOverbarText(TView& v, int angle, std::string_view text, double x, double y,
                     double size);

// Whether x - r .. x + r (y - r .. y + r) overlaps the visible width (height).
bool ViewSpanVisibleX(const TView& v, double x, double r);
bool ViewSpanVisibleY(const TView& v, double y, double r);

}  // namespace rozararez
