#pragma once
// The copper of a board as a board house would see it, worked out here from the records alone
// (pad offsets turned a quarter at a time, pad sizes, polygon vertices, trace points, via
// diameters, pour fill lines) and flooded over touching pieces, layer by layer. It is the
// tests' own reading of what is connected, to hold the nets, the rule check and the router's
// results against: pieces that touch are one conductor whatever the records say.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/geom/gaps.h"
#include "layout/board/board.h"

namespace vqtest {

struct CopperPiece {
  enum Kind { kCapsule, kCircle, kArea };
  Kind kind = kCapsule;
  common::TSegment s{};  // capsule: the centre line, `width` wide
  double width = 0.0;
  common::TCircle c{};
  std::vector<layout::TDPoint> area;  // a filled polygon
  std::uint64_t layers = 0;           // bit per signal layer
  std::int64_t net = -1;              // the net the records give it; unique below -1 for none
  std::string what;                   // for messages
  common::TBox Box() const {
    common::TBox b{{1e300, 1e300}, {-1e300, -1e300}};
    const auto take = [&b](layout::TDPoint p, double r) {
      b.lo.x = std::min(b.lo.x, p.x - r);
      b.lo.y = std::min(b.lo.y, p.y - r);
      b.hi.x = std::max(b.hi.x, p.x + r);
      b.hi.y = std::max(b.hi.y, p.y + r);
    };
    switch (kind) {
      case kCapsule: take(s.a, width / 2); take(s.b, width / 2); break;
      case kCircle: take(c.c, c.r); break;
      case kArea: for (const layout::TDPoint& p : area) take(p, 0); break;
    }
    return b;
  }
};

inline double PieceGap(const CopperPiece& p, const CopperPiece& q) {
  if (p.kind > q.kind) return PieceGap(q, p);
  const double w = p.width / 2 + q.width / 2;
  switch (p.kind) {
    case CopperPiece::kCapsule:
      if (q.kind == CopperPiece::kCapsule) return common::Gap(p.s, q.s) - w;
      if (q.kind == CopperPiece::kCircle) return common::Gap(p.s, q.c) - w;
      return common::PolygonGap(q.area, p.s) - w;
    case CopperPiece::kCircle:
      if (q.kind == CopperPiece::kCircle) return common::Gap(p.c, q.c);
      return common::PolygonGap(q.area, p.c);
    default:
      return common::PolygonGap(p.area, q.area);
  }
}

// A pad's place and copper, turned literally: each quarter turn takes an offset (x, y) to
// (y, -x); a pad whose orientation flag differs from the parity of the turns spans its width
// along y. A round pad whose sides differ is an ellipse (here a polygon close around it).
inline void AddPadCopper(std::vector<CopperPiece>& out, const layout::TComponent& c, int slot,
                         std::size_t k, std::int64_t& unique) {
  const common::TContact& p = c.pads[k];
  layout::TDPoint at{p.x, p.y};
  for (int i = 0; i < (c.rotation & 3); ++i) at = {at.y, -at.x};
  at = {c.x + at.x, c.y + at.y};
  const bool turned = p.orientation != ((c.rotation & 1) != 0);
  const double sx = turned ? p.height : p.width, sy = turned ? p.width : p.height;
  CopperPiece piece;
  piece.net = p.net >= 0 ? p.net : unique--;
  piece.layers = p.surface ? 0 : ~std::uint64_t{0};
  piece.what = "pad " + std::to_string(k) + " of part " + std::to_string(slot);
  piece.kind = CopperPiece::kArea;
  switch (p.shape) {
    case common::psRectangle:
      piece.area = {{at.x - sx / 2, at.y - sy / 2}, {at.x + sx / 2, at.y - sy / 2},
                    {at.x + sx / 2, at.y + sy / 2}, {at.x - sx / 2, at.y + sy / 2}};
      break;
    case common::psPolygon:
      for (layout::TDPoint v : p.polygon) {
        for (int i = 0; i < ((p.orientation ? 1 : 0) + c.rotation) % 4; ++i) v = {v.y, -v.x};
        piece.area.push_back({at.x + v.x, at.y + v.y});
      }
      break;
    case common::psObround: {
      const double r = std::min(sx, sy) / 2;
      piece.kind = CopperPiece::kCapsule;
      piece.width = 2 * r;
      piece.s = sx > sy ? common::TSegment{{at.x - sx / 2 + r, at.y}, {at.x + sx / 2 - r, at.y}}
                        : common::TSegment{{at.x, at.y - sy / 2 + r}, {at.x, at.y + sy / 2 - r}};
      break;
    }
    default:
      if (std::abs(sx - sy) < 1e-9) {
        piece.kind = CopperPiece::kCircle;
        piece.c = {at, sx / 2};
      } else {
        for (int i = 0; i < 64; ++i) {
          const double a = i * std::numbers::pi / 32;
          piece.area.push_back({at.x + sx / 2 * std::cos(a), at.y + sy / 2 * std::sin(a)});
        }
      }
      break;
  }
  out.push_back(piece);
}

// The surface pads' layer bit is set by the caller that knows the board's last layer.
inline std::vector<CopperPiece> BoardCopper(const layout::Board& board) {
  std::vector<CopperPiece> out;
  const int last = static_cast<int>(board.BoardLayers.size()) - 1;
  std::int64_t unique = -2;
  for (std::size_t ci = 0; ci < board.BoardComponents.size(); ++ci) {
    const layout::TComponent& c = board.BoardComponents[ci];
    if (!c.alive) continue;
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k) {
      if (c.pads[k].number != static_cast<std::int32_t>(k)) continue;
      AddPadCopper(out, c, static_cast<int>(ci), k, unique);
      if (out.back().layers == 0) out.back().layers = std::uint64_t{1} << (c.bottomSide ? last : 0);
    }
  }
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    const layout::TNet& net = board.BoardNets[n];
    if (!net.alive) continue;
    for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
      const auto& pts = net.chains[ci].points;
      const auto name = [&](std::size_t i) {
        return "net " + std::to_string(n) + " chain " + std::to_string(ci) + " point " +
               std::to_string(i);
      };
      for (std::size_t i = 1; i < pts.size(); ++i) {
        CopperPiece seg;
        seg.kind = CopperPiece::kCapsule;
        seg.s = {{pts[i - 1].x, pts[i - 1].y}, {pts[i].x, pts[i].y}};
        seg.width = pts[i].width;
        seg.layers = std::uint64_t{1} << pts[i].layer;
        seg.net = static_cast<std::int64_t>(n);
        seg.what = name(i);
        out.push_back(seg);
      }
      // A via wherever the layer changes between two segments, and at a joined end whose
      // partner point lies on another layer (the end point itself is the partner's place).
      for (std::size_t i = 0; i < pts.size(); ++i) {
        bool via = i >= 1 && i + 1 < pts.size() && pts[i].layer != pts[i + 1].layer;
        const layout::TTracePoint* sizes = &pts[i];
        const layout::TNLine& chain = net.chains[ci];
        const auto partner = [&](bool joined, std::int32_t owner, std::int32_t pad,
                                 std::int32_t point) -> const layout::TTracePoint* {
          if (!joined || owner < 0 || static_cast<std::size_t>(owner) >= board.BoardNets.size())
            return nullptr;
          const auto& chains = board.BoardNets[static_cast<std::size_t>(owner)].chains;
          if (pad < 0 || static_cast<std::size_t>(pad) >= chains.size()) return nullptr;
          const auto& p = chains[static_cast<std::size_t>(pad)].points;
          if (point < 0 || static_cast<std::size_t>(point) >= p.size()) return nullptr;
          return &p[static_cast<std::size_t>(point)];
        };
        if (i == 0 && pts.size() >= 2) {
          const auto* q = partner(chain.startJoined, chain.startOwner, chain.startPad,
                                  chain.startPoint);
          if (q != nullptr && q->layer != pts[1].layer) {
            via = true;
            sizes = &pts[1];
          }
        }
        if (i + 1 == pts.size() && i >= 1) {
          const auto* q = partner(chain.endJoined, chain.endOwner, chain.endPad, chain.endPoint);
          via = via || (q != nullptr && q->layer != pts[i].layer);
        }
        if (!via) continue;
        CopperPiece v;
        v.kind = CopperPiece::kCircle;
        v.c = {{pts[i].x, pts[i].y}, sizes->viaDiameter / 2};
        v.layers = ~std::uint64_t{0};
        v.net = static_cast<std::int64_t>(n);
        v.what = "via at " + name(i);
        out.push_back(v);
      }
    }
  }
  for (std::size_t pi = 0; pi < board.BoardPlanes.size(); ++pi) {
    const layout::TPlane& plane = board.BoardPlanes[pi];
    if (!plane.alive || !plane.poured) continue;
    const std::int64_t net = plane.net >= 0 ? plane.net : unique--;
    const auto add = [&](layout::TDPoint a, layout::TDPoint b) {
      CopperPiece line;
      line.kind = CopperPiece::kCapsule;
      line.s = {a, b};
      line.width = plane.lineWidth;
      line.layers = std::uint64_t{1} << plane.layer;
      line.net = net;
      line.what = "pour " + std::to_string(pi);
      out.push_back(line);
    };
    for (const layout::TPlaneLine& l : plane.lines) add({l.x1, l.y1}, {l.x2, l.y2});
    for (const layout::TPoly& poly : plane.polygons)
      for (std::size_t i = 1; i < poly.points.size(); ++i) add(poly.points[i - 1], poly.points[i]);
  }
  return out;
}

