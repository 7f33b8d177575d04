#include "layout/board/tables.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

#include "common/rounding.h"

namespace layout {

using common::RoundInt;

namespace {

// Top-side tables while the bottom is current, bottom-side tables while the top is.
bool IsFarSide(const TPTable& t, const LayerShowState& l) {
  return t.layer <= 1 ? l.CurrentLayerIsBottom : !l.CurrentLayerIsBottom;
}

// The lines of a cell's text: a final line feed ends the last line rather than starting an
// empty one; an empty text is one empty line.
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
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// Columns and rows that have both a size and cells, whatever a damaged record holds.
std::size_t ColumnCount(const TPTable& t) {
  return std::min(t.cells.size(), t.columnWidths.size());
}
std::size_t RowCount(const TPTable& t, std::size_t column) {
  return std::min(t.cells[column].size(), t.rowHeights.size());
}

}  // namespace

void CreateTable(TPTable& t, int columns, double x, double y, double columnWidth,
                 double rowHeight, int rows, std::int32_t alignment, std::int32_t layer,
                 const TableFont& font, const std::string& name) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  t.alive = true;
  t.selected = false;
  t.defaultColumnWidth = std::max(columnWidth, kMinTableCellSize);
  t.defaultRowHeight = std::max(rowHeight, kMinTableCellSize);
  t.layer = layer;
  t.name = name;
  t.alignment = alignment;
  t.group = -1;
  t.fontSize = font.size;
  t.fontColor = font.color;
  t.fontName = font.name;
  const double w = t.defaultColumnWidth, h = t.defaultRowHeight;
  t.x1 = x;
  t.y1 = y;
  t.x2 = x + columns * w;
  t.y2 = y + rows * h;
  t.cells.assign(static_cast<std::size_t>(columns), {});
  for (int i = 0; i < columns; ++i) {
    auto& column = t.cells[static_cast<std::size_t>(i)];
    column.resize(static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j) {
      sheets::TSField& f = column[static_cast<std::size_t>(j)];
      f = sheets::TSField{};
      f.flag = false;
      f.fontSize = t.fontSize;
      f.color = t.fontColor;
      f.fontName = t.fontName;
      f.alignment = alignment;
      f.left = x + i * w;
      f.top = y + j * h;
      f.right = x + (i + 1) * w;
      f.bottom = y + (j + 1) * h;
    }
  }
  t.columnWidths.assign(static_cast<std::size_t>(columns), w);
  t.rowHeights.assign(static_cast<std::size_t>(rows), h);
  t.rotation = 0;
  t.selectedColumn = -1;
  t.selectedRow = -1;
}

void InitTable(TPTable& t) {
  t.alive = false;
  t.selected = false;
  t.group = -1;
  t.cells.clear();
  t.columnWidths.clear();
  t.rowHeights.clear();
}

