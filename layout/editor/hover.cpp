/*
 * Finds what lies under the pointer on each mouse move, marks it on the canvas, and sets the
 * cursor and the status hint. HandleMouseMove shuts out nested moves and runs Stages, which calls
 * one stage after another: table, coordinates, forgetting of old marks, pour, components, traces,
 * shapes, outline, labels. The stages share the hover fields of ctx.State.Hover, so their order is
 * a ranking: what one stage has found makes later ones stand back. What differs from tool to tool
 * comes in through the TOwnTracking object of the chosen tool. Several hit tests draw the mark as
 * they test, so a repaint must come before the mark it would wipe, or the test is run again after
 * it.
 */
#include "layout/editor/hover.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/geom/gaps.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "layout/board/chains.h"
#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/board/groups.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/board/shapes.h"
#include "layout/board/tables.h"
#include "layout/editor/board_tools.h"
#include "layout/editor/pointer_common.h"
#include "layout/editor/routing.h"
#include "layout/editor/selection.h"
#include "layout/view/grid.h"
#include "layout/view/zoom.h"

namespace layout {
namespace {

constexpr TColor kHoverRed = common::RGB(255, 0, 0);
constexpr TColor kComponentHighlight = common::RGB(0, 255, 200);
constexpr TColor kNetHighlight = common::RGB(0, 200, 255);
constexpr TColor kGroupFrame = common::RGB(0, 0, 150);
// These numbers go to Host.Message, which gives the words shown in the status hint.
constexpr int kMsgPin = 21;
constexpr int kMsgBoard = 39;
constexpr int kMsgGroup = 44;
constexpr int kMsgPour = 118;

// "Stop" of the stages: the move ends here.
enum class Next { Go, Stop };

void Hint(TEditorContext& ctx, const std::string& text) { ShowStatusHint(ctx.Hint, ctx.Host, text); }

// An index of -1 or one past the group list draws nothing, so callers pass an object's group field
// unchecked. The colour goes back to black so that later drawing does not inherit the frame's.
void DrawGroupOf(TEditorContext& ctx, std::int32_t group) {
  if (!ctx.Settings.Show.N_Groups || group < 0 ||
      static_cast<std::size_t>(group) >= ctx.Model.BoardGroups.size() || !HasCanvas(ctx))
    return;
  TView& v = ctx.View.MainView;
  ViewSetColor(v, kGroupFrame);
  ViewScaledPenWidth(v);
  if (ctx.Painters.DrawGroupFrame) ctx.Painters.DrawGroupFrame(v, group);
  ViewSetColor(v, common::clBlack);
}

// The trace hit tests answer with a point, and a miss is told by its x alone: -10000 or less is a
// miss, whatever y holds.
bool Hit(const TDPoint& p) { return p.x > -10000.0; }

// A trace, or a vertex of the board's outline, is being dragged.
bool TraceDragOn(const TEditorContext& ctx) { return DraggingOf(ctx) == TDragKind::Trace; }
bool OutlineDragOn(const TEditorContext& ctx) {
  return DraggingOf(ctx) == TDragKind::OutlineVertex;
}

// Whether the point can lie on any trace or via of the net: within the box of some chain grown
// by the widest hit tolerance. The hit tests measure every segment of every chain; a move over
// a large board tries each net, and nearly all of them lie far away.
bool NetNear(const TNet& net, double x, double y, double scale) {
  // World units, so the slack grows as the view zooms out: 3.5 at scale 2, but 11 at scale 0.5.
  const double slack = 5.0 / scale + 1.0;  // three pixels of tolerance, the box margin of two
  for (const TNLine& chain : net.chains) {
    if (chain.points.empty()) continue;
    double minX = chain.points[0].x, maxX = minX, minY = chain.points[0].y, maxY = minY;
    // The widest copper of the chain decides how far the box grows. It starts from the net's own
    // via diameter and is raised by each point's trace width and via diameter.
    double reach = net.viaDiameter;
    for (const TTracePoint& p : chain.points) {
      if (p.x < minX) minX = p.x;
      if (p.x > maxX) maxX = p.x;
      if (p.y < minY) minY = p.y;
      if (p.y > maxY) maxY = p.y;
      if (p.width > reach) reach = p.width;
      if (p.viaDiameter > reach) reach = p.viaDiameter;
    }
    // Half the width lies on either side of the centre line. With a reach of 10 at scale 2, r is 5
    // + 3.5 = 8.5, so a chain from x 0 to 100 lets through x from -8.5 to 108.5. A yes here means
    // only that the exact hit test is worth running.
    const double r = reach / 2 + slack;
    if (x >= minX - r && x <= maxX + r && y >= minY - r && y <= maxY + r) return true;
  }
  return false;
}

// The live nets that the point can touch, in array order.
std::vector<int> NetsNear(const Board& b, double x, double y, double scale) {
  // Holds indexes into BoardNets. The order matters: TraceStage stops at its first hit, so the
  // lower index wins where nets overlap.
  std::vector<int> out;
  for (std::size_t i = 0; i < b.BoardNets.size(); ++i)
    if (b.BoardNets[i].alive && NetNear(b.BoardNets[i], x, y, scale)) out.push_back(static_cast<int>(i));
  return out;
}

// The red disc on a hovered trace corner.
void MarkTracePoint(TEditorContext& ctx, const TNet& net, int chain, int point, const TDPoint& at) {
  // The chain and point are used as indexes without a check, so callers must have passed
  // TraceIndicesValid first.
  if (!HasCanvas(ctx)) return;
  const auto& pts = net.chains[static_cast<std::size_t>(chain)].points;
  // The disc takes the wider of this point's width and the next one's, so that it covers the trace
  // on both sides of the corner. The last point of a chain has no next and uses its own.
  double w = pts[static_cast<std::size_t>(point)].width;
  if (static_cast<std::size_t>(point) + 1 < pts.size())
    w = std::max(w, pts[static_cast<std::size_t>(point) + 1].width);
  TView& v = ctx.View.MainView;
  // Dividing by the scale turns three pixels into world units: a width of 10 at scale 2 gives a
  // radius of 5 + 1.5 = 6.5, and the rim beyond the trace looks equally thick at every zoom.
  const double r = w / 2 + 3 / v.Scale;
  ViewSetColor(v, kHoverRed);
  ViewEllipse(v, at.x - r, at.y - r, at.x + r, at.y + r);
  ViewSetColor(v, common::clBlack);
}

// Colour and pen width are both set again after the painter, so that what is drawn next does not
// depend on the highlight.
void HighlightNet(TEditorContext& ctx, int net) {
  if (!HasCanvas(ctx) || !ctx.Painters.DrawNetHighlight) return;
  TView& v = ctx.View.MainView;
  ViewSetColor(v, kNetHighlight);
  ctx.Painters.DrawNetHighlight(v, net);
  ViewSetColor(v, common::clBlack);
  ViewScaledPenWidth(v);
}

// A net of -1, as on an unconnected pad, marks nothing. Without ComponentOptions the pins are not
// drawn either, while the colour is still put back.
void HighlightPins(TEditorContext& ctx, int net) {
  if (!HasCanvas(ctx) || net < 0) return;
  TView& v = ctx.View.MainView;
  ViewSetColor(v, kHoverRed);
  if (ctx.ComponentOptions != nullptr) HighlightNetPins(ctx.Model, v, net, *ctx.ComponentOptions);
  ViewSetColor(v, common::clBlack);
}

// The chain and point come from the net's own selected fields, where the hit test leaves them.
// Call this straight after a hit on the same net, before another test on it can change them.
void SetHoverTrace(THoverState& h, const TNet& net, int netIndex) {
  h.HoverNet = netIndex;
  h.HoverChain = net.selectedChain;
  h.HoverPoint = net.selectedPoint;
}

void ForgetTrace(TEditorContext& ctx) {
  THoverState& h = ctx.State.Hover;
  h.HoverNet = h.HoverChain = h.HoverPoint = -1;
  h.HoverCorner = false;
}

// The three indexes are checked from the outside in, since each one is needed to reach the list
// the next one points into. An index of -1 fails at its own step.
bool TraceIndicesValid(const Board& b, const THoverState& h) {
  if (h.HoverNet < 0 || static_cast<std::size_t>(h.HoverNet) >= b.BoardNets.size()) return false;
  const TNet& n = b.BoardNets[static_cast<std::size_t>(h.HoverNet)];
  return h.HoverChain >= 0 && static_cast<std::size_t>(h.HoverChain) < n.chains.size() &&
         h.HoverPoint >= 0 &&
         static_cast<std::size_t>(h.HoverPoint) <
             n.chains[static_cast<std::size_t>(h.HoverChain)].points.size();
}

// --- stages ---------------------------------------------------------------------------------

void StampStage(TEditorContext& ctx, double x, double y, const TTrack& t) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  // This stage runs first in a move, so the hover fields read here are still those of the move
  // before. While one of them names a chain, component, shape, table or pour, the stamp is left
  // alone and its own hover stays as it was.
  if (PinDragOn(ctx) || h.HoverChain != -1 || h.HoverComponent != -1 || h.HoverShape != -1 ||
      h.HoverTable != -1 || h.HoverPlane != -1 || OutlineDragOn(ctx) ||
      !ctx.Settings.Show.N_Stamp || t.band)
    return;
  // Kept for the comparison below: a repaint is due only when a field had been outlined and the
  // pointer is now on another field or on none.
  const int oldSlot = h.HoverStampSlot, oldField = h.HoverStampField;
  int slot = -1, field = -1;
  if (ctx.Host.TrackStampHover(x, y, slot, field) && field >= 0) {
    h.HoverStampSlot = slot;
    h.HoverStampField = field;
  } else {
    h.HoverStampSlot = h.HoverStampField = -1;
  }
  // The outline of the field left goes with the board drawn again, on which the field now under
  // the pointer is outlined once more.
  if (oldField >= 0 && (h.HoverStampSlot != oldSlot || h.HoverStampField != oldField) &&
      HasCanvas(ctx)) {
    RepaintNow(ctx, true);
    if (h.HoverStampField >= 0) ctx.Host.TrackStampHover(x, y, slot, field);
  }
  // A pending repaint is never given up for the green outline: the next move outlines the field
  // again on the fresh picture.
  s.StampDialogClosed = false;
}

// The hovered table's mark (its frame's handles or its cell) and its group's frame drawn again.
void MarkHoveredTable(TEditorContext& ctx, double x, double y) {
  const int table = ctx.State.Hover.HoverTable;
  if (!ValidIndex(ctx.Model.BoardTables.size(), table) || !HasCanvas(ctx)) return;
  TPTable& t = ctx.Model.BoardTables[static_cast<std::size_t>(table)];
  // The answer is dropped on purpose: the hit test is called for the mark it draws while testing.
  TableHitTest(t, ctx.View.MainView, x, y, {ctx.Settings.Layers, ctx.Settings.TableLineWidth});
  DrawGroupOf(ctx, t.group);
}

void TableStage(TEditorContext& ctx, double x, double y, const TTrack& t,
                const TOwnTracking& own) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  // The old table's selected column and row are read before the loop below, because TableHitTest
  // writes the cell it finds into the table. Read afterwards, they would equal the new ones and a
  // change of cell would go unseen.
  const int oldTable = h.HoverTable;
  int oldColumn = -1, oldRow = -1;
  if (oldTable >= 0 && static_cast<std::size_t>(oldTable) < ctx.Model.BoardTables.size()) {
    oldColumn = ctx.Model.BoardTables[static_cast<std::size_t>(oldTable)].selectedColumn;
    oldRow = ctx.Model.BoardTables[static_cast<std::size_t>(oldTable)].selectedRow;
  }
  h.HoverTable = -1;
  const TableDrawContext tc{ctx.Settings.Layers, ctx.Settings.TableLineWidth};
  // The table stage comes before ForgetStage, so the chain, component, shape and pour tested here
  // are those of the last move. A pointer coming off a trace straight onto a table therefore finds
  // the table one move later.
  if (own.MarksBoardObjects(ctx) && !PinDragOn(ctx) && h.HoverChain == -1 &&
      h.HoverComponent == -1 && h.HoverShape == -1 && h.HoverPlane == -1 &&
      !OutlineDragOn(ctx) && ctx.Settings.Show.N_Tables && !t.band &&
      HasCanvas(ctx)) {
    for (std::size_t i = 0; i < ctx.Model.BoardTables.size(); ++i) {
      // Inside this loop `t` is the table and hides the track of the same name.
      TPTable& t = ctx.Model.BoardTables[i];
      if (!t.alive) continue;
      // Below 1 is a miss. An answer of 1 gives the hand cursor, a higher one the default cursor.
      // The first live table that is hit ends the search.
      const int r = TableHitTest(t, ctx.View.MainView, x, y, tc);
      if (r < 1) continue;
      Hint(ctx, t.name);
      h.HoverTable = static_cast<int>(i);
      ctx.Host.SetCursor(r == 1 ? TCursor::crHandPoint : TCursor::crDefault);
      DrawGroupOf(ctx, t.group);
      break;
    }
  }
  // Leaving a table only raises the flag here. Stages does the repaint after ForgetStage, so one
  // repaint can clear several old marks.
  if (oldTable >= 0 && h.HoverTable < 0) {
    ctx.View.Flags.HoverMarkChanged = true;
    ctx.Host.SetCursor(TCursor::crDefault);
  } else if (oldTable >= 0 && h.HoverTable >= 0) {
    TPTable& t = ctx.Model.BoardTables[static_cast<std::size_t>(h.HoverTable)];
    // Staying on the same table still counts as a change when the cell differs: going from column
    // 2 to column 3 repaints to remove the old cell's mark, and that also wipes the new one, so it
    // is drawn again.
    if (h.HoverTable != oldTable || t.selectedColumn != oldColumn || t.selectedRow != oldRow) {
      RepaintNow(ctx, true);
      MarkHoveredTable(ctx, x, y);
    }
  }
}

