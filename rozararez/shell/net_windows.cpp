/*
 * Runs two modal windows that edit the nets of the open document. The table window keeps net,
 * element and pin in Choice as model indices; its handlers turn list positions into those indices
 * and refill the lists that depend on them. Adding or removing pins changes the model at once,
 * then redraws and pushes an undo step, and closing updates the connectivity. The properties
 * window leaves the model alone until OK, when it gathers its boxes into one value, checks it,
 * asks before joining nets and applies it as one command. Open must come first in both, as it
 * fills the state the handlers use.
 */
#include "rozararez/shell/net_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/trace_standards_dialog.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "rozararez/editor/net_commands.h"
#include "rozararez/files/document.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/wirepath.h"
#include "rozararez/shell/texts.h"
#include "rozararez/shell/window_parts.h"

namespace rozararez {
namespace {

using namespace windowparts;

// Turns a model index into its row in a list: in {2, 5, 9} slot 5 gives 1. A slot that is not
// listed gives -1, which setCurrentIndex takes as no selection.
int Position(const std::vector<int>& list, int slot) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == slot) return static_cast<int>(i);
  return -1;
}

// The reverse of Position: in {2, 5, 9} item 2 gives slot 9. An item of -1 or one past the end
// gives -1, so an empty choice passes through as "none".
int SlotAt(const std::vector<int>& list, int item) {
  return item >= 0 && static_cast<std::size_t>(item) < list.size()
             ? list[static_cast<std::size_t>(item)]
             : -1;
}

}  // namespace

// ---- TForm5 ----

TForm5::TForm5(RozararezProgram& p, SchemDocumentUi& ui, QWidget* parent)
    : TClosingDialog(parent), p_(p), ui_(ui) {
  setObjectName("TForm5");
  setWindowTitle(QString::fromUtf8("Таблица связей"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(true);
  ComboBox1 = ListBox(this, "ComboBox1");
  Button4 = Named(new QPushButton(QString::fromUtf8("Добавить новую"), this), "Button4");
  StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
  StringGrid1->setColumnCount(2);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Contiguous selection keeps the chosen rows in one block, which Button3Click relies on when it
  // reduces them to a first and a last row.
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  Button3 = Named(new QPushButton(QString::fromUtf8("Удалить"), this), "Button3");
  ComboBox2 = ListBox(this, "ComboBox2");
  ComboBox3 = ListBox(this, "ComboBox3");
  Button1 = Named(new QPushButton(QString::fromUtf8("Добавить"), this), "Button1");
  Button2 = Named(new QPushButton(QString::fromUtf8("Закрыть"), this), "Button2");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Caption(this, "StaticText1", "Сеть:"), 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(Button4, 0, 2);
  grid->addWidget(Caption(this, "StaticText2", "Выводы сети:"), 1, 0, 1, 3);
  grid->addWidget(StringGrid1, 2, 0, 1, 3);
  grid->addWidget(Button3, 3, 2);
  auto* add = Named(new QGroupBox(this), "GroupBox1");
  auto* addGrid = new QGridLayout(add);
  addGrid->addWidget(Caption(add, "StaticText3", "Добавление к сети:"), 0, 0, 1, 2);
  addGrid->addWidget(Caption(add, "StaticText4", "Компонент:"), 1, 0);
  addGrid->addWidget(ComboBox2, 1, 1);
  addGrid->addWidget(Caption(add, "StaticText5", "Вывод:"), 2, 0);
  addGrid->addWidget(ComboBox3, 2, 1);
  addGrid->addWidget(Button1, 3, 1);
  grid->addWidget(add, 4, 0, 1, 3);
  grid->addWidget(Button2, 5, 2);

  // These boxes report through activated, which fires for the user and not for setCurrentIndex, so
  // the Fill methods can set a selection without re-entering the handlers.
  connect(ComboBox1, &QComboBox::activated, this,
          platform::Guarded([this](int i) { ComboBox1Change(i); }));
  connect(ComboBox2, &QComboBox::activated, this,
          platform::Guarded([this](int i) { ComboBox2Change(i); }));
  connect(ComboBox3, &QComboBox::activated, this,
          platform::Guarded([this](int i) { ComboBox3Change(i); }));
  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button2Click(); }));
  connect(Button3, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button3Click(); }));
  connect(Button4, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button4Click(); }));
  // Comes after the widgets have been created and named, so the form is complete when the language
  // is applied.
  commonui::ApplyLanguageForm(this, p_.Lang, LanguageProgram(), kLangNetTable);
}

