/*
 * Lays a raster of square cells over the board outline for the routing layers and rasterises dots,
 * lines, arcs, polygons and boxes into it. CreateTraceMatrix checks the cell budget, builds layer
 * 0 and copies it to the others; this must happen before cells are addressed. Coordinates become
 * indices through CellColumn and CellRow, which clamp, so a figure beyond the edge lands on border
 * cells unless a test of cell centres drops it. Figures reach the cells through ApplyMarkAt, which
 * keeps the net spans, the island list and the changed-tile flags in step with them. Gap lines and
 * the initial fill write cells directly instead.
 */
#include "layout/route/grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/rounding.h"
#include "layout/board/outline.h"
#include "layout/board/raster.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

using common::RoundHalfEven;

// Columns or rows over an extent: at least one.
double CellsOver(double extent, double step) {
  // Rounds rather than rounding up, so the grid can end up to half a cell short of the extent:
  // 10.4 steps give 10 cells, 2.5 steps give 2.
  const double n = common::RoundHalfEvenReal(extent / step);
  return n < 1.0 ? 1.0 : n;
}

// Index of a coordinate already scaled to cells, clamped to 0 .. count - 1.
std::int32_t ClampedIndex(double v, std::int32_t count) {
  // An empty grid would give std::clamp an upper bound below its lower one, which is undefined,
  // and NaN would pass through it unchanged. Clamping comes before the rounding so that a huge
  // coordinate never reaches the integer conversion.
  if (count <= 0 || std::isnan(v)) return 0;
  v = std::clamp(v, 0.0, static_cast<double>(count - 1));
  return static_cast<std::int32_t>(RoundHalfEven(v));
}

// Samples at half-step spacing from P1 to P2: n = round(2 * length / step), at least 1;
// sample i lies at P1 + (P2 - P1) * i / n.
std::int64_t SampleCount(const TTraceLayer& layer, double x1, double y1, double x2, double y2) {
  const double len = common::Distance({x2, y2}, {x1, y1});
  // A length of 3 at step 1 gives n = 6, hence 7 samples with both ends. Rounding can stretch the
  // spacing, but it stays under 0.75 of a step (n = 1 for a length just below that), so a line
  // does not jump over a whole column or row.
  const std::int64_t n = RoundHalfEven(2.0 * len / layer.step);
  // Callers divide by n, so a line of no length must still yield 1.
  return std::max<std::int64_t>(n, 1);
}

// The centre cell is marked on its own because MarkDisc marks nothing when its box falls within
// one column or row. Without this a trace thinner than a cell would leave gaps or vanish.
void MarkDot(TTraceLayer& layer, const TCellMark& mark, double x, double y, double width) {
  ApplyMarkAt(layer, CellColumn(layer, x), CellRow(layer, y), mark);
  const double h = width / 2.0;
  MarkDisc(layer, mark, x - h, y - h, x + h, y + h);
}

// Cells of the normalised box's index range that `take` accepts, optionally only those whose
// centre lies in the closed box.
template <class Take>
void MarkBox(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
             double y2, bool centreInside, Take take) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int c1 = CellColumn(layer, x1), c2 = CellColumn(layer, x2);
  const int r1 = CellRow(layer, y1), r2 = CellRow(layer, y2);
  for (int c = c1; c <= c2; ++c) {
    const double cx = CellCentreX(layer, c);
    // The index range is clamped, so a box wholly outside the grid still yields border cells; this
    // test is what drops them. It also drops cells that the box only grazes.
    if (centreInside && (cx < x1 || cx > x2)) continue;
    for (int r = r1; r <= r2; ++r) {
      const double cy = CellCentreY(layer, r);
      if (centreInside && (cy < y1 || cy > y2)) continue;
      TTraceCell& cell = layer.At(c, r);
      if (take(cell)) ApplyMarkAt(layer, c, r, mark);
    }
  }
}

