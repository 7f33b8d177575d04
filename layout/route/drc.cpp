#include "layout/route/drc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <tuple>
#include <utility>

#include "layout/board/components.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

struct Pt {
  double x, y;
};

Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Cosine of the angle at P between P->Q and P->R.
double CosAt(Pt p, Pt q, Pt r) { return VectorCosine(q.x - p.x, q.y - p.y, r.x - p.x, r.y - p.y); }

// P lies beside the segment L1L2: its foot on the line falls between the ends.
bool Projects(Pt p, Pt l1, Pt l2) { return CosAt(l1, p, l2) >= 0 && CosAt(l2, p, l1) >= 0; }

double Height(Pt l1, Pt l2, Pt p) { return TriangleHeight(l1.x, l1.y, l2.x, l2.y, p.x, p.y); }

// The foot of P on the line L1L2.
Pt Foot(Pt p, Pt l1, Pt l2) {
  const double dx = l2.x - l1.x, dy = l2.y - l1.y;
  const double len2 = dx * dx + dy * dy;
  if (!(len2 > 0.0)) return l1;
  const double t = ((p.x - l1.x) * dx + (p.y - l1.y) * dy) / len2;
  return {l1.x + t * dx, l1.y + t * dy};
}

// P moved half its distance towards the line L1L2.
Pt HalfwayToLine(Pt p, Pt l1, Pt l2) { return Mid(p, Foot(p, l1, l2)); }

void Better(TDrcDistance& best, double d, Pt m) {
  if (d < best.d) best = {d, m.x, m.y};
}

struct Box {
  double x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
};

