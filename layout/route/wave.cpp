#include "layout/route/wave.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <set>
#include <tuple>

#include "common/geom/gaps.h"
#include "common/rounding.h"
#include "layout/board/chains.h"
#include "layout/board/components.h"
#include "layout/board/nets.h"
#include "layout/route/marking.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

constexpr std::int32_t kUnreached = 100000;
constexpr std::int32_t kCoarseUnreached = 30000;
constexpr double kTraceBackFailed = 11000.0;

// A growable front that keeps its storage between passes.
using TWaveFront = std::vector<TRouter::TQueuedCell>;

const TTracePoint* ChainPoint(const TNet& net, std::int32_t chain, std::int32_t point) {
  if (chain < 0 || static_cast<std::size_t>(chain) >= net.chains.size()) return nullptr;
  const TNLine& c = net.chains[static_cast<std::size_t>(chain)];
  if (point < 0 || static_cast<std::size_t>(point) >= c.points.size()) return nullptr;
  return &c.points[static_cast<std::size_t>(point)];
}

// Whether the chain changes layer at the point, so that a via stands there: a trace that ends on
// it may join it on any layer the via reaches instead of drilling its own beside it.
bool ViaAtPoint(const TNet& net, std::int32_t chain, std::int32_t point) {
  const TTracePoint* here = ChainPoint(net, chain, point);
  const TTracePoint* next = ChainPoint(net, chain, point + 1);
  return here != nullptr && point > 0 && next != nullptr && next->layer != here->layer;
}

const TComponent* LiveComponentAt(const Board& board, std::int32_t component) {
  if (component < 0 || static_cast<std::size_t>(component) >= board.BoardComponents.size())
    return nullptr;
  const TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  return c.alive ? &c : nullptr;
}

}  // namespace

std::int32_t ViaHalfSteps(const TRouteOptions& options, double step) {
  return static_cast<std::int32_t>(common::RoundHalfEven(options.dviak / step * 2.0));
}

// ---------------------------------------------------------------------------------------------
// Cost-to-go estimate

namespace {

bool Inside(const TCellSpan& inner, const TCellSpan& outer) {
  return inner.c0 >= outer.c0 && inner.r0 >= outer.r0 && inner.c1 <= outer.c1 &&
         inner.r1 <= outer.r1;
}

// Estimates kept, the last one among them: the searches of a connection start from its islands in
// turn (its own, then the probes and searches from the others, then its own again).
constexpr std::size_t kKeptCostToGo = 8;

// The estimate's values over the window, from its half-step distances plane by plane.
void PutCostToGo(TTraceMatrix& coarse, const TCellSpan& W, const std::vector<std::int32_t>& dist) {
  const std::size_t wh = static_cast<std::size_t>(W.r1 - W.r0 + 1);
  const std::size_t plane = static_cast<std::size_t>(W.c1 - W.c0 + 1) * wh;
  for (std::size_t l = 0; l < coarse.layers.size(); ++l) {
    TTraceLayer& layer = coarse.layers[l];
    const std::int32_t* d = dist.data() + plane * l;
    layer.coarseCost.resize(layer.cells.size());
    for (int c = W.c0; c <= W.c1; ++c)
      for (int r = W.r0; r <= W.r1; ++r) {
        const std::int32_t x = std::min(
            d[static_cast<std::size_t>(c - W.c0) * wh + static_cast<std::size_t>(r - W.r0)],
            kCoarseUnreached);
        layer.coarseCost[layer.Index(c, r)] = x * coarse.step / 2.0;
      }
  }
}

// The estimate over the coarse cells of the window only. Without obstacles the shortest way
// between two cells stays inside their box, so every cell of a window that holds all of the
// net's cells gets the same value as from the whole grid.
void BuildCostToGoIn(TRouter& router, int net, std::int32_t island, const TCellSpan& window) {
  TTraceMatrix& coarse = router.CoarseMatrix;
  if (coarse.layers.empty() || net < 0 ||
      static_cast<std::size_t>(net) >= router.board.BoardNets.size())
    return;
  const TCellSpan& W = window;
  // The estimate depends on nothing but the net's own traces and pads and the island: the
  // rip-up searches of one connection, each after another net lost a segment, ask for the same
  // one again and again. One built over a larger window holds the same values in this one, so
  // a search that had to widen its window does not make the next search, which starts small
  // again, build it anew for each window.
  std::vector<double>& key = router.CostToGoScratch;
  key.assign({static_cast<double>(net), static_cast<double>(island)});
  const TNet& own = router.board.BoardNets[static_cast<std::size_t>(net)];
  key.push_back(static_cast<double>(own.number));
  for (const TNLine& chain : own.chains) {
    key.push_back(static_cast<double>(chain.label));
    key.push_back(static_cast<double>(chain.points.size()));
    for (const TTracePoint& p : chain.points)
      key.insert(key.end(), {p.x, p.y, p.width, static_cast<double>(p.layer)});
  }
  for (const auto& [k, i] : NetPads(router.FineMatrix, router.board, own.number)) {
    const TComponent& comp = router.board.BoardComponents[static_cast<std::size_t>(k)];
    const TContact& pad = comp.pads[static_cast<std::size_t>(i)];
    key.insert(key.end(), {static_cast<double>(k), static_cast<double>(i),
                           static_cast<double>(pad.island), static_cast<double>(pad.number),
                           PadX(comp, i), PadY(comp, i), pad.surface ? 1.0 : 0.0,
                           comp.bottomSide ? 1.0 : 0.0});
  }
  bool built = true;
  for (const TTraceLayer& layer : coarse.layers) built = built && !layer.coarseCost.empty();
  // A grid made anew has no estimate yet; the ones kept were of the grid before.
  if (!built) router.CostToGoKept.clear();
  if (built && key == router.CostToGoKey && Inside(W, router.CostToGoWindow)) return;
  std::vector<TRouter::TKeptCostToGo>& kept = router.CostToGoKept;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (kept[k].key != key || !Inside(W, kept[k].window)) continue;
    std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(k),
                kept.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    router.CostToGoKey = kept.front().key;
    router.CostToGoWindow = kept.front().window;
    PutCostToGo(coarse, kept.front().window, kept.front().distance);
    return;
  }
  router.CostToGoKey.swap(key);
  router.CostToGoWindow = W;
  for (TTraceLayer& layer : coarse.layers)
    for (int c = W.c0; c <= W.c1; ++c)
      for (int r = W.r0; r <= W.r1; ++r) {
        TTraceCell& cell = layer.At(c, r);
        cell.usable = 1;
        cell.blocked = 0;
        cell.wave = kCoarseUnreached;
        cell.owner = cell.line = cell.point = cell.island = -1;
      }
  const TNet copy = router.board.BoardNets[static_cast<std::size_t>(net)];
  MarkNetCoarse(coarse, router.board, copy,
                NetPads(router.FineMatrix, router.board, copy.number));

  // Nothing blocks the coarse grid, so the cheapest way from a seed to a cell runs in its plane
  // with straight steps of 2 and diagonal ones of 3, along at most two neighbouring directions,
  // and changes layer no more often than the layers between require. Two sweeps over a plane,
  // one forward in storage order and one back, give every cell that cost from the nearest seed
  // of the plane: such a way can always be walked as its forward steps first, all inside the
  // window. A layer then takes the cheapest of the planes plus the via costs to reach it.
  // The same values as expanding the cheapest cell first, without a queue.
  const int layers = static_cast<int>(coarse.layers.size());
  const std::int32_t v = ViaHalfSteps(router.options, coarse.step);
  const int wc = W.c1 - W.c0 + 1, wh = W.r1 - W.r0 + 1;
  const std::size_t plane = static_cast<std::size_t>(wc) * static_cast<std::size_t>(wh);
  std::vector<std::int32_t>& dist = router.CoarseDistance;
  dist.assign(plane * static_cast<std::size_t>(layers), kCoarseUnreached);
  for (int l = 0; l < layers; ++l) {
    const TTraceLayer& layer = coarse.layers[static_cast<std::size_t>(l)];
    std::int32_t* d = dist.data() + plane * static_cast<std::size_t>(l);
    bool seeded = false;
    for (int c = W.c0; c <= W.c1; ++c)
      for (int r = W.r0; r <= W.r1; ++r) {
        const TTraceCell& cell = layer.At(c, r);
        if (cell.usable != 0 && cell.owner == copy.number && cell.island != island) {
          d[static_cast<std::size_t>(c - W.c0) * wh + static_cast<std::size_t>(r - W.r0)] = 0;
          seeded = true;
        }
      }
    if (!seeded) continue;
    // The cell before in the column is carried in a register: read back from memory, each
    // cell waited for the store of the one before it.
    for (int c = 0; c < wc; ++c) {
      std::int32_t* col = d + static_cast<std::size_t>(c) * wh;
      const std::int32_t* prev = c > 0 ? col - wh : nullptr;
      std::int32_t before = 0;
      for (int r = 0; r < wh; ++r) {
        std::int32_t x = col[r];
        if (prev != nullptr) {
          x = std::min(x, prev[r] + 2);
          if (r > 0) x = std::min(x, prev[r - 1] + 3);
          if (r + 1 < wh) x = std::min(x, prev[r + 1] + 3);
        }
        if (r > 0) x = std::min(x, before + 2);
        col[r] = before = x;
      }
    }
    for (int c = wc - 1; c >= 0; --c) {
      std::int32_t* col = d + static_cast<std::size_t>(c) * wh;
      const std::int32_t* next = c + 1 < wc ? col + wh : nullptr;
      std::int32_t after = 0;
      for (int r = wh - 1; r >= 0; --r) {
        std::int32_t x = col[r];
        if (next != nullptr) {
          x = std::min(x, next[r] + 2);
          if (r > 0) x = std::min(x, next[r - 1] + 3);
          if (r + 1 < wh) x = std::min(x, next[r + 1] + 3);
        }
        if (r + 1 < wh) x = std::min(x, after + 2);
        col[r] = after = x;
      }
    }
  }
  // Down the layers and back up: each layer the cheapest of its own value and its neighbour's
  // plus a via, which over both walks is the cheapest over every plane.
  for (int l = 1; l < layers; ++l) {
    std::int32_t* d = dist.data() + plane * static_cast<std::size_t>(l);
    const std::int32_t* above = d - plane;
    for (std::size_t i = 0; i < plane; ++i) d[i] = std::min(d[i], above[i] + v);
  }
  for (int l = layers - 2; l >= 0; --l) {
    std::int32_t* d = dist.data() + plane * static_cast<std::size_t>(l);
    const std::int32_t* below = d + plane;
    for (std::size_t i = 0; i < plane; ++i) d[i] = std::min(d[i], below[i] + v);
  }
  PutCostToGo(coarse, W, dist);
  if (kept.size() >= kKeptCostToGo) kept.pop_back();
  kept.insert(kept.begin(), {router.CostToGoKey, W, dist});
}

