#include "rozararez/model/tables.h"

#include <algorithm>

#include "common/rounding.h"
#include "rozararez/view/hittest.h"

namespace rozararez {

using common::RoundInt;

namespace {

inline constexpr TColor kReservedTableColor = common::RGB(0, 128, 0);  // clGreen
inline constexpr TColor kHoverCellColor = common::RGB(0, 250, 0);

sheets::TSField EmptyCell(const TPTable& t) {
  sheets::TSField c;
  c.flag = false;
  c.fontSize = t.fontSize;
  c.color = t.fontColor;
  c.fontName = t.fontName;
  c.alignment = t.alignment;
  return c;
}

// The lines of a cell: split at line feeds, a last empty line dropped when there are two or more.
std::vector<std::string> CellLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(ch);
  }
  if (lines.size() >= 2 && lines.back().empty()) lines.pop_back();
  return lines;
}

void DrawCellText(const TPTable& t, const sheets::TSField& cell, TView& v) {
  platform::Canvas& c = *v.Canvas;
  const double s = v.Scale;
  // The view's text rule gives the cell's size on screen, printing and scaled printing alike.
  const int size = ViewTextSize(v, cell.fontSize);
  c.font.name = cell.fontName;
  c.font.color = t.reserved != 0 ? kReservedTableColor : cell.color;
  const std::vector<std::string> lines = CellLines(cell.text);
  const double n = static_cast<double>(lines.size());
  const double cx = (cell.left + cell.right) / 2.0;
  const double cy = (cell.top + cell.bottom) / 2.0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    c.font.size = size;
    const double lh = c.TextHeight(cell.text);
    const double w = c.TextWidth(lines[k]);
    const double across = (static_cast<double>(k) - n / 2.0) * lh / s;
    double x = 0.0, y = 0.0;
    int angle = 0;
    switch (t.rotation) {
      case 1:
        angle = 90;
        x = cx + across;
        y = cell.alignment == 0   ? cell.bottom - 3.0
            : cell.alignment == 1 ? cy + w / (2.0 * s)
                                  : cell.top + 3.0 + w / s;
        break;
      case 2:
        angle = 180;
        y = cy - across;
        x = cell.alignment == 0   ? cell.right - 3.0
            : cell.alignment == 1 ? cx + w / (2.0 * s)
                                  : cell.left + 3.0 + w / s;
        break;
      case 3:
        angle = 270;
        x = cx - across;
        y = cell.alignment == 0   ? cell.top + 3.0
            : cell.alignment == 1 ? cy - w / (2.0 * s)
                                  : cell.bottom - 3.0 - w / s;
        break;
      default:
        y = cy + across;
        x = cell.alignment == 0   ? cell.left + 3.0
            : cell.alignment == 1 ? cx - w / (2.0 * s)
                                  : cell.right - 3.0 - w / s;
        break;
    }
    ViewText(v, angle, lines[k], x, y, cell.fontSize);
  }
}

}  // namespace

void CreateTable(TPTable& t, std::int32_t sheet, const std::string& name,
                 const platform::Font& font, std::int32_t reserved, std::int32_t alignment,
                 std::int32_t columns, std::int32_t rows, double columnWidth, double rowHeight,
                 double x, double y) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  t.used = true;
  t.selected = false;
  t.defaultColumnWidth = std::max(columnWidth, kMinTableCell);
  t.defaultRowHeight = std::max(rowHeight, kMinTableCell);
  t.reserved = reserved;
  t.name = name;
  t.alignment = alignment;
  t.fontSize = font.size;
  t.fontColor = font.color;
  t.fontName = font.name;
  t.sheet = sheet;
  t.group = -1;
  t.rotation = 0;
  t.selectedColumn = -1;
  t.selectedRow = -1;
  const double w = t.defaultColumnWidth, h = t.defaultRowHeight;
  t.x1 = x;
  t.y1 = y;
  t.x2 = x + columns * w;
  t.y2 = y + rows * h;
  t.cells.assign(static_cast<std::size_t>(columns), {});
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      sheets::TSField c = EmptyCell(t);
      c.left = x + i * w;
      c.right = x + (i + 1) * w;
      c.top = y + j * h;
      c.bottom = y + (j + 1) * h;
      t.cells[i].push_back(std::move(c));
    }
  }
  t.columnWidths.assign(static_cast<std::size_t>(columns), w);
  t.rowHeights.assign(static_cast<std::size_t>(rows), h);
}

void InitTable(TPTable& t) {
  t.used = false;
  t.selected = false;
  t.group = -1;
  t.cells.clear();
  t.columnWidths.clear();
  t.rowHeights.clear();
}

