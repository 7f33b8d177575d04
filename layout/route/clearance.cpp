/*
 * Turns a board into a flat list of segments, circles and boxes, and finds for each shape the
 * foreign shapes near enough to matter for a clearance check. A shape is known by its index in
 * that list: pads, holes, drawn shapes and the outline come first, then traces and vias, so a
 * rebuild makes earlier indices meaningless. The shapes are entered into a coarse grid over the
 * outline, and shapes in the same or nearby cells become neighbours unless they share a net or
 * have no layer in common. The grid exists as a full matrix, filled and widened step by step by
 * the caller, and as a sorted list of occupied cells, which BuildShapeNeighbourhood uses. After
 * points of a net have moved or been inserted, RefreshNetShapes rereads the positions of that
 * net's shapes but leaves the neighbour lists as they are.
 */
#include "layout/route/clearance.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/board/nets.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

constexpr double kPi = std::numbers::pi;
// A board whose grid would need more cells than this gets larger cells instead.
constexpr double kMaxCrossCells = 4'000'000.0;

// Indices on the board are signed, and -1 stands for none, so lookups go through this test and a
// missing owner ends as false instead of a read outside the vector.
template <class T>
bool InRange(const std::vector<T>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

// The pointer leads into the chain's own vector and holds only until points are added to or
// removed from it.
const TTracePoint* ChainPoint(const TNLine& chain, std::int32_t i) {
  return InRange(chain.points, i) ? &chain.points[static_cast<std::size_t>(i)] : nullptr;
}

const TTracePoint* JoinedPoint(const TNet& net, std::int32_t chain, std::int32_t point) {
  if (!InRange(net.chains, chain)) return nullptr;
  return ChainPoint(net.chains[static_cast<std::size_t>(chain)], point);
}

// Points without via data of their own take the net's.
bool ViaThrough(const TNet& net, const TTracePoint& p) {
  // A diameter above zero is the sign that the point has via data of its own; ViaDrill decides by
  // the same test, so flag and drill come from the same source.
  return p.viaDiameter > 0.0 ? p.through : net.throughVias;
}

// A point stands for the segment that ends at it, so this tells whether that segment becomes a
// trace shape at all.
bool IsCopper(const TTracePoint& p) { return p.display == 0 && p.layer >= 0; }

// A layer outside the mask, such as -1, is dropped without effect.
void SetLayer(std::vector<std::uint8_t>& layers, std::int32_t layer) {
  if (InRange(layers, layer)) layers[static_cast<std::size_t>(layer)] = 1;
}

const TNLine* ShapeChain(const Board& board, std::int32_t net, std::int32_t chain) {
  if (!InRange(board.BoardNets, net)) return nullptr;
  const TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  return InRange(n.chains, chain) ? &n.chains[static_cast<std::size_t>(chain)] : nullptr;
}

// Only sets entries and never clears any, so the mask must come in zeroed and sized to the board's
// layers. An owner that can't be found leaves it all zero; such a shape shares no layer with
// another, and FilterNeighboursByLayer takes it out of every list it filters.
void FillLayers(std::vector<std::uint8_t>& layers, const Board& board, std::uint32_t ownerKind,
                std::int32_t ownerIndex, std::int32_t subIndex, std::int32_t pointIndex) {
  const auto all = [&] { std::fill(layers.begin(), layers.end(), std::uint8_t{1}); };
  switch (ownerKind) {
    case soTrace:
      if (const TNLine* c = ShapeChain(board, ownerIndex, subIndex))
        if (const TTracePoint* p = ChainPoint(*c, pointIndex)) SetLayer(layers, p->layer);
      break;
    // Outline and holes go through the whole board, so copper on whichever layer has to keep away
    // from them.
    case soOutline:
    case soHole:
      all();
      break;
    case soShape:
      if (InRange(board.BoardShapes, ownerIndex)) {
        const TPShape& s = board.BoardShapes[static_cast<std::size_t>(ownerIndex)];
        if (s.allLayers) all();
        else SetLayer(layers, s.signalLayer);
      }
      break;
    // A via joins the layer of the segment before its point to that of the segment after it. With
    // layer 0 on point 2 and layer 1 on point 3, the via at point 2 marks layers 0 and 1. Layers
    // in between stay unmarked unless the via is a through via.
    case soVia: {
      const TNLine* c = ShapeChain(board, ownerIndex, subIndex);
      if (c == nullptr) break;
      const TNet& net = board.BoardNets[static_cast<std::size_t>(ownerIndex)];
      const std::int32_t last = static_cast<std::int32_t>(c->points.size()) - 1;
      const TTracePoint* own = nullptr;    // whose through flag counts
      const TTracePoint* sideA = nullptr;  // the layers on both sides
      const TTracePoint* sideB = nullptr;
      // No segment ends at point 0, so the chain's first segment, carried by point 1, gives the
      // layer and the through flag, and the joined chain gives the other side.
      if (pointIndex == 0) {
        own = ChainPoint(*c, 1);
        sideA = JoinedStart(net, *c);
        sideB = own;
      } else {
        own = ChainPoint(*c, pointIndex);
        sideA = own;
        // Past the last point the chain has no segment of its own; the point it is joined to
        // supplies the second layer, or nothing if it is not joined.
        sideB = pointIndex == last ? JoinedEnd(net, *c) : ChainPoint(*c, pointIndex + 1);
      }
      if (own != nullptr && ViaThrough(net, *own)) {
        all();
        break;
      }
      if (sideA != nullptr) SetLayer(layers, sideA->layer);
      if (sideB != nullptr) SetLayer(layers, sideB->layer);
      break;
    }
    case soPad:
      if (InRange(board.BoardComponents, ownerIndex)) {
        const TComponent& c = board.BoardComponents[static_cast<std::size_t>(ownerIndex)];
        // A pad that can't be looked up counts as going through the board, which keeps copper on
        // all layers in the comparison rather than on none.
        if (!InRange(c.pads, subIndex) || !c.pads[static_cast<std::size_t>(subIndex)].surface) {
          all();
        } else if (!layers.empty()) {
          // The first mask entry is the top side and the last one the bottom, whatever the number
          // of layers.
          layers[c.bottomSide ? layers.size() - 1 : 0] = 1;
        }
      }
      break;
    default:
      break;
  }
}

// --- Building ---------------------------------------------------------------------------------

struct Builder {
  // Shapes are appended to the model in the order the methods are called, and BuildShapeObjects
  // relies on that order to separate fixed shapes from traces.
  TShapeModel& model;
  const Board& board;

  // Returns an index and not a reference, because the next Add may move the whole vector.
  std::int32_t Add(std::uint32_t kind, std::uint32_t ownerKind, std::int32_t ownerIndex,
                   std::int32_t subIndex, std::int32_t pointIndex, std::int32_t net, double x1,
                   double y1, double x2, double y2, double width) {
    AddShapeObject(model, board, kind, ownerKind, ownerIndex, subIndex, pointIndex, net, x1, y1,
                   x2, y2, width);
    return model.ShapeCount() - 1;
  }

  // Breaks one pad into primitives that all carry the pad's net and number, so several shapes may
  // stand for the same pad. Shapes other than rectangle and polygon are treated as round or
  // oblong.
  void Pad(const TComponent& c, int slot, int k) {
    const TContact& pad = c.pads[static_cast<std::size_t>(k)];
    const double x = PadX(c, k), y = PadY(c, k);
    const double sx = PadSizeX(c, k, 10.0), sy = PadSizeY(c, k, 10.0);
    const auto add = [&](std::uint32_t kind, double x1, double y1, double x2, double y2) {
      Add(kind, soPad, slot, k, -1, pad.net, x1, y1, x2, y2, 0.0);
    };
    const double left = x - sx / 2, bottom = y - sy / 2, right = x + sx / 2, top = y + sy / 2;
    // A polygon pad that has no vertices yet is drawn from the generator's; its box stands in
    // here rather than leaving the pad out of every clearance.
    if (pad.shape == common::psRectangle ||
        (pad.shape == common::psPolygon && pad.polygon.size() < 2)) {
      add(sgBox, left, bottom, right, top);
      return;
    }
    // Only the edges are entered, as segments of zero width; the modulo closes the ring from the
    // last vertex to the first. The test above has already sent polygons with fewer than two
    // vertices to the box.
    if (pad.shape == common::psPolygon) {
      const std::size_t n = pad.polygon.size();
      for (std::size_t i = 0; i < n; ++i) {
        const TDPoint a = common::PadVertexOffset(pad.polygon[i], pad, c.rotation);
        const TDPoint b = common::PadVertexOffset(pad.polygon[(i + 1) % n], pad, c.rotation);
        add(sgSegment, x + a.x, y + a.y, x + b.x, y + b.y);
      }
      return;
    }
    if (std::abs(sx - sy) < 0.01) {
      add(sgCircle, left, bottom, right, top);
      return;
    }
    // An oblong pad is two circles at its ends and a box between their centres. For a pad 60 by 20
    // centred on x = 0, r is 10, the circles span -30 to -10 and 10 to 30, and the box runs from
    // -20 to 20 at full height.
    const double r = std::min(sx, sy) / 2;
    add(sgCircle, left, bottom, left + 2 * r, bottom + 2 * r);
    add(sgCircle, right - 2 * r, top - 2 * r, right, top);
    if (sx > sy) add(sgBox, left + r, bottom, right - r, top);
    else add(sgBox, left, bottom + r, right, top - r);
  }

  // The first and last slots of the pad and hole vectors are left out. The bound is written k + 1
  // < size because size - 1 would wrap around on an empty vector.
  void Components() {
    for (std::size_t ci = 0; ci < board.BoardComponents.size(); ++ci) {
      const TComponent& c = board.BoardComponents[ci];
      if (!c.alive) continue;
      const int slot = static_cast<int>(ci);
      for (std::size_t k = 1; k + 1 < c.pads.size(); ++k)
        if (common::IsLivePad(c.pads, k)) Pad(c, slot, static_cast<int>(k));
      for (std::size_t h = 1; h + 1 < c.holes.size(); ++h) {
        if (!c.holes[h].live) continue;
        const int hole = static_cast<int>(h);
        const double hx = MountHoleX(c, hole), hy = MountHoleY(c, hole);
        const double d = c.holes[h].outerDiameter;
        // Net -1 means no net, so the same-net rule never drops a hole from a trace's neighbours.
        Add(sgCircle, soHole, slot, hole, -1, -1, hx - d / 2, hy - d / 2, hx + d / 2, hy + d / 2,
            0.0);
      }
    }
  }

  // Needs three points: the arc starts at p[0], passes through p[1] and ends at p[2]. The centre
  // is where the perpendicular bisectors of the chords p[0]-p[1] and p[0]-p[2] meet.
  void Arc(std::int32_t slot, const std::vector<TDPoint>& p, double w) {
    const double x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[1].y, x2 = p[2].x, y2 = p[2].y;
    const auto seg = [&](double ax, double ay, double bx, double by) {
      Add(sgSegment, soShape, slot, -1, -1, -1, ax, ay, bx, by, w);
    };
    // The small additions keep the divisors from being exactly zero when a chord is level, since
    // its bisector is then vertical and has no finite slope.
    const double m1 = (x1 - x0) / (y0 - y1 + 0.00001), m2 = (x2 - x0) / (y0 - y2 + 0.00001);
    const double b1 = (y1 + y0) / 2 - m1 * (x1 + x0) / 2;
    const double b2 = (y2 + y0) / 2 - m2 * (x2 + x0) / 2;
    const double cx = (b2 - b1) / (m1 - m2 + 0.000001);
    const double cy = m1 * cx + b1;
    const double R = common::Distance({x0, y0}, {cx, cy});
    const auto angle = [](double dx, double dy) {
      // The half-turn follows the divisor's sign: a dx a rounding below zero keeps its way.
      const double divisor = dx + 0.000001;
      return std::atan(dy / divisor) + (divisor < 0 ? kPi : 0.0);
    };
    // The sign of sin(a2 - a1) tells which way the three points turn: positive is
    // counter-clockwise.
    const double a1 = angle(x1 - x0, y1 - y0), a2 = angle(x2 - x0, y2 - y0);
    double s = angle(x0 - cx, y0 - cy), e = angle(x2 - cx, y2 - cy);
    // Orders the angles so that the arc always runs counter-clockwise from s up to e. From (1,0)
    // through (0,1) to (-1,0) the points turn counter-clockwise and s = 0, e = pi stay. Through
    // (0,-1) instead they turn clockwise, so the pair becomes pi and 2 pi, which is the lower
    // half.
    if (s > e) {
      std::swap(s, e);
      if (std::sin(a2 - a1) > 0) std::tie(s, e) = std::pair{e, s + 2 * kPi};
    } else if (std::sin(a2 - a1) < 0) {
      std::tie(s, e) = std::pair{e, s + 2 * kPi};
    }
    // Collinear points put the centre out of reach: the arc is as good as its two chords.
    if (!std::isfinite(R) || !std::isfinite(s) || !std::isfinite(e)) {
      seg(x0, y0, x1, y1);
      seg(x1, y1, x2, y2);
      return;
    }
    // Chords of about 18 degrees: a half circle gives 10. The lower bound of 1 keeps a very short
    // arc from vanishing and the step from dividing by zero.
    const std::int64_t n = std::max<std::int64_t>(1, common::RoundHalfEven((e - s) / (kPi / 10)));
    const double step = (e - s) / static_cast<double>(n);
    for (std::int64_t k = 1; k <= n; ++k) {
      const double t = s + step * static_cast<double>(k);
      seg(cx + R * std::cos(t - step), cy + R * std::sin(t - step), cx + R * std::cos(t),
          cy + R * std::sin(t));
    }
  }

  // Only live shapes on the barrier and conductor layer kinds count as obstacles. They carry net
  // -1, so they stay neighbours of traces of every net and of each other.
  void Shapes() {
    for (std::size_t si = 0; si < board.BoardShapes.size(); ++si) {
      const TPShape& s = board.BoardShapes[si];
      if (!s.alive || (s.layerKind != lkRouteBarrier && s.layerKind != lkConductor)) continue;
      const auto slot = static_cast<std::int32_t>(si);
      const auto& p = s.points;
      const double w = s.lineWidth;
      const auto seg = [&](double ax, double ay, double bx, double by, double width) {
        Add(sgSegment, soShape, slot, -1, -1, -1, ax, ay, bx, by, width);
      };
      const auto ellipse = [&](double width) {
        // The two points are opposite corners of the enclosing box in either order, hence the
        // absolute values for the radii.
        const double cx = (p[0].x + p[1].x) / 2, cy = (p[0].y + p[1].y) / 2;
        const double rx = std::abs(p[1].x - p[0].x) / 2, ry = std::abs(p[1].y - p[0].y) / 2;
        for (int k = 0; k <= 20; ++k) {
          const double a = (k - 1) * kPi / 10, b = k * kPi / 10;
          seg(cx + rx * std::cos(a), cy + ry * std::sin(a), cx + rx * std::cos(b),
              cy + ry * std::sin(b), width);
        }
      };
      switch (s.type) {
        case stLine:
          if (p.size() >= 2) seg(p[0].x, p[0].y, p[1].x, p[1].y, w);
          break;
        case stArc3:
          if (p.size() >= 3) Arc(slot, p, w);
          break;
        // An outlined rectangle is its four sides with the line's width; nothing is entered for
        // the inside, unlike the filled kinds below, which become one box with sorted corners.
        case stRect:
          if (p.size() >= 2) {
            seg(p[0].x, p[0].y, p[1].x, p[0].y, w);
            seg(p[1].x, p[0].y, p[1].x, p[1].y, w);
            seg(p[1].x, p[1].y, p[0].x, p[1].y, w);
            seg(p[0].x, p[1].y, p[0].x, p[0].y, w);
          }
          break;
        case stFilledRect:
        case stText:
        case stPicture:
          if (p.size() >= 2)
            Add(sgBox, soShape, slot, -1, -1, -1, std::min(p[0].x, p[1].x),
                std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y),
                0.0);
          break;
        case stEllipse:
          if (p.size() >= 2) ellipse(w);
          break;
        // Filled or not, an ellipse is entered as its rim; the filled one takes no line width,
        // since its edge is the rim itself.
        case stFilledEllipse:
          if (p.size() >= 2) ellipse(0.0);
          break;
        case stPolyline:
          for (std::size_t i = 1; i < p.size(); ++i) seg(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, w);
          break;
        // A polygon closes back to its first point and has zero width, while a polyline stays open
        // and keeps the line's width.
        case stPolygon:
          for (std::size_t i = 0; i < p.size(); ++i) {
            const TDPoint& b = p[(i + 1) % p.size()];
            seg(p[i].x, p[i].y, b.x, b.y, 0.0);
          }
          break;
        default:
          break;
      }
    }
  }

  // A segment's width is its full width, so 2 * pboard makes a band reaching pboard to each side
  // of the edge: 10 gives a band 20 wide. The board edge's own clearance is thereby part of the
  // shape.
  void Outline(double pboard) {
    const TBoardMatrix& o = board.BoardOutline;
    if (!o.present || o.vertices.size() < 2) return;
    const auto& v = o.vertices;
    for (std::size_t i = 1; i < v.size(); ++i)
      Add(sgSegment, soOutline, -1, -1, -1, -1, v[i - 1].x, v[i - 1].y, v[i].x, v[i].y,
          2 * pboard);
    // The loop above joins consecutive vertices only; this is the closing edge.
    Add(sgSegment, soOutline, -1, -1, -1, -1, v.front().x, v.front().y, v.back().x, v.back().y,
        2 * pboard);
  }

  // The circle is stored as the corners of its enclosing box, as for round pads and holes, and the
  // net serves both as owner and as net.
  std::int32_t Via(std::int32_t n, std::int32_t c, std::int32_t point, const TTracePoint& at,
                   double diameter) {
    return Add(sgCircle, soVia, n, c, point, n, at.x - diameter / 2, at.y - diameter / 2,
               at.x + diameter / 2, at.y + diameter / 2, 0.0);
  }

  // Chains with fewer than two points have no segment and are passed over. For the others the
  // segments are added first and the vias after them, because a via is linked to segments that
  // must already have an index.
  void Traces() {
    std::vector<std::int32_t> segment;
    for (std::size_t ni = 0; ni < board.BoardNets.size(); ++ni) {
      const TNet& net = board.BoardNets[ni];
      if (!net.alive) continue;
      const auto n = static_cast<std::int32_t>(ni);
      for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
        const TNLine& chain = net.chains[ci];
        const auto c = static_cast<std::int32_t>(ci);
        const auto& P = chain.points;
        if (P.size() < 2) continue;
        const std::size_t last = P.size() - 1;
        // segment[i] is the shape of the stretch from point i - 1 to point i. It stays -1 for
        // point 0 and for stretches that aren't copper, and link passes over those.
        segment.assign(P.size(), -1);
        for (std::size_t i = 1; i <= last; ++i)
          if (IsCopper(P[i]))
            segment[i] = Add(sgSegment, soTrace, n, c, static_cast<std::int32_t>(i), n,
                             P[i - 1].x, P[i - 1].y, P[i].x, P[i].y, P[i].width);
        // This refers to the vector, not to an element, so it stays good while Via appends;
        // elements are looked up again by index each time.
        auto& shapes = model.ShapeObjects;
        const auto link = [&](std::int32_t seg, bool atSegmentEnd, std::int32_t via) {
          if (seg < 0) return;
          (atSegmentEnd ? shapes[static_cast<std::size_t>(seg)].EndVia
                        : shapes[static_cast<std::size_t>(seg)].StartVia) = via;
        };
        // Inner points only: a change of layer between the segment ending here and the next one
        // needs a via. The ends depend on the joined chain and are handled below.
        for (std::size_t i = 1; i + 1 <= last; ++i) {
          if (P[i].layer == P[i + 1].layer) continue;
          const std::int32_t v = Via(n, c, static_cast<std::int32_t>(i), P[i],
                                     ViaDiameter(net, P[i]));
          // On a via, StartVia and EndVia hold the segments before and after it, and on a segment
          // they hold the vias at its ends, so the links can be followed both ways.
          shapes[static_cast<std::size_t>(v)].StartVia = segment[i];
          shapes[static_cast<std::size_t>(v)].EndVia = segment[i + 1];
          link(segment[i], true, v);
          link(segment[i + 1], false, v);
        }
        // A joint on another layer gets its via from the chain that is marked as joined. It is
        // sized by point 1, as FillLayers does for point 0. Only this chain's segment is linked;
        // the other side keeps its default.
        if (const TTracePoint* j = JoinedStart(net, chain); j != nullptr && j->layer != P[1].layer) {
          const std::int32_t v = Via(n, c, 0, P[0], ViaDiameter(net, P[1]));
          shapes[static_cast<std::size_t>(v)].EndVia = segment[1];
          link(segment[1], false, v);
        }
        if (const TTracePoint* j = JoinedEnd(net, chain); j != nullptr && j->layer != P[last].layer) {
          const std::int32_t v = Via(n, c, static_cast<std::int32_t>(last), P[last],
                                     ViaDiameter(net, P[last]));
          shapes[static_cast<std::size_t>(v)].StartVia = segment[last];
          link(segment[last], true, v);
        }
      }
    }
  }
};

}  // namespace

