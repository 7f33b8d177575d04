#pragma once
// What an edit leaves of the nets must be what the board's file gives back when opened.
#include "layout/board/board.h"

namespace layout {

// Trace ends left on a component that is gone (a deletion cut the trace short of it) are cut
// back as loading a board cuts the ends whose pads did not come along.
void TrimEndsOffLiveComponents(Board& model);

}  // namespace layout
