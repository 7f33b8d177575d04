#include "common/edit/place.h"

namespace edit {

TToolAnswer TPlaceTool::Press(TMouseButton button, TDPoint at, TModifiers /*keys*/) {
  if (button != TMouseButton::Left) return TToolAnswer::None;
  if (rules_.pressMovesGhost) {
    at_ = at;
    pointerKnown_ = true;
  }
  return target_.Place(at, turns_) ? TToolAnswer::Commit : TToolAnswer::End;
}

TToolAnswer TPlaceTool::Move(TDPoint at) {
  at_ = at;
  pointerKnown_ = true;
  if (rules_.ghost) host_.OverlayChanged();
  return TToolAnswer::None;
}

TToolAnswer TPlaceTool::Key(TKey key, std::string_view /*text*/) {
  if (!TakesKey(key, {})) return TToolAnswer::Pass;
  turns_ = (turns_ + 1) % 4;
  target_.Turned(turns_);
  host_.OverlayChanged();
  return TToolAnswer::None;
}

void TPlaceTool::DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) {
  if (!GhostShown()) return;
  const platform::CanvasStateGuard keep(canvas);
  target_.DrawGhost(canvas, view, at_, turns_);
}

}  // namespace edit
