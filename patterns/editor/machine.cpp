#include "patterns/editor/machine.h"

#include <algorithm>
#include <cmath>

#include "common/libedit/grid.h"
#include "common/libedit/hittest.h"
#include "common/libedit/patterndraw.h"
#include "common/patternops.h"
#include "patterns/editor/tools.h"

namespace patterns {
namespace {

using common::TDPoint;
using detail::FinishEdit;
using detail::Redraw;
using detail::RepaintNow;
using detail::ValidLayer;

bool LivePad(const TComRecord& p, std::int32_t i) {
  return i >= 1 && common::IsLivePad(p.pads, static_cast<std::size_t>(i));
}
using detail::LiveShape;
bool LiveHole(const TComRecord& p, std::int32_t i) {
  return i >= 1 && static_cast<std::size_t>(i) + 1 < p.holes.size() &&
         p.holes[static_cast<std::size_t>(i)].live;
}

double Scale(const TEditor& e) { return e.view.View.Scale > 0.0 ? e.view.View.Scale : 1.0; }

void ShowHint(TEditor& e, const std::string& hint) {
  if (hint == e.s.Hint) return;
  e.s.Hint = hint;
  e.host.SetHint(hint);
}

TCursor HandleCursor(std::int32_t handle) {
  if (handle > 3) return TCursor::crSizeAll;
  if (handle == 0 || handle == 2) return TCursor::crSizeNWSE;
  if (handle == 1 || handle == 3) return TCursor::crSizeNESW;
  return TCursor::crHandPoint;
}

bool InsidePad(const TContact& pad, double x, double y) {
  const double hx = (pad.orientation ? pad.height : pad.width) / 2.0;
  const double hy = (pad.orientation ? pad.width : pad.height) / 2.0;
  return x > pad.x - hx && x < pad.x + hx && y > pad.y - hy && y < pad.y + hy;
}

bool InsideHole(const TComHole& h, double x, double y) {
  const double r = h.outerDiameter / 2.0;
  return x > h.x - r && x < h.x + r && y > h.y - r && y < h.y + r;
}

std::string PadHint(const TEditor& e, const TContact& pad) {
  std::string h = e.opt.padWord + " " + pad.numberText;
  if (!pad.comment.empty()) h += " (" + pad.comment + ")";
  h += "  X=" + e.Coordinate(pad.x) + "  Y=" + e.Coordinate(-pad.y);
  return h;
}

void HoverTest(TEditor& e, double x, double y) {
  TEditorState& s = e.s;
  const TComRecord& p = e.doc.current;
  const double scale = Scale(e);
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (!common::IsLivePad(p.pads, i) || !InsidePad(p.pads[i], x, y)) continue;
    const auto pad = static_cast<std::int32_t>(i);
    if (pad != s.HoverPad) Redraw(e);
    s.HoverPad = pad;
    e.ShowCursor(TCursor::crHandPoint);
    ShowHint(e, PadHint(e, p.pads[i]));
    return;
  }
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    if (p.shapes[i].kind < 1 || !ShapeHit(p, p.shapes[i], x, y, scale)) continue;
    const auto shape = static_cast<std::int32_t>(i);
    const std::int32_t handle = ShapePointHit(p, p.shapes[i], x, y, scale);
    if (shape != s.HoverShape || handle != s.HoverHandle) Redraw(e);
    s.HoverShape = shape;
    s.HoverHandle = handle;
    e.ShowCursor(HandleCursor(handle));
    ShowHint(e, "");  // the status bar names pads only: a pad's text left here would be stale
    return;
  }
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    if (!p.holes[i].live || !InsideHole(p.holes[i], x, y)) continue;
    const auto hole = static_cast<std::int32_t>(i);
    if (hole != s.HoverHole) Redraw(e);
    s.HoverHole = hole;
    e.ShowCursor(TCursor::crHandPoint);
    ShowHint(e, "");
    return;
  }
  ShowHint(e, "");
}

// The hovered pad's text as the pad is now, or nothing.
std::string HoveredPadHint(const TEditor& e) {
  const TComRecord& p = e.doc.current;
  return LivePad(p, e.s.HoverPad) ? PadHint(e, p.pads[static_cast<std::size_t>(e.s.HoverPad)]) : "";
}