// World y grows downward, as PixelToWorld shows, while the user reads Y growing upward, hence the
// negated second value.
void CoordinateStage(TEditorContext& ctx, double x, double y) {
  const std::string& unit = ctx.Settings.UnitLabel;
  ctx.Host.ShowCoordinates("X=" + HintCoordinate(x, ctx.Settings.UnitFactor, false) + " " + unit,
                           "Y=" + HintCoordinate(y, ctx.Settings.UnitFactor, true) + " " + unit);
}

// Whether it drew the board afresh.
bool ForgetStage(TEditorContext& ctx, double x, double y, const TOwnTracking& own) {
  bool repainted = false;
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  TMainViewState& v = ctx.View;
  const bool routing = LaysTracesOf(ctx);
  // A hovered component or pad is dropped without asking whether the pointer is still on it;
  // ComponentStage finds it again later in the same move. While a route is being laid this happens
  // even when repaints are not allowed. HoverTicks at 9 holds it off.
  if ((h.HoverComponent >= 0 || h.HoverPad >= 0) && s.HoverTicks != 9 &&
      (v.Flags.RepaintAllowed || (routing && RouteOf(ctx) != nullptr))) {
    ctx.Host.SetCursor(routing ? TCursor::crCross : TCursor::crDefault);
    h.HoverComponent = h.HoverPad = -1;
    // The view is not cleared while traces are laid or a pin is dragged; the redraw then goes over
    // what is there.
    if (!routing && !PinDragOn(ctx)) ClearView(v);
    RedrawAll(v, ctx.Hooks);
    repainted = true;
  }
  // A shape is dropped in the same way and found again by ShapeStage, but only the flag is raised,
  // and Stages repaints. During a move of the selection the shape stays hovered.
  if (h.HoverShape >= 0 && !MovingOf(ctx)) {
    h.HoverShape = h.HoverShapeHandle = -1;
    ctx.Host.SetCursor(TCursor::crDefault);
    v.Flags.HoverMarkChanged = true;
  }
  const double scale = v.MainView.Scale;
  const int layer = ctx.Settings.Layers.CurrentLayer;
  // Handles a hover marked as a corner or a segment. When it is lost, HoverChain becomes -1, which
  // also makes the next block pass by.
  if (h.HoverChain >= 0 && (h.HoverCorner || h.HoverSegment) && !TraceDragOn(ctx) &&
      v.Flags.RepaintAllowed) {
    bool keep = false;
    if (h.HoverNet >= 0 && static_cast<std::size_t>(h.HoverNet) < ctx.Model.BoardNets.size()) {
      TNet& net = ctx.Model.BoardNets[static_cast<std::size_t>(h.HoverNet)];
      // A tool that keeps trace points holds the hover while the pointer is on a vertex or a
      // segment of the net. For other tools only the corner holds it, and off the corner
      // TraceStage may find the segment again in this same move.
      if (own.KeepsTracePoints())
        keep = Hit(TraceVertexHitTest(net, layer, x, y, scale)) ||
               Hit(TraceHitTest(net, layer, x, y, scale));
      else
        keep = Hit(TraceCornerHitTest(net, layer, x, y, scale));
    }
    if (!keep) {
      h.HoverNet = h.HoverChain = h.HoverPoint = -1;
      h.HoverCorner = h.HoverSegment = false;
      if (!routing) ctx.Host.SetCursor(TCursor::crDefault);
      Hint(ctx, "");
      RepaintNow(ctx, true);
      repainted = true;
    }
  }
  // The general test for a hovered trace: it lasts while the pointer is on some segment of that
  // net on the current layer. It does not wait for RepaintAllowed, as the block above does.
  if (h.HoverChain >= 0 && !TraceDragOn(ctx)) {
    bool keep = false;
    if (h.HoverNet >= 0 && static_cast<std::size_t>(h.HoverNet) < ctx.Model.BoardNets.size())
      keep = Hit(TraceHitTest(ctx.Model.BoardNets[static_cast<std::size_t>(h.HoverNet)], layer, x,
                              y, scale));
    if (!keep) {
      ForgetTrace(ctx);
      if (!routing) ctx.Host.SetCursor(TCursor::crDefault);
      Hint(ctx, "");
      RepaintNow(ctx, false);
      repainted = true;
    }
  }
  if (h.HoverOutlineEdge >= 0 || h.HoverOutlineVertex >= 0) {
    // The test is repeated at the new point and its answer stored, so the indexes stay current.
    // Only losing the kind that was hovered repaints: from edge 2 to edge 3 is not a loss, from an
    // edge to no edge is.
    const OutlineHover o = OutlineHitTest(ctx.Model.BoardOutline, x, y, scale);
    const bool lost = h.HoverOutlineEdge >= 0 ? o.HoverOutlineEdge < 0 : o.HoverOutlineVertex < 0;
    h.HoverOutlineEdge = o.HoverOutlineEdge;
    h.HoverOutlineVertex = o.HoverOutlineVertex;
    if (lost) {
      ctx.Host.SetCursor(TCursor::crDefault);
      RepaintNow(ctx, true);
      repainted = true;
    }
  }
  return repainted;
}