void UpdateTableFrame(TPTable& t) {
  for (double& w : t.columnWidths) w = std::max(w, kMinTableCell);
  for (double& h : t.rowHeights) h = std::max(h, kMinTableCell);
  if (t.x1 > t.x2) std::swap(t.x1, t.x2);
  if (t.y1 > t.y2) std::swap(t.y1, t.y2);
  double W = 0.0, H = 0.0;
  for (double w : t.columnWidths) W += w;
  for (double h : t.rowHeights) H += h;
  switch (t.rotation) {
    case 1: t.x2 = t.x1 + H; t.y1 = t.y2 - W; break;
    case 2: t.x1 = t.x2 - W; t.y1 = t.y2 - H; break;
    case 3: t.x1 = t.x2 - H; t.y2 = t.y1 + W; break;
    default: t.x2 = t.x1 + W; t.y2 = t.y1 + H; break;
  }
  double tOff = 0.0;
  for (std::size_t i = 0; i < t.cells.size() && i < t.columnWidths.size(); ++i) {
    const double w = t.columnWidths[i];
    double u = 0.0;
    for (std::size_t j = 0; j < t.cells[i].size() && j < t.rowHeights.size(); ++j) {
      const double h = t.rowHeights[j];
      sheets::TSField& c = t.cells[i][j];
      switch (t.rotation) {
        case 1:
          c.left = t.x1 + u; c.right = t.x1 + u + h; c.top = t.y2 - tOff - w; c.bottom = t.y2 - tOff;
          break;
        case 2:
          c.left = t.x2 - tOff - w; c.right = t.x2 - tOff; c.top = t.y2 - u - h; c.bottom = t.y2 - u;
          break;
        case 3:
          c.left = t.x2 - u - h; c.right = t.x2 - u; c.top = t.y1 + tOff; c.bottom = t.y1 + tOff + w;
          break;
        default:
          c.left = t.x1 + tOff; c.right = t.x1 + tOff + w; c.top = t.y1 + u; c.bottom = t.y1 + u + h;
          break;
      }
      u += h;
    }
    tOff += w;
  }
}

void DrawTable(const TPTable& table, TView& v, double tableLineWidth, const SchMarkState& state) {
  TPTable t = table;
  UpdateTableFrame(t);
  platform::Canvas& c = *v.Canvas;
  c.pen.width = RoundInt(tableLineWidth * v.Scale);
  for (const auto& column : t.cells)
    for (const sheets::TSField& cell : column) DrawCellText(t, cell, v);
  ViewSetColor(v, t.reserved != 0 ? kReservedTableColor : common::clBlack);
  for (const auto& column : t.cells)
    for (const sheets::TSField& cell : column)
      ViewFrameRect(v, cell.left, cell.top, cell.right, cell.bottom);
  if (!t.selected || !SchMarksAllowed(v, state)) return;
  ViewSetColor(v, kSchHandleColor);
  c.pen.width = 2;
  const double mx = (t.x1 + t.x2) / 2.0, my = (t.y1 + t.y2) / 2.0;
  const TDPoint handles[8] = {{t.x1, t.y1}, {mx, t.y1}, {t.x2, t.y1}, {t.x2, my},
                              {t.x2, t.y2}, {mx, t.y2}, {t.x1, t.y2}, {t.x1, my}};
  for (const TDPoint& p : handles) DrawSchHandle(v, p.x, p.y);
}

void MoveTable(TPTable& t, double dx, double dy) {
  t.x1 += dx;
  t.x2 += dx;
  t.y1 += dy;
  t.y2 += dy;
  UpdateTableFrame(t);
}

void AddTableRow(TPTable& t) {
  t.rowHeights.push_back(t.defaultRowHeight);
  for (auto& column : t.cells) column.push_back(EmptyCell(t));
}

TableHit TableHitTest(TPTable& t, double x, double y, double mainScale) {
  auto nearEdge = [&](double ax, double ay, double bx, double by) {
    return PointNearSegment({x, y}, {ax, ay}, {bx, by}, 3.0, mainScale);
  };
  if (nearEdge(t.x1, t.y1, t.x2, t.y1) || nearEdge(t.x2, t.y1, t.x2, t.y2) ||
      nearEdge(t.x2, t.y2, t.x1, t.y2) || nearEdge(t.x1, t.y2, t.x1, t.y1)) {
    t.selectedColumn = -1;
    t.selectedRow = -1;
    return thFrame;
  }
  for (std::size_t i = 0; i < t.cells.size(); ++i) {
    for (std::size_t j = 0; j < t.cells[i].size(); ++j) {
      const sheets::TSField& c = t.cells[i][j];
      if (c.left < x && x < c.right && c.top < y && y < c.bottom) {
        t.selectedColumn = static_cast<std::int32_t>(i);
        t.selectedRow = static_cast<std::int32_t>(j);
        return thCell;
      }
    }
  }
  return thNothing;
}

void DrawTableHover(const TPTable& t, TView& v, TableHit hit, double tableLineWidth) {
  platform::Canvas& c = *v.Canvas;
  const platform::Pen pen = c.pen;
  const platform::Brush brush = c.brush;
  if (hit == thFrame) {
    c.pen.width = 2;
    ViewSetColor(v, kSchHandleColor);
    ViewFrameRect(v, t.x1, t.y1, t.x2, t.y2);
  } else if (hit == thCell && t.selectedColumn >= 0 &&
             t.selectedColumn < static_cast<std::int32_t>(t.cells.size()) &&
             t.selectedRow >= 0 &&
             t.selectedRow < static_cast<std::int32_t>(t.cells[t.selectedColumn].size())) {
    const sheets::TSField& cell = t.cells[t.selectedColumn][t.selectedRow];
    c.pen.width = RoundInt(tableLineWidth * v.Scale);
    ViewSetColor(v, kHoverCellColor);
    ViewFrameRect(v, cell.left, cell.top, cell.right, cell.bottom);
  }
  c.pen = pen;
  c.brush = brush;
}

}  // namespace rozararez
