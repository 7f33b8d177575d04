#pragma once
#include <optional>

#include "layout/board/board.h"
#include "layout/board/tables.h"
#include "layout/dialogs/dialog_input.h"
#include "sheets/table_dialogs.h"

// The board's side of the shared table windows: its unit and messages, its layers, and new
// tables in the board's slots.
namespace layout {

using sheets::CellMemoText;
using sheets::CellTextFromMemo;
using sheets::kMaxTableColumns;
using sheets::kMaxTableRows;
using sheets::StepTableCount;
using sheets::TCellBoxes;
using sheets::TCreateTableBoxes;
using sheets::TTablePropertyBoxes;

TBoxError BoardBoxError(const sheets::TTableBoxError& e);

// A new table in a free slot of the board (`slot`, -1 when refused), on the chosen layer.
void AddBoardTable(Board& board, const sheets::TNewTable& t, const TableFont& font, double x,
                   double y, int& slot);
std::optional<TBoxError> CreateTableFromBoxes(Board& board, const TCreateTableBoxes& boxes,
                                              const TableFont& font, double x, double y,
                                              const TLengthUnit& unit, int& slot);

std::optional<TCellBoxes> CellBoxes(const TPTable& table, const TLengthUnit& unit);
std::optional<TBoxError> ApplyCellEdit(TPTable& table, const TCellBoxes& boxes,
                                       const TLengthUnit& unit, bool& changed);

TTablePropertyBoxes TablePropertyBoxes(const TPTable& table, const TLengthUnit& unit);
std::optional<TBoxError> ApplyTableProperties(TPTable& table, const TTablePropertyBoxes& boxes,
                                              const TLengthUnit& unit, bool& changed);

}  // namespace layout
