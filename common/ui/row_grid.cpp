/*
 * Draws and scrolls a single column of rows whose heights may differ. Row positions are not stored
 * but summed from rowHeights_, so a change of height needs only a new scroll range and a repaint.
 * Presses and keys are turned into a row number and handed to OnSelectCell; the owner decides what
 * is chosen and reports it through KeyRow.
 */
#include "common/ui/row_grid.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/qt_canvas.h"

namespace commonui {

TRowGrid::TRowGrid(int normalRowHeight, QWidget* parent)
    : QAbstractScrollArea(parent), normalRowHeight_(normalRowHeight) {
  setObjectName("DrawGrid1");
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetRowCount(1);
}

void TRowGrid::SetRowCount(int rows) {
  // Even a count of 0 leaves one row, so the last row's index is 0 or more, as the clamp in
  // keyPressEvent needs.
  rowHeights_.assign(static_cast<std::size_t>(std::max(rows, 1)), normalRowHeight_);
  UpdateScrollRange();
  viewport()->update();
}

int TRowGrid::RowHeight(int row) const {
  return row >= 0 && row < RowCount() ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void TRowGrid::SetRowHeight(int row, int height) {
  if (row < 0 || row >= RowCount()) return;
  rowHeights_[static_cast<std::size_t>(row)] = height;
  UpdateScrollRange();
  viewport()->update();
}

int TRowGrid::RowAt(int y) const {
  int top = 0;
  for (int row = 0; row < RowCount(); ++row) {
    top += RowHeight(row);
    if (y < top) return row;
  }
  return -1;
}

QRect TRowGrid::RowRect(int row) const {
  int top = -verticalScrollBar()->value();
  for (int r = 0; r < row && r < RowCount(); ++r) top += RowHeight(r);
  return QRect(0, top, viewport()->width(), RowHeight(row));
}

void TRowGrid::UpdateScrollRange() {
  int total = 0;
  for (int h : rowHeights_) total += h;
  // The range ends where the last row meets the bottom of the view; it is 0 when the content fits.
  verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(normalRowHeight_);
}

void TRowGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollRange();
}

void TRowGrid::paintEvent(QPaintEvent*) {
  const int width = viewport()->width(), height = viewport()->height();
  if (width <= 0 || height <= 0) return;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    int top = -verticalScrollBar()->value();
    for (int row = 0; row < RowCount() && top < height; ++row) {
      const int h = RowHeight(row);
      if (top + h > 0) {
        QImage cell(width, h, QImage::Format_RGB32);
        cell.fill(Qt::white);
        {
          platform::QtCanvas canvas(cell);
          PaintRow(canvas, row, width, h);
        }
        painter.drawImage(0, top, cell);
      }
      top += h;
    }
  }
  QPainter(viewport()).drawImage(0, 0, image);
}

void TRowGrid::mousePressEvent(QMouseEvent* e) {
  // The scroll offset turns the view position into content pixels: with rows of 20, a press at 30
  // scrolled by 100 is 130, row 6.
  const int row = RowAt(static_cast<int>(e->position().y()) + verticalScrollBar()->value());
  if (row >= 0 && OnSelectCell) OnSelectCell(row);
  if (OnClick) OnClick();
}

void TRowGrid::keyPressEvent(QKeyEvent* e) {
  const int last = RowCount() - 1, from = KeyRow();
  const int page = std::max(1, viewport()->height() / std::max(1, normalRowHeight_));
  int to = from;
  switch (e->key()) {
    case Qt::Key_Up: to = from - 1; break;
    case Qt::Key_Down: to = from + 1; break;
    case Qt::Key_PageUp: to = from - page; break;
    case Qt::Key_PageDown: to = from + page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = last; break;
    default:
      QAbstractScrollArea::keyPressEvent(e);
      return;
  }
  e->accept();
  // With no chosen row (-1), Up gives -2 and Down 0; both end at row 0.
  to = std::clamp(to, 0, last);
  if (to != from && OnSelectCell) OnSelectCell(to);
  // The chosen row may have changed its height: it is shown whole where it can be.
  const QRect r = RowRect(to);
  // In a view 100 high, a row at 90 of height 20 has its bottom at 109 and shifts by 10. At height
  // 120 the shift would be 110 and hide its top, so it becomes 90.
  int shift = 0;
  if (r.bottom() >= viewport()->height()) shift = r.bottom() + 1 - viewport()->height();
  if (r.top() - shift < 0) shift = r.top();  // a row taller than the view shows its top
  verticalScrollBar()->setValue(verticalScrollBar()->value() + shift);
}

}  // namespace commonui
