#pragma once
#include <cstdint>

#include "common/edit/tool.h"
#include "layout/editor/editor_context.h"

// Laying a trace by hand with the routing tool: the presses that start, extend and finish it,
// the rubber line that follows the pointer, and the commands of the routing menu (cancel, step
// back, another layer, another width).
namespace layout {



using common::TMouseButton;
using edit::TToolAnswer;

// What a later press did to the trace being laid; the press repaints at once after a new point
// and leaves the repaint to the timer after a finish.
enum class TRoutePress { Finished, PointAdded };

// Where the trace being laid by hand starts: a pad (component, pad number, -1) or a trace point
// (net, chain, point).
struct TRouteStartRef {
  std::int32_t a = -1;
  std::int32_t b = -1;
  std::int32_t c = -1;
};

// The trace being laid by hand, from its first press to the press that ends it on a pad or a
// trace (the trace laid is its one undo step) or to its giving up (nothing changes). It holds
// the points entered, the width of the next ones and where the trace started, and draws the
// rubber line to the pointer or the two-segment preview into the pad or trace under it. The
// routing tool's presses start and extend it; the routing menu's commands find the tool on the
// stack.
class TRouteTool final : public edit::TTool {
 public:
  explicit TRouteTool(TBoardToolHost& e) : e_(e) {}

  // The points entered; the first is the start.
  const TNLine& Chain() const { return chain_; }
  // For drawing, which clamps the points into the board's range as it does with every chain.
  TNLine& Chain() { return chain_; }
  double Width() const { return width_; }
  const TRouteStartRef& StartRef() const { return start_; }
  // The pad or trace point the trace starts at is still on the board (a trace point where the
  // trace began).
  bool StartStands(const Board& board) const;
  // The first point put back on its pad, which a command may have turned or mirrored.
  void FollowStart(const Board& board);
  // The net whose ratsnest lines the next connectivity rebuild prunes (-1 none); the rebuild
  // clears it.
  std::int32_t* StartNet() { return &startNet_; }
  // The routing menu is open for the trace (a press then adds no point).
  bool PopupOpen() const { return popupOpen_; }
  void SetPopupOpen(bool open) { popupOpen_ = open; }
  // What the overlay shows: the rubber line from the last point, the preview into a target.
  bool RubberShown() const { return rubberShown_; }
  bool PreviewShown() const { return previewShown_; }
  const TRubberPoints& Rubber() const { return rubber_; }

  // The first point, on the hovered pad or trace point, from a press at (x, y); false (and the
  // tool left empty) when neither is hovered.
  bool Start(TEditorContext& ctx, double x, double y);
  // A later press: a point at the rubber line's end, or the trace finished into the hovered pad
  // or trace. Finished, the tool is done: its end records the trace laid, if any.
  TRoutePress Next(TEditorContext& ctx);
  // The pointer at (x, y): the rubber line snapped to 45 degrees, or the preview into the pad
  // or trace under the pointer.
  void Track(TEditorContext& ctx, double x, double y);
  // The routing menu's commands.
  void StepBack(TEditorContext& ctx);
  void ChangeLayer(TEditorContext& ctx, int layer);
  void ChangeWidth(double width);

  // A left press that the routing tool's steps leave to the trace adds a point or finishes it
  // (true: the trace is done, and its end records the trace laid); one while the routing menu
  // is open only closes it.
  bool Pressed(TEditorContext& ctx);
  // The presses and releases are the routing tool's (a failed release drops the trace, nothing
  // of it reaching the board).
  TToolAnswer Press(TMouseButton, TDPoint, edit::TModifiers) override { return TToolAnswer::Pass; }
  TToolAnswer Release(TMouseButton, TDPoint) override { return TToolAnswer::Pass; }
  // The pointer tracked (what it is over), then the rubber line or the preview into it.
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Cancel() override { return laid_ ? TToolAnswer::CommitEnd : TToolAnswer::End; }
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;
  bool Busy() const override { return true; }
  edit::TGestureKind Gesture() const override {
    return laid_ ? edit::TGestureKind::None : edit::TGestureKind::Entry;
  }
  // A right press with points entered opens the routing menu, and the trace goes on.
  edit::TOutcome Meets(edit::TInterruption way, edit::TOutcome rule) const override {
    return way == edit::TInterruption::RightPress && !chain_.points.empty()
               ? edit::TOutcome::GoesOn
               : rule;
  }

 private:
  // Records the routed chain in the nets; false when the entered trace was only discarded.
  bool Finish(TEditorContext& ctx, bool onPad);

  TBoardToolHost& e_;
  TNLine chain_;
  double width_ = 0.0;
  TRouteStartRef start_;
  std::int32_t startNet_ = -1;
  bool popupOpen_ = false;
  TRubberPoints rubber_;  // RubberStart: the rubber line's end; RubberEnd: the preview's start
  bool rubberShown_ = false;
  bool previewShown_ = false;
  bool laid_ = false;  // the trace went onto the board
};

// A trace is being laid (points entered, or the routing menu open for it).
bool LayingTrace(const TEditorContext& ctx);

// The two points that finish a trace from the last entered point (ex, ey) into the target
// (tx, ty): a straight run and a 45-degree run.
TDPoint RouteCorner(double ex, double ey, double tx, double ty);

}  // namespace layout
