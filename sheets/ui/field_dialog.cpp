/*
 * Edits one stamp field in place: content kind, text, alignment and font go into the field as the
 * controls change, so the closing button has nothing to confirm or take back. The handlers ask
 * Field for the field anew instead of keeping a pointer, and change nothing when there is none.
 * Showing the dialog fills the controls; hiding it tells the host and, in library mode, refreshes
 * the stamp editor.
 */
#include <QGridLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QSignalBlocker>

#include "platform/handler_guard.h"
#include "sheets/ui/sheet_windows.h"
#include "sheets/ui/widgets.h"

namespace sheetsui {

TForm22::TForm22(SheetWindows& w, QWidget* parent) : QDialog(parent), w_(w) {
  setObjectName("Form22");
  setWindowTitle(QString::fromUtf8("Свойства поля"));
  StaticText1 = Named(new QLabel(QString::fromUtf8("Показывать по умолчанию:"), this), "StaticText1");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // The item index is stored as the field's content, so the order is fixed; 0 is the field's own
  // text. ComboBox2's index becomes the alignment in the same way.
  ComboBox1->addItems({QString::fromUtf8("Нет"), QString::fromUtf8("Лист"), QString::fromUtf8("Файл")});
  StaticText2 = Named(new QLabel(QString::fromUtf8("Текст:"), this), "StaticText2");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  StaticText3 = Named(new QLabel(QString::fromUtf8("Выравнивание:"), this), "StaticText3");
  ComboBox2 = Named(new QComboBox(this), "ComboBox2");
  ComboBox2->addItems({QString::fromUtf8("По левому краю"), QString::fromUtf8("По центру"),
                       QString::fromUtf8("По правому краю")});
  Button1 = Named(new QPushButton(QString::fromUtf8("Шрифт"), this), "Button1");
  Button2 = Named(new QPushButton("OK", this), "Button2");
  auto* g = new QGridLayout(this);
  g->addWidget(StaticText1, 0, 0);
  g->addWidget(ComboBox1, 0, 1);
  g->addWidget(StaticText2, 1, 0, 1, 2);
  g->addWidget(Memo1, 2, 0, 1, 2);
  g->addWidget(StaticText3, 3, 0);
  g->addWidget(ComboBox2, 3, 1);
  g->addWidget(Button1, 4, 0);
  g->addWidget(Button2, 4, 1);
  connect(ComboBox1, &QComboBox::activated, this, platform::Guarded([this](int) { ComboBox1Change(); }));
  connect(Memo1, &QPlainTextEdit::textChanged, this, platform::Guarded([this] { Memo1Change(); }));
  connect(ComboBox2, &QComboBox::activated, this, platform::Guarded([this](int) { ComboBox2Change(); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
  resize(330, 260);
  platform::CentreOnScreen(this);
}

TSField* TForm22::Field() {
  // In library mode the hover is blanked, so that what lies under the mouse on the page has no
  // part in finding the field.
  const sheets::TStampHover hover = w_.FieldLibraryMode ? sheets::TStampHover{} : w_.Hover;
  return EditedField(w_.Host().CurrentPage(), hover, w_.StampLibrary, w_.EditedStampIndex,
                     w_.EditedFieldIndex);
}

void TForm22::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

// Hooked to hiding rather than to the button, so closing the window by other means counts too. A
// spontaneous hide, such as minimising, does not end the editing.
void TForm22::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (e->spontaneous()) return;
  platform::Guarded([this] {
    w_.Host().FieldDialogClosed();
    if (w_.FieldLibraryMode) w_.Form21->ShowEditedStamp();
  })();
}

void TForm22::FormShow() {
  TSField* f = Field();
  setEnabled(f != nullptr);
  if (f == nullptr) return;
  // A value outside 0 to 2 has no item and is shown as 0; the alignment below is treated alike.
  const int content = f->content >= 0 && f->content <= 2 ? f->content : 0;
  {
    const QSignalBlocker b1(ComboBox1), b2(ComboBox2);
    ComboBox1->setCurrentIndex(content);
    ComboBox2->setCurrentIndex(f->alignment >= 0 && f->alignment <= 2 ? f->alignment : 0);
  }
  Memo1->setEnabled(f->content == 0);
  const std::vector<std::string> lines = FieldMemoLines(*f, S(ComboBox1->currentText()));
  QStringList shown;
  for (const std::string& l : lines) shown << Q(l);
  // Filling the memo is a change of its text: the field takes the memo's rule at once.
  Memo1->setPlainText(shown.join('\n'));
}

// Filling the memo sets off Memo1Change, so the label of the choice also becomes the field's text.
// Back at item 0 that text stays as a start for editing.
void TForm22::ComboBox1Change() {
  TSField* f = Field();
  if (f == nullptr) return;
  f->content = ComboBox1->currentIndex();
  if (f->content != 0) {
    Memo1->setEnabled(false);
    Memo1->setPlainText(ComboBox1->currentText());
  } else {
    Memo1->setEnabled(true);
  }
}

void TForm22::Memo1Change() {
  TSField* f = Field();
  if (f == nullptr) return;
  std::vector<std::string> lines;
  // split keeps empty parts: an empty memo gives one empty line, and a line break at the end adds
  // another.
  for (const QString& l : Memo1->toPlainText().split('\n')) lines.push_back(S(l));
  f->text = MemoText(lines);
}

void TForm22::ComboBox2Change() {
  if (TSField* f = Field()) f->alignment = ComboBox2->currentIndex();
}

void TForm22::Button1Click() {
  TSField* f = Field();
  if (f == nullptr) return;
  // Copies, so that a cancelled font dialog leaves the field alone.
  std::string name = f->fontName;
  int size = f->fontSize;
  common::TColor color = f->color;
  if (!w_.Host().ChooseFont(name, size, color)) return;
  f->fontName = name;
  f->fontSize = size;
  f->color = color;
}

void TForm22::Button2Click() { accept(); }

}  // namespace sheetsui