// Every pair of pieces on a common layer whose gap is below `gap`, found through a grid of
// their boxes, each pair once (i < j).
template <class Visit>
void ForEachNearPair(const std::vector<CopperPiece>& pieces, double gap, Visit visit) {
  constexpr double kCell = 8.0;
  std::map<std::pair<long, long>, std::vector<std::size_t>> cells;
  std::vector<common::TBox> boxes;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    common::TBox b = pieces[i].Box();
    b.lo.x -= gap; b.lo.y -= gap; b.hi.x += gap; b.hi.y += gap;
    boxes.push_back(b);
    for (long x = static_cast<long>(std::floor(b.lo.x / kCell));
         x <= static_cast<long>(std::floor(b.hi.x / kCell)); ++x)
      for (long y = static_cast<long>(std::floor(b.lo.y / kCell));
           y <= static_cast<long>(std::floor(b.hi.y / kCell)); ++y)
        cells[{x, y}].push_back(i);
  }
  std::set<std::pair<std::size_t, std::size_t>> seen;
  for (const auto& [cell, list] : cells)
    for (std::size_t a = 0; a < list.size(); ++a)
      for (std::size_t b = a + 1; b < list.size(); ++b) {
        const std::size_t i = std::min(list[a], list[b]), j = std::max(list[a], list[b]);
        const CopperPiece& p = pieces[i];
        const CopperPiece& q = pieces[j];
        if ((p.layers & q.layers) == 0) continue;
        const common::TBox& bi = boxes[i];
        const common::TBox& bj = boxes[j];
        if (bi.hi.x < bj.lo.x || bj.hi.x < bi.lo.x || bi.hi.y < bj.lo.y || bj.hi.y < bi.lo.y)
          continue;
        if (!seen.insert({i, j}).second) continue;
        const double g = PieceGap(p, q);
        if (g < gap) visit(i, j, g);
      }
}

