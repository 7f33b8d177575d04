#include "layout/shell/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/filebuffer.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "common/ui/commands.h"
#include "common/ui/language_applier.h"
#include "common/ui/tool_icons.h"
#include "layout/board/outline.h"
#include "layout/board/undo.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/main_window_commands.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/property_dialogs.h"
#include "layout/shell/sheet_host.h"
#include "layout/shell/texts.h"
#include "layout/view/grid.h"
#include "layout/view/zoom.h"
#include "platform/dialogs.h"
#include "platform/data_folder.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"
#include "platform/registry.h"

namespace layout {
namespace {

using platform::qt::Q;

constexpr double kScalePresets[8] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

// "a|b|c|d" filters of the program's own form into Qt's "a (b)" lines.
QString QtFilter(const std::string& filter) {
  const auto bar = filter.find('|');
  // Qt takes the patterns in brackets apart at blanks only: "*.tvq;" would match no board.
  return Q(bar == std::string::npos ? filter : filter.substr(0, bar)).replace(';', ' ').simplified();
}

// A stored dialog folder that is gone would be taken for a file name (Save would propose it):
// the dialog then starts where the system puts it.
QString DialogStartFolder(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? Q(folder) : QString();
}

}  // namespace

TForm1::TForm1(const std::filesystem::path& programFolder, platform::Registry& registry)
    : registry_(registry) {
  setObjectName("TForm1");
  LayoutProgram& p = program_;
  p.ProgramTitle = kProgramTitle;
  p.ProgramFolder = programFolder;
  // An installed copy that its users may not write keeps their run-time files in their own
  // folder; this copy's recovery file is claimed there at once.
  UseRunTimeFolder(p, platform::RunTimeFolder(programFolder));
  p.Model.ui = this;
  p.View.Controls = this;
  p.Settings.ProgramFolder = programFolder;
  p.Settings.RunTimeFolder = p.RunTimeFolder;
  settingsMessages_ = LoadSettings(p.Settings, registry_).messages;
  p.Side.page = PageFromSettings(p.Settings);
  p.View.GridStep = p.Settings.GridStep > 0 ? p.Settings.GridStep : p.View.GridStep;

  fileUi_.chooseOpenFile = [this](const std::string& filter) -> std::optional<std::filesystem::path> {
    const QString f = QFileDialog::getOpenFileName(
        this, QString(), DialogStartFolder(program_.Settings.OpenDir), QtFilter(filter));
    if (f.isEmpty()) return std::nullopt;
    program_.Settings.OpenDir = std::filesystem::path(f.toStdString()).parent_path().string();
    return std::filesystem::path(f.toStdString());
  };
  fileUi_.chooseSaveFile = [this](const std::string& filter, const std::filesystem::path& current)
      -> std::optional<std::filesystem::path> {
    QFileDialog dlg(this, QString(), DialogStartFolder(program_.Settings.SaveDir),
                    QtFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix("tvq");
    // The overwrite question is the program's own.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!current.empty()) dlg.selectFile(Q(current.string()));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    const std::filesystem::path f = dlg.selectedFiles().front().toStdString();
    program_.Settings.SaveDir = f.parent_path().string();
    return f;
  };
  fileUi_.documentChanged = [this] { DocumentChanged(); };

  setWindowTitle(kProgramName);
  // The editor holds the editing state the menus and panels read from the start.
  BuildEditor();
  BuildMenus();
  BuildToolBar();
  BuildPanels();
  BuildToolPanels();
  AddPanelButtons();
  commonui::SetToolIcons(this);

  DrawTimer = new QTimer(this);
  DrawTimer->setInterval(20);
  connect(DrawTimer, &QTimer::timeout, this, platform::Guarded([this](auto&&...) { DrawTimerTimer(); }));
  ConnectEditorInput();
  EditorFollowsCommandsOf(this);

  ArrangeMainControls();
  p.View.MainView.Scale = 2.0;
  std::error_code ec;
  std::filesystem::create_directories(programFolder / "Data", ec);  // failure ignored
  InitBoardOutline(p.Model.BoardOutline);
  ResetToEmptyBoard(p);
  p.SetBoardModified(false);
  UpdateRecentMenu();
  UpdateGridCaptions();
  SyncScaleControls();
  // The settings as read and the empty board.
  EditorSourcesChanged();
}

TForm1::~TForm1() {
  sheets_.reset();
  program_.Model.ui = nullptr;
  program_.View.Controls = nullptr;
}

QAction* TForm1::Action(const char* name) const { return findChild<QAction*>(name); }

void TForm1::BuildMenus() {
  commands_ = new commonui::TCommandSet(this, CommandTable());
  commands_->BuildMenuBar(menuBar(), MainMenuTree());
  // The menus go by their names as well as their items do (tests, the language texts).
  std::function<void(QMenu*)> name = [&name](QMenu* m) {
    for (QAction* a : m->actions())
      if (QMenu* sub = a->menu()) {
        sub->setObjectName(a->objectName());
        name(sub);
      }
  };
  for (QAction* a : menuBar()->actions())
    if (QMenu* m = a->menu()) {
      m->setObjectName(a->objectName());
      name(m);
    }
  // The recent files' items show once they name a file.
  for (int k = 1; k <= 5; ++k) commands_->Action("NR_" + std::to_string(k))->setVisible(false);
  ShowMarkFontName();
  UpdateColorMenuBitmaps();
}

void TForm1::BuildToolBar() {
  ControlBar1 = addToolBar("Controls");
  ControlBar1->setObjectName("ControlBar1");
  ControlBar1->setMovable(false);
  AddCommandButtons(*commands_, ControlBar1, FileButtons());
  CBScale = new QComboBox(ControlBar1);
  CBScale->setObjectName("CBScale");
  for (const char* t : kScaleTexts) CBScale->addItem(t);
  connect(CBScale, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int i) { CBScaleChange(i); }));
  ControlBar1->addWidget(CBScale);
  // The zoom area is a tool the editor arms and lets go of, as the panels' tools are.
  const commonui::TMenuNode zoom[] = {{"SBZoomArea"}, {"SBZoomUndo"}};
  AddCommandButtons(*commands_, ControlBar1, zoom);
  CBGrid = new QComboBox(ControlBar1);
  CBGrid->setObjectName("CBGrid");
  CBGrid->setMinimumContentsLength(9);
  connect(CBGrid, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int i) { CBGridChange(i); }));
  ControlBar1->addWidget(CBGrid);

  addToolBarBreak();
  QToolBar* libs = addToolBar("Libraries");
  libs->setObjectName("Libraries");
  libs->setMovable(false);
  // The library panel keeps the buttons, the pattern list and what they show; the window only
  // places them: the buttons in this tool bar, the list at the left of the board.
  LibraryPanel = new TLibraryPanelWidget(program_.Settings, program_.Lang, this);
  LibraryPanel->DrawGrid1->Mirror = &program_.View.Options.Mirror;
  LibraryPanel->hide();
  // The buttons sit in a row of their own so that the panel can show and hide them itself.
  auto* row = new QWidget(libs);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(LibraryPanel->SBLibLeft);
  for (QToolButton* b : LibraryPanel->L_Button) {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(b);
  }
  layout->addWidget(LibraryPanel->SBLibRight);
  libs->addWidget(row);
}