// The coarse cells under a window of fine cells, and one more around them.
TCellSpan CoarseCover(const TRouter& router, const TCellSpan& fineWindow) {
  const TTraceLayer& fine = router.FineMatrix.layers[0];
  const TTraceLayer& coarse = router.CoarseMatrix.layers[0];
  TCellSpan w;
  w.c0 = std::max(CellColumn(coarse, CellCentreX(fine, fineWindow.c0)) - 1, 0);
  w.r0 = std::max(CellRow(coarse, CellCentreY(fine, fineWindow.r0)) - 1, 0);
  w.c1 = std::min(CellColumn(coarse, CellCentreX(fine, fineWindow.c1)) + 1, coarse.columns - 1);
  w.r1 = std::min(CellRow(coarse, CellCentreY(fine, fineWindow.r1)) + 1, coarse.rows - 1);
  return w;
}

}  // namespace

void BuildCostToGo(TRouter& router, int net, std::int32_t island) {
  const TTraceMatrix& coarse = router.CoarseMatrix;
  if (coarse.layers.empty()) return;
  BuildCostToGoIn(router, net, island, TCellSpan{0, 0, coarse.Columns() - 1, coarse.Rows() - 1, false});
}

// ---------------------------------------------------------------------------------------------
// Wave search

namespace {

// The search gives every cell of another net island -1, so that only the searched net keeps
// island ids. Outside the window that is done here, for the nets marked since the last search
// (their spans are all a mark can have reached); free cells outside keep what an earlier search
// wrote, which nothing reads before a search prepares them again.
void ClearForeignIslands(TTraceMatrix& fine, int N) {
  for (TTraceLayer& layer : fine.layers) {
    std::vector<std::int32_t> kept;
    for (const std::int32_t net : layer.islandNets) {
      TCellSpan& s = layer.netSpans[static_cast<std::size_t>(net)];
      if (net == N) {
        kept.push_back(net);
        continue;
      }
      for (int c = s.c0; c <= s.c1; ++c)
        for (int r = s.r0; r <= s.r1; ++r) {
          TTraceCell& cell = layer.At(c, r);
          if (cell.net != N) cell.island = -1;
        }
      s.islands = false;
    }
    layer.islandNets.swap(kept);
  }
}

// Cell offsets (dc, dr), both at least 0, at which another net's trace would come closer to a
// via at the centre than the grid keeps traces apart: within the via's radius, the clearance
// (what the pitch leaves beside a trace) and half a trace width.
std::vector<std::pair<int, int>> ViaReach(const TTraceMatrix& fine, const TRouteOptions& o) {
  const double step = fine.step;
  const double need = o.portsize / 2.0 + step - o.tracesize / 2.0;
  std::vector<std::pair<int, int>> reach;
  const int n = static_cast<int>(std::ceil(need / step));
  for (int dc = 0; dc <= n; ++dc)
    for (int dr = 0; dr <= n; ++dr)
      if ((dc != 0 || dr != 0) && step * std::hypot(dc, dr) < need) reach.emplace_back(dc, dr);
  return reach;
}

// The reach as bits (dc + 1) * 3 + (dr + 1) of the 3 x 3 positions around a via, or -1 where
// it goes beyond them.
std::int32_t ReachAround(const std::vector<std::pair<int, int>>& reach) {
  std::uint32_t around = 0;
  for (const auto& [dc, dr] : reach) {
    if (dc > 1 || dr > 1) return -1;
    for (const int sc : {-1, 1})
      for (const int sr : {-1, 1}) around |= 1u << ((sc * dc + 1) * 3 + (sr * dr + 1));
  }
  return static_cast<std::int32_t>(around);
}

// Where the search may place a via, for the positions of the window: viaAllowed on every layer
// of a usable cell, refused where any layer holds an obstacle (unless vias may stand beside
// them) or another net's trace, where another net's trace or a shape lies within the via's
// reach on any layer (a via is wider than a trace: beside a trace one cell away its copper
// would touch it), and where the neighbourhood is crowded (its 3 x 3 positions over every layer
// score 7 a pad or other obstacle cell and 1 a trace cell; more than 3 a layer is crowded; the
// grid's border positions are not scored). One summary per position serves all three, instead
// of reading every layer's cells for each.
void PrepareVias(TRouter& router, int N, const TCellSpan& W) {
  TTraceMatrix& fine = router.FineMatrix;
  const TRouteOptions& o = router.options;
  const int cols = fine.Columns(), rows = fine.Rows();
  const std::vector<std::pair<int, int>> reach = ViaReach(fine, o);
  int margin = 1;
  for (const auto& [dc, dr] : reach) margin = std::max({margin, dc, dr});
  const int c0 = std::max(0, W.c0 - margin), c1 = std::min(cols - 1, W.c1 + margin);
  const int r0 = std::max(0, W.r0 - margin), r1 = std::min(rows - 1, W.r1 + margin);
  const int h = r1 - r0 + 1;
  const std::size_t size = static_cast<std::size_t>(c1 - c0 + 1) * static_cast<std::size_t>(h);
  std::vector<std::uint8_t>& forbidden = router.ViaForbidden;
  std::vector<std::int32_t>& score = router.ViaScore;
  forbidden.assign(size, 0);
  score.assign(size, 0);
  for (const TTraceLayer& layer : fine.layers)
    for (int c = c0; c <= c1; ++c) {
      const std::size_t base = static_cast<std::size_t>(c - c0) * static_cast<std::size_t>(h);
      for (int r = r0; r <= r1; ++r) {
        const TTraceCell& x = layer.At(c, r);
        if (x.blocked == 0) continue;
        const std::size_t i = base + static_cast<std::size_t>(r - r0);
        score[i] += x.trace == 0 ? 7 : 1;
        if (x.trace != 0 && x.net != N) forbidden[i] |= 2;
        if (x.usable != 0 && ((x.trace == 0 && !o.dusel) || (x.trace != 0 && x.net != N)))
          forbidden[i] |= 1;
      }
    }
  const auto at = [&](int c, int r) {
    return static_cast<std::size_t>(c - c0) * static_cast<std::size_t>(h) +
           static_cast<std::size_t>(r - r0);
  };
  const int limit = 3 * static_cast<int>(fine.layers.size());
  const int w = c1 - c0 + 1;
  // Box sums and box maxima by rows and then by columns: a few reads per position instead of
  // one per cell of the box.
  auto boxed = [&](const auto& in, auto& out, int radius, auto combine) {
    auto& across = router.ViaAcross;
    across.assign(size, 0);
    for (int c = 0; c < w; ++c)
      for (int r = 0; r < h; ++r) {
        std::int32_t v = 0;
        for (int d = std::max(0, r - radius); d <= std::min(h - 1, r + radius); ++d)
          v = combine(v, static_cast<std::int32_t>(in[static_cast<std::size_t>(c) * h + d]));
        across[static_cast<std::size_t>(c) * h + r] = v;
      }
    out.assign(size, 0);
    for (int c = 0; c < w; ++c)
      for (int r = 0; r < h; ++r) {
        std::int32_t v = 0;
        for (int d = std::max(0, c - radius); d <= std::min(w - 1, c + radius); ++d)
          v = combine(v, across[static_cast<std::size_t>(d) * h + r]);
        out[static_cast<std::size_t>(c) * h + r] = v;
      }
  };
  std::vector<std::int32_t>& crowd = router.ViaCrowd;
  boxed(score, crowd, 1, [](std::int32_t a, std::int32_t b) { return a + b; });
  // Another net's copper within the reach: when the reach is a whole box (as at the default
  // sizes), by box maxima; otherwise offset by offset.
  int n = 0;
  for (const auto& [dc, dr] : reach) n = std::max({n, dc, dr});
  const bool box = reach.size() + 1 == static_cast<std::size_t>((n + 1) * (n + 1));
  std::vector<std::int32_t>& near = router.ViaNear;
  if (box) {
    std::vector<std::uint8_t>& copper = router.ViaCopper;
    copper.assign(size, 0);
    for (std::size_t i = 0; i < size; ++i) copper[i] = (forbidden[i] & 2) != 0 ? 1 : 0;
    boxed(copper, near, n, [](std::int32_t a, std::int32_t b) { return std::max(a, b); });
  }
  for (int c = W.c0; c <= W.c1; ++c)
    for (int r = W.r0; r <= W.r1; ++r) {
      const std::size_t i = at(c, r);
      bool forbid = (forbidden[i] & 1) != 0;
      if (!forbid && c >= 1 && c <= cols - 2 && r >= 1 && r <= rows - 2) forbid = crowd[i] > limit;
      if (!forbid && box) forbid = near[i] != 0;
      for (std::size_t k = 0; k < reach.size() && !forbid && !box; ++k) {
        const auto [dc, dr] = reach[k];
        for (const int sc : {-1, 1})
          for (const int sr : {-1, 1}) {
            const int nc = c + sc * dc, nr = r + sr * dr;
            if (nc >= c0 && nc <= c1 && nr >= r0 && nr <= r1 && (forbidden[at(nc, nr)] & 2) != 0)
              forbid = true;
          }
      }
      for (TTraceLayer& layer : fine.layers) {
        TTraceCell& x = layer.At(c, r);
        if (forbid) x.viaAllowed = 0;
        else if (x.usable != 0) x.viaAllowed = 1;
      }
    }
}

// A position's via rules, as far as they hold for every net: kViaRefused for any net, kViaFree
// for any, otherwise the one net whose copper alone stands at the position or within the via's
// reach, for which alone a via is allowed there.
constexpr std::int32_t kViaUnknown = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kViaRefused = kViaUnknown + 1;
constexpr std::int32_t kViaFree = kViaUnknown + 2;

std::int32_t ViaSummaryAt(const TRouter& router, int c, int r) {
  const TTraceMatrix& fine = router.FineMatrix;
  const TRouteOptions& o = router.options;
  const int cols = fine.Columns(), rows = fine.Rows();
  const bool scored = c >= 1 && c <= cols - 2 && r >= 1 && r <= rows - 2;
  bool refused = false;
  bool copper = false;
  std::int32_t only = -1;  // the net of all the copper met, while there is one
  const auto meet = [&](std::int32_t net) {
    if (copper && net != only) refused = true;
    copper = true;
    only = net;
  };
  int score = 0;
  // Where the via's reach lies within the 3 x 3 positions the crowding score reads (as at the
  // usual sizes), one pass over them serves both, and the first rule that refuses ends it.
  const auto around = static_cast<std::uint32_t>(router.ViaReachAround);
  if (scored && router.ViaReachAround >= 0) {
    for (const TTraceLayer& layer : fine.layers) {
      const TTraceCell& x = layer.At(c, r);
      if (x.usable != 0 && x.blocked != 0) {
        if (x.trace == 0 && !o.dusel) return kViaRefused;
        if (x.trace != 0) meet(x.net);
      }
      for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
          const TTraceCell& y = layer.At(c + dc, r + dr);
          if (y.blocked == 0) continue;
          score += y.trace == 0 ? 7 : 1;
          if (y.trace != 0 && (around >> ((dc + 1) * 3 + (dr + 1)) & 1u) != 0) meet(y.net);
        }
      if (refused) return kViaRefused;
    }
    if (score > 3 * static_cast<int>(fine.layers.size())) return kViaRefused;
    return copper ? only : kViaFree;
  }
  for (const TTraceLayer& layer : fine.layers) {
    const TTraceCell& x = layer.At(c, r);
    if (x.usable != 0 && x.blocked != 0) {
      if (x.trace == 0 && !o.dusel) refused = true;
      if (x.trace != 0) meet(x.net);
    }
    if (scored)
      for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
          const TTraceCell& y = layer.At(c + dc, r + dr);
          if (y.blocked != 0) score += y.trace == 0 ? 7 : 1;
        }
    for (std::size_t k = 0; k < router.ViaReachCells.size() && !refused; ++k) {
      const auto [dc, dr] = router.ViaReachCells[k];
      for (const int sc : {-1, 1})
        for (const int sr : {-1, 1}) {
          const int nc = c + sc * dc, nr = r + sr * dr;
          if (!layer.Contains(nc, nr)) continue;
          const TTraceCell& y = layer.At(nc, nr);
          if (y.blocked != 0 && y.trace != 0) meet(y.net);
        }
    }
  }
  if (scored && score > 3 * static_cast<int>(fine.layers.size())) refused = true;
  if (refused) return kViaRefused;
  return copper ? only : kViaFree;
}