// Choice has to be set before the four fills, because each of them reads it. The net is remembered
// so that Button4Click can open the table again in the same way.
void TForm5::Open(int editedNet) {
  editedNet_ = editedNet;
  Choice = OpenNetTable(p_.Document.Model, editedNet);
  FillNets();
  FillGrid();
  FillElements();
  FillPins();
}

void TForm5::FillNets() {
  const Schematic& m = p_.Document.Model;
  ComboBox1->clear();
  // Rows follow the order of UsedNets, so a row number is not a net index; Position and SlotAt
  // convert between the two.
  for (int n : UsedNets(m)) ComboBox1->addItem(Q(m.SchNets[static_cast<std::size_t>(n)].name));
  ComboBox1->setCurrentIndex(Position(UsedNets(m), Choice.net));
}

void TForm5::FillGrid() {
  StringGrid1->clearContents();
  StringGrid1->setHorizontalHeaderLabels(
      {Q(p_.Message(kMsgGridComponent)), Q(p_.Message(kMsgGridPin))});
  const auto rows = NetTableRows(p_.Document.Model, Choice.net);
  // The row count is set before the loop because setItem needs an existing row. The table takes
  // ownership of the items passed to it, so they are not deleted here.
  StringGrid1->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    StringGrid1->setItem(static_cast<int>(r), 0, new QTableWidgetItem(Q(rows[r].first)));
    StringGrid1->setItem(static_cast<int>(r), 1, new QTableWidgetItem(Q(rows[r].second)));
  }
}

void TForm5::FillElements() {
  const Schematic& m = p_.Document.Model;
  ComboBox2->clear();
  for (int e : UsedElements(m))
    ComboBox2->addItem(Q(ElementDisplay(m.SchElements[static_cast<std::size_t>(e)])));
  // The list is the same one the rows were made from, so the position found is the right row as
  // long as the model does not change in between.
  ComboBox2->setCurrentIndex(Position(UsedElements(m), Choice.element));
}

void TForm5::FillPins() {
  const Schematic& m = p_.Document.Model;
  ComboBox3->clear();
  // One list serves both the rows and the selection. Choice.element is used as an index only
  // inside the loop, so with no element chosen this depends on FreePins returning an empty list.
  const std::vector<int> pins = FreePins(m, Choice.element);
  for (int k : pins)
    ComboBox3->addItem(Q(PinDisplay(m.SchElements[static_cast<std::size_t>(Choice.element)]
                                        .pins[static_cast<std::size_t>(k)])));
  ComboBox3->setCurrentIndex(Position(pins, Choice.pin));
}

void TForm5::ComboBox1Change(int item) {
  // Only the grid depends on the net. The free pins are worked out from the model and the element,
  // so the other lists can stay as they are.
  Choice.net = SlotAt(UsedNets(p_.Document.Model), item);
  FillGrid();
}

void TForm5::ComboBox2Change(int item) {
  // The element goes through ChooseNetTableElement rather than a plain assignment, and FillPins
  // then shows the pin that Choice holds.
  ChooseNetTableElement(p_.Document.Model, Choice, SlotAt(UsedElements(p_.Document.Model), item));
  FillPins();
}

void TForm5::ComboBox3Change(int item) {
  // FreePins is worked out again here, so item is right only while the model matches the last
  // FillPins; the handlers that add or remove pins refill the list for that reason.
  Choice.pin = SlotAt(FreePins(p_.Document.Model, Choice.element), item);
}

