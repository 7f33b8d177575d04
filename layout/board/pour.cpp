#include "layout/board/pour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/geom/gaps.h"
#include "common/polygon.h"
#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/board/nets.h"
#include "layout/board/shapes.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

using common::RoundInt;

constexpr TColor kHandleBlue = common::RGB(0, 0, 255);
// Cells at the view's scale beyond which an arc is drawn as its two chords.
constexpr double kArcChordPixels = 3000.0;

// The point a joined chain end lies on; nullptr when the reference names nothing.
const TTracePoint* JoinedPoint(const Board& board, std::int32_t net, std::int32_t chain,
                               std::int32_t point) {
  if (net < 0 || static_cast<std::size_t>(net) >= board.BoardNets.size()) return nullptr;
  const TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  if (chain < 0 || static_cast<std::size_t>(chain) >= n.chains.size()) return nullptr;
  const auto& pts = n.chains[static_cast<std::size_t>(chain)].points;
  if (point < 0 || static_cast<std::size_t>(point) >= pts.size()) return nullptr;
  return &pts[static_cast<std::size_t>(point)];
}

// The raster reaches a unit past the outline and this many cells more on every side: a unit is
// less than two cells of the wider lines, and copper needs free cells beyond it to be cut back
// from the outline. An even count keeps the fill lines on the same rows.
constexpr int kEdgeCells = 4;

// The situation of one fill: the pour's numbers and the raster's place in the world.
struct FillFrame {
  double minX, minY, maxX, maxY;
  double w;   // line width
  double s;   // cells per unit
  double fx;  // the raster's centre offset: cell (i, j) is (minX + i w/2 - 1 - fx, ...)
  double fy;
  // How much farther than a gap a copper cell's centre keeps from the copper it is kept from:
  // half a line, so that a line's edge keeps the gap, and half a cell's diagonal, so that every
  // point of a cell does, and a line or edge run through copper cells anywhere keeps it.
  double keep;
  // The pour's clearance; a gap below nothing (the properties window holds it to no limit) is
  // no gap, never copper over the other net's.
  double gap;
  TRasterPainter paint;

  // Frees the cells within `gap` of a filled convex or concave figure given by its corners:
  // the figure and a band of the gap (and the keep) around its edges.
  void FreeAroundPolygon(const std::vector<TDPoint>& pts, double gap) const {
    paint.Polygon(pts, rcFree);
    paint.Polyline(pts, gap + keep, true, rcFree);
  }
  // The same for an ellipse in the box; its edge is drawn as chords a tenth of a cell inside it.
  void FreeAroundEllipse(double x1, double y1, double x2, double y2, double gap) const {
    paint.Ellipse(x1, y1, x2, y2, rcFree);
    paint.EllipseFrame(x1, y1, x2, y2, gap + keep + paint.Step / 10.0, rcFree);
  }
};

