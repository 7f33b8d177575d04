/*
 * Builds made-up boards for the benchmarks: layers, a grid of components, nets and, on request,
 * connections, traces and walled-in pads, with outline and pours added by separate calls.
 * MakeSyntheticBoard lists the pads of each net in netPads, draws connections and traces from
 * those lists, and lets WallInPads add to the finished nets. One generator seeded from the spec
 * runs through all of it, so an added random draw changes whatever is drawn later.
 * SurroundWithOutline has to run before AddBoardPour, which takes its extent from the outline.
 */
#include "bench/board_gen.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "layout/board/chains.h"
#include "layout/board/components.h"

namespace bench {

namespace {

// component indexes BoardComponents, and pad the component's pads, counted from 1. x and y are
// board coordinates copied when the pad is dealt, so moving a component afterwards would leave its
// connections and traces behind.
struct PadRef {
  int component;
  int pad;
  double x, y;
};

layout::TTracePoint Point(double x, double y, int layer, double width) {
  layout::TTracePoint p;
  p.x = x;
  p.y = y;
  p.layer = layer;
  p.width = width;
  p.viaDiameter = 3.048;
  p.viaRing = 0.7955;
  p.through = true;
  return p;
}

// `count` points (at least two) from (x0, y0) to (x1, y1): a zigzag of amplitude 3 whose
// layer changes now and then; one point in about 50 sits 0.3 after the one before it, one in
// about 40 splits a segment in two.
std::vector<layout::TTracePoint> Zigzag(double x0, double y0, double x1, double y1, int count,
                                        int layers, std::mt19937& rng) {
  // Of 200 equally likely rolls, 0-3 change the layer, 4-7 give the near point (4 in 200) and 8-12
  // the split (5 in 200).
  std::uniform_int_distribution<int> pick(0, 199);
  std::vector<layout::TTracePoint> pts;
  pts.reserve(static_cast<std::size_t>(count));
  int layer = 0;
  pts.push_back(Point(x0, y0, layer, 0.99));
  // Both ends are pushed outside the loop, so the result has exactly `count` points; a count of 2
  // skips the loop.
  for (int i = 1; i + 1 < count; ++i) {
    const int roll = pick(rng);
    if (roll < 4 && layers > 1) layer = (layer + 1) % layers;
    const layout::TTracePoint& prev = pts.back();
    if (roll >= 4 && roll < 8) {
      pts.push_back(Point(prev.x + 0.3, prev.y, layer, 0.99));
      continue;
    }
    if (roll >= 8 && roll < 13 && pts.size() >= 2) {
      const layout::TTracePoint& before = pts[pts.size() - 2];
      // Repeats the last step, which puts prev in the middle of a straight line: after (2, 3) and
      // (4, 0) comes (6, -3).
      pts.push_back(Point(prev.x + (prev.x - before.x), prev.y + (prev.y - before.y), layer, 0.99));
      continue;
    }
    // The place follows from i, not from the previous point, so near and split points do not make
    // the path drift. From (0, 0) to (8, 0) with count 5 the ordinary points are (2, 3), (4, 0)
    // and (6, 3).
    const double u = static_cast<double>(i) / (count - 1);
    pts.push_back(Point(x0 + (x1 - x0) * u, y0 + (y1 - y0) * u + ((i % 2) != 0 ? 3.0 : 0.0),
                        layer, 0.99));
  }
  pts.push_back(Point(x1, y1, layer, 0.99));
  return pts;
}

// The walled pads sit in the middle of a square of four grid places, well clear of every pad,
// inside a ring 6 across; the ring keeps more than any rule from the pad and from the grid's
// pads, so the board's own check finds nothing in it.
void WallInPads(layout::Board& board, const TBoardSpec& spec, std::mt19937& rng) {
  if (spec.components < 1 || spec.walledPads < 1) return;
  std::uniform_int_distribution<int> place(0, spec.components - 1);
  std::vector<bool> used(static_cast<std::size_t>(spec.components), false);
  for (int k = 0; k < spec.walledPads; ++k) {
    int at = place(rng);
    // A taken place passes the draw on to the next free one, wrapping at the end. If it is still
    // taken after that, every place is used and the remaining walled pads are dropped.
    for (int tries = 0; used[static_cast<std::size_t>(at)] && tries < spec.components; ++tries)
      at = (at + 1) % spec.components;
    if (used[static_cast<std::size_t>(at)]) return;
    used[static_cast<std::size_t>(at)] = true;
    const layout::TComponent& near = board.BoardComponents[static_cast<std::size_t>(at)];
    const int net = near.pads[1].net;
    // The place stays used and k moves on, so there can be fewer walled pads than asked for, and
    // gaps in the W numbers.
    if (net < 0) continue;
    layout::TComponent comp;
    comp.alive = true;
    comp.id = static_cast<int>(board.BoardComponents.size());
    comp.refDes = "W";
    comp.refDes += std::to_string(k + 1);
    comp.x = near.x + spec.pitch / 2;
    comp.y = near.y + spec.pitch / 2;
    comp.pads.resize(3);
    common::TContact& pad = comp.pads[1];
    pad.number = 1;
    pad.numberText = "1";
    pad.width = 1.5;
    pad.height = 1.5;
    pad.hole = 0.8;
    pad.net = net;
    // The index the new component gets at the push_back below. The pin and the connection already
    // name it, so nothing else may join BoardComponents in between.
    const int slot = static_cast<int>(board.BoardComponents.size());
    layout::TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
    n.pins.push_back({slot, 1, false});
    if (spec.connections) {
      layout::TConnection c;
      c.alive = true;
      c.componentA = slot;
      c.padA = 1;
      c.componentB = at;
      c.padB = 1;
      c.x1 = comp.x;
      c.y1 = comp.y;
      c.x2 = near.x + near.pads[1].x;
      c.y2 = near.y + near.pads[1].y;
      board.BoardConnections.push_back(c);
    }
    layout::TPShape ring;
    ring.alive = true;
    ring.type = layout::stRect;
    ring.layerKind = layout::lkRouteBarrier;
    ring.allLayers = true;
    ring.lineWidth = 0.5;
    ring.points = {{comp.x - 3.0, comp.y - 3.0}, {comp.x + 3.0, comp.y + 3.0}};
    board.BoardShapes.push_back(ring);
    // Has to come last: growing the vector can move its elements, and `near` refers to one of
    // them.
    board.BoardComponents.push_back(std::move(comp));
  }
}

// Nets of two to five pads over components near each other: a first free pad anywhere, the
// others free pads of components at most `netReach` grid places from its component.
void DealReachingNets(layout::Board& board, const TBoardSpec& spec, int side, std::mt19937& rng,
                      std::vector<std::vector<PadRef>>& netPads) {
  const int count = static_cast<int>(board.BoardComponents.size());
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int c = 0; c < count; ++c) order[static_cast<std::size_t>(c)] = c;
  std::shuffle(order.begin(), order.end(), rng);
  std::uniform_int_distribution<int> pins(2, 5);
  // Gives the lowest free pad; 0 can mean "none" because pads count from 1.
  const auto freePad = [&](int c) {
    const layout::TComponent& comp = board.BoardComponents[static_cast<std::size_t>(c)];
    for (int p = 1; p <= spec.padsPerComponent; ++p)
      if (comp.pads[static_cast<std::size_t>(p)].net < 0) return p;
    return 0;
  };
  int made = 0;
  // Each component comes up once and starts at most one net, so 300 components give at most 300
  // nets, however many spec.nets asks for.
  for (const int first : order) {
    if (made >= spec.nets) break;
    if (freePad(first) == 0) continue;
    std::vector<int> near;
    const int fx = first % side, fy = first / side;
    for (int dy = -spec.netReach; dy <= spec.netReach; ++dy)
      for (int dx = -spec.netReach; dx <= spec.netReach; ++dx) {
        const int x = fx + dx, y = fy + dy;
        const int c = y * side + x;
        // x needs its own check, as a column past the edge would index the next row: with side 18,
        // x = 18 in row 0 gives component 18, the first of row 1. c >= count covers rows below the
        // grid and the unfilled end of the last one.
        if ((dx == 0 && dy == 0) || x < 0 || x >= side || y < 0 || c >= count) continue;
        if (freePad(c) != 0) near.push_back(c);
      }
    std::shuffle(near.begin(), near.end(), rng);
    // The drawn size includes the first pad, hence the -1. Too few free neighbours make a smaller
    // net; with none, the number `made` goes to the next component.
    const std::size_t want = std::min(near.size(), static_cast<std::size_t>(pins(rng) - 1));
    if (want == 0) continue;
    near.resize(want);
    near.insert(near.begin(), first);
    auto& list = netPads[static_cast<std::size_t>(made)];
    for (const int c : near) {
      layout::TComponent& comp = board.BoardComponents[static_cast<std::size_t>(c)];
      const int p = freePad(c);
      comp.pads[static_cast<std::size_t>(p)].net = made;
      list.push_back({c, p, comp.x + comp.pads[static_cast<std::size_t>(p)].x,
                      comp.y + comp.pads[static_cast<std::size_t>(p)].y});
    }
    ++made;
  }
  // Drops the lists of nets that were not dealt, since the caller makes one net per list.
  netPads.resize(static_cast<std::size_t>(made));
}

}  // namespace

