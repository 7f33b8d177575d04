/*
 * Shows the board as it will lie on the printed page and lets the user set what is printed, at
 * which print scale and where. Opening copies the program's display settings aside, and a timer
 * then prepares the printer, fits the page to the window and makes the canvas. The controls write
 * straight into the program's live settings or into the print layout and end in the same page
 * drawing. Closing puts the copied settings back. The canvas paints on the drawing area's image,
 * so it has to be dropped before that image changes, and nothing is drawn until a new one exists.
 */
#include "layout/shell/print_preview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <utility>

#include "common/numformat.h"
#include "common/rounding.h"
#include "common/ui/tool_icons.h"
#include "layout/shell/print_commands.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"
#include "sheets/page_settings.h"
#include "sheets/ui/print_preview.h"

namespace layout {
namespace {

using sheetsui::ShowBoxText;

using T = common::LangTarget;

// Each row ties a message of the preview's section to a control by object name, so a name here has
// to match the setObjectName call in the constructor. The empty name stands for the window itself,
// and the number after T::Item is the position in the combo box. Message 21 is used twice, as the
// text and as the hint of Button3.
const common::LangApply kPreviewApply[] = {
    {kLangPrintPreview, 0, "", T::WindowCaption},
    {kLangPrintPreview, 1, "C_Pads", T::Text},
    {kLangPrintPreview, 2, "C_Vias", T::Text},
    {kLangPrintPreview, 3, "C_Holes", T::Text},
    {kLangPrintPreview, 4, "C_Nets", T::Text},
    {kLangPrintPreview, 5, "C_Traces", T::Text},
    {kLangPrintPreview, 6, "C_Board", T::Text},
    {kLangPrintPreview, 7, "C_Components", T::Text},
    {kLangPrintPreview, 8, "C_Shapes", T::Text},
    {kLangPrintPreview, 9, "C_Tables", T::Text},
    {kLangPrintPreview, 10, "C_Invert", T::Text},
    {kLangPrintPreview, 11, "C_TableMs", T::Text},
    {kLangPrintPreview, 12, "ComboBox1", T::Item, 0},
    {kLangPrintPreview, 13, "ComboBox1", T::Item, 1},
    {kLangPrintPreview, 14, "ComboBox1", T::Item, 2},
    {kLangPrintPreview, 15, "Label1", T::Text},
    {kLangPrintPreview, 16, "Label2", T::Text},
    {kLangPrintPreview, 17, "Label3", T::Text},
    {kLangPrintPreview, 18, "Label4", T::Text},
    {kLangPrintPreview, 19, "SBScaleUp", T::Hint},
    {kLangPrintPreview, 20, "SBScaleDown", T::Hint},
    {kLangPrintPreview, 21, "Button3", T::Text},
    {kLangPrintPreview, 21, "Button3", T::Hint},
    {kLangPrintPreview, 22, "SBMove", T::Hint},
    {kLangPrintPreview, 23, "Button1", T::Text},
    {kLangPrintPreview, 24, "Button2", T::Text},
    {kLangPrintPreview, 25, "GroupBox1", T::Text},
    {kLangPrintPreview, 26, "GroupBox2", T::Text},
};

using platform::qt::Q;

}  // namespace

const common::LangProgram& PrintPreviewLanguage() {
  static const common::LangProgram program{kLangWindows, kPreviewApply, {}};
  return program;
}

// Builds the controls and connects them, but draws nothing: the canvas is first made in SetUpPage,
// after the window is shown. The captions given here stay until a language table replaces them.
TForm23::TForm23(TPreviewHost host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), host_(std::move(host)) {
  setObjectName("TForm23");
  setWindowTitle(QString::fromUtf8("Предварительный просмотр"));
  auto guarded = [](auto fn) { return platform::Guarded(std::move(fn)); };

  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(4, 4, 4, 4);

  auto* objects = new QGroupBox(QString::fromUtf8("Объекты"), panel);
  objects->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(objects);
  auto check = [&](QCheckBox*& box, const char* name, const char* caption, int r, int c) {
    box = new QCheckBox(QString::fromUtf8(caption), objects);
    box->setObjectName(name);
    grid->addWidget(box, r, c);
    // The handler captures a copy of the pointer, because box is a reference that ends with this
    // call. It listens to clicked, which setChecked doesn't emit, so filling the boxes in FormShow
    // does not run CheckBoxClick.
    connect(box, &QCheckBox::clicked, this, guarded([this, b = box](bool) { CheckBoxClick(b); }));
  };
  check(C_Pads, "C_Pads", "Выводы", 0, 0);
  check(C_Vias, "C_Vias", "Переходы", 1, 0);
  check(C_Holes, "C_Holes", "Отверстия", 2, 0);
  check(C_Nets, "C_Nets", "Проводники", 0, 1);
  check(C_Traces, "C_Traces", "Связи", 1, 1);
  check(C_Board, "C_Board", "Плата", 2, 1);
  check(C_Components, "C_Components", "Маркировка", 0, 2);
  check(C_Shapes, "C_Shapes", "Графика", 1, 2);
  check(C_Tables, "C_Tables", "Таблицы", 2, 2);
  check(C_Invert, "C_Invert", "Зеркальное отражение", 0, 3);
  check(C_TableMs, "C_TableMs", "Масштабировать таблицы", 1, 3);
  // FormShow never sets this box from the settings, so the user's choice lasts from one opening of
  // this window to the next.
  C_TableMs->setChecked(true);
  row->addWidget(objects);

  auto* layers = new QGroupBox(QString::fromUtf8("Слои"), panel);
  layers->setObjectName("GroupBox2");
  auto* lg = new QGridLayout(layers);
  auto label = [&](QWidget* parentBox, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parentBox);
    l->setObjectName(name);
    return l;
  };
  auto combo = [&](QComboBox*& box, QWidget* parentBox, const char* name) {
    box = new QComboBox(parentBox);
    box->setObjectName(name);
    box->setEditable(false);
  };
  combo(ComboBox1, layers, "ComboBox1");
  // The order is the rule here: ComboBox1Change stores the item's index as LayerShowMode.
  for (const char* t : {"Активный", "Все слои", "Контраст"}) ComboBox1->addItem(QString::fromUtf8(t));
  combo(ComboBox2, layers, "ComboBox2");
  ComboBox2->setMinimumContentsLength(10);
  lg->addWidget(label(layers, "Label1", "Режим:"), 0, 0);
  lg->addWidget(ComboBox1, 0, 1);
  lg->addWidget(label(layers, "Label2", "Слой:"), 1, 0);
  lg->addWidget(ComboBox2, 1, 1);
  row->addWidget(layers);

