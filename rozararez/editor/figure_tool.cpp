#include "rozararez/editor/figure_tool.h"

#include "rozararez/editor/view_tools.h"
#include "rozararez/editor/wire_tools.h"

namespace rozararez {

bool Drawing(const TEditorState& s) {
  return Gesture<TWireTool>(s) != nullptr || Gesture<TBusTool>(s) != nullptr ||
         Gesture<TFigureEntryTool>(s) != nullptr;
}

// The tools live in the stack, not in the state's value: a const state still finds them.
TNLine* LineInProgress(const TEditorState& s) {
  if (TWireTool* wire = Gesture<TWireTool>(s)) return &wire->Route;
  if (TBusTool* bus = Gesture<TBusTool>(s)) return &bus->Line;
  if (TFigureEntryTool* figure = Gesture<TFigureEntryTool>(s)) return &figure->Vertices;
  return nullptr;
}

void EndFigureEntry(TEditorState& s) {
  while (TFigureEntryTool* figure = Gesture<TFigureEntryTool>(s)) EndGesture(s, figure);
}

}  // namespace rozararez
