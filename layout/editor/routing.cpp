#include "layout/editor/routing.h"

#include <cmath>
#include <cstddef>

#include "layout/board/chains.h"
#include "layout/board/components.h"
#include "layout/board/connectivity.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/editor/pointer_common.h"

namespace layout {
namespace {

constexpr double kMinNetWidth = 0.001;  // a pad net's width below this means none

const TTracePoint* HoveredTracePoint(const Board& b, const THoverState& h) {
  if (!ValidIndex(b.BoardNets.size(), h.HoverNet)) return nullptr;
  const TNet& net = b.BoardNets[static_cast<std::size_t>(h.HoverNet)];
  if (!net.alive || !ValidIndex(net.chains.size(), h.HoverChain)) return nullptr;
  const auto& pts = net.chains[static_cast<std::size_t>(h.HoverChain)].points;
  if (!ValidIndex(pts.size(), h.HoverPoint)) return nullptr;
  return &pts[static_cast<std::size_t>(h.HoverPoint)];
}

const TComponent* HoveredPadComponent(const Board& b, const THoverState& h) {
  if (h.HoverPad < 1 || !ValidIndex(b.BoardComponents.size(), h.HoverComponent)) return nullptr;
  const TComponent& c = b.BoardComponents[static_cast<std::size_t>(h.HoverComponent)];
  if (!c.alive || static_cast<std::size_t>(h.HoverPad) + 1 >= c.pads.size()) return nullptr;
  return &c;
}

int RoutePen(const TEditorContext& ctx) {
  return static_cast<int>(std::lround(ctx.State.RouteWidth * ctx.View.MainView.Scale));
}

// The rubber line from the entered chain's last point and the preview to the hovered target,
// at the editor's rubber points, in the inverting mode: a second call at the same points erases
// what the first drew. The chain holds a point.
void InvertRubber(TEditorContext& ctx, bool rubber, bool preview) {
  if (!HasCanvas(ctx)) return;
  const TEditorState& s = ctx.State;
  TView& v = ctx.View.MainView;
  const TTracePoint& p = s.EntryChain.points.back();
  InvertPen(v, RoutePen(ctx));
  if (rubber) ViewLine(v, p.x, p.y, s.RubberStartX, s.RubberStartY);
  if (preview) {
    TRubberPoints r{s.RubberStartX, s.RubberStartY, s.RubberEndX, s.RubberEndY};
    DrawRoutePreview(v, r);
  }
  RestorePen(v);
}

// Erases whichever rubber graphics are on the screen.
void EraseRubber(TEditorContext& ctx) {
  TEditorState& s = ctx.State;
  if (!s.EntryChain.points.empty() && (s.RouteRubberDrawn || s.RoutePreviewDrawn))
    InvertRubber(ctx, s.RouteRubberDrawn, s.RoutePreviewDrawn);
  s.RouteRubberDrawn = s.RoutePreviewDrawn = false;
}

void EndRoute(TEditorContext& ctx) {
  TEditorState& s = ctx.State;
  ClearTraceChain(s.EntryChain);
  s.RouteRubberDrawn = s.RoutePreviewDrawn = false;
  s.RouteStartNet = -1;
  ctx.View.Flags.RedrawNeeded = true;
}

void Tidy(const Board& b, TNet& net) {
  CleanNetTraces(b, net);
  RepairSegmentDirections(net);
}

// Records the routed chain in the nets; false when the entered trace was only discarded.
bool FinishRoute(TEditorContext& ctx, bool onPad) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  Board& b = ctx.Model;
  TNLine& chain = s.EntryChain;
  const TRouteStartRef start = s.RouteStartRef;
  const bool fromTrace = start.c >= 0;
  if (fromTrace && !ValidIndex(b.BoardNets.size(), start.a)) return false;
  TConnectivityContext cc = ctx.Host.ConnectivityContext();
  cc.RouteStartNet = nullptr;
  if (fromTrace) {
    // A start on a trace point joins that point; the first segment stays on its layer.
    chain.startJoined = true;
    if (chain.points.size() > 1) chain.points[1].layer = chain.points[0].layer;
  }
  if (onPad) {
    const int endComponent = h.HoverComponent, endPad = h.HoverPad;
    if (!fromTrace) {
      SetTraceChainEnds(chain, start.a, start.b, -1, endComponent, endPad, -1);
      NewNetFromTrace(b, cc.Defaults, chain, start.a, start.b, endComponent, endPad,
                      [](Board& board, int slot) {
                        Tidy(board, board.BoardNets[static_cast<std::size_t>(slot)]);
                      });
    } else {
      TNet& net = b.BoardNets[static_cast<std::size_t>(start.a)];
      SetTraceChainEnds(chain, net.number, start.b, start.c, endComponent, endPad, -1);
      CommitEditedChain(net, chain);
      Tidy(b, net);
      AppendNetPin(net, endComponent, endPad);
    }
    return true;
  }
  // Ending on a trace.
  const int target = h.HoverNet;
  const TTracePoint* hit = HoveredTracePoint(b, h);
  if (hit == nullptr) return false;
  if (fromTrace && start.a == target) return false;  // a loop inside one net is not laid
  TNet& tnet = b.BoardNets[static_cast<std::size_t>(target)];
  const TTracePoint end = *hit;
  if (fromTrace)
    SetTraceChainEnds(chain, b.BoardNets[static_cast<std::size_t>(start.a)].number, start.b,
                      start.c, tnet.number, h.HoverChain, h.HoverPoint);
  else
    SetTraceChainEnds(chain, start.a, start.b, -1, tnet.number, h.HoverChain, h.HoverPoint);
  chain.endJoined = true;
  AddTracePoint(chain, end.x, end.y, end.width, end.layer);
  chain.points.back().layer = end.layer;
  CommitEditedChain(tnet, chain);
  if (fromTrace) {
    MergeNets(b, start.a, target, cc);
    Tidy(b, b.BoardNets[static_cast<std::size_t>(start.a)]);
  } else {
    Tidy(b, tnet);
    AppendNetPin(tnet, start.a, start.b);
  }
  return true;
}

}  // namespace

