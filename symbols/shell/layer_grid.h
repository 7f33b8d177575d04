#pragma once
#include <QAbstractScrollArea>

#include <functional>
#include <string>

#include "symbols/model/component.h"
#include "symbols/model/pindraw.h"

namespace symbols {

// DrawGrid2, the layers panel's grid: one row per live layer of the current part (one empty row
// when there is none), each with the layer's thumbnail; a click selects a row, Shift extends the
// selection to a range.
class TLayerGrid : public QAbstractScrollArea {
 public:
  TLayerGrid(ComponentDocument& doc, QWidget* parent = nullptr);

  static constexpr int kRowHeight = 64;
  // The row count follows the live layers; the cells are drawn anew.
  void Refresh();
  int RowCount() const { return rows_; }
  int SelectionFirst() const { return first_; }
  int SelectionLast() const { return last_; }
  void SelectRows(int first, int last);

  PartDrawOptions Options;
  std::string LayerWord = "Слой";
  std::function<void(int row)> OnSelectCell;
  std::function<void()> OnDoubleClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void UpdateScrollRange();
  ComponentDocument& doc_;
  int rows_ = 1;
  int first_ = 0, last_ = 0;
};

}  // namespace symbols
