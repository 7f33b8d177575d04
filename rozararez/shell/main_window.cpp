/*
 * Joins the schematic editor to its window: it builds and lays out the drawing area, scroll bars
 * and sheet tabs, passes their signals on to the editor's functions and shows the editor's state
 * in them. The editor calls back through EditorHost, for instance when sheets change or an undo
 * step is due. The canvas lives only as long as the drawing area's current image, so drawing
 * checks for it first. While controls are being filled from the model, syncing_ keeps their
 * signals from being taken for user input.
 */
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/timers.h"

#include "rozararez/editor/view_commands.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "common/ui/cursor.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/sheet_view.h"
#include "platform/qt_helpers.h"

namespace rozararez {
// The editor's way back to the window. It holds only a reference, so it must not be used after the
// window is gone.
class TForm1::EditorHost : public TEditorHost {
 public:
  explicit EditorHost(TForm1& window) : window_(window) {}
  void SheetsChanged() override { window_.SyncSheetTabs(); }
  void ShowScrollBars() override { window_.ShowScrollBars(); }
  void SetCursor(TCursor c) override { window_.Image1->setCursor(commonui::QtCursor(c)); }
  void PushUndo() override {
    // The step is stored before the menu state is refreshed, so the menus are worked out from the
    // buffer that already holds it.
    PushDocumentUndo(window_.document_, window_);
    window_.UpdateMenuState();
  }
  bool AsLastStep() override {
    return CurrentUndoHolds(window_.document_.UndoBuffer, window_.document_.Model);
  }
  std::string Message(int n) override {
    return window_.program_ != nullptr ? window_.program_->Message(n) : std::string();
  }

 private:
  TForm1& window_;
};

// The order matters: ArrangeMainControls uses the widgets BuildControls makes, and StartingUp is
// cleared before the document is first shown. The timer ticks every 20 ms, about 50 times a second
// at most.
TForm1::TForm1(SchemDocument& document, QWidget* parent)
    : QMainWindow(parent), document_(document), editorHost_(std::make_unique<EditorHost>(*this)) {
  setObjectName("TForm1");
  MakeEditor();
  BuildControls();
  ArrangeMainControls();
  DrawTimer = new QTimer(this);
  DrawTimer->setInterval(20);
  connect(DrawTimer, &QTimer::timeout, this,
          platform::Guarded([this](auto&&...) { DrawTimerTimer(); }));
  DrawTimer->start();
  views_.Flags.StartingUp = false;
  DocumentReplaced();
}

// The views hold bare canvas pointers, so these are cleared before the window's members, the
// canvas among them, are destroyed.
TForm1::~TForm1() {
  views_.MainView.Canvas = nullptr;
  views_.PrintView.Canvas = nullptr;
}

// Made anew for each call, so that it carries the pointer editor held at that moment. The context
// mostly refers to the window's own state and should not be kept.
TEditorContext TForm1::EditorContext() {
  return TEditorContext{document_.Model, views_, editor_, document_.Options, *editorHost_,
                        pointerEditor_.get()};
}

void TForm1::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  Image1 = new platform::DrawingArea(central);
  Image1->setObjectName("Image1");
  // The canvas paints on the image about to be replaced. The pointer editor is told first, then
  // the view lets go of its pointer, and only then is the canvas destroyed; another order would
  // leave a pointer to a dead canvas.
  connect(Image1, &platform::DrawingArea::ImageAboutToChange, this, [this] {
    if (pointerEditor_ != nullptr) pointerEditor_->CanvasGone();
    views_.MainView.Canvas = nullptr;
    canvas_.reset();
  });
  connect(Image1, &platform::DrawingArea::Resized, this,
          platform::Guarded([this](int w, int h) { ImageResized(w, h); }));
  ScrollBar1 = new QScrollBar(Qt::Horizontal, central);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar2 = new QScrollBar(Qt::Vertical, central);
  ScrollBar2->setObjectName("ScrollBar2");
  connect(ScrollBar1, &QScrollBar::valueChanged, this,
          platform::Guarded([this](int pos) { ScrollBar1Change(pos); }));
  connect(ScrollBar2, &QScrollBar::valueChanged, this,
          platform::Guarded([this](int pos) { ScrollBar2Change(pos); }));
  TabSet1 = new QTabBar(central);
  TabSet1->setObjectName("TabSet1");
  TabSet1->setShape(QTabBar::RoundedSouth);
  TabSet1->setExpanding(false);
  TabSet1->setDrawBase(false);
  connect(TabSet1, &QTabBar::currentChanged, this,
          platform::Guarded([this](int index) { TabSet1Change(index); }));
}