std::vector<TDPoint> Corners(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

void CutConductors(const Board& board, const TPlane& p, const FillFrame& f) {
  const TRasterPainter& paint = f.paint;
  const double c = f.gap;
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    const TNet& net = board.BoardNets[n];
    if (!net.alive || static_cast<std::int32_t>(n) == p.net) continue;
    for (const TNLine& chain : net.chains) {
      const auto& pts = chain.points;
      if (pts.size() < 2) continue;
      for (std::size_t k = 1; k < pts.size(); ++k) {
        if (pts[k].layer != p.layer) continue;
        paint.Segment(pts[k - 1].x, pts[k - 1].y, pts[k].x, pts[k].y,
                      c + pts[k].width / 2.0 + f.keep, rcFree);
      }
      // Point 0 carries no segment: its layer is that of point 1, so vias stand at inner
      // points only.
      for (std::size_t k = 2; k < pts.size(); ++k) {
        const TTracePoint& a = pts[k - 1];
        const TTracePoint& b = pts[k];
        if (a.layer == b.layer) continue;
        if (a.layer == p.layer || b.layer == p.layer || IsThroughVia(net, a, b.layer))
          paint.Disc(a.x, a.y, ViaDiameter(net, a) / 2.0 + c + f.keep, rcFree);
      }
      if (chain.startJoined) {
        const TTracePoint* j = JoinedPoint(board, chain.startOwner, chain.startPad,
                                           chain.startPoint);
        if (j != nullptr && j->layer != pts[1].layer)
          paint.Disc(pts[0].x, pts[0].y, ViaDiameter(net, pts[1]) / 2.0 + c + f.keep, rcFree);
      }
      if (chain.endJoined) {
        const TTracePoint* j = JoinedPoint(board, chain.endOwner, chain.endPad, chain.endPoint);
        if (j != nullptr && j->layer != pts.back().layer)
          paint.Disc(pts.back().x, pts.back().y, ViaDiameter(net, pts.back()) / 2.0 + c + f.keep,
                     rcFree);
      }
    }
  }
  // Mounting holes keep their own distance, whatever the pour's clearance.
  for (const TComponent& comp : board.BoardComponents) {
    if (!comp.alive) continue;
    for (std::size_t i = 1; i + 1 < comp.holes.size(); ++i) {
      const TComHole& h = comp.holes[i];
      if (!h.live) continue;
      const int slot = static_cast<int>(i);
      paint.Disc(MountHoleX(comp, slot), MountHoleY(comp, slot), h.holeDiameter / 1.8 + f.keep,
                 rcFree);
    }
  }
}

void PaintPads(const Board& board, const TPlane& p, const FillFrame& f,
               const TPlaneFillOptions& o) {
  const TRasterPainter& paint = f.paint;
  const auto lastLayer = static_cast<std::int32_t>(board.BoardLayers.size()) - 1;
  for (const TComponent& comp : board.BoardComponents) {
    if (!comp.alive) continue;
    const std::int32_t side = comp.bottomSide ? lastLayer : 0;
    for (std::size_t i = 1; i + 1 < comp.pads.size(); ++i) {
      const TContact& pad = comp.pads[i];
      if (!common::IsLivePad(comp.pads, i)) continue;
      if (p.net != -1 && pad.net == p.net) continue;
      if (pad.surface && p.layer != side) continue;
      const int slot = static_cast<int>(i);
      const double x = PadX(comp, slot), y = PadY(comp, slot);
      const double hx = PadSizeX(comp, slot, 1.0) / 2.0, hy = PadSizeY(comp, slot, 1.0) / 2.0;
      const double gap = f.gap;
      switch (pad.shape) {
        case common::psEllipse: f.FreeAroundEllipse(x - hx, y - hy, x + hx, y + hy, gap); break;
        case common::psObround: {
          // Every point within the half height of the middle line (the longer way).
          const double rho = std::min(hx, hy);
          paint.Segment(x - hx + rho, y - hy + rho, x + hx - rho, y + hy - rho,
                        rho + gap + f.keep, rcFree);
          break;
        }
        case common::psRectangle:
          f.FreeAroundPolygon(Corners(x - hx, y - hy, x + hx, y + hy), gap);
          break;
        case common::psPolygon: {
          std::vector<TDPoint> vertices = pad.polygon;
          if (vertices.empty() && o.Polygon != nullptr)
            vertices = common::MakeRegularPolygon(*o.Polygon, pad.width, pad.height);
          if (vertices.size() < 3) {
            // A pad the screen has not given its vertices yet is still copper: never pour
            // over it.
            f.FreeAroundPolygon(Corners(x - hx, y - hy, x + hx, y + hy), gap);
            break;
          }
          for (TDPoint& v : vertices) {
            const TDPoint off = common::PadVertexOffset(v, pad, comp.rotation);
            v = {x + off.x, y + off.y};
          }
          f.FreeAroundPolygon(vertices, gap);
          break;
        }
        default: break;
      }
    }
  }
}

