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
};

class TMoveTool : public TTool {
 public:
  // `grab` is the (snapped) press point the selection was grabbed at. The editor gives the
  // points as the move takes them (snapped or not).
  TMoveTool(TToolHost& host, TMoveTarget& target, TDPoint grab)
      : host_(host), target_(target), last_(grab) {}

  TToolAnswer Move(TDPoint at) override;
  // Any button's release ends the move: CommitEnd when it moved, End otherwise. The release
  // point moves nothing: the selection stays where the last move put it.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // RevertEnd when it moved, End otherwise.
  TToolAnswer Cancel() override;
  bool Busy() const override { return true; }
  bool Moved() const { return moved_; }

 private:
  TToolHost& host_;
  TMoveTarget& target_;
  TDPoint last_;
  bool moved_ = false;
};

}  // namespace edit
