#pragma once
#include <functional>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/undo.h"

namespace layout {

// Giving a placed component another pattern while it stays the same component (slot, RefDes,
// value, position, rotation, side, label settings, group).

// Live pads of a pad list.
int LivePadCount(const std::vector<TContact>& pads);

// Old pads to new pads. A pad name that one live old pad and one live new pad carry matches
// them first, wherever they lie. The rest go by position, in the component's own frame: each
// remaining live pad of `old` in increasing number takes the nearest live pad of `fresh` not yet
// taken (strictly nearer wins, so the lowest number wins a tie; nothing 10000 units or more
// away). One entry per slot of `old`, -1 where nothing matched.
std::vector<int> MatchPads(const std::vector<TContact>& old, const std::vector<TContact>& fresh);

// Connectivity pass run once the pads have changed. May throw; the replacement is then undone.
using RebuildConnectivityFn = std::function<void(Board&)>;

enum class ReplaceOutcome {
  Replaced,    // one undo step pushed
  NotAlive,    // the component slot holds no live component: nothing changed
  RolledBack,  // the connectivity pass failed: the board is back at the last undo snapshot
};

// Replaces the pattern of component `slot` by `pattern` (as the library stores it; mirrored here
// for a bottom-side component, like the placing tool does). Connections and chain ends on old
// pads without a counterpart are removed (every such chain end is cut, so no chain names a pad
// that is gone); the rest are renumbered to the new pads. The component takes the new pattern's
// name, kind, parameters and default pad with its pads, items and holes; body width and height
// are exchanged for an odd rotation. The ring's current snapshot must equal the board before
// the call: it is what a failed connectivity pass returns to.
ReplaceOutcome ReplaceComponentPattern(Board& board, int slot, const TComRecord& pattern,
                                       const RebuildConnectivityFn& rebuildConnectivity,
                                       TUndoRedo& ring, const UndoContext& ctx);

}  // namespace layout
