/*
 * Runs the title-block editor: the user picks a library entry, and edits to its name, cells,
 * borders and fields go straight into the library that SheetWindows holds. The handlers fetch the
 * entry through Edited(), change it and mostly end in ShowEditedStamp, which tidies it and lays
 * out the three grids again. Typed or dragged sizes and added columns or rows work against a copy
 * taken first, which KeepIfWritable can put back. Between edits the header grids and the cell grid
 * hold equal pixel sizes, because a dragged border is recognised by their difference. FormShow
 * records the library as shown, and Save merges the files on disk against that record before
 * writing.
 */
#include <algorithm>
#include <functional>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/filebuffer.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "sheets/ui/sheet_windows.h"
#include "sheets/ui/widgets.h"

namespace sheetsui {

namespace {

// The cell grid has this fixed pixel size whatever the title block measures, so what it shows are
// proportions and not a common scale: a narrow block and a wide one both fill it. ShowEditedStamp
// takes 6 off each side, leaving 514 x 194 pixels to share out.
constexpr int kGridWidth = 520;
constexpr int kGridHeight = 200;

// Paints a title-block cell: field cells as one block (aqua with text, white without, blue
// when selected), red field boundaries and the black border lines of the cell's flags.
class CellPainter : public QStyledItemDelegate {
 public:
  // Takes a function instead of a pointer, because the edited entry changes with the user's choice
  // and may move or vanish when the library changes. The painter asks again at every paint and so
  // holds no stale entry.
  CellPainter(std::function<TStamp*()> stamp, QObject* parent)
      : QStyledItemDelegate(parent), stamp_(std::move(stamp)) {}

  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    const TStamp* s = stamp_();
    if (s == nullptr) return;
    const auto c = static_cast<std::size_t>(index.column());
    const auto r = static_cast<std::size_t>(index.row());
    // The grids keep one row and one column even for a title block that has none, so a painted
    // cell need not exist in the block.
    if (c >= s->colWidths.size() || r >= s->rowHeights.size()) return;
    const QRect rc = o.rect;
    const bool selected = (o.state & QStyle::State_Selected) != 0;
    const int field = sheets::StampCellField(*s, c, r);
    p->save();
    if (field >= 0) {
      const bool hasText = !s->fields[static_cast<std::size_t>(field)].text.empty();
      p->fillRect(rc, selected ? QColor(Qt::blue) : (hasText ? QColor(Qt::cyan) : QColor(Qt::white)));
    } else if (selected) {
      // A selected cell that belongs to no field gets a darker blue than a selected field cell; an
      // unselected one keeps the grid's background.
      p->fillRect(rc, QColor(0, 0, 128));
    }
    p->setPen(QPen(Qt::red, 1));
    // A field boundary is drawn where the neighbour to the right or below has another field index.
    // With fields 0, 0, 1 across a row, the red line stands on the right of the second cell. The
    // last column and row have no such neighbour and get no red line on their outer edge.
    if (c + 1 < s->colWidths.size() && sheets::StampCellField(*s, c + 1, r) != field)
      p->drawLine(rc.topRight(), rc.bottomRight());
    if (r + 1 < s->rowHeights.size() && sheets::StampCellField(*s, c, r + 1) != field)
      p->drawLine(rc.bottomLeft(), rc.bottomRight());
    // The black lines come after the red ones and are thicker, so a border that lies on a field
    // boundary covers it.
    p->setPen(QPen(Qt::black, 2));
    if (sheets::StampFlag(s->leftLine, c, r)) p->drawLine(rc.topLeft(), rc.bottomLeft());
    if (sheets::StampFlag(s->topLine, c, r)) p->drawLine(rc.topLeft(), rc.topRight());
    if (sheets::StampFlag(s->rightLine, c, r)) p->drawLine(rc.topRight(), rc.bottomRight());
    if (sheets::StampFlag(s->bottomLine, c, r)) p->drawLine(rc.bottomLeft(), rc.bottomRight());
    p->restore();
  }

 private:
  std::function<TStamp*()> stamp_;
};

QToolButton* Tool(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(QString::fromUtf8(text));
  b->setToolTip(QString::fromUtf8(hint));
  return b;
}

}  // namespace

