/*
 * Lets the user put together a parts list table column by column and hands the finished request to
 * the table builders. BomColumns is what counts and the list box only pictures it: handlers change
 * the vector, then RedrawList rewrites the rows from it. While SelectedBomColumn points at a
 * column, the kind, alignment and width controls edit that column directly; otherwise they just
 * hold values for the next one added. OK gathers the controls into one request, checks the sizes,
 * and either builds new sheets or passes prepared tables to the host for placement.
 */
#include "sheets/ui/bom_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "common/fieldio.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "sheets/ui/sheet_logic.h"
#include "sheets/ui/widgets.h"

namespace sheetsui {

using sheets::BomText;

namespace {

// The index of the chosen item is stored as a column's kind or alignment, or sent as a mode of the
// request, so the items cannot be reordered on their own.
QComboBox* ChoiceBox(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* box = Named(new QComboBox(parent), name);
  for (const char* item : items) box->addItem(QString::fromUtf8(item));
  box->setEditable(false);
  return box;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  return Named(new QPushButton(QString::fromUtf8(text), parent), name);
}

}  // namespace

// The handlers are connected after the boxes are filled, so setting the start values calls none of
// them. The template list and unit labels are provisional here: FormShow replaces them at each
// showing.
TForm25::TForm25(SheetDialogHost& host, sheets::BomDialogHost& bom, QWidget* parent)
    : QDialog(parent), host_(host), bom_(bom), separator_(common::LocaleDecimalSeparator()) {
  setObjectName("TForm25");
  setWindowTitle(QString::fromUtf8("Создание спецификации"));
  StaticText1 = Caption(this, "StaticText1", "Строки таблицы:");
  ComboBox1 = ChoiceBox(this, "ComboBox1",
                        {"По компонентам", "По секциям", "По типу", "По типу и значениям"});
  CheckBox1 = Named(new QCheckBox(QString::fromUtf8("Секции питания"), this), "CheckBox1");
  // Disabled by hand, like ComboBox4 and CheckBox3 below: the handlers that switch them run only
  // when a choice changes and cannot set the first state.
  CheckBox1->setEnabled(false);
  StaticText9 = Caption(this, "StaticText9", "Столбцы:");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  Button3 = Button(this, "Button3", "Добавить");
  Button2 = Button(this, "Button2", "Вставить");
  Button1 = Button(this, "Button1", "Удалить");
  StaticText4 = Caption(this, "StaticText4", "Показывать:");
  ComboBox2 = ChoiceBox(this, "ComboBox2",
                        {"Метка", "Значение", "Тип", "Тип секции", "Число выводов", "Корпус",
                         "Количество"});
  StaticText10 = Caption(this, "StaticText10", "Выравнивание:");
  ComboBox5 = ChoiceBox(this, "ComboBox5", {"Слева", "По центру", "Справа"});
  StaticText2 = Caption(this, "StaticText2", "Ширина:");
  // Both records must exist before the edits, whose first texts are taken from them.
  width_ = MillimetreBox(20, separator_);
  rowHeight_ = MillimetreBox(5, separator_);
  Edit2 = Named(new QLineEdit(Q(width_.shown), this), "Edit2");
  Label1 = Named(new QLabel(this), "Label1");
  StaticText5 = Caption(this, "StaticText5", "Высота строк:");
  Edit1 = Named(new QLineEdit(Q(rowHeight_.shown), this), "Edit1");
  Label2 = Named(new QLabel(this), "Label2");
  CheckBox2 = Named(new QCheckBox(QString::fromUtf8("Вставка наименований столбцов"), this),
                    "CheckBox2");
  CheckBox2->setChecked(true);
  Button6 = Button(this, "Button6", "Установить шрифт");
  StaticText7 = Caption(this, "StaticText7", "Область создания:");
  ComboBox3 = ChoiceBox(this, "ComboBox3",
                        {"Текущий лист", "По содержанию листов", "Новый лист (листы)"});
  StaticText8 = Caption(this, "StaticText8", "Шаблон страницы:");
  ComboBox4 = ChoiceBox(this, "ComboBox4", {"Пустой лист A4"});
  ComboBox4->setEnabled(false);
  CheckBox3 = Named(new QCheckBox(QString::fromUtf8("Автовыравнивание по ширине"), this),
                    "CheckBox3");
  CheckBox3->setEnabled(false);
  Button4 = Button(this, "Button4", "OK");
  Button5 = Button(this, "Button5", "Отмена");
  commonui::FilterFloatKeys(Edit1, separator_);
  commonui::FilterFloatKeys(Edit2, separator_);

  auto* columnButtons = new QVBoxLayout;
  for (QPushButton* b : {Button3, Button2, Button1}) columnButtons->addWidget(b);
  columnButtons->addStretch(1);
  auto* columns = new QGridLayout;
  columns->addWidget(StaticText9, 0, 0, 1, 2);
  columns->addWidget(ListBox1, 1, 0);
  columns->addLayout(columnButtons, 1, 1);
  auto* column = new QGridLayout;
  column->addWidget(StaticText4, 0, 0);
  column->addWidget(ComboBox2, 0, 1, 1, 2);
  column->addWidget(StaticText10, 1, 0);
  column->addWidget(ComboBox5, 1, 1, 1, 2);
  column->addWidget(StaticText2, 2, 0);
  column->addWidget(Edit2, 2, 1);
  column->addWidget(Label1, 2, 2);
  column->addWidget(StaticText5, 3, 0);
  column->addWidget(Edit1, 3, 1);
  column->addWidget(Label2, 3, 2);
  auto* target = new QGridLayout;
  target->addWidget(StaticText7, 0, 0);
  target->addWidget(ComboBox3, 0, 1);
  target->addWidget(StaticText8, 1, 0);
  target->addWidget(ComboBox4, 1, 1);
  target->addWidget(CheckBox3, 2, 0, 1, 2);
  auto* ok = new QHBoxLayout;
  ok->addStretch(1);
  ok->addWidget(Button4);
  ok->addWidget(Button5);
  auto* top = new QVBoxLayout(this);
  top->addWidget(StaticText1);
  top->addWidget(ComboBox1);
  top->addWidget(CheckBox1);
  top->addLayout(columns, 1);
  top->addLayout(column);
  top->addWidget(CheckBox2);
  top->addWidget(Button6);
  top->addLayout(target);
  top->addLayout(ok);

  const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
  connect(ComboBox1, index, this, platform::Guarded([this](int) { ComboBox1Change(); }));
  connect(ComboBox3, index, this, platform::Guarded([this](int) { ComboBox3Change(); }));
  connect(ComboBox2, index, this, platform::Guarded([this](int) { ComboBox2Change(); }));
  connect(ComboBox5, index, this, platform::Guarded([this](int) { ComboBox5Change(); }));
  connect(ListBox1, &QListWidget::currentRowChanged, this,
          platform::Guarded([this](int row) { ListBox1Click(row); }));
  // textEdited reports typing but not setText, so filling the box from a selected column or for a
  // new unit does not come back as an edit.
  connect(Edit2, &QLineEdit::textEdited, this,
          platform::Guarded([this](const QString&) { Edit2Change(); }));
  const std::pair<QPushButton*, void (TForm25::*)()> clicks[] = {
      {Button1, &TForm25::Button1Click}, {Button2, &TForm25::Button2Click},
      {Button3, &TForm25::Button3Click}, {Button4, &TForm25::Button4Click},
      {Button5, &TForm25::Button5Click}, {Button6, &TForm25::Button6Click}};
  // clicks is gone when the constructor ends, so each lambda keeps its own copy of the member
  // pointer in h.
  for (const auto& [button, handler] : clicks)
    connect(button, &QPushButton::clicked, this,
            platform::Guarded([this, h = handler](bool) { (this->*h)(); }));
  // The size its controls need, at least the design size.
  layout()->activate();
  // Each side is taken by itself: controls needing 400 by 480 give a window of 400 by 520.
  const QSize need = minimumSizeHint();
  resize(std::max(330, need.width()), std::max(520, need.height()));
  platform::PlaceAtBottomRight(this);
}

void TForm25::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show comes from the window system, such as a restore after minimising. Running
  // FormShow then would empty the columns the user has put together.
  if (e->spontaneous()) return;
  platform::Guarded([this] { FormShow(); })();
}

