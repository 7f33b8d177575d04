#include "layout/editor/tools.h"

#include "layout/editor/editor.h"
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

const TToolButton* DownToolButton(const TEditor& e) {
  for (const TToolButton& b : kToolButtons)
    if (b.Tool == e.Tool() && (b.Kind < 0 || b.Kind == e.ToolKind())) return &b;
  return nullptr;
}

TCursor ApplyToolButton(TEditor& e, TRepaintFlags& flags, const TToolButton& b) {
  // The panel of the button keeps its own exclusive group; the two others are released.
  ReleaseToolPanels(e.State(), flags, b.Group != TToolGroup::Routing,
                    b.Group != TToolGroup::Drawing, b.Group != TToolGroup::Objects);
  e.ChooseTool(b.Tool, b.Kind);
  return b.Cursor;
}

}  // namespace layout