bool HoveredSelected(const TEditor& e) {
  const TComRecord& p = e.doc.current;
  const TEditorState& s = e.s;
  return (LivePad(p, s.HoverPad) && p.pads[static_cast<std::size_t>(s.HoverPad)].mark) ||
         (LiveShape(p, s.HoverShape) && p.shapes[static_cast<std::size_t>(s.HoverShape)].selected) ||
         (LiveHole(p, s.HoverHole) && p.holes[static_cast<std::size_t>(s.HoverHole)].selected);
}

void ClearSelection(TEditor& e) {
  ClearPatternSelection(e.doc);
  e.host.UpdateEditMenu();
}


}  // namespace

// ---------------------------------------------------------------------------------------------
// Hit geometry

TDPoint ShapePoint(const TComRecord& p, const TComShape& s, int which) {
  switch (which) {
    case 1: return {s.x1 * p.bodyWidth, s.y1 * p.bodyHeight};
    case 2: return {s.x2 * p.bodyWidth, s.y2 * p.bodyHeight};
    default: return {s.x3 * p.bodyWidth, s.y3 * p.bodyHeight};
  }
}

bool ShapeHit(const TComRecord& p, const TComShape& s, double x, double y, double scale) {
  const TDPoint t{x, y}, p1 = ShapePoint(p, s, 1), p2 = ShapePoint(p, s, 2);
  switch (s.kind) {
    case common::skLine: return libedit::NearSegment(p1, p2, t, scale);
    case common::skArc3: return libedit::NearArc(p1, p2, ShapePoint(p, s, 3), t, scale);
    case common::skFrameRect:
    case common::skFrameEllipse:
    case common::skFillRect:
    case common::skFillEllipse: return libedit::InToleranceBox(p1, p2, t, scale);
    default: return false;
  }
}

std::int32_t ShapePointHit(const TComRecord& p, const TComShape& s, double x, double y,
                           double scale) {
  const TDPoint t{x, y}, p1 = ShapePoint(p, s, 1), p2 = ShapePoint(p, s, 2);
  auto at = [&](TDPoint h) { return libedit::InToleranceBox(h, h, t, scale); };
  if (s.kind == common::skLine || s.kind == common::skArc3) {
    if (s.kind == common::skArc3 && at(ShapePoint(p, s, 3))) return 6;
    if (at(p2)) return 5;
    if (at(p1)) return 4;
    return -1;
  }
  if (s.kind >= common::skFrameRect && s.kind <= common::skFillEllipse) {
    if (at({p1.x, p2.y})) return 3;
    if (at(p2)) return 2;
    if (at({p2.x, p1.y})) return 1;
    if (at(p1)) return 0;
  }
  return -1;
}

void MoveShape(const TComRecord& p, TComShape& s, double dx, double dy) {
  common::MoveShapeBy(s, dx, dy, p.bodyWidth, p.bodyHeight);
}