void PaintShapes(const Board& board, const TPlane& p, const FillFrame& f) {
  const TRasterPainter& paint = f.paint;
  const double gap = f.gap;
  // Curves are drawn as chords up to a tenth of a cell inside them.
  const double chordKeep = gap + f.keep + paint.Step / 10.0;
  for (const TPShape& sh : board.BoardShapes) {
    if (!sh.alive || sh.layerKind != lkConductor) continue;
    if (!sh.allLayers && sh.signalLayer != p.layer) continue;
    const auto& pt = sh.points;
    const double half = (sh.lineWidth > 0.0 ? sh.lineWidth : 0.0) / 2.0;
    const double reach = half + gap + f.keep;
    const bool box = pt.size() >= 2;
    switch (sh.type) {
      case stLine:
        if (box) paint.Segment(pt[0].x, pt[0].y, pt[1].x, pt[1].y, reach, rcFree);
        break;
      case stArc3:
        if (pt.size() >= 3)
          paint.Arc3(pt[0], pt[1], pt[2], half + chordKeep, kArcChordPixels / f.s, rcFree);
        break;
      case stRect:
        if (box)
          paint.Polyline(Corners(pt[0].x, pt[0].y, pt[1].x, pt[1].y), reach, true, rcFree);
        break;
      case stEllipse:
        if (box) paint.EllipseFrame(pt[0].x, pt[0].y, pt[1].x, pt[1].y, half + chordKeep, rcFree);
        break;
      case stFilledEllipse:
        if (box) f.FreeAroundEllipse(pt[0].x, pt[0].y, pt[1].x, pt[1].y, gap);
        break;
      case stFilledRect:
      case stText:
      case stPicture:
        if (box) f.FreeAroundPolygon(Corners(pt[0].x, pt[0].y, pt[1].x, pt[1].y), gap);
        break;
      case stPolyline:
        paint.Polyline(pt, reach, false, rcFree);
        break;
      case stPolygon:
        paint.Polygon(pt, rcFree);
        paint.Polyline(pt, reach, true, rcFree);
        break;
      default: break;
    }
  }
}

// The runs of copper cells of every second raster row, as lines between cell centres, over the
// whole raster (it reaches past the outline on every side). False when there are more
// lines than a board file holds.
bool ScanLines(const TBMatrix& r, const FillFrame& f, std::vector<TPlaneLine>& lines) {
  lines.clear();
  const double h = f.w / 2.0;
  for (int row = 0, k = -kEdgeCells / 2; row < r.Height; row += 2, ++k) {
    const double y = f.minY + k * f.w;
    const std::uint8_t* cells = &r.Cells[static_cast<std::size_t>(row) * r.Width];
    bool run = false;
    for (int col = 0; col < r.Width; ++col) {
      const double x = f.minX + (col - kEdgeCells) * h;
      if (cells[col] != rcCopper) {
        run = false;
      } else if (run) {
        lines.back().x2 = x - 1.0 - f.fx;
      } else {
        if (lines.size() == kPlaneMaxCount) return false;
        TPlaneLine l;
        l.x1 = l.x2 = x - 1.0 - f.fx;
        l.y1 = l.y2 = y - 1.0 - f.fy;
        lines.push_back(l);
        run = true;
      }
    }
  }
  return true;
}

