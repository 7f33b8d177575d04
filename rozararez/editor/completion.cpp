#include "rozararez/editor/completion.h"

#include <cmath>
#include <exception>

#include "rozararez/editor/press.h"
#include "rozararez/editor/selection.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/wires.h"
#include "rozararez/view/hittest.h"

namespace rozararez {
namespace {

void TidyNet(Schematic& doc, int net) {
  for (std::size_t k = 0; k < doc.SchNets[static_cast<std::size_t>(net)].wires.size(); ++k) {
    SimplifyNetWire(doc, doc.SchNets[static_cast<std::size_t>(net)].wires[k]);
    UpdateNetWireEnds(doc, doc.SchNets[static_cast<std::size_t>(net)].wires[k]);
    SimplifyNetWire(doc, doc.SchNets[static_cast<std::size_t>(net)].wires[k]);
  }
  SetNetBendFlags(doc, net);
}

void TidyBus(Schematic& doc, int bus) {
  for (std::size_t k = 0; k < doc.SchBuses[static_cast<std::size_t>(bus)].wires.size(); ++k) {
    SimplifyBusWire(doc, doc.SchBuses[static_cast<std::size_t>(bus)].wires[k]);
    UpdateBusWireEnds(doc, doc.SchBuses[static_cast<std::size_t>(bus)].wires[k]);
    SimplifyBusWire(doc, doc.SchBuses[static_cast<std::size_t>(bus)].wires[k]);
  }
}

void EndMove(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  s.ToolState = tsSelect;
  if (!s.Dragging) return;
  s.Dragging = false;
  if (s.HoverShapeHandle >= 0 && ValidIndex(doc.SchShapes.size(), s.HoverShape)) {
    TPShape& sh = doc.SchShapes[static_cast<std::size_t>(s.HoverShape)];
    if (sh.kind == skText && HasCanvas(ctx)) UpdateTextShapeBox(sh, ctx.Ed.View.MainView);
  }
  // A wire that followed its moved part may have come to lie along another net's wire (the
  // sheet would show the two joined) or across a body: such a wire is laid anew.
  std::vector<bool> moved;
  for (const TElement& e : doc.SchElements)
    moved.push_back(e.used && e.selected && e.sheet == doc.CurSheet);
  RelayDisplacedWires(doc, moved);
  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i)
    if (doc.SchBuses[i].used) TidyBus(doc, static_cast<int>(i));
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used) TidyNet(doc, static_cast<int>(i));
  ctx.Ed.Host.PushUndo();
  ctx.Ed.View.Flags.RepaintDue = true;
  s.HoverShapeHandle = -1;
  ClearView(ctx.Ed.View);
  RedrawAllNow(ctx);
  ctx.Ed.View.Flags.RedrawFlag = true;
}

void EndSegmentDrag(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  s.SegmentEditing = false;
  if (!s.Dragging) return;
  if (ValidIndex(doc.SchNets.size(), s.HoverNet)) TidyNet(doc, s.HoverNet);
  if (ValidIndex(doc.SchBuses.size(), s.HoverBus)) TidyBus(doc, s.HoverBus);
  ctx.Ed.View.Flags.RedrawFlag = true;
  ctx.Ed.Host.PushUndo();
  s.Dragging = false;
}

// The polyline or polygon entered so far, in black, as it stays.
void DrawEnteredVertices(TPointerContext& ctx) {
  TView& v = ctx.Ed.View.MainView;
  v.Canvas->pen.mode = platform::PenMode::Copy;
  ViewSetColor(v, common::clBlack);
  DrawWire(ctx.Ed.State.WireInProgress, v, ctx.Ed.Options);
}