// Each opening starts without columns and with the templates read afresh, while the font, row mode
// and target stay as they were last left.
void TForm25::FormShow() {
  BomColumns.clear();
  // A missing or damaged file leaves no template to choose.
  SheetTemplates.clear();
  sheets::LoadSheetTemplates(SheetTemplates, host_.ProgramFolder());
  {
    const QSignalBlocker block(ComboBox4);
    ComboBox4->clear();
    // The empty sheet is item 0, so template i stands at item i + 1: SheetTemplates[0] is item 1.
    // Request sends this item number unchanged.
    ComboBox4->addItem(Q(bom_.Message(BomText::kEmptyA4)));
    for (const sheets::TPageStand& t : SheetTemplates) ComboBox4->addItem(Q(t.name));
    ComboBox4->setCurrentIndex(0);
  }
  Button1->setEnabled(false);
  Button2->setEnabled(false);
  // Set before RedrawList, which makes it the list's current row. At -1 the change handlers write
  // into no column.
  SelectedBomColumn = -1;
  ApplyUnitLabels();
  RedrawList();
}

// The list's rows carry the unit too, so RedrawList has to follow this, as it does in FormShow.
void TForm25::ApplyUnitLabels() {
  Label1->setText(Q(host_.UnitLabel()));
  Label2->setText(Q(host_.UnitLabel()));
  const double uf = host_.UnitFactor();
  Edit2->setText(Q(ReshowLengthBox(width_, S(Edit2->text()), uf, separator_)));
  Edit1->setText(Q(ReshowLengthBox(rowHeight_, S(Edit1->text()), uf, separator_)));
}

