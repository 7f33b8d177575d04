#include "symbols/editor/machine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "common/edit/click.h"
#include "common/edit/text_entry.h"
#include "common/libedit/editing.h"
#include "common/libedit/grid.h"
#include "common/libedit/hittest.h"
#include "common/libedit/paste.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "symbols/editor/edit_steps.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/model/pindraw.h"

namespace symbols {

namespace steps {

void SetHint(TEditor& e, const std::string& hint) {
  e.s.Hint = hint;
  e.host.SetHint(hint);
}

void FinishEdit(TEditor& e) {
  PushEditSnapshot(e.doc);
  // The edit goes into the library with its step, whatever made it (a tool's gesture, a
  // command), the freshly chosen copy too: a component chosen straight after it must not find
  // the library's copy as it was before.
  e.doc.skipCommit = false;
  CommitCurrentComponent(e.doc);
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
}

PartDrawOptions OverlayOptions(const TEditor& e) {
  PartDrawOptions o;
  o.menuShowsNumbers = e.opt.menuShowsNumbers;
  o.numberFontSize = e.opt.numberFontSize;
  o.mainScale = e.view.View.Scale;
  o.handleDragging = e.HandleDragging();
  return o;
}

}  // namespace steps

namespace {

using common::TDPoint;
using common::TECont;
using common::TPShape;
using edit::TToolAnswer;
using steps::Alive;
using steps::FinishEdit;
using steps::Measure;
using steps::Redraw;
using steps::Scale;
using steps::SetHint;

bool IsFigureKind(std::int32_t k) { return k >= tkLine && k <= tkPolygon; }
bool IsPinGroupKind(std::int32_t k) { return k >= tkPinLine && k <= tkPinCircle; }

// ---- The tools as the machine reaches them ---------------------------------------------------

TPartTextTool* TextTool(const TEditor& e) { return e.Text(); }

bool IsTyping(const TEditor& e) {
  const edit::TTextTool* t = TextTool(e);
  return t != nullptr && t->Typing();
}

// The text typed on after its mode ended is done: selecting takes over.
void AfterTyping(TEditor& e) {
  const TPartTextTool* t = TextTool(e);
  if (t != nullptr && !t->Typing() && t->ModeEnded()) e.Choose(tkNone);
}

std::string PinHint(const TEditor& e, const TECont& pin) {
  std::string h = e.opt.pinWord + " " + pin.name;
  if (!pin.number.empty()) h += " (" + pin.number + ")";
  h += "   X=" + e.Coordinate(pin.x) + "  Y=" + e.Coordinate(-pin.y);
  return h;
}

TCursor HandleCursor(std::int32_t handle) {
  if (handle >= 9) return TCursor::crSizeAll;
  if (handle == 1 || handle == 5) return TCursor::crSizeNWSE;
  if (handle == 3 || handle == 7) return TCursor::crSizeNESW;
  return TCursor::crHandPoint;
}

void HoverDetection(TEditor& e, TERecord& part, double x, double y, std::int32_t lastPin,
                    std::int32_t lastShape, std::int32_t lastHandle) {
  TEditorState& s = e.s;
  const double scale = Scale(e);
  for (std::size_t i = 0; i < part.pins.size(); ++i) {
    if (!part.pins[i].used || !PinHitTest(part.pins[i], x, y, scale)) continue;
    s.HoverShape = -1;
    s.HoverHandle = -1;
    s.HoverPin = static_cast<std::int32_t>(i);
    e.ShowCursor(TCursor::crHandPoint);
    SetHint(e, PinHint(e, part.pins[i]));
    if (s.HoverPin != lastPin || lastShape >= 0) Redraw(e);
    return;
  }
  for (std::size_t k = part.shapes.size(); k-- > 0;) {
    const TPShape& shape = part.shapes[k];
    if (!shape.used || !ShapeHitTest(shape, x, y, scale)) continue;
    s.HoverShape = static_cast<std::int32_t>(k);
    s.HoverHandle = ShapeHandleHitTest(shape, x, y, scale);
    SetHint(e, shape.text);
    e.ShowCursor(HandleCursor(s.HoverHandle));
    // A hover only ever asks for a repaint: one already pending is never dropped.
    if (s.HoverShape != lastShape || s.HoverHandle != lastHandle || lastPin >= 0) Redraw(e);
    return;
  }
  if (lastPin >= 0 || lastShape >= 0) Redraw(e);
  SetHint(e, "");
}

// The hovered pin's or shape's text as the object is now, or nothing.
std::string HoverHint(const TEditor& e, const TERecord& part) {
  const TEditorState& s = e.s;
  if (Alive(part.pins, s.HoverPin))
    return PinHint(e, part.pins[static_cast<std::size_t>(s.HoverPin)]);
  if (Alive(part.shapes, s.HoverShape))
    return part.shapes[static_cast<std::size_t>(s.HoverShape)].text;
  return "";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pins

void ShiftPinByLength(TECont& pin) {
  switch (pin.orientation) {
    case 0: pin.x += pin.length; break;
    case 1: pin.y += pin.length; break;
    case 2: pin.x -= pin.length; break;
    case 3: pin.y -= pin.length; break;
    default: break;
  }
}

void UnshiftPinByLength(TECont& pin) {
  pin.length = -pin.length;
  ShiftPinByLength(pin);
  pin.length = -pin.length;
}

std::vector<TECont> BuildPinGroupPreview(const ComponentDocument& doc, std::int32_t kind,
                                         TDPoint s, TDPoint c) {
  const double dx = libedit::EffectiveGridStep(doc.defaults.spacingX);
  const double dy = libedit::EffectiveGridStep(doc.defaults.spacingY);
  std::vector<TECont> out;
  auto add = [&](double x, double y, std::int32_t o) {
    TECont& p = out.emplace_back();
    InitPin(doc, p, doc.defaults.pinType, o, static_cast<std::int32_t>(out.size()) - 1, x, y);
    p.showName = doc.defaults.showName;
  };
  // Whole pitches over a span; a count past the bound (or no number) lays out nothing.
  auto count = [](double span, double pitch) -> long long {
    const double v = common::WholeSteps(span, pitch);
    if (!(v >= 0.0) || v > kMaxGroupPins) return -1;
    return static_cast<long long>(v);
  };
  if (kind == tkPinLine) {
    const double ax = std::abs(c.x - s.x), ay = std::abs(c.y - s.y);
    if (ax > ay) {
      const long long n = count(ax, dx);
      for (long long k = 0; n >= 0 && k <= n; ++k) {
        const double slope = (c.y - s.y) / ((c.x - s.x) + 0.00001);
        if (c.x > s.x) add(s.x + k * dx, s.y + k * dx * slope, 3);
        else add(s.x - k * dx, s.y - k * dx * slope, 1);
      }
    } else {
      const long long n = count(ay, dy);
      for (long long k = 0; n >= 0 && k <= n; ++k) {
        const double slope = (c.x - s.x) / ((c.y - s.y) + 0.00001);
        if (c.y > s.y) add(s.x + k * dy * slope, s.y + k * dy, 0);
        else add(s.x - k * dy * slope, s.y - k * dy, 2);
      }
    }
    if (doc.defaults.alignToConnection)
      for (TECont& p : out) ShiftPinByLength(p);
  } else if (kind == tkPinRect) {
    const double x0 = std::min(s.x, c.x), y0 = std::min(s.y, c.y);
    const long long nx = count(std::max(s.x, c.x) - x0, dx);
    const long long ny = count(std::max(s.y, c.y) - y0, dy);
    if (nx < 0 || ny < 0 || (nx + 1) * (ny + 1) > 4LL * kMaxGroupPins) return out;
    for (long long i = 0; i <= nx; ++i) {
      for (long long j = 0; j <= ny; ++j) {
        const int conditions = (i == 0) + (j == 0) + (i == nx) + (j == ny);
        if (conditions % 2 == 0) continue;
        std::int32_t o = 0;
        if (j == 0) o = 1;
        if (j == ny) o = 3;
        if (i == nx) o = 2;
        if (i == 0) o = 0;
        add(x0 + i * dx, y0 + j * dy, o);
      }
    }
  } else if (kind == tkPinCircle) {
    const double w = std::abs(c.x - s.x) / 2.0, h = std::abs(c.y - s.y) / 2.0;
    const double cx = (s.x + c.x) / 2.0, cy = (s.y + c.y) / 2.0;
    const long long n1 = count(std::min(w, h) * 2.0 * std::numbers::pi, dx);
    if (n1 < 0) return out;
    const long long n = n1 + 1;
    const double r = n * dx / (2.0 * std::numbers::pi);
    for (long long k = 0; k < n; ++k) {
      const double phi = k * 2.0 * std::numbers::pi / n;
      const double co = std::cos(phi), si = std::sin(phi);
      std::int32_t o = 0;
      if (co >= 0.70710678) o = 2;
      if (co <= -0.70710678) o = 0;
      if (si > 0.70710678) o = 3;
      if (si < -0.70710678) o = 1;
      add(cx + r * co, cy + r * si, o);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// The mouse

void TEditor::PointerPressed(TMouseButton button, TDPoint at) {
  TEditor& e = *this;
  // A right press that met a gesture (a drag given up, a figure or a text kept, the zoom area
  // given up) does nothing more.
  if (button == TMouseButton::Right && e.RightPressUsed()) return;
  // A tool may take the press before the editor's steps, where the pointer is.
  libedit::TButtonSteps* chosen = e.Chosen();
  const bool taken = chosen != nullptr && chosen->TakePress(button, at);
  const TDPoint snapped = e.Snap(at);
  const double x = snapped.x, y = snapped.y;
  if (IsTyping(e)) {
    CommitText(e);
    return;
  }
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  if (s.PopupPin >= 0 || s.PopupShape >= 0) {
    // The menu was closed without a command: this click only clears its target.
    s.PopupPin = s.PopupShape = -1;
    Redraw(e);
    return;
  }
  if (button == TMouseButton::Left) {
    // A drag still open over the chosen tool lost its release to another window, and is given
    // up as then; the chosen tool's own drag (the layer's) takes the press and goes on.
    if (e.Tools.Top() != e.Tools.Current())
      e.Tools.Interrupt(e, edit::TInterruption::ReleaseLost);
    // The chosen tool has the press (selecting: what lies under the pointer), unless it took it
    // already.
    if (!taken) e.Tools.Press(e, button, {x, y}, e.Keys());
  } else if (button == TMouseButton::Right) {
    if (Alive(part->pins, s.HoverPin)) {
      s.PopupPin = s.HoverPin;
      part->pins[static_cast<std::size_t>(s.HoverPin)].selected = true;
      s.HoverPin = -1;
      e.ShowCursor(TCursor::crDefault);
      e.host.UpdateEditMenu();
      s.OpenPopup = TPopupKind::Pin;
      e.host.OpenContextMenu(TPopupKind::Pin);
    } else if (Alive(part->shapes, s.HoverShape)) {
      s.PopupShape = s.HoverShape;
      TPShape& shape = part->shapes[static_cast<std::size_t>(s.HoverShape)];
      shape.selected = true;
      s.HoverShape = s.HoverHandle = -1;
      e.ShowCursor(TCursor::crDefault);
      e.host.UpdateEditMenu();
      s.OpenPopup = shape.kind == kShapeText ? TPopupKind::Text : TPopupKind::Shape;
      e.host.OpenContextMenu(s.OpenPopup);
    } else if (!taken) {
      // The chosen tool has the press (selecting drops the selection).
      e.Tools.Press(e, button, {x, y}, e.Keys());
    }
  }
}

void TEditor::PointerMoved(TDPoint at) {
  TEditor& e = *this;
  const double x = at.x, y = at.y;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  marked_ = {s.HoverPin, s.HoverShape, s.HoverHandle};
  if (s.HoverPin >= 0) {
    s.HoverPin = -1;
    e.ShowCursor(TCursor::crDefault);
  }
  if (s.HoverShape >= 0 && !e.HandleDragging() &&
      !ShapeHitTest(part->shapes[static_cast<std::size_t>(s.HoverShape)], x, y, Scale(e))) {
    s.HoverShape = s.HoverHandle = -1;
    e.ShowCursor(TCursor::crDefault);
    Redraw(e);
  }
  edit::TTool& top = *e.Tools.Top();
  libedit::TButtonSteps* chosen = &top == e.Tools.Current() ? e.Chosen() : nullptr;
  bool tracked = false;
  if (e.Band() != nullptr) {
    // The band follows the pointer itself.
    e.Tools.Move(e, at);
  } else if (chosen != nullptr && chosen->Follow(at)) {
    // The chosen tool followed the pointer itself, off the grid (a pin's text).
  } else if (chosen != nullptr && chosen->Track(at)) {
    tracked = true;
  } else if (top.Busy()) {
    e.Tools.Move(e, e.Snap(at));
  }
  // The pin's mark goes; a tool that marks what lies under the pointer redraws it as the mark
  // moves, otherwise (another tool chosen while the pin was marked) the picture is drawn afresh
  // without it.
  if (marked_.pin >= 0 && !tracked) Redraw(e);
}

void TEditor::TrackHover(TDPoint at) {
  if (TERecord* part = CurrentPart(doc))
    HoverDetection(*this, *part, at.x, at.y, marked_.pin, marked_.shape, marked_.handle);
}

void TEditor::PointerReleased(TMouseButton button, TDPoint at) {
  TEditor& e = *this;
  const double x = at.x, y = at.y;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  if (button == TMouseButton::Right && e.RightPressMet() == edit::TGestureKind::Vertices) {
    // Its press made the polyline or polygon of its vertices: the tool stays.
    Redraw(e);
    e.host.RepaintNow();
    return;
  }
  if (e.Band() != nullptr) {
    e.Tools.Release(e, button, {x, y});
    Redraw(e);
    return;
  }
  // A move of the selection or a handle's drag ends with its snapshot, and leaves; a drag of the
  // layer or of a pin text ends, one snapshot when it moved; a drawing ends or goes on.
  const bool vertices = e.Tools.TopGesture() == edit::TGestureKind::Vertices;
  const TToolAnswer answer = e.Tools.Release(e, button, {x, y});
  if (button == TMouseButton::Right && vertices && answer == TToolAnswer::Commit) {
    // The right button ended an open polyline or polygon: the tool stays.
    Redraw(e);
    e.host.RepaintNow();
    return;
  }
  Redraw(e);
  if (button != TMouseButton::Right) return;
  e.EndModes();
  // The pointer stays where it is; the hover is simply found again.
  e.MouseMove(at);
}

// ---------------------------------------------------------------------------------------------
// Tools and modes

libedit::TMadeTool TEditor::MakeTool(std::int32_t button) {
  TEditor& e = *this;
  using libedit::MakeButtonTool;
  if (IsFigureKind(button))
    return MakeButtonTool<edit::TFigureTool>(button, e, e, FigureKindOf(button));
  switch (button) {
    case tkNone: return libedit::MakeStepsTool<TSelectTool>(e);
    case tkText: {
      auto text = std::make_unique<TPartTextTool>(e);
      // Known from here on: the tool is put on the stack as it is returned.
      text_.Take(*text);
      libedit::TButtonSteps* face = text.get();
      return {std::move(text), face};
    }
    case tkPin:
      return MakeButtonTool<edit::TClickTool>(
          button, [&e](TDPoint at, edit::TModifiers) { return PlacePin(e, at); });
    case tkLayerMove:
      return MakeButtonTool<edit::TMoveTool>(button, e, layerMove_, edit::TMoveRules{true});
    case tkPinText: {
      auto pinText = std::make_unique<TPinTextTool>(e, pinTextMove_);
      // Known from here on: the tool is put on the stack as it is returned.
      pinText_.Take(*pinText);
      libedit::TButtonSteps* face = pinText.get();
      return {std::move(pinText), face};
    }
    default: break;
  }
  if (IsPinGroupKind(button)) return MakeButtonTool<TPinGroupTool>(button, e, button);
  return MakeButtonTool<libedit::TIdleTool>(button);  // no gesture of its own
}

bool ToggleMoveText(TEditor& e) {
  if (IsTyping(e)) CommitText(e);
  e.s.TextHoverPin = e.s.TextHoverWhich = -1;
  const bool on = !e.PinTextChosen();
  e.StartChosen(on ? tkPinText : tkNone);
  e.ShowCursor(TCursor::crDefault);
  Redraw(e);
  return on;
}

void TEditor::ModesEnded() {
  TEditor& e = *this;
  if (IsTyping(e)) {
    // The typing goes on (a press or a key ends it) with no tool button down; then selecting
    // takes over.
    e.Text()->EndMode();
  } else {
    e.StartChosen(tkNone);
  }
  e.s.TextHoverPin = e.s.TextHoverWhich = -1;
}

void TEditor::ForgetHover() {
  DropStaleTargets();
  // A pin's text or a handle being dragged stays the drag's.
  const bool dragging = Tools.TopGesture() == edit::TGestureKind::Drag;
  const bool marked = s.HoverPin >= 0 || (s.HoverShape >= 0 && !HandleDragging()) ||
                      (s.TextHoverPin >= 0 && !dragging);
  s.HoverPin = -1;
  if (!HandleDragging()) s.HoverShape = s.HoverHandle = -1;
  if (!dragging) s.TextHoverPin = s.TextHoverWhich = -1;
  SetHint("");
  if (marked) ShowCursor(TCursor::crDefault);
}

void TEditor::DropStaleTargets() {
  const TERecord* part = CurrentPart(doc);
  auto pinOk = [&](std::int32_t i) { return part && Alive(part->pins, i); };
  auto shapeOk = [&](std::int32_t i) { return part && Alive(part->shapes, i); };
  if (!pinOk(s.HoverPin)) s.HoverPin = -1;
  if (!shapeOk(s.HoverShape)) s.HoverShape = s.HoverHandle = -1;
  if (!pinOk(s.PopupPin)) s.PopupPin = -1;
  if (!shapeOk(s.PopupShape)) s.PopupShape = -1;
  if (!pinOk(s.TextHoverPin)) s.TextHoverPin = s.TextHoverWhich = -1;
}

// ---------------------------------------------------------------------------------------------
// Keys and the text tool

std::optional<bool> TEditor::GestureKey(TKey key, std::string_view text) {
  // A text being typed takes its keys, under an armed zoom area too: the runner hands them down.
  if (Tools.TakesKey(key, text)) {
    Tools.Key(*this, key, text);
    AfterTyping(*this);
    return true;
  }
  // While typing, no other key does anything.
  if (IsTyping(*this)) return false;
  return std::nullopt;
}

void TEditor::GestureDropped() { AfterTyping(*this); }

void CaretTick(TEditor& e) {
  if (TPartTextTool* t = TextTool(e)) {
    t->Tick();
  } else {
    Redraw(e);
  }
}

void CommitText(TEditor& e) {
  if (edit::TTextTool* t = TextTool(e)) {
    edit::Apply(t->EndTyping(), e);
    AfterTyping(e);
  } else {
    e.host.StopCaret();
  }
  Redraw(e);
}

// ---------------------------------------------------------------------------------------------
// Selection and the Edit menu

bool AnySelected(const ComponentDocument& doc) {
  const TERecord* part = CurrentPart(const_cast<ComponentDocument&>(doc));
  if (part == nullptr) return false;
  for (const TECont& p : part->pins)
    if (p.used && p.selected) return true;
  for (const TPShape& s : part->shapes)
    if (s.used && s.selected) return true;
  return false;
}

bool AnyObjects(const ComponentDocument& doc) {
  const TERecord* part = CurrentPart(const_cast<ComponentDocument&>(doc));
  if (part == nullptr) return false;
  return std::any_of(part->pins.begin(), part->pins.end(), [](const TECont& p) { return p.used; }) ||
         std::any_of(part->shapes.begin(), part->shapes.end(), [](const TPShape& s) { return s.used; });
}

TEditMenuState EditMenuState(const ComponentDocument& doc) {
  TEditMenuState m;
  m.cut = m.copy = m.del = m.rotate = AnySelected(doc);
  m.selectAll = AnyObjects(doc);
  m.paste = ClipHasContent(doc.clipboard);
  return m;
}

void SelectPin(TEditor& e, std::int32_t pin) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr || !Alive(part->pins, pin)) return;
  bool& f = part->pins[static_cast<std::size_t>(pin)].selected;
  f = e.s.Modifier ? !f : true;
  Redraw(e);
  e.host.UpdateEditMenu();
}

void SelectShape(TEditor& e, std::int32_t shape) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr || !Alive(part->shapes, shape)) return;
  bool& f = part->shapes[static_cast<std::size_t>(shape)].selected;
  f = e.s.Modifier ? !f : true;
  Redraw(e);
  e.host.UpdateEditMenu();
}

void SelectPartInRect(TEditor& e, TDPoint c1, TDPoint c2) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  const double x0 = std::min(c1.x, c2.x), x1 = std::max(c1.x, c2.x);
  const double y0 = std::min(c1.y, c2.y), y1 = std::max(c1.y, c2.y);
  for (std::size_t i = 0; i < part->pins.size(); ++i) {
    const TECont& p = part->pins[i];
    if (p.used && p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1)
      SelectPin(e, static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 0; i < part->shapes.size(); ++i) {
    const TPShape& s = part->shapes[i];
    if (!s.used) continue;
    const bool inside = std::all_of(s.points.begin(), s.points.end(), [&](const TDPoint& q) {
      return q.x >= x0 && q.x <= x1 && q.y >= y0 && q.y <= y1;
    });
    if (inside) SelectShape(e, static_cast<std::int32_t>(i));
  }
  e.host.UpdateEditMenu();
}

namespace {

void SelectAllObjects(TEditor& e) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  for (TECont& p : part->pins)
    if (p.used) p.selected = true;
  for (TPShape& s : part->shapes)
    if (s.used) s.selected = true;
  e.host.UpdateEditMenu();
  Redraw(e);
}

void RotateSelectedObjects(TEditor& e) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  for (TECont& p : part->pins)
    if (p.used && p.selected) p.orientation = (p.orientation + 1) % 4;
  for (TPShape& s : part->shapes) {
    if (!s.used || !s.selected || s.points.empty()) continue;
    double cx = 0.0, cy = 0.0;
    for (const TDPoint& q : s.points) cx += q.x, cy += q.y;
    cx /= static_cast<double>(s.points.size());
    cy /= static_cast<double>(s.points.size());
    for (TDPoint& q : s.points) q = {cx - (q.y - cy), cy + (q.x - cx)};
    s.rotation = s.rotation == 0 ? 1 : 0;
    NormalizeShape(s);
  }
  FinishEdit(e);
}

}  // namespace

