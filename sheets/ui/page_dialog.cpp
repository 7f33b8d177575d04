/*
 * Runs the page settings window and the smaller dialog that picks a standard paper size for it.
 * Both write to the host's current page directly; marked_ is a snapshot of the page as last
 * recorded, and PageTouched compares the two to see whether the document has changed. The length
 * and zone boxes take a longer way: ShowBoxes remembers the texts and the unit they were written
 * in, and ApplyBoxes hands remembered and typed texts together to ApplyPageBoxes. FillSlotLists
 * must run before ShowPage, which selects the slot items by their text.
 */
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/numformat.h"
#include "common/rounding.h"
#include "common/ui/key_filter.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "sheets/ui/sheet_windows.h"
#include "sheets/ui/widgets.h"

namespace sheetsui {

namespace {

// Pixel size of the preview picture alone, without the frame around it.
constexpr int kPreviewWidth = 240;
constexpr int kPreviewHeight = 110;

}  // namespace

// ---- TForm24 ---------------------------------------------------------------------------------

TForm24::TForm24(SheetWindows& w, QWidget* parent) : QDialog(parent), w_(w) {
  setObjectName("Form24");
  setWindowTitle(QString::fromUtf8("Размер"));
  StaticText1 = Named(new QLabel(QString::fromUtf8("Страница:"), this), "StaticText1");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // The item index goes to ApplyPaperSize and comes back from PaperItemOfSize, so the order here
  // must agree with theirs.
  ComboBox1->addItems({"A4 (297mm x 210mm)", "A3 (420mm x 297mm)", "A2 (594mm x 420mm)",
                       "A1 (840mm x 594mm)", "A0 (1188mm x 840mm)"});
  RadioGroup1 = Named(new commonui::RadioGroup(this), "RadioGroup1");
  RadioGroup1->setTitle(QString::fromUtf8("Ориентация"));
  RadioGroup1->SetItems({QString::fromUtf8("Альбомная"), QString::fromUtf8("Книжная")});
  RadioGroup1->SetItemIndex(0);
  Button1 = Named(new QPushButton("OK", this), "Button1");
  Button2 = Named(new QPushButton(QString::fromUtf8("Отмена"), this), "Button2");
  auto* grid = new QGridLayout(this);
  grid->addWidget(StaticText1, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(RadioGroup1, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  grid->addLayout(buttons, 2, 0, 1, 2);
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
  adjustSize();
  platform::CentreOnScreen(this);
}

void TForm24::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

// A square sheet counts as portrait. A size that matches no item leaves the paper box at its last
// choice.
void TForm24::FormShow() {
  const TPageRec& page = w_.Host().CurrentPage();
  RadioGroup1->SetItemIndex(page.sheetWidth > page.sheetHeight ? 0 : 1);
  const int item = PaperItemOfSize(page.sheetWidth, page.sheetHeight);
  if (item >= 0) ComboBox1->setCurrentIndex(item);
}

void TForm24::Button1Click() {
  SheetDialogHost& host = w_.Host();
  TPageRec& page = host.CurrentPage();
  // Saved first: page is a reference, and ApplyPaperSize overwrites the size in it.
  double prevW = page.sheetWidth, prevH = page.sheetHeight;
  const bool portrait = RadioGroup1->ItemIndex() == 1;
  // With 3.0 the sizes are compared in whole millimetres: a width of 891 internal units counts as
  // 297.
  const double factor = host.CompareSizeInDisplayUnit() ? host.UnitFactor() : 3.0;
  ApplyPaperSize(page, ComboBox1->currentIndex(), portrait, factor);
  // The orientation is set and then read back, as the printer need not have taken it. If either
  // call fails, the size message below is skipped.
  bool printerOk = host.SetPrinterLandscape(page.sheetWidth > page.sheetHeight);
  bool landscape = true;
  if (printerOk) printerOk = host.PrinterLandscape(landscape);
  // An old landscape size of 891 by 630 is compared as 630 by 891 when the printer reports
  // portrait, so merely turning such a sheet does not count as another size.
  if (printerOk && prevW > prevH && !landscape) std::swap(prevW, prevH);
  accept();
  // Recorded before the message below, so the change is already marked while the user reads it.
  w_.Form20->PageTouched();
  if (printerOk) {
    const auto whole = [factor](double v) { return common::RoundInt(v / factor); };
    if (whole(page.sheetWidth) != whole(prevW) || whole(page.sheetHeight) != whole(prevH))
      platform::ShowMessage(host.Message(DialogText::kSizeMismatch));
  }
  // Until this call the page window's size boxes still show the old size.
  w_.Form20->ShowSheetSize();
}

void TForm24::Button2Click() { reject(); }

// ---- TForm20 ---------------------------------------------------------------------------------

TForm20::TForm20(SheetWindows& w, QWidget* parent)
    : TClosingDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), w_(w) {
  setObjectName("Form20");
  setWindowTitle(QString::fromUtf8("Параметры страницы"));
  // The main window stays usable while this one is open. Its sheet and display unit can therefore
  // change underneath, which PageReplaced and DisplayUnitChanged deal with.
  setModal(false);
  const auto label = [this](const char* name, const char* text) {
    return Named(new QLabel(QString::fromUtf8(text), this), name);
  };
  const char sep = w_.Separator();
  const auto lengthBox = [this, sep](const char* name) {
    auto* e = Named(new QLineEdit(this), name);
    commonui::FilterFloatKeys(e, sep);
    return e;
  };

  StaticText13 = label("StaticText13", "Шаблон листа:");
  ComboBox5 = Named(new QComboBox(this), "ComboBox5");
  Button6 = Named(new QPushButton("...>>", this), "Button6");
  Button6->setToolTip(QString::fromUtf8("Список шаблонов"));
  TabControl1 = Named(new QTabBar(this), "TabControl1");
  TabControl1->addTab(QString::fromUtf8("Размеры и рамка"));
  TabControl1->addTab(QString::fromUtf8("Штампы"));
  Panel1 = Named(new QWidget(this), "Panel1");
  Panel2 = Named(new QWidget(this), "Panel2");

  // Panel 1: margins, sheet size, zones.
  GroupBox1 = label("GroupBox1", "Поля рамки");
  StaticText1 = label("StaticText1", "Левое:");
  StaticText2 = label("StaticText2", "Правое:");
  StaticText3 = label("StaticText3", "Верхнее:");
  StaticText4 = label("StaticText4", "Нижнее:");
  Edit1 = lengthBox("Edit1");
  Edit2 = lengthBox("Edit2");
  Edit4 = lengthBox("Edit4");
  Edit3 = lengthBox("Edit3");
  // The names begin at Label2, since Label1 is the caption under the preview.
  for (std::size_t i = 0; i < UnitLabels.size(); ++i)
    UnitLabels[i] = Named(new QLabel(this), ("Label" + std::to_string(i + 2)).c_str());
  Button1 = Named(new QPushButton(QString::fromUtf8("Настройки печати"), this), "Button1");
  Button2 = Named(new QPushButton(QString::fromUtf8("Редактор штампов"), this), "Button2");
  Button4 = Named(new QPushButton(QString::fromUtf8("Размеры листа"), this), "Button4");
  StaticText21 = label("StaticText21", "Ширина:");
  StaticText22 = label("StaticText22", "Высота:");
  Edit7 = lengthBox("Edit7");
  Edit8 = lengthBox("Edit8");
  Edit7->setToolTip(QString::fromUtf8("Ширина листа"));
  Edit8->setToolTip(QString::fromUtf8("Высота листа"));
  CheckBox3 = Named(new QCheckBox(QString::fromUtf8("Разметка зон рамки"), this), "CheckBox3");
  StaticText5 = label("StaticText5", "Стандарт зон:");
  ComboBox6 = Named(new QComboBox(this), "ComboBox6");
  ComboBox6->addItems({"ANSI", "ISO"});
  StaticText6 = label("StaticText6", "Количество зон:");
  StaticText8 = label("StaticText8", "X:");
  StaticText9 = label("StaticText9", "Y:");
  StaticText10 = label("StaticText10", "X:");
  StaticText11 = label("StaticText11", "Y:");
  Edit5 = Named(new QLineEdit(this), "Edit5");
  Edit6 = Named(new QLineEdit(this), "Edit6");
  commonui::FilterDigitKeys(Edit5);
  commonui::FilterDigitKeys(Edit6);
  Button5 = Named(new QPushButton(QString::fromUtf8("Шрифт разметки зон"), this), "Button5");
  CheckBox4 = Named(new QCheckBox(QString::fromUtf8("Показывать границы зон"), this), "CheckBox4");
  StaticText7 = label("StaticText7", "Ширина зон:");
  Edit9 = lengthBox("Edit9");
  Edit10 = lengthBox("Edit10");

  auto* p1 = new QGridLayout(Panel1);
  p1->addWidget(GroupBox1, 0, 0, 1, 4);
  const std::array<QLabel*, 4> marginLabels{StaticText1, StaticText2, StaticText3, StaticText4};
  // Edit4 is the top margin and Edit3 the bottom one. This order follows marginLabels and has to
  // agree with Typed and ShowBoxes.
  const std::array<QLineEdit*, 4> margins{Edit1, Edit2, Edit4, Edit3};
  for (int i = 0; i < 4; ++i) {
    auto* up = Named(new QToolButton(this), ("UpDown" + std::to_string(i + 1)).c_str());
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    // Margin i has its up arrow at 2i and its down arrow at 2i + 1, so the top margin, i = 2, uses
    // 4 and 5.
    UpDowns[static_cast<std::size_t>(2 * i)] = up;
    UpDowns[static_cast<std::size_t>(2 * i + 1)] = down;
    QLineEdit* edit = margins[static_cast<std::size_t>(i)];
    connect(up, &QToolButton::clicked, this,
            Acting([this, edit](bool) { UpDownClick(edit, true); }));
    connect(down, &QToolButton::clicked, this,
            Acting([this, edit](bool) { UpDownClick(edit, false); }));
    p1->addWidget(marginLabels[static_cast<std::size_t>(i)], i + 1, 0);
    p1->addWidget(edit, i + 1, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(up);
    arrows->addWidget(down);
    p1->addLayout(arrows, i + 1, 2);
    p1->addWidget(UnitLabels[static_cast<std::size_t>(i)], i + 1, 3);
  }
  p1->addWidget(Button1, 5, 0, 1, 2);
  p1->addWidget(Button4, 5, 2, 1, 2);
  p1->addWidget(StaticText21, 6, 0);
  p1->addWidget(Edit7, 6, 1);
  p1->addWidget(UnitLabels[4], 6, 3);
  p1->addWidget(StaticText22, 7, 0);
  p1->addWidget(Edit8, 7, 1);
  p1->addWidget(UnitLabels[5], 7, 3);
  p1->addWidget(CheckBox3, 8, 0, 1, 4);
  p1->addWidget(StaticText5, 9, 0);
  p1->addWidget(ComboBox6, 9, 1);
  p1->addWidget(StaticText6, 10, 0);
  const auto pair = [](QLabel* x, QLineEdit* ex, QLabel* y, QLineEdit* ey) {
    auto* l = new QHBoxLayout;
    l->addWidget(x);
    l->addWidget(ex);
    l->addWidget(y);
    l->addWidget(ey);
    return l;
  };
  p1->addLayout(pair(StaticText8, Edit5, StaticText9, Edit6), 10, 1, 1, 2);
  p1->addWidget(Button5, 11, 0, 1, 4);
  p1->addWidget(CheckBox4, 12, 0, 1, 4);
  p1->addWidget(StaticText7, 13, 0);
  p1->addLayout(pair(StaticText10, Edit9, StaticText11, Edit10), 13, 1, 1, 2);
  p1->addWidget(UnitLabels[6], 13, 3);
  // Both zone widths share label 6 in their row. This one is in no layout and would otherwise lie
  // over the window's corner.
  UnitLabels[7]->hide();

  // Panel 2: title blocks and the preview.
  GroupBox3 = label("GroupBox3", "Штампы");
  GroupBox4 = label("GroupBox4", "Внешние штампы");
  Button2->setParent(Panel2);
  // ComboBox5 and ComboBox6 are left out because they are the template list and the zone standard.
  // The array is indexed by slot, so more slots need more names.
  static const char* const kSlotBoxNames[] = {"ComboBox1", "ComboBox2", "ComboBox3",
                                              "ComboBox4", "ComboBox7", "ComboBox8"};
  auto* p2 = new QGridLayout(Panel2);
  p2->addWidget(GroupBox3, 0, 0, 1, 2);
  for (int k = 1; k <= sheets::kStampSlots; ++k) {
    auto* box = Named(new QComboBox(this), kSlotBoxNames[k - 1]);
    SlotBoxes[static_cast<std::size_t>(k - 1)] = box;
    // activated reports only the user's own choice, so ShowPage can select items without their
    // being stored back into the page.
    connect(box, &QComboBox::activated, this, Acting([this, k](int) { SlotBoxChange(k); }));
    auto* name = Named(new QLabel(QString(SlotName(k)) + ":", this),
                       ("SlotLabel" + std::to_string(k)).c_str());
    // Row 5 holds the heading of the external stamps: slots 1 to 4 use their number as the row,
    // slot 5 moves to row 6 and slot 6 to row 7.
    const int row = k <= 4 ? k : k + 1;
    if (k == 5) p2->addWidget(GroupBox4, 5, 0, 1, 2);
    p2->addWidget(name, row, 0);
    p2->addWidget(box, row, 1);
  }
  Image1 = Named(new QLabel(this), "Image1");
  // The frame lies around the picture, not over its last column and row.
  Image1->setFrameShape(QFrame::Box);
  // With a frame 1 pixel wide the label is 242 by 112, which leaves the full 240 by 110 for the
  // picture.
  Image1->setFixedSize(kPreviewWidth + 2 * Image1->frameWidth(),
                       kPreviewHeight + 2 * Image1->frameWidth());
  Label1 = Named(new QLabel(this), "Label1");
  p2->addWidget(Image1, 8, 0, 1, 2);
  p2->addWidget(Label1, 9, 0, 1, 2);
  p2->addWidget(Button2, 10, 0, 1, 2);
  PreviewImage = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
  PreviewImage.fill(Qt::white);

  StaticText29 = label("StaticText29", "Область применения:");
  ComboBox9 = Named(new QComboBox(this), "ComboBox9");
  ComboBox9->addItems({QString::fromUtf8("Текущий лист"), QString::fromUtf8("Все листы")});
  CheckBox1 = Named(new QCheckBox(QString::fromUtf8("Показывать рамку и штамп"), this), "CheckBox1");
  CheckBox2 = Named(new QCheckBox(QString::fromUtf8("Показывать лист"), this), "CheckBox2");
  Button3 = Named(new QPushButton(QString::fromUtf8("Закрыть"), this), "Button3");
  // With a single sheet the scope box stays hidden at its first item, the current sheet.
  if (!w_.Host().ManySheets()) {
    StaticText29->hide();
    ComboBox9->hide();
  }

  auto* top = new QVBoxLayout(this);
  auto* templ = new QHBoxLayout;
  templ->addWidget(StaticText13);
  templ->addWidget(ComboBox5, 1);
  templ->addWidget(Button6);
  top->addLayout(templ);
  top->addWidget(TabControl1);
  top->addWidget(Panel1);
  top->addWidget(Panel2);
  auto* scope = new QHBoxLayout;
  scope->addWidget(StaticText29);
  scope->addWidget(ComboBox9, 1);
  top->addLayout(scope);
  top->addWidget(CheckBox1);
  top->addWidget(CheckBox2);
  top->addWidget(Button3);
  Panel2->hide();

  connect(ComboBox5, &QComboBox::activated, this, Acting([this](int) { ComboBox5Change(); }));
  connect(Button6, &QPushButton::clicked, this, Acting([this](bool) { Button6Click(); }));
  connect(TabControl1, &QTabBar::currentChanged, this,
          platform::Guarded([this](int tab) { TabControl1Change(tab); }));
  // editingFinished comes on Enter and on loss of focus, so a value is stored when the user leaves
  // the box, not at each key. Whichever box it was, ApplyBoxes reads them all.
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10})
    connect(e, &QLineEdit::editingFinished, this, Acting([this] { ApplyBoxes(); }));
  connect(Button1, &QPushButton::clicked, this, Acting([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, Acting([this](bool) { Button2Click(); }));
  connect(Button4, &QPushButton::clicked, this, Acting([this](bool) { Button4Click(); }));
  connect(Button5, &QPushButton::clicked, this, Acting([this](bool) { Button5Click(); }));
  connect(CheckBox3, &QCheckBox::clicked, this, Acting([this](bool) { CheckBox3Click(); }));
  connect(CheckBox4, &QCheckBox::clicked, this, Acting([this](bool) { CheckBox4Click(); }));
  connect(ComboBox6, &QComboBox::activated, this, Acting([this](int) { ComboBox6Change(); }));
  connect(CheckBox1, &QCheckBox::clicked, this, Acting([this](bool) { CheckBox1Click(); }));
  connect(CheckBox2, &QCheckBox::clicked, this, Acting([this](bool) { CheckBox2Click(); }));
  connect(Button3, &QPushButton::clicked, this, Acting([this](bool) { Button3Click(); }));

  adjustSize();
  platform::CentreOnScreen(this);
}

void TForm20::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A restore after minimising must not refill the window: texts not yet applied would be lost,
  // and marked_ would be taken anew.
  if (!e->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

// A box the user left with an unusable number keeps the window open: closing must not silently
// drop or half-store what was typed.
bool TForm20::CanClose(int /*result*/) { return ApplyBoxes(); }

void TForm20::FormClose(int /*result*/) {
  SheetDialogHost& host = w_.Host();
  // "Все листы": every sheet takes the current one's settings; a change made now goes to them
  // all as it is marked.
  if (host.ManySheets() && ComboBox9->currentIndex() == 1 && host.CurrentPage() == marked_)
    host.ApplyToAllSheets();
  // Returns at once if the page equals marked_, the case handled above. Otherwise it does the
  // copying to all sheets itself, so one closing does not copy twice.
  PageTouched();
  host.Repaint();
}

// The texts are passed on unparsed; judging them is left to ApplyPageBoxes.
PageBoxes TForm20::Typed() const {
  PageBoxes b;
  b.left = S(Edit1->text());
  b.right = S(Edit2->text());
  b.top = S(Edit4->text());
  b.bottom = S(Edit3->text());
  b.width = S(Edit7->text());
  b.height = S(Edit8->text());
  b.zoneCountX = S(Edit5->text());
  b.zoneCountY = S(Edit6->text());
  b.zoneWidthX = S(Edit9->text());
  b.zoneWidthY = S(Edit10->text());
  return b;
}

// shownFactor_ is stored along with shown_ because the texts mean something only in the unit they
// were written in, and the host may have changed its unit by the time they are read back.
void TForm20::ShowBoxes() {
  SheetDialogHost& host = w_.Host();
  shownFactor_ = host.UnitFactor();
  shown_ = ShowPageBoxes(host.CurrentPage(), shownFactor_, w_.Separator());
  const std::array<std::pair<QLineEdit*, const std::string*>, 10> boxes{{
      {Edit1, &shown_.left}, {Edit2, &shown_.right}, {Edit4, &shown_.top},
      {Edit3, &shown_.bottom}, {Edit7, &shown_.width}, {Edit8, &shown_.height},
      {Edit5, &shown_.zoneCountX}, {Edit6, &shown_.zoneCountY}, {Edit9, &shown_.zoneWidthX},
      {Edit10, &shown_.zoneWidthY}}};
  for (const auto& [edit, text] : boxes) {
    const QSignalBlocker block(edit);
    edit->setText(Q(*text));
  }
}

// Answers false when a text was refused. The boxes then keep what was typed so the user can
// correct it; after success they are rewritten from the page.
bool TForm20::ApplyBoxes() {
  // A message box takes the focus from the edit, whose editingFinished would start a second run
  // inside the first. The nested call does nothing and answers true.
  if (applying_) return true;
  applying_ = true;
  SheetDialogHost& host = w_.Host();
  // The unit of the shown texts, not the host's present one: after a switch of units the typed
  // numbers still belong to the old unit.
  const double factor = shownFactor_ > 0.0 ? shownFactor_ : host.UnitFactor();
  const auto problem = ApplyPageBoxes(host.CurrentPage(), shown_, Typed(), factor, w_.Separator());
  if (problem) w_.Report(*problem);
  else ShowBoxes();
  applying_ = false;
  return !problem;
}

// The order matters: what was typed is first read in the old unit, and only then do labels and
// boxes change to the new one.
void TForm20::DisplayUnitChanged() {
  if (!isVisible()) return;
  ApplyBoxes();
  const std::string unit = w_.Host().UnitLabel();
  for (QLabel* l : UnitLabels) l->setText(Q(unit));
  // Needed after a refusal, when ApplyBoxes has not rewritten the boxes: an old text would
  // otherwise stand beside the new unit's label.
  ShowBoxes();
}

void TForm20::PageReplaced() {
  // The pages are compared by content, so switching to a sheet with equal settings needs no
  // refill.
  if (!isVisible() || w_.Host().CurrentPage() == marked_) return;
  FormShow();
}

// The one place that turns a difference from the snapshot into a modified document. It may be
// called at any time; with nothing changed it has no effect.
void TForm20::PageTouched() {
  SheetDialogHost& host = w_.Host();
  if (host.CurrentPage() == marked_) return;
  // With "Все листы" chosen a change goes to every sheet as it is made: were another sheet chosen
  // in the main window before the closing, that sheet would be the one copied to all, and the
  // change lost on the sheet it was made on.
  if (host.ManySheets() && ComboBox9->currentIndex() == 1) host.ApplyToAllSheets();
  // The snapshot moves on with each recorded change, so the same change is not reported twice.
  marked_ = host.CurrentPage();
  host.MarkModified();
}

void TForm20::FormShow() {
  // Taken before the controls are filled, so that opening the window on a page, or moving it to
  // another sheet, does not count as a change.
  marked_ = w_.Host().CurrentPage();
  const std::string unit = w_.Host().UnitLabel();
  for (QLabel* l : UnitLabels) l->setText(Q(unit));
  FillSlotLists();
  CheckBox1->setChecked(w_.Host().ShowFrame());
  CheckBox2->setChecked(w_.Host().ShowPageBorder());
  FillTemplateList();
  ShowPage();
}

// Item 0 means no stamp, so stamp i of the library is item i + 1. SlotBoxChange passes the item
// index on with this shift still in it.
void TForm20::FillSlotLists() {
  QStringList items{Q(w_.Host().Message(DialogText::kNone))};
  for (const TStamp& s : w_.StampLibrary) items << Q(s.name);
  for (QComboBox* box : SlotBoxes) {
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
  }
}

void TForm20::FillTemplateList() {
  // While the templates window is open its list is newer than the file, which it writes when
  // it is hidden: reading the file now would throw away what was added, renamed or moved there.
  if (!w_.Form26->isVisible())
    w_.ReadTemplates();
  const QSignalBlocker block(ComboBox5);
  ComboBox5->clear();
  for (const TPageStand& t : w_.SheetTemplates) ComboBox5->addItem(Q(t.name));
  // The page is not matched against the templates, so none is selected, and the placeholder text
  // shows in its place.
  ComboBox5->setCurrentIndex(-1);
  ComboBox5->setPlaceholderText(Q(w_.Host().Message(DialogText::kNone)));
}

// Only shows a choice, with the list rebuilt from memory. The page is not touched: applying a
// template is up to ComboBox5Change.
void TForm20::ShowTemplateChoice(int index) {
  const QSignalBlocker block(ComboBox5);
  ComboBox5->clear();
  for (const TPageStand& t : w_.SheetTemplates) ComboBox5->addItem(Q(t.name));
  ComboBox5->setCurrentIndex(index);
}

// Refills the controls from the page after it was opened, replaced or given a template. Texts
// typed but not applied are overwritten. The template box is left alone, so a template just chosen
// stays visible in it.
void TForm20::ShowPage() {
  SheetDialogHost& host = w_.Host();
  const TPageRec& page = host.CurrentPage();
  ShowBoxes();
  {
    const QSignalBlocker b3(CheckBox3), b4(CheckBox4), b6(ComboBox6);
    CheckBox3->setChecked(page.zoneMarking);
    CheckBox4->setChecked(page.zoneBorders);
    // A standard other than ANSI is shown as ISO.
    ComboBox6->setCurrentIndex(page.zoneStandard == sheets::kZoneAnsi ? 0 : 1);
  }
  const std::string none = host.Message(DialogText::kNone);
  for (int k = 1; k <= sheets::kStampSlots; ++k) {
    QComboBox* box = SlotBoxes[static_cast<std::size_t>(k - 1)];
    const QSignalBlocker block(box);
    const QString text = Q(SlotBoxText(page, k, none));
    const int at = box->findText(text);
    // A stamp on the page need not be in the library. With 3 library stamps the items run from 0
    // to 3, and an unknown one is added as item 4, so the box still names what the page holds.
    if (at >= 0) box->setCurrentIndex(at);
    else {
      box->addItem(text);
      box->setCurrentIndex(box->count() - 1);
    }
  }
  UpdateZoneControlsState();
  // The preview goes back to the first slot at each refill, whichever was shown before.
  ShowSlotPreview(1);
}

// Slots are numbered from 1, so slot 1 is stamps[0]. A number out of range leaves the picture
// white.
void TForm20::ShowSlotPreview(int slot) {
  SheetDialogHost& host = w_.Host();
  PreviewImage.fill(Qt::white);
  {
    // The inner block ends the life of view and canvas, and with it the painting, before the image
    // is turned into a pixmap.
    platform::QtCanvas canvas(PreviewImage);
    auto view = host.MakeView(canvas, PreviewImage.width(), PreviewImage.height());
    const TPageRec& page = host.CurrentPage();
    if (slot >= 1 && slot <= sheets::kStampSlots)
      sheets::DrawStamp(host, page.stamps[static_cast<std::size_t>(slot - 1)], *view, 0);
  }
  Image1->setPixmap(QPixmap::fromImage(PreviewImage));
  Label1->setText(SlotName(slot));
}

// Reads the two check boxes, not the page, so they must be set first, as ShowPage does.
void TForm20::UpdateZoneControlsState() {
  const ZoneControls z = UpdateZoneControls(CheckBox3->isChecked(), CheckBox4->isChecked());
  for (QWidget* c : std::initializer_list<QWidget*>{ComboBox6, Edit5, Edit6, Button5, CheckBox4})
    c->setEnabled(z.zoneControls);
  Edit9->setEnabled(z.zoneWidths);
  Edit10->setEnabled(z.zoneWidths);
  // Indexes 4 and 5 are slots 5 and 6, the external stamps. While zone marking is on, the hint on
  // their heading says why they cannot be used.
  SlotBoxes[4]->setEnabled(z.externalSlots);
  SlotBoxes[5]->setEnabled(z.externalSlots);
  GroupBox4->setToolTip(CheckBox3->isChecked() ? Q(w_.Host().Message(DialogText::kZoneHint))
                                               : QString());
}

void TForm20::ShowSheetSize() {
  // Only the two size boxes: what else the user typed stays to be applied.
  SheetDialogHost& host = w_.Host();
  const PageBoxes fresh = ShowPageBoxes(host.CurrentPage(), host.UnitFactor(), w_.Separator());
  // shown_ moves together with the texts, because ApplyBoxes later passes both on; a new size in
  // the boxes alone would look like something typed.
  shown_.width = fresh.width;
  shown_.height = fresh.height;
  const QSignalBlocker b7(Edit7), b8(Edit8);
  Edit7->setText(Q(fresh.width));
  Edit8->setText(Q(fresh.height));
}

void TForm20::ComboBox5Change() {
  // Keeps a second call from applying a template while the first is still refilling the controls.
  if (TemplateFilling) return;
  TemplateFilling = true;
  // When no template is applied the controls are left as they are, along with anything typed.
  if (ApplyTemplate(w_.Host().CurrentPage(), w_.SheetTemplates, ComboBox5->currentIndex()))
    ShowPage();
  TemplateFilling = false;
}

// The button works as a switch: a second press hides the templates window, which is also when its
// list gets written to the file.
void TForm20::Button6Click() {
  if (w_.Form26->isVisible()) {
    w_.Form26->hide();
    return;
  }
  platform::PlaceBeside(w_.Form26.get(), this);
  w_.Form26->show();
}

void TForm20::TabControl1Change(int tab) {
  Panel1->setVisible(tab == 0);
  Panel2->setVisible(tab == 1);
  // The zone check boxes are on the other tab and decide whether the external slots can be used,
  // so the state is worked out again on arrival here.
  if (tab == 1) UpdateZoneControlsState();
}

void TForm20::UpDownClick(QLineEdit* edit, bool up) {
  // Start value for a text that is no number: one press then gives 21 or 19.
  double v = 20.0;
  try {
    v = common::ParseReal(S(edit->text()), w_.Separator());
  } catch (const common::ConversionError&) {
  }
  // One step is one display unit, whatever the unit. Down stops at 1 and below: 1.5 becomes 0.5,
  // while 1 and 0.5 stay.
  if (up) v += 1.0;
  else if (v > 1.0) v -= 1.0;
  edit->setText(Q(common::FormatReal(v, w_.Separator())));
  // setText does not emit editingFinished, so the new value has to be applied by hand.
  ApplyBoxes();
}

void TForm20::Button1Click() {
  SheetDialogHost& host = w_.Host();
  const TPageRec& page = host.CurrentPage();
  // The printer is turned to suit the sheet before its dialog opens, and a failure here is
  // reported as a missing printer.
  if (!host.SetPrinterLandscape(page.sheetWidth > page.sheetHeight)) {
    platform::ShowMessage(host.Message(DialogText::kNoPrinter));
    return;
  }
  const PrinterSetupResult r = host.RunPrinterSetup();
  if (r == PrinterSetupResult::NoPrinter) {
    platform::ShowMessage(host.Message(DialogText::kNoPrinter));
    return;
  }
  // Only a confirmed dialog may change the sheet size, and the boxes are refreshed only if
  // PrinterSizeToPage reports success.
  if (r == PrinterSetupResult::Confirmed &&
      PrinterSizeToPage(host.CurrentPage(), host.Printer(), host.UnitFactor(),
                        host.PrinterSizeDecimals()))
    ShowSheetSize();
  // After a cancelled dialog the page still equals the snapshot, and this does nothing.
  PageTouched();
}

void TForm20::Button2Click() {
  w_.RunModal(*w_.Form21);
}

// The paper dialog works on the same page and reports back through PageTouched and ShowSheetSize.
void TForm20::Button4Click() { w_.RunModal(*w_.Form24); }

void TForm20::Button5Click() {
  TPageRec& page = w_.Host().CurrentPage();
  std::string name = page.zoneFontName;
  int size = page.zoneFontSize;
  // ChooseFont needs a colour to start from, but the page takes over only the font's name and
  // size.
  common::TColor color = common::clBlack;
  if (!w_.Host().ChooseFont(name, size, color)) return;
  page.zoneFontName = name;
  page.zoneFontSize = size;
}

// The page is changed first, then the dependent controls; the external slots are switched here as
// well, though they lie on the other tab.
void TForm20::CheckBox3Click() {
  w_.Host().CurrentPage().zoneMarking = CheckBox3->isChecked();
  UpdateZoneControlsState();
}

void TForm20::CheckBox4Click() {
  w_.Host().CurrentPage().zoneBorders = CheckBox4->isChecked();
  UpdateZoneControlsState();
}

void TForm20::ComboBox6Change() {
  w_.Host().CurrentPage().zoneStandard = ComboBox6->currentIndex() == 1 ? sheets::kZoneIso
                                                                        : sheets::kZoneAnsi;
}

// Shows the slot just changed, so the user sees the stamp chosen and not the first slot's.
void TForm20::SlotBoxChange(int slot) {
  QComboBox* box = SlotBoxes[static_cast<std::size_t>(slot - 1)];
  ChooseSlotStamp(w_.Host().CurrentPage(), slot, w_.StampLibrary, box->currentIndex());
  ShowSlotPreview(slot);
}

// This setting and the next belong to the host's view, not to the page, so they take effect
// without the snapshot comparison.
void TForm20::CheckBox1Click() { w_.Host().SetShowFrame(CheckBox1->isChecked()); }
void TForm20::CheckBox2Click() { w_.Host().SetShowPageBorder(CheckBox2->isChecked()); }
// Closing has to pass CanClose, so a number that cannot be used keeps the window open here too.
void TForm20::Button3Click() { close(); }

}  // namespace sheetsui
