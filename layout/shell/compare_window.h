#pragma once
#include <QDialog>

#include <functional>

#include "layout/shell/compare_commands.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace layout {

inline constexpr int kLangCompare = 35;  // TForm44's window table

// "Сравнение со схемой": the differences of the last comparison, shown without blocking the main
// window and above it. A click describes the difference and shows its board object in red.
// Nothing here changes the board.
class TForm44 : public QDialog {
 public:
  TForm44(const LayoutProgram& program, const TRozararezComparison& comparison,
          QWidget* parent = nullptr);

  // One item per difference; no difference selected.
  void FillCompareList();
  // The memo's lines for difference `item`.
  void DescribeCompareItem(int item);
  // Fills the list and shows the window, or brings it forward when it is shown already.
  void ShowComparison();

  void ListBox1Click(int row);
  // The list's hint follows the item under the pointer (list coordinates).
  void ListBox1MouseMove(int x, int y);
  void Button1Click() { close(); }

  int SelectedDifference() const { return selected_; }

  // Repaints the board and draws the board object of the difference in red.
  std::function<void(const TRozararezDifference&)> HighlightDifference;

  QLabel* StaticText1;   // "Список найденных ошибок:"
  QListWidget* ListBox1;
  QLabel* StaticText2;   // "Описание:"
  QPlainTextEdit* Memo1;
  QPushButton* Button1;  // "Закрыть"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Empties the list once another document is open (New, Open): its indices name other objects.
  void WatchBoard();

  const LayoutProgram& program_;
  const TRozararezComparison& comparison_;
  int selected_ = -1;
  QString shownHint_;
  QTimer* boardWatch_ = nullptr;
};

}  // namespace layout
