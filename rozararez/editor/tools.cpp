#include "rozararez/editor/tools.h"

#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/wire_tools.h"

namespace rozararez {

const TToolButton* FindToolButton(std::string_view name) {
  for (const TToolButton& b : kToolButtons)
    if (name == b.Name) return &b;
  return nullptr;
}

bool ToolButtonDown(const TSheetToolHost& e, const TToolButton& b) {
  // The buttons' checked state is the one reader of which button the chosen tool stands for.
  if (e.Tool() != b.Tool) return false;
  if (b.SubKind < 0) return true;
  const std::int32_t kind = e.ToolKind();
  return (kind == skArc ? kArcFirstPhase : kind) == b.SubKind;
}

void CancelWireDrawing(TSheetToolHost& e, TRepaintFlags& flags) {
  e.State().AutoScrollDir = -1;
  // The wire, bus, figure or drag under way meets another tool; a text being typed goes on.
  e.Gestures().Interrupt(edit::TInterruption::OtherTool);
  flags.RedrawFlag = true;
}

bool ApplyToolButton(TSheetToolHost& e, TRepaintFlags& flags, const TToolButton& b,
                     TCursor& cursor) {
  CancelWireDrawing(e, flags);
  e.ChooseTool(b.Tool);
  if (b.SubKind >= 0) e.SetToolKind(b.SubKind);
  // A text being typed goes on under the new tool: the sheet is drawn again now with it, as a
  // key typed draws it, not left without it until the caret's next blink.
  if (e.Gestures().Typed() != nullptr) e.Context().Pointer.TextTimerTick();
  return ToolCursor(b.Tool, cursor);
}

}  // namespace rozararez