void TEditor::EditItem(libedit::TEditItem item) {
  using libedit::TEditItem;
  switch (item) {
    case TEditItem::Cut: CutSelectionToClipboard(doc); break;
    case TEditItem::Delete: DeleteSelectedObjects(doc); break;
    case TEditItem::Copy:
      CopySelectionToClipboard(doc);
      host.UpdateEditMenu();
      return;
    case TEditItem::Paste:
      if (!PasteCommand(doc, opt.gridOn, opt.gridStep)) return;
      host.RefreshLayerList();
      host.UpdateEditMenu();
      Redraw(*this);
      return;
    case TEditItem::SelectAll: SelectAllObjects(*this); return;
    case TEditItem::RotateSelect: RotateSelectedObjects(*this); return;
  }
  // What was cut or deleted is no target any more; one step.
  DropStaleTargets();
  FinishEdit(*this);
}

bool TEditor::CanRedoStep() const { return CanRedoItem(doc); }

void TEditor::UndoStep() {
  UndoItemSnapshot(doc);
  DropStaleTargets();
  host.RefreshLayerList();
  host.UpdateEditMenu();
  Redraw(*this);
}

void TEditor::RedoStep() {
  RedoItemSnapshot(doc);
  DropStaleTargets();
  host.RefreshLayerList();
  host.UpdateEditMenu();
  Redraw(*this);
}

