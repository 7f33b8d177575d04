#include "common/libedit/tool_editor.h"

#include "common/libedit/grid.h"

namespace libedit {

// ---------------------------------------------------------------------------------------------
// The pointer

void TToolEditor::MouseDown(TMouseButton button, bool modifier, TDPoint at) {
  Pointer().Modifier = modifier;
  DropStaleTargets();
  // A right press meets the gesture under way first; the program's press then knows what it met.
  rightPressMet_ = {};
  if (button == TMouseButton::Right) rightPressMet_ = Interrupt(edit::TInterruption::RightPress);
  // An armed zoom area takes every press before the tools: the left one places its first corner,
  // the right one gives it up.
  if (ZoomArmed()) {
    Tools.Press(*this, button, at, Keys());
    return;
  }
  PointerPressed(button, at);
}

void TToolEditor::MouseMove(TDPoint at) {
  TPointerState& s = Pointer();
  // A move the window sends while a move is handled (a repaint that moved the pointer) is
  // dropped.
  if (s.MoveGuard) return;
  s.MoveGuard = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{s.MoveGuard};
  DropStaleTargets();
  // An armed zoom area takes the pointer, even from the status bar.
  if (ZoomArmed()) {
    Tools.Move(*this, at);
    return;
  }
  const TPointerOptions& o = PointerOptions();
  host_.SetStatusXY("X=" + Coordinate(at.x) + " " + o.unitLabel,
                    "Y=" + Coordinate(-at.y) + " " + o.unitLabel);
  PointerMoved(at);
}

void TToolEditor::MouseUp(TMouseButton button, TDPoint at) {
  DropStaleTargets();
  if (ZoomArmed()) {
    Tools.Release(*this, button, at);
    return;
  }
  PointerReleased(button, Snap(at));
}

TDPoint TToolEditor::Snap(TDPoint at) const {
  const TPointerOptions& o = PointerOptions();
  SnapPointToGrid(at.x, at.y, o.gridOn, o.gridStep, o.gridCentre);
  return at;
}

std::string TToolEditor::Coordinate(double v) const {
  return StatusCoordinate(v, PointerOptions().unitFactor, PointerOptions().decimalSeparator);
}

void TToolEditor::ShowCursor(TCursor cursor) {
  Pointer().Cursor = cursor;
  host_.SetCursor(cursor);
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TToolEditor::KeyDown(TKey key, std::string_view text) {
  TPointerState& s = Pointer();
  if (key == TKey::Shift || key == TKey::Control) {
    s.Modifier = true;
    return false;
  }
  if (key == TKey::Escape) return Interrupt(edit::TInterruption::Escape).Any();
  if (const std::optional<bool> used = GestureKey(key, text)) return *used;
  if (s.Modifier && (key == TKey::Plus || key == TKey::Minus)) {
    ZoomByFactor(view, key == TKey::Plus ? 1.25 : 0.8);
    return true;
  }
  return false;
}

void TToolEditor::KeyUp(TKey key) {
  if (key == TKey::Shift || key == TKey::Control) Pointer().Modifier = false;
}

// ---------------------------------------------------------------------------------------------
// Tools and modes

void TToolEditor::StartChosen(std::int32_t button, edit::TInterruption way) {
  Interrupt(way);
  Choose(button);
}

void TToolEditor::Choose(std::int32_t button) {
  Choose(MakeTool(ChosenButtonOf(button)));
}

void TToolEditor::Choose(TMadeTool made) {
  // The old tool's end may fail: the new one is chosen all the same.
  struct Choosing {
    bool& flag;
    ~Choosing() { flag = false; }
  } choosing{choosing_ = true};
  chosen_.Replace(Tools, *this, std::move(made.tool));
  chosenFace_ = made.face;
}

edit::TBandTool& TToolEditor::StartBand() {
  return band_.Put(Tools, std::make_unique<edit::TBandTool>(*this, *this));
}

TShapeHandleDrag& TToolEditor::StartHandleDrag(std::unique_ptr<TShapeHandleDrag> drag) {
  return handleDrag_.Put(Tools, std::move(drag));
}

edit::TMet TToolEditor::Interrupt(edit::TInterruption way) {
  const edit::TMet met = Tools.Interrupt(*this, way);
  if (met) AfterGivingUp();
  return met;
}

void TToolEditor::AfterGivingUp() {
  GestureDropped();
  host_.RefreshLayerList();
  host_.UpdateEditMenu();
  Repaint();
  if (rules_.repaintGivenUp) host_.RepaintNow();
}

void TToolEditor::ChooseTool(std::int32_t button) {
  host_.ReleaseLayerTool();
  StartChosen(button);
  ShowCursor(TCursor::crCross);
  Repaint();
}

void TToolEditor::ChooseLayerMove() {
  host_.ReleaseFigureTools();
  StartChosen(rules_.layerMoveButton);
  ShowCursor(TCursor::crSizeAll);
  Repaint();
}

void TToolEditor::SelectLayerRow(int row) {
  const std::vector<std::int32_t> rows = LayerRows();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  SetCurrentLayer(rows[static_cast<std::size_t>(row)]);
  ChooseLayerMove();
}

void TToolEditor::ArmZoomArea() {
  // A drag under way would lose its release to the zoom area; anything else goes on under it.
  Interrupt(edit::TInterruption::ZoomAreaArmed);
  // Armed, the zoom area takes the pointer's moves without tracking what lies under them: an
  // object marked now would stay marked wherever the pointer went.
  ForgetHover();
  Repaint();
  if (edit::TZoomAreaTool* zoom = zoom_.Get()) {
    // The rectangle drawn so far goes with the stage it belongs to.
    zoom->Arm();
    OverlayChanged();
    return;
  }
  zoom_.Put(Tools, std::make_unique<edit::TZoomAreaTool>(*this, *this, rules_.zoom));
}

void TToolEditor::EndModes() {
  host_.ReleaseFigureTools();
  host_.ReleaseLayerTool();
  ModesEnded();
  ShowCursor(TCursor::crDefault);
  Repaint();
}

std::int32_t TToolEditor::ToolButton() const {
  return chosen_.Get() != nullptr ? chosenFace_->Button() : rules_.selectButton;
}

// ---------------------------------------------------------------------------------------------
// Undo

void TToolEditor::Undo() {
  // The gesture under way is given up (nothing of it recorded), then the step is taken back.
  Interrupt(edit::TInterruption::Undo);
  UndoStep();
}

void TToolEditor::Redo() {
  if (CanRedoStep()) Interrupt(edit::TInterruption::Redo);
  RedoStep();
}

// ---------------------------------------------------------------------------------------------
// The tools' host

void TToolEditor::Repaint() { view.RedrawNeeded = true; }

void TToolEditor::ToolEnded(edit::TTool& tool) {
  if (!zoom_.Is(tool)) return;
  // The zoom button springs back and the view is drawn again without the rectangle.
  host_.ReleaseZoomArea();
  Repaint();
}

void TToolEditor::ToolFailed(const std::exception& /*error*/) {
  // The chosen tool failed and was dropped: selecting is chosen again.
  if (chosen_.Get() == nullptr && !choosing_) {
    TMadeTool made = MakeTool(rules_.selectButton);
    chosen_.Start(Tools, *this, std::move(made.tool));
    chosenFace_ = made.face;
  }
  Repaint();
}

void TToolEditor::ZoomToRect(TDPoint a, TDPoint b) {
  libedit::ZoomToRect(view, a.x, a.y, b.x, b.y);
}

}  // namespace libedit
