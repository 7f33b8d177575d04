/*
 * Shows the current sheet as it will lie on the printer's paper and lets the user change print
 * scale, zoom, position and table scaling before printing. The handlers change one shared state_,
 * mostly through functions of the sheets namespace, and DrawPreview paints from that state.
 * Opening runs FormShow, which fills the controls and starts a short timer; its tick places the
 * drawing area and calls ShowSheet, which reads the paper and fits the view before the first
 * drawing. Closing stops the timer, drops the canvas and makes the sheet kept in the state current
 * again.
 */
#include "sheets/ui/print_preview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <tuple>

#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "platform/window_rules.h"
#include "common/ui/tool_icons.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"

namespace sheetsui {
namespace {

using platform::qt::Q;

}  // namespace

// Shows a value that may not be among the box's items. findText gives -1 for an unlisted text,
// which clears the selection, and the text then appears as the placeholder instead. The list
// itself never grows.
void ShowBoxText(QComboBox* box, const std::string& text) {
  const int i = box->findText(Q(text));
  // Without the blocker the index change would be signalled as if a new item had been picked.
  const QSignalBlocker block(box);
  box->setCurrentIndex(i);
  if (i < 0) box->setPlaceholderText(Q(text));
}

// Widens the box so that the text of the largest scale fits, even when that scale is not a list
// item. An existing larger minimum is kept.
void RoomForLargestPrintScale(QComboBox* box) {
  const QFontMetrics fm = box->fontMetrics();
  const int text = fm.horizontalAdvance(Q(sheets::PercentText(sheets::kPrintFactorMost)));
  // The box counts its room in letters 'x'; one more for the edit field's own margins.
  const int x = std::max(1, fm.horizontalAdvance(QLatin1Char('x')));
  // Rounds up to whole letters. With a text 50 pixels wide and an 'x' of 7, (50 + 6) / 7 gives 8,
  // and the extra one makes 9.
  box->setMinimumContentsLength(std::max(box->minimumContentsLength(), (text + x - 1) / x + 1));
}

// Builds the widgets and connects them, but draws nothing. The panel, the frame and the drawing
// area have no layout on the form, so PlaceImage has to position them.
TForm23::TForm23(PreviewHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), host_(host) {
  setObjectName("TForm23");
  setWindowTitle(QString::fromUtf8("Предварительный просмотр"));
  // Each handler below goes through this wrapper, except the one that only drops the canvas.
  auto guarded = [](auto fn) { return platform::Guarded(std::move(fn)); };

  panel_ = new QWidget(this);
  panel_->setObjectName("Panel1");
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(4, 4, 4, 4);
  auto* grid = new QGridLayout;
  auto label = [&](QLabel*& l, const char* name, const char* caption) {
    l = new QLabel(QString::fromUtf8(caption), panel_);
    l->setObjectName(name);
  };
  auto combo = [&](QComboBox*& box, const char* name) {
    box = new QComboBox(panel_);
    box->setObjectName(name);
    box->setEditable(false);
  };
  auto tool = [&](QToolButton*& b, const char* name, const char* text, const char* hint) {
    b = new QToolButton(panel_);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
  };
  label(StaticText1, "StaticText1", "Текущий лист:");
  label(StaticText3, "StaticText3", "Масштаб:");
  label(StaticText2, "StaticText2", "Масштаб печати:");
  combo(ComboBox1, "ComboBox1");
  ComboBox1->setMinimumContentsLength(12);
  combo(ComboBox3, "ComboBox3");
  // Items go in the order of kPreviewZooms, because ComboBox3Change passes the bare index on. The
  // same holds for kPrintScales and ComboBox2.
  for (double z : sheets::kPreviewZooms) ComboBox3->addItem(Q(sheets::PercentText(z)));
  combo(ComboBox2, "ComboBox2");
  for (double s : sheets::kPrintScales) ComboBox2->addItem(Q(sheets::PercentText(s)));
  RoomForLargestPrintScale(ComboBox2);
  // The print scale is the one list here where a typed digit picks its scale.
  platform::LetTypingChoose(ComboBox2);
  Button4 = new QPushButton("...", panel_);
  Button4->setObjectName("Button4");
  Button4->setToolTip(QString::fromUtf8("Другой масштаб печати"));
  Button4->setFixedWidth(30);
  tool(SBDown, "SBDown", "-", "Уменьшить масштаб печати");
  tool(SBUp, "SBUp", "+", "Увеличить масштаб печати");
  tool(SBMove, "SBMove", "✥", "Изменить позицию схемы на листе");
  tool(SBPan, "SBPan", "", "");
  SBMove->setCheckable(true);
  SBPan->setCheckable(true);
  SBPan->hide();  // the invisible button of pan mode
  moveGroup_ = new QButtonGroup(this);
  // In an exclusive group a button is released only by checking another one. PanMode therefore
  // checks the hidden SBPan to release SBMove.
  moveGroup_->setExclusive(true);
  moveGroup_->addButton(SBMove);
  moveGroup_->addButton(SBPan);
  CB_ScaleTables = new QCheckBox(QString::fromUtf8("Масштабировать таблицы"), panel_);
  CB_ScaleTables->setObjectName("CB_ScaleTables");
  CB_ScaleTables->setChecked(true);
  grid->addWidget(StaticText1, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(StaticText3, 0, 2);
  grid->addWidget(ComboBox3, 0, 3);
  grid->addWidget(SBMove, 0, 4);
  grid->addWidget(StaticText2, 1, 0);
  grid->addWidget(ComboBox2, 1, 1);
  grid->addWidget(SBDown, 1, 2);
  grid->addWidget(SBUp, 1, 3);
  grid->addWidget(Button4, 1, 4);
  grid->addWidget(CB_ScaleTables, 1, 5);
  row->addLayout(grid);
  row->addStretch(1);
  auto push = [&](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(QString::fromUtf8(caption), panel_);
    b->setObjectName(name);
  };
  push(Button1, "Button1", "Печатать все");
  push(Button3, "Button3", "Печатать текущий лист");
  push(Button2, "Button2", "Закрыть");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button3);
  row->addLayout(buttons);
  row->addWidget(Button2);

  Bevel4 = new QFrame(this);
  Bevel4->setObjectName("Bevel4");
  Bevel4->setFrameShape(QFrame::Box);
  Bevel4->setFrameShadow(QFrame::Sunken);
  Image1 = new platform::DrawingArea(this);
  Image1->setObjectName("Image1");
  Image1->setCursor(Qt::PointingHandCursor);
  // The canvas draws on the area's image, so it must be gone before that image is replaced.
  // DrawPreview makes a new one when it next needs it.
  connect(Image1, &platform::DrawingArea::ImageAboutToChange, this, [this] { canvas_.reset(); });

  V_Timer = new QTimer(this);
  V_Timer->setObjectName("V_Timer");
  V_Timer->setInterval(100);

  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
          guarded([this](int i) { ComboBox1Change(i); }));
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this,
          guarded([this](int i) { ComboBox2Change(i); }));
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this,
          guarded([this](int i) { ComboBox3Change(i); }));
  connect(Button4, &QPushButton::clicked, this, guarded([this](bool) { Button4Click(); }));
  connect(SBUp, &QToolButton::clicked, this, guarded([this](bool) { SBUpClick(); }));
  connect(SBDown, &QToolButton::clicked, this, guarded([this](bool) { SBDownClick(); }));
  connect(SBMove, &QToolButton::clicked, this, guarded([this](bool) { SBMoveClick(); }));
  // The clicked signal comes from the user's action and not from setChecked, so the state gets its
  // first value in FormShow.
  connect(CB_ScaleTables, &QCheckBox::clicked, this, guarded([this](bool on) {
            state_.ScaleTables = on;
            DrawPreview();
          }));
  // A printout sizes the sheets it prints to the paper; from here they keep their sizes, as
  // everything else the preview does leaves them.
  connect(Button1, &QPushButton::clicked, this, guarded([this](bool) {
            {
              // The inner block ends this guard before DrawPreview runs, so the preview starts
              // from the sheets' own sizes and not those left by printing.
              const sheets::SheetSizesKept kept(host_.Pages());
              host_.PrintAll(state_);
            }
            DrawPreview();
          }));
  connect(Button3, &QPushButton::clicked, this, guarded([this](bool) {
            {
              const sheets::SheetSizesKept kept(host_.Pages());
              host_.PrintCurrent(state_);
            }
            DrawPreview();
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
  connect(V_Timer, &QTimer::timeout, this, guarded([this](auto&&...) { V_TimerTimer(); }));
  commonui::SetToolIcons(this);
}

TForm23::~TForm23() = default;

// A show event also arrives when a minimised window is restored. The open_ flag keeps that from
// starting the preview over and losing the user's settings.
void TForm23::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!open_) FormShow();
}

