#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "common/geom/shapes.h"
#include "layout/board/board.h"
#include "layout/view/view.h"
#include "platform/picture.h"

namespace layout {

// The editor's layer state that the side-bound objects (shapes, tables) read when they are
// drawn or hit.
struct LayerShowState {
  std::int32_t CurrentLayer = 0;
  bool CurrentLayerIsBottom = false;
  std::int32_t LayerShowMode = 1;  // 0 current layer only, 1 all layers, 2 contrast
};

// The colours of the two marking sides.
inline constexpr TColor kTopMarkingColor = common::RGB(0, 150, 0);
inline constexpr TColor kBottomMarkingColor = common::RGB(0, 0, 150);
inline constexpr TColor kHandleColor = common::RGB(0, 0, 255);

// Half side of an edit handle square at the view's scale.
double HandleHalfSide(double scale);
// An edit handle centred on the point, filled or hollow, in the view's current pen and brush.
void DrawHandle(TView& view, double x, double y, bool filled);

// What DrawShape reads besides the shape and the view.
struct ShapeDrawContext {
  LayerShowState Layers;
  std::span<const TLayer> BoardLayers;          // colours of conductor shapes
  std::span<const TBoardPicture> BoardPictures;
  std::int32_t HoverShapeHandle = -1;           // a handle is being hovered: no selection marks
  // Conductor shapes in the colour that stands out from their layer's (ContrastingRim): the rim
  // of a shape moved by hand.
  bool RimColors = false;
};

// What a new shape takes from the settings, the shape tool bar and the keyboard.
struct ShapeCreateSettings {
  std::int32_t LayerComboItem = 0;  // ComboBox2: "В. Графика" .. "Н. Графика"
  TColor LineColor = common::clBlack;
  TColor FillColor = common::clBlack;
  TColor TextColor = common::clBlack;
  std::int32_t TextFontSize = 10;
  std::uint8_t TextFontStyle = 0;
  std::string TextFontName = "Arial";
  std::string TypedText;            // the text of a new text shape
};

enum class ShapeCreateResult {
  Created,
  Cancelled,          // the picture dialog was cancelled: the shape is dead
  EmptyText,          // a text shape with nothing typed: the shape is cleared
  PictureUnreadable,  // the chosen file is no picture we read: the shape is dead
  PictureTooLarge,    // the chosen picture exceeds platform::kMaxPicturePixels: the shape is dead
};

// The layer kind that item `item` of the shape tool bar's combo gives: items 0 and 1 are kinds
// 0 and 1, later items skip the route barrier (item 2 makes conductors).
std::int32_t ShapeLayerKindOfComboItem(std::int32_t item);

// Builds a new shape of `type` in slot `slot` of the board's shapes from the points the editor
// collected and draws it on the main view (with the board's layers and pictures, whatever
// `context` holds of them). A picture asks `choosePicture` for its file
// (nothing: cancelled) and loads it into a new picture slot; a failure leaves the shape dead and
// says why, so that the caller can tell the user.
ShapeCreateResult CreateShape(
    Board& board, int slot, std::int32_t type, TDPoint p1, TDPoint p2, TDPoint p3,
    const ShapeCreateSettings& settings, TView& mainView, const ShapeDrawContext& context,
    const std::function<std::optional<std::filesystem::path>()>& choosePicture);
void InitShape(TPShape& shape);
// A text's box measured as the text is drawn on the main view: the view's canvas in the text's
// font at round(size x scale / 1.2), the pixels divided by the scale; the corner the text starts
// at by its rotation stays.
void MeasureTextShape(TPShape& shape, TView& mainView);

void DrawShape(const TPShape& shape, const TView& view, const ShapeDrawContext& context);
// Hollow handles on every point (and the two other box corners): hover feedback.
void DrawShapeHandles(const TPShape& shape, TView& mainView);

void MoveShape(TPShape& shape, double dx, double dy);
// Moves handle n (1..8 the box frame clockwise from the first corner, 9 + i point i) to (x, y).
// A text's font size follows its new box, by at most ten times in one step and never below 1;
// it is measured on the main view as it draws (screen or printer). The corners are put in order
// after; the handle that then holds the moved point is returned, for the drag's next step.
int MoveShapeHandle(TPShape& shape, int n, double x, double y, TView& mainView);
void NormalizeShape(TPShape& shape);
void RotateShapeInPlace(TPShape& shape);

// Hit tests at the main view's scale.
bool ShapeHitTest(const TPShape& shape, double x, double y, double scale,
                  const LayerShowState& layers);
bool ShapeInRect(const TPShape& shape, double x1, double y1, double x2, double y2, double scale,
                 const LayerShowState& layers);
int ShapeHandleAt(const TPShape& shape, double x, double y, double scale);

// Loads the picture file into the record of picture slot `slot`; the record is untouched on
// failure.
platform::PictureError CreatePicture(TBoardPicture& picture, int slot,
                                     const std::filesystem::path& path);
// A shape record of the picture type (alive or not) shows this picture.
bool PictureInUse(const Board& board, const TBoardPicture& picture);
// Every live picture shape names an existing picture slot. A board whose shapes name pictures
// it does not have is damaged: its reader refuses it.
bool ShapePicturesValid(std::span<const TPShape> shapes, std::size_t pictureCount);

// The point lies within `tolerance` of the segment and inside its box widened by
// 1 + 2 / scale (scale of the main view).
bool PointNearSegment(const common::TSegment& s, TDPoint p, double tolerance, double scale);
// The point lies near the arc from the first point through the second to the third, or on the
// box of one of its ends.
bool PointNearArc3(TDPoint p1, TDPoint p2, TDPoint p3, TDPoint p, double tolerance, double scale);

}  // namespace layout