void ReleaseShape(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  if (s.ToolState != tsShape || !s.OpInProgress) return;
  SnapPoint(ctx.Ed.View, x, y);
  if (!(std::abs(s.CornerX - x) >= kShapeMinSize || std::abs(s.CornerY - y) >= kShapeMinSize))
    return;
  const bool draw = HasCanvas(ctx);
  TView& v = ctx.Ed.View.MainView;
  switch (s.ToolSubKind) {
    case skLine: case skArc: case skRect: case skFilledRect: case skEllipse:
    case skFilledEllipse: case skImage: {
      s.OpInProgress = false;
      const std::int32_t kind = s.ToolSubKind;
      Schematic& doc = ctx.Ed.Model;
      const int slot = NewShape(doc, ctx.Ed.Options, v, ShapeInput(ctx), kind, s.CornerX,
                                s.CornerY, s.AnchorX, s.AnchorY, s.ArcX, s.ArcY);
      ctx.Ed.View.Flags.RedrawFlag = true;
      if (kind == skArc) s.ToolSubKind = 3;
      if (ValidIndex(doc.SchShapes.size(), slot) && doc.SchShapes[static_cast<std::size_t>(slot)].used)
        ctx.Ed.Host.PushUndo();
      return;
    }
    case 3: {  // the arc's chord is fixed; the next moves bend it
      if (draw) {
        InvertPen(v);
        DrawShapeBand(ctx);
      }
      s.ToolSubKind = skArc;
      s.AnchorX = s.ArcX = x;
      s.AnchorY = s.ArcY = y;
      if (draw) {
        DrawShapeBand(ctx);
        RestorePen(v);
      }
      return;
    }
    case skPolyline: case skPolygon: {
      const auto& pts = s.WireInProgress.points;
      if (pts.empty()) return;
      if (PointDistance(x, y, pts.front().x, pts.front().y) < kFigureCloseDistance) {
        FinishEnteredFigure(ctx, s.ToolSubKind == skPolyline);
        return;
      }
      if (draw) {
        InvertPen(v);
        DrawShapeBand(ctx);
      }
      AddWirePoint(s.WireInProgress, -1, x, y);
      s.AnchorX = s.CornerX = x;
      s.AnchorY = s.CornerY = y;
      if (draw) {
        DrawEnteredVertices(ctx);
        InvertPen(v);
        DrawShapeBand(ctx);
        RestorePen(v);
      }
      return;
    }
    default: return;
  }
}

void Release(TPointerContext& ctx, TMouseButton button, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  TRepaintFlags& flags = ctx.Ed.View.Flags;
  const bool right = button == TMouseButton::Right;
  if (s.ZoomAreaState == 2) {
    bool done = false;
    if (!right && (std::abs(x - s.AnchorX) > kZoomAreaMinSize ||
                   std::abs(y - s.AnchorY) > kZoomAreaMinSize)) {
      ctx.Pointer.ZoomToRect(s.AnchorX, s.AnchorY, x, y);
      done = true;
    }
    if (done || right) {
      s.ZoomAreaState = 0;
      ctx.Pointer.ReleaseZoomArea();
      flags.RedrawFlag = true;
    }
    return;
  }
  if (s.RubberBanding) {
    if (HasCanvas(ctx)) {
      TView& v = ctx.Ed.View.MainView;
      InvertPen(v);
      ViewFrameRect(v, s.AnchorX, s.AnchorY, s.CornerX, s.CornerY);
      RestorePen(v);
    }
    SelectInRect(ctx.Ed.Model, s.AnchorX, s.AnchorY, x, y, ctx.Ed.View.MainView.Scale);
    flags.RedrawFlag = true;
    s.RubberBanding = false;
    return;
  }
  if (s.LabelDragging) {
    s.LabelDragging = false;
    if (s.Dragging) ctx.Ed.Host.PushUndo();
    s.Dragging = false;
    flags.RedrawFlag = true;
  }
  if (s.ToolState == tsMoveSelection) EndMove(ctx);
  if (s.ToolState == tsEditWire && s.SegmentEditing) EndSegmentDrag(ctx);
  if (button == TMouseButton::Left) {
    if (s.ToolState == tsWire && s.OpInProgress) ReleaseWire(ctx, x, y);
    if (s.ToolState == tsBus && s.OpInProgress) ReleaseBus(ctx, x, y);
    ReleaseShape(ctx, x, y);
  }
  if (right && s.PanMoveCount < 11) {
    const PopupMenuKind kind = PrepareContextMenu(ctx, x, y);
    if (kind != PopupMenuKind::None) ctx.Pointer.ShowContextMenu(kind);
  }
}

}  // namespace

