#pragma once
#include "rozararez/editor/editor.h"

// Figure entry with the shape tool: a press fixes the start, the moves drag the other end, and
// a release at least two units from the start makes the shape (its one undo step). The arc takes
// two releases: the first fixes its chord, the next moves bend it. A polyline or polygon takes a
// vertex at each release; a release near its first vertex, the right button or Esc ends it.
// The steps stay the select tool's (press.cpp, hover.cpp, completion.cpp), in the order of the
// one handler of each event, and reach the figure through its tool.
namespace rozararez {

class TFigureEntryTool : public TGestureTool {
 public:
  TFigureEntryTool(TEditor& e, TDPoint at) : TGestureTool(e), Start(at), End(at), Third(at) {}
  TDPoint Start;    // the fixed end: the press, later a polyline's or polygon's last vertex
  TDPoint End;      // the end that follows the pointer; the arc's chord end once it is fixed
  TDPoint Third;    // the arc's point that follows the pointer while its chord is fixed
  TNLine Vertices;  // a polyline's or polygon's vertices so far
};

// A wire, a bus or a figure is being drawn.
bool Drawing(const TEditorState& s);
// What is being entered as a line: the wire's route since its last corner, the bus, or the
// figure's vertices; null when nothing is.
TNLine* LineInProgress(const TEditorState& s);
// The figure being drawn is given up, recording nothing (none: nothing).
void EndFigureEntry(TEditorState& s);

}  // namespace rozararez