void TForm5::Button3Click() {
  if (Choice.net < 0) return;
  // Here -1 means no row seen yet. A selection of rows 2 to 4 gives top 2 and bottom 4, and is
  // passed on as 3 and 5.
  int top = -1, bottom = -1;
  for (const QTableWidgetSelectionRange& r : StringGrid1->selectedRanges()) {
    // The test for a negative top is needed because std::min alone would keep the starting -1.
    top = top < 0 ? r.topRow() : std::min(top, r.topRow());
    bottom = std::max(bottom, r.bottomRow());
  }
  if (top < 0) return;
  SchemDocument& d = p_.Document;
  // Grid row 1 is the first pin: the header is the grid's row 0.
  if (!RemoveNetTableRows(d.Model, Choice.net, top + 1, bottom + 1, d.Options)) return;
  // Removed pins may belong to the chosen element and be free again, so the element is chosen anew
  // before its pins are listed.
  ChooseNetTableElement(d.Model, Choice, Choice.element);
  FillGrid();
  FillPins();
  ui_.RequestRedraw();
  // Pushed after the model has changed, and not reached when the removal was refused, so a refusal
  // leaves no undo step.
  PushDocumentUndo(d, ui_);
}

void TForm5::Button1Click() {
  SchemDocument& d = p_.Document;
  TWirePathFinder finder;
  // A refused pin returns before the refills, the redraw and the undo step.
  if (!AddNetTablePin(d.Model, Choice, d.Options, &finder)) return;
  FillGrid();
  FillPins();
  ui_.RequestRedraw();
  PushDocumentUndo(d, ui_);
}

void TForm5::Button4Click() {
  SchemDocument& d = p_.Document;
  // The name the new net would get, proposed before anything is made: a name given up makes no
  // net.
  Schematic proposal = d.Model;
  // The empty name lets AddNamedNet pick one, and the net is made in the copy, so the document
  // itself is still unchanged while the user is being asked.
  const std::string proposed =
      proposal.SchNets[static_cast<std::size_t>(AddNamedNet(proposal, {}, d.Options))].name;
  const std::optional<std::string> answer =
      platform::InputBox(p_.Message(kMsgNetNameCaption), p_.Message(kMsgNetNamePrompt), proposed);
  // No value means the box was cancelled. An empty text is still an answer and takes the proposed
  // name below.
  if (!answer) return;
  AddNamedNet(d.Model, answer->empty() ? proposed : *answer, d.Options);
  // Rebuilds Choice and all the lists, since the new net can shift the rows. The selection comes
  // from OpenNetTable again, not from what was chosen before.
  Open(editedNet_);
}

void TForm5::Button2Click() { accept(); }

// The result is ignored, so the connectivity is updated in the same way for accepting and
// rejecting.
void TForm5::FormClose(int /*result*/) {
  SchemDocument& d = p_.Document;
  UpdateConnectivity(d.Model, d.Options);
  ui_.RequestRedraw();
}

// ---- TForm10 ----