  auto* scales = new QWidget(panel);
  auto* sg = new QGridLayout(scales);
  combo(ComboBox3, scales, "ComboBox3");
  // One item per entry and in the same order, since ComboBox3Change and ComboBox5Change use the
  // item's index to look the value up in kPreviewZooms and kPrintScales.
  for (double z : kPreviewZooms) ComboBox3->addItem(Q(PercentText(z)));
  combo(ComboBox5, scales, "ComboBox5");
  for (double s : kPrintScales) ComboBox5->addItem(Q(PercentText(s)));
  sheetsui::RoomForLargestPrintScale(ComboBox5);
  auto tool = [&](QToolButton*& b, const char* name, const char* text, const char* hint) {
    b = new QToolButton(scales);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
  };
  tool(SBScaleUp, "SBScaleUp", "+", "Увеличить масштаб печати");
  tool(SBScaleDown, "SBScaleDown", "-", "Уменьшить масштаб печати");
  tool(SBMove, "SBMove", "✥", "Изменить позицию платы на листе");
  tool(SpeedButton4, "SpeedButton4", "", "");
  SBMove->setCheckable(true);
  SpeedButton4->setCheckable(true);
  SpeedButton4->hide();
  // An exclusive group keeps one button checked, and a click cannot release the checked one. The
  // hidden SpeedButton4 is therefore the "off" state of SBMove: checking it in code is what ends
  // the moving of the board.
  moveGroup_ = new QButtonGroup(this);
  moveGroup_->setExclusive(true);
  moveGroup_->addButton(SBMove);
  moveGroup_->addButton(SpeedButton4);
  Button3 = new QPushButton("...", scales);
  Button3->setObjectName("Button3");
  Button3->setToolTip(QString::fromUtf8("Другой масштаб печати"));
  Button3->setFixedWidth(30);
  sg->addWidget(label(scales, "Label3", "Масштаб:"), 0, 0);
  sg->addWidget(ComboBox3, 0, 1);
  sg->addWidget(label(scales, "Label4", "Масштаб печати:"), 1, 0);
  sg->addWidget(ComboBox5, 1, 1);
  sg->addWidget(SBScaleDown, 1, 2);
  sg->addWidget(SBScaleUp, 1, 3);
  sg->addWidget(Button3, 1, 4);
  sg->addWidget(SBMove, 0, 2);
  row->addWidget(scales);
  row->addStretch(1);

