#pragma once
#include <cstdint>
#include <vector>

#include "common/complib.h"
#include "common/edit/band.h"
#include "common/edit/editor_binding.h"
#include "common/edit/figure.h"
#include "common/edit/text_entry.h"
#include "common/edit/tool.h"
#include "common/edit/zoom_area.h"

// The component editor's tools: its own (selecting and moving, one pin, pin groups, the layer
// move, pin text positioning) and its side of the shared ones (zoom area, band, figures, typed
// text). The
// machine decides which tool an event reaches; a tool keeps what its gesture needs between
// events and answers what became of the document.
namespace symbols {

struct TEditor;

// What the tools act on: the editor of the call in progress. The tools live as long as the
// editing state and keep a reference to this object; each entry point of the machine binds its
// own editor for the length of the call (TToolContext::TCall), so a tool always reaches the
// document, view, options and window of the event it handles.
class TToolContext final : public edit::TEditorBinding<TEditor>,
                           public edit::TToolHost,
                           public edit::TZoomTarget,
                           public edit::TBandTarget,
                           public edit::TFigureTarget,
                           public edit::TTextTarget {
 public:
  // The host: a commit is the editor's finished edit (no snapshot when nothing changed).
  void PushSnapshot() override;
  void RestoreSnapshot() override;
  void Repaint() override;
  void RepaintNow() override;
  void SetCursor(common::TCursor cursor) override;
  void SetHint(const std::string& hint) override;
  void ToolEnded(edit::TTool& tool) override;

  void ZoomToRect(common::TDPoint a, common::TDPoint b) override;
  void SelectInRect(common::TDPoint fixed, common::TDPoint moving) override;
  void AddFigure(edit::TFigureKind kind, const std::vector<common::TDPoint>& points) override;
  void DrawFigurePreview(platform::Canvas& canvas, const edit::TViewMapping& view,
                         const edit::TFigurePreview& preview) override;
  void AddText(common::TDPoint at, const std::string& text) override;
  void StartCaret() override;
  void StopCaret() override;
  void DrawTypedText(platform::Canvas& canvas, const edit::TViewMapping& view, common::TDPoint at,
                     const std::string& text, bool caretShown) override;
};

// The figure kinds of the tool buttons (tkLine .. tkPolygon) and the shared figure entry's.
edit::TFigureKind FigureKindOf(std::int32_t toolKind);
std::int32_t ToolKindOf(edit::TFigureKind kind);

// A drag of something by the pointer's steps from the point it was grabbed at; any button's
// release ends it with one snapshot (none when nothing changed).
class TDragTool : public edit::TTool {
 public:
  explicit TDragTool(TToolContext& context) : context_(context) {}
  edit::TToolAnswer Release(common::TMouseButton button, common::TDPoint at) override;
  // The drag given up: what it moved goes back to the last snapshot.
  edit::TToolAnswer Cancel() override;
  bool Busy() const override { return dragging_; }

 protected:
  void Grab(common::TDPoint at);
  // The pointer's step since the last point; `at` becomes the last point.
  common::TDPoint StepTo(common::TDPoint at);
  TToolContext& context_;

 private:
  bool dragging_ = false;
  bool stepped_ = false;  // the drag has moved something since it was grabbed
  common::TDPoint last_;
};

// Nothing chosen: a press selects what lies under the pointer (the machine reads the hover) and,
// on an object, moves the selection until the release.
class TSelectTool final : public TDragTool {
 public:
  using TDragTool::TDragTool;
  // The press on a selected object: the selection follows the pointer from here.
  void StartMove(common::TDPoint at);
  // The selection moved to the (snapped) point.
  edit::TToolAnswer Move(common::TDPoint at) override;
  // Ends the move: one snapshot when the selection moved at all.
  edit::TToolAnswer Release(common::TMouseButton button, common::TDPoint at) override;

 private:
  bool moved_ = false;
};

// One pin at each left press, with the placement defaults.
class TPinTool final : public edit::TTool {
 public:
  explicit TPinTool(TToolContext& context) : context_(context) {}
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;

 private:
  TToolContext& context_;
};

// A pin line, rectangle or circle (tkPinLine .. tkPinCircle): the press fixes one end, the
// pins follow the pointer, a release far enough away places them as one layer.
class TPinGroupTool final : public edit::TTool {
 public:
  TPinGroupTool(TToolContext& context, std::int32_t kind) : context_(context), kind_(kind) {}
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
  edit::TToolAnswer Release(common::TMouseButton button, common::TDPoint at) override;
  edit::TToolAnswer Cancel() override;
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;
  bool Busy() const override { return busy_; }
  const std::vector<common::TECont>& Preview() const { return preview_; }

 private:
  TToolContext& context_;
  std::int32_t kind_;
  bool busy_ = false;
  common::TDPoint start_;
  std::vector<common::TECont> preview_;
};

// The current layer (a row of the layers panel) follows a drag.
class TLayerMoveTool final : public TDragTool {
 public:
  using TDragTool::TDragTool;
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
};

// Pin texts positioned with the mouse: the pointer finds a pin's name or number (the editing
// state's text hover), a press on it drags it, in world units, unsnapped.
class TPinTextTool final : public TDragTool {
 public:
  using TDragTool::TDragTool;
  // Any button grabs the hovered text.
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Move(common::TDPoint at) override;
};

}  // namespace symbols
