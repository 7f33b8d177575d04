/*
 * These are three modal windows over spreadsheet-like tables: one creates a table, one edits a
 * cell and one edits a table's properties. Each constructor builds its widgets and ends with
 * Finish, which wires the buttons. Before a window is shown, Prepare or Open fills its boxes in
 * the current unit. Confirming copies the box texts into a plain structure that the sheets
 * functions check and apply. A refusal comes back as an error naming a box, and the window stays
 * open. Success goes on to the host, which owns the tables, the unit and the commit.
 */
#include "sheets/ui/table_windows.h"

#include <QGroupBox>
#include <QVBoxLayout>
#include <algorithm>

#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/font_dialog.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/window_rules.h"

namespace sheetsui {
namespace {

QString QText(const std::string& s) { return QString::fromStdString(s); }
std::string StdText(const QString& s) { return s.toStdString(); }

// The position in this list is the value exchanged with the sheets functions: windows pass
// currentIndex out and set it on opening. Reordering the entries would change the meaning of the
// numbers, not just the look.
const std::vector<std::string> kAlignments = {"По левому краю", "По центру", "По правому краю"};

}  // namespace

// One problem has its own text; any other value falls to the general one, so a new kind of problem
// gets a message even before it has wording here.
std::string TableWindowHost::ProblemText(sheets::TableBoxProblem problem) const {
  return problem == sheets::TableBoxProblem::NotPositive ? "Размер должен быть больше нуля"
                                                         : "Некорректное значение";
}

bool TableWindowHost::ChooseFont(QWidget* parent, sheets::TableFont& font) {
  return platform::ChooseFontAndColor(font.name, font.size, font.color, parent);
}

// ---- TTableWindowBase ----

TTableWindowBase::TTableWindowBase(TableWindowHost& host, const char* objectName,
                                   const char* caption, QWidget* parent)
    : TDialogFrame(objectName, caption, parent), host_(host) {}

// Turns a refusal into a message and puts the user back in the box at fault. The error holds an
// object name, which is looked up among the children, and the label whose buddy is that box
// supplies the caption. For "Edit4" in the creation window with NotPositive, the label "Ширина
// столбца:" loses its colon and the text becomes: Размер должен быть больше нуля: "Ширина
// столбца". If the name matches no child, the message goes out without a caption and focus stays
// put.
void TTableWindowBase::ShowBoxError(const sheets::TTableBoxError& e) {
  QWidget* box = findChild<QWidget*>(QText(e.box));
  QString caption;
  for (QLabel* l : findChildren<QLabel*>())
    if (box && l->buddy() == box) caption = l->text();
  while (caption.endsWith(':')) caption.chop(1);
  LastError = QText(host_.ProblemText(e.problem));
  if (!caption.isEmpty()) LastError += QStringLiteral(": \"") + caption + QStringLiteral("\"");
  platform::ShowMessage(StdText(LastError));
  if (box) {
    box->setFocus();
    // Only line edits get their text selected, ready for overtyping; the memo and the lists just
    // take focus.
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  }
}

// The windows call this on each opening, because the unit may have changed since the constructor
// filled the labels.
void TTableWindowBase::ApplyUnitLabels() { TDialogFrame::ApplyUnitLabels(host_.UnitLabel()); }

// The layer box shows where the program has layers; a schematic table has none.
void TTableWindowBase::NameAndLayerRows(QGridLayout* g, QLineEdit* name, QComboBox* layer,
                                        const std::vector<std::string>& layers) {
  Row(g, 0, NamedLabel("StaticText1", "Имя:"), name);
  // Without layers the label takes a name outside the StaticText numbering, which leaves
  // "StaticText2" free for another label of the same window. The box itself is still created, only
  // hidden and empty, so its currentIndex is -1.
  QLabel* layerLabel = NamedLabel(layers.empty() ? "LayerLabel" : "StaticText2", "Слой:");
  Row(g, 1, layerLabel, layer);
  for (const std::string& l : layers) layer->addItem(QText(l));
  layer->setVisible(!layers.empty());
  layerLabel->setVisible(!layers.empty());
}

void TTableWindowBase::Row(QGridLayout* g, int row, QLabel* label, QWidget* box, QLabel* unit) {
  g->addWidget(label, row, 0);
  g->addWidget(box, row, 1);
  if (unit) g->addWidget(unit, row, 2);
  // ShowBoxError finds a box's caption through this link, so a box laid out without Row needs its
  // buddy set by hand.
  label->setBuddy(box);
}

// Must be the constructor's last step: the host receives the window to set its texts, and centring
// needs the contents in place.
void TTableWindowBase::Finish(QPushButton* fontButton, sheets::TableFont& font, QPushButton* ok,
                              std::function<void()> onOk, QPushButton* cancel,
                              TableWindow which) {
  // The font is captured by reference, so the dialog edits whatever the window holds at the click,
  // including a font loaded by a later Open. The argument must therefore be a member that lives as
  // long as the window, never a local.
  connect(fontButton, &QPushButton::clicked, this,
          platform::Guarded([this, &font](bool) { ChooseFont(font); }));
  connect(ok, &QPushButton::clicked, this, platform::Guarded([onOk](bool) { onOk(); }));
  // "Создать" confirms the window as an OK does: Enter in a box presses it.
  platform::MakeConfirming(ok);
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  host_.ApplyTexts(this, which);
  platform::CentreOnScreen(this);
}

QLabel* TTableWindowBase::UnitLabel(const char* name) {
  QLabel* l = NamedLabel(name, "");
  units_.push_back(l);
  l->setText(QText(host_.UnitLabel()));
  return l;
}

QPushButton* TTableWindowBase::Button(const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), this);
  b->setObjectName(name);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // an arrow or the font button instead of the confirming one.
  b->setAutoDefault(false);
  return b;
}