  Button1 = new QPushButton(QString::fromUtf8("Печать"), panel);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton(QString::fromUtf8("Закрыть"), panel);
  Button2->setObjectName("Button2");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  row->addLayout(buttons);

  Bevel4 = new QFrame(this);
  Bevel4->setObjectName("Bevel4");
  Bevel4->setFrameShape(QFrame::Box);
  Bevel4->setFrameShadow(QFrame::Sunken);
  Image1 = new platform::DrawingArea(this);
  Image1->setObjectName("Image1");
  Image1->setCursor(Qt::PointingHandCursor);
  // The slot runs directly inside the signal, so the painter is already gone when the area goes on
  // to replace its image.
  connect(Image1, &platform::DrawingArea::ImageAboutToChange, this, [this] { ReleaseCanvas(); });

  // Both timers repeat until they are stopped, so a tick that comes while the program is still
  // starting up simply waits for the next one.
  V_Timer = new QTimer(this);
  V_Timer->setObjectName("V_Timer");
  V_Timer->setInterval(100);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(200);

  // activated comes only from the user's choice, not from setCurrentIndex, so FormShow can preset
  // the boxes without running these handlers.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
          guarded([this](int i) { ComboBox1Change(i); }));
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this,
          guarded([this](int i) { ComboBox2Change(i); }));
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this,
          guarded([this](int i) { ComboBox3Change(i); }));
  connect(ComboBox5, qOverload<int>(&QComboBox::activated), this,
          guarded([this](int i) { ComboBox5Change(i); }));
  connect(SBScaleUp, &QToolButton::clicked, this, guarded([this](bool) { SBScaleUpClick(); }));
  connect(SBScaleDown, &QToolButton::clicked, this, guarded([this](bool) { SBScaleDownClick(); }));
  // Only switching on is handled here; the places that check SpeedButton4 set the pointing hand
  // themselves.
  connect(SBMove, &QToolButton::toggled, this, guarded([this](bool on) {
            if (on) Image1->setCursor(Qt::SizeAllCursor);
          }));
  connect(Button3, &QPushButton::clicked, this, guarded([this](bool) { Button3Click(); }));
  // A printout sizes the page to the paper; from here it keeps its size, as everything else the
  // preview does leaves it.
  connect(Button1, &QPushButton::clicked, this, guarded([this](bool) {
            if (host_.Print) {
              // The block ends the keeper's life before DrawPage, which puts the paper's size into
              // the same page record for its own time.
              const sheets::SheetSizesKept kept(host_.Page->CurrentPage());
              host_.Print();
            }
            DrawPage();
          }));
  connect(Button2, &QPushButton::clicked, this, guarded([this](bool) { close(); }));
  connect(Image1, &platform::DrawingArea::MouseDown, this,
          guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
            Image1MouseDown(b, x, y);
          }));
  connect(Image1, &platform::DrawingArea::MouseMove, this,
          guarded([this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
            Image1MouseMove(x, y);
          }));
  connect(Image1, &platform::DrawingArea::MouseUp, this,
          guarded([this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Image1MouseUp(); }));
  // Lets eventFilter see the parent's Close event before the parent does.
  if (parent != nullptr) parent->installEventFilter(this);
  connect(V_Timer, &QTimer::timeout, this, guarded([this](auto&&...) { V_TimerTimer(); }));
  // Started by SetUpPage when the printer cannot be prepared. Closing from a later tick keeps the
  // window from closing inside the resize or timer event that found the failure.
  connect(Timer1, &QTimer::timeout, this, guarded([this](auto&&...) {
            if (P().StartingUp) return;
            Timer1->stop();
            close();
          }));
  commonui::SetToolIcons(this);
}

