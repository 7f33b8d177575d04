#include "rozararez/editor/press.h"

#include "rozararez/editor/chosen_tools.h"

#include "rozararez/editor/bom_place.h"
#include "rozararez/editor/drag_tools.h"
#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "rozararez/model/wires.h"

namespace rozararez {
namespace {

bool TextBeingTyped(TPointerContext& ctx) {
  return ctx.Editor != nullptr && ctx.Editor->Gestures().Typed() != nullptr;
}

void ClearViewNow(TPointerContext& ctx) { ClearView(ctx.Ed.View); }

void PlacePort(TPointerContext& ctx, double x, double y) {
  SnapPoint(ctx.Ed.View, x, y);
  Schematic& doc = ctx.Ed.Model;
  // A port drawn as joined joins: one put on a bus's free end takes it.
  if (AttachFreeBusEnd(doc, NewPort(doc, doc.CurSheet, x, y)))
    UpdateConnectivity(doc, ctx.Ed.Options);
  ctx.Ed.View.Flags.RedrawFlag = true;
  CommitStep(ctx);
}

template <class Record>
bool Selected(const std::vector<Record>& v, int i) {
  return ValidIndex(v.size(), i) && v[static_cast<std::size_t>(i)].selected;
}

void ClickSelect(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  bool any = false;
  auto click = [&](auto& records, int slot, void (*select)(Schematic&, int, bool)) {
    if (slot < 0) return;
    any = true;
    if (!Selected(records, slot) && !s.ShiftDown) DeselectAll(doc);
    select(doc, slot, s.ShiftDown);
    ctx.Ed.View.Flags.RedrawFlag = true;
  };
  click(doc.SchElements, s.HoverPin < 0 ? s.HoverElement : -1, ClickSelectElement);
  click(doc.SchPorts, s.HoverPortEnd ? -1 : s.HoverPort, ClickSelectPort);
  click(doc.SchShapes, s.HoverShape, ClickSelectShape);
  click(doc.SchTables, s.HoverTable, ClickSelectTable);
  if (any && s.HoverNet < 0 && s.HoverBus < 0 && s.HoverPin < 0) {
    SnapPoint(ctx.Ed.View, x, y);
    ctx.Editor->Gestures().BeginElementDrag({x, y});
  }
}

void SegmentPress(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  auto start = [&](auto& records, int slot, void (*select)(Schematic&, int, bool)) {
    if (slot < 0) return;
    if (!Selected(records, slot) && !s.ShiftDown) {
      DeselectAll(doc);
      ctx.Ed.View.Flags.RedrawFlag = true;
    }
    select(doc, slot, s.ShiftDown);
    ctx.Pointer.PressToolButton("SBEditMode");
    ctx.Editor->ChooseTool(ctEditWire);
    if (!ctx.Editor->Gestures().HoldsSegment()) ctx.Editor->Gestures().BeginSegmentDrag({x, y});
    ctx.Ed.View.Flags.RedrawFlag = true;
  };
  start(doc.SchNets, s.HoverNet, ClickSelectNet);
  start(doc.SchBuses, s.HoverBus, ClickSelectBus);
}

void ShapePress(TPointerContext& ctx, std::int32_t kind, double x, double y) {
  SnapPoint(ctx.Ed.View, x, y);
  if (kind == skText) {
    if (TextBeingTyped(ctx)) {
      FinishTypedText(ctx);
      return;
    }
    ctx.Editor->Gestures().BeginText({x, y});
    return;
  }
  ctx.Editor->Gestures().BeginFigure(kind, TDPoint{x, y});
}

// The objects under a right press are selected and drawn in black before their menu opens.
// Pressed outside the selection, they become the selection, as under a left press: the menu's
// commands act on the selection (a rename, every selected net), so what was chosen before must
// not ride along with what the user pressed.
void MarkRightPressed(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const bool hovered = ValidIndex(doc.SchElements.size(), s.HoverElement) ||
                       ValidIndex(doc.SchPorts.size(), s.HoverPort) ||
                       ValidIndex(doc.SchNets.size(), s.HoverNet) ||
                       ValidIndex(doc.SchBuses.size(), s.HoverBus) ||
                       ValidIndex(doc.SchShapes.size(), s.HoverShape);
  const bool onSelection = Selected(doc.SchElements, s.HoverElement) ||
                           Selected(doc.SchPorts, s.HoverPort) ||
                           Selected(doc.SchNets, s.HoverNet) ||
                           Selected(doc.SchBuses, s.HoverBus) ||
                           Selected(doc.SchShapes, s.HoverShape);
  if (hovered && !onSelection && !s.ShiftDown) {
    DeselectAll(doc);
    ctx.Ed.View.Flags.RedrawFlag = true;
  }
  const bool draw = HasCanvas(ctx);
  TView& v = ctx.Ed.View.MainView;
  const SchOptions& opt = ctx.Ed.Options;
  if (draw) ViewSetColor(v, common::clBlack);
  if (ValidIndex(doc.SchElements.size(), s.HoverElement)) {
    doc.SchElements[static_cast<std::size_t>(s.HoverElement)].selected = true;
    if (draw) DrawElement(doc, s.HoverElement, v, opt, HandlerMarks(s));
  }
  if (ValidIndex(doc.SchPorts.size(), s.HoverPort)) {
    TVia& p = doc.SchPorts[static_cast<std::size_t>(s.HoverPort)];
    p.selected = true;
    if (draw) DrawPort(p, v, doc.CurSheet, HandlerMarks(s));
  }
  if (ValidIndex(doc.SchNets.size(), s.HoverNet)) {
    doc.SchNets[static_cast<std::size_t>(s.HoverNet)].selected = true;
    if (draw) DrawNetWithLabels(doc, s.HoverNet, v, opt, HandlerMarks(s));
  }
  if (ValidIndex(doc.SchBuses.size(), s.HoverBus)) {
    doc.SchBuses[static_cast<std::size_t>(s.HoverBus)].selected = true;
    if (draw) DrawBusWithPorts(doc, s.HoverBus, v, opt, HandlerMarks(s));
  }
  if (ValidIndex(doc.SchShapes.size(), s.HoverShape)) {
    TPShape& sh = doc.SchShapes[static_cast<std::size_t>(s.HoverShape)];
    sh.selected = true;
    if (draw) DrawShape(sh, v, doc.SchImages, HandlerMarks(s));
  }
}

void BackToSelectTool(TPointerContext& ctx) {
  ctx.Editor->ChooseTool(ctSelect);
  ctx.Ed.Host.SetCursor(TCursor::crDefault);
  ctx.Pointer.ReleaseToolButtons();
}

// The right press after it met the gesture under way (TEditor::PressAt): the objects under it
// are marked, and over nothing the tool goes back to selecting.
void RightPress(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  MarkRightPressed(ctx);
  const bool hovered = s.HoverElement >= 0 || s.HoverNet >= 0 || s.HoverBus >= 0 ||
                       s.HoverPort >= 0 || s.HoverTable >= 0;
  if (!hovered) BackToSelectTool(ctx);
}

}  // namespace

bool StampFieldPressed(const TEditorState& s) {
  return s.HoverStampSlot >= 0 && s.HoverStampField >= 0 && NothingHovered(s);
}

void EscapePress(TPointerContext& ctx) {
  // The gesture under way meets Escape (a text typed is kept, anything else given up), and the
  // tool goes back to selecting.
  ctx.Editor->Gestures().Interrupt(edit::TInterruption::Escape);
  BackToSelectTool(ctx);
}

void ForgetPressTargets(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  s.PopupElement = s.PopupShape = s.PopupNet = s.PopupBus = -1;
  ClearGroupMarks(ctx.Ed.Model);
}

void FinishTypedText(TPointerContext& ctx) {
  // A wire, bus or figure being drawn meanwhile goes on.
  if (ctx.Editor != nullptr) ctx.Editor->Gestures().EndText();
}

// A table under the mouse with a cell (not its frame) there opens the cell's dialog.
bool TableCellPress(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (ValidIndex(doc.SchTables.size(), s.HoverTable) && s.PopupTable < 0) {
    TPTable& t = doc.SchTables[static_cast<std::size_t>(s.HoverTable)];
    if (t.used && TableHitTest(t, x, y, ctx.Ed.View.MainView.Scale) == thCell) {
      s.PopupTable = s.HoverTable;
      ctx.Pointer.ShowTableCellDialog(s.PopupTable);
      s.PopupTable = -1;
      return true;
    }
  }
  s.PopupTable = -1;
  return false;
}

bool WireStartOnPin(TPointerContext& ctx, double x, double y) {
  return ctx.Ed.State.HoverPin >= 0 && !Drawing(*ctx.Editor) && PressWireStart(ctx, x, y);
}

void ChosenPress(TPointerContext& ctx, TButtonSteps& tool, TMouseButton button, double x,
                 double y) {
  TEditorState& s = ctx.Ed.State;
  TRepaintFlags& flags = ctx.Ed.View.Flags;
  const bool left = button == TMouseButton::Left;
  const bool right = button == TMouseButton::Right;
  if (!left && !right) return;
  // What lies under the pointer is found again where it is pressed: an Undo, a zoom, a scroll or
  // a command since the pointer last moved may have put something else there, or nothing, and
  // a press acts on what it is on now.
  TrackPointer(ctx, x, y);

  // (An armed zoom area over the chosen tool has taken every press.)
  // A title-block field, in any tool and with either button.
  if (StampFieldPressed(s)) {
    ctx.Pointer.ShowStampFieldDialog();
    flags.RedrawFlag = true;
    return;
  }

  // A press on nothing clears the selection.
  if (tool.ClearsOnNothing(left) && NothingHovered(s) && s.PopupElement < 0 && s.PopupNet < 0 &&
      s.PopupBus < 0 && s.PopupShape < 0 && !s.ShiftDown && !Drawing(*ctx.Editor)) {
    DeselectAll(ctx.Ed.Model);
    ClearViewNow(ctx);
    RedrawAllNow(ctx);
    flags.RedrawFlag = true;
  }

  // Resets (an open drag had the press first: a segment drag has ended, the others forget what
  // they moved so far).
  ForgetPressTargets(ctx);

  if (right) {
    RightPress(ctx);
    return;
  }
  tool.LeftPress(ctx, x, y);
}

void TSelectTool::LeftPress(TPointerContext& ctx, double x, double y) {
  // Its own steps rest while its drag moves the selection (one its press starts).
  if (TableCellPress(ctx, x, y)) return;
  if (!e_.Gestures().MovesSelection()) ClickSelect(ctx, x, y);
  if (!e_.Gestures().MovesSelection() && NothingHovered(ctx.Ed.State)) {
    e_.Gestures().BeginBand({x, y});
    return;
  }
  // A segment pressed goes on as tool 6.
  if (!e_.Gestures().MovesSelection()) SegmentPress(ctx, x, y);
  WireStartOnPin(ctx, x, y);
}

void TWireEditTool::LeftPress(TPointerContext& ctx, double x, double y) {
  if (TableCellPress(ctx, x, y)) return;
  if (NothingHovered(ctx.Ed.State)) {
    e_.Gestures().BeginBand({x, y});
    return;
  }
  SegmentPress(ctx, x, y);
  WireStartOnPin(ctx, x, y);
}

void TWireButtonTool::LeftPress(TPointerContext& ctx, double x, double y) {
  if (TableCellPress(ctx, x, y) || WireStartOnPin(ctx, x, y)) return;
  if (ctx.Ed.State.HoverNet >= 0 && !Drawing(e_)) PressNetBranch(ctx, x, y);
}

void TBusButtonTool::LeftPress(TPointerContext& ctx, double x, double y) {
  if (TableCellPress(ctx, x, y) || PressBusStart(ctx, x, y)) return;
  WireStartOnPin(ctx, x, y);
}

void TPortTool::LeftPress(TPointerContext& ctx, double x, double y) {
  PlacePort(ctx, x, y);
  if (TableCellPress(ctx, x, y)) return;
  WireStartOnPin(ctx, x, y);
}

void TShapeTool::LeftPress(TPointerContext& ctx, double x, double y) {
  if (TableCellPress(ctx, x, y) || WireStartOnPin(ctx, x, y)) return;
  if (!Drawing(e_)) ShapePress(ctx, Kind(), x, y);
}

void TTableTool::LeftPress(TPointerContext& ctx, double x, double y) {
  if (TableCellPress(ctx, x, y) || WireStartOnPin(ctx, x, y)) return;
  ctx.Pointer.ShowCreateTableDialog(x, y);
}

void TLabelsTool::LeftPress(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  if (TableCellPress(ctx, x, y)) return;
  // One under way has gone on from here by its own press.
  if (s.HoverLabelElement >= 0 && (s.HoverLabelKind > 0 || s.HoverPinText >= 0) &&
      !e_.Gestures().HoldsLabel())
    e_.Gestures().BeginLabelDrag({x, y});
  WireStartOnPin(ctx, x, y);
}

}  // namespace rozararez
