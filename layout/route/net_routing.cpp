#include "layout/route/net_routing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <limits>
#include <set>

#include "layout/board/islands.h"
#include "layout/board/nets.h"
#include "layout/route/marking.h"

namespace layout {

namespace {

// Rip-up searches one try makes at most.
constexpr int kRipUpsPerTry = 8;

// Searches the last pass spends on one open net before it starts no further move: the moves
// that close a connection mostly cost fewer, the ones that close nothing ran to several
// hundred. Since a search that finds its way stops after few cells off it, a bound of 300
// (60 before) closes about a third more of what the passes before leave, in about the time
// those passes take.
constexpr std::int64_t kSearchesPerOpenNet = 300;

bool ValidNet(const Board& board, int net) {
  return net >= 0 && static_cast<std::size_t>(net) < board.BoardNets.size();
}

// Every live pad of an alive component on the net: pads 1 .. last - 1 whose number is their slot,
// in board order, from the grid's index of every net's pads (a walk over every pad of the board
// for each search cost more than the search on a large board).
template <typename F>
void ForEachLivePad(TRouter& router, int net, F f) {
  const Board& board = router.board;
  for (const auto& [c, p] : NetPads(router.FineMatrix, board, net)) {
    const TComponent& comp = board.BoardComponents[static_cast<std::size_t>(c)];
    const TContact& pad = comp.pads[static_cast<std::size_t>(p)];
    if (comp.alive && common::IsLivePad(comp.pads, static_cast<std::size_t>(p)) && pad.net == net)
      f(c, p, pad);
  }
}

void Renumber(TRouter& router, TNetRouteState& state, int net) {
  state.NetIslands = NetIslands(router.FineMatrix, router.board, net, state.ReverseIslandOrder);
}

void Pump(TNetRouteState& state) {
  if (state.hooks.ProcessMessages) state.hooks.ProcessMessages();
}

// Where the segment still stands in its net: the chain, and the point that ends it.
bool FindSegment(const TNet& net, const TCrossedSegment& s, int& chain, int& point) {
  const auto same = [](const TTracePoint& p, const TTracePoint& q) {
    return p.x == q.x && p.y == q.y && p.layer == q.layer;
  };
  for (std::size_t c = 0; c < net.chains.size(); ++c) {
    const std::vector<TTracePoint>& pts = net.chains[c].points;
    for (std::size_t k = 1; k < pts.size(); ++k)
      if (same(pts[k - 1], s.a) && same(pts[k], s.b)) {
        chain = static_cast<int>(c);
        point = static_cast<int>(k);
        return true;
      }
  }
  return false;
}

// Cuts the segments of net b among them out of it and marks what is left of it.
void CutSegments(TRouter& router, TNetRouteState& state, int b,
                 const std::vector<TCrossedSegment>& segments) {
  Board& board = router.board;
  TNet& n = board.BoardNets[static_cast<std::size_t>(b)];
  UnmarkNet(router.FineMatrix, b);
  for (const TCrossedSegment& s : segments) {
    int chain = -1, point = -1;
    // A cut before may have taken this segment with it.
    if (s.net != b || !FindSegment(n, s, chain, point)) continue;
    n.selectedChain = chain;
    n.selectedPoint = point;
    DeleteTraceSegment(n, false, s.b.x, s.b.y, static_cast<int>(board.BoardLayers.size()) - 1,
                       state.edit);
  }
  NetIslands(router.FineMatrix, board, b);
  MarkNet(router.FineMatrix, router.options, board, b);
}

// Rips up net b where the search met it, the recorded segment and every other of b's segments
// over the cell it was met in, and searches again without collecting. True when the search
// found its target; the caller puts b back otherwise.
bool SearchWithoutSegment(TRouter& router, TNetRouteState& state, int net, std::int32_t island,
                          double limit, int b, std::int32_t line, std::int32_t point,
                          const TWaveCell& cell, TWaveResult& result) {
  const TNet& blocker = router.board.BoardNets[static_cast<std::size_t>(b)];
  // The lists come from cells marked before earlier rip-ups may have shortened the chain.
  if (line < 0 || static_cast<std::size_t>(line) >= blocker.chains.size()) return false;
  const TNLine& chain = blocker.chains[static_cast<std::size_t>(line)];
  if (point < 1 || static_cast<std::size_t>(point) >= chain.points.size()) return false;
  std::vector<TCrossedSegment> segments{{b, chain.points[static_cast<std::size_t>(point) - 1],
                                         chain.points[static_cast<std::size_t>(point)]}};
  for (const auto& [l, p] : SegmentsOver(router, b, cell)) {
    const std::vector<TTracePoint>& pts = blocker.chains[static_cast<std::size_t>(l)].points;
    if (l != line || p != point)
      segments.push_back({b, pts[static_cast<std::size_t>(p) - 1], pts[static_cast<std::size_t>(p)]});
  }
  CutSegments(router, state, b, segments);
  WaveSearch(router, net, island, false, limit, result);
  return result.found;
}

// The pads of an island of the net.
std::vector<std::pair<std::int32_t, std::int32_t>> IslandPads(TRouter& router, int net,
                                                              std::int32_t island) {
  std::vector<std::pair<std::int32_t, std::int32_t>> pads;
  ForEachLivePad(router, net, [&](int c, int p, const TContact& pad) {
    if (pad.island == island) pads.emplace_back(c, p);
  });
  return pads;
}

bool AnyIn(const std::set<std::pair<std::int32_t, std::int32_t>>& set,
           const std::vector<std::pair<std::int32_t, std::int32_t>>& pads) {
  return std::any_of(pads.begin(), pads.end(), [&](const auto& p) { return set.count(p) != 0; });
}

void Note(std::set<std::pair<std::int32_t, std::int32_t>>& set,
          const std::vector<std::pair<std::int32_t, std::int32_t>>& pads) {
  set.insert(pads.begin(), pads.end());
}

// An island is walled in when a search from it reached all it could without meeting another
// net's trace. Learnt once per grid: walled in by pads, barriers and the outline, it stays so.
// Without `probe` only what is known already counts.
bool IslandSealed(TRouter& router, int net, std::int32_t island, bool probe) {
  // Asked before every search: while no island is known walled in, the pads need no walk.
  if (!probe && router.SealedPads.empty()) return false;
  const auto pads = IslandPads(router, net, island);
  if (pads.empty()) return false;
  if (AnyIn(router.SealedPads, pads)) return true;
  if (!probe || AnyIn(router.OpenPads, pads)) return false;
  TWaveResult search;
  router.StopAtTrace = true;
  try {
    WaveSearch(router, net, island, true, 10000.0, search);
  } catch (...) {
    router.StopAtTrace = false;
    throw;
  }
  router.StopAtTrace = false;
  Note(search.sealed ? router.SealedPads : router.OpenPads, pads);
  return search.sealed;
}

// No other island of the net can be reached from anywhere: each is walled in.
bool OthersSealed(TRouter& router, const TNetRouteState& state, int net, std::int32_t island,
                  bool probe) {
  for (const std::int32_t other : state.NetIslands)
    if (other != island && !IslandSealed(router, net, other, probe)) return false;
  return true;
}

// For a search from `island` that reached all it could without finding another island: the
// nets (flags by net index) that searches from each other island meet, when those reach all
// they can as well. Empty when any of them finds a way or is cut short: then no net can be
// ruled out.
std::vector<std::uint8_t> NetsMetFromOthers(TRouter& router, const TNetRouteState& state,
                                            int net, std::int32_t island, double limit) {
  std::vector<std::uint8_t> met(router.board.BoardNets.size(), 0);
  TWaveResult other;
  for (const std::int32_t j : state.NetIslands) {
    if (j == island) continue;
    WaveSearch(router, net, j, true, limit, other);
    if (other.found || !other.exhausted) return {};
    for (const std::int32_t b : router.BlockingNets)
      if (b >= 0 && static_cast<std::size_t>(b) < met.size()) met[static_cast<std::size_t>(b)] = 1;
  }
  return met;
}

// A net of two islands searched with a loose limit, one of them in a pocket that other nets'
// traces wall in: the search from the other island walks the whole board to find nothing, and
// so does every rip-up search after it. The other island is searched from first, within a
// budget of cells. When that search reaches all it can within the budget (a pocket), it is
// returned: the search from `island` then has only to meet the nets met from the pocket (the
// only ones a rip-up could open the pocket through) to know the order it would try them in,
// and the rip-up searches are made from the pocket, which find a way exactly when the ones
// from `island` would.
bool PocketSearch(TRouter& router, const TNetRouteState& state, int net, std::size_t index,
                  double limit, TWaveResult& pocket) {
  // Without rip-ups (the last pass) nothing more is searched from either side.
  if (!state.RipUps || state.NetIslands.size() != 2 || limit <= state.ptrace2) return false;
  const std::int32_t other = state.NetIslands[1 - index];
  if (IslandSealed(router, net, other, false)) return false;
  const TTraceMatrix& fine = router.FineMatrix;
  router.ExpansionBudget = std::max<std::int64_t>(
      4096, static_cast<std::int64_t>(fine.layers.size()) * fine.Columns() * fine.Rows() / 32);
  try {
    WaveSearch(router, net, other, true, limit, pocket);
  } catch (...) {
    router.ExpansionBudget = 0;
    throw;
  }
  router.ExpansionBudget = 0;
  return !pocket.found && pocket.exhausted;
}

}  // namespace

void MarkNetTargets(TRouter& router, int net) {
  if (!ValidNet(router.board, net)) return;
  MarkNet(router.FineMatrix, router.options, router.board, net);
  ForEachLivePad(router, net, [&](int c, int p, const TContact& pad) {
    MarkPad(router.FineMatrix, router.options, router.board, c, p, false, pad.island);
    MarkPadExits(router.FineMatrix, router.options, router.board, c, p, pad.island);
  });
}

void MergeMatrixIslands(TTraceMatrix& matrix, std::int32_t a, std::int32_t b, int net) {
  const std::int32_t lo = std::min(a, b);
  const std::int32_t hi = std::max(a, b);
  for (TTraceLayer& layer : matrix.layers) {
    // Only the net's own cells keep island ids from one search to the next, and they lie in
    // its span; the ids elsewhere are the last search's and the next one writes them afresh.
    if (net >= 0 && static_cast<std::size_t>(net) < layer.netSpans.size()) {
      const TCellSpan& s = layer.netSpans[static_cast<std::size_t>(net)];
      for (int c = s.c0; c <= s.c1; ++c)
        for (int r = s.r0; r <= s.r1; ++r) {
          TTraceCell& cell = layer.At(c, r);
          if (cell.island == hi) cell.island = lo;
        }
      continue;
    }
    for (TTraceCell& cell : layer.cells)
      if (cell.island == hi) cell.island = lo;
  }
}

namespace {

bool SameCopper(const std::vector<TNLine>& a, const std::vector<TNLine>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].points != b[i].points) return false;
  return true;
}

}  // namespace