// Starts keeping the via summaries of the grid, or starts them anew when they were worked out
// for another reach or setting.
void KeepViaSummaries(TRouter& router) {
  TTraceMatrix& fine = router.FineMatrix;
  const std::size_t positions =
      static_cast<std::size_t>(fine.Columns()) * static_cast<std::size_t>(fine.Rows());
  if (fine.viaSummaries.size() == positions && fine.viaSummaryReach == router.ViaReachCells &&
      fine.viaSummaryDusel == router.options.dusel)
    return;
  fine.viaSummaries.assign(positions, kViaUnknown);
  fine.viaSummaryReach = router.ViaReachCells;
  fine.viaSummaryDusel = router.options.dusel;
  int reach = 1;  // the crowding score reads the 3 x 3 positions around
  for (const auto& [dc, dr] : router.ViaReachCells) reach = std::max({reach, dc, dr});
  for (TTraceLayer& layer : fine.layers) {
    layer.changeReach = reach;
    const std::size_t tiles =
        static_cast<std::size_t>((layer.columns + kChangeTile - 1) / kChangeTile) *
        static_cast<std::size_t>((layer.rows + kChangeTile - 1) / kChangeTile);
    layer.copperChanged.assign(tiles, 0);
  }
}

// The summary of a position, worked out again when the copper within its reach has changed
// since: a search goes over much of what the searches before it went over, and most of that
// copper stays as it was from one search to the next.
std::int32_t ViaSummary(TRouter& router, int c, int r) {
  TTraceMatrix& fine = router.FineMatrix;
  const int rows = fine.Rows();
  const std::int32_t tileRows = (rows + kChangeTile - 1) / kChangeTile;
  const std::size_t tile =
      static_cast<std::size_t>(c / kChangeTile) * static_cast<std::size_t>(tileRows) +
      static_cast<std::size_t>(r / kChangeTile);
  bool changed = false;
  for (TTraceLayer& layer : fine.layers) {
    std::uint8_t& flag = layer.copperChanged[tile];
    if (flag == 0) continue;  // no store: most tiles stay unchanged from one search to the next
    changed = true;
    flag = 0;
  }
  if (changed) {
    const int c0 = c - c % kChangeTile, r0 = r - r % kChangeTile;
    const int c1 = std::min(c0 + kChangeTile, fine.Columns()), r1 = std::min(r0 + kChangeTile, rows);
    for (int tc = c0; tc < c1; ++tc)
      std::fill_n(fine.viaSummaries.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<std::size_t>(tc) * rows + r0),
                  r1 - r0, kViaUnknown);
  }
  std::int32_t& summary =
      fine.viaSummaries[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
                        static_cast<std::size_t>(r)];
  if (summary == kViaUnknown) summary = ViaSummaryAt(router, c, r);
  return summary;
}

}  // namespace

// The same rules for one position, worked out when the search asks about it: a search over a
// large window asks about few of its positions, and reading every cell of the window for vias
// cost more than the search itself. The position's cells get the answer, as PrepareVias gives
// it to the cells of a small window.
bool ViaAllowedAt(TRouter& router, int c, int r) {
  TTraceMatrix& fine = router.FineMatrix;
  if (!router.ViaLazy) return fine.layers[0].At(c, r).viaAllowed != 0;
  const std::int32_t summary = ViaSummary(router, c, r);
  const bool forbid = summary == kViaRefused || (summary != kViaFree && summary != router.ViaNet);
  for (TTraceLayer& layer : fine.layers) {
    TTraceCell& x = layer.At(c, r);
    if (forbid) x.viaAllowed = 0;
    else if (x.usable != 0) x.viaAllowed = 1;
  }
  return fine.layers[0].At(c, r).viaAllowed != 0;
}

