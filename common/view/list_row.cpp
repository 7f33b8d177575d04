/*
 * Draws the name of one list row, centred in its column, directly in canvas pixels.
 */
#include "common/view/list_row.h"

namespace view {

void DrawListRowName(platform::Canvas& canvas, const std::string& name, int columnWidth,
                     int rowTop, int rowHeight) {
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.style = 0;
  canvas.font.escapement = 0;
  canvas.font.color = common::clBlack;
  canvas.brush.color = common::clWhite;
  canvas.brush.style = platform::BrushStyle::Solid;
  // The font must already be set here, since the measured width depends on it.
  const int width = canvas.TextWidth(name);
  canvas.TextOut(columnWidth / 2 - width / 2, rowTop + rowHeight - 20, name);
}

}  // namespace view
