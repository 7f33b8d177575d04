#include "symbols/editor/machine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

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

void SetCursor(TEditor& e, TCursor c) {
  e.s.Cursor = c;
  e.host.SetCursor(c);
}

void SetHint(TEditor& e, const std::string& hint) {
  e.s.Hint = hint;
  e.host.SetHint(hint);
}

void FinishEdit(TEditor& e) {
  PushEditSnapshot(e.doc);
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
}

PartDrawOptions OverlayOptions(const TEditor& e) {
  PartDrawOptions o;
  o.menuShowsNumbers = e.opt.menuShowsNumbers;
  o.numberFontSize = e.opt.numberFontSize;
  o.mainScale = e.view.View.Scale;
  o.handleDragging = e.s.HandleDragShape >= 0;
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
using steps::SetCursor;
using steps::SetHint;

bool IsFigureKind(std::int32_t k) { return k >= tkLine && k <= tkPolygon; }
bool IsPinGroupKind(std::int32_t k) { return k >= tkPinLine && k <= tkPinCircle; }

void Snap(TEditor& e, double& x, double& y) {
  libedit::SnapPointToGrid(x, y, e.opt.gridOn, e.opt.gridStep, e.opt.gridCentre);
}

std::string Coordinate(const TEditor& e, double v) {
  return libedit::StatusCoordinate(v, e.opt.unitFactor, e.opt.decimalSeparator);
}

// ---- The tools as the machine reaches them ---------------------------------------------------

TToolContext& Host(TEditor& e) { return *e.s.Context; }

edit::TModifiers Keys(const TEditorState& s) { return {false, s.Modifier}; }

edit::TTool& Current(TEditorState& s) { return *s.Tools.Current(); }

edit::TZoomAreaTool* ZoomTool(const TEditorState& s) { return s.Tools.Find<edit::TZoomAreaTool>(); }
edit::TBandTool* BandTool(const TEditorState& s) { return s.Tools.Find<edit::TBandTool>(); }
edit::TTextTool* TextTool(const TEditorState& s) { return s.Tools.Find<edit::TTextTool>(); }

bool IsTyping(const TEditorState& s) {
  const edit::TTextTool* t = TextTool(s);
  return t != nullptr && t->Typing();
}

// The answer of a tool the machine addressed itself: applied (a commit is the finished edit), and
// a tool that ended leaves the stack.
void Answer(TEditor& e, edit::TTool& tool, TToolAnswer answer) {
  if (edit::Apply(answer, Host(e))) e.s.Tools.Drop(Host(e), tool);
}

// The tool of the state's ToolState and ToolKind.
std::unique_ptr<edit::TTool> ToolOfState(TEditor& e) {
  TToolContext& c = Host(e);
  switch (e.s.ToolState) {
    case tsLayerMove: return std::make_unique<TLayerMoveTool>(c);
    case tsPinText: return std::make_unique<TPinTextTool>(c);
    case tsTool: break;
    default: return std::make_unique<TSelectTool>(c);
  }
  const std::int32_t k = e.s.ToolKind;
  if (IsFigureKind(k)) return std::make_unique<edit::TFigureTool>(c, c, FigureKindOf(k));
  // Escape keeps the typed text as Enter does.
  if (k == tkText) return std::make_unique<edit::TTextTool>(c, c, edit::TTextRules{true});
  if (k == tkPin) return std::make_unique<TPinTool>(c);
  if (IsPinGroupKind(k)) return std::make_unique<TPinGroupTool>(c, k);
  return std::make_unique<edit::TTool>();  // a kind with no gesture of its own
}

// The tool in use becomes the one of the state; the band and an armed zoom area over it stay.
void SwitchTool(TEditor& e) { e.s.Tools.Replace(Host(e), ToolOfState(e)); }

// A figure, pin group or a move in progress is dropped with the tool that held it, unless a text
// is still being typed: the typing goes on (a press or a key ends it) and then gives way.
void EndGesture(TEditor& e) {
  if (!IsTyping(e.s)) SwitchTool(e);
}

// The text typed on after its mode ended is done: the tool of the state takes over.
void AfterTyping(TEditor& e) {
  if (e.s.ToolState != tsTool && TextTool(e.s) != nullptr && !IsTyping(e.s)) SwitchTool(e);
}

std::string PinHint(const TEditor& e, const TECont& pin) {
  std::string h = e.opt.pinWord + " " + pin.name;
  if (!pin.number.empty()) h += " (" + pin.number + ")";
  h += "   X=" + Coordinate(e, pin.x) + "  Y=" + Coordinate(e, -pin.y);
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
    SetCursor(e, TCursor::crHandPoint);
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
    SetCursor(e, HandleCursor(s.HoverHandle));
    // A hover only ever asks for a repaint: one already pending is never dropped.
    if (s.HoverShape != lastShape || s.HoverHandle != lastHandle || lastPin >= 0) Redraw(e);
    return;
  }
  if (lastPin >= 0 || lastShape >= 0) Redraw(e);
  SetHint(e, "");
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
  // Counts from Trunc; a count past the bound (or no number) lays out nothing.
  auto count = [](double v) -> long long {
    if (!(v >= 0.0) || v > kMaxGroupPins) return -1;
    return static_cast<long long>(std::trunc(v));
  };
  if (kind == tkPinLine) {
    const double ax = std::abs(c.x - s.x), ay = std::abs(c.y - s.y);
    if (ax > ay) {
      const long long n = count(ax / dx);
      for (long long k = 0; n >= 0 && k <= n; ++k) {
        const double slope = (c.y - s.y) / ((c.x - s.x) + 0.00001);
        if (c.x > s.x) add(s.x + k * dx, s.y + k * dx * slope, 3);
        else add(s.x - k * dx, s.y - k * dx * slope, 1);
      }
    } else {
      const long long n = count(ay / dy);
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
    const long long nx = count((std::max(s.x, c.x) - x0) / dx);
    const long long ny = count((std::max(s.y, c.y) - y0) / dy);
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
    const long long n1 = count(std::min(w, h) * 2.0 * std::numbers::pi / dx);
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

void HandleMouseDown(TEditor& e, TMouseButton button, double x, double y) {
  TToolContext::TCall call(Host(e), e);
  TEditorState& s = e.s;
  DropStaleTargets(e);
  // An armed zoom area takes every press: the left one places its first corner, the right one
  // gives it up.
  if (edit::TZoomAreaTool* zoom = ZoomTool(s)) {
    Answer(e, *zoom, zoom->Press(button, {x, y}, Keys(s)));
    return;
  }
  if (s.ToolState == tsPinText) Answer(e, Current(s), Current(s).Press(button, {x, y}, Keys(s)));
  Snap(e, x, y);
  if (IsTyping(s)) {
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
    if (s.ToolState == tsSelect) {
      const bool onSelected =
          (Alive(part->pins, s.HoverPin) && part->pins[static_cast<std::size_t>(s.HoverPin)].selected) ||
          (Alive(part->shapes, s.HoverShape) &&
           part->shapes[static_cast<std::size_t>(s.HoverShape)].selected);
      if (!s.Modifier && !onSelected) {
        ClearPartSelection(*part);
        e.host.UpdateEditMenu();
        e.host.RepaintNow();
        e.host.RefreshLayerList();
        Redraw(e);
      }
      auto* select = dynamic_cast<TSelectTool*>(s.Tools.Current());
      if (Alive(part->pins, s.HoverPin)) {
        s.ToolState = tsMoveSelection;
        SelectPin(e, s.HoverPin);
        if (select != nullptr) select->StartMove({x, y});
      } else if (Alive(part->shapes, s.HoverShape)) {
        if (s.HoverHandle < 0) {
          s.ToolState = tsMoveSelection;
          if (select != nullptr) select->StartMove({x, y});
        } else {
          s.HandleDragShape = s.HoverShape;
        }
        SelectShape(e, s.HoverShape);
      } else {
        // A press on nothing starts a band; one still open starts again from here.
        if (edit::TBandTool* old = BandTool(s)) s.Tools.Drop(Host(e), *old);
        auto band = std::make_unique<edit::TBandTool>(Host(e), Host(e));
        band->Press(button, {x, y}, Keys(s));
        s.Tools.Push(std::move(band));
        Redraw(e);
      }
    } else if (s.ToolState == tsTool && !Current(s).Busy()) {
      Answer(e, Current(s), Current(s).Press(button, {x, y}, Keys(s)));
    } else if (s.ToolState == tsLayerMove) {
      Answer(e, Current(s), Current(s).Press(button, {x, y}, Keys(s)));
    }
  } else if (button == TMouseButton::Right) {
    if (Alive(part->pins, s.HoverPin)) {
      s.PopupPin = s.HoverPin;
      part->pins[static_cast<std::size_t>(s.HoverPin)].selected = true;
      s.HoverPin = -1;
      SetCursor(e, TCursor::crDefault);
      e.host.UpdateEditMenu();
      s.OpenPopup = TPopupKind::Pin;
      e.host.OpenContextMenu(TPopupKind::Pin);
    } else if (Alive(part->shapes, s.HoverShape)) {
      s.PopupShape = s.HoverShape;
      TPShape& shape = part->shapes[static_cast<std::size_t>(s.HoverShape)];
      shape.selected = true;
      s.HoverShape = s.HoverHandle = -1;
      SetCursor(e, TCursor::crDefault);
      e.host.UpdateEditMenu();
      s.OpenPopup = shape.kind == kShapeText ? TPopupKind::Text : TPopupKind::Shape;
      e.host.OpenContextMenu(s.OpenPopup);
    } else if (s.ToolState == tsSelect) {
      ClearPartSelection(*part);
      e.host.UpdateEditMenu();
      Redraw(e);
      e.host.RefreshLayerList();
    }
  }
}

void HandleMouseMove(TEditor& e, double x, double y) {
  TEditorState& s = e.s;
  if (s.MoveGuard) return;
  s.MoveGuard = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{s.MoveGuard};
  TToolContext::TCall call(Host(e), e);
  DropStaleTargets(e);
  // An armed zoom area takes the pointer, even from the status bar.
  if (edit::TZoomAreaTool* zoom = ZoomTool(s)) {
    Answer(e, *zoom, zoom->Move({x, y}));
    return;
  }
  e.host.SetStatusXY("X=" + Coordinate(e, x) + " " + e.opt.unitLabel,
                     "Y=" + Coordinate(e, -y) + " " + e.opt.unitLabel);
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  const std::int32_t lastPin = s.HoverPin, lastShape = s.HoverShape, lastHandle = s.HoverHandle;
  if (s.HoverPin >= 0) {
    s.HoverPin = -1;
    SetCursor(e, TCursor::crDefault);
  }
  if (s.HoverShape >= 0 && s.HandleDragShape < 0 &&
      !ShapeHitTest(part->shapes[static_cast<std::size_t>(s.HoverShape)], x, y, Scale(e))) {
    s.HoverShape = s.HoverHandle = -1;
    SetCursor(e, TCursor::crDefault);
    Redraw(e);
  }
  switch (s.ToolState) {
    case tsSelect:
      if (edit::TBandTool* band = BandTool(s)) {
        Answer(e, *band, band->Move({x, y}));
        return;
      }
      if (s.HandleDragShape >= 0) {
        Snap(e, x, y);
        if (s.HoverHandle >= 0 && Alive(part->shapes, s.HandleDragShape)) {
          Measure m(e);
          MoveShapeHandle(part->shapes[static_cast<std::size_t>(s.HandleDragShape)], s.HoverHandle,
                          x, y, m.canvas, Scale(e));
        }
        Redraw(e);
      } else {
        HoverDetection(e, *part, x, y, lastPin, lastShape, lastHandle);
      }
      break;
    case tsTool:
    case tsLayerMove:
    case tsMoveSelection:
      if (Current(s).Busy()) {
        Snap(e, x, y);
        Answer(e, Current(s), Current(s).Move({x, y}));
      }
      break;
    case tsPinText:
      // Texts are positioned off the grid.
      Answer(e, Current(s), Current(s).Move({x, y}));
      break;
  }
}

void HandleMouseUp(TEditor& e, TMouseButton button, double x, double y) {
  TToolContext::TCall call(Host(e), e);
  TEditorState& s = e.s;
  DropStaleTargets(e);
  if (edit::TZoomAreaTool* zoom = ZoomTool(s)) {
    Answer(e, *zoom, zoom->Release(button, {x, y}));
    return;
  }
  Snap(e, x, y);
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  if (edit::TBandTool* band = BandTool(s)) {
    Answer(e, *band, band->Release(button, {x, y}));
    Redraw(e);
    return;
  }
  if (s.ToolState != tsTool) {
    // A move of the selection, the layer or a pin text ends: one snapshot when it moved.
    const TToolAnswer moved = Current(s).Release(button, {x, y});
    if (s.ToolState == tsMoveSelection) s.ToolState = tsSelect;
    Answer(e, Current(s), moved);
  }
  if (s.HandleDragShape >= 0) {
    if (Alive(part->shapes, s.HandleDragShape) &&
        part->shapes[static_cast<std::size_t>(s.HandleDragShape)].kind == kShapeText) {
      Measure m(e);
      FitTextShapeBox(part->shapes[static_cast<std::size_t>(s.HandleDragShape)], m.canvas, Scale(e));
    }
    s.HandleDragShape = -1;
    FinishEdit(e);
  }
  if (s.ToolState == tsTool) {
    const TToolAnswer answer = Current(s).Release(button, {x, y});
    Answer(e, Current(s), answer);
    if (button == TMouseButton::Right && answer == TToolAnswer::Commit) {
      // The right button ended an open polyline or polygon: the tool stays.
      Redraw(e);
      e.host.RepaintNow();
      return;
    }
  }
  Redraw(e);
  if (button != TMouseButton::Right) return;
  EndModes(e);
  // The pointer stays where it is; the hover is simply found again.
  HandleMouseMove(e, x, y);
}

// ---------------------------------------------------------------------------------------------
// Tools and modes

void ChooseTool(TEditor& e, std::int32_t kind) {
  TToolContext::TCall call(Host(e), e);
  if (IsTyping(e.s)) CommitText(e);
  e.host.ReleaseLayerTool();
  if (edit::TBandTool* band = BandTool(e.s)) e.s.Tools.Drop(Host(e), *band);
  e.s.HandleDragShape = -1;
  e.s.ToolState = tsTool;
  e.s.ToolKind = kind;
  SwitchTool(e);
  SetCursor(e, TCursor::crCross);
  Redraw(e);
}

void ChooseLayerMove(TEditor& e) {
  TToolContext::TCall call(Host(e), e);
  if (IsTyping(e.s)) CommitText(e);
  e.host.ReleaseFigureTools();
  e.s.ToolState = tsLayerMove;
  SwitchTool(e);
  SetCursor(e, TCursor::crSizeAll);
  Redraw(e);
}

bool ToggleMoveText(TEditor& e) {
  TToolContext::TCall call(Host(e), e);
  if (IsTyping(e.s)) CommitText(e);
  e.s.TextHoverPin = e.s.TextHoverWhich = -1;
  e.s.ToolState = e.s.ToolState == tsPinText ? tsSelect : tsPinText;
  SwitchTool(e);
  SetCursor(e, TCursor::crDefault);
  Redraw(e);
  return e.s.ToolState == tsPinText;
}

void ArmZoomArea(TEditor& e) {
  if (edit::TZoomAreaTool* zoom = ZoomTool(e.s)) {
    zoom->Arm();
    return;
  }
  // A release from the middle button zooms as the left one's does.
  e.s.Tools.Push(std::make_unique<edit::TZoomAreaTool>(Host(e), Host(e),
                                                       edit::TZoomAreaRules{10.0, true}));
}

void EndModes(TEditor& e) {
  TToolContext::TCall call(Host(e), e);
  e.host.ReleaseFigureTools();
  e.host.ReleaseLayerTool();
  e.s.ToolState = tsSelect;
  EndGesture(e);
  e.s.TextHoverPin = e.s.TextHoverWhich = -1;
  SetCursor(e, TCursor::crDefault);
  Redraw(e);
}

void DropStaleTargets(TEditor& e) {
  TEditorState& s = e.s;
  const TERecord* part = CurrentPart(e.doc);
  auto pinOk = [&](std::int32_t i) { return part && Alive(part->pins, i); };
  auto shapeOk = [&](std::int32_t i) { return part && Alive(part->shapes, i); };
  if (!pinOk(s.HoverPin)) s.HoverPin = -1;
  if (!shapeOk(s.HoverShape)) s.HoverShape = s.HoverHandle = -1;
  if (!shapeOk(s.HandleDragShape)) s.HandleDragShape = -1;
  if (!pinOk(s.PopupPin)) s.PopupPin = -1;
  if (!shapeOk(s.PopupShape)) s.PopupShape = -1;
  if (!pinOk(s.TextHoverPin)) s.TextHoverPin = s.TextHoverWhich = -1;
}

// ---------------------------------------------------------------------------------------------
// What the tools hold, for the window's tests and status

std::int32_t ZoomAreaStage(const TEditorState& s) {
  const edit::TZoomAreaTool* zoom = ZoomTool(s);
  return zoom != nullptr ? static_cast<std::int32_t>(zoom->Stage()) : 0;
}

bool BandActive(const TEditorState& s) {
  const edit::TBandTool* band = BandTool(s);
  return band != nullptr && band->Busy();
}

bool Typing(const TEditorState& s) { return IsTyping(s); }

bool FigureInProgress(const TEditorState& s) {
  const edit::TTool* t = s.Tools.Current();
  return (dynamic_cast<const edit::TFigureTool*>(t) != nullptr ||
          dynamic_cast<const TPinGroupTool*>(t) != nullptr) &&
         t->Busy();
}

std::int32_t ActiveToolKind(const TEditorState& s) {
  const auto* figure = dynamic_cast<const edit::TFigureTool*>(s.Tools.Current());
  return figure != nullptr && figure->ArcThirdPoint() ? tkArcSecond : s.ToolKind;
}

std::vector<TDPoint> FigureVertices(const TEditorState& s) {
  const auto* figure = dynamic_cast<const edit::TFigureTool*>(s.Tools.Current());
  if (figure == nullptr || !figure->Busy()) return {};
  const edit::TFigurePreview p = figure->Preview();
  const bool vertexKind =
      p.kind == edit::TFigureKind::Polyline || p.kind == edit::TFigureKind::Polygon;
  return vertexKind && p.fixed.size() >= 2 ? p.fixed : std::vector<TDPoint>{};
}

// ---------------------------------------------------------------------------------------------
// Keys and the text tool

bool EditorKeyDown(TEditor& e, TKey key, std::string_view text) {
  TToolContext::TCall call(Host(e), e);
  TEditorState& s = e.s;
  if (key == TKey::Shift || key == TKey::Control) {
    s.Modifier = true;
    return false;
  }
  if (edit::TTextTool* t = TextTool(s); t != nullptr && t->Typing()) {
    if (!t->TakesKey(key, text)) return false;
    Answer(e, *t, t->Key(key, text));
    AfterTyping(e);
    return true;
  }
  if (s.Modifier && (key == TKey::Plus || key == TKey::Minus)) {
    libedit::ZoomByFactor(e.view, key == TKey::Plus ? 1.25 : 0.8);
    return true;
  }
  return false;
}

void EditorKeyUp(TEditor& e, TKey key) {
  if (key == TKey::Shift || key == TKey::Control) e.s.Modifier = false;
}

void CaretTick(TEditor& e) {
  TToolContext::TCall call(Host(e), e);
  if (edit::TTextTool* t = TextTool(e.s)) {
    t->CaretTick();
  } else {
    Redraw(e);
  }
}

void CommitText(TEditor& e) {
  TToolContext::TCall call(Host(e), e);
  if (edit::TTextTool* t = TextTool(e.s)) {
    Answer(e, *t, t->EndTyping());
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

void SelectAllCommand(TEditor& e) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  for (TECont& p : part->pins)
    if (p.used) p.selected = true;
  for (TPShape& s : part->shapes)
    if (s.used) s.selected = true;
  e.host.UpdateEditMenu();
  Redraw(e);
}

void RotateSelectionCommand(TEditor& e) {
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

void DeleteCommand(TEditor& e) {
  DeleteSelectedObjects(e.doc);
  DropStaleTargets(e);
  FinishEdit(e);
}

void CutCommand(TEditor& e) {
  CutSelectionToClipboard(e.doc);
  DropStaleTargets(e);
  FinishEdit(e);
}

void CopyCommand(TEditor& e) {
  CopySelectionToClipboard(e.doc);
  e.host.UpdateEditMenu();
}

void PasteCommandEd(TEditor& e) {
  if (!PasteCommand(e.doc, e.opt.gridOn, e.opt.gridStep)) return;
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
}

namespace {
// After an undo or redo step no gesture goes on over the restored component, as in the pattern
// editor: temporary tools are dropped and the chosen one's gesture given up.
void DropGesture(TEditor& e) {
  TToolContext::TCall call(Host(e), e);
  edit::TToolRunner& tools = e.s.Tools;
  while (tools.Top() != nullptr && tools.Top() != tools.Current()) tools.Drop(Host(e));
  if (tools.Current() != nullptr) tools.Cancel(Host(e));
  // A drag tool that had nothing to put back leaves when cancelled; the chosen tool goes on.
  if (tools.Current() == nullptr) tools.Start(Host(e), ToolOfState(e));
  e.s.HandleDragShape = -1;
}
}  // namespace

void UndoCommand(TEditor& e) {
  if (UndoItemSnapshot(e.doc)) DropGesture(e);
  DropStaleTargets(e);
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
}

void RedoCommand(TEditor& e) {
  if (RedoItemSnapshot(e.doc)) DropGesture(e);
  DropStaleTargets(e);
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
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

void SelectLayerRow(TEditor& e, int row) {
  const std::vector<std::int32_t> live = LiveLayerSlots(e.doc);
  if (row < 0 || static_cast<std::size_t>(row) >= live.size()) return;
  e.doc.currentLayer = live[static_cast<std::size_t>(row)];
  ChooseLayerMove(e);
}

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
  CommitCurrentComponent(e.doc);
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
  CommitCurrentComponent(e.doc);
}

void DeleteLayersCommand(TEditor& e, int first, int last) {
  TERecord* part = CurrentPart(e.doc);
  const std::vector<std::int32_t> slots = RowSlots(e.doc, first, last);
  if (part == nullptr || slots.empty()) return;
  for (std::int32_t l : slots) DeleteLayerObjects(*part, part->layers[static_cast<std::size_t>(l)]);
  DropStaleTargets(e);
  FinishEdit(e);
  e.host.RepaintNow();
}

// ---------------------------------------------------------------------------------------------
// Overlay

void DrawEditorOverlay(TEditor& e) {
  TView& v = e.view.View;
  if (v.Canvas == nullptr) return;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  TToolContext::TCall call(Host(e), e);
  TEditorState& s = e.s;
  platform::Canvas& c = *v.Canvas;
  const platform::CanvasStateGuard keep(c);
  DropStaleTargets(e);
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
  s.Tools.DrawOverlay(c, libedit::TViewPixels(v));
}

}  // namespace symbols
