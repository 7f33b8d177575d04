#include "layout/shell/property_windows.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/length_box.h"
#include "common/ui/small_dialogs.h"
#include "layout/board/container.h"
#include "layout/board/model_ops.h"
#include "layout/shell/program_state.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"

namespace layout {

// ---- TPropertyWindow ----

TPropertyWindow::TPropertyWindow(LayoutProgram& p, const char* objectName, const char* caption,
                                 QWidget* parent)
    : TClosingDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), p_(p) {
  setObjectName(objectName);
  setWindowTitle(QString::fromUtf8(caption));
}

TLengthUnit TPropertyWindow::Unit() const {
  return {p_.Settings.UnitFactor, common::LocaleDecimalSeparator()};
}

QString TPropertyWindow::Message(int n) const { return QText(p_.Message(n)); }

void TPropertyWindow::ShowBoxError(const TBoxError& e) {
  QWidget* box = findChild<QWidget*>(QText(e.box));
  QString caption;
  for (QLabel* l : findChildren<QLabel*>())
    if (box && l->buddy() == box) caption = l->text();
  while (caption.endsWith(':')) caption.chop(1);
  LastError = Message(e.message);
  if (!caption.isEmpty()) LastError += QStringLiteral(": \"") + caption + QStringLiteral("\"");
  platform::ShowMessage(StdText(LastError));
  if (box) {
    box->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  }
}

void TPropertyWindow::ApplyUnitLabels() {
  for (QLabel* l : unitLabels_) l->setText(QText(p_.Settings.UnitLabel));
}

void TPropertyWindow::ApplyTexts(int form) {
  commonui::ApplyLanguageForm(this, p_.Lang, LanguageProgram(), form);
}

void TPropertyWindow::CommitBoardEdit() {
  PushUndo(p_.Undo, p_.Model, MakeUndoContext(p_));
  p_.View.Flags.RedrawNeeded = true;
}

void TPropertyWindow::Row(QGridLayout* g, int row, QLabel* label, QWidget* box, QLabel* unit) {
  g->addWidget(label, row, 0);
  g->addWidget(box, row, 1);
  if (unit) g->addWidget(unit, row, 2);
  label->setBuddy(box);
}

QHBoxLayout* TPropertyWindow::ButtonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  if (cancel) row->addWidget(cancel);
  return row;
}

QLabel* TPropertyWindow::NamedLabel(const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), this);
  l->setObjectName(name);
  return l;
}

QLineEdit* TPropertyWindow::LengthBox(const char* name) {
  auto* e = new QLineEdit(this);
  e->setObjectName(name);
  commonui::FilterFloatKeys(e, common::LocaleDecimalSeparator());
  return e;
}

QLabel* TPropertyWindow::UnitLabel(const char* name) {
  QLabel* l = NamedLabel(name, "");
  unitLabels_.push_back(l);
  l->setText(QText(p_.Settings.UnitLabel));
  return l;
}

QPushButton* TPropertyWindow::Button(const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), this);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

QComboBox* TPropertyWindow::Choice(const char* name, std::initializer_list<const char*> items) {
  auto* c = new QComboBox(this);
  c->setObjectName(name);
  for (const char* item : items) c->addItem(QString::fromUtf8(item));
  return c;
}

// ---- TLayerForm ----

