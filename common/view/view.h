#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/pattern.h"
#include "platform/canvas.h"

namespace view {

using common::TColor;
using common::TDPoint;

// What the views of a program read besides themselves: the mirror check mark, the printing and
// preview state, the board outline test, the font of pin names and the size of the main image.
// The main window owns one and every view it makes points to it, so that toggling the mirror or
// starting a printout reaches all of them at once.
struct TViewOptions {
  bool Mirror = false;             // board: N_Invert, "Зеркальное отражение"
  bool IsPrinting = false;         // texts sized in points, white text background
  bool PrintFactorActive = false;  // the print renderer applies PrintFactor
  double PrintFactor = 1.0;        // print scale of the preview
  bool PreviewDrawing = false;     // board: the print preview is drawing, no grey text background
  // Board: whether a world point lies inside the board outline; empty means "no board".
  std::function<bool(double x, double y)> IsInsideBoard;
  std::string TextFontName = "Arial";  // schematic: the font of pin names
  int ImageWidth = 0;                  // schematic: Image1, the off-screen picture of the sheet
  int ImageHeight = 0;
};

// Where the programs' pictures really differ. Each program has one constant style; a view
// points to its program's.
struct TViewStyle {
  // The origin is shown at the middle of Width x Height (board) instead of at (CentreX, CentreY).
  bool CentreAtHalfSize = false;
  // Lines, boxes, ellipses and point lists round the scaled offset before adding the centre;
  // otherwise they round after. Arcs and texts follow RoundArcsAndTextsEarly.
  bool RoundPointsEarly = false;
  bool RoundArcsAndTextsEarly = false;
  // A three-point arc is drawn as its two chords from a radius of 3000: pixels (board) or world
  // units (the others).
  bool HugeArcInPixels = false;
  // Three close points with a far-away centre get it pulled in (board, schematic).
  bool PullInArcCentre = false;
  // The arc's box is the scaled centre plus and minus the scaled radius (board) instead of the
  // transformed corners of the world box.
  bool ArcBoxAroundPixelCentre = false;
  // A whole-ellipse frame gives the canvas its first corner as both radials (board, library)
  // instead of (0, 0).
  bool EllipseFrameRadialsAtCorner = false;
  // Empty point lists make no canvas call (library).
  bool SkipEmptyPointLists = false;
  // An obround's box joins the two circles along their own width (schematic) instead of the
  // whole box's.
  bool ObroundBodyAlongCircles = false;
  // Arrows: a one-pixel shaft with the head built on the unit vector (schematic) instead of a
  // shaft in the current pen with the head built on the scaled tail vector.
  bool ThinArrowShaft = false;
  // A pin name of nothing but overbar marks draws no text (schematic).
  bool SkipEmptyOverbarText = false;
  // Font sizes of 0 become 1, negative ones stay (library); otherwise every size below 1 is 1.
  bool FontSizeFloorOnlyAtZero = false;
  // Texts at right angles on screen get a light grey background over the board (board); other
  // programs' texts get a white one.
  bool ShadeTextsOverBoard = false;
  // The rectangle ViewClear paints white.
  enum class ClearArea { ViewSize, MainImage, WholeCanvas };
  ClearArea Clear = ClearArea::WholeCanvas;
};

extern const TViewStyle kBoardStyle;
extern const TViewStyle kSchematicStyle;
extern const TViewStyle kLibraryStyle;

// Maps world coordinates (doubles, 1/3 mm, y downwards) to the pixels of one canvas: the world
// point (OriginX, OriginY) is drawn at the centre pixel, Scale pixels per unit. A view owns
// nothing: the canvas belongs to its control, the options to the main window. Copies are cheap
// and share canvas and options.
struct TView {
  platform::Canvas* Canvas = nullptr;
  double Scale = 1.0;    // pixels per world unit
  double OriginX = 0.0;  // world point shown at the centre
  double OriginY = 0.0;
  int CentreX = 0;  // the centre pixel, unless the style centres on Width x Height
  int CentreY = 0;
  int Width = 0;  // canvas size in pixels, as the board views keep it
  int Height = 0;
  TViewOptions* Options = nullptr;  // nullptr: screen drawing, no mirror, no board, "Arial"
  const TViewStyle* Style = &kLibraryStyle;

