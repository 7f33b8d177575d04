#pragma once
#include <cstdint>
#include <vector>

#include "common/edit/band.h"
#include "common/edit/editor_binding.h"
#include "common/edit/figure.h"
#include "common/edit/zoom_area.h"
#include "patterns/editor/machine.h"

// The pattern editor's tools: the bridge that hosts them on the editor of the call in progress,
// and the editor's own tools (pads and pad arrays, mounting holes, the layer move, moving the
// selection and dragging a shape's handle).
namespace patterns {

// Host and targets of every tool of the editor. A tool keeps the bridge; the bridge reaches the
// window, the document and the view through the editor each machine call binds to it
// (TToolBridge::TCall).
class TToolBridge final : public edit::TEditorBinding<TEditor>,
                          public edit::TToolHost,
                          public edit::TZoomTarget,
                          public edit::TBandTarget,
                          public edit::TFigureTarget {
 public:
  // A finished edit: one snapshot unless it changed nothing but the selection, then the panels.
  void PushSnapshot() override;
  void RestoreSnapshot() override;
  void Repaint() override;
  void RepaintNow() override;
  void ToolEnded(edit::TTool& tool) override;
  void ZoomToRect(common::TDPoint a, common::TDPoint b) override;
  // The band's hit set; the layers panel follows and the view is repainted at once.
  void SelectInRect(common::TDPoint fixed, common::TDPoint moving) override;
  void AddFigure(edit::TFigureKind kind, const std::vector<common::TDPoint>& points) override;
};

// The select tool sits below the gestures a press starts on an object or on nothing; hover and
// selection belong to the machine.
class TSelectTool final : public edit::TTool {
 public:
  edit::TToolAnswer Cancel() override { return edit::TToolAnswer::None; }
};

// The tool of a tool state: a figure tool of 1 .. 7, a pad tool of 10 .. 13, the hole tool of
// 21, the layer move of 30, the select tool for any other.
std::unique_ptr<edit::TTool> MakeTool(TToolBridge& bridge, std::int32_t toolState);

// Pads: one at the release point (tsPad), or the line, rectangle or circle of pads laid out from
// the press to a release at least one unit away. One snapshot per placement; an array that lays
// out nothing records none.
class TPadTool final : public edit::TTool {
 public:
  TPadTool(TToolBridge& bridge, std::int32_t toolState) : bridge_(bridge), toolState_(toolState) {}
  edit::TToolAnswer Press(edit::TMouseButton button, common::TDPoint at, edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
  edit::TToolAnswer Release(edit::TMouseButton button, common::TDPoint at) override;
  edit::TToolAnswer Cancel() override;
  bool Busy() const override { return drawing_; }
  // The pads an array would lay out now; none for the single pad or before a press.
  std::vector<TContact> Preview() const;

 private:
  TToolBridge& bridge_;
  std::int32_t toolState_;
  bool drawing_ = false;
  common::TDPoint start_, current_;
};

// Mounting holes: each left press places one, one snapshot.
class THoleTool final : public edit::TTool {
 public:
  explicit THoleTool(TToolBridge& bridge) : bridge_(bridge) {}
  edit::TToolAnswer Press(edit::TMouseButton button, common::TDPoint at, edit::TModifiers keys) override;
  edit::TToolAnswer Cancel() override { return edit::TToolAnswer::None; }

 private:
  TToolBridge& bridge_;
};

// Moves every object of the current layer with the pointer; one snapshot on release.
class TLayerMoveTool final : public edit::TTool {
 public:
  explicit TLayerMoveTool(TToolBridge& bridge) : bridge_(bridge) {}
  edit::TToolAnswer Press(edit::TMouseButton button, common::TDPoint at, edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
  edit::TToolAnswer Release(edit::TMouseButton button, common::TDPoint at) override;
  // A drag given up puts the layer back.
  edit::TToolAnswer Cancel() override;
  bool Busy() const override;
  bool Dragging() const { return dragging_; }

 private:
  TToolBridge& bridge_;
  bool dragging_ = false;
  bool moved_ = false;
  common::TDPoint last_;
};

// A press on an object moves the selection with the pointer; one snapshot on release when it
// moved. The machine drops it after the release and the select tool comes back.
class TMoveSelectionTool final : public edit::TTool {
 public:
  TMoveSelectionTool(TToolBridge& bridge, common::TDPoint at) : bridge_(bridge), last_(at) {}
  edit::TToolAnswer Move(common::TDPoint at) override;
  edit::TToolAnswer Release(edit::TMouseButton button, common::TDPoint at) override;
  // Given up: what moved goes back.
  edit::TToolAnswer Cancel() override;
  bool Busy() const override { return true; }
  bool Moved() const { return moved_; }

 private:
  TToolBridge& bridge_;
  common::TDPoint last_;
  bool moved_ = false;
};

// A press on a handle of a shape drags that point (the state's HandleDragShape names the shape);
// one snapshot on release, after which the machine drops it.
class THandleDragTool final : public edit::TTool {
 public:
  THandleDragTool(TToolBridge& bridge, std::int32_t handle) : bridge_(bridge), handle_(handle) {}
  edit::TToolAnswer Move(common::TDPoint at) override;
  edit::TToolAnswer Release(edit::TMouseButton button, common::TDPoint at) override;
  edit::TToolAnswer Cancel() override;
  bool Busy() const override;

 private:
  TToolBridge& bridge_;
  std::int32_t handle_;
  bool moved_ = false;
};

namespace detail {
// Shared by the machine and its tools.
void Redraw(TEditor& e);
void RepaintNow(TEditor& e);
// One snapshot of a finished edit, none when it changed nothing but the selection, then the panels.
void FinishEdit(TEditor& e);
bool ValidLayer(const TComRecord& p, std::int32_t l);
}  // namespace detail

}  // namespace patterns