void MoveShapePoint(const TComRecord& p, TComShape& s, std::int32_t handle, double x, double y) {
  // An axis of no size keeps its fraction: no fraction ever becomes infinite.
  auto fx = [&](double v, double old) { return p.bodyWidth > 0.0 ? v / p.bodyWidth : old; };
  auto fy = [&](double v, double old) { return p.bodyHeight > 0.0 ? v / p.bodyHeight : old; };
  switch (handle) {
    case 0:
    case 4: s.x1 = fx(x, s.x1), s.y1 = fy(y, s.y1); break;
    case 2:
    case 5: s.x2 = fx(x, s.x2), s.y2 = fy(y, s.y2); break;
    case 6: s.x3 = fx(x, s.x3), s.y3 = fy(y, s.y3); break;
    case 1: s.x2 = fx(x, s.x2), s.y1 = fy(y, s.y1); break;
    case 3: s.x1 = fx(x, s.x1), s.y2 = fy(y, s.y2); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// The mouse

void TEditor::MouseDown(TMouseButton button, bool modifier, TDPoint at) {
  // The menu the last press asked for is shut, whatever this press does.
  s.OpenPopup = TPopupKind::None;
  TToolEditor::MouseDown(button, modifier, at);
}

void TEditor::PointerPressed(TMouseButton button, TDPoint at) {
  TEditor& e = *this;
  TComRecord& p = e.doc.current;
  const TDPoint snapped = e.Snap(at);
  const double x = snapped.x, y = snapped.y;
  // A right press that the gesture it met used up does nothing more.
  if (e.RightPressUsed()) return;
  if (s.PopupPad >= 0 || s.PopupShape >= 0 || s.PopupHole >= 0) {
    // The menu was closed without a command.
    s.PopupPad = s.PopupShape = s.PopupHole = -1;
    Redraw(e);
    return;
  }
  if (button == TMouseButton::Right && s.HoverPad >= 0) {
    s.PopupPad = s.HoverPad;
    s.HoverPad = -1;
    p.pads[static_cast<std::size_t>(s.PopupPad)].mark = true;
    e.host.UpdateEditMenu();
    e.ShowCursor(TCursor::crDefault);
    // The pad is drawn anew as its menu's target, no longer as the one under the pointer.
    Redraw(e);
    s.OpenPopup = TPopupKind::Pad;
    e.host.OpenContextMenu(TPopupKind::Pad);
    return;
  }
  if (button == TMouseButton::Left) {
    if (!s.Modifier && !HoveredSelected(e)) {
      const bool any = AnySelected(p);
      ClearSelection(e);
      if (any) detail::RepaintNow(e);
    }
    // A press on an object moves the selection over the select tool, or drags the handle under
    // the pointer over the tool in use.
    auto moveSelection = [&] {
      e.StartChosen(tsSelect);
      e.Tools.Push(std::make_unique<edit::TMoveTool>(e, e, TDPoint{x, y}));
    };
    if (s.HoverPad >= 0) {
      moveSelection();
      SelectPad(e, s.HoverPad);
      Redraw(e);
      return;
    }
    if (s.HoverShape >= 0) {
      if (s.HoverHandle == -1) {
        moveSelection();
      } else {
        // A drag still open lost its release to another window, and is given up as then.
        e.Tools.Interrupt(e, edit::TInterruption::ReleaseLost);
        e.StartHandleDrag(std::make_unique<libedit::TShapeHandleDrag>(
            e, e.ShapeHandleDrag(s.HoverShape, s.HoverHandle), s.HoverShape));
      }
      SelectShape(e, s.HoverShape);
      Redraw(e);
      return;
    }
    if (s.HoverHole >= 0) {
      moveSelection();
      SelectHole(e, s.HoverHole);
      Redraw(e);
      return;
    }
    // A drag still open over the chosen tool lost its release to another window, and is given
    // up as then; the chosen tool's own drag (the layer's) takes the press and goes on.
    if (e.Tools.Top() != e.Tools.Current())
      e.Tools.Interrupt(e, edit::TInterruption::ReleaseLost);
  }
  if (button == TMouseButton::Right && s.HoverShape >= 0) {
    s.PopupShape = s.HoverShape;
    s.HoverShape = s.HoverHandle = -1;
    p.shapes[static_cast<std::size_t>(s.PopupShape)].selected = true;
    e.host.UpdateEditMenu();
    Redraw(e);
    s.OpenPopup = TPopupKind::Shape;
    e.host.OpenContextMenu(TPopupKind::Shape);
    return;
  }
  if (button == TMouseButton::Right && s.HoverHole >= 0) {
    s.PopupHole = s.HoverHole;
    s.HoverHole = -1;
    p.holes[static_cast<std::size_t>(s.PopupHole)].selected = true;
    e.host.UpdateEditMenu();
    Redraw(e);
    s.OpenPopup = TPopupKind::Hole;
    e.host.OpenContextMenu(TPopupKind::Hole);
    return;
  }
  if (button == TMouseButton::Right) {
    // The chosen tool has the press (selecting drops the selection), then the modes end.
    e.Tools.Press(e, button, {x, y}, e.Keys());
    e.EndModes();
    return;
  }
  if (button != TMouseButton::Left) return;
  e.Tools.Press(e, button, {x, y}, e.Keys());
}

void TEditor::PointerMoved(TDPoint at) {
  TEditor& e = *this;
  const double x = at.x, y = at.y;
  TComRecord& p = e.doc.current;
  const double scale = Scale(e);
  if (s.HoverPad >= 0 && !InsidePad(p.pads[static_cast<std::size_t>(s.HoverPad)], x, y)) {
    s.HoverPad = -1;
    e.ShowCursor(TCursor::crDefault);
    Redraw(e);
  }
  if (s.HoverShape >= 0 && e.HandleDragShape() < 0 &&
      !ShapeHit(p, p.shapes[static_cast<std::size_t>(s.HoverShape)], x, y, scale)) {
    s.HoverShape = s.HoverHandle = -1;
    e.ShowCursor(TCursor::crDefault);
    Redraw(e);
  }
  if (s.HoverHole >= 0 && !InsideHole(p.holes[static_cast<std::size_t>(s.HoverHole)], x, y)) {
    s.HoverHole = -1;
    e.ShowCursor(TCursor::crDefault);
    Redraw(e);
  }
  const edit::TTool* top = e.Tools.Top();
  if (top != nullptr && top->Busy()) {
    // The band follows the pointer itself; every other gesture follows the grid.
    e.Tools.Move(e, e.Band() == nullptr ? e.Snap(at) : at);
  } else if (libedit::TButtonSteps* chosen = e.Chosen();
             chosen == nullptr || !chosen->Track(at)) {
    // No tool marks what lies under the pointer: the status bar names nothing.
    ShowHint(e, "");
  }
}

void TEditor::PointerReleased(TMouseButton button, TDPoint at) {
  TEditor& e = *this;
  const double x = at.x, y = at.y;
  if (e.Band() != nullptr) {
    e.Tools.Release(e, button, {x, y});
    return;
  }
  if (e.Tools.Top() != e.Tools.Current()) {
    // The move of the selection or the handle's drag ends with its snapshot, and leaves.
    e.Tools.Release(e, button, {x, y});
    return;
  }
  if (libedit::TButtonSteps* chosen = e.Chosen();
      chosen != nullptr && chosen->TakeRelease(button, {x, y}))
    return;
  const edit::TTool* top = e.Tools.Top();
  if (top == nullptr || !top->Busy() || button != TMouseButton::Left) return;
  e.Tools.Release(e, button, {x, y});
  Redraw(e);
}

bool TSelectTool::Track(TDPoint at) {
  HoverTest(editor_, at.x, at.y);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Tools and modes

void TEditor::ForgetHover() {
  DropStaleTargets();
  const bool marked =
      s.HoverPad >= 0 || s.HoverHole >= 0 || (s.HoverShape >= 0 && HandleDragShape() < 0);
  s.HoverPad = s.HoverHole = -1;
  if (HandleDragShape() < 0) s.HoverShape = s.HoverHandle = -1;
  ShowHint(*this, "");
  if (marked) ShowCursor(TCursor::crDefault);
}

void TEditor::DropStaleTargets() {
  const TComRecord& p = doc.current;
  if (!LivePad(p, s.HoverPad)) s.HoverPad = -1;
  if (!LiveShape(p, s.HoverShape)) s.HoverShape = s.HoverHandle = -1;
  if (!LiveHole(p, s.HoverHole)) s.HoverHole = -1;
  if (!LivePad(p, s.PopupPad)) s.PopupPad = -1;
  if (!LiveShape(p, s.PopupShape)) s.PopupShape = -1;
  if (!LiveHole(p, s.PopupHole)) s.PopupHole = -1;
}

// ---------------------------------------------------------------------------------------------
// Selection and the Edit menu

bool AnySelected(const TComRecord& p) {
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (common::IsLivePad(p.pads, i) && p.pads[i].mark) return true;
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i)
    if (p.shapes[i].kind >= 1 && p.shapes[i].selected) return true;
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i)
    if (p.holes[i].live && p.holes[i].selected) return true;
  return false;
}

bool AnyObjects(const TComRecord& p) {
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (common::IsLivePad(p.pads, i)) return true;
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i)
    if (p.shapes[i].kind >= 0) return true;
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i)
    if (p.holes[i].live) return true;
  return false;
}

