#pragma once
#include <cstdint>
#include <string>

#include "layout/board/board.h"
#include "layout/board/shapes.h"
#include "layout/view/view.h"

namespace layout {

// The font a new table and its cells take (the create dialog's font).
struct TableFont {
  std::string name = "Arial";
  std::int32_t size = 10;
  TColor color = common::clBlack;
};

// What drawing and hit-testing a table read besides the table and the view.
struct TableDrawContext {
  LayerShowState Layers;
  double TableLineWidth = 0.0;  // tablewidth, in world units
};

inline constexpr double kMinTableCellSize = 3.0;
inline constexpr TColor kHoveredCellColor = common::RGB(0, 250, 0);

void CreateTable(TPTable& table, int columns, double x, double y, double columnWidth,
                 double rowHeight, int rows, std::int32_t alignment, std::int32_t layer,
                 const TableFont& font, const std::string& name);
void InitTable(TPTable& table);
// Raises widths and heights to the minimum, orders the corners, derives the far corner from the
// rotation and lays every cell's box out.
void UpdateTableFrame(TPTable& table);
// Lays the table out first, so that every change shows at the next drawing.
void DrawTable(TPTable& table, const TView& view, const TableDrawContext& context);
void MoveTable(TPTable& table, double dx, double dy);
// 1 on the frame, 2 inside a cell (which becomes the table's selected cell), 0 elsewhere; the
// hit is marked on the view.
int TableHitTest(TPTable& table, const TView& view, double x, double y,
                 const TableDrawContext& context);

}  // namespace layout
