#include "rozararez/editor/tools.h"

#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/wire_tools.h"

namespace rozararez {

const TToolButton* FindToolButton(std::string_view name) {
  for (const TToolButton& b : kToolButtons)
    if (name == b.Name) return &b;
  return nullptr;
}

void CancelWireDrawing(TEditor& e, TRepaintFlags& flags) {
  e.State().AutoScrollDir = -1;
  // The wire, bus, figure or drag under way meets another tool; a text being typed goes on.
  e.Interrupt(edit::TInterruption::OtherTool);
  flags.RedrawFlag = true;
}

bool ApplyToolButton(TEditor& e, TRepaintFlags& flags, const TToolButton& b,
                     TCursor& cursor) {
  CancelWireDrawing(e, flags);
  e.SetTool(b.State);
  if (b.SubKind >= 0) e.SetToolKind(b.SubKind);
  return ToolCursor(b.State, cursor);
}

}  // namespace rozararez