  bool Mirrored() const { return Options != nullptr && Options->Mirror; }
  double PixelCentreX() const { return Style->CentreAtHalfSize ? Width / 2.0 : CentreX; }
  double PixelCentreY() const { return Style->CentreAtHalfSize ? Height / 2.0 : CentreY; }
};

// Printing, or drawing the print preview: the paper gets no screen-only marks.
inline bool OnPaper(const TView& v) {
  return v.Options != nullptr && (v.Options->IsPrinting || v.Options->PreviewDrawing);
}

// The view of each program, with its style.
struct TBoardView : TView {
  TBoardView() { Style = &kBoardStyle; }
  TBoardView(platform::Canvas* canvas, int width, int height, TViewOptions* options = nullptr) {
    Style = &kBoardStyle;
    Canvas = canvas;
    Width = width;
    Height = height;
    Options = options;
  }
};
struct TSchematicView : TView {
  TSchematicView() { Style = &kSchematicStyle; }
};
struct TLibraryView : TView {
  TLibraryView() { Style = &kLibraryStyle; }
};

// ---- Transform ----------------------------------------------------------------------------

// Pixel of a world coordinate as lines, boxes and point lists place it, the mirror applied to X
// (halves round to even).
int ViewPixelX(const TView& v, double x);
int ViewPixelY(const TView& v, double y);
// The library editors' names of the same.
inline int ViewX(const TView& v, double x) { return ViewPixelX(v, x); }
inline int ViewY(const TView& v, double y) { return ViewPixelY(v, y); }
// World coordinate under a device pixel, not rounded (the mouse handlers' inverse).
double ViewWorldX(const TView& v, int px);
double ViewWorldY(const TView& v, int py);
// Whether x - r .. x + r (y - r .. y + r) overlaps the visible width (height).
bool ViewSpanVisibleX(const TView& v, double x, double r);
bool ViewSpanVisibleY(const TView& v, double y, double r);

// ---- Creating and clearing ----------------------------------------------------------------

// Board: canvas and size set, origin (0, 0), scale 1 (ViewCreate also clears).
void ViewInit(TBoardView& v, platform::Canvas* canvas, int width, int height);
void ViewCreate(TBoardView& v, platform::Canvas* canvas, int width, int height);
// Schematic: scale 1, origin (0, 0). Views of list cells and other small canvases keep their
// picture: only a centre X above 100 clears.
TSchematicView ViewCreate(platform::Canvas* canvas, int centreX, int centreY,
                          TViewOptions* options = nullptr);
// Library editors: the same rule on an existing view.
void ViewCreate(TLibraryView& v, platform::Canvas& canvas, int centreX, int centreY);
// Pen and brush white, solid and in copy mode whatever was drawn before, and the style's area
// filled from device (0, 0): the view's size (board), the main image's (schematic, the canvas's
// without options) or the canvas's (library).
void ViewClear(TView& v);
void ViewDone(TView& v);

// ---- Colours and pens ---------------------------------------------------------------------

// The faded colour of inactive layers: five sixths of the way to white.
TColor FadedColor(TColor c);
// Each channel clamped to 0..255; pen and brush take the colour.
void ViewSetRGB(TView& v, int red, int green, int blue);
void ViewSetColor(TView& v, TColor c);
// Pen, brush and font colour faded.
void ViewFadeColor(TView& v);
// round(scale) above scale 1, else 1 pixel.
int ScaledPenWidth(double scale);
void ViewScaledPenWidth(TView& v);
// round(scale / 3) above scale 2, else 1 pixel: fine details of symbol pins.
void ViewThinPenWidth(TView& v);
// round(2 x scale) above scale 1, else 2 pixels: the hover dot on a bus end.
void ViewWidePenWidth(TView& v);

// ---- Figures ------------------------------------------------------------------------------

void ViewMoveTo(TView& v, double x, double y);
void ViewLineTo(TView& v, double x, double y);
void ViewLine(TView& v, double x1, double y1, double x2, double y2);
// A rubber-band line snapped to 45 degrees in pixels when its end is within a pixel of it:
// mode 1 moves the end's X, else its Y. Drawn from the end to the start.
void ViewLine45(TView& v, int mode, double x1, double y1, double x2, double y2);
// Four lines round the box; nothing filled.
void ViewFrameRect(TView& v, double x1, double y1, double x2, double y2);
// Outlined with the pen, filled with the brush.
void ViewRect(TView& v, double x1, double y1, double x2, double y2);
void ViewEllipse(TView& v, double x1, double y1, double x2, double y2);
// The whole ellipse inside the box as an arc, nothing filled.
void ViewEllipseFrame(TView& v, double x1, double y1, double x2, double y2);
// Points 0..lastIndex (lastIndex = size - 1 draws them all; beyond the list stops at its end).
void ViewPolyline(TView& v, const std::vector<TDPoint>& points, int lastIndex);
void ViewPolygon(TView& v, const std::vector<TDPoint>& points, int lastIndex);
// Two filled circles at the ends of the box's long side joined by a filled box.
void ViewObround(TView& v, double x1, double y1, double x2, double y2);
// Shaft and filled triangular head of the given size at the tip; the pen ends at the scaled
// width. A tail on the tip gives a head collapsed onto the tip.
void ViewArrow(TView& v, double tailX, double tailY, double tipX, double tipY, double size);

// The circle of the arc from P1 through P2 to P3 in world units (the crossing of the
// perpendicular bisectors of P1P2 and P1P3, pulled in for short nearly straight arcs) and its
// direction: counter-clockwise as seen from the third point to the first when FromThird, else
// from the first to the third. No mirror is applied.
struct TArc3Geometry {
  double CentreX = 0.0;
  double CentreY = 0.0;
  double Radius = 0.0;
  bool FromThird = false;
};
TArc3Geometry Arc3Geometry(TDPoint p1, TDPoint p2, TDPoint p3);
// The arc from P1 through P2 to P3; drawn as its two chords when its radius is huge (three
// points in a line).
void ViewArc3(TView& v, TDPoint p1, TDPoint p2, TDPoint p3);

// ---- Texts --------------------------------------------------------------------------------

// Font size in points of a text of the given world size: size x scale / 1.2 on screen, size x
// PrintFactor while printing scaled, size itself while printing; small sizes as the style says.
int ViewTextSize(const TView& v, double size);
inline int ViewFontSize(const TView& v, double size) { return ViewTextSize(v, size); }
// The canvas font's escapement := angle in tenths of a degree.
void ViewSetFontAngle(TView& v, int angleDegrees);
inline void ViewFontAngle(TView& v, int angleDegrees) { ViewSetFontAngle(v, angleDegrees); }
// Text with its cell's top-left corner at (x, y) before turning by the angle, in the canvas
// font's name and colour, on a transparent background. A mirrored board view mirrors the text's
// box about the reference point and keeps the glyphs readable (right angles only).
void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size);
// The library editors' text: pen and brush white first, the font named.
void ViewText(TView& v, int angle, std::string_view text, double x, double y, double size,
              std::string_view fontName);
// A pin name: every "~" switches the overbar on or off and is not shown; the bars run along the
// top edge of the text cell over the overlined characters. The font is the options' pin font
// (or "Arial"), or the one named.
void ViewOverbarText(TView& v, int angle, std::string_view text, double x, double y,
                     double size);
void ViewOverbarText(TView& v, int angle, std::string_view text, double x, double y, double size,
                     std::string_view fontName);
// The text without its '~' marks, as it is drawn and measured.
std::string RemoveTildes(std::string_view text);

}  // namespace view
