#pragma once
#include "common/edit/handle_drag.h"
#include "common/edit/move.h"
#include "rozararez/editor/chosen_tools.h"

// The schematic's drags, each from the press that starts it to its release: the selection moved
// (or the hovered handle of a selected shape), a net's or bus's segment, an element's label or a
// pin's text. A press and release in place changes nothing and records nothing; a drag that
// moved something records one undo step at its release, and one given up before it is put back.
namespace rozararez {

// A drag on the shared move: a move is tracked as every move is, then the drag takes its step
// while the tool it was started over stays chosen; a tool chosen while the button is held leaves
// the drag to the next press. A right release opens the chosen tool's menu as well.
class TSheetMove : private edit::TMoveTarget, public edit::TMoveTool, public TSheetGesture {
 public:
  bool Dragged() const override { return Moved(); }
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;

 protected:
  TSheetMove(TSheetToolHost& e, TDPoint at);
  // The point the step goes to, from the pointer's.
  virtual TDPoint StepPoint(TDPoint at) { return at; }
  TDPoint at_;  // the step's point, at the step under way
};

// Tool 2, the select tool's drag: what its press selected follows the pointer on the grid; a
// selected shape's handle under the press moves that handle only. The release lays displaced
// wires anew and tidies every wire. Another tool chosen while it is open (the labels' mode) stops
// its steps.
class TElementDragTool final : public TSheetMove {
 public:
  // `at`: the press, on the grid.
  TElementDragTool(TSheetToolHost& e, TDPoint at) : TSheetMove(e, at) {}
  bool MovesSelection() const override { return true; }
  // A second press while the button is held, or one after another tool was chosen, gives up a
  // drag that moved; the press is the select tool's either way.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;

 private:
  // On the grid, the sheet cleared for the step's redraw.
  TDPoint StepPoint(TDPoint at) override;
  bool MoveSelectionBy(TDPoint step) override;
  void EndMove() override;
};

// Tool 6: the segment of the hovered net or bus under the press follows the pointer across its
// direction; the release tidies the wires of that net or bus.
class TSegmentDragTool final : public TSheetMove {
 public:
  TSegmentDragTool(TSheetToolHost& e, TDPoint at) : TSheetMove(e, at) {}
  bool HoldsSegment() const override { return true; }
  // A second press ends the drag, also one that a gesture over it (a wire started by its own
  // press) had first.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;

 private:
  // The segment goes where the pointer is (the step says nothing of where that is); true when
  // the wires changed.
  bool MoveSelectionBy(TDPoint step) override;
  void EndMove() override;
};

// Tool 10, on the shared handle drag: the hovered label of an element, or the hovered pin's name
// or number, follows the pointer.
class TLabelDragTool final : public edit::THandleDragTool, public TSheetGesture {
 public:
  TLabelDragTool(TSheetToolHost& e, TDPoint at);
  bool HoldsLabel() const override { return true; }
  bool Dragged() const override { return moved_; }
  // A press on a label again (the labels' tool still chosen): the drag goes on from there. A
  // press while the labels' tool is chosen is the drag's alone, but for a title-block field's;
  // one after the drag moved a label gives it up.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  // The move tracked, then its step, whichever tool is chosen.
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;

 private:
  // The press is the chosen tool's as well.
  bool LeavesPress(TMouseButton button) const;
  void MoveLabel(TDPoint to);
  TDPoint anchor_;
  bool moved_ = false;
};

}  // namespace rozararez
