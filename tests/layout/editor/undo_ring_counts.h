#pragma once
#include <stdexcept>

#include "layout/board/undo.h"

namespace layout::testing {

// The undo bookkeeping of a test host: it counts the pushes and restores, keeps a ring when it
// is given one, and fails a push when told to.
struct TUndoRingCounts {
  void CountPush() {
    ++pushes;
    if (failPush) throw std::runtime_error("disk full");
    if (ring != nullptr) layout::PushUndo(*ring, *model, UndoContext{});
  }
  void CountRestore() {
    ++restores;
    if (ring != nullptr) LoadUndoSlot(*ring, *model, UndoContext{});
  }

  int pushes = 0;
  int restores = 0;
  bool failPush = false;
  TUndoRedo* ring = nullptr;
  Board* model = nullptr;
};

}  // namespace layout::testing
