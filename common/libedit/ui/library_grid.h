#pragma once
#include <QAbstractScrollArea>

#include <functional>
#include <string>

#include "common/libedit/view.h"

namespace platform {
class Canvas;
}

namespace libedit {

// DrawGrid1 of a library editor: one row per library item (one when the library is empty), one
// column 110 pixels wide; the selected row 90 pixels high, the others 24. What a row shows is the
// program's: each row is drawn on a picture of its own with its top at 0, so a large thumbnail is
// cut off at the row's edge instead of covering the next name.
class TLibraryGrid : public QAbstractScrollArea {
 public:
  struct Source {
    std::function<int()> itemCount;
    std::function<int()> selectedRow;  // -1 for none
    std::function<void(int row, bool selected, platform::Canvas& canvas, CellRect cell)> drawCell;
    // The whole name of a row, shown as the tool tip: a long one is cut in its cell.
    std::function<std::string(int row)> itemName;
  };

  explicit TLibraryGrid(Source source, QWidget* parent = nullptr);

  // SyncLibraryGridRows: the row count brought up to date with the library.
  void SyncLibraryGridRows();
  int RowCount() const { return rows_; }
  int RowHeight(int row) const;
  int RowAt(int y) const;  // content pixels; -1 below the last row
  void RefreshRows() { viewport()->update(); }
  int SelectedRow() const { return source_.selectedRow(); }
  // The whole name of the item in that row; empty for a row holding none.
  std::string ItemName(int row) const;

  // DrawGrid1SelectCell for a row holding an item; the right button selects the row under the
  // mouse first, then asks for GridPopup.
  std::function<void(int row)> OnSelectCell;
  // The component editor's list: the right button only asks for GridPopup, and a click on the
  // selected row selects it again.
  bool RightButtonSelects = true;
  bool ReselectsSelectedRow = false;
  std::function<void(const QPoint& global)> OnPopup;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  void UpdateScrollRange();
  Source source_;
  int rows_ = 1;
};

}  // namespace libedit