// When startJoined is set, startPad and startPoint are read as a chain and a point of the same
// net. Null means not joined or an index that leads nowhere, and callers treat both as no second
// side.
const TTracePoint* JoinedStart(const TNet& net, const TNLine& c) {
  return c.startJoined ? JoinedPoint(net, c.startPad, c.startPoint) : nullptr;
}

const TTracePoint* JoinedEnd(const TNet& net, const TNLine& c) {
  return c.endJoined ? JoinedPoint(net, c.endPad, c.endPoint) : nullptr;
}

// The ring counts on both sides: a diameter of 60 with a ring of 10 leaves a drill of 40. Diameter
// and ring are taken as a pair from the point or from the net, never mixed.
double ViaDrill(const TNet& net, const TTracePoint& p) {
  return p.viaDiameter > 0.0 ? p.viaDiameter - 2 * p.viaRing : net.viaDiameter - 2 * net.viaRing;
}

// The four coordinates are the end points of a segment, or two opposite corners for circles and
// boxes. The layer mask is worked out here from the owner, so the owner's indices must already
// refer to the board as it stands.
void AddShapeObject(TShapeModel& model, const Board& board, std::uint32_t kind,
                    std::uint32_t ownerKind, std::int32_t ownerIndex, std::int32_t subIndex,
                    std::int32_t pointIndex, std::int32_t net, double x1, double y1, double x2,
                    double y2, double width) {
  TShapeObject& s = model.ShapeObjects.emplace_back();
  s.Kind = kind;
  s.OwnerKind = ownerKind;
  s.OwnerIndex = ownerIndex;
  s.SubIndex = subIndex;
  s.PointIndex = pointIndex;
  s.Net = net;
  s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
  s.Width = width;
  s.Layers.assign(board.BoardLayers.size(), 0);
  FillLayers(s.Layers, board, ownerKind, ownerIndex, subIndex, pointIndex);
}