// ---------------------------------------------------------------------------------------------
// Context menus

void PopupDone(TEditor& e) {
  e.s.PopupPin = e.s.PopupShape = -1;
  e.s.OpenPopup = TPopupKind::None;
  Redraw(e);
}

void RenamePopupPin(TEditor& e, const std::string& name) {
  TERecord* part = CurrentPart(e.doc);
  if (part != nullptr && Alive(part->pins, e.s.PopupPin))
    part->pins[static_cast<std::size_t>(e.s.PopupPin)].name = name;
  PopupDone(e);
  FinishEdit(e);
}

namespace {
TPShape* PopupShape(TEditor& e) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr || !Alive(part->shapes, e.s.PopupShape)) return nullptr;
  return &part->shapes[static_cast<std::size_t>(e.s.PopupShape)];
}
}  // namespace

void SetPopupShapeText(TEditor& e, const std::string& text) {
  if (TPShape* s = PopupShape(e)) {
    s->text = text;
    Measure m(e);
    FitTextShapeBox(*s, m.canvas, Scale(e));
  }
  PopupDone(e);
  FinishEdit(e);
}

void BindPopupText(TEditor& e, std::int32_t field) {
  TERecord* part = CurrentPart(e.doc);
  if (TPShape* s = PopupShape(e); s && part && field >= 0 && field <= 4) {
    s->textSource = field;
    Measure m(e);
    UpdateTextShape(*s, e.doc.current, *part, m.canvas, Scale(e));
  }
  PopupDone(e);
  FinishEdit(e);
}