void TForm1::BuildPanels() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  DrawGrid1 = LibraryPanel->DrawGrid1;
  DrawGrid1->setParent(central);
  DrawGrid1->setObjectName("DrawGrid1");
  DrawGrid1->setFixedWidth(137);
  Image1 = new platform::DrawingArea(central);
  Image1->setObjectName("Image1");
  connect(Image1, &platform::DrawingArea::ImageAboutToChange, this, [this] {
    program_.View.MainView.Canvas = nullptr;
    if (editor_) editor_->CanvasChanged();
    canvas_.reset();
  });
  connect(Image1, &platform::DrawingArea::Resized, this,
          platform::Guarded([this](int w, int h) { ImageResized(w, h); }));
  ScrollBar1 = new QScrollBar(Qt::Horizontal, central);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar2 = new QScrollBar(Qt::Vertical, central);
  ScrollBar2->setObjectName("ScrollBar2");
  for (QScrollBar* b : {ScrollBar1, ScrollBar2}) {
    b->setRange(-100, 100);
    // A click into the trough is one step too, as on the classic scroll bar (a page step of 0
    // would make it do nothing).
    b->setPageStep(1);
    const int bar = b == ScrollBar1 ? 1 : 2;
    connect(b, &QScrollBar::valueChanged, this, platform::Guarded([this, bar](int pos) {
              ScrollBarChanged(program_.View, bar, pos, false);
            }));
  }
  statusBar()->setObjectName("StatusBar1");
  // Three panels; the first takes what the other two leave.
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QLabel(statusBar());
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    if (i == 0)
      statusBar()->addWidget(panel, 1);
    else {
      panel->setFixedWidth(100);
      statusBar()->addPermanentWidget(panel);
    }
  }
}

