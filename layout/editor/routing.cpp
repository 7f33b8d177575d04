/*
 * Lays a trace press by press. Start seeds chain_ at a pad or a trace point, Track shapes the
 * rubber line or preview from the last point to the pointer, and Next adds points until a press
 * lands on a pad or trace, where Finish puts the chain into the board's nets. Until then the trace
 * lives in the tool alone. Its start is remembered as indexes in start_, with c below 0 for a pad,
 * and is checked again before use because the board can change in the meantime.
 */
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

// Each index is checked before the next list is opened, so an outdated hover gives null. The
// pointer leads into the chain's points and must not outlive a change to them.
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
  // The last entry of pads closes the list and is not a pad: with three entries, pad 1 is the only
  // one accepted.
  if (!c.alive || static_cast<std::size_t>(h.HoverPad) + 1 >= c.pads.size()) return nullptr;
  return &c;
}

// The directions are repaired second, on the points as the clean-up leaves them.
void Tidy(const Board& b, TNet& net) {
  CleanNetTraces(b, net);
  RepairSegmentDirections(net);
}

// The board may have changed under a trace being laid (its part deleted or cut, its net
// unrouted or routed anew): the start must still be there, a trace point still where the trace
// began, or the trace would be tied to a part or a point that is gone. A pad may have moved
// with its part (turned, mirrored): the trace follows it.
bool StartStandsOn(const Board& b, const TRouteStartRef& start, const TTracePoint& first) {
  // For a pad, a is the component and b the pad; for a trace point, a, b and c are net, chain and
  // point.
  if (start.c < 0) {
    if (!ValidIndex(b.BoardComponents.size(), start.a)) return false;
    const TComponent& c = b.BoardComponents[static_cast<std::size_t>(start.a)];
    return c.alive && start.b >= 1 && static_cast<std::size_t>(start.b) + 1 < c.pads.size() &&
           common::IsLivePad(c.pads, static_cast<std::size_t>(start.b));
  }
  if (!ValidIndex(b.BoardNets.size(), start.a)) return false;
  const TNet& net = b.BoardNets[static_cast<std::size_t>(start.a)];
  if (!net.alive || !ValidIndex(net.chains.size(), start.b)) return false;
  const auto& pts = net.chains[static_cast<std::size_t>(start.b)].points;
  if (!ValidIndex(pts.size(), start.c)) return false;
  const TTracePoint& p = pts[static_cast<std::size_t>(start.c)];
  // Exact comparison fits, because Start took the first point's place from this very point. Any
  // move, however small, means the trace no longer starts there.
  return p.x == first.x && p.y == first.y;
}

}  // namespace

bool TRouteTool::StartStands(const Board& board) const {
  // The test for an empty chain must come first, as front() needs a point.
  return !chain_.points.empty() && StartStandsOn(board, start_, chain_.points.front());
}

void TRouteTool::FollowStart(const Board& board) {
  // Only a pad start is followed. A trace point that has moved fails StartStands instead.
  if (start_.c >= 0 || !StartStands(board)) return;
  const TComponent& c = board.BoardComponents[static_cast<std::size_t>(start_.a)];
  TTracePoint& first = chain_.points.front();
  first.x = PadX(c, start_.b);
  first.y = PadY(c, start_.b);
}

// A pad goes before a trace when both are hovered. False means there was nothing to start from,
// and the chain is then left as it was.
bool TRouteTool::Start(TEditorContext& ctx, double x, double y) {
  THoverState& h = ctx.State.Hover;
  Board& b = ctx.Model;
  const int layer = ctx.Settings.Layers.CurrentLayer;
  const double fallback = ctx.Settings.DefaultTraceWidth;
  if (const TComponent* c = h.HoverPad >= 0 ? HoveredPadComponent(b, h) : nullptr) {
    const std::int32_t netSlot = c->pads[static_cast<std::size_t>(h.HoverPad)].net;
    width_ = ValidIndex(b.BoardNets.size(), netSlot)
                 ? b.BoardNets[static_cast<std::size_t>(netSlot)].width
                 : fallback;
    // A pad without a net has already got the fallback width; this catches a net whose own width
    // is next to nothing, such as 0.0005.
    if (width_ < kMinNetWidth) width_ = fallback;
    ClearTraceChain(chain_);
    AddTracePoint(chain_, PadX(*c, h.HoverPad), PadY(*c, h.HoverPad), width_, layer);
    // Next adds the rubber line's end as a point, so it needs a value even when no pointer move
    // comes between the two presses.
    rubber_.RubberStartX = x, rubber_.RubberStartY = y;
    start_ = {h.HoverComponent, h.HoverPad, -1};
    startNet_ = netSlot;
    return true;
  }
  if (h.HoverChain < 0) return false;
  const TTracePoint* p = HoveredTracePoint(b, h);
  if (p == nullptr) return false;
  const TNet& net = b.BoardNets[static_cast<std::size_t>(h.HoverNet)];
  width_ = net.width > 0.0 ? net.width : fallback;
  ClearTraceChain(chain_);
  AddTracePoint(chain_, p->x, p->y, width_, p->layer);
  // A segment carries the layer of its later point, so the picked point keeps its own layer and
  // this one brings in the current layer.
  AddTracePoint(chain_, x, y, width_, layer);
  TTracePoint& first = chain_.points[0];
  TTracePoint& second = chain_.points[1];
  second.mode = p->mode;
  // The first segment goes on in the direction of the trace it leaves, with the pointer giving its
  // length. From (10, 10) with the pointer at (50, 30), smDiagonal gives (30, 30) and
  // smAntiDiagonal gives (-10, 30).
  switch (p->mode) {
    case smHorizontal: second.y = first.y; break;
    case smVertical: second.x = first.x; break;
    case smDiagonal: second.x = first.x + (second.y - first.y); break;
    case smAntiDiagonal: second.x = first.x + (first.y - second.y); break;
    default: break;
  }
  rubber_.RubberStartX = x, rubber_.RubberStartY = y;
  start_ = {h.HoverNet, h.HoverChain, h.HoverPoint};
  startNet_ = h.HoverNet;
  return true;
}

