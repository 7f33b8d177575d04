#pragma once
#include <cstdint>
#include <string>

#include "layout/board/board.h"
#include "layout/board/shapes.h"
#include "layout/view/view.h"
#include "sheets/table.h"

namespace layout {

using sheets::kMinTableCellSize;
using sheets::MoveTable;
using sheets::TableFont;
using sheets::UpdateTableFrame;

// What drawing and hit-testing a table read besides the table and the view.
struct TableDrawContext {
  LayerShowState Layers;
  double TableLineWidth = 0.0;  // tablewidth, in world units
};

inline constexpr TColor kHoveredCellColor = common::RGB(0, 250, 0);

// An alive table on the side `layer`; the grid as the shared table builds it.
void CreateTable(TPTable& table, int columns, double x, double y, double columnWidth,
                 double rowHeight, int rows, std::int32_t alignment, std::int32_t layer,
                 const TableFont& font, const std::string& name);
void InitTable(TPTable& table);
// Lays the table out first, so that every change shows at the next drawing.
void DrawTable(TPTable& table, const TView& view, const TableDrawContext& context);
// 1 on the frame, 2 inside a cell (which becomes the table's selected cell), 0 elsewhere; the
// hit is marked on the view.
int TableHitTest(TPTable& table, const TView& view, double x, double y,
                 const TableDrawContext& context);

}  // namespace layout