Box Normalised(double x1, double y1, double x2, double y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

std::array<std::array<Pt, 2>, 4> Sides(const Box& b) {
  return {{{{{b.x1, b.y1}, {b.x2, b.y1}}},
           {{{b.x2, b.y1}, {b.x2, b.y2}}},
           {{{b.x2, b.y2}, {b.x1, b.y2}}},
           {{{b.x1, b.y2}, {b.x1, b.y1}}}}};
}

bool StrictlyInside(const Box& b, Pt p) {
  return p.x > b.x1 && p.x < b.x2 && p.y > b.y1 && p.y < b.y2;
}

// How far a point inside the box lies from its nearest side.
double Depth(const Box& b, Pt p) {
  return std::min(std::min(p.x - b.x1, b.x2 - p.x), std::min(p.y - b.y1, b.y2 - p.y));
}

// The part of the segment inside the box (Liang-Barsky); false when none.
bool ClipToBox(const Box& b, Pt& p, Pt& q) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = q.x - p.x, dy = q.y - p.y;
  const std::array<std::pair<double, double>, 4> edges{
      {{-dx, p.x - b.x1}, {dx, b.x2 - p.x}, {-dy, p.y - b.y1}, {dy, b.y2 - p.y}}};
  for (const auto& [pe, qe] : edges) {
    if (pe == 0.0) {
      if (qe < 0.0) return false;
      continue;
    }
    const double r = qe / pe;
    if (pe < 0.0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const Pt a{p.x + t0 * dx, p.y + t0 * dy}, c{p.x + t1 * dx, p.y + t1 * dy};
  p = a, q = c;
  return true;
}

struct Circle {
  Pt c;
  double r;
};

Circle CircleOf(double x1, double y1, double x2, double y2) {
  return {{(x1 + x2) / 2, (y1 + y2) / 2}, std::abs(x2 - x1) / 2};
}

TDrcDistance SegmentCircle(Pt p1, Pt p2, const Circle& k) {
  double h = kFarDistance;
  Pt nearest = p1;
  if (CosAt(p1, p2, k.c) > 0 && CosAt(p2, p1, k.c) > 0) {
    h = Height(p1, p2, k.c);
    nearest = Foot(k.c, p1, p2);
  } else {
    const double d1 = PointDistance(k.c.x, k.c.y, p1.x, p1.y);
    const double d2 = PointDistance(k.c.x, k.c.y, p2.x, p2.y);
    if (d1 < kFarDistance || d2 < kFarDistance) {
      h = std::min(d1, d2);
      nearest = d2 < d1 ? p2 : p1;
    }
  }
  const double d = h - k.r;
  const double len = std::hypot(nearest.x - k.c.x, nearest.y - k.c.y);
  if (!(len > 0.0)) return {d, k.c.x, k.c.y};
  const double at = k.r + d / 2;
  return {d, k.c.x + (nearest.x - k.c.x) / len * at, k.c.y + (nearest.y - k.c.y) / len * at};
}

}  // namespace

double DrcLimit(const TDrcRules& r, std::uint32_t a, std::uint32_t b) {
  const double tt = r.tracktotrack, tp = r.tracktopad, tv = r.tracktovia, pp = r.padtopad,
               pv = r.padtovia, vv = r.viatovia, bg = r.boardgap, nv = kDrcNever;
  if (a > soHole || b > soHole) return nv;
  const double table[6][6] = {
      {tt, bg, tt, tv, tp, 0},       // trace
      {bg, nv, bg, bg, bg, bg / 2},  // outline
      {tt, bg, nv, tv, tp, 0},       // drawing shape
      {tv, bg, tv, vv, pv, 0},       // via
      {tp, bg, tp, pv, pp, 0},       // pad
      {0, bg / 2, 0, 0, 0, nv},      // mounting hole
  };
  return table[a][b];
}

TDrcDistance SegmentDistance(double ax1, double ay1, double ax2, double ay2, double bx1,
                             double by1, double bx2, double by2) {
  const Pt A1{ax1, ay1}, A2{ax2, ay2}, B1{bx1, by1}, B2{bx2, by2};
  const bool a1 = Projects(A1, B1, B2), a2 = Projects(A2, B1, B2);
  const bool b1 = Projects(B1, A1, A2), b2 = Projects(B2, A1, A2);
  const bool parallel = std::abs(VectorCosine(ax2 - ax1, ay2 - ay1, bx2 - bx1, by2 - by1)) > 0.99;
  TDrcDistance best;
  if (parallel) {
    // Side by side, whatever the objects are: the distance across, from the nearest end that
    // faces the other segment. Two trace segments running parallel are the commonest
    // clearance violation of all.
    std::vector<Pt> moved;
    double d = kFarDistance;
    const auto facing = [&](bool projects, Pt p, Pt l1, Pt l2) {
      if (!projects) return;
      moved.push_back(HalfwayToLine(p, l1, l2));
      d = std::min(d, Height(l1, l2, p));
    };
    facing(a1, A1, B1, B2);
    facing(a2, A2, B1, B2);
    facing(b1, B1, A1, A2);
    facing(b2, B2, A1, A2);
    if (!moved.empty()) Better(best, d, Mid(moved.front(), moved.back()));
  } else {
    if (a1) Better(best, Height(B1, B2, A1), HalfwayToLine(A1, B1, B2));
    if (a2) Better(best, Height(B1, B2, A2), HalfwayToLine(A2, B1, B2));
    if (b1) Better(best, Height(A1, A2, B1), HalfwayToLine(B1, A1, A2));
    if (b2) Better(best, Height(A1, A2, B2), HalfwayToLine(B2, A1, A2));
  }
  // The ends against each other always compete: a distance from an end to the other line is
  // kept when it is the smaller, so a trace ending beside the middle of a side is measured to
  // that side and not to its corners.
  for (const auto& [p, q] : {std::pair{A1, B1}, {A1, B2}, {A2, B1}, {A2, B2}})
    Better(best, PointDistance(p.x, p.y, q.x, q.y), Mid(p, q));
  if (!parallel) {
    const double dax = ax2 - ax1, day = ay2 - ay1, dbx = bx2 - bx1, dby = by2 - by1;
    const double den = dax * dby - day * dbx;
    const double t = ((bx1 - ax1) * dby - (by1 - ay1) * dbx) / (den + 1e-7);
    const Pt I{ax1 + t * dax, ay1 + t * day};
    const double la = PointDistance(ax1, ay1, ax2, ay2), lb = PointDistance(bx1, by1, bx2, by2);
    const auto dist = [](Pt p, Pt q) { return PointDistance(p.x, p.y, q.x, q.y); };
    if (dist(I, A1) < la && dist(I, A2) < la && dist(I, B1) < lb && dist(I, B2) < lb &&
        Height(A1, A2, I) < 0.1 && Height(B1, B2, I) < 0.1)
      best = {0.0, I.x, I.y};
  }
  return best;
}

TDrcDistance SegmentCircleDistance(double x1, double y1, double x2, double y2, double cx1,
                                   double cy1, double cx2, double cy2) {
  return SegmentCircle({x1, y1}, {x2, y2}, CircleOf(cx1, cy1, cx2, cy2));
}

TDrcDistance SegmentBoxDistance(double x1, double y1, double x2, double y2, double bx1,
                                double by1, double bx2, double by2) {
  const Box b = Normalised(bx1, by1, bx2, by2);
  // A segment running inside the box (a trace through a pad or a barrier) overlaps it: the
  // sides alone would measure it as clear of the box.
  Pt p{x1, y1}, q{x2, y2};
  if (ClipToBox(b, p, q)) {
    const Pt m = Mid(p, q);
    if (StrictlyInside(b, m)) return {-std::max(Depth(b, m), 0.000001), m.x, m.y};
  }
  TDrcDistance best;
  for (const auto& side : Sides(b)) {
    const TDrcDistance d =
        SegmentDistance(x1, y1, x2, y2, side[0].x, side[0].y, side[1].x, side[1].y);
    if (d.d < best.d) best = d;
  }
  return best;
}

TDrcDistance CircleCircleDistance(double ax1, double ay1, double ax2, double ay2, double bx1,
                                  double by1, double bx2, double by2) {
  const Circle a = CircleOf(ax1, ay1, ax2, ay2), b = CircleOf(bx1, by1, bx2, by2);
  const double len = PointDistance(a.c.x, a.c.y, b.c.x, b.c.y);
  const double d = len - a.r - b.r;
  const double at = b.r + d / 2;
  return {d, b.c.x + (a.c.x - b.c.x) / len * at, b.c.y + (a.c.y - b.c.y) / len * at};
}

TDrcDistance CircleBoxDistance(double cx1, double cy1, double cx2, double cy2, double bx1,
                               double by1, double bx2, double by2) {
  const Circle k = CircleOf(cx1, cy1, cx2, cy2);
  const Box b = Normalised(bx1, by1, bx2, by2);
  if (StrictlyInside(b, k.c)) return {-(Depth(b, k.c) + k.r), k.c.x, k.c.y};
  TDrcDistance best;
  for (const auto& side : Sides(b)) {
    const TDrcDistance d = SegmentCircle(side[0], side[1], k);
    if (d.d < best.d) best = d;
  }
  return best;
}

TDrcDistance BoxBoxDistance(double ax1, double ay1, double ax2, double ay2, double bx1,
                            double by1, double bx2, double by2) {
  const Box a = Normalised(ax1, ay1, ax2, ay2), b = Normalised(bx1, by1, bx2, by2);
  // Overlapping boxes, one inside the other or crossing like a plus sign: the overlap's
  // narrower side is how deep they meet.
  const double ox = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
  const double oy = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
  if (ox > 0.0 && oy > 0.0)
    return {-std::min(ox, oy), (std::max(a.x1, b.x1) + std::min(a.x2, b.x2)) / 2,
            (std::max(a.y1, b.y1) + std::min(a.y2, b.y2)) / 2};
  TDrcDistance best;
  for (const auto& side : Sides(a)) {
    const TDrcDistance d =
        SegmentBoxDistance(side[0].x, side[0].y, side[1].x, side[1].y, b.x1, b.y1, b.x2, b.y2);
    if (d.d < best.d) best = d;
  }
  return best;
}

TDrcDistance ShapeGap(const TShapeObject& a, const TShapeObject& b, double pboard) {
  TDrcDistance g;
  const auto seg = [](const TShapeObject& s) { return s.Kind == sgSegment; };
  if (seg(a) && seg(b)) {
    g = SegmentDistance(a.X1, a.Y1, a.X2, a.Y2, b.X1, b.Y1, b.X2, b.Y2);
    g.d -= a.Width / 2 + b.Width / 2;
  } else if (seg(a) || seg(b)) {
    const TShapeObject& s = seg(a) ? a : b;
    const TShapeObject& o = seg(a) ? b : a;
    g = o.Kind == sgCircle ? SegmentCircleDistance(s.X1, s.Y1, s.X2, s.Y2, o.X1, o.Y1, o.X2, o.Y2)
                           : SegmentBoxDistance(s.X1, s.Y1, s.X2, s.Y2, o.X1, o.Y1, o.X2, o.Y2);
    g.d -= s.Width / 2;
  } else if (a.Kind == sgCircle && b.Kind == sgCircle) {
    g = CircleCircleDistance(a.X1, a.Y1, a.X2, a.Y2, b.X1, b.Y1, b.X2, b.Y2);
  } else if (a.Kind == sgCircle || b.Kind == sgCircle) {
    const TShapeObject& c = a.Kind == sgCircle ? a : b;
    const TShapeObject& o = a.Kind == sgCircle ? b : a;
    g = CircleBoxDistance(c.X1, c.Y1, c.X2, c.Y2, o.X1, o.Y1, o.X2, o.Y2);
  } else {
    g = BoxBoxDistance(a.X1, a.Y1, a.X2, a.Y2, b.X1, b.Y1, b.X2, b.Y2);
  }
  if (a.OwnerKind == soOutline || b.OwnerKind == soOutline) g.d += pboard;
  return g;
}

void AddDrcError(TDrcError& e, std::int32_t kind, double x, double y, double value, double limit,
                 std::int32_t firstOwnerKind, std::int32_t secondOwnerKind,
                 std::int32_t firstOwnerIndex, std::int32_t firstSubIndex,
                 std::int32_t firstPointIndex, std::int32_t secondOwnerIndex,
                 std::int32_t secondSubIndex, std::int32_t secondPointIndex) {
  e.valid = 1;
  e.kind = kind;
  e.x = x, e.y = y;
  e.value = value;
  e.limit = limit;
  e.firstOwnerKind = firstOwnerKind, e.secondOwnerKind = secondOwnerKind;
  e.firstOwnerIndex = firstOwnerIndex, e.firstSubIndex = firstSubIndex;
  e.firstPointIndex = firstPointIndex;
  e.secondOwnerIndex = secondOwnerIndex, e.secondSubIndex = secondSubIndex;
  e.secondPointIndex = secondPointIndex;
}

namespace {

std::int32_t AsTrace(std::int32_t kind) {
  return kind == static_cast<std::int32_t>(soVia) ? static_cast<std::int32_t>(soTrace) : kind;
}

// The pair of objects a clearance record names, the via counted as its trace, with one point
// index; the mirror record of the same violation has the two halves exchanged.
using PairKey = std::array<std::int32_t, 7>;
PairKey OwnKey(const TDrcError& e, std::int32_t point) {
  return {AsTrace(e.firstOwnerKind), e.firstOwnerIndex, e.firstSubIndex,
          AsTrace(e.secondOwnerKind), e.secondOwnerIndex, e.secondSubIndex, point};
}
PairKey MirrorKey(const TDrcError& e, std::int32_t point) {
  return {AsTrace(e.secondOwnerKind), e.secondOwnerIndex, e.secondSubIndex,
          AsTrace(e.firstOwnerKind), e.firstOwnerIndex, e.firstSubIndex, point};
}

struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const {
    std::size_t h = 0;
    for (std::int32_t v : k) h = h * 1000003u ^ static_cast<std::uint32_t>(v);
    return h;
  }
};

using PairIndex = std::unordered_map<PairKey, std::vector<std::size_t>, PairKeyHash>;

void AddSize(TDrcErrors& out, double x, double y, double value, double limit,
             std::int32_t ownerKind, std::int32_t owner, std::int32_t sub, std::int32_t point) {
  AddDrcError(out.emplace_back(), dkSize, x, y, value, limit, ownerKind, -1, owner, sub, point,
              -1, -1, -1);
}

bool ShareLayer(const TShapeObject& a, const TShapeObject& b) {
  for (std::size_t i = 0; i < a.Layers.size() && i < b.Layers.size(); ++i)
    if (a.Layers[i] != 0 && b.Layers[i] != 0) return true;
  return false;
}

// Even-odd: the point is inside the polygon of the edges.
bool InsideEdges(const std::vector<const TShapeObject*>& edges, double x, double y) {
  bool inside = false;
  for (const TShapeObject* e : edges)
    if ((e->Y1 > y) != (e->Y2 > y) &&
        x < e->X1 + (y - e->Y1) * (e->X2 - e->X1) / (e->Y2 - e->Y1))
      inside = !inside;
  return inside;
}

void TracesInsidePolygonPads(const std::vector<TShapeObject>& shapes, const TDrcRules& rules,
                             TDrcErrors& measured) {
  const double limit = DrcLimit(rules, soTrace, soPad);
  if (limit <= kDrcNever) return;
  // The edges of each polygon pad lie next to each other in the shape list.
  for (std::size_t i = 0; i < shapes.size();) {
    const TShapeObject& first = shapes[i];
    std::size_t end = i + 1;
    if (first.OwnerKind != soPad || first.Kind != sgSegment) {
      i = end;
      continue;
    }
    while (end < shapes.size() && shapes[end].OwnerKind == soPad &&
           shapes[end].Kind == sgSegment && shapes[end].OwnerIndex == first.OwnerIndex &&
           shapes[end].SubIndex == first.SubIndex)
      ++end;
    std::vector<const TShapeObject*> edges;
    double x1 = first.X1, y1 = first.Y1, x2 = first.X1, y2 = first.Y1;
    for (std::size_t k = i; k < end; ++k) {
      edges.push_back(&shapes[k]);
      x1 = std::min({x1, shapes[k].X1, shapes[k].X2});
      x2 = std::max({x2, shapes[k].X1, shapes[k].X2});
      y1 = std::min({y1, shapes[k].Y1, shapes[k].Y2});
      y2 = std::max({y2, shapes[k].Y1, shapes[k].Y2});
    }
    i = end;
    if (edges.size() < 3) continue;
    for (const TShapeObject& t : shapes) {
      if (t.OwnerKind != soTrace || t.Kind != sgSegment) continue;
      if (t.Net >= 0 && t.Net == first.Net) continue;
      if (t.X1 < x1 || t.X1 > x2 || t.Y1 < y1 || t.Y1 > y2) continue;
      if (!ShareLayer(t, first) || !InsideEdges(edges, t.X1, t.Y1)) continue;
      // A segment that leaves the pad crosses an edge and is measured there already.
      // The marker goes where the trace comes nearest the pad's edge.
      bool crosses = false;
      TDrcDistance nearest;
      for (const TShapeObject* e : edges) {
        const TDrcDistance d = SegmentDistance(t.X1, t.Y1, t.X2, t.Y2, e->X1, e->Y1, e->X2, e->Y2);
        crosses = crosses || d.d <= 0.0;
        if (d.d < nearest.d) nearest = d;
      }
      if (crosses) continue;
      AddDrcError(measured.emplace_back(), dkClearance, nearest.x, nearest.y,
                  -(nearest.d + t.Width / 2), limit,
                  soTrace, soPad, t.OwnerIndex, t.SubIndex, t.PointIndex, first.OwnerIndex,
                  first.SubIndex, first.PointIndex);
    }
  }
}

}  // namespace

