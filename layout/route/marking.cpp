/*
 * Turns pads, vias, traces, mounting holes, shapes, the board edge and narrow pad gaps into marks
 * on the cells of a layered routing matrix, and takes a net's traces off again. The object's mark
 * is built through MakeMark, the matrix layers it concerns are settled, and board coordinates go
 * to the grid's drawing functions. The fields of a mark steer later work: UnmarkNet clears cells
 * that have trace set and the right net, so pad marks, with trace 0, stay. MarkNet copies island
 * ids from the board's pads and chain labels, which must be current before it runs. NetPads fills
 * a pad index inside the matrix on first use, and from then on NetIslands and MarkNet draw on it.
 */
#include "layout/route/marking.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "common/geom/gaps.h"
#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/board/islands.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

// Shared by all the mark builders below, so a cell's meaning is set by the field combination each
// of them passes. The value -1 stands for "none" in owner, line, point, net and island.
TCellMark MakeMark(std::uint8_t trace, std::int32_t owner, std::int32_t line, std::int32_t point,
                   std::int32_t net, std::int32_t island) {
  TCellMark m;
  m.blocked = 1;
  m.trace = trace;
  m.owner = owner;
  m.line = line;
  m.point = point;
  m.net = net;
  m.island = island;
  return m;
}

// Slots 0 and size - 1 never count as pads, so a list of 5 entries has pads 1 to 3 at most. A slot
// whose number differs from its index is treated as empty.
bool IsLivePad(const TComponent& c, std::size_t i) {
  return i >= 1 && i + 1 < c.pads.size() && c.pads[i].number == static_cast<std::int32_t>(i);
}

// Gives nullptr both for an index outside the board and for a component no longer alive, so
// callers need one check. The pointer goes into BoardComponents and lasts only until that vector
// changes.
const TComponent* AliveComponent(const Board& board, int component) {
  if (component < 0 || static_cast<std::size_t>(component) >= board.BoardComponents.size())
    return nullptr;
  const TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  return c.alive ? &c : nullptr;
}

// The layers a pad's copper lies on: the component's side for a surface pad (none when that side
// is not routed), every routing layer of the setting for a through pad (never beyond the
// matrix).
std::pair<int, int> PadLayers(const TTraceMatrix& matrix, const TRouteOptions& options,
                              const TComponent& c, const TContact& pad) {
  const int last = static_cast<int>(matrix.layers.size()) - 1;
  if (pad.surface) {
    const int l = SideLayer(matrix, c.bottomSide);
    // The range {0, -1} is empty: loops running from first to last then do nothing, and callers
    // need no case for a side that is not routed.
    return l < 0 ? std::pair{0, -1} : std::pair{l, l};
  }
  // With laycount 4 and a matrix of 2 layers this gives 0 to 1; with laycount 2 and 4 matrix
  // layers it also gives 0 to 1, leaving the upper two untouched.
  return {0, std::min(options.laycount - 1, last)};
}

// Where a live pad lies: its half extents along the board axes, its centre, its layers and its
// mark.
struct PadPlace {
  const TContact* pad = nullptr;
  double hx = 0.0, hy = 0.0;
  double x = 0.0, y = 0.0;
  int first = 0, last = -1;
  TCellMark mark;
};

bool PlacePad(const TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
              int component, int pad, std::int32_t island, PadPlace& place) {
  const TComponent* c = AliveComponent(board, component);
  if (c == nullptr || matrix.layers.empty() || !IsLivePad(*c, static_cast<std::size_t>(pad)))
    return false;
  const TContact& p = c->pads[static_cast<std::size_t>(pad)];
  place.pad = &p;
  place.hx = p.width / 2.0;
  place.hy = p.height / 2.0;
  // Width and height belong to the pad's own frame. For a turned pad they change places, so that
  // hx is the half extent along the board's x axis, as the rectangles drawn from it expect.
  if (IsPadTurned(*c, pad)) std::swap(place.hx, place.hy);
  place.x = PadX(*c, pad);
  place.y = PadY(*c, pad);
  std::tie(place.first, place.last) = PadLayers(matrix, options, *c, p);
  place.mark = PadMark(component, pad, p.net, island);
  return true;
}