// The lines of each row of the edge grid (one line width per cell), in line order; within a row
// the lines run left to right, so both their first and their last columns ascend. Stands for
// the grid of line indices and the grid of line ends, where a later line overwrites an earlier
// one, without a cell per grid point.
class EdgeGrid {
 public:
  EdgeGrid(const std::vector<TPlaneLine>& lines, const FillFrame& f)
      : f_(f),
        cols_(RoundInt((f.maxX - f.minX) / f.w) + 2),
        rows_(RoundInt((f.maxY - f.minY) / f.w) + 2) {
    std::vector<std::size_t> count(static_cast<std::size_t>(rows_) + 1, 0);
    for (const TPlaneLine& l : lines) {
      const int r = RowOf(l.y1);
      if (r >= 0 && r < rows_) ++count[static_cast<std::size_t>(r) + 1];
    }
    for (std::size_t r = 1; r < count.size(); ++r) count[r] += count[r - 1];
    start_ = count;
    entries_.resize(count.back());
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const TPlaneLine& l = lines[n];
      const int r = RowOf(l.y1);
      if (r < 0 || r >= rows_) continue;
      entries_[count[static_cast<std::size_t>(r)]++] = {ColOf(l.x1), ColOf(l.x2),
                                                        static_cast<std::int32_t>(n)};
    }
  }

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  int ColOf(double x) const { return RoundInt((x - f_.minX) / f_.w); }
  int RowOf(double y) const { return RoundInt((y - f_.minY) / f_.w); }
  bool InGrid(int c, int r) const { return c >= 0 && c < cols_ && r >= 0 && r < rows_; }

  // The last line whose run covers cell (c, r); -1 for none.
  std::int32_t LineAt(int c, int r) const {
    if (!InGrid(c, r)) return -1;
    const Entry* e = LastWith(r, c, &Entry::c1);
    return e != nullptr && e->c2 >= c ? e->n : -1;
  }
  // 1 when the last end written into cell (c, r) is a start, 2 an end, 0 none.
  int EndAt(int c, int r) const {
    if (!InGrid(c, r)) return 0;
    const Entry* s = LastWith(r, c, &Entry::c1);
    const Entry* e = LastWith(r, c, &Entry::c2);
    if (s != nullptr && s->c1 != c) s = nullptr;
    if (e != nullptr && e->c2 != c) e = nullptr;
    if (e != nullptr && (s == nullptr || e->n >= s->n)) return 2;  // a line's end after its start
    return s != nullptr ? 1 : 0;
  }

 private:
  struct Entry {
    int c1, c2;
    std::int32_t n;
  };
  // The last entry of row r whose column field is at most c.
  const Entry* LastWith(int r, int c, int Entry::*field) const {
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(start_[static_cast<std::size_t>(r)]);
    const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(start_[static_cast<std::size_t>(r) + 1]);
    const auto it = std::upper_bound(first, last, c,
                                     [field](int value, const Entry& e) { return value < e.*field; });
    return it == first ? nullptr : &*(it - 1);
  }

  const FillFrame& f_;
  int cols_, rows_;
  std::vector<std::size_t> start_;
  std::vector<Entry> entries_;
};

// Polylines along the left ends (starts) and the right ends of the lines, traced upwards and
// downwards from each end not yet visited.
void TraceEdges(TPlane& p, const FillFrame& f) {
  auto& lines = p.lines;
  p.polygons.clear();
  for (TPlaneLine& l : lines) l.startUsed = l.endUsed = false;
  const EdgeGrid grid(lines, f);
  const int cols = grid.Cols(), rows = grid.Rows();
  const auto colOf = [&](double x) { return grid.ColOf(x); };
  const auto rowOf = [&](double y) { return grid.RowOf(y); };

  std::size_t nextStart = 0, nextEnd = 0;
  for (;;) {
    while (nextStart < lines.size() && lines[nextStart].startUsed) ++nextStart;
    int kind;
    std::size_t seed;
    if (nextStart < lines.size()) {
      kind = 1;
      seed = nextStart;
    } else {
      while (nextEnd < lines.size() && lines[nextEnd].endUsed) ++nextEnd;
      if (nextEnd == lines.size()) break;
      kind = 2;
      seed = nextEnd;
    }
    const auto point = [&](const TPlaneLine& l) {
      return kind == 1 ? TDPoint{l.x1, l.y1} : TDPoint{l.x2, l.y2};
    };
    const auto markUsed = [&](TPlaneLine& l) { (kind == 1 ? l.startUsed : l.endUsed) = true; };
    markUsed(lines[seed]);
    const TDPoint start = point(lines[seed]);
    const int seedCol = colOf(start.x), seedRow = rowOf(start.y);

    for (const int dir : {-1, 1}) {
      if (dir < 0 && seedRow <= 0) continue;
      TPoly poly;
      poly.points.push_back(start);
      int v = seedCol, r = seedRow;
      for (;;) {
        const int next = r + dir;
        if (next < 0 || next >= rows) break;
        int found = -1;
        for (int c = v - 3; c <= v + 3; ++c)
          if (grid.EndAt(c, next) == kind) {
            found = c;
            break;
          }
        const std::int32_t at = found >= 0 ? grid.LineAt(found, next) : -1;
        if (at >= 0) {
          TPlaneLine& l = lines[static_cast<std::size_t>(at)];
          v = found;
          r = next;
          poly.points.push_back(point(l));
          markUsed(l);
          continue;
        }
        // The edge leaves the column: close it a little outwards on the next line.
        if (const std::int32_t below = grid.LineAt(v, next); below >= 0) {
          const TPlaneLine& l = lines[static_cast<std::size_t>(below)];
          v = kind == 1 ? std::max(v - 3, 0) : std::min(v + 3, cols - 1);
          poly.points.push_back({f.minX + v * f.w, l.y1});
        }
        break;
      }
      p.polygons.push_back(std::move(poly));
    }
  }
  for (TPlaneLine& l : lines) l.startUsed = l.endUsed = false;
}