// Stop means a component is being placed and its ghost can be drawn; Stages then ends, and nothing
// under the ghost is marked. If the ghost is hidden, a repaint is pending, or there is no canvas
// or painter, the ordinary hover goes on.
Next GhostStage(TEditorContext& ctx) {
  TRepaintFlags& f = ctx.View.Flags;
  // The ghost is the placement tool's overlay; the tool moves it.
  if (ctx.Editor == nullptr || !ctx.Editor->Gestures().Placing()) return Next::Go;
  if (!ctx.Settings.Show.N_PlaceComp || f.RedrawNeeded || !f.RepaintAllowed || !HasCanvas(ctx) ||
      !ctx.Painters.DrawPatternGhost)
    return Next::Go;
  return Next::Stop;
}

Next PourStage(TEditorContext& ctx, double x, double y, const TTrack& t,
               const TOwnTracking& own) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  const int old = h.HoverPlane;
  const bool marks = own.MarksBoardObjects(ctx);
  if (marks && !PinDragOn(ctx) && h.HoverChain == -1 &&
      h.HoverComponent == -1 && h.HoverShape == -1 && h.HoverTable == -1 &&
      !OutlineDragOn(ctx) && ctx.Settings.Show.N_Nets && !t.band && HasCanvas(ctx)) {
    h.HoverPlane = -1;
    // The value -2 stands for no hit, -1 for a hit on the pour away from its vertices, and 0 or
    // more for a vertex. That is why the loop below skips answers under -1.
    h.HoverPlaneVertex = -2;
    ctx.Host.SetCursor(TCursor::crDefault);
    for (std::size_t i = 0; i < ctx.Model.BoardPlanes.size(); ++i) {
      TPlane& p = ctx.Model.BoardPlanes[i];
      if (!p.alive || p.layer != ctx.Settings.Layers.CurrentLayer) continue;
      h.HoverPlaneVertex = PlaneHitTest(p, ctx.View.MainView, x, y);
      if (h.HoverPlaneVertex < -1) continue;
      h.HoverPlane = static_cast<int>(i);
      ctx.Host.SetCursor(h.HoverPlaneVertex == -1 ? TCursor::crHandPoint : TCursor::crSizeAll);
      Hint(ctx, ctx.Host.Message(kMsgPour));
      break;
    }
  } else if (marks) {
    // Reached when the tool marks objects but something else has the pointer. A tool that marks
    // nothing at the moment, such as select while it moves the selection, leaves the hovered pour
    // as it was.
    h.HoverPlane = -1;
    h.HoverPlaneVertex = -2;
  }
  // The repaint that removes the old pour's mark takes the new pour's with it, so the hit test
  // runs again to draw it. The move ends there, and nothing is drawn over the fresh mark.
  if (old >= 0 && old != h.HoverPlane) {
    RepaintNow(ctx, true);
    if (h.HoverPlane >= 0) {
      PlaneHitTest(ctx.Model.BoardPlanes[static_cast<std::size_t>(h.HoverPlane)],
                   ctx.View.MainView, x, y);
      return Next::Stop;
    }
  }
  return Next::Go;
}

