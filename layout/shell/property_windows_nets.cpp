// The net, table, shape and copper pour windows.
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/choice_keys.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/trace_standards_dialog.h"
#include "layout/board/connectivity.h"
#include "layout/board/model_ops.h"
#include "layout/shell/program_state.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"

namespace layout {
namespace {


// The position of a name here is the layer number a board table stores. LayerNames hands out
// exactly these four and SetTableLayer clamps to 0..3, so adding or reordering names means
// changing both of them and the meaning of stored layers.
const char* const kTableLayers[] = {"В. Графика", "В. Маркировка", "Н. Маркировка", "Н. Графика"};

// Reads the trace standards again at each opening and fills the list and the box together, so row
// i of the box is always list[i]. ComboBox3Change of TForm13 and ComboBox1Change of TForm12 index
// the list by the row and depend on this.
void FillStandards(LayoutProgram& p, common::TraceStandardList& list, QComboBox* box) {
  list.clear();
  commonui::ReadTraceStandardsNamingDamage(list, p.ProgramFolder, p.Message(kMsgBadFormat));
  QSignalBlocker block(box);
  box->clear();
  for (const common::TStandart& s : list) box->addItem(QText(s.name));
  // Qt selects the first item added to an empty combo box. Going back to -1 shows that no standard
  // is chosen yet, and lets the user pick the first one as a real choice.
  box->setCurrentIndex(-1);
}

// QColor::name() gives the #rrggbb form a style sheet accepts, so pure red becomes
// "background-color: #ff0000; border: 1px solid black".
QString ColourStyle(common::TColor c) {
  return QStringLiteral("background-color: %1; border: 1px solid black")
      .arg(platform::ToQColor(c).name());
}

}  // namespace

// ---- TForm13 ----

TForm13::TForm13(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form13", "Свойства сети", parent) {
  ComboBox1 = Choice("ComboBox1", {"Только связи", "Коррекция трасс", "Полностью", "Не трассировать"});
  Label3 = NamedLabel("Label3", "");
  Label4 = NamedLabel("Label4", "");
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  ComboBox3 = Choice("ComboBox3", {});
  CheckBox1 = new QCheckBox(QString::fromUtf8("Установить для сети по умолчанию"), this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox2 = new QCheckBox(QString::fromUtf8("Не изменять ширину элементов сети"), this);
  CheckBox2->setObjectName("CheckBox2");
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText1", "Режим трассировки:"), ComboBox1);
  g->addWidget(NamedLabel("StaticText2", "Для сети по умолчанию:"), 1, 0, 1, 3);
  Row(g, 2, NamedLabel("StaticText3", "Ширина:"), Label3);
  Row(g, 3, NamedLabel("StaticText4", "Между:"), Label4);
  Row(g, 4, NamedLabel("StaticText5", "Ширина сети:"), Edit1, UnitLabel("Label1"));
  Row(g, 5, NamedLabel("StaticText6", "Между дорожками:"), Edit2, UnitLabel("Label2"));
  Row(g, 6, NamedLabel("StaticText7", "Стандарт:"), ComboBox3);
  g->addWidget(CheckBox1, 7, 0, 1, 3);
  g->addWidget(CheckBox2, 8, 0, 1, 3);
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(ButtonRow(Button1, Button2));
  // currentIndexChanged also fires when Open sets the row, so filling_ keeps the loading of a net
  // from counting as a change by the user.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!filling_) modeChanged_ = true;
  });
  // Two signals are used on purpose. textChanged also fires for setText, so sizes written by a
  // chosen standard count as changed; textEdited fires for typing alone, so choosing a standard
  // leaves CheckBox2 as it is, while typing clears it.
  for (QLineEdit* e : {Edit1, Edit2}) {
    connect(e, &QLineEdit::textChanged, this, [this](const QString&) {
      if (!filling_) sizesChanged_ = true;
    });
    // A typed size goes to the segments too.
    connect(e, &QLineEdit::textEdited, this, [this](const QString&) { CheckBox2->setChecked(false); });
  }
  connect(ComboBox3, &QComboBox::activated, this, platform::Guarded([this](int i) { ComboBox3Change(i); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormNetProperties);
  platform::CentreOnScreen(this);
}

// Loads the net in slot `net` into the boxes. For a slot that is out of range or dead it returns
// false with only Changed reset: net_ and the boxes still belong to the previous opening, so the
// window must not be shown then.
bool TForm13::Open(int net) {
  Changed = false;
  if (!IsLiveSlot(p_.Model.BoardNets, net)) return false;
  net_ = net;
  // Set before the first control is written and cleared after the last one, since the handlers of
  // ComboBox1, Edit1 and Edit2 run synchronously inside setCurrentIndex and setText.
  filling_ = true;
  const TNet& n = p_.Model.BoardNets[static_cast<std::size_t>(net)];
  CheckBox1->setChecked(true);
  // Stays checked while the boxes are filled below, because setText does not emit textEdited. Only
  // typing by the user clears it.
  CheckBox2->setChecked(true);
  const TNetPropertyBoxes b = NetPropertyBoxes(n, Unit());
  ComboBox1->setCurrentIndex(b.ComboBox1);
  const std::string none = p_.Message(kMsgNone);
  Label3->setText(QText(NetOwnSizeText(n.width, Unit(), p_.Settings.UnitLabel, none)));
  Label4->setText(QText(NetOwnSizeText(n.clearance, Unit(), p_.Settings.UnitLabel, none)));
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  FillStandards(p_, Standards, ComboBox3);
  // A standard chosen in an earlier opening must not reach ApplyNetProperties together with this
  // net's sizes.
  standardWidth_.reset();
  standardClearance_.reset();
  ApplyUnitLabels();
  // filling_ only stops the flags from being raised; values left from an earlier opening still
  // have to be cleared here.
  modeChanged_ = sizesChanged_ = false;
  filling_ = false;
  return true;
}

// Keeps the standard's width and clearance as numbers beside the texts written into the boxes, and
// Button1Click passes both on. filling_ is false by now, so a text that really differs raises
// sizesChanged_; a standard whose texts equal the ones shown raises nothing, as Qt emits no
// textChanged for an equal text.
void TForm13::ComboBox3Change(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Standards.size()) return;
  const common::TStandart& s = Standards[static_cast<std::size_t>(index)];
  standardWidth_ = s.width;
  standardClearance_ = s.clearance;
  Edit1->setText(QText(LengthText(s.width, Unit())));
  Edit2->setText(QText(LengthText(s.clearance, Unit())));
}

// Collects the boxes, the two change flags and the sizes of the chosen standard into one record
// and leaves the checking to ApplyNetProperties. On an error the window stays open with the box
// named in the message focused, and neither Changed nor the undo history is touched.
void TForm13::Button1Click() {
  TNetPropertyBoxes b;
  b.ComboBox1 = ComboBox1->currentIndex();
  b.Edit1 = StdText(Edit1->text());
  b.Edit2 = StdText(Edit2->text());
  b.CheckBox1 = CheckBox1->isChecked();
  b.CheckBox2 = CheckBox2->isChecked();
  b.modeChanged = modeChanged_;
  b.sizesChanged = sizesChanged_;
  b.standardWidth = standardWidth_;
  b.standardClearance = standardClearance_;
  bool changed = false;
  if (const auto e = ApplyNetProperties(p_.Model, net_, b, Unit(), changed)) {
    ShowBoxError(*e);
    return;
  }
  Changed = changed;
  // Accepting without a real change closes the window but adds no undo step.
  if (Changed) CommitBoardEdit();
  accept();
}

// ---- TForm10 ----

TForm10::TForm10(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form10", "Таблица связей", parent) {
  ComboBox1 = Choice("ComboBox1", {});
  Button4 = Button("Button4", "Добавить новую");
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setColumnCount(2);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(150);
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Keeps the selection to one unbroken block of rows. Button3Click reads only the first selected
  // range, so a mode that allows separate blocks would delete just one of them.
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Button3 = Button("Button3", "Удалить");
  ComboBox2 = Choice("ComboBox2", {});
  ComboBox3 = Choice("ComboBox3", {});
  Button1 = Button("Button1", "Добавить");
  Button2 = Button("Button2", "Закрыть");
  auto* net = new QHBoxLayout;
  net->addWidget(NamedLabel("StaticText1", "Сеть:"));
  net->addWidget(ComboBox1, 1);
  net->addWidget(Button4);
  auto* add = new QGridLayout;
  add->addWidget(NamedLabel("StaticText3", "Добавление к сети:"), 0, 0, 1, 3);
  Row(add, 1, NamedLabel("StaticText4", "Компонент:"), ComboBox2);
  Row(add, 2, NamedLabel("StaticText5", "Вывод:"), ComboBox3);
  add->addWidget(Button1, 2, 2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(net);
  top->addWidget(NamedLabel("StaticText2", "Выводы сети:"));
  top->addWidget(StringGrid1);
  top->addWidget(Button3);
  top->addLayout(add);
  top->addLayout(ButtonRow(Button2, nullptr));
  // activated fires only when the user chooses an item, so the boxes can be refilled by the
  // program without these handlers running. The Fill methods therefore call the next dependent
  // fill themselves.
  connect(ComboBox1, &QComboBox::activated, this, platform::Guarded([this](int i) { ComboBox1Change(i); }));
  connect(ComboBox2, &QComboBox::activated, this, platform::Guarded([this](int i) { ComboBox2Change(i); }));
  connect(Button3, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button3Click(); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button4Click(); }));
  // There is no Cancel here: each addition, deletion and new net is committed as its own undo step
  // when it is made, so closing has nothing left to apply or take back.
  connect(Button2, &QPushButton::clicked, this, [this] { accept(); });
  // The table is modal, so Del is its own: it deletes the chosen rows as "Удалить" does.
  connect(new QShortcut(QKeySequence::Delete, this), &QShortcut::activated, this,
          platform::Guarded([this] { Button3Click(); }));
  ApplyTexts(kFormNetTable);
  resize(360, 480);
  platform::CentreOnScreen(this);
}