bool SameDrcError(const TDrcError& x, const TDrcError& y) {
  return OwnKey(y, 0) == MirrorKey(x, 0) &&
         (y.secondPointIndex == x.firstPointIndex || y.firstPointIndex == x.secondPointIndex) &&
         PointDistance(x.x, x.y, y.x, y.y) < 6.1;
}

TDrcErrors CheckDesignRules(const Board& board, const TDrcRules& rules) {
  TShapeModel model;
  BuildShapeNeighbourhood(model, board, rules.pboard);
  const auto& shapes = model.ShapeObjects;

  // Clearances, every pair met from both sides.
  TDrcErrors measured;
  for (const TShapeObject& a : shapes)
    for (std::int32_t bi : a.Neighbours) {
      const TShapeObject& b = shapes[static_cast<std::size_t>(bi)];
      if (a.OwnerKind == b.OwnerKind && a.OwnerIndex == b.OwnerIndex &&
          a.SubIndex == b.SubIndex && a.PointIndex == b.PointIndex)
        continue;
      const double limit = DrcLimit(rules, a.OwnerKind, b.OwnerKind);
      if (limit <= kDrcNever) continue;
      const TDrcDistance g = ShapeGap(a, b, rules.pboard);
      if (!(g.d < limit)) continue;
      AddDrcError(measured.emplace_back(), dkClearance, g.x, g.y, g.d, limit,
                  static_cast<std::int32_t>(a.OwnerKind), static_cast<std::int32_t>(b.OwnerKind),
                  a.OwnerIndex, a.SubIndex, a.PointIndex, b.OwnerIndex, b.SubIndex,
                  b.PointIndex);
    }

  // A trace lying wholly inside a polygon pad of another net crosses none of its edges, which
  // are all the pad is made of here: it overlaps the pad all the same.
  TracesInsidePolygonPads(shapes, rules, measured);

  // The second report of each violation goes; the one met first stays. A kept record k is a
  // candidate when its pair mirrors e's and one of the two point indices matches, so the kept
  // records are indexed by their pair and each of their point indices.
  TDrcErrors errors;
  PairIndex byFirstPoint, bySecondPoint;
  const auto seenIn = [&](const PairIndex& index, const PairKey& key, const TDrcError& e) {
    const auto it = index.find(key);
    return it != index.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [&](std::size_t k) { return SameDrcError(e, errors[k]); });
  };
  for (const TDrcError& e : measured) {
    if (seenIn(bySecondPoint, MirrorKey(e, e.firstPointIndex), e) ||
        seenIn(byFirstPoint, MirrorKey(e, e.secondPointIndex), e))
      continue;
    byFirstPoint[OwnKey(e, e.firstPointIndex)].push_back(errors.size());
    bySecondPoint[OwnKey(e, e.secondPointIndex)].push_back(errors.size());
    errors.push_back(e);
  }

  // Trace widths. Jumper wires are not copper and have no width to keep.
  for (std::size_t ni = 0; ni < board.BoardNets.size(); ++ni) {
    const TNet& net = board.BoardNets[ni];
    if (!net.alive) continue;
    for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
      const auto& P = net.chains[ci].points;
      for (std::size_t i = 1; i < P.size(); ++i)
        if (P[i].display == 0 && P[i].layer >= 0 && P[i].width < rules.mintrack)
          AddSize(errors, (P[i - 1].x + P[i].x) / 2, (P[i - 1].y + P[i].y) / 2, P[i].width,
                  rules.mintrack, soTrace, static_cast<std::int32_t>(ni),
                  static_cast<std::int32_t>(ci), static_cast<std::int32_t>(i));
    }
  }

  // Drills of through pads and mounting holes. A hole is named as a hole: its number may
  // equal a pad's.
  for (std::size_t ci = 0; ci < board.BoardComponents.size(); ++ci) {
    const TComponent& c = board.BoardComponents[ci];
    if (!c.alive) continue;
    const auto slot = static_cast<std::int32_t>(ci);
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k) {
      const TContact& p = c.pads[k];
      const int pad = static_cast<int>(k);
      if (common::IsLivePad(c.pads, k) && !p.surface && p.hole < rules.mindrill)
        AddSize(errors, PadX(c, pad), PadY(c, pad), p.hole, rules.mindrill, soPad, slot, pad, -1);
    }
    for (std::size_t h = 1; h + 1 < c.holes.size(); ++h) {
      const TComHole& hole = c.holes[h];
      const int n = static_cast<int>(h);
      if (hole.live && hole.holeDiameter < rules.mindrill)
        AddSize(errors, MountHoleX(c, n), MountHoleY(c, n), hole.holeDiameter, rules.mindrill,
                soHole, slot, n, -1);
    }
  }

  // Via drills: the outer diameter less both rings.
  for (std::size_t ni = 0; ni < board.BoardNets.size(); ++ni) {
    const TNet& net = board.BoardNets[ni];
    if (!net.alive) continue;
    for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
      const TNLine& chain = net.chains[ci];
      const auto& P = chain.points;
      if (P.size() < 2) continue;
      const std::size_t last = P.size() - 1;
      const auto via = [&](const TTracePoint& at, const TTracePoint& sized, std::size_t i) {
        const double d = ViaDrill(net, sized);
        if (d < rules.mindrill)
          AddSize(errors, at.x, at.y, d, rules.mindrill, soVia, static_cast<std::int32_t>(ni),
                  static_cast<std::int32_t>(ci), static_cast<std::int32_t>(i));
      };
      for (std::size_t i = 1; i < last; ++i)
        if (P[i].layer != P[i + 1].layer) via(P[i], P[i], i);
      if (const TTracePoint* j = JoinedStart(net, chain); j != nullptr && j->layer != P[1].layer)
        via(P[0], P[1], 0);
      if (const TTracePoint* j = JoinedEnd(net, chain); j != nullptr && j->layer != P[last].layer)
        via(P[last], P[last], last);
    }
  }
  return errors;
}

void DrawDrcError(const TDrcError& e, TView& view) {
  if (e.kind == dkClearance) ViewSetColor(view, common::RGB(255, 0, 0));
  else if (e.kind == dkSize) ViewSetColor(view, common::RGB(0, 0, 255));
  const double r = 2 + 2 / view.Scale;
  ViewEllipseFrame(view, e.x - r, e.y - r, e.x + r, e.y + r);
}

void DrawDrcErrors(const TDrcErrors& errors, TView& view) {
  for (const TDrcError& e : errors)
    if (e.valid != 0) DrawDrcError(e, view);
}

}  // namespace layout