bool LayingTrace(const TEditorState& s) {
  return s.ToolState == tsRoute && (s.RoutePopupOpen || !s.EntryChain.points.empty());
}

TDPoint RouteCorner(double ex, double ey, double tx, double ty) {
  if (std::fabs(ex - tx) <= std::fabs(ey - ty))
    return {ex, ty <= ey ? ty + std::fabs(tx - ex) : ty - std::fabs(tx - ex)};
  return {tx <= ex ? tx + std::fabs(ty - ey) : tx - std::fabs(ty - ey), ey};
}

TRoutePress RoutePress(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  Board& b = ctx.Model;
  TNLine& chain = s.EntryChain;
  const int layer = ctx.Settings.Layers.CurrentLayer;
  const double fallback = ctx.Settings.DefaultTraceWidth;
  if (chain.points.empty()) {
    if (const TComponent* c = h.HoverPad >= 0 ? HoveredPadComponent(b, h) : nullptr) {
      const std::int32_t netSlot = c->pads[static_cast<std::size_t>(h.HoverPad)].net;
      s.RouteWidth = ValidIndex(b.BoardNets.size(), netSlot)
                         ? b.BoardNets[static_cast<std::size_t>(netSlot)].width
                         : fallback;
      if (s.RouteWidth < kMinNetWidth) s.RouteWidth = fallback;
      ClearTraceChain(chain);
      AddTracePoint(chain, PadX(*c, h.HoverPad), PadY(*c, h.HoverPad), s.RouteWidth, layer);
      s.RubberStartX = x, s.RubberStartY = y;
      s.RouteStartRef = {h.HoverComponent, h.HoverPad, -1};
      s.RouteStartNet = netSlot;
      return TRoutePress::Started;
    }
    if (h.HoverChain >= 0) {
      const TTracePoint* p = HoveredTracePoint(b, h);
      if (p == nullptr) return TRoutePress::Nothing;
      const TNet& net = b.BoardNets[static_cast<std::size_t>(h.HoverNet)];
      s.RouteWidth = net.width > 0.0 ? net.width : fallback;
      ClearTraceChain(chain);
      AddTracePoint(chain, p->x, p->y, s.RouteWidth, p->layer);
      AddTracePoint(chain, x, y, s.RouteWidth, layer);
      TTracePoint& first = chain.points[0];
      TTracePoint& second = chain.points[1];
      second.mode = p->mode;
      switch (p->mode) {
        case smHorizontal: second.y = first.y; break;
        case smVertical: second.x = first.x; break;
        case smDiagonal: second.x = first.x + (second.y - first.y); break;
        case smAntiDiagonal: second.x = first.x + (first.y - second.y); break;
        default: break;
      }
      s.RubberStartX = x, s.RubberStartY = y;
      s.RouteStartRef = {h.HoverNet, h.HoverChain, h.HoverPoint};
      s.RouteStartNet = h.HoverNet;
      return TRoutePress::Started;
    }
    return TRoutePress::Nothing;
  }

  const TComponent* pad = h.HoverPad >= 0 ? HoveredPadComponent(b, h) : nullptr;
  const bool onTrace = pad == nullptr && h.HoverChain >= 0 && HoveredTracePoint(b, h) != nullptr;
  if (pad != nullptr || onTrace) {
    const double tx = pad != nullptr ? PadX(*pad, h.HoverPad) : h.TraceHitX;
    const double ty = pad != nullptr ? PadY(*pad, h.HoverPad) : h.TraceHitY;
    const TTracePoint last = chain.points.back();
    s.RubberEndX = last.x, s.RubberEndY = last.y;
    s.RubberStartX = tx, s.RubberStartY = ty;
    const TDPoint corner = RouteCorner(last.x, last.y, tx, ty);
    AddTracePoint(chain, corner.x, corner.y, s.RouteWidth, layer);
    AddTracePoint(chain, tx, ty, s.RouteWidth, layer);
    if (FinishRoute(ctx, pad != nullptr)) {
      ctx.Host.RebuildConnectivity();
      ctx.Host.PushUndo();
    }
    EndRoute(ctx);
    return TRoutePress::Finished;
  }
  AddTracePoint(chain, s.RubberStartX, s.RubberStartY, s.RouteWidth, layer);
  s.RouteRubberDrawn = false;
  InvertRubber(ctx, true, false);
  return TRoutePress::PointAdded;
}