// Needs a chain that Start has given at least one point, since the last point is read without a
// test.
TRoutePress TRouteTool::Next(TEditorContext& ctx) {
  THoverState& h = ctx.State.Hover;
  Board& b = ctx.Model;
  const int layer = ctx.Settings.Layers.CurrentLayer;
  const TComponent* pad = h.HoverPad >= 0 ? HoveredPadComponent(b, h) : nullptr;
  const bool onTrace = pad == nullptr && h.HoverChain >= 0 && HoveredTracePoint(b, h) != nullptr;
  if (pad != nullptr || onTrace) {
    const double tx = pad != nullptr ? PadX(*pad, h.HoverPad) : h.TraceHitX;
    const double ty = pad != nullptr ? PadY(*pad, h.HoverPad) : h.TraceHitY;
    // A copy, because the two additions below can move the chain's points in memory.
    const TTracePoint last = chain_.points.back();
    const TDPoint corner = RouteCorner(last.x, last.y, tx, ty);
    AddTracePoint(chain_, corner.x, corner.y, width_, layer);
    AddTracePoint(chain_, tx, ty, width_, layer);
    rubberShown_ = previewShown_ = false;
    // Finished is returned even when Finish refuses the trace, so laying ends either way; the
    // rebuild and laid_ depend on success.
    if (Finish(ctx, pad != nullptr)) {
      // The rebuild prunes the ratsnest lines the trace replaces, while the start net is known.
      ctx.Host.RebuildConnectivity();
      laid_ = true;
    }
    return TRoutePress::Finished;
  }
  // The point added is the end of the rubber line as Track snapped it, not the pointer's own
  // place.
  AddTracePoint(chain_, rubber_.RubberStartX, rubber_.RubberStartY, width_, layer);
  rubberShown_ = false;
  return TRoutePress::PointAdded;
}

bool TRouteTool::Finish(TEditorContext& ctx, bool onPad) {
  THoverState& h = ctx.State.Hover;
  Board& b = ctx.Model;
  TNLine& chain = chain_;
  const TRouteStartRef start = start_;
  const bool fromTrace = start.c >= 0;
  // Tested before the board is touched, so a trace whose start is gone leaves it unchanged.
  if (!StartStands(b)) return false;
  FollowStart(b);
  TConnectivityContext cc = ctx.Host.ConnectivityContext();
  // This clears the local context alone; the rebuild that Next asks for later still knows the
  // start net.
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
      // Two pads make a new net. The callback gets a slot and looks the net up again, which holds
      // even if the list of nets has grown.
      NewNetFromTrace(b, cc.Defaults, chain, start.a, start.b, endComponent, endPad,
                      [](Board& board, int slot) {
                        Tidy(board, board.BoardNets[static_cast<std::size_t>(slot)]);
                      });
    } else {
      TNet& net = b.BoardNets[static_cast<std::size_t>(start.a)];
      // The chain's end wants the net's number, while start.a is its index in BoardNets; the two
      // must not be exchanged.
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
  // Next ended the chain where the pointer hit the trace. This adds the target's own point with
  // its width and layer, so the chain closes on a point the target has.
  AddTracePoint(chain, end.x, end.y, end.width, end.layer);
  chain.points.back().layer = end.layer;
  CommitEditedChain(tnet, chain);
  if (fromTrace) {
    // The chain is already in the target net, so the merge takes it along. Work then goes on with
    // the start's net, and tnet is not used again.
    MergeNets(b, start.a, target, cc);
    Tidy(b, b.BoardNets[static_cast<std::size_t>(start.a)]);
  } else {
    Tidy(b, tnet);
    AppendNetPin(tnet, start.a, start.b);
  }
  return true;
}

