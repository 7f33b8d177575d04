#include "rozararez/model/wirepath.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/wires.h"

namespace rozararez {

namespace {

using common::RoundHalfEvenReal;

constexpr double kCell = 3.0;

// Neighbour offsets by direction: 0 towards -x, 1 towards -y, 2 towards +x, 3 towards +y.
constexpr int kDx[4] = {-1, 0, 1, 0};
constexpr int kDy[4] = {0, -1, 0, 1};

std::int32_t ClampCell(double v, std::int32_t count) {
  if (!(v > 0.0) || count <= 0) return 0;  // NaN too
  if (v >= count - 1) return count - 1;
  return static_cast<std::int32_t>(v);
}

// Whether a step in direction `dir` may enter a cell of this mark.
bool StepAllowed(std::uint8_t mark, int dir) {
  switch (mark) {
    case rmFree: case rmTarget: return true;
    case rmHorizontalWire: return dir % 2 == 1;
    case rmVerticalWire: return dir % 2 == 0;
    default: return false;
  }
}

void SetMark(TRouteGrid& g, double x, double y, std::uint8_t mark) {
  g.RouteMarks[g.Cell(WorldToCellX(g, x), WorldToCellY(g, y))] = mark;
}

// Rows r1..r2 of columns c1..c2 (inclusive, any order), clipped to the grid and its window.
template <class Visit>
void ForCells(TRouteGrid& g, std::int64_t c1, std::int64_t c2, std::int64_t r1, std::int64_t r2,
              Visit visit) {
  if (c1 > c2) std::swap(c1, c2);
  if (r1 > r2) std::swap(r1, r2);
  c1 = std::max<std::int64_t>({c1, 0, g.windowC1});
  r1 = std::max<std::int64_t>({r1, 0, g.windowR1});
  c2 = std::min<std::int64_t>({c2, g.columns - 1, g.windowC2});
  r2 = std::min<std::int64_t>({r2, g.rows - 1, g.windowR2});
  for (std::int64_t c = c1; c <= c2; ++c)
    for (std::int64_t r = r1; r <= r2; ++r)
      visit(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r));
}

// The cells a wire segment covers: its row when both ends share one, then its column when both
// share that. A slanted segment covers none.
template <class Visit>
void ForSegmentCells(TRouteGrid& g, double x1, double y1, double x2, double y2, Visit visit) {
  const std::int32_t ca = WorldToCellX(g, x1), cb = WorldToCellX(g, x2);
  const std::int32_t ra = WorldToCellY(g, y1), rb = WorldToCellY(g, y2);
  if (ra == rb) ForCells(g, ca, cb, ra, ra, [&](int c, int r) { visit(c, r, false); });
  if (ca == cb) ForCells(g, ca, ca, ra, rb, [&](int c, int r) { visit(c, r, true); });
}

struct TBox {
  double minX = 10000.0, minY = 10000.0, maxX = -10000.0, maxY = -10000.0;
  void Add(double x, double y) {
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
};

bool OnSheet(const TNLine& w, std::int32_t sheet) { return w.sheet == sheet; }

// The content box of the sheet, and its longest pin.
TBox ContentBox(const Schematic& doc, std::int32_t sheet, double& longestPin) {
  TBox box;
  longestPin = 0.0;
  for (const TElement& e : doc.SchElements) {
    if (!e.used || e.sheet != sheet) continue;
    box.Add(e.x - e.width / 2.0, e.y - e.height / 2.0);
    box.Add(e.x + e.width / 2.0, e.y + e.height / 2.0);
    for (const TECont& p : e.pins) longestPin = std::max(longestPin, p.length);
  }
  for (const TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (const TNLine& w : n.wires)
      if (OnSheet(w, sheet))
        for (const TWirePoint& p : w.points) box.Add(p.x, p.y);
  }
  for (const TBus& b : doc.SchBuses) {
    if (!b.used) continue;
    for (const TNLine& w : b.wires)
      if (OnSheet(w, sheet))
        for (const TWirePoint& p : w.points) box.Add(p.x, p.y);
  }
  for (const TVia& v : doc.SchPorts)
    if (v.used && v.sheet == sheet) box.Add(v.x, v.y);
  return box;
}

bool CarriesNet(const TBus& b, std::int32_t net) {
  return net >= 0 && std::find(b.memberNets.begin(), b.memberNets.end(), net) != b.memberNets.end();
}

// The flags of point `segment` of the wire a goal lies on; false when that point is gone.
bool HitPointFlags(const Schematic& doc, const RouteHit& h, std::int32_t& flags) {
  const std::vector<TNLine>* wires = nullptr;
  if (h.kind == ekNetWire && h.owner >= 0 && h.owner < static_cast<int>(doc.SchNets.size()))
    wires = &doc.SchNets[h.owner].wires;
  if (h.kind == ekBusEntry && h.owner >= 0 && h.owner < static_cast<int>(doc.SchBuses.size()))
    wires = &doc.SchBuses[h.owner].wires;
  if (wires == nullptr || h.wire < 0 || h.wire >= static_cast<int>(wires->size())) return false;
  const std::vector<TWirePoint>& p = (*wires)[h.wire].points;
  if (h.segment < 0 || h.segment >= static_cast<int>(p.size())) return false;
  flags = p[h.segment].flags;
  return true;
}

// The route when the wave found none: out of the start along its direction, across, and into
// the end against its direction, each stub 6 units.
void FallbackRoute(TNLine& wire, std::int32_t a, std::int32_t b, double x1, double y1, double x2,
                   double y2) {
  wire.points.resize(1);  // a new point is value-initialised: flags 0
  wire.points[0].x = x1;
  wire.points[0].y = y1;
  if (a >= 0 && a <= 3) {
    AddWirePoint(wire, 0, x1 + 6.0 * kDx[a], y1 + 6.0 * kDy[a]);
    y1 = wire.points.back().y;
  }
  double dx = 0.0, dy = 0.0;
  if (b >= 0 && b <= 3) {
    dx = 6.0 * kDx[b];
    dy = 6.0 * kDy[b];
  }
  AddWirePoint(wire, 0, x2 + dx, y1);
  AddWirePoint(wire, 0, x2 + dx, y2 + dy);
  if (b >= 0) AddWirePoint(wire, 0, x2, y2);
}

}  // namespace

std::size_t TRouteGrid::Bytes() const {
  return RouteDist.capacity() * sizeof(std::int32_t) + RouteMarks.capacity() +
         RouteHits.capacity() * sizeof(RouteHit) +
         (frontier.capacity() + nextFrontier.capacity()) * sizeof(std::int32_t);
}

std::int32_t WorldToCellX(const TRouteGrid& g, double x) {
  return ClampCell(RoundHalfEvenReal(x / kCell) - g.RouteOriginX, g.columns);
}
std::int32_t WorldToCellY(const TRouteGrid& g, double y) {
  return ClampCell(RoundHalfEvenReal(y / kCell) - g.RouteOriginY, g.rows);
}
double CellToWorldX(const TRouteGrid& g, std::int32_t c) {
  return (static_cast<double>(c) + g.RouteOriginX) * kCell;
}
double CellToWorldY(const TRouteGrid& g, std::int32_t r) {
  return (static_cast<double>(r) + g.RouteOriginY) * kCell;
}

void MarkBlockedRect(TRouteGrid& g, double x1, double y1, double x2, double y2) {
  ForCells(g, WorldToCellX(g, x1), WorldToCellX(g, x2), WorldToCellY(g, y1), WorldToCellY(g, y2),
           [&g](int c, int r) { g.RouteMarks[g.Cell(c, r)] = rmBlocked; });
}

void MarkPinLead(TRouteGrid& g, std::int32_t orientation, double x, double y, double length) {
  const std::int64_t c = WorldToCellX(g, x), r = WorldToCellY(g, y);
  // Beyond the grid's extent a longer lead blocks nothing more.
  const double span = static_cast<double>(g.columns) + g.rows;
  const std::int64_t n =
      static_cast<std::int64_t>(std::clamp(RoundHalfEvenReal(length / kCell), -span, span));
  auto block = [&g](int cc, int rr) { g.RouteMarks[g.Cell(cc, rr)] = rmBlocked; };
  switch (orientation) {
    case 0: ForCells(g, c - 1, c + n, r - 1, r + 1, block); break;
    case 1: ForCells(g, c - 1, c + 1, r - 1, r + n, block); break;
    case 2: ForCells(g, c - n, c + 1, r - 1, r + 1, block); break;
    case 3: ForCells(g, c - 1, c + 1, r - n, r + 1, block); break;
    default: break;
  }
}

void MarkCrossableSegment(TRouteGrid& g, double x1, double y1, double x2, double y2) {
  ForSegmentCells(g, x1, y1, x2, y2, [&g](int c, int r, bool vertical) {
    std::uint8_t& m = g.RouteMarks[g.Cell(c, r)];
    if (m < rmBlocked) m = vertical ? rmVerticalWire : rmHorizontalWire;
  });
}

void MarkTargetSegment(TRouteGrid& g, std::int32_t kind, std::int32_t owner, std::int32_t wire,
                       std::int32_t segment, double x1, double y1, double x2, double y2) {
  bool joined = false;
  ForSegmentCells(g, x1, y1, x2, y2, [&](int c, int r, bool) {
    std::uint8_t& m = g.RouteMarks[g.Cell(c, r)];
    if (m != rmTarget) {
      m = rmTarget;
      g.RouteHits.push_back({c, r, kind, owner, wire, segment});
    } else if (!joined) {
      m = rmBlocked;
      joined = true;
    }
  });
}

namespace {

// Where the grid of `sheet` lies and how large it is: the content box with the longest pin and
// six cells round it.
struct GridExtent {
  double originX = 0.0, originY = 0.0, columns = 0.0, rows = 0.0;
  friend bool operator==(const GridExtent&, const GridExtent&) = default;
};

GridExtent ExtentOf(const Schematic& doc, std::int32_t sheet) {
  double m = 0.0;
  const TBox box = ContentBox(doc, sheet, m);
  GridExtent x;
  x.originX = RoundHalfEvenReal(box.minX / kCell - m / kCell - 6.0);
  x.originY = RoundHalfEvenReal(box.minY / kCell - m / kCell - 6.0);
  // An empty sheet's box is turned inside out; it still gets one cell.
  x.columns =
      std::max(1.0, RoundHalfEvenReal((box.maxX - box.minX) / kCell + 2.0 * m / kCell + 12.0));
  x.rows = std::max(1.0, RoundHalfEvenReal((box.maxY - box.minY) / kCell + 2.0 * m / kCell + 12.0));
  return x;
}

// Checked before anything is allocated: a part far off the others (or a coordinate that is no
// number) would otherwise make every mouse move allocate hundreds of megabytes.
bool ExtentFits(const TRouteGrid& g, const GridExtent& x) {
  constexpr double kOriginLimit = 1e9;
  return x.columns * x.rows <= static_cast<double>(g.maxCells) &&
         std::fabs(x.originX) < kOriginLimit && std::fabs(x.originY) < kOriginLimit;
}

void SizeGrid(TRouteGrid& g, const GridExtent& x) {
  g.RouteOriginX = static_cast<std::int32_t>(x.originX);
  g.RouteOriginY = static_cast<std::int32_t>(x.originY);
  g.columns = static_cast<std::int32_t>(x.columns);
  g.rows = static_cast<std::int32_t>(x.rows);
  const std::size_t cells = static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows);
  g.RouteDist.assign(cells, kRouteUnreached);
  g.RouteMarks.assign(cells, rmFree);
}

// What no wire changes: bodies, pin leads and keep-out boxes.
void MarkBodies(TRouteGrid& g, const Schematic& doc, std::int32_t sheet,
                const std::vector<TWireKeepOut>* keepOut) {
  for (const TElement& e : doc.SchElements) {
    if (!e.used || e.sheet != sheet) continue;
    MarkBlockedRect(g, e.x - e.width / 2.0, e.y - e.height / 2.0, e.x + e.width / 2.0,
                    e.y + e.height / 2.0);
    for (int p = 0; p < static_cast<int>(e.pins.size()); ++p) {
      const TECont& pin = e.pins[p];
      if (!pin.used) continue;
      MarkPinLead(g, pin.orientation, ElementPinX(e, p), ElementPinY(e, p), pin.length);
    }
  }
  if (keepOut != nullptr)
    for (const TWireKeepOut& k : *keepOut)
      if (k.sheet == sheet) MarkBlockedRect(g, k.left, k.top, k.right, k.bottom);
}

// The wires of nets and buses over the bodies, then the ports over all.
void MarkWires(TRouteGrid& g, const Schematic& doc, std::int32_t sheet, std::int32_t targetNet) {
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    const TNet& net = doc.SchNets[n];
    if (!net.used) continue;
    for (int i = 0; i < static_cast<int>(net.wires.size()); ++i) {
      const TNLine& w = net.wires[i];
      if (!OnSheet(w, sheet)) continue;
      for (int k = 1; k < static_cast<int>(w.points.size()); ++k) {
        const TWirePoint &p = w.points[k - 1], &q = w.points[k];
        if (n == targetNet)
          MarkTargetSegment(g, ekNetWire, n, i, k, p.x, p.y, q.x, q.y);
        else
          MarkCrossableSegment(g, p.x, p.y, q.x, q.y);
      }
    }
  }
  // A bus is three cells wide: its line and one on either side, shifted along the diagonal.
  constexpr double kShift[3] = {0.0, -3.0, 3.0};
  for (int b = 0; b < static_cast<int>(doc.SchBuses.size()); ++b) {
    const TBus& bus = doc.SchBuses[b];
    if (!bus.used) continue;
    const bool target = CarriesNet(bus, targetNet);
    for (int i = 0; i < static_cast<int>(bus.wires.size()); ++i) {
      const TNLine& w = bus.wires[i];
      if (!OnSheet(w, sheet)) continue;
      for (int k = 1; k < static_cast<int>(w.points.size()); ++k) {
        const TWirePoint &p = w.points[k - 1], &q = w.points[k];
        for (double s : kShift) {
          if (target)
            MarkTargetSegment(g, ekBusEntry, b, i, k, p.x + s, p.y + s, q.x + s, q.y + s);
          else
            MarkCrossableSegment(g, p.x + s, p.y + s, q.x + s, q.y + s);
        }
        if (target) {
          MarkBlockedRect(g, p.x - 3.0, p.y - 3.0, p.x + 3.0, p.y + 3.0);
          MarkBlockedRect(g, q.x - 3.0, q.y - 3.0, q.x + 3.0, q.y + 3.0);
        }
      }
    }
  }
  for (const TVia& v : doc.SchPorts)
    if (v.used && v.sheet == sheet) MarkBlockedRect(g, v.x - 3.0, v.y - 3.0, v.x + 3.0, v.y + 3.0);
}

}  // namespace

