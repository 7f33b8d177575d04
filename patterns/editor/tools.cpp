#include "patterns/editor/tools.h"

#include <cmath>
#include <memory>

#include "common/patternops.h"

namespace patterns {

// ---------------------------------------------------------------------------------------------
// Shared helpers

namespace detail {

void Redraw(TEditor& e) { e.view.RedrawNeeded = true; }

void RepaintNow(TEditor& e) {
  Redraw(e);
  e.host.RepaintNow();
}

namespace {
TComRecord WithoutSelection(const TComRecord& p) {
  TComRecord c = p;
  for (TContact& pad : c.pads) pad.mark = false;
  for (TComShape& s : c.shapes) s.selected = false;
  for (TComHole& h : c.holes) h.selected = false;
  return c;
}
}  // namespace

// A drag back to its start or a handle dropped where it was changes nothing but the selection
// and leaves no undo step.
void FinishEdit(TEditor& e) {
  libedit::PushItemSnapshotIfChanged(
      e.undo, e.doc.current, EditingUndoHooks(e.doc, e.hooks),
      [](const TComRecord& a, const TComRecord& b) {
        return WithoutSelection(a) == WithoutSelection(b);
      });
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
}

bool ValidLayer(const TComRecord& p, std::int32_t l) {
  return l >= 0 && static_cast<std::size_t>(l) < p.layers.size() &&
         p.layers[static_cast<std::size_t>(l)].alive;
}

}  // namespace detail

using detail::FinishEdit;
using detail::Redraw;
using detail::ValidLayer;

// ---------------------------------------------------------------------------------------------
// The state's special members: the bridge is created with it and moves with the tools.

TEditorState::TEditorState() : Bridge(std::make_unique<TToolBridge>()) {
  Tools.Push(std::make_unique<TSelectTool>());
}
TEditorState::~TEditorState() = default;
TEditorState::TEditorState(TEditorState&&) noexcept = default;
TEditorState& TEditorState::operator=(TEditorState&&) noexcept = default;

// ---------------------------------------------------------------------------------------------
// The bridge

void TToolBridge::PushSnapshot() { FinishEdit(E()); }

void TToolBridge::RestoreSnapshot() {
  TEditor& e = E();
  if (e.undo.current < 0 || static_cast<std::size_t>(e.undo.current) >= e.undo.snapshots.size())
    return;
  common::CopyComRecord(e.doc.current, e.undo.snapshots[static_cast<std::size_t>(e.undo.current)],
                        common::LayerCopy::Copy);
  Redraw(e);
}

void TToolBridge::Repaint() { Redraw(E()); }

void TToolBridge::RepaintNow() { detail::RepaintNow(E()); }

void TToolBridge::ToolEnded(edit::TTool& tool) {
  TEditor& e = E();
  if (dynamic_cast<edit::TZoomAreaTool*>(&tool) != nullptr) e.host.ReleaseZoomArea();
  if (dynamic_cast<TMoveSelectionTool*>(&tool) != nullptr && e.s.ToolState == tsMoveSelection)
    e.s.ToolState = tsSelect;
}

void TToolBridge::ZoomToRect(common::TDPoint a, common::TDPoint b) {
  libedit::ZoomToRect(E().view, a.x, a.y, b.x, b.y);
}

void TToolBridge::SelectInRect(common::TDPoint fixed, common::TDPoint moving) {
  TEditor& e = E();
  SelectPatternInRect(e, fixed, moving);
  e.host.RefreshLayerList();
  detail::RepaintNow(e);
}

void TToolBridge::AddFigure(edit::TFigureKind kind, const std::vector<common::TDPoint>& pts) {
  TEditor& e = E();
  if (kind == edit::TFigureKind::Arc) {
    AddShape(e.doc, common::skArc3, pts[0].x, pts[0].y, pts[1].x, pts[1].y, pts[2].x, pts[2].y);
    return;
  }
  // The two-point kinds are stored under their tool state's number.
  std::int32_t code = tsLine;
  switch (kind) {
    case edit::TFigureKind::Rect: code = tsRect; break;
    case edit::TFigureKind::Ellipse: code = tsEllipse; break;
    case edit::TFigureKind::FillRect: code = tsFillRect; break;
    case edit::TFigureKind::FillEllipse: code = tsFillEllipse; break;
    default: break;
  }
  AddShape(e.doc, code, pts[0].x, pts[0].y, pts[1].x, pts[1].y, 0.0, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Choosing

std::unique_ptr<edit::TTool> MakeTool(TToolBridge& bridge, std::int32_t toolState) {
  using K = edit::TFigureKind;
  // A step ends a figure once it is a whole unit long in X or in Y.
  const edit::TFigureRules rules{1.0, true, 4.0};
  auto figure = [&](K k) { return std::make_unique<edit::TFigureTool>(bridge, bridge, k, rules); };
  switch (toolState) {
    case tsLine: return figure(K::Line);
    case tsRect: return figure(K::Rect);
    case tsEllipse: return figure(K::Ellipse);
    case tsFillRect: return figure(K::FillRect);
    case tsFillEllipse: return figure(K::FillEllipse);
    case tsArc:
    case tsArcThird: return figure(K::Arc);
    case tsPad:
    case tsPadLine:
    case tsPadRect:
    case tsPadCircle: return std::make_unique<TPadTool>(bridge, toolState);
    case tsHole: return std::make_unique<THoleTool>(bridge);
    case tsLayerMove: return std::make_unique<TLayerMoveTool>(bridge);
    default: return std::make_unique<TSelectTool>();
  }
}

// ---------------------------------------------------------------------------------------------
// Pads

edit::TToolAnswer TPadTool::Press(edit::TMouseButton button, common::TDPoint at, edit::TModifiers) {
  if (button != edit::TMouseButton::Left || drawing_) return edit::TToolAnswer::None;
  drawing_ = true;
  start_ = current_ = at;
  return edit::TToolAnswer::None;
}

edit::TToolAnswer TPadTool::Move(common::TDPoint at) {
  if (!drawing_) return edit::TToolAnswer::None;
  current_ = at;
  bridge_.Repaint();
  return edit::TToolAnswer::None;
}

edit::TToolAnswer TPadTool::Release(edit::TMouseButton button, common::TDPoint at) {
  if (!drawing_ || button != edit::TMouseButton::Left) return edit::TToolAnswer::None;
  TEditor& e = bridge_.E();
  if (toolState_ == tsPad) {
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
  if (!drawing_ || toolState_ == tsPad) return {};
  return PlacePadArray(bridge_.E().doc.defaults, toolState_ - tsPad, start_.x, start_.y,
                       current_.x, current_.y);
}

// ---------------------------------------------------------------------------------------------
// Holes

edit::TToolAnswer THoleTool::Press(edit::TMouseButton button, common::TDPoint at, edit::TModifiers) {
  if (button != edit::TMouseButton::Left) return edit::TToolAnswer::None;
  AddHole(bridge_.E().doc, true, at.x, at.y);
  return edit::TToolAnswer::Commit;
}

// ---------------------------------------------------------------------------------------------
// The layer move

edit::TToolAnswer TLayerMoveTool::Press(edit::TMouseButton button, common::TDPoint at, edit::TModifiers) {
  const TEditor& e = bridge_.E();
  if (button != edit::TMouseButton::Left || !ValidLayer(e.doc.current, e.doc.currentLayer))
    return edit::TToolAnswer::None;
  dragging_ = true;
  last_ = at;
  return edit::TToolAnswer::None;
}

bool TLayerMoveTool::Busy() const {
  const TEditor& e = bridge_.E();
  return dragging_ && ValidLayer(e.doc.current, e.doc.currentLayer);
}

edit::TToolAnswer TLayerMoveTool::Move(common::TDPoint at) {
  if (!Busy()) return edit::TToolAnswer::None;
  TComRecord& p = bridge_.E().doc.current;
  MoveLayerObjects(p, p.layers[static_cast<std::size_t>(bridge_.E().doc.currentLayer)],
                   at.x - last_.x, at.y - last_.y);
  moved_ = moved_ || at.x != last_.x || at.y != last_.y;
  last_ = at;
  bridge_.Repaint();
  return edit::TToolAnswer::None;
}

edit::TToolAnswer TLayerMoveTool::Release(edit::TMouseButton, common::TDPoint) {
  if (!dragging_) return edit::TToolAnswer::None;
  dragging_ = moved_ = false;
  return edit::TToolAnswer::Commit;
}

edit::TToolAnswer TLayerMoveTool::Cancel() {
  const bool moved = dragging_ && moved_;
  dragging_ = moved_ = false;
  return moved ? edit::TToolAnswer::Revert : edit::TToolAnswer::None;
}

// ---------------------------------------------------------------------------------------------
// Moving the selection

namespace {
void MoveSelectedBy(TComRecord& p, double dx, double dy) {
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (common::IsLivePad(p.pads, i) && p.pads[i].mark) p.pads[i].x += dx, p.pads[i].y += dy;
  }
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    if (p.shapes[i].kind >= 1 && p.shapes[i].selected) MoveShape(p, p.shapes[i], dx, dy);
  }
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    if (p.holes[i].live && p.holes[i].selected) p.holes[i].x += dx, p.holes[i].y += dy;
  }
}
}  // namespace

edit::TToolAnswer TMoveSelectionTool::Move(common::TDPoint at) {
  if (at.x != last_.x || at.y != last_.y) {
    MoveSelectedBy(bridge_.E().doc.current, at.x - last_.x, at.y - last_.y);
    moved_ = true;
  }
  last_ = at;
  bridge_.Repaint();
  return edit::TToolAnswer::None;
}

edit::TToolAnswer TMoveSelectionTool::Release(edit::TMouseButton, common::TDPoint) {
  const bool moved = moved_;
  moved_ = false;
  return moved ? edit::TToolAnswer::Commit : edit::TToolAnswer::None;
}

edit::TToolAnswer TMoveSelectionTool::Cancel() {
  return moved_ ? edit::TToolAnswer::Revert : edit::TToolAnswer::End;
}

// ---------------------------------------------------------------------------------------------
// Dragging a handle

bool THandleDragTool::Busy() const { return bridge_.E().s.HandleDragShape >= 0 && handle_ != -1; }

edit::TToolAnswer THandleDragTool::Move(common::TDPoint at) {
  if (!Busy()) return edit::TToolAnswer::None;
  TEditor& e = bridge_.E();
  TComRecord& p = e.doc.current;
  MoveShapePoint(p, p.shapes[static_cast<std::size_t>(e.s.HandleDragShape)], handle_, at.x, at.y);
  moved_ = true;
  bridge_.Repaint();
  return edit::TToolAnswer::None;
}

edit::TToolAnswer THandleDragTool::Release(edit::TMouseButton, common::TDPoint) {
  TEditor& e = bridge_.E();
  const bool live = e.s.HandleDragShape >= 0;
  e.s.HandleDragShape = -1;
  moved_ = false;
  return live ? edit::TToolAnswer::Commit : edit::TToolAnswer::None;
}

edit::TToolAnswer THandleDragTool::Cancel() {
  bridge_.E().s.HandleDragShape = -1;
  return moved_ ? edit::TToolAnswer::Revert : edit::TToolAnswer::End;
}

}  // namespace patterns
