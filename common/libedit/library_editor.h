#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "common/edit/chosen.h"
#include "common/edit/handle_drag.h"
#include "common/edit/tool.h"
#include "common/libedit/editing.h"

// What a library editor's main window asks of its editor. Each program's editor is one object,
// owned by its window and built over the document, the undo stack and the main view; its tools
// are built over the editor and live with it.
namespace libedit {

// The Edit items on the selection, in their menu order.
enum class TEditItem { Cut, Copy, Paste, Delete, SelectAll, RotateSelect };

class TLibraryEditor {
 public:
  virtual ~TLibraryEditor() = default;

  // The pointer over the drawing area, in world points. `modifier`: Ctrl or Shift held at the
  // press (a key released while another window had the focus leaves nothing stuck).
  virtual void MouseDown(TMouseButton button, bool modifier, TDPoint at) = 0;
  virtual void MouseMove(TDPoint at) = 0;
  virtual void MouseUp(TMouseButton button, TDPoint at) = 0;

  // The keys this editor reads at all: the window hands it no other.
  virtual bool ReadsKey(TKey key) const = 0;
  // True when the key was used here and goes no further. `text`: the typed character of
  // TKey::Other.
  virtual bool KeyDown(TKey key, std::string_view text) = 0;
  virtual void KeyUp(TKey key) = 0;
  // True when the gesture under way (a text being typed) takes the key for itself, so that no
  // menu key may have it.
  virtual bool GestureTakesKey(TKey /*key*/, std::string_view /*text*/) const { return false; }

  // A tool button or Objects item (the program's button numbers); SBMove and a row of the layers
  // panel; SBZoomArea.
  virtual void ChooseTool(std::int32_t button) = 0;
  virtual void ChooseLayerMove() = 0;
  virtual void SelectLayerRow(int row) = 0;
  virtual void ArmZoomArea() = 0;
  // The tool button that is down: the chosen tool's.
  virtual std::int32_t ToolButton() const = 0;

  // A step back or forward through the item's history; a gesture under way meets it first.
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  // A gesture under way meets an interruption from outside the drawing area (another item, the
  // window losing the focus): TToolRunner::Interrupt. True when one was met.
  virtual edit::TMet Interrupt(edit::TInterruption way) = 0;
  virtual void EditItem(TEditItem item) = 0;

  // Hover and popup targets that no longer name a live object are dropped (the working item
  // changed under them).
  virtual void DropStaleTargets() = 0;
  // Nothing is under the pointer any more (another item shown, the pointer no longer tracked):
  // no object stays marked, the status bar names none and the pointer's hand goes.
  virtual void ForgetHover() = 0;
  // What the editor shows over the drawn item: the hovered object, the tools' gestures.
  virtual void DrawOverlay() = 0;
};

// The chosen tool of a library editor's tool button answers its button (the window shows it
// down); the kind is unused.
using TChosenButton = edit::TChosenButton<std::int32_t>;

// A chosen tool as the editor's pointer steps meet it: the button it answers, and the steps of
// those that are this tool's own rather than every tool's. By default a tool has none of them:
// it tracks nothing under the pointer, and its presses, moves and releases are the editor's
// (on the grid) as every tool's are.
class TButtonSteps : public TChosenButton {
 public:
  // The pointer moved with no gesture under way over the chosen tool: the tool finds what lies
  // under the pointer and marks it (selecting shows what a press would take). False when it
  // marks nothing, so that the editor names nothing there.
  virtual bool Track(TDPoint /*at*/) { return false; }
  // A press, before any step of the editor's own (a text being typed ends, a menu's target is
  // let go): true when the tool took it then, where the pointer is, and no later step of the
  // press is the tool's.
  virtual bool TakePress(TMouseButton /*button*/, TDPoint /*at*/) { return false; }
  // The pointer moved while the tool is chosen with nothing over it: true when the tool followed
  // it itself, where the pointer is (its drag, or what it finds under the pointer).
  virtual bool Follow(TDPoint /*at*/) { return false; }
  // A release while nothing is over the tool: true when the tool ended its own drag with it, so
  // that what ends a drawing (the redraw, the item to its library) does not follow.
  virtual bool TakeRelease(TMouseButton /*button*/, TDPoint /*at*/) { return false; }

 protected:
  explicit TButtonSteps(std::int32_t button) : TChosenButton(button, 0) {}
};

// A tool, shared or the program's own, chosen by a button: the tool itself with the button it
// stands for and no steps of its own. A tool chosen by a button stays chosen when its gesture is
// given up: its Cancel answers None or Revert.
template <class Tool>
class TButtonTool final : public Tool, public TButtonSteps {
 public:
  template <class... Args>
  explicit TButtonTool(std::int32_t button, Args&&... args)
      : Tool(std::forward<Args>(args)...), TButtonSteps(button) {}
};

// The chosen tool of a button without a gesture of its own.
class TIdleTool : public edit::TTool {
 public:
  edit::TToolAnswer Cancel() override { return edit::TToolAnswer::None; }
};

// A chosen tool as it is made: the tool, and its steps as its button's.
struct TMadeTool {
  std::unique_ptr<edit::TTool> tool;
  TButtonSteps* face = nullptr;
};

// The tool `Tool` chosen by `button`.
template <class Tool, class... Args>
TMadeTool MakeButtonTool(std::int32_t button, Args&&... args) {
  auto tool = std::make_unique<TButtonTool<Tool>>(button, std::forward<Args>(args)...);
  TButtonSteps* face = tool.get();
  return {std::move(tool), face};
}

// A tool that is its button's steps itself (it has steps of its own).
template <class Tool, class... Args>
TMadeTool MakeStepsTool(Args&&... args) {
  auto tool = std::make_unique<Tool>(std::forward<Args>(args)...);
  TButtonSteps* face = tool.get();
  return {std::move(tool), face};
}

// The drag of one handle of one shape of the working item, which it names (the drawing leaves
// that shape's handles out meanwhile).
class TShapeHandleDrag final : public edit::THandleDragTool {
 public:
  TShapeHandleDrag(edit::TToolHost& host, edit::THandleDrag drag, std::int32_t shape)
      : edit::THandleDragTool(host, std::move(drag)), shape_(shape) {}
  std::int32_t Shape() const { return shape_; }

 private:
  std::int32_t shape_;
};

}  // namespace libedit