// Whether the cell holds the very object the mark is of (its island aside).
bool SameTaker(const TTraceCell& cell, const TCellMark& mark) {
  return cell.blocked != 0 && cell.trace == mark.trace && cell.owner == mark.owner &&
         cell.line == mark.line && cell.point == mark.point && cell.net == mark.net;
}

// Angle of Q seen from O, as the arc sampling measures it.
double AngleFrom(double ox, double oy, double qx, double qy) {
  // The small offset keeps the division defined when Q is straight above or below O; the angle
  // then comes out very close to plus or minus pi/2. Results run from -pi/2 to 3 pi/2, so callers
  // must allow for the wrap.
  const double divisor = qx - ox + 0.000001;
  double a = std::atan((qy - oy) / divisor);
  // With the divisor's sign, not dx's: a dx a rounding below zero keeps its direction.
  if (divisor < 0) a += std::numbers::pi;
  return a;
}

}  // namespace

void ApplyMark(TTraceCell& cell, const TCellMark& mark) {
  cell.blocked = mark.blocked;
  cell.trace = mark.trace;
  cell.owner = mark.owner;
  cell.line = mark.line;
  cell.point = mark.point;
  cell.net = mark.net;
  cell.island = mark.island;
}

void TCellSpan::Add(int column, int row) {
  // The first cell has to set both bounds: merging it by min and max into the default box would
  // pull index 0 into the span.
  if (Empty()) {
    c0 = c1 = column;
    r0 = r1 = row;
    return;
  }
  c0 = std::min(c0, column);
  c1 = std::max(c1, column);
  r0 = std::min(r0, row);
  r1 = std::max(r1, row);
}

void TCellSpan::Add(const TCellSpan& other) {
  // An empty span's default corners (0, 0) and (-1, -1) must not be merged as if they were cells.
  // For a filled one, its two opposite corners are enough to cover the whole box. The islands flag
  // is not carried over.
  if (other.Empty()) return;
  Add(other.c0, other.r0);
  Add(other.c1, other.r1);
}

void NoteCopperChange(TTraceLayer& layer, int column, int row) {
  // A negative reach means that no tile flags are kept, and copperChanged may then be empty.
  // Whoever sets the reach to 0 or more must have sized copperChanged for the tiles first, as
  // nothing here grows it.
  if (layer.changeReach < 0) return;
  const std::int32_t R = layer.changeReach;
  // Rounded up so that a partial last tile counts: 10 rows in tiles of 4 make 3 tiles.
  const std::int32_t tileRows = (layer.rows + kChangeTile - 1) / kChangeTile;
  // The range is clamped to the grid before the division. A change in column 5 with a reach of 2
  // covers columns 3 to 7, so tiles 0 and 1 are flagged.
  const std::int32_t t0 = std::max(column - R, 0) / kChangeTile;
  const std::int32_t t1 = std::min(column + R, layer.columns - 1) / kChangeTile;
  const std::int32_t u0 = std::max(row - R, 0) / kChangeTile;
  const std::int32_t u1 = std::min(row + R, layer.rows - 1) / kChangeTile;
  for (std::int32_t t = t0; t <= t1; ++t)
    for (std::int32_t u = u0; u <= u1; ++u)
      layer.copperChanged[static_cast<std::size_t>(t) * static_cast<std::size_t>(tileRows) +
                          static_cast<std::size_t>(u)] = 1;
}

