#pragma once
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "rozararez/model/drawstate.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

namespace rozararez {

inline constexpr double kMinTableCell = 3.0;

// Builds the table in the record: columns x rows empty cells in the font, at (x, y) on sheet
// `sheet`. Widths and heights below 3.0 become 3.0.
void CreateTable(TPTable& t, std::int32_t sheet, const std::string& name,
                 const platform::Font& font, std::int32_t reserved, std::int32_t alignment,
                 std::int32_t columns, std::int32_t rows, double columnWidth, double rowHeight,
                 double x, double y);
void InitTable(TPTable& t);
// Raises widths and heights to 3.0, orders the corners, recomputes the far corner from the
// rotation and lays out every cell box.
void UpdateTableFrame(TPTable& t);
// Cell texts (one line per line feed, a trailing empty line dropped), cell borders and, when
// selected, the frame handles. The record is drawn as laid out by UpdateTableFrame and is left
// as it was.
void DrawTable(const TPTable& t, TView& v, double tableLineWidth, const SchMarkState& state);
void MoveTable(TPTable& t, double dx, double dy);
// One more row of the default height, with an empty cell in every column.
void AddTableRow(TPTable& t);

enum TableHit : int { thNothing = 0, thFrame = 1, thCell = 2 };
// Near a frame edge: the frame (no cell selected); else the first cell that strictly contains
// the point becomes the selected cell. Draws nothing.
TableHit TableHitTest(TPTable& t, double x, double y, double mainScale);
// The hover outline of what TableHitTest found: the frame in blue, or the selected cell in
// RGB(0, 250, 0). The view's pen is left as it was.
void DrawTableHover(const TPTable& t, TView& v, TableHit hit, double tableLineWidth);

}  // namespace rozararez