// Defined here, where platform::QtCanvas is a complete type, as deleting the canvas needs.
TForm23::~TForm23() = default;

// When the parent is closed the preview closes first, so FormClose has put the settings back
// before the parent handles its own Close. The event itself is passed on.
bool TForm23::eventFilter(QObject* watched, QEvent* e) {
  if (watched == parentWidget() && e->type() == QEvent::Close && open_) close();
  return QWidget::eventFilter(watched, e);
}

// A show event also comes when a minimized window is restored. Without the open_ check FormShow
// would run again and save the preview's own settings over the user's.
void TForm23::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!open_) FormShow();
}

// With open_ already false a further close event restores nothing, so settings changed after the
// preview closed are not overwritten by the old copy.
void TForm23::closeEvent(QCloseEvent* e) {
  if (open_) FormClose();
  e->accept();
}

// The canvas goes first, because PlaceImage may change the area's size and with it the image.
// Before the first set-up ready_ is false and V_Timer does the work instead. The new set-up fits
// the page again, so a zoom picked in ComboBox3 is lost, while the print scale and position stay.
void TForm23::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ReleaseCanvas();
  PlaceImage();
  // A new size of the window is a new page image; the set-up makes the view on it again.
  if (ready_) SetUpPage();
}

void TForm23::ReleaseCanvas() {
  // The image is made anew when the area changes size; no painter may be left on the old one.
  canvas_.reset();
  // printView_ only borrows the canvas, so its pointer is cleared along with the owner; DrawPage
  // takes the null as "nothing to draw on".
  printView_.Canvas = nullptr;
}

// Places the panel at its preferred height, the frame below it and the image one pixel inside the
// frame. In an 800 x 600 window with a panel 100 high, the frame is 798 x 498 at (1, 100) and the
// image 796 x 496 at (2, 101). The minimum of 4 leaves an image of at least 2 x 2 pixels however
// small the window gets.
void TForm23::PlaceImage() {
  const QWidget* panel = findChild<QWidget*>("Panel1");
  const int top = panel != nullptr ? panel->sizeHint().height() : 0;
  if (panel != nullptr) findChild<QWidget*>("Panel1")->setGeometry(0, 0, width(), top);
  Bevel4->setGeometry(1, top, std::max(4, width() - 2), std::max(4, height() - top - 2));
  Image1->setGeometry(Bevel4->geometry().adjusted(1, 1, -1, -1));
}

