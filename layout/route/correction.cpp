#include "layout/route/correction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/geom/gaps.h"

namespace layout {

namespace {

// The least push that moves a shape, along either axis. A tenth of a unit left traces up to
// that much (0.14 diagonally) inside their clearance for good; this only keeps the drags from
// chasing rounding noise.
constexpr double kLeastMove = 0.01;
// How far past its clearance a push takes a shape: still more than the least move diagonally.
constexpr double kOvershoot = 1.5 * kLeastMove;
// Only for a shape that is really inside its clearance: half the board file's resolution, so a
// trace drawn at its clearance does not start moving for the rounding of the arithmetic.
constexpr double kOvershootFrom = 0.0005;

using common::DistanceNonZero;
using common::TBox;
using common::TCircle;
using common::TSegment;

double Height(TDPoint l1, TDPoint l2, TDPoint p) { return TriangleHeight(l1, l2, p); }

// VectorCosine(u, v) >= 0. The cosine's denominator is positive and, for coordinates below
// 1e100, too small to take a dot product under -1e-100 to zero: there the dot product's sign
// answers, without the two lengths.
bool CosineNotNegative(TDPoint u, TDPoint v) {
  if (std::max({std::abs(u.x), std::abs(u.y), std::abs(v.x), std::abs(v.y)}) < 1e100) {
    const double dot = common::Dot(u, v);
    if (dot >= 0.0) return true;
    if (dot < -1e-100) return false;
  }
  return VectorCosine(u, v) >= 0;
}

// P lies beside the segment L1L2 when both cosines reach the bound.
bool Beside(TDPoint p, TDPoint l1, TDPoint l2) {
  return CosineNotNegative(l2 - l1, p - l1) && CosineNotNegative(l1 - l2, p - l2);
}

// The normal of A-B turned so that it points from P towards the line A-B.
TDPoint NormalTowardLine(TDPoint a, TDPoint b, TDPoint p) {
  const TDPoint n{b.y - a.y, a.x - b.x};
  return Height(a, b, p - n) < Height(a, b, p + n) ? -n : n;
}

void Normalise(TClearanceResult& r) {
  const double len = std::sqrt(r.DirX * r.DirX + r.DirY * r.DirY + 0.000001);
  r.DirX /= len;
  r.DirY /= len;
}

void SetDir(TClearanceResult& r, TDPoint d) {
  r.DirX = d.x;
  r.DirY = d.y;
}

// The measures above follow the ends, and where two shapes come closer than those say (a
// crossing at a shallow angle, an end beside the middle of the other, a shape inside a box) the
// pair would be judged clear. There the exact gap stands, and the way apart is `away` (from
// the neighbour's nearest point to the moving shape's), or, for shapes that meet, the
// direction found above or `fallback` when none was.
// Pairs farther apart than the neighbour lists reach (three grid cells of 4 units) keep the
// measures' own far values. The ways are worked out only when the exact gap is taken.
template <class Away, class Fallback>
void NoFartherThan(TClearanceResult& r, double exact, Away away, Fallback fallback) {
  if (!(exact < r.Gap) || exact > 3 * kCrossCellSize) return;
  r.Gap = exact;
  const TDPoint apart = exact > 0.0 ? away() : TDPoint{0, 0};
  if (common::Length(apart) > 0.0) SetDir(r, apart);
  else if (r.DirX == 0.0 && r.DirY == 0.0) SetDir(r, fallback());
}

constexpr TDPoint NoWay() { return {0, 0}; }

// The nearest points of two segments that do not meet: one of them is an end.
std::pair<TDPoint, TDPoint> NearestPoints(const TSegment& s, const TSegment& n) {
  std::pair<TDPoint, TDPoint> best{s.a, common::NearestOnSegment(n, s.a)};
  double d = common::Distance(best.first, best.second);
  const auto take = [&](TDPoint p, TDPoint q) {
    const double k = common::Distance(p, q);
    if (k < d) d = k, best = {p, q};
  };
  take(s.b, common::NearestOnSegment(n, s.b));
  take(common::NearestOnSegment(s, n.a), n.a);
  take(common::NearestOnSegment(s, n.b), n.b);
  return best;
}

}  // namespace

TClearanceResult SegmentSegmentGap(const common::TSegment& s, const common::TSegment& n) {
  const TDPoint A = s.a, B = s.b, C = n.a, D = n.b;
  const bool cBeside = Beside(C, A, B), dBeside = Beside(D, A, B);
  const bool aBeside = Beside(A, C, D), bBeside = Beside(B, C, D);
  const bool parallel = std::abs(VectorCosine(B - A, D - C)) > 0.99;
  TClearanceResult r;
  if (parallel) {
    if (cBeside || dBeside || aBeside || bBeside) {
      r.Gap = Height(A, B, C);
      SetDir(r, NormalTowardLine(A, B, C));
    }
  } else {
    for (const auto& [end, beside] : {std::pair{C, cBeside}, {D, dBeside}}) {
      if (!beside) continue;
      const double h = Height(A, B, end);
      if (h < r.Gap) {
        r.Gap = h;
        SetDir(r, NormalTowardLine(A, B, end));
      }
    }
  }
  if (!cBeside && !dBeside) {
    // End to end; a distance across found above is kept when it is the smaller, so a short
    // segment alongside a long one is still pushed by their distance across.
    double best = kFarDistance;
    TDPoint dir{0, 0};
    for (const auto& [moving, other] : {std::pair{A, C}, {A, D}, {B, C}, {B, D}}) {
      const double d = DistanceNonZero(moving, other);
      if (d < best) {
        best = d;
        dir = moving - other;
      }
    }
    if (best < r.Gap) {
      r.Gap = best;
      SetDir(r, dir);
    }
  }
  NoFartherThan(
      r, common::Gap(s, n),
      [&] {
        const auto [mine, theirs] = NearestPoints(s, n);
        return mine - theirs;
      },
      [&] { return NormalTowardLine(A, B, common::Midpoint(C, D)); });
  Normalise(r);
  return r;
}

TClearanceResult SegmentCircleGap(const common::TSegment& s, const common::TCircle& n) {
  const TDPoint A = s.a, B = s.b, P = n.c;
  TClearanceResult r;
  const double ca = VectorCosine(B - A, P - A), cb = VectorCosine(A - B, P - B);
  if (ca > -0.625 && cb > -0.625) {
    // Pushed across the segment also when the circle lies a little beyond an end (a via at it);
    // but by how near it really is: measured from the segment's line it would look alongside
    // and, facing a real violation on the other side, hold the segment where it is.
    r.Gap = ca >= 0.0 && cb >= 0.0 ? Height(A, B, P) - n.r : common::Gap(s, n);
    SetDir(r, NormalTowardLine(A, B, P));
  } else {
    r.Gap = kFarDistance - n.r;
  }
  NoFartherThan(
      r, common::Gap(s, n), [&] { return common::NearestOnSegment(s, P) - P; },
      [&] { return NormalTowardLine(A, B, P); });
  Normalise(r);
  return r;
}

TClearanceResult SegmentBoxGap(const common::TSegment& s, const common::TBox& n) {
  const TDPoint A = s.a, B = s.b, M = common::Centre(n);
  TClearanceResult r;
  for (const TSegment& e : common::Sides(n)) r.Gap = std::min(r.Gap, SegmentSegmentGap(s, e).Gap);
  if (Beside(M, A, B)) {
    SetDir(r, NormalTowardLine(A, B, M));
  } else {
    const double da = DistanceNonZero(M, A), db = DistanceNonZero(M, B);
    const TDPoint nearer = db < da ? B : A;
    if (std::min(da, db) < kFarDistance) SetDir(r, nearer - M);
  }
  // A segment inside the box meets no side.
  NoFartherThan(r, common::Gap(n, s), NoWay, [&] { return NormalTowardLine(A, B, M); });
  Normalise(r);
  return r;
}

TClearanceResult CircleSegmentGap(const common::TCircle& s, const common::TSegment& n) {
  const TDPoint P = s.c, C = n.a, D = n.b;
  TClearanceResult r;
  if (Beside(P, C, D)) {
    r.Gap = Height(C, D, P) - s.r;
    const TDPoint k{D.y - C.y, C.x - D.x};
    const bool reverse = Height(C, D, P - k) > Height(C, D, P + k);
    SetDir(r, reverse ? -k : k);
  } else {
    double best = kFarDistance;
    for (const TDPoint end : {C, D}) {
      const double d = DistanceNonZero(P, end);
      if (d < best) {
        best = d;
        SetDir(r, P - end);
      }
    }
    r.Gap = best - s.r;
  }
  Normalise(r);
  return r;
}

TClearanceResult CircleCircleGap(const common::TCircle& s, const common::TCircle& n) {
  TClearanceResult r;
  r.Gap = DistanceNonZero(s.c, n.c) - s.r - n.r;
  SetDir(r, s.c - n.c);
  Normalise(r);
  return r;
}

TClearanceResult CircleBoxGap(const common::TCircle& s, const common::TBox& n) {
  TClearanceResult r;
  for (const TSegment& e : common::Sides(n)) r.Gap = std::min(r.Gap, CircleSegmentGap(s, e).Gap);
  SetDir(r, s.c - common::Centre(n));
  // A centre inside the box is as deep as the centre plus the radius.
  NoFartherThan(r, common::Gap(n, s), NoWay, [] { return TDPoint{1, 0}; });
  Normalise(r);
  return r;
}

namespace {

double NetClearance(const Board& board, const TCorrectionSettings& settings, std::int32_t net);

}  // namespace

double RequiredClearance(const Board& board, const TCorrectionSettings& settings, std::int32_t net,
                         const TShapeObject& n) {
  const double own = NetClearance(board, settings, net);
  switch (n.OwnerKind) {
    case soTrace: return std::max(own, NetClearance(board, settings, n.Net));
    case soShape: return own;
    case soVia: return std::min(own, NetClearance(board, settings, n.Net));
    case soPad: return std::max(own, settings.pcont);
    default: return 0.0;  // the outline's width keeps the distance; holes ask none
  }
}

namespace {

double NetClearance(const Board& board, const TCorrectionSettings& settings, std::int32_t net) {
  if (net < 0 || static_cast<std::size_t>(net) >= board.BoardNets.size())
    return settings.DefaultClearance;
  const double c = board.BoardNets[static_cast<std::size_t>(net)].clearance;
  return c < 0.0 ? settings.DefaultClearance : c;
}

// The result of a moving shape (a segment or a via) against one neighbour.
TClearanceResult PairResult(const Board& board, const TCorrectionSettings& settings,
                            const TShapeObject& s, const TShapeObject& n) {
  TClearanceResult r;
  if (s.Kind == sgSegment) {
    switch (n.Kind) {
      case sgSegment:
        r = SegmentSegmentGap(ShapeSegment(s), ShapeSegment(n));
        r.Gap -= (s.Width + n.Width) / 2;
        break;
      case sgCircle:
        r = SegmentCircleGap(ShapeSegment(s), ShapeCircle(n));
        r.Gap -= s.Width / 2;
        break;
      default:
        r = SegmentBoxGap(ShapeSegment(s), ShapeBox(n));
        r.Gap -= s.Width / 2;
        break;
    }
  } else {
    switch (n.Kind) {
      case sgSegment:
        r = CircleSegmentGap(ShapeCircle(s), ShapeSegment(n));
        r.Gap -= n.Width / 2;
        break;
      case sgCircle:
        r = CircleCircleGap(ShapeCircle(s), ShapeCircle(n));
        break;
      default:
        r = CircleBoxGap(ShapeCircle(s), ShapeBox(n));
        break;
    }
  }
  r.Required = RequiredClearance(board, settings, s.Net, n);
  r.PushX = (r.Required - r.Gap) * r.DirX;
  r.PushY = (r.Required - r.Gap) * r.DirY;
  return r;
}

void AppendResults(const TShapeModel& model, const Board& board,
                   const TCorrectionSettings& settings, const TShapeObject& moving,
                   std::vector<TClearanceResult>& out) {
  for (std::int32_t n : moving.Neighbours)
    out.push_back(PairResult(board, settings, moving, model.ShapeObjects[static_cast<std::size_t>(n)]));
}

}  // namespace

void ComputeShapePushes(TShapeModel& model, const Board& board,
                        const TCorrectionSettings& settings, std::int32_t s) {
  TShapeObject& shape = model.ShapeObjects[static_cast<std::size_t>(s)];
  shape.Pushes.clear();
  std::vector<TClearanceResult> results;
  AppendResults(model, board, settings, shape, results);
  if (shape.OwnerKind == soTrace)
    for (std::int32_t via : {shape.StartVia, shape.EndVia})
      if (via >= 0 && via < model.ShapeCount())
        AppendResults(model, board, settings, model.ShapeObjects[static_cast<std::size_t>(via)],
                      results);
  shape.Pushes = std::move(results);
}

namespace {

// The part of the push (px, py) a shape can go before a neighbour that keeps its clearance
// now comes closer than that (the gap taken to shrink by the push along its direction).
double ShortOfOthers(const std::vector<TClearanceResult>& results, double px, double py) {
  double part = 1.0;
  for (const TClearanceResult& r : results) {
    const double slack = r.Gap - r.Required, towards = -(px * r.DirX + py * r.DirY);
    if (r.Gap >= kFarDistance || slack < 0.0 || towards <= 0.0) continue;
    part = std::min(part, slack / towards);
  }
  return part;
}

}  // namespace

std::pair<double, double> CombinePushes(const std::vector<TClearanceResult>& results,
                                        double kstep) {
  const auto slack = [](const TClearanceResult& r) { return r.Gap - r.Required; };
  std::vector<TClearanceResult> reps;
  // Each direction's length worked out once.
  std::vector<double> repLengths;
  for (const TClearanceResult& r : results) {
    // A pair that does not face each other has no direction to push along; it would otherwise
    // take part in the averaging below and halve a real push.
    if (r.DirX == 0.0 && r.DirY == 0.0) continue;
    const TDPoint dir{r.DirX, r.DirY};
    const double length = common::Length(dir);
    bool matched = false;
    for (std::size_t k = 0; k < reps.size(); ++k) {
      TClearanceResult& rep = reps[k];
      if (VectorCosine(dir, length, {rep.DirX, rep.DirY}, repLengths[k]) > 0.9) {
        matched = true;
        if (slack(r) < slack(rep)) {
          rep = r;
          repLengths[k] = length;
        }
      }
    }
    if (!matched) {
      reps.push_back(r);
      repLengths.push_back(length);
    }
  }
  for (std::size_t i = 0; i < reps.size(); ++i) {
    std::size_t m = i;
    for (std::size_t j = i + 1; j < reps.size(); ++j)
      if (slack(reps[j]) < slack(reps[m])) m = j;
    if (slack(reps[m]) < slack(reps[i])) std::swap(reps[i], reps[m]);
  }
  if (reps.empty() || !(slack(reps[0]) < 0.0)) return {0.0, 0.0};
  double px = reps[0].PushX, py = reps[0].PushY;
  bool squeezed = false;
  for (std::size_t i = 1; i < reps.size(); ++i) {
    const TClearanceResult& r = reps[i];
    if (VectorCosine({r.PushX - px, r.PushY - py}, {r.DirX, r.DirY}) > -0.001) {
      px = (px + r.PushX) / 2;
      py = (py + r.PushY) / 2;
      squeezed = true;
      break;
    }
  }
  // One violation alone is pushed a little past its clearance, so that the rounding of the
  // drags and the least move do not leave it just inside; between two the mean stays.
  if (!squeezed && slack(reps[0]) < -kOvershootFrom) {
    const double need = common::Length({px, py});
    if (need > 0.0) {
      px *= (need + kOvershoot) / need;
      py *= (need + kOvershoot) / need;
    }
  }
  const double len = common::Length({px, py});
  if (len > kstep && len > 0.0) {
    px *= kstep / len;
    py *= kstep / len;
  }
  return {px, py};
}

namespace {

struct Run {
  Board& board;
  TShapeModel& model;
  TTraceEditState& state;
  double kstep;