// The via between two board layers, on the matrix layers that route them.
void MarkVia(TTraceMatrix& matrix, const TNet& net, const TTracePoint& p, std::int32_t boardA,
             std::int32_t boardB, const TCellMark& mark) {
  // Points without via data of their own take the net's.
  const bool own = p.viaDiameter > 0.0;
  // The point's diameter and its through flag are taken together or not at all: a point with a
  // diameter of 0 also has its own through flag ignored in favour of the net's.
  MarkViaSquare(matrix, MatrixLayerOf(matrix, boardA), MatrixLayerOf(matrix, boardB), p.x, p.y,
                own ? p.viaDiameter : net.viaDiameter, own ? p.through : net.throughVias, mark);
}

// The point a joined chain end sits on, or nullptr.
const TTracePoint* JoinedChainPoint(const TNet& net, std::int32_t chain, std::int32_t point) {
  if (chain < 0 || static_cast<std::size_t>(chain) >= net.chains.size()) return nullptr;
  const TNLine& other = net.chains[static_cast<std::size_t>(chain)];
  if (point < 0 || static_cast<std::size_t>(point) >= other.points.size()) return nullptr;
  return &other.points[static_cast<std::size_t>(point)];
}

// Segment j runs from point j - 1 to point j and takes layer and width from its end point; the
// layer and width of point 0 are not used. The mark records j as its point, so a cell leads back
// to the segment that covers it. Chains of fewer than two points draw nothing.
void MarkChainSegments(TTraceMatrix& matrix, const TNet& net, std::size_t i) {
  const TNLine& chain = net.chains[i];
  for (std::size_t j = 1; j < chain.points.size(); ++j) {
    const TTracePoint& a = chain.points[j - 1];
    const TTracePoint& b = chain.points[j];
    const int layer = MatrixLayerOf(matrix, b.layer);
    // A layer the matrix does not route has no cells to mark, but the chain's later segments may
    // lie on routed layers, so only this segment is passed over.
    if (layer < 0) continue;
    MarkSegment(matrix.layers[static_cast<std::size_t>(layer)],
                TraceMark(net.number, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j),
                          chain.label),
                a.x, a.y, b.x, b.y, b.width);
  }
}

// Copied by value into the pair list of BlockNarrowPadGaps, so positions and sizes are worked out
// once and sorting the pairs moves no board data.
struct GapPad {
  int component;
  int pad;
  double x, y;  // board position
  double w, h;  // sizes along the board axes
};

}  // namespace

// The pad's slot goes into the line field and point stays -1. MarkPad relies on this when it
// recognises its own cells by owner and line.
TCellMark PadMark(std::int32_t component, std::int32_t pad, std::int32_t net,
                  std::int32_t island) {
  return MakeMark(0, component, pad, -1, net, island);
}
// Built from the same values as MountHoleMark, so a cell does not tell a halo from a hole.
TCellMark PadHaloMark() { return MakeMark(0, -1, -1, -1, -1, -1); }
TCellMark MountHoleMark() { return MakeMark(0, -1, -1, -1, -1, -1); }
// The net number is stored twice, as owner and as net. UnmarkNet tests net together with trace, so
// both must be set for rip-up to find the cell.
TCellMark TraceMark(std::int32_t net, std::int32_t chain, std::int32_t point,
                    std::int32_t island) {
  return MakeMark(1, net, chain, point, net, island);
}
// Has trace set like a net's copper but net -1, so UnmarkNet called for a real net passes these
// cells by.
TCellMark ShapeMark() { return MakeMark(1, -1, -1, -1, -1, -1); }
TCellMark OutlineMark() { return MakeMark(0, kOutlineOwner, -1, -1, -1, -1); }

// ---------------------------------------------------------------------------------------------
// Pads, vias, components

