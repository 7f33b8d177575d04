#include "layout/import/compare_schem.h"

#include <unordered_map>
#include <unordered_set>

#include "layout/board/components.h"
#include "layout/board/connectivity.h"
#include "layout/board/container.h"
#include "layout/import/import_schem.h"

namespace layout {
namespace {

// The net of a live pad of a live board when that net is alive, else -1: a stale reference
// must neither match nor be reported as a net.
std::int32_t LiveNetOfPad(const Board& live, const TComponent& c, std::size_t k) {
  if (!common::IsLivePad(c.pads, k)) return -1;
  const std::int32_t n = c.pads[k].net;
  if (n < 0 || static_cast<std::size_t>(n) >= live.BoardNets.size()) return -1;
  return live.BoardNets[static_cast<std::size_t>(n)].alive ? n : -1;
}

// Every net numbered by its position; pads follow, each from the first net that bore its old
// number.
void NumberNetsByPosition(TBoard& b) {
  std::unordered_map<std::int32_t, std::int32_t> position;
  for (std::size_t i = 0; i < b.nets.size(); ++i)
    position.try_emplace(b.nets[i].number, static_cast<std::int32_t>(i));
  for (TComponent& c : b.components) {
    if (!c.alive) continue;
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k) {
      const auto it = position.find(c.pads[k].net);
      c.pads[k].net = c.pads[k].net < 0 || it == position.end() ? -1 : it->second;
    }
  }
  for (std::size_t i = 0; i < b.nets.size(); ++i) b.nets[i].number = static_cast<std::int32_t>(i);
}

// Keeps the first entry of each compared index, in order; an entry without a compared net is
// one of its board net.
void KeepFirstPerIndex(std::vector<TRozararezDifference>& list) {
  std::unordered_set<std::int32_t> seen;
  std::erase_if(list, [&seen](const TRozararezDifference& d) {
    return !seen.insert(d.compared >= 0 ? d.compared : -2 - d.board).second;
  });
}

}  // namespace

TBoard ConvertRozararezBoard(TBoard imported, const NetDefaults& nets) {
  Board scratch;
  MergeContext merge;
  merge.netDefaults = nets;
  merge.computeExtents = [](TComponent& c) { ComputeComponentExtents(c); };
  LoadBoardIntoModel(scratch, imported, merge);
  TConnectivityContext connectivity;
  connectivity.Defaults = nets;
  FinishRozararezLoad(scratch, imported, connectivity);
  TBoard converted;
  SnapshotBoard(converted, scratch);
  return converted;
}

