#include "rozararez/editor/keyboard.h"

#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/press.h"
#include "rozararez/model/pins.h"

namespace rozararez {
namespace {

bool TextTyped(const TPointerContext& ctx) {
  return ctx.Editor != nullptr && ctx.Editor->Gestures().Typed() != nullptr;
}

}  // namespace

void FormKeyDown(TPointerContext& ctx, int key) {
  TEditorState& s = ctx.Ed.State;
  if (key == vkEscape) {
    EscapePress(ctx);
    return;
  }
  const bool typing = TextTyped(ctx);
  if (!typing) {
    if (key == vkOemPlus || key == vkAdd) ctx.Pointer.ZoomIn();
    if (key == vkOemMinus || key == vkSubtract) ctx.Pointer.ZoomOut();
  }
  if (key == vkShift) s.ShiftDown = true;
  if (key == vkControl) s.CtrlDown = true;
  const bool turnKey = key == vkR || key == vkSpace;
  if (!turnKey || typing) return;  // a text being typed takes its keys, whatever tool is chosen
  if (Placing(*ctx.Editor)) {
    // The placement takes the key while its ghost option is on.
    if (ctx.Ed.Options.N_PlaceComp) TurnPlacedParts(ctx);
  } else {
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
  if (TextTyped(ctx)) {
    const char c = text.front();
    if (c == '\b') {
      ctx.Editor->Key(edit::TKey::Backspace, {});
    } else if (c == '\r' || c == '\n' || c == '\x1b') {
      // The text is kept as Enter keeps it, Escape's character too.
      ctx.Editor->Key(edit::TKey::Enter, {});
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7f') {  // no Tab, no Delete
      ctx.Editor->Key(edit::TKey::Other, text);
    }
    if (TextTyped(ctx)) ctx.Pointer.TextTimerTick();
    return TKeyPressEffect::Typed;
  }
  if ((text == "s" || text == "S") && s.ShiftDown) return TKeyPressEffect::ToggleAutoScroll;
  return TKeyPressEffect::None;
}

}  // namespace rozararez