void MarkPad(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
             int component, int pad, bool halo, std::int32_t island) {
  PadPlace at;
  if (!PlacePad(matrix, options, board, component, pad, island, at)) return;
  const double hx = at.hx, hy = at.hy, x = at.x, y = at.y;
  const TCellMark& mark = at.mark;
  for (int l = at.first; l <= at.last; ++l) {
    TTraceLayer& layer = matrix.layers[static_cast<std::size_t>(l)];
    if (halo) {
      const double e = options.pcont;
      MarkRectHalo(layer, PadHaloMark(), x - hx - e, y - hy - e, x + hx + e, y + hy + e);
    }
    // A segment of no length at the pad's centre, drawn before the size is looked at, so that a
    // pad too small to cover a cell centre is still represented on the grid.
    MarkSegment(layer, mark, x, y, x, y, 0.1);
    // Compares the average of the two sizes with the step. With a step of 10, a pad of 8 by 8
    // gives 20 > 16 and takes the cells its box touches; one of 12 by 12 gives 20 < 24 and takes
    // cells by their centres.
    if (2.0 * matrix.step > at.pad->width + at.pad->height) {
      // Free cells, and the cells this pad already holds, so that marking the pad again with
      // its island reaches all of them.
      const int c1 = CellColumn(layer, x - hx), c2 = CellColumn(layer, x + hx);
      const int r1 = CellRow(layer, y - hy), r2 = CellRow(layer, y + hy);
      for (int cc = c1; cc <= c2; ++cc)
        for (int rr = r1; rr <= r2; ++rr) {
          TTraceCell& cell = layer.At(cc, rr);
          // Owner alone would not do, because a trace mark keeps a net number in that field, which
          // may equal this component's index. Trace 0 rules such cells out.
          const bool own = cell.trace == 0 && cell.owner == component && cell.line == pad;
          if (cell.blocked == 0 || own) ApplyMarkAt(layer, cc, rr, mark);
        }
    } else {
      MarkRectCentres(layer, mark, x - hx, y - hy, x + hx, y + hy);
    }
  }
}

void MarkPadExits(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
                  int component, int pad, std::int32_t island) {
  PadPlace at;
  if (!PlacePad(matrix, options, board, component, pad, island, at)) return;
  const double hx = at.hx, hy = at.hy, x = at.x, y = at.y;
  const TCellMark& mark = at.mark;
  // Half extents are compared, so full sizes up to 0.2 apart count as square. A pad of 30.1 by 30
  // differs by 0.05 here and gets a channel along both axes, where an exact comparison would open
  // only one.
  const bool square = std::fabs(hx - hy) < 0.1;
  const double e = options.pcont;
  for (int l = at.first; l <= at.last; ++l) {
    TTraceLayer& layer = matrix.layers[static_cast<std::size_t>(l)];
    if (hx > hy || square) ClaimPadChannel(layer, mark, x - hx / 2 - e, y, x + hx / 2 + e, y);
    if (hx < hy || square) ClaimPadChannel(layer, mark, x, y - hy / 2 - e, x, y + hy / 2 + e);
  }
}

void MarkViaSquare(TTraceMatrix& matrix, int layerA, int layerB, double x, double y, double size,
                   bool throughVia, const TCellMark& mark) {
  const double h = size / 2.0;
  for (std::size_t l = 0; l < matrix.layers.size(); ++l) {
    const int li = static_cast<int>(l);
    // A layer index of -1, as for a board layer that is not routed, matches no li, so a via
    // between a routed and an unrouted layer is marked on the routed one alone.
    if (throughVia || li == layerA || li == layerB)
      MarkRectFree(matrix.layers[l], mark, x - h, y - h, x + h, y + h);
  }
}

// Draws the component as an obstacle: pads with halo and without an island, then its holes on
// every matrix layer whatever side the component is on. The net's islands come in later, when
// MarkNet marks the same pads again.
void MarkComponent(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
                   int component) {
  const TComponent* c = AliveComponent(board, component);
  if (c == nullptr) return;
  for (std::size_t i = 1; i + 1 < c->pads.size(); ++i)
    if (IsLivePad(*c, i)) MarkPad(matrix, options, board, component, static_cast<int>(i), true, -1);
  // Holes keep the same slot convention as pads, with the first and last entries left out, but are
  // told apart by a live flag instead of a number.
  for (std::size_t i = 1; i + 1 < c->holes.size(); ++i) {
    const TComHole& hole = c->holes[i];
    if (!hole.live) continue;
    const double x = MountHoleX(*c, static_cast<int>(i)), y = MountHoleY(*c, static_cast<int>(i));
    const double h = hole.outerDiameter / 2.0;
    for (TTraceLayer& layer : matrix.layers)
      MarkDisc(layer, MountHoleMark(), x - h, y - h, x + h, y + h);
  }
}

// ---------------------------------------------------------------------------------------------
// Nets