// Starts the model afresh, including the net lists. The order of the calls matters: everything
// before Traces is fixed, and FixedShapeCount is the index of the first trace or via.
void BuildShapeObjects(TShapeModel& model, const Board& board, double pboard) {
  model.ShapeObjects.clear();
  Builder b{model, board};
  b.Components();
  b.Shapes();
  b.Outline(pboard);
  model.FixedShapeCount = model.ShapeCount();
  b.Traces();
  model.ShapeObjects.shrink_to_fit();
  // One list for each net, dead ones too, so that a net's number is its index; the entries are
  // shape indices in ascending order.
  model.NetShapeLists.assign(board.BoardNets.size(), {});
  for (std::int32_t i = model.FixedShapeCount; i < model.ShapeCount(); ++i) {
    const TShapeObject& s = model.ShapeObjects[static_cast<std::size_t>(i)];
    if ((s.OwnerKind == soTrace || s.OwnerKind == soVia) && InRange(model.NetShapeLists, s.OwnerIndex))
      model.NetShapeLists[static_cast<std::size_t>(s.OwnerIndex)].push_back(i);
  }
}

// --- Grid -------------------------------------------------------------------------------------

namespace {

// The grid's placement and size without its cells: what entering a shape needs.
struct TCrossFrame {
  // Cell (0, 0) has its lower corner at the origin, and columns follow x while rows follow y.
  double CellSize = kCrossCellSize;
  double OriginX = 0.0;
  double OriginY = 0.0;
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
};

// Takes the bounds from the vertices if there are any, else from the outline's stored limits. An
// axis with a limit that isn't finite shrinks to zero extent, and an unusable cell size falls back
// to the default, so the result has at least one column and one row.
TCrossFrame FrameOverOutline(const TBoardMatrix& outline, double cellSize) {
  double minX = outline.minX, minY = outline.minY, maxX = outline.maxX, maxY = outline.maxY;
  if (!outline.vertices.empty()) {
    minX = maxX = outline.vertices[0].x;
    minY = maxY = outline.vertices[0].y;
    for (const TDPoint& v : outline.vertices) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX)) minX = maxX = 0.0;
  if (!std::isfinite(minY) || !std::isfinite(maxY)) minY = maxY = 0.0;
  if (!(cellSize > 0.0) || !std::isfinite(cellSize)) cellSize = kCrossCellSize;
  // Rounds to whole cells: an extent of 1030 with cells of 100 gives 10, and what sticks out is
  // clamped into the last one. The loop below doubles the cell size until the grid fits: 5000 by
  // 5000 cells become 2500 by 2500, then 1250 by 1250, which is below the limit.
  const auto count = [&](double extent) {
    return std::max<double>(1.0, common::RoundHalfEvenReal(extent / cellSize));
  };
  while (count(maxX - minX) * count(maxY - minY) > kMaxCrossCells) cellSize *= 2.0;
  return {cellSize, minX, minY, static_cast<std::int32_t>(count(maxX - minX)),
          static_cast<std::int32_t>(count(maxY - minY))};
}