// The names are read back from the items of ComboBox2, so list rows and request use the wording
// the user chose from. A kind without an item gets an empty string.
std::array<std::string, sheets::kBomKindCount> TForm25::KindTexts() const {
  std::array<std::string, sheets::kBomKindCount> kinds;
  for (int k = 0; k < sheets::kBomKindCount && k < ComboBox2->count(); ++k)
    kinds[static_cast<std::size_t>(k)] = S(ComboBox2->itemText(k));
  return kinds;
}

// Brings the list in line with BomColumns by reusing its items: surplus ones go from the end,
// present ones get new text, missing ones are appended. With 3 items and 2 columns left, item 2 is
// deleted and items 0 and 1 are rewritten.
void TForm25::RedrawList() {
  const sheets::BomListTexts texts{
      KindTexts(),
      {bom_.Message(BomText::kLeft), bom_.Message(BomText::kCentre),
       bom_.Message(BomText::kRight)},
      bom_.Message(BomText::kWidth),
      host_.UnitLabel()};
  // Removing an item or setting the current row could otherwise emit currentRowChanged, and
  // ListBox1Click would move SelectedBomColumn and refill the controls in the middle of the
  // redraw.
  const QSignalBlocker block(ListBox1);
  // takeItem gives up ownership of the item, hence the delete in the loop below.
  const int n = static_cast<int>(BomColumns.size());
  while (ListBox1->count() > n) delete ListBox1->takeItem(ListBox1->count() - 1);
  for (int i = 0; i < n; ++i) {
    const QString text = Q(sheets::BomColumnRowText(BomColumns[static_cast<std::size_t>(i)], i,
                                                    texts, host_.UnitFactor(), separator_));
    if (i < ListBox1->count())
      ListBox1->item(i)->setText(text);
    else
      ListBox1->addItem(text);
  }
  ListBox1->setCurrentRow(SelectedBomColumn);
}

