#include "common/libedit/ui/editor_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <exception>

#include "common/color.h"
#include "common/libedit/ui/file_commands.h"
#include "common/libedit/ui/pointer.h"
#include "common/ui/help_window.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/wheel.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"

namespace libedit {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

QAction* Item(QMenu* menu, const char* name, const QString& text, bool checkable = false) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  a->setCheckable(checkable);
  return a;
}

QString PresetText(double scale) { return Q(ScalePercentText(scale)); }

// "text (*.eli)|*.eli" as Qt's file dialogs write a filter.
QString QtFilter(const std::string& filter) {
  const auto bar = filter.find('|');
  return Q(bar == std::string::npos ? filter : filter.substr(0, bar));
}

}  // namespace

TEditorFrame::TEditorFrame(QMainWindow* window, TEditorViewState& view,
                           TEditorFrameBinding binding, platform::ProcessStarter& starter)
    : QObject(window), window_(window), view_(view), b_(std::move(binding)), starter_(starter) {
  view_.Controls = this;
  Form38 = std::make_unique<commonui::TForm38>(window);
  Form38->setObjectName("TForm38");
  Form43 = std::make_unique<commonui::TForm43>(*b_.gridStandards, window);
  Form43->setObjectName("TForm43");
  Form43->UpdateGridCaptions = [this] { UpdateGridCaptions(); };
  Form12 = std::make_unique<commonui::TForm29>(b_.programName);
  DrawTimer = new QTimer(this);
  DrawTimer->setInterval(20);
  connect(DrawTimer, &QTimer::timeout, this, platform::Guarded([this](auto&&...) { DrawTimerTimer(); }));
}

TEditorFrame::~TEditorFrame() { view_.Controls = nullptr; }

