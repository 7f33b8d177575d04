/*
 * Folds a board's geometry into one running box. Components go in as two opposite corners around
 * their position, while traces, shapes, pours and the outline go in point by point. The order of
 * the passes does not matter, since each only pushes limits outward.
 */
#include "layout/board/extents.h"

#include <algorithm>

namespace layout {
namespace {

// Both limits are tested for each point: the starting box is inside out, so the first point must
// set minimum and maximum alike.
void Widen(TDesignExtents& e, double x, double y) {
  e.MinX = std::min(e.MinX, x);
  e.MaxX = std::max(e.MaxX, x);
  e.MinY = std::min(e.MinY, y);
  e.MaxY = std::max(e.MaxY, y);
}

}  // namespace

double ComponentExtentX(const TComponent& c) { return std::max(c.extentX, c.bodyWidth); }
double ComponentExtentY(const TComponent& c) { return std::max(c.extentY, c.bodyHeight); }

TDesignExtents DesignExtents(const Board& board, const TExtentsRule& rule) {
  TDesignExtents e;
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    // The larger size is scaled, then applied on both sides: extentX 30 and bodyWidth 50 give 50,
    // spanning 100 at reach 1.0 but 50 at 0.5.
    const double ex = ComponentExtentX(c) * rule.componentReach;
    const double ey = ComponentExtentY(c) * rule.componentReach;
    Widen(e, c.x - ex, c.y - ey);
    Widen(e, c.x + ex, c.y + ey);
  }
  for (const TNet& n : board.BoardNets) {
    if (!n.alive) continue;
    // Only the points' centres count; trace width adds nothing.
    for (const TNLine& chain : n.chains)
      for (const TTracePoint& p : chain.points) Widen(e, p.x, p.y);
  }
  for (const TPShape& s : board.BoardShapes) {
    if (!s.alive || (s.layerKind == lkRouteBarrier && !rule.barriers)) continue;
    for (const TDPoint& p : s.points) Widen(e, p.x, p.y);
  }
  // A table widens only by its first corner to the top left and its far corner to the bottom
  // right, whatever order the corners are in.
  for (const TPTable& t : board.BoardTables) {
    if (!t.alive) continue;
    e.MinX = std::min(e.MinX, t.x1);
    e.MinY = std::min(e.MinY, t.y1);
    e.MaxX = std::max(e.MaxX, t.x2);
    e.MaxY = std::max(e.MaxY, t.y2);
  }
  for (const TPlane& p : board.BoardPlanes) {
    if (!p.alive) continue;
    for (const TDPoint& v : p.outline) Widen(e, v.x, v.y);
  }
  if (board.BoardOutline.present)
    for (const TDPoint& v : board.BoardOutline.vertices) Widen(e, v.x, v.y);
  return e;
}

}  // namespace layout
