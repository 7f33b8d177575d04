/*
 * Turns the window's key events into commands for it to run. The one state kept here is ShiftDown,
 * which the down and up handlers set and clear and FormKeyPress reads.
 */
#include "layout/editor/keyboard.h"

namespace layout {

TKeyCommand FormKeyDown(TEditorState& editor, int key, bool placeComp, bool placing,
                        bool ghostDrawn, bool typing) {
  if (key == vkShift) {
    editor.ShiftDown = true;
    return TKeyCommand::None;
  }
  if ((key == vkOemPlus || key == vkAdd) && !typing) return TKeyCommand::ZoomIn;
  if ((key == vkOemMinus || key == vkSubtract) && !typing) return TKeyCommand::ZoomOut;
  // Esc gives the gesture under way up, and ends a text being typed with the text made.
  if (key == vkEscape) return TKeyCommand::Interrupt;
  // While placing, these keys never reach the selection: with no ghost drawn or placeComp off they
  // do nothing.
  if (key == vkR || key == vkSpace) {
    if (placing)
      return placeComp && ghostDrawn ? TKeyCommand::TurnPlacedPattern : TKeyCommand::None;
    if (!typing) return TKeyCommand::RotateSelection;
  }
  return TKeyCommand::None;
}

void FormKeyUp(TEditorState& editor, int key) {
  if (key == vkShift) editor.ShiftDown = false;
}

TKeyPressEffect FormKeyPress(const TEditorState& editor, std::string_view text, bool typing) {
  if (text.empty()) return TKeyPressEffect::None;
  if (typing) return TKeyPressEffect::Typed;
  // Both cases are matched because Shift with Caps Lock on yields a lowercase s.
  if ((text == "s" || text == "S") && editor.ShiftDown) return TKeyPressEffect::ToggleAutoScroll;
  return TKeyPressEffect::None;
}

}  // namespace layout