// Drops single points and a last point that jumps more than 1.8 lines, then thins the points
// that lie within 0.05 of the line through their neighbours.
void CleanPolygons(std::vector<TPoly>& polys, double w) {
  std::vector<TPoly> kept;
  kept.reserve(polys.size());
  for (TPoly& poly : polys) {
    auto& pts = poly.points;
    if (pts.size() <= 1) continue;
    if (std::fabs(pts.back().y - pts[pts.size() - 2].y) > 1.8 * w) {
      pts.pop_back();
      if (pts.size() == 1) continue;
    }
    TPoly thin;
    thin.points.push_back(pts[0]);
    for (std::size_t j = 1; j + 1 < pts.size(); ++j) {
      const TDPoint& a = thin.points.back();
      if (common::PointLineDistance({a.x, a.y}, {pts[j + 1].x, pts[j + 1].y},
                                    {pts[j].x, pts[j].y}) > 0.05)
        thin.points.push_back(pts[j]);
    }
    thin.points.push_back(pts.back());
    kept.push_back(std::move(thin));
  }
  polys = std::move(kept);
}

// Whether every point of the segment lies in a copper cell (each cell the square around its
// centre): the segment is cut where it crosses the cells' sides, and the cell of each piece is
// looked up.
bool OnCopper(const TBMatrix& r, const FillFrame& f, TDPoint a, TDPoint b) {
  const TRasterPainter& g = f.paint;
  // Cell coordinates in which cell (i, j) spans [i, i + 1) x [j, j + 1).
  const double ua = (a.x - g.OriginX) / g.Step + 0.5, va = (a.y - g.OriginY) / g.Step + 0.5;
  const double ub = (b.x - g.OriginX) / g.Step + 0.5, vb = (b.y - g.OriginY) / g.Step + 0.5;
  std::vector<double> cuts{0.0, 1.0};
  const auto crossings = [&cuts](double from, double to) {
    if (from == to) return;
    const double lo = std::min(from, to), hi = std::max(from, to);
    for (double m = std::ceil(lo); m <= hi; m += 1.0) cuts.push_back((m - from) / (to - from));
  };
  crossings(ua, ub);
  crossings(va, vb);
  std::sort(cuts.begin(), cuts.end());
  const auto copper = [&](double t) {
    const double u = ua + (ub - ua) * t, v = va + (vb - va) * t;
    if (!(u >= 0.0 && v >= 0.0 && u < r.Width && v < r.Height)) return false;
    return r.At(static_cast<int>(u), static_cast<int>(v)) == rcCopper;
  };
  for (std::size_t i = 1; i < cuts.size(); ++i)
    if (!copper((cuts[i - 1] + cuts[i]) / 2.0)) return false;
  return copper(0.0) && copper(1.0);
}

// An edge polyline joins line ends of neighbouring rows, and may close on a point of the next
// line some columns outwards; where such a step would cut across a corner of the space kept
// around other copper, the polyline is split there (the lines' own ends carry the copper).
void KeepEdgesOnCopper(std::vector<TPoly>& polys, const TBMatrix& r, const FillFrame& f) {
  std::vector<TPoly> kept;
  kept.reserve(polys.size());
  for (TPoly& poly : polys) {
    TPoly piece;
    const auto flush = [&] {
      if (piece.points.size() >= 2) kept.push_back(std::move(piece));
      piece = {};
    };
    for (std::size_t i = 0; i < poly.points.size(); ++i) {
      if (i > 0 && !OnCopper(r, f, poly.points[i - 1], poly.points[i])) flush();
      piece.points.push_back(poly.points[i]);
    }
    flush();
  }
  polys = std::move(kept);
}

