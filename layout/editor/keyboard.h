#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/virtual_keys.h"
#include "layout/board/board.h"
#include "layout/board/shapes.h"
#include "layout/editor/editor_state.h"
#include "layout/editor/selection.h"
#include "layout/view/mainview.h"

// The editor's keyboard: Shift for additive bands, zoom and turn keys, and the typing of a text
// shape. The window hands over only the keys its drawing area receives, so none of this acts
// while a box of the tool bar has the focus.
namespace layout {

// The key codes the handlers test.
using common::TVirtualKey;
using enum common::TVirtualKey;

// What a key down asks the window to run.
enum class TKeyCommand {
  None,
  ZoomIn,             // N30Click
  ZoomOut,            // N31Click
  TurnPlacedPattern,  // the pattern being placed turns a quarter (TEditor::TurnGhost)
  RotateSelection,    // N_RotateClick
  Interrupt,          // Esc: the gesture under way meets it (TEditor::Interrupt)
};

// `placeComp`: "Корпус при установке" is ticked; `placing`: the placement tool is chosen;
// `ghostDrawn`: the ghost of the pattern being placed is on screen; `typing`: a text is being
// typed (its keys are its own).
TKeyCommand FormKeyDown(TEditorState& editor, int key, bool placeComp, bool placing,
                        bool ghostDrawn, bool typing);
void FormKeyUp(TEditorState& editor, int key);

// What a typed character did.
enum class TKeyPressEffect {
  None,              // not for the editor
  Typed,             // for the text being typed (TEditor::TypeKey)
  ToggleAutoScroll,  // Shift+S outside a text
};
// `text`: the character(s) the key produced, UTF-8 ("\b" backspace, "\r" Enter, "\x1b" Esc).
TKeyPressEffect FormKeyPress(const TEditorState& editor, std::string_view text, bool typing);

}  // namespace layout
