/*
 * Shows the differences of a comparison in a list, describes the chosen one in a memo and passes
 * it to HighlightDifference. A list row is also the index into RozararezDifferences, so the list
 * has to be refilled whenever the comparison is replaced; ShowComparison sees to that, through
 * showEvent if the window was hidden. While the window is shown, a timer empties the list once
 * another document is open. Program and comparison are held by reference and must outlive the
 * window.
 */
#include "layout/shell/compare_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/ui/choice_keys.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"
#include "platform/window_rules.h"

namespace layout {
namespace {

using platform::qt::Q;

// How often a shown window looks whether the board was replaced.
constexpr int kBoardWatchMs = 200;

}  // namespace

TForm44::TForm44(const LayoutProgram& program, const TRozararezComparison& comparison,
                 QWidget* parent)
    : QDialog(parent), program_(program), comparison_(comparison) {
  setObjectName("Form44");
  setWindowTitle(QString::fromUtf8("Сравнение со схемой"));
  setModal(false);
  resize(420, 380);

  StaticText1 = new QLabel(QString::fromUtf8("Список найденных ошибок:"), this);
  StaticText1->setObjectName("StaticText1");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setMouseTracking(true);
  // The viewport, not the list itself, receives the mouse moves over the items, so the filter has
  // to sit there. Tracking makes the moves arrive with no button pressed.
  ListBox1->viewport()->installEventFilter(this);
  StaticText2 = new QLabel(QString::fromUtf8("Описание:"), this);
  StaticText2->setObjectName("StaticText2");
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setFixedHeight(110);
  Button1 = new QPushButton(QString::fromUtf8("Закрыть"), this);
  Button1->setObjectName("Button1");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StaticText1);
  layout->addWidget(ListBox1, 1);
  layout->addWidget(StaticText2);
  layout->addWidget(Memo1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  layout->addLayout(buttons);

  commonui::OnRowChosen(ListBox1, platform::Guarded([this] { ListBox1Click(ListBox1->currentRow()); }));
  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));

  boardWatch_ = new QTimer(this);
  boardWatch_->setInterval(kBoardWatchMs);
  connect(boardWatch_, &QTimer::timeout, this, [this] { WatchBoard(); });

  platform::CentreOnScreen(this);
}

void TForm44::FillCompareList() {
  ListBox1->clear();
  Memo1->clear();
  selected_ = -1;
  // Leaves the list empty for a comparison made on another document, as its board indices would
  // name unrelated objects.
  if (!ComparedDocumentOpen(program_, comparison_)) return;
  for (const TRozararezDifference& d : comparison_.RozararezDifferences)
    ListBox1->addItem(Q(CompareListText(program_, comparison_, d)));
}

void TForm44::DescribeCompareItem(int item) {
  Memo1->clear();
  const auto& diffs = comparison_.RozararezDifferences;
  // The memo is already cleared, so an index out of range, -1 included, leaves it empty.
  if (item < 0 || static_cast<std::size_t>(item) >= diffs.size()) return;
  for (const std::string& line :
       CompareDescription(program_, comparison_, diffs[static_cast<std::size_t>(item)])) {
    Memo1->appendPlainText(Q(line));
  }
}

void TForm44::ShowComparison() {
  if (isVisible()) {
    FillCompareList();
  } else {
    show();  // the showing fills the list
  }
  raise();
  activateWindow();
}

void TForm44::ListBox1Click(int row) {
  // Up to 200 ms can pass between the opening of another document and the next tick of the timer.
  // Checking here keeps a click in that gap from highlighting by a stale index: the list is
  // emptied, its count is 0 and the row test below returns.
  WatchBoard();
  const auto& diffs = comparison_.RozararezDifferences;
  if (row < 0 || row >= ListBox1->count() || static_cast<std::size_t>(row) >= diffs.size()) return;
  selected_ = row;
  DescribeCompareItem(row);
  // Calling an empty std::function throws, so a window whose owner set no handler only describes
  // the difference.
  if (HighlightDifference) HighlightDifference(diffs[static_cast<std::size_t>(row)]);
}

void TForm44::ListBox1MouseMove(int x, int y) {
  const QListWidgetItem* item = ListBox1->itemAt(x, y);
  const QString text = item != nullptr ? item->text() : QString();
  ListBox1->setToolTip(text);
  // Moves within one item end here, so the hint is not shown anew at each pixel. Off the items the
  // text is empty, which hides the hint below.
  if (text == shownHint_) return;
  // A hint still shown would keep the old text until it times out.
  QToolTip::hideText();
  shownHint_ = text;
  if (!text.isEmpty())
    QToolTip::showText(ListBox1->viewport()->mapToGlobal(QPoint(x, y)), text, ListBox1);
}

bool TForm44::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1->viewport() && event->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    ListBox1MouseMove(at.x(), at.y());
  }
  // The move is passed on rather than consumed, so the list still handles it itself.
  return QDialog::eventFilter(watched, event);
}

void TForm44::showEvent(QShowEvent* event) {
  // Also runs when the window system shows the window again, as after minimising, so the selection
  // is dropped then too.
  FillCompareList();
  boardWatch_->start();
  QDialog::showEvent(event);
}

void TForm44::hideEvent(QHideEvent* event) {
  boardWatch_->stop();
  QDialog::hideEvent(event);
}

void TForm44::WatchBoard() {
  // The count test makes the ticks after the first clearing do nothing.
  if (ComparedDocumentOpen(program_, comparison_) || ListBox1->count() == 0) return;
  ListBox1->clear();
  Memo1->clear();
  selected_ = -1;
}

}  // namespace layout
