// The main window as the program's window: built over the program state, its timers, the
// settings it applies, the error hook's resets and the close handling.
#include "rozararez/shell/main_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <functional>

#include "common/ui/tool_icons.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "rozararez/editor/hover.h"
#include "rozararez/shell/timers.h"

namespace rozararez {
namespace {

// Runs `resized` after each resize of the watched widget: the window's own resize comes before
// its layout has placed the drawing area between the tool bars and the status bar.
class ResizeWatch : public QObject {
 public:
  ResizeWatch(QObject* parent, std::function<void()> resized)
      : QObject(parent), resized_(std::move(resized)) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize) resized_();
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> resized_;
};

}  // namespace

TForm1::TForm1(RozararezProgram& program, platform::Registry& registry, QWidget* parent)
    : TForm1(program.Document, parent) {
  program_ = &program;
  registry_ = &registry;
  views_.Flags.StartingUp = true;
  BuildMenus();
  BuildToolBars();
  WireFileCommands();
  WireViewCommands();
  WirePointer();
  commonui::SetToolIcons(this);
  centralWidget()->installEventFilter(new ResizeWatch(this, [this] { ArrangeMainControls(); }));
  // The drawing tick keeps quiet until start-up is over.
  DrawTimer->stop();
  ScrollTimer = new QTimer(this);
  ScrollTimer->setObjectName("ScrollTimer");
  ScrollTimer->setInterval(kScrollTimerInterval);
  connect(ScrollTimer, &QTimer::timeout, this, platform::Guarded([this](auto&&...) { ScrollTimerTimer(); }));
  TextTimer = new QTimer(this);
  TextTimer->setObjectName("TextTimer");
  TextTimer->setInterval(kTextTimerInterval);
  connect(TextTimer, &QTimer::timeout, this, platform::Guarded([this](auto&&...) { TextTimerTimer(); }));

  // FormCreate: the empty schematic of one sheet, its first undo snapshot, saved.
  NewDocument(document_, program.Message(kMsgFirstSheet), *this);
  DocumentReplaced();
  UpdateMenuState();
}

void TForm1::ApplySettings(const std::optional<std::filesystem::path>& commandLineFile) {
  const RozararezSettings& s = program_->Settings;
  auto showBar = [this](const char* name, bool on) {
    if (auto* bar = findChild<QToolBar*>(name)) bar->setVisible(on);
  };
  showBar("Controls", s.N_Controls);
  showBar("Objects", s.N_Traces);
  PlaceToolBars();
  ApplySettingsToOptions(*program_, document_.Options);
  paint_.N_Stamp = s.N_Stamp;
  paint_.N_PageBorder = s.N_PageBorder;
  if (QAction* a = MenuItem("N_TextFont")) a->setText(QString::fromStdString(s.MarkFontName));
  ApplyViewSettings();

  // The file named on the command line. Opening it restarts the undo ring, so that undoing the
  // first edit gives the file back rather than the empty schematic of start-up.
  if (commandLineFile && !commandLineFile->empty()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(*commandLineFile, ec))
      OpenCommandLineFile(*commandLineFile, *this);
  }
  UpdateMenuState();
}

void TForm1::FinishStartup() {
  views_.Flags.StartingUp = false;
  RequestRedraw();
  DrawTimer->start();
  ScrollTimer->start();
}

void TForm1::ResetAfterException() {
  RequestRedraw();
  if (views_.MainView.Canvas != nullptr) views_.MainView.Canvas->pen.mode = platform::PenMode::Copy;
  editor_.MouseMoveBusy = false;
  // A command that failed half-way leaves no half-changed schematic behind.
  if (RestoreCurrentUndo(document_.UndoBuffer, document_.Model, document_.Options)) {
    pointerEditor_->FreshState();
    SyncSheetTabs();
  }
}

void TForm1::ShowStatusHint(const std::string& text) {
  if (program_ == nullptr || text == program_->Flags.LastStatusHint) return;
  if (auto* panel = statusBar()->findChild<QLabel*>("StatusPanel0"))
    panel->setText(QString::fromStdString("     " + text));
  QToolTip::hideText();
  Image1->setToolTip(QString::fromStdString(text));
  program_->Flags.LastStatusHint = text;
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (!FormClose()) {
    // The schematic stays unsaved and on screen.
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
}

void TForm1::ScrollTimerTimer() {
  // The direction is taken at each move; a gesture ended or given up since (the pointer left
  // at the edge) scrolls the view no further.
  if (!EdgeScrolls(Editor())) {
    editor_.AutoScrollDir = -1;
    ScrollTimer->stop();
    return;
  }
  ScrollTimerTick(views_, editor_, program_->Settings.AutoScrollOff, [this](int bar, int pos) {
    QScrollBar* widget = bar == 1 ? ScrollBar1 : ScrollBar2;
    TScrollBar& state = bar == 1 ? views_.ScrollBar1 : views_.ScrollBar2;
    // Reaching an end widens the range by one, so the next step can go on.
    state.Min = std::min(state.Min, pos);
    state.Max = std::max(state.Max, pos);
    widget->setRange(state.Min, state.Max);
    widget->setValue(pos);  // its change handler moves the view
  });
}

void TForm1::TextTimerTimer() {
  TextTimerTick(views_, *pointerEditor_, program_->Flags.TextCaretVisible, document_.Options,
                [this] { Redraw(); });
  Image1->update();
}

}  // namespace rozararez
