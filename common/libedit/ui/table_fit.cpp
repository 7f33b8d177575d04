/*
 * Sizes a table's columns to their cell texts and derives the table's minimum width from the sum.
 */
#include "common/libedit/ui/table_fit.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace libedit {

void FitColumnsToTexts(QTableWidget* grid, const std::array<int, 7>& least) {
  const QFontMetrics fm(grid->font());
  // The cell's margins on both sides, as the text-fit checks measure them.
  constexpr int kCellMargin = 8;
  int total = 0;
  for (int c = 0; c < grid->columnCount(); ++c) {
    // Columns past the seventh start from 0. A least width of 107 with a 120 pixel text gives 128.
    int width = c < static_cast<int>(least.size()) ? least[static_cast<std::size_t>(c)] : 0;
    for (int r = 0; r < grid->rowCount(); ++r)
      if (const QTableWidgetItem* item = grid->item(r, c))
        width = std::max(width, fm.horizontalAdvance(item->text()) + kCellMargin);
    grid->setColumnWidth(c, width);
    total += width;
  }
  // Room for the vertical scroll bar is reserved even while it is hidden.
  const int frame = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
  grid->setMinimumWidth(std::max(380, total + frame));
}

}  // namespace libedit
