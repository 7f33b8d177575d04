/*
 * Lets the user set the defaults for placing pins, place pins by coordinates, and edit one pin or
 * a whole component's pins in a table. FormShow copies the document into the boxes, and the
 * handlers pass the boxes' texts with the current unit to the model functions, which do the
 * converting and checking. Three windows write to the document when OK is pressed; the table
 * writes at each edit and makes one undo step when it closes. TPinWindows makes the windows once
 * and reuses them, so a window has to be filled again before it is shown.
 */
#include "symbols/shell/pin_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "symbols/dialogs/pin_dialogs.h"
#include "symbols/model/editing.h"
#include "common/libedit/ui/dialog_set.h"
#include "symbols/shell/dialog_window.h"
#include "symbols/shell/program_state.h"
#include "symbols/shell/texts.h"

namespace symbols {
namespace {

constexpr int kMsgNameNumber = 50;

// ---- TForm2 ---------------------------------------------------------------------------------

class TForm2 : public TDialogWindow {
 public:
  // No value of the document is read while the window is built. FormShow does that, so a reopened
  // window shows the defaults as they are then.
  TForm2(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm2", "Параметры установки", parent) {
    ComboBox1 = TypeBox("ComboBox1");
    CheckBox2 = Check("CheckBox2", "Показывать имя");
    Edit3 = LengthBox("Edit3");
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    CheckBox1 = Check("CheckBox1", "Выравнивать по соединению");
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText5", "Тип:"), ComboBox1, false);
    g->addWidget(CheckBox2, 1, 1);
    Row(g, 2, Label("StaticText7", "Размер:"), Edit3, true);
    Row(g, 3, Label("StaticText1", "Расстояния по X:"), Edit1, true);
    Row(g, 4, Label("StaticText2", "Расстояния по Y:"), Edit2, true);
    g->addWidget(CheckBox1, 5, 0, 1, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { close(); })));
    platform::CentreOnScreen(this);
  }
  // PlacementBoxes supplies just the pin type and the two checks here; the three lengths go
  // straight from the defaults to ShowLength.
  void FormShow() {
    const TPlacementBoxes b = PlacementBoxes(p_.Doc.defaults, Unit());
    ShowLength(Edit1, p_.Doc.defaults.spacingX);
    ShowLength(Edit2, p_.Doc.defaults.spacingY);
    ShowLength(Edit3, p_.Doc.defaults.pinLength);
    ComboBox1->setCurrentIndex(b.pinType);
    CheckBox1->setChecked(b.align);
    CheckBox2->setChecked(b.showName);
  }
  void Button1Click() {
    // The window closes first, so a message about the pitch appears without it. The boxes can
    // still be read, because closing does not destroy a window that is kept for the next opening.
    close();
    TPlacementBoxes b;
    b.pitchX = S(Edit1->text());
    b.pitchY = S(Edit2->text());
    b.length = S(Edit3->text());
    b.pinType = ComboBox1->currentIndex();
    b.align = CheckBox1->isChecked();
    b.showName = CheckBox2->isChecked();
    // A true result is the refusal of a pitch, not success, and leads to the message.
    if (ApplyPlacementBoxes(p_.Doc.defaults, b, Unit())) platform::ShowMessage(p_.Message(kMsgPitchNotPositive));
  }

  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
};

// ---- TForm5 ---------------------------------------------------------------------------------