// The delayed whole-component highlight: moving from pad to pad of one component waits.
void DelayedHighlightBookkeeping(TEditorState& s, int component, int pad, bool selecting) {
  // LastHoverPad stays the first pad met on the component. Entering component 4 at pad 1 sets the
  // ticks to 10 and the last pad to 1; going on to pad 2 sets the ticks to 0, and ComponentStage
  // draws the whole component only from 10 up. Another component starts again at 10.
  if (s.LastHoverPad >= 0 && s.LastHoverPad != pad && component == s.LastHoverComponent &&
      selecting)
    s.HoverTicks = 0;
  if (component != s.LastHoverComponent) {
    s.LastHoverComponent = component;
    s.LastHoverPad = -1;
    s.HoverTicks = 10;
  }
  if (s.LastHoverPad == -1) s.LastHoverPad = pad;
}

// A surface pad can be reached only from its own outer layer. With four layers the last is 3, so a
// pad of a bottom-side component counts on layer 3 and that of a top-side one on layer 0. Other
// pads count on every layer, and so does each pad while a pin is dragged.
bool PadCounts(const TEditorContext& ctx, const TComponent& c, const TContact& pad) {
  if (!pad.surface || PinDragOn(ctx)) return true;
  const int last = static_cast<int>(ctx.Model.BoardLayers.size()) - 1;
  const int layer = ctx.Settings.Layers.CurrentLayer;
  return c.bottomSide ? layer == last : layer == 0;
}

