#include "layout/dialogs/hole_via_dialogs.h"

#include <algorithm>

#include "common/fieldio.h"
#include "layout/board/chains.h"
#include "layout/board/nets.h"

namespace layout {
namespace {

// Stores the via into a point; true when it differed.
bool SetPointVia(TTracePoint& p, const TVia& v) {
  const bool differs = p.viaDiameter != v.diameter || p.viaRing != v.ring || p.through != v.through;
  p.viaDiameter = v.diameter;
  p.viaRing = v.ring;
  p.through = v.through;
  return differs;
}

// Gives a point of the net the via. A point with no via of its own shows the net's, and keeps
// following the net when given that same via: an OK that changed nothing changes no point.
bool GivePointVia(const TNet& n, TTracePoint& p, const TVia& v) {
  if (p.viaDiameter <= 0.0 && SameVia(PointVia(n, p), v)) return false;
  return SetPointVia(p, v);
}

// The layer of the point a chain end is joined to; nothing for an end on a pad.
std::optional<std::int32_t> JoinedLayer(const TNet& n, bool joined, std::int32_t chain,
                                        std::int32_t point) {
  if (!joined || chain < 0 || static_cast<std::size_t>(chain) >= n.chains.size()) return {};
  const auto& pts = n.chains[static_cast<std::size_t>(chain)].points;
  if (point < 0 || static_cast<std::size_t>(point) >= pts.size()) return {};
  return pts[static_cast<std::size_t>(point)].layer;
}

// Whether point k of the chain carries a via's data: the layer changes after it, or it is the
// first or last point of an end joined to a point of another layer.
bool HoldsVia(const TNet& n, const TNLine& ch, std::size_t k) {
  const auto& pts = ch.points;
  if (k == 0 || k >= pts.size()) return false;
  if (k + 1 < pts.size() && pts[k].layer != pts[k + 1].layer) return true;
  if (k == 1) {
    const auto l = JoinedLayer(n, ch.startJoined, ch.startPad, ch.startPoint);
    if (l && *l != pts[1].layer) return true;
  }
  if (k + 1 == pts.size()) {
    const auto l = JoinedLayer(n, ch.endJoined, ch.endPad, ch.endPoint);
    if (l && *l != pts[k].layer) return true;
  }
  return false;
}

// The point whose via the window shows and "Текущая точка" edits, in the selected chain. A press
// on a via hits one of the two segments that meet there, and the hit names a segment by its end
// point: the via the user pressed may be held by that segment's start. So the via at the
// segment's end, else the one at its start, else (no via on the segment) its end as the hit
// named it.
std::optional<std::size_t> SelectedViaPoint(const TNet& n) {
  if (n.selectedChain < 0 || static_cast<std::size_t>(n.selectedChain) >= n.chains.size())
    return std::nullopt;
  const TNLine& ch = n.chains[static_cast<std::size_t>(n.selectedChain)];
  if (n.selectedPoint < 0 || static_cast<std::size_t>(n.selectedPoint) >= ch.points.size())
    return std::nullopt;
  const auto k = static_cast<std::size_t>(n.selectedPoint);
  if (!HoldsVia(n, ch, k) && k >= 2 && HoldsVia(n, ch, k - 1)) return k - 1;
  return k;
}

}  // namespace

bool IsMountHoleComponent(const TComponent& c) { return c.kind == ckMountHole && c.holes.size() > 1; }

THoleBoxes HoleBoxes(const TComponent& c, const TLengthUnit& unit) {
  THoleBoxes b;
  b.Edit3 = LengthText(c.x, unit);
  b.Edit4 = LengthTextY(c.y, unit);
  if (IsMountHoleComponent(c)) {
    b.Edit1 = LengthText(c.holes[1].outerDiameter, unit);
    b.Edit2 = LengthText(c.holes[1].holeDiameter, unit);
  }
  return b;
}

std::optional<TBoxError> ApplyHoleProperties(Board& board, int component, const THoleBoxes& boxes,
                                             const TLengthUnit& unit, bool& changed) {
  changed = false;
  TComponent* c = LiveComponent(board, component);
  if (!c) return std::nullopt;
  // A position beyond the drawing's reach is refused as a text that is no number: no board
  // file holds it.
  const auto x = ReadLengthKeeping(boxes.Edit3, c->x, unit);
  if (!x || !common::InReach(*x)) return TBoxError{"Edit3", kMsgBadValue};
  const auto y = ReadLengthYKeeping(boxes.Edit4, c->y, unit);
  if (!y || !common::InReach(*y)) return TBoxError{"Edit4", kMsgBadValue};
  double outer = 0.0;
  double hole = 0.0;
  const bool mount = IsMountHoleComponent(*c);
  if (mount) {
    const common::TComHole& shown = c->holes[1];
    if (auto e = ReadLengthBox(boxes.Edit1, "Edit1", unit, outer, true, shown.outerDiameter))
      return e;
    if (auto e = ReadLengthBox(boxes.Edit2, "Edit2", unit, hole, true, shown.holeDiameter))
      return e;
    if (hole > outer) return TBoxError{"Edit2", kMsgHoleTooLarge};
    common::TComHole& h = c->holes[1];
    changed = h.outerDiameter != outer || h.holeDiameter != hole;
    h.outerDiameter = outer;
    h.holeDiameter = hole;
  }
  changed = changed || c->x != *x || c->y != *y;
  c->x = *x;
  c->y = *y;
  // The ratsnest lines and the traces of the pad follow it at once; a trace left where the pad
  // was would no longer touch it.
  for (TConnection& k : board.BoardConnections)
    if (k.alive && (k.componentA == component || k.componentB == component))
      UpdateConnectionEnds(board, k);
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    const bool touches = std::any_of(net.chains.begin(), net.chains.end(), [&](const TNLine& k) {
      return (!k.startJoined && k.startOwner == component) ||
             (!k.endJoined && k.endOwner == component);
    });
    if (!touches) continue;
    // In join order, so that a chain joined to a moved point follows it too.
    for (TNLine& k : net.chains) {
      UpdateTraceChainEnds(board, k);
      RepairSegmentDirections(net);
    }
  }
  return std::nullopt;
}