class TForm5 : public TDialogWindow {
 public:
  TForm5(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm5", "Установка выводов", parent) {
    auto* g1 = new QGroupBox(QString::fromUtf8("Расстояния установки"), this);
    g1->setObjectName("GroupBox1");
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    auto* l1 = new QGridLayout(g1);
    Row(l1, 0, Label("StaticText2", "По X:"), Edit1, true);
    Row(l1, 1, Label("StaticText3", "По Y:"), Edit2, true);
    auto* g2 = new QGroupBox(QString::fromUtf8("Объект"), this);
    g2->setObjectName("GroupBox2");
    // The order of the entries matters: Button1Click casts the chosen index to PinGroupKind, so an
    // entry moved or inserted here has to match that enumeration.
    ComboBox2 = ListBox("ComboBox2", {"Одиночный", "Линия", "Прямоугольник", "Окружность"});
    Edit7 = LengthBox("Edit7");
    Edit3 = LengthBox("Edit3");
    Edit4 = LengthBox("Edit4");
    Edit5 = CountBox("Edit5");
    Edit6 = CountBox("Edit6");
    // Position and counts get their start values once, here. FormShow does not touch them, so the
    // next opening shows what was last entered.
    Edit3->setText("0");
    Edit4->setText("0");
    Edit5->setText("1");
    Edit6->setText("1");
    auto* l2 = new QGridLayout(g2);
    Row(l2, 0, Label("StaticText1", "Тип:"), ComboBox2, false);
    Row(l2, 1, Label("StaticText13", "Размер:"), Edit7, true);
    Row(l2, 2, Label("StaticText4", "X:"), Edit3, true);
    Row(l2, 3, Label("StaticText5", "Y:"), Edit4, true);
    Row(l2, 4, Label("StaticText10", "Кол. X:"), Edit5, false);
    Row(l2, 5, Label("StaticText11", "Кол. Y:"), Edit6, false);
    auto* v = new QVBoxLayout(this);
    v->addWidget(g1);
    v->addWidget(g2);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { close(); })));
    platform::CentreOnScreen(this);
  }
  // Only the pitches and the pin length are taken from the defaults at each opening.
  void FormShow() {
    ShowLength(Edit1, p_.Doc.defaults.spacingX);
    ShowLength(Edit2, p_.Doc.defaults.spacingY);
    ShowLength(Edit7, p_.Doc.defaults.pinLength);
  }
  void Button1Click() {
    TPinPlacementBoxes b;
    b.pitchX = S(Edit1->text());
    b.pitchY = S(Edit2->text());
    b.length = S(Edit7->text());
    b.x = S(Edit3->text());
    b.y = S(Edit4->text());
    b.countX = S(Edit5->text());
    b.countY = S(Edit6->text());
    // A combo box without a choice has index -1, which is raised to 0, the first kind.
    b.kind = static_cast<PinGroupKind>(std::max(0, ComboBox2->currentIndex()));
    const TPinPlacementResult r = PlacePinsByCoordinates(p_.Doc, b, Unit());
    // A refused count keeps the window open and points at the box concerned, X before Y, so the
    // user can correct it.
    if (r.countRefused != TPinPlacementResult::Count::None) {
      RefuseCount(r.countRefused == TPinPlacementResult::Count::X ? Edit5 : Edit6);
      return;  // nothing was placed
    }
    // From here on the placing was carried out. A refused pitch does not undo it: the window
    // closes, the drawing is refreshed, and the message comes last.
    close();
    Changed();
    if (r.pitchRefused) platform::ShowMessage(p_.Message(kMsgPitchNotPositive));
  }

  QComboBox* ComboBox2;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
};

// ---- TForm8 ---------------------------------------------------------------------------------