void TEditorFrame::BuildViewMenus(QMenu* viewMenu) {
  const TEditorFrameNames& n = b_.names;
  QMenu* scale = viewMenu->addMenu(QString::fromUtf8("Масштаб"));
  scale->menuAction()->setObjectName(n.scaleMenu);
  for (int i = 0; i < 8; ++i) {
    N_Zoom[static_cast<std::size_t>(i)] =
        Item(scale, n.zoom[static_cast<std::size_t>(i)], PresetText(kZoomPresets[static_cast<std::size_t>(i)]), true);
    connect(N_Zoom[static_cast<std::size_t>(i)], &QAction::triggered, this,
            platform::Guarded([this, i](auto&&...) { ZoomPreset(i); }));
  }
  N_SOther = Item(scale, n.scaleOther, QString::fromUtf8("Другой..."), true);
  connect(N_SOther, &QAction::triggered, this, platform::Guarded([this](auto&&...) { N_SOtherClick(); }));

  QMenu* units = viewMenu->addMenu(QString::fromUtf8("Единицы измерения"));
  units->menuAction()->setObjectName(n.unitsMenu);
  NM_inch = Item(units, "NM_inch", "inch", true);
  NM_mil = Item(units, "NM_mil", "mil", true);
  NM_mm = Item(units, "NM_mm", "mm", true);
  connect(NM_mm, &QAction::triggered, this, platform::Guarded([this](auto&&...) { UnitClick(0); }));
  connect(NM_mil, &QAction::triggered, this, platform::Guarded([this](auto&&...) { UnitClick(1); }));
  connect(NM_inch, &QAction::triggered, this, platform::Guarded([this](auto&&...) { UnitClick(2); }));

  viewMenu->addSeparator();
  N_Coord = Item(viewMenu, n.axes, QString::fromUtf8("Начало координат"), true);
  N_Coord->setShortcut(QKeySequence(Qt::Key_F1));
  connect(N_Coord, &QAction::triggered, this, platform::Guarded([this](auto&&...) { N_CoordClick(); }));
  N_CLColor = Item(viewMenu, n.axesColour, QString::fromUtf8("Цвет осей координат..."));
  connect(N_CLColor, &QAction::triggered, this, platform::Guarded([this](auto&&...) { N_CLColorClick(); }));

  viewMenu->addSeparator();
  N_Grid = Item(viewMenu, n.grid, QString::fromUtf8("Сетка"), true);
  N_Grid->setShortcut(QKeySequence(Qt::Key_F11));
  connect(N_Grid, &QAction::triggered, this, platform::Guarded([this](auto&&...) { N_GridClick(); }));
  QMenu* steps = viewMenu->addMenu(QString::fromUtf8("Шаг сетки"));
  steps->menuAction()->setObjectName(n.stepsMenu);
  for (int i = 0; i < 8; ++i) {
    const std::string name = "NG_" + std::to_string(i + 1);
    NG[static_cast<std::size_t>(i)] = Item(steps, name.c_str(), QString(), true);
    connect(NG[static_cast<std::size_t>(i)], &QAction::triggered, this,
            platform::Guarded([this, i](auto&&...) { GridStandardClick(i); }));
  }
  N_Other = Item(steps, n.stepOther, QString::fromUtf8("Другой..."), true);
  connect(N_Other, &QAction::triggered, this, platform::Guarded([this](auto&&...) { N_OtherClick(); }));
  steps->addSeparator();
  QAction* n36 = Item(steps, n.standards, QString::fromUtf8("Изменение стандартных..."));
  connect(n36, &QAction::triggered, this, platform::Guarded([this](auto&&...) { N36Click(); }));
  QMenu* align = viewMenu->addMenu(QString::fromUtf8("Выравнивание"));
  align->menuAction()->setObjectName(n.alignMenu);
  N_GSovm = Item(align, n.alignSnap, QString::fromUtf8("Совмещение"), true);
  N_GCenter = Item(align, n.alignCentre, QString::fromUtf8("Центрирование"), true);
  connect(N_GSovm, &QAction::triggered, this, platform::Guarded([this](auto&&...) { AlignClick(false); }));
  connect(N_GCenter, &QAction::triggered, this, platform::Guarded([this](auto&&...) { AlignClick(true); }));

  N_Grid->setChecked(*b_.gridOn);
  N_GSovm->setChecked(*b_.alignSnap);
  N_GCenter->setChecked(*b_.alignCentre);
  N_Coord->setChecked(*b_.axesOn);
  SyncUnitChecks();
}

void TEditorFrame::BuildHelpMenu(QMenu* help) {
  QAction* h = Item(help, b_.names.help, QString::fromUtf8("Справка"));
  connect(h, &QAction::triggered, this, platform::Guarded([this](auto&&...) { N_HelpClick(); }));
  QAction* maker = Item(help, "N_WebMaker", QString());
  connect(maker, &QAction::triggered, this,
          platform::Guarded([this](auto&&...) { WebPageClick(kMakerHomePage); }));
  QAction* product = Item(help, "N_WebProduct", QString());
  connect(product, &QAction::triggered, this,
          platform::Guarded([this](auto&&...) { WebPageClick(kProductPage); }));
  help->addSeparator();
  QAction* about = Item(help, b_.names.about, QString::fromUtf8("О программе..."));
  connect(about, &QAction::triggered, this, platform::Guarded([this](auto&&...) { N_AboutClick(); }));
}

void TEditorFrame::AddViewControls(QToolBar* bar) {
  CScale = new QComboBox(bar);
  CScale->setObjectName("CScale");
  // Typing changes nothing: the scale comes from an item only.
  CScale->setEditable(false);
  for (double s : kZoomPresets) CScale->addItem(PresetText(s));
  // Wide enough for every scale the view takes ("100000%" at most), not only for the presets.
  CScale->setMinimumContentsLength(8);
  connect(CScale, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int) { CScaleChange(); }));
  bar->addWidget(CScale);
  SBZoomUndo = new QToolButton(bar);
  SBZoomUndo->setObjectName("SBZoomUndo");
  SBZoomUndo->setText(QString::fromUtf8("⤺"));
  SBZoomUndo->setToolTip(QString::fromUtf8("Предыдущий масштаб и позиция"));
  SBZoomUndo->setEnabled(false);
  connect(SBZoomUndo, &QToolButton::clicked, this, platform::Guarded([this](auto&&...) { SBZoomUndoClick(); }));
  bar->addWidget(SBZoomUndo);
  CBGrid = new QComboBox(bar);
  CBGrid->setObjectName("CBGrid");
  CBGrid->setEditable(false);
  CBGrid->setMinimumContentsLength(10);
  connect(CBGrid, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int) { CBGridChange(); }));
  bar->addWidget(CBGrid);
}