TLayerForm::TLayerForm(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "LayerForm", "Свойства слоев", parent) {
  StaticText1 = NamedLabel("StaticText1", "Количество слоев:");
  Label1 = NamedLabel("Label1", "0");
  GroupBox1 = new QGroupBox(QString::fromUtf8("Свойства"), this);
  GroupBox1->setObjectName("GroupBox1");
  StaticText2 = NamedLabel("StaticText2", "Для слоя:");
  ComboBox2 = Choice("ComboBox2", {});
  StaticText3 = NamedLabel("StaticText3", "Имя:");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  StaticText4 = NamedLabel("StaticText4", "Цвет:");
  Shape1 = Button("Shape1", "");
  Shape1->setToolTip(QString::fromUtf8("Кликните для изменения"));
  Shape1->setFixedSize(60, 20);
  Button3 = Button("Button3", "OK");

  auto* count = new QHBoxLayout;
  count->addWidget(StaticText1);
  count->addWidget(Label1);
  count->addStretch();
  auto* g = new QGridLayout(GroupBox1);
  Row(g, 0, StaticText2, ComboBox2);
  Row(g, 1, StaticText3, Edit1);
  Row(g, 2, StaticText4, Shape1);
  auto* top = new QVBoxLayout(this);
  top->addLayout(count);
  top->addWidget(GroupBox1);
  top->addLayout(ButtonRow(Button3, nullptr));

  connect(ComboBox2, &QComboBox::activated, this, platform::Guarded([this](int i) { ComboBox2Change(i); }));
  connect(Edit1, &QLineEdit::textEdited, this, platform::Guarded([this](const QString&) { Edit1Change(); }));
  connect(Shape1, &QPushButton::clicked, this, platform::Guarded([this](bool) {
    const TLayer& l = p_.Model.BoardLayers.at(static_cast<std::size_t>(chosen_));
    const QColor c = QColorDialog::getColor(platform::ToQColor(l.color), this);
    if (c.isValid()) SetChosenColor(common::RGB(c.red(), c.green(), c.blue()));
  }));
  connect(Button3, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button3Click(); }));
  ApplyTexts(kFormLayers);
  platform::CentreOnScreen(this);
}

void TLayerForm::ShowLayerProperties() {
  filling_ = true;
  committed_ = false;
  before_ = p_.Model.BoardLayers;
  const auto& layers = p_.Model.BoardLayers;
  chosen_ = std::clamp(p_.Layers.CurrentLayer, 0, std::max(0, static_cast<int>(layers.size()) - 1));
  QSignalBlocker block(ComboBox2);
  ComboBox2->clear();
  int live = 0;
  for (const TLayer& l : layers) {
    ComboBox2->addItem(QText(l.name));  // every slot, so that the item index is the slot
    live += l.alive;
  }
  ComboBox2->setCurrentIndex(chosen_);
  Label1->setText(QString::number(live));
  ComboBox2Change(chosen_);
}

void TLayerForm::ComboBox2Change(int index) {
  if (index < 0 || index >= static_cast<int>(p_.Model.BoardLayers.size())) return;
  filling_ = true;
  chosen_ = index;
  const TLayer& l = p_.Model.BoardLayers[static_cast<std::size_t>(index)];
  Edit1->setText(QText(l.name));
  Shape1->setStyleSheet(QStringLiteral("background-color: %1").arg(platform::ToQColor(l.color).name()));
}

void TLayerForm::Edit1Change() {
  filling_ = false;
  if (!RenameLayer(p_.Model, chosen_, StdText(Edit1->text()))) return;
  ComboBox2->setItemText(chosen_, Edit1->text());
  if (p_.Model.ui) p_.Model.ui->FillLayerCombo();
}

void TLayerForm::SetChosenColor(common::TColor color) {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(p_.Model.BoardLayers.size())) return;
  p_.Model.BoardLayers[static_cast<std::size_t>(chosen_)].color = color;
  Shape1->setStyleSheet(QStringLiteral("background-color: %1").arg(platform::ToQColor(color).name()));
  p_.View.Flags.RedrawNeeded = true;
}

bool TLayerForm::Changed() const {
  const auto& now = p_.Model.BoardLayers;
  if (now.size() != before_.size()) return true;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i].name != before_[i].name || now[i].color != before_[i].color) return true;
  return false;
}

void TLayerForm::Button3Click() {
  // OK is the one undo step of the window's changes; an OK that changed nothing records none,
  // so the board stays as unmodified as it was.
  if (!committed_ && Changed()) CommitBoardEdit();
  committed_ = true;
  accept();
}

