/*
 * Turns a mouse press into a drag, a dialog, a band, a new object or a changed selection.
 * PressSteps is the entry: it sorts out the button and the mirrored view, then leaves a left press
 * to the chosen tool, for which the other functions here are building blocks. What lies under the
 * pointer is read from ctx.State.Hover, so the hover must be up to date before a press arrives.
 * Several steps return true when they took the press and are tried in turn, which makes their
 * order a priority. Drags are begun here, not carried through.
 */
#include "layout/editor/press.h"

#include <cmath>
#include <cstddef>

#include "layout/board/chains.h"
#include "layout/board/components.h"
#include "layout/board/groups.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/shapes.h"
#include "layout/editor/board_tools.h"
#include "layout/editor/drag_tools.h"
#include "layout/editor/hover.h"
#include "layout/editor/keyboard.h"
#include "layout/editor/pointer_common.h"
#include "layout/editor/routing.h"
#include "layout/editor/selection.h"
#include "layout/editor/selection_click.h"

namespace layout {
namespace {

// Corner rule: the mode of a point put into a corner so that the corner can be dragged.
std::int32_t CornerMode(TNet& net, int chain, int point) {
  // The modes at point and point + 1 belong to the two segments meeting in the corner, so the
  // caller must have made sure that point + 1 exists.
  const auto& pts = net.chains[static_cast<std::size_t>(chain)].points;
  const std::int32_t a = pts[static_cast<std::size_t>(point)].mode;
  const std::int32_t b = pts[static_cast<std::size_t>(point) + 1].mode;
  const bool sameSign = SegmentDirectionSign(net, chain, point) ==
                        SegmentDirectionSign(net, chain, point + 1);
  // Two modes below 3 give one of the diagonals, two above 2 give smHorizontal or smVertical, and
  // the direction signs choose which of the pair.
  if (a < 3 && b < 3) return sameSign ? smDiagonal : smAntiDiagonal;
  if (a > 2 && b > 2) return sameSign ? smHorizontal : smVertical;
  // One mode from each group is left: smHorizontal on either segment gives smVertical, anything
  // else gives smHorizontal.
  return (a == smHorizontal || b == smHorizontal) ? smVertical : smHorizontal;
}

void RightPress(TEditorContext& ctx, TButtonSteps& tool) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  // An outline or pour being entered, and a text being typed, met the right press before it came
  // here (TEditor::MouseDown): kept, or given up.
  SelectHoveredObjects(ctx);
  const bool nothing = h.HoverComponent < 0 && h.HoverChain < 0 && h.HoverShape < 0 &&
                       h.HoverTable < 0 && h.HoverPlane < 0;
  // The tool hears of the press on nothing before GoOnAs below chooses another one.
  if (nothing) tool.RightPressOnNothing(ctx);
  // The net alone decides, so a right press on a component also goes back to the select tool,
  // while one on a trace leaves the tool chosen.
  if (h.HoverNet < 0) {
    GoOnAs(ctx, ctSelect);
    ctx.Host.ReleaseAllToolGroups();
    ctx.Host.SetCursor(TCursor::crDefault);
  }
}

}  // namespace

// OutlinePress returns false after it has begun a vertex drag, so the same press can still arrive
// here; the test for that drag keeps a band from starting on top of it.
void BandPress(TEditorContext& ctx, double x, double y) {
  const THoverState& h = ctx.State.Hover;
  if (h.HoverComponent < 0 && h.HoverNet < 0 && h.HoverShape < 0 && h.HoverTable < 0 &&
      h.HoverPlane < 0 && !PinDragOn(ctx) && DraggingOf(ctx) != TDragKind::OutlineVertex &&
      ctx.Editor != nullptr)
    ctx.Editor->Gestures().BeginBand({x, y});
}

namespace {

// The select tool's press on an object drags it (with the rest of the selection); one on nothing
// draws a band. Neither while its drag moves the selection.
void SelectionPress(TEditorContext& ctx, double x, double y) {
  const THoverState& h = ctx.State.Hover;
  if (MovingOf(ctx)) return;
  // A pour counts only when no pad is hovered, and while a connection line is being drawn a
  // component alone does not start a drag. Whatever fails here falls through to BandPress, which
  // refuses when any of these objects is hovered.
  if ((h.HoverComponent >= 0 || h.HoverShape >= 0 || h.HoverTable >= 0 ||
       (h.HoverPlane >= 0 && h.HoverPad < 0)) &&
      (!PinDragOn(ctx) || h.HoverShape >= 0 || h.HoverTable >= 0 || h.HoverPlane >= 0)) {
    // The drag starts from the snapped point, whereas the band below gets the pointer's place as
    // it is.
    double sx = x, sy = y;
    SnapPoint(ctx, sx, sy);
    BeginSelectionDrag(ctx, {sx, sy});
    return;
  }
  BandPress(ctx, x, y);
}

}  // namespace