void TEditorFrame::BuildScrollBars(QWidget* parent) {
  ScrollBar1 = new QScrollBar(Qt::Horizontal, parent);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar2 = new QScrollBar(Qt::Vertical, parent);
  ScrollBar2->setObjectName("ScrollBar2");
  for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
    bar->setRange(-100, 100);
    bar->setPageStep(1);
    const int which = bar == ScrollBar1 ? 1 : 2;
    connect(bar, &QScrollBar::valueChanged, this, platform::Guarded([this, which](int pos) {
              ScrollBarChanged(view_, which, pos);
            }));
  }
}

void TEditorFrame::ConnectWheel(platform::DrawingArea* area) {
  commonui::ConnectWheel(area, ScrollBar1, ScrollBar2, [this](int notches, int x, int y) {
    const TDPoint at = ImageToWorld(view_, x, y);
    ZoomAtPoint(view_, notches, at.x, at.y);
    if (b_.repaintNow) b_.repaintNow();
  });
}

void TEditorFrame::BuildStatusBar() {
  QStatusBar* bar = window_->statusBar();
  bar->setObjectName("StatusBar1");
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    if (i == 0) {
      bar->addWidget(panel, 1);
    } else {
      panel->setFixedWidth(i == 1 ? 100 : 80);
      bar->addPermanentWidget(panel);
    }
    StatusPanels[i] = panel;
  }
}

void TEditorFrame::Start() { DrawTimer->start(); }
void TEditorFrame::Stop() { DrawTimer->stop(); }

void TEditorFrame::SyncScaleControls() {
  const int preset = ScalePresetIndex(view_.View.Scale);
  for (std::size_t i = 0; i < N_Zoom.size(); ++i)
    if (N_Zoom[i]) N_Zoom[i]->setChecked(static_cast<int>(i) == preset);
  if (N_SOther) N_SOther->setChecked(preset < 0);
  if (CScale) {
    const QSignalBlocker block(CScale);
    CScale->setCurrentIndex(preset);
    if (preset < 0) CScale->setPlaceholderText(PresetText(view_.View.Scale));
  }
}

void TEditorFrame::ShowScrollBars() {
  for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
    if (!bar) continue;
    const view::TScrollBar& s = bar == ScrollBar1 ? view_.ScrollBar1 : view_.ScrollBar2;
    const QSignalBlocker block(bar);
    bar->setRange(s.Min, s.Max);
    bar->setValue(s.Position);
  }
}

void TEditorFrame::ShowZoomUndo() {
  if (SBZoomUndo) SBZoomUndo->setEnabled(view_.ZoomUndoEnabled);
}

void TEditorFrame::UpdateGridCaptions() {
  const char sep = common::LocaleDecimalSeparator();
  auto text = [&](double v) {
    return Q(GridStepText(v, *b_.unitFactor, *b_.unitLabel, sep));
  };
  if (N_CLColor) {
    QPixmap square(13, 13);
    square.fill(platform::ToQColor(*b_.axesColor));
    N_CLColor->setIcon(QIcon(square));
  }
  if (CBGrid && !gridComboUpdating_) {
    const QSignalBlocker block(CBGrid);
    CBGrid->clear();
    for (double s : *b_.gridStandards) CBGrid->addItem(text(s));
    const int checked = CheckedGridStandard(*b_.gridStandards, *b_.gridStep);
    CBGrid->setCurrentIndex(checked);
    if (checked < 0) CBGrid->setPlaceholderText(text(*b_.gridStep));
  }
  const int checked = CheckedGridStandard(*b_.gridStandards, *b_.gridStep);
  for (std::size_t i = 0; i < NG.size(); ++i) {
    if (!NG[i]) continue;
    NG[i]->setText(text((*b_.gridStandards)[i]));
    NG[i]->setChecked(static_cast<int>(i) == checked);
  }
  if (N_Other) N_Other->setChecked(checked < 0);
}

