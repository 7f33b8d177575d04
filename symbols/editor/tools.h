#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/complib.h"
#include "common/edit/figure.h"
#include "common/edit/move.h"
#include "common/edit/text_entry.h"
#include "common/edit/tool.h"
#include "common/libedit/library_editor.h"

// The component editor's own tools: selecting, typed text and pin groups. Each is built over the
// editor and keeps what its gesture needs between events; the shared ones (zoom area, band,
// figures, the moves of the selection, of the layer and of a pin text, a handle's drag, the pin's
// click) are the editor's through its host and target sides.
namespace symbols {

class TEditor;

// The figure kinds of the tool buttons (tkLine .. tkPolygon) and the shared figure entry's.
edit::TFigureKind FigureKindOf(std::int32_t toolKind);
std::int32_t ToolKindOf(edit::TFigureKind kind);

// Nothing chosen: the pointer marks the object under it; a left press selects what lies under the pointer (the editor's hover) and
// starts a move of the selection, a handle's drag or a band over this tool; a right press on
// nothing drops the selection.
class TSelectTool final : public edit::TTool, public libedit::TButtonSteps {
 public:
  explicit TSelectTool(TEditor& editor);
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Cancel() override { return edit::TToolAnswer::None; }
  // The pin or shape (with the handle) under the pointer is marked and named.
  bool Track(common::TDPoint at) override;

 private:
  TEditor& editor_;
};

// The text tool: a left press starts a text, Enter or Escape makes it (Escape as an
// interruption, edit::Outcome). Its caret blinks on from
// where the last text left it (the editing state's caret phase, which every caret tick and every
// typed key flips, the key that ends a text too), and nothing of a text shows before its first
// tick or key.
class TPartTextTool final : public edit::TTextTool, public libedit::TButtonSteps {
 public:
  explicit TPartTextTool(TEditor& editor);
  // The modes ended while a text is typed: the text button springs up, no button is down, and
  // the typing goes on until a press or a key ends it.
  void EndMode() { modeEnded_ = true; }
  bool ModeEnded() const { return modeEnded_; }
  edit::TToolAnswer Press(common::TMouseButton button, common::TDPoint at,
                          edit::TModifiers keys) override;
  edit::TToolAnswer Key(edit::TKey key, std::string_view text) override;
  // A tick of the caret's timer.
  void Tick();
  // Typing on after its mode ended, the pointer marks the object under it as selecting's does.
  bool Track(common::TDPoint at) override;

 private:
  TEditor& editor_;
  bool modeEnded_ = false;
};

// One pin at the (snapped) left press, with the placement defaults: the pin tool's click.
bool PlacePin(TEditor& editor, common::TDPoint at);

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

// The current layer (a row of the layers panel) follows a left drag of the layer move.
class TLayerMoveTarget final : public edit::TMoveTarget {
 public:
  explicit TLayerMoveTarget(TEditor& editor) : editor_(editor) {}
  bool Grab(common::TMouseButton button, common::TDPoint at) override;
  bool MoveSelectionBy(common::TDPoint step) override;

 private:
  TEditor& editor_;
};

// Pin texts positioned with the mouse: a press of any button on the pin's name or number the
// pointer found (the editing state's text hover) drags it, in world units, unsnapped.
class TPinTextTarget final : public edit::TMoveTarget {
 public:
  explicit TPinTextTarget(TEditor& editor) : editor_(editor) {}
  bool Grab(common::TMouseButton button, common::TDPoint at) override;
  bool MoveSelectionBy(common::TDPoint step) override;

 private:
  TEditor& editor_;
};

// While no pin text is dragged, the pointer finds the pin name or number under it.
void PinTextHover(TEditor& editor, common::TDPoint at);

// N_MoveText: pin texts positioned with the mouse, where the pointer is (off the grid). Its
// press comes before the editor's own steps of a press; while no text is dragged the pointer
// finds the text under it.
class TPinTextTool final : public edit::TMoveTool, public libedit::TButtonSteps {
 public:
  TPinTextTool(TEditor& editor, TPinTextTarget& target);
  bool TakePress(common::TMouseButton button, common::TDPoint at) override;
  bool Follow(common::TDPoint at) override;

 private:
  TEditor& editor_;
};

}  // namespace symbols