void ApplyMarkAt(TTraceLayer& layer, int column, int row, const TCellMark& mark) {
  TTraceCell& cell = layer.At(column, row);
  // The comparison must come before ApplyMark overwrites the old values. A change of owner, line,
  // point or island alone does not count as copper, so marking the same figure again with another
  // island flags no tile.
  if (cell.blocked != mark.blocked || cell.trace != mark.trace || cell.net != mark.net)
    NoteCopperChange(layer, column, row);
  ApplyMark(cell, mark);
  // Marks without a net, such as halos, have no span to extend, and a negative number must not
  // become an index.
  if (mark.net < 0) return;
  const auto net = static_cast<std::size_t>(mark.net);
  if (net >= layer.netSpans.size()) layer.netSpans.resize(net + 1);
  TCellSpan& span = layer.netSpans[net];
  span.Add(column, row);
  // The flag keeps a net from entering islandNets twice. Whoever clears the list must clear the
  // flags with it, or the net would not be listed again.
  if (mark.island >= 0 && !span.islands) {
    span.islands = true;
    layer.islandNets.push_back(mark.net);
  }
}

TCellSpan NetSpan(const TTraceMatrix& matrix, int net) {
  TCellSpan span;
  if (net < 0) return span;
  // The span table grows per layer as marks arrive, so a layer may have no entry for this net yet.
  // The result's islands flag stays false whatever the layers hold.
  for (const TTraceLayer& layer : matrix.layers)
    if (static_cast<std::size_t>(net) < layer.netSpans.size())
      span.Add(layer.netSpans[static_cast<std::size_t>(net)]);
  return span;
}

// ---------------------------------------------------------------------------------------------
// Building and addressing

double TraceCellCount(TBoardMatrix& outline, int layers, double step) {
  UpdateOutlineBounds(outline);
  // Written as a negation so that NaN is caught too. Infinity exceeds any budget, so
  // CreateTraceMatrix answers a bad step with TooLarge.
  if (!(step > 0.0) || !std::isfinite(step)) return INFINITY;
  // The product is formed in double, where a tiny step gives a huge count instead of an integer
  // overflow.
  return CellsOver(outline.maxX - outline.minX, step) *
         CellsOver(outline.maxY - outline.minY, step) * std::max(layers, 0);
}

void InitTraceLayer(TTraceLayer& layer, TBoardMatrix& outline, double step) {
  // The bounds are refreshed first because the origin and both counts are read from them.
  UpdateOutlineBounds(outline);
  layer.originX = outline.minX;
  layer.originY = outline.minY;
  layer.step = step;
  layer.columns = static_cast<std::int32_t>(CellsOver(outline.maxX - outline.minX, step));
  layer.rows = static_cast<std::int32_t>(CellsOver(outline.maxY - outline.minY, step));
  // State tied to the old cells is dropped along with them: spans, costs and tile flags hold
  // indices or sizes of the former grid.
  layer.coarseCost.clear();
  layer.netSpans.clear();
  layer.islandNets.clear();
  layer.changeReach = -1;
  layer.copperChanged.clear();
  layer.cells.assign(static_cast<std::size_t>(layer.columns) * static_cast<std::size_t>(layer.rows),
                     TTraceCell{});
  const double h = step / 2.0;
  for (int c = 0; c < layer.columns; ++c) {
    const double cx = CellCentreX(layer, c);
    for (int r = 0; r < layer.rows; ++r) {
      const double cy = CellCentreY(layer, r);
      // Three points on the rising diagonal stand for the whole cell, so a cell that the outline
      // cuts only at another corner can still pass.
      const bool inside = IsInsideBoard(outline, cx, cy) &&
                          IsInsideBoard(outline, cx - h, cy - h) &&
                          IsInsideBoard(outline, cx + h, cy + h);
      TTraceCell& cell = layer.At(c, r);
      cell.usable = inside ? 1 : 0;
      // An outside cell carries no trace, owner or net and so looks like a halo to ClaimPadChannel
      // and MarkGapLine. They may change its blocked field, but usable stays 0.
      cell.blocked = inside ? 0 : 1;
    }
  }
}

