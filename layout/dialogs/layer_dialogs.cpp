#include "layout/dialogs/layer_dialogs.h"

namespace layout {

std::optional<TBoxError> CheckLayerName(const Board& board, int layer, std::string_view name) {
  if (name.empty()) return TBoxError{"Edit1", kMsgEmptyName};
  for (std::size_t i = 0; i < board.BoardLayers.size(); ++i) {
    if (static_cast<int>(i) == layer || !board.BoardLayers[i].alive) continue;
    if (board.BoardLayers[i].name == name) return TBoxError{"Edit1", kMsgLayerNameTaken};
  }
  return std::nullopt;
}

bool RenameLayer(Board& board, int layer, const std::string& name) {
  if (layer < 0 || static_cast<std::size_t>(layer) >= board.BoardLayers.size()) return false;
  if (CheckLayerName(board, layer, name)) return false;
  TLayer& l = board.BoardLayers[static_cast<std::size_t>(layer)];
  if (l.name == name) return false;
  l.name = name;
  return true;
}

std::vector<int> PickableLayers(const Board& board, int current) {
  std::vector<int> slots;
  for (std::size_t i = 0; i < board.BoardLayers.size(); ++i)
    if (board.BoardLayers[i].alive && static_cast<int>(i) != current)
      slots.push_back(static_cast<int>(i));
  return slots;
}

int PickedLayer(const std::vector<int>& slots, int item, int current) {
  if (item < 0 || static_cast<std::size_t>(item) >= slots.size()) return current;
  return slots[static_cast<std::size_t>(item)];
}

TLineWidthBoxes LineWidthBoxes(const TLineWidths& widths, const TLengthUnit& unit) {
  return {LengthText(widths.MarkLineWidth, unit), LengthText(widths.TableLineWidth, unit),
          LengthText(widths.StampLineWidth, unit)};
}

std::optional<TBoxError> ApplyLineWidths(const TLineWidthBoxes& boxes, const TLengthUnit& unit,
                                         TLineWidths& widths) {
  TLineWidths next = widths;
  const struct {
    const std::string& text;
    const char* box;
    double& width;
  } fields[] = {{boxes.Edit1, "Edit1", next.MarkLineWidth},
                {boxes.Edit2, "Edit2", next.TableLineWidth},
                {boxes.Edit3, "Edit3", next.StampLineWidth}};
  for (const auto& f : fields) {
    if (IsBlank(f.text)) continue;
    const auto v = ReadLength(f.text, unit);
    if (!v) return TBoxError{f.box, kMsgBadValue};
    if (*v < 0.0) return TBoxError{f.box, kMsgSizeNotPositive};
    f.width = *v;
  }
  widths = next;
  return std::nullopt;
}

}  // namespace layout