// FillNets ends by calling FillGrid and FillComponents ends by calling FillPads, so these two
// calls fill the whole window. NetTableNet has to be set before them, as it decides the chosen row
// and the pins listed.
void TForm10::FormShow(int net) {
  Changed = false;
  NetTableNet = net;
  FillNets();
  FillComponents();
}

// Keeps nets_ parallel to the rows of ComboBox1: the rows hold only live nets, so a row is not a
// slot number. With live slots 0, 2 and 5 and NetTableNet 5, the chosen row is 2. If NetTableNet
// is not among the live nets, no row is chosen.
void TForm10::FillNets() {
  nets_ = LiveNets(p_.Model);
  QSignalBlocker block(ComboBox1);
  ComboBox1->clear();
  for (int n : nets_) ComboBox1->addItem(QText(p_.Model.BoardNets[static_cast<std::size_t>(n)].name));
  const auto it = std::find(nets_.begin(), nets_.end(), NetTableNet);
  ComboBox1->setCurrentIndex(it == nets_.end() ? -1 : static_cast<int>(it - nets_.begin()));
  FillGrid();
}

// Writes one row for each pin NetTablePins returns, in its order. RemoveNetTableRows is later
// given plain row numbers, so sorting or filtering the grid here would make a deletion hit other
// pins.
void TForm10::FillGrid() {
  const std::vector<TNetPin> pins = NetTablePins(p_.Model, NetTableNet);
  // setRowCount keeps the items of rows that survive. Without this, going from a net with pins to
  // an empty one would leave the old first pin in the single row that is meant to be blank.
  StringGrid1->clearContents();
  StringGrid1->setHorizontalHeaderLabels({Message(kMsgComponent), Message(kMsgPin)});
  // An empty net shows one empty row.
  StringGrid1->setRowCount(std::max(1, static_cast<int>(pins.size())));
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(pins[i].component)];
    StringGrid1->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QText(c.refDes)));
    StringGrid1->setItem(static_cast<int>(i), 1,
                         new QTableWidgetItem(QText(c.pads[static_cast<std::size_t>(pins[i].pad)].numberText)));
  }
}

