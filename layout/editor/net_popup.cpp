#include "layout/editor/net_popup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/tracestand.h"
#include "layout/board/chains.h"
#include "layout/board/groups.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/editor/pointer_common.h"
#include "layout/editor/routing.h"

namespace layout {
namespace {

TNet* LiveNet(Board& b, int net) {
  if (!ValidIndex(b.BoardNets.size(), net)) return nullptr;
  TNet& n = b.BoardNets[static_cast<std::size_t>(net)];
  return n.alive ? &n : nullptr;
}

// The net's selected point, or nullptr when the selection names nothing.
TTracePoint* SelectedPoint(TNet& n) {
  if (!ValidIndex(n.chains.size(), n.selectedChain)) return nullptr;
  auto& pts = n.chains[static_cast<std::size_t>(n.selectedChain)].points;
  if (!ValidIndex(pts.size(), n.selectedPoint)) return nullptr;
  return &pts[static_cast<std::size_t>(n.selectedPoint)];
}

// The selected point as the end of a segment: point 0 (after Select all, say) carries none, and
// a layer given to it is lost when the chain is tidied or saved.
TTracePoint* SelectedSegmentEnd(TNet& n) {
  return n.selectedPoint >= 1 ? SelectedPoint(n) : nullptr;
}

void Done(TEditorContext& ctx) {
  ctx.View.Flags.RedrawNeeded = true;
  ctx.Host.PushUndo();
}

// After a segment changed layer: the net tidied and the segment laid onto its own end again, so
// that its neighbours keep their directions; one undo step.
void TidyAfterLayerChange(TEditorContext& ctx, TNet& n) {
  CleanNetTraces(ctx.Model, n);
  if (const TTracePoint* q = SelectedPoint(n)) {
    TTraceEditState e = EditState(ctx);
    DragTraceSegment(ctx.Model, n, ctx.View.MainView.Scale, q->x, q->y, e);
  }
  Done(ctx);
}

// Every point of the chain that may change its layer goes to the layer; whether a segment
// moved (point 0 carries none).
bool MoveChainPoints(const Board& b, TNLine& c, int layer) {
  bool moved = false;
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    if (c.points[i].layer == layer || !CanChangePointLayer(b, c, static_cast<int>(i))) continue;
    c.points[i].layer = layer;
    moved = moved || i > 0;
  }
  return moved;
}

}  // namespace

bool SegmentHeldBySurfacePad(const Board& board, int net) {
  if (!ValidIndex(board.BoardNets.size(), net)) return false;
  const TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  if (!n.alive || !ValidIndex(n.chains.size(), n.selectedChain)) return false;
  const TNLine& chain = n.chains[static_cast<std::size_t>(n.selectedChain)];
  return ValidIndex(chain.points.size(), n.selectedPoint) &&
         !CanChangePointLayer(board, chain, n.selectedPoint);
}

// A width the segment or the nets already have changes nothing and makes no undo step.
bool SetSegmentWidth(TEditorContext& ctx, int net, double width) {
  TNet* n = LiveNet(ctx.Model, net);
  TTracePoint* p = n != nullptr ? SelectedPoint(*n) : nullptr;
  if (p == nullptr || !(width > 0.0) || p->width == width) return false;
  p->width = width;
  Done(ctx);
  return true;
}

bool SetSelectedNetsWidth(TEditorContext& ctx, int net, double width, double clearance) {
  TNet* n = LiveNet(ctx.Model, net);
  // Sizes the net's own windows refuse are not given by a standard either.
  if (n == nullptr || !common::TraceWidthTaken(width) || !common::TraceClearanceTaken(clearance))
    return false;
  bool changed = false;
  auto set = [&](TNet& target) {
    bool same = target.width == width && target.clearance == clearance;
    for (const TNLine& c : target.chains)
      for (const TTracePoint& p : c.points) same = same && p.width == width;
    if (same) return;
    SetNetWidth(target, width, clearance);
    changed = true;
  };
  set(*n);
  for (TNet& other : ctx.Model.BoardNets)
    if (other.alive && other.selected && &other != n) set(other);
  if (!changed) return false;
  Done(ctx);
  return true;
}