// Stages calls this twice: first for components on the side of the current layer, before the
// traces, then with farSide for the other side, after them. A near component thus beats a trace,
// and a trace beats a far component.
Next ComponentStage(TEditorContext& ctx, double x, double y, bool farSide,
                    const TOwnTracking& own) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  const TPointerRules rules = RulesOf(ctx);
  if (!rules.components) return Next::Go;
  if (MovingOf(ctx)) return Next::Go;
  if (TraceDragOn(ctx) || s.ScrollDirection != -1 || OutlineDragOn(ctx)) return Next::Go;
  if (!ctx.Settings.Show.N_Components && !ctx.Settings.N_Pads) return Next::Go;
  if (farSide && h.HoverNet != -1) return Next::Go;
  const bool bottom = ctx.Settings.Layers.CurrentLayerIsBottom;
  const double scale = ctx.View.MainView.Scale;
  auto& comps = ctx.Model.BoardComponents;
  for (std::size_t i = 0; i < comps.size(); ++i) {
    TComponent& c = comps[i];
    // With a top layer current, a bottom-side component gives true != false in the near pass and
    // is skipped, then true != true in the far pass and is tested. Top-side components go the
    // other way round.
    if (!c.alive || (c.bottomSide != bottom) != farSide) continue;
    // The larger of the pads' extents and the body: the pads of a component whose body is
    // wider than its pad row lie inside the box.
    const double hx = ComponentExtentX(c) / 2, hy = ComponentExtentY(c) / 2;
    if (x < c.x - hx || x > c.x + hx || y < c.y - hy || y > c.y + hy) continue;
    h.HoverComponent = static_cast<int>(i);
    h.HoverPad = -1;
    if (ctx.Settings.N_Pads) {
      // The first and last entries of the pad list are not tested: six entries give pads 1 to 4.
      // Writing the limit as k + 1 < size keeps an empty list from wrapping round below zero.
      for (std::size_t k = 1; k + 1 < c.pads.size(); ++k) {
        if (!common::IsLivePad(c.pads, k) || !PadCounts(ctx, c, c.pads[k])) continue;
        const int pad = static_cast<int>(k);
        const double px = PadX(c, pad), py = PadY(c, pad);
        const double sx = PadSizeX(c, pad, scale) / 2, sy = PadSizeY(c, pad, scale) / 2;
        if (x < px - sx || x > px + sx || y < py - sy || y > py + sy) continue;
        // The net's pins are marked first and the pad itself after them, so the pad under the
        // pointer lies on top.
        if (HasCanvas(ctx)) {
          TView& v = ctx.View.MainView;
          HighlightPins(ctx, c.pads[k].net);
          ViewSetColor(v, kHoverRed);
          if (ctx.Painters.DrawComponentPad) ctx.Painters.DrawComponentPad(v, h.HoverComponent, pad);
          ViewSetColor(v, common::clBlack);
        }
        h.HoverPad = pad;
        DelayedHighlightBookkeeping(s, h.HoverComponent, pad, own.MarksBoardObjects(ctx));
        // A pad takes the pointer from any trace found before it.
        h.HoverNet = h.HoverChain = -1;
        Hint(ctx, PadHintText(ctx.Model, c, pad, ctx.Settings.UnitFactor,
                              ctx.Host.Message(kMsgPin)));
        // Laying traces, a pad lets the traces under it be met as well.
        if (!LaysTracesOf(ctx)) return Next::Stop;
      }
    }
    // The pointer is in the component's box but on no pad that counts. A tool that sees through
    // bodies forgets the component again, and the others show its hint.
    if (h.HoverPad < 0) {
      if (rules.bodiesTransparent)
        h.HoverComponent = -1;  // bodies are transparent to trace tools
      else
        Hint(ctx, ComponentHintText(c, ctx.Settings.UnitFactor));
    }
    DrawGroupOf(ctx, c.group);
    if (!PinDragOn(ctx) && !rules.bodiesTransparent) {
      // The ticks keep the whole-component highlight from flashing while the pointer crosses the
      // body between two pads of one component.
      if (s.HoverTicks >= 10 && HasCanvas(ctx) && ctx.Painters.DrawComponent) {
        TView& v = ctx.View.MainView;
        ViewSetColor(v, kComponentHighlight);
        ctx.Painters.DrawComponent(v, h.HoverComponent);
        ViewSetColor(v, common::clBlack);
      }
      ctx.Host.SetCursor(TCursor::crHandPoint);
      return Next::Stop;
    }
    // Reached with a component still hovered while a pin is dragged or bodies are transparent. If
    // the body was seen through, the index is -1 again and the search goes on to the next
    // component.
    if (h.HoverComponent >= 0) break;
  }
  return Next::Go;
}

void TraceStage(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  const bool routing = LaysTracesOf(ctx);
  if (!RulesOf(ctx).traces || MovingOf(ctx) ||
      !ctx.Settings.Show.N_Nets || OutlineDragOn(ctx) || PinDragOn(ctx) || h.HoverPlane != -1)
    return;
  const double scale = ctx.View.MainView.Scale;
  const int layer = ctx.Settings.Layers.CurrentLayer;
  auto& nets = ctx.Model.BoardNets;
  // The nets are narrowed down once, and the corner search and both segment walks share the list.
  const std::vector<int> near = NetsNear(ctx.Model, x, y, scale);
  // Corners are searched over all near nets before any segment is, so a corner of a later net wins
  // over a segment of an earlier one. While traces are laid, corners are not looked for.
  if (!routing && !TraceDragOn(ctx)) {
    for (const int i : near) {
      TNet& net = nets[static_cast<std::size_t>(i)];
      const TDPoint p = TraceCornerHitTest(net, layer, x, y, scale);
      h.TraceHitX = p.x, h.TraceHitY = p.y;
      if (!Hit(p)) continue;
      h.HoverCorner = true;
      SetHoverTrace(h, net, static_cast<int>(i));
      if (TraceIndicesValid(ctx.Model, h)) {
        HighlightNet(ctx, static_cast<int>(i));
        MarkTracePoint(ctx, net, h.HoverChain, h.HoverPoint, p);
      }
      ctx.Host.SetCursor(TCursor::crHandPoint);
      break;
    }
  }
  // A corner already found, or a pad, ends the stage before the segments are tested. So does a
  // scroll at the window's edge, with the board about to shift under the pointer.
  if (TraceDragOn(ctx) || h.HoverCorner || h.HoverPad != -1 || PinDragOn(ctx) ||
      s.ScrollDirection != -1)
    return;
  // The segment walk; `anyLayer` tests the segments of every layer.
  auto walk = [&](bool anyLayer) {
    for (const int i : near) {
      TNet& net = nets[static_cast<std::size_t>(i)];
      const TDPoint p = anyLayer ? TraceSegmentHitTest(net, x, y, scale)
                                 : TraceHitTest(net, layer, x, y, scale);
      h.TraceHitX = p.x, h.TraceHitY = p.y;
      if (!Hit(p)) continue;
      SetHoverTrace(h, net, static_cast<int>(i));
      HighlightPins(ctx, static_cast<int>(i));
      HighlightNet(ctx, static_cast<int>(i));
      if (!routing) {
        TCursor cursor = TCursor::crHandPoint;
        if (TraceIndicesValid(ctx.Model, h)) {
          // The cursor points across a horizontal or vertical segment: a horizontal one gets the
          // up-down arrows, a vertical one the left-right arrows.
          switch (DetectSegmentDirection(net, h.HoverChain, h.HoverPoint)) {
            case smHorizontal: cursor = TCursor::crSizeNS; break;
            case smVertical: cursor = TCursor::crSizeWE; break;
            case smDiagonal: cursor = TCursor::crSizeNESW; break;
            case smAntiDiagonal: cursor = TCursor::crSizeNWSE; break;
            default: break;
          }
        }
        ctx.Host.SetCursor(cursor);
      }
      std::string text = net.name;
      if (net.group >= 0 && static_cast<std::size_t>(net.group) < ctx.Model.BoardGroups.size() &&
          ctx.Settings.Show.N_Groups) {
        DrawGroupOf(ctx, net.group);
        text += "  " + ctx.Host.Message(kMsgGroup) + " " + std::to_string(net.group);
      }
      Hint(ctx, text);
      return true;
    }
    return false;
  };
  // While routing with the other layers shown, a trace may also be met on another layer (the
  // join then carries a via) when the routing settings allow it.
  if (!walk(false) && routing && ctx.Settings.Layers.LayerShowMode >= 1 &&
      ctx.Settings.AttachToOtherLayer)
    walk(true);
}