// Fills the component box, with components_ parallel to its rows, and chooses the first component.
// The pads depend on that choice, so FillPads comes last.
void TForm10::FillComponents() {
  components_ = LiveComponents(p_.Model);
  QSignalBlocker block(ComboBox2);
  ComboBox2->clear();
  for (int c : components_) ComboBox2->addItem(QText(p_.Model.BoardComponents[static_cast<std::size_t>(c)].refDes));
  ComboBox2->setCurrentIndex(components_.empty() ? -1 : 0);
  FillPads();
}

// Lists the live pads of the chosen component, with pads_ holding the slot behind each row. With
// no component chosen pads_ stays empty, which takes the same path as a component without pads.
void TForm10::FillPads() {
  QSignalBlocker block(ComboBox3);
  ComboBox3->clear();
  pads_.clear();
  const int item = ComboBox2->currentIndex();
  if (item >= 0 && static_cast<std::size_t>(item) < components_.size()) {
    const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(components_[static_cast<std::size_t>(item)])];
    pads_ = LivePadSlots(c);
    for (int pad : pads_) ComboBox3->addItem(QText(c.pads[static_cast<std::size_t>(pad)].numberText));
  }
  if (pads_.empty()) {
    // Qt shows the placeholder only while the current index is -1, so the word appears without
    // being an item that could be chosen as a pad.
    ComboBox3->setPlaceholderText(Message(kMsgNone));
    ComboBox3->setCurrentIndex(-1);
  } else {
    ComboBox3->setCurrentIndex(0);
  }
  // Follows pads_, so nothing can be added while there is no pad to add.
  Button1->setEnabled(!pads_.empty());
}

// Turns the row into a net slot through nets_ and refreshes only the grid. The component and pad
// boxes do not depend on the net.
void TForm10::ComboBox1Change(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= nets_.size()) return;
  NetTableNet = nets_[static_cast<std::size_t>(index)];
  FillGrid();
}

void TForm10::ComboBox2Change(int) { FillPads(); }

// Serves both the button and the Del key, and does nothing without a selection. The widget counts
// rows from 0 while the numbers passed on are one higher: rows 0 to 2 selected go to
// RemoveNetTableRows as 1 to 3. When it returns false, the grid, Changed and the undo history stay
// as they were.
void TForm10::Button3Click() {
  const auto ranges = StringGrid1->selectedRanges();
  if (ranges.isEmpty()) return;
  TConnectivityContext ctx = MakeConnectivityContext(p_);
  TTraceEditState edit;
  edit.DefaultTraceWidth = p_.Settings.DefaultTraceWidth;
  edit.CurrentLayer = p_.Layers.CurrentLayer;
  if (!RemoveNetTableRows(p_.Model, NetTableNet, ranges.front().topRow() + 1,
                          ranges.front().bottomRow() + 1, ctx, edit))
    return;
  FillGrid();
  Changed = true;
  CommitBoardEdit();
}

// Puts the chosen pad into the shown net. The rows are turned back into slots through components_
// and pads_, and a missing choice or a negative NetTableNet ends the call before any slot is used.
void TForm10::Button1Click() {
  const int ci = ComboBox2->currentIndex();
  const int pi = ComboBox3->currentIndex();
  if (ci < 0 || pi < 0 || static_cast<std::size_t>(pi) >= pads_.size() || NetTableNet < 0) return;
  const int component = components_[static_cast<std::size_t>(ci)];
  const int pad = pads_[static_cast<std::size_t>(pi)];
  // A pad already in this net needs no rebuild, and returning here also avoids an undo step that
  // changes nothing.
  if (p_.Model.BoardComponents[static_cast<std::size_t>(component)].pads[static_cast<std::size_t>(pad)].net ==
      NetTableNet)
    return;
  TConnectivityContext ctx = MakeConnectivityContext(p_);
  SetPadNet(p_.Model, component, pad, NetTableNet, ctx);
  // A pin that still carries another net's trace joins the two nets, and the rebuild may keep the
  // other one's slot: the table goes on with the net that holds the pin now, not a dead slot that
  // would take the next pin added into no net.
  if (const int joined =
          p_.Model.BoardComponents[static_cast<std::size_t>(component)].pads[static_cast<std::size_t>(pad)].net;
      IsLiveSlot(p_.Model.BoardNets, joined))
    NetTableNet = joined;
  // The whole net list is rebuilt, not just the grid, because joining two nets can take one of
  // them off the list and so shift the rows. It must follow the update of NetTableNet, which picks
  // the row.
  FillNets();
  Changed = true;
  CommitBoardEdit();
}