// The widgets come first, then the layouts, then the connections, so that filling the boxes here
// calls no handler. The window is built once; what depends on the library or the display unit is
// filled in by FormShow at every showing.
TForm21::TForm21(SheetWindows& w, QWidget* parent)
    : TClosingDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), w_(w) {
  setObjectName("Form21");
  setWindowTitle(QString::fromUtf8("Редактор штампов"));
  const auto label = [this](const char* name, const char* text) {
    return Named(new QLabel(QString::fromUtf8(text), this), name);
  };
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  Button2 = Named(new QPushButton(QString::fromUtf8("Добавить"), this), "Button2");
  Button2->setToolTip(QString::fromUtf8("Добавить новый штамп"));
  Button3 = Named(new QPushButton(QString::fromUtf8("Удалить"), this), "Button3");
  Button3->setToolTip(QString::fromUtf8("Удалить выбранные штампы"));
  StaticText1 = label("StaticText1", "Название:");
  Edit5 = Named(new QLineEdit(this), "Edit5");
  StaticText2 = label("StaticText2", "Ширина:");
  // Both boxes are prepared before Edit1 and Edit2 are created, since those start with the shown
  // texts. FormShow later hands the same two records to ReshowLengthBox to follow the display
  // unit.
  width_ = MillimetreBox(185, w_.Separator());
  height_ = MillimetreBox(55, w_.Separator());
  Edit1 = Named(new QLineEdit(Q(width_.shown), this), "Edit1");
  Edit1->setToolTip(QString::fromUtf8("Ширина таблицы"));
  Label1 = Named(new QLabel(this), "Label1");
  StaticText3 = label("StaticText3", "Высота:");
  Edit2 = Named(new QLineEdit(Q(height_.shown), this), "Edit2");
  Edit2->setToolTip(QString::fromUtf8("Высота таблицы"));
  Label2 = Named(new QLabel(this), "Label2");
  StaticText4 = label("StaticText4", "Столбцов:");
  Edit3 = Named(new QLineEdit("10", this), "Edit3");
  StaticText5 = label("StaticText5", "Строк:");
  Edit4 = Named(new QLineEdit("7", this), "Edit4");
  // The filters act on typing only; CheckStampBoxes still judges the texts in Button1Click before
  // anything is rebuilt.
  commonui::FilterFloatKeys(Edit1, w_.Separator());
  commonui::FilterFloatKeys(Edit2, w_.Separator());
  commonui::FilterDigitKeys(Edit3);
  commonui::FilterDigitKeys(Edit4);
  Button1 = Named(new QPushButton(QString::fromUtf8("Создать"), this), "Button1");

  // A single row of column widths; the column count is set by ShowEditedStamp to match the cell
  // grid below it.
  StringGrid1 = Named(new QTableWidget(1, 1, this), "StringGrid1");
  StringGrid1->setToolTip(QString::fromUtf8("Ширина столбцов"));
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->setFixedHeight(24);
  StringGrid2 = Named(new QTableWidget(1, 1, this), "StringGrid2");
  StringGrid2->setToolTip(QString::fromUtf8("Высота строк"));
  StringGrid2->horizontalHeader()->hide();
  StringGrid2->verticalHeader()->hide();
  StringGrid2->setFixedWidth(60);
  for (QTableWidget* g : {StringGrid1, StringGrid2}) {
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // The header grids' borders are dragged through their (thin) header sections.
  StringGrid1->horizontalHeader()->show();
  StringGrid1->horizontalHeader()->setFixedHeight(6);
  StringGrid2->verticalHeader()->show();
  StringGrid2->verticalHeader()->setFixedWidth(6);
  // A drag of a border resizes the section at every mouse move; the title block takes the
  // size once, at the release, so that it does not depend on how many moves the drag made.
  StringGrid1->horizontalHeader()->viewport()->installEventFilter(this);
  // Both header grids have to exist before a filter is installed, because eventFilter compares the
  // watched object with the viewports of both.
  StringGrid2->verticalHeader()->viewport()->installEventFilter(this);
  DrawGrid1 = Named(new QTableWidget(1, 1, this), "DrawGrid1");
  DrawGrid1->horizontalHeader()->hide();
  DrawGrid1->verticalHeader()->hide();
  DrawGrid1->setShowGrid(true);
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The selection is one rectangle, which Selection() relies on when it takes just the first
  // range.
  DrawGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  DrawGrid1->setFixedSize(kGridWidth, kGridHeight);
  DrawGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  DrawGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A view does not own its delegate; DrawGrid1 is passed as the parent so that the painter is
  // deleted with it.
  DrawGrid1->setItemDelegate(new CellPainter([this] { return Edited(); }, DrawGrid1));
  // Narrow columns and rows keep their share of the fixed grid: a header's own minimum would
  // widen them and push the last ones out of sight.
  for (QTableWidget* g : {DrawGrid1, StringGrid1, StringGrid2}) {
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setMinimumSectionSize(1);
  }

  SBAddState = Tool(this, "SBAddState", "+", "Создать новое поле по выбранным ячейкам");
  SB_AddCol = Tool(this, "SB_AddCol", "+|", "Добавить столбец");
  SB_AddRow = Tool(this, "SB_AddRow", "+_", "Добавить строку");
  SB_DeleteCol = Tool(this, "SB_DeleteCol", "-|", "Удалить выбранные столбцы");
  SB_DeleteRow = Tool(this, "SB_DeleteRow", "-_", "Удалить выбранные строки");
  SBTopLine = Tool(this, "SBTopLine", "▔", "Линия вверху выбранных ячеек");
  SBBottomLine = Tool(this, "SBBottomLine", "▁", "Линия внизу выбранных ячеек");
  SBLeftLine = Tool(this, "SBLeftLine", "▏", "Линия слева выбранных ячеек");
  SBRightLine = Tool(this, "SBRightLine", "▕", "Линия справа выбранных ячеек");
  SBTopSpace = Tool(this, "SBTopSpace", "^", "Пробел вверху выбранных ячеек");
  SBBottomSpace = Tool(this, "SBBottomSpace", "v", "Пробел внизу выбранных ячеек");
  SBLeftSpace = Tool(this, "SBLeftSpace", "<", "Пробел слева выбранных ячеек");
  SBRightSpace = Tool(this, "SBRightSpace", ">", "Пробел справа выбранных ячеек");
  Button5 = Named(new QPushButton(QString::fromUtf8("Сохранить"), this), "Button5");
  Button5->setToolTip(QString::fromUtf8("Сохранить файл штампов"));
  Button4 = Named(new QPushButton(QString::fromUtf8("Закрыть"), this), "Button4");

  auto* left = new QVBoxLayout;
  left->addWidget(ListBox1);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(Button2);
  listButtons->addWidget(Button3);
  left->addLayout(listButtons);
  auto* boxes = new QGridLayout;
  boxes->addWidget(StaticText1, 0, 0);
  boxes->addWidget(Edit5, 0, 1, 1, 5);
  boxes->addWidget(StaticText2, 1, 0);
  boxes->addWidget(Edit1, 1, 1);
  boxes->addWidget(Label1, 1, 2);
  boxes->addWidget(StaticText3, 1, 3);
  boxes->addWidget(Edit2, 1, 4);
  boxes->addWidget(Label2, 1, 5);
  boxes->addWidget(StaticText4, 2, 0);
  boxes->addWidget(Edit3, 2, 1);
  boxes->addWidget(StaticText5, 2, 3);
  boxes->addWidget(Edit4, 2, 4);
  boxes->addWidget(Button1, 2, 5);
  auto* tools = new QHBoxLayout;
  for (QToolButton* b : {SBAddState, SB_AddCol, SB_AddRow, SB_DeleteCol, SB_DeleteRow, SBTopLine,
                         SBBottomLine, SBLeftLine, SBRightLine, SBTopSpace, SBBottomSpace,
                         SBLeftSpace, SBRightSpace})
    tools->addWidget(b);
  tools->addStretch();
  auto* grids = new QGridLayout;
  // The width header lies directly above the cell grid and the height header directly to its left,
  // so a dragged header border lines up with the cells it resizes.
  grids->addWidget(StringGrid1, 0, 1);
  grids->addWidget(StringGrid2, 1, 0);
  grids->addWidget(DrawGrid1, 1, 1);
  auto* right = new QVBoxLayout;
  right->addLayout(boxes);
  right->addLayout(tools);
  right->addLayout(grids);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button5);
  bottom->addWidget(Button4);
  right->addLayout(bottom);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(right, 1);

  // Fires for a change of the current row made by code too, which is why FillStampList and
  // Button3Click block the list's signals.
  connect(ListBox1, &QListWidget::currentRowChanged, this,
          platform::Guarded([this](int row) { ListBox1Click(row); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
  connect(Button3, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button3Click(); }));
  // textEdited reports the user's typing and not setText, so showing another title block's name
  // does not write it back as an edit.
  connect(Edit5, &QLineEdit::textEdited, this, platform::Guarded([this](const QString&) { Edit5Change(); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  // sectionResized also comes from setColumnWidth, so ColumnResized has to tell the user's drag
  // from a redraw; ShowEditedStamp blocks the header's signals and sets refreshing_ for this.
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
          platform::Guarded([this](int c, int o, int n) { ColumnResized(c, o, n); }));
  connect(StringGrid2->verticalHeader(), &QHeaderView::sectionResized, this,
          platform::Guarded([this](int r, int o, int n) { RowResized(r, o, n); }));
  connect(StringGrid1, &QTableWidget::cellClicked, this,
          platform::Guarded([this](int, int c) { StringGrid1Click(c); }));
  connect(StringGrid2, &QTableWidget::cellClicked, this,
          platform::Guarded([this](int r, int) { StringGrid2Click(r); }));
  connect(DrawGrid1, &QTableWidget::cellDoubleClicked, this,
          platform::Guarded([this](int, int) { DrawGrid1DblClick(); }));
  // The whole viewport is repainted on a change of selection, because the cell colours and the
  // lines along cell edges come from CellPainter.
  connect(DrawGrid1, &QTableWidget::itemSelectionChanged, DrawGrid1->viewport(),
          qOverload<>(&QWidget::update));
  // Ties a tool button to a member function without arguments; the checked state that clicked
  // passes along is dropped.
  const auto click = [this](QToolButton* b, auto handler) {
    connect(b, &QToolButton::clicked, this, platform::Guarded([this, handler](bool) { (this->*handler)(); }));
  };
  click(SBAddState, &TForm21::SBAddStateClick);
  click(SB_AddCol, &TForm21::SB_AddColClick);
  click(SB_AddRow, &TForm21::SB_AddRowClick);
  click(SB_DeleteCol, &TForm21::SB_DeleteColClick);
  click(SB_DeleteRow, &TForm21::SB_DeleteRowClick);
  const auto border = [this](QToolButton* b, Side side, bool on) {
    connect(b, &QToolButton::clicked, this,
            platform::Guarded([this, side, on](bool) { BorderClick(side, on); }));
  };
  border(SBTopLine, Side::Top, true);
  border(SBBottomLine, Side::Bottom, true);
  border(SBLeftLine, Side::Left, true);
  border(SBRightLine, Side::Right, true);
  border(SBTopSpace, Side::Top, false);
  border(SBBottomSpace, Side::Bottom, false);
  border(SBLeftSpace, Side::Left, false);
  border(SBRightSpace, Side::Right, false);
  connect(Button5, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button5Click(); }));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button4Click(); }));

  // The window takes its final size before it is centred, as the position depends on that size.
  adjustSize();
  platform::CentreOnScreen(this);
}

