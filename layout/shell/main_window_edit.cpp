// The main window's editing commands, the clipboard buttons, the editor's timers and its keys.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "common/ui/commands.h"
#include "common/ui/drawing_area_input.h"
#include "common/save_failure.h"
#include "common/ui/small_dialogs.h"
#include "layout/board/connectivity.h"
#include "layout/board/container.h"
#include "layout/board/undo.h"
#include "layout/editor/edit_commands.h"
#include "layout/editor/editor_timers.h"
#include "layout/editor/keyboard.h"
#include "layout/editor/press.h"
#include "layout/editor/selection.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/main_window.h"
#include "layout/shell/texts.h"
#include "layout/view/repaint.h"
#include "layout/view/zoom.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"

namespace layout {

void TForm1::ConnectEditorInput() {
  Image1->addAction(Action("N_Delete"));
  // KeyPreview: the keys of every control of the window pass FormKeyDown and FormKeyUp first,
  // whichever control has the focus (see eventFilter).
  qApp->installEventFilter(this);
  // Both run from the start and do nothing while the program starts up; the caret tick acts
  // only while a text is typed, the scroll tick only with a scroll direction.
  TextTimer = new QTimer(this);
  TextTimer->setObjectName("TextTimer");
  TextTimer->setInterval(kTextTimerInterval);
  connect(TextTimer, &QTimer::timeout, this, platform::Guarded([this](auto&&...) { TextTimerTimer(); }));
  TextTimer->start();
  ScrollTimer = new QTimer(this);
  ScrollTimer->setObjectName("ScrollTimer");
  ScrollTimer->setInterval(kScrollTimerInterval);
  connect(ScrollTimer, &QTimer::timeout, this,
          platform::Guarded([this](auto&&...) { ScrollTimerTimer(); }));
  ScrollTimer->start();
}

TEditContext TForm1::EditContext() {
  TEditContext c;
  c.ViewScale = program_.View.MainView.Scale;
  c.PushUndo = [this] { PushUndo(program_.Undo, program_.Model, MakeUndoContext(program_)); };
  c.RebuildConnectivity = [this] {
    TConnectivityContext ctx = MakeConnectivityContext(program_);
    RebuildConnectivity(program_.Model, ctx);
  };
  return c;
}

void TForm1::EditDone() {
  // A trace being laid from what a command took away goes with it, as the connection line does;
  // from a pad the command moved (turned, mirrored), it follows the pad.
  if (editor_) editor_->RouteFollowsItsStart();
  program_.View.Flags.RedrawNeeded = true;
  UpdateEditMenuState();
}

void TForm1::UpdateEditMenuState() { commands_->Update(); }

// ---------------------------------------------------------------------------------------------
// Commands

// A gesture under way is given up first (what it changed put back, a text being typed dropped);
// the step is then taken from the history as it stands.
void TForm1::N_UndoClick() {
  if (editor_) editor_->Interrupt(edit::TInterruption::Undo);
  ClearView(program_.View);
  Undo(program_.Undo, program_.Model, MakeUndoContext(program_));
  DocumentChanged();
}

void TForm1::N_RedoClick() {
  if (editor_) editor_->Interrupt(edit::TInterruption::Redo);
  ClearView(program_.View);
  Redo(program_.Undo, program_.Model, MakeUndoContext(program_));
  DocumentChanged();
}

void TForm1::N_CutClick() {
  ClearView(program_.View);
  if (editor_) editor_->DropPinDrag();
  CutSelection(program_.Model, editor_->State(), program_.ClipboardBoard, EditContext());
  EditDone();
}

void TForm1::N_CopyClick() {
  CopySelection(program_.Model, program_.ClipboardBoard);
  UpdateEditMenuState();
}

void TForm1::N_PasteClick() {
  const TSnapGrid& grid = program_.View.BoardGrid;
  PasteClipboard(program_.Model, program_.ClipboardBoard, PasteOffset(grid.Enabled, grid.Step),
                 MakeMergeContext(program_), EditContext());
  EditDone();
}

void TForm1::N_DeleteClick() {
  if (editor_) editor_->DropPinDrag();
  DeleteSelection(program_.Model, editor_->State(), EditContext());
  EditDone();
}

void TForm1::N_SelectClick() {
  ClearView(program_.View);
  SelectAll(program_.Model);
  EditDone();
}

void TForm1::N_CreateMatClick() {
  if (Form16 == nullptr) {
    Form16 = new commonui::TForm16(this);
    ApplyWindowTexts(Form16, kLangArrayPaste);
    Form16->Refusal = [this](const std::vector<common::TDPoint>& offsets) {
      return common::FileRefusal(program_.Lang, kSaveFailureMessages,
                                 [&] { CheckArrayPasteFits(program_, offsets); });
    };
    Form16->PasteArray = [this](const std::vector<common::TDPoint>& offsets) {
      PasteArray(program_.Model, program_.ClipboardBoard, offsets, MakeMergeContext(program_),
                 EditContext());
      EditDone();
    };
  }
  Form16->SetUnit(program_.Settings.UnitFactor, QString::fromStdString(program_.Settings.UnitLabel));
  Form16->exec();
}

void TForm1::N_RotateSelectClick() {
  RotateSelection(program_.Model, EditContext());
  EditDone();
}

void TForm1::NM_VerticalClick() {
  MirrorSelection(program_.Model, TMirrorAxis::Y, EditContext());
  EditDone();
}

void TForm1::NM_HorizontalClick() {
  MirrorSelection(program_.Model, TMirrorAxis::X, EditContext());
  EditDone();
}

void TForm1::N_RotateClick() {
  TurnSelectionInPlace(program_.Model, EditContext());
  EditDone();
}

void TForm1::N_GroupClick() {
  GroupSelection(program_.Model, EditContext());
  EditDone();
}

void TForm1::N_UnGroupClick() {
  UngroupSelection(program_.Model, EditContext());
  EditDone();
}

// ---------------------------------------------------------------------------------------------
// Timers

void TForm1::DrawTimerTimer() {
  if (program_.StartingUp) return;
  bool highlighted = false;
  TDrawTimerHooks hooks;
  hooks.DrawHoverHighlight = [this, &highlighted](std::int32_t i) {
    auto& comps = program_.Model.BoardComponents;
    if (i < 0 || static_cast<std::size_t>(i) >= comps.size() || !comps[static_cast<std::size_t>(i)].alive)
      return;
    const TBoardPaintState state = MakePaintState(program_);
    TComponentDrawOptions o;
    o.N_Pads = program_.Settings.N_Pads;
    o.N_Components = state.Show.N_Components;
    o.CurrentLayer = state.Layers.CurrentLayer;
    o.CurrentLayerIsBottom = state.Layers.CurrentLayerIsBottom;
    o.LayerShowMode = state.Layers.LayerShowMode;
    o.LastLayer = std::max(0, static_cast<int>(program_.Model.BoardLayers.size()) - 1);
    if (program_.Settings.MarkLineWidth > 0.0) o.MarkLineWidth = program_.Settings.MarkLineWidth;
    if (program_.PolygonWindow.Style) o.Polygon = &*program_.PolygonWindow.Style;
    TView& v = program_.View.MainView;
    ViewSetRGB(v, 0, 255, 200);
    DrawComponent(comps[static_cast<std::size_t>(i)], v, o);
    highlighted = true;
  };
  const bool repainted = layout::DrawTimerTimer(
      program_.View, editor_->State(), *this, hooks,
      editor_ && (editor_->PinDrag() != nullptr || editor_->Tool() == ctRoute));
  if (repainted || highlighted) Image1->update();
}

void TForm1::TextTimerTimer() {
  if (program_.StartingUp || !Typing()) return;
  RunEditorCommand([this](TEditorContext&) { editor_->CaretTick(); });
}

bool TForm1::Typing() const { return editor_ && editor_->Typing(); }

void TForm1::ScrollTimerTimer() {
  if (program_.StartingUp) return;
  // The direction is taken at each move; a gesture ended or given up since (the pointer left at
  // the edge) scrolls the view no further.
  if (!editor_->EdgeScrolls()) {
    editor_->State().ScrollDirection = -1;
    return;
  }
  if (layout::ScrollTimerTimer(program_.View, editor_->State(), program_.Settings.AutoScrollOff))
    ShowScrollBars();
}

// ---------------------------------------------------------------------------------------------
// Keys

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  TEditorState& e = editor_->State();
  switch (layout::FormKeyDown(e, commonui::VirtualKey(key, modifiers), program_.Settings.N_PlaceComp,
                              editor_ && editor_->Tool() == ctPlacePattern,
                              editor_ && editor_->GhostShown(), Typing())) {
    // The keys are the menu items: the world point under the pointer is the one there now, not
    // the one the last move saw before an earlier zoom.
    case TKeyCommand::ZoomIn: N30Click(); break;
    case TKeyCommand::ZoomOut: N31Click(); break;
    case TKeyCommand::TurnPlacedPattern:
      if (TurnPlacedPatternHook) TurnPlacedPatternHook();
      break;
    case TKeyCommand::RotateSelection: N_RotateClick(); break;
    case TKeyCommand::Interrupt:
      RunEditorCommand([this](TEditorContext&) {
        if (editor_->Interrupt(edit::TInterruption::Escape)) EditDone();
      });
      break;
    case TKeyCommand::None: break;
  }

