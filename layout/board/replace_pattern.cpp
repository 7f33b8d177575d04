#include "layout/board/replace_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <optional>
#include <utility>

#include "common/patternlib.h"
#include "layout/board/chains.h"
#include "layout/board/components.h"
#include "layout/board/nets.h"

namespace layout {
namespace {

constexpr double kFarAway = 10000.0;

// Old pads of the component that lost their counterpart: a pad outside the map, or one mapped
// to nothing.
bool Unmatched(const std::vector<int>& map, std::int32_t pad) {
  return pad < 0 || static_cast<std::size_t>(pad) >= map.size() ||
         map[static_cast<std::size_t>(pad)] < 0;
}

bool EndOnLostPad(const TNLine& c, bool atStart, int slot, const std::vector<int>& map) {
  if (atStart) return !c.startJoined && c.startOwner == slot && Unmatched(map, c.startPad);
  return !c.endJoined && c.endOwner == slot && Unmatched(map, c.endPad);
}

std::size_t PointCount(const TNet& net) {
  std::size_t n = 0;
  for (const TNLine& c : net.chains) n += c.points.size();
  return n;
}

// Cuts chain ends off lost pads until none is left. Every cut removes at least one segment (a
// cut that cannot, on a chain of fewer than two points, removes the chain), so the loop ends.
void CutLostEnds(TNet& net, int slot, const std::vector<int>& map, int lastLayer) {
  TTraceEditState scratch;
  std::size_t guard = PointCount(net) + net.chains.size() + 1;
  while (guard-- > 0) {
    int chain = -1;
    bool atStart = false;
    for (int c = static_cast<int>(net.chains.size()) - 1; c >= 0 && chain < 0; --c) {
      const TNLine& line = net.chains[static_cast<std::size_t>(c)];
      if (EndOnLostPad(line, true, slot, map)) {
        chain = c;
        atStart = true;
      } else if (EndOnLostPad(line, false, slot, map)) {
        chain = c;
      }
    }
    if (chain < 0) return;
    const TNLine& line = net.chains[static_cast<std::size_t>(chain)];
    const std::size_t pointsBefore = PointCount(net);
    const std::size_t chainsBefore = net.chains.size();
    if (line.points.size() >= 2) {
      const int last = static_cast<int>(line.points.size()) - 1;
      const TTracePoint at = atStart ? line.points.front() : line.points.back();
      net.selectedChain = chain;
      net.selectedPoint = atStart ? 1 : last;
      DeleteTraceSegment(net, false, at.x, at.y, lastLayer, scratch);
    }
    if (PointCount(net) == pointsBefore && net.chains.size() == chainsBefore) {
      DeleteTraceChain(net, chain);
      ValidateNetChains(net, lastLayer);
    }
  }
}

void CopySlots(std::vector<TContact>& to, const std::vector<TContact>& from) {
  to.assign(from.size(), TContact{});
  for (std::size_t i = 1; i < from.size(); ++i) {
    to[i] = from[i];
    to[i].net = -1;
  }
}

}  // namespace

int LivePadCount(const std::vector<TContact>& pads) {
  int n = 0;
  for (std::size_t i = 1; i + 1 < pads.size(); ++i)
    if (common::IsLivePad(pads, i)) ++n;
  return n;
}

std::vector<int> MatchPads(const std::vector<TContact>& old, const std::vector<TContact>& fresh) {
  std::vector<int> map(old.size(), -1);
  std::vector<bool> taken(fresh.size(), false);
  // A name that one old pad and one new pad carry is the same pin of the part, wherever the new
  // pattern puts it: an SO-8 replaced by a DIP-8 must keep pin 1's net on pin 1, where the
  // nearest place would hand it to pin 2.
  const auto uniqueNames = [](const std::vector<TContact>& pads) {
    std::map<std::string, int> slots;  // name -> slot, -1 when several pads carry it
    for (std::size_t i = 1; i + 1 < pads.size(); ++i) {
      if (!common::IsLivePad(pads, i) || pads[i].numberText.empty()) continue;
      const auto [at, fresh] = slots.emplace(pads[i].numberText, static_cast<int>(i));
      if (!fresh) at->second = -1;
    }
    return slots;
  };
  const std::map<std::string, int> oldNames = uniqueNames(old);
  const std::map<std::string, int> newNames = uniqueNames(fresh);
  for (const auto& [name, l] : oldNames) {
    const auto e = newNames.find(name);
    if (l < 0 || e == newNames.end() || e->second < 0) continue;
    map[static_cast<std::size_t>(l)] = e->second;
    taken[static_cast<std::size_t>(e->second)] = true;
  }
  for (std::size_t l = 1; l + 1 < old.size(); ++l) {
    if (!common::IsLivePad(old, l) || map[l] >= 0) continue;
    double best = kFarAway;
    int found = -1;
    for (std::size_t e = 1; e + 1 < fresh.size(); ++e) {
      // An empty slot is no pad: matching it would leave a chain naming a pad that is gone.
      if (taken[e] || !common::IsLivePad(fresh, e)) continue;
      const double d = common::Distance(common::PointOf(old[l]), common::PointOf(fresh[e]));
      if (d < best) {
        best = d;
        found = static_cast<int>(e);
      }
    }
    if (found < 0) continue;
    taken[static_cast<std::size_t>(found)] = true;
    map[l] = found;
  }
  return map;
}

ReplaceOutcome ReplaceComponentPattern(Board& board, int slot, const TComRecord& pattern,
                                       const RebuildConnectivityFn& rebuildConnectivity,
                                       TUndoRedo& ring, const UndoContext& ctx) {
  if (slot < 0 || slot >= static_cast<int>(board.BoardComponents.size()) ||
      !board.BoardComponents[static_cast<std::size_t>(slot)].alive)
    return ReplaceOutcome::NotAlive;
  // Without a snapshot to return to, the arrays a replacement touches are kept here.
  std::optional<Board> before;
  if (ring.current < 0) before = board;

  TComponent& t = board.BoardComponents[static_cast<std::size_t>(slot)];
  // The old pads of a bottom-side component were mirrored when it was placed; the new ones are
  // mirrored the same way before they are compared and taken over.
  TComRecord p;
  common::CopyComRecord(p, pattern);
  if (t.bottomSide) common::MirrorPattern(p);

  const std::vector<int> map = MatchPads(t.pads, p.pads);
  const int lastLayer = std::max(0, static_cast<int>(board.BoardLayers.size()) - 1);

  for (TConnection& c : board.BoardConnections) {
    if (!c.alive) continue;
    if ((c.componentA == slot && Unmatched(map, c.padA)) ||
        (c.componentB == slot && Unmatched(map, c.padB)))
      ClearConnection(c);
  }
  for (TNet& net : board.BoardNets)
    if (net.alive) CutLostEnds(net, slot, map, lastLayer);

  const auto renumber = [&map](std::int32_t& pad) {
    pad = Unmatched(map, pad) ? -1 : map[static_cast<std::size_t>(pad)];
  };
  for (TConnection& c : board.BoardConnections) {
    if (!c.alive) continue;
    if (c.componentA == slot) renumber(c.padA);
    if (c.componentB == slot) renumber(c.padB);
  }
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (TNLine& c : net.chains) {
      if (!c.startJoined && c.startOwner == slot) renumber(c.startPad);
      if (!c.endJoined && c.endOwner == slot) renumber(c.endPad);
    }
  }