void TLayerForm::FormClose(int /*result*/) {
  // Changes apply at once; closing the window by its title bar keeps them like OK does, and
  // either way one undo step records them.
  if (!committed_ && Changed()) CommitBoardEdit();
  committed_ = true;
}

// ---- TForm5 ----

TForm5::TForm5(LayoutProgram& p, QWidget* parent) : TPropertyWindow(p, "Form5", "Слой", parent) {
  StaticText1 = NamedLabel("StaticText1", "Выберите слой:");
  ComboBox1 = Choice("ComboBox1", {});
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* top = new QVBoxLayout(this);
  top->addWidget(StaticText1);
  top->addWidget(ComboBox1);
  top->addLayout(ButtonRow(Button1, Button2));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormPickLayer);
  platform::CentreOnScreen(this);
}

void TForm5::FormShow() {
  PickedLayer = -1;
  slots_ = PickableLayers(p_.Model, p_.Layers.CurrentLayer);
  ComboBox1->clear();
  for (int s : slots_) ComboBox1->addItem(QText(p_.Model.BoardLayers[static_cast<std::size_t>(s)].name));
  ComboBox1->setCurrentIndex(-1);
}

void TForm5::Button1Click() {
  PickedLayer = layout::PickedLayer(slots_, ComboBox1->currentIndex(), p_.Layers.CurrentLayer);
  accept();
}

// ---- TForm41 ----

TForm41::TForm41(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form41", "Ширина линий", parent) {
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  Edit3 = LengthBox("Edit3");
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText1", "Маркировка:"), Edit1, UnitLabel("Label1"));
  Row(g, 1, NamedLabel("StaticText2", "Таблицы:"), Edit2, UnitLabel("Label2"));
  Row(g, 2, NamedLabel("StaticText3", "Рамка и штамп:"), Edit3, UnitLabel("Label3"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(ButtonRow(Button1, Button2));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormLineWidths);
  platform::CentreOnScreen(this);
}

void TForm41::FormShow() {
  Changed = false;
  const LayoutSettings& s = p_.Settings;
  const TLineWidthBoxes b =
      LineWidthBoxes({s.MarkLineWidth, s.TableLineWidth, s.StampLineWidth}, Unit());
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  Edit3->setText(QText(b.Edit3));
  ApplyUnitLabels();
}

void TForm41::Button1Click() {
  LayoutSettings& s = p_.Settings;
  TLineWidths w{s.MarkLineWidth, s.TableLineWidth, s.StampLineWidth};
  const TLineWidths before = w;
  if (auto e = ApplyLineWidths({StdText(Edit1->text()), StdText(Edit2->text()),
                                StdText(Edit3->text())},
                               Unit(), w)) {
    ShowBoxError(*e);
    return;
  }
  s.MarkLineWidth = w.MarkLineWidth;
  s.TableLineWidth = w.TableLineWidth;
  s.StampLineWidth = w.StampLineWidth;
  Changed = !(w == before);
  p_.View.Flags.RedrawNeeded = true;
  accept();
}

// ---- TForm17 ----

TForm17::TForm17(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form17", "Границы платы", parent) {
  setModal(false);
  GroupBox1 = new QGroupBox(QString::fromUtf8("Вершины"), this);
  GroupBox1->setObjectName("GroupBox1");
  ListBox1 = new QListWidget(GroupBox1);
  ListBox1->setObjectName("ListBox1");
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  Edit1->setText("0");
  Edit2->setText("0");
  CB_Relative = new QCheckBox(QString::fromUtf8("Относительно"), this);
  CB_Relative->setObjectName("CB_Relative");
  Button3 = Button("Button3", "Добавить");
  Button4 = Button("Button4", "Вставить");
  Button5 = Button("Button5", "Удалить");
  Button4->setEnabled(false);
  Button5->setEnabled(false);
  CheckBox1 = new QCheckBox(QString::fromUtf8("Создание прямоугольной платы"), this);
  CheckBox1->setObjectName("CheckBox1");
  Edit3 = LengthBox("Edit3");
  Edit4 = LengthBox("Edit4");
  Edit3->setText("0");
  Edit4->setText("0");
  Edit3->setEnabled(false);
  Edit4->setEnabled(false);
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");

  auto* lv = new QVBoxLayout(GroupBox1);
  lv->addWidget(ListBox1);
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText1", "X:"), Edit1, UnitLabel("Label1"));
  Row(g, 1, NamedLabel("StaticText2", "Y:"), Edit2, UnitLabel("Label2"));
  g->addWidget(CB_Relative, 2, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button3);
  buttons->addWidget(Button4);
  buttons->addWidget(Button5);
  auto* r = new QGridLayout;
  r->addWidget(CheckBox1, 0, 0, 1, 3);
  Row(r, 1, NamedLabel("StaticText3", "Ширина:"), Edit3, UnitLabel("Label3"));
  Row(r, 2, NamedLabel("StaticText4", "Высота:"), Edit4, UnitLabel("Label4"));
  auto* top = new QVBoxLayout(this);
  top->addWidget(GroupBox1);
  top->addLayout(g);
  top->addLayout(buttons);
  top->addLayout(r);
  top->addLayout(ButtonRow(Button1, Button2));

  connect(ListBox1, &QListWidget::itemSelectionChanged, this, platform::Guarded([this] { ListBox1Click(); }));
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) { EditXYChange(true); }));
  connect(Edit2, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) { EditXYChange(false); }));
  connect(Button3, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button3Click(); }));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button4Click(); }));
  connect(Button5, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button5Click(); }));
  connect(CheckBox1, &QCheckBox::clicked, this, platform::Guarded([this](bool) { CheckBox1Click(); }));
  connect(CB_Relative, &QCheckBox::clicked, this, platform::Guarded([this](bool) {
    Editor.relative = CB_Relative->isChecked();
    FillOutlineVertices();
  }));
  const auto sizeChange = [this](const QString&) {
    Editor.width = StdText(Edit3->text());
    Editor.height = StdText(Edit4->text());
    FillOutlineVertices();
  };
  connect(Edit3, &QLineEdit::textChanged, this, platform::Guarded(sizeChange));
  connect(Edit4, &QLineEdit::textChanged, this, platform::Guarded(sizeChange));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
  ApplyTexts(kFormOutline);
  // The outline's table holds its caption and its other ten controls: its OK and Cancel take the
  // texts of the length entry's, which bear the same names.
  ApplyTexts(kLangLengthEntry);
  platform::CentreOnScreen(this);
}

