#pragma once
#include <QAbstractScrollArea>

#include <functional>

#include "symbols/model/component.h"
#include "symbols/model/pindraw.h"

namespace symbols {

// DrawGrid1, the component list: one row per component (one when the library is empty), one
// column; the selected row 90 pixels high with the component's thumbnail, the others 24 pixels
// with its name.
class TComponentGrid : public QAbstractScrollArea {
 public:
  TComponentGrid(TELibrary& library, QWidget* parent = nullptr);

  // SyncLibraryGridRows: the row count brought up to date with the library.
  void SyncLibraryGridRows();
  int RowCount() const;
  int RowHeight(int row) const;
  int RowAt(int y) const;  // content pixels; -1 below the last row
  // Repaints the list (a row's component changed).
  void RefreshRows() { viewport()->update(); }

  PartDrawOptions Options;
  // DrawGrid1SelectCell; the right button's GridPopup.
  std::function<void(int row)> OnSelectCell;
  std::function<void(const QPoint& global)> OnPopup;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void UpdateScrollRange();
  TELibrary& library_;
  int rows_ = 1;
};

}  // namespace symbols
