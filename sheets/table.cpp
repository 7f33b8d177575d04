/*
 * Builds a grid of text cells, edits its columns and rows, and computes where each cell box and
 * each line of text lies. The size vectors, the rotation and one corner of the frame are the
 * source; UpdateTableFrame derives the far corner and the cell boxes from them. The insert,
 * append, delete and resize functions change sizes and cells, then end in AfterEdit, which squares
 * the grid, repairs the selection and lays the table out again. AddTableRow and MoveTable do not
 * lay out, so their callers need UpdateTableFrame afterwards.
 */
#include "sheets/table.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "common/fieldio.h"
#include "common/rounding.h"

namespace sheets {
namespace {

// Sets only the style taken from the table's defaults. The box is left to CreateTable or to the
// next UpdateTableFrame.
TSField EmptyCell(const TTable& t) {
  TSField f;
  f.flag = false;
  f.fontSize = t.fontSize;
  f.color = t.fontColor;
  f.fontName = t.fontName;
  f.alignment = t.alignment;
  return f;
}

}  // namespace

void CreateTable(TTable& t, std::int32_t columns, std::int32_t rows, double columnWidth,
                 double rowHeight, double x, double y, std::int32_t alignment,
                 const TableFont& font, const std::string& name) {
  // A negative count becomes 0, as the casts to size_t below would otherwise turn it into a huge
  // size. With 0 columns the frame has no width: x2 equals x1.
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  t.defaultColumnWidth = std::max(columnWidth, kMinTableCellSize);
  t.defaultRowHeight = std::max(rowHeight, kMinTableCellSize);
  t.name = name;
  t.alignment = alignment;
  t.group = -1;
  // EmptyCell copies these defaults and the alignment, so they must be set before the cells are
  // built below.
  t.fontSize = font.size;
  t.fontColor = font.color;
  t.fontName = font.name;
  // Taken from the raised defaults, not from the parameters: a columnWidth of 1 is laid out as 3.
  const double w = t.defaultColumnWidth, h = t.defaultRowHeight;
  t.x1 = x;
  t.y1 = y;
  t.x2 = x + columns * w;
  t.y2 = y + rows * h;
  t.cells.assign(static_cast<std::size_t>(columns), {});
  for (int i = 0; i < columns; ++i) {
    auto& column = t.cells[static_cast<std::size_t>(i)];
    column.reserve(static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j) {
      TSField f = EmptyCell(t);
      // Each edge is computed from the origin instead of being summed up, so a cell's right edge
      // is exactly the next cell's left one. With x = 10 and w = 20, column 1 spans 30 to 50.
      f.left = x + i * w;
      f.top = y + j * h;
      f.right = x + (i + 1) * w;
      f.bottom = y + (j + 1) * h;
      column.push_back(std::move(f));
    }
  }
  t.columnWidths.assign(static_cast<std::size_t>(columns), w);
  t.rowHeights.assign(static_cast<std::size_t>(rows), h);
  t.rotation = 0;
  t.selectedColumn = -1;
  t.selectedRow = -1;
}

// The corners, default sizes, font and selected indices keep their values; only the grid and the
// group are reset.
void ClearTable(TTable& t) {
  t.group = -1;
  t.cells.clear();
  t.columnWidths.clear();
  t.rowHeights.clear();
}

std::size_t TableColumnCount(const TTable& t) {
  return std::min(t.cells.size(), t.columnWidths.size());
}

// `column` must be below t.cells.size(), as it is not checked here; loops bounded by
// TableColumnCount keep to that.
std::size_t TableRowCount(const TTable& t, std::size_t column) {
  return std::min(t.cells[column].size(), t.rowHeights.size());
}

void UpdateTableFrame(TTable& t, bool cornersOnFileGrid) {
  // The layout starts from values on the files' grid of 0.001: a frame laid out from a corner
  // and widths off that grid gives edges that differ by 0.001 from the ones laid out again from
  // the same values written and read back, so every open would change the file.
  auto onFileGrid = [](double& v) { v = common::RoundHalfEvenReal(v * 1000.0) / 1000.0; };
  // The assignment yields the vector's element itself, so the raised value is rounded in place:
  // 2.0 becomes 3.0, 12.3456 becomes 12.346.
  for (double& w : t.columnWidths) onFileGrid(w = std::max(w, kMinTableCellSize));
  for (double& h : t.rowHeights) onFileGrid(h = std::max(h, kMinTableCellSize));
  if (cornersOnFileGrid)
    for (double* v : {&t.x1, &t.y1, &t.x2, &t.y2}) onFileGrid(*v);
  // The corners must be in order before the switch, because each case keeps a particular smaller
  // or larger edge as its anchor.
  if (t.x1 > t.x2) std::swap(t.x1, t.x2);
  if (t.y1 > t.y2) std::swap(t.y1, t.y2);
  const double W = std::accumulate(t.columnWidths.begin(), t.columnWidths.end(), 0.0);
  const double H = std::accumulate(t.rowHeights.begin(), t.rowHeights.end(), 0.0);
  // The anchor corner depends on the rotation: (x1, y2) for 1, (x2, y2) for 2, (x2, y1) for 3 and
  // (x1, y1) otherwise. Odd turns lay the widths along y and the heights along x. With rotation 1,
  // W = 40, H = 10, x1 = 0 and y2 = 100, x2 becomes 10 and y1 becomes 60.
  switch (t.rotation) {
    case 1: t.x2 = t.x1 + H; t.y1 = t.y2 - W; break;
    case 2: t.x1 = t.x2 - W; t.y1 = t.y2 - H; break;
    case 3: t.x1 = t.x2 - H; t.y2 = t.y1 + W; break;
    default: t.x2 = t.x1 + W; t.y2 = t.y1 + H; break;
  }
  double o = 0.0;  // widths of the columns before column i
  for (std::size_t i = 0; i < TableColumnCount(t); ++i) {
    const double wi = t.columnWidths[i];
    double top = 0.0;  // heights of the rows before row j
    for (std::size_t j = 0; j < TableRowCount(t, i); ++j) {
      const double hj = t.rowHeights[j];
      TSField& f = t.cells[i][j];
      // Offsets run away from the anchor corner chosen above. With rotation 1, x1 = 0, y2 = 100,
      // widths 20 and 20 and a first height of 5, the cell in column 1, row 0 gets left 0, right
      // 5, top 60, bottom 80. Every case keeps left below right and top below bottom, which the
      // hit test in SelectTableCellAt relies on.
      switch (t.rotation) {
        case 1:
          f.left = t.x1 + top, f.right = t.x1 + top + hj;
          f.top = t.y2 - o - wi, f.bottom = t.y2 - o;
          break;
        case 2:
          f.left = t.x2 - o - wi, f.right = t.x2 - o;
          f.top = t.y2 - top - hj, f.bottom = t.y2 - top;
          break;
        case 3:
          f.left = t.x2 - top - hj, f.right = t.x2 - top;
          f.top = t.y1 + o, f.bottom = t.y1 + o + wi;
          break;
        default:
          f.left = t.x1 + o, f.right = t.x1 + o + wi;
          f.top = t.y1 + top, f.bottom = t.y1 + top + hj;
          break;
      }
      top += hj;
    }
    o += wi;
  }
}

void MoveTable(TTable& t, double dx, double dy) {
  // A drag moves a table a pixel's worth at a time: the frame and the cells move exactly as far
  // as everything else, and only the drag's end puts the corners back on the files' grid
  // (UpdateTableFrame), so that no step loses its remainder.
  t.x1 += dx;
  t.y1 += dy;
  t.x2 += dx;
  t.y2 += dy;
  for (auto& column : t.cells)
    for (TSField& f : column) {
      f.left += dx;
      f.right += dx;
      f.top += dy;
      f.bottom += dy;
    }
}

// Neither the frame nor the boxes follow here; the new cells have no place until UpdateTableFrame
// runs.
void AddTableRow(TTable& t) {
  t.rowHeights.push_back(t.defaultRowHeight);
  for (auto& column : t.cells) column.push_back(EmptyCell(t));
}

// The views point into `text`, so its storage must outlive the result. "a\n\nb\n" gives "a", an
// empty line and "b".
std::vector<std::string_view> CellLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  // Only an empty text gets here without a line, since any other text has pushed at least one.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

CellLinePlace PlaceCellLine(const TSField& cell, std::int32_t rotation, std::int32_t alignment,
                            std::size_t k, std::size_t n, double lineHeight, double lineWidth,
                            double scale) {
  const double x1 = cell.left, y1 = cell.top, x2 = cell.right, y2 = cell.bottom;
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double across = (static_cast<double>(k) - static_cast<double>(n) / 2.0) * lineHeight / scale;
  const double w = lineWidth / scale;
  switch (rotation) {
    // The text runs towards smaller y here, so a left-aligned line starts 3 units inside y2, and a
    // right-aligned one starts its own width further from y1 so that it ends 3 units inside it.
    case 1:
      return {cx + across, alignment == 1   ? cy + w / 2.0
                           : alignment == 2 ? y1 + 3.0 + w
                                            : y2 - 3.0};
    case 2:
      return {alignment == 1 ? cx + w / 2.0 : alignment == 2 ? x1 + 3.0 + w : x2 - 3.0,
              cy - across};
    case 3:
      return {cx - across, alignment == 1   ? cy - w / 2.0
                           : alignment == 2 ? y2 - 3.0 - w
                                            : y1 + 3.0};
    // For right alignment with x2 = 100 and w = 20, the line starts at 77 and ends at 97, leaving
    // the 3-unit margin.
    default:
      return {alignment == 1 ? cx - w / 2.0 : alignment == 2 ? x2 - 3.0 - w : x1 + 3.0,
              cy + across};
  }
}

bool TableWithinReach(const TTable& t) {
  return common::InReach(t.x1) && common::InReach(t.x2) && common::InReach(t.y1) &&
         common::InReach(t.y2);
}

// A point exactly on an edge shared by two cells hits neither. On false the earlier selection
// stays as it was.
bool SelectTableCellAt(TTable& t, double x, double y) {
  for (std::size_t i = 0; i < TableColumnCount(t); ++i)
    for (std::size_t j = 0; j < TableRowCount(t, i); ++j) {
      const TSField& f = t.cells[i][j];
      if (f.left < x && x < f.right && f.top < y && y < f.bottom) {
        t.selectedColumn = static_cast<std::int32_t>(i);
        t.selectedRow = static_cast<std::int32_t>(j);
        return true;
      }
    }
  return false;
}

namespace {

std::size_t RowCount(const TTable& t) { return t.rowHeights.size(); }

// Every column holds exactly one cell per row, whatever the record was given.
void SquareCells(TTable& t) {
  // The size vectors decide: surplus cells are cut off, missing ones are added with the table's
  // default style.
  t.cells.resize(t.columnWidths.size());
  for (auto& column : t.cells) column.resize(RowCount(t), EmptyCell(t));
}

void AfterEdit(TTable& t) {
  SquareCells(t);
  const int columns = static_cast<int>(t.columnWidths.size());
  const int rows = static_cast<int>(RowCount(t));
  // The indices are clamped, not shifted along with the cells: with column 2 of 3 selected,
  // deleting a column leaves column 1 selected. If either index is negative, both become -1.
  if (t.selectedColumn < 0 || t.selectedRow < 0 || columns == 0 || rows == 0) {
    t.selectedColumn = t.selectedRow = -1;
  } else {
    t.selectedColumn = std::min(t.selectedColumn, columns - 1);
    t.selectedRow = std::min(t.selectedRow, rows - 1);
  }
  UpdateTableFrame(t);
}

}  // namespace

bool InsertTableColumn(TTable& t, int column) {
  // Squaring comes first because the insert below needs t.cells to reach index `column`. An index
  // equal to the column count is refused; AppendTableColumn covers that place.
  SquareCells(t);
  if (column < 0 || static_cast<std::size_t>(column) >= t.columnWidths.size()) return false;
  t.columnWidths.insert(t.columnWidths.begin() + column, t.defaultColumnWidth);
  t.cells.insert(t.cells.begin() + column, std::vector<TSField>(RowCount(t), EmptyCell(t)));
  AfterEdit(t);
  return true;
}

bool InsertTableRow(TTable& t, int row) {
  SquareCells(t);
  if (row < 0 || static_cast<std::size_t>(row) >= RowCount(t)) return false;
  t.rowHeights.insert(t.rowHeights.begin() + row, t.defaultRowHeight);
  for (auto& column : t.cells) column.insert(column.begin() + row, EmptyCell(t));
  AfterEdit(t);
  return true;
}

bool AppendTableColumn(TTable& t) {
  t.columnWidths.push_back(t.defaultColumnWidth);
  // Only the width was added; SquareCells inside AfterEdit creates the column's cells.
  AfterEdit(t);
  return true;
}

bool AppendTableRow(TTable& t) {
  t.rowHeights.push_back(t.defaultRowHeight);
  AfterEdit(t);
  return true;
}

bool DeleteTableColumn(TTable& t, int column) {
  SquareCells(t);
  if (column < 0 || static_cast<std::size_t>(column) >= t.columnWidths.size() ||
      t.columnWidths.size() < 2)
    return false;
  // Width and cells go at the same index, so the remaining columns keep their own widths.
  t.columnWidths.erase(t.columnWidths.begin() + column);
  t.cells.erase(t.cells.begin() + column);
  AfterEdit(t);
  return true;
}

bool DeleteTableRow(TTable& t, int row) {
  SquareCells(t);
  if (row < 0 || static_cast<std::size_t>(row) >= RowCount(t) || RowCount(t) < 2) return false;
  t.rowHeights.erase(t.rowHeights.begin() + row);
  for (auto& column : t.cells) column.erase(column.begin() + row);
  AfterEdit(t);
  return true;
}

bool SetTableColumnWidth(TTable& t, int column, double width) {
  if (column < 0 || static_cast<std::size_t>(column) >= t.columnWidths.size()) return false;
  const double w = std::max(width, kMinTableCellSize);
  // Compared after raising to the minimum: asking for 1 on a column that is already 3 wide changes
  // nothing and returns false.
  if (t.columnWidths[static_cast<std::size_t>(column)] == w) return false;
  t.columnWidths[static_cast<std::size_t>(column)] = w;
  AfterEdit(t);
  return true;
}

bool SetTableRowHeight(TTable& t, int row, double height) {
  if (row < 0 || static_cast<std::size_t>(row) >= RowCount(t)) return false;
  const double h = std::max(height, kMinTableCellSize);
  if (t.rowHeights[static_cast<std::size_t>(row)] == h) return false;
  t.rowHeights[static_cast<std::size_t>(row)] = h;
  AfterEdit(t);
  return true;
}

}  // namespace sheets