void TForm17::FormShow() {
  applying_ = false;
  atShow_ = {p_.Model.BoardSaved, p_.Model.Generation, p_.Undo.current, p_.Undo.oldest,
             p_.Undo.newest};
  OpenOutlineEditor(Editor, p_.Model);
  Editor.relative = CB_Relative->isChecked();
  Editor.rectMode = CheckBox1->isChecked();
  {
    QSignalBlocker block(ListBox1);
    ListBox1->clear();
  }
  ApplyUnitLabels();
  // The boxes keep their texts while the window is hidden: a unit changed meanwhile would
  // otherwise read them, and rebuild the rectangle, in the new unit.
  ConvertBoxes(shownFactor_);
  Editor.width = StdText(Edit3->text());
  Editor.height = StdText(Edit4->text());
  FillOutlineVertices();
  EnableControls();
  applying_ = true;
}

void TForm17::DisplayUnitChanged() {
  ApplyUnitLabels();
  const double before = shownFactor_;
  ConvertBoxes(before);
  if (before == shownFactor_) return;
  applying_ = false;
  Editor.width = StdText(Edit3->text());
  Editor.height = StdText(Edit4->text());
  FillOutlineVertices();
  applying_ = true;
}

void TForm17::ConvertBoxes(double fromFactor) {
  const TLengthUnit now = Unit();
  TLengthUnit before = now;
  before.factor = fromFactor > 0.0 ? fromFactor : now.factor;
  shownFactor_ = now.factor;
  if (before.factor == now.factor) return;
  // A number in a box keeps its length; what is not a number stays as typed.
  const bool applying = applying_;
  applying_ = false;
  const struct {
    QLineEdit* box;
    std::optional<double>* written;
  } boxes[] = {{Edit1, nullptr}, {Edit2, nullptr}, {Edit3, &Editor.widthLength},
               {Edit4, &Editor.heightLength}};
  for (const auto& b : boxes) {
    const std::string text = StdText(b.box->text());
    // A vertex box shown in another unit before keeps the length it was converted from, not
    // the rounding it showed: a millimetre shown in inches (0.039) comes back as a millimetre.
    const auto length = b.written && *b.written ? ReadLengthKeeping(text, **b.written, before)
                        : commonui::ShowsFilledLength(b.box, before.factor)
                            ? std::optional<double>(commonui::BoxLength(b.box, before.factor))
                            : ReadLength(text, before);
    if (!length) continue;
    QSignalBlocker block(b.box);
    if (b.written) {
      b.box->setText(QText(LengthText(*length, now)));
      *b.written = *length;
    } else {
      commonui::ShowLength(b.box, *length, now.factor);
    }
  }
  applying_ = applying;
}

