/*
 * Joins the shared table dialogs of sheets to the board. The shared functions read and check the
 * boxes, and their errors are turned into the board's box errors here. What the board adds is a
 * slot for a new table and a layer from 0 to 3, which it reads and writes itself around the shared
 * property calls.
 */
#include "layout/dialogs/table_dialogs.h"

#include <algorithm>

#include "layout/board/model_ops.h"

namespace layout {

TBoxError BoardBoxError(const sheets::TTableBoxError& e) {
  // Any problem other than NotPositive is reported as a bad value.
  return {e.box, e.problem == sheets::TableBoxProblem::NotPositive ? kMsgSizeNotPositive
                                                                   : kMsgBadValue};
}

namespace {
std::optional<TBoxError> AsBoardError(const std::optional<sheets::TTableBoxError>& e) {
  if (!e) return std::nullopt;
  return BoardBoxError(*e);
}
}  // namespace

void AddBoardTable(Board& board, const sheets::TNewTable& t, const TableFont& font,
                   double x, double y, int& slot) {
  // The slot is taken first, and the table is looked up by index only afterwards, as adding one
  // may move the others.
  slot = NewTable(board);
  CreateTable(board.BoardTables[static_cast<std::size_t>(slot)], t.columns, x, y, t.columnWidth,
              t.rowHeight, t.rows, t.alignment, t.layer, font, t.name);
}

std::optional<TBoxError> CreateTableFromBoxes(Board& board, const TCreateTableBoxes& boxes,
                                              const TableFont& font, double x, double y,
                                              const TLengthUnit& unit, int& slot) {
  slot = -1;
  sheets::TNewTable t;
  // Read before a slot is taken, so refused boxes leave no empty table behind.
  if (auto e = AsBoardError(sheets::ReadCreateTableBoxes(boxes, unit, t))) return e;
  AddBoardTable(board, t, font, x, y, slot);
  return std::nullopt;
}

std::optional<TCellBoxes> CellBoxes(const TPTable& table, const TLengthUnit& unit) {
  return sheets::CellBoxes(table, unit);
}

std::optional<TBoxError> ApplyCellEdit(TPTable& table, const TCellBoxes& boxes,
                                       const TLengthUnit& unit, bool& changed) {
  return AsBoardError(sheets::ApplyCellEdit(table, boxes, unit, changed));
}

TTablePropertyBoxes TablePropertyBoxes(const TPTable& table, const TLengthUnit& unit) {
  TTablePropertyBoxes b = sheets::TablePropertyBoxes(table, unit);
  // Layers 0 and 1 are drawn with the top side, 2 and 3 with the bottom.
  b.ComboBox2 = std::clamp(table.layer, 0, 3);
  return b;
}

std::optional<TBoxError> ApplyTableProperties(TPTable& table, const TTablePropertyBoxes& boxes,
                                              const TLengthUnit& unit, bool& changed) {
  if (auto e = AsBoardError(sheets::ApplyTableProperties(table, boxes, unit, changed)))
    return e;
  const std::int32_t layer = std::clamp(boxes.ComboBox2, 0, 3);
  // Reached only once the shared part has accepted the boxes; it can raise `changed` but never
  // clears it.
  if (table.layer != layer) {
    table.layer = layer;
    changed = true;
  }
  return std::nullopt;
}

}  // namespace layout