bool MoveSegmentToLayer(TEditorContext& ctx, int net, int layer) {
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  TTracePoint* p = n != nullptr ? SelectedSegmentEnd(*n) : nullptr;
  if (p == nullptr || !ValidIndex(b.BoardLayers.size(), layer) || SegmentHeldBySurfacePad(b, net))
    return false;
  const std::int32_t chain = n->selectedChain, point = n->selectedPoint, mode = p->mode;
  // The segment and the ends joined to it that follow it; all on the layer already (the layer
  // the segment lies on, offered as a choice) changes nothing and makes no undo step.
  std::vector<TTracePoint*> moved = {p};
  for (TNLine& c : n->chains) {
    if (c.points.size() < 2) continue;
    if (c.startJoined && c.startPad == chain && c.startPoint == point && c.points[1].mode == mode)
      moved.push_back(&c.points[1]);
    if (c.endJoined && c.endPad == chain && c.endPoint == point && c.points.back().mode == mode)
      moved.push_back(&c.points.back());
  }
  if (std::all_of(moved.begin(), moved.end(),
                  [layer](const TTracePoint* q) { return q->layer == layer; }))
    return false;
  for (TTracePoint* q : moved) q->layer = layer;
  TidyAfterLayerChange(ctx, *n);
  return true;
}

bool MoveChainToLayer(TEditorContext& ctx, int net, int layer) {
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  if (n == nullptr || !ValidIndex(n->chains.size(), n->selectedChain) ||
      !ValidIndex(b.BoardLayers.size(), layer))
    return false;
  // As for the whole net: the segment at a surface pad stays on the pad's layer, or the trace
  // would meet the pad where it has no copper.
  if (!MoveChainPoints(b, n->chains[static_cast<std::size_t>(n->selectedChain)], layer))
    return false;
  Done(ctx);
  return true;
}

bool MoveNetToLayer(TEditorContext& ctx, int net, int layer) {
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  if (n == nullptr || !ValidIndex(b.BoardLayers.size(), layer)) return false;
  bool moved = false;
  for (TNLine& c : n->chains) moved |= MoveChainPoints(b, c, layer);
  // The layer it already lies on (the pick window's OK with nothing chosen) changes nothing and
  // makes no undo step.
  if (!moved) return false;
  Done(ctx);
  return true;
}

bool DeleteSegment(TEditorContext& ctx, int net, double x, double y) {
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  if (n == nullptr || SelectedPoint(*n) == nullptr || n->selectedPoint < 1) return false;
  TTraceEditState e = EditState(ctx);
  DeleteTraceSegment(*n, false, x, y, static_cast<int>(b.BoardLayers.size()) - 1, e);
  CollectNetPins(*n);
  if (!n->chains.empty()) {
    CleanNetTraces(b, *n);
    RepairSegmentDirections(*n);
    n->selectedChain = 0;
    n->selectedPoint = 1;
    if (const TTracePoint* q = SelectedPoint(*n))
      DragTraceSegment(b, *n, ctx.View.MainView.Scale, q->x, q->y, e);
  }
  ctx.Host.RebuildConnectivity();
  Done(ctx);
  return true;
}

bool NetHasConnections(const Board& b, int net) {
  for (const TConnection& c : b.BoardConnections) {
    if (!c.alive || !ValidIndex(b.BoardComponents.size(), c.componentA)) continue;
    const TComponent& comp = b.BoardComponents[static_cast<std::size_t>(c.componentA)];
    if (ValidIndex(comp.pads.size(), c.padA) && comp.pads[static_cast<std::size_t>(c.padA)].net == net)
      return true;
  }
  return false;
}

bool DeleteNetConnections(TEditorContext& ctx, int net) {
  Board& b = ctx.Model;
  if (LiveNet(b, net) == nullptr || !NetHasConnections(b, net)) return false;
  for (TConnection& c : b.BoardConnections) {
    if (!c.alive || !ValidIndex(b.BoardComponents.size(), c.componentA)) continue;
    const TComponent& comp = b.BoardComponents[static_cast<std::size_t>(c.componentA)];
    if (ValidIndex(comp.pads.size(), c.padA) && comp.pads[static_cast<std::size_t>(c.padA)].net == net)
      ClearConnection(c);
  }
  ctx.Host.RebuildConnectivity();
  Done(ctx);
  return true;
}