TCrossFrame FrameOf(const TCrossMatrix& m) {
  return {m.CellSize, m.OriginX, m.OriginY, m.Columns(), m.Rows()};
}

}  // namespace

// Must come before shapes are added, since it drops all earlier entries. The cell size kept in the
// matrix may be larger than the one asked for.
void InitCrossMatrix(TCrossMatrix& matrix, const TBoardMatrix& outline, double cellSize) {
  const TCrossFrame f = FrameOverOutline(outline, cellSize);
  matrix.CellSize = f.CellSize;
  matrix.OriginX = f.OriginX;
  matrix.OriginY = f.OriginY;
  matrix.Cells.assign(static_cast<std::size_t>(f.Columns),
                      std::vector<std::vector<std::int32_t>>(static_cast<std::size_t>(f.Rows)));
}

namespace {

// Clamps instead of failing. With origin 0, cells of 100 and a count of 10, 250 falls into cell 2,
// -40 into 0 and 5000 into 9. The limits are tested on the double, because converting one that
// doesn't fit the integer is undefined.
std::int32_t CellIndex(double v, double origin, double cellSize, std::int32_t count) {
  const double t = (v - origin) / cellSize;
  if (!(t >= 1.0)) return 0;  // also NaN
  if (t >= static_cast<double>(count)) return std::max(0, count - 1);
  return static_cast<std::int32_t>(t);
}

// How many steps a line or rim of this length takes: about one per cell, never more than a line
// across the whole grid needs, so that damaged coordinates cannot stall the check.
std::int64_t Steps(const TCrossFrame& f, double length) {
  // For 10 columns and 5 rows the limit is 64 steps. A length that is NaN or rounds to zero fails
  // the next test and gives a single step.
  const double limit = 4.0 * (f.Columns + f.Rows) + 4.0;
  const double n = common::RoundHalfEvenReal(length / f.CellSize);
  if (!(n >= 1.0)) return 1;
  return static_cast<std::int64_t>(std::min(n, limit));
}

std::int32_t FrameColumn(const TCrossFrame& f, double x) {
  return CellIndex(x, f.OriginX, f.CellSize, f.Columns);
}

std::int32_t FrameRow(const TCrossFrame& f, double y) {
  return CellIndex(y, f.OriginY, f.CellSize, f.Rows);
}

// The cells a shape is entered into, in entering order (repeats included), as enter(column, row).
template <class Enter>
void SegmentCells(const TCrossFrame& f, double x1, double y1, double x2, double y2,
                  Enter&& enter) {
  const std::int64_t n = Steps(f, common::Distance({x2, y2}, {x1, y1}));
  for (std::int64_t i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    enter(FrameColumn(f, x1 + (x2 - x1) * t), FrameRow(f, y1 + (y2 - y1) * t));
  }
}

// Enters the rim alone, stopping before i = n because that angle is the start again. With cells of
// 100 a circle of diameter 60 takes two steps, right and left, and one of 40 only the point on the
// right.
template <class Enter>
void CircleCells(const TCrossFrame& f, double x1, double y1, double x2, double y2,
                 Enter&& enter) {
  const double w = std::abs(x2 - x1), h = std::abs(y2 - y1);
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const std::int64_t n = Steps(f, w * kPi);
  for (std::int64_t i = 0; i < n; ++i) {
    const double a = 2 * kPi * static_cast<double>(i) / static_cast<double>(n);
    enter(FrameColumn(f, cx + w / 2 * std::cos(a)), FrameRow(f, cy + h / 2 * std::sin(a)));
  }
}

// Unlike a circle, a box fills every cell it covers, the inside included.
template <class Enter>
void BoxCells(const TCrossFrame& f, double x1, double y1, double x2, double y2, Enter&& enter) {
  // A box given from its larger corner is still the same box.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const std::int32_t c2 = FrameColumn(f, x2), r2 = FrameRow(f, y2);
  for (std::int32_t c = FrameColumn(f, x1); c <= c2; ++c)
    for (std::int32_t r = FrameRow(f, y1); r <= r2; ++r) enter(c, r);
}

template <class Enter>
void ShapeCells(const TCrossFrame& f, const TShapeObject& s, Enter&& enter) {
  switch (s.Kind) {
    case sgSegment: SegmentCells(f, s.X1, s.Y1, s.X2, s.Y2, enter); break;
    case sgCircle: CircleCells(f, s.X1, s.Y1, s.X2, s.Y2, enter); break;
    case sgBox: BoxCells(f, s.X1, s.Y1, s.X2, s.Y2, enter); break;
    default: break;
  }
}

// Writes without a bounds check: column and row come from CellIndex, which keeps them inside any
// grid that has cells. The matrix is held by reference and must outlive the returned function.
auto EnterInto(TCrossMatrix& m, std::int32_t shape) {
  return [&m, shape](std::int32_t c, std::int32_t r) {
    m.Cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].push_back(shape);
  };
}

}  // namespace