class TForm8 : public TDialogWindow {
 public:
  TForm8(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm8", "Свойства вывода", parent) {
    // The window remembers its pin by index. Being modal, it keeps the user from changing the pins
    // in the main window while that index is in use.
    setModal(true);
    ComboBox1 = TypeBox("ComboBox1");
    CheckBox1 = Check("CheckBox1", "Показывать имя");
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName("Edit5");
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName("Edit3");
    Edit4 = LengthBox("Edit4");
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "Тип:"), ComboBox1, false);
    g->addWidget(CheckBox1, 1, 1);
    Row(g, 2, Label("StaticText9", "Имя:"), Edit5, false);
    Row(g, 3, Label("StaticText6", "Номер:"), Edit3, false);
    Row(g, 4, Label("StaticText7", "Размер:"), Edit4, true);
    Row(g, 5, Label("StaticText2", "X вывода:"), Edit1, true);
    Row(g, 6, Label("StaticText3", "Y вывода:"), Edit2, true);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { Button2Click(); })));
    // The two flags tell ApplyPinProperties what was changed. The signals of the type list and the
    // length box also fire when FormShow fills them, while clicked comes from the user alone.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { typeChanged_ = true; });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { typeChanged_ = true; });
    connect(Edit4, &QLineEdit::textChanged, this, [this] { lengthChanged_ = true; });
    platform::CentreOnScreen(this);
  }
  // Returns false, with the boxes untouched, when there is no current part, the index is out of
  // range or the pin's slot is not in use. ShowPinProperties then opens no window.
  bool FormShow(int pin) {
    const TERecord* part = CurrentPart(p_.Doc);
    if (!part || pin < 0 || static_cast<std::size_t>(pin) >= part->pins.size() ||
        !part->pins[static_cast<std::size_t>(pin)].used)
      return false;
    pin_ = pin;
    const TPinPropertyBoxes b = PinPropertyBoxes(part->pins[static_cast<std::size_t>(pin)], Unit());
    // The type arrives as text and is turned into a list index; Button1Click sends the list's text
    // back the same way.
    ComboBox1->setCurrentIndex(SignalTypeOfText(b.typeText));
    Edit1->setText(Q(b.x));
    Edit2->setText(Q(b.y));
    Edit4->setText(Q(b.length));
    Edit3->setText(Q(b.number));
    Edit5->setText(Q(b.name));
    CheckBox1->setChecked(b.showName);
    // Has to come last: filling the type and length boxes above has set the flags, and without the
    // reset an untouched box would count as edited.
    typeChanged_ = lengthChanged_ = false;
    return true;
  }
  // The boxes are read after close(), which hides the window but keeps its contents.
  void Button1Click() {
    close();
    TPinPropertyBoxes b;
    b.typeText = S(ComboBox1->currentText());
    b.showName = CheckBox1->isChecked();
    b.name = S(Edit5->text());
    b.number = S(Edit3->text());
    b.length = S(Edit4->text());
    b.x = S(Edit1->text());
    b.y = S(Edit2->text());
    b.typeChanged = typeChanged_;
    b.lengthChanged = lengthChanged_;
    // The destructor calls Changed() once ApplyPinProperties is done, also when that leaves by an
    // exception, so the display follows whatever was written.
    struct AfterAll {
      TForm8* f;
      ~AfterAll() { f->Changed(); }
    } after{this};
    ApplyPinProperties(p_.Doc, pin_, b, Unit());
  }
  // Nothing is written to the document, so a repaint is enough. The hook may be unset and is
  // tested first.
  void Button2Click() {
    close();
    if (hooks_.repaint) hooks_.repaint();
  }

  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;

 private:
  // Index into the pins of the current part, -1 until FormShow has accepted one.
  int pin_ = -1;
  bool typeChanged_ = false;
  bool lengthChanged_ = false;
};

// ---- TForm9 ---------------------------------------------------------------------------------