// Creates a net under a name settled first. The suggested name is asked for with the size of the
// net array, dead slots included: with seven slots the number passed is 7.
void TForm10::Button4Click() {
  const TConnectivityContext ctx = MakeConnectivityContext(p_);
  std::string name = DefaultNetName(p_.Model, static_cast<int>(p_.Model.BoardNets.size()),
                                    ctx.Defaults.netWord);
  // Asked until the name is free and not empty; cancelling keeps the default name.
  for (;;) {
    // Each round starts again from the suggested name, since `name` changes only once an answer is
    // accepted. A refused answer is not offered back.
    std::string answer = name;
    if (!platform::InputQuery(p_.Message(kMsgNetName), p_.Message(kMsgEnterNet), answer)) break;
    if (const auto e = CheckNetName(p_.Model, -1, answer)) {
      platform::ShowMessage(p_.Message(e->message));
      continue;
    }
    name = answer;
    break;
  }
  // An accepted answer has already passed this check, but after a cancel the suggested name has
  // not been checked at all and may be refused. Only then is another name made from it.
  if (CheckNetName(p_.Model, -1, name)) name = UniqueNetName(p_.Model, name, ctx.Defaults.netWord);
  const int net = NewNet(p_.Model, ctx.Defaults);
  p_.Model.BoardNets[static_cast<std::size_t>(net)].name = name;
  // Set before FillNets so that the new net becomes the chosen row, and the pins added next go
  // into it.
  NetTableNet = net;
  FillNets();
  Changed = true;
  CommitBoardEdit();
}

// Rebuilds the connectivity and asks for a redraw whatever the result, since the edits were
// committed one by one and there is no outcome that discards them. No undo step is pushed here.
void TForm10::FormClose(int /*result*/) {
  TConnectivityContext ctx = MakeConnectivityContext(p_);
  RebuildConnectivity(p_.Model, ctx);
  p_.View.Flags.RedrawNeeded = true;
}

// ---- TForm9 ----

TForm9::TForm9(LayoutProgram& p, QWidget* parent) : TPropertyWindow(p, "Form9", "Сеть", parent) {
  ComboBox1 = Choice("ComboBox1", {});
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* top = new QVBoxLayout(this);
  top->addWidget(NamedLabel("StaticText1", "Выберите сеть:"));
  top->addWidget(ComboBox1);
  top->addLayout(ButtonRow(Button1, Button2));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormPickNet);
  platform::CentreOnScreen(this);
}

// PickedNet goes back to -1 first, so after a cancel the caller reads no net instead of the one
// picked last time. nets_ is refilled with the box and gives the slot behind each row.
void TForm9::FormShow() {
  PickedNet = -1;
  nets_ = LiveNets(p_.Model);
  ComboBox1->clear();
  for (int n : nets_) ComboBox1->addItem(QText(p_.Model.BoardNets[static_cast<std::size_t>(n)].name));
  ComboBox1->setCurrentIndex(nets_.empty() ? -1 : 0);
}

void TForm9::Button1Click() {
  // The qualifier is required: inside the class the plain name finds the integer member, which
  // hides the free function.
  PickedNet = layout::PickedNet(nets_, ComboBox1->currentIndex());
  accept();
}

// ---- TForm12 ----