// Starts a preview session: copies the settings, loads the controls from them and resets the print
// layout. The page is not drawn here; V_Timer calls SetUpPage once the program has started.
void TForm23::FormShow() {
  LayoutProgram& p = P();
  open_ = true;
  V_Timer->start();
  ready_ = false;
  const LayoutSettings& s = p.Settings;
  // The controls change the program's own values, so this copy is the only way back for FormClose.
  // It has to be taken before LayerShowMode is set to 0 below, or closing would bring back 0
  // instead of the user's mode.
  saved_.show = p.Show;
  saved_.N_Board = s.N_Board;
  saved_.N_Pads = s.N_Pads;
  saved_.N_Vias = s.N_Vias;
  saved_.N_Invert = p.View.Options.Mirror;
  saved_.N_Holes = p.N_Holes;
  saved_.N_LabelText = s.N_LabelText;
  saved_.N_ValueText = s.N_ValueText;
  saved_.N_NameText = s.N_NameText;
  saved_.N_NoText = s.N_NoText;
  saved_.LayerShowMode = s.LayerShowMode;
  saved_.CurrentLayer = p.Layers.CurrentLayer;

  C_Components->setChecked(p.Show.N_Components);
  C_Traces->setChecked(p.Show.N_Traces);
  C_Nets->setChecked(p.Show.N_Nets);
  C_Shapes->setChecked(p.Show.N_Shapes);
  C_Holes->setChecked(p.N_Holes);
  C_Invert->setChecked(p.View.Options.Mirror);
  C_Tables->setChecked(p.Show.N_Tables);
  C_Pads->setChecked(s.N_Pads);
  C_Vias->setChecked(s.N_Vias);
  C_Board->setChecked(s.N_Board);

  // Each session begins in the active-layer mode, whatever the main window shows. Listeners are
  // told only after the mode is set and the layer box filled.
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setItemText(0, Q(p.Message(kMsgActiveLayer)));
  p.Settings.LayerShowMode = 0;
  FillLayerBox();
  if (host_.OptionsChanged) host_.OptionsChanged();

  SpeedButton4->setChecked(true);
  Image1->setCursor(Qt::PointingHandCursor);

  // Each session also starts at 100% with the board unmoved.
  layout_ = TPrintLayout{1.0, 0, 0, C_TableMs->isChecked()};
  ShowPrintScale();
}

// Lists the live layers only, so an item's position is not its slot: with slots 0, 1 and 3 live
// and 2 dead, slot 3 is item 2. ComboBox2Change counts the same way to get back to the slot, so
// the two loops must skip the same layers. When the current layer is dead, current stays -1 and no
// item is selected.
void TForm23::FillLayerBox() {
  const LayoutProgram& p = *host_.Program;
  const QSignalBlocker block(ComboBox2);
  ComboBox2->clear();
  int current = -1;
  for (std::size_t i = 0; i < p.Model.BoardLayers.size(); ++i) {
    const TLayer& l = p.Model.BoardLayers[i];
    if (!l.alive) continue;
    if (static_cast<int>(i) == p.Layers.CurrentLayer) current = ComboBox2->count();
    ComboBox2->addItem(Q(l.name));
  }
  ComboBox2->setCurrentIndex(current);
}

void TForm23::V_TimerTimer() {
  if (P().StartingUp) return;
  V_Timer->stop();
  SetUpPage();
}

// Makes the page view anew, from V_Timer for the first time and from resizeEvent afterwards. The
// image has to have its final size before the canvas is made on it, hence the order: release,
// place, prepare the printer, create.
void TForm23::SetUpPage() {
  LayoutProgram& p = P();
  ReleaseCanvas();
  PlaceImage();
  // A host without PreparePrinter counts as a failure too. The canvas has been released by now, so
  // even if ready_ is still true from an earlier set-up, DrawPage does nothing until Timer1 closes
  // the window.
  if (!host_.PreparePrinter || !host_.PreparePrinter()) {
    V_Timer->stop();
    platform::ShowMessage(p.Message(kMsgPrinterInitError));
    Timer1->start();
    return;
  }
  const sheets::TPageRec& page = host_.Page->CurrentPage();
  // The page's stored size serves when there is no printer to ask.
  paper_ = {page.sheetWidth, page.sheetHeight};
  if (host_.Printer != nullptr) paper_ = sheets::PrinterPaper(*host_.Printer, page);
  canvas_ = std::make_unique<platform::QtCanvas>(Image1->Image());
  const int w = Image1->Image().width(), h = Image1->Image().height();
  ViewCreate(printView_, canvas_.get(), w, h);
  printView_.Options = &p.View.Options;
  printView_.Scale = PreviewPageScale(w, h, paper_.first, paper_.second);
  // Written as a negated comparison so that a NaN scale is replaced as well as zero or a negative
  // one.
  if (!(printView_.Scale > 0.0)) printView_.Scale = 1.0;
  // The fitted scale need not be among kPreviewZooms, so the box is given a text instead of an
  // index.
  ShowBoxText(ComboBox3, PercentText(printView_.Scale));
  ready_ = true;
  DrawPage();
}