std::int32_t CrossColumn(const TCrossMatrix& matrix, double x) {
  return CellIndex(x, matrix.OriginX, matrix.CellSize, matrix.Columns());
}

std::int32_t CrossRow(const TCrossMatrix& matrix, double y) {
  return CellIndex(y, matrix.OriginY, matrix.CellSize, matrix.Rows());
}

void CrossAddSegment(TCrossMatrix& matrix, std::int32_t shape, double x1, double y1, double x2,
                     double y2) {
  // For a grid without cells CellIndex still answers 0, which would index a column that doesn't
  // exist.
  if (matrix.Cells.empty()) return;
  SegmentCells(FrameOf(matrix), x1, y1, x2, y2, EnterInto(matrix, shape));
}

void CrossAddCircle(TCrossMatrix& matrix, std::int32_t shape, double x1, double y1, double x2,
                    double y2) {
  if (matrix.Cells.empty()) return;
  CircleCells(FrameOf(matrix), x1, y1, x2, y2, EnterInto(matrix, shape));
}

void CrossAddBox(TCrossMatrix& matrix, std::int32_t shape, double x1, double y1, double x2,
                 double y2) {
  if (matrix.Cells.empty()) return;
  BoxCells(FrameOf(matrix), x1, y1, x2, y2, EnterInto(matrix, shape));
}

// A shape is entered under its index in the model, in ascending order, so rebuilding the model
// makes the matrix out of date.
void CrossAddShapes(TCrossMatrix& matrix, const TShapeModel& model) {
  if (matrix.Cells.empty()) return;
  const TCrossFrame f = FrameOf(matrix);
  for (std::int32_t i = 0; i < model.ShapeCount(); ++i)
    ShapeCells(f, model.ShapeObjects[static_cast<std::size_t>(i)], EnterInto(matrix, i));
}

namespace {

// Keeps the first occurrence of every entry, in order; stamp is scratch indexed by entry, and
// mark is a value no stamp holds yet.
void KeepFirst(std::vector<std::int32_t>& list, std::vector<std::uint32_t>& stamp,
               std::uint32_t mark) {
  // Compacts in place: out never gets ahead of the entry being read. With a fresh mark, 4 7 4 2 7
  // becomes 4 7 2.
  std::size_t out = 0;
  for (std::int32_t v : list) {
    auto& s = stamp[static_cast<std::size_t>(v)];
    if (s == mark) continue;
    s = mark;
    list[out++] = v;
  }
  list.resize(out);
}

// One more than the largest entry, or 0 for an empty grid: the size a stamp table needs. Entries
// are scanned because the CrossAdd functions accept whatever index the caller passes.
std::size_t EntryBound(const TCrossMatrix& m) {
  std::int32_t top = -1;
  for (const auto& column : m.Cells)
    for (const auto& cell : column)
      for (std::int32_t v : cell) top = std::max(top, v);
  return static_cast<std::size_t>(top + 1);
}

}  // namespace

// Afterwards each cell holds the shapes of all cells up to radius away: with radius 1, cell (3, 4)
// gathers columns 2 to 4 and rows 3 to 5. The result goes into a second grid, since widening in
// place would carry shapes on from cells already widened.
void WidenCrossCells(TCrossMatrix& matrix, int radius) {
  const std::int32_t cols = matrix.Columns(), rows = matrix.Rows();
  std::vector<std::uint32_t> stamp(EntryBound(matrix), 0);
  std::uint32_t mark = 0;
  std::vector<std::vector<std::vector<std::int32_t>>> widened(
      static_cast<std::size_t>(cols), std::vector<std::vector<std::int32_t>>(
                                          static_cast<std::size_t>(rows)));
  for (std::int32_t i = 0; i < cols; ++i)
    for (std::int32_t j = 0; j < rows; ++j) {
      auto& out = widened[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      for (std::int32_t k = std::max(0, i - radius); k <= std::min(cols - 1, i + radius); ++k)
        for (std::int32_t l = std::max(0, j - radius); l <= std::min(rows - 1, j + radius); ++l) {
          const auto& cell = matrix.Cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)];
          out.insert(out.end(), cell.begin(), cell.end());
        }
      // Marks start at 1 because the stamps start at 0, and a new mark for each cell saves
      // clearing the table.
      KeepFirst(out, stamp, ++mark);
    }
  matrix.Cells = std::move(widened);
}

// Only shapes from first on get a list, but that list may name shapes below first. Lists below
// first are emptied and stay so until SymmetriseNeighbours fills in the other direction. Layers
// are not looked at here.
void BuildNeighbourLists(TShapeModel& model, const TCrossMatrix& matrix, std::int32_t first) {
  auto& shapes = model.ShapeObjects;
  const std::int32_t count = model.ShapeCount();
  for (TShapeObject& s : shapes) s.Neighbours.clear();
  // The cells of every shape, in cell order. Walking a shape's own cells in that order meets its
  // candidates in the order a walk over all cells would, and "not yet listed" is one stamp per
  // candidate: neither a search of the list nor a list of repeats (long traces share hundreds
  // of cells with their neighbours).
  std::vector<std::vector<const std::vector<std::int32_t>*>> cellsOf(static_cast<std::size_t>(count));
  for (const auto& column : matrix.Cells)
    for (const auto& cell : column)
      for (std::int32_t a : cell)
        if (a >= first && a < count) cellsOf[static_cast<std::size_t>(a)].push_back(&cell);
  // Holds the last shape that listed each candidate. As a only grows, an old stamp can't be taken
  // for the present one and the table needs no reset.
  std::vector<std::int32_t> stamp(static_cast<std::size_t>(count), -1);
  for (std::int32_t a = std::max(0, first); a < count; ++a) {
    TShapeObject& sa = shapes[static_cast<std::size_t>(a)];
    for (const std::vector<std::int32_t>* cell : cellsOf[static_cast<std::size_t>(a)])
      for (std::int32_t b : *cell) {
        if (b == a || b < 0 || b >= count) continue;
        auto& seen = stamp[static_cast<std::size_t>(b)];
        if (seen == a) continue;
        // Copper of one net needs no clearance to itself. The test for -1 comes first because two
        // shapes without a net aren't connected and remain neighbours.
        if (sa.Net != -1 && sa.Net == shapes[static_cast<std::size_t>(b)].Net) continue;
        seen = a;
        sa.Neighbours.push_back(b);
      }
  }
}

