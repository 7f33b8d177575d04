#include "layout/route/autoroute_corners.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/geom/gaps.h"
#include "layout/board/nets.h"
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
  // A layer the grid does not have shows no room: such corners stay as they are.
  if (static_cast<std::size_t>(b.layer) >= fine.layers.size()) return;
  if (!IsCornerCellFree(fine.layers[static_cast<std::size_t>(b.layer)], netIndex,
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

}  // namespace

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
