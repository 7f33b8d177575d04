#include "layout/board/chains.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "layout/board/components.h"
#include "layout/board/nets.h"

namespace layout {

namespace {

int LastIndex(const TNLine& chain) { return static_cast<int>(chain.points.size()) - 1; }

TTracePoint& Pt(TNLine& chain, int i) { return chain.points[static_cast<std::size_t>(i)]; }
const TTracePoint& Pt(const TNLine& chain, int i) {
  return chain.points[static_cast<std::size_t>(i)];
}

TNLine& Chain(TNet& net, int i) { return net.chains[static_cast<std::size_t>(i)]; }
const TNLine& Chain(const TNet& net, int i) { return net.chains[static_cast<std::size_t>(i)]; }

bool ValidChain(const TNet& net, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < net.chains.size();
}

// Joins to chain `chain` at point `from` or above move by delta.
void ShiftJoins(TNet& net, int chain, int from, int delta) {
  for (TNLine& z : net.chains) {
    if (z.startJoined && z.startPad == chain && z.startPoint >= from) z.startPoint += delta;
    if (z.endJoined && z.endPad == chain && z.endPoint >= from) z.endPoint += delta;
  }
}

void Record(TTraceEditState& state, int point, int chain) {
  if (state.RecentInsertions.size() <= 4)
    state.RecentInsertions.push_back({static_cast<double>(point), static_cast<double>(chain)});
}

// Inserts whole points at `at` with the bookkeeping of as many InsertTracePoint calls at
// at, at + 1, ...: joins at `at` or above move up by the count, and the insertions are recorded.
void InsertPoints(TNet& net, int chain, int at, const std::vector<TTracePoint>& points,
                  TTraceEditState& state) {
  if (points.empty()) return;
  TNLine& c = Chain(net, chain);
  c.points.insert(c.points.begin() + at, points.begin(), points.end());
  ShiftJoins(net, chain, at, static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size() && state.RecentInsertions.size() <= 4; ++i)
    Record(state, at + static_cast<int>(i), chain);
}

const TContact* EndPad(const Board& board, std::int32_t component, std::int32_t pad) {
  if (component < 0 || static_cast<std::size_t>(component) >= board.BoardComponents.size())
    return nullptr;
  const TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  if (pad < 0 || static_cast<std::size_t>(pad) >= c.pads.size()) return nullptr;
  return &c.pads[static_cast<std::size_t>(pad)];
}

// The pad's own surface flag, or its owner's when the pad follows the owner's defaults.
bool PadIsSurface(const Board& board, std::int32_t component, std::int32_t pad) {
  const TContact* p = EndPad(board, component, pad);
  if (p == nullptr) return false;
  return p->followsDefaults
             ? board.BoardComponents[static_cast<std::size_t>(component)].surface
             : p->surface;
}

// The layer a surface pad's copper lies on: its component's side, the top layer or the last.
std::int32_t SurfacePadLayer(const Board& board, std::int32_t component) {
  const bool bottom =
      component >= 0 && static_cast<std::size_t>(component) < board.BoardComponents.size() &&
      board.BoardComponents[static_cast<std::size_t>(component)].bottomSide;
  return bottom ? static_cast<std::int32_t>(board.BoardLayers.size()) - 1 : 0;
}

// The short segment at a surface pad holds the via that takes the trace off the pad's layer:
// without it the trace would meet the pad on a layer where the pad has no copper.
bool StubLeavesSurfacePad(const Board& board, std::int32_t component, std::int32_t pad,
                          std::int32_t nextLayer) {
  return PadIsSurface(board, component, pad) && nextLayer != SurfacePadLayer(board, component);
}

bool ComponentIsSurface(const Board& board, std::int32_t component) {
  return component >= 0 && static_cast<std::size_t>(component) < board.BoardComponents.size() &&
         board.BoardComponents[static_cast<std::size_t>(component)].surface;
}

// Removes the doomed chains together with every chain joined to one of them (a join to a
// removed chain would otherwise silently name its successor), and renumbers the joins of the
// rest. Joins that name no chain at all are left for the validation.
bool RemoveChains(TNet& net, std::vector<bool> doomed) {
  const int count = static_cast<int>(net.chains.size());
  auto namesDoomed = [&](bool joined, std::int32_t chain) {
    return joined && chain >= 0 && chain < count && doomed[static_cast<std::size_t>(chain)];
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < count; ++i) {
      const TNLine& z = Chain(net, i);
      if (doomed[static_cast<std::size_t>(i)]) continue;
      if (namesDoomed(z.startJoined, z.startPad) || namesDoomed(z.endJoined, z.endPad)) {
        doomed[static_cast<std::size_t>(i)] = true;
        changed = true;
      }
    }
  }
  std::vector<std::int32_t> newIndex(static_cast<std::size_t>(count), -1);
  int kept = 0;
  for (int i = 0; i < count; ++i)
    if (!doomed[static_cast<std::size_t>(i)]) newIndex[static_cast<std::size_t>(i)] = kept++;
  if (kept == count) return false;
  std::vector<TNLine> rest;
  rest.reserve(static_cast<std::size_t>(kept));
  for (int i = 0; i < count; ++i)
    if (!doomed[static_cast<std::size_t>(i)]) rest.push_back(std::move(Chain(net, i)));
  auto renumber = [&](bool joined, std::int32_t& chain) {
    if (joined && chain >= 0 && chain < count) chain = newIndex[static_cast<std::size_t>(chain)];
  };
  for (TNLine& z : rest) {
    renumber(z.startJoined, z.startPad);
    renumber(z.endJoined, z.endPad);
  }
  net.chains = std::move(rest);
  return true;
}

bool JoinNamesNothing(const TNet& net, bool joined, std::int32_t chain, std::int32_t point) {
  if (!joined) return false;
  if (!ValidChain(net, chain)) return true;
  return point < 0 || point > LastIndex(Chain(net, chain));
}

// Mode of segment i (0 .. last), -1 counting as none.
int ModeOf(const TNLine& c, int i) { return Pt(c, i).mode; }

}  // namespace

