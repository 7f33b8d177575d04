/*
 * Follows a drag from press to release, storing both corners, asking the host to repaint and
 * giving the target the finished rectangle.
 */
#include "common/edit/band.h"

#include "common/edit/overlay.h"

namespace edit {

TToolAnswer TBandTool::Press(TMouseButton button, TDPoint at, TModifiers /*keys*/) {
  if (rules_.passPresses) return TToolAnswer::Pass;
  if (active_ || button != TMouseButton::Left) return TToolAnswer::None;
  Begin(at);
  return TToolAnswer::None;
}

void TBandTool::Begin(TDPoint at) {
  active_ = true;
  // Both corners start at the press, so nothing of an earlier band shows before the first move.
  fixed_ = moving_ = at;
  host_.OverlayChanged();
}

TToolAnswer TBandTool::Move(TDPoint at) {
  if (!active_) return TToolAnswer::None;
  moving_ = at;
  host_.OverlayChanged();
  target_.BandMoved(at);
  return TToolAnswer::None;
}

TToolAnswer TBandTool::Release(TMouseButton /*button*/, TDPoint at) {
  if (!active_) return TToolAnswer::None;
  // Inactive first: whatever the document repaints no longer shows the frame.
  active_ = false;
  // The release point itself is the second corner, so the result does not depend on a last Move.
  target_.SelectInRect(fixed_, at);
  return TToolAnswer::End;
}

void TBandTool::DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) {
  if (active_) DrawInvertedFrame(canvas, view, fixed_, moving_);
}

}  // namespace edit