// Returns the chosen entry, or nullptr when the index is -1 or past the library. The pointer leads
// into the library itself, so a change through it is already a change of the library; fetch it
// again after entries are added, deleted or merged.
TStamp* TForm21::Edited() {
  const int i = w_.EditedStampIndex;
  if (i < 0 || static_cast<std::size_t>(i) >= w_.StampLibrary.size()) return nullptr;
  return &w_.StampLibrary[static_cast<std::size_t>(i)];
}

void TForm21::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show event comes from the window system, for example when a minimised window is
  // restored. Running FormShow then would drop the user's choice and renew the record that
  // FormClose compares with.
  if (!e->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

// The library is saved on every way out.
void TForm21::FormClose(int /*result*/) {
  // The order matters: Save may replace the library with a merged one, and the page dialog has to
  // list the result.
  platform::Guarded([this] {
    // An editor closed untouched writes nothing over library files that are there: a damaged
    // one would lose what the reader could not take (a file cut short, another program's file),
    // and a whole one holds the library already.
    if (shown_.WriteBack(w_.StampLibrary)) Save();
    // The page dialog's slot boxes list the edited library.
    if (w_.Form20->isVisible()) w_.Form20->FormShow();
  })();
}

// The choice is reset before ShowEditedStamp runs, so no title block is tidied on opening and the
// record taken at the end holds the library untouched.
void TForm21::FormShow() {
  const std::string unit = w_.Host().UnitLabel();
  Label1->setText(Q(unit));
  Label2->setText(Q(unit));
  const double uf = w_.Host().UnitFactor();
  // ShowEditedStamp writes the chosen block's size into these same boxes. Such a text differs from
  // the one last given to the box, so it counts as typed and is converted from the unit the box
  // was in.
  Edit1->setText(Q(ReshowLengthBox(width_, S(Edit1->text()), uf, w_.Separator())));
  Edit2->setText(Q(ReshowLengthBox(height_, S(Edit2->text()), uf, w_.Separator())));
  FillStampList();
  w_.EditedStampIndex = -1;
  ShowEditedStamp();
  const std::filesystem::path& folder = w_.Host().ProgramFolder();
  shown_.Shown(w_.StampLibrary, {folder / sheets::kStampsFile, folder / sheets::kUserStampsFile});
}

void TForm21::FillStampList() {
  // Without the block, clearing the list could call ListBox1Click with row -1 and lose the edited
  // entry. Callers that want a line marked set it themselves afterwards.
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  for (const TStamp& s : w_.StampLibrary) ListBox1->addItem(Q(s.name));
  // No line is current, and none becomes current when the list takes the focus: the user's
  // click is what chooses.
  ListBox1->setCurrentIndex(QModelIndex());
}

// Returns inclusive cell bounds. With nothing selected it is the current cell alone, a missing
// current column or row counting as 0; with cells from column 1, row 0 to column 2, row 3 selected
// it is {1, 0, 2, 3}.
CellRange TForm21::Selection() const {
  const QList<QTableWidgetSelectionRange> ranges = DrawGrid1->selectedRanges();
  if (ranges.isEmpty()) {
    const int c = std::max(DrawGrid1->currentColumn(), 0), r = std::max(DrawGrid1->currentRow(), 0);
    return {c, r, c, r};
  }
  const QTableWidgetSelectionRange& s = ranges.front();
  return {s.leftColumn(), s.topRow(), s.rightColumn(), s.bottomRow()};
}

// Brings the window in line with the edited entry, or empties it when there is none. On return the
// header sections and the cell grid have equal pixel sizes, the state from which TakeDraggedColumn
// and TakeDraggedRow detect the next drag.
void TForm21::ShowEditedStamp() {
  if (refreshing_) return;
  refreshing_ = true;
  TStamp* s = Edited();
  const QSignalBlocker b1(StringGrid1->horizontalHeader()), b2(StringGrid2->verticalHeader()),
      b3(Edit5);
  if (s != nullptr) {
    // Tidying works on the library entry itself and comes first, because the texts, counts and
    // sizes below are read from the result.
    TidyStamp(*s);
    const double uf = w_.Host().UnitFactor();
    const char sep = w_.Separator();
    Edit1->setText(Q(ShownLength(s->width, uf, sep)));
    Edit2->setText(Q(ShownLength(s->height, uf, sep)));
    Edit3->setText(QString::number(s->colWidths.size()));
    Edit4->setText(QString::number(s->rowHeights.size()));
    Edit5->setText(Q(s->name));
    const int cols = static_cast<int>(s->colWidths.size());
    const int rows = static_cast<int>(s->rowHeights.size());
    // A block without columns or rows still leaves one empty cell in the grids; the loops below
    // run on the real counts, so nothing is read from the empty size lists.
    DrawGrid1->setColumnCount(std::max(cols, 1));
    DrawGrid1->setRowCount(std::max(rows, 1));
    StringGrid1->setColumnCount(std::max(cols, 1));
    StringGrid2->setRowCount(std::max(rows, 1));
    // Each column gets its share of 514 pixels less 2, each row its share of 194 less 1. Two equal
    // columns come to 514 / 2 - 2 = 255 pixels each, two equal rows to 194 / 2 - 1 = 96.
    const std::vector<int> colPx = ProportionalPixels(s->colWidths, s->width, kGridWidth - 6, 2);
    const std::vector<int> rowPx = ProportionalPixels(s->rowHeights, s->height, kGridHeight - 6, 1);
    for (int c = 0; c < cols; ++c) {
      DrawGrid1->setColumnWidth(c, colPx[static_cast<std::size_t>(c)]);
      // This must be the same width as in the cell grid: any difference would be read as a drag at
      // the next resize and change the column's real width.
      StringGrid1->setColumnWidth(c, colPx[static_cast<std::size_t>(c)]);
      // The table owns its items and deletes the one that was in the cell, so a fresh item at
      // every refresh does not pile up.
      StringGrid1->setItem(0, c, new QTableWidgetItem(
                                     Q(ShownLength(s->colWidths[static_cast<std::size_t>(c)], uf, sep))));
    }
    for (int r = 0; r < rows; ++r) {
      DrawGrid1->setRowHeight(r, rowPx[static_cast<std::size_t>(r)]);
      StringGrid2->setRowHeight(r, rowPx[static_cast<std::size_t>(r)]);
      StringGrid2->setItem(r, 0, new QTableWidgetItem(
                                     Q(ShownLength(s->rowHeights[static_cast<std::size_t>(r)], uf, sep))));
    }
  } else {
    // Only the name is cleared; the size and count boxes keep their texts when no title block is
    // chosen.
    Edit5->clear();
    DrawGrid1->setColumnCount(1);
    DrawGrid1->setRowCount(1);
    StringGrid1->setColumnCount(1);
    StringGrid1->setItem(0, 0, new QTableWidgetItem());
    StringGrid2->setRowCount(1);
    StringGrid2->setItem(0, 0, new QTableWidgetItem());
  }
  // CellPainter reads fields and border flags from the title block, not from table items. A change
  // of those alone leaves the table unaware, so the repaint is asked for here.
  DrawGrid1->viewport()->update();
  refreshing_ = false;
}

void TForm21::ListBox1Click(int row) {
  // The row is the library index, as the list shows the entries in library order. Row -1, no
  // current line, empties the editor through ShowEditedStamp.
  w_.EditedStampIndex = row;
  ShowEditedStamp();
}

void TForm21::Button2Click() {
  AddLibraryEntry(w_.StampLibrary, w_.Host().Message(DialogText::kNewStamp));
  // The entry is appended to the library and the list alike, which keeps row and index equal. It
  // is not chosen; the editor stays on the entry it showed.
  ListBox1->addItem(Q(w_.StampLibrary.back().name));
}

void TForm21::Button3Click() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  // With three entries and the last one (2) deleted, the index drops to 1 and the editor shows
  // that entry. Deleting the only entry gives -1 and an empty editor.
  w_.EditedStampIndex = DeleteLibraryEntry(w_.StampLibrary, row, w_.EditedStampIndex);
  ShowEditedStamp();
  FillStampList();
  if (w_.EditedStampIndex >= 0) {
    // Refilling the list left no line current. The line is marked silently because the grids
    // already show this entry.
    const QSignalBlocker block(ListBox1);
    ListBox1->setCurrentRow(w_.EditedStampIndex);
  }
}