TGridResult CreateTraceMatrix(TTraceMatrix& matrix, TBoardMatrix& outline,
                              const TRouteOptions& options, double step) {
  // Emptied before the budget check, so a refusal leaves a matrix without layers rather than the
  // previous grid.
  FreeTraceMatrix(matrix);
  const int layers = std::max(options.laycount, 1);
  // Must stay ahead of the resize and InitTraceLayer: it is what keeps an oversized grid from
  // being allocated.
  if (TraceCellCount(outline, layers, step) > static_cast<double>(options.maxTraceCells))
    return TGridResult::TooLarge;
  matrix.step = step;
  matrix.layers.resize(static_cast<std::size_t>(layers));
  for (int i = 0; i < layers; ++i) {
    TTraceLayer& layer = matrix.layers[static_cast<std::size_t>(i)];
    if (i == 0) {
      InitTraceLayer(layer, outline, step);
    } else {
      layer = matrix.layers[0];  // the same outline gives the same cells
    }
    // Set after the copy, which brings layer 0's index along.
    layer.index = i;
  }
  matrix.boardLayers.resize(static_cast<std::size_t>(layers));
  for (int i = 0; i < layers; ++i) matrix.boardLayers[static_cast<std::size_t>(i)] = i;
  // With 2 routed layers on a board of 4, the map becomes 0, 3: the last routed layer stands for
  // the board's bottom side and the inner layers are left out.
  if (layers >= 2 && options.boardLayers > layers)
    matrix.boardLayers.back() = options.boardLayers - 1;
  // A single routed layer is also the bottom only when the board has no more than one layer or
  // names no count (0). One layer routed on a board of 4 gives -1.
  matrix.bottomSide = layers >= 2 || options.boardLayers <= 1 ? layers - 1 : -1;
  return TGridResult::Ok;
}

int SideLayer(const TTraceMatrix& matrix, bool bottom) {
  if (matrix.layers.empty()) return -1;
  if (!bottom) return 0;
  // Without a map of matching size bottomSide was not worked out, so the last layer is taken as
  // the bottom.
  if (matrix.boardLayers.size() != matrix.layers.size())
    return static_cast<int>(matrix.layers.size()) - 1;
  return matrix.bottomSide;
}

std::int32_t BoardLayerOf(const TTraceMatrix& matrix, int layer) {
  // An index outside the map is returned unchanged, which makes a matrix without a map route board
  // layer i on layer i.
  if (layer < 0 || static_cast<std::size_t>(layer) >= matrix.boardLayers.size()) return layer;
  return matrix.boardLayers[static_cast<std::size_t>(layer)];
}

int MatrixLayerOf(const TTraceMatrix& matrix, std::int32_t boardLayer) {
  // A matrix made without the map (by hand) routes board layer i on its layer i.
  if (matrix.boardLayers.size() != matrix.layers.size())
    return boardLayer >= 0 && static_cast<std::size_t>(boardLayer) < matrix.layers.size()
               ? boardLayer
               : -1;
  // The reverse of BoardLayerOf: with the map 0, 3, board layer 3 is found at matrix layer 1,
  // while board layer 1 gives -1.
  for (std::size_t i = 0; i < matrix.boardLayers.size(); ++i)
    if (matrix.boardLayers[i] == boardLayer) return static_cast<int>(i);
  return -1;
}

void FreeTraceMatrix(TTraceMatrix& matrix) {
  matrix.layers.clear();
  // Clearing alone keeps the vector's capacity; this asks for its memory back as well.
  matrix.layers.shrink_to_fit();
  matrix.boardLayers.clear();
  matrix.bottomSide = -1;
  matrix.viaSummaries.clear();
  matrix.viaSummaryReach.clear();
  matrix.netPads.clear();
  // Reset together with netPads, since a flag left set would pass the emptied lists off as built.
  matrix.netPadsBuilt = false;
}

std::int32_t CellColumn(const TTraceLayer& layer, double x) {
  // Taking off half a step makes cell centres whole numbers, so rounding finds the containing
  // cell. With origin 0 and step 2, x = 5 gives (5 - 1) / 2 = 2, the cell from 4 to 6. The borders
  // x = 4 (1.5) and x = 6 (2.5) both go to cell 2 as well.
  return ClampedIndex((x - layer.originX - layer.step / 2.0) / layer.step, layer.columns);
}

