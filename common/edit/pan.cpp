#include "common/edit/pan.h"

namespace edit {

TToolAnswer TPanTool::Press(TMouseButton /*button*/, TDPoint /*at*/, TModifiers /*keys*/) {
  if (!rules_.passButtons) return TToolAnswer::None;
  CountAgain();
  return TToolAnswer::Pass;
}

TToolAnswer TPanTool::Move(TDPoint /*at*/) {
  const int dx = target_.PanUnits(anchor_.x - pixel_.x);
  const int dy = target_.PanUnits(anchor_.y - pixel_.y);
  const bool panning = Panning();
  if (panning) target_.PanBy(dx, dy);
  // An axis that has not yet gone a whole unit keeps its anchor, so slow hands still pan.
  if (dx != 0) anchor_.x = pixel_.x;
  if (dy != 0) anchor_.y = pixel_.y;
  if (panning) return TToolAnswer::None;
  ++moves_;
  return TToolAnswer::Pass;
}

TToolAnswer TPanTool::Release(TMouseButton /*button*/, TDPoint /*at*/) {
  target_.PanEnded(Panning(), true);
  return rules_.passButtons ? TToolAnswer::EndPass : TToolAnswer::End;
}

TToolAnswer TPanTool::Cancel() {
  target_.PanEnded(Panning(), false);
  return TToolAnswer::End;
}

}  // namespace edit
