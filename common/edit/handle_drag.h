#pragma once
#include <functional>
#include <utility>

#include "common/edit/tool.h"

// Dragging one handle: a vertex of an outline or polygon, a corner of a shape, a trace's corner.
// The press on the handle grabs it (the editor pushes the tool over the one chosen), the handle
// goes where the pointer goes, and the release ends the drag with one undo step. Given up half
// way, the document goes back.
namespace edit {

// What the drag does to the document. Each drag is its own: the editor builds it at the press,
// from what lies under the pointer.
struct THandleDrag {
  // The handle put at the point (world units), at every move: a drag that moved at all is an
  // edit, even back onto its start. Required.
  std::function<void(TDPoint to)> moveTo;
  // The drag ends having changed the document: tidying before the snapshot (collinear vertices
  // dropped, a text measured again). Optional.
  std::function<void()> finish;
  // The grab itself changed the document (a vertex put into an edge to be dragged): the release
  // records a step even without a move, and giving up takes the vertex back.
  bool grabEdited = false;
  // Asked after `finish`: whether the document now differs from what it was before the grab.
  // False: nothing is recorded (a vertex put into an edge and let go where it was is tidied
  // away again). Optional; without it every drag that moved, or whose grab edited, is a step.
  std::function<bool()> changedAtEnd = {};
};

class THandleDragTool : public TTool {
 public:
  THandleDragTool(TToolHost& host, THandleDrag drag)
      : host_(host), drag_(std::move(drag)), changed_(drag_.grabEdited) {}

  TToolAnswer Move(TDPoint at) override;
  // Any button's release ends the drag: CommitEnd when the document changed, End otherwise.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // RevertEnd when the document changed, End otherwise.
  TToolAnswer Cancel() override;
  bool Busy() const override { return true; }
  TGestureKind Gesture() const override { return TGestureKind::Drag; }

 private:
  TToolHost& host_;
  THandleDrag drag_;
  bool changed_;
};

}  // namespace edit