// Reads the masks set when the shapes were added and keeps the order of what remains. Run it after
// the lists are built, as building them clears what was there.
void FilterNeighboursByLayer(TShapeModel& model, std::int32_t first) {
  auto& shapes = model.ShapeObjects;
  const auto shareLayer = [](const TShapeObject& a, const TShapeObject& b) {
    const std::size_t n = std::min(a.Layers.size(), b.Layers.size());
    for (std::size_t l = 0; l < n; ++l)
      if (a.Layers[l] != 0 && b.Layers[l] != 0) return true;
    return false;
  };
  for (std::int32_t a = std::max(0, first); a < model.ShapeCount(); ++a) {
    TShapeObject& s = shapes[static_cast<std::size_t>(a)];
    std::erase_if(s.Neighbours, [&](std::int32_t b) {
      return !shareLayer(s, shapes[static_cast<std::size_t>(b)]);
    });
  }
}

// Makes the relation mutual. If 2 lists 5 but 5 doesn't list 2, then 5 gets 2 at the end of its
// list. When the loop reaches 5 it finds that 5 was in 2's list from the start and adds nothing
// back.
void SymmetriseNeighbours(TShapeModel& model) {
  auto& shapes = model.ShapeObjects;
  // Every shape appends itself at most once to any list, so looking up the lists as they were
  // before the pass is enough.
  std::vector<std::vector<std::int32_t>> sorted(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // The search needs sorted lists, while the shapes' own lists keep their order; hence the
    // copies.
    sorted[i] = shapes[i].Neighbours;
    std::sort(sorted[i].begin(), sorted[i].end());
  }
  for (std::size_t a = 0; a < shapes.size(); ++a) {
    const std::vector<std::int32_t> own = shapes[a].Neighbours;
    for (std::int32_t b : own) {
      const auto& listed = sorted[static_cast<std::size_t>(b)];
      const auto ai = static_cast<std::int32_t>(a);
      if (!std::binary_search(listed.begin(), listed.end(), ai))
        shapes[static_cast<std::size_t>(b)].Neighbours.push_back(ai);
    }
  }
}

namespace {

// The grid's cells by number, column by column: numbers sort as the cells are walked.
using CellNumber = std::int64_t;

// Shape indices by cell, only for cells that hold any: Cell[k] owns
// Entries[Start[k] .. Start[k + 1]), in ascending cell order.
struct TOccupiedCells {
  std::vector<CellNumber> Cell;
  // Begins with 0 and grows by one at each Close, so it has one entry more than Cell and the last
  // cell needs no special case. Close must be called once for each cell, after its entries.
  std::vector<std::size_t> Start{0};
  std::vector<std::int32_t> Entries;