void UpdateTraceChainEnds(const Board& board, TNLine& chain) {
  if (chain.points.empty()) return;
  auto place = [&](TTracePoint& p, bool joined, std::int32_t owner, std::int32_t pad,
                   std::int32_t point) {
    if (joined) {
      if (owner < 0 || static_cast<std::size_t>(owner) >= board.BoardNets.size()) return;
      const TNet& net = board.BoardNets[static_cast<std::size_t>(owner)];
      if (JoinNamesNothing(net, true, pad, point)) return;
      const TTracePoint& q = Pt(Chain(net, pad), point);
      p.x = q.x;
      p.y = q.y;
      return;
    }
    if (owner < 0 || static_cast<std::size_t>(owner) >= board.BoardComponents.size()) return;
    const TComponent& c = board.BoardComponents[static_cast<std::size_t>(owner)];
    p.x = PadX(c, pad);
    p.y = PadY(c, pad);
  };
  place(chain.points.front(), chain.startJoined, chain.startOwner, chain.startPad,
        chain.startPoint);
  place(chain.points.back(), chain.endJoined, chain.endOwner, chain.endPad, chain.endPoint);
}

// ---------------------------------------------------------------------------------------------
// Direction modes

void AssignSegmentDirections(TNLine& chain) {
  for (int i = 1; i <= LastIndex(chain); ++i) {
    TTracePoint& p = Pt(chain, i);
    const double dx = p.x - Pt(chain, i - 1).x;
    const double dy = p.y - Pt(chain, i - 1).y;
    int mode = smUnknown;
    if (std::abs(dy) < std::abs(dx) / 2.0) mode = smHorizontal;
    if (std::abs(dx) < std::abs(dy) / 2.0) mode = smVertical;
    if (mode <= 0) mode = dx * dy > 0.0 ? smDiagonal : smAntiDiagonal;
    p.mode = mode;
  }
}

int DetectSegmentDirection(TNet& net, int chain, int segment) {
  if (!ValidChain(net, chain)) return 0;
  TNLine& c = Chain(net, chain);
  if (segment <= 0 || segment > LastIndex(c)) return 0;
  TTracePoint& p = Pt(c, segment);
  const TTracePoint& a = Pt(c, segment - 1);
  const double dx = p.x - a.x;
  const double dy = p.y - a.y;
  const double e = std::min(std::hypot(dx, dy) / 10.0, 0.7);
  int mode = 0;
  if (std::abs(dx) < e)
    mode = smVertical;
  else if (std::abs(dy) < e)
    mode = smHorizontal;
  else if (std::abs(dx - dy) < e)
    mode = smDiagonal;
  else if (std::abs(dx + dy) < e)
    mode = smAntiDiagonal;
  if (mode != 0) p.mode = mode;
  return mode;
}

void DetectNetDirections(TNet& net) {
  for (int c = 0; c < static_cast<int>(net.chains.size()); ++c)
    for (int i = 1; i <= LastIndex(Chain(net, c)); ++i) DetectSegmentDirection(net, c, i);
}

int SegmentDirectionSign(const TNet& net, int chain, int segment) {
  if (!ValidChain(net, chain)) return 0;
  const TNLine& c = Chain(net, chain);
  if (segment <= 0 || segment > LastIndex(c)) return 0;
  const TTracePoint& p = Pt(c, segment);
  const TTracePoint& a = Pt(c, segment - 1);
  switch (p.mode) {
    case smHorizontal:
    case smDiagonal:
    case smAntiDiagonal:
      return p.x > a.x ? 1 : -1;
    case smVertical:
      return p.y > a.y ? 1 : -1;
    default:
      return 0;
  }
}

namespace {

// Puts `p` on the line of mode `mode` through `fixed`.
void AlignTo(TTracePoint& p, const TTracePoint& fixed, int mode) {
  switch (mode) {
    case smHorizontal: p.y = fixed.y; break;
    case smVertical: p.x = fixed.x; break;
    case smDiagonal: p.x = fixed.x + (p.y - fixed.y); break;
    case smAntiDiagonal: p.x = fixed.x - (p.y - fixed.y); break;
    default: break;
  }
}

}  // namespace

void PropagateSegmentDirections(TNLine& chain, int moved) {
  const int last = LastIndex(chain);
  for (int i = std::max(moved + 1, 1); i <= last - 1; ++i)
    if (i == 1 || ModeOf(chain, i) == ModeOf(chain, i - 1))
      AlignTo(Pt(chain, i), Pt(chain, i - 1), ModeOf(chain, i));
  for (int i = std::min(moved - 1, last - 1); i >= 1; --i)
    if (ModeOf(chain, i) == ModeOf(chain, i + 1))
      AlignTo(Pt(chain, i), Pt(chain, i + 1), ModeOf(chain, i));
}