void SetPopupTextFont(TEditor& e, const std::string& name, std::int32_t size,
                      common::TColor color) {
  if (TPShape* s = PopupShape(e)) {
    s->fontName = name;
    s->fontSize = size;
    s->textColor = color;
    Measure m(e);
    FitTextShapeBox(*s, m.canvas, Scale(e));
    e.doc.defaults.fontSize = size;
  }
  PopupDone(e);
  FinishEdit(e);
}

void SetPartLineWidth(TEditor& e, double width) {
  if (TERecord* part = CurrentPart(e.doc))
    for (TPShape& s : part->shapes) s.width = width;
  PopupDone(e);
  FinishEdit(e);
}

// ---------------------------------------------------------------------------------------------
// Layers panel

std::vector<std::int32_t> LiveLayerSlots(const ComponentDocument& doc) {
  std::vector<std::int32_t> out;
  const TERecord* part = CurrentPart(const_cast<ComponentDocument&>(doc));
  if (part == nullptr) return out;
  for (std::size_t i = 0; i < part->layers.size(); ++i)
    if (part->layers[i].flag) out.push_back(static_cast<std::int32_t>(i));
  return out;
}

std::vector<std::int32_t> TEditor::LayerRows() const { return LiveLayerSlots(doc); }

namespace {
void SwapLayer(TEditor& e, int step) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  const std::int32_t l = e.doc.currentLayer, m = l + step;
  if (l < 0 || m < 0 || static_cast<std::size_t>(l) >= part->layers.size() ||
      static_cast<std::size_t>(m) >= part->layers.size())
    return;
  std::swap(part->layers[static_cast<std::size_t>(l)], part->layers[static_cast<std::size_t>(m)]);
  e.doc.currentLayer = m;
  FinishEdit(e);
}