bool RouteNet(TRouter& router, TNetRouteState& state, int net) {
  Board& board = router.board;
  if (!ValidNet(board, net)) return true;
  Renumber(router, state, net);
  MarkNetTargets(router, net);
  if (state.NetIslands.empty()) return true;

  std::size_t index = 0;
  std::size_t lastCount = state.NetIslands.size();
  TWaveResult result;
  for (;;) {
    double limit = state.ptrace1;
    // Rip-ups (net, chain, point) whose search reached all it could from this island and found
    // nothing: a looser limit would search the same cells again for nothing.
    std::set<std::array<std::int32_t, 3>> futile;
    std::size_t futileFor = index;
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (futileFor != index) {
        futile.clear();
        futileFor = index;
      }
      const std::int32_t island = state.NetIslands[index];
      bool added = false;
      bool hopeless = false;
      // Nothing is searched for that is known to be out of reach: not from an island walled
      // in (the next one is, when there is one), not from one whose partners all are.
      if (OthersSealed(router, state, net, island, false)) break;
      if (IslandSealed(router, net, island, false)) {
        if (index + 1 >= state.NetIslands.size()) break;
        ++index;
        attempt = -1;
        limit = state.ptrace1;
        continue;
      }
      TWaveResult pocket;
      const bool fromPocket = PocketSearch(router, state, net, index, limit, pocket);
      // The nets a rip-up could open the pocket through, flagged by net index.
      std::vector<std::uint8_t> pocketMet;
      if (fromPocket && pocket.sealed) {
        // Walled in by what never moves: as the search that asks whether it is would find.
        Note(router.SealedPads, IslandPads(router, net, state.NetIslands[1 - index]));
        break;
      }
      if (fromPocket) {
        pocketMet.assign(board.BoardNets.size(), 0);
        for (const std::int32_t b : router.BlockingNets)
          if (b >= 0 && static_cast<std::size_t>(b) < pocketMet.size())
            pocketMet[static_cast<std::size_t>(b)] = 1;
        router.StopWhenMet = pocketMet;
      }
      try {
        WaveSearch(router, net, island, true, limit, result);
      } catch (...) {
        router.StopWhenMet.clear();
        throw;
      }
      router.StopWhenMet.clear();
      if (!result.found && result.sealed) {
        Note(router.SealedPads, IslandPads(router, net, island));
        attempt = -1;  // counted again for the next island, if any
        if (index + 1 >= state.NetIslands.size()) break;
        ++index;
        limit = state.ptrace1;
        continue;
      }
      TNLine chain;
      double score = 0.0;
      if (result.found) score = PathToTrace(router, result, net, chain);
      if (result.found && score <= limit) {
        // A trace-back that failed leaves no chain and ends the tries as well.
        if (chain.points.size() > 1) AddTraceChain(board.BoardNets[static_cast<std::size_t>(net)], chain);
        added = true;
      } else {
        // Nothing found although nothing was cut off: only a rip-up can help now.
        hopeless = !result.found && result.exhausted;
        // The lists are the router's and a search below refills nothing, but copy them anyway:
        // a blocker put back must not disturb the order the others are tried in.
        const std::vector<std::int32_t> nets =
            state.RipUps ? router.BlockingNets : std::vector<std::int32_t>{};
        const std::vector<std::int32_t> lines = router.BlockingLines;
        const std::vector<std::int32_t> points = router.BlockingPoints;
        const std::vector<TWaveCell> cells = router.BlockingCells;
        // Ripping up cannot help when every other island is walled in. Learning that costs a
        // search from each of them once per grid, one that ends at the first trace it meets.
        if (!nets.empty() && OthersSealed(router, state, net, island, true)) break;
        // Apart from every other island, a rip-up opens a way only through a net whose copper
        // borders both sides; the searches from the other islands tell which nets do.
        // The pocket's search is the search from the other island.
        const std::vector<std::uint8_t> bordering =
            !hopeless || nets.size() <= 1 ? std::vector<std::uint8_t>{}
            : fromPocket                  ? pocketMet
                                          : NetsMetFromOthers(router, state, net, island, limit);
        // A rip-up that opens the pocket lets the search from either side through.
        const std::int32_t ripFrom = fromPocket ? state.NetIslands[1 - index] : island;
        int tried = 0;
        for (std::size_t k = 0; k < nets.size() && !added; ++k) {
          const int b = nets[k];
          if (b == net || !ValidNet(board, b)) continue;
          const std::array<std::int32_t, 3> rip{b, lines[k], points[k]};
          if (futile.count(rip) != 0) continue;
          if (!bordering.empty() && bordering[static_cast<std::size_t>(b)] == 0) continue;
          // A bound on what one try costs: the blockers met first (and ripped up least often)
          // are the likeliest to open a way; the ones left over get their turn, if not found
          // futile, in the next try.
          if (tried++ >= kRipUpsPerTry) {
            hopeless = false;
            break;
          }
          Pump(state);
          if (state.RouteStopRequested) return false;
          const TNet saved = board.BoardNets[static_cast<std::size_t>(b)];
          bool found = false;
          try {
            found = SearchWithoutSegment(router, state, net, ripFrom, limit, b, lines[k],
                                         points[k], cells[k], result);
          } catch (const std::exception&) {
            found = false;
            result.exhausted = false;  // not known to be
          }
          TNLine ripChain;
          if (found) score = PathToTrace(router, result, net, ripChain);
          if (found && score <= limit && ripChain.points.size() > 1) {
            AddTraceChain(board.BoardNets[static_cast<std::size_t>(net)], ripChain);
            TNet& blocker = board.BoardNets[static_cast<std::size_t>(b)];
            if (state.hooks.DrawNet) {
              state.hooks.DrawNet(saved, true);
              state.hooks.DrawNet(blocker, false);
            }
            if (state.RippedUp != nullptr &&
                std::none_of(state.RippedUp->begin(), state.RippedUp->end(),
                             [b](const auto& r) { return r.first == b; }))
              state.RippedUp->emplace_back(b, saved);
            blocker.ripUpCount += 1;
            blocker.attemptCount = 0;
            added = true;
          } else {
            if (!found && result.exhausted) futile.insert(rip);
            else hopeless = false;
            UnmarkNet(router.FineMatrix, b);
            board.BoardNets[static_cast<std::size_t>(b)] = saved;
            NetIslands(router.FineMatrix, board, b);
            MarkNet(router.FineMatrix, router.options, board, b);
          }
        }
      }
      if (added) break;
      if (hopeless) {
        // The looser limits would repeat these searches; the next island is tried instead, as
        // after the last of them.
        if (index + 1 < state.NetIslands.size()) ++index;
        break;
      }
      if (state.ptrace2 + 0.1 < limit && index + 1 < state.NetIslands.size()) ++index;
      if (limit == state.ptrace2) {
        limit = 10000.0;
      } else if (limit == state.ptrace1) {
        limit = state.ptrace2;
      }
    }

    TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
    const std::vector<TNLine> traced = n.chains;
    if (!n.chains.empty()) {
      CleanNetTraces(board, n);
      RepairSegmentDirections(n);
      DetectNetDirections(n);
      ReseatFirstSegment(board, n, state.ViewScale, state.edit);
    }
    ClampNetPoints(n);
    // The tidying may take away copper (a dead end doubling back, a point between collinear
    // runs) and renumber the points. Marks left where it was would stay the net's to join:
    // a later trace-back would end on a point that now lies elsewhere and lay its first
    // segment straight across whatever is between.
    if (!SameCopper(traced, n.chains)) UnmarkNet(router.FineMatrix, net);
    Renumber(router, state, net);
    const bool joined = state.NetIslands.size() != lastCount;
    if (!(index + 1 < state.NetIslands.size() && joined)) break;
    lastCount = state.NetIslands.size();
    if (state.NetIslands.size() > 1 && result.found)
      MergeMatrixIslands(router.FineMatrix, result.startIsland, result.targetIsland, net);
    MarkNetTargets(router, net);
  }
  if (state.NetIslands.size() > 1) board.BoardNets[static_cast<std::size_t>(net)].attemptCount += 1;
  MarkNet(router.FineMatrix, router.options, board, net);
  return true;
}