bool BuildRouteGrid(TRouteGrid& g, const Schematic& doc, std::int32_t sheet,
                    std::int32_t targetNet, const std::vector<TWireKeepOut>* keepOut) {
  g.RouteHits.clear();
  g.targetNet = targetNet;
  const GridExtent extent = ExtentOf(doc, sheet);
  if (!ExtentFits(g, extent)) {
    g.columns = g.rows = 0;
    return false;
  }
  SizeGrid(g, extent);
  MarkBodies(g, doc, sheet, keepOut);
  MarkWires(g, doc, sheet, targetNet);
  return true;
}

bool RouteWave(TRouteGrid& g, double& tx, double& ty, double sx, double sy) {
  if (g.columns <= 0 || g.rows <= 0) return false;
  const std::int32_t tc = WorldToCellX(g, tx), tr = WorldToCellY(g, ty);
  const bool toNet = g.targetNet >= 0;
  const std::int32_t sc = WorldToCellX(g, sx), sr = WorldToCellY(g, sy);
  g.frontier.clear();
  g.frontier.push_back(static_cast<std::int32_t>(g.Cell(sc, sr)));
  g.RouteDist[g.Cell(sc, sr)] = 1;
  std::int32_t w = 1;
  // Cells are kept as indices; the column and row come back by division.
  static constexpr int kOrder[4] = {0, 2, 1, 3};  // (c - 1), (c + 1), (r - 1), (r + 1)
  while (!g.frontier.empty()) {
    ++w;
    g.nextFrontier.clear();
    for (const std::int32_t cell : g.frontier) {
      const std::int32_t c = cell / g.rows, r = cell % g.rows;
      for (int dir : kOrder) {
        const std::int32_t nc = c + kDx[dir], nr = r + kDy[dir];
        if (!g.Contains(nc, nr)) continue;
        const std::size_t ni = g.Cell(nc, nr);
        // A cell on another net's wire is entered and left across that wire only: a step on
        // its way out of such a cell would lay the path along the wire for a stretch.
        if (g.RouteDist[ni] != kRouteUnreached || !StepAllowed(g.RouteMarks[ni], dir) ||
            !StepAllowed(g.RouteMarks[cell], dir))
          continue;
        g.RouteDist[ni] = w;
        if (toNet ? g.RouteMarks[ni] == rmTarget : (nc == tc && nr == tr)) {
          if (toNet) {
            tx = CellToWorldX(g, nc);
            ty = CellToWorldY(g, nr);
          }
          return true;
        }
        g.nextFrontier.push_back(static_cast<std::int32_t>(ni));
      }
    }
    std::swap(g.frontier, g.nextFrontier);
  }
  return false;
}