const std::vector<std::pair<std::int32_t, std::int32_t>>& NetPads(TTraceMatrix& matrix,
                                                                  const Board& board, int net) {
  // Gives a net without pads, or a number out of range, an empty list that outlives the call,
  // since the result is a reference.
  static const std::vector<std::pair<std::int32_t, std::int32_t>> kNone;
  if (!matrix.netPadsBuilt) {
    matrix.netPads.clear();
    const auto& components = board.BoardComponents;
    for (std::size_t k = 0; k < components.size(); ++k) {
      if (!components[k].alive) continue;
      for (std::size_t i = 1; i + 1 < components[k].pads.size(); ++i) {
        const std::int32_t n = components[k].pads[i].net;
        // Pads on no net have no place in a list indexed by net number.
        if (n < 0) continue;
        // Grows to the highest net number met so far: a pad on net 5 makes room for 6 lists, and
        // those of nets without pads stay empty.
        if (static_cast<std::size_t>(n) >= matrix.netPads.size())
          matrix.netPads.resize(static_cast<std::size_t>(n) + 1);
        matrix.netPads[static_cast<std::size_t>(n)].emplace_back(static_cast<std::int32_t>(k),
                                                                 static_cast<std::int32_t>(i));
      }
    }
    matrix.netPadsBuilt = true;
  }
  if (net < 0 || static_cast<std::size_t>(net) >= matrix.netPads.size()) return kNone;
  return matrix.netPads[static_cast<std::size_t>(net)];
}

// Falls back to BuildNetIslands without a pad list when there is no index or the slot is out of
// range; it does not build the index for its own sake. With an index, the net's number and not its
// slot selects the pads.
std::vector<std::int32_t> NetIslands(TTraceMatrix& matrix, Board& board, int netSlot,
                                     bool reverseOrder) {
  if (!matrix.netPadsBuilt || netSlot < 0 ||
      static_cast<std::size_t>(netSlot) >= board.BoardNets.size())
    return BuildNetIslands(board, netSlot, reverseOrder);
  const std::int32_t number = board.BoardNets[static_cast<std::size_t>(netSlot)].number;
  std::vector<TContact*> pads;
  for (const auto& [ci, i] : NetPads(matrix, board, number)) {
    TComponent& c = board.BoardComponents[static_cast<std::size_t>(ci)];
    TContact& p = c.pads[static_cast<std::size_t>(i)];
    // The index may be older than the board, so each entry is checked again: the component may
    // have died, the slot been emptied or the pad moved to another net since.
    if (c.alive && p.number == i && p.net == number) pads.push_back(&p);
  }
  return BuildNetIslands(board, netSlot, pads, reverseOrder);
}

// Segments go first, then vias, then pads. For vias, a point's layer is that of the segment ending
// there, so a via is found by comparing neighbouring points or, at a joined end, the point of the
// other chain.
void MarkNet(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board, int netSlot) {
  if (netSlot < 0 || static_cast<std::size_t>(netSlot) >= board.BoardNets.size()) return;
  const TNet& net = board.BoardNets[static_cast<std::size_t>(netSlot)];
  for (std::size_t i = 0; i < net.chains.size(); ++i) {
    const TNLine& chain = net.chains[i];
    const auto& pts = chain.points;
    const auto ci = static_cast<std::int32_t>(i);
    MarkChainSegments(matrix, net, i);
    // Starts at 1 because point 0 ends no segment and its layer says nothing. With layers 0, 0, 2
    // at points 1 to 3, the change is seen at k = 2 and the via joining 0 and 2 is marked at point
    // 2.
    for (std::size_t k = 1; k + 1 < pts.size(); ++k)
      if (pts[k].layer != pts[k + 1].layer)
        MarkVia(matrix, net, pts[k], pts[k].layer, pts[k + 1].layer,
                TraceMark(net.number, ci, static_cast<std::int32_t>(k), chain.label));
    // A single point has no segment, so pts[1] would not exist and there is no layer to compare at
    // either end.
    if (pts.size() < 2) continue;
    if (chain.startJoined) {
      const TTracePoint* j = JoinedChainPoint(net, chain.startPad, chain.startPoint);
      if (j != nullptr && j->layer != pts[1].layer) {
        // The via sits at point 0, but the first segment's data is held by point 1. A copy of
        // point 1 moved to point 0 supplies both, and the mark names point 1 so that the via
        // counts with the first segment.
        TTracePoint at = pts[1];
        at.x = pts[0].x;
        at.y = pts[0].y;
        MarkVia(matrix, net, at, pts[1].layer, j->layer, TraceMark(net.number, ci, 1, chain.label));
      }
    }
    if (chain.endJoined) {
      const TTracePoint* j = JoinedChainPoint(net, chain.endPad, chain.endPoint);
      const std::size_t lastIndex = pts.size() - 1;
      if (j != nullptr && j->layer != pts[lastIndex].layer)
        MarkVia(matrix, net, pts[lastIndex], pts[lastIndex].layer, j->layer,
                TraceMark(net.number, ci, static_cast<std::int32_t>(lastIndex), chain.label));
    }
  }
  // Pads are marked without halo, since halos belong to the obstacles MarkComponent draws. A
  // component that is not alive is turned away inside MarkPad.
  const auto mark = [&](std::size_t ci, std::size_t i) {
    const TComponent& c = board.BoardComponents[ci];
    if (IsLivePad(c, i))
      MarkPad(matrix, options, board, static_cast<int>(ci), static_cast<int>(i), false,
              c.pads[i].island);
  };
  // A grid searched on has its index; marking for itself alone walks every pad.
  if (matrix.netPadsBuilt) {
    // Here and in the walk below the slot itself is compared with the pads' net numbers, so a
    // net's slot and number must agree.
    for (const auto& [ci, i] : NetPads(matrix, board, netSlot))
      mark(static_cast<std::size_t>(ci), static_cast<std::size_t>(i));
    return;
  }
  for (std::size_t ci = 0; ci < board.BoardComponents.size(); ++ci) {
    const TComponent& c = board.BoardComponents[ci];
    if (!c.alive) continue;
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i)
      if (c.pads[i].net == netSlot) mark(ci, i);
  }
}