// The press of the select and trace tools on a trace.
bool TraceEditPress(TEditorContext& ctx, double x, double y) {
  // A corner or a pad ends with true. A plain segment starts its drag too but ends with false, so
  // a caller that looks at the answer can go on to further steps.
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  Board& b = ctx.Model;
  if (h.HoverCorner && ValidIndex(b.BoardNets.size(), h.HoverNet)) {
    // A corner on a pad takes the press without putting a point there.
    if (h.HoverPad >= 0) return true;
    TNet& net = b.BoardNets[static_cast<std::size_t>(h.HoverNet)];
    // The corner needs a segment on its far side: CornerMode reads HoverPoint + 1, and the new
    // point goes in at that index.
    if (!ValidIndex(net.chains.size(), h.HoverChain) ||
        !ValidIndex(net.chains[static_cast<std::size_t>(h.HoverChain)].points.size(),
               h.HoverPoint + 1))
      return true;
    GoOnAs(ctx, ctEditTrace);
    ctx.Host.PressEditLineButton();
    ctx.View.Flags.RedrawNeeded = true;
    // A copy, because the insertion changes the list of points the corner lies in.
    const TTracePoint corner =
        net.chains[static_cast<std::size_t>(h.HoverChain)].points[static_cast<std::size_t>(h.HoverPoint)];
    TTraceEditState edit = EditState(ctx);
    // CornerMode runs as an argument, so it still sees the two old segments. The new point gets
    // the corner's own place: a corner at point 2 puts it at index 3, and the segment between them
    // has no length until the drag pulls it open.
    InsertTracePoint(net, h.HoverChain, h.HoverPoint + 1, CornerMode(net, h.HoverChain, h.HoverPoint),
                     corner.x, corner.y, edit);
    // Hover and the net's selection both move on to the new point before the drag begins, so the
    // drag takes hold of it and not of the old corner.
    h.HoverPoint += 1;
    net.selectedChain = h.HoverChain;
    net.selectedPoint = h.HoverPoint;
    h.HoverCorner = false;
    BeginTraceDrag(ctx, {x, y}, true);
    return true;
  }
  // A corner gets this far when its net index is not valid; like a pad, it takes the press and
  // changes nothing.
  if (h.HoverPad >= 0 || h.HoverCorner) return true;
  if (h.HoverChain >= 0 && ValidIndex(b.BoardNets.size(), h.HoverNet)) {
    GoOnAs(ctx, ctEditTrace);
    ctx.Host.PressEditLineButton();
    // Directions are detected first because this drag keeps them. FreeTracePress goes the other
    // way: it clears the modes and passes false.
    DetectNetDirections(b.BoardNets[static_cast<std::size_t>(h.HoverNet)]);
    BeginTraceDrag(ctx, {x, y}, true);
  }
  return false;
}

void FigurePress(TEditorContext& ctx, std::int32_t kind, double x, double y) {
  if (ctx.Editor == nullptr) return;
  // BeginFigure can refuse these kinds while one is still being drawn over several presses; for
  // the kinds below 8 its answer is not looked at.
  if (kind >= 8) {
    // The press of a polyline under way pulls its rubber line to the press point.
    if (!ctx.Editor->Gestures().BeginFigure(kind, {x, y})) ctx.Editor->Gestures().FigureFollows({x, y});
    return;
  }
  if (kind != stText) {
    ctx.Editor->Gestures().BeginFigure(kind, {x, y});
    return;
  }
  ctx.Editor->Gestures().BeginText({x, y});
}

bool TableCellPress(TEditorContext& ctx) {
  TEditorState& s = ctx.State;
  const THoverState& h = s.Hover;
  const Board& b = ctx.Model;
  // PopupTable marks the dialog as open and is -1 otherwise. A press that arrives while it is set
  // opens no second dialog, but clears the mark and returns false.
  if (h.HoverTable >= 0 && s.Popup.PopupTable == -1 && ValidIndex(b.BoardTables.size(), h.HoverTable) &&
      b.BoardTables[static_cast<std::size_t>(h.HoverTable)].selectedColumn >= 0) {
    s.Popup.PopupTable = h.HoverTable;
    ctx.Host.ShowTableCellDialog(h.HoverTable);
    s.Popup.PopupTable = -1;
    return true;
  }
  s.Popup.PopupTable = -1;
  return false;
}