void TForm21::Edit5Change() {
  TStamp* s = Edited();
  if (s == nullptr) return;
  s->name = S(Edit5->text());
  // The one line is renamed in place; refilling the list would lose the current line while the
  // user types.
  if (QListWidgetItem* item = ListBox1->item(w_.EditedStampIndex)) item->setText(Edit5->text());
}

// Rebuilds the chosen block from the size and count boxes after a confirmation. An answer other
// than Yes still reaches ShowEditedStamp, which puts the block's real sizes back into the boxes.
void TForm21::Button1Click() {
  TStamp* s = Edited();
  if (s == nullptr) return;
  SheetDialogHost& host = w_.Host();
  const std::string question = host.Message(DialogText::kReinitialise) + " \"" + s->name + "\"?";
  if (platform::MessageYesNo(question) == platform::MsgResult::Yes) {
    int cols = 0, rows = 0;
    double width = 0.0, height = 0.0;
    const StampBoxes boxes{S(Edit1->text()), S(Edit2->text()), S(Edit3->text()), S(Edit4->text())};
    if (auto problem = CheckStampBoxes(boxes, host.UnitFactor(), w_.Separator(), cols, rows,
                                       width, height)) {
      w_.Report(*problem);
      // Leaves without a refresh, so the refused texts stay in the boxes to be corrected.
      return;
    }
    // The old fields go, texts included: they were laid out on cells that the rebuild replaces.
    s->fields.clear();
    sheets::InitStamp(*s, cols, rows, width, height);
  }
  ShowEditedStamp();
}

