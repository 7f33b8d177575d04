#include "layout/editor/keyboard.h"

#include "common/pattern.h"
#include "layout/board/model_ops.h"

namespace layout {
namespace {

// Length of the last UTF-8 character of a non-empty string.
std::size_t LastCharLength(std::string_view s) {
  std::size_t n = 1;
  while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80)
    ++n;
  return n;
}

void EndTyping(TEditorState& editor, TRepaintFlags& flags) {
  editor.TextTyping = false;
  editor.FigureStep = 0;
  flags.RedrawNeeded = true;
}

}  // namespace

TKeyCommand FormKeyDown(TEditorState& editor, int key, bool placeComp, bool ghostDrawn,
                        bool pinDrag) {
  if (key == vkShift) {
    editor.ShiftDown = true;
    return TKeyCommand::None;
  }
  const bool typing = editor.TextTyping;
  if ((key == vkOemPlus || key == vkAdd) && !typing) return TKeyCommand::ZoomIn;
  if ((key == vkOemMinus || key == vkSubtract) && !typing) return TKeyCommand::ZoomOut;
  // The line of a connection drawn from a pad follows the pointer until a pad takes it; Esc lets
  // go of it as a right press does.
  if (key == vkEscape && pinDrag && !typing) return TKeyCommand::CancelPinDrag;
  if (key == vkR || key == vkSpace) {
    if (editor.ToolState == tsPlacePattern)
      return placeComp && ghostDrawn ? TKeyCommand::TurnPlacedPattern : TKeyCommand::None;
    if (!typing) return TKeyCommand::RotateSelection;
  }
  return TKeyCommand::None;
}

void FormKeyUp(TEditorState& editor, int key) {
  if (key == vkShift) editor.ShiftDown = false;
}

TKeyPressEffect FormKeyPress(TEditorState& editor, std::string_view text) {
  if (text.empty()) return TKeyPressEffect::None;
  if (!editor.TextTyping) {
    if ((text == "s" || text == "S") && editor.ShiftDown) return TKeyPressEffect::ToggleAutoScroll;
    return TKeyPressEffect::None;
  }
  // Esc ends the text as Enter does: a typed text is never thrown away by a key.
  if (text == "\r" || text == "\x1b") return TKeyPressEffect::FinishText;
  if (text == "\b") {
    if (!editor.TypedText.empty())
      editor.TypedText.resize(editor.TypedText.size() - LastCharLength(editor.TypedText));
    return TKeyPressEffect::Typed;
  }
  // Control characters (Ctrl combinations, Delete, Tab) would only put junk into the text.
  const auto first = static_cast<unsigned char>(text.front());
  if (first >= 0x20 && first != 0x7F) editor.TypedText.append(text);
  return TKeyPressEffect::Typed;
}

void TurnPlacedPattern(common::TComRecord& pattern, std::int32_t& placeRotation,
                       const std::function<void()>& drawGhost) {
  if (drawGhost) drawGhost();
  common::RotatePattern90(pattern);
  placeRotation = (placeRotation + 1) % 4;
  if (drawGhost) drawGhost();
}

void FinishTypedText(Board& board, TEditorState& editor, TRepaintFlags& flags,
                     ShapeCreateSettings settings, TView& mainView,
                     const ShapeDrawContext& drawContext, const TEditContext& context) {
  EndTyping(editor, flags);
  settings.TypedText = editor.TypedText;
  const int slot = NewShapeSlot(board);
  const double x = editor.RubberStartX, y = editor.RubberStartY;
  // An empty text leaves the slot cleared; the text tool's use still counts as one step.
  CreateShape(board, slot, stText, {x, y}, {x, y}, {0.0, 0.0}, settings, mainView, drawContext,
              nullptr);
  if (context.PushUndo) context.PushUndo();
}

void DropTypedText(TEditorState& editor, TRepaintFlags& flags) { EndTyping(editor, flags); }

}  // namespace layout