// Pads become single cells with a trace mark, not a pad mark, and vias are not drawn. Pad sizes,
// halos and clearances play no part, so the result suits an estimate, not a search for a legal
// route.
void MarkNetCoarse(TTraceMatrix& matrix, const Board& board, const TNet& net,
                   std::span<const std::pair<std::int32_t, std::int32_t>> pads) {
  if (matrix.layers.empty()) return;
  for (std::size_t i = 0; i < net.chains.size(); ++i) MarkChainSegments(matrix, net, i);
  const int bottom = SideLayer(matrix, true);
  for (const auto& [ci, pi] : pads) {
    const TComponent& c = board.BoardComponents[static_cast<std::size_t>(ci)];
    const auto i = static_cast<std::size_t>(pi);
    const TContact& p = c.pads[i];
    // The list comes from an index that can lag behind the board, hence the same kind of check as
    // in NetIslands.
    if (!c.alive || !IsLivePad(c, i) || p.net != net.number) continue;
    const TCellMark mark = TraceMark(net.number, -1, -1, p.island);
    const double x = PadX(c, static_cast<int>(i)), y = PadY(c, static_cast<int>(i));
    for (std::size_t l = 0; l < matrix.layers.size(); ++l) {
      // A surface pad is put on layer 0 or on the bottom layer, according to its component's side.
      // If the bottom is not routed, its index is negative, matches no layer, and the pad leaves
      // no cell. Through pads get a cell on each layer.
      if (p.surface && static_cast<int>(l) != (c.bottomSide ? bottom : 0)) continue;
      TTraceLayer& layer = matrix.layers[l];
      ApplyMark(layer.At(CellColumn(layer, x), CellRow(layer, y)), mark);
    }
  }
}

// Clears only cells whose present mark is a trace of this net; a cell since taken over by a pad or
// another net is left alone. Line, point and island keep their old values, so they mean nothing
// once blocked is 0.
void UnmarkNet(TTraceMatrix& matrix, std::int32_t net) {
  for (TTraceLayer& layer : matrix.layers) {
    auto unmark = [net, &layer](int c, int r) {
      TTraceCell& cell = layer.At(c, r);
      if (cell.usable != 0 && cell.net == net && cell.trace != 0) {
        cell.blocked = 0;
        cell.trace = 0;
        cell.net = -1;
        cell.owner = -1;
        // Reported for each freed cell after its fields are reset, so whatever follows copper
        // changes on the layer sees the new state.
        NoteCopperChange(layer, c, r);
      }
    };
    // The net's cells can only be where its marks went; a layer that no mark of any net has
    // reached was written some other way and is swept whole.
    if (layer.netSpans.empty()) {
      for (int c = 0; c < layer.columns; ++c)
        for (int r = 0; r < layer.rows; ++r) unmark(c, r);
      continue;
    }
    // Other nets have spans on this layer but this one does not, so it left no marks here and
    // there is nothing to free.
    if (net < 0 || static_cast<std::size_t>(net) >= layer.netSpans.size()) continue;
    const TCellSpan& s = layer.netSpans[static_cast<std::size_t>(net)];
    for (int c = s.c0; c <= s.c1; ++c)
      for (int r = s.r0; r <= s.r1; ++r) unmark(c, r);
  }
}