std::int32_t CellRow(const TTraceLayer& layer, double y) {
  return ClampedIndex((y - layer.originY - layer.step / 2.0) / layer.step, layer.rows);
}

double CellCentreX(const TTraceLayer& layer, int column) {
  return layer.originX + (column + 0.5) * layer.step;
}

double CellCentreY(const TTraceLayer& layer, int row) {
  return layer.originY + (row + 0.5) * layer.step;
}

// ---------------------------------------------------------------------------------------------
// Marking primitives

void MarkDisc(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
              double y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int c1 = CellColumn(layer, x1), c2 = CellColumn(layer, x2);
  const int r1 = CellRow(layer, y1), r2 = CellRow(layer, y2);
  // Also guards the divisions below: a box without width or height has equal indices and leaves
  // here.
  if (c1 == c2 || r1 == r2) return;
  const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
  const double w = x2 - x1, h = y2 - y1;
  for (int c = c1; c <= c2; ++c) {
    // u and v run from -0.5 to 0.5 across the box, so the ellipse's edge is where 4u² + 4v² = 1.
    // In a box 4 wide, a centre 1 off the middle has u = 0.25 and adds 0.25 to the sum.
    const double u = (CellCentreX(layer, c) - mx) / w;
    for (int r = r1; r <= r2; ++r) {
      const double v = (CellCentreY(layer, r) - my) / h;
      if (4.0 * u * u + 4.0 * v * v <= 1.0) ApplyMarkAt(layer, c, r, mark);
    }
  }
}

void MarkSegment(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                 double y2, double width) {
  const std::int64_t n = SampleCount(layer, x1, y1, x2, y2);
  for (std::int64_t i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    MarkDot(layer, mark, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, width);
  }
}

void MarkPolyline(TTraceLayer& layer, const std::vector<TDPoint>& points, const TCellMark& mark,
                  double width) {
  // Starting at 1 means that an empty list or a single point marks nothing. Inner points are
  // marked by both of their segments, which leaves no gap at a bend.
  for (std::size_t i = 1; i < points.size(); ++i)
    MarkSegment(layer, mark, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, width);
}

void MarkArc(TTraceLayer& layer, const TCellMark& mark, TDPoint p0, TDPoint p1, TDPoint p2,
             double width) {
  const double x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  // The centre is where the perpendicular bisectors of P0P1 and P0P2 cross, each written as y = s
  // * x + b. For (1, 0), (0, 1), (-1, 0) the first has s1 near 1 and b1 near 0, the second is
  // almost vertical through x = 0, and they meet near (0, 0). The small terms keep horizontal
  // chords and parallel bisectors from dividing by zero.
  const double s1 = (x1 - x0) / (y0 - y1 + 0.00001);
  const double s2 = (x2 - x0) / (y0 - y2 + 0.00001);
  const double b1 = (y1 + y0) / 2.0 - (x1 + x0) * s1 / 2.0;
  const double b2 = (y2 + y0) / 2.0 - (x2 + x0) * s2 / 2.0;
  const double cx = (b2 - b1) / (s1 - s2 + 0.000001);
  const double cy = s1 * cx + b1;
  const double radius = common::Distance({x0, y0}, {cx, cy});
  // A far (or undefined) centre: the arc is as good as its two chords.
  if (!(radius < 3000.0) || !(radius > 0.0)) {
    MarkSegment(layer, mark, x0, y0, x1, y1, width);
    MarkSegment(layer, mark, x1, y1, x2, y2, width);
    return;
  }
  const double a0 = AngleFrom(cx, cy, x0, y0);
  const double a2 = AngleFrom(cx, cy, x2, y2);
  // The sine's sign tells which way the arc turns, and it is unaffected by AngleFrom's wrap. For
  // the half circle (1, 0), (0, 1), (-1, 0) the angles are pi and 3 pi/4, so s is positive and the
  // arc runs counter-clockwise.
  const double s = std::sin(AngleFrom(x0, y0, x2, y2) - AngleFrom(x0, y0, x1, y1));
  double from = std::min(a0, a2), to = std::max(a0, a2);
  // The sampling only counts upwards, so a clockwise arc is walked from P2 back to P0. A full turn
  // is added when the end angle is the smaller one; otherwise the loop would stop after its first
  // sample.
  if (s > 0.0) {
    from = a0;
    to = a2 < a0 ? a2 + 2.0 * std::numbers::pi : a2;
  } else if (s < 0.0) {
    from = a2;
    to = a0 < a2 ? a0 + 2.0 * std::numbers::pi : a0;
  }
  // An angle that moves the sample half a step along the circle.
  const double d = layer.step / (2.0 * radius);
  for (std::int64_t i = 1;; ++i) {
    const double t = from + static_cast<double>(i) * d;
    MarkDot(layer, mark, cx + std::cos(t) * radius, cy + std::sin(t) * radius, width);
    // Tested after marking, so the last dot lies at or just past the end and the arc's end is
    // reached even when the span is no multiple of d.
    if (t >= to) break;
  }
}