  // The component becomes the new pattern's: keeping the old name, kind, parameters or default
  // pad would let the properties dialog regenerate or restyle the old pattern's pads.
  t.type = p.name;
  TakePatternParameters(t, p);
  if (t.rotation & 1) std::swap(t.bodyWidth, t.bodyHeight);
  CopySlots(t.pads, p.pads);
  t.shapes.assign(p.shapes.size(), TComShape{});
  for (std::size_t i = 1; i < p.shapes.size(); ++i) t.shapes[i] = p.shapes[i];
  t.holes = p.holes;
  ComputeComponentExtents(t);

  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (TNLine& c : net.chains) UpdateTraceChainEnds(board, c);
    RepairSegmentDirections(net);
    CleanNetTraces(board, net);
    RepairSegmentDirections(net);
  }
  for (TConnection& c : board.BoardConnections)
    if (c.alive) UpdateConnectionEnds(board, c);

  if (rebuildConnectivity) {
    try {
      rebuildConnectivity(board);
    } catch (const std::exception&) {
      // Half-rebuilt nets would be worse than no replacement at all.
      if (before) {
        BoardUi* ui = board.ui;
        board = std::move(*before);
        board.ui = ui;
      } else {
        LoadUndoSlot(ring, board, ctx);
      }
      return ReplaceOutcome::RolledBack;
    }
  }
  PushUndo(ring, board, ctx);
  return ReplaceOutcome::Replaced;
}

}  // namespace layout