namespace {

// Gives the cells at a position of a large window what preparing the whole window would have:
// a free cell unreached, any cell of another net no island. Nothing else is written there.
void PrepareCellsAt(TRouter& router, int c, int r) {
  if (!router.CellLazy) return;
  TTraceMatrix& fine = router.FineMatrix;
  const std::size_t at = static_cast<std::size_t>(c) * static_cast<std::size_t>(fine.Rows()) +
                         static_cast<std::size_t>(r);
  if (at >= router.CellStamp.size() || router.CellStamp[at] == router.CellEpoch) return;
  router.CellStamp[at] = router.CellEpoch;
  for (TTraceLayer& layer : fine.layers) {
    TTraceCell& cell = layer.At(c, r);
    if (cell.usable == 0) continue;
    if (cell.blocked == 0) cell.wave = kUnreached;
    if (cell.net != router.CellNet) cell.island = -1;
  }
}

// CostToGo with the coarse cell under every fine column and row worked out once per grid
// instead of rounded anew for every cell the search expands; kept in the router while both
// grids keep their size and place, as the columns alone cost a search of a large board more
// than its wave.
class TEstimate {
 public:
  TEstimate(TRouter& router)
      : coarse_(router.CoarseMatrix),
        column_(router.EstimateColumns),
        row_(router.EstimateRows),
        columnBefore_(router.EstimateColumnsBefore),
        rowBefore_(router.EstimateRowsBefore),
        columnPast_(router.EstimateColumnsPast),
        rowPast_(router.EstimateRowsPast) {
    const TTraceMatrix& coarse = router.CoarseMatrix;
    const TTraceMatrix& fine = router.FineMatrix;
    if (coarse.layers.empty() || fine.layers.empty()) {
      column_.clear();
      row_.clear();
      return;
    }
    const TTraceLayer& f = fine.layers[0];
    const TTraceLayer& c = coarse.layers[0];
    halfStep_ = f.step / 2.0;
    // The coarse grid marks a pad in its centre's cell and leaves obstacles out: a fine cell may
    // lie up to a coarse cell nearer its target than the coarse values say.
    margin_ = c.step;
    const auto count = [](std::int32_t n) { return static_cast<double>(n); };
    const std::array<double, 10> key{f.originX, f.originY, f.step,  count(f.columns),
                                     count(f.rows), c.originX, c.originY, c.step,
                                     count(c.columns), count(c.rows)};
    if (router.EstimateGrids == key && column_.size() == static_cast<std::size_t>(f.columns) &&
        row_.size() == static_cast<std::size_t>(f.rows))
      return;
    router.EstimateGrids = key;
    column_.resize(static_cast<std::size_t>(f.columns));
    row_.resize(static_cast<std::size_t>(f.rows));
    for (int i = 0; i < f.columns; ++i)
      column_[static_cast<std::size_t>(i)] = CellColumn(c, CellCentreX(f, i));
    for (int j = 0; j < f.rows; ++j) row_[static_cast<std::size_t>(j)] = CellRow(c, CellCentreY(f, j));
    // Between the centres of the coarse cells around it, for the order of the wave.
    const auto between = [&](double at, double origin, std::int32_t cells,
                             std::vector<std::int32_t>& before, std::vector<float>& past,
                             std::size_t i) {
      const double u = std::clamp((at - origin) / c.step - 0.5, 0.0, static_cast<double>(cells - 1));
      const auto b = std::min(static_cast<std::int32_t>(u), std::max(cells - 2, 0));
      before[i] = b;
      past[i] = cells > 1 ? static_cast<float>(u - b) : 0.0f;
    };
    columnBefore_.resize(column_.size());
    columnPast_.resize(column_.size());
    rowBefore_.resize(row_.size());
    rowPast_.resize(row_.size());
    for (int i = 0; i < f.columns; ++i)
      between(CellCentreX(f, i), c.originX, c.columns, columnBefore_, columnPast_,
              static_cast<std::size_t>(i));
    for (int j = 0; j < f.rows; ++j)
      between(CellCentreY(f, j), c.originY, c.rows, rowBefore_, rowPast_,
              static_cast<std::size_t>(j));
  }
  double operator()(const TTraceLayer& layer, int column, int row, int k) const {
    double estimate = 0.0;
    if (layer.index >= 0 && static_cast<std::size_t>(layer.index) < coarse_.layers.size()) {
      const TTraceLayer& cl = coarse_.layers[static_cast<std::size_t>(layer.index)];
      if (!cl.coarseCost.empty())
        estimate = cl.coarseCost[cl.Index(column_[static_cast<std::size_t>(column)],
                                          row_[static_cast<std::size_t>(row)])];
    }
    return estimate + k * halfStep_;
  }
  // At most what is left from the cell to the nearest target, in half steps: the coarse values
  // between the centres around the cell, less what the coarse grid may overstate. It changes
  // from cell to cell by about what a step costs, so that the wave, taken in the order of the
  // length walked plus this, reaches a target after few cells off its way.
  std::int32_t Ahead(int layer, int column, int row) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= coarse_.layers.size()) return 0;
    const TTraceLayer& cl = coarse_.layers[static_cast<std::size_t>(layer)];
    if (cl.coarseCost.empty() || columnBefore_.empty()) return 0;
    const auto c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
    const std::int32_t c0 = columnBefore_[c], r0 = rowBefore_[r];
    const std::int32_t c1 = std::min(c0 + 1, cl.columns - 1), r1 = std::min(r0 + 1, cl.rows - 1);
    const double u = columnPast_[c], v = rowPast_[r];
    const double* cost = cl.coarseCost.data();
    const double top = cost[cl.Index(c0, r0)] * (1.0 - v) + cost[cl.Index(c0, r1)] * v;
    const double bottom = cost[cl.Index(c1, r0)] * (1.0 - v) + cost[cl.Index(c1, r1)] * v;
    const double left = top * (1.0 - u) + bottom * u - margin_;
    return left > 0.0 ? static_cast<std::int32_t>(left / halfStep_) : 0;
  }

 private:
  const TTraceMatrix& coarse_;
  std::vector<std::int32_t>& column_;
  std::vector<std::int32_t>& row_;
  std::vector<std::int32_t>& columnBefore_;
  std::vector<std::int32_t>& rowBefore_;
  std::vector<float>& columnPast_;
  std::vector<float>& rowPast_;
  double halfStep_ = 0.5;
  double margin_ = 0.0;
};

TCellSpan Grown(const TCellSpan& s, std::int64_t margin, int cols, int rows) {
  TCellSpan w;
  w.c0 = static_cast<std::int32_t>(std::max<std::int64_t>(s.c0 - margin, 0));
  w.r0 = static_cast<std::int32_t>(std::max<std::int64_t>(s.r0 - margin, 0));
  w.c1 = static_cast<std::int32_t>(std::min<std::int64_t>(s.c1 + margin, cols - 1));
  w.r1 = static_cast<std::int32_t>(std::min<std::int64_t>(s.r1 + margin, rows - 1));
  return w;
}

bool Covers(const TCellSpan& w, int cols, int rows) {
  return w.c0 <= 0 && w.r0 <= 0 && w.c1 >= cols - 1 && w.r1 >= rows - 1;
}

}  // namespace