void RepairSegmentDirections(TNet& net) {
  auto due = [](const TTracePoint& from, const TTracePoint& to, int mode) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    switch (mode) {
      case smHorizontal: return to.y != from.y;
      case smVertical: return to.x != from.x;
      case smDiagonal: return dx != dy;
      case smAntiDiagonal: return dx != -dy;
      default: return false;
    }
  };
  for (TNLine& chain : net.chains) {
    for (int j = 1; j + 1 <= LastIndex(chain); ++j) {
      const TTracePoint& A = Pt(chain, j - 1);
      TTracePoint& P = Pt(chain, j);
      const TTracePoint& B = Pt(chain, j + 1);
      const int m1 = P.mode;
      const int m2 = B.mode;
      if (!due(A, P, m1) && !due(P, B, m2)) continue;
      switch (m1 * 10 + m2) {
        case 11: P.y = B.y; break;
        case 12: P.x = B.x; P.y = A.y; break;
        case 13: P.x = B.x - (B.y - A.y); P.y = A.y; break;
        case 14: P.x = B.x + (B.y - A.y); P.y = A.y; break;
        case 21: P.x = A.x; P.y = B.y; break;
        case 22: P.x = B.x; break;
        case 23: P.x = A.x; P.y = B.y - (B.x - A.x); break;
        case 24: P.x = A.x; P.y = B.y + (B.x - A.x); break;
        case 31: P.x = A.x + (B.y - A.y); P.y = B.y; break;
        case 32: P.y = A.y + (B.x - A.x); P.x = B.x; break;
        case 34:
          P.x = (A.x + B.x + B.y - A.y) / 2.0;
          P.y = A.y + (P.x - A.x);
          break;
        case 41: P.x = A.x - (B.y - A.y); P.y = B.y; break;
        case 42: P.y = A.y - (B.x - A.x); P.x = B.x; break;
        case 43:
          P.x = (A.x + A.y + B.x - B.y) / 2.0;
          P.y = B.y - (B.x - P.x);
          break;
        default: break;
      }
    }
  }
  // A point that another chain is joined to may have moved: the joined end goes with it. Left
  // behind, the end would part from its point by the move, and where the point is a via, each
  // would keep a via of its own, the two holes all but on top of each other.
  for (TNLine& chain : net.chains) {
    if (chain.points.empty()) continue;
    if (const TTracePoint* j = JoinedPoint(net, chain.startJoined, chain.startPad, chain.startPoint)) {
      const TDPoint at{j->x, j->y};
      chain.points.front().x = at.x;
      chain.points.front().y = at.y;
    }
    if (const TTracePoint* j = JoinedPoint(net, chain.endJoined, chain.endPad, chain.endPoint)) {
      const TDPoint at{j->x, j->y};
      chain.points.back().x = at.x;
      chain.points.back().y = at.y;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Points

void InsertTracePoint(TNet& net, int chain, int n, int mode, double x, double y,
                      TTraceEditState& state) {
  if (!ValidChain(net, chain)) return;
  TNLine& c = Chain(net, chain);
  if (n < 0 || n > static_cast<int>(c.points.size())) return;
  const bool wasEmpty = c.points.empty();
  c.points.insert(c.points.begin() + n, TTracePoint{});
  const int last = LastIndex(c);
  TTracePoint& p = Pt(c, n);
  if (n < last)
    p.layer = Pt(c, n + 1).layer;
  else if (n > 0)
    p.layer = Pt(c, n - 1).layer;
  ShiftJoins(net, chain, n, 1);
  if (wasEmpty)
    p.width = state.DefaultTraceWidth;
  else
    p.width = n < last ? Pt(c, n + 1).width : Pt(c, n - 1).width;
  if (n == last && n > 0) p = Pt(c, n - 1);
  p.mode = mode;
  p.x = x;
  p.y = y;
  Record(state, n, chain);
}

void DeleteTracePoint(TNet& net, int chain, int n) {
  if (!ValidChain(net, chain)) return;
  TNLine& c = Chain(net, chain);
  if (n < 0 || n > LastIndex(c)) return;
  c.points.erase(c.points.begin() + n);
  // A join at a deleted point 0 stays on the new point 0 rather than naming point -1.
  for (TNLine& z : net.chains) {
    if (z.startJoined && z.startPad == chain && z.startPoint >= n && z.startPoint > 0)
      --z.startPoint;
    if (z.endJoined && z.endPad == chain && z.endPoint >= n && z.endPoint > 0) --z.endPoint;
  }
}

namespace {

// Another chain of the net has an end joined to this point of chain ci.
bool IsJunction(const TNet& net, int ci, int point) {
  for (const TNLine& z : net.chains) {
    if (z.startJoined && z.startPad == ci && z.startPoint == point) return true;
    if (z.endJoined && z.endPad == ci && z.endPoint == point) return true;
  }
  return false;
}

}  // namespace

// A point that another chain is joined to stays: deleting it would hand the join to the point
// before it, and the joined chain would then run from there instead of where it lies.
void CleanNetTraces(const Board& board, TNet& net) {
  DetectNetDirections(net);
  for (int ci = 0; ci < static_cast<int>(net.chains.size()); ++ci) {
    TNLine& c = Chain(net, ci);
    for (int j = LastIndex(c); j >= 1; --j) {
      if (c.points.size() < 3) continue;
      const int last = LastIndex(c);
      const double length =
          common::Distance(common::PointOf(Pt(c, j - 1)), common::PointOf(Pt(c, j)));
      const double width = Pt(c, j).width;
      const bool padEnd = j == last && !c.endJoined;
      const bool padStart = j == 1 && !c.startJoined;
      if (padStart || padEnd) {
        if (length >= 0.4 * width) continue;
        // A surface pad keeps the segment that takes the trace off its side's layer (the last
        // layer for a part on the bottom, not only the top one).
        if (padStart) {
          if (!StubLeavesSurfacePad(board, c.startOwner, c.startPad, Pt(c, 2).layer) &&
              !IsJunction(net, ci, 1))
            DeleteTracePoint(net, ci, 1);
        } else if (!StubLeavesSurfacePad(board, c.endOwner, c.endPad, Pt(c, last - 1).layer) &&
                   !IsJunction(net, ci, last)) {
          DeleteTracePoint(net, ci, last);
        }
      } else if (length < width && !IsJunction(net, ci, j)) {
        DeleteTracePoint(net, ci, j);
      }
    }
  }
  for (int ci = 0; ci < static_cast<int>(net.chains.size()); ++ci) {
    TNLine& c = Chain(net, ci);
    for (int a = LastIndex(c); a >= 2; --a) {
      if (c.points.size() <= 2 || a > LastIndex(c)) continue;
      const TTracePoint& s2 = Pt(c, a);
      const TTracePoint& s1 = Pt(c, a - 1);
      if (s2.mode == s1.mode && s2.mode > 0 && s2.layer == s1.layer &&
          std::abs(s2.width - s1.width) < 0.01 && !IsJunction(net, ci, a - 1))
        DeleteTracePoint(net, ci, a - 1);
    }
  }
}

void SetNetWidth(TNet& net, double width, double clearance) {
  net.width = width;
  net.clearance = clearance;
  for (TNLine& c : net.chains)
    for (TTracePoint& p : c.points) p.width = net.width;
}

void MoveNetTraces(TNet& net, double dx, double dy) {
  for (TNLine& c : net.chains)
    for (TTracePoint& p : c.points) {
      p.x += dx;
      p.y += dy;
    }
}

// ---------------------------------------------------------------------------------------------
// Segments

void DragTraceSegment(const Board& board, TNet& net, double thresholdScale, double x, double y,
                      TTraceEditState& state) {
  if (net.selectedPoint == -1) return;
  const int ci = net.selectedChain;
  if (!ValidChain(net, ci)) return;
  int k = net.selectedPoint;
  {
    const TNLine& c = Chain(net, ci);
    if (k < 1 || k > LastIndex(c)) return;
  }
  auto C = [&]() -> TNLine& { return Chain(net, ci); };
  const int E = Pt(C(), k).mode;
  int F = Pt(C(), k - 1).mode;
  int h = k < LastIndex(C()) ? Pt(C(), k + 1).mode : 0;
  double t = 0.0;
  {
    const TTracePoint& P = Pt(C(), k);
    const TTracePoint& A = Pt(C(), k - 1);
    switch (E) {
      case smHorizontal: t = y - P.y; break;
      case smVertical: t = x - P.x; break;
      case smDiagonal: t = x - (y + A.x - A.y); break;
      case smAntiDiagonal: t = x + y - (A.x + A.y); break;
      default: break;
    }
  }
  if (std::abs(t) >= 1.0 / thresholdScale) {
    const int J = E == smHorizontal ? smVertical : smHorizontal;
    // A mode not yet known (a corner the free editing tool inserted) is no mode either.
    if (F <= smNone) {
      const TTracePoint p0 = Pt(C(), 0);
      InsertTracePoint(net, ci, 1, J, p0.x, p0.y, state);
      ++k;
      F = J;
    }
    if (h <= smNone) {
      const TTracePoint pl = C().points.back();
      InsertTracePoint(net, ci, LastIndex(C()) + 1, J, pl.x, pl.y, state);
      h = J;
    }
    if (E == F) {
      const TTracePoint a = Pt(C(), k - 1);
      InsertTracePoint(net, ci, k, J, a.x, a.y, state);
      ++k;
    }
    if (E == h) {
      const TTracePoint p = Pt(C(), k);
      InsertTracePoint(net, ci, k + 1, J, p.x, p.y, state);
    }
    net.selectedPoint = k;
  }
  if (F > 0 && h > 0) {
    TTracePoint& A = Pt(C(), k - 1);
    TTracePoint& P = Pt(C(), k);
    const double u = t / 2.0;
    switch (E) {
      case smHorizontal:
        A.y += t;
        P.y += t;
        if (F == smDiagonal) A.x += t;
        if (F == smAntiDiagonal) A.x -= t;
        if (h == smDiagonal) P.x += t;
        if (h == smAntiDiagonal) P.x -= t;
        break;
      case smVertical:
        A.x += t;
        P.x += t;
        if (F == smDiagonal) A.y += t;
        if (F == smAntiDiagonal) A.y -= t;
        if (h == smDiagonal) P.y += t;
        if (h == smAntiDiagonal) P.y -= t;
        break;
      case smDiagonal:
        if (F == smHorizontal) A.x += t;
        if (F == smVertical) A.y -= t;
        if (h == smHorizontal) P.x += t;
        if (h == smVertical) P.y -= t;
        if (F == smAntiDiagonal) { A.x += u; A.y -= u; }
        if (h == smAntiDiagonal) { P.x += u; P.y -= u; }
        break;
      case smAntiDiagonal:
        if (F == smHorizontal) A.x += t;
        if (F == smVertical) A.y += t;
        if (h == smHorizontal) P.x += t;
        if (h == smVertical) P.y += t;
        if (F == smDiagonal) { A.x += u; A.y += u; }
        if (h == smDiagonal) { P.x += u; P.y += u; }
        break;
      default:
        break;
    }
  }
  for (TNLine& c : net.chains) UpdateTraceChainEnds(board, c);
  RepairSegmentDirections(net);
}

void ShiftTraceSegment(const Board& board, TNet& net, bool refresh, double dx, double dy,
                       TTraceEditState& state) {
  const int ci = net.selectedChain;
  if (!ValidChain(net, ci)) return;
  int k = net.selectedPoint;
  if (k < 1 || k > LastIndex(Chain(net, ci))) return;
  if (k == 1) {
    const TTracePoint p0 = Pt(Chain(net, ci), 0);
    InsertTracePoint(net, ci, 1, smUnknown, p0.x, p0.y, state);
    k = k + 1;
    net.selectedPoint = k;
  }
  TNLine& c = Chain(net, ci);
  if (k == LastIndex(c)) {
    const TTracePoint pl = c.points.back();
    AddTracePoint(c, pl.x, pl.y, pl.width, state.CurrentLayer);
  }
  for (int i : {k - 1, k}) {
    Pt(c, i).x += dx;
    Pt(c, i).y += dy;
  }
  if (!refresh) return;
  for (TNLine& z : net.chains) UpdateTraceChainEnds(board, z);
  PropagateSegmentDirections(c, k);
  PropagateSegmentDirections(c, 0);
  PropagateSegmentDirections(c, LastIndex(c));
  RepairSegmentDirections(net);
}

namespace {

// One join to the chain whose segment is deleted.
struct CutJoin {
  int chain = -1;
  bool atStart = false;
  int point = 0;      // the point of the cut chain it names
  TTracePoint q;      // the joined chain's neighbour of the junction
  int part = 0;       // 1 first part, 2 second part, 0 neither, -1 removed
};

std::int32_t& JoinChain(TNLine& z, bool atStart) { return atStart ? z.startPad : z.endPad; }
std::int32_t& JoinPoint(TNLine& z, bool atStart) { return atStart ? z.startPoint : z.endPoint; }

// The end references of `from` at one end onto `to` at one end.
void TakeEnd(TNLine& to, bool toStart, const TNLine& from, bool fromStart) {
  const bool joined = fromStart ? from.startJoined : from.endJoined;
  const std::int32_t owner = fromStart ? from.startOwner : from.endOwner;
  const std::int32_t pad = fromStart ? from.startPad : from.endPad;
  const std::int32_t point = fromStart ? from.startPoint : from.endPoint;
  const bool dangling = fromStart ? from.startDangling : from.endDangling;
  if (toStart) {
    to.startJoined = joined;
    to.startOwner = owner;
    to.startPad = pad;
    to.startPoint = point;
    to.startDangling = dangling;
  } else {
    to.endJoined = joined;
    to.endOwner = owner;
    to.endPad = pad;
    to.endPoint = point;
    to.endDangling = dangling;
  }
}

// A point at `at`'s position carrying the segment attributes of `segment`.
TTracePoint Retrace(const TTracePoint& at, const TTracePoint& segment) {
  TTracePoint p = segment;
  p.x = at.x;
  p.y = at.y;
  return p;
}

}  // namespace

void DeleteTraceSegment(TNet& net, bool record, double x, double y, int lastLayer,
                        TTraceEditState& state) {
  const int ci = net.selectedChain;
  if (!ValidChain(net, ci)) return;
  const int k = net.selectedPoint;
  if (k < 1 || k > LastIndex(Chain(net, ci))) return;
  if (record) {
    state.ReconnectPairs.push_back(ChainStartPad(net, ci));
    state.ReconnectPairs.push_back(ChainEndPad(net, ci));
  }
  const int count = static_cast<int>(net.chains.size());

  // Chains hanging off the segment's far point make that point a junction of their own, so
  // that they follow the second part.
  {
    const TTracePoint a = Pt(Chain(net, ci), k - 1);
    const TTracePoint b = Pt(Chain(net, ci), k);
    const double segment = common::Distance(common::PointOf(a), common::PointOf(b));
    for (int z = 0; z < count; ++z) {
      if (z == ci) continue;
      TNLine& Z = Chain(net, z);
      if (Z.points.size() < 2) continue;
      if (Z.startJoined && Z.startPad == ci && Z.startPoint == k) {
        const TTracePoint& q = Pt(Z, 1);
        if (segment < common::Distance(common::PointOf(a), common::PointOf(q)) +
                          common::Distance(common::PointOf(b), common::PointOf(q)) - 0.5)
          InsertTracePoint(net, z, 1, b.mode, b.x, b.y, state);
      }
      if (Z.endJoined && Z.endPad == ci && Z.endPoint == k) {
        const TTracePoint& q = Pt(Z, LastIndex(Z) - 1);
        if (segment < common::Distance(common::PointOf(a), common::PointOf(q)) +
                          common::Distance(common::PointOf(b), common::PointOf(q)) - 0.5)
          AddTracePoint(Z, b.x, b.y, Z.points.back().width, state.CurrentLayer);
      }
    }
  }

  // Only other chains change from here on, and the chain list keeps its size until the cut
  // chain goes at the end, so this reference stays good.
  const TNLine& C = Chain(net, ci);
  const int last = LastIndex(C);

  std::vector<CutJoin> joins;
  for (int z = 0; z < count; ++z) {
    if (z == ci) continue;
    const TNLine& Z = Chain(net, z);
    if (Z.points.empty()) continue;
    for (bool atStart : {true, false}) {
      const bool joined = atStart ? Z.startJoined : Z.endJoined;
      const std::int32_t chain = atStart ? Z.startPad : Z.endPad;
      if (!joined || chain != ci) continue;
      CutJoin j;
      j.chain = z;
      j.atStart = atStart;
      j.point = atStart ? Z.startPoint : Z.endPoint;
      const int n = LastIndex(Z);
      j.q = n >= 1 ? Pt(Z, atStart ? 1 : n - 1) : Pt(Z, 0);
      if (j.point >= 0 && j.point <= last) {
        const TTracePoint& a = Pt(C, k - 1);
        const TTracePoint& b = Pt(C, k);
        const bool first =
            j.point < k || (j.point == k && common::Distance({x, y}, {a.x, a.y}) >
                                                common::Distance({j.q.x, j.q.y}, {a.x, a.y}));
        const bool second =
            j.point > k || (j.point == k && common::Distance({x, y}, {b.x, b.y}) >
                                                common::Distance({j.q.x, j.q.y}, {b.x, b.y}));
        j.part = second ? 2 : first ? 1 : 0;
      }
      joins.push_back(j);
    }
  }

  // The chain each part goes to: the first part to the join nearest the cut before it, the
  // second to the join nearest the cut after it.
  int r1 = -1;
  int r2 = -1;
  double r1Far = 0.0;
  double r2Far = 0.0;
  for (int i = 0; i < static_cast<int>(joins.size()); ++i) {
    const CutJoin& j = joins[static_cast<std::size_t>(i)];
    if (j.part == 1) {
      const double far =
          j.point >= 1 ? common::Distance(common::PointOf(j.q), common::PointOf(Pt(C, j.point - 1)))
                       : 0.0;
      if (r1 < 0 || j.point > joins[static_cast<std::size_t>(r1)].point ||
          (j.point == joins[static_cast<std::size_t>(r1)].point && j.point >= 1 && far > r1Far)) {
        r1 = i;
        r1Far = far;
      }
    } else if (j.part == 2) {
      const double far = common::Distance(common::PointOf(j.q), common::PointOf(Pt(C, j.point)));
      if (r2 < 0 || j.point < joins[static_cast<std::size_t>(r2)].point ||
          (j.point == joins[static_cast<std::size_t>(r2)].point && far > r2Far)) {
        r2 = i;
        r2Far = far;
      }
    }
  }
  const int c1 = r1 >= 0 ? joins[static_cast<std::size_t>(r1)].point : -1;
  const int e2 = r2 >= 0 ? joins[static_cast<std::size_t>(r2)].point : -1;
  // A chain hanging on the cut point between both cut distances stays where the junction point
  // survives; elsewhere it has nothing left to touch and is removed with the cut chain.
  for (CutJoin& j : joins) {
    if (j.part != 0) continue;
    if (j.point == k && c1 == k)
      j.part = 1;
    else if (j.point == k && e2 == k)
      j.part = 2;
  }
  for (TNLine& z : net.chains) z.label = -1;
  for (const CutJoin& j : joins)
    if (j.part > 0) Chain(net, j.chain).label = j.part;

  auto repoint = [&](int part, int target, int chosen, auto map) {
    for (int i = 0; i < static_cast<int>(joins.size()); ++i) {
      const CutJoin& j = joins[static_cast<std::size_t>(i)];
      if (j.part != part || i == chosen) continue;
      TNLine& z = Chain(net, j.chain);
      JoinChain(z, j.atStart) = target;
      JoinPoint(z, j.atStart) = map(j.point);
      (j.atStart ? z.startOwner : z.endOwner) = net.number;
    }
  };

  // A chosen chain whose other end hangs on the same part closes a loop with it: taking the
  // part in would join that end to the chain itself. The part then stays a chain of its own,
  // up to the junction, ending on the chosen chain's junction point.
  auto closesLoop = [&](int chosen, int part) {
    for (int i = 0; i < static_cast<int>(joins.size()); ++i)
      if (i != chosen && joins[static_cast<std::size_t>(i)].part == part &&
          joins[static_cast<std::size_t>(i)].chain == joins[static_cast<std::size_t>(chosen)].chain)
        return true;
    return false;
  };
  std::vector<TNLine> ownParts;
  auto keepPart = [&](int chosen, int part, int from, int to) {
    const CutJoin& j = joins[static_cast<std::size_t>(chosen)];
    const int index = count + static_cast<int>(ownParts.size());
    TNLine own = C;
    own.points.assign(C.points.begin() + from, C.points.begin() + to + 1);
    own.label = part;
    const TNLine& R = Chain(net, j.chain);
    const std::int32_t at = j.atStart ? 0 : LastIndex(R);
    if (part == 1) {
      own.endJoined = true;
      own.endOwner = net.number;
      own.endPad = j.chain;
      own.endPoint = at;
      own.endDangling = false;
    } else {
      own.startJoined = true;
      own.startOwner = net.number;
      own.startPad = j.chain;
      own.startPoint = at;
      own.startDangling = false;
    }
    ownParts.push_back(std::move(own));
    repoint(part, index, -1, [from](int p) { return p - from; });
  };
  const bool loop1 = r1 >= 0 && closesLoop(r1, 1);
  const bool loop2 = r2 >= 0 && closesLoop(r2, 2);
  if (loop1) keepPart(r1, 1, 0, c1);
  if (loop2) keepPart(r2, 2, e2, last);

  if (r1 >= 0 && !loop1) {
    const CutJoin& chosen = joins[static_cast<std::size_t>(r1)];
    const int r = chosen.chain;
    const int c = chosen.point;
    if (chosen.atStart) {
      // R starts at C's point c: C's points before it go in front of R.
      std::vector<TTracePoint> front;
      for (int i = 0; i < c; ++i) {
        TTracePoint p;
        CopyTracePoint(p, Pt(C, i));
        front.push_back(p);
      }
      InsertPoints(net, r, 0, front, state);
      TNLine& R = Chain(net, r);
      // The junction point now ends C's segment c, with all its attributes, so that the
      // segment keeps its layer and width.
      if (c > 0) CopyTracePoint(Pt(R, c), Retrace(Pt(R, c), Pt(C, c)));
      TakeEnd(R, true, Chain(net, ci), true);
      repoint(1, r, r1, [](int j) { return j; });
    } else {
      // R ends at C's point c: it runs on backwards to C's start.
      TNLine& R = Chain(net, r);
      const int base = LastIndex(R);
      for (int i = c - 1; i >= 0; --i) R.points.push_back(Retrace(Pt(C, i), Pt(C, i + 1)));
      TakeEnd(R, false, Chain(net, ci), true);
      repoint(1, r, r1, [base, c](int j) { return base + (c - j); });
    }
  }
  if (r2 >= 0 && !loop2) {
    const CutJoin& chosen = joins[static_cast<std::size_t>(r2)];
    const int r = chosen.chain;
    const int e = chosen.point;
    if (!chosen.atStart) {
      // R ends at C's point e: C's points from e on follow R.
      TNLine& R = Chain(net, r);
      for (int i = e; i <= last; ++i) {
        TTracePoint p;
        CopyTracePoint(p, Pt(C, i));
        R.points.push_back(p);
      }
      const int shift = LastIndex(R) - last;
      TakeEnd(R, false, Chain(net, ci), false);
      repoint(2, r, r2, [shift](int j) { return j + shift; });
    } else {
      // R starts at C's point e: it is led in backwards from C's end.
      const int junction = last - e;
      if (junction > 0) {
        // Point q of the new front lies at C's point last - q and ends the segment that
        // retraces C's segment last - q + 1; the junction ends the retrace of segment e + 1.
        std::vector<TTracePoint> front;
        front.push_back(Pt(C, last));
        for (int q = 1; q < junction; ++q)
          front.push_back(Retrace(Pt(C, last - q), Pt(C, last - q + 1)));
        InsertPoints(net, r, 0, front, state);
        TNLine& R = Chain(net, r);
        CopyTracePoint(Pt(R, junction), Retrace(Pt(R, junction), Pt(C, e + 1)));
      }
      TNLine& R = Chain(net, r);
      TakeEnd(R, true, Chain(net, ci), false);
      repoint(2, r, r2, [last](int j) { return last - j; });
    }
  }

  // The cut chain's reference is not used past here.
  for (TNLine& own : ownParts) net.chains.push_back(std::move(own));

  std::vector<bool> doomed(net.chains.size(), false);
  doomed[static_cast<std::size_t>(ci)] = true;
  RemoveChains(net, doomed);
  OrderChainJoins(net);
  DetectNetDirections(net);
  ValidateNetChains(net, lastLayer);
  DeleteSelfJoinedChains(net);
}

// ---------------------------------------------------------------------------------------------
// Chains

void DeleteTraceChain(TNet& net, int n) {
  if (!ValidChain(net, n)) return;
  for (TNLine& z : net.chains) {
    if (z.startJoined && z.startPad > n) --z.startPad;
    if (z.endJoined && z.endPad > n) --z.endPad;
  }
  net.chains.erase(net.chains.begin() + n);
}

void SwapChains(TNet& net, int a, int b) {
  if (!ValidChain(net, a) || !ValidChain(net, b) || a == b) return;
  std::swap(Chain(net, a), Chain(net, b));
  auto follow = [&](bool joined, std::int32_t& chain) {
    if (!joined) return;
    if (chain == a)
      chain = b;
    else if (chain == b)
      chain = a;
  };
  for (TNLine& z : net.chains) {
    follow(z.startJoined, z.startPad);
    follow(z.endJoined, z.endPad);
  }
}

void OrderChainJoins(TNet& net) {
  for (int pass = 0; pass < 101; ++pass) {
    bool swapped = false;
    for (int j = 0; j < static_cast<int>(net.chains.size()); ++j) {
      const TNLine& c = Chain(net, j);
      if (c.startJoined && c.startPad > j && ValidChain(net, c.startPad)) {
        SwapChains(net, j, c.startPad);
        swapped = true;
      }
      const TNLine& d = Chain(net, j);
      if (d.endJoined && d.endPad > j && ValidChain(net, d.endPad)) {
        SwapChains(net, j, d.endPad);
        swapped = true;
      }
    }
    if (!swapped) return;
  }
}

void DeleteSelfJoinedChains(TNet& net) {
  std::vector<bool> doomed(net.chains.size(), false);
  for (int i = 0; i < static_cast<int>(net.chains.size()); ++i) {
    const TNLine& c = Chain(net, i);
    doomed[static_cast<std::size_t>(i)] =
        (c.startJoined && c.startPad == i) || (c.endJoined && c.endPad == i);
  }
  RemoveChains(net, doomed);
}

void ValidateNetChains(TNet& net, int lastLayer) {
  for (TNLine& c : net.chains)
    for (TTracePoint& p : c.points) {
      if (p.layer < 0 && p.display == 0) p.layer = 0;
      if (lastLayer >= 0 && p.layer > lastLayer) p.layer = lastLayer;
    }
  // Removing a chain can make a join to it name nothing, so repeat until all stand.
  for (bool removed = true; removed;) {
    std::vector<bool> doomed(net.chains.size(), false);
    for (int i = 0; i < static_cast<int>(net.chains.size()); ++i) {
      const TNLine& c = Chain(net, i);
      // The point of an end on a pad means nothing, so only joined ends compare it.
      const bool sameEnds = c.startJoined == c.endJoined && c.startOwner == c.endOwner &&
                            c.startPad == c.endPad &&
                            (!c.startJoined || c.startPoint == c.endPoint);
      doomed[static_cast<std::size_t>(i)] =
          JoinNamesNothing(net, c.startJoined, c.startPad, c.startPoint) ||
          JoinNamesNothing(net, c.endJoined, c.endPad, c.endPoint) || sameEnds;
    }
    removed = RemoveChains(net, doomed);
  }
}

void RenumberChainJoins(TNet& net) {
  for (TNLine& c : net.chains) {
    if (c.startJoined) c.startOwner = net.number;
    if (c.endJoined) c.endOwner = net.number;
  }
}

TPadRef ChainStartPad(const TNet& net, int c) {
  // A cycle of joins ends after as many steps as there are chains.
  for (std::size_t steps = 0; ValidChain(net, c) && steps <= net.chains.size(); ++steps) {
    const TNLine& chain = Chain(net, c);
    if (!chain.startJoined) return {chain.startOwner, chain.startPad};
    c = chain.startPad;
  }
  return {};
}

TPadRef ChainEndPad(const TNet& net, int c) {
  for (std::size_t steps = 0; ValidChain(net, c) && steps <= net.chains.size(); ++steps) {
    const TNLine& chain = Chain(net, c);
    if (!chain.endJoined) return {chain.endOwner, chain.endPad};
    c = chain.endPad;
  }
  return {};
}

void CollapseWireRuns(TNLine& chain) {
  if (chain.points.empty()) return;
  std::vector<TTracePoint> out;
  out.reserve(chain.points.size());
  out.push_back(chain.points[0]);
  for (std::size_t j = 0; j + 1 < chain.points.size(); ++j) {
    const TTracePoint& next = chain.points[j + 1];
    if (chain.points[j].display != 0 && next.display != 0) {
      out.back() = next;
      out.back().mode = smNone;
    } else {
      out.push_back(next);
    }
  }
  chain.points = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Layer choices

// The segment at a surface pad keeps the pad's layer. A part with surface pads says so by its
// own flag; a pad set to surface mounting on a part of through pads is as much on one layer.
bool CanChangePointLayer(const Board& board, const TNLine& chain, int n) {
  const auto onSurface = [&](std::int32_t component, std::int32_t pad) {
    return ComponentIsSurface(board, component) || PadIsSurface(board, component, pad);
  };
  if (n == 1 && !chain.startJoined && onSurface(chain.startOwner, chain.startPad)) return false;
  if (n == LastIndex(chain) && !chain.endJoined && onSurface(chain.endOwner, chain.endPad))
    return false;
  return true;
}

namespace {

std::optional<std::string> LayerChoice(const Board& board, const TNet& net, int which) {
  if (!ValidChain(net, net.selectedChain)) return std::nullopt;
  const TNLine& chain = Chain(net, net.selectedChain);
  const int n = net.selectedPoint;
  if (n < 0 || n > LastIndex(chain)) return std::nullopt;
  if (which == 0 && !CanChangePointLayer(board, chain, n)) return std::nullopt;
  const auto& layers = board.BoardLayers;
  // Live layers are numbered 1, 2, ... in board order; 0 stands for none.
  auto number = [&](std::int32_t layer) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return 0;
    if (!layers[static_cast<std::size_t>(layer)].alive) return 0;
    int k = 0;
    for (std::int32_t i = 0; i <= layer; ++i)
      if (layers[static_cast<std::size_t>(i)].alive) ++k;
    return k;
  };
  const int b = n > 1 ? number(Pt(chain, n - 1).layer) : 0;
  const int c = number(Pt(chain, n).layer);
  const int a = n < LastIndex(chain) ? number(Pt(chain, n + 1).layer) : 0;
  int j = 0;
  int found = 0;
  for (const TLayer& layer : layers) {
    if (!layer.alive) continue;
    ++j;
    if (j == c || (b != 0 && std::abs(j - b) >= 2) || (a != 0 && std::abs(j - a) >= 2)) continue;
    if (found++ == which) return layer.name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FirstLayerChoice(const Board& board, const TNet& net) {
  return LayerChoice(board, net, 0);
}

std::optional<std::string> SecondLayerChoice(const Board& board, const TNet& net) {
  return LayerChoice(board, net, 1);
}

}  // namespace layout
