#include "patterns/editor/tools.h"

#include <cmath>
#include <memory>

#include "common/color.h"
#include "common/edit/click.h"
#include "common/libedit/view.h"
#include "common/patternops.h"
#include "patterns/editor/machine.h"
#include "patterns/model/draw.h"

namespace patterns {

// ---------------------------------------------------------------------------------------------
// Shared helpers

namespace detail {

void Redraw(TEditor& e) { e.view.RedrawNeeded = true; }

void RepaintNow(TEditor& e) {
  Redraw(e);
  e.host.RepaintNow();
}

// A drag back to its start or a handle dropped where it was changes nothing but the selection
// and leaves no undo step. The edit goes into the library with its step, whatever made it (a
// tool's gesture, a command): a pattern chosen straight after it must not find the library's
// copy as it was before.
void FinishEdit(TEditor& e) {
  PushEditSnapshot(e.doc, e.undo, e.hooks);
  CommitCurrentPattern(e.doc);
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
}

bool ValidLayer(const TComRecord& p, std::int32_t l) {
  return l >= 0 && static_cast<std::size_t>(l) < p.layers.size() &&
         p.layers[static_cast<std::size_t>(l)].alive;
}

bool LiveShape(const TComRecord& p, std::int32_t i) {
  return i >= 1 && static_cast<std::size_t>(i) + 1 < p.shapes.size() &&
         p.shapes[static_cast<std::size_t>(i)].kind >= 1;
}

}  // namespace detail

using detail::FinishEdit;
using detail::Redraw;
using detail::ValidLayer;

// ---------------------------------------------------------------------------------------------
// The editor as its tools' host and target

TEditor::TEditor(PatternDocument& document, PatternUndo& undoStack, TClipBoard& clipboard,
                 libedit::TEditorViewState& mainView, TEditorHost& window,
                 PatternUndoHooks undoHooks)
    // Ten units either way before a rectangle zooms; only the left button's release zooms. A
    // gesture given up is shown at once. A right press that gave a drag or the zoom area up does
    // nothing more; one that met a drawing goes on to end the tool.
    : TToolEditorOver(document, mainView, window,
                      {tsSelect, tsLayerMove, {10.0, false}, true,
                       {.usedAfterEntry = false, .usedAfterVertices = false,
                        .usedAfterTyping = false}}),
      undo(undoStack),
      clip(clipboard),
      host(window),
      hooks(std::move(undoHooks)) {
  Choose(tsSelect);
}

TEditor::~TEditor() = default;

void TEditor::PushSnapshot() { FinishEdit(*this); }

void TEditor::RestoreSnapshot() {
  if (undo.current < 0 || static_cast<std::size_t>(undo.current) >= undo.snapshots.size()) return;
  common::CopyComRecord(doc.current, undo.snapshots[static_cast<std::size_t>(undo.current)],
                        common::LayerCopy::Copy);
  Redraw(*this);
}

void TEditor::RepaintNow() { detail::RepaintNow(*this); }

void TEditor::SelectInRect(common::TDPoint fixed, common::TDPoint moving) {
  SelectPatternInRect(*this, fixed, moving);
  host.RefreshLayerList();
  detail::RepaintNow(*this);
}

void TEditor::DrawFigurePreview(platform::Canvas& /*canvas*/, const edit::TViewMapping& /*mapping*/,
                                const edit::TFigurePreview& preview) {
  libedit::TView& v = view.View;
  if (v.Canvas == nullptr || preview.fixed.empty()) return;
  libedit::ViewSetColor(v, common::RGB(0, 150, 0));
  libedit::ViewScaledPenWidth(v);
  const common::TDPoint a = preview.fixed.front(), c = preview.current;
  using K = edit::TFigureKind;
  switch (preview.kind) {
    case K::Rect: libedit::ViewFrameRect(v, a.x, a.y, c.x, c.y); break;
    case K::Ellipse: libedit::ViewEllipseFrame(v, a.x, a.y, c.x, c.y); break;
    case K::FillRect: libedit::ViewRect(v, a.x, a.y, c.x, c.y); break;
    case K::FillEllipse: libedit::ViewEllipse(v, a.x, a.y, c.x, c.y); break;
    case K::Arc:
      // The first step shows its chord; the third point the arc through the two ends.
      if (preview.fixed.size() >= 2) libedit::ViewArc3(v, preview.fixed[0], preview.fixed[1], c);
      else libedit::ViewLine(v, a.x, a.y, c.x, c.y);
      break;
    default: libedit::ViewLine(v, a.x, a.y, c.x, c.y); break;
  }
}

void TEditor::AddFigure(edit::TFigureKind kind, const std::vector<common::TDPoint>& pts) {
  if (kind == edit::TFigureKind::Arc) {
    AddShape(doc, common::skArc3, pts[0].x, pts[0].y, pts[1].x, pts[1].y, pts[2].x, pts[2].y);
    return;
  }
  // The two-point kinds are stored under their tool button's number.
  std::int32_t code = tsLine;
  switch (kind) {
    case edit::TFigureKind::Rect: code = tsRect; break;
    case edit::TFigureKind::Ellipse: code = tsEllipse; break;
    case edit::TFigureKind::FillRect: code = tsFillRect; break;
    case edit::TFigureKind::FillEllipse: code = tsFillEllipse; break;
    default: break;
  }
  AddShape(doc, code, pts[0].x, pts[0].y, pts[1].x, pts[1].y, 0.0, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Choosing

libedit::TMadeTool TEditor::MakeTool(std::int32_t button) {
  TEditor& e = *this;
  using K = edit::TFigureKind;
  using libedit::MakeButtonTool;
  // A step ends a figure once it is a whole unit long in X or in Y.
  const edit::TFigureRules rules{1.0, true, 4.0};
  auto figure = [&](K k) { return MakeButtonTool<edit::TFigureTool>(button, e, e, k, rules); };
  switch (button) {
    case tsLine: return figure(K::Line);
    case tsRect: return figure(K::Rect);
    case tsEllipse: return figure(K::Ellipse);
    case tsFillRect: return figure(K::FillRect);
    case tsFillEllipse: return figure(K::FillEllipse);
    case tsArc: return figure(K::Arc);
    case tsPad:
    case tsPadLine:
    case tsPadRect:
    case tsPadCircle: return MakeButtonTool<TPadTool>(button, e, button);
    case tsHole:
      // Each left press places one mounting hole.
      return MakeButtonTool<edit::TClickTool>(button, [&e](common::TDPoint at, edit::TModifiers) {
        AddHole(e.doc, true, at.x, at.y);
        return true;
      });
    case tsLayerMove: return libedit::MakeStepsTool<TLayerMoveTool>(e, layerMove_);
    default: return libedit::MakeStepsTool<TSelectTool>(e);
  }
}

std::int32_t TEditor::ChosenButtonOf(std::int32_t button) const {
  switch (button) {
    case tsLine:
    case tsRect:
    case tsEllipse:
    case tsFillRect:
    case tsFillEllipse:
    case tsArc:
    case tsPad:
    case tsPadLine:
    case tsPadRect:
    case tsPadCircle:
    case tsHole:
    case tsLayerMove: return button;
    default: return tsSelect;
  }
}

// ---------------------------------------------------------------------------------------------
// Selecting

TSelectTool::TSelectTool(TEditor& editor) : TButtonSteps(tsSelect), editor_(editor) {}

edit::TToolAnswer TSelectTool::Press(edit::TMouseButton button, common::TDPoint at,
                                     edit::TModifiers keys) {
  TEditor& e = editor_;
  if (button == edit::TMouseButton::Right) {
    ClearPatternSelection(e.doc);
    e.host.UpdateEditMenu();
    return edit::TToolAnswer::None;
  }
  if (button != edit::TMouseButton::Left) return edit::TToolAnswer::None;
  // The band takes this press as its first corner and follows the pointer to its release.
  e.StartBand();
  e.Tools.Press(e, button, at, keys);
  return edit::TToolAnswer::None;
}

// ---------------------------------------------------------------------------------------------
// Pads

edit::TToolAnswer TPadTool::Press(edit::TMouseButton button, common::TDPoint at, edit::TModifiers) {
  if (button != edit::TMouseButton::Left || drawing_) return edit::TToolAnswer::None;
  drawing_ = true;
  start_ = current_ = at;
  // What it places shows from the press on.
  editor_.Repaint();
  return edit::TToolAnswer::None;
}

edit::TToolAnswer TPadTool::Move(common::TDPoint at) {
  if (!drawing_) return edit::TToolAnswer::None;
  current_ = at;
  editor_.Repaint();
  return edit::TToolAnswer::None;
}

edit::TToolAnswer TPadTool::Release(edit::TMouseButton button, common::TDPoint at) {
  if (!drawing_ || button != edit::TMouseButton::Left) return edit::TToolAnswer::None;
  TEditor& e = editor_;
  if (button_ == tsPad) {
    e.s.PlacedPads = {PlaceSinglePad(e.doc, at.x, at.y)};
    drawing_ = false;
    return edit::TToolAnswer::Commit;
  }
  if (std::abs(at.x - start_.x) < 1.0 && std::abs(at.y - start_.y) < 1.0)
    return edit::TToolAnswer::None;
  current_ = at;
  e.s.PlacedPads = CommitPadArray(e.doc, Preview());
  drawing_ = false;
  // A spacing that lays out nothing leaves the pattern as it was: no empty undo step.
  return e.s.PlacedPads.empty() ? edit::TToolAnswer::None : edit::TToolAnswer::Commit;
}

edit::TToolAnswer TPadTool::Cancel() {
  drawing_ = false;
  return edit::TToolAnswer::None;
}

std::vector<TContact> TPadTool::Preview() const {
  if (!drawing_ || button_ == tsPad) return {};
  return PlacePadArray(editor_.doc.defaults, button_ - tsPad, start_.x, start_.y,
                       current_.x, current_.y);
}

// ---------------------------------------------------------------------------------------------
// The layer move

TLayerMoveTool::TLayerMoveTool(TEditor& editor, TLayerMoveTarget& target)
    : TMoveTool(editor, target, edit::TMoveRules{true}), TButtonSteps(tsLayerMove),
      editor_(editor) {}

bool TLayerMoveTool::TakeRelease(edit::TMouseButton button, common::TDPoint at) {
  // The drag ends (one snapshot when it moved), its layer deleted meanwhile or not.
  editor_.Tools.Release(editor_, button, at);
  return true;
}

bool TLayerMoveTarget::Grab(edit::TMouseButton button, common::TDPoint /*at*/) {
  const TEditor& e = editor_;
  return button == edit::TMouseButton::Left && ValidLayer(e.doc.current, e.doc.currentLayer);
}

bool TLayerMoveTarget::Holds() const {
  return ValidLayer(editor_.doc.current, editor_.doc.currentLayer);
}

bool TLayerMoveTarget::MoveSelectionBy(common::TDPoint step) {
  TComRecord& p = editor_.doc.current;
  if (!ValidLayer(p, editor_.doc.currentLayer)) return false;
  MoveLayerObjects(p, p.layers[static_cast<std::size_t>(editor_.doc.currentLayer)], step.x,
                   step.y);
  return step.x != 0.0 || step.y != 0.0;
}

// ---------------------------------------------------------------------------------------------
// Moving the selection and dragging a handle

bool TEditor::MoveSelectionBy(common::TDPoint step) {
  if (step.x == 0.0 && step.y == 0.0) return false;
  TComRecord& p = doc.current;
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (common::IsLivePad(p.pads, i) && p.pads[i].mark) p.pads[i].x += step.x, p.pads[i].y += step.y;
  }
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    if (p.shapes[i].kind >= 1 && p.shapes[i].selected) MoveShape(p, p.shapes[i], step.x, step.y);
  }
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    if (p.holes[i].live && p.holes[i].selected) p.holes[i].x += step.x, p.holes[i].y += step.y;
  }
  return true;
}

edit::THandleDrag TEditor::ShapeHandleDrag(std::int32_t shape, std::int32_t handle) {
  edit::THandleDrag drag;
  drag.moveTo = [this, shape, handle](common::TDPoint to) {
    TComRecord& p = doc.current;
    if (handle != -1 && detail::LiveShape(p, shape))
      MoveShapePoint(p, p.shapes[static_cast<std::size_t>(shape)], handle, to.x, to.y);
  };
  return drag;
}

// ---------------------------------------------------------------------------------------------
// The pad array's preview

void TPadTool::DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& /*view*/) {
  std::vector<TContact> preview = Preview();
  if (preview.empty()) return;
  const platform::CanvasStateGuard keep(canvas);
  const libedit::TEditorViewState& v = editor_.view;
  DrawPadPreview(preview, editor_.doc.defaults.padSurface, v.View,
                 EditorDrawOptions(v.View.Scale, false, editor_.opt.polygonStyle));
}

}  // namespace patterns