void WaveSearch(TRouter& router, int N, std::int32_t I, bool collect, double limit,
                TWaveResult& result) {
  TTraceMatrix& fine = router.FineMatrix;
  const TRouteOptions& o = router.options;
  Board& board = router.board;
  std::vector<std::uint8_t> listed(board.BoardNets.size(), 0);
  if (collect) {
    router.BlockingNets.clear();
    router.BlockingLines.clear();
    router.BlockingPoints.clear();
    router.BlockingCells.clear();
  }
  result.found = false;
  result.sealed = false;
  result.exhausted = false;
  if (fine.layers.empty()) return;
  ++router.Searches;

  const int layers = static_cast<int>(fine.layers.size());
  const int cols = fine.Columns(), rows = fine.Rows();

  // Every cell of the net lies in its span, so the start cells and all targets do. A cell the
  // whole-board search expands has walked at most limit x minStart from a start cell, which is
  // that many steps in either direction; the window that far (and two cells more, for the
  // neighbours it relaxes and the trace-back reads) around the span sees everything the
  // whole-board search would. The search runs in that window at once: taken in the order of
  // the length walked plus the estimate of what is left, it reaches a target after few cells
  // off its way in any window, and a search in a smaller one first, which found nothing, was
  // all walked again in the next.
  const TEstimate costToGo(router);
  const TCellSpan full{0, 0, cols - 1, rows - 1, false};
  bool tracked = true;
  for (const TTraceLayer& layer : fine.layers) tracked = tracked && !layer.netSpans.empty();
  if (tracked) ClearForeignIslands(fine, N);
  const TCellSpan span = tracked ? NetSpan(fine, N) : TCellSpan{};
  const bool coarse = !router.CoarseMatrix.layers.empty();
  TCellSpan estimated;  // the coarse cells the estimate is built for
  TCellSpan W = full;
  if (span.Empty()) {
    BuildCostToGo(router, N, I);
    if (coarse)
      estimated = TCellSpan{0, 0, router.CoarseMatrix.Columns() - 1, router.CoarseMatrix.Rows() - 1,
                            false};
  } else {
    // The estimate at the start cells, from one over the net's cells and some room around.
    const std::int64_t extent = std::max(span.c1 - span.c0, span.r1 - span.r0) + 1;
    if (coarse) {
      estimated = CoarseCover(router, Grown(span, std::max<std::int64_t>(32, 2 * extent), cols, rows));
      BuildCostToGoIn(router, N, I, estimated);
    }
    double minStart0 = 100000.0;
    for (int l = 0; l < layers; ++l) {
      const TTraceLayer& layer = fine.layers[static_cast<std::size_t>(l)];
      for (int c = span.c0; c <= span.c1; ++c)
        for (int r = span.r0; r <= span.r1; ++r) {
          const TTraceCell& cell = layer.At(c, r);
          if (cell.usable != 0 && cell.net == N && cell.blocked != 0 && cell.island == I)
            minStart0 = std::min(minStart0, costToGo(layer, c, r, 0));
        }
    }
    if (minStart0 == 0.0) minStart0 = 1.0;
    const double reach = limit * minStart0 / fine.step + 2.0;
    const std::int64_t exact =
        reach >= static_cast<double>(cols + rows) ? std::int64_t{cols} + rows
                                                  : static_cast<std::int64_t>(std::ceil(reach));
    W = Grown(span, exact, cols, rows);
  }

  const std::int32_t v = ViaHalfSteps(o, fine.step);
  const TTraceLayer& top = fine.layers[0];
  // The wave is expanded in the order of its value plus the estimate of what is left from the
  // cell (A*), from buckets: every cell is expanded about once, with its final value, and a
  // search that reaches a target stops after few cells off its way; one that reaches none
  // expands all it may, as in the order of the value alone. Fronts expanded pass by pass
  // would give the same values, but a via's jump (its cost is many steps) sends a wave across
  // the other layer that the cheaper waves arriving later expand all over again, cell by cell.
  const std::int32_t widest = std::max<std::int32_t>(3, o.blockvias ? 3 : v);
  // A move raises the order by its cost plus the change of the estimate, which is about as much
  // again; a cell whose order lies beyond the ring, or before the bucket being taken (the
  // estimate is coarse), is queued at the ring's end or in that bucket.
  const std::size_t bucketCount = 2 * static_cast<std::size_t>(widest) + 8;
  const auto ringEnd = static_cast<std::int32_t>(bucketCount) - 1;
  std::int32_t current = 0;  // the order of the bucket being taken
  std::vector<TWaveFront>& buckets = router.WaveBuckets;
  if (buckets.size() < bucketCount) buckets.resize(bucketCount);
  std::size_t queued = 0;
  double best = 1000000.0;
  // Whether the search was cut short (by the length bound, the window's edge or the budget)
  // and whether it met another net's trace anywhere.
  bool cut = false;
  bool metTrace = false;

  auto relax = [&](const TTraceCell& from, int l, int c, int r, TTraceCell& x,
                   std::int32_t value) {
    const std::int32_t order =
        std::clamp(value + costToGo.Ahead(l, c, r), current, current + ringEnd);
    buckets[static_cast<std::size_t>(order) % bucketCount].push_back({c, r, l, value});
    ++queued;
    x.wave = value;
    x.island = from.island;
  };
  auto take = [&](int l, int c, int r, const TTraceCell& x, double cost) {
    best = cost;
    result.column = c;
    result.row = r;
    result.layer = l;
    result.targetIsland = x.island;
  };
  // Whether anything met is another net's trace is asked only by a search that collects what
  // blocks it (and so may find its island walled in) or stops at the first such trace.
  const bool watchTraces = collect || router.StopAtTrace;
  const auto otherTrace = [N](const TTraceCell& x) {
    return x.blocked != 0 && x.trace != 0 && x.net >= 0 && x.net != N;
  };
  // Another net's trace that may yet go: any but a locked chain, which neither a rip-up nor a
  // re-route ever takes away. An island walled in by those (and by pads, barriers and the
  // outline) alone stays walled in.
  const auto movableTrace = [&](const TTraceCell& x) {
    if (!otherTrace(x)) return false;
    if (static_cast<std::size_t>(x.net) >= board.BoardNets.size()) return true;
    const TNet& other = board.BoardNets[static_cast<std::size_t>(x.net)];
    return x.line < 0 || static_cast<std::size_t>(x.line) >= other.chains.size() ||
           !other.chains[static_cast<std::size_t>(x.line)].kept;
  };
  // The nets whose meeting ends the search, and how many of them it has met.
  const auto toMeet = static_cast<std::size_t>(
      std::count(router.StopWhenMet.begin(), router.StopWhenMet.end(), std::uint8_t{1}));
  std::size_t met = 0;
  bool allMet = collect && !router.StopWhenMet.empty() && toMeet == 0;
  auto noteBlocker = [&](const TTraceCell& x, int l, int c, int r) {
    if (!otherTrace(x)) return;
    if (!metTrace && movableTrace(x)) metTrace = true;
    if (static_cast<std::size_t>(x.net) >= board.BoardNets.size() || listed[static_cast<std::size_t>(x.net)])
      return;
    const TNet& other = board.BoardNets[static_cast<std::size_t>(x.net)];
    if (other.ripUpCount >= o.kretrace) return;
    if (x.line < 0 || static_cast<std::size_t>(x.line) >= other.chains.size() ||
        other.chains[static_cast<std::size_t>(x.line)].kept)
      return;
    router.BlockingNets.push_back(x.owner);
    router.BlockingLines.push_back(x.line);
    router.BlockingPoints.push_back(x.point);
    router.BlockingCells.push_back({c, r, l});
    listed[static_cast<std::size_t>(x.net)] = 1;
    if (static_cast<std::size_t>(x.net) < router.StopWhenMet.size() &&
        router.StopWhenMet[static_cast<std::size_t>(x.net)] != 0)
      allMet = ++met == toMeet;
  };

  router.WaveWindow = W;
  if (coarse && !Inside(CoarseCover(router, W), estimated)) {
    estimated = CoarseCover(router, W);
    BuildCostToGoIn(router, N, I, estimated);
  }
  for (TWaveFront& bucket : buckets) bucket.clear();
  queued = 0;
  double minStart = 100000.0;
  std::vector<std::pair<std::int32_t, TRouter::TQueuedCell>>& starts = router.WaveStarts;
  starts.clear();
  // Small windows are prepared whole; in large ones the search reaches a small part, so only
  // the net's own cells (every start cell and target lies in its span) are prepared here and
  // the others when the search or the trace-back first reads them.
  const std::int64_t area = static_cast<std::int64_t>(W.c1 - W.c0 + 1) * (W.r1 - W.r0 + 1);
  router.CellLazy = tracked && !span.Empty() && area > router.EagerViaPositions;
  TCellSpan P = W;
  if (router.CellLazy) {
    router.CellStamp.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
    router.CellNet = N;
    if (++router.CellEpoch == 0) {  // wrapped: no stamp may look current
      std::fill(router.CellStamp.begin(), router.CellStamp.end(), 0u);
      router.CellEpoch = 1;
    }
    P = TCellSpan{std::max(span.c0, W.c0), std::max(span.r0, W.r0), std::min(span.c1, W.c1),
                  std::min(span.r1, W.r1), false};
    for (int c = P.c0; c <= P.c1; ++c)
      for (int r = P.r0; r <= P.r1; ++r)
        router.CellStamp[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
                         static_cast<std::size_t>(r)] = router.CellEpoch;
  }
  for (int l = 0; l < layers; ++l) {
    TTraceLayer& layer = fine.layers[static_cast<std::size_t>(l)];
    for (int c = P.c0; c <= P.c1; ++c)
      for (int r = P.r0; r <= P.r1; ++r) {
        TTraceCell& cell = layer.At(c, r);
        if (cell.usable == 0) continue;
        if (cell.net == N && cell.blocked != 0 && cell.island == I) {
          cell.wave = 0;
          starts.push_back({costToGo.Ahead(l, c, r), {c, r, l, 0}});
          minStart = std::min(minStart, costToGo(layer, c, r, 0));
        } else if (cell.blocked == 0) {
          cell.wave = kUnreached;
        }
        if (cell.net != N) cell.island = -1;
      }
  }
  // Whether a position of a large window is prepared, read here instead of in a call for
  // every neighbour the search looks at.
  const std::uint32_t* const stamps = router.CellLazy ? router.CellStamp.data() : nullptr;
  const std::uint32_t epoch = router.CellEpoch;
  // A via needs every layer at its position clear of obstacles (unless allowed beside them)
  // and of other nets' traces, and a neighbourhood that is not crowded.
  // Small windows are prepared whole; in large ones each position when first asked about.
  router.ViaLazy = area > router.EagerViaPositions;
  if (router.ViaLazy) {
    router.ViaNet = N;
    router.ViaReachCells = ViaReach(fine, o);
    router.ViaReachAround = ReachAround(router.ViaReachCells);
    KeepViaSummaries(router);
  } else {
    PrepareVias(router, N, W);
  }
  if (minStart == 0.0) minStart = 1.0;
  const double bound = limit * minStart;
  best = 1000000.0;
  current = std::numeric_limits<std::int32_t>::max();
  for (const auto& [order, cell] : starts) current = std::min(current, order);
  for (const auto& [order, cell] : starts) {
    buckets[static_cast<std::size_t>(std::min(order, current + ringEnd)) % bucketCount]
        .push_back(cell);
    ++queued;
  }

  cut = false;
  metTrace = false;
  std::int64_t expanded = 0;
  bool spent = false;  // the budget of expanded cells
  for (std::int32_t d = current; queued > 0 && !spent && !allMet; ++d) {
    current = d;
    TWaveFront& front = buckets[static_cast<std::size_t>(d) % bucketCount];
    if (front.empty()) continue;
    // Every cell still queued has an order of d or more, its wave plus at most what is left
    // from it: no cheaper target can follow.
    if (d >= best) break;
    // Cells queued into this bucket while it is taken are taken with it.
    for (std::size_t q = 0; q < front.size(); ++q) {
      const TRouter::TQueuedCell f = front[q];
      --queued;
      TTraceLayer& layer = fine.layers[static_cast<std::size_t>(f.layer)];
      const TTraceCell& from = layer.At(f.column, f.row);
      if (from.wave != f.wave) continue;  // reached more cheaply since it was queued
      if (router.ExpansionBudget > 0 && expanded >= router.ExpansionBudget) {
        cut = spent = true;
        break;
      }
      ++expanded;
      if (costToGo(layer, f.column, f.row, from.wave) > bound) {
        cut = true;
        continue;
      }
      for (int nc = f.column - 1; nc <= f.column + 1; ++nc)
        for (int nr = f.row - 1; nr <= f.row + 1; ++nr) {
          if (nc < W.c0 || nc > W.c1 || nr < W.r0 || nr > W.r1) {
            cut = cut || top.Contains(nc, nr);
            continue;
          }
          if (top.At(nc, nr).usable == 0) continue;
          if (stamps != nullptr &&
              stamps[static_cast<std::size_t>(nc) * static_cast<std::size_t>(rows) +
                     static_cast<std::size_t>(nr)] != epoch)
            PrepareCellsAt(router, nc, nr);
          TTraceCell& x = layer.At(nc, nr);
          const bool dc = nc != f.column, dr = nr != f.row;
          if (dc != dr) {
            const std::int32_t w = from.wave + 2;
            if (x.blocked == 0 && w < x.wave) relax(from, f.layer, nc, nr, x, w);
            if (x.net == N && x.island != I && w <= best) take(f.layer, nc, nr, x, w);
          } else if (dc && dr && !o.rectang && layer.At(f.column, nr).blocked == 0 &&
                     layer.At(nc, f.row).blocked == 0) {
            const std::int32_t w = from.wave + 3;
            if (x.blocked == 0 && w < x.wave) relax(from, f.layer, nc, nr, x, w);
            if (x.net == N && x.island != I && w < best) take(f.layer, nc, nr, x, w);
          }
          if (collect) noteBlocker(x, f.layer, nc, nr);
        }
      if (o.blockvias) continue;
      // The via rules are asked only where a via could relax or reach a cell of another layer
      // (the rules of a position are dear to work out); a search that watches traces still
      // asks until it has met one, as what it meets depends on the answer.
      const std::int32_t viaWave = v + from.wave;
      bool viaMatters = watchTraces && !metTrace;
      for (const int l : {f.layer - 1, f.layer + 1}) {
        if (viaMatters || l < 0 || l >= layers) continue;
        const TTraceCell& x = fine.layers[static_cast<std::size_t>(l)].At(f.column, f.row);
        viaMatters = (x.blocked == 0 && (x.island == I || x.island < 0) && viaWave < x.wave) ||
                     (x.net == N && x.island != I && viaWave < best);
      }
      if (!viaMatters) continue;
      if (!ViaAllowedAt(router, f.column, f.row)) {
        // A via refused for the other nets' traces around it may be allowed once they go.
        if (watchTraces && !metTrace)
          for (const TTraceLayer& other : fine.layers)
            for (int nc = f.column - 1; nc <= f.column + 1; ++nc)
              for (int nr = f.row - 1; nr <= f.row + 1; ++nr)
                if (other.Contains(nc, nr) && movableTrace(other.At(nc, nr))) metTrace = true;
        continue;
      }
      for (const int l : {f.layer - 1, f.layer + 1}) {
        if (l < 0 || l >= layers) continue;
        TTraceCell& x = fine.layers[static_cast<std::size_t>(l)].At(f.column, f.row);
        if (!metTrace && movableTrace(x)) metTrace = true;
        if (x.viaAllowed == 0) continue;
        const std::int32_t w = v + from.wave;
        if (x.blocked == 0 && (x.island == I || x.island < 0) && w < x.wave)
          relax(from, l, f.column, f.row, x, w);
        if (x.net == N && x.island != I && w < best) take(l, f.column, f.row, x, w);
      }
    }
    front.clear();
    if (router.StopAtTrace && metTrace) {
      cut = true;
      break;
    }
  }
  router.Expanded += expanded;
  result.found = best < 1000000.0;
  result.sealed = !result.found && collect && !cut && !metTrace && Covers(W, cols, rows);
  result.exhausted = !result.found && (allMet || (!cut && !(router.StopAtTrace && metTrace)));

  if (result.found) result.startIsland = I;
  if (collect) {
    // Nets ripped up least often come first; equal counts keep the order they were met in.
    std::vector<std::size_t> order(router.BlockingNets.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto rips = [&](std::size_t k) {
      return board.BoardNets[static_cast<std::size_t>(router.BlockingNets[k])].ripUpCount;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rips(a) < rips(b); });
    auto reorder = [&](std::vector<std::int32_t>& list) {
      std::vector<std::int32_t> sorted;
      sorted.reserve(list.size());
      for (std::size_t k : order) sorted.push_back(list[k]);
      list.swap(sorted);
    };
    reorder(router.BlockingNets);
    reorder(router.BlockingLines);
    reorder(router.BlockingPoints);
    std::vector<TWaveCell> cells;
    cells.reserve(order.size());
    for (std::size_t k : order) cells.push_back(router.BlockingCells[k]);
    router.BlockingCells.swap(cells);
  }
}