void TraceEditStage(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  const double scale = ctx.View.MainView.Scale;
  // A trace being dragged shows no other point or segment.
  if (TraceDragOn(ctx)) return;
  const int layer = ctx.Settings.Layers.CurrentLayer;
  // Each net is tested for a vertex and then for a segment before the next net is looked at. A
  // vertex thus beats a segment of its own net, but a segment of an earlier net beats a vertex of
  // a later one, unlike in TraceStage.
  for (std::size_t i = 0; i < ctx.Model.BoardNets.size(); ++i) {
    TNet& net = ctx.Model.BoardNets[i];
    if (!net.alive || !NetNear(net, x, y, scale)) continue;
    TDPoint p = TraceVertexHitTest(net, layer, x, y, scale);
    if (Hit(p)) {
      // Going from a segment to a vertex, the old mark has to be wiped before the new one is
      // drawn; ForgetStage kept the hover and did not repaint, since the pointer never left the
      // trace.
      if (h.HoverSegment) RepaintNow(ctx, false);
      h.HoverCorner = true;
      h.HoverSegment = false;
      SetHoverTrace(h, net, static_cast<int>(i));
      h.TraceHitX = p.x, h.TraceHitY = p.y;
      if (TraceIndicesValid(ctx.Model, h)) {
        HighlightNet(ctx, static_cast<int>(i));
        MarkTracePoint(ctx, net, h.HoverChain, h.HoverPoint, p);
      }
      ctx.Host.SetCursor(TCursor::crHandPoint);
      Hint(ctx, net.name);
      return;
    }
    p = TraceHitTest(net, layer, x, y, scale);
    if (Hit(p)) {
      // The same change the other way: the disc on the vertex goes before the segment is
      // highlighted.
      if (h.HoverCorner) RepaintNow(ctx, true);
      h.HoverCorner = false;
      h.HoverSegment = true;
      SetHoverTrace(h, net, static_cast<int>(i));
      h.TraceHitX = p.x, h.TraceHitY = p.y;
      HighlightNet(ctx, static_cast<int>(i));
      ctx.Host.SetCursor(TCursor::crHandPoint);
      Hint(ctx, net.name);
      return;
    }
  }
}

// While the outline's vertex or the selection is dragged, what the pointer is over from here on
// is found at the snapped point, where the drag has it; a handle being dragged shows nothing more.
Next DraggedPointStage(TEditorContext& ctx, double& x, double& y) {
  const TDragKind kind = DraggingOf(ctx);
  if (kind != TDragKind::OutlineVertex && !MovingOf(ctx)) return Next::Go;
  // x and y are references to the caller's own, so the shape, outline and label stages after this
  // one work with the snapped point too.
  SnapPoint(ctx, x, y);
  return kind == TDragKind::ShapeHandle || kind == TDragKind::PourVertex ? Next::Stop : Next::Go;
}

void ShapeStage(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  if (PinDragOn(ctx) || h.HoverChain != -1 || !ctx.Settings.Show.N_Shapes)
    return;
  const double scale = ctx.View.MainView.Scale;
  auto& shapes = ctx.Model.BoardShapes;
  // Runs from the last shape to the first, so the later of two overlapping shapes wins. The test
  // before the decrement lets index 0 be visited and an empty list end at once: three shapes give
  // 2, 1, 0.
  for (std::size_t k = shapes.size(); k-- > 0;) {
    TPShape& sh = shapes[k];
    if (!sh.alive || !ShapeHitTest(sh, x, y, scale, ctx.Settings.Layers)) continue;
    h.HoverShape = static_cast<int>(k);
    h.HoverShapeHandle = -1;
    Hint(ctx, sh.text);
    // Handles can be grabbed only on a selected shape; on another one a hit counts as the shape
    // itself.
    if (sh.selected) h.HoverShapeHandle = ShapeHandleAt(sh, x, y, scale);
    if (h.HoverShapeHandle < 0) {
      if (HasCanvas(ctx)) DrawShapeHandles(sh, ctx.View.MainView);
      DrawGroupOf(ctx, sh.group);
      ctx.Host.SetCursor(TCursor::crHandPoint);
    } else {
      const int n = h.HoverShapeHandle;
      TCursor c = TCursor::crSizeAll;
      // Handles 1 to 8 run round the frame, so opposite ones differ by 4 and share a cursor: 1 and
      // 5 are on one diagonal, 3 and 7 on the other. A different number, as for a plain point,
      // gets the four-way cursor.
      if (n == 1 || n == 5) c = TCursor::crSizeNWSE;
      else if (n == 2 || n == 6) c = TCursor::crSizeNS;
      else if (n == 3 || n == 7) c = TCursor::crSizeNESW;
      else if (n == 4 || n == 8) c = TCursor::crSizeWE;
      ctx.Host.SetCursor(c);
    }
    return;
  }
}