// ---------------------------------------------------------------------------------------------
// Shapes and outline

void MarkShape(TTraceMatrix& matrix, const TPShape& shape) {
  // Only the routing barrier and conductor layer kinds act on routing; the shape's geometric
  // type says nothing about that.
  if (shape.layerKind != lkRouteBarrier && shape.layerKind != lkConductor) return;
  const TCellMark mark = ShapeMark();
  const auto& p = shape.points;
  const double w = shape.lineWidth;
  const int own = MatrixLayerOf(matrix, shape.signalLayer);
  for (std::size_t l = 0; l < matrix.layers.size(); ++l) {
    // When the shape's layer is not routed, own is negative and no layer passes this test, so only
    // a shape set for all layers leaves marks.
    if (!shape.allLayers && static_cast<int>(l) != own) continue;
    TTraceLayer& layer = matrix.layers[l];
    switch (shape.type) {
      case stLine:
        if (p.size() >= 2) MarkSegment(layer, mark, p[0].x, p[0].y, p[1].x, p[1].y, w);
        break;
      case stArc3:
        if (p.size() >= 3) MarkArc(layer, mark, p[0], p[1], p[2], w);
        break;
      case stRect:
        // Two opposite corners are enough: the four edges are drawn one by one and the inside
        // stays open to routing, unlike the filled rectangle below.
        if (p.size() >= 2) {
          MarkSegment(layer, mark, p[0].x, p[0].y, p[1].x, p[0].y, w);
          MarkSegment(layer, mark, p[1].x, p[0].y, p[1].x, p[1].y, w);
          MarkSegment(layer, mark, p[1].x, p[1].y, p[0].x, p[1].y, w);
          MarkSegment(layer, mark, p[0].x, p[1].y, p[0].x, p[0].y, w);
        }
        break;
      case stFilledRect:
      case stText:
      // Text and pictures block their whole box, not the strokes or pixels inside it.
      case stPicture:
        if (p.size() >= 2) MarkRectCentres(layer, mark, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case stEllipse:
        if (p.size() >= 2) MarkEllipseOutline(layer, mark, p[0].x, p[0].y, p[1].x, p[1].y, w);
        break;
      case stFilledEllipse:
        if (p.size() >= 2) MarkDisc(layer, mark, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case stPolyline:
        MarkPolyline(layer, p, mark, w);
        break;
      case stPolygon:
        MarkPolygon(layer, p, mark);
        break;
      default:
        break;
    }
  }
}

void MarkBoardOutline(TTraceMatrix& matrix, const TRouteOptions& options,
                      const TBoardMatrix& outline) {
  const auto& v = outline.vertices;
  if (v.empty()) return;
  // A trace runs through cell centres: its copper keeps the board clearance only when its centre
  // line keeps half its width more. The edge is marked as discs around points half a step
  // apart; between two of them a disc reaches a quarter step less far, which its radius makes up.
  const double keep = options.pboard + options.tracesize / 2.0;
  // With pboard 10, tracesize 8 and step 10, keep is 14, the radius is hypot(14, 2.5), about
  // 14.22, and the width about 28.44.
  const double w = 2.0 * std::hypot(keep, matrix.step / 4.0);
  const TCellMark mark = OutlineMark();
  for (TTraceLayer& layer : matrix.layers) {
    for (std::size_t i = 1; i < v.size(); ++i)
      MarkSegment(layer, mark, v[i - 1].x, v[i - 1].y, v[i].x, v[i].y, w);
    // Closes the outline from the last vertex to the first. With a single vertex the loop above
    // draws nothing and this marks a spot around it.
    MarkSegment(layer, mark, v[0].x, v[0].y, v.back().x, v.back().y, w);
  }
}

// ---------------------------------------------------------------------------------------------
// Narrow gaps between pads

void MarkPadGapLine(TTraceMatrix& matrix, const TRouteOptions& options, const Board& board,
                    int componentA, int padA, double x1, double y1, double x2, double y2,
                    int componentB, int padB, bool block) {
  const TComponent* a = AliveComponent(board, componentA);
  const TComponent* b = AliveComponent(board, componentB);
  if (a == nullptr || b == nullptr || matrix.layers.empty()) return;
  if (!IsLivePad(*a, static_cast<std::size_t>(padA)) ||
      !IsLivePad(*b, static_cast<std::size_t>(padB)))
    return;
  const bool sa = a->pads[static_cast<std::size_t>(padA)].surface;
  const bool sb = b->pads[static_cast<std::size_t>(padB)].surface;
  const int last = static_cast<int>(matrix.layers.size()) - 1;
  int first = 0, end = std::min(options.laycount - 1, last);
  if (sa || sb) {
    // Surface pads on opposite sides share no layer, so there is no gap between them to close.
    if (sa && sb && a->bottomSide != b->bottomSide) return;
    // One surface pad is enough to limit the line to its side, as a through pad has copper there
    // too. When both are surface pads their sides are equal at this point.
    const bool bottom = sa ? a->bottomSide : b->bottomSide;
    first = end = SideLayer(matrix, bottom);
    if (first < 0) return;
  }
  for (int l = first; l <= end; ++l)
    MarkGapLine(matrix.layers[static_cast<std::size_t>(l)], x1, y1, x2, y2, block);
}

// Works in three stages: collect pairs of pads near each other, group them by first pad, then draw
// a line between that pad and its nearest partner in each direction. A pair is stored once, under
// the pad with the lower component index or, within one component, the lower slot.
void BlockNarrowPadGaps(TTraceMatrix& fine, const TRouteOptions& options, const Board& board,
                        double width) {
  const double step = fine.step;
  const double e = options.pcont;
  const auto& comps = board.BoardComponents;
  auto gapPad = [&](std::size_t ci, std::size_t pi) {
    const TComponent& c = comps[ci];
    const int p = static_cast<int>(pi);
    return GapPad{static_cast<int>(ci), p, PadX(c, p), PadY(c, p), PadSizeX(c, p, 10.0),
                  PadSizeY(c, p, 10.0)};
  };
  // True when the pads' boxes, each widened by the clearance e, overlap or lie within 1.5 cells of
  // it on both axes. With step 10, e 8 and two pads 30 wide, dx may be up to 15 + 16 + 30 = 61.
  auto close = [&](double dx, double dy, const GapPad& j, const GapPad& k) {
    return std::fabs(dx) - 1.5 * step <= 2.0 * e + j.w / 2 + k.w / 2 &&
           std::fabs(dy) - 1.5 * step <= 2.0 * e + j.h / 2 + k.h / 2;
  };

  std::vector<std::pair<GapPad, GapPad>> pairs;
  // Pads of one component. Their offsets and sizes are compared in one frame, the board's: the
  // pattern's offsets beside the board's sizes would judge a turned part's gaps by the wrong
  // axis, and a narrow gap between two wide pads would stay open on every odd turn.
  for (std::size_t ci = 0; ci < comps.size(); ++ci) {
    const TComponent& c = comps[ci];
    if (!c.alive) continue;
    // Stops one slot earlier than the inner loop, because the last pad has no later partner.
    for (std::size_t j = 1; j + 2 < c.pads.size(); ++j) {
      if (!IsLivePad(c, j)) continue;
      const GapPad pj = gapPad(ci, j);
      for (std::size_t k = j + 1; k + 1 < c.pads.size(); ++k) {
        if (!IsLivePad(c, k)) continue;
        const GapPad pk = gapPad(ci, k);
        if (close(pj.x - pk.x, pj.y - pk.y, pj, pk)) pairs.emplace_back(pj, pk);
      }
    }
  }
  // Pads of neighbouring components; a pair apart on both axes has none.
  for (std::size_t ai = 0; ai < comps.size(); ++ai) {
    const TComponent& a = comps[ai];
    if (!a.alive) continue;
    for (std::size_t bi = ai + 1; bi < comps.size(); ++bi) {
      const TComponent& b = comps[bi];
      if (!b.alive) continue;
      const bool apartX = ComponentExtentX(a) / 2 + ComponentExtentX(b) / 2 <=
                          std::fabs(a.x - b.x) - 3.0 * step;
      const bool apartY = ComponentExtentY(a) / 2 + ComponentExtentY(b) / 2 <=
                          std::fabs(a.y - b.y) - 3.0 * step;
      // A coarse filter that saves the pad by pad comparison for distant components. A pair apart
      // on one axis only still goes through, and close decides on each pair of pads.
      if (apartX && apartY) continue;
      for (std::size_t j = 1; j + 1 < a.pads.size(); ++j) {
        if (!IsLivePad(a, j)) continue;
        const GapPad pj = gapPad(ai, j);
        for (std::size_t k = 1; k + 1 < b.pads.size(); ++k) {
          if (!IsLivePad(b, k)) continue;
          const GapPad pk = gapPad(bi, k);
          if (close(pj.x - pk.x, pj.y - pk.y, pj, pk)) pairs.emplace_back(pj, pk);
        }
      }
    }
  }

  // Pairs are recorded under their first pad, and pads are taken in board order; under each
  // pad only the nearest partner in each of four directions counts.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& p, const auto& q) {
    return std::pair(p.first.component, p.first.pad) < std::pair(q.first.component, q.first.pad);
  });
  // The least open space between pad edges that is left open: two clearances and the trace width,
  // reduced by a factor of 1.2. With e 8 and width 8 it is 24 / 1.2 = 20.
  const double lim = (2.0 * e + width) / 1.2;
  for (std::size_t i = 0, next = 0; i < pairs.size(); i = next) {
    const GapPad& owner = pairs[i].first;
    next = i;
    // Finds the end of the run of pairs with the same first pad; the outer loop goes on from
    // there. The run holds at least pair i, so next always advances.
    while (next < pairs.size() && pairs[next].first.component == owner.component &&
           pairs[next].first.pad == owner.pad)
      ++next;
    // The value pairs.size() means no partner in that direction. A partner 10000 or more away is
    // not taken either, since it does not beat the starting distance.
    std::size_t nearest[4] = {pairs.size(), pairs.size(), pairs.size(), pairs.size()};
    double dist[4] = {10000.0, 10000.0, 10000.0, 10000.0};
    for (std::size_t k = i; k < next; ++k) {
      const GapPad& a = pairs[k].first;
      const GapPad& b = pairs[k].second;
      const double dx = b.x - a.x, dy = b.y - a.y;
      // Value 0 is what remains: a partner towards negative y, or one at the same place. An offset
      // of (20, 5) gives 1, (5, 20) gives 2 and (-20, 5) gives 3. Equal offsets go with the y
      // axis, so (10, 10) gives 2 and (10, -10) gives 0.
      int dir = 0;  // 0..3 for the directions 1..4
      if (dy > 0 && std::fabs(dx) <= std::fabs(dy)) dir = 2;
      else if (std::fabs(dy) < std::fabs(dx) && dx >= 0) dir = 1;
      else if (std::fabs(dy) < std::fabs(dx) && dx < 0) dir = 3;
      const double d = common::DistanceNonZero({a.x, a.y}, {b.x, b.y});
      // The strict comparison keeps the first of several partners at the same distance.
      if (d < dist[dir]) {
        dist[dir] = d;
        nearest[dir] = k;
      }
    }
    for (std::size_t k : nearest) {
      if (k >= pairs.size()) continue;
      const GapPad& a = pairs[k].first;
      const GapPad& b = pairs[k].second;
      const double dX = b.x - a.x, dY = b.y - a.y;
      // The larger offset tells which axis the gap lies across, and the line is drawn at right
      // angles to it. When both offsets are equal in size neither branch applies, and the passage
      // stays as it was.
      if (std::fabs(dY) < std::fabs(dX)) {
        // For pads 30 wide and lim 20, centres 48 apart are blocked, since 48 < 20 + 15 + 15,
        // while centres 52 apart are reopened.
        const bool block = std::fabs(dX) < lim + a.w / 2 + b.w / 2;
        // The line stands midway between the centres and spans both pads with their clearance. For
        // pads 20 high at y 0, x 0 and 50, with e 8, it runs at x 25 from y -18 to 18.
        const double xm = (a.x + b.x) / 2;
        MarkPadGapLine(fine, options, board, a.component, a.pad, xm,
                       std::min(a.y - a.h / 2 - e, b.y - b.h / 2 - e), xm,
                       std::max(a.y + a.h / 2 + e, b.y + b.h / 2 + e), b.component, b.pad, block);
      } else if (std::fabs(dX) < std::fabs(dY)) {
        // The same test with the axes exchanged: heights count towards the gap, and the line runs
        // along x.
        const bool block = std::fabs(dY) < lim + a.h / 2 + b.h / 2;
        const double ym = (a.y + b.y) / 2;
        MarkPadGapLine(fine, options, board, a.component, a.pad,
                       std::min(a.x - a.w / 2 - e, b.x - b.w / 2 - e), ym,
                       std::max(a.x + a.w / 2 + e, b.x + b.w / 2 + e), ym, b.component, b.pad,
                       block);
      }
    }
  }
}

}  // namespace layout