  TNet* Net(const TShapeObject& s) {
    if (s.OwnerIndex < 0 || static_cast<std::size_t>(s.OwnerIndex) >= board.BoardNets.size())
      return nullptr;
    return &board.BoardNets[static_cast<std::size_t>(s.OwnerIndex)];
  }

  static TNLine* Chain(TNet& net, std::int32_t c) {
    if (c < 0 || static_cast<std::size_t>(c) >= net.chains.size()) return nullptr;
    return &net.chains[static_cast<std::size_t>(c)];
  }

  void Drag(TNet& net, double x, double y) {
    // Exact placement: moves below a pixel still count.
    DragTraceSegment(board, net, 1000.0, x, y, state);
  }

  void MoveSegment(const TShapeObject& s, TNet& net, double px, double py) {
    const std::int32_t c = s.SubIndex, p = s.PointIndex;
    TNLine* chain = Chain(net, c);
    if (chain == nullptr || p < 1 || static_cast<std::size_t>(p) >= chain->points.size()) return;
    net.selectedChain = c;
    net.selectedPoint = p;
    state.RecentInsertions.clear();
    const TTracePoint at = chain->points[static_cast<std::size_t>(p)];
    Drag(net, at.x + px, at.y + py);
    // A short jog at a layer change goes along with the moved segment.
    chain = Chain(net, c);
    if (chain != nullptr && chain->points.size() > static_cast<std::size_t>(p) + 2) {
      const auto& P = chain->points;
      const auto i = static_cast<std::size_t>(p);
      if (P[i].mode == P[i + 2].mode && P[i].layer != P[i + 2].layer &&
          DistanceNonZero({P[i].x, P[i].y}, {P[i + 1].x, P[i + 1].y}) <= 1.5 * kstep) {
        net.selectedPoint = p + 2;
        const TTracePoint far = P[i + 2];
        Drag(net, far.x + px, far.y + py);
      }
    }
    RefreshNetShapes(model, board, s.OwnerIndex, state.RecentInsertions);
  }