std::vector<std::int32_t> RowSlots(const ComponentDocument& doc, int first, int last) {
  const std::vector<std::int32_t> live = LiveLayerSlots(doc);
  std::vector<std::int32_t> out;
  for (int r = std::max(0, std::min(first, last)); r <= std::max(first, last); ++r)
    if (static_cast<std::size_t>(r) < live.size()) out.push_back(live[static_cast<std::size_t>(r)]);
  return out;
}
}  // namespace

void LayerUpCommand(TEditor& e) { SwapLayer(e, -1); }
void LayerDownCommand(TEditor& e) { SwapLayer(e, +1); }

void GroupLayersCommand(TEditor& e, int first, int last) {
  TERecord* part = CurrentPart(e.doc);
  const std::vector<std::int32_t> slots = RowSlots(e.doc, first, last);
  if (part == nullptr || slots.empty()) return;
  std::vector<std::int32_t> pins, shapes;
  for (std::int32_t l : slots) {
    TELayer& layer = part->layers[static_cast<std::size_t>(l)];
    pins.insert(pins.end(), layer.pinIndexes.begin(), layer.pinIndexes.end());
    shapes.insert(shapes.end(), layer.shapeIndexes.begin(), layer.shapeIndexes.end());
    ClearELayer(layer);
  }
  const std::int32_t l = NewLayer(e.doc, *part);
  TELayer& layer = part->layers[static_cast<std::size_t>(l)];
  for (std::int32_t i : pins) AddLayerPin(layer, i);
  for (std::int32_t i : shapes) AddLayerShape(layer, i);
  FinishEdit(e);
}

