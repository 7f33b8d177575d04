#pragma once
// What a board's pours must be after an autorouter run.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/pour.h"

namespace vqtest {

// Each pour that was poured is poured as a pour of the routed board is: its fill is what
// pouring it again now gives, and it is not empty.
inline ::testing::AssertionResult PouredAgain(const layout::Board& board,
                                              const std::vector<layout::TPlane>& before) {
  for (std::size_t i = 0; i < before.size(); ++i) {
    const layout::TPlane& now = board.BoardPlanes[i];
    if (!before[i].poured) {
      if (now.poured) return ::testing::AssertionFailure() << "pour " << i << " poured";
      continue;
    }
    layout::TPlane fresh = now;
    if (layout::FillPlane(board, fresh) != layout::TPlaneFillResult::Poured ||
        fresh.lines.empty())
      return ::testing::AssertionFailure() << "pour " << i << " pours no copper";
    if (!(now == fresh))
      return ::testing::AssertionFailure() << "pour " << i << " not poured around the traces";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vqtest