TEditMenuState EditMenuState(const TComRecord& p, const TClipBoard& clip) {
  TEditMenuState m;
  m.cut = m.copy = m.del = m.rotate = AnySelected(p);
  m.selectAll = AnyObjects(p);
  m.paste = ClipHasContent(clip);
  return m;
}

void SelectPad(TEditor& e, std::int32_t pad) {
  TComRecord& p = e.doc.current;
  if (!LivePad(p, pad)) return;
  bool& flag = p.pads[static_cast<std::size_t>(pad)].mark;
  flag = e.s.Modifier ? !flag : true;
  e.host.UpdateEditMenu();
}

void SelectShape(TEditor& e, std::int32_t shape) {
  TComRecord& p = e.doc.current;
  if (!LiveShape(p, shape)) return;
  bool& flag = p.shapes[static_cast<std::size_t>(shape)].selected;
  flag = e.s.Modifier ? !flag : true;
  e.host.UpdateEditMenu();
}

void SelectHole(TEditor& e, std::int32_t hole) {
  TComRecord& p = e.doc.current;
  if (!LiveHole(p, hole)) return;
  bool& flag = p.holes[static_cast<std::size_t>(hole)].selected;
  flag = e.s.Modifier ? !flag : true;
  e.host.UpdateEditMenu();
}

