#pragma once
#include "common/edit/tool.h"

// Moving the selection: a press on a selected object grabs it (the editor pushes the tool over
// the one chosen), the selection follows the pointer step by step, and the release ends the
// move with one undo step when anything moved. Given up half way, what moved goes back.
namespace edit {

// The document's side: its selection and the tidying a move leaves to do.
class TMoveTarget {
 public:
  virtual ~TMoveTarget() = default;
  // The selection follows the pointer by `step` (world units; zero when the pointer is back on
  // the last point). True when the document changed: a zero step may still bring objects onto
  // the grid, and an editor that takes any move as a move answers true.
  virtual bool MoveSelectionBy(TDPoint step) = 0;
  // The move moved something and ends: what follows the moved objects is tidied here, before
  // the snapshot (wires laid anew, traces cleaned, a text's box measured).
  virtual void EndMove() {}
  // A chosen move's press (TMoveRules::chosen): true when there is something to drag from `at`
  // with `button` (a layer chosen, a text under the pointer).
  virtual bool Grab(TMouseButton /*button*/, TDPoint /*at*/) { return true; }
  // What a chosen move grabbed is still there (its layer was not deleted meanwhile). While it is
  // not, the drag is no gesture under way and the pointer moves nothing.
  virtual bool Holds() const { return true; }
};

// A move chosen by its own tool button rather than pushed over a press: each press the target
// grabs at starts a drag, and the tool stays chosen when the drag ends (Commit when it moved,
// None otherwise; a drag given up answers Revert when it moved).
struct TMoveRules {
  bool chosen = false;
};

class TMoveTool : public TTool {
 public:
  // `grab` is the (snapped) press point the selection was grabbed at. The editor gives the
  // points as the move takes them (snapped or not).
  TMoveTool(TToolHost& host, TMoveTarget& target, TDPoint grab)
      : host_(host), target_(target), last_(grab), grabbed_(true) {}
  // A chosen move (rules.chosen): nothing is grabbed until a press.
  TMoveTool(TToolHost& host, TMoveTarget& target, TMoveRules rules)
      : host_(host), target_(target), rules_(rules), grabbed_(!rules.chosen) {}

  // A chosen move's press grabs where the target finds something to drag; a pushed one's does
  // nothing.
  TToolAnswer Press(TMouseButton button, TDPoint at, TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  // Any button's release ends the move: CommitEnd when it moved, End otherwise (a chosen move:
  // Commit or None). The release point moves nothing: the selection stays where the last move
  // put it.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // RevertEnd when it moved, End otherwise (a chosen move: Revert or None).
  TToolAnswer Cancel() override;
  bool Busy() const override { return grabbed_ && target_.Holds(); }
  TGestureKind Gesture() const override { return Busy() ? TGestureKind::Drag : TGestureKind::None; }
  bool Moved() const { return moved_; }

 private:
  TToolHost& host_;
  TMoveTarget& target_;
  TMoveRules rules_;
  TDPoint last_;
  bool grabbed_;
  bool moved_ = false;
};

}  // namespace edit