TPlaneFillResult Refuse(TPlane& p, TPlaneFillResult why) {
  UnpourPlane(p);
  return why;
}

}  // namespace

TPlaneFillResult FillPlane(const Board& board, TPlane& p, const TPlaneFillOptions& o) {
  if (p.outline.size() < 3) return Refuse(p, TPlaneFillResult::TooFewPoints);
  FillFrame f{};
  f.minX = f.maxX = p.outline[0].x;
  f.minY = f.maxY = p.outline[0].y;
  for (const TDPoint& q : p.outline) {
    f.minX = std::min(f.minX, q.x);
    f.maxX = std::max(f.maxX, q.x);
    f.minY = std::min(f.minY, q.y);
    f.maxY = std::max(f.maxY, q.y);
  }
  f.w = p.lineWidth;
  // Checked in reals before anything is allocated: a fine width over a large pour would take
  // more memory than the machine has.
  const double h = f.w / 2.0;
  const double width = common::RoundHalfEvenReal((f.maxX - f.minX + 2.0) / h) + 2 * kEdgeCells;
  const double height = common::RoundHalfEvenReal((f.maxY - f.minY + 2.0) / h) + 2 * kEdgeCells;
  constexpr double kMaxSide = 1 << 30;  // the sides are ints
  if (!(f.w > 0.0) || !(width >= 1.0 && height >= 1.0) ||
      !(width < kMaxSide && height < kMaxSide) ||
      !(width * height <= static_cast<double>(o.CellBudget)))
    return Refuse(p, TPlaneFillResult::RasterTooLarge);
  f.s = 2.0 / f.w;
  f.keep = h + h * 0.7072;  // half a line (h) and half a cell's diagonal (h / sqrt 2)
  f.gap = p.clearance > 0.0 ? p.clearance : 0.0;
  const double cx = (f.minX + f.maxX) / 2.0, cy = (f.minY + f.maxY) / 2.0;
  f.fx = cx - common::RoundHalfEvenReal(cx);
  f.fy = cy - common::RoundHalfEvenReal(cy);

  TBMatrix raster;
  raster.Resize(static_cast<int>(width), static_cast<int>(height), rcFree);
  f.paint = {&raster, f.minX - 1.0 - f.fx - kEdgeCells * h,
             f.minY - 1.0 - f.fy - kEdgeCells * h, h};
  f.paint.Polygon(p.outline, rcCopper);
  // Lines of the full width stay inside the outline: the copper keeps half a line from it (a
  // growth moves a border by one cell less than its radius).
  GrowRasterRegion(raster, common::RoundHalfEven(h * f.s) + 1, rcFree);
  CutConductors(board, p, f);
  PaintPads(board, p, f, o);
  PaintShapes(board, p, f);
  // Copper shrinks by the minimum region and grows back by as much: necks narrower than the
  // region vanish, and nothing grows where it was not before.
  const std::int64_t region = common::RoundHalfEven(std::max(p.halfMinRegion, 0.0) * f.s);
  GrowRasterRegion(raster, region, rcFree);
  GrowRasterRegion(raster, region, rcCopper);

  if (!ScanLines(raster, f, p.lines)) return Refuse(p, TPlaneFillResult::TooManyLines);
  TraceEdges(p, f);
  CleanPolygons(p.polygons, f.w);
  KeepEdgesOnCopper(p.polygons, raster, f);
  if (p.polygons.size() > kPlaneMaxCount ||
      std::any_of(p.polygons.begin(), p.polygons.end(),
                  [](const TPoly& q) { return q.points.size() > kPlaneMaxCount; }))
    return Refuse(p, TPlaneFillResult::TooManyLines);
  p.poured = true;
  return TPlaneFillResult::Poured;
}