// ---------------------------------------------------------------------------------------------
// Crossing search

namespace {

// The crossing search's queue of one-integer entries (a value in the upper half, an index in the
// lower), popped smallest first. While every entry pushed has a greater upper half than the last
// one popped, as when each move costs something, the entries wait in buckets by the highest bit
// in which their upper half differs from the last one popped: an entry moves down at most 32
// times in all, and the entries of one value are sorted once, when their turn comes. The pops
// are the heap's, which is kept for moves that may cost nothing or less.
class TCrossingQueue {
 public:
  explicit TCrossingQueue(bool rising) : rising_(rising) {}
  bool empty() const { return rising_ ? next_ == ready_.size() && waiting_ == 0 : heap_.empty(); }
  void push(std::uint64_t e) {
    if (!rising_) {
      heap_.push(e);
      return;
    }
    buckets_[Bucket(e)].push_back(e);
    ++waiting_;
  }
  std::uint64_t pop() {
    if (!rising_) {
      const std::uint64_t e = heap_.top();
      heap_.pop();
      return e;
    }
    if (next_ == ready_.size()) Refill();
    return ready_[next_++];
  }

 private:
  std::size_t Bucket(std::uint64_t e) const {
    return static_cast<std::size_t>(std::bit_width(static_cast<std::uint32_t>(e >> 32) ^ last_));
  }
  void Refill() {
    std::size_t b = 0;
    while (buckets_[b].empty()) ++b;
    if (b > 0) {
      std::uint32_t low = std::numeric_limits<std::uint32_t>::max();
      for (const std::uint64_t e : buckets_[b]) low = std::min(low, static_cast<std::uint32_t>(e >> 32));
      last_ = low;
      moving_.swap(buckets_[b]);
      for (const std::uint64_t e : moving_) buckets_[Bucket(e)].push_back(e);
      moving_.clear();
    }
    ready_.clear();
    ready_.swap(buckets_[0]);
    next_ = 0;
    waiting_ -= ready_.size();
    std::sort(ready_.begin(), ready_.end());
  }

  bool rising_;
  std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> heap_;
  std::array<std::vector<std::uint64_t>, 33> buckets_;
  std::vector<std::uint64_t> ready_, moving_;
  std::size_t next_ = 0, waiting_ = 0;
  std::uint32_t last_ = 0;
};

}  // namespace

std::vector<std::pair<std::int32_t, std::int32_t>> SegmentsOver(const TRouter& router,
                                                                std::int32_t net,
                                                                const TWaveCell& cell) {
  std::vector<std::pair<std::int32_t, std::int32_t>> over;
  const TTraceMatrix& fine = router.FineMatrix;
  if (net < 0 || static_cast<std::size_t>(net) >= router.board.BoardNets.size() ||
      fine.layers.empty())
    return over;
  const TNet& n = router.board.BoardNets[static_cast<std::size_t>(net)];
  const std::int32_t layer = BoardLayerOf(fine, cell.layer);
  const TDPoint centre{CellCentreX(fine.layers[0], cell.column), CellCentreY(fine.layers[0], cell.row)};
  for (std::size_t k = 0; k < n.chains.size(); ++k) {
    const TNLine& chain = n.chains[k];
    if (chain.kept) continue;
    for (std::size_t j = 1; j < chain.points.size(); ++j) {
      const TTracePoint& b = chain.points[j];
      if (b.layer != layer) continue;
      const TTracePoint& a = chain.points[j - 1];
      // The marking reaches the cells within half the width of the line, and the cells its
      // samples fall in.
      if (common::Gap(common::TSegment{common::PointOf(a), common::PointOf(b)}, centre) <=
          b.width / 2.0 + fine.step / 2.0)
        over.emplace_back(static_cast<std::int32_t>(k), static_cast<std::int32_t>(j));
    }
  }
  return over;
}