namespace {

// FindWirePath once its grid was built (`built`) or found too large.
bool RouteOnGrid(TRouteGrid& g, bool built, Schematic& doc, std::int32_t sheet,
                 std::int32_t targetNet, TNLine& wire, std::int32_t a, std::int32_t b, double x1,
                 double y1, double x2, double y2) {
  // One cell: nothing to route and nothing changes, whether or not the grid could be built.
  const bool sameCell = built ? WorldToCellX(g, x1) == WorldToCellX(g, x2) &&
                                    WorldToCellY(g, y1) == WorldToCellY(g, y2)
                              : RoundHalfEvenReal(x1 / kCell) == RoundHalfEvenReal(x2 / kCell) &&
                                    RoundHalfEvenReal(y1 / kCell) == RoundHalfEvenReal(y2 / kCell);
  if (sameCell) return false;

  bool found = false;
  if (built) {
    SetMark(g, x1, y1, rmFree);
    SetMark(g, x2, y2, rmFree);
    // A pin's own lead is opened for two cells along its axis on both sides of its end.
    auto openLead = [&g](std::int32_t dir, double x, double y) {
      if (dir < 0) return;
      for (double d : {-5.0, -2.5, 2.5, 5.0}) {
        if (dir % 2 == 0)
          SetMark(g, x + d, y, rmFree);
        else
          SetMark(g, x, y + d, rmFree);
      }
    };
    openLead(a, x1, y1);
    openLead(b, x2, y2);
    found = RouteWave(g, x1, y1, x2, y2);
  }

  if (found) {
    std::int32_t l = a;
    if (targetNet >= 0) {
      for (const RouteHit& h : g.RouteHits) {
        if (CellToWorldX(g, h.column) != x1 || CellToWorldY(g, h.row) != y1) continue;
        std::int32_t flags = 0;
        if (HitPointFlags(doc, h, flags)) l = flags + 1;
        break;
      }
    }
    wire.points = {{x1, y1, -1}, {x1, y1, l}};
    std::int32_t c = WorldToCellX(g, x1), r = WorldToCellY(g, y1);
    const std::int32_t ec = WorldToCellX(g, x2), er = WorldToCellY(g, y2);
    std::int32_t p = g.RouteDist[g.Cell(c, r)];
    // The path goes back the way the wave came: each step to a neighbour of a lower number, on
    // an axis the cell left lets the wave in by. So a cell on another net's wire is left only
    // across that wire, and no leg runs along it; every cell but the wave's source has such a
    // neighbour, and the numbers fall at each step, so the walk ends at the end cell. The cap
    // only guards against a grid the wave did not write.
    const auto steps_back = [&g, &c, &r, &p](int dir) {
      const std::int32_t nc = c + kDx[dir], nr = r + kDy[dir];
      return g.Contains(nc, nr) && g.RouteDist[g.Cell(nc, nr)] < p &&
             StepAllowed(g.RouteMarks[g.Cell(c, r)], dir);
    };
    std::size_t steps = static_cast<std::size_t>(g.columns) * g.rows + 16;
    while ((c != ec || r != er) && steps-- > 0) {
      if (l >= 0 && l <= 3 && steps_back(l)) {
        c += kDx[l];
        r += kDy[l];
        p = g.RouteDist[g.Cell(c, r)];
        SetLastWirePoint(wire, CellToWorldX(g, c), CellToWorldY(g, r));
        continue;
      }
      // A turn: the first way back in this order, rather one that does not lead onto a foreign
      // wire running the way of the new leg.
      static constexpr int kTurnOrder[4] = {0, 1, 3, 2};  // (c - 1), (r - 1), (r + 1), (c + 1)
      int turn = -1;
      for (int dir : kTurnOrder) {
        if (!steps_back(dir)) continue;
        const std::uint8_t mark = g.RouteMarks[g.Cell(c + kDx[dir], r + kDy[dir])];
        const bool along = (dir % 2 == 0 && mark == rmHorizontalWire) ||
                           (dir % 2 == 1 && mark == rmVerticalWire);
        if (turn < 0 || !along) turn = dir;
        if (!along) break;
      }
      if (turn < 0) break;
      l = turn;
      c += kDx[l];
      r += kDy[l];
      p = g.RouteDist[g.Cell(c, r)];
      AddWirePoint(wire, l, CellToWorldX(g, c), CellToWorldY(g, r));
    }
    if (targetNet >= 0) {
      const std::int32_t sc = WorldToCellX(g, x1), sr = WorldToCellY(g, y1);
      for (const RouteHit& h : g.RouteHits) {
        if (h.column != sc || h.row != sr) continue;
        wire.startKind = h.kind;
        wire.startBus = h.owner;
        wire.startRef = h.wire;
        wire.startSub = h.segment;
        break;
      }
    }
    if (b >= 0) {
      TWirePoint& before = wire.points[wire.points.size() - 2];
      if (wire.points.back().flags % 2 != 0)
        before.x = x2;
      else
        before.y = y2;
      wire.points.back().x = x2;
      wire.points.back().y = y2;
    }
  } else if (targetNet < 0) {
    FallbackRoute(wire, a, b, x1, y1, x2, y2);
  } else {
    ClearWire(wire);
  }
  wire.sheet = sheet;
  SimplifyNetWire(doc, wire);
  return found;
}

}  // namespace