TPlaneFillResult CreatePlane(const Board& board, TPlane& p, std::int32_t layer, std::int32_t net,
                             double clearance, double halfMinRegion,
                             const std::vector<TDPoint>& outline, bool fill,
                             double pourLineWidth, const TPlaneFillOptions& options) {
  p.layer = layer;
  p.net = net;
  p.clearance = clearance;
  p.halfMinRegion = halfMinRegion;
  p.group = -1;
  p.outline = outline;
  p.lineWidth = pourLineWidth;
  p.alive = true;
  p.selected = false;
  if (!fill) {
    UnpourPlane(p);
    return TPlaneFillResult::OutlineOnly;
  }
  return FillPlane(board, p, options);
}

TPlaneFillResult RefillPlane(const Board& board, TPlane& p, const TPlaneFillOptions& options) {
  TPlane was = p;
  const TPlaneFillResult r = FillPlane(board, p, options);
  if (r != TPlaneFillResult::Poured) p = std::move(was);
  return r;
}

void UnpourPlane(TPlane& p) {
  p.poured = false;
  p.lines.clear();
  p.polygons.clear();
}

bool PlaneFillFitsOutline(const TPlane& p) {
  if (p.lines.empty() && p.polygons.empty()) return true;
  if (p.outline.empty()) return false;
  double minX = p.outline[0].x, maxX = minX, minY = p.outline[0].y, maxY = minY;
  for (const TDPoint& v : p.outline) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // The raster reaches a unit beyond the box and a line width past its far edges, and an edge
  // polyline's last point lies up to three columns outwards of the line it ends at.
  const double margin = 2.0 + 4.0 * p.lineWidth;
  const auto inside = [&](double x, double y) {
    return x >= minX - margin && x <= maxX + margin && y >= minY - margin && y <= maxY + margin;
  };
  for (const TPlaneLine& l : p.lines)
    if (l.y1 != l.y2 || l.x1 > l.x2 || !inside(l.x1, l.y1) || !inside(l.x2, l.y2)) return false;
  for (const TPoly& poly : p.polygons)
    for (const TDPoint& v : poly.points)
      if (!inside(v.x, v.y)) return false;
  return true;
}

bool ClampPlaneValues(TPlane& p) {
  const TPlane was = p;
  p.lineWidth = std::clamp(p.lineWidth, kMinPourLineWidth, kMaxPourLineWidth);
  const bool changed = p.lineWidth != was.lineWidth;
  if (changed) UnpourPlane(p);
  return changed;
}

void ClearPlane(TPlane& p) {
  p.alive = false;
  p.selected = false;
  p.group = -1;
  p.outline.clear();
  p.lines.clear();
  p.polygons.clear();
}

