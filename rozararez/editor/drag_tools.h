#pragma once
#include "rozararez/editor/editor.h"

// The schematic's drags, each from the press that starts it to its release: the selection moved
// (or the hovered handle of a selected shape), a net's or bus's segment, an element's label or a
// pin's text. A press and release in place changes nothing and records nothing; a drag that
// moved something records one undo step at its release, and one given up before it is put back.
namespace rozararez {

// Tool 2, the select tool's drag: what its press selected follows the pointer on the grid; a
// selected shape's handle under the press moves that handle only. The release lays displaced
// wires anew and tidies every wire. Another tool chosen while it is open (the labels' mode) stops
// its steps.
class TElementDragTool : public TGestureTool {
 public:
  // `at`: the press, on the grid.
  TElementDragTool(TEditor& e, TDPoint at)
      : TGestureTool(e), anchor_(at) {}
  bool MovesSelection() const override { return true; }
  // A second press goes on with the drag while the select tool is still chosen.
  TToolAnswer OwnPress(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  // The move's step, while the select tool is chosen.
  void Step(TPointerContext& ctx, double x, double y) override;
  bool IsDrag() const override { return true; }
  TToolAnswer OwnRelease(TMouseButton button, TDPoint at) override;

 private:
  void Drag(double x, double y);
  TDPoint anchor_;
};

// Tool 6: the segment of the hovered net or bus under the press follows the pointer across its
// direction; the release tidies the wires of that net or bus.
class TSegmentDragTool : public TGestureTool {
 public:
  explicit TSegmentDragTool(TEditor& e) : TGestureTool(e) {}
  bool HoldsSegment() const override { return true; }
  // A second press ends the drag, also one that a gesture over it (a wire started by its own
  // press) had first.
  TToolAnswer OwnPress(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  // The move's step, while tool 6 is chosen.
  void Step(TPointerContext& ctx, double x, double y) override;
  bool IsDrag() const override { return true; }
  TToolAnswer OwnRelease(TMouseButton button, TDPoint at) override;
};

// Tool 10: the hovered label of an element, or the hovered pin's name or number, follows the
// pointer.
class TLabelDragTool : public TGestureTool {
 public:
  TLabelDragTool(TEditor& e, TDPoint at)
      : TGestureTool(e), anchor_(at) {}
  bool HoldsLabel() const override { return true; }
  // A press on a label again (the labels' tool still chosen): the drag goes on from there.
  TToolAnswer OwnPress(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  // A press while the labels' tool is chosen is the drag's alone, but for a title-block field's.
  bool LeavesPress(TMouseButton button) const override;
  // The move's step, whichever tool is chosen.
  void Step(TPointerContext& ctx, double x, double y) override;
  bool IsDrag() const override { return true; }
  TToolAnswer OwnRelease(TMouseButton button, TDPoint at) override;

 private:
  TDPoint anchor_;
};

}  // namespace rozararez
