#include "layout/editor/tools.h"

#include "layout/editor/selection.h"

namespace layout {

const TToolButton* FindToolButton(std::string_view name) {
  for (const TToolButton& b : kToolButtons)
    if (name == b.Name) return &b;
  return nullptr;
}

void ReleaseToolPanels(TEditorState& s, TRepaintFlags& flags, bool routing, bool drawing,
                       bool objects) {
  if (routing) ReleaseTraceTools(s, flags);
  if (drawing) ReleaseDrawingTools(s, flags);
  if (objects) ReleaseObjectTools(s, flags);
}

TCursor ApplyToolButton(TEditorState& s, TRepaintFlags& flags, const TToolButton& b) {
  // The panel of the button keeps its own exclusive group; the two others are released.
  ReleaseToolPanels(s, flags, b.Group != TToolGroup::Routing, b.Group != TToolGroup::Drawing,
                    b.Group != TToolGroup::Objects);
  s.ToolState = b.State;
  if (b.Kind >= 0) s.ToolKind = b.Kind;
  return b.Cursor;
}

}  // namespace layout