void DeleteLayersCommand(TEditor& e, int first, int last) {
  TERecord* part = CurrentPart(e.doc);
  const std::vector<std::int32_t> slots = RowSlots(e.doc, first, last);
  if (part == nullptr || slots.empty()) return;
  for (std::int32_t l : slots) DeleteLayerObjects(*part, part->layers[static_cast<std::size_t>(l)]);
  e.DropStaleTargets();
  FinishEdit(e);
  e.host.RepaintNow();
}

// ---------------------------------------------------------------------------------------------
// Overlay

void TEditor::DrawOverlay() {
  TEditor& e = *this;
  TView& v = e.view.View;
  if (v.Canvas == nullptr) return;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  TEditorState& s = e.s;
  platform::Canvas& c = *v.Canvas;
  const platform::CanvasStateGuard keep(c);
  e.DropStaleTargets();
  // A pin's text on the status bar follows the pin through moves, undo and the part commands,
  // and goes with its hover.
  if (!s.Hint.empty()) e.SetHint(HoverHint(e, *part));
  const PartDrawOptions o = steps::OverlayOptions(e);
  if (s.HoverPin >= 0) {
    ViewSetColor(v, common::RGB(255, 0, 0));
    DrawPin(part->pins[static_cast<std::size_t>(s.HoverPin)], v, PartShowsNumbers(*part, o),
            o.numberFontSize);
  }
  if (s.HoverShape >= 0) {
    TPShape& shape = part->shapes[static_cast<std::size_t>(s.HoverShape)];
    ViewScaledPenWidth(v);
    ViewSetColor(v, kPartShapeColor);
    DrawShape(shape, v, o);
    ViewSetColor(v, common::RGB(0, 0, 250));
    c.pen.width = 1;
    const double h = 2.0 / v.Scale + 0.5;
    std::vector<TDPoint> corners = shape.points;
    const bool box = (shape.kind >= tkRect && shape.kind <= tkFillEllipse) || shape.kind == kShapeText;
    if (box && shape.points.size() >= 2) {
      corners.push_back({shape.points[0].x, shape.points[1].y});
      corners.push_back({shape.points[1].x, shape.points[0].y});
    }
    for (const TDPoint& q : corners) ViewFrameRect(v, q.x - h, q.y - h, q.x + h, q.y + h);
  }
  // The tools' gestures: a pin group's pins or the figure in progress, the typed text, the band
  // and the zoom rectangle, in that order.
  ViewScaledPenWidth(v);
  ViewSetColor(v, common::clBlack);
  e.Tools.DrawOverlay(c, libedit::TViewPixels(v));
}

// ---------------------------------------------------------------------------------------------
// The editor as the window sees it

TEditor::TEditor(ComponentDocument& document, libedit::TEditorViewState& mainView,
                 TEditorHost& window)
    // A release from the middle button zooms as the left one's does.
    : TToolEditorOver(document, mainView, window, {tkNone, tkLayerMove, {10.0, true}, false}),
      host(window) {
  Choose(tkNone);
}

TEditor::~TEditor() = default;

bool TEditor::HandleDragging() const {
  return HandleDrag() != nullptr;
}

bool TEditor::GestureTakesKey(TKey key, std::string_view text) const {
  return Tools.TakesKey(key, text);
}

}  // namespace symbols
