/*
 * Maps tool buttons to the editor's chosen tool and back through kToolButtons: a click releases
 * the other panels and chooses the tool, and the same table tells which button is down.
 */
#include "layout/editor/tools.h"

#include "layout/editor/chosen_tools.h"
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

const TToolButton* DownToolButton(const TBoardToolHost& e) {
  const TButtonSteps* chosen = e.Chosen();
  const TChosenTool tool = chosen != nullptr ? chosen->Button() : ctSelect;
  const std::int32_t kind = chosen != nullptr ? chosen->Kind() : 0;
  // ctFigure with kind 3 gives SBFillRect; for ctRoute, whose two buttons both have kind -1, the
  // first, SBHandTrace, is returned.
  for (const TToolButton& b : kToolButtons)
    if (b.Tool == tool && (b.Kind < 0 || b.Kind == kind)) return &b;
  return nullptr;
}

TCursor ApplyToolButton(TBoardToolHost& e, TRepaintFlags& flags, const TToolButton& b) {
  // The panel of the button keeps its own exclusive group; the two others are released.
  ReleaseToolPanels(e.Context().State, flags, b.Group != TToolGroup::Routing,
                    b.Group != TToolGroup::Drawing, b.Group != TToolGroup::Objects);
  // Follows the release, so the resets act before the new tool is chosen.
  e.ChooseTool(b.Tool, b.Kind);
  return b.Cursor;
}

}  // namespace layout
