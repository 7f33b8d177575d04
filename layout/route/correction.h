#pragma once
#include <functional>
#include <utility>

#include "layout/board/board.h"
#include "layout/board/chains.h"
#include "layout/route/clearance.h"

// The trace correction: the autorouter's finishing pass. Trace segments and vias that lie closer
// to their neighbours than their clearance allows are pushed away in small bounded moves, step
// after step, until nothing moves any more or the step budget is spent. Segments move by the
// board's own segment drag, so they keep their horizontal, vertical and diagonal directions.
namespace layout {

// What one run reads of the settings. The run never writes them back.
struct TCorrectionSettings {
  int kcorrect = 20;        // step budget; above 80 a run makes 20 steps
  int ktype = 0;            // step mode; above 0 the step is worked out from the board
  double kstep = 0.33;      // longest move of one step, and the reach of the follow rule
  double pcont = 0.99;      // least clearance kept to pads
  double pboard = 3.048;    // routing clearance to the board outline
  double DefaultClearance = 0.99;  // a net's clearance when it has none of its own

  friend bool operator==(const TCorrectionSettings&, const TCorrectionSettings&) = default;
};

// What a run asks of the program around it.
struct TCorrectionHooks {
  // The step for an automatic step mode (the router's; it may also keep the value as its
  // setting). Unset: the settings' kstep stands.
  std::function<double(int ktype)> AutoCorrectionStep;
  // After every step that moved something: redraw, show step / steps, process pending messages.
  std::function<void(int step, int steps)> StepDone;
};

// Pair functions: the moving shape first, then the neighbour; a box's sides are taken in the
// order of the corners given. Each gives Gap (before widths are taken off) and the direction
// (DirX, DirY).
TClearanceResult SegmentSegmentGap(const common::TSegment& s, const common::TSegment& n);
TClearanceResult SegmentCircleGap(const common::TSegment& s, const common::TCircle& n);
TClearanceResult SegmentBoxGap(const common::TSegment& s, const common::TBox& n);
TClearanceResult CircleSegmentGap(const common::TCircle& s, const common::TSegment& n);
TClearanceResult CircleCircleGap(const common::TCircle& s, const common::TCircle& n);
TClearanceResult CircleBoxGap(const common::TCircle& s, const common::TBox& n);

// The clearance copper of the net must keep to the shape n of another net.
double RequiredClearance(const Board& board, const TCorrectionSettings& settings, std::int32_t net,
                         const TShapeObject& n);

// The results of shape s against its neighbours (and, for a segment, those of the vias at its
// ends) into its Pushes list.
void ComputeShapePushes(TShapeModel& model, const Board& board,
                        const TCorrectionSettings& settings, std::int32_t s);
// The one push the results ask for, at most kstep long; (0, 0) when nothing is too close.
std::pair<double, double> CombinePushes(const std::vector<TClearanceResult>& results,
                                        double kstep);

// One correction run over every trace segment and via whose chain is not fixed. Returns the
// number of steps made.
int CorrectTraces(Board& board, const TCorrectionSettings& settings, TTraceEditState& state,
                  const TCorrectionHooks& hooks = {});

}  // namespace layout
