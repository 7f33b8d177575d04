/*
 * Connects a library editor window's view controls (command rows, scale and grid combos, scroll
 * bars, status bar) to the view state and to the program's settings, which are reached through the
 * pointers in b_. A handler writes the setting first and then refreshes what shows it:
 * UpdateCommands for marks and enabled states, UpdateGridCaptions and SyncScaleControls for texts
 * and combos. Repaints go two ways: b_.repaintNow draws at once, while view_.RedrawNeeded waits
 * for the timer that Start sets going. Code that writes back into a combo or scroll bar blocks its
 * signals, so that a refresh is not taken for the user's act. The command set must be in place
 * before AddViewControls runs, and the scroll bars before ConnectWheel.
 */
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
#include "common/ui/commands.h"
#include "common/ui/key_filter.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/wheel.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"

namespace libedit {
namespace {

// The bytes are read as UTF-8 up to the first zero byte.
QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

QString PresetText(double scale) { return Q(ScalePercentText(scale)); }

// "text (*.eli)|*.eli" as Qt's file dialogs write a filter.
QString QtFilter(const std::string& filter) {
  // The text before the first bar is kept: "text (*.eli)|*.eli" gives "text (*.eli)", and a filter
  // without a bar passes whole. Further pairs after the first would be dropped.
  const auto bar = filter.find('|');
  return Q(bar == std::string::npos ? filter : filter.substr(0, bar));
}

}  // namespace

// The binding is moved into b_, so the body reads b_ and not the emptied parameter. What the
// binding points at must outlive the frame, since handlers read and write through it long after
// construction.
TEditorFrame::TEditorFrame(QMainWindow* window, TEditorViewState& view,
                           TEditorFrameBinding binding, platform::ProcessStarter& starter)
    : QObject(window), window_(window), view_(view), b_(std::move(binding)), starter_(starter) {
  // The view state reaches the frame through this pointer until the destructor clears it, so the
  // view state has to outlive the frame.
  view_.Controls = this;
  Form38 = std::make_unique<commonui::TForm38>(window);
  Form38->setObjectName("TForm38");
  Form43 = std::make_unique<commonui::TForm43>(*b_.gridStandards, window);
  Form43->setObjectName("TForm43");
  Form43->UpdateGridCaptions = [this] { UpdateGridCaptions(); };
  Form12 = std::make_unique<commonui::TForm29>(b_.programName);
  DrawTimer = new QTimer(this);
  // At most about 50 timed repaints a second; the timer stands still until Start.
  DrawTimer->setInterval(20);
  connect(DrawTimer, &QTimer::timeout, this, platform::Guarded([this](auto&&...) { DrawTimerTimer(); }));
}

// Without this the view state would keep pointing at a destroyed frame.
TEditorFrame::~TEditorFrame() { view_.Controls = nullptr; }

namespace {

// These ids pair by index with the grid standards: Commands makes their rows, ViewMenuTree places
// them and UpdateGridCaptions renames them. The standards must therefore hold at least eight
// values.
constexpr const char* kGridStepIds[8] = {"NG_1", "NG_2", "NG_3", "NG_4",
                                         "NG_5", "NG_6", "NG_7", "NG_8"};

}  // namespace

// The row carries a question rather than a stored mark, so the mark follows the setting even when
// something other than this command changed it.
commonui::TCommand CheckCommand(const char* id, std::function<void()> run,
                                std::function<bool()> checked, const char* key, const char* text) {
  return {.id = id, .text = text, .key = key, .flags = commonui::kCmdCheck, .run = std::move(run),
          .checked = std::move(checked)};
}

// The order of the rows sets no menu order; ViewMenuTree and HelpMenuTree pick rows by id. The
// rows with an id alone are the headings of submenus. The callbacks hold `this`, so the rows must
// not be run after the frame is gone.
std::vector<commonui::TCommand> TEditorFrame::Commands() {
  using commonui::kCmdCheck;
  const TEditorFrameNames& n = b_.names;
  // Both helpers read the present value at each call and give a negative index when no standard or
  // preset matches, which is what marks the "other" items. The rows copy them, because the rows
  // outlive this call.
  auto step = [this] { return CheckedGridStandard(*b_.gridStandards, *b_.gridStep); };
  auto preset = [this] { return ScalePresetIndex(view_.View.Scale); };
  // The captions are the language records' (the window's BuildMenus) but for those without one
  // and the help item's, whose built-in caption is shorter than its record's.
  std::vector<commonui::TCommand> rows = {
      {.id = n.scaleMenu},
      CheckCommand(n.scaleOther, [this] { N_SOtherClick(); }, [preset] { return preset() < 0; }),
      {.id = n.unitsMenu},
      CheckCommand("NM_inch", [this] { UnitClick(2); }, [this] { return *b_.unitInch; }, "",
                   "inch"),
      CheckCommand("NM_mil", [this] { UnitClick(1); }, [this] { return *b_.unitMil; }, "", "mil"),
      CheckCommand("NM_mm", [this] { UnitClick(0); }, [this] { return *b_.unitMm; }, "", "mm"),
      CheckCommand(n.axes, [this] { N_CoordClick(); }, [this] { return *b_.axesOn; }, "F1"),
      {.id = n.axesColour, .run = [this] { N_CLColorClick(); }},
      CheckCommand(n.grid, [this] { N_GridClick(); }, [this] { return *b_.gridOn; }, "F11"),
      {.id = n.stepsMenu},
      CheckCommand(n.stepOther, [this] { N_OtherClick(); }, [step] { return step() < 0; }),
      {.id = n.standards, .run = [this] { N36Click(); }},
      {.id = n.alignMenu},
      CheckCommand(n.alignSnap, [this] { AlignClick(false); }, [this] { return *b_.alignSnap; }),
      CheckCommand(n.alignCentre, [this] { AlignClick(true); }, [this] { return *b_.alignCentre; }),
      {.id = n.help, .text = "Справка", .run = [this] { N_HelpClick(); }},
      {.id = "N_WebMaker", .run = [this] { WebPageClick(kMakerHomePage); }},
      {.id = "N_WebProduct", .run = [this] { WebPageClick(kProductPage); }},
      {.id = n.about, .run = [this] { N_AboutClick(); }},
      {.id = "SBZoomUndo", .text = "⤺", .hint = "Предыдущий масштаб и позиция",
       .run = [this] { SBZoomUndoClick(); }, .enabled = [this] { return view_.ZoomUndoEnabled; }},
  };
  // The index is captured by value, so each row keeps its own number: the row made with i = 3
  // zooms to kZoomPresets[3] and is marked while the preset index is 3.
  for (int i = 0; i < 8; ++i) {
    const auto k = static_cast<std::size_t>(i);
    rows.push_back({.id = n.zoom[k], .text = PresetText(kZoomPresets[k]).toStdString(),
                    .flags = kCmdCheck, .run = [this, i] { ZoomPreset(i); },
                    .checked = [preset, i] { return preset() == i; }});
    // The captions follow the standards and the unit (UpdateGridCaptions).
    rows.push_back({.id = kGridStepIds[k],
                    .text = GridStepText((*b_.gridStandards)[k], *b_.unitFactor, *b_.unitLabel,
                                         common::LocaleDecimalSeparator()),
                    .flags = kCmdCheck, .run = [this, i] { GridStandardClick(i); },
                    .checked = [step, i] { return step() == i; }});
  }
  return rows;
}

// Each id here needs a row of the same id in Commands, which gives it its text and action. A "-"
// has no row and parts the groups.
std::vector<commonui::TMenuNode> TEditorFrame::ViewMenuTree() const {
  const TEditorFrameNames& n = b_.names;
  std::vector<commonui::TMenuNode> zoom, steps;
  for (const char* id : n.zoom) zoom.push_back({id});
  zoom.push_back({n.scaleOther});
  for (const char* id : kGridStepIds) steps.push_back({id});
  steps.insert(steps.end(), {{n.stepOther}, {"-"}, {n.standards}});
  return {{n.scaleMenu, std::move(zoom)},
          {n.unitsMenu, {{"NM_inch"}, {"NM_mil"}, {"NM_mm"}}},
          {"-"},
          {n.axes},
          {n.axesColour},
          {"-"},
          {n.grid},
          {n.stepsMenu, std::move(steps)},
          {n.alignMenu, {{n.alignSnap}, {n.alignCentre}}}};
}

std::vector<commonui::TMenuNode> TEditorFrame::HelpMenuTree() const {
  return {{b_.names.help}, {"N_WebMaker"}, {"N_WebProduct"}, {"-"}, {b_.names.about}};
}

void TEditorFrame::UpdateCommands() {
  // A refresh may come before the command set exists; it then does nothing, and CommandAction
  // likewise gives null, which its callers check.
  if (commands_ != nullptr) commands_->Update();
}

QAction* TEditorFrame::CommandAction(const char* id) const {
  return commands_ != nullptr ? commands_->Action(id) : nullptr;
}

// Uses commands_ without a check, so the command set has to be made first.
void TEditorFrame::AddViewControls(QToolBar* bar) {
  CScale = new QComboBox(bar);
  CScale->setObjectName("CScale");
  // Typing changes nothing: the scale comes from an item only.
  CScale->setEditable(false);
  for (double s : kZoomPresets) CScale->addItem(PresetText(s));
  // Wide enough for every scale the view takes ("100000%" at most), not only for the presets.
  CScale->setMinimumContentsLength(8);
  // Qt sends activated for a user's choice, even of the row already current, and not when code
  // sets the index.
  connect(CScale, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int) { CScaleChange(); }));
  bar->addWidget(CScale);
  SBZoomUndo = commands_->Button("SBZoomUndo", bar);
  bar->addWidget(SBZoomUndo);
  // The grid combo starts empty; UpdateGridCaptions fills it.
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
    // A provisional range, replaced by the view's own in ShowScrollBars.
    bar->setRange(-100, 100);
    bar->setPageStep(1);
    const int which = bar == ScrollBar1 ? 1 : 2;
    // valueChanged also fires when code moves the bar, which is why ShowScrollBars blocks signals.
    connect(bar, &QScrollBar::valueChanged, this, platform::Guarded([this, which](int pos) {
              ScrollBarChanged(view_, which, pos);
            }));
  }
}