// A title block larger than the largest sheet, or of more columns or rows than a title block is
// built with, could be written to no file: the change that made it so is taken back and the user
// told why.
bool TForm21::KeepIfWritable(TStamp& s, const TStamp& before) {
  // Called after the change, with the copy the caller took before it. Callers redraw whatever the
  // answer, since the block on screen may be either the new or the restored one.
  const std::optional<DialogText> problem = StampFileProblem(s);
  if (!problem) return true;
  // The copy is assigned into the entry, so the caller's pointer to it stays good.
  s = before;
  w_.Report(InputProblem{*problem, {}});
  return false;
}

bool TForm21::eventFilter(QObject* watched, QEvent* event) {
  // Follows the mouse on the two header viewports. A press sets headerDrag_, which makes
  // ColumnResized and RowResized ignore the steps of the drag; the release ends it and takes the
  // final size once.
  const bool columns = watched == StringGrid1->horizontalHeader()->viewport();
  const bool rows = watched == StringGrid2->verticalHeader()->viewport();
  if (!columns && !rows) return commonui::TClosingDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    headerDrag_ = true;
  } else if (event->type() == QEvent::MouseButtonRelease && headerDrag_) {
    // Cleared before the release is passed on. Should the header report a resize during it, that
    // one is taken at once, and the call further down then finds no difference and does nothing.
    headerDrag_ = false;
    // The header ends its drag on this release; the size it leaves is read after that.
    QHeaderView* header = columns ? StringGrid1->horizontalHeader() : StringGrid2->verticalHeader();
    // The release is sent to the header by hand so that it finishes its drag before the size is
    // read. The filter is off meanwhile, or the same event would come through here again.
    header->viewport()->removeEventFilter(this);
    QCoreApplication::sendEvent(watched, event);
    header->viewport()->installEventFilter(this);
    platform::Guarded([this, columns] {
      if (columns)
        TakeDraggedColumn();
      else
        TakeDraggedRow();
    })();
    // The header has had the release already; returning true keeps it from being delivered a
    // second time.
    return true;
  }
  return commonui::TClosingDialog::eventFilter(watched, event);
}