void TEditorFrame::ApplyUnitLabels() {
  UpdateGridCaptions();
  const QString label = Q(*b_.unitLabel);
  Form38->SetUnit(*b_.unitFactor, label);
  Form43->SetUnit(*b_.unitFactor, label);
  if (b_.unitLabelsChanged) b_.unitLabelsChanged();
}

void TEditorFrame::DrawTimerTimer() {
  view_.RepaintGate = true;
  if (!view_.RedrawNeeded) return;
  if (imageReady && !imageReady()) return;  // stays due until the drawing area has its image
  view_.RedrawNeeded = false;
  if (b_.timedRepaint) b_.timedRepaint();
}

void TEditorFrame::SetEditorHint(QWidget* control, const std::string& text) {
  if (text == lastHint_) return;
  if (control) control->setToolTip(QString());
  QToolTip::hideText();
  if (control) control->setToolTip(Q(text));
  lastHint_ = text;
  if (StatusPanels[0]) StatusPanels[0]->setText(Q("     " + text));
}

void TEditorFrame::ClearStatus() {
  lastHint_.clear();
  for (QLabel* panel : StatusPanels)
    if (panel) panel->clear();
}

void TEditorFrame::SetStatusXY(const QString& x, const QString& y) {
  if (StatusPanels[1]) StatusPanels[1]->setText(x);
  if (StatusPanels[2]) StatusPanels[2]->setText(y);
}

std::optional<std::filesystem::path> TEditorFrame::ChooseOpenFile(const std::string& filter,
                                                                  std::string& folder) {
  const QString f = QFileDialog::getOpenFileName(platform::DialogParent(window_), QString(), Q(folder), QtFilter(filter));
  if (f.isEmpty()) return std::nullopt;
  const std::filesystem::path path = f.toStdString();
  folder = path.parent_path().string();
  return path;
}

std::optional<std::filesystem::path> TEditorFrame::ChooseSaveFile(
    const std::string& filter, const std::filesystem::path& current, const char* suffix,
    std::string& folder) {
  QFileDialog dlg(platform::DialogParent(window_), QString(), Q(folder), QtFilter(filter));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(suffix);
  dlg.setOption(QFileDialog::DontConfirmOverwrite);
  if (!current.empty()) dlg.selectFile(Q(current.string()));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  const std::filesystem::path path = dlg.selectedFiles().front().toStdString();
  folder = path.parent_path().string();
  return path;
}

void TEditorFrame::ZoomPreset(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kZoomPresets.size()) return;
  ZoomToScale(view_, kZoomPresets[static_cast<std::size_t>(index)]);
  if (b_.repaintNow) b_.repaintNow();
}

void TEditorFrame::CScaleChange() {
  const int index = CScale ? CScale->currentIndex() : -1;
  if (index >= 0) {
    ZoomPreset(index);
    return;
  }
  PushZoomHistory(view_);
  SyncScaleControls();
  if (b_.repaintNow) b_.repaintNow();
}

void TEditorFrame::N_SOtherClick() {
  const std::string answer =
      platform::InputBox(b_.message(b_.msgScaleCaption), b_.message(b_.msgScalePrompt),
                         ScalePercentText(view_.View.Scale));
  const char sep = common::LocaleDecimalSeparator();
  if (!ZoomToTypedPercent(view_, answer, sep)) {
    // The conversion's own message, as every number box gives it.
    std::string_view number = answer;
    if (!number.empty() && number.back() == '%') number.remove_suffix(1);
    try {
      common::ParseReal(number, sep);
    } catch (const std::exception& e) {
      platform::ShowMessage(e.what());
    }
  }
  SyncScaleControls();
  if (b_.repaintNow) b_.repaintNow();
}

