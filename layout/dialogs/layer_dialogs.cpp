#include "layout/dialogs/layer_dialogs.h"

namespace layout {

bool RenameLayer(Board& board, int layer, const std::string& name) {
  if (layer < 0 || static_cast<std::size_t>(layer) >= board.BoardLayers.size()) return false;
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

void ApplyLineWidths(const TLineWidthBoxes& boxes, const TLengthUnit& unit, TLineWidths& widths) {
  const struct {
    const std::string& text;
    double& width;
  } fields[] = {{boxes.Edit1, widths.MarkLineWidth},
                {boxes.Edit2, widths.TableLineWidth},
                {boxes.Edit3, widths.StampLineWidth}};
  for (const auto& f : fields) {
    if (IsBlank(f.text)) continue;
    // A box still showing its width keeps it exactly (the box shows it rounded).
    const auto v = ReadLengthKeeping(f.text, f.width, unit);
    if (v && *v >= 0.0) f.width = *v;
  }
}

}  // namespace layout