// The image gets what the bars and tabs leave over. A central area of 800 x 600 with bars 16 thick
// and tabs 24 high gives an image of 784 x 560, the horizontal bar at y = 560 and the tabs at y =
// 576. The minimum of 10 keeps the image from vanishing in a tiny window.
void TForm1::ArrangeMainControls() {
  if (!centralWidget()) return;
  const QSize c = centralWidget()->size();
  const int sb = ScrollBar2->sizeHint().width();
  const int sh = ScrollBar1->sizeHint().height();
  const int th = TabSet1->sizeHint().height();
  const int w = std::max(10, c.width() - sb);
  const int h = std::max(10, c.height() - sh - th);
  Image1->setGeometry(0, 0, w, h);
  ScrollBar2->setGeometry(w, 0, sb, h);
  ScrollBar1->setGeometry(0, h, w, sh);
  TabSet1->setGeometry(0, h + sh, c.width(), th);
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ArrangeMainControls();
}

// Follows ImageAboutToChange: a new canvas is made on the new image, and the view's centre and
// size and the options' image size are set before the redraw uses them.
void TForm1::ImageResized(int width, int height) {
  canvas_ = std::make_unique<platform::QtCanvas>(Image1->Image());
  view::TSchematicView& v = views_.MainView;
  v.Canvas = canvas_.get();
  v.CentreX = width / 2;
  v.CentreY = height / 2;
  v.Width = width;
  v.Height = height;
  views_.Options.ImageWidth = width;
  views_.Options.ImageHeight = height;
  Redraw();
}

bool TForm1::OpenCommandLineFile(const std::filesystem::path& file, SchemDocumentUi& ui) {
  const bool opened = OpenDocument(document_, file, ui);
  if (opened) DocumentReplaced();
  return opened;
}

void TForm1::DocumentReplaced() {
  view::TSchematicView& v = views_.MainView;
  // A stored scale that is zero, negative, infinite or not a number would spoil the drawing, so
  // 2.0 is used instead.
  v.Scale = document_.ViewScale > 0.0 && std::isfinite(document_.ViewScale)
                ? document_.ViewScale
                : 2.0;
  v.OriginX = document_.ScrollX;
  v.OriginY = document_.ScrollY;
  // Tabs and scroll ranges are set after the origin, because SetScrollRanges takes the bar
  // positions from it.
  SyncSheetTabs();
  SetScrollRanges();
  if (program_ != nullptr && CBScale != nullptr) {
    // An opened file brings its label modes and its hiding of power and ground.
    LabelMenuToOptions(document_.Labels, document_.Options);
    SyncMenuChecks();
    SyncScaleControls();
    UpdateEditMenuState();
  }
  Redraw();
}

void TForm1::StoreMainView(double& scale, std::int32_t& scrollX, std::int32_t& scrollY) {
  const view::TSchematicView& v = views_.MainView;
  scale = v.Scale;
  // The origin is rounded to whole units with halves going to the even number: 2.5 is stored as 2
  // and 3.5 as 4. DocumentReplaced reads such values back into the view.
  scrollX = static_cast<std::int32_t>(common::RoundHalfEven(v.OriginX));
  scrollY = static_cast<std::int32_t>(common::RoundHalfEven(v.OriginY));
}

TView* TForm1::FrameView() {
  // The drawing area's canvas comes and goes with its size.
  return views_.MainView.Canvas != nullptr ? &views_.MainView : nullptr;
}

void TForm1::SyncSheetTabs() {
  // Removing and adding tabs makes the tab bar report a new current tab. Without the flag
  // TabSet1Change would interrupt the gesture under way and switch sheets in the middle of the
  // rebuild.
  syncing_ = true;
  const Schematic& m = document_.Model;
  while (TabSet1->count() > 0) TabSet1->removeTab(TabSet1->count() - 1);
  for (const std::string& name : m.SheetNames) TabSet1->addTab(platform::qt::AsWritten(name));
  if (m.CurSheet >= 0 && m.CurSheet < TabSet1->count()) TabSet1->setCurrentIndex(m.CurSheet);
  syncing_ = false;
  // The page window beside the editor shows the page now in place.
  if (sheets_) {
    sheets_->Host.PagesReplaced();
    sheets_->Windows.PageReplaced();
  }
}