QComboBox* TTableWindowBase::Choice(const char* name, const std::vector<std::string>& items) {
  auto* c = new QComboBox(this);
  c->setObjectName(name);
  for (const std::string& item : items) c->addItem(QText(item));
  return c;
}

QComboBox* TTableWindowBase::AlignmentChoice(const char* name) { return Choice(name, kAlignments); }


// ---- TForm36 ----

TForm36::TForm36(TableWindowHost& host, QWidget* parent)
    : TTableWindowBase(host, "Form36", "Создание таблицы", parent) {
  Font = host.NewTableFont();
  Edit1 = new QLineEdit(QString::fromUtf8("Таблица"), this);
  Edit1->setObjectName("Edit1");
  ComboBox2 = Choice("ComboBox2", {});
  Edit2 = new QLineEdit("2", this);
  Edit2->setObjectName("Edit2");
  Edit3 = new QLineEdit("2", this);
  Edit3->setObjectName("Edit3");
  commonui::FilterDigitKeys(Edit2);
  commonui::FilterDigitKeys(Edit3);
  auto* up1 = Button("UpDown1", "▲");
  auto* down1 = Button("UpDown1Down", "▼");
  auto* up2 = Button("UpDown2", "▲");
  auto* down2 = Button("UpDown2Down", "▼");
  Edit4 = LengthBox("Edit4");
  // These two texts last only until Prepare meets a unit whose factor differs from
  // defaultsFactor_.
  Edit4->setText("15");
  Edit5 = LengthBox("Edit5");
  Edit5->setText("4");
  ComboBox1 = AlignmentChoice("ComboBox1");
  Button3 = Button("Button3", "Шрифт");
  Button1 = Button("Button1", "Создать");
  Button2 = Button("Button2", "Отмена");
  // The labels' names follow the program's language rows: the window without a layer box
  // numbers them without the layer's label.
  const std::vector<std::string> layers = host.LayerNames();
  const bool l = !layers.empty();
  auto* g = new QGridLayout;
  NameAndLayerRows(g, Edit1, ComboBox2, layers);
  auto* sizes = new QGroupBox(QString::fromUtf8("Размеры по умолчанию"), this);
  sizes->setObjectName("GroupBox1");
  auto* gs = new QGridLayout(sizes);
  Row(gs, 0, NamedLabel(l ? "StaticText3" : "StaticText2", "Количество столбцов:"), Edit2);
  gs->addWidget(up1, 0, 2);
  gs->addWidget(down1, 0, 3);
  Row(gs, 1, NamedLabel(l ? "StaticText4" : "StaticText3", "Количество строк:"), Edit3);
  gs->addWidget(up2, 1, 2);
  gs->addWidget(down2, 1, 3);
  Row(gs, 2, NamedLabel(l ? "StaticText5" : "StaticText4", "Ширина столбца:"), Edit4,
      UnitLabel("Label1"));
  Row(gs, 3, NamedLabel(l ? "StaticText6" : "StaticText5", "Высота строки:"), Edit5,
      UnitLabel("Label2"));
  auto* align = new QGroupBox(QString::fromUtf8("Выравнивание в ячейках"), this);
  align->setObjectName("GroupBox2");
  auto* ga = new QGridLayout(align);
  // This name does not shift down by one as the others do: without layers it is "StaticText8", not
  // "StaticText6".
  Row(ga, 0, NamedLabel(l ? "StaticText7" : "StaticText8", "По умолчанию:"), ComboBox1);
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addWidget(sizes);
  top->addWidget(align);
  top->addWidget(Button3);
  top->addLayout(Buttons(Button1, Button2));
  // Makes a click handler for one arrow. The pointer and step are copied because the handler
  // outlives this constructor, and the text is read at the click, so a count typed by hand is the
  // one stepped.
  const auto step = [](QLineEdit* e, int delta) {
    return [e, delta](bool) {
      e->setText(QText(sheets::StepTableCount(StdText(e->text()), delta)));
    };
  };
  connect(up1, &QPushButton::clicked, this, step(Edit2, 1));
  connect(down1, &QPushButton::clicked, this, step(Edit2, -1));
  connect(up2, &QPushButton::clicked, this, step(Edit3, 1));
  connect(down2, &QPushButton::clicked, this, step(Edit3, -1));
  Finish(Button3, Font, Button1, [this] { Button1Click(); }, Button2, TableWindow::Create);
}