void TForm17::FillOutlineVertices() {
  const std::uint64_t generation = p_.Model.Generation;
  const bool wasCurrent = Editor.hasSaved && Editor.generation == generation;
  const auto before = p_.Model.BoardOutline.vertices;
  // A width or height that is not (yet) a number leaves the rectangle as it was.
  RefreshOutline(Editor, p_.Model, Unit());
  const auto lines = OutlineVertexLines(p_.Model.BoardOutline, Editor.relative, Unit());
  QSignalBlocker block(ListBox1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<int>(i) < ListBox1->count())
      ListBox1->item(static_cast<int>(i))->setText(QText(lines[i]));
    else
      ListBox1->addItem(QText(lines[i]));
  }
  while (ListBox1->count() > static_cast<int>(lines.size())) delete ListBox1->takeItem(ListBox1->count() - 1);
  if (!wasCurrent || Editor.selected < 0) ListBox1->clearSelection();
  EnableControls();
  // The rectangle rebuilt from its boxes is an edit of the live board too.
  if (before != p_.Model.BoardOutline.vertices) MarkModified(p_.Model);
  p_.View.Flags.RedrawNeeded = true;
}

void TForm17::OutlineEdited() {
  // Every edit changes the live board at once, before OK: from then on the board is unsaved,
  // so that saving is offered and closing the program asks.
  MarkModified(p_.Model);
  FillOutlineVertices();
}

void TForm17::EnableControls() {
  const bool sel = Editor.selected >= 0;
  const bool rect = CheckBox1->isChecked();
  Button3->setEnabled(!rect);
  Button4->setEnabled(!rect && sel);
  Button5->setEnabled(!rect && sel);
  Edit1->setEnabled(!rect || Editor.selected == 0);
  Edit2->setEnabled(!rect || Editor.selected == 0);
  Edit3->setEnabled(rect);
  Edit4->setEnabled(rect);
}

void TForm17::ListBox1Click() {
  SyncOutlineEditor(Editor, p_.Model);
  const auto items = ListBox1->selectedItems();
  if (items.isEmpty()) return;
  Editor.selected = ListBox1->row(items.front());
  applying_ = false;
  const auto [x, y] =
      OutlineVertexBoxes(p_.Model.BoardOutline, Editor.selected, Editor.relative, Unit());
  // Shown afresh: what the boxes kept from a showing in another unit is no longer theirs.
  for (const auto& [box, text] : {std::pair{Edit1, x}, std::pair{Edit2, y}}) {
    if (const auto length = ReadLength(text, Unit()))
      commonui::ShowLength(box, *length, Unit().factor);
    else
      box->setText(QText(text));
  }
  applying_ = true;
  EnableControls();
}

