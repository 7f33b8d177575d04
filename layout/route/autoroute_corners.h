#pragma once
#include <vector>

#include "layout/board/board.h"
#include "layout/board/chains.h"
#include "layout/route/correction.h"
#include "layout/route/grid.h"

// The corner passes of the autorouter: every corner of 90 degrees or sharper becomes two
// corners (a chamfer), as far as the routing grid shows room inside the corner.
namespace layout {

struct TCornerPassSettings {
  double tracesize = 0.99;  // pitch of nets without a width of their own: tracesize + spacesize
  double spacesize = 0.99;
  double viewScale = 1.0;   // threshold of the segment drag that re-seats a net's first segment
};

// The walk from each chain's end towards its start.
void CutCornersBackward(Board& board, const TTraceMatrix& fine, const TCornerPassSettings& s,
                        TTraceEditState& edit);
// The walk from each chain's start towards its end.
void CutCornersForward(Board& board, const TTraceMatrix& fine, const TCornerPassSettings& s,
                       TTraceEditState& edit);

// Takes the hooks out of the router's chains where they end on pads: a chain runs from the
// pad's centre to its grid cell's centre, which may lie on the far side from where the trace
// goes on, so that the trace first heads away from its way, towards a neighbouring pad. The
// corner then moves along the run to where it passes the pad's centre nearest, and the leg
// meets the run square (still a direction of the grid); a pad centre on the run's line loses
// the corner. The new copper lies within what the old covered and the pad. Chains that were on
// the board before the run keep their points.
void StraightenPadLegs(Board& board);

// Puts back the traces of a pass (before: every net's chains as the pass found them) wherever
// they now come closer than their clearance to copper of another net than they did: the grid
// the passes ask tests cell centres, not the traces as they lie after the correction.
void KeepClearances(Board& board, std::vector<std::vector<TNLine>> before,
                    const TCorrectionSettings& clearances);

}  // namespace layout
