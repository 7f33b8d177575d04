#include "rozararez/editor/keyboard.h"

#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/press.h"
#include "rozararez/editor/text_tool.h"
#include "rozararez/model/pins.h"

namespace rozararez {
namespace {

// Backspace takes the last character, not the last byte of it.
void DropLastCharacter(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

void FormKeyDown(TPointerContext& ctx, int key) {
  TEditorState& s = ctx.Ed.State;
  if (key == vkEscape) {
    EscapePress(ctx);
    return;
  }
  const bool typing = ctx.Pointer.TextTimerEnabled();
  if (!typing) {
    if (key == vkOemPlus || key == vkAdd) ctx.Pointer.ZoomIn();
    if (key == vkOemMinus || key == vkSubtract) ctx.Pointer.ZoomOut();
  }
  if (key == vkShift) s.ShiftDown = true;
  if (key == vkControl) s.CtrlDown = true;
  const bool turnKey = key == vkR || key == vkSpace;
  if (s.ToolState == tsPlaceComponent) {
    if (turnKey && ctx.Ed.Options.N_PlaceComp && GhostShown(*ctx.Editor)) TurnPlacedParts(ctx);
  } else if (turnKey && !typing) {
    ctx.Pointer.RotateSelection();
  }
}

void FormKeyUp(TEditorState& s, int key) {
  if (key == vkShift) s.ShiftDown = false;
  if (key == vkControl) s.CtrlDown = false;
}

TKeyPressEffect FormKeyPress(TPointerContext& ctx, std::string_view text) {
  TEditorState& s = ctx.Ed.State;
  if (text.empty()) return TKeyPressEffect::None;
  if (ctx.Pointer.TextTimerEnabled()) {
    const char c = text.front();
    // The timer runs while a text is typed; a fresh editing state starts an empty one.
    TTextEntryTool* entry = Gesture<TTextEntryTool>(*ctx.Editor);
    if (entry == nullptr && ctx.Editor != nullptr)
      entry = &ctx.Editor->Begin<TTextEntryTool>(TDPoint{});
    std::string none;
    std::string& typed = entry != nullptr ? entry->Text : none;
    if (c == '\b') {
      DropLastCharacter(typed);
    } else if (c == '\r' || c == '\n' || c == '\x1b') {
      FinishTypedText(ctx);
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7f') {  // no Tab, no Delete
      typed += text;
    }
    if (ctx.Pointer.TextTimerEnabled()) ctx.Pointer.TextTimerTick();
    return TKeyPressEffect::Typed;
  }
  if ((text == "s" || text == "S") && s.ShiftDown) return TKeyPressEffect::ToggleAutoScroll;
  return TKeyPressEffect::None;
}

}  // namespace rozararez