  const std::string typed = text.toStdString();
  switch (FormKeyPress(e, typed, Typing())) {
    case TKeyPressEffect::Typed:
      // The typed letter shows at once, without waiting for the caret's tick; Enter and Esc make
      // the text.
      RunEditorCommand([this, &typed](TEditorContext&) { editor_->TypeKey(typed); });
      if (!Typing()) EditDone();
      break;
    case TKeyPressEffect::ToggleAutoScroll:
      program_.Settings.AutoScrollOff = !program_.Settings.AutoScrollOff;
      break;
    case TKeyPressEffect::None: break;
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
    return QMainWindow::eventFilter(watched, event);
  auto* w = qobject_cast<QWidget*>(watched);
  if (w == nullptr || w->window() != this) return false;
  // A key the focused control does not take travels on to its parents: the window previews it
  // once, where it was first delivered.
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && focus->window() == this && w != focus) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyRelease) {
    if (!key->isAutoRepeat()) FormKeyUp(key->key(), key->modifiers());
    return false;
  }
  const bool typing = Typing();
  platform::Guarded([&] { FormKeyDown(key->key(), key->modifiers(), key->text()); })();
  // A key that went into the text being typed never reaches the focused control.
  return typing && !key->text().isEmpty();
}

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers modifiers) {
  layout::FormKeyUp(editor_->State(), commonui::VirtualKey(key, modifiers));
}

}  // namespace layout
