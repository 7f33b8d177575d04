#include "common/edit/handle_drag.h"

namespace edit {

TToolAnswer THandleDragTool::Move(TDPoint at) {
  changed_ = true;
  if (drag_.moveTo) drag_.moveTo(at);
  host_.Repaint();
  return TToolAnswer::None;
}

TToolAnswer THandleDragTool::Release(TMouseButton /*button*/, TDPoint /*at*/) {
  if (!changed_) return TToolAnswer::End;
  changed_ = false;
  if (drag_.finish) drag_.finish();
  if (drag_.changedAtEnd && !drag_.changedAtEnd()) return TToolAnswer::End;
  return TToolAnswer::CommitEnd;
}

TToolAnswer THandleDragTool::Cancel() {
  const bool changed = changed_;
  changed_ = false;
  return changed ? TToolAnswer::RevertEnd : TToolAnswer::End;
}

}  // namespace edit