  void MoveVia(const TShapeObject& s, TNet& net, double px, double py) {
    const std::int32_t c = s.SubIndex, p = s.PointIndex;
    TNLine* chain = Chain(net, c);
    if (chain == nullptr || p < 0 || static_cast<std::size_t>(p) >= chain->points.size()) return;
    auto& P = chain->points;
    const auto i = static_cast<std::size_t>(p);
    const std::int32_t last = static_cast<std::int32_t>(P.size()) - 1;
    const bool inner = p > 0 && p < last;
    if (inner && P[i].mode == P[i + 1].mode &&
        std::abs(VectorCosine({P[i].x - P[i - 1].x, P[i].y - P[i - 1].y}, {px, py})) >=
            1 / std::sqrt(2.0) + 0.01) {
      // Pushed along its run: the via slides, no drag needed.
      P[i].x += px;
      P[i].y += py;
      state.RecentInsertions.clear();
      RefreshNetShapes(model, board, s.OwnerIndex, state.RecentInsertions);
      return;
    }
    net.selectedChain = c;
    net.selectedPoint = p;
    if (inner && std::abs(VectorCosine({P[i + 1].x - P[i].x, P[i + 1].y - P[i].y}, {px, py})) <
                     std::abs(VectorCosine({P[i].x - P[i - 1].x, P[i].y - P[i - 1].y}, {px, py})))
      net.selectedPoint = p + 1;
    state.RecentInsertions.clear();
    const TTracePoint at = P[i];
    Drag(net, at.x + px, at.y + py);
    RefreshNetShapes(model, board, s.OwnerIndex, state.RecentInsertions);
  }
};

// A shape's push is worked out from nothing but its own place and its neighbours' and, for a
// segment, those of the vias at its ends and of their neighbours. A shape that asked for no move
// asks for none again until one of those has moved: most shapes settle in the first steps, and
// the later steps would only work out the same nothing for them again.
class TSettledShapes {
 public:
  explicit TSettledShapes(const TShapeModel& model)
      : movedAt_(model.ShapeObjects.size(), 0), settledAt_(model.ShapeObjects.size(), 0) {}

