#include "rozararez/model/wirepath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "rozararez/model/arrays.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/wires.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;
using fixtures::PinSpec;

// A body of the given size at (x, y) with its pins.
int Part(Schematic& doc, double x, double y, double size, const std::vector<PinSpec>& pins = {}) {
  const int e = AddElement(doc, x, y, pins);
  doc.SchElements[e].width = doc.SchElements[e].height = size;
  return e;
}

// Two bodies of one cell at opposite corners, so that the grid covers the square between them.
void Frame(Schematic& doc, double half) {
  Part(doc, -half, -half, 0.0);
  Part(doc, half, half, 0.0);
}

// A net holding one wire through the points, on sheet 0, with no pins.
int WireNet(Schematic& doc, const std::vector<TWirePoint>& points) {
  const int n = AddNet(doc, {});
  TNLine w = CreateWire(0);
  w.owner = n;
  w.points = points;
  SetWireBendFlags(w);
  doc.SchNets[n].wires.push_back(w);
  return n;
}

// A bus carrying `net`, one wire through the points.
int Bus(Schematic& doc, int net, const std::vector<TWirePoint>& points) {
  const int b = TakeSlot(doc.SchBuses);
  TBus& bus = doc.SchBuses[b];
  bus = TBus{};
  bus.used = true;
  bus.index = b;
  bus.memberNets = {net};
  TNLine w = CreateWire(0);
  w.owner = b;
  w.points = points;
  SetWireBendFlags(w);
  bus.wires.push_back(w);
  return b;
}

struct RouteCase {
  const char* name;
  std::function<int(Schematic&)> build;  // returns the target net, -1 none
  std::int32_t a, b;
  double x1, y1, x2, y2;
  bool found;
  std::vector<TWirePoint> expected;
  std::int32_t startKind = ekFree;
};

TEST(FindWirePath, HandBuiltSheets) {
  const std::vector<TWirePoint> before = {{5, 5, 0}, {7, 9, 1}};
  const RouteCase cases[] = {
      {"start and end in one cell", [](Schematic& d) { Frame(d, 30); return -1; },
       2, 0, 0, 0, 1, 1, false, before},
      {"two facing pins: one straight leg",
       [](Schematic& d) {
         Part(d, 0, 0, 12, {PinEndingAt(30, 0, 2)});
         Part(d, 90, 0, 12, {PinEndingAt(-30, 0, 0)});
         return -1;
       },
       2, 0, 30, 0, 60, 0, true, {{30, 0, -1}, {60, 0, 2}}},
      {"a foreign horizontal wire crossed by a vertical step",
       [](Schematic& d) {
         Frame(d, 90);
         WireNet(d, {{-60, 30, 0}, {60, 30, 0}});
         return -1;
       },
       3, -1, -30, 0, 30, 60, true, {{-30, 0, -1}, {-30, 60, 3}, {30, 60, 2}}},
      {"end enclosed by a body: fixed route with 6-unit stubs",
       [](Schematic& d) {
         Frame(d, 90);
         Part(d, 60, 0, 30);
         return -1;
       },
       1, 0, 0, 0, 60, 0, false, {{0, 0, 0}, {0, -6, 0}, {54, -6, 0}, {54, 0, 0}, {60, 0, 0}}},
      {"unreachable target net: no points",
       [](Schematic& d) {
         Frame(d, 90);
         Part(d, 60, 0, 30);
         return WireNet(d, {{60, -3, 0}, {60, 3, 1}});
       },
       -1, 3, 0, 0, 0, 30, false, {}},
      {"target bus: joined on its near side line",
       [](Schematic& d) {
         Frame(d, 120);
         const int net = WireNet(d, {});
         Bus(d, net, {{0, 30, 0}, {90, 30, 0}, {90, 90, 1}});
         return net;
       },
       -1, 3, 0, 0, 45, 0, true, {{45, 27, -1}, {45, 0, 1}}, ekBusEntry},
      {"target net wire with a corner: joined beside the corner",
       [](Schematic& d) {
         Frame(d, 90);
         return WireNet(d, {{0, 0, 0}, {30, 0, 0}, {30, 30, 1}});
       },
       -1, -1, 0, 0, 30, -30, true, {{27, 0, -1}, {27, -30, 1}, {30, -30, 2}}, ekNetWire},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Schematic doc;
    const int target = c.build(doc);
    TRouteGrid g;
    TNLine wire = CreateWire(0);
    wire.points = before;
    EXPECT_EQ(FindWirePath(g, doc, 0, target, wire, c.a, c.b, c.x1, c.y1, c.x2, c.y2), c.found);
    EXPECT_EQ(wire.points, c.expected);
    EXPECT_EQ(wire.startKind, c.startKind);
  }
}