bool FindWirePath(TRouteGrid& g, Schematic& doc, std::int32_t sheet, std::int32_t targetNet,
                  TNLine& wire, std::int32_t a, std::int32_t b, double x1, double y1, double x2,
                  double y2, const std::vector<TWireKeepOut>* keepOut) {
  const bool built = BuildRouteGrid(g, doc, sheet, targetNet, keepOut);
  return RouteOnGrid(g, built, doc, sheet, targetNet, wire, a, b, x1, y1, x2, y2);
}

void TKeptRouteGrid::Touch(double x, double y) {
  if (minX_ > maxX_) {
    minX_ = maxX_ = x;
    minY_ = maxY_ = y;
    return;
  }
  minX_ = std::min(minX_, x);
  maxX_ = std::max(maxX_, x);
  minY_ = std::min(minY_, y);
  maxY_ = std::max(maxY_, y);
}

void TKeptRouteGrid::WireMoved(std::int32_t sheet, const std::vector<TWirePoint>& before,
                               const std::vector<TWirePoint>& after) {
  if (!built_ || sheet != sheet_) return;
  for (const TWirePoint& p : before) Touch(p.x, p.y);
  for (const TWirePoint& p : after) Touch(p.x, p.y);
}

bool TKeptRouteGrid::Sync(const Schematic& doc, std::int32_t sheet) {
  TRouteGrid& g = grid_;
  g.RouteHits.clear();
  g.targetNet = -1;
  const GridExtent extent = ExtentOf(doc, sheet);
  const bool same = built_ && sheet == sheet_ &&
                    extent == GridExtent{static_cast<double>(g.RouteOriginX),
                                         static_cast<double>(g.RouteOriginY),
                                         static_cast<double>(g.columns),
                                         static_cast<double>(g.rows)};
  if (!same) {
    built_ = false;
    minX_ = 1.0;
    maxX_ = 0.0;
    if (!ExtentFits(g, extent)) {
      g.columns = g.rows = 0;
      return false;
    }
    SizeGrid(g, extent);
    MarkBodies(g, doc, sheet, &keepOut_);
    bodies_ = g.RouteMarks;
    MarkWires(g, doc, sheet, -1);
    built_ = true;
    sheet_ = sheet;
    ++builds_;
    return true;
  }
  std::fill(g.RouteDist.begin(), g.RouteDist.end(), kRouteUnreached);
  if (minX_ > maxX_) return true;
  // Every marking routine reaches a cell only from coordinates whose cells enclose it, and a
  // cell outside the box is marked by the same routines in the same order as before: the box's
  // cells, back to their bodies and marked by every wire, are what a build would give.
  g.windowC1 = WorldToCellX(g, minX_);
  g.windowC2 = WorldToCellX(g, maxX_);
  g.windowR1 = WorldToCellY(g, minY_);
  g.windowR2 = WorldToCellY(g, maxY_);
  for (std::int32_t c = g.windowC1; c <= g.windowC2; ++c)
    for (std::int32_t r = g.windowR1; r <= g.windowR2; ++r) {
      const std::size_t cell = g.Cell(c, r);
      g.RouteMarks[cell] = bodies_[cell];
    }
  MarkWires(g, doc, sheet, -1);
  g.windowC1 = g.windowR1 = 0;
  g.windowC2 = g.windowR2 = INT32_MAX;
  minX_ = 1.0;
  maxX_ = 0.0;
  return true;
}