layout::Board MakeSyntheticBoard(const TBoardSpec& spec) {
  layout::Board board;
  std::mt19937 rng(spec.seed);
  for (int i = 0; i < spec.layers; ++i) {
    layout::TLayer layer;
    layer.alive = true;
    layer.number = i;
    layer.name = "Слой ";
    layer.name += std::to_string(i + 1);
    layer.color = common::RGB(40 * i, 200 - 40 * i, 100);
    board.BoardLayers.push_back(layer);
  }

  std::vector<std::vector<PadRef>> netPads(static_cast<std::size_t>(std::max(spec.nets, 0)));
  // 300 components give side 18: 16 full rows and one of 12.
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(spec.components))));
  int dealt = 0;
  for (int c = 0; c < spec.components; ++c) {
    layout::TComponent comp;
    comp.alive = true;
    comp.id = c;
    comp.refDes = "U";
    comp.refDes += std::to_string(c + 1);
    comp.x = (c % side) * spec.pitch;
    comp.y = (c / side) * spec.pitch;
    if (spec.jitter > 0.0) {
      std::uniform_real_distribution<double> shift(-spec.jitter, spec.jitter);
      comp.x += shift(rng);
      comp.y += shift(rng);
    }
    comp.pads.resize(static_cast<std::size_t>(spec.padsPerComponent) + 2);
    for (int p = 1; p <= spec.padsPerComponent; ++p) {
      common::TContact& pad = comp.pads[static_cast<std::size_t>(p)];
      pad.number = p;
      pad.numberText = std::to_string(p);
      pad.x = (p - 1) * 2.54;
      pad.width = 1.5;
      pad.height = 1.5;
      pad.hole = 0.8;
      // With netReach above 0 the pads are left alone here, because DealReachingNets takes only
      // pads whose net is still negative.
      if (spec.nets > 0 && spec.netReach <= 0) {
        const int total = spec.components * spec.padsPerComponent;
        // Local nets are runs of neighbouring pads: with 50 nets on 175 pads, pads 0-3 go to net 0
        // and 4-6 to net 1. dealt stays below total, which keeps the index below spec.nets; long
        // long is there because the product can outgrow an int.
        const int net = spec.localNets
                            ? static_cast<int>(static_cast<long long>(dealt++) * spec.nets / total)
                            : dealt++ % spec.nets;
        pad.net = net;
        netPads[static_cast<std::size_t>(net)].push_back(
            {c, p, comp.x + pad.x, comp.y + pad.y});
      }
    }
    board.BoardComponents.push_back(std::move(comp));
  }

  if (spec.nets > 0 && spec.netReach > 0) DealReachingNets(board, spec, side, rng, netPads);

  const int nets = static_cast<int>(netPads.size());
  for (int n = 0; n < nets; ++n) {
    layout::TNet net;
    net.alive = true;
    net.number = n;
    net.name = "Сеть ";
    net.name += std::to_string(n);
    net.throughVias = true;
    net.viaDiameter = 3.048;
    net.viaRing = 0.7955;
    const auto& pads = netPads[static_cast<std::size_t>(n)];
    for (const PadRef& p : pads) net.pins.push_back({p.component, p.pad, false});
    if (spec.connections) {
      for (std::size_t i = 1; i < pads.size(); ++i) {
        layout::TConnection c;
        c.alive = true;
        c.componentA = pads[i].component;
        c.padA = pads[i].pad;
        c.componentB = pads[i - 1].component;
        c.padB = pads[i - 1].pad;
        c.x1 = pads[i].x;
        c.y1 = pads[i].y;
        c.x2 = pads[i - 1].x;
        c.y2 = pads[i - 1].y;
        board.BoardConnections.push_back(c);
      }
    }
    if (spec.tracePointsPerNet > 0 && pads.size() >= 2) {
      // One chain fewer than pads ties them all together: chain 0 joins pads 0 and 1, chain ci
      // brings in pad ci + 1. 100 points over 5 pads make 4 chains of 25.
      const int chains = static_cast<int>(pads.size()) - 1;
      const int perChain = std::max(2, spec.tracePointsPerNet / chains);
      for (int ci = 0; ci < chains; ++ci) {
        layout::TNLine chain;
        const PadRef& from = pads[static_cast<std::size_t>(ci == 0 ? 0 : ci + 1)];
        chain.startOwner = from.component;
        chain.startPad = from.pad;
        double x1, y1;
        if (ci == 0) {
          chain.endOwner = pads[1].component;
          chain.endPad = pads[1].pad;
          x1 = pads[1].x;
          y1 = pads[1].y;
        } else {
          // Later chains end on a random point of an earlier one. For such an end endOwner is the
          // net, endPad the index of the chain and endPoint that of the point, so chains and
          // points must keep their order.
          const int on = std::uniform_int_distribution<int>(0, ci - 1)(rng);
          const auto& target = net.chains[static_cast<std::size_t>(on)].points;
          const int at = std::uniform_int_distribution<int>(
              0, static_cast<int>(target.size()) - 1)(rng);
          chain.endJoined = true;
          chain.endOwner = n;
          chain.endPad = on;
          chain.endPoint = at;
          x1 = target[static_cast<std::size_t>(at)].x;
          y1 = target[static_cast<std::size_t>(at)].y;
        }
        chain.points = Zigzag(from.x, from.y, x1, y1, perChain, spec.layers, rng);
        layout::AssignSegmentDirections(chain);
        net.chains.push_back(std::move(chain));
      }
    }
    board.BoardNets.push_back(std::move(net));
  }
  // Runs last, so a board with walled pads is otherwise the same as the one its seed gives without
  // them.
  if (spec.nets > 0) WallInPads(board, spec, rng);
  return board;
}