// The one drawing path of the window: background, white page, board, then the cut at the paper's
// edge. It may be called at any time, since it returns at once without a finished set-up or a
// canvas.
void TForm23::DrawPage() {
  if (!ready_ || printView_.Canvas == nullptr) return;
  LayoutProgram& p = P();
  sheets::TPageRec& page = host_.Page->CurrentPage();
  // The page takes the paper's size only while this function runs, so that whatever reads the page
  // during drawing sees the paper; the keeper puts the stored size back on return.
  const sheets::SheetSizesKept kept(page);
  page.sheetWidth = paper_.first;
  page.sheetHeight = paper_.second;
  TViewOptions& o = p.View.Options;
  // PrintBoardCommand skips its page-fit question while this flag is set, so it is switched off
  // again as soon as the drawing is done.
  o.PreviewDrawing = true;
  platform::Canvas& c = *printView_.Canvas;
  c.pen.mode = platform::PenMode::Copy;
  c.brush.style = platform::BrushStyle::Solid;
  c.brush.color = platform::FromQColor(palette().color(QPalette::Button));
  c.FillRect(0, 0, printView_.Width, printView_.Height);
  c.pen.color = common::RGB(128, 128, 128);
  c.pen.width = 1;
  c.brush.color = common::clWhite;
  // The page is centred on the world origin: a paper of 630 x 891 units runs from -315 to 315
  // across and from -445.5 to 445.5 down.
  ViewRect(printView_, -page.sheetWidth / 2, -page.sheetHeight / 2, page.sheetWidth / 2,
           page.sheetHeight / 2);
  const TBoardPaintState state = MakePaintState(p);
  TBoardPaintContext context = PrintPaintContext(p, host_.Page);
  layout_.C_TableMs = C_TableMs->isChecked();
  PrintBoard(p.Model, printView_, state, BoardPainters(p.Model, state, context), layout_);
  // Comes after the board, because it works by painting over what sticks out.
  ClipToPage(platform::FromQColor(palette().color(QPalette::Button)));
  o.PreviewDrawing = false;
  Image1->update();
}

void TForm23::ClipToPage(common::TColor background) {
  // The printer puts nothing beyond the paper's edge: what the board has there is painted over
  // with the window's background, and the page's frame drawn again on top.
  const auto [width, height] = paper_;
  platform::Canvas& c = *printView_.Canvas;
  const int xa = ViewPixelX(printView_, -width / 2);
  const int xb = ViewPixelX(printView_, width / 2);
  const int ya = ViewPixelY(printView_, -height / 2);
  const int yb = ViewPixelY(printView_, height / 2);
  // Mirroring or the direction of an axis may swap the two edges in pixels; sorting them lets the
  // bands below work either way.
  const int l = std::min(xa, xb), r = std::max(xa, xb), t = std::min(ya, yb), b = std::max(ya, yb);
  const int w = printView_.Width, h = printView_.Height;
  c.brush.style = platform::BrushStyle::Solid;
  c.brush.color = background;
  // Four bands around the page. With an 800 x 600 image and the page at 200 to 600 by 50 to 550,
  // they cover rows 0 to 50 and 550 to 600 in full width, then columns 0 to 200 and 600 to 800
  // between them.
  c.FillRect(0, 0, w, t);
  c.FillRect(0, b, w, h);
  c.FillRect(0, t, l, b);
  c.FillRect(r, t, w, b);
  c.pen.mode = platform::PenMode::Copy;
  c.pen.style = platform::PenStyle::Solid;
  c.pen.color = common::RGB(128, 128, 128);
  c.pen.width = 1;
  c.MoveTo(l, t);
  // r and b are where the outer bands begin, so the frame is drawn one pixel further in and stays
  // on the page.
  c.LineTo(r - 1, t);
  c.LineTo(r - 1, b - 1);
  c.LineTo(l, b - 1);
  c.LineTo(l, t);
}