// Has to run before each showing: it clears the result of the previous one, keeps the insertion
// point for Button1Click and takes the font copy that FormClose restores.
void TForm36::Prepare(double x, double y) {
  Created = false;
  x_ = x;
  y_ = y;
  ApplyUnitLabels();
  // The default sizes follow the unit; between openings in one unit the boxes keep what was
  // typed last.
  const sheets::TTableUnit unit = Unit();
  // For example, a width typed as 20 is still there on reopening with the same factor; another
  // factor replaces both sizes, while the name and the counts stay as typed.
  if (unit.factor != defaultsFactor_) {
    const auto texts = sheets::CreateTableDefaultTexts(host_.Defaults(), unit);
    Edit4->setText(QText(texts[0]));
    Edit5->setText(QText(texts[1]));
    defaultsFactor_ = unit.factor;
  }
  shownFont_ = Font;
}

void TForm36::FormClose(int result) {
  // A font chosen in a window given up is given up with it: the next table takes the font the
  // last table was made with, as the boxes take back what they showed.
  if (result != Accepted) Font = shownFont_;
}

void TForm36::Button1Click() {
  sheets::TCreateTableBoxes b;
  b.Edit1 = StdText(Edit1->text());
  // An empty or unselected list reports -1, which becomes 0, the first entry. This is the case
  // when there are no layers.
  b.ComboBox2 = std::max(0, ComboBox2->currentIndex());
  b.Edit2 = StdText(Edit2->text());
  b.Edit3 = StdText(Edit3->text());
  b.Edit4 = StdText(Edit4->text());
  b.Edit5 = StdText(Edit5->text());
  b.ComboBox1 = std::max(0, ComboBox1->currentIndex());
  sheets::TNewTable t;
  if (auto e = sheets::ReadCreateTableBoxes(b, Unit(), t)) {
    ShowBoxError(*e);
    return;
  }
  // This check needs the values already read into t, so it comes second. Both checks precede
  // AddTable, so a refusal leaves the document without a half-made table.
  if (auto e = sheets::NewTableBeyondReach(t, Font, x_, y_)) {
    ShowBoxError(*e);
    return;
  }
  host_.AddTable(t, Font, x_, y_);
  Created = true;
  host_.Commit();
  accept();
}

// ---- TForm37 ----