void TForm23::closeEvent(QCloseEvent* e) {
  if (open_) FormClose();
  e->accept();
}

// Until the state is ready this only lays out the widgets. After that the view is fitted again to
// the new area and redrawn.
void TForm23::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  canvas_.reset();
  PlaceImage();
  if (state_.Ready) ShowSheet();
}

// Gives the panel its preferred height and the frame the rest. In an 800 by 600 window with a
// panel 80 high, the frame is 798 by 518 at (1, 80) and the image 796 by 516 at (2, 81). The
// minimum of 4 leaves the image at least 2 by 2 in a tiny window.
void TForm23::PlaceImage() {
  const int top = panel_->sizeHint().height();
  panel_->setGeometry(0, 0, width(), top);
  Bevel4->setGeometry(1, top, std::max(4, width() - 2), std::max(4, height() - top - 2));
  Image1->setGeometry(Bevel4->geometry().adjusted(1, 1, -1, -1));
}

void TForm23::PanMode() {
  SBPan->setChecked(true);
  state_.MoveMode = false;
  Image1->setCursor(Qt::PointingHandCursor);
}

// Prepares the state and controls for one opening. Drawing waits for the timer, whose handler
// places the image first.
void TForm23::FormShow() {
  open_ = true;
  sheets::PreviewShow(state_, host_.CurrentSheet());
  V_Timer->start();
  {
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    for (const std::string& name : host_.SheetNames()) ComboBox1->addItem(Q(name));
    ComboBox1->setCurrentIndex(host_.CurrentSheet());
  }
  PanMode();
  // The check box outlives a closing of the window, so its mark is what sets the state on each
  // opening.
  state_.ScaleTables = CB_ScaleTables->isChecked();
  ShowPrintScale();
}