void RouteTrack(TEditorContext& ctx, double x, double y) {
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  if (s.ToolState != tsRoute || s.EntryChain.points.empty()) return;
  SnapPoint(ctx, x, y);
  const TTracePoint p = s.EntryChain.points.back();
  const TComponent* pad = h.HoverPad >= 0 ? HoveredPadComponent(ctx.Model, h) : nullptr;
  if (pad == nullptr && h.HoverChain == -1) {
    EraseRubber(ctx);
    TRubberPoints r{s.RubberStartX, s.RubberStartY, s.RubberEndX, s.RubberEndY};
    SnapAngle45(r, p.x, p.y, x, y);
    s.RubberStartX = r.RubberStartX, s.RubberStartY = r.RubberStartY;
    InvertRubber(ctx, true, false);
    s.RouteRubberDrawn = true;
    return;
  }
  EraseRubber(ctx);
  const double tx = pad != nullptr ? PadX(*pad, h.HoverPad) : h.TraceHitX;
  const double ty = pad != nullptr ? PadY(*pad, h.HoverPad) : h.TraceHitY;
  TRubberPoints r{s.RubberStartX, s.RubberStartY, s.RubberEndX, s.RubberEndY};
  SetRoutePreview(r, p.x, p.y, tx, ty);
  s.RubberStartX = r.RubberStartX, s.RubberStartY = r.RubberStartY;
  s.RubberEndX = r.RubberEndX, s.RubberEndY = r.RubberEndY;
  InvertRubber(ctx, false, true);
  s.RoutePreviewDrawn = true;
}

void CancelRoute(TEditorContext& ctx) {
  TEditorState& s = ctx.State;
  s.RoutePopupOpen = false;
  EndRoute(ctx);
  s.ScrollDirection = -1;
  s.Hover.HoverCorner = false;
}

void StepBackRoute(TEditorContext& ctx) {
  TEditorState& s = ctx.State;
  s.RoutePopupOpen = false;
  auto& pts = s.EntryChain.points;
  if (pts.size() > 1) pts.pop_back();
  if (pts.size() > 1) ctx.Settings.Layers.CurrentLayer = pts.back().layer;
  s.RouteRubberDrawn = s.RoutePreviewDrawn = false;
  ctx.View.Flags.RepaintAllowed = true;
  ctx.View.Flags.RedrawNeeded = true;
}

void ChangeRouteLayer(TEditorContext& ctx, int layer) {
  TEditorState& s = ctx.State;
  s.RoutePopupOpen = false;
  if (!ValidIndex(ctx.Model.BoardLayers.size(), layer)) return;
  ctx.Settings.Layers.CurrentLayer = layer;
  ctx.Settings.Layers.CurrentLayerIsBottom =
      static_cast<std::size_t>(layer) + 1 == ctx.Model.BoardLayers.size();
  s.RouteRubberDrawn = s.RoutePreviewDrawn = false;
  ctx.View.Flags.RepaintAllowed = true;
  ctx.View.Flags.RedrawNeeded = true;
}

void ChangeRouteWidth(TEditorContext& ctx, double width) {
  TEditorState& s = ctx.State;
  s.RoutePopupOpen = false;
  if (!(width > 0.0)) return;
  const bool rubber = s.RouteRubberDrawn, preview = s.RoutePreviewDrawn;
  EraseRubber(ctx);
  s.RouteWidth = width;
  s.RouteRubberDrawn = rubber, s.RoutePreviewDrawn = preview;
  if (!s.EntryChain.points.empty()) InvertRubber(ctx, rubber, preview);
}

}  // namespace layout
