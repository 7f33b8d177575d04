#include "layout/route/drc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "common/geom/gaps.h"
#include "layout/board/components.h"

namespace layout {

namespace {

using common::Cross;
using common::DistanceNonZero;
using common::Midpoint;
using common::TBox;
using common::TCircle;
using common::TriangleHeight;
using common::TSegment;
using common::VectorCosine;

// Cosine of the angle at P between P->Q and P->R.
double CosAt(TDPoint p, TDPoint q, TDPoint r) { return VectorCosine(q - p, r - p); }

// P lies beside the segment L1L2: its foot on the line falls between the ends.
bool Projects(TDPoint p, TDPoint l1, TDPoint l2) {
  return CosAt(l1, p, l2) >= 0 && CosAt(l2, p, l1) >= 0;
}

// P moved half its distance towards the line L1L2.
TDPoint HalfwayToLine(TDPoint p, TDPoint l1, TDPoint l2) {
  return Midpoint(p, common::FootOnLine({l1, l2}, p));
}

// Where two segments that share a point meet: their lines' crossing, or for segments along one
// line the middle of the ends lying on the other.
TDPoint CrossingPoint(const TSegment& a, const TSegment& b) {
  const TDPoint da = a.b - a.a, db = b.b - b.a;
  const double den = Cross(da, db);
  if (std::abs(den) > 1e-12 * (common::LengthSquared(da) + common::LengthSquared(db))) {
    const double t = std::clamp(Cross(b.a - a.a, db) / den, 0.0, 1.0);
    return a.a + da * t;
  }
  std::vector<TDPoint> on;
  for (const TDPoint p : {a.a, a.b})
    if (common::Gap(b, p) <= 1e-9) on.push_back(p);
  for (const TDPoint p : {b.a, b.b})
    if (common::Gap(a, p) <= 1e-9) on.push_back(p);
  return on.empty() ? Midpoint(a.a, b.a) : Midpoint(on.front(), on.back());
}

void Better(TDrcDistance& best, double d, TDPoint m) {
  if (d < best.d) best = {d, m.x, m.y};
}

TDrcDistance SegmentCircle(TDPoint p1, TDPoint p2, const TCircle& k) {
  double h = kFarDistance;
  TDPoint nearest = p1;
  if (CosAt(p1, p2, k.c) > 0 && CosAt(p2, p1, k.c) > 0) {
    h = TriangleHeight(p1, p2, k.c);
    nearest = common::FootOnLine({p1, p2}, k.c);
  } else {
    const double d1 = DistanceNonZero(k.c, p1);
    const double d2 = DistanceNonZero(k.c, p2);
    if (d1 < kFarDistance || d2 < kFarDistance) {
      h = std::min(d1, d2);
      nearest = d2 < d1 ? p2 : p1;
    }
  }
  const double d = h - k.r;
  const double len = common::Distance(nearest, k.c);
  if (!(len > 0.0)) return {d, k.c.x, k.c.y};
  const double at = k.r + d / 2;
  const TDPoint m = k.c + (nearest - k.c) / len * at;
  return {d, m.x, m.y};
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

TDrcDistance SegmentDistance(const common::TSegment& a, const common::TSegment& b) {
  const TDPoint A1 = a.a, A2 = a.b, B1 = b.a, B2 = b.b;
  const bool a1 = Projects(A1, B1, B2), a2 = Projects(A2, B1, B2);
  const bool b1 = Projects(B1, A1, A2), b2 = Projects(B2, A1, A2);
  const bool parallel = std::abs(VectorCosine(A2 - A1, B2 - B1)) > 0.99;
  TDrcDistance best;
  if (parallel) {
    // Side by side, whatever the objects are: the distance across, from the nearest end that
    // faces the other segment. Two trace segments running parallel are the commonest
    // clearance violation of all.
    std::vector<TDPoint> moved;
    double d = kFarDistance;
    const auto facing = [&](bool projects, TDPoint p, TDPoint l1, TDPoint l2) {
      if (!projects) return;
      moved.push_back(HalfwayToLine(p, l1, l2));
      d = std::min(d, TriangleHeight(l1, l2, p));
    };
    facing(a1, A1, B1, B2);
    facing(a2, A2, B1, B2);
    facing(b1, B1, A1, A2);
    facing(b2, B2, A1, A2);
    if (!moved.empty()) Better(best, d, Midpoint(moved.front(), moved.back()));
  } else {
    if (a1) Better(best, TriangleHeight(B1, B2, A1), HalfwayToLine(A1, B1, B2));
    if (a2) Better(best, TriangleHeight(B1, B2, A2), HalfwayToLine(A2, B1, B2));
    if (b1) Better(best, TriangleHeight(A1, A2, B1), HalfwayToLine(B1, A1, A2));
    if (b2) Better(best, TriangleHeight(A1, A2, B2), HalfwayToLine(B2, A1, A2));
  }
  // The ends against each other always compete: a distance from an end to the other line is
  // kept when it is the smaller, so a trace ending beside the middle of a side is measured to
  // that side and not to its corners.
  for (const auto& [p, q] : {std::pair{A1, B1}, {A1, B2}, {A2, B1}, {A2, B2}})
    Better(best, DistanceNonZero(p, q), Midpoint(p, q));
  if (!parallel) {
    const TDPoint da = A2 - A1, db = B2 - B1;
    const double t = Cross(B1 - A1, db) / (Cross(da, db) + 1e-7);
    const TDPoint I = A1 + da * t;
    const double la = DistanceNonZero(A1, A2), lb = DistanceNonZero(B1, B2);
    if (DistanceNonZero(I, A1) < la && DistanceNonZero(I, A2) < la && DistanceNonZero(I, B1) < lb &&
        DistanceNonZero(I, B2) < lb && TriangleHeight(A1, A2, I) < 0.1 &&
        TriangleHeight(B1, B2, I) < 0.1)
      best = {0.0, I.x, I.y};
  }
  // Segments that touch or cross are 0 apart at any angle: the near-parallel ones above are
  // measured by their ends only, which lie apart.
  if (best.d > 0.0 && common::SegmentsCross(a, b)) {
    const TDPoint m = CrossingPoint(a, b);
    best = {0.0, m.x, m.y};
  }
  return best;
}

TDrcDistance SegmentCircleDistance(const common::TSegment& s, const common::TCircle& c) {
  return SegmentCircle(s.a, s.b, c);
}

TDrcDistance SegmentBoxDistance(const common::TSegment& s, const common::TBox& box) {
  const TBox b = common::BoxOf(box.lo, box.hi);
  // A segment running inside the box (a trace through a pad or a barrier) overlaps it: the
  // sides alone would measure it as clear of the box.
  TSegment in = s;
  if (common::ClipToBox(b, in)) {
    const TDPoint m = Midpoint(in.a, in.b);
    if (common::Inside(b, m)) return {-std::max(common::Depth(b, m), 0.000001), m.x, m.y};
  }
  TDrcDistance best;
  for (const TSegment& side : common::Sides(b)) {
    const TDrcDistance d = SegmentDistance(s, side);
    if (d.d < best.d) best = d;
  }
  return best;
}

TDrcDistance CircleCircleDistance(const common::TCircle& a, const common::TCircle& b) {
  const double len = DistanceNonZero(a.c, b.c);
  const double d = len - a.r - b.r;
  const double at = b.r + d / 2;
  const TDPoint m = b.c + (a.c - b.c) / len * at;
  return {d, m.x, m.y};
}

TDrcDistance CircleBoxDistance(const common::TCircle& k, const common::TBox& box) {
  const TBox b = common::BoxOf(box.lo, box.hi);
  if (common::Inside(b, k.c)) return {-(common::Depth(b, k.c) + k.r), k.c.x, k.c.y};
  TDrcDistance best;
  for (const TSegment& side : common::Sides(b)) {
    const TDrcDistance d = SegmentCircle(side.a, side.b, k);
    if (d.d < best.d) best = d;
  }
  return best;
}

TDrcDistance BoxBoxDistance(const common::TBox& boxA, const common::TBox& boxB) {
  const TBox a = common::BoxOf(boxA.lo, boxA.hi), b = common::BoxOf(boxB.lo, boxB.hi);
  // Overlapping boxes, one inside the other or crossing like a plus sign: the overlap's
  // narrower side is how deep they meet.
  const double ox = std::min(a.hi.x, b.hi.x) - std::max(a.lo.x, b.lo.x);
  const double oy = std::min(a.hi.y, b.hi.y) - std::max(a.lo.y, b.lo.y);
  if (ox > 0.0 && oy > 0.0)
    return {-std::min(ox, oy), (std::max(a.lo.x, b.lo.x) + std::min(a.hi.x, b.hi.x)) / 2,
            (std::max(a.lo.y, b.lo.y) + std::min(a.hi.y, b.hi.y)) / 2};
  TDrcDistance best;
  for (const TSegment& side : common::Sides(a)) {
    const TDrcDistance d = SegmentBoxDistance(side, b);
    if (d.d < best.d) best = d;
  }
  return best;
}

TDrcDistance ShapeGap(const TShapeObject& a, const TShapeObject& b, double pboard) {
  TDrcDistance g;
  const auto seg = [](const TShapeObject& s) { return s.Kind == sgSegment; };
  if (seg(a) && seg(b)) {
    g = SegmentDistance(ShapeSegment(a), ShapeSegment(b));
    g.d -= a.Width / 2 + b.Width / 2;
  } else if (seg(a) || seg(b)) {
    const TShapeObject& s = seg(a) ? a : b;
    const TShapeObject& o = seg(a) ? b : a;
    g = o.Kind == sgCircle ? SegmentCircleDistance(ShapeSegment(s), ShapeCircle(o))
                           : SegmentBoxDistance(ShapeSegment(s), ShapeBox(o));
    g.d -= s.Width / 2;
  } else if (a.Kind == sgCircle && b.Kind == sgCircle) {
    g = CircleCircleDistance(ShapeCircle(a), ShapeCircle(b));
  } else if (a.Kind == sgCircle || b.Kind == sgCircle) {
    const TShapeObject& c = a.Kind == sgCircle ? a : b;
    const TShapeObject& o = a.Kind == sgCircle ? b : a;
    g = CircleBoxDistance(ShapeCircle(c), ShapeBox(o));
  } else {
    g = BoxBoxDistance(ShapeBox(a), ShapeBox(b));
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

// The largest extent of the indexed shapes of one kind, for asking by their first corner
// which of them may reach into an area.
double LargestExtent(const std::vector<TShapeObject>& shapes, std::uint32_t ownerKind,
                     std::uint32_t kind) {
  double most = 0.0;
  for (const TShapeObject& t : shapes)
    if (t.OwnerKind == ownerKind && t.Kind == kind && std::isfinite(t.X2 - t.X1) &&
        std::isfinite(t.Y2 - t.Y1))
      most = std::max({most, std::abs(t.X2 - t.X1), std::abs(t.Y2 - t.Y1)});
  return most;
}

void ShapesInsidePolygonPads(const TShapeModel& model, const Board& board,
                             const TDrcRules& rules, TDrcErrors& measured) {
  const std::vector<TShapeObject>& shapes = model.ShapeObjects;
  // A shape wholly inside a large pad lies far from its edges and so from their neighbour
  // lists; the shapes starting within a pad's box are found through the grid instead of by
  // walking them all for every pad. Round and square shapes start at their box's low corner,
  // so the pad's box is widened by the largest of them.
  struct Kind {
    std::uint32_t owner, geometry;
  };
  constexpr std::array<Kind, 8> kinds{{{soTrace, sgSegment},
                                       {soVia, sgCircle},
                                       {soPad, sgCircle},
                                       {soPad, sgBox},
                                       {soHole, sgCircle},
                                       {soPad, sgSegment},
                                       {soShape, sgSegment},
                                       {soShape, sgBox}}};
  std::vector<TShapeStartIndex> starts;
  std::vector<double> reach;
  for (const Kind& k : kinds) {
    starts.emplace_back(model, board.BoardOutline, k.owner, k.geometry);
    reach.push_back(k.geometry == sgSegment ? 0.0 : LargestExtent(shapes, k.owner, k.geometry));
  }
  std::vector<std::array<std::int32_t, 3>> padsInside;
  std::vector<std::int32_t> candidates, all;
  std::vector<TDPoint> polygon;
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
    polygon.clear();
    double x1 = first.X1, y1 = first.Y1, x2 = first.X1, y2 = first.Y1;
    for (std::size_t k = i; k < end; ++k) {
      edges.push_back(&shapes[k]);
      polygon.push_back({shapes[k].X1, shapes[k].Y1});
      x1 = std::min({x1, shapes[k].X1, shapes[k].X2});
      x2 = std::max({x2, shapes[k].X1, shapes[k].X2});
      y1 = std::min({y1, shapes[k].Y1, shapes[k].Y2});
      y2 = std::max({y2, shapes[k].Y1, shapes[k].Y2});
    }
    i = end;
    if (edges.size() < 3) continue;
    const bool finite = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) &&
                        std::isfinite(y2);
    padsInside.clear();
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
      if (finite) {
        starts[kind].Near(x1 - reach[kind], y1 - reach[kind], x2, y2, candidates);
      } else {
        // A damaged pad's box answers no cell; its shapes are tried one by one as ever.
        if (all.empty())
          for (std::size_t k = 0; k < shapes.size(); ++k) all.push_back(static_cast<std::int32_t>(k));
        candidates = all;
      }
      for (const std::int32_t ti : candidates) {
        const TShapeObject& t = shapes[static_cast<std::size_t>(ti)];
        if (t.OwnerKind != kinds[kind].owner || t.Kind != kinds[kind].geometry) continue;
        if (t.Net >= 0 && t.Net == first.Net) continue;
        if (t.OwnerKind == soPad && t.OwnerIndex == first.OwnerIndex &&
            t.SubIndex == first.SubIndex)
          continue;
        // Another polygon pad, or a drawing shape, inside this one: once, by the first of its edges
        // found inside.
        const std::array<std::int32_t, 3> pad{static_cast<std::int32_t>(t.OwnerKind),
                                              t.OwnerIndex, t.SubIndex};
        const bool byEdges = t.OwnerKind != soTrace && t.Kind == sgSegment;
        if (byEdges && std::find(padsInside.begin(), padsInside.end(), pad) != padsInside.end())
          continue;
        const double limit = DrcLimit(rules, t.OwnerKind, soPad);
        if (limit <= kDrcNever || !ShareLayer(t, first)) continue;
        // A trace is inside by its start, a round or square shape by its centre.
        const TDPoint at = t.Kind == sgSegment ? TDPoint{t.X1, t.Y1}
                                               : Midpoint({t.X1, t.Y1}, {t.X2, t.Y2});
        if (at.x < x1 || at.x > x2 || at.y < y1 || at.y > y2) continue;
        if (!InsideEdges(edges, at.x, at.y)) continue;
        // A shape that reaches out of the pad meets an edge and is measured there already.
        // The marker goes where the shape comes nearest the pad's edge.
        bool meets = false;
        TDrcDistance nearest;
        for (const TShapeObject* e : edges) {
          // A trace by its centre line, as the edges measure it.
          TDrcDistance d = ShapeGap(t, *e, 0.0);
          if (t.Kind == sgSegment) d.d += t.Width / 2;
          meets = meets || d.d <= 0.0;
          if (d.d < nearest.d) nearest = d;
        }
        if (meets) continue;
        double value = -(nearest.d + t.Width / 2);
        if (t.Kind == sgCircle) {
          value = common::PolygonGap(polygon, ShapeCircle(t));
        } else if (t.Kind == sgBox) {
          const common::TBox b = common::BoxOf({t.X1, t.Y1}, {t.X2, t.Y2});
          const std::array<TDPoint, 4> corners{
              {b.lo, {b.hi.x, b.lo.y}, b.hi, {b.lo.x, b.hi.y}}};
          value = common::PolygonGap(polygon, corners);
        }
        if (!Violates(value, limit)) continue;
        if (byEdges) padsInside.push_back(pad);
        AddDrcError(measured.emplace_back(), dkClearance, nearest.x, nearest.y, value, limit,
                    static_cast<std::int32_t>(t.OwnerKind), soPad, t.OwnerIndex, t.SubIndex,
                    t.PointIndex, first.OwnerIndex, first.SubIndex, first.PointIndex);
      }
    }
  }
}

// Poured copper is the union of its strokes: the fill lines and the edge polylines, each as wide
// as the pour's line. A trace, via or pad of another net that touches any stroke on the pour's
// layer is joined to the pour's net on the finished board. A pour is filled around the copper
// that was there when it was poured (the autorouter pours again after its run); what comes
// later (a trace drawn across it, a component moved onto it) is found only here. One record per
// object and pour, at the deepest overlap, against a limit of 0.
void ShortsThroughPours(const TShapeModel& model, const Board& board, TDrcErrors& out) {
  struct Stroke {
    TShapeObject s;
    double y1, y2;
  };
  constexpr double kRow = 4.0;  // rows of strokes, as tall as the check's grid cells
  std::vector<Stroke> strokes;
  std::vector<std::vector<std::size_t>> rows;
  for (std::size_t pi = 0; pi < board.BoardPlanes.size(); ++pi) {
    const TPlane& pl = board.BoardPlanes[pi];
    if (!pl.alive || !pl.poured || pl.layer < 0) continue;
    const double half = std::max(pl.lineWidth, 0.0) / 2;
    strokes.clear();
    const auto stroke = [&](const TDPoint& a, const TDPoint& b) {
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
      Stroke k;
      k.s.Kind = sgSegment;
      k.s.X1 = a.x, k.s.Y1 = a.y, k.s.X2 = b.x, k.s.Y2 = b.y;
      k.s.Width = 2 * half;
      k.y1 = std::min(a.y, b.y) - half;
      k.y2 = std::max(a.y, b.y) + half;
      strokes.push_back(k);
    };
    for (const TPlaneLine& l : pl.lines) stroke({l.x1, l.y1}, {l.x2, l.y2});
    for (const TPoly& poly : pl.polygons)
      for (std::size_t i = 1; i < poly.points.size(); ++i) stroke(poly.points[i - 1], poly.points[i]);
    if (strokes.empty()) continue;
    double top = strokes[0].y1, bottom = strokes[0].y2;
    for (const Stroke& k : strokes) top = std::min(top, k.y1), bottom = std::max(bottom, k.y2);
    const auto rowOf = [&](double y) {
      const double r = std::floor((y - top) / kRow);
      const double last = static_cast<double>(rows.size() - 1);
      if (!(r > 0.0)) return std::size_t{0};  // also NaN
      return static_cast<std::size_t>(std::min(r, last));
    };
    rows.assign(static_cast<std::size_t>(std::min((bottom - top) / kRow + 1, 100000.0)), {});
    for (std::size_t i = 0; i < strokes.size(); ++i)
      for (std::size_t r = rowOf(strokes[i].y1); r <= rowOf(strokes[i].y2); ++r)
        rows[r].push_back(i);
    const auto foreign = [&](const TShapeObject& o) {
      if (o.OwnerKind != soTrace && o.OwnerKind != soVia && o.OwnerKind != soPad) return false;
      if (pl.net >= 0 && o.Net == pl.net) return false;
      return static_cast<std::size_t>(pl.layer) < o.Layers.size() &&
             o.Layers[static_cast<std::size_t>(pl.layer)] != 0;
    };
    std::vector<std::uint8_t> seen(strokes.size(), 0);
    std::vector<std::array<std::int32_t, 3>> padsDone;
    for (const TShapeObject& o : model.ShapeObjects) {
      if (!foreign(o)) continue;
      const std::array<std::int32_t, 3> pad{o.OwnerIndex, o.SubIndex, static_cast<std::int32_t>(pi)};
      if (o.OwnerKind == soPad &&
          std::find(padsDone.begin(), padsDone.end(), pad) != padsDone.end())
        continue;
      const double reach = o.Kind == sgSegment ? o.Width / 2 : 0.0;
      const double oy1 = std::min(o.Y1, o.Y2) - reach, oy2 = std::max(o.Y1, o.Y2) + reach;
      const double ox1 = std::min(o.X1, o.X2) - reach, ox2 = std::max(o.X1, o.X2) + reach;
      if (!(oy2 >= top && oy1 <= bottom)) continue;
      TDrcDistance deepest;
      std::vector<std::size_t> met;
      for (std::size_t r = rowOf(oy1); r <= rowOf(oy2); ++r)
        for (std::size_t i : rows[r]) {
          if (seen[i]) continue;
          seen[i] = 1;
          met.push_back(i);
          const Stroke& k = strokes[i];
          const double h = k.s.Width / 2;
          if (k.y2 < oy1 || k.y1 > oy2 || std::max(k.s.X1, k.s.X2) + h < ox1 ||
              std::min(k.s.X1, k.s.X2) - h > ox2)
            continue;
          const TDrcDistance g = ShapeGap(o, k.s, 0.0);
          if (g.d < deepest.d) deepest = g;
        }
      for (std::size_t i : met) seen[i] = 0;
      if (!Violates(deepest.d, 0.0)) continue;
      if (o.OwnerKind == soPad) padsDone.push_back(pad);
      AddDrcError(out.emplace_back(), dkClearance, deepest.x, deepest.y, deepest.d, 0.0,
                  static_cast<std::int32_t>(o.OwnerKind), kDrcPourOwner, o.OwnerIndex,
                  o.SubIndex, o.PointIndex, static_cast<std::int32_t>(pi), -1, -1);
    }
  }
}

// Every via of the board's live nets, as the drill sizes its hole: at each inner point where the
// layer changes (sized by that point), at a chain start joined to a point of another layer
// (sized by point 1) and at a chain end joined likewise (sized by the last point).
template <class F>
void ForEachDrilledVia(const Board& board, F&& f) {
  for (std::size_t ni = 0; ni < board.BoardNets.size(); ++ni) {
    const TNet& net = board.BoardNets[ni];
    if (!net.alive) continue;
    for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
      const TNLine& chain = net.chains[ci];
      const auto& P = chain.points;
      if (P.size() < 2) continue;
      const std::size_t last = P.size() - 1;
      const auto via = [&](const TTracePoint& at, const TTracePoint& sized, std::size_t i) {
        f(static_cast<std::int32_t>(ni), at, ViaDrill(net, sized),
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
}

// A drilled hole with its net: a through pad's or a via's.
struct THoleHit {
  TDPoint c;
  double r = 0.0;
  std::int32_t net = -1;
  std::int32_t ownerKind = -1, owner = -1, sub = -1, point = -1;
};

// Holes that overlap or touch break the drill and the board house refuses them, whatever their
// copper. Holes of different nets lie inside copper that is measured against each other already;
// two holes of one net (two vias, a via on a pad) are one copper and measured nowhere else, so
// here. One hole drilled twice at one place (a chain that starts on another chain's via) is one
// hole. The marker is in the middle of the overlap; the holes are named as their objects.
void HolesTooClose(const Board& board, TDrcErrors& out) {
  std::vector<THoleHit> holes;
  const auto add = [&](TDPoint c, double diameter, std::int32_t net, std::int32_t kind,
                       std::int32_t owner, std::int32_t sub, std::int32_t point) {
    if (net < 0 || !(diameter > 0.0) || !std::isfinite(diameter) || !std::isfinite(c.x) ||
        !std::isfinite(c.y))
      return;
    holes.push_back({c, diameter / 2, net, kind, owner, sub, point});
  };
  for (std::size_t ci = 0; ci < board.BoardComponents.size(); ++ci) {
    const TComponent& c = board.BoardComponents[ci];
    if (!c.alive) continue;
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k) {
      const TContact& p = c.pads[k];
      const int pad = static_cast<int>(k);
      if (common::IsLivePad(c.pads, k) && !p.surface)
        add({PadX(c, pad), PadY(c, pad)}, p.hole, p.net, soPad, static_cast<std::int32_t>(ci), pad,
            -1);
    }
  }
  ForEachDrilledVia(board, [&](std::int32_t n, const TTracePoint& at, double drill,
                        std::int32_t chain, std::int32_t point) {
    add({at.x, at.y}, drill, n, soVia, n, chain, point);
  });
  std::sort(holes.begin(), holes.end(),
            [](const THoleHit& a, const THoleHit& b) { return a.c.x < b.c.x; });
  double widest = 0.0;
  for (const THoleHit& h : holes) widest = std::max(widest, h.r);
  for (std::size_t i = 0; i < holes.size(); ++i) {
    const THoleHit& a = holes[i];
    for (std::size_t j = i + 1; j < holes.size(); ++j) {
      const THoleHit& b = holes[j];
      if (b.c.x - a.c.x > a.r + widest + kDrcResolution) break;
      if (a.net != b.net) continue;
      const double d = common::Distance(a.c, b.c);
      if (d < kDrcResolution) continue;
      const double gap = d - a.r - b.r;
      if (!Violates(gap, 0.0)) continue;
      const TDPoint m = a.c + (b.c - a.c) / d * (a.r + gap / 2);
      AddDrcError(out.emplace_back(), dkClearance, m.x, m.y, gap, 0.0, a.ownerKind, b.ownerKind,
                  a.owner, a.sub, a.point, b.owner, b.sub, b.point);
    }
  }
}

}  // namespace

bool SameDrcError(const TDrcError& x, const TDrcError& y) {
  return OwnKey(y, 0) == MirrorKey(x, 0) &&
         (y.secondPointIndex == x.firstPointIndex || y.firstPointIndex == x.secondPointIndex) &&
         common::DistanceNonZero({x.x, x.y}, {y.x, y.y}) < 6.1;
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
      if (!Violates(g.d, limit)) continue;
      AddDrcError(measured.emplace_back(), dkClearance, g.x, g.y, g.d, limit,
                  static_cast<std::int32_t>(a.OwnerKind), static_cast<std::int32_t>(b.OwnerKind),
                  a.OwnerIndex, a.SubIndex, a.PointIndex, b.OwnerIndex, b.SubIndex,
                  b.PointIndex);
    }

  // A trace, via or pad lying wholly inside a polygon pad of another net crosses none of its
  // edges, which are all the pad is made of here: it overlaps the pad all the same.
  ShapesInsidePolygonPads(model, board, rules, measured);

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

  ShortsThroughPours(model, board, errors);
  HolesTooClose(board, errors);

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
  ForEachDrilledVia(board, [&](std::int32_t n, const TTracePoint& at, double drill,
                        std::int32_t chain, std::int32_t point) {
    if (drill < rules.mindrill)
      AddSize(errors, at.x, at.y, drill, rules.mindrill, soVia, n, chain, point);
  });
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