void TForm1::SetScrollRanges() {
  const Schematic& m = document_.Model;
  double halfW = 450.0, halfH = 315.0;  // an A4 sheet until the document has a page
  if (m.CurSheet >= 0 && m.CurSheet < static_cast<int>(m.Pages.Pages.size())) {
    const sheets::TPageRec& p = m.Pages.Pages[static_cast<std::size_t>(m.CurSheet)];
    if (p.sheetWidth > 0.0 && std::isfinite(p.sheetWidth)) halfW = p.sheetWidth / 2.0;
    if (p.sheetHeight > 0.0 && std::isfinite(p.sheetHeight)) halfH = p.sheetHeight / 2.0;
  }
  auto set = [](TScrollBar& bar, double half, double scroll) {
    // One bar step is 10 drawing units. A half width of 450 gives a reach of 45, so the range is
    // -45 to 45; with the origin at 600 the position is 60 and the range widens to -45 to 60, so
    // the view does not jump back to the sheet.
    const int reach = std::clamp(common::RoundInt(half / 10.0), 10, 1000000);
    // Limited while still a double, since converting a value too large for int is undefined.
    const int pos = static_cast<int>(std::clamp(std::round(scroll / 10.0), -1e6, 1e6));
    bar.Min = std::min(-reach, pos);
    bar.Max = std::max(reach, pos);
    bar.Position = pos;
  };
  set(views_.ScrollBar1, halfW, views_.MainView.OriginX);
  set(views_.ScrollBar2, halfH, views_.MainView.OriginY);
  ShowScrollBars();
}

void TForm1::ShowScrollBars() {
  // setRange can move the value by itself and setValue reports it too; the flag stops these from
  // coming back as scrolling by the user.
  syncing_ = true;
  for (auto [widget, bar] : {std::pair{ScrollBar1, &views_.ScrollBar1},
                             std::pair{ScrollBar2, &views_.ScrollBar2}}) {
    widget->setRange(bar->Min, bar->Max);
    // A page is a tenth of the range, 9 for -45 to 45, and at least 1 so that paging moves a very
    // short bar.
    widget->setPageStep(std::max(1, (bar->Max - bar->Min) / 10));
    widget->setValue(bar->Position);
  }
  syncing_ = false;
}

void TForm1::Redraw() {
  // The request counts as done even without a canvas: ImageResized redraws everything once there
  // is a new one.
  views_.Flags.RedrawFlag = false;
  if (views_.MainView.Canvas == nullptr) return;
  view::ViewClear(views_.MainView);
  DrawSchematic();
}

// Draws over what is there without clearing, which is Redraw's part. The steps build on each
// other: schematic, typed text, the tools' overlays, and then the widget is asked to show the
// image.
void TForm1::DrawSchematic() {
  if (views_.MainView.Canvas == nullptr) return;
  SchematicSheetHost page(document_.Model, document_.Options.StampLineWidth,
                          document_.DocumentFile.string());
  DrawRozararez(document_.Model, views_, *pointerEditor_, document_.Options, paint_, &page);
  // Every repaint, the caret's own too, shows the text being typed, under the tools' inverted
  // overlays (drawn by Repainted); a window built without its program (its caret's phase) has
  // none.
  if (program_ != nullptr)
    DrawTypedText(views_, *pointerEditor_, program_->Flags.TextCaretVisible, document_.Options);
  pointerEditor_->Repainted();
  Image1->update();
}

void TForm1::DrawTimerTimer() { DrawTimerTick(views_, *pointerEditor_, *this); }

void TForm1::ScrollBar1Change(int position) {
  if (syncing_) return;
  TEditorContext ctx = EditorContext();
  // The qualified name reaches the editor's free function; the bare name would call this method
  // again.
  rozararez::ScrollBar1Change(ctx, position);
}

void TForm1::ScrollBar2Change(int position) {
  if (syncing_) return;
  TEditorContext ctx = EditorContext();
  rozararez::ScrollBar2Change(ctx, position);
}

void TForm1::TabSet1Change(int index) {
  // The tab bar reports -1 when its last tab goes, which is no sheet to change to.
  if (syncing_ || index < 0) return;
  // The gesture under way meets another sheet: a text typed is kept on its own sheet. A drag
  // given up puts the last step back, the tabs with it: the tab chosen is shown again.
  if (pointerEditor_->Interrupt(edit::TInterruption::OtherDocument) &&
      TabSet1->currentIndex() != index) {
    syncing_ = true;
    TabSet1->setCurrentIndex(index);
    syncing_ = false;
  }
  // The context is made after the interruption, so the switch starts from the state that left
  // behind. The scroll ranges follow because the new sheet may have another size.
  TEditorContext ctx = EditorContext();
  rozararez::TabSet1Change(ctx, index);
  SetScrollRanges();
}

void TForm1::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // A drag under way is given up when the window loses the focus: its release goes elsewhere.
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && pointerEditor_)
    platform::Guarded([this] {
      // Guarded only wraps the handler; the call at the end runs it at once. The image is shown
      // anew only when Interrupt reports true.
      if (pointerEditor_->Interrupt(edit::TInterruption::FocusLost)) Image1->update();
    })();
}

}  // namespace rozararez