void TForm23::V_TimerTimer() {
  // The timer repeats by default; stopping it here makes it fire once per opening.
  V_Timer->stop();
  PlaceImage();
  ShowSheet();
}

// Takes over the current sheet: paper, fit, zoom box, then drawing. Needed whenever the sheet or
// the size of the drawing area changes.
void TForm23::ShowSheet() {
  SheetDialogHost& sheets = host_.Sheets();
  const sheets::TPageRec& page = sheets.CurrentPage();
  // Orientation is set before PrinterPaper reads the printer, so the paper matches it. A sheet 420
  // by 297 gives landscape, 297 by 420 portrait, and a square one portrait too.
  sheets.SetPrinterLandscape(page.sheetWidth > page.sheetHeight);
  std::tie(state_.PaperWidth, state_.PaperHeight) = sheets::PrinterPaper(sheets.Printer(), page);
  canvas_.reset();
  sheets::PreviewFit(state_, Image1->Image().width(), Image1->Image().height());
  ShowZoom();
  DrawPreview();
}

// Repaints the whole image from state_. It does nothing before the state is ready or while the
// area has no image, so handlers may call it freely.
void TForm23::DrawPreview() {
  if (!state_.Ready || Image1->Image().isNull()) return;
  if (!canvas_) canvas_ = std::make_unique<platform::QtCanvas>(Image1->Image());
  sheets::TPageRec& page = host_.Sheets().CurrentPage();
  // The sheet takes the paper's size only while it is drawn. The guard must be made before the two
  // assignments, or it would keep the paper's size instead of the sheet's own.
  const sheets::SheetSizesKept kept(page);
  page.sheetWidth = state_.PaperWidth;
  page.sheetHeight = state_.PaperHeight;
  state_.Drawing = true;
  platform::Canvas& c = *canvas_;
  // The canvas is reused from one drawing to the next, so pen and brush are set again before the
  // background is filled. The fill also wipes the previous picture.
  c.pen.mode = platform::PenMode::Copy;
  c.brush.style = platform::BrushStyle::Solid;
  c.brush.color = platform::FromQColor(palette().color(QPalette::Button));
  c.FillRect(0, 0, Image1->Image().width(), Image1->Image().height());
  host_.DrawPreview(c, Image1->Image().width(), Image1->Image().height(), state_);
  state_.Drawing = false;
  Image1->update();
}