TForm12::TForm12(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form12", "Выбор ширины", parent) {
  ComboBox1 = Choice("ComboBox1", {});
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText1", "Стандарт:"), ComboBox1);
  Row(g, 1, NamedLabel("StaticText2", "Ширина:"), Edit1, UnitLabel("Label1"));
  Row(g, 2, NamedLabel("StaticText3", "Между:"), Edit2, UnitLabel("Label2"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(ButtonRow(Button1, Button2));
  connect(ComboBox1, &QComboBox::activated, this, platform::Guarded([this](int i) { ComboBox1Change(i); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormWidthPick);
  platform::CentreOnScreen(this);
}

// Serves two callers: with routeWidth the window edits the width of the trace being laid, without
// it the sizes of a net. A dead or invalid net is refused only in the second case. The pointer
// itself is kept, so the variable behind it must outlive the window's use up to OK.
bool TForm12::Open(int net, double* routeWidth) {
  Changed = false;
  routeWidth_ = routeWidth;
  const bool route = routeWidth != nullptr;
  const bool valid = net >= 0 && static_cast<std::size_t>(net) < p_.Model.BoardNets.size() &&
                     p_.Model.BoardNets[static_cast<std::size_t>(net)].alive;
  if (!route && !valid) return false;
  // While a trace is being laid there may be no valid net; -1 then records that, and Mode tells
  // ApplyWidthPick what is being edited.
  net_ = valid ? net : -1;
  // A default net stands in when `net` is not valid, so WidthPickModeFor and WidthPickBoxes always
  // get a real object and no slot outside the array is read.
  const TNet none;
  const TNet& n = valid ? p_.Model.BoardNets[static_cast<std::size_t>(net)] : none;
  Mode = WidthPickModeFor(route, n);
  const TWidthBoxes b = WidthPickBoxes(Mode, route ? *routeWidth : 0.0, n, p_.Settings.DefaultTraceWidth,
                                       p_.Settings.DefaultClearance, Unit());
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  // The routing width has no clearance of its own.
  Edit2->setEnabled(Mode != WidthPickMode::Route);
  FillStandards(p_, Standards, ComboBox1);
  // The window object is reused, so the sizes of a standard from an earlier opening would
  // otherwise go along with the new boxes on OK.
  standardWidth_.reset();
  standardClearance_.reset();
  ApplyUnitLabels();
  return true;
}

// Shows the standard's two sizes and remembers them as numbers for OK. Both are written in the
// routing mode as well, where the clearance box is disabled but still shows the standard's value.
void TForm12::ComboBox1Change(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Standards.size()) return;
  const common::TStandart& s = Standards[static_cast<std::size_t>(index)];
  standardWidth_ = s.width;
  standardClearance_ = s.clearance;
  Edit1->setText(QText(LengthText(s.width, Unit())));
  Edit2->setText(QText(LengthText(s.clearance, Unit())));
}

// Hands the texts and the remembered standard sizes to ApplyWidthPick. An error keeps the window
// open on the refused box; otherwise the window closes, with an undo step only if something
// changed.
void TForm12::Button1Click() {
  bool changed = false;
  // Gives the call below a variable to refer to when the window was opened without a routing
  // width. Whatever it holds afterwards is dropped.
  double noRoute = 0.0;
  const TWidthBoxes boxes{StdText(Edit1->text()), StdText(Edit2->text()), standardWidth_,
                          standardClearance_};
  if (const auto e = ApplyWidthPick(p_.Model, net_, Mode, boxes, Unit(),
                                    routeWidth_ != nullptr ? *routeWidth_ : noRoute, changed)) {
    ShowBoxError(*e);
    return;
  }
  Changed = changed;
  if (Changed) CommitBoardEdit();
  accept();
}

// ---- The table windows ----

std::string BoardTableHost::UnitLabel() const { return p_.Settings.UnitLabel; }

// Built from the settings at each call, so a change of the display unit shows up the next time the
// window asks and nothing has to be refreshed here.
sheets::TTableUnit BoardTableHost::Unit() const {
  return {p_.Settings.UnitFactor, common::LocaleDecimalSeparator()};
}

// Goes through BoardBoxError so that table windows show the same message numbers as the board's
// own boxes. Only the message is taken from the result, which is why no box is named.
std::string BoardTableHost::ProblemText(sheets::TableBoxProblem problem) const {
  return p_.Message(BoardBoxError({"", problem}).message);
}

// Maps the kind of window to its table of texts. Whatever is neither Create nor Cell gets the
// table properties' texts, so a new kind of window needs its own case here.
void BoardTableHost::ApplyTexts(QWidget* window, sheetsui::TableWindow which) {
  const int form = which == sheetsui::TableWindow::Create ? kFormCreateTable
                   : which == sheetsui::TableWindow::Cell ? kFormCell
                                                          : kFormTable;
  commonui::ApplyLanguageForm(window, p_.Lang, LanguageProgram(), form);
}

std::vector<std::string> BoardTableHost::LayerNames() const {
  return {kTableLayers[0], kTableLayers[1], kTableLayers[2], kTableLayers[3]};
}

// Returns null for a dead or invalid slot. The pointer goes straight into the board's vector, so
// it must not be kept across a call that can add tables: growth of the vector would leave it
// dangling.
sheets::TTable* BoardTableHost::Table(int table) {
  if (!TPropertyWindow::IsLiveSlot(p_.Model.BoardTables, table)) return nullptr;
  return &p_.Model.BoardTables[static_cast<std::size_t>(table)];
}

// A dead slot gives 0, which is also a real layer, so the result alone does not tell whether the
// table exists.
int BoardTableHost::TableLayer(int table) const {
  if (!TPropertyWindow::IsLiveSlot(p_.Model.BoardTables, table)) return 0;
  return p_.Model.BoardTables[static_cast<std::size_t>(table)].layer;
}

// Returns true only when the stored layer really changed, after limiting it to 0..3. Asking for
// layer 7 on a table already on layer 3 therefore gives false. It makes no undo step; that is left
// to Commit.
bool BoardTableHost::SetTableLayer(int table, int layer) {
  if (!TPropertyWindow::IsLiveSlot(p_.Model.BoardTables, table)) return false;
  std::int32_t& l = p_.Model.BoardTables[static_cast<std::size_t>(table)].layer;
  const std::int32_t next = std::clamp(layer, 0, 3);
  if (l == next) return false;
  l = next;
  return true;
}

// Only adds the table to the model. The slot it received is not passed back, and the undo step and
// the redraw come from a separate Commit.
void BoardTableHost::AddTable(const sheets::TNewTable& t, const sheets::TableFont& font,
                              double x, double y) {
  int slot = -1;
  AddBoardTable(p_.Model, t, font, x, y, slot);
}

// The snapshot is taken of the model as it stands now, so the edit has to be finished before this
// is called.
void BoardTableHost::Commit() {
  PushUndo(p_.Undo, p_.Model, MakeUndoContext(p_));
  p_.View.Flags.RedrawNeeded = true;
}

void BoardTableHost::Redraw() { p_.View.Flags.RedrawNeeded = true; }

// ---- TForm14 ----

TForm14::TForm14(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form14", "Свойства фигуры", parent) {
  // The row number serves as the kind of the shape: Enable passes it to KindHasLayer and
  // Button1Click to ApplyShapeEdit, so the order of the items matters and not just their text.
  ComboBox1 = Choice("ComboBox1", {"В. Графика", "В. Маркировка", "Барьер трассировки", "Проводник",
                                   "Н. Маркировка", "Н. Графика"});
  ComboBox2 = Choice("ComboBox2", {});
  CheckBox1 = new QCheckBox(QString::fromUtf8("Все слои"), this);
  CheckBox1->setObjectName("CheckBox1");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  Edit2 = LengthBox("Edit2");
  Edit3 = LengthBox("Edit3");
  Edit1 = LengthBox("Edit1");
  Image1 = Button("Image1", "");
  Image2 = Button("Image2", "");
  Image1->setFixedSize(60, 20);
  Image2->setFixedSize(60, 20);
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText1", "Тип:"), ComboBox1);
  Row(g, 1, NamedLabel("StaticText2", "Слой:"), ComboBox2);
  g->addWidget(CheckBox1, 2, 1);
  auto* points = new QGroupBox(QString::fromUtf8("Координаты точек"), this);
  points->setObjectName("GroupBox1");
  auto* gp = new QGridLayout(points);
  gp->addWidget(ListBox1, 0, 0, 1, 3);
  Row(gp, 1, NamedLabel("StaticText3", "X:"), Edit2, UnitLabel("Label1"));
  Row(gp, 2, NamedLabel("StaticText4", "Y:"), Edit3, UnitLabel("Label2"));
  auto* style = new QGridLayout;
  Row(style, 0, NamedLabel("StaticText5", "Ширина линий:"), Edit1, UnitLabel("Label3"));
  Row(style, 1, NamedLabel("StaticText6", "Цвет линий:"), Image1);
  Row(style, 2, NamedLabel("StaticText7", "Цвет заливки:"), Image2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addWidget(points);
  top->addLayout(style);
  top->addLayout(ButtonRow(Button1, Button2));
  // Shared by the kind, layer and "all layers" controls; having no parameters, it fits signals
  // that carry an int and one that carries a bool. Enable runs during filling too, while the
  // change flag is raised only by the user.
  const auto layer = [this] {
    Enable();
    if (!filling_) Edit.layerChanged = true;
  };
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, layer);
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, layer);
  connect(CheckBox1, &QCheckBox::toggled, this, layer);
  commonui::OnRowChosen(ListBox1, platform::Guarded([this] { ListBox1Click(); }));
  // textEdited and not textChanged, because ListBox1Click writes both boxes when a point is
  // chosen. With textChanged that would send the displayed text back into the point as an edit.
  connect(Edit2, &QLineEdit::textEdited, this, platform::Guarded([this](const QString&) { EditPointChange(true); }));
  connect(Edit3, &QLineEdit::textEdited, this, platform::Guarded([this](const QString&) { EditPointChange(false); }));
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString&) {
    if (!filling_) Edit.styleChanged = true;
  });
  // Makes the click handler for either colour button. The current colour is read when the button
  // is clicked, so the dialog starts from the latest choice; cancelling it returns an invalid
  // colour and nothing changes.
  const auto colour = [this](bool fill) {
    return platform::Guarded([this, fill](bool) {
      const QColor c = QColorDialog::getColor(platform::ToQColor(fill ? fill_ : line_), this);
      if (c.isValid()) SetColour(fill, common::RGB(c.red(), c.green(), c.blue()));
    });
  };
  connect(Image1, &QPushButton::clicked, this, colour(false));
  connect(Image2, &QPushButton::clicked, this, colour(true));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormShape);
  platform::CentreOnScreen(this);
}