namespace {

// The first section whose header size differs from the cell grid's, or -1.
int FirstDiffering(int count, const std::function<int(int)>& header,
                   const std::function<int(int)>& grid) {
  // Stops at the first difference; the redraw that follows makes the header and the cell grid
  // agree again.
  for (int i = 0; i < count; ++i)
    if (header(i) != grid(i)) return i;
  return -1;
}

}  // namespace

// The header grid holds the new width and the cell grid still the old one. A column of 300 units
// drawn 100 pixels wide and dragged to 150 becomes 300 x 150 / 100 = 450 units. The redraw then
// shares the fixed grid width out anew, so the column need not stay at the pixels it was dragged
// to.
bool TForm21::TakeDraggedColumn() {
  TStamp* s = Edited();
  if (s == nullptr) return false;
  const int c = FirstDiffering(
      static_cast<int>(s->colWidths.size()), [this](int i) { return StringGrid1->columnWidth(i); },
      [this](int i) { return DrawGrid1->columnWidth(i); });
  if (c < 0) return false;
  const int oldPx = DrawGrid1->columnWidth(c), newPx = StringGrid1->columnWidth(c);
  // A width of 0 on either side gives no usable ratio; the size is left alone and the redraw puts
  // the header back.
  if (oldPx > 0 && newPx > 0) {
    const TStamp before = *s;
    s->colWidths[static_cast<std::size_t>(c)] *= static_cast<double>(newPx) / oldPx;
    // The total width has to follow the column before the check, which judges the whole block, and
    // before the redraw, which shares out pixels by it.
    sheets::UpdateStampWidth(*s);
    KeepIfWritable(*s, before);
  }
  ShowEditedStamp();
  return true;
}

