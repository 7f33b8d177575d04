/*
 * Keeps the board's outline as a closed polygon of vertices and answers whether a point lies on
 * the board, which edge or vertex is under the cursor, and how the outline is drawn. Inside tests
 * go through a raster mask, one cell per board unit measured from the outline's lowest x and y; it
 * is built on the first question and then reused. Edits to the vertices drop the mask, while a
 * move of the whole outline keeps it. When the box has too many cells to raster, the same row cuts
 * and edge walk are worked out for the one cell asked about, so both routes follow the same rules.
 */
#include "layout/board/outline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/pattern.h"
#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/board/shapes.h"
#include "layout/view/helpers.h"

namespace layout {

using common::RoundInt;

namespace {

// Every change to the vertex list must end here, or IsInsideBoard goes on answering from the old
// shape. The bounds are not touched; they stay stale until BuildMask or UpdateOutlineBounds runs.
void Invalidate(TBoardMatrix& o) {
  o.maskValid = false;
  o.mask.clear();
}

struct Pixel {
  int x = 0;
  int y = 0;
};

// Visits the cells of one edge, both ends included, one cell per step along the longer axis.
template <class Visit>
void WalkEdge(Pixel a, Pixel b, Visit visit) {
  const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  // Bresenham's error term decides when the shorter axis steps too. From (0,0) to (4,2) the cells
  // are (0,0), (1,0), (2,1), (3,1), (4,2).
  int err = dx - dy;
  int x = a.x, y = a.y;
  for (;;) {
    // A visitor that returns true ends the walk early; FillMask returns false to see the whole
    // edge, CellInside stops at its cell.
    if (visit(x, y)) return;
    if (x == b.x && y == b.y) break;
    const int e2 = 2 * err;
    if (e2 > -dy) err -= dy, x += sx;
    if (e2 < dx) err += dx, y += sy;
  }
}

// Where the edges that span row j cut it (lower end included, upper end excluded, so a vertex
// is counted once), in increasing order.
void RowCuts(const std::vector<Pixel>& poly, int j, std::vector<double>& cuts) {
  cuts.clear();
  const std::size_t n = poly.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Pixel a = poly[k], b = poly[(k + 1) % n];
    // A horizontal edge fails both tests, so the division by b.y - a.y never meets zero. The edge
    // from (0,0) to (10,4) cuts row 2 at 0 + 2 * 10 / 4 = 5.
    if ((a.y <= j && j < b.y) || (b.y <= j && j < a.y))
      cuts.push_back(a.x + static_cast<double>(j - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(cuts.begin(), cuts.end());
}

// The even-odd fill of the polygon, cell (i, j) standing for the point (i, j): the cells
// between pairs of cuts of each row are inside; then the edges themselves.
void FillMask(TBoardMatrix& o, int width, int height, const std::vector<Pixel>& poly) {
  // Indexed by column first, mask[x][y].
  o.mask.assign(static_cast<std::size_t>(width), std::vector<std::uint8_t>(height, 0));
  const std::size_t n = poly.size();
  std::vector<double> cuts;
  for (int j = 0; j < height; ++j) {
    RowCuts(poly, j, cuts);
    for (std::size_t k = 0; k + 1 < cuts.size(); k += 2) {
      // Rounding inwards keeps only cells between the cuts: cuts at 2.3 and 7.8 fill cells 3 to 7.
      const int from = std::max(static_cast<int>(std::ceil(cuts[k])), 0);
      const int to = std::min(static_cast<int>(std::floor(cuts[k + 1])), width - 1);
      for (int i = from; i <= to; ++i) o.mask[i][j] = 1;
    }
  }
  for (std::size_t k = 0; k < n; ++k)
    WalkEdge(poly[k], poly[(k + 1) % n], [&](int x, int y) {
      // The highest x and y of the polygon map to cell width and cell height, one past the mask,
      // so the walk along those edges has to be clipped.
      if (x >= 0 && x < width && y >= 0 && y < height) o.mask[x][y] = 1;
      return false;
    });
}

std::vector<Pixel> MaskPixels(const TBoardMatrix& o) {
  std::vector<Pixel> poly;
  poly.reserve(o.vertices.size());
  for (const TDPoint& v : o.vertices)
    poly.push_back({RoundInt(v.x - o.minX), RoundInt(v.y - o.minY)});
  return poly;
}

// The box in cells, or nothing when the outline has no area.
bool MaskSize(const TBoardMatrix& o, int& width, int& height) {
  // Reads the stored bounds, so they must be up to date before the call.
  width = RoundInt(o.maxX - o.minX);
  height = RoundInt(o.maxY - o.minY);
  return width > 0 && height > 0;
}

bool MaskTooLarge(int width, int height) {
  // Multiplied as doubles because the product can overflow an int: 100000 by 100000 is 10000000000
  // cells.
  return static_cast<double>(width) * static_cast<double>(height) >
         static_cast<double>(kOutlineMaskCellBudget);
}

bool BuildMask(TBoardMatrix& o) {
  // Must come before the size is taken, and it also serves the caller when this returns false,
  // since CellInside relies on the same fresh bounds.
  UpdateOutlineBounds(o);
  int width = 0, height = 0;
  if (!MaskSize(o, width, height)) return false;
  // A box beyond the budget (a damaged file's vertices far apart) is never rastered; the
  // inside test then answers from the polygon itself.
  if (MaskTooLarge(width, height)) return false;
  FillMask(o, width, height, MaskPixels(o));
  o.maskValid = true;
  return true;
}

// The cell the mask would hold for (i, j), worked out from the polygon alone.
bool CellInside(const TBoardMatrix& o, std::int64_t i, std::int64_t j) {
  int width = 0, height = 0;
  if (!MaskSize(o, width, height)) return false;
  if (i < 0 || j < 0 || i >= width || j >= height) return false;
  const std::vector<Pixel> poly = MaskPixels(o);
  std::vector<double> cuts;
  // Narrowing j is harmless here, as the range check above has put it below height.
  RowCuts(poly, static_cast<int>(j), cuts);
  for (std::size_t k = 0; k + 1 < cuts.size(); k += 2)
    if (std::ceil(cuts[k]) <= static_cast<double>(i) && static_cast<double>(i) <= std::floor(cuts[k + 1]))
      return true;
  bool hit = false;
  for (std::size_t k = 0; k < poly.size() && !hit; ++k) {
    const Pixel a = poly[k], b = poly[(k + 1) % poly.size()];
    // Edges whose box does not hold the cell are skipped, which spares walking long edges that
    // cannot reach it.
    if (j < std::min(a.y, b.y) || j > std::max(a.y, b.y) || i < std::min(a.x, b.x) ||
        i > std::max(a.x, b.x))
      continue;
    WalkEdge(a, b, [&](int x, int y) { return hit = (x == i && y == j); });
  }
  return hit;
}

}  // namespace

void InitBoardOutline(TBoardMatrix& o) {
  o.vertices.clear();
  o.present = true;
  Invalidate(o);
}

void ClearBoardOutline(TBoardMatrix& o) {
  o.vertices.clear();
  o.present = false;
  // The mask of the old vertices must not answer for an outline that has none.
  Invalidate(o);
}

void AddOutlineVertex(TBoardMatrix& o, double x, double y) {
  o.vertices.push_back({x, y});
  Invalidate(o);
}

void InsertOutlineVertex(TBoardMatrix& o, int n, double x, double y) {
  // An index out of range goes to the nearer end: with four vertices, -1 inserts at the front and
  // 9 appends.
  const int at = std::clamp(n, 0, static_cast<int>(o.vertices.size()));
  o.vertices.insert(o.vertices.begin() + at, TDPoint{x, y});
  Invalidate(o);
}

void DeleteOutlineVertex(TBoardMatrix& o, int n) {
  if (n < 0 || n >= static_cast<int>(o.vertices.size())) return;
  o.vertices.erase(o.vertices.begin() + n);
  Invalidate(o);
}

// Removes vertices lying within the tolerance of the line between their two neighbours. Each
// removal shifts the indices and gives the vertices beside it new neighbours, so the scan starts
// again after every one. It ends when a full pass removes nothing or fewer than three vertices
// remain.
void DropCollinearVertices(TBoardMatrix& o, double scale) {
  auto& v = o.vertices;
  auto near = [&](std::size_t mid, std::size_t a, std::size_t b) {
    return PointNearSegment({v[a], v[b]}, v[mid], 1.0, scale);
  };
  bool removed = true;
  while (removed && v.size() >= 3) {
    removed = false;
    for (std::size_t i = 2; i < v.size(); ++i) {
      if (near(i - 1, i - 2, i)) {
        DeleteOutlineVertex(o, static_cast<int>(i - 1));
        removed = true;
        break;
      }
    }
    if (removed || v.size() < 3) continue;
    // The loop above never tests the last vertex or vertex 0, whose neighbours lie across the
    // closing edge.
    const std::size_t last = v.size() - 1;
    if (near(last, last - 1, 0)) {
      DeleteOutlineVertex(o, static_cast<int>(last));
      removed = true;
    } else if (near(0, last, 1)) {
      DeleteOutlineVertex(o, 0);
      removed = true;
    }
  }
}

void MoveOutline(TBoardMatrix& o, double dx, double dy) {
  for (TDPoint& v : o.vertices) {
    v.x += dx;
    v.y += dy;
  }
  // Mask cells are counted from minX and minY, so shifting the bounds along with the vertices is
  // enough and the mask need not be rebuilt.
  UpdateOutlineBounds(o);
}

void UpdateOutlineBounds(TBoardMatrix& o) {
  // An empty outline keeps its former bounds, so callers must check for vertices before relying on
  // them.
  if (o.vertices.empty()) return;
  o.minX = o.maxX = o.vertices[0].x;
  o.minY = o.maxY = o.vertices[0].y;
  for (const TDPoint& v : o.vertices) {
    o.minX = std::min(o.minX, v.x);
    o.maxX = std::max(o.maxX, v.x);
    o.minY = std::min(o.minY, v.y);
    o.maxY = std::max(o.maxY, v.y);
  }
}

// Takes the outline as non-const because the first call may build the mask.
bool IsInsideBoard(TBoardMatrix& o, double x, double y) {
  if (o.vertices.empty()) return false;
  if (!o.maskValid && !BuildMask(o)) {
    int width = 0, height = 0;
    // BuildMask fails for two reasons: a box without area has no inside, while one over the budget
    // is still answered cell by cell.
    if (!MaskSize(o, width, height) || !MaskTooLarge(width, height)) return false;
    return CellInside(o, common::RoundHalfEven(x - o.minX), common::RoundHalfEven(y - o.minY));
  }
  const std::int64_t i = common::RoundHalfEven(x - o.minX);
  const std::int64_t j = common::RoundHalfEven(y - o.minY);
  if (i < 0 || j < 0 || i >= static_cast<std::int64_t>(o.mask.size())) return false;
  const auto& column = o.mask[static_cast<std::size_t>(i)];
  return j < static_cast<std::int64_t>(column.size()) && column[static_cast<std::size_t>(j)] != 0;
}

OutlineHover OutlineHitTest(const TBoardMatrix& o, double x, double y, double s) {
  OutlineHover hover;
  const auto& v = o.vertices;
  if (v.empty()) return hover;
  // Three pixels turned into board units, plus half a unit: at scale 2 this gives 2.0.
  const double tolerance = 3.0 / s + 0.5;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    if (PointNearSegment({v[i], v[i + 1]}, {x, y}, tolerance, s)) {
      // An edge is numbered by the index of its end vertex, so InsertOutlineVertex with that
      // number puts a new vertex between its ends. The closing edge takes the vertex count, which
      // appends.
      hover.HoverOutlineEdge = static_cast<std::int32_t>(i + 1);
      break;
    }
  }
  if (PointNearSegment({v.back(), v[0]}, {x, y}, tolerance, s))
    hover.HoverOutlineEdge = static_cast<std::int32_t>(v.size());
  const double r = 0.5 + 3.0 / s;
  for (std::size_t j = 0; j < v.size(); ++j) {
    if (PointNearSegmentBox({x, y}, {v[j].x - r, v[j].y - r}, {v[j].x + r, v[j].y + r}, s)) {
      hover.HoverOutlineVertex = static_cast<std::int32_t>(j);
      // A vertex also lies on its edges, so a vertex hit takes precedence and clears the edge.
      hover.HoverOutlineEdge = -1;
      break;
    }
  }
  return hover;
}

bool OutlineInRect(const TBoardMatrix& o, double x1, double y1, double x2, double y2,
                   double scale) {
  // Without this test all_of would accept an outline with no vertices.
  if (o.vertices.size() < 3) return false;
  return std::all_of(o.vertices.begin(), o.vertices.end(), [&](const TDPoint& v) {
    return PointNearSegmentBox(v, {x1, y1}, {x2, y2}, scale);
  });
}

void DrawBoardOutline(const TBoardMatrix& o, const TView& view) {
  if (!o.present) return;
  // The copy still points to the same canvas, so the pen width set below outlasts the call.
  TView v = view;
  platform::Canvas& c = *v.Canvas;
  // The renderers ask for the board by setting black first; any other pen skips it.
  if (c.pen.color < 1000 && !o.vertices.empty()) {
    ViewScaledPenWidth(v);
    c.pen.width = RoundInt(c.pen.width / 1.5);
    const TViewOptions* opt = v.Options;
    // Printing and previews get the border alone, without fill or handles; a view with no options
    // counts as the screen.
    const bool marksAllowed = opt == nullptr || (!opt->IsPrinting && !opt->PreviewDrawing);
    const int last = static_cast<int>(o.vertices.size()) - 1;
    if (marksAllowed) {
      ViewSetRGB(v, 240, 240, 240);
      ViewPolygon(v, o.vertices, last);
    }
    std::vector<TDPoint> closed = o.vertices;
    // The first vertex is repeated to close the line, so the last index grows by one: four
    // vertices give points 0 to 4.
    closed.push_back(o.vertices[0]);
    ViewSetRGB(v, 100, 100, 100);
    ViewPolyline(v, closed, last + 1);
    if (o.selected && marksAllowed) {
      c.pen.width = 2;
      ViewSetColor(v, kHandleColor);
      for (const TDPoint& p : o.vertices) DrawHandle(v, p.x, p.y, true);
    }
  }
}

void DrawOutlineHandles(const TBoardMatrix& o, TView& v, std::int32_t hoverOutlineVertex) {
  ViewSetColor(v, kHandleColor);
  v.Canvas->pen.width = 2;
  for (std::size_t i = 0; i < o.vertices.size(); ++i)
    DrawHandle(v, o.vertices[i].x, o.vertices[i].y,
                 static_cast<std::int32_t>(i) == hoverOutlineVertex);
}

void MakeOutlineAroundDesign(Board& board) {
  // The box starts inside out, so the first item widened replaces all four limits.
  double minX = 100000.0, minY = 100000.0, maxX = -100000.0, maxY = -100000.0;
  auto widen = [&](double x1, double y1, double x2, double y2) {
    minX = std::min(minX, x1);
    minY = std::min(minY, y1);
    maxX = std::max(maxX, x2);
    maxY = std::max(maxY, y2);
  };
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    // A body 20 wide at x = 50 reaches from 34 to 66 here, and the outline's further 5 makes it 29
    // to 71.
    const double hx = c.bodyWidth / 2.0 + 6.0, hy = c.bodyHeight / 2.0 + 6.0;
    widen(c.x - hx, c.y - hy, c.x + hx, c.y + hy);
    // Pads reaching beyond the body (or a component drawn without one) must lie inside too,
    // or the autorouter could never reach them.
    for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
      if (!common::IsLivePad(c.pads, static_cast<std::size_t>(i))) continue;
      const double px = PadX(c, i), py = PadY(c, i);
      const double sx = PadSizeX(c, i, 1.0) / 2.0 + 6.0, sy = PadSizeY(c, i, 1.0) / 2.0 + 6.0;
      widen(px - sx, py - sy, px + sx, py + sy);
    }
  }
  for (const TNet& n : board.BoardNets) {
    if (!n.alive) continue;
    for (const TNLine& chain : n.chains)
      for (const TTracePoint& p : chain.points) widen(p.x, p.y, p.x, p.y);
  }
  for (const TPShape& s : board.BoardShapes) {
    if (!s.alive || s.layerKind != lkConductor) continue;
    for (const TDPoint& p : s.points) widen(p.x, p.y, p.x, p.y);
  }
  // Still inside out means nothing was found, and the existing outline is left alone.
  if (minX > maxX) return;
  TBoardMatrix& o = board.BoardOutline;
  o.vertices.clear();
  AddOutlineVertex(o, minX - 5.0, minY - 5.0);
  AddOutlineVertex(o, maxX + 5.0, minY - 5.0);
  AddOutlineVertex(o, maxX + 5.0, maxY + 5.0);
  AddOutlineVertex(o, minX - 5.0, maxY + 5.0);
}

}  // namespace layout