void TEditorFrame::SBZoomUndoClick() { PopZoomHistory(view_); }

void TEditorFrame::N_GridClick() {
  *b_.gridOn = !*b_.gridOn;
  if (N_Grid) N_Grid->setChecked(*b_.gridOn);
  view_.RedrawNeeded = true;
}

void TEditorFrame::GridStandardClick(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= b_.gridStandards->size()) return;
  *b_.gridStep = (*b_.gridStandards)[static_cast<std::size_t>(index)];
  view_.RedrawNeeded = true;
  UpdateGridCaptions();
}

void TEditorFrame::CBGridChange() {
  const int index = CBGrid ? CBGrid->currentIndex() : -1;
  if (index < 0 || static_cast<std::size_t>(index) >= b_.gridStandards->size()) return;
  gridComboUpdating_ = true;
  *b_.gridStep = (*b_.gridStandards)[static_cast<std::size_t>(index)];
  UpdateGridCaptions();
  gridComboUpdating_ = false;
  view_.RedrawNeeded = true;
}

void TEditorFrame::N_OtherClick() {
  *b_.gridStep = Form38->InputLength(Q(b_.message(b_.msgGridCaption)),
                                     Q(b_.message(b_.msgGridPrompt)), *b_.gridStep);
  if (b_.repaintNow) b_.repaintNow();
  UpdateGridCaptions();
}

void TEditorFrame::N36Click() {
  Form43->exec();
  UpdateGridCaptions();
}

void TEditorFrame::AlignClick(bool centre) {
  *b_.alignCentre = centre;
  *b_.alignSnap = !centre;
  if (N_GSovm) N_GSovm->setChecked(!centre);
  if (N_GCenter) N_GCenter->setChecked(centre);
  if (b_.repaintNow) b_.repaintNow();
}

void TEditorFrame::N_CoordClick() {
  *b_.axesOn = !*b_.axesOn;
  if (N_Coord) N_Coord->setChecked(*b_.axesOn);
  view_.RedrawNeeded = true;
}

void TEditorFrame::N_CLColorClick() {
  const common::TColor c = *b_.axesColor;
  const QColor chosen = QColorDialog::getColor(
      platform::ToQColor(c), platform::DialogParent(window_));
  if (!chosen.isValid()) return;
  *b_.axesColor = platform::FromQColor(chosen);
  UpdateGridCaptions();
  view_.RedrawNeeded = true;
}

void TEditorFrame::UnitClick(int unit) {
  *b_.unitMm = unit == 0;
  *b_.unitMil = unit == 1;
  *b_.unitInch = unit == 2;
  if (b_.takeUnitFromChecks) b_.takeUnitFromChecks();
  SyncUnitChecks();
  ApplyUnitLabels();
}

void TEditorFrame::SyncUnitChecks() {
  if (NM_mm) NM_mm->setChecked(*b_.unitMm);
  if (NM_mil) NM_mil->setChecked(*b_.unitMil);
  if (NM_inch) NM_inch->setChecked(*b_.unitInch);
}

void TEditorFrame::N_HelpClick() {
  // Without a viewer on the desktop the page shows in the program's own window.
  if (const auto failure = commonui::ShowHelpInOwnWindow(OpenHelpFile(starter_, b_.helpFile),
                                                         b_.helpFile, window_, b_.helpTexts))
    platform::ShowMessage(*failure);
}

void TEditorFrame::WebPageClick(const std::string& url) {
  if (const auto failure = OpenWebPage(starter_, url)) platform::ShowMessage(*failure);
}

void TEditorFrame::N_AboutClick() {
  Form12->show();
  Form12->raise();
}

}  // namespace libedit
