/*
 * Finds which pads of a net are joined by traces, by spreading the lowest id. NumberIslands gives
 * the listed pads and the net's chains separate ids, then sweeps the chains, merging each with
 * whatever its two ends rest on, until a sweep changes nothing. OtherSide resolves an end through
 * the chain's label or the pad's island, so the numbering lives in the board itself. The public
 * functions differ in how they gather the pads: one walk for one net, a list from the caller, or
 * one walk shared by all nets.
 */
#include "layout/board/islands.h"

#include <algorithm>

namespace layout {

namespace {

// The live pad of the net at (component, pad), or nullptr.
TContact* NetPad(Board& board, std::int32_t component, std::int32_t pad, std::int32_t number) {
  if (component < 0 || static_cast<std::size_t>(component) >= board.BoardComponents.size())
    return nullptr;
  TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  // The first and last pad slots are never used as pads: with 5 slots, pads 1 to 3 are valid.
  // ForEachNetPad keeps the same bounds.
  if (!c.alive || pad < 1 || static_cast<std::size_t>(pad) + 1 >= c.pads.size()) return nullptr;
  TContact& p = c.pads[static_cast<std::size_t>(pad)];
  // A slot counts as live only while its number equals its index.
  if (p.number != pad || p.net != number) return nullptr;
  return &p;
}

template <class Visit>
void ForEachNetPad(Board& board, std::int32_t number, Visit visit) {
  for (TComponent& c : board.BoardComponents) {
    if (!c.alive || c.pads.size() < 2) continue;
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
      TContact& p = c.pads[i];
      if (p.number == static_cast<std::int32_t>(i) && p.net == number) visit(p);
    }
  }
}

// The island on the other side of a chain end, or -1 when the end names nothing of the net.
std::int32_t OtherSide(Board& board, const TNet& net, bool joined, std::int32_t owner,
                       std::int32_t pad) {
  // For a joined end, pad is an index into the net's own chains and owner is not used; otherwise
  // the two name a component and its pad.
  if (joined) {
    if (pad < 0 || static_cast<std::size_t>(pad) >= net.chains.size()) return -1;
    return net.chains[static_cast<std::size_t>(pad)].label;
  }
  const TContact* p = NetPad(board, owner, pad, net.number);
  return p != nullptr ? p->island : -1;
}

}  // namespace

// Each call walks all components, since it has no pad list. Merging 5 and 2 turns each 5 into 2,
// and id 5 is then unused in the net.
void MergeNetIslands(Board& board, int netSlot, std::int32_t a, std::int32_t b) {
  if (netSlot < 0 || static_cast<std::size_t>(netSlot) >= board.BoardNets.size()) return;
  const std::int32_t lo = std::min(a, b);
  const std::int32_t hi = std::max(a, b);
  TNet& net = board.BoardNets[static_cast<std::size_t>(netSlot)];
  for (TNLine& chain : net.chains)
    if (chain.label == hi) chain.label = lo;
  ForEachNetPad(board, net.number, [&](TContact& p) {
    if (p.island == hi) p.island = lo;
  });
}

