#pragma once
#include "rozararez/editor/editor.h"

// The hand, a gesture of the view over the select tool (the zoom area and the selection band are
// the shared ones, begun through the editor); its steps stay the select tool's (press.cpp,
// hover.cpp, completion.cpp), in the order of the one handler of each event, and reach the
// gesture through its tool. It records no undo step.
namespace rozararez {

// The hand: a right press in the select tool (no band being drawn) holds the view; its moves
// count first, and from the twelfth on the view follows the pointer. It works in the drawing
// area's pixels (the window's handlers, before the world point is handed on), since the world
// point under the pointer moves with the view. Its release opens the context menu only when the
// view never followed. It never records an undo step.
class THandPanTool : public TGestureTool {
 public:
  THandPanTool(TEditor& e, double x, double y) : TGestureTool(e), AnchorX(x), AnchorY(y) {}
  double AnchorX, AnchorY;  // pixels: where the hand was at the last shift, per axis
  int Moves = 0;            // moves since the last press (the view follows after ten)
  bool Held = true;         // false once its release is being handled
};

// A band is being drawn.
bool Banding(const TEditor& e);
// The hand holds the view (the scroll bars follow it, not the other way round).
bool Panning(const TEditor& e);
// The moves the hand made since the last press (none: 0).
int PanMoves(const TEditor& e);
// One gesture given up where it stands, recording nothing (none: nothing).
void EndGesture(TEditor& e, edit::TTool* gesture);

}  // namespace rozararez