PopupMenuKind PrepareContextMenu(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  // The hovered object and its group selected, the sheet drawn with them; the menu's target
  // takes the object from the hover.
  auto target = [&](auto& records, std::int32_t& hover, std::int32_t& popup, TCursor cursor) {
    auto& r = records[static_cast<std::size_t>(hover)];
    r.selected = true;
    SelectGroup(doc, r.group, true);
    ctx.Ed.View.Flags.RepaintDue = true;
    RedrawAllNow(ctx);
    ctx.Ed.View.Flags.RedrawFlag = true;
    popup = hover;
    hover = -1;
    ctx.Ed.Host.SetCursor(cursor);
  };
  const bool wiring = s.ToolState == tsWire;
  const bool busing = wiring || s.ToolState == tsBus;
  if (s.HoverPort >= 0) return PopupMenuKind::Port;
  if (ValidIndex(doc.SchShapes.size(), s.HoverShape)) {
    target(doc.SchShapes, s.HoverShape, s.PopupShape, TCursor::crDefault);
    return PopupMenuKind::Shape;
  }
  if (ValidIndex(doc.SchTables.size(), s.HoverTable)) {
    target(doc.SchTables, s.HoverTable, s.PopupTable, TCursor::crDefault);
    return PopupMenuKind::Table;
  }
  // Net, bus and element menus act at the point clicked.
  if (ValidIndex(doc.SchNets.size(), s.HoverNet) || ValidIndex(doc.SchBuses.size(), s.HoverBus) ||
      ValidIndex(doc.SchElements.size(), s.HoverElement)) {
    s.PopupX = x;
    s.PopupY = y;
  }
  if (ValidIndex(doc.SchNets.size(), s.HoverNet)) {
    target(doc.SchNets, s.HoverNet, s.PopupNet, wiring ? TCursor::crCross : TCursor::crDefault);
    return PopupMenuKind::Net;
  }
  if (ValidIndex(doc.SchBuses.size(), s.HoverBus)) {
    target(doc.SchBuses, s.HoverBus, s.PopupBus, busing ? TCursor::crCross : TCursor::crDefault);
    return PopupMenuKind::Bus;
  }
  if (ValidIndex(doc.SchElements.size(), s.HoverElement)) {
    s.PopupPin = s.HoverPin;
    s.HoverPin = -1;
    target(doc.SchElements, s.HoverElement, s.PopupElement, TCursor::crDefault);
    return s.PopupPin >= 0 ? PopupMenuKind::Pin : PopupMenuKind::Element;
  }
  return PopupMenuKind::None;
}

void HandleMouseUp(TPointerContext& ctx, TMouseButton button, double x, double y) {
  if (button == TMouseButton::Middle) return;
  try {
    Release(ctx, button, x, y);
  } catch (const std::exception&) {
    // What the release had done so far goes back to the last step the user can undo to,
    // rather than staying half tidied; the gesture under way goes with it.
    TEditorState& s = ctx.Ed.State;
    ctx.Pointer.RestoreLastSnapshot();
    s.Dragging = s.RubberBanding = s.SegmentEditing = s.LabelDragging = false;
    s.OpInProgress = false;
    ClearWire(s.WireInProgress);
    ClearWire(s.WireFixedPart);
    s.HoverElement = s.HoverPin = s.HoverNet = s.HoverBus = s.HoverPort = -1;
    s.HoverShape = s.HoverTable = s.HoverShapeHandle = -1;
    if (s.ToolState == tsMoveSelection) s.ToolState = tsSelect;
    ctx.Ed.View.Flags.RedrawFlag = true;
    ctx.Pointer.ReportFailure(ctx.Ed.Host.Message(kMsgEditFailed));
  }
}

void ImageMouseUp(TPointerContext& ctx, TMouseButton button, int x, int y) {
  ctx.Ed.State.PanActive = false;
  const TDPoint w = PixelToWorld(ctx.Ed.View, x, y);
  HandleMouseUp(ctx, button, w.x, w.y);
}

}  // namespace rozararez