void OutlineStage(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  // The outline comes last among the board's objects: a trace, shape, table or pour already
  // hovered keeps it from being tested.
  if (PinDragOn(ctx) || h.HoverNet != -1 || h.HoverShape != -1 || OutlineDragOn(ctx) ||
      h.HoverTable != -1 || h.HoverPlane != -1 || !ctx.Settings.Show.N_Board)
    return;
  const OutlineHover o = OutlineHitTest(ctx.Model.BoardOutline, x, y, ctx.View.MainView.Scale);
  // Stored before the miss is checked, so a miss clears both fields.
  h.HoverOutlineEdge = o.HoverOutlineEdge;
  h.HoverOutlineVertex = o.HoverOutlineVertex;
  if (o.HoverOutlineEdge < 0 && o.HoverOutlineVertex < 0) return;
  Hint(ctx, ctx.Host.Message(kMsgBoard));
  if (HasCanvas(ctx)) DrawOutlineHandles(ctx.Model.BoardOutline, ctx.View.MainView, o.HoverOutlineVertex);
  ctx.Host.SetCursor(TCursor::crHandPoint);
}

// The label tool's stage: the label under the pointer marked.
Next LabelStage(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  Board& b = ctx.Model;
  auto valid = [&b](int c) { return c >= 0 && static_cast<std::size_t>(c) < b.BoardComponents.size(); };
  // The label being dragged stays the one hovered.
  if (DraggingOf(ctx) == TDragKind::Label) return Next::Stop;
  // The old label is kept for the comparison below, then the hover is cleared, so that without a
  // canvas no stale label is left behind.
  const int oldComponent = h.HoverLabelComponent, oldKind = h.HoverLabelKind;
  h.HoverLabelComponent = h.HoverLabelKind = -1;
  if (!HasCanvas(ctx)) return Next::Go;
  TLabelHover lh;
  for (std::size_t i = 0; i < b.BoardComponents.size(); ++i) {
    const TComponent& c = b.BoardComponents[i];
    if (c.alive && ComponentLabelHitTest(c, ctx.View.MainView, x, y, ctx.Settings.Labels, lh)) break;
  }
  h.HoverLabelComponent = lh.HoverLabelComponent;
  h.HoverLabelKind = lh.HoverLabelKind;
  h.HoverLabelFrame = lh.HoverLabelFrame;
  ctx.Host.SetCursor(h.HoverLabelComponent >= 0 ? TCursor::crHandPoint : TCursor::crDefault);
  // The repaint that removes the old label's frame also removes the new one's. The second hit test
  // draws it again, and its result is not needed. The kind is compared as well, since one
  // component can have more than one label.
  if (oldComponent >= 0 && (oldComponent != h.HoverLabelComponent || oldKind != h.HoverLabelKind)) {
    RepaintNow(ctx, true);
    if (valid(h.HoverLabelComponent)) {
      TLabelHover again;
      ComponentLabelHitTest(b.BoardComponents[static_cast<std::size_t>(h.HoverLabelComponent)],
                            ctx.View.MainView, x, y, ctx.Settings.Labels, again);
    }
  }
  return Next::Go;
}

TTracked Stages(TEditorContext& ctx, double x, double y, const TTrack& t) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  const TOwnTracking& own = TrackingOf(ctx);
  // The tool's own field stage comes before the mirrored check, so it runs in a mirrored view as
  // well. There the move ends right after it, with no coordinates shown and no object marked.
  own.Field(ctx, x, y, t);
  if (ctx.View.MainView.Mirrored()) return TTracked::Nothing;
  TableStage(ctx, x, y, t, own);
  CoordinateStage(ctx, x, y);
  // Says whether this stage repainted, since the table marked just before would then be gone and
  // has to be drawn again.
  bool repainted = ForgetStage(ctx, x, y, own);
  // Marks that no longer apply go now, before this move draws its own: left to the drawing
  // timer, the repaint would wipe those too.
  if (ctx.View.Flags.HoverMarkChanged && own.MarksBoardObjects(ctx) && HasCanvas(ctx)) {
    RepaintNow(ctx, true);
    ctx.View.Flags.HoverMarkChanged = false;
    repainted = true;
  }
  // The table is marked before the marks of the last move are forgotten (an outline's edge, a
  // trace left straight for the table's frame): their repaint took its mark away too.
  if (repainted) MarkHoveredTable(ctx, x, y);
  // A band being drawn holds the pointer (its tool frames the rectangle), unless a figure or
  // later tool was chosen meanwhile.
  if (t.band && RulesOf(ctx).bandHolds) return TTracked::Hover;
  if (GhostStage(ctx) == Next::Stop) return TTracked::Ghost;
  if (PourStage(ctx, x, y, t, own) == Next::Stop) return TTracked::Hover;
  // The near side is tested before the traces and the far side after them; a Stop from either
  // keeps the shapes, outline and labels from being looked at.
  if (ComponentStage(ctx, x, y, false, own) == Next::Stop) return TTracked::Hover;
  TraceStage(ctx, x, y);
  own.TracePoints(ctx, x, y);
  if (ComponentStage(ctx, x, y, true, own) == Next::Stop) return TTracked::Hover;
  if (DraggedPointStage(ctx, x, y) == Next::Stop) return TTracked::Hover;
  own.ShapesAndOutline(ctx, x, y);
  if (own.Labels(ctx, x, y)) return TTracked::Hover;
  // The hint is emptied only when nothing at all is hovered, and not while a gesture shows a hint
  // of its own.
  if (h.HoverComponent == -1 && h.HoverNet == -1 && h.HoverShape == -1 && h.HoverTable == -1 &&
      h.HoverPlane == -1 && h.HoverOutlineEdge == -1 && h.HoverOutlineVertex == -1 &&
      !t.gestureHint)
    Hint(ctx, "");
  return TTracked::Hover;
}

// The select tool's own stages; its marks rest while its drag moves the selection.
class TSelectTracking final : public TOwnTracking {
 public:
  // While the selection is being moved, the stamp's fields are not tracked.
  void Field(TEditorContext& ctx, double x, double y, const TTrack& track) const override {
    if (!MovingOf(ctx)) StampStage(ctx, x, y, track);
  }
  bool MarksBoardObjects(const TEditorContext& ctx) const override { return !MovingOf(ctx); }
  void ShapesAndOutline(TEditorContext& ctx, double x, double y) const override {
    if (MovingOf(ctx)) return;
    ShapeStage(ctx, x, y);
    OutlineStage(ctx, x, y);
  }
};

