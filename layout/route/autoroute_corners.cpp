#include "layout/route/autoroute_corners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "common/geom/gaps.h"
#include "layout/board/nets.h"
#include "layout/route/drc.h"
#include "layout/route/net_routing.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

double Pitch(const TNet& net, const TCornerPassSettings& s) {
  return net.width < 0.0 ? s.tracesize + s.spacesize : net.width + net.clearance;
}

// +1, -1 or 0 by the sign of a coordinate difference.
double Sign(double d) { return d / std::abs(d + 1e-6); }

// Whether the corner at point k - 1 of the chain may be cut, and cuts it.
void CutCorner(TNet& net, int netIndex, int chainIndex, int k, double pitch,
               const TTraceMatrix& fine, TTraceEditState& edit) {
  TNLine& chain = net.chains[static_cast<std::size_t>(chainIndex)];
  const int last = static_cast<int>(chain.points.size()) - 1;
  if (k < 2 || k > last) return;
  const TTracePoint& a = chain.points[static_cast<std::size_t>(k - 2)];
  const TTracePoint& b = chain.points[static_cast<std::size_t>(k - 1)];
  const TTracePoint& c = chain.points[static_cast<std::size_t>(k)];
  if (c.layer != b.layer || b.layer < 0) return;
  if ((chain.startJoined && k == 2) || (chain.endJoined && k == last)) return;
  // A layer the grid does not route shows no room: such corners stay as they are.
  const int layer = MatrixLayerOf(fine, b.layer);
  if (layer < 0) return;
  if (!IsCornerCellFree(fine.layers[static_cast<std::size_t>(layer)], netIndex,
                        common::PointOf(a), common::PointOf(b), common::PointOf(c)))
    return;
  const double l1 = common::DistanceNonZero({b.x, b.y}, {c.x, c.y});
  const double l0 = common::DistanceNonZero({a.x, a.y}, {b.x, b.y});
  double cut = pitch;
  if (l1 > 0.8 * pitch && l1 < 1.2 * pitch) cut = l1;
  cut = std::min({cut, l1, l0});
  const double ux = a.x - b.x, uy = a.y - b.y;
  const double vx = c.x - b.x, vy = c.y - b.y;
  const double cosine = common::VectorCosine({ux, uy}, {vx, vy});
  if (cosine <= -0.001) return;  // an obtuse corner stays
  const double bx = b.x, by = b.y;
  const double nx = bx + cut * Sign(c.x - bx);
  const double ny = by + cut * Sign(c.y - by);
  const double mx = bx + cut * Sign(a.x - bx);
  const double my = by + cut * Sign(a.y - by);
  InsertTracePoint(net, chainIndex, k, smUnknown, nx, ny, edit);
  TTracePoint& corner = net.chains[static_cast<std::size_t>(chainIndex)].points[static_cast<std::size_t>(k - 1)];
  corner.x = mx;
  corner.y = my;
}

// Chain ends that came apart from the chain point they are joined to get a point there again.
void RejoinEnds(TNet& net, double pitch, TTraceEditState& edit) {
  for (std::size_t i = 0; i < net.chains.size(); ++i) {
    TNLine& chain = net.chains[i];
    if (chain.points.empty()) continue;
    if (const TTracePoint* j = JoinedPoint(net, chain.startJoined, chain.startPad, chain.startPoint)) {
      const TTracePoint joined = *j;
      const TTracePoint& first = chain.points.front();
      if (common::DistanceNonZero({first.x, first.y}, {joined.x, joined.y}) > pitch) {
        InsertTracePoint(net, static_cast<int>(i), 0, smNone, joined.x, joined.y, edit);
        TNLine& grown = net.chains[i];
        if (grown.points.size() >= 2) {
          grown.points[1].layer = joined.layer;
          grown.points[1].mode = joined.mode;
        }
      }
    }
    TNLine& again = net.chains[i];
    if (const TTracePoint* j = JoinedPoint(net, again.endJoined, again.endPad, again.endPoint)) {
      const TTracePoint joined = *j;
      const TTracePoint& lastPoint = again.points.back();
      if (common::DistanceNonZero({lastPoint.x, lastPoint.y}, {joined.x, joined.y}) > pitch) {
        AddTracePoint(again, joined.x, joined.y, joined.width, joined.layer);
        again.points.back().mode = joined.mode;
      }
    }
  }
}