void SurroundWithOutline(layout::Board& board, double margin) {
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  const auto grow = [&](double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  };
  for (const layout::TComponent& c : board.BoardComponents)
    for (std::size_t p = 0; p < c.pads.size(); ++p)
      if (common::IsLivePad(c.pads, p)) grow(c.x + c.pads[p].x, c.y + c.pads[p].y);
  for (const layout::TNet& n : board.BoardNets)
    for (const layout::TNLine& c : n.chains)
      for (const layout::TTracePoint& p : c.points) grow(p.x, p.y);
  board.BoardOutline.present = true;
  board.BoardOutline.vertices = {{minX - margin, minY - margin},
                                 {maxX + margin, minY - margin},
                                 {maxX + margin, maxY + margin},
                                 {minX - margin, maxY + margin}};
}

// Gives -1 when no live pad has a net. On a tie the net that reached the count first stays: pads
// of nets 0, 1, 1, 0 in turn give net 1.
int LargestNet(const layout::Board& board) {
  int best = -1;
  std::vector<int> pads(board.BoardNets.size(), 0);
  for (const layout::TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    for (std::size_t p = 0; p < c.pads.size(); ++p) {
      const int net = c.pads[p].net;
      if (!common::IsLivePad(c.pads, p) || net < 0 || net >= static_cast<int>(pads.size()))
        continue;
      const int count = ++pads[static_cast<std::size_t>(net)];
      if (best < 0 || count > pads[static_cast<std::size_t>(best)]) best = net;
    }
  }
  return best;
}

// Pours over the bounding box of the outline, drawn in by `inset` on each side. A board without an
// outline is turned away before a plane is added.
layout::TPlaneFillResult AddBoardPour(layout::Board& board, int layer, int net, bool fill,
                                      double inset) {
  const auto& v = board.BoardOutline.vertices;
  if (v.empty()) return layout::TPlaneFillResult::TooFewPoints;
  double minX = v[0].x, minY = v[0].y, maxX = v[0].x, maxY = v[0].y;
  for (const layout::TDPoint& p : v) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // `pour` refers into BoardPlanes, so no plane may be added while it is in use.
  layout::TPlane& pour = board.BoardPlanes.emplace_back();
  // "Отступ от проводников" 0.381 mm and "Минимальный регион" 1.27 mm, as the new-pour window
  // offers them; the line width of a fresh program's settings (0.127 mm).
  return layout::CreatePlane(board, pour, layer, net, 1.143, 3.81 / 2.0,
                             {{minX + inset, minY + inset},
                              {maxX - inset, minY + inset},
                              {maxX - inset, maxY - inset},
                              {minX + inset, maxY - inset}},
                             fill, 0.381);
}

}  // namespace bench