// Loads the shape into Edit, whose points the window then works on until OK. OpenShapeEdit comes
// first and its refusal ends the call before BoardShapes is indexed.
bool TForm14::Open(int shape) {
  Changed = false;
  if (!OpenShapeEdit(Edit, p_.Model, shape)) return false;
  filling_ = true;
  const TPShape& s = p_.Model.BoardShapes[static_cast<std::size_t>(shape)];
  const TShapeBoxes b = ShapeBoxes(p_.Model, s, Unit());
  ComboBox1->setCurrentIndex(b.ComboBox1);
  // Clearing and refilling the box changes its current row and so runs the layer handler; filling_
  // keeps that from raising layerChanged.
  ComboBox2->clear();
  for (int l : LiveLayers(p_.Model)) ComboBox2->addItem(QText(p_.Model.BoardLayers[static_cast<std::size_t>(l)].name));
  ComboBox2->setCurrentIndex(b.ComboBox2);
  CheckBox1->setChecked(b.CheckBox1);
  Edit1->setText(QText(b.Edit1));
  // The coordinate boxes belong to a chosen point and there is none yet. ListBox1Click enables
  // them.
  Edit2->setEnabled(false);
  Edit3->setEnabled(false);
  line_ = b.lineColor;
  fill_ = b.fillColor;
  Image1->setStyleSheet(ColourStyle(line_));
  Image2->setStyleSheet(ColourStyle(fill_));
  // Without this, a shape with as many points as the previous one would take the path of
  // FillPoints that rewrites rows in place, and the old chosen row would carry over to the new
  // shape.
  ListBox1->clear();
  FillPoints();
  Enable();
  ApplyUnitLabels();
  Edit.layerChanged = Edit.styleChanged = false;
  filling_ = false;
  return true;
}