// Reads the controls whether or not a column is selected, so a new column starts as a variation of
// the one last shown.
sheets::BomColumn TForm25::ColumnFromControls() const {
  return {ComboBox2->currentIndex(), ComboBox5->currentIndex(),
          sheets::BomColumnWidth(S(Edit2->text()), host_.UnitFactor(), separator_)};
}

// Disabling the box keeps its tick, which is there again when rows by section are chosen the next
// time.
void TForm25::ComboBox1Change() {
  CheckBox1->setEnabled(ComboBox1->currentIndex() == sheets::brSections);
  RedrawList();
}

// A page template and the automatic stretching are offered only while the tables go to new sheets.
void TForm25::ComboBox3Change() {
  const bool newSheets = ComboBox3->currentIndex() == sheets::btNewSheets;
  ComboBox4->setEnabled(newSheets);
  CheckBox3->setEnabled(newSheets);
}

void TForm25::ListBox1Click(int row) {
  // Qt reports row -1 when no item is current; the earlier selection is kept then.
  if (row < 0 || row >= static_cast<int>(BomColumns.size())) return;
  SelectedBomColumn = row;
  Button1->setEnabled(true);
  Button2->setEnabled(true);
  const sheets::BomColumn& c = BomColumns[static_cast<std::size_t>(row)];
  // The boxes are being filled, not changed by the user. Unblocked, their handlers would write
  // back into the column and redraw the list from inside its own signal.
  const QSignalBlocker b2(ComboBox2), b5(ComboBox5);
  ComboBox2->setCurrentIndex(c.kind);
  ComboBox5->setCurrentIndex(c.alignment);
  Edit2->setText(Q(ShownLength(c.width, host_.UnitFactor(), separator_)));
}

// Without a selected column the new kind just waits in the box until ColumnFromControls reads it.
// ComboBox5Change treats the alignment the same way.
void TForm25::ComboBox2Change() {
  if (SelectedBomColumn < 0 || SelectedBomColumn >= static_cast<int>(BomColumns.size())) return;
  BomColumns[static_cast<std::size_t>(SelectedBomColumn)].kind = ComboBox2->currentIndex();
  RedrawList();
}

void TForm25::ComboBox5Change() {
  if (SelectedBomColumn < 0 || SelectedBomColumn >= static_cast<int>(BomColumns.size())) return;
  BomColumns[static_cast<std::size_t>(SelectedBomColumn)].alignment = ComboBox5->currentIndex();
  RedrawList();
}

// Follows the typing: on the way to "25" the column is 2 wide for a moment, then 25. An empty or
// unreadable text leaves the last good width in the column.
void TForm25::Edit2Change() {
  if (SelectedBomColumn < 0 || SelectedBomColumn >= static_cast<int>(BomColumns.size())) return;
  const std::string text = S(Edit2->text());
  if (text.empty()) return;
  try {
    BomColumns[static_cast<std::size_t>(SelectedBomColumn)].width =
        common::ParseLength(text, host_.UnitFactor(), separator_);
  } catch (const common::ConversionError&) {
    return;  // typing on: "-" or "1e" is no number yet
  }
  RedrawList();
}

// Appending shifts no other column, so SelectedBomColumn still names the same one and needs no
// change. The new column is not selected.
void TForm25::Button3Click() {
  BomColumns.push_back(ColumnFromControls());
  RedrawList();
}

// A refused insertion changes nothing. After a successful one SelectedBomColumn keeps its number,
// so the same row position stays current.
void TForm25::Button2Click() {
  if (!sheets::InsertBomColumn(BomColumns, SelectedBomColumn, ColumnFromControls())) return;
  RedrawList();
}

