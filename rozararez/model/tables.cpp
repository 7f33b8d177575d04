/*
 * Draws schematic tables on a view and finds what part of one lies under a point. The grid itself
 * is built, cleared and laid out by the shared sheets code, while the functions here add the
 * sheet, reserved and selection fields around it. Hovering takes two steps: TableHitTest stores
 * the selected cell in the table and returns the kind of hit, and DrawTableHover then outlines
 * that frame or cell from the same record. Both read the frame corners as stored, so the frame
 * must be up to date before they are called.
 */
#include "rozararez/model/tables.h"

#include <algorithm>

#include "common/rounding.h"
#include "rozararez/view/hittest.h"

namespace rozararez {

using common::RoundInt;

namespace {

inline constexpr TColor kReservedTableColor = common::RGB(0, 128, 0);  // clGreen
inline constexpr TColor kHoverCellColor = common::RGB(0, 250, 0);

void DrawCellText(const TPTable& t, const sheets::TSField& cell, TView& v) {
  platform::Canvas& c = *v.Canvas;
  const double s = v.Scale;
  // The view's text rule gives the cell's size on screen, printing and scaled printing alike.
  const int size = ViewTextSize(v, cell.fontSize);
  // Name and size go into the canvas font before the text is measured, since TextHeight and
  // TextWidth work with the font currently set.
  c.font.name = cell.fontName;
  c.font.color = t.reserved != 0 ? kReservedTableColor : cell.color;
  const std::vector<std::string_view> lines = sheets::CellLines(cell.text);
  // Unknown rotations are drawn unturned, unknown alignments to the right.
  const std::int32_t rotation = t.rotation >= 1 && t.rotation <= 3 ? t.rotation : 0;
  const std::int32_t alignment = cell.alignment == 0 || cell.alignment == 1 ? cell.alignment : 2;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    c.font.size = size;
    // The height is taken from the whole cell text and the width from the single line, so one line
    // height serves the whole cell.
    const double lh = c.TextHeight(cell.text);
    const sheets::CellLinePlace at = sheets::PlaceCellLine(
        cell, rotation, alignment, k, lines.size(), lh, c.TextWidth(lines[k]), s);
    // A rotation of 3 is drawn at 270 degrees. The cell's own font size is passed here, not the
    // screen size used for measuring.
    ViewText(v, 90 * rotation, lines[k], at.x, at.y, cell.fontSize);
  }
}

}  // namespace

void CreateTable(TPTable& t, std::int32_t sheet, const std::string& name,
                 const platform::Font& font, std::int32_t reserved, std::int32_t alignment,
                 std::int32_t columns, std::int32_t rows, double columnWidth, double rowHeight,
                 double x, double y) {
  t.used = true;
  t.selected = false;
  t.reserved = reserved;
  t.sheet = sheet;
  sheets::CreateTable(t, columns, rows, columnWidth, rowHeight, x, y, alignment,
                      sheets::TableFont{font.name, font.size, font.color}, name);
}

void InitTable(TPTable& t) {
  t.used = false;
  t.selected = false;
  sheets::ClearTable(t);
}

void DrawTable(const TPTable& table, TView& v, double tableLineWidth, const SchMarkState& state) {
  // UpdateTableFrame writes to the table it is given, so it works on a copy and the caller's const
  // record keeps its frame.
  TPTable t = table;
  UpdateTableFrame(t);
  platform::Canvas& c = *v.Canvas;
  // The border width follows the zoom: 0.5 at scale 4 gives a 2 wide pen.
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
  // Handles sit on the corners and edge middles: x1 = 10 and x2 = 40 put the middle ones at x =
  // 25.
  const double mx = (t.x1 + t.x2) / 2.0, my = (t.y1 + t.y2) / 2.0;
  const TDPoint handles[8] = {{t.x1, t.y1}, {mx, t.y1}, {t.x2, t.y1}, {t.x2, my},
                              {t.x2, t.y2}, {mx, t.y2}, {t.x1, t.y2}, {t.x1, my}};
  for (const TDPoint& p : handles) DrawSchHandle(v, p.x, p.y);
}

TableHit TableHitTest(TPTable& t, double x, double y, double mainScale) {
  auto nearEdge = [&](double ax, double ay, double bx, double by) {
    return PointNearSegment({x, y}, {ax, ay}, {bx, by}, 3.0, mainScale);
  };
  if (nearEdge(t.x1, t.y1, t.x2, t.y1) || nearEdge(t.x2, t.y1, t.x2, t.y2) ||
      nearEdge(t.x2, t.y2, t.x1, t.y2) || nearEdge(t.x1, t.y2, t.x1, t.y1)) {
    // Clearing the selection keeps an earlier cell from staying selected while the frame is hit.
    t.selectedColumn = -1;
    t.selectedRow = -1;
    return thFrame;
  }
  if (sheets::SelectTableCellAt(t, x, y)) return thCell;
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
    // Both indices were checked against the present grid, column first because it picks the list
    // that bounds the row.
    const sheets::TSField& cell = t.cells[t.selectedColumn][t.selectedRow];
    c.pen.width = RoundInt(tableLineWidth * v.Scale);
    ViewSetColor(v, kHoverCellColor);
    ViewFrameRect(v, cell.left, cell.top, cell.right, cell.bottom);
  }
  c.pen = pen;
  c.brush = brush;
}

}  // namespace rozararez
