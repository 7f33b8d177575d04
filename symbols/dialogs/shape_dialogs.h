#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "symbols/dialogs/pin_dialogs.h"
#include "symbols/model/component.h"

// The shape, point, layer-object and library-name windows of the component editor: their box
// texts and what their buttons do, as plain functions. Boxes that keep their value and the
// conversion errors follow pin_dialogs.h.
namespace symbols {

// ---- TForm6 "Установка фигуры" and its point list (TForm7) ----------------------------------

struct TShapeBoxes {
  std::int32_t kind = 1;  // 1 line .. 9 polygon
  std::array<std::string, 6> xy;  // Edit1 .. Edit6: X1, Y1, X2, Y2, X3, Y3
};
// Which of Edit1..Edit6 and Button1 a kind enables.
struct TShapeBoxStates {
  std::array<bool, 6> edits{};
  bool points = false;
};
TShapeBoxStates ShapeBoxStates(std::int32_t kind);
// OK: the shape in a new layer of the current part, one undo snapshot; its slot. A polyline or
// polygon with fewer than two points adds nothing (-1, no layer, no snapshot), and so does a
// shape whose points all coincide (kShapeWithoutExtent): nobody could see or pick it. A box of
// the first four that is no number raises before anything changes.
inline constexpr std::int32_t kShapeWithoutExtent = -2;
std::int32_t AddShapeByCoordinates(ComponentDocument& doc, const TShapeBoxes& b,
                                   std::vector<TDPoint>& points, const TDialogUnit& unit);
// A line of TForm7's list: "i - (X unit; Y unit)".
std::string PolyPointLine(std::size_t index, TDPoint p, const TDialogUnit& unit,
                          std::string_view unitLabel);
// The point of TForm7's boxes; nothing when either is no number.
bool ReadPointBoxes(std::string_view x, std::string_view y, const TDialogUnit& unit, TDPoint& out);
// Deletes the selected indexes, last first.
void DeletePoints(std::vector<TDPoint>& points, std::vector<std::size_t> selected);

// ---- TForm4: the points of one shape --------------------------------------------------------

// Message 47 for a polyline, 48 for a polygon, 49 otherwise.
int ShapePointsCaptionMessage(std::int32_t kind);
// "i - (X;  Y)".
std::string ShapePointLine(std::size_t index, TDPoint p, const TDialogUnit& unit);
// The point := the boxes, each coordinate unless its box keeps its value.
void ApplyPointBoxes(TDPoint& p, std::string_view x, std::string_view y, const TDialogUnit& unit);

// ---- TForm3: the objects of the current layer -----------------------------------------------

struct TLayerObject {
  bool pin = false;
  std::int32_t index = -1;
  friend bool operator==(const TLayerObject&, const TLayerObject&) = default;
};
// The current layer of the current part, nullptr when there is none.
TELayer* CurrentLayer(ComponentDocument& doc);
// The layer's pins, then its shapes, in list order: the grid's rows 1, 2, ...
std::vector<TLayerObject> LayerObjects(const TELayer& layer);
// Kind names: messages 37 .. 46 for kinds 1 .. 10, given as texts.
using TKindNames = std::array<std::string, 10>;
using TLayerRow = std::array<std::string, 7>;
// The header, then a row per object; an empty layer gives one empty row.
std::vector<TLayerRow> LayerObjectRows(const TERecord& part, const TELayer* layer,
                                       const TDialogUnit& unit, const TLayerRow& header,
                                       const std::string& pinWord, const TKindNames& kinds);
// The edit boxes applied to one object; texts refit on the canvas at the scale.
void ApplyLayerObjectBoxes(ComponentDocument& doc, TLayerObject object,
                           const std::array<std::string, 6>& xy, const TDialogUnit& unit,
                           platform::Canvas* canvas, double scale);
// "Удалить": the objects of rows top .. bottom; none selected removes nothing.
void DeleteLayerRows(ComponentDocument& doc, std::int32_t top, std::int32_t bottom);

// ---- TForm10 "Представление библиотеки" -----------------------------------------------------

// Name and comment; the library counts as modified even when they are unchanged.
void ApplyLibraryNames(ComponentDocument& doc, const std::string& name, const std::string& comment);

}  // namespace symbols