  bool Settled(const TShapeModel& model, std::int32_t i) const {
    const std::uint64_t at = settledAt_[static_cast<std::size_t>(i)];
    if (at == 0 || Moved(model, i, at)) return false;
    const TShapeObject& s = model.ShapeObjects[static_cast<std::size_t>(i)];
    if (s.OwnerKind != soTrace) return true;
    for (const std::int32_t via : {s.StartVia, s.EndVia})
      if (via >= 0 && via < model.ShapeCount() && Moved(model, via, at)) return false;
    return true;
  }
  void Settle(std::int32_t i) { settledAt_[static_cast<std::size_t>(i)] = ++clock_; }

  // Around a move of the net's shapes: which of them it changed.
  void BeforeMove(const TShapeModel& model, std::int32_t net) {
    places_.clear();
    if (net < 0 || static_cast<std::size_t>(net) >= model.NetShapeLists.size()) return;
    for (const std::int32_t i : model.NetShapeLists[static_cast<std::size_t>(net)])
      places_.push_back(Place(model.ShapeObjects[static_cast<std::size_t>(i)]));
  }
  void AfterMove(const TShapeModel& model, std::int32_t net) {
    if (net < 0 || static_cast<std::size_t>(net) >= model.NetShapeLists.size()) return;
    const auto& shapes = model.NetShapeLists[static_cast<std::size_t>(net)];
    for (std::size_t k = 0; k < shapes.size() && k < places_.size(); ++k)
      if (Place(model.ShapeObjects[static_cast<std::size_t>(shapes[k])]) != places_[k])
        movedAt_[static_cast<std::size_t>(shapes[k])] = ++clock_;
  }

