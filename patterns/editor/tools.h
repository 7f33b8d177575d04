#pragma once
#include <cstdint>
#include <vector>

#include "common/edit/move.h"
#include "common/edit/tool.h"
#include "common/libedit/library_editor.h"
#include "patterns/model/model.h"

// The pattern editor's own tools: selecting, pads and pad arrays. Each is built over the editor;
// the shared ones (zoom area, band, figures, the moves of the selection and of the layer, a
// handle's drag, the mounting hole's click) are the editor's through its host and target sides.
namespace patterns {

class TEditor;

// The select tool sits below the gestures a press starts: a left press on nothing starts a
// band over it, a right press drops the selection. A press on an object is the editor's under
// any tool (the selection's move goes on over this tool, chosen for it; a handle is dragged
// over the tool in use). While it is chosen the pointer marks the object under it.
class TSelectTool final : public edit::TTool, public libedit::TButtonSteps {
 public:
  explicit TSelectTool(TEditor& editor);
  edit::TToolAnswer Press(edit::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Cancel() override { return edit::TToolAnswer::None; }
  // The pad, shape (with the handle) or hole under the pointer is marked and named.
  bool Track(common::TDPoint at) override;

 private:
  TEditor& editor_;
};

// Pads: one at the release point (tsPad), or the line, rectangle or circle of pads laid out from
// the press to a release at least one unit away. One snapshot per placement; an array that lays
// out nothing records none. The pads an array would lay out are shown while it is dragged.
class TPadTool : public edit::TTool {
 public:
  TPadTool(TEditor& editor, std::int32_t button) : editor_(editor), button_(button) {}
  edit::TToolAnswer Press(edit::TMouseButton button, common::TDPoint at, edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
  edit::TToolAnswer Release(edit::TMouseButton button, common::TDPoint at) override;
  edit::TToolAnswer Cancel() override;
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;
  bool Busy() const override { return drawing_; }
  // The pads an array would lay out now; none for the single pad or before a press.
  std::vector<TContact> Preview() const;

 private:
  TEditor& editor_;
  std::int32_t button_;
  bool drawing_ = false;
  common::TDPoint start_, current_;
};

// The current layer follows a left drag of the layer move, while it is a live layer.
class TLayerMoveTarget final : public edit::TMoveTarget {
 public:
  explicit TLayerMoveTarget(TEditor& editor) : editor_(editor) {}
  bool Grab(edit::TMouseButton button, common::TDPoint at) override;
  bool Holds() const override;
  bool MoveSelectionBy(common::TDPoint step) override;

 private:
  TEditor& editor_;
};

// SBMove: the current layer follows a left drag. Its release ends the drag whatever the button,
// its layer deleted meanwhile or not.
class TLayerMoveTool final : public edit::TMoveTool, public libedit::TButtonSteps {
 public:
  TLayerMoveTool(TEditor& editor, TLayerMoveTarget& target);
  bool TakeRelease(edit::TMouseButton button, common::TDPoint at) override;

 private:
  TEditor& editor_;
};

namespace detail {
// Shared by the machine and its tools.
void Redraw(TEditor& e);
void RepaintNow(TEditor& e);
// One snapshot of a finished edit, none when it changed nothing but the selection, then the panels.
void FinishEdit(TEditor& e);
bool ValidLayer(const TComRecord& p, std::int32_t l);
// A shape slot that names a live shape.
bool LiveShape(const TComRecord& p, std::int32_t i);
}  // namespace detail

}  // namespace patterns