TForm10::TForm10(RozararezProgram& p, SchemDocumentUi& ui, QWidget* parent)
    : QDialog(parent), p_(p), ui_(ui) {
  setObjectName("TForm10");
  setWindowTitle(QString::fromUtf8("Свойства сети"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(true);
  Edit1 = Named(new QLineEdit(this), "Edit1");
  CheckBox1 =
      Named(new QCheckBox(QString::fromUtf8("Объединить с сетями по имени"), this), "CheckBox1");
  CheckBox3 =
      Named(new QCheckBox(QString::fromUtf8("Подключить к выводам по имени"), this), "CheckBox3");
  auto* traces = Named(new QGroupBox(QString::fromUtf8("Параметры дорожек"), this), "StaticText2");
  ComboBox1 = ListBox(traces, "ComboBox1");
  Edit2 = LengthBox(traces, "Edit2");
  Edit3 = LengthBox(traces, "Edit3");
  Label1 = Named(new QLabel(traces), "Label1");
  Label2 = Named(new QLabel(traces), "Label2");
  auto* tg = new QGridLayout(traces);
  tg->addWidget(Caption(traces, "StaticText3", "Стандарт:"), 0, 0);
  tg->addWidget(ComboBox1, 0, 1, 1, 2);
  tg->addWidget(Caption(traces, "StaticText4", "Ширина:"), 1, 0);
  tg->addWidget(Edit2, 1, 1);
  tg->addWidget(Label1, 1, 2);
  tg->addWidget(Caption(traces, "StaticText5", "Между:"), 2, 0);
  tg->addWidget(Edit3, 2, 1);
  tg->addWidget(Label2, 2, 2);
  CheckBox2 =
      Named(new QCheckBox(QString::fromUtf8("Скрывать как питание или землю"), this), "CheckBox2");
  auto* scope = Named(new QGroupBox(QString::fromUtf8("Область применения"), this), "StaticText8");
  RadioButton1 =
      Named(new QRadioButton(QString::fromUtf8("Сопряженные связи"), scope), "RadioButton1");
  RadioButton2 = Named(new QRadioButton(QString::fromUtf8("Вся сеть"), scope), "RadioButton2");
  // Both buttons have the same parent, so Qt makes them exclusive, and Boxes needs to read just
  // RadioButton2.
  RadioButton1->setChecked(true);
  auto* sg = new QVBoxLayout(scope);
  sg->addWidget(RadioButton1);
  sg->addWidget(RadioButton2);
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QString::fromUtf8("Отмена"), this), "Button2");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Caption(this, "StaticText1", "Имя:"), 0, 0);
  grid->addWidget(Edit1, 0, 1, 1, 2);
  grid->addWidget(CheckBox1, 1, 0, 1, 3);
  grid->addWidget(CheckBox3, 2, 0, 1, 3);
  grid->addWidget(traces, 3, 0, 1, 3);
  grid->addWidget(CheckBox2, 4, 0, 1, 3);
  grid->addWidget(scope, 5, 0, 1, 3);
  grid->addWidget(Button1, 6, 1);
  grid->addWidget(Button2, 6, 2);

  // Makes a slot that raises one change flag, picked by member pointer. The generic parameters let
  // it serve both textChanged and clicked, whose arguments differ. While filling_ is set nothing
  // is marked, so Open's own writes do not count as edits.
  auto mark = [this](bool TNetPropertyBoxes::*flag) {
    return platform::Guarded([this, flag](auto&&...) {
      if (!filling_) flags_.*flag = true;
    });
  };
  // textChanged also fires when the program sets the text, unlike clicked on the boxes below, so
  // these two connections are the ones that need filling_.
  connect(Edit2, &QLineEdit::textChanged, this, mark(&TNetPropertyBoxes::sizesChanged));
  connect(Edit3, &QLineEdit::textChanged, this, mark(&TNetPropertyBoxes::sizesChanged));
  connect(CheckBox1, &QCheckBox::clicked, this, mark(&TNetPropertyBoxes::mergeChanged));
  connect(CheckBox3, &QCheckBox::clicked, this, mark(&TNetPropertyBoxes::connectChanged));
  connect(CheckBox2, &QCheckBox::clicked, this, mark(&TNetPropertyBoxes::hidingChanged));
  // The scope buttons raise the same flag as CheckBox2, so changing only the scope still counts as
  // a change of hiding.
  connect(RadioButton1, &QRadioButton::clicked, this, mark(&TNetPropertyBoxes::hidingChanged));
  connect(RadioButton2, &QRadioButton::clicked, this, mark(&TNetPropertyBoxes::hidingChanged));
  connect(ComboBox1, &QComboBox::activated, this,
          platform::Guarded([this](int i) { ComboBox1Change(i); }));
  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button2Click(); }));
  commonui::ApplyLanguageForm(this, p_.Lang, LanguageProgram(), kLangNetProperties);
  platform::CentreOnScreen(this);
}