TViaBoxes ViaBoxes(const TVia& via, const TLengthUnit& unit) {
  return {via.through ? 0 : 1, LengthText(via.diameter, unit),
          LengthText(via.diameter - 2.0 * via.ring, unit)};
}

std::optional<TBoxError> ReadViaBoxes(const TViaBoxes& boxes, const TLengthUnit& unit,
                                      const TVia& filled, TVia& out) {
  double d = 0.0;
  double hole = 0.0;
  const double filledHole = filled.diameter - 2.0 * filled.ring;
  if (auto e = ReadLengthBox(boxes.Edit1, "Edit1", unit, d, true, filled.diameter)) return e;
  if (auto e = ReadLengthBox(boxes.Edit2, "Edit2", unit, hole, false, filledHole)) return e;
  if (auto e = ViaSizeError(d, hole)) return e;
  const bool untouched = d == filled.diameter && hole == filledHole;
  out = {boxes.ComboBox1 == 0, d, untouched ? filled.ring : (d - hole) / 2.0};
  return std::nullopt;
}

std::optional<TBoxError> ViaSizeError(double diameter, double hole) {
  if (!(diameter > 0.0)) return TBoxError{"Edit1", kMsgSizeNotPositive};
  if (!(hole >= 0.0)) return TBoxError{"Edit2", kMsgSizeNotPositive};
  if (hole >= diameter) return TBoxError{"Edit2", kMsgHoleTooLarge};
  return std::nullopt;
}

bool SameVia(const TVia& a, const TVia& b) {
  return a.through == b.through && SameSize(a.diameter, b.diameter) && SameSize(a.ring, b.ring);
}

TVia PointVia(const TNet& net, const TTracePoint& p) {
  if (p.viaDiameter > 0.0) return {p.through, p.viaDiameter, p.viaRing};
  return {net.throughVias, net.viaDiameter, net.viaRing};
}

TVia ShownNetVia(const TNet& n) {
  if (const auto k = SelectedViaPoint(n))
    return PointVia(n, n.chains[static_cast<std::size_t>(n.selectedChain)].points[*k]);
  return {n.throughVias, n.viaDiameter, n.viaRing};
}

bool IsNetDefaultVia(const TNet& net, const TVia& via) {
  return SameVia({net.throughVias, net.viaDiameter, net.viaRing}, via);
}

std::optional<TBoxError> ApplyNetVia(Board& board, int net, int scope, bool makeDefault,
                                     const TViaBoxes& boxes, const TLengthUnit& unit,
                                     bool& changed) {
  changed = false;
  if (net < 0 || static_cast<std::size_t>(net) >= board.BoardNets.size()) return std::nullopt;
  TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  TVia v;
  if (auto e = ReadViaBoxes(boxes, unit, ShownNetVia(n), v)) return e;
  const int ci = n.selectedChain;
  const bool hasChain = ci >= 0 && static_cast<std::size_t>(ci) < n.chains.size();
  if (scope == 2) {
    for (TNLine& ch : n.chains)
      for (TTracePoint& p : ch.points) changed |= GivePointVia(n, p, v);
  } else if (hasChain) {
    TNLine& ch = n.chains[static_cast<std::size_t>(ci)];
    if (scope == 1) {
      for (TTracePoint& p : ch.points) changed |= GivePointVia(n, p, v);
    } else if (const auto k = SelectedViaPoint(n)) {
      changed |= GivePointVia(n, ch.points[*k], v);
    }
  }
  if (makeDefault) {
    changed |= n.throughVias != v.through || n.viaDiameter != v.diameter || n.viaRing != v.ring;
    n.throughVias = v.through;
    n.viaDiameter = v.diameter;
    n.viaRing = v.ring;
  }
  return std::nullopt;
}

std::optional<TBoxError> ApplyViaDefaults(Board& board, const TViaBoxes& boxes,
                                          std::int32_t scope, const TLengthUnit& unit,
                                          TViaDefaults& defaults, bool& boardChanged) {
  boardChanged = false;
  const TVia previous{defaults.DefaultViaThrough, defaults.DefaultViaDiameter,
                      defaults.DefaultViaRing};
  TVia v;
  if (auto e = ReadViaBoxes(boxes, unit, previous, v)) return e;
  defaults.DefaultViaDiameter = v.diameter;
  defaults.DefaultViaRing = v.ring;
  defaults.DefaultViaThrough = v.through;
  defaults.ViaApplyScope = std::clamp(scope, 0, 2);
  for (TNet& n : board.BoardNets) {
    if (!n.alive) continue;
    boardChanged |= n.viaDiameter != v.diameter || n.viaRing != v.ring;
    n.viaDiameter = v.diameter;
    n.viaRing = v.ring;
    if (defaults.ViaApplyScope == 0) continue;
    for (TNLine& ch : n.chains) {
      for (TTracePoint& p : ch.points) {
        if (defaults.ViaApplyScope == 1 &&
            !SameVia({p.through, p.viaDiameter, p.viaRing}, previous))
          continue;
        boardChanged |= SetPointVia(p, v);
      }
    }
  }
  return std::nullopt;
}

}  // namespace layout
