#pragma once
#include <cstddef>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "rozararez/model/connectivity.h"
#include "rozararez/model/schematic.h"

// The wire path finder: an orthogonal path for a wire being drawn, found by a breadth-first wave
// on a grid of 1 mm cells (3 units) over the content of one sheet. The path goes around
// component bodies, pin leads and ports, crosses the wires of other nets and buses at right
// angles only, and ends at a point or on any wire of a target net.
namespace rozararez {

// What a cell is to a step entering it.
enum TRouteMark : std::uint8_t {
  rmFree = 0,
  rmHorizontalWire = 1,  // on a horizontal wire of another net or of a bus: vertical steps only
  rmVerticalWire = 2,    // on a vertical one: horizontal steps only
  rmBlocked = 3,         // body, pin lead, port, joint of a target wire, corner of a target bus
  rmTarget = 4,          // on a wire of the target net (a goal)
};

inline constexpr std::int32_t kRouteUnreached = 10000;

// A goal cell and the wire segment covering it.
struct RouteHit {
  std::int32_t column = 0;
  std::int32_t row = 0;
  std::int32_t kind = 0;     // ekNetWire: a wire of the target net; ekBusEntry: a bus carrying it
  std::int32_t owner = 0;    // that net's or bus's slot
  std::int32_t wire = 0;     // position of the wire in its owner
  std::int32_t segment = 0;  // index of the segment's end point
};

// The finder's memory, owned by its caller and kept between calls: the arrays only grow, so a
// finder that runs on every mouse move allocates nothing once it has met the largest sheet.
struct TRouteGrid {
  // The grid is sized to the sheet's content; content spread wider than this many cells (about
  // five bytes each) is not rasterised at all and the fallback route is taken instead. Four
  // million cells hold an A0 sheet four times over.
  std::size_t maxCells = 4'000'000;

  std::int32_t RouteOriginX = 0;  // world coordinate / 3 of column 0 and row 0
  std::int32_t RouteOriginY = 0;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  std::vector<std::int32_t> RouteDist;   // [column * rows + row]; kRouteUnreached or the wave
  std::vector<std::uint8_t> RouteMarks;  // [column * rows + row]; TRouteMark
  std::vector<RouteHit> RouteHits;       // every cell marked rmTarget, in marking order
  std::vector<std::int32_t> frontier, nextFrontier;  // the wave's two lists, cell indices
  std::int32_t targetNet = -1;  // while a grid is built and searched; -1 none
  // The marking routines touch only the columns and rows of this window (inclusive): a grid
  // kept between searches re-marks the part of it that changed.
  std::int32_t windowC1 = 0, windowC2 = INT32_MAX, windowR1 = 0, windowR2 = INT32_MAX;

