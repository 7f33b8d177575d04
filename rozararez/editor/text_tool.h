#pragma once
#include <string>

#include "rozararez/editor/editor.h"

// Text entry with the text tool: a press places the text's point, the keys type it, and Enter,
// Esc, the right button or the next press of the tool make it a text shape (its one undo step).
// The caret blinks by the window's text timer, which runs while the text is being typed.
namespace rozararez {

class TTextEntryTool : public TGestureTool {
 public:
  TTextEntryTool(TEditor& e, TDPoint at) : TGestureTool(e), At(at) {}
  TDPoint At;        // where the text stands, world units
  std::string Text;  // typed so far, UTF-8
};

}  // namespace rozararez