bool PadPress(TEditorContext& ctx, double x, double y) {
  const TEditorState& s = ctx.State;
  const THoverState& h = s.Hover;
  // Pads count from 1, so 0 is no pad. While a connection line is already being drawn, the press
  // is left to the steps after this one.
  if (h.HoverPad <= 0 || PinDragOn(ctx) ||
      !ValidIndex(ctx.Model.BoardComponents.size(), h.HoverComponent))
    return false;
  if (ctx.Editor != nullptr) ctx.Editor->Gestures().BeginPinDrag({h.HoverComponent, h.HoverPad}, {x, y});
  return true;
}

// Moving the selected outline is the one case that returns true. A vertex drag or a change of
// selection returns false, and the caller's later steps still run.
bool OutlinePress(TEditorContext& ctx, bool shift, double x, double y) {
  TEditorState& s = ctx.State;
  const THoverState& h = s.Hover;
  Board& b = ctx.Model;
  const bool outlineHovered = h.HoverOutlineEdge >= 0 || h.HoverOutlineVertex >= 0;
  if (h.HoverNet < 0 && h.HoverShape < 0 && h.HoverComponent < 0 && h.HoverTable < 0 &&
      h.HoverPlane < 0 && outlineHovered && !shift) {
    double sx = x, sy = y;
    SnapPoint(ctx, sx, sy);
    TBoardMatrix& o = b.BoardOutline;
    if (h.HoverOutlineVertex >= 0) {
      BeginOutlineVertexDrag(ctx, h.HoverOutlineVertex, o.vertices);
    } else if (o.selected) {
      // The outline moves as the selection does, and the select tool is chosen when it ends.
      GoOnAs(ctx, ctSelect);
      if (ctx.Editor != nullptr) ctx.Editor->Gestures().BeginMove({sx, sy});
      return true;
    } else {
      // Taken before the insertion, so the drag is handed the outline without the new vertex. The
      // branch for an existing vertex inserts nothing and can pass the present list.
      std::vector<TDPoint> before = o.vertices;
      InsertOutlineVertex(o, h.HoverOutlineEdge, sx, sy);
      // The new vertex is sought at the index of its edge, held to the end of the list: edge 5
      // with five vertices gives 4.
      const int vertex = std::min(h.HoverOutlineEdge, static_cast<int>(o.vertices.size()) - 1);
      BeginOutlineVertexDrag(ctx, vertex, std::move(before));
      if (HasCanvas(ctx)) DrawOutlineHandles(o, ctx.View.MainView, vertex);
    }
  }
  if (shift && outlineHovered) b.BoardOutline.selected = !b.BoardOutline.selected;
  return false;
}

// A selected table cell goes before a pad, and a pad before the outline. TableCellPress also
// resets PopupTable when it opens nothing, so it has to be asked on each press.
bool CommonPress(TEditorContext& ctx, bool shift, double x, double y) {
  return TableCellPress(ctx) || PadPress(ctx, x, y) || OutlinePress(ctx, shift, x, y);
}

void FreeTracePress(TEditorContext& ctx, double x, double y) {
  const TEditorState& s = ctx.State;
  const THoverState& h = s.Hover;
  Board& b = ctx.Model;
  if (h.HoverChain < 0 || !ValidIndex(b.BoardNets.size(), h.HoverNet)) return;
  TNet& net = b.BoardNets[static_cast<std::size_t>(h.HoverNet)];
  if (!ValidIndex(net.chains.size(), h.HoverChain)) return;
  auto& pts = net.chains[static_cast<std::size_t>(h.HoverChain)].points;
  // A point's mode belongs to the segment leading to it, so freeing point 2 clears points 2 and 3,
  // the segments on both its sides. The last point has just the one.
  if (ValidIndex(pts.size(), h.HoverPoint)) {
    pts[static_cast<std::size_t>(h.HoverPoint)].mode = smNone;
    if (static_cast<std::size_t>(h.HoverPoint) + 1 < pts.size())
      pts[static_cast<std::size_t>(h.HoverPoint) + 1].mode = smNone;
  }
  BeginTraceDrag(ctx, {x, y}, false);
  ctx.View.Flags.RedrawNeeded = true;
}

// Nothing follows TraceEditPress, so its answer is dropped.
void SelectLeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  if (CommonPress(ctx, shift, x, y)) return;
  SelectionPress(ctx, x, y);
  ClickSelect(ctx, shift);
  // Not while its drag (one this press may have started) moves the selection.
  if (!MovingOf(ctx)) TraceEditPress(ctx, x, y);
}

