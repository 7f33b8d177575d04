#pragma once
#include <cstdint>

#include "rozararez/editor/editor.h"
#include "rozararez/model/wirepath.h"

// Wire and bus entry: what a wire or bus being drawn keeps from its start to its end, over
// several presses and releases. The steps themselves are the select tool's (wiring.cpp), in the
// order of the one press, move and release handler; they reach the gesture through its tool.
// The renderer reads the line being drawn through LineInProgress (figure_tool.h).
namespace rozararez {

// Tool 3: a wire from an unconnected pin or a branch on a net, routed live by the path finder,
// with corners fixed by presses in free space; committed on a pin, a net or a bus.
class TWireTool : public TGestureTool {
 public:
  explicit TWireTool(TEditor& e) : TGestureTool(e) {}
  // A second press is the wire's next step, not a drag's.
  TToolAnswer Press(TMouseButton, TDPoint, edit::TModifiers) override {
    return Below() ? TToolAnswer::Pass : TToolAnswer::None;
  }

  TNLine Route;               // the stretch the path finder routes from the anchor, with its ends
  TNLine Fixed;               // the corners fixed so far, with the start end of the wire
  TRouteGrid Grid;            // the path finder's grid, kept from one move to the next
  bool CornerFixed = false;   // the press fixed a corner: its release commits nothing
  std::int32_t StartElement = -1, StartPin = -1;  // the pin the wire started at
  TDPoint Anchor;             // where the route starts: the pin, the branch or the last corner
};

// Tool 5: a bus started free, on a bus or on a port; each release adds a leg, and it ends on
// another bus, on a port, or with the right button or Esc.
class TBusTool : public TGestureTool {
 public:
  explicit TBusTool(TEditor& e) : TGestureTool(e) {}
  TToolAnswer Press(TMouseButton, TDPoint, edit::TModifiers) override {
    return Below() ? TToolAnswer::Pass : TToolAnswer::None;
  }

  TNLine Line;             // the bus's points so far, with its start end
  bool SecondLeg = false;  // the rubber line bends onto the hovered bus or port
  std::int32_t StartBus = -1, StartWire = -1, StartPoint = -1;  // started on a bus's segment
  std::int32_t StartPort = -1;                                  // started on a port
  TDPoint Anchor;  // the rubber line's end (the pointer, kept in line with the last point)
  TDPoint Corner;  // its bend towards a hovered bus or port
};

// The wire or bus being drawn ends: its tool leaves (none: nothing).
void EndWireEntry(TEditor& e);

}  // namespace rozararez