void TForm1::ArrangeMainControls() {
  if (!centralWidget()) return;
  const QSize c = centralWidget()->size();
  const int sb = ScrollBar2->sizeHint().width();
  const int sh = ScrollBar1->sizeHint().height();
  const int left = DrawGrid1->isVisible() || !isVisible() ? DrawGrid1->width() : 0;
  DrawGrid1->setGeometry(0, 0, DrawGrid1->width(), c.height());
  const int w = std::max(10, c.width() - left - sb);
  const int h = std::max(10, c.height() - sh);
  Image1->setGeometry(left, 0, w, h);
  ScrollBar1->setGeometry(left, h, w, sh);
  ScrollBar2->setGeometry(left + w, 0, sb, h);
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ArrangeMainControls();
}

void TForm1::ImageResized(int width, int height) {
  canvas_ = std::make_unique<platform::QtCanvas>(Image1->Image());
  TView& v = program_.View.MainView;
  const int ox = v.OriginX, oy = v.OriginY;
  const double scale = v.Scale;
  ViewCreate(v, canvas_.get(), width, height);
  v.OriginX = ox, v.OriginY = oy, v.Scale = scale;
  ResizeViewBitmap(program_.View, width, height);
  if (editor_) editor_->CanvasChanged();
}

void TForm1::DrawBoard() {
  TView& v = program_.View.MainView;
  if (!v.Canvas) return;
  TBoardPaintState state = MakePaintState(program_);
  TBoardPaintContext context;
  FillPaintContext(context);
  FillEditorPaintState(state, context);
  layout::DrawBoard(program_.Model, v, state, BoardPainters(program_.Model, state, context));
}

void TForm1::FillPaintContext(TBoardPaintContext& context) {
  ApplyObjectSwitches(program_, context.Components, context.Nets);
  if (program_.Settings.MarkLineWidth > 0.0)
    context.Components.MarkLineWidth = context.Nets.MarkLineWidth = program_.Settings.MarkLineWidth;
  context.TableLineWidth = program_.Settings.TableLineWidth;
  context.BoardGrid = &program_.View.BoardGrid;
  if (sheets_) context.Page = &sheets_->Host;
}

void TForm1::CreateSheetWindows() {
  LayoutProgram& p = program_;
  sheets_ = std::make_unique<LayoutSheets>(p.Side.page, p.Settings, p.Lang, p.ProgramFolder, this);
  // A change of the sheet is a step of the board's history: the board counts as modified at
  // once, and Undo takes the change back.
  sheets_->Host.OnModified = [this] {
    PushUndo(program_.Undo, program_.Model, MakeUndoContext(program_));
    UpdateRecentMenu();
  };
  sheets_->Host.OnRepaint = [this] {
    ClearView(program_.View);
    RedrawAll(program_.View, *this);
  };
  sheets_->Host.OnFieldDialogClosed = [this] { program_.View.Flags.RedrawNeeded = true; };
  sheets_->Host.OnFrameChecks = [this] {
    EditorSourcesChanged();
    program_.View.Flags.RedrawNeeded = true;
  };
  sheets_->Host.FileName = p.DocumentFile.string();
  // The editor's picture routines draw the page and title blocks through it.
  EditorSourcesChanged();
}

void TForm1::DocumentChanged() {
  ResetHoverState(editor_->State());
  // A board's file brings its layers and its marking options with it: the layer box and the
  // editor take them.
  FillLayerCombo();
  setWindowTitle(Q(BoardCaption(program_.DocumentFile)));
  if (sheets_) {
    sheets_->Host.FileName = program_.DocumentFile.string();
    // The page window beside the editor shows the page now in place.
    sheets_->Windows.PageReplaced();
  }
  UpdateRecentMenu();
  UpdateEditMenuState();
  SyncScrollBars(program_.View);
  ShowScrollBars();
  SyncScaleControls();
  ShowZoomUndo();
  program_.View.Flags.RedrawNeeded = true;
}