// A kind without a layer disables both layer controls, and "all layers" makes the choice of a
// single layer pointless. The values in the disabled controls are kept and come back when the kind
// changes again.
void TForm14::Enable() {
  const bool onLayer = KindHasLayer(ComboBox1->currentIndex());
  CheckBox1->setEnabled(onLayer);
  ComboBox2->setEnabled(onLayer && !CheckBox1->isChecked());
}

void TForm14::FillPoints() {
  const auto lines = ShapePointLines(Edit.points, Unit());
  // While the number of points is unchanged, the rows are rewritten in place. This runs on
  // keystrokes in the coordinate boxes, and rebuilding the list would lose the row being edited:
  // typing X for row 2 of 4 keeps row 2 chosen.
  if (ListBox1->count() == static_cast<int>(lines.size())) {
    for (std::size_t i = 0; i < lines.size(); ++i) ListBox1->item(static_cast<int>(i))->setText(QText(lines[i]));
    return;
  }
  ListBox1->clear();
  for (const std::string& l : lines) ListBox1->addItem(QText(l));
}

// Moves the editing to another point. SelectShapePoint may refuse, and then the list goes back to
// the point still held in Edit.selected so that the highlighted row and the coordinate boxes keep
// showing the same point.
void TForm14::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (const auto e = SelectShapePoint(Edit, row)) {
    // Setting the row back must not be taken for a new choice, which would enter this handler
    // again before the message is shown.
    const QSignalBlocker keep(ListBox1);
    ListBox1->setCurrentRow(Edit.selected);
    ShowBoxError(*e);
    return;
  }
  // The boxes are filled only for the point Edit really took as selected; otherwise they keep
  // their contents.
  if (row != Edit.selected) return;
  Edit2->setText(QText(LengthText(Edit.points[static_cast<std::size_t>(row)].x, Unit())));
  Edit3->setText(QText(LengthTextY(Edit.points[static_cast<std::size_t>(row)].y, Unit())));
  Edit2->setEnabled(true);
  Edit3->setEnabled(true);
}

// Passes each keystroke to the chosen point, X from Edit2 and Y from Edit3. The list is rewritten
// only when EditShapePoint reports that it took the value, so half-typed text it does not accept
// leaves the rows alone.
void TForm14::EditPointChange(bool x) {
  if (EditShapePoint(Edit, x, StdText((x ? Edit2 : Edit3)->text()), Unit())) FillPoints();
}

// Stores the colour and repaints its button. The button holds only a style sheet, so line_ and
// fill_ are what OK reads. Choosing the same colour again still counts as a style change.
void TForm14::SetColour(bool fill, common::TColor colour) {
  (fill ? fill_ : line_) = colour;
  (fill ? Image2 : Image1)->setStyleSheet(ColourStyle(colour));
  Edit.styleChanged = true;
}

void TForm14::Button1Click() {
  TShapeBoxes b;
  b.ComboBox1 = ComboBox1->currentIndex();
  b.ComboBox2 = ComboBox2->currentIndex();
  b.CheckBox1 = CheckBox1->isChecked();
  b.Edit1 = StdText(Edit1->text());
  b.lineColor = line_;
  b.fillColor = fill_;
  bool changed = false;
  // The view is passed only when it has a canvas; otherwise ApplyShapeEdit gets null.
  TView* view = p_.View.MainView.Canvas ? &p_.View.MainView : nullptr;
  if (const auto e = ApplyShapeEdit(Edit, p_.Model, b, Unit(), view, changed)) {
    ShowBoxError(*e);
    return;
  }
  Changed = changed;
  // An undo step that changes nothing would make the next Undo seem to do nothing and mark an
  // untouched board as modified, as the other property windows avoid too.
  if (changed) CommitBoardEdit();
  accept();
}

// ---- TForm40 and TForm47 ----

TPourWindow::TPourWindow(LayoutProgram& p, const char* objectName, const char* caption,
                         bool properties, QWidget* parent)
    : TPropertyWindow(p, objectName, caption, parent) {
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  Edit3 = LengthBox("Edit3");
  ComboBox1 = Choice("ComboBox1", {});
  ComboBox2 = Choice("ComboBox2", {"Заливка", "Границы"});
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText1", "Отступ от проводников:"), Edit1, UnitLabel("Label1"));
  Row(g, 1, NamedLabel("StaticText2", "Ширина линий:"), Edit2, UnitLabel("Label2"));
  Row(g, 2, NamedLabel("StaticText3", "Минимальный регион:"), Edit3, UnitLabel("Label3"));
  Row(g, 3, NamedLabel("StaticText4", "Соединить с сетью:"), ComboBox1);
  Row(g, 4, NamedLabel("StaticText5", "Текущее состояние:"), ComboBox2);
  // The update box exists only in the properties window and stays null in the creation window, so
  // shared code such as Boxes has to test the pointer. It can be ticked only while the state is
  // the first item, "Заливка".
  if (properties) {
    CheckBox1 = new QCheckBox(QString::fromUtf8("Обновить"), this);
    CheckBox1->setObjectName("CheckBox1");
    g->addWidget(CheckBox1, 5, 1);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this,
            [this](int i) { CheckBox1->setEnabled(i == 0); });
  }
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(ButtonRow(Button1, Button2));
  // Cancelling also asks for a redraw, although no pour is changed by it.
  connect(Button2, &QPushButton::clicked, this, [this] {
    p_.View.Flags.RedrawNeeded = true;
    reject();
  });
  platform::CentreOnScreen(this);
}