void MarkEllipseOutline(TTraceLayer& layer, const TCellMark& mark, double x1, double y1,
                        double x2, double y2, double width) {
  // Normalised, so that a box given from its far corner still has a positive extent; a box
  // without extent would never end its sampling and is no ellipse at all.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const double extent = std::max(x2 - x1, y2 - y1);
  if (!(extent > 0.0)) return;
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  // The longer half axis is extent / 2, so a sample moves at most about half a step: d * extent /
  // 2 = step / 2.
  const double d = layer.step / extent;
  const double h = width / 2.0;
  for (std::int64_t i = 1;; ++i) {
    const double t = static_cast<double>(i) * d;
    const double sx = cx + std::cos(t) * (x2 - x1) / 2.0;
    const double sy = cy + std::sin(t) * (y2 - y1) / 2.0;
    MarkDisc(layer, mark, sx - h, sy - h, sx + h, sy + h);
    // Runs just past a full turn, which closes the outline over the first sample at t = d.
    if (t > 2.0 * std::numbers::pi) break;
  }
}

void MarkPolygon(TTraceLayer& layer, const std::vector<TDPoint>& points, const TCellMark& mark) {
  if (points.empty()) return;
  double minX = 10000.0, minY = 10000.0, maxX = -10000.0, maxY = -10000.0;
  for (const TDPoint& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // The polygon's first pixel column and row in the grid, where they lie: a polygon reaching
  // past the grid's edge keeps its place, and only its pixels beyond the grid are skipped.
  const double c0 =
      common::RoundHalfEvenReal((minX - layer.originX - layer.step / 2.0) / layer.step);
  const double r0 =
      common::RoundHalfEvenReal((minY - layer.originY - layer.step / 2.0) / layer.step);
  // One more than the extent in steps, since both end pixels count: a polygon 3 steps wide covers
  // 4 columns.
  const double w = common::RoundHalfEvenReal((maxX - minX) / layer.step + 1.0);
  const double h = common::RoundHalfEvenReal((maxY - minY) / layer.step + 1.0);
  // Guards the integer conversions below, which are undefined for NaN and infinity.
  if (!std::isfinite(c0) || !std::isfinite(r0) || !std::isfinite(w) || !std::isfinite(h)) return;
  // The pixels painted: those of the polygon's box that fall on the grid.
  const double i0 = std::max(0.0, -c0), j0 = std::max(0.0, -r0);
  // i0 to i1 is the part of the polygon's own pixel columns that lies on the grid. With c0 = -2, w
  // = 5 and 10 grid columns, i0 = 2 and i1 = min(5, 12) = 5, so 3 columns are painted.
  const double i1 = std::min(w, static_cast<double>(layer.columns) - c0);
  const double j1 = std::min(h, static_cast<double>(layer.rows) - r0);
  // Nothing on the grid means no raster. Past this point its size is bounded by the grid, however
  // large the polygon is.
  if (!(i1 - i0 >= 1.0) || !(j1 - j0 >= 1.0)) return;
  TBMatrix raster;
  raster.Resize(static_cast<int>(i1 - i0), static_cast<int>(j1 - j0), 0);
  std::vector<TDPoint> pixels;
  pixels.reserve(points.size());
  for (const TDPoint& p : points)
    pixels.push_back({common::RoundHalfEvenReal((p.x - minX) / layer.step),
                      common::RoundHalfEvenReal((p.y - minY) / layer.step)});
  const TRasterPainter painter{&raster, i0, j0, 1.0};
  // Both calls paint into the raster before a cell is touched, so a cell reached by both is marked
  // once.
  painter.Polygon(pixels, 1);
  painter.Polyline(pixels, 0.5, true, 1);
  // Raster pixel (0, 0) is the box's pixel (i0, j0); with c0 = -2 and i0 = 2 it belongs to grid
  // column 0.
  const auto column0 = static_cast<int>(c0 + i0), row0 = static_cast<int>(r0 + j0);
  for (int i = 0; i < raster.Width; ++i)
    for (int j = 0; j < raster.Height; ++j)
      if (raster.At(i, j) != 0) ApplyMarkAt(layer, column0 + i, row0 + j, mark);
}

void MarkRectCentres(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                     double y2) {
  // Only a trace, via or board shape protects its cell. Halos and cells of pads are overwritten
  // whatever their net, so where two such boxes overlap the later one wins.
  MarkBox(layer, mark, x1, y1, x2, y2, true, [](const TTraceCell& c) { return c.trace == 0; });
}

void MarkRectHalo(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                  double y2) {
  // A halo only takes free cells and other halos: over a barrier or the outline it would make
  // them cells a gap line or a pad channel reopens.
  MarkBox(layer, mark, x1, y1, x2, y2, true,
          [](const TTraceCell& c) { return c.net < 0 && c.trace == 0 && c.owner == -1; });
}

void MarkRectFree(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                  double y2) {
  // Any free cell, whatever island a search left in it: pads and vias smaller than a cell must
  // block their cells already in a freshly built grid. The cells the same mark took before are
  // taken again: a search of another net has taken their island away, and a via marked anew
  // must give it back to all of its cells, not only to those its trace covers.
  MarkBox(layer, mark, x1, y1, x2, y2, false,
          [&mark](const TTraceCell& c) { return c.blocked == 0 || SameTaker(c, mark); });
}

void ClaimPadChannel(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                     double y2) {
  const std::int64_t n = SampleCount(layer, x1, y1, x2, y2);
  // Starting in the middle lets each direction stop on its own: an obstacle on one side does not
  // keep the channel from opening on the other.
  const std::int64_t m = n / 2;
  // Returns false where the walk must stop.
  auto visit = [&](std::int64_t i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    const int c = CellColumn(layer, x1 + (x2 - x1) * t), r = CellRow(layer, y1 + (y2 - y1) * t);
    TTraceCell& cell = layer.At(c, r);
    // Reached first for cells of a net, so the walk passes through the pad's own copper without
    // changing it and ends at another net's.
    if (cell.net >= 0) {
      // The pad's own channel, claimed before, gets the island it has now.
      if (SameTaker(cell, mark)) ApplyMarkAt(layer, c, r, mark);
      return cell.net == mark.net;
    }
    // Free cells are passed but not claimed; they need no opening.
    if (cell.blocked == 0) return true;
    // A barrier or the outline ends the channel: a pad walled in stays walled in.
    if (cell.trace != 0 || cell.owner != -1) return false;
    // What is left is a halo or similar hole: blocked, without net, trace or owner. Taking it for
    // the pad's net lets that net through while it stays blocked to others.
    ApplyMarkAt(layer, c, r, mark);
    return true;
  };
  // Both walks go one sample beyond the line's ends. With n = 6 they visit 3 down to -1, then 3 up
  // to 7; the second visit to the middle finds the cell free or already of the net and goes on.
  for (std::int64_t i = m; i >= -1; --i)
    if (!visit(i)) break;
  for (std::int64_t i = m; i <= n + 1; ++i)
    if (!visit(i)) break;
}

void MarkGapLine(TTraceLayer& layer, double x1, double y1, double x2, double y2, bool block) {
  const std::int64_t n = SampleCount(layer, x1, y1, x2, y2);
  for (std::int64_t i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    const int c = CellColumn(layer, x1 + (x2 - x1) * t), r = CellRow(layer, y1 + (y2 - y1) * t);
    TTraceCell& cell = layer.At(c, r);
    // Kept so that only a real change flags tiles; neighbouring samples often fall into the same
    // cell.
    const std::uint8_t was = cell.blocked;
    if (block) {
      // Only blocked is written, so a fresh cell blocked here still has no trace or owner and a
      // later call with block false can free it again.
      if (cell.blocked == 0) cell.blocked = 1;
    } else if (cell.trace == 0 && cell.owner == -1) {
      cell.blocked = 0;
    }
    if (cell.blocked != was) NoteCopperChange(layer, c, r);
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

double CostToGo(const TTraceMatrix& coarse, const TTraceLayer& layer, int column, int row,
                int k) {
  // Stays 0 when the coarse matrix lacks this layer or its costs, leaving only the length already
  // walked.
  double estimate = 0.0;
  if (layer.index >= 0 && static_cast<std::size_t>(layer.index) < coarse.layers.size()) {
    const TTraceLayer& cl = coarse.layers[static_cast<std::size_t>(layer.index)];
    if (!cl.coarseCost.empty())
      estimate = cl.coarseCost[cl.Index(CellColumn(cl, CellCentreX(layer, column)),
                                        CellRow(cl, CellCentreY(layer, row)))];
  }
  // k counts half steps: k = 3 at step 2 adds 3 units.
  return estimate + k * layer.step / 2.0;
}

bool IsCornerCellFree(const TTraceLayer& layer, int net, TDPoint a, TDPoint b, TDPoint c) {
  const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
  // The probe goes from B towards the side on which A and C lie. With B at (0, 0), A at (-10, 0)
  // and C at (0, 10), the sums are -10 and 10, so the cell one step left and one step up is
  // tested.
  double sx = (ax - bx) + (cx - bx) > 0.0 ? layer.step : -layer.step;
  double sy = (ay - by) + (cy - by) > 0.0 ? layer.step : -layer.step;
  // Compared as whole units, so that rounding noise in a coordinate does not make a level
  // neighbour count as above or below B.
  const auto ray = RoundHalfEven(ay), rby = RoundHalfEven(by), rcy = RoundHalfEven(cy);
  const auto rax = RoundHalfEven(ax), rbx = RoundHalfEven(bx), rcx = RoundHalfEven(cx);
  // When both neighbours lie above B, or both below, the probe goes straight up or down instead of
  // diagonally. A at (-5, 5) and C at (5, 5) around B at (0, 0) test the cell directly above. The
  // next line does the same for left and right.
  if ((ray < rby && rcy < rby) || (ray > rby && rcy > rby)) sx = 0.0;
  if ((rax < rbx && rcx < rbx) || (rax > rbx && rcx > rbx)) sy = 0.0;
  // Near the edge the clamping can bring the probe back to B's own column or row, so the index is
  // valid whenever the layer has cells.
  const TTraceCell& cell = layer.At(CellColumn(layer, bx + sx), CellRow(layer, by + sy));
  return cell.blocked == 0 || cell.net == net;
}

}  // namespace layout
