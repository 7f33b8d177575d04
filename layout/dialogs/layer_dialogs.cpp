/*
 * Turns what a user types or picks for layers and pen widths into stored values, and those values
 * back into box text. A layer pick takes two steps: PickableLayers builds a list of slots, and
 * PickedLayer later maps the chosen row through that same list. Pen widths go out through
 * LineWidthBoxes and come back through ApplyLineWidths, which stores nothing until the last box
 * has passed.
 */
#include "layout/dialogs/layer_dialogs.h"

#include <iterator>

#include "common/fieldio.h"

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

// A row is not a layer index, since dead layers and the current one are left out of the list. With
// four layers, slot 1 dead and 2 current, the slots are {0, 3} and row 1 gives layer 3.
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
  const struct {
    const std::string& text;
    double& width;
    const char* box;
  } fields[] = {{boxes.Edit1, widths.MarkLineWidth, "Edit1"},
                {boxes.Edit2, widths.TableLineWidth, "Edit2"},
                {boxes.Edit3, widths.StampLineWidth, "Edit3"}};
  // Numbers gather in a copy, so a refusal at the third box leaves the first two widths as they
  // were.
  TLineWidths taken = widths;
  double* into[] = {&taken.MarkLineWidth, &taken.TableLineWidth, &taken.StampLineWidth};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const auto& f = fields[i];
    if (IsBlank(f.text)) continue;
    // A box still showing its width keeps it exactly (the box shows it rounded).
    const auto v = ReadLengthKeeping(f.text, f.width, unit);
    // A pen wider than any length the program holds (the DXF export writes the widths too).
    if (v && !common::Within(common::kLengthBound, *v)) return TBoxError{f.box, kMsgBadValue};
    if (v && *v >= 0.0) *into[i] = *v;
  }
  widths = taken;
  return std::nullopt;
}

}  // namespace layout
