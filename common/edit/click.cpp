/*
 * Runs the stored function on its button's press and turns the result into Commit or None.
 */
#include "common/edit/click.h"

namespace edit {

TToolAnswer TClickTool::Press(TMouseButton button, TDPoint at, TModifiers keys) {
  if (button != button_ || !edit_) return TToolAnswer::None;
  return edit_(at, keys) ? TToolAnswer::Commit : TToolAnswer::None;
}

}  // namespace edit