TForm37::TForm37(TableWindowHost& host, QWidget* parent)
    : TTableWindowBase(host, "Form37", "Свойства ячейки", parent) {
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The memo is always set to Arial here; the cell's own font travels in Font and is not applied
  // to the memo on opening.
  Memo1->setFont(QFont(QStringLiteral("Arial")));
  ComboBox2 = AlignmentChoice("ComboBox2");
  Button1 = Button("Button1", "Шрифт");
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  Button2 = Button("Button2", "OK");
  Button3 = Button("Button3", "Отмена");
  // The labels' names follow the program's language rows.
  const bool l = !host.LayerNames().empty();
  auto* g = new QGridLayout;
  // The two naming schemes use StaticText1 to StaticText4 once each, in a different order.
  // Changing one name means changing its counterpart too, or two labels would share a name.
  Row(g, 0, NamedLabel(l ? "StaticText2" : "StaticText3", "Выравнивание:"), ComboBox2);
  g->addWidget(Button1, 1, 1);
  Row(g, 2, NamedLabel(l ? "StaticText3" : "StaticText1", "Ширина столбца:"), Edit1,
      UnitLabel("Label1"));
  Row(g, 3, NamedLabel("StaticText4", "Высота строки:"), Edit2, UnitLabel("Label2"));
  auto* top = new QVBoxLayout(this);
  QLabel* text = NamedLabel(l ? "StaticText1" : "StaticText2", "Текст:");
  text->setBuddy(Memo1);  // so that a refused text is named by its label
  top->addWidget(text);
  top->addWidget(Memo1);
  top->addLayout(g);
  top->addLayout(Buttons(Button2, Button3));
  Finish(Button1, Font, Button2, [this] { Button2Click(); }, Button3, TableWindow::Cell);
}

// Loads the boxes from the table's cell and returns false when there is nothing to edit. table_
// stays -1 until both checks pass, so a failed opening does not keep pointing at the previous
// table.
bool TForm37::Open(int table) {
  Changed = false;
  table_ = -1;
  const sheets::TTable* t = host_.Table(table);
  if (t == nullptr) return false;
  const auto b = sheets::CellBoxes(*t, Unit());
  if (!b) return false;
  table_ = table;
  Memo1->setPlainText(QText(b->memo));
  ComboBox2->setCurrentIndex(b->ComboBox2);
  Font = b->font;
  Edit1->setText(QText(b->Edit1));
  Edit2->setText(QText(b->Edit2));
  ApplyUnitLabels();
  return true;
}

void TForm37::Button2Click() {
  // The table is looked up again by number instead of keeping the pointer from Open. If it is gone
  // by now, the window closes as if cancelled.
  sheets::TTable* t = host_.Table(table_);
  if (t == nullptr) {
    reject();
    return;
  }
  sheets::TCellBoxes b;
  b.memo = StdText(Memo1->toPlainText());
  b.ComboBox2 = std::max(0, ComboBox2->currentIndex());
  b.font = Font;
  b.Edit1 = StdText(Edit1->text());
  b.Edit2 = StdText(Edit2->text());
  bool changed = false;
  if (const auto e = sheets::ApplyCellEdit(*t, b, Unit(), changed)) {
    ShowBoxError(*e);
    return;
  }
  // Changed is set only after the edit was accepted, and an OK that altered nothing makes no
  // commit, though it still redraws.
  Changed = changed;
  if (Changed) host_.Commit();
  host_.Redraw();
  accept();
}

// ---- TForm39 ----