// The conductors: pieces that touch (within `touch`) on a common layer are one.
struct CopperGroups {
  std::vector<CopperPiece> pieces;
  std::vector<std::size_t> root;
  explicit CopperGroups(const layout::Board& board, double touch = 1e-6)
      : pieces(BoardCopper(board)), root(pieces.size()) {
    std::iota(root.begin(), root.end(), 0);
    ForEachNearPair(pieces, touch, [this](std::size_t i, std::size_t j, double) {
      root[Find(i)] = Find(j);
    });
  }
  std::size_t Find(std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  }
};

// Copper of two nets that touch: each such pair named, empty when none.
inline std::string Shorts(const layout::Board& board, double touch = 1e-6) {
  std::ostringstream out;
  const std::vector<CopperPiece> pieces = BoardCopper(board);
  int count = 0;
  ForEachNearPair(pieces, touch, [&](std::size_t i, std::size_t j, double g) {
    if (pieces[i].net == pieces[j].net) return;
    if (++count <= 8) out << pieces[i].what << " / " << pieces[j].what << " gap " << g << "; ";
  });
  if (count > 8) out << "... " << count << " in all";
  return out.str();
}

// Copper of two nets closer than `clearance`: each such pair named, empty when none.
inline std::string CloserThan(const layout::Board& board, double clearance) {
  std::ostringstream out;
  const std::vector<CopperPiece> pieces = BoardCopper(board);
  int count = 0;
  ForEachNearPair(pieces, clearance, [&](std::size_t i, std::size_t j, double g) {
    if (pieces[i].net == pieces[j].net) return;
    if (++count <= 8) out << pieces[i].what << " / " << pieces[j].what << " gap " << g << "; ";
  });
  if (count > 8) out << "... " << count << " in all";
  return out.str();
}

// Per net slot, how many separate conductors its pads lie on (0 for a net without pads).
inline std::vector<int> PadConductorsPerNet(const layout::Board& board, double touch = 1e-6) {
  CopperGroups groups(board, touch);
  std::vector<std::set<std::size_t>> per(board.BoardNets.size());
  for (std::size_t i = 0; i < groups.pieces.size(); ++i) {
    const CopperPiece& p = groups.pieces[i];
    if (p.what.rfind("pad ", 0) != 0 || p.net < 0 ||
        static_cast<std::size_t>(p.net) >= per.size())
      continue;
    per[static_cast<std::size_t>(p.net)].insert(groups.Find(i));
  }
  std::vector<int> out;
  for (const auto& s : per) out.push_back(static_cast<int>(s.size()));
  return out;
}

}  // namespace vqtest