// Writes the box's state into the program's live settings, which is why the listeners are told and
// the main view is asked to redraw. C_TableMs matches no branch and still reaches the redraw.
void TForm23::CheckBoxClick(QCheckBox* box) {
  LayoutProgram& p = P();
  const bool on = box->isChecked();
  if (box == C_Components) p.Show.N_Components = on;
  else if (box == C_Traces) p.Show.N_Traces = on;
  else if (box == C_Nets) p.Show.N_Nets = on;
  else if (box == C_Shapes) p.Show.N_Shapes = on;
  else if (box == C_Invert) p.View.Options.Mirror = on;
  else if (box == C_Tables) p.Show.N_Tables = on;
  else if (box == C_Pads) p.Settings.N_Pads = on;
  else if (box == C_Vias) p.Settings.N_Vias = on;
  else if (box == C_Board) p.Settings.N_Board = on;
  else if (box == C_Holes) p.N_Holes = on;
  // C_TableMs is read by the drawing itself.
  if (host_.OptionsChanged) host_.OptionsChanged();
  p.View.Flags.RedrawNeeded = true;
  DrawPage();
}

void TForm23::ComboBox1Change(int index) {
  if (index < 0 || index > 2) return;
  P().Settings.LayerShowMode = index;
  // The board's editor reads the mode as well (a trace may end on another layer's).
  if (host_.OptionsChanged) host_.OptionsChanged();
  P().View.Flags.RedrawNeeded = true;
  DrawPage();
}

// Finds the slot by counting live layers up to the chosen item, the reverse of FillLayerBox.
// CurrentLayerIsBottom is set along with it, the bottom being the last slot. If no layer matches,
// the current one stays.
void TForm23::ComboBox2Change(int index) {
  LayoutProgram& p = P();
  int n = -1;
  for (std::size_t i = 0; i < p.Model.BoardLayers.size(); ++i) {
    if (!p.Model.BoardLayers[i].alive) continue;
    if (++n == index) {
      p.Layers.CurrentLayer = static_cast<std::int32_t>(i);
      p.Layers.CurrentLayerIsBottom = i + 1 == p.Model.BoardLayers.size();
      break;
    }
  }
  if (host_.OptionsChanged) host_.OptionsChanged();
  p.View.Flags.RedrawNeeded = true;
  DrawPage();
}

// Changes the zoom of the preview only; the print factor and the printout are not touched.
void TForm23::ComboBox3Change(int index) {
  if (index < 0 || index >= static_cast<int>(kPreviewZooms.size())) return;
  printView_.Scale = kPreviewZooms[static_cast<std::size_t>(index)];
  DrawPage();
}

void TForm23::ComboBox5Change(int index) {
  if (index < 0 || index >= static_cast<int>(kPrintScales.size())) return;
  layout_.PrintFactor = kPrintScales[static_cast<std::size_t>(index)];
  DrawPage();
}

// Shown as text because stepping or typing can give a factor that is not in kPrintScales.
void TForm23::ShowPrintScale() { ShowBoxText(ComboBox5, PercentText(layout_.PrintFactor)); }

void TForm23::SBScaleUpClick() {
  layout_.PrintFactor = sheets::SteppedPrintFactor(layout_.PrintFactor, sheets::kPrintScaleUp);
  ShowPrintScale();
  DrawPage();
}

void TForm23::SBScaleDownClick() {
  layout_.PrintFactor = sheets::SteppedPrintFactor(layout_.PrintFactor, sheets::kPrintScaleDown);
  ShowPrintScale();
  DrawPage();
}

void TForm23::Button3Click() {
  LayoutProgram& p = P();
  const char sep = common::LocaleDecimalSeparator();
  const std::string shown = PrintScaleText(layout_.PrintFactor, sep);
  // Cancelling gives back the shown text, so it ends in the same early return as an unchanged
  // answer. The factor is then not parsed again from its text, which could lose digits the text
  // doesn't show.
  const std::string answer =
      platform::InputBox(p.Message(kMsgScaleCaption), p.Message(kMsgScalePrompt), shown).value_or(shown);
  if (answer == shown) return;  // given up, or the same scale
  const std::optional<double> factor = ParsePrintScale(answer, sep);
  // An answer that does not parse leaves the factor as it was.
  if (!factor) {
    platform::ShowMessage(p.Message(kMsgBadPrintScale));
    return;
  }
  layout_.PrintFactor = *factor;
  p.View.Flags.RedrawNeeded = true;
  ShowPrintScale();
  DrawPage();
}

