#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "sheets/field.h"

namespace sheets {

// A grid of text cells, the body of a table on the board and on a schematic sheet. Each program
// derives its table record from it and adds its own slot flags and the one field that decides
// the colour: the board's side, the schematic's reserved value (and the schematic's sheet).
struct TTable {
  std::int32_t alignment = 0;  // default cell alignment: 0 left, 1 centre, 2 right
  std::int32_t fontSize = 0;   // default font size of new cells
  std::int32_t rotation = 0;   // 0..3 quarter turns
  std::int32_t selectedColumn = -1;  // cell under the pointer; transient, -1 none
  std::int32_t selectedRow = -1;
  std::int32_t group = -1;
  std::string fontName;  // default font of new cells
  std::string name;
  common::TColor fontColor = common::clBlack;  // default text colour of new cells
  std::vector<double> columnWidths;            // each at least 3.0 once laid out
  std::vector<double> rowHeights;
  double defaultColumnWidth = 0.0;  // given to new columns and rows; at least 3.0
  double defaultRowHeight = 0.0;
  double x1 = 0.0;  // first corner (smaller x and y once laid out)
  double y1 = 0.0;
  double x2 = 0.0;  // far corner, from the sums of widths and heights
  double y2 = 0.0;
  std::vector<std::vector<TSField>> cells;  // cells[column][row]

  friend bool operator==(const TTable&, const TTable&) = default;
};

inline constexpr double kMinTableCellSize = 3.0;

// The font a new table and its cells take (the create dialog's font).
struct TableFont {
  std::string name = "Arial";
  std::int32_t size = 10;
  common::TColor color = common::clBlack;
};

// Not selected, group -1, columns x rows empty cells in the font at (x, y); a width or height
// below the minimum is raised to it. The slot flags are the caller's.
void CreateTable(TTable& t, std::int32_t columns, std::int32_t rows, double columnWidth,
                 double rowHeight, double x, double y, std::int32_t alignment,
                 const TableFont& font, const std::string& name);
// Group -1, no cells, widths or heights.
void ClearTable(TTable& t);
// Raises widths and heights to the minimum, orders the corners, derives the far corner from the
// rotation and lays every cell's box out. The values are first put on the files' 0.001 grid;
// cornersOnFileGrid false leaves the corners as they stand (a drawing between the steps of a
// drag, which would otherwise drop the drag's remainder at every step).
void UpdateTableFrame(TTable& t, bool cornersOnFileGrid = true);
// Moves the frame and every cell's box by (dx, dy) exactly; the drag that moves a table step by
// step lays it out again (UpdateTableFrame) when it ends.
void MoveTable(TTable& t, double dx, double dy);
// One more row of the default height, with an empty cell in every column.
void AddTableRow(TTable& t);

// Column and row edits, shared by the board's and the schematic's tables. New cells take the
// table's default font, size, colour and alignment and an empty text; afterwards every column
// holds one cell per row, the frame and every cell's box are laid out again (so no cell keeps
// the box of a column or row that moved) and a selected cell beyond the grid is moved back onto
// it. The last column or row is never deleted: a table without cells could not be hit or
// selected again. False when nothing changed.
bool InsertTableColumn(TTable& t, int column);
bool InsertTableRow(TTable& t, int row);
bool AppendTableColumn(TTable& t);
bool AppendTableRow(TTable& t);
bool DeleteTableColumn(TTable& t, int column);
bool DeleteTableRow(TTable& t, int row);
// Width of a column or height of a row, raised to the minimum cell size; the frame follows.
bool SetTableColumnWidth(TTable& t, int column, double width);
bool SetTableRowHeight(TTable& t, int row, double height);

// Whether the frame lies within the drawing's reach, which is as far as a file's coordinates go.
bool TableWithinReach(const TTable& t);

// Columns and rows that have both a size and cells, whatever a damaged record holds.
std::size_t TableColumnCount(const TTable& t);
std::size_t TableRowCount(const TTable& t, std::size_t column);

// The lines of a cell's text: a final line feed ends the last line rather than starting an
// empty one; an empty text is one empty line.
std::vector<std::string_view> CellLines(std::string_view text);

// Where line k of n of a cell's text is written (the text's top-left before turning), in world
// units, for a table turned `rotation` quarter turns (others as 0) and alignment 1 centre,
// 2 right, others left; the line height and width are in pixels at `scale` pixels per unit.
// The text is written at 90 x rotation degrees.
struct CellLinePlace {
  double x = 0.0;
  double y = 0.0;
};
CellLinePlace PlaceCellLine(const TSField& cell, std::int32_t rotation, std::int32_t alignment,
                            std::size_t k, std::size_t n, double lineHeight, double lineWidth,
                            double scale);

// The first cell that strictly contains the point becomes the selected cell; false when none.
bool SelectTableCellAt(TTable& t, double x, double y);

}  // namespace sheets