double NetTraceLength(const TNet& net) {
  double length = 0.0;
  for (const TNLine& chain : net.chains)
    for (std::size_t k = 1; k < chain.points.size(); ++k)
      length += std::hypot(chain.points[k].x - chain.points[k - 1].x,
                           chain.points[k].y - chain.points[k - 1].y);
  return length;
}

template <typename Walk, typename Finish>
void CutCorners(Board& board, const TCornerPassSettings& s, TTraceEditState& edit, Walk walk,
                Finish finish) {
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    TNet& net = board.BoardNets[n];
    if (net.chains.empty()) continue;
    const double pitch = Pitch(net, s);
    const std::vector<TNLine> before = net.chains;
    const double lengthBefore = NetTraceLength(net);
    for (std::size_t c = 0; c < net.chains.size(); ++c) walk(net, static_cast<int>(n), static_cast<int>(c), pitch);
    CleanNetTraces(board, net);
    RejoinEnds(net, pitch, edit);
    finish(net);
    ReseatFirstSegment(board, net, s.viewScale, edit);
    // Cutting corners only ever shortens a trace. Where the direction repair met two segment
    // modes whose lines cross far off (a tight U whose legs were both cut), it stretched a leg
    // out to that crossing, over whatever lies there; the net then keeps its uncut traces.
    if (NetTraceLength(net) > lengthBefore + pitch) net.chains = before;
  }
}

// A net and one object of another it comes near (owner kind, owner index, sub index: a
// trace or via chain, a pad of a component, ...), with the smallest gap between them.
using TNearPair = std::array<std::int32_t, 4>;
using TNearGaps = std::map<TNearPair, double>;

// Whether ShapeGap(a, b) is surely more than kDrcResolution past `limit`: their boxes lie
// so far apart that no measure of theirs comes near it. Each measure is a distance between a
// point of each (the heights by Heron's formula over a base of at least 0.0001, shortened by at
// most a hundredth), 0 for segments that cross or pass within 0.1 of each other, or negative
// for shapes that overlap; the widths come off as ShapeGap takes them.
bool FarBeyond(const TShapeObject& a, const TShapeObject& b, double limit) {
  const auto box = [](const TShapeObject& s) {
    if (s.Kind == sgCircle) {
      const common::TCircle c = ShapeCircle(s);
      return common::BoxOfCircle(c);
    }
    return common::BoxOf({s.X1, s.Y1}, {s.X2, s.Y2});
  };
  const common::TBox p = box(a), q = box(b);
  const double apart =
      std::max({q.lo.x - p.hi.x, p.lo.x - q.hi.x, q.lo.y - p.hi.y, p.lo.y - q.hi.y});
  const auto halfWidth = [](const TShapeObject& s) {
    return s.Kind == sgSegment ? s.Width / 2 : 0.0;
  };
  return apart > 1.0 && 0.98 * apart - halfWidth(a) - halfWidth(b) > limit + 2 * kDrcResolution;
}