void TForm1::ConnectionCreated(int slot) {
  const auto& connections = program_.Model.BoardConnections;
  if (slot < 0 || static_cast<std::size_t>(slot) >= connections.size()) return;
  DrawNewConnection(program_.View.MainView, connections[static_cast<std::size_t>(slot)]);
}

void TForm1::UpdateRecentMenu() {
  for (int i = 0; i < 5; ++i) {
    const std::string& f = program_.Settings.RecentFiles[static_cast<std::size_t>(i)];
    if (f.empty()) continue;
    QAction* item = commands_->Action("NR_" + std::to_string(i + 1));
    item->setText(platform::qt::AsWritten(f));
    item->setVisible(true);
  }
  commands_->Update();
}

std::string TForm1::GridStepText(double step) const {
  const LayoutSettings& s = program_.Settings;
  const int decimals = s.UnitLabel == "in" ? 3 : 2;
  const double f = std::pow(10.0, decimals);
  return common::FormatReal(common::RoundHalfEvenReal(step / s.UnitFactor * f) / f,
                            common::LocaleDecimalSeparator()) +
         " " + s.UnitLabel;
}

int TForm1::GridStepItem() const {
  const LayoutSettings& s = program_.Settings;
  for (int i = 0; i < 8; ++i)
    if (std::abs(s.GridStandards[static_cast<std::size_t>(i)] - program_.View.GridStep) < 0.01)
      return i;
  return 8;
}

void TForm1::UpdateGridCaptions() {
  const LayoutSettings& s = program_.Settings;
  if (!gridComboBusy_) {
    CBGrid->clear();
    for (double g : s.GridStandards) CBGrid->addItem(Q(GridStepText(g)));
    CBGrid->setCurrentIndex(-1);
    CBGrid->setPlaceholderText(Q(GridStepText(program_.View.GridStep)));
  }
  for (std::size_t i = 0; i < kGridStepItems.size(); ++i)
    commands_->Action(kGridStepItems[i])->setText(Q(GridStepText(s.GridStandards[i])));
  if (const int item = GridStepItem(); item < 8) CBGrid->setCurrentIndex(item);
  commands_->Update();
}

void TForm1::ApplyUnitLabels() {
  UpdateGridCaptions();
  // Dialog windows write their unit labels as they are shown; the outline window and the page
  // window may be open while the unit changes.
  OutlineEditorUnitChanged(this);
  if (sheets_) sheets_->Windows.DisplayUnitChanged();
}

int TForm1::ScalePreset() const {
  const int pct = common::RoundInt(program_.View.MainView.Scale * 100);
  int preset = 8;
  for (int i = 0; i < 8; ++i)
    if (static_cast<int>(kScalePresets[i] * 100) == pct) preset = i;
  return preset;
}

void TForm1::SyncScaleControls() {
  const int preset = ScalePreset();
  CBScale->setCurrentIndex(preset < 8 ? preset : -1);
  CBScale->setPlaceholderText(
      QString("%1%").arg(common::RoundInt(program_.View.MainView.Scale * 100)));
  commands_->Update();
}

void TForm1::ShowScrollBars() {
  const QSignalBlocker b1(ScrollBar1), b2(ScrollBar2);
  const TMainViewState& s = program_.View;
  ScrollBar1->setRange(s.ScrollBar1.Min, s.ScrollBar1.Max);
  ScrollBar1->setValue(s.ScrollBar1.Position);
  ScrollBar2->setRange(s.ScrollBar2.Min, s.ScrollBar2.Max);
  ScrollBar2->setValue(s.ScrollBar2.Position);
}

void TForm1::ShowZoomUndo() { commands_->Update(); }

void TForm1::CBGridChange(int index) {
  // With no item chosen there is no standard step to take.
  if (index < 0 || index >= kGridStandardCount) return;
  gridComboBusy_ = true;
  program_.View.GridStep = program_.Settings.GridStandards[static_cast<std::size_t>(index)];
  program_.Settings.GridStep = program_.View.GridStep;
  program_.View.BoardGrid.Step = program_.View.GridStep;
  UpdateGridCaptions();
  program_.View.Flags.RedrawNeeded = true;
  gridComboBusy_ = false;
}

void TForm1::CBScaleChange(int index) {
  PushZoomHistory(program_.View);
  ClearView(program_.View);
  if (index >= 0 && index < 8) program_.View.MainView.Scale = kScalePresets[index];
  program_.View.Flags.RedrawNeeded = true;
  RedrawAll(program_.View, *this);
  SyncScaleControls();
}