void SelectPatternInRect(TEditor& e, TDPoint c1, TDPoint c2) {
  const TComRecord& p = e.doc.current;
  const double x1 = std::min(c1.x, c2.x), x2 = std::max(c1.x, c2.x);
  const double y1 = std::min(c1.y, c2.y), y2 = std::max(c1.y, c2.y);
  auto strictly = [&](double x, double y) { return x > x1 && x < x2 && y > y1 && y < y2; };
  auto within = [&](TDPoint q) { return q.x >= x1 && q.x <= x2 && q.y >= y1 && q.y <= y2; };
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (common::IsLivePad(p.pads, i) && strictly(p.pads[i].x, p.pads[i].y))
      SelectPad(e, static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    const TComShape& sh = p.shapes[i];
    if (sh.kind < 1) continue;
    if (within(ShapePoint(p, sh, 1)) && within(ShapePoint(p, sh, 2)) &&
        (sh.kind != common::skArc3 || within(ShapePoint(p, sh, 3))))
      SelectShape(e, static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    if (p.holes[i].live && strictly(p.holes[i].x, p.holes[i].y))
      SelectHole(e, static_cast<std::int32_t>(i));
  }
  e.host.UpdateEditMenu();
}

namespace {

void SelectAllObjects(TEditor& e) {
  TComRecord& p = e.doc.current;
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (common::IsLivePad(p.pads, i)) p.pads[i].mark = true;
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i)
    if (p.shapes[i].kind >= 1) p.shapes[i].selected = true;
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i)
    if (p.holes[i].live) p.holes[i].selected = true;
  Redraw(e);
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
}

void DeleteSelected(TEditor& e) {
  PopupDone(e);
  if (!AnySelected(e.doc.current)) return;
  DeleteSelection(e.doc);
  e.DropStaleTargets();
  FinishEdit(e);
}

}  // namespace

void TEditor::EditItem(libedit::TEditItem item) {
  using libedit::TEditItem;
  switch (item) {
    case TEditItem::Cut:
      CopySelection(doc, clip);
      DeleteSelected(*this);
      break;
    case TEditItem::Copy:
      PopupDone(*this);
      CopySelection(doc, clip);
      host.UpdateEditMenu();
      break;
    case TEditItem::Paste:
      if (!ClipHasContent(clip)) return;
      ClearPatternSelection(doc);
      if (ClipPaste(doc, clip, 10.0, 10.0, opt.gridOn, opt.gridStep)) FinishEdit(*this);
      break;
    case TEditItem::Delete: DeleteSelected(*this); break;
    case TEditItem::SelectAll: SelectAllObjects(*this); break;
    case TEditItem::RotateSelect:
      PopupDone(*this);
      if (RotateSelectionQuarter(doc.current)) FinishEdit(*this);
      break;
  }
}