void TForm10::Open(int net) {
  net_ = net;
  // The standards are read again at each opening. ComboBox1 is filled from standards_ in the same
  // order, so its row is also the index used by ComboBox1Change.
  commonui::ReadTraceStandardsNamingDamage(standards_, p_.ProgramFolder, p_.Message(kMsgBadFile));
  const RozararezSettings& s = p_.Settings;
  // The sizes arrive as text in the user's unit and with the locale's decimal separator;
  // Button1Click must use the same pair to read them back.
  const TNetPropertyBoxes b =
      NetPropertyBoxesOf(p_.Document.Model, net, s.UnitFactor, common::LocaleDecimalSeparator());
  filling_ = true;
  Edit1->setText(Q(b.Edit1));
  CheckBox1->setChecked(b.CheckBox1);
  CheckBox3->setChecked(b.CheckBox3);
  Edit2->setText(Q(b.Edit2));
  Edit3->setText(Q(b.Edit3));
  Label1->setText(Q(s.UnitLabel));
  Label2->setText(Q(s.UnitLabel));
  ComboBox1->clear();
  for (const common::TStandart& st : standards_) ComboBox1->addItem(Q(st.name));
  // Qt can select the first item added to an empty box, so the selection is cleared to show the
  // placeholder instead of a standard nobody chose.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setPlaceholderText(Q(p_.Message(kMsgNoStandard)));
  CheckBox2->setChecked(b.CheckBox2);
  filling_ = false;
  // Starts the change flags over, so edits from an earlier opening do not carry into this one.
  flags_ = TNetPropertyBoxes{};
}

void TForm10::ComboBox1Change(int item) {
  if (item < 0 || static_cast<std::size_t>(item) >= standards_.size()) return;
  TNetPropertyBoxes b;
  // A temporary value takes the standard's sizes, and only the two size texts are copied out, so
  // the name and the check boxes keep what the user entered.
  ChooseTraceStandard(b, standards_[static_cast<std::size_t>(item)], p_.Settings.UnitFactor,
                      common::LocaleDecimalSeparator());
  Edit2->setText(Q(b.Edit2));
  Edit3->setText(Q(b.Edit3));
  // Set directly because textChanged stays silent when the standard's texts equal the ones already
  // shown; choosing it still counts as a change.
  flags_.sizesChanged = true;
}

TNetPropertyBoxes TForm10::Boxes() const {
  // Starting from flags_ carries the change flags along; the widgets' current contents then go on
  // top.
  TNetPropertyBoxes b = flags_;
  b.Edit1 = Edit1->text().toStdString();
  b.CheckBox1 = CheckBox1->isChecked();
  b.CheckBox3 = CheckBox3->isChecked();
  b.Edit2 = Edit2->text().toStdString();
  b.Edit3 = Edit3->text().toStdString();
  b.CheckBox2 = CheckBox2->isChecked();
  b.RadioButton2 = RadioButton2->isChecked();
  return b;
}

void TForm10::Button1Click() {
  // One snapshot is used for the check, the question and the command, so what is applied is
  // exactly what was checked.
  const TNetPropertyBoxes b = Boxes();
  const char sep = common::LocaleDecimalSeparator();
  const std::string bad = BadNetPropertyBox(b, sep, p_.Settings.UnitFactor);
  if (!bad.empty()) {
    // The check returns the refused box's object name, so the names given in the constructor, such
    // as "Edit2", must match the ones it uses.
    FocusRefusedBox(findChild<QLineEdit*>(Q(bad)));
    return;
  }
  // Joining nets is asked first; without a yes the window stays, so the name can be changed.
  if (NetPropertiesJoinNets(p_.Document.Model, net_, b) &&
      platform::MessageYesNo(p_.Message(kMsgMergeNetByName)) != platform::MsgResult::Yes) {
    Edit1->setFocus();
    return;
  }
  // The accept comes last, so an exception thrown by the command skips it and the window is not
  // closed as if it had succeeded.
  ApplyNetPropertiesCommand(p_.Document, net_, b, p_.Settings.UnitFactor, sep, ui_);
  accept();
}

// The boxes reach the model only through Button1Click, so cancelling has nothing to restore.
void TForm10::Button2Click() { reject(); }

}  // namespace rozararez