class TFreeTraceTracking final : public TOwnTracking {
 public:
  void TracePoints(TEditorContext& ctx, double x, double y) const override {
    TraceEditStage(ctx, x, y);
  }
  // Makes ForgetStage hold a hovered trace on its vertices and segments alike, which
  // TraceEditStage counts on when it changes from one to the other.
  bool KeepsTracePoints() const override { return true; }
};

class TLabelTracking final : public TOwnTracking {
 public:
  bool Labels(TEditorContext& ctx, double x, double y) const override {
    return LabelStage(ctx, x, y) == Next::Stop;
  }
};

}  // namespace

// For tools without label tracking: a label left hovered by the label tool is dropped, and false
// lets the move go on.
bool TOwnTracking::Labels(TEditorContext& ctx, double /*x*/, double /*y*/) const {
  THoverState& h = ctx.State.Hover;
  h.HoverLabelComponent = h.HoverLabelKind = -1;
  return false;
}

namespace {

// The one object of a tool's tracking, which holds nothing of its own.
template <class Tracking>
const TOwnTracking& One() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. All callers share it, so a tracking class must not keep state between moves.
  static const Tracking tracking;
  return tracking;
}

}  // namespace

const TOwnTracking& SelectTracking() { return One<TSelectTracking>(); }
const TOwnTracking& FreeTraceTracking() { return One<TFreeTraceTracking>(); }
const TOwnTracking& LabelTracking() { return One<TLabelTracking>(); }
// Uses the base class itself, whose default hooks serve tools with nothing of their own;
// TOwnTracking must therefore stay a class that can be created.
const TOwnTracking& NoOwnTracking() { return One<TOwnTracking>(); }

// Rounds to two decimals, with exact halves going to the even digit: 0.125 becomes 12.5, then 12,
// and shows as 0.12, while 0.375 becomes 0.38. The sign is turned after rounding. unitFactor is a
// divisor and must not be zero.
std::string HintCoordinate(double v, double unitFactor, bool negate) {
  double shown = common::RoundHalfEvenReal(v / unitFactor * 100) / 100;
  if (negate) shown = -shown;
  return common::FormatReal(shown, common::LocaleDecimalSeparator());
}

std::string ComponentHintText(const TComponent& c, double unitFactor) {
  return c.refDes + "  X=" + HintCoordinate(c.x, unitFactor, false) +
         "  Y=" + HintCoordinate(c.y, unitFactor, true);
}

std::string PadHintText(const Board& board, const TComponent& c, int pad, double unitFactor,
                        const std::string& msgPin) {
  // The pad index is not checked and must be valid for this component. The net index is, so an
  // unconnected pad simply gets no net name.
  const TContact& p = c.pads[static_cast<std::size_t>(pad)];
  std::string s = ComponentHintText(c, unitFactor) + "   " + msgPin + ": " + p.numberText;
  if (!p.comment.empty()) s += " (" + p.comment + ")";
  if (p.net >= 0 && static_cast<std::size_t>(p.net) < board.BoardNets.size())
    s += "   " + board.BoardNets[static_cast<std::size_t>(p.net)].name;
  return s;
}

TDPoint PixelToWorld(TMainViewState& view, int x, int y) {
  TView& v = view.MainView;
  // Written so that zero, a negative scale and a NaN are all caught before the division. The
  // replacement is stored in the view itself, so later drawing uses the same scale of 2.
  if (!(v.Scale > 0)) v.Scale = 2.0;
  // The middle of the view shows the origin. With width 800, scale 2 and OriginX 100, pixel 600
  // gives (600 - 400) / 2 + 100 = 200.
  return {(x - v.Width / 2.0) / v.Scale + v.OriginX, (y - v.Height / 2.0) / v.Scale + v.OriginY};
}

// The view scrolls at its edges only while something may need to reach beyond them: a route, a
// hovered trace corner, a dragged pin, or a gesture that asks for it.
bool EdgeScrollsFor(const TEditorContext& ctx, bool gestureScrolls) {
  return RouteOf(ctx) != nullptr || ctx.State.Hover.HoverCorner || PinDragOn(ctx) ||
         gestureScrolls;
}

void PointerPixelMove(TEditorContext& ctx, int x, int y, bool gestureScrolls) {
  TEditorState& s = ctx.State;
  TMainViewState& view = ctx.View;
  s.PointerPixelX = x, s.PointerPixelY = y;
  // -1 is no scrolling, 0 left, 1 right, 2 top and 3 bottom. The later tests overwrite the earlier
  // ones, so in a corner the vertical direction wins: pixel (5, 5) ends as 2. At width 800 the
  // right edge begins at 791.
  s.ScrollDirection = -1;
  if (EdgeScrollsFor(ctx, gestureScrolls)) {
    if (x < 10) s.ScrollDirection = 0;
    if (x > view.MainView.Width - 10) s.ScrollDirection = 1;
    if (y < 10) s.ScrollDirection = 2;
    if (y > view.MainView.Height - 10) s.ScrollDirection = 3;
  }
  // Called on each move, so the timer also stops as soon as the pointer leaves the border.
  ctx.Host.SetScrollTimer(s.ScrollDirection >= 0);
}

TTracked HandleMouseMove(TEditorContext& ctx, double x, double y, TTrack track) {
  TEditorState& s = ctx.State;
  // The position is stored before the busy check, so a move arriving while another is being
  // tracked still leaves its point behind, though it is not tracked itself.
  s.PointerX = x, s.PointerY = y;
  if (s.MoveBusy) return TTracked::Nothing;
  s.MoveBusy = true;
  // A failure below must not leave every later move shut out.
  struct Release {
    bool& busy;
    ~Release() { busy = false; }
  } release{s.MoveBusy};
  return Stages(ctx, x, y, track);
}

// The hover indexes are plain numbers that a change to the board can leave out of range; ask this
// before using them to reach a point.
bool HoveredTracePointValid(const TEditorContext& ctx) {
  return TraceIndicesValid(ctx.Model, ctx.State.Hover);
}

}  // namespace layout
