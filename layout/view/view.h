#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/pattern.h"
#include "platform/canvas.h"

namespace layout {

using common::TColor;
using common::TDPoint;

// What the primitives of every view read besides the view itself: the mirror check mark of the
// main window, the printing and preview state, and the board outline test. The main window owns
// one of these and every view it makes (main, print, preview, pattern cells) points to it, so
// that toggling the mirror or starting a printout reaches all of them at once.
struct TViewOptions {
  bool Mirror = false;             // N_Invert, "Зеркальное отражение"
  bool IsPrinting = false;         // texts sized in points, white text background
  bool PrintFactorActive = false;  // set by the print renderer while the board transform is on
  double PrintFactor = 1.0;        // print scale of the preview
  bool PreviewDrawing = false;     // the print preview is drawing: no grey text background
  // Whether a world point lies inside the board outline; empty means "no board".
  std::function<bool(double x, double y)> IsInsideBoard;
};

// Maps world coordinates (doubles, 1/3 mm, y downwards) to the pixels of one canvas.
// A view owns nothing: the canvas belongs to its control, and the options to the main window.
// Copies are cheap and share canvas and options; object draw routines work on copies.
struct TView {
  platform::Canvas* Canvas = nullptr;
  int OriginX = 0;  // world X shown at the centre of the canvas
  int OriginY = 0;  // world Y shown at the centre of the canvas
  int Width = 0;    // canvas width in pixels
  int Height = 0;   // canvas height in pixels
  double Scale = 1.0;  // pixels per world unit
  TViewOptions* Options = nullptr;  // nullptr: screen drawing, no mirror, no board

  TView() = default;
  TView(platform::Canvas* canvas, int width, int height, TViewOptions* options = nullptr)
      : Canvas(canvas), Width(width), Height(height), Options(options) {}

  bool Mirrored() const { return Options != nullptr && Options->Mirror; }
};

// The faded colour of inactive layers: five sixths of the way to white.
TColor FadedColor(TColor c);

// Pixel of a world coordinate, the mirror applied to X (halves round to even).
int ViewPixelX(const TView& v, double x);
int ViewPixelY(const TView& v, double y);

void ViewCreate(TView& v, platform::Canvas* canvas, int width, int height);
void ViewInit(TView& v, platform::Canvas* canvas, int width, int height);
void ViewClear(TView& v);
void ViewDone(TView& v);

void ViewSetRGB(TView& v, int red, int green, int blue);
void ViewSetColor(TView& v, TColor c);
void ViewFadeColor(TView& v);
void ViewScaledPenWidth(TView& v);

void ViewLine(TView& v, double x1, double y1, double x2, double y2);
void ViewMoveTo(TView& v, double x, double y);
void ViewLineTo(TView& v, double x, double y);
void ViewLine45(TView& v, int mode, double x1, double y1, double x2, double y2);
void ViewFrameRect(TView& v, double x1, double y1, double x2, double y2);
void ViewRect(TView& v, double x1, double y1, double x2, double y2);
void ViewEllipse(TView& v, double x1, double y1, double x2, double y2);
void ViewEllipseFrame(TView& v, double x1, double y1, double x2, double y2);
// Points 0..lastIndex of the array (lastIndex = size - 1 draws them all).
void ViewPolyline(TView& v, const std::vector<TDPoint>& points, int lastIndex);
void ViewPolygon(TView& v, const std::vector<TDPoint>& points, int lastIndex);
void ViewObround(TView& v, double x1, double y1, double x2, double y2);
void ViewArc3(TView& v, double x1, double y1, double x2, double y2, double x3, double y3);
// The circle of that arc in world units (the crossing of the perpendicular bisectors of P1P2
// and P1P3; short, nearly straight arcs keep the first point's coordinate where the centre runs
// away) and its direction: counter-clockwise as seen from the third point to the first when
// FromThird, else from the first to the third. No mirror is applied.
struct TArc3Geometry {
  double CentreX = 0.0;
  double CentreY = 0.0;
  double Radius = 0.0;
  bool FromThird = false;
};
TArc3Geometry Arc3Geometry(double x1, double y1, double x2, double y2, double x3, double y3);
// angle is 0, 90, 180 or 270 degrees; size in points (scaled by the view on screen).
void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size);
void ViewFontAngle(TView& v, int angleDegrees);

bool ViewSpanVisibleX(const TView& v, double x, double r);
bool ViewSpanVisibleY(const TView& v, double y, double r);

// The view of the manufacturing exports and their previews.
struct TExportView {
  bool Mirror = false;  // X of every point negated before drawing
  double MinX = 0.0;    // design extents, margins included
  double MaxY = 0.0;
  double MaxX = 0.0;
  double MinY = 0.0;
  TView View;           // copy of a view, centred on the extents
};

// The box of everything on the board, as the board model gathers it (components by their
// extents, trace points, shapes, tables, pours, the outline). An empty board keeps the start
// values, so its box is turned inside out.
struct TDesignExtents {
  double MinX = 10000.0;
  double MinY = 10000.0;
  double MaxX = -10000.0;
  double MaxY = -10000.0;
};

// View copied from the source (canvas, size and scale kept), Mirror stored, the extents grown
// by the margins and the origin put at their centre (X negated when mirrored).
void ExportViewCreate(TExportView& e, const TView& source, bool mirror, double marginX,
                      double marginY, const TDesignExtents& extents);
void ExportViewPenWidth(TExportView& e, double width);
void ExportViewLine(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewMoveTo(TExportView& e, double x, double y);
void ExportViewLineTo(TExportView& e, double x, double y);
void ExportViewArc3(TExportView& e, double x1, double y1, double x2, double y2, double x3,
                    double y3);
void ExportViewFrameRect(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewRect(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewEllipseFrame(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewEllipse(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewObround(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewPolyline(TExportView& e, const std::vector<TDPoint>& points, int lastIndex);
void ExportViewPolygon(TExportView& e, const std::vector<TDPoint>& points, int lastIndex);

}  // namespace layout