bool CrossingSearch(TRouter& router, int N, std::int32_t I, std::int32_t penalty,
                    std::int32_t margin, const std::vector<std::uint8_t>& barred,
                    std::vector<TCrossedSegment>& crossed) {
  crossed.clear();
  const TTraceMatrix& fine = router.FineMatrix;
  const TRouteOptions& o = router.options;
  const Board& board = router.board;
  if (fine.layers.empty() || N < 0 || static_cast<std::size_t>(N) >= board.BoardNets.size())
    return false;
  const TCellSpan span = NetSpan(fine, N);
  if (span.Empty()) return false;
  ++router.Searches;
  const int layers = static_cast<int>(fine.layers.size());
  const TCellSpan W = Grown(span, margin, fine.Columns(), fine.Rows());
  const int w = W.c1 - W.c0 + 1, h = W.r1 - W.r0 + 1;
  const auto at = [&](int l, int c, int r) {
    return (static_cast<std::size_t>(l) * static_cast<std::size_t>(w) +
            static_cast<std::size_t>(c - W.c0)) * static_cast<std::size_t>(h) +
           static_cast<std::size_t>(r - W.r0);
  };
  const auto cell = [&](int l, int c, int r) -> const TTraceCell& {
    return fine.layers[static_cast<std::size_t>(l)].At(c, r);
  };
  const auto movable = [&](const TTraceCell& x) {
    if (x.blocked == 0 || x.trace == 0 || x.net < 0 || x.net == N ||
        static_cast<std::size_t>(x.net) >= board.BoardNets.size())
      return false;
    if (static_cast<std::size_t>(x.net) < barred.size() && barred[static_cast<std::size_t>(x.net)] != 0)
      return false;
    const TNet& other = board.BoardNets[static_cast<std::size_t>(x.net)];
    return x.line >= 0 && static_cast<std::size_t>(x.line) < other.chains.size() &&
           !other.chains[static_cast<std::size_t>(x.line)].kept;
  };
  const auto start = [&](const TTraceCell& x) {
    return x.usable != 0 && x.blocked != 0 && x.net == N && x.island == I;
  };
  const auto target = [&](const TTraceCell& x) {
    return x.usable != 0 && x.blocked != 0 && x.net == N && x.island >= 0 && x.island != I;
  };
  // What a cell costs to enter beyond its step; -1 where it cannot be entered.
  const auto entry = [&](const TTraceCell& x) -> std::int32_t {
    if (x.usable == 0) return -1;
    if (x.blocked == 0) return 0;
    return movable(x) ? penalty : -1;
  };

  // The via rules of the wave search, with the movable traces that refuse a via gone: a via's
  // position holds no obstacle and no other net's copper, none lies within its reach, and its
  // neighbourhood is not crowded (pads and obstacles 7 a cell, traces left 1; more than 3 a
  // layer). Calls `f` with every movable cell that would have to go.
  const std::vector<std::pair<int, int>> reach = ViaReach(fine, o);
  const auto viaCells = [&](int c, int r, const auto& f) {
    const int cols = fine.Columns(), rows = fine.Rows();
    const bool scored = c >= 1 && c <= cols - 2 && r >= 1 && r <= rows - 2;
    int score = 0;
    for (int l = 0; l < layers; ++l) {
      const TTraceLayer& layer = fine.layers[static_cast<std::size_t>(l)];
      const TTraceCell& x = layer.At(c, r);
      if (x.usable != 0 && x.blocked != 0 && x.trace == 0 && !o.dusel) return false;
      if (x.blocked != 0 && x.trace != 0 && x.net != N) {
        if (!movable(x)) return false;
        f(x, l, c, r);
      }
      for (const auto& [dc, dr] : reach)
        for (const int sc : {-1, 1})
          for (const int sr : {-1, 1}) {
            if ((dc == 0 && sc < 0) || (dr == 0 && sr < 0)) continue;
            const int nc = c + sc * dc, nr = r + sr * dr;
            if (!layer.Contains(nc, nr)) continue;
            const TTraceCell& y = layer.At(nc, nr);
            if (y.blocked == 0 || y.trace == 0 || y.net == N) continue;
            if (!movable(y)) return false;
            f(y, l, nc, nr);
          }
      if (scored)
        for (int dc = -1; dc <= 1; ++dc)
          for (int dr = -1; dr <= 1; ++dr) {
            const TTraceCell& y = layer.At(c + dc, r + dr);
            if (y.blocked != 0 && !movable(y)) score += y.trace == 0 ? 7 : 1;
          }
    }
    return !scored || score <= 3 * static_cast<int>(fine.layers.size());
  };
  // Worked out once a position: the search leaves it from every layer it reaches there.
  constexpr std::int32_t kUnworked = std::numeric_limits<std::int32_t>::min();
  std::vector<std::int32_t> viaCosts(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                     kUnworked);
  // What a via at the position costs beyond its layer change; -1 where none may stand.
  const auto viaCost = [&](int c, int r) -> std::int32_t {
    std::int32_t& known =
        viaCosts[static_cast<std::size_t>(c - W.c0) * static_cast<std::size_t>(h) +
                 static_cast<std::size_t>(r - W.r0)];
    if (known != kUnworked) return known;
    std::int32_t cells = 0;
    known = viaCells(c, r, [&](const TTraceCell&, int, int, int) { ++cells; }) ? cells * penalty
                                                                               : -1;
    return known;
  };

  constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
  const std::size_t size = static_cast<std::size_t>(layers) * static_cast<std::size_t>(w) *
                           static_cast<std::size_t>(h);
  std::vector<std::int32_t> dist(size, kFar);
  std::vector<std::int64_t> from(size, -1);
  // The cells are taken in the order of the way walked plus the estimate of what is left (A*),
  // three quarters of the wave's: the estimate then never falls by more than a step costs, so
  // that no push is taken before the cell it is pushed from. Crossings only add to a way, so
  // the estimate of the way without them never overstates it. The order a cell was last
  // queued with tells whether an entry taken is its latest.
  const bool guided = penalty >= 0 && !router.CoarseMatrix.layers.empty();
  if (guided) BuildCostToGoIn(router, N, I, CoarseCover(router, W));
  const TEstimate estimate(router);
  const auto ahead = [&](int l, int c, int r) {
    return guided ? estimate.Ahead(l, c, r) * 3 / 4 : 0;
  };
  std::vector<std::int32_t> queuedAt(size, kFar);
  std::int32_t taken = std::numeric_limits<std::int32_t>::min();  // the order taken last
  // Cells by value, then by index, each as one integer: the value with its sign bit flipped (so
  // that the integers keep the values' order) above the index (a window holds fewer than 2^32
  // cells: the grid's budget is far below that).
  // Every move costs at least its step, its corners and the cells it enters nothing below 0, and
  // a via its layer change: with a layer change of at least one half step, each push is dearer
  // than the cell it is pushed from.
  TCrossingQueue queue(penalty >= 0 && (o.blockvias || ViaHalfSteps(o, fine.step) >= 1));
  constexpr std::uint32_t kSign = 0x80000000u;
  const auto entry64 = [](std::int32_t value, std::size_t index) {
    return (std::uint64_t{static_cast<std::uint32_t>(value) ^ kSign} << 32) | index;
  };
  // The start cells are the net's own, all within its span.
  for (int l = 0; l < layers; ++l)
    for (int c = span.c0; c <= span.c1; ++c)
      for (int r = span.r0; r <= span.r1; ++r)
        if (start(cell(l, c, r))) {
          const std::size_t j = at(l, c, r);
          dist[j] = 0;
          queuedAt[j] = ahead(l, c, r);
          queue.push(entry64(queuedAt[j], j));
        }
  const std::int32_t v = ViaHalfSteps(o, fine.step);
  std::int32_t best = kFar;
  std::int64_t before = -1;  // the cell the target was reached from
  int targetLayer = 0, targetColumn = 0, targetRow = 0;
  const auto relax = [&](std::size_t i, int l, int c, int r, std::int32_t value) {
    const TTraceCell& x = cell(l, c, r);
    if (target(x)) {
      if (value < best) {
        best = value;
        before = static_cast<std::int64_t>(i);
        targetLayer = l;
        targetColumn = c;
        targetRow = r;
      }
      return;
    }
    const std::int32_t extra = entry(x);
    if (extra < 0 || start(x)) return;
    const std::size_t j = at(l, c, r);
    if (value + extra < dist[j]) {
      dist[j] = value + extra;
      from[j] = static_cast<std::int64_t>(i);
      // A push below the order taken last (a via's estimate may change by a little more than
      // the via costs) is taken next.
      queuedAt[j] = std::max(dist[j] + ahead(l, c, r), taken);
      queue.push(entry64(queuedAt[j], j));
    }
  };
  while (!queue.empty()) {
    const std::uint64_t top = queue.pop();
    const auto order = static_cast<std::int32_t>(static_cast<std::uint32_t>(top >> 32) ^ kSign);
    const auto i = static_cast<std::size_t>(top & 0xffffffffu);
    // Every way still queued costs its order or more: no cheaper target can follow.
    if (order >= best) break;
    if (order != queuedAt[i]) continue;
    taken = order;
    const std::int32_t d = dist[i];
    const int l = static_cast<int>(i / (static_cast<std::size_t>(w) * h));
    const int c = W.c0 + static_cast<int>((i / static_cast<std::size_t>(h)) % static_cast<std::size_t>(w));
    const int r = W.r0 + static_cast<int>(i % static_cast<std::size_t>(h));
    for (int nc = c - 1; nc <= c + 1; ++nc)
      for (int nr = r - 1; nr <= r + 1; ++nr) {
        if (nc < W.c0 || nc > W.c1 || nr < W.r0 || nr > W.r1 || (nc == c && nr == r)) continue;
        const bool diagonal = nc != c && nr != r;
        std::int32_t corners = 0;
        if (diagonal) {
          // A diagonal step passes between its two orthogonal neighbours, as the wave's does
          // only when both are free: between two cells of a 45-degree trace it crosses it.
          const std::int32_t a = entry(cell(l, nc, r)), b = entry(cell(l, c, nr));
          if (o.rectang || a < 0 || b < 0) continue;
          corners = a + b;
        }
        relax(i, l, nc, nr, d + corners + (diagonal ? 3 : 2));
      }
    if (o.blockvias) continue;
    const std::int32_t cost = viaCost(c, r);
    if (cost < 0) continue;
    for (const int k : {l - 1, l + 1})
      if (k >= 0 && k < layers) relax(i, k, c, r, d + v + cost);
  }
  if (best == kFar) return false;
  std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> seen;
  const auto crossSegment = [&](std::int32_t net, std::int32_t line, std::int32_t point) {
    if (!seen.insert({net, line, point}).second) return;
    const TNet& other = board.BoardNets[static_cast<std::size_t>(net)];
    const TTracePoint* p = ChainPoint(other, line, point);
    const TTracePoint* q = ChainPoint(other, line, point - 1);
    if (p == nullptr || q == nullptr || point < 1) return;
    crossed.push_back({net, *q, *p});
  };
  // Every segment of the net over the cell has to go, or the way stays shut.
  const auto cross = [&](const TTraceCell& x, int l, int c, int r) {
    if (!movable(x)) return;
    crossSegment(x.net, x.line, x.point);
    for (const auto& [line, point] : SegmentsOver(router, x.net, {c, r, l}))
      crossSegment(x.net, line, point);
  };
  int lastLayer = -1, lastColumn = targetColumn, lastRow = targetRow;
  for (std::int64_t i = before; i >= 0; i = from[static_cast<std::size_t>(i)]) {
    const auto u = static_cast<std::size_t>(i);
    const int l = static_cast<int>(u / (static_cast<std::size_t>(w) * h));
    const int c = W.c0 + static_cast<int>((u / static_cast<std::size_t>(h)) % static_cast<std::size_t>(w));
    const int r = W.r0 + static_cast<int>(u % static_cast<std::size_t>(h));
    cross(cell(l, c, r), l, c, r);
    if (c != lastColumn && r != lastRow) {
      cross(cell(l, lastColumn, r), l, lastColumn, r);
      cross(cell(l, c, lastRow), l, c, lastRow);
    }
    lastColumn = c;
    lastRow = r;
    if (lastLayer >= 0 && lastLayer != l) viaCells(c, r, cross);
    lastLayer = l;
  }
  // The cell the target was reached from may be a via's, under the target on another layer.
  if (before >= 0) {
    const auto u = static_cast<std::size_t>(before);
    const int l = static_cast<int>(u / (static_cast<std::size_t>(w) * h));
    const int c = W.c0 + static_cast<int>((u / static_cast<std::size_t>(h)) % static_cast<std::size_t>(w));
    const int r = W.r0 + static_cast<int>(u % static_cast<std::size_t>(h));
    if (cell(targetLayer, c, r).net == N && targetLayer != l && targetColumn == c && targetRow == r)
      viaCells(c, r, cross);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Trace-back

namespace {

// In 90-degree routing a chain's end leg runs from a cell centre to a pad's centre or to a
// point of a trace drawn before, which need not lie on the cell's row or column: the leg is
// then turned into two, the first continuing the run it ends, so that no slanted piece is laid.
// The corner lies between the cell centre and the end, within what the end's own copper spans.
void SquareEndLegs(std::vector<TTracePoint>& points) {
  const auto slanted = [](const TTracePoint& a, const TTracePoint& b) {
    return std::abs(a.x - b.x) > 1e-9 && std::abs(a.y - b.y) > 1e-9;
  };
  const auto horizontal = [](const TTracePoint& a, const TTracePoint& b) {
    return std::abs(a.y - b.y) <= 1e-9 && std::abs(a.x - b.x) > 1e-9;
  };
  std::size_t n = points.size();
  if (n >= 2 && slanted(points[n - 2], points[n - 1])) {
    const TTracePoint& from = points[n - 2];
    TTracePoint corner = points[n - 1];
    const bool alongX = n >= 3 && horizontal(points[n - 3], from);
    corner.x = alongX ? points[n - 1].x : from.x;
    corner.y = alongX ? from.y : points[n - 1].y;
    points.insert(points.end() - 1, corner);
    n = points.size();
  }
  if (n >= 2 && slanted(points[0], points[1])) {
    const TTracePoint& to = points[1];
    TTracePoint corner = to;
    const bool alongX = n >= 3 && horizontal(to, points[2]);
    corner.x = alongX ? points[0].x : to.x;
    corner.y = alongX ? to.y : points[0].y;
    points.insert(points.begin() + 1, corner);
  }
}

}  // namespace

double PathToTrace(TRouter& router, const TWaveResult& result, int N, TNLine& chain) {
  TTraceMatrix& fine = router.FineMatrix;
  const TRouteOptions& o = router.options;
  const Board& board = router.board;
  InitTraceChain(chain);
  if (N < 0 || static_cast<std::size_t>(N) >= board.BoardNets.size() ||
      result.layer < 0 || static_cast<std::size_t>(result.layer) >= fine.layers.size() ||
      !fine.layers[static_cast<std::size_t>(result.layer)].Contains(result.column, result.row))
    return kTraceBackFailed;
  const TNet& net = board.BoardNets[static_cast<std::size_t>(N)];
  const double w = net.width < 0.0 ? o.tracesize : net.width;
  const std::int32_t I = result.startIsland;

  int c = result.column, r = result.row, L = result.layer;
  const TTraceCell& target = fine.layers[static_cast<std::size_t>(L)].At(c, r);
  // Point 0 on what the target cell belongs to, point 1 at the target cell.
  TTracePoint p1;
  p1.x = CellCentreX(fine.layers[static_cast<std::size_t>(L)], c);
  p1.y = CellCentreY(fine.layers[static_cast<std::size_t>(L)], r);
  p1.width = w;
  p1.layer = L;
  p1.viaDiameter = o.portsize;
  p1.viaRing = o.portwidth;
  p1.through = o.porttype;
  const TTracePoint* startJoin = nullptr;
  bool startOnVia = false, endOnVia = false;
  if (target.trace == 0) {
    const TComponent* comp = LiveComponentAt(board, target.owner);
    if (comp == nullptr) return kTraceBackFailed;
    AddTracePoint(chain, PadX(*comp, target.line), PadY(*comp, target.line), w, L);
  } else {
    startJoin = ChainPoint(net, target.line, target.point);
    if (startJoin == nullptr) return kTraceBackFailed;
    chain.startJoined = true;
    AddTracePoint(chain, startJoin->x, startJoin->y, startJoin->width, L);
    startOnVia = ViaAtPoint(net, target.line, target.point);
    // The trace-back's layers are the matrix's until the chain is made.
    const int joined = MatrixLayerOf(fine, startJoin->layer);
    p1.layer = startOnVia || joined < 0 ? L : joined;
  }
  chain.points.push_back(p1);
  chain.startOwner = target.owner;
  chain.startPad = target.line;
  chain.startPoint = target.point;

  const std::int32_t v = ViaHalfSteps(o, fine.step);
  const int limit = 5 * (fine.Columns() + fine.Rows());
  // Cells outside the search's window hold what earlier searches left there.
  const TCellSpan& W = router.WaveWindow;
  auto inWindow = [&](int nc, int nr) {
    return W.Empty() || (nc >= W.c0 && nc <= W.c1 && nr >= W.r0 && nr <= W.r1);
  };
  const int layers = static_cast<int>(fine.layers.size());
  auto qualifies = [&](const TTraceCell& x) {
    return (x.blocked == 0 || x.net == N) && x.island == I;
  };
  const TTracePoint* endJoin = nullptr;
  int d0 = -2;
  for (int counter = 1;; ++counter) {
    if (counter > limit) {
      chain.points.clear();
      return kTraceBackFailed;
    }
    const TTraceLayer& layer = fine.layers[static_cast<std::size_t>(L)];
    const TTraceCell& here = layer.At(c, r);
    double best = 100000.0;
    int nc0 = c, nr0 = r, nl0 = L, dir = 2;
    auto consider = [&](int nc, int nr, int d) {
      PrepareCellsAt(router, nc, nr);
      const TTraceCell& x = layer.At(nc, nr);
      if (!qualifies(x)) return;
      if (x.wave < best || (x.wave == best && d == d0)) {
        best = x.wave;
        nc0 = nc;
        nr0 = nr;
        nl0 = L;
        dir = d;
      }
    };
    for (int nc = c - 1; nc <= c + 1; ++nc)
      for (int nr = r - 1; nr <= r + 1; ++nr)
        if (layer.Contains(nc, nr) && inWindow(nc, nr) && ((nc == c) != (nr == r)))
          consider(nc, nr, nr == r ? 1 : 2);
    best -= 1.0;
    if (!o.rectang)
      for (int nc = c - 1; nc <= c + 1; ++nc)
        for (int nr = r - 1; nr <= r + 1; ++nr) {
          if (!layer.Contains(nc, nr) || !inWindow(nc, nr) || nc == c || nr == r) continue;
          // The wave steps diagonally only between two free cells; a trace-back that cut
          // past a taken one would pass its copper closer than the grid keeps anything.
          const TTraceCell& a = layer.At(nc, r);
          const TTraceCell& b = layer.At(c, nr);
          if (a.blocked != 0 || b.blocked != 0) continue;
          consider(nc, nr, (nc - c) * (nr - r) > 0 ? 3 : 4);
        }
    if (!o.blockvias && ViaAllowedAt(router, c, r))
      for (const int l : {L - 1, L + 1}) {
        if (l < 0 || l >= layers) continue;
        const TTraceCell& x = fine.layers[static_cast<std::size_t>(l)].At(c, r);
        if (qualifies(x) && x.wave < best && v + x.wave <= here.wave) {
          best = here.wave;
          nc0 = c;
          nr0 = r;
          nl0 = l;
          dir = -1;
        }
      }
    if (dir == -1 || nc0 != c || nr0 != r) {
      c = nc0;
      r = nr0;
      L = nl0;
    } else {
      dir = 2;  // nowhere to go: the walk stays and the step limit ends it
    }
    const TTraceLayer& now = fine.layers[static_cast<std::size_t>(L)];
    if (dir == d0) {
      chain.points.back().x = CellCentreX(now, c);
      chain.points.back().y = CellCentreY(now, r);
    } else {
      AddTracePoint(chain, CellCentreX(now, c), CellCentreY(now, r), w, L);
    }
    d0 = dir;
    const TTraceCell& cell = now.At(c, r);
    if (cell.net == N && cell.island == I) {
      if (cell.trace == 0) {
        const TComponent* comp = LiveComponentAt(board, cell.owner);
        if (comp == nullptr) {
          chain.points.clear();
          return kTraceBackFailed;
        }
        AddTracePoint(chain, PadX(*comp, cell.line), PadY(*comp, cell.line), w, L);
      } else {
        endJoin = ChainPoint(net, cell.line, cell.point);
        if (endJoin == nullptr) {
          chain.points.clear();
          return kTraceBackFailed;
        }
        chain.endJoined = true;
        endOnVia = ViaAtPoint(net, cell.line, cell.point);
        const int joined = MatrixLayerOf(fine, endJoin->layer);
        AddTracePoint(chain, endJoin->x, endJoin->y, endJoin->width,
                      endOnVia || joined < 0 ? L : joined);
        chain.points.back().mode = endJoin->mode;
      }
      chain.endOwner = cell.owner;
      chain.endPad = cell.line;
      chain.endPoint = cell.point;
      break;
    }
  }

  // Each point on the board layer its matrix layer routes: the driver gives the board a layer for
  // every layer of the matrix (folding one onto another would lay two nets' copper together).
  for (TTracePoint& p : chain.points) p.layer = BoardLayerOf(fine, p.layer);
  if (o.rectang) SquareEndLegs(chain.points);
  AssignSegmentDirections(chain);
  PropagateSegmentDirections(chain, 0);
  PropagateSegmentDirections(chain, static_cast<int>(chain.points.size()) - 1);

  const auto& pts = chain.points;
  double length = 0.0;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    length += common::Distance(common::PointOf(pts[i]), common::PointOf(pts[i - 1]));
    if (i >= 2 && pts[i].layer != pts[i - 1].layer) length += o.dviak;
  }
  // A join on an existing via drills nothing, but it is still scored as a layer change: scored
  // free, the dense generated boards were left with more connections open.
  if (startJoin != nullptr && startJoin->layer != pts[1].layer) length += o.dviak;
  if (endJoin != nullptr && pts.back().layer != endJoin->layer) length += o.dviak;
  return length /
         common::DistanceNonZero({pts.front().x, pts.front().y}, {pts.back().x, pts.back().y});
}

}  // namespace layout