// The same for rows, with the height header: a row of 60 units drawn 40 pixels high and left at 20
// becomes 60 x 20 / 40 = 30 units.
bool TForm21::TakeDraggedRow() {
  TStamp* s = Edited();
  if (s == nullptr) return false;
  const int r = FirstDiffering(
      static_cast<int>(s->rowHeights.size()), [this](int i) { return StringGrid2->rowHeight(i); },
      [this](int i) { return DrawGrid1->rowHeight(i); });
  if (r < 0) return false;
  const int oldPx = DrawGrid1->rowHeight(r), newPx = StringGrid2->rowHeight(r);
  if (oldPx > 0 && newPx > 0) {
    const TStamp before = *s;
    s->rowHeights[static_cast<std::size_t>(r)] *= static_cast<double>(newPx) / oldPx;
    sheets::UpdateStampHeight(*s);
    KeepIfWritable(*s, before);
  }
  ShowEditedStamp();
  return true;
}

void TForm21::ColumnResized(int, int, int) {
  // The signal's pixel sizes go unused, because the old size is taken from the cell grid. Sizes
  // set by a redraw are no edits, and those of a running drag wait for eventFilter.
  if (refreshing_ || headerDrag_) return;
  TakeDraggedColumn();
}

void TForm21::RowResized(int, int, int) {
  if (refreshing_ || headerDrag_) return;
  TakeDraggedRow();
}

namespace {

// The length entry for one column width or row height: a zero or negative size is refused.
bool AskCellSize(SheetWindows& w, DialogText caption, DialogText prompt, double& value) {
  SheetDialogHost& host = w.Host();
  // The prompt starts with the present size in the display unit. `value` refers to the title
  // block's own size and is written only once the text has parsed, so a cancel or a refusal leaves
  // the block as it was.
  std::string text = ShownLength(value, host.UnitFactor(), w.Separator());
  if (!platform::InputQuery(host.Message(caption), host.Message(prompt), text)) return false;
  double v = 0.0;
  if (auto problem = ParseCellSize(text, host.UnitFactor(), w.Separator(), v)) {
    w.Report(*problem);
    return false;
  }
  value = v;
  return true;
}

}  // namespace

void TForm21::StringGrid1Click(int column) {
  TStamp* s = Edited();
  // The single empty cell shown for no title block can be clicked too; it has no column behind it.
  if (s == nullptr || column < 0 || static_cast<std::size_t>(column) >= s->colWidths.size()) return;
  // The copy must precede the question, since AskCellSize writes the answer straight into the
  // column.
  const TStamp before = *s;
  if (AskCellSize(w_, DialogText::kColumnWidthCaption, DialogText::kColumnWidthPrompt,
                  s->colWidths[static_cast<std::size_t>(column)])) {
    sheets::UpdateStampWidth(*s);
    KeepIfWritable(*s, before);
  }
  ShowEditedStamp();
}

void TForm21::StringGrid2Click(int row) {
  TStamp* s = Edited();
  // Mirrors StringGrid1Click for a row height: the index check, the copy, then the question.
  if (s == nullptr || row < 0 || static_cast<std::size_t>(row) >= s->rowHeights.size()) return;
  const TStamp before = *s;
  if (AskCellSize(w_, DialogText::kRowHeightCaption, DialogText::kRowHeightPrompt,
                  s->rowHeights[static_cast<std::size_t>(row)])) {
    sheets::UpdateStampHeight(*s);
    KeepIfWritable(*s, before);
  }
  ShowEditedStamp();
}

