#include "symbols/editor/machine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/libedit/editing.h"
#include "common/libedit/grid.h"
#include "common/libedit/hittest.h"
#include "common/libedit/paste.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "platform/recording_canvas.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/model/pindraw.h"

namespace symbols {
namespace {

using common::TDPoint;
using common::TECont;
using common::TPShape;

template <typename T>
bool Alive(const std::vector<T>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() && v[static_cast<std::size_t>(i)].used;
}

bool IsFigureKind(std::int32_t k) { return k >= tkLine && k <= tkPolygon; }
bool IsPinGroupKind(std::int32_t k) { return k >= tkPinLine && k <= tkPinCircle; }

void Redraw(TEditor& e) { e.view.RedrawNeeded = true; }

double Scale(const TEditor& e) { return e.view.View.Scale > 0.0 ? e.view.View.Scale : 1.0; }

void Snap(TEditor& e, double& x, double& y) {
  libedit::SnapPointToGrid(x, y, e.opt.gridOn, e.opt.gridStep, e.opt.gridCentre);
}

// The view's canvas measures texts; without one (no image yet, tests) fixed metrics do.
struct Measure {
  platform::RecordingCanvas fallback;
  platform::Canvas& canvas;
  explicit Measure(TEditor& e)
      : canvas(e.view.View.Canvas ? *e.view.View.Canvas : static_cast<platform::Canvas&>(fallback)) {}
};

void SetCursor(TEditor& e, TCursor c) {
  e.s.Cursor = c;
  e.host.SetCursor(c);
}

void SetHint(TEditor& e, const std::string& hint) {
  e.s.Hint = hint;
  e.host.SetHint(hint);
}

std::string Coordinate(const TEditor& e, double v) {
  return libedit::StatusCoordinate(v, e.opt.unitFactor, e.opt.decimalSeparator);
}

// Snapshot of a finished edit (none when it changed nothing), then the panel.
void FinishEdit(TEditor& e) {
  PushEditSnapshot(e.doc);
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
}

void DropFigure(TEditorState& s) {
  s.InProgress = false;
  if (s.ToolKind == tkArcSecond) s.ToolKind = tkArc;
  ClearShape(s.Scratch);
  s.PinPreview.clear();
}

void AddFigure(TEditor& e, TERecord& part, std::int32_t kind, const std::vector<TDPoint>& points) {
  NewLayer(e.doc, part);
  const std::int32_t slot = AddShape(e.doc, part, kind, 0, 0, 0, 0, 0, 0);
  part.shapes[static_cast<std::size_t>(slot)].points = points;
}

void PlaceOnePin(TEditor& e, TERecord& part, double x, double y) {
  NewLayer(e.doc, part);
  if (e.doc.defaults.alignToConnection) x += e.doc.defaults.pinLength;
  AddPin(e.doc, part, e.doc.defaults.pinType, 0, x, y);
  e.host.RefreshLayerList();
  e.host.RepaintNow();
  FinishEdit(e);
}

void AddPinGroup(TEditor& e, TERecord& part, TDPoint c) {
  const std::vector<TECont> pins = BuildPinGroupPreview(e.doc, e.s.ToolKind, e.s.Start, c);
  NewLayer(e.doc, part);
  for (const TECont& p : pins) {
    const std::int32_t slot = AddPin(e.doc, part, p.pinType, p.orientation, p.x, p.y);
    part.pins[static_cast<std::size_t>(slot)].showName = p.showName;
  }
  PruneLayers(part);  // an empty group leaves no layer behind
  e.s.InProgress = false;
  e.s.PinPreview.clear();
  FinishEdit(e);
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

void MoveSelection(TERecord& part, double dx, double dy) {
  for (TECont& p : part.pins)
    if (p.used && p.selected) MovePin(p, dx, dy);
  for (TPShape& sh : part.shapes)
    if (sh.used && sh.selected) MoveShape(sh, dx, dy);
}

using libedit::MovedBeyond;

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
  TEditorState& s = e.s;
  DropStaleTargets(e);
  if (s.ZoomAreaState == 1 && button == TMouseButton::Left) {
    s.Start = s.Second = {x, y};
    s.ZoomAreaState = 2;
    Redraw(e);
    return;
  }
  if (s.ZoomAreaState == 0) {
    if (s.ToolState == tsPinText && s.TextHoverPin >= 0) {
      s.Start = {x, y};
      s.Moved = true;
    }
    Snap(e, x, y);
    if (s.Typing) {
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
        if (Alive(part->pins, s.HoverPin)) {
          s.ToolState = tsMoveSelection;
          s.Moved = false;
          SelectPin(e, s.HoverPin);
          s.Start = {x, y};
        } else if (Alive(part->shapes, s.HoverShape)) {
          if (s.HoverHandle < 0) {
            s.ToolState = tsMoveSelection;
            s.Moved = false;
          } else {
            s.HandleDragShape = s.HoverShape;
          }
          SelectShape(e, s.HoverShape);
          s.Start = {x, y};
        } else {
          s.RubberBand = true;
          s.Start = s.Second = s.LastMouse = {x, y};
          Redraw(e);
        }
      } else if (s.ToolState == tsTool && !s.InProgress) {
        if (IsFigureKind(s.ToolKind)) {
          ClearShape(s.Scratch);
          s.Start = s.Current = {x, y};
          s.InProgress = true;
        } else if (s.ToolKind == tkText) {
          s.TypedText.clear();
          s.Start = s.Second = {x, y};
          s.Typing = true;
          s.CaretPhase = false;
          e.host.StartCaret();
          Redraw(e);
        } else if (s.ToolKind == tkPin) {
          PlaceOnePin(e, *part, x, y);
        } else if (IsPinGroupKind(s.ToolKind)) {
          s.InProgress = true;
          s.Start = s.Current = {x, y};
          s.PinPreview.clear();
        }
      } else if (s.ToolState == tsLayerMove) {
        s.Moved = true;
        s.Start = {x, y};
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
    return;
  }
  if (button == TMouseButton::Right) {
    e.host.ReleaseZoomArea();
    s.ZoomAreaState = 0;
    Redraw(e);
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
  DropStaleTargets(e);
  if (s.ZoomAreaState == 2) {
    s.Second = {x, y};
    Redraw(e);
    return;
  }
  if (s.ZoomAreaState == 1) return;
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
      if (s.RubberBand) {
        s.LastMouse = {x, y};
        Redraw(e);
        return;
      }
      if (s.HandleDragShape >= 0) {
        Snap(e, x, y);
        if (s.HoverHandle >= 0 && Alive(part->shapes, s.HandleDragShape)) {
          Measure m(e);
          MoveShapeHandle(part->shapes[static_cast<std::size_t>(s.HandleDragShape)], s.HoverHandle,
                          x, y, m.canvas, Scale(e));
        }
        s.Start = {x, y};
        Redraw(e);
      } else if (!s.Moved) {
        HoverDetection(e, *part, x, y, lastPin, lastShape, lastHandle);
      }
      break;
    case tsTool:
      if (s.InProgress) {
        Snap(e, x, y);
        s.Current = {x, y};
        if (IsPinGroupKind(s.ToolKind))
          s.PinPreview = BuildPinGroupPreview(e.doc, s.ToolKind, s.Start, s.Current);
        Redraw(e);
      }
      break;
    case tsLayerMove:
      if (s.Moved) {
        Snap(e, x, y);
        const std::int32_t l = e.doc.currentLayer;
        if (l >= 0 && static_cast<std::size_t>(l) < part->layers.size() &&
            part->layers[static_cast<std::size_t>(l)].flag)
          MoveLayer(*part, part->layers[static_cast<std::size_t>(l)], x - s.Start.x, y - s.Start.y);
        s.Start = {x, y};
        Redraw(e);
      }
      break;
    case tsMoveSelection:
      Snap(e, x, y);
      MoveSelection(*part, x - s.Start.x, y - s.Start.y);
      s.Start = {x, y};
      s.Moved = true;
      Redraw(e);
      break;
    case tsPinText:
      if (s.Moved) {
        if (Alive(part->pins, s.TextHoverPin))
          MovePinText(part->pins[static_cast<std::size_t>(s.TextHoverPin)], s.TextHoverWhich,
                      x - s.Start.x, y - s.Start.y);
        s.Start = {x, y};
        Redraw(e);
      } else if (e.view.View.Canvas != nullptr) {
        std::int32_t pin = -1, which = -1;
        const bool numbers = PartShowsNumbers(*part, {e.opt.menuShowsNumbers, e.opt.numberFontSize});
        for (std::size_t i = 0; i < part->pins.size() && pin < 0; ++i) {
          if (!part->pins[i].used) continue;
          const int w = PinTextHitTest(part->pins[i], e.view.View, numbers, x, y, e.opt.numberFontSize);
          if (w >= 0) pin = static_cast<std::int32_t>(i), which = w;
        }
        if (pin != s.TextHoverPin || which != s.TextHoverWhich) {
          s.TextHoverPin = pin;
          s.TextHoverWhich = which;
          SetCursor(e, pin >= 0 ? TCursor::crHandPoint : TCursor::crDefault);
          Redraw(e);
        }
      }
      break;
  }
}

void HandleMouseUp(TEditor& e, TMouseButton button, double x, double y) {
  TEditorState& s = e.s;
  DropStaleTargets(e);
  if (s.ZoomAreaState == 2) {
    if (button != TMouseButton::Right) {
      if (!MovedBeyond(s.Start, x, y, 10.0)) return;  // the gesture goes on
      libedit::ZoomToRect(e.view, s.Start.x, s.Start.y, x, y);
    }
    s.ZoomAreaState = 0;
    e.host.ReleaseZoomArea();
    Redraw(e);
    e.host.RepaintNow();
    return;
  }
  if (s.ZoomAreaState == 1) return;
  Snap(e, x, y);
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  if (s.RubberBand) {
    SelectPartInRect(e, {x, y}, s.Second);
    s.RubberBand = false;
    Redraw(e);
    return;
  }
  if (s.ToolState == tsMoveSelection) s.ToolState = tsSelect;
  if (s.Moved) {
    s.Moved = false;
    FinishEdit(e);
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
  if (button == TMouseButton::Left && s.ToolState == tsTool && s.InProgress &&
      MovedBeyond(s.Start, x, y, 1.0)) {
    const std::int32_t k = s.ToolKind;
    if (k == tkLine || (k >= tkArrow && k <= tkFillEllipse)) {
      AddFigure(e, *part, k, {s.Start, {x, y}});
      s.InProgress = false;
      FinishEdit(e);
    } else if (k == tkArc) {
      s.Second = s.Start;
      s.Start = {x, y};
      s.ToolKind = tkArcSecond;
      Redraw(e);
      return;
    } else if (k == tkArcSecond) {
      AddFigure(e, *part, kShapeArc, {s.Second, s.Start, {x, y}});
      s.InProgress = false;
      s.ToolKind = tkArc;
      FinishEdit(e);
    } else if (k == tkPolyline || k == tkPolygon) {
      if (s.Scratch.used) {
        AddShapePoint(s.Scratch, x, y);
        const TDPoint first = s.Scratch.points.front();
        if (std::abs(x - first.x) < 4.0 && std::abs(y - first.y) < 4.0) {
          std::vector<TDPoint> pts = s.Scratch.points;
          pts.pop_back();
          if (k == tkPolyline) pts.push_back(first);
          AddFigure(e, *part, k, pts);
          ClearShape(s.Scratch);
          s.InProgress = false;
          FinishEdit(e);
        }
      } else {
        InitShape(e.doc, s.Scratch, kShapePolyline, s.Start.x, s.Start.y, x, y, 0, 0);
      }
      s.Start = {x, y};
    } else if (IsPinGroupKind(k) && MovedBeyond(s.Start, x, y, 3.0)) {
      AddPinGroup(e, *part, {x, y});
    }
  }
  Redraw(e);
  if (button != TMouseButton::Right) return;
  if ((s.ToolKind == tkPolyline || s.ToolKind == tkPolygon) && s.Scratch.used) {
    AddFigure(e, *part, s.ToolKind, s.Scratch.points);
    ClearShape(s.Scratch);
    s.InProgress = false;
    FinishEdit(e);
    e.host.RepaintNow();
    return;
  }
  EndModes(e);
  // The pointer stays where it is; the hover is simply found again.
  HandleMouseMove(e, x, y);
}

// ---------------------------------------------------------------------------------------------
// Tools and modes

void ChooseTool(TEditor& e, std::int32_t kind) {
  if (e.s.Typing) CommitText(e);
  e.host.ReleaseLayerTool();
  DropFigure(e.s);
  e.s.RubberBand = false;
  e.s.Moved = false;
  e.s.HandleDragShape = -1;
  e.s.ToolState = tsTool;
  e.s.ToolKind = kind;
  SetCursor(e, TCursor::crCross);
  Redraw(e);
}

void ChooseLayerMove(TEditor& e) {
  if (e.s.Typing) CommitText(e);
  e.host.ReleaseFigureTools();
  DropFigure(e.s);
  e.s.Moved = false;
  e.s.ToolState = tsLayerMove;
  SetCursor(e, TCursor::crSizeAll);
  Redraw(e);
}

bool ToggleMoveText(TEditor& e) {
  if (e.s.Typing) CommitText(e);
  DropFigure(e.s);
  e.s.Moved = false;
  e.s.TextHoverPin = e.s.TextHoverWhich = -1;
  e.s.ToolState = e.s.ToolState == tsPinText ? tsSelect : tsPinText;
  SetCursor(e, TCursor::crDefault);
  Redraw(e);
  return e.s.ToolState == tsPinText;
}

void ArmZoomArea(TEditor& e) { e.s.ZoomAreaState = 1; }

void EndModes(TEditor& e) {
  e.host.ReleaseFigureTools();
  e.host.ReleaseLayerTool();
  DropFigure(e.s);
  e.s.Moved = false;
  e.s.ToolState = tsSelect;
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
// Keys and the text tool

bool EditorKeyDown(TEditor& e, TKey key, std::string_view text) {
  TEditorState& s = e.s;
  if (key == TKey::Shift || key == TKey::Control) {
    s.Modifier = true;
    return false;
  }
  if (s.Typing) {
    switch (key) {
      case TKey::Enter:
      case TKey::Escape:
        CommitText(e);
        return true;
      case TKey::Backspace:
        // One character, however many bytes it takes.
        while (!s.TypedText.empty()) {
          const unsigned char c = static_cast<unsigned char>(s.TypedText.back());
          s.TypedText.pop_back();
          if ((c & 0xC0) != 0x80) break;
        }
        break;
      default:
        if (text.empty() || static_cast<unsigned char>(text.front()) < 0x20) return false;
        s.TypedText += text;
        break;
    }
    CaretTick(e);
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
  e.s.CaretPhase = !e.s.CaretPhase;
  Redraw(e);
}

void CommitText(TEditor& e) {
  TEditorState& s = e.s;
  TERecord* part = CurrentPart(e.doc);
  if (part != nullptr && !s.TypedText.empty()) {
    NewLayer(e.doc, *part);
    const std::int32_t slot =
        AddShape(e.doc, *part, kShapeText, s.Start.x, s.Start.y, s.Start.x, s.Start.y, 0, 0);
    TPShape& shape = part->shapes[static_cast<std::size_t>(slot)];
    shape.text = s.TypedText;
    Measure m(e);
    FitTextShapeBox(shape, m.canvas, Scale(e));
    FinishEdit(e);
  }
  s.TypedText.clear();
  s.Typing = false;
  e.host.StopCaret();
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

void UndoCommand(TEditor& e) {
  UndoItemSnapshot(e.doc);
  DropStaleTargets(e);
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  Redraw(e);
}

void RedoCommand(TEditor& e) {
  RedoItemSnapshot(e.doc);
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
  TEditorState& s = e.s;
  platform::Canvas& c = *v.Canvas;
  const platform::CanvasStateGuard keep(c);
  DropStaleTargets(e);
  PartDrawOptions o;
  o.menuShowsNumbers = e.opt.menuShowsNumbers;
  o.numberFontSize = e.opt.numberFontSize;
  o.mainScale = v.Scale;
  o.handleDragging = s.HandleDragShape >= 0;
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
  ViewScaledPenWidth(v);
  ViewSetColor(v, common::clBlack);
  for (TECont& p : s.PinPreview) DrawPin(p, v, false, o.numberFontSize);
  if (s.ToolState == tsTool && s.InProgress) {
    ViewSetColor(v, kPartShapeColor);
    if (s.Scratch.used) {
      ViewPolyline(v, s.Scratch.points, static_cast<int>(s.Scratch.points.size()) - 1);
      ViewLine(v, s.Start.x, s.Start.y, s.Current.x, s.Current.y);
    } else if (s.ToolKind == tkArcSecond) {
      ViewArc3(v, s.Second, s.Start, s.Current);
    } else if (IsFigureKind(s.ToolKind)) {
      TPShape preview;
      InitShape(e.doc, preview, s.ToolKind == tkPolygon ? tkPolyline : s.ToolKind, s.Start.x,
                s.Start.y, s.Current.x, s.Current.y, s.Current.x, s.Current.y);
      if (s.ToolKind == tkArc) preview.kind = tkLine;
      DrawShape(preview, v, o);
    }
  }
  if (s.Typing) {
    ViewSetColor(v, common::clBlack);
    c.font.name = "Arial";
    c.font.color = e.doc.defaults.fontColor;
    c.font.size = common::RoundInt(e.doc.defaults.fontSize * v.Scale / 1.2);
    c.font.escapement = 0;
    const int w = c.TextWidth(s.TypedText), h = c.TextHeight("A");
    if (s.CaretPhase) {
      s.Second = {s.Start.x + w / v.Scale, s.Start.y + h / v.Scale};
      c.pen.width = 1;
      const int px = ViewPixelX(v, s.Start.x) + w, py = ViewPixelY(v, s.Start.y);
      c.MoveTo(px, py);
      c.LineTo(px, py + h);
      ViewScaledPenWidth(v);
    }
    ViewText(v, 0, s.TypedText, s.Start.x, s.Start.y, e.doc.defaults.fontSize);
  }
  if (s.RubberBand) libedit::DrawInvertedFrame(v, s.Second, s.LastMouse);
  if (s.ZoomAreaState == 2) libedit::DrawInvertedFrame(v, s.Start, s.Second);
}

}  // namespace symbols