  void Close() { Start.push_back(Entries.size()); }
  std::size_t Count() const { return Cell.size(); }
};

// The grid of every shape entered, as the whole matrix would hold it.
TOccupiedCells EnterShapes(const TCrossFrame& f, const TShapeModel& model) {
  struct Entered {
    CellNumber cell;
    std::int32_t shape;
  };
  std::vector<Entered> entered;
  entered.reserve(model.ShapeObjects.size() * 4);
  for (std::int32_t i = 0; i < model.ShapeCount(); ++i)
    ShapeCells(f, model.ShapeObjects[static_cast<std::size_t>(i)],
               [&](std::int32_t c, std::int32_t r) {
                 // Widened to 64 bits before multiplying. With 8 rows, column 3 and row 5 give 29,
                 // and AroundCell gets them back as 29 / 8 = 3 and 29 % 8 = 5.
                 entered.push_back({CellNumber{c} * f.Rows + r, i});
               });
  // Stable: within a cell the shapes stay in the order they were entered.
  std::stable_sort(entered.begin(), entered.end(),
                   [](const Entered& a, const Entered& b) { return a.cell < b.cell; });
  TOccupiedCells out;
  out.Entries.reserve(entered.size());
  for (std::size_t k = 0; k < entered.size(); ++k) {
    // A change of cell closes the previous one before the new one opens; the last is closed after
    // the loop. Cells 5, 5, 9 with shapes 1, 2, 2 give Cell 5 9, Start 0 2 3 and Entries 1 2 2.
    if (k > 0 && entered[k].cell != entered[k - 1].cell) out.Close();
    if (k == 0 || entered[k].cell != entered[k - 1].cell) out.Cell.push_back(entered[k].cell);
    out.Entries.push_back(entered[k].shape);
  }
  if (!entered.empty()) out.Close();
  return out;
}

// Where each occupied cell stands in the sorted list, by cell number (-1: empty), for a grid
// its shapes fill for the most part; none for a sparse one, whose list is searched instead.
std::vector<std::int32_t> OccupiedTable(const TCrossFrame& f, const TOccupiedCells& cells) {
  // The table is worth its memory only while the grid isn't much larger than its contents: 1000
  // entries allow up to 5024 cells. An empty result tells ForOccupied to search the sorted list,
  // which visits the same cells in the same order.
  const auto gridCells = static_cast<std::size_t>(f.Columns) * static_cast<std::size_t>(f.Rows);
  std::vector<std::int32_t> table;
  if (gridCells > 4 * cells.Entries.size() + 1024) return table;
  table.assign(gridCells, -1);
  for (std::size_t at = 0; at < cells.Count(); ++at)
    table[static_cast<std::size_t>(cells.Cell[at])] = static_cast<std::int32_t>(at);
  return table;
}

// visit(at) for the occupied cells numbered lo to hi, in order.
template <class Visit>
void ForOccupied(const TOccupiedCells& cells, const std::vector<std::int32_t>& table,
                 CellNumber lo, CellNumber hi, Visit&& visit) {
  // The table is indexed directly, so lo and hi must be numbers of cells on the grid; AroundCell
  // clamps its runs accordingly.
  if (!table.empty()) {
    for (CellNumber m = lo; m <= hi; ++m)
      if (const std::int32_t at = table[static_cast<std::size_t>(m)]; at >= 0)
        visit(static_cast<std::size_t>(at));
    return;
  }
  for (auto it = std::lower_bound(cells.Cell.begin(), cells.Cell.end(), lo);
       it != cells.Cell.end() && *it <= hi; ++it)
    visit(static_cast<std::size_t>(it - cells.Cell.begin()));
}

// visit(lo, hi) for each column's run of the cells at most `reach` from cell n, in order.
template <class Visit>
void AroundCell(const TCrossFrame& f, CellNumber n, std::int32_t reach, Visit&& visit) {
  // Rows are clamped within the column, or a run would spill into the next column's numbers. With
  // 8 rows, cell 24 is column 3, row 0, and reach 1 gives the runs 16 to 17, 24 to 25 and 32 to
  // 33.
  const auto c = static_cast<std::int32_t>(n / f.Rows), r = static_cast<std::int32_t>(n % f.Rows);
  for (std::int32_t k = std::max(0, c - reach); k <= std::min(f.Columns - 1, c + reach); ++k)
    visit(CellNumber{k} * f.Rows + std::max(0, r - reach),
          CellNumber{k} * f.Rows + std::min(f.Rows - 1, r + reach));
}

// WidenCrossCells with radius 1 over the occupied cells alone: a cell none of whose neighbours
// holds anything stays empty and is not kept, so the work follows the shapes, not the board's
// area.
TOccupiedCells Widen(const TCrossFrame& f, const TOccupiedCells& cells, std::size_t shapes) {
  // First finds which cells will hold anything, in ascending order, then gathers the entries for
  // each of them.
  const std::vector<std::int32_t> table = OccupiedTable(f, cells);
  std::vector<CellNumber> wide;
  if (!table.empty()) {
    // Marking one byte for each grid cell and reading the marks in order gives a sorted list
    // without repeats; the sparse branch needs a sort and unique for the same result.
    std::vector<std::uint8_t> widened(table.size(), 0);
    for (const CellNumber n : cells.Cell)
      AroundCell(f, n, 1, [&](CellNumber lo, CellNumber hi) {
        std::fill(widened.begin() + lo, widened.begin() + hi + 1, std::uint8_t{1});
      });
    for (std::size_t n = 0; n < widened.size(); ++n)
      if (widened[n] != 0) wide.push_back(static_cast<CellNumber>(n));
  } else {
    wide.reserve(cells.Count() * 9);
    for (const CellNumber n : cells.Cell)
      AroundCell(f, n, 1, [&](CellNumber lo, CellNumber hi) {
        for (CellNumber m = lo; m <= hi; ++m) wide.push_back(m);
      });
    std::sort(wide.begin(), wide.end());
    wide.erase(std::unique(wide.begin(), wide.end()), wide.end());
  }

  TOccupiedCells out;
  out.Cell = std::move(wide);
  out.Start.reserve(out.Cell.size() + 1);
  // Keeps the first occurrence of a shape in each cell, as KeepFirst does for the matrix, and so
  // needs one stamp for every shape of the model.
  std::vector<std::uint32_t> stamp(shapes, 0);
  std::uint32_t mark = 0;
  for (const CellNumber n : out.Cell) {
    ++mark;
    AroundCell(f, n, 1, [&](CellNumber lo, CellNumber hi) {
      ForOccupied(cells, table, lo, hi, [&](std::size_t at) {
        for (std::size_t e = cells.Start[at]; e < cells.Start[at + 1]; ++e) {
          const std::int32_t v = cells.Entries[e];
          auto& s = stamp[static_cast<std::size_t>(v)];
          if (s == mark) continue;
          s = mark;
          out.Entries.push_back(v);
        }
      });
    });
    out.Close();
  }
  return out;
}

// The cells of each shape `wanted` picks (every shape when it is empty), in cell order, as one
// flat table: shape a's are cellsOf[first[a] .. first[a + 1]).
struct TCellsOfShapes {
  // cellsOf holds positions within TOccupiedCells, not cell numbers; the number is Cell at that
  // position.
  std::vector<std::size_t> first;
  std::vector<std::size_t> cellsOf;
};

TCellsOfShapes CellsOfShapes(const TOccupiedCells& cells, std::size_t count,
                             const std::vector<std::uint8_t>& wanted) {
  const auto picked = [&](std::int32_t a) {
    return wanted.empty() || wanted[static_cast<std::size_t>(a)] != 0;
  };
  TCellsOfShapes t;
  // A counting sort: counts go one slot too far to the right, so that the running sum turns them
  // into start positions. Counts of 2, 0 and 3 give first = 0 2 2 5, where the second shape has an
  // empty range.
  t.first.assign(count + 1, 0);
  for (const std::int32_t a : cells.Entries)
    if (picked(a)) ++t.first[static_cast<std::size_t>(a) + 1];
  for (std::size_t a = 0; a < count; ++a) t.first[a + 1] += t.first[a];
  t.cellsOf.resize(t.first[count]);
  // A write position for each shape, advanced as its cells are filled in, while first keeps the
  // starts. A shape entered twice in a cell gets that cell twice.
  std::vector<std::size_t> fill(t.first.begin(), t.first.end() - 1);
  for (std::size_t k = 0; k < cells.Count(); ++k)
    for (std::size_t e = cells.Start[k]; e < cells.Start[k + 1]; ++e) {
      const std::int32_t a = cells.Entries[e];
      if (picked(a)) t.cellsOf[fill[static_cast<std::size_t>(a)]++] = k;
    }
  return t;
}

// Adds the shapes of cell `at` to shape a's list: not a itself, none of its own net, none twice
// (seen[b] == a: listed already).
void ListEntries(TShapeModel& model, const TOccupiedCells& cells, std::size_t at, std::int32_t a,
                 std::vector<std::int32_t>& seen) {
  // The seen table has to live on through all the calls for one shape, starting from -1, since the
  // same candidate turns up in several cells.
  auto& shapes = model.ShapeObjects;
  TShapeObject& sa = shapes[static_cast<std::size_t>(a)];
  for (std::size_t e = cells.Start[at]; e < cells.Start[at + 1]; ++e) {
    const std::int32_t b = cells.Entries[e];
    if (b == a) continue;
    auto& listed = seen[static_cast<std::size_t>(b)];
    if (listed == a) continue;
    if (sa.Net != -1 && sa.Net == shapes[static_cast<std::size_t>(b)].Net) continue;
    listed = a;
    sa.Neighbours.push_back(b);
  }
}

// The neighbours of the wanted shapes alone, in no particular order. A shape lists those
// entered within two cells of one of its own cells: a widened cell holds both just when such
// a pair of cells lies within one of it, and the cell between them is on the grid. Each cell
// is read once per shape, where the widened cells read it up to nine times.
void NeighboursNear(TShapeModel& model, const TCrossFrame& f, const TOccupiedCells& cells,
                    const std::vector<std::uint8_t>& wanted) {
  auto& shapes = model.ShapeObjects;
  const std::size_t count = shapes.size();
  // All lists are cleared, so shapes that aren't wanted end with empty ones. The result is
  // one-sided: a wanted shape names its neighbours, but an unwanted one doesn't name it back.
  for (TShapeObject& s : shapes) s.Neighbours.clear();
  const TCellsOfShapes own = CellsOfShapes(cells, count, wanted);
  const std::vector<std::int32_t> table = OccupiedTable(f, cells);
  std::vector<std::int32_t> cellSeen(cells.Count(), -1), shapeSeen(count, -1);
  for (std::size_t a = 0; a < count; ++a) {
    if (wanted[a] == 0) continue;
    const auto ai = static_cast<std::int32_t>(a);
    for (std::size_t x = own.first[a]; x < own.first[a + 1]; ++x)
      AroundCell(f, cells.Cell[own.cellsOf[x]], 2, [&](CellNumber lo, CellNumber hi) {
        ForOccupied(cells, table, lo, hi, [&](std::size_t at) {
          // The ranges around adjoining cells overlap, so without this mark the same cell would be
          // read again for nearly every cell of a long trace.
          if (cellSeen[at] == ai) return;
          cellSeen[at] = ai;
          ListEntries(model, cells, at, ai, shapeSeen);
        });
      });
  }
}

// BuildNeighbourLists from shape 0 over the widened occupied cells.
void NeighboursFromCells(TShapeModel& model, const TOccupiedCells& cells) {
  auto& shapes = model.ShapeObjects;
  const std::size_t count = shapes.size();
  for (TShapeObject& s : shapes) s.Neighbours.clear();
  // The empty mask picks all shapes. The cells passed in must already be widened, as only a
  // shape's own cells are read here.
  const TCellsOfShapes own = CellsOfShapes(cells, count, {});
  std::vector<std::int32_t> stamp(count, -1);
  for (std::size_t a = 0; a < count; ++a)
    for (std::size_t x = own.first[a]; x < own.first[a + 1]; ++x)
      ListEntries(model, cells, own.cellsOf[x], static_cast<std::int32_t>(a), stamp);
}

void ListNeighbours(TShapeModel& model, const Board& board,
                    const std::vector<std::uint8_t>& wanted) {
  // The same lists as InitCrossMatrix, CrossAddShapes, WidenCrossCells(1) and
  // BuildNeighbourLists(0) give (for some shapes only: the same neighbours, in another order),
  // without the matrix: most of a board's cells are empty, and walking, widening and copying
  // them all had grown faster than the board.
  const TCrossFrame frame = FrameOverOutline(board.BoardOutline, kCrossCellSize);
  const TOccupiedCells cells = EnterShapes(frame, model);
  if (wanted.empty()) NeighboursFromCells(model, Widen(frame, cells, model.ShapeObjects.size()));
  else NeighboursNear(model, frame, cells, wanted);
  // Runs last, over lists that so far rest on grid distance and net alone.
  FilterNeighboursByLayer(model, 0);
}

}  // namespace