class TForm9 : public TDialogWindow {
 public:
  TForm9(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm9", "Таблица выводов", parent) {
    setModal(true);
    ComboBox2 = ListBox("ComboBox2", {});
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setColumnCount(6);
    const int widths[6] = {113, 50, 50, 61, 74, 79};
    for (int c = 0; c < 6; ++c) StringGrid1->setColumnWidth(c, widths[c]);
    // Row 0 is the grid's own heading row, so the table shows no header of its own.
    StringGrid1->horizontalHeader()->setVisible(false);
    // The rows have no header either; the fixed height of 20 pixels is set through it although it
    // is hidden.
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    // Whole rows are selected, and only as one unbroken block. Length, type and the name check
    // then apply to each pin of that block, while name, number, X and Y go to the single pin in
    // pin_.
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The cells cannot be typed into. Edits go through the boxes below, whose handlers change the
    // model and then the cells.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setMinimumWidth(440);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName("Edit3");
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName("Edit4");
    ComboBox1 = TypeBox("ComboBox1");
    CheckBox1 = Check("CheckBox1", "Показывать имя");
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    Edit5 = LengthBox("Edit5");
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText10", "Секция:"), ComboBox2, false);
    Row(g, 1, Label("StaticText6", "Имя:"), Edit3, false);
    Row(g, 2, Label("StaticText7", "Номер:"), Edit4, false);
    Row(g, 3, Label("StaticText5", "Тип:"), ComboBox1, false);
    g->addWidget(CheckBox1, 4, 1);
    Row(g, 5, Label("StaticText2", "X:"), Edit1, true);
    Row(g, 6, Label("StaticText3", "Y:"), Edit2, true);
    Row(g, 7, Label("StaticText9", "Размер:"), Edit5, true);
    auto* add = Button("Button1", "Добавить", [this] { Button1Click(); });
    add->setToolTip(QString::fromUtf8("Добавить новый вывод"));
    auto* del = Button("Button3", "Удалить", [this] { Button3Click(); });
    del->setToolTip(QString::fromUtf8("Удалить выбранный вывод"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(StringGrid1);
    v->addLayout(g);
    v->addLayout(Buttons(add, del, Button("Button2", "Закрыть", [this] { Button2Click(); })));

    // Turns a member function without parameters into a slot for any signal: the signal's
    // arguments are swallowed, and the call runs inside platform::Guarded.
    auto guarded = [this](auto f) { return platform::Guarded([this, f](auto&&...) { (this->*f)(); }); };
    // The signal carries the new and the old cell; only the new row is used.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            platform::Guarded([this](int row, auto&&...) { StringGrid1SelectCell(row); }));
    // textEdited fires for typing alone and not for setText, so filling the boxes from a selected
    // row does not write the values back. Name and number share a handler because the model sets
    // both in one call.
    connect(Edit3, &QLineEdit::textEdited, this, guarded(&TForm9::Edit3Change));
    connect(Edit4, &QLineEdit::textEdited, this, guarded(&TForm9::Edit3Change));
    connect(Edit1, &QLineEdit::textEdited, this, guarded(&TForm9::Edit1Change));
    connect(Edit2, &QLineEdit::textEdited, this, guarded(&TForm9::Edit2Change));
    connect(Edit5, &QLineEdit::textEdited, this, guarded(&TForm9::Edit5Change));
    for (QLineEdit* e : {Edit1, Edit2, Edit5}) CheckOnLeaving(e);
    // activated and clicked likewise report only the user's choice, so the code can set these
    // controls without changing pins.
    connect(ComboBox1, &QComboBox::activated, this, guarded(&TForm9::ComboBox1Change));
    connect(CheckBox1, &QCheckBox::clicked, this, guarded(&TForm9::CheckBox1Click));
    connect(ComboBox2, &QComboBox::activated, this, guarded(&TForm9::ComboBox2Change));
    platform::CentreOnScreen(this);
  }

  void FormShow() {
    // Choosing another part in ComboBox2 changes the document's current part while the window is
    // open. FormClose puts this one back.
    rememberedPart_ = p_.Doc.currentPart;
    pin_ = -1;
    {
      const QSignalBlocker block(ComboBox2);
      ComboBox2->clear();
      for (const std::string& s : PartChoiceNames(p_.Doc.current)) ComboBox2->addItem(Q(s));
      // The list has one entry per part in the order of the parts, so its index is the part index;
      // ComboBox2Change relies on that.
      ComboBox2->setCurrentIndex(p_.Doc.currentPart);
    }
    FillGrid();
  }
  // The table edits the component as the user works in it; however it ends, the edits become
  // one undo step, taken before the remembered part is current again, and none when nothing
  // changed.
  void FormClose(int /*result*/ = Rejected) override {
    PushEditSnapshot(p_.Doc);
    p_.Doc.currentPart = rememberedPart_;
    // Comes after the part is restored, so the refresh shows the part the user had before opening
    // the table.
    Changed();
  }
  // Makes the pin of the row the one the boxes edit. pin_ is -1 while they are filled and set at
  // the very end, so a handler called in between would find no pin and change nothing.
  void StringGrid1SelectCell(int row) {
    pin_ = -1;
    const TERecord* part = CurrentPart(p_.Doc);
    if (!part) return;
    const std::int32_t pin = PinOfTableRow(*part, row);
    // A row without a pin leaves the boxes' texts alone, but with pin_ at -1 they edit nothing.
    if (pin < 0) return;
    const TECont& c = part->pins[static_cast<std::size_t>(pin)];
    // X, Y and length are copied from the cells, so the boxes show the same text as the table.
    // Name and number come from the pin itself.
    auto cell = [this, row](int col) {
      const QTableWidgetItem* it = StringGrid1->item(row, col);
      return it ? it->text() : QString();
    };
    Edit3->setText(Q(c.name));
    Edit1->setText(cell(1));
    Edit2->setText(cell(2));
    Edit5->setText(cell(3));
    Edit4->setText(Q(c.number));
    ComboBox1->setCurrentIndex(c.pinType);
    CheckBox1->setChecked(c.showName);
    pin_ = pin;
  }
  void Edit3Change() {
    if (pin_ < 0) return;
    TableSetNameNumber(p_.Doc, pin_, S(Edit3->text()), S(Edit4->text()));
    const TERecord* part = CurrentPart(p_.Doc);
    // Column 0 is rebuilt from the model for each row with a pin, not copied from the boxes, so it
    // shows what was really stored. Row 0 is the heading and is skipped.
    for (int r = 1; part && r < StringGrid1->rowCount(); ++r) {
      const std::int32_t pin = PinOfTableRow(*part, r);
      if (pin >= 0) SetCell(r, 0, PinTableNameCell(part->pins[static_cast<std::size_t>(pin)]));
    }
  }
  void Edit1Change() {
    // The text reaches the cell only when TableSetX returns true, so an entry it turns down leaves
    // the cell as it was. Edit2Change does the same for Y.
    if (pin_ >= 0 && TableSetX(p_.Doc, pin_, S(Edit1->text()), Unit()))
      SetCell(StringGrid1->currentRow(), 1, S(Edit1->text()));
  }
  void Edit2Change() {
    if (pin_ >= 0 && TableSetY(p_.Doc, pin_, S(Edit2->text()), Unit()))
      SetCell(StringGrid1->currentRow(), 2, S(Edit2->text()));
  }
  // Sets the length of all selected pins, not just the one in the boxes.
  void Edit5Change() {
    if (pin_ < 0) return;
    if (!TableSetLength(p_.Doc, SelectedPins(), S(Edit5->text()), Unit())) return;
    for (int r : SelectedRows()) SetCell(r, 3, S(Edit5->text()));
    // The current part is not tested for null: pin_ is 0 or more only after a part and a pin in it
    // were found. X and Y are then shown again as the model holds them after the new length.
    const TECont& c = CurrentPart(p_.Doc)->pins[static_cast<std::size_t>(pin_)];
    const QSignalBlocker b1(Edit1), b2(Edit2);
    Edit1->setText(Q(common::FormatLength(c.x, Unit().factor, Unit().separator)));
    Edit2->setText(Q(common::FormatLengthY(c.y, Unit().factor, Unit().separator)));
  }
  // The type goes to each selected pin. Column 4 gets the list's own text, so the grid need not be
  // filled again.
  void ComboBox1Change() {
    if (pin_ < 0) return;
    TableSetType(p_.Doc, SelectedPins(), ComboBox1->currentIndex());
    for (int r : SelectedRows()) SetCell(r, 4, S(ComboBox1->currentText()));
  }
  void CheckBox1Click() {
    if (pin_ < 0) return;
    TableSetShowName(p_.Doc, SelectedPins(), CheckBox1->isChecked());
    // Messages 54 and 55 are the yes and no texts that FillGrid uses for this column too.
    const std::string text = p_.Message(CheckBox1->isChecked() ? 54 : 55);
    for (int r : SelectedRows()) SetCell(r, 5, text);
  }
  void ComboBox2Change() {
    if (ComboBox2->currentIndex() < 0) return;
    p_.Doc.currentPart = ComboBox2->currentIndex();
    // The index belonged to the previous part. Kept, it could pick an unrelated pin of the new
    // one.
    pin_ = -1;
    FillGrid();
  }
  // The new pin is not chosen: FillGrid keeps the row of the pin the boxes were editing.
  void Button1Click() {
    TableAddPin(p_.Doc);
    FillGrid();
  }
  void Button3Click() {
    // The selected pins are collected from the rows before anything is deleted. FillGrid then
    // looks for pin_ again and empties the boxes if that pin is gone.
    TableDeletePins(p_.Doc, SelectedPins());
    FillGrid();
    if (hooks_.refreshLayers) hooks_.refreshLayers();
  }
  void Button2Click() { close(); }

  QComboBox *ComboBox1, *ComboBox2;
  QTableWidget* StringGrid1;
  QCheckBox* CheckBox1;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;

 private:
  // Rows below 1 are ignored. That protects the heading and covers currentRow() being -1 when no
  // cell is current.
  void SetCell(int row, int col, const std::string& text) {
    if (row < 1) return;
    if (QTableWidgetItem* it = StringGrid1->item(row, col)) it->setText(Q(text));
  }
  // The selected rows without the heading: a block from row 0 to row 3 gives 1, 2, 3. With nothing
  // left, the current row stands in if it is a pin row, otherwise the list is empty.
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (const QTableWidgetSelectionRange& r : StringGrid1->selectedRanges())
      for (int row = std::max(1, r.topRow()); row <= r.bottomRow(); ++row) rows.push_back(row);
    if (rows.empty() && StringGrid1->currentRow() >= 1) rows.push_back(StringGrid1->currentRow());
    return rows;
  }
  // Translates the selected rows to pin indexes. Rows without a pin are left out, so the list can
  // be shorter than SelectedRows.
  std::vector<std::int32_t> SelectedPins() const {
    const TERecord* part = CurrentPart(p_.Doc);
    std::vector<std::int32_t> pins;
    if (!part) return pins;
    for (int r : SelectedRows()) {
      const std::int32_t pin = PinOfTableRow(*part, r);
      if (pin >= 0) pins.push_back(pin);
    }
    return pins;
  }
  void FillGrid() {
    // Without the block, rebuilding the rows would call StringGrid1SelectCell for passing rows and
    // change pin_ before it is looked up below. It also means that the final setCurrentCell does
    // not refill the boxes.
    const QSignalBlocker block(StringGrid1);
    const TERecord* part = CurrentPart(p_.Doc);
    TPinTableTexts texts;
    // Column 0 takes message 50, and columns 3, 4 and 5 take 51, 52 and 53. Columns 1 and 2, X and
    // Y, get no heading from here, which is why the number drops by 2 after them.
    for (int i = 0; i < 6; ++i)
      if (i != 1 && i != 2) texts.headers[static_cast<std::size_t>(i)] = p_.Message(kMsgNameNumber + (i == 0 ? 0 : i - 2));
    texts.yes = p_.Message(54);
    texts.no = p_.Message(55);
    // Without a part the table still has its heading and one blank row.
    const std::vector<TPinTableRow> rows =
        part ? PinTableRows(*part, Unit(), texts) : std::vector<TPinTableRow>{texts.headers, {}};
    StringGrid1->clearSelection();
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    // setItem hands the new item to the table, which deletes the one it replaces, so no item is
    // freed here.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 6; ++c)
        StringGrid1->setItem(r, c, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    // The pin the boxes edit keeps its row, wherever the filling put it; a pin that is gone (or
    // another part shown) leaves no row chosen and the boxes empty, so that they edit nothing
    // the table does not show as chosen.
    const std::int32_t row = pin_ >= 0 && part ? RowOfPin(*part, pin_) : -1;
    if (row < 1) {
      pin_ = -1;
      StringGrid1->setCurrentCell(-1, -1);
      ClearBoxes();
      return;
    }
    StringGrid1->setCurrentCell(row, 0);
  }
  // Empties the boxes when no pin is chosen. ComboBox1 needs no blocker, as its handler listens to
  // activated, which setCurrentIndex does not emit.
  void ClearBoxes() {
    const QSignalBlocker b1(Edit1), b2(Edit2), b3(Edit3), b4(Edit4), b5(Edit5), b6(CheckBox1);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->clear();
    ComboBox1->setCurrentIndex(0);
    CheckBox1->setChecked(false);
  }
  // The grid row of a live pin (1 for the first live pin), -1 for none.
  static std::int32_t RowOfPin(const TERecord& part, std::int32_t pin) {
    // Walks the rows from 1 until the pin turns up or a row has none, which ends the loop. If rows
    // 1 to 3 hold pins 0, 2 and 5, pin 2 gives row 2, and pin 1 gives -1 once row 4 has no pin.
    for (std::int32_t row = 1;; ++row) {
      const std::int32_t at = PinOfTableRow(part, row);
      if (at < 0) return -1;
      if (at == pin) return row;
    }
  }

  // The part that was current when the table opened, for FormClose to restore.
  int rememberedPart_ = 0;
  // The pin the boxes edit, as an index into the pins of the current part and not as a table row;
  // -1 means the boxes edit nothing.
  std::int32_t pin_ = -1;
};

}  // namespace

struct TPinWindows::Impl : libedit::TProgramDialogSet<SymbrantProgram, TDialogHooks> {
  using TProgramDialogSet::TProgramDialogSet;
  TForm2* form2 = nullptr;
  TForm5* form5 = nullptr;
  TForm8* form8 = nullptr;
  TForm9* form9 = nullptr;
};

// The four windows are made at once and stay hidden until asked for, so each keeps its boxes from
// one opening to the next.
TPinWindows::TPinWindows(SymbrantProgram& p, TDialogHooks hooks, QWidget* parent)
    : d_(std::make_unique<Impl>(p, std::move(hooks))) {
  d_->form2 = d_->Make<TForm2>(parent);
  d_->form5 = d_->Make<TForm5>(parent);
  d_->form8 = d_->Make<TForm8>(parent);
  d_->form9 = d_->Make<TForm9>(parent);
}

// Defined here and not in the header because destroying the unique_ptr needs the complete Impl.
TPinWindows::~TPinWindows() = default;

QWidget* TPinWindows::Window(std::string_view name) const { return d_->Window(name); }

void TPinWindows::ApplyUnitLabels() { d_->ApplyUnitLabels(); }

void TPinWindows::ShowPlacementDefaults() {
  libedit::TDialogSet::ShowFilled(d_->form2);
}

void TPinWindows::ShowPinPlacement() {
  libedit::TDialogSet::ShowFilled(d_->form5);
}

// A pin that FormShow turns down opens no window. Otherwise exec returns only when the window is
// closed.
void TPinWindows::ShowPinProperties(int pin) {
  if (!d_->form8->FormShow(pin)) return;
  d_->form8->exec();
}

// FormShow sets the remembered part, which FormClose writes back to the document, so it has to run
// before each exec.
void TPinWindows::ShowPinTable() {
  d_->form9->FormShow();
  d_->form9->exec();
}

}  // namespace symbols