std::vector<TRozararezDifference> RozararezDifferences(const Board& live, TBoard& compared) {
  const auto& comps = compared.components;
  const auto& liveComps = live.BoardComponents;

  // Components: the first live one of the same RefDes (exact), compared by pad count.
  std::unordered_map<std::string, std::int32_t> byRefDes;
  for (std::size_t i = 0; i < liveComps.size(); ++i)
    if (liveComps[i].alive) byRefDes.try_emplace(liveComps[i].refDes, static_cast<std::int32_t>(i));
  std::vector<std::int32_t> match(comps.size(), -1);
  std::vector<TRozararezDifference> components;
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (!comps[i].alive) continue;
    const auto ci = static_cast<std::int32_t>(i);
    const auto it = byRefDes.find(comps[i].refDes);
    if (it == byRefDes.end()) {
      components.push_back({rdMissingComponent, ci, -1});
      continue;
    }
    match[i] = it->second;
    if (liveComps[static_cast<std::size_t>(it->second)].pads.size() != comps[i].pads.size())
      components.push_back({rdPadCount, ci, it->second});
  }
  // Only components of the same pad count take part in the nets' comparison.
  const auto comparable = [&](std::size_t i) -> const TComponent* {
    if (!comps[i].alive || match[i] < 0) return nullptr;
    const TComponent& l = liveComps[static_cast<std::size_t>(match[i])];
    return l.pads.size() == comps[i].pads.size() ? &l : nullptr;
  };

  NumberNetsByPosition(compared);
  const std::size_t netCount = compared.nets.size();
  const auto comparedNet = [&](const TComponent& c, std::size_t k) -> std::int32_t {
    if (!common::IsLivePad(c.pads, k)) return -1;
    const std::int32_t n = c.pads[k].net;
    return n >= 0 && static_cast<std::size_t>(n) < netCount ? n : -1;
  };

  // The board net of each compared net: that of the first matched pad that has one.
  std::vector<std::int32_t> boardNet(netCount, -1);
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const TComponent* l = comparable(i);
    if (l == nullptr) continue;
    for (std::size_t k = 1; k + 1 < comps[i].pads.size(); ++k) {
      const std::int32_t n = comparedNet(comps[i], k);
      if (n >= 0 && boardNet[static_cast<std::size_t>(n)] < 0)
        boardNet[static_cast<std::size_t>(n)] = LiveNetOfPad(live, *l, k);
    }
  }

  // The first compared net of each board net.
  std::unordered_map<std::int32_t, std::int32_t> firstOfBoardNet;
  std::unordered_map<std::int32_t, int> sharing;
  for (std::size_t p = 0; p < netCount; ++p) {
    if (boardNet[p] < 0) continue;
    firstOfBoardNet.try_emplace(boardNet[p], static_cast<std::int32_t>(p));
    ++sharing[boardNet[p]];
  }

  // The compared pins each board net holds: a net of one such pin joins nothing.
  std::unordered_map<std::int32_t, int> comparedPins;
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const TComponent* l = comparable(i);
    if (l == nullptr) continue;
    for (std::size_t k = 1; k + 1 < l->pads.size(); ++k)
      if (const std::int32_t t = LiveNetOfPad(live, *l, k); t >= 0) ++comparedPins[t];
  }

  std::vector<TRozararezDifference> netList;
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const TComponent* l = comparable(i);
    if (l == nullptr) continue;
    for (std::size_t k = 1; k + 1 < l->pads.size(); ++k) {
      if (!common::IsLivePad(l->pads, k)) continue;
      const std::int32_t s = comparedNet(comps[i], k);
      const std::int32_t t = LiveNetOfPad(live, *l, k);
      const std::int32_t m = s >= 0 ? boardNet[static_cast<std::size_t>(s)] : -1;
      if (s >= 0 && (t != m || t < 0)) netList.push_back({rdPins, s, m});
      // The board net joins this pin where the schematic does not: the schematic net that
      // corresponds to it lacks the pin, and when none corresponds (the schematic split the net
      // up or dropped it) the board net is reported by itself, or the pins it still joins
      // would go unreported.
      if (t < 0 || m == t) continue;
      if (const auto it = firstOfBoardNet.find(t); it != firstOfBoardNet.end())
        netList.push_back({rdPins, it->second, t});
      else if (s < 0 && comparedPins[t] > 1)
        netList.push_back({rdPins, -1, t});
    }
  }

  // Schematic nets that share one board net: reported once, for the first of them.
  for (std::size_t i = 0; i < netCount; ++i) {
    const std::int32_t b = boardNet[i];
    if (b >= 0 && sharing[b] > 1 && firstOfBoardNet[b] == static_cast<std::int32_t>(i))
      netList.push_back({rdJoinedNets, static_cast<std::int32_t>(i), b});
  }

  KeepFirstPerIndex(components);
  KeepFirstPerIndex(netList);
  components.insert(components.end(), netList.begin(), netList.end());
  return components;
}

std::string NetPinList(const std::vector<TComponent>& components, std::int32_t net) {
  std::string list;
  if (net < 0) return "()";
  for (const TComponent& c : components) {
    if (!c.alive) continue;
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k) {
      if (!common::IsLivePad(c.pads, k) || c.pads[k].net != net) continue;
      if (!list.empty()) list += ",";
      list += "\"" + c.refDes + " - " + c.pads[k].numberText + "\"";
    }
  }
  return "(" + list + ")";
}

}  // namespace layout
