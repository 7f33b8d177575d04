#include "common/edit/move.h"

namespace edit {

TToolAnswer TMoveTool::Move(TDPoint at) {
  const TDPoint step = at - last_;
  last_ = at;
  if (!target_.MoveSelectionBy(step)) return TToolAnswer::None;
  moved_ = true;
  // The document itself changed: an incremental view repaints too.
  host_.Repaint();
  return TToolAnswer::None;
}

TToolAnswer TMoveTool::Release(TMouseButton /*button*/, TDPoint /*at*/) {
  if (!moved_) return TToolAnswer::End;
  target_.EndMove();
  moved_ = false;
  return TToolAnswer::CommitEnd;
}

TToolAnswer TMoveTool::Cancel() {
  const bool moved = moved_;
  moved_ = false;
  return moved ? TToolAnswer::RevertEnd : TToolAnswer::End;
}

}  // namespace edit