  bool Contains(std::int64_t c, std::int64_t r) const {
    return c >= 0 && c < columns && r >= 0 && r < rows;
  }
  std::size_t Cell(std::int32_t c, std::int32_t r) const {
    return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
           static_cast<std::size_t>(r);
  }
  std::size_t Bytes() const;  // what the arrays hold reserved
};

// A box a wire keeps out of besides the bodies, pin leads and ports the grid marks by itself:
// a part's label as it is drawn on its sheet.
struct TWireKeepOut {
  std::int32_t sheet = 0;
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

// Cell of a coordinate (round(v / 3) less the origin), clamped into the grid; and back.
std::int32_t WorldToCellX(const TRouteGrid& g, double x);
std::int32_t WorldToCellY(const TRouteGrid& g, double y);
double CellToWorldX(const TRouteGrid& g, std::int32_t c);
double CellToWorldY(const TRouteGrid& g, std::int32_t r);

// Sizes and fills the grid for `sheet`, with the wires of `targetNet` (and the buses carrying
// it) as goals; false, with nothing allocated, when the content needs more than maxCells.
bool BuildRouteGrid(TRouteGrid& g, const Schematic& doc, std::int32_t sheet,
                    std::int32_t targetNet, const std::vector<TWireKeepOut>* keepOut = nullptr);
// The marking routines of BuildRouteGrid; corners in any order.
void MarkBlockedRect(TRouteGrid& g, double x1, double y1, double x2, double y2);
// Blocks a pin from one cell beyond its connection end to its base, three cells wide.
void MarkPinLead(TRouteGrid& g, std::int32_t orientation, double x, double y, double length);
void MarkCrossableSegment(TRouteGrid& g, double x1, double y1, double x2, double y2);
// Marks a segment of a target wire as goals and records them in RouteHits; where it meets an
// earlier target segment the first such cell is blocked, so that paths join beside corners.
void MarkTargetSegment(TRouteGrid& g, std::int32_t kind, std::int32_t owner, std::int32_t wire,
                       std::int32_t segment, double x1, double y1, double x2, double y2);
// The wave from the source (sx, sy) to the target (tx, ty), or, with a target net, to the first
// goal cell met, whose world position it writes into (tx, ty). True when it arrived.
bool RouteWave(TRouteGrid& g, double& tx, double& ty, double sx, double sy);

// A path from (x1, y1) to (x2, y2) into `wire`, leaving (x1, y1) in direction a and arriving at
// (x2, y2) from direction b (pin orientations, -1 none); with a target net it starts where it
// meets a wire of that net or of a bus carrying it, with the wire's start attached there. No
// path: a fixed route with 6-unit stubs, or with a target net no points. Start and end in one
// cell leave the wire as it was. True when the wave found its way.
bool FindWirePath(TRouteGrid& g, Schematic& doc, std::int32_t sheet, std::int32_t targetNet,
                  TNLine& wire, std::int32_t a, std::int32_t b, double x1, double y1, double x2,
                  double y2, const std::vector<TWireKeepOut>* keepOut = nullptr);

// The grid of a run of searches without a target net on one sheet, between which only wires
// of that sheet change their points (laying displaced wires anew), each change told to it:
// built once, it is brought before each search to what BuildRouteGrid would build then, by
// re-marking the cells the changed wires covered and cover, and the ones the last search
// opened round its ends. A change of the content's extent, or another sheet, builds it anew.
class TKeptRouteGrid {
 public:
  explicit TKeptRouteGrid(std::vector<TWireKeepOut> keepOut = {}) : keepOut_(std::move(keepOut)) {}
  // A wire of `sheet` whose points were `before` and are now `after`.
  void WireMoved(std::int32_t sheet, const std::vector<TWirePoint>& before,
                 const std::vector<TWirePoint>& after);
  // The grid as BuildRouteGrid(g, doc, sheet, -1, keepOut) builds it now; false likewise.
  bool Sync(const Schematic& doc, std::int32_t sheet);
  // FindWirePath(g, doc, sheet, -1, wire, ...) on that grid.
  bool FindWirePath(Schematic& doc, std::int32_t sheet, TNLine& wire, std::int32_t a,
                    std::int32_t b, double x1, double y1, double x2, double y2);
  const TRouteGrid& Grid() const { return grid_; }
  int Builds() const { return builds_; }  // whole builds so far

 private:
  void Touch(double x, double y);

  std::vector<TWireKeepOut> keepOut_;
  TRouteGrid grid_;
  std::vector<std::uint8_t> bodies_;  // the marks of bodies, pin leads and keep-outs alone
  bool built_ = false;
  std::int32_t sheet_ = 0;
  int builds_ = 0;
  // World box of what changed since the last sync; empty while minX > maxX.
  double minX_ = 1.0, minY_ = 1.0, maxX_ = 0.0, maxY_ = 0.0;
};

// The finder as the pin commands use it, with its grid kept for the next call.
class TWirePathFinder final : public WirePathFinder {
 public:
  bool FindPathToNet(const Schematic& doc, int net, std::int32_t sheet, std::int32_t direction,
                     double x, double y, TNLine& wire) override;
  TRouteGrid Grid;
};

}  // namespace rozararez