TEST(FindWirePath, TargetMarksAndTheStartAttachment) {
  Schematic doc;
  const int net = WireNet(doc, {});
  const int bus = Bus(doc, net, {{0, 30, 0}, {90, 30, 0}, {90, 90, 1}});
  TRouteGrid g;
  ASSERT_TRUE(BuildRouteGrid(g, doc, 0, net));
  auto mark = [&g](double x, double y) {
    return g.RouteMarks[g.Cell(WorldToCellX(g, x), WorldToCellY(g, y))];
  };
  // Goals along the centre line and both side lines, away from the corners.
  for (double y : {27.0, 30.0, 33.0}) EXPECT_EQ(mark(45, y), rmTarget) << y;
  EXPECT_EQ(mark(45, 36), rmFree);
  // The 6 x 6 squares around the wire's points are blocked.
  for (double x : {87.0, 90.0, 93.0})
    for (double y : {27.0, 30.0, 33.0}) EXPECT_EQ(mark(x, y), rmBlocked) << x << "," << y;
  EXPECT_EQ(mark(0, 30), rmBlocked);
  // Every goal is recorded with its bus wire and segment.
  int onSecondLeg = 0;
  for (const RouteHit& h : g.RouteHits) {
    EXPECT_EQ(h.kind, ekBusEntry);
    EXPECT_EQ(h.owner, bus);
    EXPECT_EQ(h.wire, 0);
    if (h.segment == 2) ++onSecondLeg;
  }
  EXPECT_GT(onSecondLeg, 0);

  // The same bus carrying another net is crossed, not joined.
  ASSERT_TRUE(BuildRouteGrid(g, doc, 0, -1));
  EXPECT_TRUE(g.RouteHits.empty());
  EXPECT_EQ(mark(45, 27), rmHorizontalWire);
  EXPECT_EQ(mark(90, 60), rmVerticalWire);

  // The routed wire starts attached to segment 1 of the bus's wire.
  TNLine wire = CreateWire(0);
  ASSERT_TRUE(FindWirePath(g, doc, 0, net, wire, -1, 3, 0, 0, 45, 0));
  EXPECT_EQ(wire.startKind, ekBusEntry);
  EXPECT_EQ(wire.startBus, bus);
  EXPECT_EQ(wire.startRef, 0);
  EXPECT_EQ(wire.startSub, 1);
  EXPECT_EQ(wire.sheet, 0);
}

