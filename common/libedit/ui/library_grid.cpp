/*
 * Draws the list of library items as rows of two heights and turns clicks and hovering into row
 * numbers. The Source callbacks hold the items and the selection; the grid stores just a row
 * count, which SyncLibraryGridRows must renew when the number of items changes. Row heights follow
 * the selection at the moment of asking, so painting, hit testing and the scroll range all go
 * through RowHeight.
 */
#include "common/libedit/ui/library_grid.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

#include "platform/qt_canvas.h"

namespace libedit {
namespace {
constexpr int kRowHeight = 24;
constexpr int kSelectedRowHeight = 90;
constexpr int kColumnWidth = 110;
}  // namespace

TLibraryGrid::TLibraryGrid(Source source, QWidget* parent)
    : QAbstractScrollArea(parent), source_(std::move(source)) {
  setObjectName("DrawGrid1");
  setFixedWidth(kColumnWidth + verticalScrollBar()->sizeHint().width() + 4);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Calls itemCount and selectedRow at once, so both must be set and usable before the grid is
  // made.
  SyncLibraryGridRows();
}

void TLibraryGrid::SyncLibraryGridRows() {
  rows_ = std::max(1, source_.itemCount());
  UpdateScrollRange();
  viewport()->update();
}

int TLibraryGrid::RowHeight(int row) const {
  return row == source_.selectedRow() ? kSelectedRowHeight : kRowHeight;
}

// Rows differ in height, so the tops are added up: with row 2 selected it spans 48..137, and y 100
// gives 2. A negative y gives -1.
int TLibraryGrid::RowAt(int y) const {
  int top = 0;
  for (int row = 0; row < rows_; ++row) {
    const int h = RowHeight(row);
    if (y >= top && y < top + h) return row;
    top += h;
  }
  return -1;
}

void TLibraryGrid::UpdateScrollRange() {
  int total = 0;
  for (int row = 0; row < rows_; ++row) total += RowHeight(row);
  // Ten rows with one selected take 9 * 24 + 90 = 306 pixels; a viewport 200 high scrolls from 0
  // to 106.
  verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
  verticalScrollBar()->setSingleStep(kRowHeight);
}

void TLibraryGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollRange();
}

void TLibraryGrid::paintEvent(QPaintEvent*) {
  // A new selection can change the total height with no call to SyncLibraryGridRows. The range is
  // set before the bar's value is read below, since setting it may move that value.
  UpdateScrollRange();
  const int width = viewport()->width(), height = viewport()->height();
  if (width <= 0 || height <= 0) return;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    int top = -verticalScrollBar()->value();
    const int count = source_.itemCount();
    const int selected = source_.selectedRow();
    for (int row = 0; row < rows_ && top < height; ++row) {
      const int h = RowHeight(row);
      // The empty library's single row stays white, without a line.
      if (top + h > 0 && row < count) {
        QImage cell(kColumnWidth, h, QImage::Format_RGB32);
        cell.fill(Qt::white);
        {
          platform::QtCanvas canvas(cell);
          source_.drawCell(row, row == selected, canvas, CellRect{0, 0, kColumnWidth, h});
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

std::string TLibraryGrid::ItemName(int row) const {
  return row >= 0 && row < source_.itemCount() && source_.itemName ? source_.itemName(row)
                                                                     : std::string();
}

bool TLibraryGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(e);
    const int row = RowAt(help->pos().y() + verticalScrollBar()->value());
    const std::string name = ItemName(row);
    if (name.empty()) {
      QToolTip::hideText();
      e->ignore();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromUtf8(name.c_str()), viewport());
    }
    // Handled even when there is no name, so the base class does not see the tool tip event.
    return true;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void TLibraryGrid::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton && !RightButtonSelects) {
    if (OnPopup) OnPopup(e->globalPosition().toPoint());
    return;
  }
  const int row = RowAt(static_cast<int>(e->position().y()) + verticalScrollBar()->value());
  const bool item = row >= 0 && row < source_.itemCount();
  // A click on the selected row is passed on only if ReselectsSelectedRow is set; a click below
  // the items selects nothing.
  if (item && OnSelectCell && (ReselectsSelectedRow || row != source_.selectedRow()))
    OnSelectCell(row);
  // Comes after the selection, so the menu opens for the row just clicked; it is asked for below
  // the last item too.
  if (e->button() == Qt::RightButton && OnPopup) OnPopup(e->globalPosition().toPoint());
}

}  // namespace libedit
