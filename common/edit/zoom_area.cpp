/*
 * Runs a rectangle gesture through the stages Armed, Dragging and Done. A left press fixes one
 * corner, moves drag the opposite one, and a release hands both points to the target. Each handler
 * checks stage_ first, so events outside their stage change nothing.
 */
#include "common/edit/zoom_area.h"

#include "common/edit/overlay.h"

namespace edit {

TToolAnswer TZoomAreaTool::Press(TMouseButton button, TDPoint at, TModifiers /*keys*/) {
  if (stage_ == Armed && button == TMouseButton::Left) {
    corner_ = end_ = at;
    stage_ = Dragging;
    host_.OverlayChanged();
    return TToolAnswer::None;
  }
  // A second left press while Dragging ends here, so the first corner stays put.
  if (button != TMouseButton::Right) return TToolAnswer::None;
  stage_ = Done;
  host_.OverlayChanged();
  return TToolAnswer::End;
}

TToolAnswer TZoomAreaTool::Move(TDPoint at) {
  if (stage_ != Dragging) return TToolAnswer::None;
  end_ = at;
  host_.OverlayChanged();
  return TToolAnswer::None;
}

TToolAnswer TZoomAreaTool::Release(TMouseButton button, TDPoint at) {
  if (stage_ != Dragging) return TToolAnswer::None;
  const bool zooms = button == TMouseButton::Left ||
                     (rules_.middleZooms && button == TMouseButton::Middle);
  if (zooms) {
    // stage_ stays Dragging, so the rectangle keeps following the pointer and a later release is
    // measured from the same corner.
    if (!MovedBeyond(corner_, at, rules_.minSize)) return TToolAnswer::None;
    target_.ZoomToRect(corner_, at);
  }
  // Done before the repaint, so the rectangle is not drawn again.
  stage_ = Done;
  host_.RepaintNow();
  return TToolAnswer::End;
}

void TZoomAreaTool::DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) {
  if (stage_ == Dragging) DrawInvertedFrame(canvas, view, corner_, end_);
}

}  // namespace edit