void TForm23::ShowPrintScale() { ShowBoxText(ComboBox2, sheets::PercentText(state_.PrintScale)); }
void TForm23::ShowZoom() { ShowBoxText(ComboBox3, sheets::PercentText(state_.Zoom)); }

void TForm23::ComboBox1Change(int index) {
  // The box is filled only on opening, so the index is checked against the host's present list. An
  // index of -1 is dropped as well.
  if (index < 0 || index >= static_cast<int>(host_.SheetNames().size())) return;
  host_.SetCurrentSheet(index);
  ShowSheet();
}

void TForm23::ComboBox2Change(int index) {
  sheets::ChoosePrintScale(state_, index);
  DrawPreview();
}

void TForm23::ComboBox3Change(int index) {
  if (sheets::ChoosePreviewZoom(state_, index)) DrawPreview();
}

// Asks for a scale that need not be in the list. Cancelling or a refused answer leaves without a
// redraw; an accepted one also repaints the host.
void TForm23::Button4Click() {
  SheetDialogHost& sheets = host_.Sheets();
  // The same separator writes the offered text and reads the answer, so an unchanged answer is
  // read back in the form it was written.
  const char sep = common::LocaleDecimalSeparator();
  std::string answer = sheets::PrintScaleText(state_.PrintScale, sep);
  if (!platform::InputQuery(host_.ScaleCaption(), host_.ScalePrompt(), answer)) return;
  if (!sheets::TypePrintScale(state_, answer, sep)) {
    // A number is refused for the scale it gives, which the sheet cannot be drawn at.
    platform::ShowMessage(sheets::PrintScaleAnswerIsNumber(answer, sep)
                              ? sheets.Message(DialogText::kBadPrintScale)
                              : sheets.Message(DialogText::kNotANumber) + " \"" + answer + "\"");
    return;
  }
  host_.Repaint();
  ShowPrintScale();
  DrawPreview();
}

void TForm23::SBUpClick() {
  sheets::PrintScaleUp(state_);
  ShowPrintScale();
  DrawPreview();
}

void TForm23::SBDownClick() {
  sheets::PrintScaleDown(state_);
  ShowPrintScale();
  DrawPreview();
}

void TForm23::SBMoveClick() {
  SBMove->setChecked(true);
  state_.MoveMode = true;
  Image1->setCursor(Qt::SizeAllCursor);
}

// The right button goes back to pan mode and starts no drag. The left one starts a press in either
// mode, and other buttons are ignored.
void TForm23::Image1MouseDown(Qt::MouseButton button, int x, int y) {
  if (button == Qt::RightButton) {
    PanMode();
    return;
  }
  if (button == Qt::LeftButton) sheets::PreviewPress(state_, x, y);
}

void TForm23::Image1MouseMove(int x, int y) {
  // Moves arrive without a pressed button too, so the picture is redrawn only when PreviewDrag
  // asks for it.
  if (sheets::PreviewDrag(state_, x, y, host_.RepaintAllowed())) DrawPreview();
}

void TForm23::Image1MouseUp() {
  if (sheets::PreviewRelease(state_)) DrawPreview();
}

void TForm23::FormClose() {
  open_ = false;
  // A window closed before the first tick would otherwise still be drawn after closing.
  V_Timer->stop();
  const int sheet = sheets::PreviewClose(state_);
  // Browsing in the preview changes the host's current sheet, so the one returned by PreviewClose
  // is set before the host repaints.
  host_.SetCurrentSheet(sheet);
  canvas_.reset();
  host_.Repaint();
}

}  // namespace sheetsui
