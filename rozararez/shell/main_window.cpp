#include "rozararez/shell/main_window.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>

#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"

namespace rozararez {

TForm1::TForm1(SchemDocument& document, QWidget* parent)
    : QMainWindow(parent), document_(document) {
  setObjectName("TForm1");
  view_.Options = &viewOptions_;
  view_.Scale = document_.ViewScale;
  BuildControls();
  ArrangeMainControls();
  SyncSheetTabs();
}

TForm1::~TForm1() { view_.Canvas = nullptr; }

void TForm1::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  Image1 = new platform::DrawingArea(central);
  Image1->setObjectName("Image1");
  connect(Image1, &platform::DrawingArea::ImageAboutToChange, this, [this] {
    view_.Canvas = nullptr;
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
  connect(TabSet1, &QTabBar::currentChanged, this,
          platform::Guarded([this](int index) { TabSet1Change(index); }));
}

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

void TForm1::ImageResized(int width, int height) {
  canvas_ = std::make_unique<platform::QtCanvas>(Image1->Image());
  view_.Canvas = canvas_.get();
  view_.CentreX = width / 2;
  view_.CentreY = height / 2;
  view_.Width = width;
  view_.Height = height;
  viewOptions_.ImageWidth = width;
  viewOptions_.ImageHeight = height;
  Redraw();
}

bool TForm1::OpenCommandLineFile(const std::filesystem::path& file, SchemDocumentUi& ui) {
  const bool opened = OpenDocument(document_, file, ui);
  if (opened) DocumentReplaced();
  return opened;
}

void TForm1::DocumentReplaced() {
  view_.Scale = document_.ViewScale;
  SyncSheetTabs();
  ShowScrollBars();
  Redraw();
}

void TForm1::SyncSheetTabs() {
  syncing_ = true;
  const Schematic& m = document_.Model;
  while (TabSet1->count() > 0) TabSet1->removeTab(TabSet1->count() - 1);
  for (const std::string& name : m.SheetNames) TabSet1->addTab(QString::fromStdString(name));
  if (m.CurSheet >= 0 && m.CurSheet < TabSet1->count()) TabSet1->setCurrentIndex(m.CurSheet);
  syncing_ = false;
}

void TForm1::ShowScrollBars() {}

void TForm1::Redraw() {
  if (view_.Canvas == nullptr) return;
  view::ViewClear(view_);
  Image1->update();
}

void TForm1::ScrollBar1Change(int) {
  if (syncing_) return;
  Redraw();
}

void TForm1::ScrollBar2Change(int) {
  if (syncing_) return;
  Redraw();
}

void TForm1::TabSet1Change(int index) {
  if (syncing_) return;
  if (index >= 0) document_.Model.CurSheet = index;
  Redraw();
}

}  // namespace rozararez