// Rebuilds shapes and lists from the board; indices and links taken from the model before the call
// no longer apply.
void BuildShapeNeighbourhood(TShapeModel& model, const Board& board, double pboard) {
  BuildShapeObjects(model, board, pboard);
  ListNeighbours(model, board, {});
}

void BuildShapeNeighbourhood(TShapeModel& model, const Board& board, double pboard,
                             const std::function<bool(const TShapeObject&)>& wanted) {
  BuildShapeObjects(model, board, pboard);
  // The choice is made once all shapes exist, so wanted sees them with their layers and links but
  // with empty neighbour lists.
  std::vector<std::uint8_t> picked(model.ShapeObjects.size(), 0);
  for (std::size_t i = 0; i < picked.size(); ++i) picked[i] = wanted(model.ShapeObjects[i]) ? 1 : 0;
  // An empty mask would ask for every list.
  if (picked.empty()) return;
  ListNeighbours(model, board, picked);
}

// Files each matching shape under the cell of its first point (X1, Y1) alone, which for a circle
// is a corner of its enclosing box. The pairs sort by cell and then by shape, so a stretch of one
// column is a single run. Positions are taken as they are now; later changes to the model aren't
// followed.
TShapeStartIndex::TShapeStartIndex(const TShapeModel& model, const TBoardMatrix& outline,
                                   std::uint32_t ownerKind, std::uint32_t kind) {
  const TCrossFrame f = FrameOverOutline(outline, kCrossCellSize);
  cellSize_ = f.CellSize, originX_ = f.OriginX, originY_ = f.OriginY;
  columns_ = f.Columns, rows_ = f.Rows;
  for (std::int32_t i = 0; i < model.ShapeCount(); ++i) {
    const TShapeObject& s = model.ShapeObjects[static_cast<std::size_t>(i)];
    if (s.OwnerKind != ownerKind || s.Kind != kind) continue;
    starts_.emplace_back(std::int64_t{FrameColumn(f, s.X1)} * f.Rows + FrameRow(f, s.Y1), i);
  }
  std::sort(starts_.begin(), starts_.end());
}

// Expects x1 <= x2 and y1 <= y2. Works by whole cells, so the result can include starts somewhat
// outside the box, and the caller has to compare coordinates if that matters.
void TShapeStartIndex::Near(double x1, double y1, double x2, double y2,
                            std::vector<std::int32_t>& out) const {
  out.clear();
  const TCrossFrame f{cellSize_, originX_, originY_, columns_, rows_};
  // Cells clamp to the grid's edge, keeping their order, so a point outside the grid is still
  // met by a box that holds it.
  const std::int32_t r1 = FrameRow(f, y1), r2 = FrameRow(f, y2);
  for (std::int32_t c = FrameColumn(f, x1); c <= FrameColumn(f, x2); ++c) {
    const std::int64_t lo = std::int64_t{c} * rows_ + r1, hi = std::int64_t{c} * rows_ + r2;
    // Paired with -1, which sorts before any shape index, so the search lands on the first shape
    // of cell lo.
    for (auto it = std::lower_bound(starts_.begin(), starts_.end(),
                                    std::pair<std::int64_t, std::int32_t>{lo, -1});
         it != starts_.end() && it->first <= hi; ++it)
      out.push_back(it->second);
  }
  // The shapes are found column by column; sorting puts them in model order. No index occurs
  // twice, because each shape is filed under one cell.
  std::sort(out.begin(), out.end());
}

// Call it after the points have been inserted into the chains, with the same model and net
// numbering. It renumbers and moves existing shapes but creates none for new points, and it leaves
// layers, trace widths and neighbours alone.
void RefreshNetShapes(TShapeModel& model, const Board& board, std::int32_t net,
                      const std::vector<TRecentInsertion>& recentInsertions) {
  if (!InRange(model.NetShapeLists, net) || !InRange(board.BoardNets, net)) return;
  const TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  for (std::int32_t i : model.NetShapeLists[static_cast<std::size_t>(net)]) {
    TShapeObject& s = model.ShapeObjects[static_cast<std::size_t>(i)];
    const bool segment = s.OwnerKind == soTrace;
    // Compares with the point numbers from before the insertions, so it has to finish before the
    // next loop shifts them.
    for (const TRecentInsertion& r : recentInsertions) {
      if (r.chain != s.SubIndex) continue;
      if (segment && s.PointIndex + 1 == r.point) s.EndVia = -1;
      // A point inserted at the segment's own end index splits it. Shape 3 ran from point 2 to
      // point 3; after an insertion at 3 it is number 4 and begins at the new point, so the via at
      // its old start no longer touches it.
      if (segment && s.PointIndex == r.point) s.StartVia = -1;
    }
    // Follows the insertions one at a time, so their order counts. Point 4 with insertions at 3
    // and then 5 goes to 5 and then to 6; taken the other way round it would stop at 5.
    for (const TRecentInsertion& r : recentInsertions)
      if (r.chain == s.SubIndex && s.PointIndex >= r.point) ++s.PointIndex;
    if (!InRange(n.chains, s.SubIndex)) continue;
    const TNLine& c = n.chains[static_cast<std::size_t>(s.SubIndex)];
    // Segment i lies between points i - 1 and i. If either can't be found in the chain, the shape
    // keeps its former coordinates.
    if (segment) {
      const TTracePoint* a = ChainPoint(c, s.PointIndex - 1);
      const TTracePoint* b = ChainPoint(c, s.PointIndex);
      if (a == nullptr || b == nullptr) continue;
      s.X1 = a->x, s.Y1 = a->y, s.X2 = b->x, s.Y2 = b->y;
    } else {
      const TTracePoint* p = ChainPoint(c, s.PointIndex);
      // A via at point 0 takes its size from point 1, the same rule Traces uses when it creates
      // one.
      const TTracePoint* sized = ChainPoint(c, s.PointIndex == 0 ? 1 : s.PointIndex);
      if (p == nullptr || sized == nullptr) continue;
      const double d = ViaDiameter(n, *sized);
      s.X1 = p->x - d / 2, s.Y1 = p->y - d / 2, s.X2 = p->x + d / 2, s.Y2 = p->y + d / 2;
    }
  }
}

}  // namespace layout
