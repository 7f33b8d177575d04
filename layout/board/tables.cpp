/*
 * Draws and hit-tests the tables placed on a board, and adds the board's own state, such as side,
 * alive and selected flags, to the grid handled by the shared sheets code. Drawing first refreshes
 * the layout, then paints texts, cell frames and selection handles in that order. Hit-testing
 * reads the frame and cells as that layout left them, and records the hit in the table's selected
 * cell. Both go by the same layer state as shapes do.
 */
#include "layout/board/tables.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/rounding.h"

namespace layout {

using common::RoundInt;

namespace {

// Top-side tables while the bottom is current, bottom-side tables while the top is.
bool IsFarSide(const TPTable& t, const LayerShowState& l) {
  // Side numbers 0 and 1 count as top, 2 and above as bottom.
  return t.layer <= 1 ? l.CurrentLayerIsBottom : !l.CurrentLayerIsBottom;
}

}  // namespace

void CreateTable(TPTable& t, int columns, double x, double y, double columnWidth,
                 double rowHeight, int rows, std::int32_t alignment, std::int32_t layer,
                 const TableFont& font, const std::string& name) {
  t.alive = true;
  t.selected = false;
  t.layer = layer;
  // The shared function takes its arguments in another order than this one. Numbers convert
  // silently between int and double, so a mix-up would still compile.
  sheets::CreateTable(t, columns, rows, columnWidth, rowHeight, x, y, alignment, font, name);
}

void InitTable(TPTable& t) {
  t.alive = false;
  t.selected = false;
  sheets::ClearTable(t);
}

void DrawTable(TPTable& t, const TView& view, const TableDrawContext& context) {
  // Drawn between the steps of a drag too: the corners keep the drag's remainder here, and the
  // drag's end, every other edit and every snapshot put them on the files' grid.
  UpdateTableFrame(t, false);
  TView v = view;
  platform::Canvas& c = *v.Canvas;
  const double s = v.Scale;
  c.pen.width = RoundInt(s * context.TableLineWidth);
  const bool far = IsFarSide(t, context.Layers);
  // A hidden table still had its frame updated above.
  if (far && context.Layers.LayerShowMode == 0) return;
  const bool fade = far && context.Layers.LayerShowMode == 2;
  const TViewOptions* o = v.Options;
  const bool printing = o != nullptr && o->IsPrinting;
  const int rotation = ((t.rotation % 4) + 4) % 4;

  for (std::size_t i = 0; i < sheets::TableColumnCount(t); ++i) {
    for (std::size_t j = 0; j < sheets::TableRowCount(t, i); ++j) {
      const sheets::TSField& f = t.cells[i][j];
      const std::vector<std::string_view> lines = sheets::CellLines(f.text);
      // Font size 12 at scale 2 gives 20 on screen; printing replaces this with a size that does
      // not depend on the zoom.
      int size = RoundInt(f.fontSize * s / 1.2);
      if (printing)
        size = o->PrintFactorActive ? RoundInt(f.fontSize * o->PrintFactor) : f.fontSize;
      c.font.size = std::max(size, 1);
      c.font.name = f.fontName;
      c.font.style = 0;
      TColor color = f.color;
      // The marking sides override the cells' own colours; tables on other layers keep them.
      if (t.layer == 1) color = kTopMarkingColor;
      if (t.layer == 2) color = kBottomMarkingColor;
      c.font.color = fade ? FadedColor(color) : color;

      // Measured only after the font is set, since heights and widths depend on it.
      const double lineHeight = c.TextHeight(f.text);
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const sheets::CellLinePlace at = sheets::PlaceCellLine(
            f, rotation, f.alignment, k, lines.size(), lineHeight, c.TextWidth(lines[k]), s);
        ViewText(v, 90 * rotation, lines[k], at.x, at.y, f.fontSize);
      }
    }
  }

  ViewSetColor(v, t.layer == 1   ? kTopMarkingColor
                  : t.layer == 2 ? kBottomMarkingColor
                                 : common::clBlack);
  if (fade) ViewFadeColor(v);
  // A second pass, so the frames lie over all the texts and no later cell's text covers them.
  for (std::size_t i = 0; i < sheets::TableColumnCount(t); ++i)
    for (std::size_t j = 0; j < sheets::TableRowCount(t, i); ++j) {
      const sheets::TSField& f = t.cells[i][j];
      ViewFrameRect(v, f.left, f.top, f.right, f.bottom);
    }

  ViewSetColor(v, kHandleColor);
  c.pen.width = 2;
  if (t.selected && !printing && (o == nullptr || !o->PreviewDrawing)) {
    // Only the frame's corners are stored, so the side middles are worked out here.
    const double cx = (t.x1 + t.x2) / 2.0, cy = (t.y1 + t.y2) / 2.0;
    for (const TDPoint& p : {TDPoint{t.x1, t.y1}, TDPoint{t.x2, t.y1}, TDPoint{t.x2, t.y2},
                             TDPoint{t.x1, t.y2}, TDPoint{cx, t.y1}, TDPoint{t.x2, cy},
                             TDPoint{cx, t.y2}, TDPoint{t.x1, cy}})
      DrawHandle(v, p.x, p.y, true);
  }
}

int TableHitTest(TPTable& t, const TView& view, double x, double y,
                 const TableDrawContext& context) {
  if (context.Layers.LayerShowMode == 0 && IsFarSide(t, context.Layers)) return 0;
  TView v = view;
  platform::Canvas& c = *v.Canvas;
  const double s = v.Scale;
  // Listed in order round the frame, so each corner and the next form one side and the modulo
  // closes the last one.
  const TDPoint corners[4] = {{t.x1, t.y1}, {t.x2, t.y1}, {t.x2, t.y2}, {t.x1, t.y2}};
  for (int e = 0; e < 4; ++e) {
    const TDPoint& a = corners[e];
    const TDPoint& b = corners[(e + 1) % 4];
    // The frame is tried before the cells, because a point just inside the border also lies in a
    // cell.
    if (PointNearSegment({a, b}, {x, y}, 3.0, s)) {
      // -1 means no cell is selected: the hit is on the table as a whole.
      t.selectedColumn = -1;
      t.selectedRow = -1;
      c.pen.width = 2;
      ViewSetColor(v, kHandleColor);
      for (const TDPoint& p : corners) DrawHandle(v, p.x, p.y, false);
      return 1;
    }
  }
  // On success this has set the selected column and row, which the lookup below uses as indices.
  if (!sheets::SelectTableCellAt(t, x, y)) return 0;
  const sheets::TSField& f =
      t.cells[static_cast<std::size_t>(t.selectedColumn)][static_cast<std::size_t>(t.selectedRow)];
  c.pen.width = RoundInt(s * context.TableLineWidth);
  ViewSetColor(v, kHoveredCellColor);
  ViewFrameRect(v, f.left, f.top, f.right, f.bottom);
  return 2;
}

}  // namespace layout
