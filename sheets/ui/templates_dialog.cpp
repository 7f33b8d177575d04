#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/filebuffer.h"
#include "platform/handler_guard.h"
#include "sheets/ui/sheet_windows.h"
#include "sheets/ui/widgets.h"

namespace sheetsui {

TForm26::TForm26(SheetWindows& w, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), w_(w) {
  setObjectName("Form26");
  setWindowTitle(QString::fromUtf8("Шаблоны листов"));
  setModal(false);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  StaticText1 = Named(new QLabel(QString::fromUtf8("Имя:"), this), "StaticText1");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->setEnabled(false);
  const auto tool = [this](const char* name, const char* text, const char* hint) {
    auto* b = Named(new QToolButton(this), name);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
  };
  BitBtn1 = tool("BitBtn1", "+", "Добавить текущий в конец");
  BitBtn2 = tool("BitBtn2", ">>", "Вставить текущий в выбранную позицию");
  BitBtn3 = tool("BitBtn3", "", "Переместить вверх");
  BitBtn3->setArrowType(Qt::UpArrow);
  BitBtn4 = tool("BitBtn4", "", "Переместить вниз");
  BitBtn4->setArrowType(Qt::DownArrow);
  BitBtn5 = tool("BitBtn5", "X", "Удалить выбранный");
  auto* buttons = new QHBoxLayout;
  for (QToolButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5}) buttons->addWidget(b);
  auto* name = new QHBoxLayout;
  name->addWidget(StaticText1);
  name->addWidget(Edit1, 1);
  auto* top = new QVBoxLayout(this);
  top->addLayout(buttons);
  top->addWidget(ListBox1, 1);
  top->addLayout(name);

  connect(ListBox1, &QListWidget::currentRowChanged, this,
          platform::Guarded([this](int row) { ListBox1Click(row); }));
  connect(ListBox1, &QListWidget::itemDoubleClicked, this,
          platform::Guarded([this](QListWidgetItem*) { ListBox1DblClick(); }));
  connect(Edit1, &QLineEdit::textEdited, this, platform::Guarded([this](const QString&) { Edit1Change(); }));
  connect(BitBtn1, &QToolButton::clicked, this, platform::Guarded([this](bool) { BitBtn1Click(); }));
  connect(BitBtn2, &QToolButton::clicked, this, platform::Guarded([this](bool) { BitBtn2Click(); }));
  connect(BitBtn3, &QToolButton::clicked, this, platform::Guarded([this](bool) { BitBtn3Click(); }));
  connect(BitBtn4, &QToolButton::clicked, this, platform::Guarded([this](bool) { BitBtn4Click(); }));
  connect(BitBtn5, &QToolButton::clicked, this, platform::Guarded([this](bool) { BitBtn5Click(); }));
  resize(220, 300);
}

void TForm26::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

void TForm26::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (!e->spontaneous()) platform::Guarded([this] { FormHide(); })();
}

void TForm26::FormShow() {
  w_.Form20->Button6->setText("<<...");
  FillList();
  shown_.Shown(w_.SheetTemplates, {w_.Host().ProgramFolder() / sheets::kPageStandFile});
}

void TForm26::FormHide() {
  w_.Form20->Button6->setText("...>>");
  // A damaged or foreign file read at the page dialog's showing left the list without the
  // file's templates: writing that list back unasked would lose them for good.
  if (!shown_.WriteBack(w_.SheetTemplates)) return;
  // Both programs, and two copies of one, keep their templates in the one file: what another
  // wrote there since this window showed the list stays beside what was done here.
  sheets::TSheetTemplates onDisk;
  const bool read = sheets::LoadSheetTemplates(onDisk, w_.Host().ProgramFolder());
  if (shown_.TakeInOthers(w_.SheetTemplates, read, onDisk)) w_.SelectedTemplateIndex = -1;
  w_.WriteTemplates();
}

void TForm26::FillList() {
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  for (const TPageStand& t : w_.SheetTemplates) ListBox1->addItem(Q(t.name));
  // No template is chosen now: the name box names none and takes no typing, which would go to
  // no template.
  w_.SelectedTemplateIndex = -1;
  Edit1->clear();
  Edit1->setEnabled(false);
}

void TForm26::ListBox1Click(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= w_.SheetTemplates.size()) return;
  w_.SelectedTemplateIndex = row;
  const QSignalBlocker block(Edit1);
  Edit1->setText(Q(w_.SheetTemplates[static_cast<std::size_t>(row)].name));
  Edit1->setEnabled(true);
}

void TForm26::ListBox1DblClick() {
  TForm20& page = *w_.Form20;
  page.TemplateFilling = true;
  const int i = w_.SelectedTemplateIndex;
  if (ApplyTemplate(w_.Host().CurrentPage(), w_.SheetTemplates, i)) {
    page.ShowTemplateChoice(i);
    page.ShowPage();
    // Applied beside the page window, it is the page window's change as its own controls' are:
    // recorded and marked at once, before a New, an Undo or the program's closing meets it.
    page.PageTouched();
  }
  page.TemplateFilling = false;
}

void TForm26::Edit1Change() {
  const int i = w_.SelectedTemplateIndex;
  if (i < 0 || static_cast<std::size_t>(i) >= w_.SheetTemplates.size()) return;
  w_.SheetTemplates[static_cast<std::size_t>(i)].name = S(Edit1->text());
  if (QListWidgetItem* item = ListBox1->item(i)) item->setText(Edit1->text());
}

void TForm26::BitBtn1Click() {
  AddTemplate(w_.SheetTemplates, w_.Host().CurrentPage(), w_.Host().Message(DialogText::kNewTemplate));
  const QSignalBlocker block(ListBox1);
  ListBox1->addItem(Q(w_.SheetTemplates.back().name));
}

void TForm26::BitBtn2Click() {
  if (InsertTemplate(w_.SheetTemplates, w_.SelectedTemplateIndex, w_.Host().CurrentPage(),
                     w_.Host().Message(DialogText::kNewTemplate)))
    FillList();
}

namespace {

// The selected template moved one place by `move`; the list and its selection follow.
void MoveSelected(SheetWindows& w, QListWidget* list, int (*move)(TSheetTemplates&, int)) {
  const int was = w.SelectedTemplateIndex;
  const int now = move(w.SheetTemplates, was);
  if (now == was) return;
  w.Form26->FillList();
  {
    const QSignalBlocker block(list);
    list->setCurrentRow(now);
  }
  w.Form26->ListBox1Click(now);
}

}  // namespace

void TForm26::BitBtn3Click() { MoveSelected(w_, ListBox1, &MoveTemplateUp); }
void TForm26::BitBtn4Click() { MoveSelected(w_, ListBox1, &MoveTemplateDown); }

void TForm26::BitBtn5Click() {
  if (DeleteTemplate(w_.SheetTemplates, w_.SelectedTemplateIndex)) FillList();
}

}  // namespace sheetsui