bool TForm1::ApplySettings(const std::optional<std::filesystem::path>& commandLineFile) {
  LayoutProgram& p = program_;
  if (p.Settings.N_Grid) {
    // Before the image has a size there is nothing to draw the dots on yet.
    if (p.View.MainView.Canvas)
      GridCreate(p.View.BoardGrid, p.View.MainView, p.View.GridStep);
    else
      p.View.BoardGrid = {true, p.View.GridStep, {}};
  }
  ApplyPanelChecks();

  LibraryPanel->StartUp();
  ArrangeMainControls();

  std::error_code ec;
  bool loaded = false;
  bool schematic = false;
  if (commandLineFile && std::filesystem::exists(*commandLineFile, ec))
    loaded = LoadBoardFile(p, *commandLineFile, &schematic);
  // Only a converted schematic, told by what the file holds whatever its name, is unsaved work;
  // a board under another extension is read but is no change, and must not write a recovery
  // file over an earlier run's at closing.
  const bool keepModified = loaded && schematic;
  // A board that loaded has started the undo ring with itself already: a second start would
  // copy the whole board once more before the window shows it.
  if (!loaded) RestartUndo(p);
  p.SetBoardModified(keepModified);
  DocumentChanged();
  return loaded;
}

void TForm1::FinishStartup() {
  program_.StartingUp = false;
  program_.View.Flags.StartingUp = false;
  program_.View.Flags.RedrawNeeded = true;
  ApplyUnitLabels();
  DrawTimer->start();
}

void TForm1::ResetAfterException() {
  // The failed handler may have left the nets out of step with the traces.
  TConnectivityContext ctx = MakeConnectivityContext(program_);
  RebuildConnectivity(program_.Model, ctx);
  program_.View.Flags.RedrawNeeded = true;
}

void TForm1::N_NewClick() {
  OtherDocument();
  NewBoard(program_, fileUi_);
  ClearView(program_.View);
  DocumentChanged();
}

void TForm1::N_OpenClick() {
  OtherDocument();
  OpenBoardCommand(program_, fileUi_);
}
void TForm1::N_SaveClick() { SaveBoardCommand(program_, fileUi_); }
void TForm1::N_SaveAsClick() { SaveBoardAsCommand(program_, fileUi_); }
void TForm1::NR_Click(int k) {
  OtherDocument();
  OpenRecentCommand(program_, fileUi_, k);
}

// Another board: the gesture under way meets it before the save question, so that a text being
// typed is in what may be saved.
void TForm1::OtherDocument() {
  if (editor_) editor_->Interrupt(edit::TInterruption::OtherDocument);
}

void TForm1::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // A drag under way is given up when the window loses the focus: its release goes elsewhere.
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && editor_)
    platform::Guarded([this] {
      if (editor_->Interrupt(edit::TInterruption::FocusLost)) Image1->update();
    })();
}

void TForm1::N_ExitClick() {
  if (!ConfirmExit(program_, fileUi_)) return;
  close();
}

void TForm1::SaveWindowSettings() {
  LayoutSettings& s = program_.Settings;
  s.GridStep = program_.View.GridStep;
  const auto& layers = program_.Model.BoardLayers;
  if (layers.size() >= 2) KeepLayerColours(program_);
  PageToSettings(program_.Side.page, s);
  // The settings of this run go with the window: a file that would not take them is said once.
  if (!SaveSettings(s, registry_, static_cast<int>(layers.size())))
    platform::ShowMessage(WriteFailureText(program_.Lang, registry_.File(), registry_.WriteFailure()));
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (!closing_) {
    closing_ = true;
    const bool ticking = DrawTimer->isActive();
    DrawTimer->stop();
    if (!CloseProgram(program_, fileUi_, [this] { SaveWindowSettings(); })) {
      // The board stays modified and on screen.
      closing_ = false;
      if (ticking) DrawTimer->start();
      e->ignore();
      return;
    }
  }
  e->accept();
}

void TForm1::ShowSettingsMessages() {
  for (const int message : std::exchange(settingsMessages_, {}))
    platform::ShowMessage(program_.Message(message));
}

std::optional<std::string> TForm1::EndSession(bool ending) {
  if (closing_) return std::nullopt;
  if (ending) {
    closing_ = true;
    DrawTimer->stop();
  }
  return EndProgramSession(program_, [this] { SaveWindowSettings(); });
}

}  // namespace layout