void TForm25::Button1Click() {
  // The answer is the index to select next; it must replace the old one before RedrawList uses it.
  SelectedBomColumn = sheets::DeleteBomColumn(BomColumns, SelectedBomColumn);
  // Both buttons act on the selected column, and an empty list has none. ListBox1Click enables
  // them again.
  if (BomColumns.empty()) {
    Button1->setEnabled(false);
    Button2->setEnabled(false);
  }
  RedrawList();
}

// ChooseFont works on copies, so a cancelled choice leaves BomFont as it was.
void TForm25::Button6Click() {
  std::string name = BomFont.name;
  int size = BomFont.size;
  common::TColor color = BomFont.color;
  if (!host_.ChooseFont(name, size, color)) return;
  BomFont = sheets::TableFont{name, size, color};
}

// Copies the columns and control states without judging them; the checks belong to Button4Click,
// which also supplies the row height already parsed.
sheets::BomRequest TForm25::Request(double rowHeight) const {
  sheets::BomRequest r;
  r.columns = BomColumns;
  r.rowMode = ComboBox1->currentIndex();
  r.powerSections = CheckBox1->isChecked();
  r.heading = CheckBox2->isChecked();
  r.kindTexts = KindTexts();
  r.tableName = bom_.Message(BomText::kTableName);
  r.font = BomFont;
  r.rowHeight = rowHeight;
  r.target = ComboBox3->currentIndex();
  r.pageItem = ComboBox4->currentIndex();
  r.stretch = CheckBox3->isChecked();
  return r;
}

// Every refusal shows its message and returns with the dialog still open. accept is reached only
// once the tables are built or handed over.
void TForm25::Button4Click() {
  if (BomColumns.empty()) {
    platform::ShowMessage(bom_.Message(BomText::kNoColumns));
    return;
  }
  // The row height is checked before anything is built: a refused one changes nothing.
  double rowHeight = 15.0;
  // An empty box is allowed and keeps the 15 internal units set above: 5 mm at 3 units per
  // millimetre, the factor TForm24 also uses.
  const std::string rowText = S(Edit1->text());
  if (!rowText.empty()) {
    if (auto bad = ParseCellSize(rowText, host_.UnitFactor(), separator_, rowHeight)) {
      platform::ShowMessage(ProblemText(host_, *bad));
      return;
    }
  }
  const sheets::BomRequest r = Request(rowHeight);
  // A list wider or higher than a position's reach would leave a schematic no file can hold:
  // refused before anything is built, saying the size and the box it comes from.
  const sheets::BomTableSize size = sheets::LargestBomTable(
      r, bom_.Parts(), bom_.SheetCount(), bom_.Sheets().CurrentSheet(), SheetTemplates);
  // Each extent is paired with the box it grows from, column width or row height, so the focus
  // lands where the user can correct it. The width is tested first.
  for (const auto& [extent, box] : {std::pair{size.width, Edit2}, std::pair{size.height, Edit1}}) {
    if (common::InReach(extent)) continue;
    platform::ShowMessage(
        common::OutOfReachText(ShownLength(extent, host_.UnitFactor(), separator_)));
    box->setFocus();
    return;
  }
  if (r.target == sheets::btNewSheets) {
    const sheets::BomNewSheetsResult result =
        sheets::BuildBomOnNewSheets(r, bom_.Parts(), SheetTemplates, bom_.Sheets());
    // Rows left out do not undo the build: the host hears of the new sheets first, then the user
    // is told how many rows are missing.
    bom_.NewSheetsBuilt();
    if (result.rowsLeftOut > 0)
      platform::ShowMessage(bom_.Message(BomText::kRowsLeftOut) + " " +
                            std::to_string(result.rowsLeftOut));
  } else {
    // For the other targets the dialog draws nothing itself; the prepared tables go to the host,
    // which takes over their placement.
    bom_.StartPlacement(sheets::BuildPreparedBomTables(r, bom_.Parts(), bom_.SheetCount()),
                        r.target == sheets::btBySheet ? 2 : 1);
  }
  accept();
}

void TForm25::Button5Click() { reject(); }

}  // namespace sheetsui