// The right button leaves the board-moving mode. The left one starts a drag and keeps both the
// press point and the value being dragged: the board's print offset in moving mode, otherwise the
// origin of the view.
void TForm23::Image1MouseDown(Qt::MouseButton button, int x, int y) {
  if (button == Qt::RightButton) {
    SpeedButton4->setChecked(true);
    Image1->setCursor(Qt::PointingHandCursor);
    return;
  }
  if (button != Qt::LeftButton) return;
  dragging_ = true;
  pressX_ = x;
  pressY_ = y;
  if (SBMove->isChecked()) {
    startX_ = layout_.PrintOffsetX;
    startY_ = layout_.PrintOffsetY;
  } else {
    startX_ = printView_.OriginX;
    startY_ = printView_.OriginY;
  }
}

// Each position is worked out from the values kept at the press, not from the previous move, so
// skipped moves and rounding do not add up. Moving the board passes the print factor along with
// the zoom; moving the view passes 1.0, as the page itself is not scaled by it.
void TForm23::Image1MouseMove(int x, int y) {
  if (!dragging_ || !ready_) return;
  const double zoom = printView_.Scale;
  if (SBMove->isChecked()) {
    layout_.PrintOffsetX = DraggedOffset(startX_, x - pressX_, zoom, layout_.PrintFactor);
    layout_.PrintOffsetY = DraggedOffset(startY_, y - pressY_, zoom, layout_.PrintFactor);
  } else {
    printView_.OriginX = DraggedOffset(startX_, x - pressX_, zoom, 1.0);
    printView_.OriginY = DraggedOffset(startY_, y - pressY_, zoom, 1.0);
  }
  TRepaintFlags& flags = P().View.Flags;
  // Limits the drawing during a drag: after one redraw, further moves only update the position
  // until RepaintAllowed is set again elsewhere.
  if (flags.RepaintAllowed) {
    flags.RepaintAllowed = false;
    DrawPage();
  }
}

void TForm23::Image1MouseUp() {
  if (!dragging_) return;
  dragging_ = false;
  // The last moves may have been left undrawn by the repaint limit, so the final position is drawn
  // here.
  DrawPage();
}

// Ends the session and undoes what the controls changed in the program. Clearing ready_ keeps
// later resizes from preparing the printer, and V_Timer is stopped in case the window closes
// before the first set-up.
void TForm23::FormClose() {
  LayoutProgram& p = P();
  open_ = false;
  ready_ = false;
  V_Timer->stop();
  LayoutSettings& s = p.Settings;
  p.Show = saved_.show;
  s.N_Board = saved_.N_Board;
  s.N_Pads = saved_.N_Pads;
  s.N_Vias = saved_.N_Vias;
  p.View.Options.Mirror = saved_.N_Invert;
  p.N_Holes = saved_.N_Holes;
  s.N_LabelText = saved_.N_LabelText;
  s.N_ValueText = saved_.N_ValueText;
  s.N_NameText = saved_.N_NameText;
  s.N_NoText = saved_.N_NoText;
  p.Layers.CurrentLayer = saved_.CurrentLayer;
  // Worked out from the restored layer instead of being saved: with four slots, current layer 3
  // gives 3 + 1 == 4, the bottom.
  p.Layers.CurrentLayerIsBottom =
      static_cast<std::size_t>(saved_.CurrentLayer) + 1 == p.Model.BoardLayers.size();
  s.LayerShowMode = saved_.LayerShowMode;
  // Called once everything is restored, so that listeners read the user's settings and not a
  // mixture.
  if (host_.OptionsChanged) host_.OptionsChanged();
  Timer1->stop();
  layout_ = TPrintLayout{1.0, 0, 0, C_TableMs->isChecked()};
  p.View.Flags.RedrawNeeded = true;
}

}  // namespace layout
