#pragma once
#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <vector>

#include "common/libedit/view.h"

class QButtonGroup;
class QFrame;
class QToolButton;

namespace platform {
class Canvas;
}

namespace libedit {

// DrawGrid2, a library editor's layers panel grid: one row per live layer of the item being
// edited (one empty row when there is none), each drawn by the program on a picture of its own;
// a click selects a row, Shift extends the selection to a range.
class TLayerGrid : public QAbstractScrollArea {
 public:
  struct Source {
    std::function<int()> liveCount;
    std::function<void(int row, platform::Canvas& canvas, CellRect cell)> drawRow;
    // The row of the editor's current layer, -1 when no layer is current: the frame shows it.
    std::function<int()> currentRow;
  };

  explicit TLayerGrid(Source source, QWidget* parent = nullptr);
  // The row showing `layer` among the live layers shown in order; -1 when it is none of them.
  static int RowOfLayer(const std::vector<std::int32_t>& liveLayers, std::int32_t layer);

  // Tall enough for the thumbnail and the caption under it: the component editor writes the
  // caption 60 pixels below the cell top, the pattern editor 17 above its bottom.
  static constexpr int kRowHeight = 77;
  // The row count follows the live layers; the cells are drawn anew. The frame shows the current
  // layer's row (a range chosen with Shift stays while it holds it), none while no layer is
  // current: what the panel frames is the layer the editor and its windows work on.
  void Refresh();
  // The frame on the current layer's row alone (after a command on the chosen range).
  void FrameCurrent();
  int RowCount() const { return rows_; }
  // The framed range; -1 when nothing is framed.
  int SelectionFirst() const { return first_; }
  int SelectionLast() const { return last_; }
  void SelectRows(int first, int last);

  std::function<void(int row)> OnSelectCell;
  std::function<void()> OnDoubleClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void UpdateScrollRange();
  Source source_;
  int rows_ = 1;
  int first_ = 0, last_ = 0;
};

// Panel2 of a library editor: the caption "Слои", the layer buttons (SBMove with the hidden SBUp1
// of its group, up, down, merge, delete) and the grid the program makes on the panel below them.
struct TLayersPanelActions {
  std::function<void()> move, up, down, merge, remove;
};
struct TLayersPanel {
  QFrame* panel = nullptr;
  QToolButton* move = nullptr;  // SBMove
  QToolButton* up1 = nullptr;   // SBUp1, hidden: pressed, SBMove is up
  QButtonGroup* group = nullptr;
  TLayerGrid* grid = nullptr;
};
TLayersPanel BuildLayersPanel(QWidget* parent, const TLayersPanelActions& actions,
                              const std::function<TLayerGrid*(QWidget* panel)>& makeGrid);

}  // namespace libedit
