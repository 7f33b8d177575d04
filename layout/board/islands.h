#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/board/board.h"

namespace layout {

// Numbers the connected groups of a net: afterwards every live pad of the net (its island) and
// every chain of the net (its label) carry an id, equal exactly when the net's traces join them
// (ratsnest connections do not count). Ids are non-negative, not necessarily consecutive.
// Returns the distinct ids of the net's pads in pad order (components in slot order, pads
// ascending), reversed when asked: one id means the net is fully connected, none that it has no
// pads.
std::vector<std::int32_t> BuildNetIslands(Board& board, int netSlot, bool reverseOrder = false);
// The same, for a caller that already holds the net's live pads in pad order.
std::vector<std::int32_t> BuildNetIslands(Board& board, int netSlot,
                                          const std::vector<TContact*>& pads, bool reverseOrder);

// BuildNetIslands for every net slot in turn, with the same result; gives the number of islands
// of each slot.
std::vector<std::size_t> BuildAllNetIslands(Board& board);

// Renames island max(a, b) to min(a, b) in the chains of the net and in its live pads.
void MergeNetIslands(Board& board, int netSlot, std::int32_t a, std::int32_t b);

}  // namespace layout
