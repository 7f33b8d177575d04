#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "layout/board/board.h"
#include "layout/board/tables.h"
#include "layout/dialogs/dialog_input.h"

// The logic of the table windows: new table (TForm36), cell (TForm37), table properties
// (TForm39).
namespace layout {

// The most columns and rows a new table takes: a board file holds 16-bit counts, and a typed
// 99999 x 99999 must not try to build ten billion cells.
inline constexpr std::int32_t kMaxTableColumns = 256;
inline constexpr std::int32_t kMaxTableRows = 256;

// ---- TForm36 ----
struct TCreateTableBoxes {
  std::string Edit1 = "Таблица";  // "Имя:"
  std::int32_t ComboBox2 = 0;     // "Слой:" 0-3
  std::string Edit2 = "2";        // columns
  std::string Edit3 = "2";        // rows
  std::string Edit4 = "15";       // column width
  std::string Edit5 = "4";        // row height
  std::int32_t ComboBox1 = 0;     // alignment 0-2
};
// The up-down of a count box: an unreadable or empty box counts as 20; down stops at 1.
std::string StepTableCount(const std::string& text, int delta);
// "Создать": an empty count is 2, an empty (or "-") width 60 and height 15 world units. A box
// that does not hold a count within its bound, or a length, refuses; nothing is created then.
std::optional<TBoxError> CreateTableFromBoxes(Board& board, const TCreateTableBoxes& boxes,
                                              const TableFont& font, double x, double y,
                                              const TLengthUnit& unit, int& slot);

// ---- TForm37 ----
// The memo's text of a cell: its lines without the line feed that ends each, blank lines kept.
std::string CellMemoText(const std::string& cellText);
// The cell's text of a memo: every line followed by a line feed; a memo without any character
// but blanks and line breaks gives an empty text.
std::string CellTextFromMemo(const std::string& memo);
struct TCellBoxes {
  std::string memo;
  std::int32_t ComboBox2 = 0;  // alignment
  TableFont font;
  std::string Edit1;  // "Ширина столбца:"
  std::string Edit2;  // "Высота строки:"
};
// The selected cell's boxes; nothing when the table has no selected cell.
std::optional<TCellBoxes> CellBoxes(const TPTable& table, const TLengthUnit& unit);
// OK: empty or "-" size boxes keep the sizes; any other box that is not a number refuses the
// whole OK. `changed` only when the cell, its column or its row really changed.
std::optional<TBoxError> ApplyCellEdit(TPTable& table, const TCellBoxes& boxes,
                                       const TLengthUnit& unit, bool& changed);

// ---- TForm39 ----
struct TTablePropertyBoxes {
  std::string Edit1;           // "Имя:"
  std::int32_t ComboBox2 = 0;  // "Слой:"
  std::string Edit4;           // "Ширина столбца:"
  std::string Edit5;           // "Высота строки:"
  std::int32_t ComboBox1 = 0;  // alignment
  TableFont font;
  std::int32_t scope = 1;  // 0 every cell, 1 cells with the defaults, 2 none
};
TTablePropertyBoxes TablePropertyBoxes(const TPTable& table, const TLengthUnit& unit);
std::optional<TBoxError> ApplyTableProperties(TPTable& table, const TTablePropertyBoxes& boxes,
                                              const TLengthUnit& unit, bool& changed);

}  // namespace layout