void TRouteTool::Track(TEditorContext& ctx, double x, double y) {
  THoverState& h = ctx.State.Hover;
  SnapPoint(ctx, x, y);
  const TTracePoint p = chain_.points.back();
  const TComponent* pad = h.HoverPad >= 0 ? HoveredPadComponent(ctx.Model, h) : nullptr;
  // The board leaves its outline out while a line or preview shows: the first one shown draws
  // the board anew, so that the picture is the one any repaint gives from then on.
  if (!rubberShown_ && !previewShown_) ctx.View.Flags.RedrawNeeded = true;
  // Both flags fall and one is raised below, so the rubber line and the preview do not show
  // together.
  rubberShown_ = previewShown_ = false;
  if (pad == nullptr && h.HoverChain == -1) {
    SnapAngle45(rubber_, p.x, p.y, x, y);
    rubberShown_ = true;
    return;
  }
  const double tx = pad != nullptr ? PadX(*pad, h.HoverPad) : h.TraceHitX;
  const double ty = pad != nullptr ? PadY(*pad, h.HoverPad) : h.TraceHitY;
  SetRoutePreview(rubber_, p.x, p.y, tx, ty);
  previewShown_ = true;
}

// The overlay is hidden while the points it was drawn from are still there, and shown again after
// the change.
void TRouteTool::StepBack(TEditorContext& ctx) {
  e_.HideOverlay();
  popupOpen_ = false;
  auto& pts = chain_.points;
  if (pts.size() > 1) pts.pop_back();
  // Goes back to the layer of the point now last: with points on layers 0, 0 and 1, taking back
  // the third returns to 0. When the start alone remains, the current layer stays.
  if (pts.size() > 1) ctx.Settings.Layers.CurrentLayer = pts.back().layer;
  rubberShown_ = previewShown_ = false;
  e_.ShowOverlay();
  ctx.View.Flags.RepaintAllowed = true;
  ctx.View.Flags.RedrawNeeded = true;
}

void TRouteTool::ChangeLayer(TEditorContext& ctx, int layer) {
  // Cleared before the layer is checked, so a refused choice does not make Pressed swallow the
  // next press.
  popupOpen_ = false;
  if (!ValidIndex(ctx.Model.BoardLayers.size(), layer)) return;
  e_.HideOverlay();
  // Points already in the chain keep their layer; the new one applies to those added from now on.
  ctx.Settings.Layers.CurrentLayer = layer;
  ctx.Settings.Layers.CurrentLayerIsBottom =
      static_cast<std::size_t>(layer) + 1 == ctx.Model.BoardLayers.size();
  rubberShown_ = previewShown_ = false;
  e_.ShowOverlay();
  ctx.View.Flags.RepaintAllowed = true;
  ctx.View.Flags.RedrawNeeded = true;
}

void TRouteTool::ChangeWidth(double width) {
  popupOpen_ = false;
  // Written as a negation so that a NaN is refused along with zero and negative widths.
  if (!(width > 0.0)) return;
  // The line and preview shown are drawn again in the new width.
  e_.HideOverlay();
  width_ = width;
  e_.ShowOverlay();
}

void TRouteTool::DrawOverlay(platform::Canvas& /*canvas*/, const edit::TViewMapping& /*view*/) {
  TEditorContext& ctx = e_.Context();
  if ((!rubberShown_ && !previewShown_) || chain_.points.empty() || !HasCanvas(ctx)) return;
  TView& v = ctx.View.MainView;
  const TTracePoint& p = chain_.points.back();
  // The width is scaled to the view and rounded: 0.26 at scale 10 gives a pen of 3. RestorePen
  // below undoes the inverting pen.
  InvertPen(v, static_cast<int>(std::lround(width_ * v.Scale)));
  if (rubberShown_) ViewLine(v, p.x, p.y, rubber_.RubberStartX, rubber_.RubberStartY);
  if (previewShown_) DrawRoutePreview(v, rubber_);
  RestorePen(v);
}

bool LayingTrace(const TEditorContext& ctx) {
  return LaysTracesOf(ctx) && RouteOf(ctx) != nullptr;
}

// The straight part runs along the longer distance and the rest is a 45 degree segment. From (0,
// 0) to (10, 4) the corner is (6, 0); to (4, 10) it is (0, 6). With equal distances the corner
// falls on the start.
TDPoint RouteCorner(double ex, double ey, double tx, double ty) {
  if (std::fabs(ex - tx) <= std::fabs(ey - ty))
    return {ex, ty <= ey ? ty + std::fabs(tx - ex) : ty - std::fabs(tx - ex)};
  return {tx <= ex ? tx + std::fabs(ty - ey) : tx - std::fabs(ty - ey), ey};
}

bool TRouteTool::Pressed(TEditorContext& ctx) {
  // The press that closes the open menu is used up here and adds no point. True is returned once
  // laying has ended.
  if (popupOpen_) {
    popupOpen_ = false;
    return false;
  }
  if (Next(ctx) == TRoutePress::PointAdded) {
    RepaintNow(ctx);
    return false;
  }
  ctx.View.Flags.RedrawNeeded = true;
  return true;
}

TToolAnswer TRouteTool::Move(TDPoint at) {
  // Tracking must come first, because Track reads the hover it finds. The point is passed on
  // unsnapped, and Track snaps it itself.
  if (e_.TrackPointer(at) != TTracked::Hover) return TToolAnswer::None;
  TEditorContext& ctx = e_.Context();
  if (LaysTracesOf(ctx)) Track(ctx, at.x, at.y);
  return TToolAnswer::None;
}

}  // namespace layout