void DrawPlane(const TPlane& p, TView& view, const std::vector<TLayer>& layers,
               const TPlaneDrawOptions& o) {
  const bool current = p.layer == o.CurrentLayer;
  if (o.LayerShowMode == 0 && !current) return;
  platform::Canvas& canvas = *view.Canvas;
  const TColor saved = canvas.pen.color;
  const bool known = p.layer >= 0 && static_cast<std::size_t>(p.layer) < layers.size();
  ViewSetColor(view, known ? layers[static_cast<std::size_t>(p.layer)].color : common::clBlack);
  if (o.LayerShowMode == 2 && !current) ViewFadeColor(view);
  canvas.pen.width = RoundInt(p.lineWidth * view.Scale + 0.5);
  // A fill has a line per grid row: a close view sees few of them, so the rest are skipped
  // here rather than clipped one by one by the canvas.
  const double reach = p.lineWidth / 2.0 + 2.0 / view.Scale;
  // Zoomed out, several grid rows fall on one pixel row; the same line drawn again with the
  // same copying pen changes no pixel, so only the first of a run is drawn.
  const bool copying = canvas.pen.mode == platform::PenMode::Copy;
  int last[4] = {0, 0, 0, 0};
  bool drawn = false;
  for (const TPlaneLine& l : p.lines) {
    if (!ViewSpanVisibleY(view, (l.y1 + l.y2) / 2.0, std::abs(l.y2 - l.y1) / 2.0 + reach) ||
        !ViewSpanVisibleX(view, (l.x1 + l.x2) / 2.0, std::abs(l.x2 - l.x1) / 2.0 + reach))
      continue;
    const int px[4] = {ViewPixelX(view, l.x1), ViewPixelY(view, l.y1), ViewPixelX(view, l.x2),
                       ViewPixelY(view, l.y2)};
    if (copying && drawn && std::equal(px, px + 4, last)) continue;
    std::copy(px, px + 4, last);
    drawn = true;
    ViewLine(view, l.x1, l.y1, l.x2, l.y2);
  }
  for (const TPoly& poly : p.polygons)
    ViewPolyline(view, poly.points, static_cast<int>(poly.points.size()) - 1);

  const bool paper =
      view.Options != nullptr && (view.Options->IsPrinting || view.Options->PreviewDrawing);
  if (!paper && !p.outline.empty()) {
    canvas.pen.width = 2;
    if (!p.poured) {
      std::vector<TDPoint> closed = p.outline;
      closed.push_back(p.outline[0]);
      ViewPolyline(view, closed, static_cast<int>(closed.size()) - 1);
    }
    ViewSetColor(view, kHandleBlue);
    if (p.selected) {
      canvas.brush.style = platform::BrushStyle::Solid;
      const double hs = HandleHalfSide(view.Scale);
      for (const TDPoint& q : p.outline) ViewRect(view, q.x - hs, q.y - hs, q.x + hs, q.y + hs);
    }
  }
  ViewScaledPenWidth(view);
  canvas.pen.color = saved;
}

int PlaneHitTest(const TPlane& p, TView& view, double x, double y) {
  const auto& o = p.outline;
  if (o.empty()) return -2;
  const double scale = view.Scale;
  const double tolerance = 2.0 / scale + 1.0;
  int result = -2;
  for (std::size_t i = 0; i + 1 < o.size() && result == -2; ++i)
    if (PointNearSegment({o[i], o[i + 1]}, {x, y}, tolerance, scale)) result = -1;
  if (result == -2 && PointNearSegment({o.back(), o[0]}, {x, y}, tolerance, scale)) result = -1;
  if (result == -1 && p.selected) {
    for (std::size_t i = 0; i < o.size(); ++i)
      if (PointNearSegmentBox({x, y}, o[i], o[i], scale)) {
        result = static_cast<int>(i);
        break;
      }
  }
  if (result != -2) {
    ViewSetColor(view, kHandleBlue);
    view.Canvas->pen.width = 2;
    std::vector<TDPoint> closed = o;
    closed.push_back(o[0]);
    ViewPolyline(view, closed, static_cast<int>(closed.size()) - 1);
    const double hs = HandleHalfSide(scale);
    for (const TDPoint& q : o) ViewFrameRect(view, q.x - hs, q.y - hs, q.x + hs, q.y + hs);
    ViewScaledPenWidth(view);
  }
  return result;
}

void MovePlane(TPlane& p, double dx, double dy) {
  for (TDPoint& q : p.outline) {
    q.x += dx;
    q.y += dy;
  }
  for (TPlaneLine& l : p.lines) {
    l.x1 += dx;
    l.y1 += dy;
    l.x2 += dx;
    l.y2 += dy;
  }
  for (TPoly& poly : p.polygons)
    for (TDPoint& q : poly.points) {
      q.x += dx;
      q.y += dy;
    }
}

void RotatePlane(TPlane& p) {
  if (!p.outline.empty()) {
    double cx = 0.0, cy = 0.0;
    for (const TDPoint& q : p.outline) {
      cx += q.x;
      cy += q.y;
    }
    cx /= static_cast<double>(p.outline.size());
    cy /= static_cast<double>(p.outline.size());
    for (TDPoint& q : p.outline) q = {cx + (q.y - cy), cy - (q.x - cx)};
  }
  UnpourPlane(p);
}

}  // namespace layout