void UpdateTableFrame(TPTable& t) {
  for (double& w : t.columnWidths) w = std::max(w, kMinTableCellSize);
  for (double& h : t.rowHeights) h = std::max(h, kMinTableCellSize);
  if (t.x1 > t.x2) std::swap(t.x1, t.x2);
  if (t.y1 > t.y2) std::swap(t.y1, t.y2);
  const double W = std::accumulate(t.columnWidths.begin(), t.columnWidths.end(), 0.0);
  const double H = std::accumulate(t.rowHeights.begin(), t.rowHeights.end(), 0.0);
  switch (t.rotation) {
    case 1: t.x2 = t.x1 + H; t.y1 = t.y2 - W; break;
    case 2: t.x1 = t.x2 - W; t.y1 = t.y2 - H; break;
    case 3: t.x1 = t.x2 - H; t.y2 = t.y1 + W; break;
    default: t.x2 = t.x1 + W; t.y2 = t.y1 + H; break;
  }
  double o = 0.0;  // widths of the columns before column i
  for (std::size_t i = 0; i < ColumnCount(t); ++i) {
    const double wi = t.columnWidths[i];
    double top = 0.0;  // heights of the rows before row j
    for (std::size_t j = 0; j < RowCount(t, i); ++j) {
      const double hj = t.rowHeights[j];
      sheets::TSField& f = t.cells[i][j];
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

void DrawTable(TPTable& t, const TView& view, const TableDrawContext& context) {
  UpdateTableFrame(t);
  TView v = view;
  platform::Canvas& c = *v.Canvas;
  const double s = v.Scale;
  c.pen.width = RoundInt(s * context.TableLineWidth);
  const bool far = IsFarSide(t, context.Layers);
  if (far && context.Layers.LayerShowMode == 0) return;
  const bool fade = far && context.Layers.LayerShowMode == 2;
  const TViewOptions* o = v.Options;
  const bool printing = o != nullptr && o->IsPrinting;
  const int rotation = ((t.rotation % 4) + 4) % 4;

  for (std::size_t i = 0; i < ColumnCount(t); ++i) {
    for (std::size_t j = 0; j < RowCount(t, i); ++j) {
      const sheets::TSField& f = t.cells[i][j];
      const std::vector<std::string_view> lines = CellLines(f.text);
      int size = RoundInt(f.fontSize * s / 1.2);
      if (printing)
        size = o->PrintFactorActive ? RoundInt(f.fontSize * o->PrintFactor) : f.fontSize;
      c.font.size = std::max(size, 1);
      c.font.name = f.fontName;
      c.font.style = 0;
      TColor color = f.color;
      if (t.layer == 1) color = kTopMarkingColor;
      if (t.layer == 2) color = kBottomMarkingColor;
      c.font.color = fade ? FadedColor(color) : color;

      const double hgt = c.TextHeight(f.text) / s;
      const double n = static_cast<double>(lines.size());
      const double x1 = f.left, y1 = f.top, x2 = f.right, y2 = f.bottom;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const double wdt = c.TextWidth(lines[k]) / s;
        const double across = (static_cast<double>(k) - n / 2.0) * hgt;
        double x = 0.0, y = 0.0;
        switch (rotation) {
          case 0:
            y = (y1 + y2) / 2.0 + across;
            x = f.alignment == 1 ? (x1 + x2) / 2.0 - wdt / 2.0
                : f.alignment == 2 ? x2 - 3.0 - wdt : x1 + 3.0;
            break;
          case 1:
            x = (x1 + x2) / 2.0 + across;
            y = f.alignment == 1 ? (y1 + y2) / 2.0 + wdt / 2.0
                : f.alignment == 2 ? y1 + 3.0 + wdt : y2 - 3.0;
            break;
          case 2:
            y = (y1 + y2) / 2.0 - across;
            x = f.alignment == 1 ? (x1 + x2) / 2.0 + wdt / 2.0
                : f.alignment == 2 ? x1 + 3.0 + wdt : x2 - 3.0;
            break;
          default:
            x = (x1 + x2) / 2.0 - across;
            y = f.alignment == 1 ? (y1 + y2) / 2.0 - wdt / 2.0
                : f.alignment == 2 ? y2 - 3.0 - wdt : y1 + 3.0;
            break;
        }
        ViewText(v, 90 * rotation, lines[k], x, y, f.fontSize);
      }
    }
  }

  ViewSetColor(v, t.layer == 1   ? kTopMarkingColor
                  : t.layer == 2 ? kBottomMarkingColor
                                 : common::clBlack);
  if (fade) ViewFadeColor(v);
  for (std::size_t i = 0; i < ColumnCount(t); ++i)
    for (std::size_t j = 0; j < RowCount(t, i); ++j) {
      const sheets::TSField& f = t.cells[i][j];
      ViewFrameRect(v, f.left, f.top, f.right, f.bottom);
    }

  ViewSetColor(v, kHandleColor);
  c.pen.width = 2;
  if (t.selected && !printing && (o == nullptr || !o->PreviewDrawing)) {
    const double cx = (t.x1 + t.x2) / 2.0, cy = (t.y1 + t.y2) / 2.0;
    for (const TDPoint& p : {TDPoint{t.x1, t.y1}, TDPoint{t.x2, t.y1}, TDPoint{t.x2, t.y2},
                             TDPoint{t.x1, t.y2}, TDPoint{cx, t.y1}, TDPoint{t.x2, cy},
                             TDPoint{cx, t.y2}, TDPoint{t.x1, cy}})
      DrawHandle(v, p.x, p.y, true);
  }
}

void MoveTable(TPTable& t, double dx, double dy) {
  t.x1 += dx;
  t.y1 += dy;
  t.x2 += dx;
  t.y2 += dy;
  UpdateTableFrame(t);
}

int TableHitTest(TPTable& t, const TView& view, double x, double y,
                 const TableDrawContext& context) {
  if (context.Layers.LayerShowMode == 0 && IsFarSide(t, context.Layers)) return 0;
  TView v = view;
  platform::Canvas& c = *v.Canvas;
  const double s = v.Scale;
  const TDPoint corners[4] = {{t.x1, t.y1}, {t.x2, t.y1}, {t.x2, t.y2}, {t.x1, t.y2}};
  for (int e = 0; e < 4; ++e) {
    const TDPoint& a = corners[e];
    const TDPoint& b = corners[(e + 1) % 4];
    if (PointNearSegment({a, b}, {x, y}, 3.0, s)) {
      t.selectedColumn = -1;
      t.selectedRow = -1;
      c.pen.width = 2;
      ViewSetColor(v, kHandleColor);
      for (const TDPoint& p : corners) DrawHandle(v, p.x, p.y, false);
      return 1;
    }
  }
  for (std::size_t i = 0; i < ColumnCount(t); ++i)
    for (std::size_t j = 0; j < RowCount(t, i); ++j) {
      const sheets::TSField& f = t.cells[i][j];
      if (f.left < x && x < f.right && f.top < y && y < f.bottom) {
        t.selectedColumn = static_cast<std::int32_t>(i);
        t.selectedRow = static_cast<std::int32_t>(j);
        c.pen.width = RoundInt(s * context.TableLineWidth);
        ViewSetColor(v, kHoveredCellColor);
        ViewFrameRect(v, f.left, f.top, f.right, f.bottom);
        return 2;
      }
    }
  return 0;
}

}  // namespace layout
