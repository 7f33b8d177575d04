#pragma once
#include <QAbstractScrollArea>
#include <QRect>

#include <functional>
#include <vector>

namespace platform {
class Canvas;
}

namespace commonui {

// The one-column lists of the library panels (DrawGrid1): rows of a normal height, one of them
// made taller to show its picture, a vertical scroll bar only. A press on a row selects it, then
// counts as a click on the list.
class TRowGrid : public QAbstractScrollArea {
 public:
  explicit TRowGrid(int normalRowHeight, QWidget* parent = nullptr);

  // The row count (at least one row), every row at the normal height.
  void SetRowCount(int rows);
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  int RowAt(int y) const;  // y in content pixels; -1 below the last row
  // Where the row shows in the viewport now.
  QRect RowRect(int row) const;

  std::function<void(int row)> OnSelectCell;
  std::function<void()> OnClick;

 protected:
  // One visible row on a white picture of its own, its top at 0: what reaches past the row is
  // cut off and the row looks the same wherever the list is scrolled.
  virtual void PaintRow(platform::Canvas& canvas, int row, int width, int height) = 0;
  // The chosen row, which the arrow keys move from; -1 for none.
  virtual int KeyRow() const { return -1; }

  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  // The arrows, the page keys, Home and End choose a row, as a grid's do, and bring it into view.
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void UpdateScrollRange();
  int normalRowHeight_;
  std::vector<int> rowHeights_;
};

}  // namespace commonui