void TPourWindow::FillNets() {
  // The net chosen last is kept by its name: a net deleted since moves the rows below it, and a
  // row kept by its place would then name another net. A net gone since leaves no net chosen.
  const QString chosen = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
  // Row 0 is the entry for no net and live nets follow in LiveNets order, so the first live net is
  // row 1. That is why the remembered choice is taken only from rows above 0, and a name that is
  // not found, -1, ends up as row 0.
  QSignalBlocker block(ComboBox1);
  ComboBox1->clear();
  ComboBox1->addItem(Message(kMsgNone));
  for (int n : LiveNets(p_.Model)) ComboBox1->addItem(QText(p_.Model.BoardNets[static_cast<std::size_t>(n)].name));
  const int item =
      chosen.isEmpty() ? -1 : ComboBox1->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
  ComboBox1->setCurrentIndex(std::max(item, 0));
}

// Limits the rows to values the pour functions can use: no current net (-1) becomes 0, the entry
// for no net, and any state but row 1 becomes 0. The update flag is false in a window without that
// box.
TPourBoxes TPourWindow::Boxes() const {
  TPourBoxes b;
  b.Edit1 = StdText(Edit1->text());
  b.Edit2 = StdText(Edit2->text());
  b.Edit3 = StdText(Edit3->text());
  b.ComboBox1 = std::max(0, ComboBox1->currentIndex());
  b.ComboBox2 = ComboBox2->currentIndex() == 1 ? 1 : 0;
  b.CheckBox1 = CheckBox1 && CheckBox1->isChecked();
  return b;
}

// FillNets has to run first, since the net is given as a row of the filled list. CheckBox1 is not
// set here; Open of the properties window does that.
void TPourWindow::ShowBoxes(const TPourBoxes& b) {
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  Edit3->setText(QText(b.Edit3));
  ComboBox1->setCurrentIndex(b.ComboBox1);
  ComboBox2->setCurrentIndex(b.ComboBox2);
}

TForm40::TForm40(LayoutProgram& p, QWidget* parent)
    : TPourWindow(p, "Form40", "Создание заливки", false, parent) {
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  ApplyTexts(kFormNewPour);
}

// Keeps its own copy of the outline, so the caller's list need not live until OK. Only the three
// sizes are written and ShowBoxes is not used: that way the net kept by FillNets and the state
// chosen last survive into the next pour.
void TForm40::FormShow(const std::vector<TDPoint>& outline) {
  Changed = false;
  outline_ = outline;
  FillNets();
  const TPourBoxes b = NewPourBoxes(p_.Settings.PourLineWidth, Unit());
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  Edit3->setText(QText(b.Edit3));
  ApplyUnitLabels();
}

void TForm40::Button1Click() {
  int slot = -1;
  // Goes in as the current default and comes back from CreatePourFromBoxes. It is stored in the
  // settings only after success, so a refused OK does not alter the width suggested for the next
  // pour.
  double width = p_.Settings.PourLineWidth;
  if (const auto e = CreatePourFromBoxes(p_.Model, outline_, p_.Layers.CurrentLayer, Boxes(),
                                         Unit(), width, {}, slot)) {
    ShowBoxError(*e);
    return;
  }
  p_.Settings.PourLineWidth = width;
  // Creating a pour always changes the board, so unlike the properties windows there is no changed
  // flag to ask.
  Changed = true;
  CommitBoardEdit();
  accept();
}

TForm47::TForm47(LayoutProgram& p, QWidget* parent)
    : TPourWindow(p, "Form47", "Свойства заливки", true, parent) {
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  ApplyTexts(kFormPour);
}

// Opens a live pour and returns false for any other slot, before plane_ is replaced. ShowBoxes
// sets the pour's own net over the one FillNets kept from the last opening.
bool TForm47::Open(int plane) {
  Changed = false;
  if (!IsLiveSlot(p_.Model.BoardPlanes, plane)) return false;
  plane_ = plane;
  FillNets();
  const TPlane& pl = p_.Model.BoardPlanes[static_cast<std::size_t>(plane)];
  ShowBoxes(PourBoxes(p_.Model, pl, Unit()));
  CheckBox1->setChecked(false);
  // Has to follow ShowBoxes: changing the state row there runs the handler that enables or
  // disables this box. When the row happens to stay the same no signal comes, so the state is set
  // here explicitly.
  CheckBox1->setEnabled(pl.poured);
  ApplyUnitLabels();
  return true;
}

// Applies the boxes to the pour in plane_. A refusal keeps the window open, an OK without changes
// makes no undo step, and the redraw is asked for in both accepted cases.
void TForm47::Button1Click() {
  bool changed = false;
  if (const auto e = ApplyPourProperties(p_.Model, plane_, Boxes(), Unit(), {}, changed)) {
    ShowBoxError(*e);
    return;
  }
  Changed = changed;
  if (Changed) CommitBoardEdit();
  p_.View.Flags.RedrawNeeded = true;
  accept();
}

}  // namespace layout