namespace {
// After an undo or redo step: the panels follow the restored pattern.
void AfterUndoStep(TEditor& e) {
  e.DropStaleTargets();
  e.host.RefreshPropertiesPanel();
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  RepaintNow(e);
}
}  // namespace

bool TEditor::CanRedoStep() const { return libedit::CanRedoItem(undo); }

void TEditor::UndoStep() {
  if (UndoItemSnapshot(doc, undo, hooks)) AfterUndoStep(*this);
}

void TEditor::RedoStep() {
  if (RedoItemSnapshot(doc, undo, hooks)) AfterUndoStep(*this);
}

// ---------------------------------------------------------------------------------------------
// Context menus

void PopupDone(TEditor& e) {
  e.s.PopupPad = e.s.PopupShape = e.s.PopupHole = -1;
  e.s.OpenPopup = TPopupKind::None;
}

void RenamePopupPad(TEditor& e, const std::string& answer) {
  const std::int32_t pad = e.s.PopupPad;
  PopupDone(e);
  TComRecord& p = e.doc.current;
  if (!LivePad(p, pad)) return;
  const std::string before = p.pads[static_cast<std::size_t>(pad)].numberText;
  SetPadNumberText(p, pad, answer);
  if (p.pads[static_cast<std::size_t>(pad)].numberText != before) FinishEdit(e);
  Redraw(e);
}

// ---------------------------------------------------------------------------------------------
// Layers panel

std::vector<std::int32_t> LiveLayerIndexes(const TComRecord& p) {
  std::vector<std::int32_t> rows;
  for (std::size_t i = 0; i < p.layers.size(); ++i)
    if (p.layers[i].alive) rows.push_back(static_cast<std::int32_t>(i));
  return rows;
}

std::vector<std::int32_t> TEditor::LayerRows() const { return LiveLayerIndexes(doc.current); }

namespace {

void SwapLayer(TEditor& e, int step) {
  TComRecord& p = e.doc.current;
  const std::int32_t l = e.doc.currentLayer;
  if (!ValidLayer(p, l)) return;
  const std::int32_t other = l + step;
  if (other < 0 || static_cast<std::size_t>(other) >= p.layers.size()) return;
  std::swap(p.layers[static_cast<std::size_t>(l)], p.layers[static_cast<std::size_t>(other)]);
  e.doc.currentLayer = other;
  FinishEdit(e);
}

std::vector<std::int32_t> RowLayers(const TComRecord& p, int first, int last) {
  const std::vector<std::int32_t> rows = LiveLayerIndexes(p);
  std::vector<std::int32_t> picked;
  for (int r = std::max(first, 0); r <= last && static_cast<std::size_t>(r) < rows.size(); ++r)
    picked.push_back(rows[static_cast<std::size_t>(r)]);
  return picked;
}

}  // namespace

void LayerUpCommand(TEditor& e) { SwapLayer(e, -1); }
void LayerDownCommand(TEditor& e) { SwapLayer(e, +1); }

void MergeLayersCommand(TEditor& e, int first, int last) {
  TComRecord& p = e.doc.current;
  const std::vector<std::int32_t> picked = RowLayers(p, first, last);
  if (picked.empty()) return;
  std::vector<std::int32_t> pads, shapes, holes;
  for (std::int32_t l : picked) {
    TComLayer& layer = p.layers[static_cast<std::size_t>(l)];
    pads.insert(pads.end(), layer.padIndexes.begin(), layer.padIndexes.end());
    shapes.insert(shapes.end(), layer.shapeIndexes.begin(), layer.shapeIndexes.end());
    holes.insert(holes.end(), layer.holeIndexes.begin(), layer.holeIndexes.end());
    ClearLayer(layer);
  }
  const auto merged = static_cast<std::size_t>(NewLayer(e.doc));
  for (std::int32_t i : pads) AddPadToLayer(p.layers[merged], i);
  for (std::int32_t i : shapes) AddShapeToLayer(p.layers[merged], i);
  for (std::int32_t i : holes) AddHoleToLayer(p.layers[merged], i);
  FinishEdit(e);
}

