/*
 * Draws the component list as a scrolling column in which the current component's row is tall and
 * holds its thumbnail, while the other rows are low and hold a name. Row heights follow
 * library_.currentComponent, read afresh at each call, so the scroll range, the painting and the
 * hit test agree only while they all go through RowHeight. SyncLibraryGridRows has to follow a
 * change in the number of components, as rows_ is a stored count. Clicks are handed out through
 * OnPopup and OnSelectCell; the selection itself is not changed here.
 */
#include "symbols/shell/component_list.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/qt_canvas.h"

namespace symbols {
namespace {
constexpr int kRowHeight = 24;
constexpr int kSelectedRowHeight = 90;
constexpr int kColumnWidth = 110;
}  // namespace

TComponentGrid::TComponentGrid(TELibrary& library, QWidget* parent)
    : QAbstractScrollArea(parent), library_(library) {
  setObjectName("DrawGrid1");
  setFixedWidth(kColumnWidth + verticalScrollBar()->sizeHint().width() + 4);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SyncLibraryGridRows();
}

void TComponentGrid::SyncLibraryGridRows() {
  // One row stays even for an empty library, so row 0 may have no component behind it; paintEvent
  // and mousePressEvent check against the real count.
  rows_ = std::max<int>(1, static_cast<int>(library_.components.size()));
  UpdateScrollRange();
  viewport()->update();
}

int TComponentGrid::RowCount() const { return rows_; }

int TComponentGrid::RowHeight(int row) const {
  return row == library_.currentComponent ? kSelectedRowHeight : kRowHeight;
}

// y counts from the top of the whole list, not of the viewport. With row 1 current, row 0 covers 0
// to 23 and row 1 covers 24 to 113, so y = 114 gives row 2; below the last row the result is -1.
int TComponentGrid::RowAt(int y) const {
  int top = 0;
  for (int row = 0; row < rows_; ++row) {
    const int h = RowHeight(row);
    if (y >= top && y < top + h) return row;
    top += h;
  }
  return -1;
}

void TComponentGrid::UpdateScrollRange() {
  int total = 0;
  for (int row = 0; row < rows_; ++row) total += RowHeight(row);
  // Ten rows, one of them current, make 9 * 24 + 90 = 306 pixels: a viewport 200 high scrolls from
  // 0 to 106, and a list that fits gets 0 to 0.
  verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
  verticalScrollBar()->setSingleStep(kRowHeight);
}

void TComponentGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollRange();
}

void TComponentGrid::paintEvent(QPaintEvent*) {
  UpdateScrollRange();
  const int width = viewport()->width(), height = viewport()->height();
  if (width <= 0 || height <= 0) return;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    int top = -verticalScrollBar()->value();
    const int count = static_cast<int>(library_.components.size());
    for (int row = 0; row < rows_ && top < height; ++row) {
      const int h = RowHeight(row);
      if (top + h > 0 && row < count) {
        // Each row on a picture of its own with its top at 0, so a large symbol is cut off at
        // the row's edge instead of covering the next name.
        QImage cell(kColumnWidth, h, QImage::Format_RGB32);
        cell.fill(Qt::white);
        {
          platform::QtCanvas canvas(cell);
          const CellRect rect{0, 0, kColumnWidth, h};
          if (row == library_.currentComponent) {
            DrawLibraryThumbnail(library_, canvas, rect, Options);
          } else if (h > 20) {
            const TRecAr& c = library_.components[static_cast<std::size_t>(row)];
            const std::string name = c.empty() ? std::string() : c.front().componentName;
            canvas.font.name = "Arial";
            canvas.font.size = 8;
            canvas.font.color = common::clBlack;
            const int tw = canvas.TextWidth(name);
            canvas.TextOut(rect.right / 2 - tw / 2, rect.bottom - 20, name);
          }
        }
        painter.drawImage(0, top, cell);
        painter.setPen(QColor(192, 192, 192));
        painter.drawLine(0, top + h - 1, kColumnWidth, top + h - 1);
      }
      top += h;
    }
  }
  QPainter(viewport()).drawImage(0, 0, image);
}

void TComponentGrid::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    if (OnPopup) OnPopup(e->globalPosition().toPoint());
    return;
  }
  const int row = RowAt(static_cast<int>(e->position().y()) + verticalScrollBar()->value());
  if (row >= 0 && row < static_cast<int>(library_.components.size()) && OnSelectCell)
    OnSelectCell(row);
}

}  // namespace symbols