bool MoveSegmentToPickedLayer(TEditorContext& ctx, int net, int layer) {
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  TTracePoint* p = n != nullptr ? SelectedSegmentEnd(*n) : nullptr;
  if (p == nullptr || !ValidIndex(b.BoardLayers.size(), layer) || SegmentHeldBySurfacePad(b, net))
    return false;
  // The segment's own layer (the pick window's OK with nothing chosen) changes nothing and
  // makes no undo step.
  if (p->layer == layer) return false;
  auto& pts = n->chains[static_cast<std::size_t>(n->selectedChain)].points;
  const std::size_t k = static_cast<std::size_t>(n->selectedPoint);
  p->layer = layer;
  if (k >= 2 && std::abs(layer - pts[k - 1].layer) > 1) pts[k - 1].through = true;
  if (k + 1 < pts.size() && std::abs(layer - pts[k + 1].layer) > 1) p->through = true;
  TidyAfterLayerChange(ctx, *n);
  return true;
}

bool SplitSegment(TEditorContext& ctx, int net, double x, double y) {
  constexpr double kJog = 2.0;
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  if (n == nullptr || SelectedPoint(*n) == nullptr || n->selectedPoint < 1) return false;
  const int chain = n->selectedChain, k = n->selectedPoint;
  const auto& pts = n->chains[static_cast<std::size_t>(chain)].points;
  const TTracePoint p0 = pts[static_cast<std::size_t>(k) - 1];
  const TTracePoint p1 = pts[static_cast<std::size_t>(k)];
  const int mode = p1.mode;
  if (mode < smHorizontal || mode > smAntiDiagonal) return false;
  // The popup point lies within the hit tolerance of the segment, possibly past an end: the
  // split point stays on the segment.
  const double length = common::Distance(common::PointOf(p1), common::PointOf(p0));
  const double f =
      length > 0.0 ? std::clamp(common::Distance({x, y}, common::PointOf(p0)) / length, 0.0, 1.0)
                   : 0.0;
  const double qx = p0.x + f * (p1.x - p0.x), qy = p0.y + f * (p1.y - p0.y);
  TTraceEditState e = EditState(ctx);
  const int second = mode == smHorizontal ? smVertical : smHorizontal;
  InsertTracePoint(*n, chain, k, mode, qx, qy, e);
  InsertTracePoint(*n, chain, k + 1, second, qx, qy, e);
  // Orthogonal segments move their far part; a diagonal moves its near part.
  if (mode == smHorizontal || mode == smVertical) n->selectedPoint = k + 2;
  const double tx = mode == smHorizontal ? qx : qx + kJog;
  const double ty = mode == smHorizontal ? qy + kJog : qy;
  const double scale = ctx.View.MainView.Scale > 0.0 ? ctx.View.MainView.Scale : 1.0;
  DragTraceSegment(b, *n, scale, tx, ty, e);
  Done(ctx);
  return true;
}

bool OpenNetMenu(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  Board& b = ctx.Model;
  if (!RulesOf(ctx).netMenus) return false;
  if (LayingTrace(ctx)) return false;
  TNet* n = LiveNet(b, h.HoverNet);
  if (h.HoverChain < 0 || n == nullptr) return false;
  s.Popup.PopupNet = h.HoverNet;
  if (ValidIndex(b.BoardGroups.size(), n->group)) {
    TGroup& g = b.BoardGroups[static_cast<std::size_t>(n->group)];
    if (g.alive) {
      g.selected = true;
      SelectGroup(b, g);
    }
  }
  n->selected = true;
  RepaintNow(ctx);
  h.HoverChain = -1;
  s.Popup.PopupX = x;
  s.Popup.PopupY = y;
  s.ScrollDirection = -1;
  ctx.Host.ShowNetMenu();
  return true;
}

}  // namespace layout