namespace {

std::size_t OpenConnections(TRouter& router, int net) {
  const std::size_t islands = NetIslands(router.FineMatrix, router.board, net).size();
  return islands > 1 ? islands - 1 : 0;
}

void Restore(TRouter& router, int net, const TNet& former) {
  UnmarkNet(router.FineMatrix, net);
  router.board.BoardNets[static_cast<std::size_t>(net)] = former;
  NetIslands(router.FineMatrix, router.board, net);
  MarkNet(router.FineMatrix, router.options, router.board, net);
}

// Cuts the segments out of their nets, net by net, and marks what is left of each.
void RipUpSegments(TRouter& router, TNetRouteState& state, const std::vector<int>& nets,
                   const std::vector<TCrossedSegment>& segments) {
  for (const int b : nets) CutSegments(router, state, b, segments);
}

// One move of the last pass: what the nets touched had before it, in the order they were
// touched (a net may be listed again each time a deeper move starts from it).
using TMoveLog = std::vector<std::pair<int, TNet>>;

void Undo(TRouter& router, TMoveLog& log, std::size_t mark) {
  while (log.size() > mark) {
    Restore(router, log.back().first, log.back().second);
    log.pop_back();
  }
}

struct TMoveLimits {
  std::int32_t penalty = 60;
  // Crossing searches from one island, each keeping off the nets stuck before. A net cut by a
  // move that finds no way back alone mostly needs a move of its own: two searches an island
  // with that second level closed more connections than eight without it, and four with the
  // larger bound of searches more than two.
  int tries = 4;
  // Moves started from a net cut by a move, and from the nets those cut: 1 routes the nets a
  // move cut alone, 2 lets each of them move the nets in its own way once more.
  int depth = 2;
  // No further crossing search once the router has counted this many searches.
  std::int64_t searchesEnd = std::numeric_limits<std::int64_t>::max();
};

// Joins the net further than it is now, moving other nets when it must: routed alone first;
// then a search that may cross other nets' movable traces (not those of nets `barred`) names
// the segments in the way, they are cut, the net is routed, and every net cut gets its way
// back, by a move of its own while `depth` allows. True when the net has fewer connections
// open and every net cut has its own back; otherwise everything since the call is undone.
bool JoinByMove(TRouter& router, TNetRouteState& state, int net, int depth,
                std::vector<std::uint8_t>& barred, TMoveLog& log, const TMoveLimits& limits) {
  Board& board = router.board;
  const std::size_t open = OpenConnections(router, net);
  if (open == 0) return true;
  const std::size_t mark = log.size();
  log.emplace_back(net, board.BoardNets[static_cast<std::size_t>(net)]);
  RouteNet(router, state, net);
  if (OpenConnections(router, net) < open) return true;
  Undo(router, log, mark);
  if (depth <= 0) return false;

  const std::vector<std::int32_t> islands = NetIslands(router.FineMatrix, board, net);
  std::vector<TCrossedSegment> crossed;
  const std::uint8_t wasBarred = barred[static_cast<std::size_t>(net)];
  barred[static_cast<std::size_t>(net)] = 1;
  std::vector<int> stuckBarred;
  bool joined = false;
  for (std::size_t k = 0; k < islands.size() && !joined; ++k) {
    for (int attempt = 0; attempt < limits.tries && !joined; ++attempt) {
      if (router.Searches >= limits.searchesEnd) break;
      MarkNetTargets(router, net);
      const TCellSpan span = NetSpan(router.FineMatrix, net);
      const std::int32_t margin =
          std::max<std::int32_t>(16, std::max(span.c1 - span.c0, span.r1 - span.r0) + 1);
      if (!CrossingSearch(router, net, islands[k], limits.penalty, margin, barred, crossed) ||
          crossed.empty())
        break;
      std::vector<int> cut;
      for (const TCrossedSegment& s : crossed)
        if (std::find(cut.begin(), cut.end(), s.net) == cut.end()) cut.push_back(s.net);
      std::vector<std::size_t> had;
      log.emplace_back(net, board.BoardNets[static_cast<std::size_t>(net)]);
      for (const int b : cut) {
        had.push_back(OpenConnections(router, b));
        log.emplace_back(b, board.BoardNets[static_cast<std::size_t>(b)]);
        barred[static_cast<std::size_t>(b)] = 1;
      }
      RipUpSegments(router, state, cut, crossed);
      RouteNet(router, state, net);
      bool whole = OpenConnections(router, net) < open;
      std::vector<int> stuck;
      for (std::size_t i = 0; i < cut.size() && whole; ++i) {
        const int b = cut[i];
        if (OpenConnections(router, b) <= had[i]) continue;
        const bool back = JoinByMove(router, state, b, depth - 1, barred, log, limits) &&
                          OpenConnections(router, b) <= had[i];
        if (!back) stuck.push_back(b);
      }
      for (const int b : cut) barred[static_cast<std::size_t>(b)] = 0;
      joined = whole && stuck.empty();
      if (joined) break;
      Undo(router, log, mark);
      if (!whole) break;
      // The next search keeps off the nets that found no way back.
      for (const int b : stuck) {
        if (barred[static_cast<std::size_t>(b)] == 0) stuckBarred.push_back(b);
        barred[static_cast<std::size_t>(b)] = 1;
      }
    }
  }
  for (const int b : stuckBarred) barred[static_cast<std::size_t>(b)] = 0;
  barred[static_cast<std::size_t>(net)] = wasBarred;
  return joined;
}

}  // namespace