 private:
  using TPlace = std::array<double, 6>;
  static TPlace Place(const TShapeObject& s) {
    return {s.X1, s.Y1, s.X2, s.Y2, static_cast<double>(s.StartVia), static_cast<double>(s.EndVia)};
  }
  // Whether the shape or a neighbour of it moved since `at`.
  bool Moved(const TShapeModel& model, std::int32_t i, std::uint64_t at) const {
    if (movedAt_[static_cast<std::size_t>(i)] > at) return true;
    for (const std::int32_t n : model.ShapeObjects[static_cast<std::size_t>(i)].Neighbours)
      if (movedAt_[static_cast<std::size_t>(n)] > at) return true;
    return false;
  }

  std::vector<std::uint64_t> movedAt_;
  std::vector<std::uint64_t> settledAt_;
  std::uint64_t clock_ = 0;
  std::vector<TPlace> places_;
};

}  // namespace

int CorrectTraces(Board& board, const TCorrectionSettings& settings, TTraceEditState& state,
                  const TCorrectionHooks& hooks) {
  // The budget and the step are the run's own: the stored settings stay as the user set them.
  double kstep = settings.kstep;
  if (settings.ktype > 0 && hooks.AutoCorrectionStep) kstep = hooks.AutoCorrectionStep(settings.ktype);
  const int steps = settings.kcorrect > 80 ? 20 : settings.kcorrect;

  TShapeModel model;
  BuildShapeNeighbourhood(model, board, settings.pboard);
  SymmetriseNeighbours(model);
  Run run{board, model, state, kstep};
  TSettledShapes settled(model);

  const std::int32_t first = model.FixedShapeCount;
  std::vector<std::array<double, 4>> before;
  int made = 0;
  for (int step = 1; step <= steps; ++step) {
    made = step;
    before.clear();
    for (std::int32_t i = first; i < model.ShapeCount(); ++i) {
      const TShapeObject& s = model.ShapeObjects[static_cast<std::size_t>(i)];
      before.push_back({s.X1, s.Y1, s.X2, s.Y2});
    }
    for (std::int32_t i = first; i < model.ShapeCount(); ++i) {
      const TShapeObject& s = model.ShapeObjects[static_cast<std::size_t>(i)];
      TNet* net = run.Net(s);
      if (net == nullptr) continue;
      const TNLine* chain = Run::Chain(*net, s.SubIndex);
      if (chain == nullptr || chain->fixed) continue;
      if (settled.Settled(model, i)) continue;
      ComputeShapePushes(model, board, settings, i);
      const auto [px, py] = CombinePushes(model.ShapeObjects[static_cast<std::size_t>(i)].Pushes, kstep);
      if (!(std::abs(px) > kLeastMove || std::abs(py) > kLeastMove)) {
        settled.Settle(i);
        continue;
      }
      const TShapeObject moving = model.ShapeObjects[static_cast<std::size_t>(i)];
      settled.BeforeMove(model, moving.OwnerIndex);
      if (moving.OwnerKind == soTrace) {
        run.MoveSegment(moving, *net, px, py);
      } else {
        // A via goes the whole push, also along its run: it stops short of a neighbour that
        // keeps its clearance now, which the push was not made from.
        const double part = ShortOfOthers(moving.Pushes, px, py);
        if (std::abs(px * part) > kLeastMove || std::abs(py * part) > kLeastMove)
          run.MoveVia(moving, *net, px * part, py * part);
        else
          settled.Settle(i);
      }
      settled.AfterMove(model, moving.OwnerIndex);
    }
    bool moved = false;
    for (std::int32_t i = first; i < model.ShapeCount() && !moved; ++i) {
      const TShapeObject& s = model.ShapeObjects[static_cast<std::size_t>(i)];
      const auto& b = before[static_cast<std::size_t>(i - first)];
      moved = std::abs(s.X1 - b[0]) > 0.05 || std::abs(s.Y1 - b[1]) > 0.05 ||
              std::abs(s.X2 - b[2]) > 0.05 || std::abs(s.Y2 - b[3]) > 0.05;
    }
    if (!moved) break;
    if (hooks.StepDone) hooks.StepDone(step, steps);
  }
  return made;
}

}  // namespace layout