TEST(FindWirePath, CellConversionsClampAndRoundHalvesToEven) {
  Schematic doc;
  Frame(doc, 30);
  TRouteGrid g;
  ASSERT_TRUE(BuildRouteGrid(g, doc, 0, -1));
  // The box -30..30 plus six cells: origin -16, 32 cells.
  EXPECT_EQ(g.RouteOriginX, -16);
  EXPECT_EQ(g.columns, 32);
  EXPECT_EQ(WorldToCellX(g, 4.5), 18);  // round(1.5) = 2
  EXPECT_EQ(WorldToCellX(g, 7.5), 18);  // round(2.5) = 2
  EXPECT_EQ(WorldToCellX(g, -1e9), 0);
  EXPECT_EQ(WorldToCellX(g, 1e9), 31);
  EXPECT_EQ(WorldToCellY(g, std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(CellToWorldX(g, 18), 6.0);
  EXPECT_EQ(CellToWorldY(g, 0), -48.0);
}

// The grid is memory kept by the caller: it grows to the largest sheet met and is then reused
// without allocating; content spread beyond the cell budget allocates nothing and falls back.
TEST(FindWirePath, GridMemoryIsKeptAndBounded) {
  Schematic doc;
  Part(doc, 0, 0, 12, {PinEndingAt(30, 0, 2)});
  Part(doc, 90, 60, 12, {PinEndingAt(-30, 0, 0)});
  TRouteGrid g;
  TNLine wire = CreateWire(0);
  ASSERT_TRUE(FindWirePath(g, doc, 0, -1, wire, 2, 0, 30, 0, 60, 60));
  const std::int32_t* dist = g.RouteDist.data();
  const std::size_t bytes = g.Bytes();
  ASSERT_TRUE(FindWirePath(g, doc, 0, -1, wire, 2, 0, 30, 0, 60, 60));
  EXPECT_EQ(g.Bytes(), bytes);
  for (int i = 1; i < 4; ++i) {
    ASSERT_TRUE(FindWirePath(g, doc, 0, -1, wire, 2, 0, 30, 0, 60, 60 - 9 * i));
    EXPECT_EQ(g.RouteDist.data(), dist);
  }

  // A part far off the others: the content box would need about 10^13 cells.
  Part(doc, 1e7, 1e7, 12);
  TRouteGrid fresh;
  EXPECT_FALSE(BuildRouteGrid(fresh, doc, 0, -1));
  EXPECT_EQ(fresh.Bytes(), 0u);
  wire = CreateWire(0);
  EXPECT_FALSE(FindWirePath(fresh, doc, 0, -1, wire, 2, 0, 30, 0, 60, 60));
  EXPECT_EQ(fresh.Bytes(), 0u);
  const std::vector<TWirePoint> fallback = {
      {30, 0, 0}, {36, 0, 0}, {54, 0, 0}, {54, 60, 0}, {60, 60, 0}};
  EXPECT_EQ(wire.points, fallback);
  // A target net out of reach of the budget gives no wire; one cell still changes nothing.
  const int net = WireNet(doc, {{0, 90, 0}, {60, 90, 0}});
  EXPECT_FALSE(FindWirePath(fresh, doc, 0, net, wire, -1, 3, 0, 0, 60, 60));
  EXPECT_TRUE(wire.points.empty());
  wire.points = fallback;
  EXPECT_FALSE(FindWirePath(fresh, doc, 0, -1, wire, 2, 0, 30, 0, 31, 1));
  EXPECT_EQ(wire.points, fallback);
  // The far part's own sheet is untouched by it: sheet 1 holds nothing of it.
  doc.SchElements.back().sheet = 1;
  EXPECT_TRUE(BuildRouteGrid(fresh, doc, 0, -1));
}

// Random small sheets: whatever the wave finds is an orthogonal path from the start to the end
// that enters no body, pin lead or port cell except the ends the finder opened.
TEST(FindWirePath, RoutesOnRandomSheetsStayOrthogonalAndOutOfObstacles) {
  std::mt19937 rng(20261214);
  auto coord = [&rng](int cells) {
    return 3.0 * std::uniform_int_distribution<int>(-cells, cells)(rng);
  };
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  int routed = 0;
  for (int round = 0; round < 3000; ++round) {
    Schematic doc;
    Frame(doc, 75);
    const int parts = 1 + pick(4);
    for (int i = 0; i < parts; ++i) {
      std::vector<PinSpec> pins;
      const double size = 3.0 * (1 + pick(4)) * 2;
      for (int p = 0, n = 1 + pick(3); p < n; ++p) {
        const int o = pick(4);
        const double len = 3.0 * (2 + pick(3));
        const double side = size / 2 + len;
        const double along = coord(2);
        const double dx[4] = {-side, along, side, along};
        const double dy[4] = {along, -side, along, side};
        pins.push_back(PinEndingAt(dx[o], dy[o], o, len));
      }
      Part(doc, coord(15), coord(15), size, pins);
    }
    for (int i = 0, n = pick(3); i < n; ++i) {
      const double x = coord(15), y = coord(15);
      if (pick(2) == 0)
        WireNet(doc, {{x, y, 0}, {x + coord(10), y, 0}});
      else
        WireNet(doc, {{x, y, 0}, {x, y + coord(10), 1}});
    }
    for (int i = 0, n = pick(2); i < n; ++i) {
      const int v = TakeSlot(doc.SchPorts);
      doc.SchPorts[v] = TVia{};
      doc.SchPorts[v].used = true;
      doc.SchPorts[v].x = coord(15);
      doc.SchPorts[v].y = coord(15);
    }
    // Ends: pin ends with their directions, or free points.
    auto end = [&](double& x, double& y, std::int32_t& dir) {
      const TElement& e = doc.SchElements[2 + pick(parts)];
      if (pick(3) != 0) {
        const int p = pick(static_cast<int>(e.pins.size()));
        x = ElementPinX(e, p);
        y = ElementPinY(e, p);
        dir = e.pins[p].orientation;
      } else {
        x = coord(20);
        y = coord(20);
        dir = -1;
      }
    };
    double x1, y1, x2, y2;
    std::int32_t a, b;
    end(x1, y1, a);
    end(x2, y2, b);
    TRouteGrid g;
    TNLine wire = CreateWire(0);
    SCOPED_TRACE("round " + std::to_string(round));
    const bool found = FindWirePath(g, doc, 0, -1, wire, a, b, x1, y1, x2, y2);
    if (x1 == x2 && y1 == y2) continue;
    ASSERT_GE(wire.points.size(), 2u);
    EXPECT_EQ(wire.points.front().x, x1);
    EXPECT_EQ(wire.points.front().y, y1);
    EXPECT_EQ(wire.points.back().x, x2);
    EXPECT_EQ(wire.points.back().y, y2);
    for (std::size_t k = 1; k < wire.points.size(); ++k) {
      const TWirePoint &p = wire.points[k - 1], &q = wire.points[k];
      ASSERT_TRUE(p.x == q.x || p.y == q.y) << "slanted segment " << k;
      if (!found) continue;
      const int c1 = WorldToCellX(g, p.x), c2 = WorldToCellX(g, q.x);
      const int r1 = WorldToCellY(g, p.y), r2 = WorldToCellY(g, q.y);
      for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
        for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
          EXPECT_NE(g.RouteMarks[g.Cell(c, r)], rmBlocked)
              << "segment " << k << " enters " << CellToWorldX(g, c) << "," << CellToWorldY(g, r);
      // Another net's wire is crossed, never followed: no two cells of a leg in a row lie on a
      // foreign wire running the leg's way.
      const bool across = r1 == r2;  // a leg along x
      const std::uint8_t along = across ? rmHorizontalWire : rmVerticalWire;
      const int from = across ? std::min(c1, c2) : std::min(r1, r2);
      const int to = across ? std::max(c1, c2) : std::max(r1, r2);
      for (int i = from + 1; i <= to; ++i) {
        const std::size_t here = across ? g.Cell(i, r1) : g.Cell(c1, i);
        const std::size_t before = across ? g.Cell(i - 1, r1) : g.Cell(c1, i - 1);
        EXPECT_FALSE(g.RouteMarks[here] == along && g.RouteMarks[before] == along)
            << "segment " << k << " runs along a wire at " << i;
      }
    }
    if (found) ++routed;
  }
  EXPECT_GT(routed, 1000);  // the check saw real routes, not only fallbacks
}

TEST(FindWirePath, PinCommandJoinsThePinByARoutedWire) {
  Schematic doc;
  const SchOptions opt;
  const int a = Part(doc, -10, 0, 6, {PinEndingAt(10, 0, 2)});
  const int b = Part(doc, 70, 0, 6, {PinEndingAt(-10, 0, 0)});
  const int net = AddNet(doc, {{a, 0}, {b, 0}});
  const int c = Part(doc, 30, 45, 6, {PinEndingAt(0, -15, 1)});
  doc.CurSheet = 2;
  TWirePathFinder finder;
  ConnectPinToNet(doc, c, 0, net, opt, &finder);
  EXPECT_EQ(doc.CurSheet, 2);
  ASSERT_EQ(doc.SchNets[net].wires.size(), 2u);
  const TNLine& w = doc.SchNets[net].wires[1];
  EXPECT_EQ(w.sheet, 0);
  EXPECT_EQ(w.startKind, ekNetWire);
  EXPECT_EQ(w.startRef, 0);
  EXPECT_EQ(w.endKind, ekPin);
  EXPECT_EQ(w.endRef, c);
  ASSERT_GE(w.points.size(), 2u);
  EXPECT_EQ(w.points.front().y, 0.0);
  EXPECT_EQ(w.points.back().x, 30.0);
  EXPECT_EQ(w.points.back().y, 30.0);
  EXPECT_EQ(doc.SchElements[c].pins[0].net, net);
}

// A grid kept over a run of searches while wires are laid anew between them: before every
// search it must be the grid a fresh build gives, and so must each search's result. Random
// sheets; the moved wires sometimes stay inside the content and sometimes stretch it, a wire
// sometimes crosses another's cells (the later one's mark wins), and the searches open cells
// round their ends that the next one must find closed again.
TEST(TKeptRouteGrid, EverySearchSeesTheGridAFreshBuildGives) {
  std::mt19937 rng(20261217);
  auto coord = [&rng](int cells) {
    return 3.0 * std::uniform_int_distribution<int>(-cells, cells)(rng);
  };
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto run = [&](double stretch) {
    std::vector<TWirePoint> p{{coord(12) * stretch, coord(12) * stretch, 0}};
    for (int k = 0, n = 1 + pick(4); k < n; ++k) {
      TWirePoint q = p.back();
      (k % 2 == 0 ? q.x : q.y) += coord(10) * stretch;
      p.push_back(q);
    }
    return p;
  };
  int kept = 0, searches = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Schematic doc;
    Frame(doc, 60);
    std::vector<TWirePoint> ends;  // pin ends
    for (int i = 0, n = 2 + pick(4); i < n; ++i) {
      const int o = pick(4);
      const double dx[4] = {-12, 0, 12, 0}, dy[4] = {0, -12, 0, 12};
      const int e = Part(doc, coord(14), coord(14), 6.0 * (1 + pick(2)),
                         {PinEndingAt(dx[o], dy[o], o, 6.0)});
      ends.push_back({ElementPinX(doc, e, 0), ElementPinY(doc, e, 0), o});
    }
    std::vector<int> nets;
    for (int i = 0; i < 6; ++i) nets.push_back(WireNet(doc, run(1.0)));
    const double bx = coord(15);
    Bus(doc, -1, {{bx, coord(15), 0}, {bx, 45, 0}});
    const std::vector<TWireKeepOut> keepOut{{0, coord(10), coord(10), coord(10), coord(10)},
                                            {1, -90, -90, 90, 90}};
    TKeptRouteGrid grid(keepOut);
    for (int step = 0; step < 12; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      if (step > 0) {
        TNLine& w = doc.SchNets[nets[pick(6)]].wires[0];
        const std::vector<TWirePoint> laid = run(pick(5) == 0 ? 3.0 : 1.0);
        grid.WireMoved(0, w.points, laid);
        w.points = laid;
        SetWireBendFlags(w);
      }
      const TWirePoint& s = ends[pick(static_cast<int>(ends.size()))];
      const TWirePoint& e = ends[pick(static_cast<int>(ends.size()))];
      TRouteGrid fresh;
      TNLine expected = CreateWire(0), got = CreateWire(0);
      const bool found = FindWirePath(fresh, doc, 0, -1, expected, s.flags, e.flags, s.x, s.y,
                                      e.x, e.y, &keepOut);
      const int builds = grid.Builds();
      ASSERT_EQ(grid.FindWirePath(doc, 0, got, s.flags, e.flags, s.x, s.y, e.x, e.y), found);
      EXPECT_EQ(got.points, expected.points);
      if (step > 0 && grid.Builds() == builds) ++kept;
      ++searches;
      // The grid as the next search would find it.
      ASSERT_TRUE(grid.Sync(doc, 0));
      ASSERT_TRUE(BuildRouteGrid(fresh, doc, 0, -1, &keepOut));
      const TRouteGrid& g = grid.Grid();
      ASSERT_EQ(std::vector<std::int32_t>({g.RouteOriginX, g.RouteOriginY, g.columns, g.rows}),
                std::vector<std::int32_t>(
                    {fresh.RouteOriginX, fresh.RouteOriginY, fresh.columns, fresh.rows}));
      ASSERT_EQ(g.RouteMarks, fresh.RouteMarks);
      ASSERT_EQ(g.RouteDist, fresh.RouteDist);
    }
  }
  // Most searches ran on the kept grid, not on a grid built for them.
  EXPECT_GT(kept, searches / 2);
}

}  // namespace
}  // namespace rozararez