void DeleteLayersCommand(TEditor& e, int first, int last) {
  TComRecord& p = e.doc.current;
  const std::vector<std::int32_t> picked = RowLayers(p, first, last);
  if (picked.empty()) return;
  for (std::int32_t l : picked) {
    TComLayer& layer = p.layers[static_cast<std::size_t>(l)];
    for (std::int32_t i : std::vector<std::int32_t>(layer.padIndexes)) DeleteLayerPad(p, layer, i);
    for (std::int32_t i : std::vector<std::int32_t>(layer.shapeIndexes))
      DeleteLayerShape(p, layer, i);
    for (std::int32_t i : std::vector<std::int32_t>(layer.holeIndexes))
      DeleteLayerHole(p, layer, i);
    ClearLayer(layer);
  }
  PruneLayers(p);
  e.DropStaleTargets();
  FinishEdit(e);
  RepaintNow(e);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TEditor::DrawOverlay() {
  TEditor& e = *this;
  DropStaleTargets();
  // A pad's text on the status bar follows the pad through moves, undo and the pattern commands,
  // and goes with its hover.
  if (!s.Hint.empty()) ShowHint(e, HoveredPadHint(e));
  libedit::TView& v = e.view.View;
  TComRecord& p = e.doc.current;
  if (v.Canvas != nullptr) {
    platform::Canvas& c = *v.Canvas;
    const platform::CanvasStateGuard keep(c);
    const double scale = Scale(e);
    auto frame = [&](double x1, double y1, double x2, double y2) {
      c.pen.width = 2;
      c.pen.color = common::RGB(0, 0, 250);
      c.brush.style = platform::BrushStyle::Clear;
      libedit::ViewFrameRect(v, x1, y1, x2, y2);
      c.brush.style = platform::BrushStyle::Solid;
    };
    if (s.HoverPad >= 0) {
      TContact& pad = p.pads[static_cast<std::size_t>(s.HoverPad)];
      const int width = c.pen.width;
      c.pen.width = 0;
      libedit::ViewSetColor(v, common::RGB(255, 0, 0));
      libedit::DrawPadShape(pad, v);
      libedit::ViewSetColor(v, common::clWhite);
      libedit::DrawPadHole(pad, v);
      c.pen.width = width;
    }
    if (s.HoverShape >= 0) {
      const TComShape& shape = p.shapes[static_cast<std::size_t>(s.HoverShape)];
      libedit::DrawShapeItem(shape, v, p.bodyWidth, p.bodyHeight);
      const double h = 2.0 / scale + 0.5;
      std::vector<TDPoint> handles{ShapePoint(p, shape, 1), ShapePoint(p, shape, 2)};
      if (shape.kind == common::skArc3) handles.push_back(ShapePoint(p, shape, 3));
      if (shape.kind >= common::skFrameRect && shape.kind <= common::skFillEllipse) {
        handles.push_back({handles[1].x, handles[0].y});
        handles.push_back({handles[0].x, handles[1].y});
      }
      for (const TDPoint q : handles) frame(q.x - h, q.y - h, q.x + h, q.y + h);
    }
    if (s.HoverHole >= 0) {
      const TComHole& hole = p.holes[static_cast<std::size_t>(s.HoverHole)];
      const double r = hole.outerDiameter / 2.0;
      frame(hole.x - r, hole.y - r, hole.x + r, hole.y + r);
    }
    libedit::ViewScaledPenWidth(v);
  }
  if (v.Canvas == nullptr) return;
  // The tools' gestures over what the view holds: a pad array's pads, the band, the zoom
  // rectangle.
  const platform::CanvasStateGuard keep(*v.Canvas);
  e.Tools.DrawOverlay(*v.Canvas, libedit::TViewPixels(v));
}

// ---------------------------------------------------------------------------------------------
// The editor as the window sees it

std::int32_t TEditor::HandleDragShape() const {
  const libedit::TShapeHandleDrag* drag = HandleDrag();
  return drag != nullptr && detail::LiveShape(doc.current, drag->Shape()) ? drag->Shape() : -1;
}

bool TEditor::ReadsKey(TKey key) const {
  return key == TKey::Shift || key == TKey::Control || key == TKey::Plus || key == TKey::Minus ||
         key == TKey::Escape;
}

}  // namespace patterns
