/*
 * Completes a mouse release over the board: a hovered trace corner has its net tidied, a selected
 * shape or table brings a full redraw, and a right release may open a menu. HandleMouseUp is the
 * entry, reached from TButtonSteps::ChosenRelease. The net's menu is tried before the object's,
 * and neither opens after a pan or while a trace is being laid. What lies under the pointer is
 * read from the hover indices in the editor state, which are checked before they index the board.
 * FinishTraceEdit is also called directly by the end of a trace drag, before that release is
 * handed on.
 */
#include "layout/editor/completion.h"

#include <cmath>
#include <cstddef>

#include "common/rounding.h"
#include "layout/board/chains.h"
#include "layout/board/groups.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/shapes.h"
#include "layout/board/tables.h"
#include "layout/editor/board_renderer.h"
#include "layout/editor/board_tools.h"
#include "layout/editor/hover.h"
#include "layout/editor/net_popup.h"
#include "layout/editor/routing.h"
#include "layout/editor/pointer_common.h"
#include "layout/editor/selection.h"
#include "layout/editor/tools.h"
#include "layout/view/zoom.h"

namespace layout {
namespace {

// A release over a trace corner tidies the corner's net as a trace drag's end does, unless a
// drag ended in this release has done so.
void TraceEditRelease(TEditorContext& ctx, double x, double y, bool tidied) {
  // The hover alone cannot tell that the corner is done: FinishTraceEdit clears HoverCorner but
  // may then track the pointer again, which can find the same corner. The tidied flag prevents a
  // second pass.
  if (!ctx.State.Hover.HoverCorner || tidied) return;
  FinishTraceEdit(ctx, x, y);
}

// The object under the pointer, with its group, becomes the selection and its menu pops up.
// The first object found opens its menu.
void OpenObjectMenu(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  Board& b = ctx.Model;
  s.Popup.PopupX = x;
  s.Popup.PopupY = y;
  auto select = [&](auto& object) {
    // A group index counts only if it is in range and the group is alive: with two groups, index 1
    // can select a group, while -1 or 2 selects the object alone.
    const std::int32_t g = object.group;
    if (g >= 0 && static_cast<std::size_t>(g) < b.BoardGroups.size() &&
        b.BoardGroups[static_cast<std::size_t>(g)].alive)
      SelectGroup(b, b.BoardGroups[static_cast<std::size_t>(g)]);
    object.selected = true;
    RepaintNow(ctx);
  };
  const bool onComponent = ValidIndex(b.BoardComponents.size(), h.HoverComponent) &&
                           b.BoardComponents[static_cast<std::size_t>(h.HoverComponent)].alive;
  // A hovered pad also has its component hovered, so the component's own menu needs HoverPad below
  // 0; otherwise the pad's branch comes next.
  if (onComponent && h.HoverPad < 0) {
    s.Popup.PopupComponent = h.HoverComponent;
    select(b.BoardComponents[static_cast<std::size_t>(h.HoverComponent)]);
    ctx.Host.ShowContextMenu(TContextMenu::Component);
  } else if (onComponent) {
    s.Popup.PopupComponent = h.HoverComponent;
    s.Popup.PopupPad = h.HoverPad;
    // The popup has its own copy of both indices by now, so the hover can be cleared before the
    // menu shows. Unlike the other branches, this one selects nothing.
    h.HoverComponent = h.HoverPad = -1;
    ctx.Host.ShowContextMenu(TContextMenu::Pad);
  } else if (ValidIndex(b.BoardShapes.size(), h.HoverShape) &&
             b.BoardShapes[static_cast<std::size_t>(h.HoverShape)].alive) {
    s.Popup.PopupShape = h.HoverShape;
    select(b.BoardShapes[static_cast<std::size_t>(h.HoverShape)]);
    ctx.Host.ShowContextMenu(TContextMenu::Shape);
  } else if (ValidIndex(b.BoardTables.size(), h.HoverTable) &&
             b.BoardTables[static_cast<std::size_t>(h.HoverTable)].alive) {
    s.Popup.PopupTable = h.HoverTable;
    select(b.BoardTables[static_cast<std::size_t>(h.HoverTable)]);
    ctx.Host.ShowContextMenu(TContextMenu::Table);
  } else if (ValidIndex(b.BoardPlanes.size(), h.HoverPlane) &&
             b.BoardPlanes[static_cast<std::size_t>(h.HoverPlane)].alive) {
    s.Popup.PopupPlane = h.HoverPlane;
    select(b.BoardPlanes[static_cast<std::size_t>(h.HoverPlane)]);
    ctx.Host.ShowContextMenu(TContextMenu::Pour);
  }
}

void Release(TEditorContext& ctx, TMouseButton button, double x, double y, bool panned,
             bool tidied) {
  TEditorState& s = ctx.State;
  Board& b = ctx.Model;
  // On a mirrored view the release does nothing at all: no tidying, no redraw and no menu.
  if (ctx.View.MainView.Mirrored()) return;
  TraceEditRelease(ctx, x, y, tidied);
  bool shapeOrTableSelected = false;
  for (const TPShape& sh : b.BoardShapes) shapeOrTableSelected |= sh.alive && sh.selected;
  for (const TPTable& t : b.BoardTables) shapeOrTableSelected |= t.alive && t.selected;
  if (shapeOrTableSelected) RedrawAll(ctx.View, ctx.Hooks);
  if (button == TMouseButton::Right) {
    // A right release that ended a pan stops here, with the corner's hover left as it is.
    if (!panned) {
      s.Hover.HoverCorner = false;
      // While a trace is being laid the right button belongs to the routing menu.
      if (!LayingTrace(ctx) && !OpenNetMenu(ctx, x, y)) OpenObjectMenu(ctx, x, y);
    }
  }
}

}  // namespace

void HandleMouseUp(TEditorContext& ctx, TMouseButton button, double x, double y, bool panned,
                   bool tidied) {
  // Returning this early also keeps a middle release over a corner from editing the net.
  if (button == TMouseButton::Middle) return;
  Release(ctx, button, x, y, panned, tidied);
}

void SettleFailedStep(TEditorContext& ctx) {
  TEditorState& s = ctx.State;
  // A corner still marked would let a following release run FinishTraceEdit on the restored board.
  s.Hover.HoverCorner = false;
  ReleaseToolPanels(s, ctx.View.Flags, true, true, true);
  ctx.View.Flags.RedrawNeeded = true;
}

void FinishTraceEdit(TEditorContext& ctx, double x, double y) {
  THoverState& h = ctx.State.Hover;
  h.HoverCorner = false;
  if (ValidIndex(ctx.Model.BoardNets.size(), h.HoverNet)) {
    TNet& net = ctx.Model.BoardNets[static_cast<std::size_t>(h.HoverNet)];
    TTraceEditState edit = EditState(ctx);
    CleanNetTraces(ctx.Model, net);
    // Tested after the cleaning, against the chains as CleanNetTraces left them, since the
    // selected index may no longer fit.
    if (ValidIndex(net.chains.size(), net.selectedChain))
      UpdateTraceChainEnds(ctx.Model, net.chains[static_cast<std::size_t>(net.selectedChain)]);
    if (!h.HoverSegment) {
      if (ValidIndex(net.chains.size(), net.selectedChain)) {
        TNLine& chain = net.chains[static_cast<std::size_t>(net.selectedChain)];
        const int last = static_cast<int>(chain.points.size()) - 1;
        if (ValidIndex(chain.points.size(), net.selectedPoint))
          PropagateSegmentDirections(chain, net.selectedPoint);
        // An empty chain gives last = -1 and skips both calls. With four points the directions are
        // propagated from point 0 and then from point 3, after the pass from the selected point.
        if (last >= 0) {
          PropagateSegmentDirections(chain, 0);
          PropagateSegmentDirections(chain, last);
        }
      }
      RepairSegmentDirections(net);
      // Point 1 is needed below, so a first chain with fewer than two points is left alone.
      if (!net.chains.empty() && net.chains[0].points.size() >= 2) {
        net.selectedChain = 0;
        net.selectedPoint = 1;
        const TTracePoint p = net.chains[0].points[1];
        // The point is dragged to the place it already has, so the call asks for no shift and only
        // lets the neighbouring segments be worked out again. The selection is now chain 0, point
        // 1, whatever was selected before.
        DragTraceSegment(ctx.Model, net, ctx.View.MainView.Scale, p.x, p.y, edit);
      }
      HandleMouseMove(ctx, x, y);
    } else {
      // With a segment hovered the directions are only detected: nothing is propagated or dragged,
      // and the hover is not looked up again.
      DetectNetDirections(net);
    }
  }
  // Set even when no valid net was hovered, as the corner's mark has been cleared in any case.
  ctx.View.Flags.RedrawNeeded = true;
}

}  // namespace layout
