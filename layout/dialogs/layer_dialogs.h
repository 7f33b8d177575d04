#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/board/board.h"
#include "layout/dialogs/dialog_input.h"

// The logic of the layer properties, layer pick and line width windows.
namespace layout {

// TLayerForm: the layer takes the name as it is typed, empty or another layer's too (the lists
// that pick by name take the first layer of a name); true when the name changed.
bool RenameLayer(Board& board, int layer, const std::string& name);

// TForm5: the slots the pick list offers, in list order: the live layers other than `current`.
std::vector<int> PickableLayers(const Board& board, int current);
// The layer an OK picks: the slot behind list item `item`, or `current` without a choice.
int PickedLayer(const std::vector<int>& slots, int item, int current);

// TForm41: the three pen widths (world units).
struct TLineWidths {
  double MarkLineWidth = 0.75;
  double TableLineWidth = 0.75;
  double StampLineWidth = 0.75;
  friend bool operator==(const TLineWidths&, const TLineWidths&) = default;
};
struct TLineWidthBoxes {
  std::string Edit1;  // "Маркировка:"
  std::string Edit2;  // "Таблицы:"
  std::string Edit3;  // "Рамка и штамп:"
};
TLineWidthBoxes LineWidthBoxes(const TLineWidths& widths, const TLengthUnit& unit);
// Each box by itself: a number sets its width; a box that is empty or not a number keeps its
// width, and so does a negative number (no pen is narrower than nothing), without a word. A
// number past what a length holds names its box and changes no width at all.
std::optional<TBoxError> ApplyLineWidths(const TLineWidthBoxes& boxes, const TLengthUnit& unit,
                                         TLineWidths& widths);

}  // namespace layout
