#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/board/board.h"
#include "layout/dialogs/dialog_input.h"
#include "layout/view/view.h"

// The logic of the shape properties window (TForm14): point edits on a working copy, style and
// layer for the selection, layers chosen by slot.
namespace layout {

struct TShapeEdit {
  int shape = -1;
  std::vector<TDPoint> points;  // the working copy
  int selected = -1;
  bool layerChanged = false;
  bool styleChanged = false;
  // The X (Y) box holds a position beyond the drawing's reach, which the point did not take: OK
  // is refused until it is mended.
  bool beyondReach[2] = {false, false};
};
bool OpenShapeEdit(TShapeEdit& edit, const Board& board, int shape);
// "1 - (1;  2)" for every working point.
std::vector<std::string> ShapePointLines(const std::vector<TDPoint>& points,
                                         const TLengthUnit& unit);
// A click on point `row` of the list: the point the boxes edit from now on. While a box holds a
// position refused for the point being edited, no point is taken anew (the box is named):
// the boxes would be filled anew and the point would keep, without a word, the last position
// typed on the way to the refused one. Nothing, and no error, when the row names no point.
std::optional<TBoxError> SelectShapePoint(TShapeEdit& edit, int row);
// A change of "X:" (x true) or "Y:" on the selected working point; empty, "-" or not a number
// change nothing, and so does a position beyond reach (marked). True when the point changed.
bool EditShapePoint(TShapeEdit& edit, bool x, const std::string& text, const TLengthUnit& unit);
// Whether "Слой:" and "Все слои" apply to a kind: only barriers and conductors lie on a layer.
bool KindHasLayer(std::int32_t layerKind);

struct TShapeBoxes {
  std::int32_t ComboBox1 = 0;  // layer kind 0-5
  std::int32_t ComboBox2 = 0;  // item among the live layers (LiveLayers order)
  bool CheckBox1 = false;      // "Все слои"
  std::string Edit1;           // "Ширина линий:"
  TColor lineColor = common::clBlack;
  TColor fillColor = common::clBlack;
};
std::vector<int> LiveLayers(const Board& board);
TShapeBoxes ShapeBoxes(const Board& board, const TPShape& shape, const TLengthUnit& unit);
// OK. The working points go to the target; with the style mark every live selected shape takes
// the width and colours, with the layer mark the kind, the layer (by its slot) and "Все слои".
// A text's box is fitted again on `mainView` when one is given. A refused width changes
// nothing.
std::optional<TBoxError> ApplyShapeEdit(TShapeEdit& edit, Board& board, const TShapeBoxes& boxes,
                                        const TLengthUnit& unit, TView* mainView, bool& changed);

}  // namespace layout
