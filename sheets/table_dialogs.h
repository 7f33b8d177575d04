#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/dialog_unit.h"
#include "sheets/table.h"

// The logic of the table windows: new table (TForm36), cell (TForm37), table properties
// (TForm39), on the table record both programs share. Every window reads all its boxes before
// it changes anything, so that a refused box leaves the table exactly as it was.
namespace sheets {

// The most columns and rows a new table takes: both files hold 16-bit counts, and a typed
// 99999 x 99999 must not try to build ten billion cells.
inline constexpr std::int32_t kMaxTableColumns = 256;
inline constexpr std::int32_t kMaxTableRows = 256;

// The display unit of the length boxes.
using TTableUnit = common::TDialogUnit;

// Whose defaults the create-table window starts with: a board's table, or a schematic's.
enum class TableDefaults { Board, Schematic };
// The window's default column width and row height in a display unit: 15 x 4 mm on a board,
// 20 x 5 mm on a schematic, given in round numbers of mil and inches; in any other unit the
// millimetres converted.
std::array<std::string, 2> CreateTableDefaultTexts(TableDefaults which, const TTableUnit& unit);

// A length box through the one number parser; nothing when the text is not a number.
std::optional<double> ReadBoxLength(std::string_view text, const TTableUnit& unit);
// A count box: digits only, at most `max`; nothing otherwise.
std::optional<std::int32_t> ReadBoxCount(std::string_view text, std::int32_t max);

// A box OK refused: the control's object name and why.
enum class TableBoxProblem { BadValue, NotPositive };
struct TTableBoxError {
  std::string box;
  TableBoxProblem problem = TableBoxProblem::BadValue;
  friend bool operator==(const TTableBoxError&, const TTableBoxError&) = default;
};

// ---- TForm36 ----
struct TCreateTableBoxes {
  std::string Edit1 = "Таблица";  // "Имя:"
  std::int32_t ComboBox2 = 0;     // "Слой:" 0-3, where the program has layers
  std::string Edit2 = "2";        // columns
  std::string Edit3 = "2";        // rows
  std::string Edit4 = "15";       // column width
  std::string Edit5 = "4";        // row height
  std::int32_t ComboBox1 = 0;     // alignment 0-2
};
// What "Создать" builds, read from the boxes.
struct TNewTable {
  std::string name;
  std::int32_t layer = 0;
  std::int32_t columns = 2;
  std::int32_t rows = 2;
  double columnWidth = 60.0;
  double rowHeight = 15.0;
  std::int32_t alignment = 0;
};
// The up-down of a count box: an unreadable or empty box counts as 20; down stops at 1.
std::string StepTableCount(const std::string& text, int delta);
// "Создать": an empty count is 2, an empty (or "-") width 60 and height 15 world units. A box
// that does not hold a count within its bound, or a length, refuses; nothing is to be created
// then.
std::optional<TTableBoxError> ReadCreateTableBoxes(const TCreateTableBoxes& boxes,
                                                   const TTableUnit& unit, TNewTable& out);
// The size box that would put the new table's frame at (x, y) beyond the drawing's reach, which
// no file holds; nothing when it fits.
std::optional<TTableBoxError> NewTableBeyondReach(const TNewTable& table, const TableFont& font,
                                                  double x, double y);

// ---- TForm37 ----
// The memo's text of a cell: its lines without the line feed that ends each; empty lines are
// not shown.
std::string CellMemoText(const std::string& cellText);
// The cell's text of a memo: every non-empty line followed by a line feed; a memo of empty lines
// gives an empty text.
std::string CellTextFromMemo(const std::string& memo);
struct TCellBoxes {
  std::string memo;
  std::int32_t ComboBox2 = 0;  // alignment
  TableFont font;
  std::string Edit1;  // "Ширина столбца:"
  std::string Edit2;  // "Высота строки:"
};
// The selected cell's boxes; nothing when the table has no selected cell.
std::optional<TCellBoxes> CellBoxes(const TTable& table, const TTableUnit& unit);
// OK: empty or "-" size boxes keep the sizes; any other box that is not a number refuses the
// whole OK, and so does a text longer than a file's string or a size that puts the table beyond
// the drawing's reach (the table then stays as it was). `changed` only when the cell, its column
// or its row really changed.
std::optional<TTableBoxError> ApplyCellEdit(TTable& table, const TCellBoxes& boxes,
                                            const TTableUnit& unit, bool& changed);

// ---- TForm39 ----
struct TTablePropertyBoxes {
  std::string Edit1;           // "Имя:"
  std::int32_t ComboBox2 = 0;  // "Слой:", where the program has layers
  std::string Edit4;           // "Ширина столбца:"
  std::string Edit5;           // "Высота строки:"
  std::int32_t ComboBox1 = 0;  // alignment
  TableFont font;
  std::int32_t scope = 1;  // 0 every cell, 1 cells with the defaults, 2 none
};
// The boxes of a table; the layer box is the program's.
TTablePropertyBoxes TablePropertyBoxes(const TTable& table, const TTableUnit& unit);
// Everything but the layer, which the program keeps. Sizes that put the table beyond the
// drawing's reach refuse the whole OK, the table staying as it was.
std::optional<TTableBoxError> ApplyTableProperties(TTable& table,
                                                   const TTablePropertyBoxes& boxes,
                                                   const TTableUnit& unit, bool& changed);

}  // namespace sheets
