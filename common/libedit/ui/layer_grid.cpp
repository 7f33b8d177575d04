/*
 * Draws a scrolling column of layer rows and builds the panel that holds it. The grid keeps only a
 * row count and a framed range, and asks the callbacks in its Source for the live count, the
 * current row and each row's picture. Refresh brings the count up to date and must run after the
 * layers change, since scrolling, clicks and range limits rest on that count. A press sets the
 * range first and then reports the row. BuildLayersPanel lays out the caption and buttons and puts
 * the caller's grid in the space left.
 */
#include "common/libedit/ui/layer_grid.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"

namespace libedit {

TLayerGrid::TLayerGrid(Source source, QWidget* parent)
    : QAbstractScrollArea(parent), source_(std::move(source)) {
  setObjectName("DrawGrid2");
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

namespace {
// Without a currentRow callback row 0 counts as current; a row outside 0..rows-1 becomes -1, which
// frames nothing.
int CurrentRowOf(const TLayerGrid::Source& source, int rows) {
  const int row = source.currentRow ? source.currentRow() : 0;
  return row >= 0 && row < rows ? row : -1;
}
}  // namespace

// The index of the first match: layer 7 in {4, 7, 9} gives 1.
int TLayerGrid::RowOfLayer(const std::vector<std::int32_t>& liveLayers, std::int32_t layer) {
  const auto at = std::find(liveLayers.begin(), liveLayers.end(), layer);
  return at == liveLayers.end() ? -1 : static_cast<int>(at - liveLayers.begin());
}

void TLayerGrid::Refresh() {
  const int live = source_.liveCount ? source_.liveCount() : 0;
  rows_ = std::max(1, live);
  const int current = CurrentRowOf(source_, rows_);
  // A range that holds the current row survives: with rows 1..3 framed and row 2 current nothing
  // changes, while row 5 current makes the range 5..5. The last test drops a range that reaches
  // past a shortened list.
  if (current < 0 || current < first_ || current > last_ || last_ >= rows_) {
    first_ = last_ = current;
  }
  UpdateScrollRange();
  viewport()->update();
}

void TLayerGrid::FrameCurrent() {
  first_ = last_ = CurrentRowOf(source_, rows_);
  viewport()->update();
}

void TLayerGrid::SelectRows(int first, int last) {
  // The ends may come in either order. rows_ is at least 1, so the upper limit never falls below
  // 0.
  first_ = std::clamp(std::min(first, last), 0, rows_ - 1);
  last_ = std::clamp(std::max(first, last), 0, rows_ - 1);
  viewport()->update();
}

void TLayerGrid::UpdateScrollRange() {
  // Five rows take 385 pixels; in a viewport 300 high the bar runs from 0 to 85.
  verticalScrollBar()->setRange(0, std::max(0, rows_ * kRowHeight - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
}

void TLayerGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollRange();
}

void TLayerGrid::paintEvent(QPaintEvent*) {
  const int width = viewport()->width(), height = viewport()->height();
  if (width <= 0 || height <= 0) return;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    // Asked again at paint time, as the layers may have gone since the last Refresh; a row past
    // the live count gets no picture.
    const int live = source_.liveCount ? source_.liveCount() : 0;
    int top = -verticalScrollBar()->value();
    for (int row = 0; row < rows_ && top < height; ++row, top += kRowHeight) {
      if (top + kRowHeight <= 0) continue;
      const bool selected = row >= first_ && row <= last_;
      if (row < live && source_.drawRow) {
        QImage cell(width, kRowHeight, QImage::Format_RGB32);
        cell.fill(Qt::white);
        {
          // The canvas ends with this block, before the cell it draws on is copied into the image.
          platform::QtCanvas canvas(cell);
          source_.drawRow(row, canvas, CellRect{0, 0, width, kRowHeight});
        }
        painter.drawImage(0, top, cell);
      }
      if (selected) {
        painter.setPen(QPen(QColor(0, 0, 200), 2));
        // The frame's lower edge lies at top + 75, so the grey line at top + 76 stays visible.
        painter.drawRect(1, top + 1, width - 3, kRowHeight - 3);
      }
      painter.setPen(QColor(192, 192, 192));
      painter.drawLine(0, top + kRowHeight - 1, width, top + kRowHeight - 1);
    }
  }
  QPainter(viewport()).drawImage(0, 0, image);
}

void TLayerGrid::mousePressEvent(QMouseEvent* e) {
  // From viewport to content pixels: y 60 with the bar at 100 is 160, which is row 2.
  const int row = (static_cast<int>(e->position().y()) + verticalScrollBar()->value()) / kRowHeight;
  if (row < 0 || row >= rows_) return;
  // Shift extends from the top of the range: with 3..5 framed, a click on row 1 gives 1..3.
  if (e->modifiers() & Qt::ShiftModifier) SelectRows(first_, row);
  else SelectRows(row, row);
  if (OnSelectCell) OnSelectCell(row);
}

void TLayerGrid::mouseDoubleClickEvent(QMouseEvent*) {
  if (OnDoubleClick) OnDoubleClick();
}

TLayersPanel BuildLayersPanel(QWidget* parent, const TLayersPanelActions& actions,
                              const std::function<TLayerGrid*(QWidget* panel)>& makeGrid) {
  TLayersPanel p;
  p.panel = new QFrame(parent);
  p.panel->setObjectName("Panel2");
  p.panel->setFrameShape(QFrame::Panel);
  p.panel->setFixedWidth(120);
  auto* column = new QVBoxLayout(p.panel);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  auto* caption = new QLabel(QString::fromUtf8("Слои"), p.panel);
  caption->setObjectName("StaticText11");
  column->addWidget(caption);
  auto* buttons = new QWidget(p.panel);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  p.group = new QButtonGroup(p.panel);
  // Each button keeps its own copy of the action, so the actions struct need not outlive this
  // call. An empty action leaves a button that does nothing.
  auto button = [&](const char* name, const char* face, const char* hint, std::function<void()> f) {
    auto* b = new QToolButton(buttons);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(face));
    b->setToolTip(QString::fromUtf8(hint));
    row->addWidget(b);
    QObject::connect(b, &QToolButton::clicked, p.panel,
                     platform::Guarded([f](auto&&...) { if (f) f(); }));
    return b;
  };
  p.move = button("SBMove", "✥", "Позиционирование выбранного слоя", actions.move);
  p.move->setCheckable(true);
  p.group->addButton(p.move);
  p.up1 = new QToolButton(buttons);
  p.up1->setObjectName("SBUp1");
  p.up1->setCheckable(true);
  p.up1->setVisible(false);
  p.group->addButton(p.up1);
  // The group is exclusive, so a checked button comes up only when another is checked. Checking
  // this hidden one is what releases SBMove.
  p.up1->setChecked(true);
  button("SBLayerUp", "▲", "Переместить текущий вверх", actions.up);
  button("SBLayerDown", "▼", "Переместить текущий вниз", actions.down);
  button("SBGroupLayers", "⧉", "Слияние слоев", actions.merge);
  button("SBDeleteLayers", "✕", "Удаление слоев", actions.remove);
  column->addWidget(buttons);
  p.grid = makeGrid(p.panel);
  column->addWidget(p.grid, 1);
  return p;
}

}  // namespace libedit
