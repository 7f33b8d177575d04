#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/picture.h"
#include "rozararez/model/drawstate.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

namespace rozararez {

// Shape kinds.
enum SchShapeKind : std::int32_t {
  skLine = 1,
  skArc = 2,
  skArrow = 3,
  skRect = 4,
  skFilledRect = 5,
  skEllipse = 6,
  skFilledEllipse = 7,
  skPolyline = 8,
  skPolygon = 9,
  skText = 10,
  skImage = 11,
};

// Kinds whose two points are the corners of a box.
bool IsBoxShapeKind(std::int32_t kind);

// A symbol line narrower than this is shown and kept at kSymbolLineWidth.
inline constexpr double kMinSymbolLineWidth = 0.1;
inline constexpr double kSymbolLineWidth = 0.75;

// What a new sheet shape takes besides its points: the settings, the typed text and the picture
// the main window's open dialog chooses (nothing: cancelled).
struct ShapeCreateInput {
  std::string TypedText;
  std::function<std::optional<std::filesystem::path>()> ChoosePicture;
  // Image slots the document no longer shows but an undo snapshot or the clipboard still names:
  // a new picture never goes there.
  std::function<bool(std::int32_t)> ImageSlotHeld;
  // A chosen picture that could not be read: the shape is not made, and the user is told.
  std::function<void(const std::filesystem::path&, platform::PictureError)> PictureRefused;
};

// Takes a slot by the slot rule and builds the shape there; returns the slot, which stays free
// when the shape did not come into being (no text typed, picture cancelled or unreadable).
int NewShape(Schematic& doc, const SchOptions& options, TView& mainView,
             const ShapeCreateInput& input, std::int32_t kind, double x0, double y0, double x1,
             double y1, double x2, double y2);
void CreateShape(Schematic& doc, int slot, const SchOptions& options, TView& mainView,
                 const ShapeCreateInput& input, std::int32_t kind, double x0, double y0,
                 double x1, double y1, double x2, double y2);
void InitShape(TPShape& shape);

// A sheet shape in its own colours, with its handles when selected. Images come from `images`.
void DrawShape(const TPShape& shape, TView& v, const std::vector<TSchImage>& images,
               const SchMarkState& state);
// A symbol shape shifted by (dx, dy), in the caller's pen and brush (texts in their own colour);
// no handles and no pictures. Drawing never changes the shape: a line narrower than 0.1 is
// shown 0.75 wide here and stored so by NormalizeSymbolShape.
void DrawShapeOffset(const TPShape& shape, TView& v, double dx, double dy);

// A quarter turn about (cx, cy); then NormalizeShape.
void RotateShape(TPShape& shape, double cx, double cy);
double ShapeCenterX(const TPShape& shape);
double ShapeCenterY(const TPShape& shape);
void MoveShape(TPShape& shape, double dx, double dy);
// Orders the corners of box kinds: point 0 top-left, point 1 bottom-right.
void NormalizeShape(TPShape& shape);
// Sets a text shape's second corner from its text measured on the view's canvas.
void UpdateTextShapeBox(TPShape& shape, TView& v);

// Whether the point lies on a shape of the current sheet; an arrow is never hit.
bool ShapeHitTest(const TPShape& shape, std::int32_t curSheet, double x, double y,
                  double mainScale);
// 9 + i for vertex i of lines, arcs, polylines and polygons; 1..8 for the frame handles of the
// others (the highest wins); -1 none.
int ShapeHandleAt(const TPShape& shape, double x, double y, double mainScale);
// Moves a handle to (x, y); a text shape's font is scaled to its new box, measured on mainView.
// The corners are put in order after; the handle that then holds the moved point is returned, for
// the drag's next step.
int MoveShapeHandle(TPShape& shape, int handle, double x, double y, TView& mainView);

}  // namespace rozararez
