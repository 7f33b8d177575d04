/*
 * Carries the shape window from opening to OK. OpenShapeEdit copies a live shape's points into a
 * TShapeEdit, the select and edit calls change only that copy, and ApplyShapeEdit writes it to the
 * board. The edit must stay the same object throughout, since it also holds the reach marks and
 * the flags that tell OK whether style or layer is to be written. Layer items are positions in
 * LiveLayers, both when the boxes are filled and when they are read back.
 */
#include "layout/dialogs/shape_dialog.h"

#include <algorithm>

#include "common/fieldio.h"
#include "layout/board/shapes.h"

namespace layout {

bool OpenShapeEdit(TShapeEdit& edit, const Board& board, int shape) {
  if (shape < 0 || static_cast<std::size_t>(shape) >= board.BoardShapes.size() ||
      !board.BoardShapes[static_cast<std::size_t>(shape)].alive)
    return false;
  // Starting from a fresh edit drops the selection, flags and reach marks of an earlier shape; a
  // refused open leaves the old edit untouched.
  edit = TShapeEdit{};
  edit.shape = shape;
  edit.points = board.BoardShapes[static_cast<std::size_t>(shape)].points;
  return true;
}

std::vector<std::string> ShapePointLines(const std::vector<TDPoint>& points,
                                         const TLengthUnit& unit) {
  std::vector<std::string> lines;
  // Row i shows number i + 1, so the line starting with "1" is row 0 for SelectShapePoint.
  for (std::size_t i = 0; i < points.size(); ++i)
    lines.push_back(std::to_string(i + 1) + " - (" + LengthText(points[i].x, unit) + ";  " +
                    LengthTextY(points[i].y, unit) + ")");
  return lines;
}

std::optional<TBoxError> SelectShapePoint(TShapeEdit& edit, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= edit.points.size()) return std::nullopt;
  if (edit.beyondReach[0]) return TBoxError{"Edit2", kMsgBadValue};
  if (edit.beyondReach[1]) return TBoxError{"Edit3", kMsgBadValue};
  edit.selected = row;
  return std::nullopt;
}

bool EditShapePoint(TShapeEdit& edit, bool x, const std::string& text, const TLengthUnit& unit) {
  if (edit.selected < 0 || static_cast<std::size_t>(edit.selected) >= edit.points.size())
    return false;
  bool& beyond = edit.beyondReach[x ? 0 : 1];
  // Cleared before the text is read, so emptying the box also lifts an earlier refusal.
  beyond = false;
  const auto v = x ? ReadLength(text, unit) : ReadLengthY(text, unit);
  if (!v) return false;
  if (!common::InReach(*v)) {
    beyond = true;
    return false;
  }
  double& coord = x ? edit.points[static_cast<std::size_t>(edit.selected)].x
                    : edit.points[static_cast<std::size_t>(edit.selected)].y;
  if (coord == *v) return false;
  coord = *v;
  return true;
}

bool KindHasLayer(std::int32_t layerKind) {
  return layerKind == lkRouteBarrier || layerKind == lkConductor;
}

std::vector<int> LiveLayers(const Board& board) {
  std::vector<int> slots;
  // With slots 0, 2 and 3 alive, item 1 stands for slot 2.
  for (std::size_t i = 0; i < board.BoardLayers.size(); ++i)
    if (board.BoardLayers[i].alive) slots.push_back(static_cast<int>(i));
  return slots;
}

TShapeBoxes ShapeBoxes(const Board& board, const TPShape& shape, const TLengthUnit& unit) {
  TShapeBoxes b;
  b.ComboBox1 = std::clamp(shape.layerKind, 0, 5);
  const std::vector<int> layers = LiveLayers(board);
  const auto it = std::find(layers.begin(), layers.end(), shape.signalLayer);
  // -1 leaves no item chosen when the shape's layer is dead; ApplyShapeEdit then keeps each
  // shape's own layer.
  b.ComboBox2 = it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
  b.CheckBox1 = shape.allLayers;
  b.Edit1 = LengthText(shape.lineWidth, unit);
  b.lineColor = shape.lineColor;
  b.fillColor = shape.fillColor;
  return b;
}

std::optional<TBoxError> ApplyShapeEdit(TShapeEdit& edit, Board& board, const TShapeBoxes& boxes,
                                        const TLengthUnit& unit, TView* mainView, bool& changed) {
  changed = false;
  if (edit.shape < 0 || static_cast<std::size_t>(edit.shape) >= board.BoardShapes.size())
    return std::nullopt;
  // Every refusal comes before the first write and leaves edit.shape set, so OK can be pressed
  // again on the same edit.
  if (edit.beyondReach[0]) return TBoxError{"Edit2", kMsgBadValue};
  if (edit.beyondReach[1]) return TBoxError{"Edit3", kMsgBadValue};
  double width = 0.0;
  if (edit.styleChanged) {
    // A colour chosen alone keeps the width the box was filled with, not its rounded text.
    const double shown = board.BoardShapes[static_cast<std::size_t>(edit.shape)].lineWidth;
    if (auto e = ReadLengthBox(boxes.Edit1, "Edit1", unit, width, false, shown)) return e;
    if (width < 0.0) return TBoxError{"Edit1", kMsgSizeNotPositive};
  }
  const std::vector<int> layers = LiveLayers(board);
  const int layerItem = boxes.ComboBox2;
  TPShape& target = board.BoardShapes[static_cast<std::size_t>(edit.shape)];
  // The points go to the edited shape even when it is not selected, while style and layer go by
  // selection alone.
  if (target.points != edit.points) {
    target.points = edit.points;
    NormalizeShape(target);
    changed = true;
  }
  for (TPShape& s : board.BoardShapes) {
    if (!s.alive || !s.selected) continue;
    if (edit.styleChanged) {
      // Compared before the assignments below, so that rewriting equal values does not count as a
      // change.
      changed |= s.lineWidth != width || s.lineColor != boxes.lineColor ||
                 s.fillColor != boxes.fillColor;
      s.lineWidth = width;
      s.lineColor = boxes.lineColor;
      s.fillColor = boxes.fillColor;
    }
    if (edit.layerChanged) {
      const std::int32_t kind = std::clamp(boxes.ComboBox1, 0, 5);
      std::int32_t layer = s.signalLayer;
      // An item outside the list, such as -1, changes the kind and the all-layers mark but not the
      // layer.
      if (layerItem >= 0 && static_cast<std::size_t>(layerItem) < layers.size())
        layer = layers[static_cast<std::size_t>(layerItem)];
      changed |= s.layerKind != kind || s.signalLayer != layer || s.allLayers != boxes.CheckBox1;
      s.layerKind = kind;
      s.signalLayer = layer;
      s.allLayers = boxes.CheckBox1;
    }
  }
  // Runs after the points and style are written, so the fitting works from the final shape; the
  // handle is given the position point 1 already has.
  if (changed && target.type == stText && target.points.size() > 1 && mainView &&
      mainView->Canvas)
    MoveShapeHandle(target, 5, target.points[1].x, target.points[1].y, *mainView);
  // Closes the edit: another OK finds no shape and reports no change.
  edit.shape = -1;
  return std::nullopt;
}

}  // namespace layout