// Opens the field dialog on the field of the selection's top left cell. The field index and the
// library mode are set before the dialog runs, as together with the edited entry they decide which
// field it edits; the mode is dropped once the dialog returns.
void TForm21::DrawGrid1DblClick() {
  TStamp* s = Edited();
  if (s == nullptr) return;
  const CellRange r = Selection();
  const int field = sheets::StampCellField(*s, static_cast<std::size_t>(std::max(r.left, 0)),
                                           static_cast<std::size_t>(std::max(r.top, 0)));
  // A cell that belongs to no field has nothing to edit.
  if (field < 0) return;
  w_.EditedFieldIndex = field;
  w_.FieldLibraryMode = true;
  w_.RunModal(*w_.Form22);
  w_.FieldLibraryMode = false;
}

void TForm21::SBAddStateClick() {
  if (TStamp* s = Edited()) {
    NewFieldFromCells(*s, Selection());
    // A new field changes neither counts nor sizes, so a repaint is enough here and the grids are
    // not laid out again.
    DrawGrid1->viewport()->update();
  }
}

void TForm21::SB_AddColClick() {
  if (TStamp* s = Edited()) {
    // One more column can push the block past what the files hold, so the state before it is kept
    // for KeepIfWritable.
    const TStamp before = *s;
    AppendStampColumn(*s);
    KeepIfWritable(*s, before);
    ShowEditedStamp();
  }
}

void TForm21::SB_AddRowClick() {
  if (TStamp* s = Edited()) {
    const TStamp before = *s;
    AppendStampRow(*s);
    KeepIfWritable(*s, before);
    ShowEditedStamp();
  }
}

void TForm21::SB_DeleteColClick() {
  if (TStamp* s = Edited()) {
    const CellRange r = Selection();
    // The bounds are inclusive, so a selection from column 1 to 2 deletes two columns. Deleting
    // does not enlarge the block, so the file limits need no check here.
    DeleteStampColumns(*s, r.left, r.right);
    ShowEditedStamp();
  }
}

void TForm21::SB_DeleteRowClick() {
  if (TStamp* s = Edited()) {
    const CellRange r = Selection();
    DeleteStampRows(*s, r.top, r.bottom);
    ShowEditedStamp();
  }
}

// Serves the eight line and space buttons: `on` draws the border on the given side of the
// selection, false removes it.
void TForm21::BorderClick(Side side, bool on) {
  if (TStamp* s = Edited()) {
    SetSelectionBorder(*s, Selection(), side, on);
    ShowEditedStamp();
  }
}

// Reads the files, merges them in, writes the result and renews the record of what was shown.
// FormClose and the save button both come through here.
bool TForm21::Save() {
  const std::filesystem::path& folder = w_.Host().ProgramFolder();
  // The other program (or another copy) shares the files and may have written them since this
  // editor showed the library: what it wrote stays beside this editor's work.
  sheets::TStampLibrary onDisk;
  // When the files do not load there is nothing to merge, and the library is written as it stands
  // in memory.
  if (sheets::LoadStampLibrary(onDisk, folder)) {
    sheets::TStampLibrary merged = shown_.Merged(w_.StampLibrary, onDisk);
    if (merged != w_.StampLibrary) {
      // The title block being edited stays the one shown, wherever the merge put it.
      const TStamp* kept = Edited();
      // The entry is found by its content and has to be looked up before the library is replaced
      // below, as `kept` points into the old one. When no equal entry came through the merge, the
      // index becomes -1 and nothing is edited.
      const auto at = kept != nullptr ? std::find(merged.begin(), merged.end(), *kept) : merged.end();
      w_.EditedStampIndex = at != merged.end() ? static_cast<int>(at - merged.begin()) : -1;
      w_.StampLibrary = std::move(merged);
      // On a close the window may be hidden already, and then its list and grids need no refresh.
      if (isVisible()) {
        FillStampList();
        ShowEditedStamp();
      }
    }
  }
  try {
    sheets::SaveStampLibrary(w_.StampLibrary, folder);
  } catch (const std::exception& e) {
    w_.ReportWriteFailure(folder / sheets::kStampsFile, e);
    // Leaves before the record is renewed, so the unsaved changes still count as changes when the
    // editor closes.
    return false;
  }
  // From here on the saved library is the state to compare with: closing without another edit
  // finds nothing new to write.
  shown_.Shown(w_.StampLibrary, {folder / sheets::kStampsFile, folder / sheets::kUserStampsFile});
  return true;
}

void TForm21::Button5Click() {
  // Save reports its own failures, so only the success is told here.
  if (Save()) platform::ShowMessage(w_.Host().Message(DialogText::kStampsSaved));
}

void TForm21::Button4Click() { close(); }

}  // namespace sheetsui
