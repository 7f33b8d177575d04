#pragma once
#include "common/edit/handle_drag.h"
#include "common/edit/move.h"
#include "layout/editor/editor_context.h"

// The board's drags: a press on something draggable pushes one over the chosen tool. A move is
// tracked as every move is (the hover under the pointer) and then moves what is dragged; a press
// and the release are the chosen tool's as well (its release steps come after the drag's end). A
// drag's step that fails is any tool's failed step (TEditor::ToolFailed). Any button's release
// ends a drag; one that changed the board is one undo step, recorded by the tool runner. A drag given up puts the board back
// to the last step, in the tools' Cancel.
namespace layout {


using common::TMouseButton;
using edit::TToolAnswer;

// What the editor asks of the drag under way, whichever shared tool it is made on.
class TBoardDrag {
 public:
  virtual ~TBoardDrag() = default;
  // None once its release has begun.
  virtual TDragKind Kind() const = 0;
  // The view scrolls at its edges while the pointer is near them.
  virtual bool Scrolls() const = 0;
  // The handle the picture marks as dragged (the outline's vertex); -1 none.
  virtual int Handle() const { return -1; }
  // The board it dragged on was replaced: its end records and reverts nothing.
  void Forget() { forgotten_ = true; }

 protected:
  bool forgotten_ = false;
};

// The selection moved: components with their traces and ratsnest ends, selected traces, shapes,
// tables, pours and the outline.
class TBoardMoveTarget : public edit::TMoveTarget {
 public:
  explicit TBoardMoveTarget(TEditorContext& ctx) : ctx_(ctx) {}
  // Every step is a move, even one back onto the last point.
  bool MoveSelectionBy(TDPoint step) override;
  void EndMove() override;

 private:
  TEditorContext& ctx_;
};

class TBoardMoveTool final : private TBoardMoveTarget, public edit::TMoveTool, public TBoardDrag {
 public:
  TBoardMoveTool(TBoardToolHost& e, TDPoint grab);

  TToolAnswer Press(TMouseButton, TDPoint, edit::TModifiers) override { return TToolAnswer::Pass; }
  // The selection follows the snapped pointer.
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  TToolAnswer Cancel() override;

  TDragKind Kind() const override { return over_ ? TDragKind::None : TDragKind::Selection; }
  bool Scrolls() const override { return Moved(); }

 private:
  TBoardToolHost& e_;
  bool over_ = false;
};

// One handle dragged: a shape's handle, a pour's or the outline's vertex, a trace, a label.
class TBoardHandleDrag final : public edit::THandleDragTool, public TBoardDrag {
 public:
  TBoardHandleDrag(TBoardToolHost& e, TDragKind kind, edit::THandleDrag drag, int handle);

  TToolAnswer Press(TMouseButton, TDPoint, edit::TModifiers) override { return TToolAnswer::Pass; }
  // The handle follows the pointer (snapped, but for a label's).
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  TToolAnswer Cancel() override;

  TDragKind Kind() const override { return over_ ? TDragKind::None : kind_; }
  bool Scrolls() const override;
  int Handle() const override { return over_ ? -1 : handle_; }

 private:
  // The drag's end at a release.
  TToolAnswer Ended(TMouseButton button, TDPoint at);

  TBoardToolHost& e_;
  TDragKind kind_;
  int handle_;
  bool moved_ = false;
  bool over_ = false;
};

// The drags a press starts (nothing without an editor): the selection from the (snapped) grab
// point, or the selected shape's handle or the pour's vertex under the pointer; a vertex of the
// board's outline (the press made or picked it; `before`, the vertices before the press: its
// release is a step when the outline, tidied, differs from them, even without a move); a
// trace's corner, point or segment from the press point, keeping its segments' directions
// (`byAngle`, the trace-editing tool's) or freed of them; the hovered label from the press point.
void BeginSelectionDrag(TEditorContext& ctx, TDPoint grab);
void BeginOutlineVertexDrag(TEditorContext& ctx, int vertex, std::vector<TDPoint> before);
void BeginTraceDrag(TEditorContext& ctx, TDPoint from, bool byAngle);
void BeginLabelDrag(TEditorContext& ctx, TDPoint from);

}  // namespace layout