bool StampFieldPress(TEditorContext& ctx) {
  const THoverState& h = ctx.State.Hover;
  if (h.HoverStampField < 0 || h.HoverComponent >= 0 || h.HoverNet >= 0 || h.HoverShape >= 0 ||
      h.HoverTable >= 0 || h.HoverPlane >= 0 || h.HoverOutlineVertex >= 0 ||
      h.HoverOutlineEdge >= 0)
    return false;
  ctx.Host.ShowStampFieldDialog();
  ctx.View.Flags.RedrawNeeded = true;
  return true;
}

TToolAnswer PressSteps(TEditorContext& ctx, TButtonSteps& tool, TMouseButton button, bool shift,
                       double x, double y) {
  if (button == TMouseButton::Middle) return TToolAnswer::None;
  // Asked before the mirror test, so a title-block field can be pressed in the mirrored view as
  // well, where the steps below do not run.
  if (button == TMouseButton::Left && tool.FieldPress(ctx)) return TToolAnswer::None;
  if (ctx.View.MainView.Mirrored()) return TToolAnswer::None;
  if (button == TMouseButton::Right) {
    // A tool that returns true has dealt with the right press itself, and the shared one is left
    // out.
    if (!tool.RightPress(ctx, x, y)) RightPress(ctx, tool);
    return TToolAnswer::None;
  }
  return tool.LeftPress(ctx, shift, x, y);
}

namespace {

// What a free pad and a mounting hole share: a live component of its own name and kind with both
// marking labels off, at the point.
TComponent& StartObjectComponent(Board& board, int slot, const char* name, std::int32_t kind,
                                 double x, double y) {
  // The slot must already exist. The reference holds until the component list grows.
  TComponent& c = board.BoardComponents[static_cast<std::size_t>(slot)];
  // Resets the whole record, so a slot used before passes nothing on to the new component.
  c = TComponent{};
  c.alive = true;
  c.mainLabelContent = 1;
  c.addLabelContent = 1;
  c.type = c.patternName = name;
  c.refDes = NextFreeRefDes(board, name, slot);
  c.kind = kind;
  c.x = x, c.y = y;
  c.id = slot;
  c.group = -1;
  return c;
}

}  // namespace

void CreateFreePad(Board& board, int slot, double x, double y, const TEditorSettings& st) {
  TComponent& c = StartObjectComponent(board, slot, "PAD", ckFreePad, x, y);
  c.bodyWidth = st.PlacePadWidth + 4.0;
  c.bodyHeight = st.PlacePadHeight + 4.0;
  // Entry 0 is unused, entry 1 is the pad and entry 2, numbered -1, closes the list. The usual
  // test pad + 1 < size then admits pad 1 alone.
  c.pads.assign(3, TContact{});
  common::TContact& pad = c.pads[1];
  pad.number = 1;
  pad.net = -1;
  pad.numberText = "1";
  pad.followsDefaults = true;
  c.pads[2].number = -1;
  c.padShape = st.PlacePadShape;
  c.surface = st.PlacePadSurface;
  c.padWidth = st.PlacePadWidth;
  c.padHeight = st.PlacePadHeight;
  c.padHole = st.PlacePadHole;
  c.padPolygon = st.PlacePadPolygon;
  // The pad follows the component's defaults, so those are filled in first. The extents come last,
  // from the finished pad.
  ApplyPadDefaults(c);
  ComputeComponentExtents(c);
}

void CreateMountingHole(Board& board, int slot, double x, double y, const TEditorSettings& st) {
  TComponent& c = StartObjectComponent(board, slot, "HOLE", ckMountHole, x, y);
  c.bodyWidth = c.bodyHeight = st.PlaceHoleOuter + 4.0;
  // Without an entry between the first and the closing one, no index passes the pad test: 1 + 1 <
  // 2 fails.
  c.pads.assign(2, TContact{});
  c.pads[1].number = -1;
  c.holes.assign(3, common::TComHole{});
  c.holes[1].live = true;
  c.holes[1].outerDiameter = st.PlaceHoleOuter;
  c.holes[1].holeDiameter = st.PlaceHoleInner;
  ComputeComponentExtents(c);
}

bool ObjectClick(TEditorContext& ctx, std::int32_t kind, TDPoint at) {
  Board& b = ctx.Model;
  if (kind == 3) {
    ctx.Host.ShowCreateTableDialog(at);
    return false;
  }
  // Unknown kinds leave before NewComponentSlot is called, so they take up no slot.
  if (kind != 1 && kind != 2) return false;
  const int slot = NewComponentSlot(b);
  if (kind == 1)
    CreateFreePad(b, slot, at.x, at.y, ctx.Settings);
  else
    CreateMountingHole(b, slot, at.x, at.y, ctx.Settings);
  ctx.View.Flags.RedrawNeeded = true;
  return true;
}

}  // namespace layout