namespace {

// The numbering of one net whose live pads, in pad order, are given: a merge renames within
// them instead of walking every component of the board again.
std::vector<std::int32_t> NumberIslands(Board& board, TNet& net,
                                        const std::vector<TContact*>& pads, bool reverseOrder) {
  // The list must hold all pads that NetPad can find for this net. A merge renames only listed
  // pads, so an omitted one with a higher id would keep it and the sweeps would not end.
  std::vector<std::int32_t> islands;
  std::int32_t id = -1;
  // Pads are numbered before chains, so a group with a pad ends with the id of its first pad. With
  // three pads (0, 1, 2) and one chain (3) from pad 0 to pad 1, the chain becomes 0, then the
  // second pad does, and the result is {0, 2}.
  for (TContact* p : pads) p->island = ++id;
  for (TNLine& chain : net.chains) chain.label = ++id;
  auto merge = [&](std::int32_t a, std::int32_t b) {
    const std::int32_t lo = std::min(a, b);
    const std::int32_t hi = std::max(a, b);
    for (TNLine& chain : net.chains)
      if (chain.label == hi) chain.label = lo;
    for (TContact* p : pads)
      if (p->island == hi) p->island = lo;
  };

  // Each merge lowers an id, so the sweeps end.
  for (bool changed = true; changed;) {
    changed = false;
    for (TNLine& chain : net.chains) {
      // Both ends are read before either merge, so the second id may already have been renamed.
      // Merging it then finds no holder and costs only another sweep.
      const std::int32_t ends[2] = {
          OtherSide(board, net, chain.startJoined, chain.startOwner, chain.startPad),
          OtherSide(board, net, chain.endJoined, chain.endOwner, chain.endPad)};
      for (std::int32_t other : ends) {
        if (other < 0 || other == chain.label) continue;
        merge(chain.label, other);
        changed = true;
      }
    }
  }

  // Chains are left out here, so a trace group touching no pad does not count as an island.
  for (const TContact* p : pads)
    if (std::find(islands.begin(), islands.end(), p->island) == islands.end())
      islands.push_back(p->island);
  if (reverseOrder) std::reverse(islands.begin(), islands.end());
  return islands;
}

}  // namespace

// A slot outside BoardNets gives the same empty list as a net without pads.
std::vector<std::int32_t> BuildNetIslands(Board& board, int netSlot, bool reverseOrder) {
  if (netSlot < 0 || static_cast<std::size_t>(netSlot) >= board.BoardNets.size()) return {};
  TNet& net = board.BoardNets[static_cast<std::size_t>(netSlot)];
  std::vector<TContact*> pads;
  ForEachNetPad(board, net.number, [&](TContact& p) { pads.push_back(&p); });
  return NumberIslands(board, net, pads, reverseOrder);
}

std::vector<std::int32_t> BuildNetIslands(Board& board, int netSlot,
                                          const std::vector<TContact*>& pads, bool reverseOrder) {
  if (netSlot < 0 || static_cast<std::size_t>(netSlot) >= board.BoardNets.size()) return {};
  return NumberIslands(board, board.BoardNets[static_cast<std::size_t>(netSlot)], pads,
                       reverseOrder);
}

std::vector<std::size_t> BuildAllNetIslands(Board& board) {
  // One walk over the components gives every net its pads, in the order a walk per net would.
  std::vector<std::vector<TContact*>> byNumber;
  // The table is indexed by net number, not by net slot. Pads naming nets 0 and 3 make it 4 long,
  // with empty lists at 1 and 2. The stored pointers hold because no pad vector is resized before
  // they are used.
  for (TComponent& c : board.BoardComponents) {
    if (!c.alive || c.pads.size() < 2) continue;
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
      TContact& p = c.pads[i];
      // A negative net must be dropped before the cast, which would turn it into a huge index.
      if (p.number != static_cast<std::int32_t>(i) || p.net < 0) continue;
      if (static_cast<std::size_t>(p.net) >= byNumber.size())
        byNumber.resize(static_cast<std::size_t>(p.net) + 1);
      byNumber[static_cast<std::size_t>(p.net)].push_back(&p);
    }
  }
  static const std::vector<TContact*> kNone;
  std::vector<std::size_t> counts(board.BoardNets.size(), 0);
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    TNet& net = board.BoardNets[n];
    // A net numbered above the highest one named by a pad has no entry. It takes the empty list,
    // so its chains are still labelled and its count is 0.
    const bool listed = net.number >= 0 && static_cast<std::size_t>(net.number) < byNumber.size();
    counts[n] =
        NumberIslands(board, net, listed ? byNumber[static_cast<std::size_t>(net.number)] : kNone,
                      false)
            .size();
  }
  return counts;
}

}  // namespace layout