std::size_t CloseOpenNet(TRouter& router, TNetRouteState& state, int net, std::int32_t penalty) {
  Board& board = router.board;
  if (!ValidNet(board, net)) return 0;
  struct Back {
    TNetRouteState& st;
    bool ripUps;
    ~Back() { st.RipUps = ripUps; }
  } back{state, state.RipUps};
  state.RipUps = false;
  TMoveLimits limits;
  limits.penalty = penalty;
  limits.searchesEnd = router.Searches + kSearchesPerOpenNet;
  // A rip-up limit of 0 lets no net be cut for another: the net is routed alone, nothing moves.
  if (router.options.kretrace <= 0) limits.depth = 0;
  std::vector<std::uint8_t> barred(board.BoardNets.size(), 0);
  std::size_t closed = 0;
  for (;;) {
    TMoveLog log;
    if (!JoinByMove(router, state, net, limits.depth, barred, log, limits)) break;
    // Counted over every net the move touched, each by what it had before it.
    std::vector<int> touched;
    std::size_t before = 0, after = 0;
    for (auto& [n, former] : log) {
      if (std::find(touched.begin(), touched.end(), n) != touched.end()) continue;
      touched.push_back(n);
      after += OpenConnections(router, n);
      std::swap(board.BoardNets[static_cast<std::size_t>(n)], former);
      before += OpenConnections(router, n);
      std::swap(board.BoardNets[static_cast<std::size_t>(n)], former);
      NetIslands(router.FineMatrix, board, n);
    }
    if (after >= before) {
      Undo(router, log, 0);
      break;
    }
    closed += before - after;
    if (state.hooks.DrawNet)
      for (const int n : touched) state.hooks.DrawNet(board.BoardNets[static_cast<std::size_t>(n)], false);
    if (OpenConnections(router, net) == 0) break;
  }
  return closed;
}

void ReseatFirstSegment(const Board& board, TNet& net, double viewScale, TTraceEditState& edit) {
  if (net.chains.empty() || net.chains[0].points.size() < 2) return;
  net.selectedChain = 0;
  net.selectedPoint = 1;
  const TTracePoint p = net.chains[0].points[1];
  DragTraceSegment(board, net, viewScale, p.x, p.y, edit);
}

double AutoCorrectionStep(const Board& board, int mode, double tracesize, double portsize,
                          double kstep) {
  static constexpr double kDivisors[] = {1.0, 2.0, 3.0, 4.0, 6.0};
  if (mode < 1 || mode > 5) return kstep;
  double m = tracesize;
  for (const TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (const TNLine& chain : net.chains)
      for (const TTracePoint& p : chain.points) m = std::min(m, p.width);
  }
  m = std::min(m, portsize);
  for (const TComponent& comp : board.BoardComponents) {
    if (!comp.alive) continue;
    for (std::size_t p = 1; p + 1 < comp.pads.size(); ++p) {
      const TContact& pad = comp.pads[p];
      if (!common::IsLivePad(comp.pads, p)) continue;
      m = std::min({m, pad.width, pad.height});
    }
  }
  return m / kDivisors[mode - 1];
}

}  // namespace layout
