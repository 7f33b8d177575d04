#pragma once
#include <string_view>

#include "common/virtual_keys.h"
#include "rozararez/editor/pointer_common.h"

// The main window's keys as the editor sees them: zoom, Shift and Ctrl held, turning the
// component being placed or the selection, Esc ending what is being entered, typing a text shape
// and switching edge scrolling.
// The window hands over every key whichever control has the focus.
namespace rozararez {

// The key codes the handlers test.
using common::TVirtualKey;
using enum common::TVirtualKey;

void FormKeyDown(TPointerContext& ctx, int key);
void FormKeyUp(TEditorState& s, int key);

// What a typed character did.
enum class TKeyPressEffect {
  None,              // not for the editor
  Typed,             // taken by the text being typed
  ToggleAutoScroll,  // Shift+S outside a text: edge scrolling on or off
};
// `text`: the character(s) the key produced, UTF-8 ("\b" Backspace, "\r" Enter, "\x1b" Esc).
TKeyPressEffect FormKeyPress(TPointerContext& ctx, std::string_view text);

}  // namespace rozararez
