#pragma once
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "rozararez/model/drawstate.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"
#include "sheets/table.h"

namespace rozararez {

using sheets::AddTableRow;
using sheets::MoveTable;
using sheets::UpdateTableFrame;

// A used table on sheet `sheet` with its reserved value; the grid as the shared table builds it.
void CreateTable(TPTable& t, std::int32_t sheet, const std::string& name,
                 const platform::Font& font, std::int32_t reserved, std::int32_t alignment,
                 std::int32_t columns, std::int32_t rows, double columnWidth, double rowHeight,
                 double x, double y);
void InitTable(TPTable& t);
// Cell texts (one line per line feed, a trailing empty line dropped), cell borders and, when
// selected, the frame handles. The record is drawn as laid out by UpdateTableFrame and is left
// as it was.
void DrawTable(const TPTable& t, TView& v, double tableLineWidth, const SchMarkState& state);

enum TableHit : int { thNothing = 0, thFrame = 1, thCell = 2 };
// Near a frame edge: the frame (no cell selected); else the first cell that strictly contains
// the point becomes the selected cell. Draws nothing.
TableHit TableHitTest(TPTable& t, double x, double y, double mainScale);
// The hover outline of what TableHitTest found: the frame in blue, or the selected cell in
// RGB(0, 250, 0). The view's pen is left as it was.
void DrawTableHover(const TPTable& t, TView& v, TableHit hit, double tableLineWidth);

}  // namespace rozararez