void TForm17::EditXYChange(bool x) {
  if (!applying_) return;
  // A vertex moves as its box is typed: a position past what the board file holds is not taken
  // (the vertex keeps the last one), and OK says why.
  if (!commonui::LengthTextWithinBound(x ? Edit1 : Edit2, p_.Settings.UnitFactor)) return;
  const std::string text = StdText((x ? Edit1 : Edit2)->text());
  if (EditOutlineVertex(Editor, p_.Model, x ? &text : nullptr, x ? nullptr : &text, Unit()))
    OutlineEdited();
}

void TForm17::Button3Click() {
  if (AddOutlineVertexFromBoxes(Editor, p_.Model, StdText(Edit1->text()), StdText(Edit2->text()), Unit()))
    OutlineEdited();
}

void TForm17::Button4Click() {
  if (InsertOutlineVertexFromBoxes(Editor, p_.Model, StdText(Edit1->text()), StdText(Edit2->text()), Unit()))
    OutlineEdited();
}

void TForm17::Button5Click() {
  if (DeleteSelectedOutlineVertex(Editor, p_.Model)) OutlineEdited();
}

void TForm17::CheckBox1Click() {
  Editor.rectMode = CheckBox1->isChecked();
  FillOutlineVertices();
}

void TForm17::Button1Click() {
  for (QLineEdit* box : {Edit1, Edit2})
    if (box->isEnabled() && !commonui::LengthWithinBound(box, p_.Settings.UnitFactor)) return;
  // A Save while the window was open wrote what it applied: the step that records it for Undo
  // leaves the board saved, as the file holds it.
  const bool saved = p_.Model.BoardSaved;
  if (OutlineEditorOk(Editor, p_.Model)) {
    CommitBoardEdit();
    if (saved) {
      p_.SetBoardModified(false);
      if (p_.Model.ui) p_.Model.ui->UpdateRecentMenu();
    }
  }
  p_.View.Flags.RedrawNeeded = true;
  close();
}

void TForm17::Button2Click() {
  // The outline the window applied, given up now: the board takes back the one it found.
  const TBoardMatrix found = Editor.saved;
  const bool givenUp = Editor.hasSaved && Editor.generation == p_.Model.Generation &&
                       (p_.Model.BoardOutline.present != found.present ||
                        p_.Model.BoardOutline.vertices != found.vertices);
  // Applied edits mark the board modified: saved now, it was saved with them.
  const bool savedWithThem = givenUp && p_.Model.BoardSaved;
  OutlineEditorCancel(Editor, p_.Model);
  TUndoRedo& u = p_.Undo;
  if (givenUp) {
    // The steps taken while the window was open (a drag, say) hold the outline it showed: they
    // take the found one too, or Undo and Redo would bring the given-up outline back.
    for (std::int32_t i = atShow_.current, walked = 0; i != u.newest && walked < u.capacity;
         ++walked) {
      i = i + 1 > u.capacity - 1 ? 0 : i + 1;
      if (static_cast<std::size_t>(i) < u.snapshots.size())
        CopyBoardOutline(u.snapshots[static_cast<std::size_t>(i)].outline, found);
    }
  }
  // Every other edit of the board is an undo step: with none since the window was shown, the
  // board is again the one it found.
  if (atShow_.saved && !p_.Model.BoardSaved && atShow_.generation == p_.Model.Generation &&
      atShow_.current == u.current && atShow_.oldest == u.oldest && atShow_.newest == u.newest &&
      !savedWithThem) {
    p_.SetBoardModified(false);
    if (p_.Model.ui) p_.Model.ui->UpdateRecentMenu();
  }
  // A Save while the window was open wrote the outline given up: the file no longer holds the
  // board on the screen.
  if (savedWithThem) {
    p_.SetBoardModified(true);
    if (p_.Model.ui) p_.Model.ui->UpdateRecentMenu();
  }
  p_.View.Flags.RedrawNeeded = true;
  close();
}

void TForm17::FormClose(int /*result*/) {
  if (Editor.hasSaved) platform::Guarded([this] { Button2Click(); })();
}

}  // namespace layout