// Measured as the rule check measures; only the pairs closer than their clearance when
// tooClose is set, and only those with copper of a net flagged in `changed` (a net past its end
// counts as changed): between two nets that kept their traces nothing can have come closer.
// Pairs farther apart than their clearance by more than the resolution are left out: such a
// gap, before or now, never decides whether a net is put back.
TNearGaps NearGaps(const Board& board, const TCorrectionSettings& clearances, bool tooClose,
                   const std::vector<std::uint8_t>& changed) {
  const auto changedNet = [&](std::int32_t n) {
    return n < 0 || static_cast<std::size_t>(n) >= changed.size() ||
           changed[static_cast<std::size_t>(n)] != 0;
  };
  const auto copper = [](const TShapeObject& s) {
    return s.OwnerKind == soTrace || s.OwnerKind == soVia;
  };
  const auto changedCopper = [&](const TShapeObject& s) {
    return copper(s) && (changedNet(s.Net) || changedNet(s.OwnerIndex));
  };
  // Neighbours are mutual, so the lists of the changed copper find every pair.
  TShapeModel model;
  BuildShapeNeighbourhood(model, board, clearances.pboard, changedCopper);
  TNearGaps gaps;
  const auto measure = [&](const TShapeObject& a, const TShapeObject& b) {
    if (b.Net >= 0 && b.Net == a.Net) return;
    const double limit = RequiredClearance(board, clearances, a.Net, b);
    if (FarBeyond(a, b, limit)) return;
    const double gap = ShapeGap(a, b, 0.0).d;
    if (tooClose && !Violates(gap, limit)) return;
    const TNearPair key{a.Net, static_cast<std::int32_t>(b.OwnerKind), b.OwnerIndex, b.SubIndex};
    const auto [at, fresh] = gaps.emplace(key, gap);
    if (!fresh) at->second = std::min(at->second, gap);
  };
  for (const TShapeObject& a : model.ShapeObjects) {
    if (!changedCopper(a)) continue;
    for (const std::int32_t bi : a.Neighbours) {
      const TShapeObject& b = model.ShapeObjects[static_cast<std::size_t>(bi)];
      measure(a, b);
      // Copper that kept its place counts against a changed trace or via alone.
      if (copper(b) && !changedCopper(b) && changedNet(a.OwnerIndex)) measure(b, a);
    }
  }
  return gaps;
}

// The direction square to a run of the given direction; smNone when it has none.
std::int32_t SquareTo(std::int32_t mode) {
  switch (mode) {
    case smHorizontal: return smVertical;
    case smVertical: return smHorizontal;
    case smDiagonal: return smAntiDiagonal;
    case smAntiDiagonal: return smDiagonal;
    default: return smNone;
  }
}

// The chain's end q (on a pad), the corner c next to it and the point r after that, with the
// direction modes of the leg q-c and of the run c-r. Returns true when the chain changed.
bool StraightenLeg(std::vector<TTracePoint>& points, bool atStart) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  const std::size_t qi = atStart ? 0 : n - 1, ci = atStart ? 1 : n - 2, ri = atStart ? 2 : n - 3;
  const TTracePoint& q = points[qi];
  TTracePoint& c = points[ci];
  const TTracePoint& r = points[ri];
  // Leg and run on one layer (a segment carries the layer of its later point): no via at the
  // corner.
  if (atStart ? c.layer != r.layer : q.layer != c.layer) return false;
  // The run's mode is carried by the later point of the segment.
  const std::int32_t runMode = atStart ? r.mode : c.mode;
  const std::int32_t legMode = SquareTo(runMode);
  if (legMode == smNone) return false;
  const double rx = r.x - c.x, ry = r.y - c.y;
  const double run2 = rx * rx + ry * ry;
  if (run2 < 1e-12) return false;
  const double t = ((q.x - c.x) * rx + (q.y - c.y) * ry) / run2;
  // Only a leg that turns back on the run: the pad's centre lies ahead of the corner, short of
  // the run's far end.
  if (!(t > 1e-9 && t < 1.0)) return false;
  const double fx = c.x + t * rx, fy = c.y + t * ry;
  if (std::hypot(fx - q.x, fy - q.y) < 1e-6) {
    // The run reaches the pad's centre itself; at the chain's end its last point now carries it.
    if (!atStart) points[qi].mode = runMode;
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(ci));
    return true;
  }
  c.x = fx;
  c.y = fy;
  // The leg's mode is carried by its later point.
  if (atStart) c.mode = legMode;
  else points[qi].mode = legMode;
  return true;
}

}  // namespace

