#pragma once
#include <cstdint>
#include <vector>

#include "common/complib.h"
#include "common/edit/figure.h"
#include "common/edit/tool.h"

// The component editor's own tools: selecting, one pin, pin groups, the layer move, pin text
// positioning. Each is built over the editor and keeps what its gesture needs between events;
// the shared ones (zoom area, band, figures, typed text, the move of the selection, a handle's
// drag) are the editor's through its host and target sides.
namespace symbols {

class TEditor;

// The figure kinds of the tool buttons (tkLine .. tkPolygon) and the shared figure entry's.
edit::TFigureKind FigureKindOf(std::int32_t toolKind);
std::int32_t ToolKindOf(edit::TFigureKind kind);

// A drag of something by the pointer's steps from the point it was grabbed at; any button's
// release ends it with one snapshot (none when nothing changed).
class TDragTool : public edit::TTool {
 public:
  explicit TDragTool(TEditor& editor) : editor_(editor) {}
  edit::TToolAnswer Release(common::TMouseButton button, common::TDPoint at) override;
  // The drag given up: what it moved goes back to the last snapshot.
  edit::TToolAnswer Cancel() override;
  bool Busy() const override { return dragging_; }

 protected:
  void Grab(common::TDPoint at);
  // The pointer's step since the last point; `at` becomes the last point.
  common::TDPoint StepTo(common::TDPoint at);
  // The drag has moved something since it was grabbed.
  bool Stepped() const { return stepped_; }
  TEditor& editor_;

 private:
  bool dragging_ = false;
  bool stepped_ = false;
  common::TDPoint last_;
};

// Nothing chosen: a press selects what lies under the pointer (the editor reads the hover) and
// starts a move of the selection, a handle's drag or a band over this tool.
class TSelectTool : public edit::TTool {
 public:
  edit::TToolAnswer Cancel() override { return edit::TToolAnswer::None; }
};

// One pin at each left press, with the placement defaults.
class TPinTool : public edit::TTool {
 public:
  explicit TPinTool(TEditor& editor) : editor_(editor) {}
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;

 private:
  TEditor& editor_;
};

// A pin line, rectangle or circle (tkPinLine .. tkPinCircle): the press fixes one end, the
// pins follow the pointer, a release far enough away places them as one layer.
class TPinGroupTool : public edit::TTool {
 public:
  TPinGroupTool(TEditor& editor, std::int32_t kind) : editor_(editor), kind_(kind) {}
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
  edit::TToolAnswer Release(common::TMouseButton button, common::TDPoint at) override;
  edit::TToolAnswer Cancel() override;
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;
  bool Busy() const override { return busy_; }
  const std::vector<common::TECont>& Preview() const { return preview_; }

 private:
  TEditor& editor_;
  std::int32_t kind_;
  bool busy_ = false;
  common::TDPoint start_;
  std::vector<common::TECont> preview_;
};

// The current layer (a row of the layers panel) follows a drag.
class TLayerMoveTool : public TDragTool {
 public:
  using TDragTool::TDragTool;
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
};

// Pin texts positioned with the mouse: the pointer finds a pin's name or number (the editing
// state's text hover), a press on it drags it, in world units, unsnapped.
class TPinTextTool : public TDragTool {
 public:
  using TDragTool::TDragTool;
  // Any button grabs the hovered text.
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
};

}  // namespace symbols