TForm39::TForm39(TableWindowHost& host, QWidget* parent)
    : TTableWindowBase(host, "Form39", "Свойства таблицы", parent) {
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  ComboBox2 = Choice("ComboBox2", {});
  Edit4 = LengthBox("Edit4");
  Edit5 = LengthBox("Edit5");
  ComboBox1 = AlignmentChoice("ComboBox1");
  Button3 = Button("Button3", "Шрифт");
  RadioButton1 = new QRadioButton(QString::fromUtf8("ко всем ячейкам"), this);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton2 = new QRadioButton(QString::fromUtf8("с настройками по умолчанию"), this);
  RadioButton2->setObjectName("RadioButton2");
  RadioButton3 = new QRadioButton(QString::fromUtf8("не применять к существующим"), this);
  RadioButton3->setObjectName("RadioButton3");
  // The scope is preset only here; Open does not touch it, so a reused window shows the scope
  // chosen last.
  RadioButton2->setChecked(true);
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  // The labels' names follow the program's language rows; the window without a layer box
  // titles the scope with a label.
  const std::vector<std::string> layers = host.LayerNames();
  const bool l = !layers.empty();
  auto* g = new QGridLayout;
  NameAndLayerRows(g, Edit1, ComboBox2, layers);
  auto* cells = new QGroupBox(QString::fromUtf8("Свойства ячеек"), this);
  cells->setObjectName("GroupBox1");
  auto* gc = new QGridLayout(cells);
  Row(gc, 0, NamedLabel(l ? "StaticText3" : "StaticText4", "Ширина столбца:"), Edit4,
      UnitLabel("Label1"));
  Row(gc, 1, NamedLabel(l ? "StaticText4" : "StaticText5", "Высота строки:"), Edit5,
      UnitLabel("Label2"));
  Row(gc, 2, NamedLabel(l ? "StaticText5" : "StaticText8", "Выравнивание:"), ComboBox1);
  gc->addWidget(Button3, 3, 1);
  auto* scope = new QGroupBox(l ? QString::fromUtf8("Применить") : QString(), this);
  scope->setObjectName("GroupBox2");
  auto* sv = new QVBoxLayout(scope);
  // Without layers the title moves from the group box to this label, which takes the "StaticText2"
  // that NameAndLayerRows left free.
  if (!l) sv->addWidget(NamedLabel("StaticText2", "Применить"));
  sv->addWidget(RadioButton1);
  sv->addWidget(RadioButton2);
  sv->addWidget(RadioButton3);
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addWidget(cells);
  top->addWidget(scope);
  top->addLayout(Buttons(Button1, Button2));
  Finish(Button3, Font, Button1, [this] { Button1Click(); }, Button2, TableWindow::Properties);
}

bool TForm39::Open(int table) {
  Changed = false;
  table_ = -1;
  const sheets::TTable* t = host_.Table(table);
  if (t == nullptr) return false;
  table_ = table;
  const sheets::TTablePropertyBoxes b = sheets::TablePropertyBoxes(*t, Unit());
  Edit1->setText(QText(b.Edit1));
  // A layer number outside 0 to 3 is shown as the nearest end: -1 as 0, 5 as 3. On an empty list
  // the call selects nothing.
  ComboBox2->setCurrentIndex(std::clamp(host_.TableLayer(table), 0, 3));
  Edit4->setText(QText(b.Edit4));
  Edit5->setText(QText(b.Edit5));
  ComboBox1->setCurrentIndex(b.ComboBox1);
  Font = b.font;
  ApplyUnitLabels();
  return true;
}

void TForm39::Button1Click() {
  sheets::TTable* t = host_.Table(table_);
  if (t == nullptr) {
    reject();
    return;
  }
  sheets::TTablePropertyBoxes b;
  b.Edit1 = StdText(Edit1->text());
  b.ComboBox2 = std::max(0, ComboBox2->currentIndex());
  b.Edit4 = StdText(Edit4->text());
  b.Edit5 = StdText(Edit5->text());
  b.ComboBox1 = std::max(0, ComboBox1->currentIndex());
  b.font = Font;
  // 0 means all cells, 1 those with default settings, 2 no existing cells. The middle value is
  // also the fallback if no button is checked.
  b.scope = RadioButton1->isChecked() ? 0 : RadioButton3->isChecked() ? 2 : 1;
  bool changed = false;
  if (const auto e = sheets::ApplyTableProperties(*t, b, Unit(), changed)) {
    ShowBoxError(*e);
    return;
  }
  // The layer is set only after the other boxes were accepted, so a refused size leaves it alone.
  // The count test matters because without layers b.ComboBox2 is 0 by the max above, not by
  // choice. A layer change alone is enough to set changed, and one commit then covers both edits.
  if (ComboBox2->count() > 0 && host_.SetTableLayer(table_, b.ComboBox2)) changed = true;
  Changed = changed;
  if (Changed) host_.Commit();
  accept();
}

}  // namespace sheetsui