void StraightenPadLegs(Board& board) {
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (TNLine& chain : net.chains) {
      if (chain.kept) continue;
      // Each end at most once: the corner moved or gone, the leg is square to the run.
      if (!chain.startJoined) StraightenLeg(chain.points, true);
      if (!chain.endJoined) StraightenLeg(chain.points, false);
    }
  }
}

void KeepClearances(Board& board, std::vector<std::vector<TNLine>> before,
                    const TCorrectionSettings& clearances) {
  const std::size_t nets = std::min(before.size(), board.BoardNets.size());
  std::vector<std::uint8_t> changed(board.BoardNets.size(), 1);
  for (std::size_t n = 0; n < nets; ++n) changed[n] = board.BoardNets[n].chains != before[n];
  if (std::find(changed.begin(), changed.end(), std::uint8_t{1}) == changed.end()) return;
  for (std::size_t n = 0; n < nets; ++n) std::swap(before[n], board.BoardNets[n].chains);
  const TNearGaps was = NearGaps(board, clearances, false, changed);
  for (std::size_t n = 0; n < nets; ++n) std::swap(before[n], board.BoardNets[n].chains);
  std::vector<std::uint8_t> putBack(nets, 0);
  for (;;) {
    bool again = false;
    const auto restore = [&](std::int32_t n) {
      if (n < 0 || static_cast<std::size_t>(n) >= nets || putBack[static_cast<std::size_t>(n)] != 0)
        return;
      putBack[static_cast<std::size_t>(n)] = 1;
      board.BoardNets[static_cast<std::size_t>(n)].chains = before[static_cast<std::size_t>(n)];
      again = true;
    };
    for (const auto& [key, gap] : NearGaps(board, clearances, true, changed)) {
      const auto old = was.find(key);
      if (old != was.end() && !(gap < old->second - kDrcResolution / 2)) continue;
      restore(key[0]);
      if (key[1] == soTrace || key[1] == soVia) restore(key[2]);
    }
    if (!again) break;
  }
}

void CutCornersBackward(Board& board, const TTraceMatrix& fine, const TCornerPassSettings& s,
                        TTraceEditState& edit) {
  CutCorners(
      board, s, edit,
      [&](TNet& net, int n, int c, double pitch) {
        const int last = static_cast<int>(net.chains[static_cast<std::size_t>(c)].points.size()) - 1;
        for (int k = last; k >= 2; --k) CutCorner(net, n, c, k, pitch, fine, edit);
      },
      [&](TNet& net) {
        CleanNetTraces(board, net);
        RepairSegmentDirections(net);
        CleanNetTraces(board, net);
      });
}

void CutCornersForward(Board& board, const TTraceMatrix& fine, const TCornerPassSettings& s,
                       TTraceEditState& edit) {
  CutCorners(
      board, s, edit,
      [&](TNet& net, int n, int c, double pitch) {
        // Up to the last point the chain had when the walk began: the cuts add points behind.
        const int last = static_cast<int>(net.chains[static_cast<std::size_t>(c)].points.size()) - 1;
        for (int k = 2; k <= last; ++k) CutCorner(net, n, c, k, pitch, fine, edit);
      },
      [&](TNet& net) {
        for (TNLine& chain : net.chains) {
          UpdateTraceChainEnds(board, chain);
          const int last = static_cast<int>(chain.points.size()) - 1;
          if (last < 0) continue;
          PropagateSegmentDirections(chain, std::clamp(static_cast<int>(net.selectedPoint), 0, last));
          PropagateSegmentDirections(chain, 0);
          PropagateSegmentDirections(chain, last);
        }
        RepairSegmentDirections(net);
        CleanNetTraces(board, net);
      });
}

}  // namespace layout