bool TKeptRouteGrid::FindWirePath(Schematic& doc, std::int32_t sheet, TNLine& wire,
                                  std::int32_t a, std::int32_t b, double x1, double y1, double x2,
                                  double y2) {
  const bool built = Sync(doc, sheet);
  if (built) {
    // The search opens the cells of its ends and of the pin leads beside them (5 units at
    // most along each axis): the next sync marks them again.
    constexpr double kOpened = 5.0;
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
      Touch(x - kOpened, y - kOpened);
      Touch(x + kOpened, y + kOpened);
    }
  }
  return RouteOnGrid(grid_, built, doc, sheet, -1, wire, a, b, x1, y1, x2, y2);
}

bool TWirePathFinder::FindPathToNet(const Schematic& doc, int net, std::int32_t sheet,
                                    std::int32_t direction, double x, double y, TNLine& wire) {
  // The wire is owned by the net for the clean-up only. It is not in the net's list and its end
  // is not on a wire, so the clean-up renumbers and inserts on this wire alone and the document
  // stays as it was: the const the interface promises holds.
  const std::int32_t owner = wire.owner;
  if (wire.endKind != ekNetWire) wire.owner = net;
  const bool found = FindWirePath(Grid, const_cast<Schematic&>(doc), sheet, net, wire, -1,
                                  direction, 0.0, 0.0, x, y);
  wire.owner = owner;
  return found && !wire.points.empty();
}

}  // namespace rozararez
