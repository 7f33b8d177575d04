#include "layout/editor/net_popup.h"

#include <cstddef>

#include "layout/board/chains.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"

namespace layout {
namespace {

bool Valid(std::size_t size, int i) { return i >= 0 && static_cast<std::size_t>(i) < size; }

TNet* LiveNet(Board& b, int net) {
  if (!Valid(b.BoardNets.size(), net)) return nullptr;
  TNet& n = b.BoardNets[static_cast<std::size_t>(net)];
  return n.alive ? &n : nullptr;
}

// The net's selected point, or nullptr when the selection names nothing.
TTracePoint* SelectedPoint(TNet& n) {
  if (!Valid(n.chains.size(), n.selectedChain)) return nullptr;
  auto& pts = n.chains[static_cast<std::size_t>(n.selectedChain)].points;
  if (!Valid(pts.size(), n.selectedPoint)) return nullptr;
  return &pts[static_cast<std::size_t>(n.selectedPoint)];
}

TTraceEditState EditState(const TEditorContext& ctx) {
  TTraceEditState e;
  e.DefaultTraceWidth = ctx.Settings.DefaultTraceWidth;
  e.CurrentLayer = ctx.Settings.Layers.CurrentLayer;
  return e;
}

void Done(TEditorContext& ctx) {
  ctx.View.Flags.RedrawNeeded = true;
  ctx.Host.PushUndo();
}

}  // namespace

bool SetSegmentWidth(TEditorContext& ctx, int net, double width) {
  TNet* n = LiveNet(ctx.Model, net);
  TTracePoint* p = n != nullptr ? SelectedPoint(*n) : nullptr;
  if (p == nullptr || !(width > 0.0)) return false;
  p->width = width;
  Done(ctx);
  return true;
}

bool SetSelectedNetsWidth(TEditorContext& ctx, int net, double width, double clearance) {
  TNet* n = LiveNet(ctx.Model, net);
  if (n == nullptr || !(width > 0.0)) return false;
  SetNetWidth(*n, width, clearance);
  for (TNet& other : ctx.Model.BoardNets)
    if (other.alive && other.selected && &other != n) SetNetWidth(other, width, clearance);
  Done(ctx);
  return true;
}

bool MoveSegmentToLayer(TEditorContext& ctx, int net, int layer) {
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  TTracePoint* p = n != nullptr ? SelectedPoint(*n) : nullptr;
  if (p == nullptr || !Valid(b.BoardLayers.size(), layer)) return false;
  p->layer = layer;
  const std::int32_t chain = n->selectedChain, point = n->selectedPoint, mode = p->mode;
  for (TNLine& c : n->chains) {
    if (c.points.size() < 2) continue;
    if (c.startJoined && c.startPad == chain && c.startPoint == point && c.points[1].mode == mode)
      c.points[1].layer = layer;
    if (c.endJoined && c.endPad == chain && c.endPoint == point && c.points.back().mode == mode)
      c.points.back().layer = layer;
  }
  CleanNetTraces(b, *n);
  if (const TTracePoint* q = SelectedPoint(*n)) {
    TTraceEditState e = EditState(ctx);
    DragTraceSegment(b, *n, ctx.View.MainView.Scale, q->x, q->y, e);
  }
  Done(ctx);
  return true;
}

bool MoveChainToLayer(TEditorContext& ctx, int net, int layer) {
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  if (n == nullptr || !Valid(n->chains.size(), n->selectedChain) ||
      !Valid(b.BoardLayers.size(), layer))
    return false;
  for (TTracePoint& p : n->chains[static_cast<std::size_t>(n->selectedChain)].points)
    p.layer = layer;
  Done(ctx);
  return true;
}

bool MoveNetToLayer(TEditorContext& ctx, int net, int layer) {
  Board& b = ctx.Model;
  TNet* n = LiveNet(b, net);
  if (n == nullptr || !Valid(b.BoardLayers.size(), layer)) return false;
  for (TNLine& c : n->chains)
    for (std::size_t i = 0; i < c.points.size(); ++i)
      if (CanChangePointLayer(b, c, static_cast<int>(i))) c.points[i].layer = layer;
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
    if (!c.alive || !Valid(b.BoardComponents.size(), c.componentA)) continue;
    const TComponent& comp = b.BoardComponents[static_cast<std::size_t>(c.componentA)];
    if (Valid(comp.pads.size(), c.padA) && comp.pads[static_cast<std::size_t>(c.padA)].net == net)
      return true;
  }
  return false;
}

bool DeleteNetConnections(TEditorContext& ctx, int net) {
  Board& b = ctx.Model;
  if (LiveNet(b, net) == nullptr || !NetHasConnections(b, net)) return false;
  for (TConnection& c : b.BoardConnections) {
    if (!c.alive || !Valid(b.BoardComponents.size(), c.componentA)) continue;
    const TComponent& comp = b.BoardComponents[static_cast<std::size_t>(c.componentA)];
    if (Valid(comp.pads.size(), c.padA) && comp.pads[static_cast<std::size_t>(c.padA)].net == net)
      ClearConnection(c);
  }
  ctx.Host.RebuildConnectivity();
  Done(ctx);
  return true;
}

TRenameResult RenameNet(Board& b, int net, const std::string& name) {
  TNet* n = LiveNet(b, net);
  if (n == nullptr) return TRenameResult::Unchanged;
  if (name.find_first_not_of(" \t") == std::string::npos) return TRenameResult::Empty;
  if (name == n->name) return TRenameResult::Unchanged;
  for (const TNet& other : b.BoardNets)
    if (other.alive && &other != n && other.name == name) return TRenameResult::Duplicate;
  n->name = name;
  return TRenameResult::Renamed;
}

}  // namespace layout
