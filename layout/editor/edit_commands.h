#pragma once
#include <cstdint>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/container.h"
#include "layout/editor/selection.h"

// The Edit menu's commands on the selection: paste, the array paste, the turn and the two
// mirrors about the selection's box, and the quarter turn of every selected object in place.
// Each command that changes the board pushes exactly one undo step through the context; a
// command that finds nothing to change pushes none.
namespace layout {

// The box of the live selected objects: components by their extents, nets by their trace
// points, shapes by their points, tables by their corners, pours by their outline, the selected
// outline by its vertices.
struct TSelectionBox {
  bool empty = true;
  double minX = 10000.0;
  double minY = 10000.0;
  double maxX = -10000.0;
  double maxY = -10000.0;
  double CentreX() const { return empty ? 0.0 : (minX + maxX) / 2.0; }
  double CentreY() const { return empty ? 0.0 : (minY + maxY) / 2.0; }
};
TSelectionBox SelectionBox(const Board& board);

// "Вращать выделенные": a quarter turn of the selection about the centre of its box,
// (x, y) -> (cx + (y - cy), cy - (x - cx)).
void RotateSelection(Board& board, const TEditContext& context);

enum class TMirrorAxis { Y, X };
// "Отразить выделенные": Y ("Вертикально") mirrors every y about the middle of the box, X
// ("Горизонтально") every x. A component is mirrored about that world axis whatever its
// rotation, its pads, graphic items and mounting holes alike; its rotation and side stay.
void MirrorSelection(Board& board, TMirrorAxis axis, const TEditContext& context);

// "Вращение": every selected object turns a quarter in place; a group turns once about its
// centre.
void TurnSelectionInPlace(Board& board, const TEditContext& context);

// The offset of a paste: 10 units, or with the grid on the multiple of the step nearest to 8
// units (at least one step). A step of 0 or less counts as no grid.
double PasteOffset(bool gridOn, double gridStep);
// Deselects everything and merges the clipboard at (d, d). The clipboard itself is left as it is, so every paste lands at the same offset.
// Nothing (no undo step) for an empty clipboard.
void PasteClipboard(Board& board, const TBoard& clipboard, double offset,
                    const MergeContext& merge, const TEditContext& context);
// The array paste: the selection is copied to the clipboard and merged at every offset; one
// undo step for the whole array.
void PasteArray(Board& board, TBoard& clipboard, const std::vector<TDPoint>& offsets,
                const MergeContext& merge, const TEditContext& context);

// The object "Свойства..." opens: the first live selected component, else net, shape, table,
// pour.
enum class TPropertiesKind { None, Component, Net, Shape, Table, Pour };
struct TPropertiesTarget {
  TPropertiesKind kind = TPropertiesKind::None;
  std::int32_t index = -1;
};
TPropertiesTarget FirstSelectedObject(const Board& board);

}  // namespace layout