void TEditorFrame::ConnectWheel(platform::DrawingArea* area) {
  commonui::ConnectWheel(area, ScrollBar1, ScrollBar2, [this](int notches, int x, int y) {
    // The world point under the pointer is worked out before the zoom, while the pixel still maps
    // through the scale the user sees.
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
    // The first panel takes the spare width and shows the hint. The others have fixed widths and
    // sit at the right as permanent widgets, so a temporary status message does not cover them;
    // panels 1 and 2 take the coordinates.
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
// A redraw asked for while the timer is stopped stays marked and is drawn after the next Start.
void TEditorFrame::Stop() { DrawTimer->stop(); }

void TEditorFrame::SyncScaleControls() {
  const int preset = ScalePresetIndex(view_.View.Scale);
  UpdateCommands();
  if (CScale) {
    const QSignalBlocker block(CScale);
    // A scale that is no preset gives -1, which leaves no row current; the combo then shows the
    // placeholder, set to the real percentage below.
    CScale->setCurrentIndex(preset);
    if (preset < 0) CScale->setPlaceholderText(PresetText(view_.View.Scale));
  }
}

void TEditorFrame::ShowScrollBars() {
  for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
    if (!bar) continue;
    const view::TScrollBar& s = bar == ScrollBar1 ? view_.ScrollBar1 : view_.ScrollBar2;
    // Unblocked, setting the range or value would emit valueChanged and send the view's own
    // position back to it through ScrollBarChanged.
    const QSignalBlocker block(bar);
    // The range goes first because Qt clamps a value to the range in force: with 0 to 100 still
    // set, a position of 150 would become 100.
    bar->setRange(s.Min, s.Max);
    bar->setValue(s.Position);
  }
}

// The undo button's row asks view_.ZoomUndoEnabled itself, so a general update is enough.
void TEditorFrame::ShowZoomUndo() { UpdateCommands(); }

// Brings everything that shows the grid step, the standards, the unit or the axes colour in line
// with the settings. Call it after changing one of them.
void TEditorFrame::UpdateGridCaptions() {
  const char sep = common::LocaleDecimalSeparator();
  auto text = [&](double v) {
    return Q(GridStepText(v, *b_.unitFactor, *b_.unitLabel, sep));
  };
  if (QAction* colour = CommandAction(b_.names.axesColour)) {
    QPixmap square(13, 13);
    square.fill(platform::ToQColor(*b_.axesColor));
    colour->setIcon(QIcon(square));
  }
  // While CBGridChange is at work the list is not rebuilt, so the combo is not cleared in the
  // middle of handling its own choice; the menu captions and marks below still follow.
  if (CBGrid && !gridComboUpdating_) {
    const QSignalBlocker block(CBGrid);
    CBGrid->clear();
    for (double s : *b_.gridStandards) CBGrid->addItem(text(s));
    const int checked = CheckedGridStandard(*b_.gridStandards, *b_.gridStep);
    CBGrid->setCurrentIndex(checked);
    // A step that is none of the standards has no row to select, so the placeholder shows its
    // value.
    if (checked < 0) CBGrid->setPlaceholderText(text(*b_.gridStep));
  }
  for (std::size_t i = 0; i < std::size(kGridStepIds); ++i)
    if (QAction* a = CommandAction(kGridStepIds[i])) a->setText(text((*b_.gridStandards)[i]));
  UpdateCommands();
}

// Reads the factor and label as they are now, so the program must have taken the new unit before
// this call. The program's own hook comes last, after the frame's controls show the unit.
void TEditorFrame::ApplyUnitLabels() {
  UpdateGridCaptions();
  const QString label = Q(*b_.unitLabel);
  Form38->SetUnit(*b_.unitFactor, label);
  Form43->SetUnit(*b_.unitFactor, label);
  if (b_.unitLabelsChanged) b_.unitLabelsChanged();
}

void TEditorFrame::DrawTimerTimer() {
  // The gate opens at each tick, even when no redraw is due or the image is not ready.
  view_.RepaintGate = true;
  if (!view_.RedrawNeeded) return;
  if (imageReady && !imageReady()) return;  // stays due until the drawing area has its image
  // Cleared before the repaint, so that a redraw asked for during it stays marked for the next
  // tick rather than being lost.
  view_.RedrawNeeded = false;
  if (b_.timedRepaint) b_.timedRepaint();
}

void TEditorFrame::SetEditorHint(QWidget* control, const std::string& text) {
  // Hints are compared by text alone; an unchanged one returns here, so repeated calls do not hide
  // and reset the tooltip.
  if (text == lastHint_) return;
  if (control) control->setToolTip(QString());
  QToolTip::hideText();
  if (control) control->setToolTip(Q(text));
  lastHint_ = text;
  if (StatusPanels[0]) StatusPanels[0]->setText(Q("     " + text));
}

void TEditorFrame::ClearStatus() {
  // Forgetting the last hint lets the same text be shown again; otherwise SetEditorHint would take
  // it as unchanged and leave the panel blank.
  lastHint_.clear();
  for (QLabel* panel : StatusPanels)
    if (panel) panel->clear();
}

void TEditorFrame::SetStatusXY(const QString& x, const QString& y) {
  if (StatusPanels[1]) StatusPanels[1]->setText(x);
  if (StatusPanels[2]) StatusPanels[2]->setText(y);
}

// `folder` goes both ways: the dialog starts there, and a choice replaces it with the chosen
// file's folder. Giving up returns nothing and leaves it as it was.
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
  // The dialog does not ask about replacing an existing file, so that question is left to the
  // caller.
  dlg.setOption(QFileDialog::DontConfirmOverwrite);
  if (!current.empty()) dlg.selectFile(Q(current.string()));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  const std::filesystem::path path = dlg.selectedFiles().front().toStdString();
  folder = path.parent_path().string();
  return path;
}

void TEditorFrame::ZoomPreset(int index) {
  // The menu rows and the scale combo both come here with a preset's index; one outside the table
  // is ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= kZoomPresets.size()) return;
  ZoomToScale(view_, kZoomPresets[static_cast<std::size_t>(index)]);
  if (b_.repaintNow) b_.repaintNow();
}

void TEditorFrame::CScaleChange() {
  const int index = CScale ? CScale->currentIndex() : -1;
  // The combo was filled in the order of kZoomPresets, so its row is the preset's index. With no
  // row current the scale is kept: the view goes into the zoom history and the controls are
  // brought back in line.
  if (index >= 0) {
    ZoomPreset(index);
    return;
  }
  PushZoomHistory(view_);
  SyncScaleControls();
  if (b_.repaintNow) b_.repaintNow();
}

void TEditorFrame::N_SOtherClick() {
  const std::optional<std::string> asked =
      platform::InputBox(b_.message(b_.msgScaleCaption), b_.message(b_.msgScalePrompt),
                         ScalePercentText(view_.View.Scale));
  // Given up, the box leaves the view alone, rather than taking the percentage it showed (which
  // would round a fitted scale).
  if (!asked) return;
  const std::string& answer = *asked;
  const char sep = common::LocaleDecimalSeparator();
  if (!ZoomToTypedPercent(view_, answer, sep)) {
    // The conversion's own message, as every number box gives it.
    std::string_view number = answer;
    // One closing percent sign is dropped, so that "12x%" is reported as "12x".
    if (!number.empty() && number.back() == '%') number.remove_suffix(1);
    try {
      // Called for its exception, the value being unused. A text that was refused above but parses
      // here as a number brings no message.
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
  UpdateCommands();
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
  // Tells UpdateGridCaptions to leave the combo's list alone until the flag is dropped below.
  gridComboUpdating_ = true;
  *b_.gridStep = (*b_.gridStandards)[static_cast<std::size_t>(index)];
  UpdateGridCaptions();
  gridComboUpdating_ = false;
  view_.RedrawNeeded = true;
}

void TEditorFrame::N_OtherClick() {
  *b_.gridStep = Form38->InputLength(Q(b_.message(b_.msgGridCaption)),
                                     Q(b_.message(b_.msgGridPrompt)), *b_.gridStep,
                                     commonui::TForm38::LengthUse::GridStep);
  if (b_.repaintNow) b_.repaintNow();
  UpdateGridCaptions();
}

void TEditorFrame::N36Click() {
  Form43->exec();
  // The step is a copy of a value, not a link to a standard. If the step is 0.5 and the standard
  // it came from is changed to 0.6, with no other standard at 0.5, the "other" item is marked and
  // the combo shows 0.5 as its placeholder.
  UpdateGridCaptions();
}

// The two flags are written together as opposites, so one and only one is set afterwards; their
// menu rows each read their own flag.
void TEditorFrame::AlignClick(bool centre) {
  *b_.alignCentre = centre;
  *b_.alignSnap = !centre;
  if (b_.repaintNow) b_.repaintNow();
}

void TEditorFrame::N_CoordClick() {
  *b_.axesOn = !*b_.axesOn;
  view_.RedrawNeeded = true;
}

void TEditorFrame::N_CLColorClick() {
  const common::TColor c = *b_.axesColor;
  const QColor chosen = QColorDialog::getColor(
      platform::ToQColor(c), platform::DialogParent(window_));
  // A dialog given up returns an invalid colour, and the old one stays.
  if (!chosen.isValid()) return;
  *b_.axesColor = platform::FromQColor(chosen);
  // Repaints the small colour square on the menu item.
  UpdateGridCaptions();
  view_.RedrawNeeded = true;
}

// Takes 0 for mm, 1 for mil and 2 for inch and sets that flag alone. The program then derives its
// unit from the flags, and the labels follow last; labelled earlier, the controls would still show
// the old unit.
void TEditorFrame::UnitClick(int unit) {
  *b_.unitMm = unit == 0;
  *b_.unitMil = unit == 1;
  *b_.unitInch = unit == 2;
  if (b_.takeUnitFromChecks) b_.takeUnitFromChecks();
  ApplyUnitLabels();
}

// The outcome of opening the file outside is handed to ShowHelpInOwnWindow, and a message appears
// only when that call returns a failure too.
void TEditorFrame::N_HelpClick() {
  // Without a viewer on the desktop the page shows in the program's own window.
  if (const auto failure = commonui::ShowHelpInOwnWindow(OpenHelpFile(starter_, b_.helpFile),
                                                         b_.helpFile, window_, b_.helpTexts))
    platform::ShowMessage(b_.message(b_.msgNotStarted) + " " + *failure);
}

void TEditorFrame::WebPageClick(const std::string& url) {
  // A returned text is the reason for the failure and is put after the program's own "not started"
  // message; no text means nothing to report.
  if (const auto failure = OpenWebPage(starter_, url))
    platform::ShowMessage(b_.message(b_.msgNotStarted) + " " + *failure);
}

void TEditorFrame::N_AboutClick() {
  // Shown without waiting, unlike Form43's exec, so the window may already be open behind others;
  // raise brings it up.
  Form12->show();
  Form12->raise();
}

}  // namespace libedit
