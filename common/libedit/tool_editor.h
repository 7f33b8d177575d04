#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/edit/band.h"
#include "common/edit/figure.h"
#include "common/edit/move.h"
#include "common/edit/zoom_area.h"
#include "common/libedit/editor_view.h"
#include "common/libedit/library_editor.h"

// The part of a library editor both programs share: the tool runner and the flow of the window's
// events around it (the zoom area first, the grid, the status bar, the modifier keys, Escape,
// undo and redo during a gesture, choosing a tool and ending the modes). Each program's editor
// derives from it and gives what differs: what a press, move and release do on its item, its
// tools and its undo steps.
namespace libedit {

// The Edit items' states on the working item.
struct TEditMenuState {
  bool cut = false, copy = false, del = false, rotate = false, selectAll = false, paste = false;
};

// Where the two editors' flows differ by a value.
struct TToolEditorRules {
  std::int32_t selectButton = 0;     // the chosen tool of no drawing button
  std::int32_t layerMoveButton = 0;  // SBMove's
  edit::TZoomAreaRules zoom;
  // A gesture given up repaints the view at once rather than at the next tick.
  bool repaintGivenUp = false;
  // What a right press does once it met a gesture.
  edit::TRightPressRules rightPress = {};
};

class TToolEditor : public TLibraryEditor,
                    public edit::TToolHost,
                    public edit::TZoomTarget,
                    public edit::TBandTarget,
                    public edit::TFigureTarget,
                    public edit::TMoveTarget {
 public:
  ~TToolEditor() override = default;
  TToolEditor(const TToolEditor&) = delete;
  TToolEditor& operator=(const TToolEditor&) = delete;

  TEditorViewState& view;
  // The chosen tool at the bottom (it answers which button is down) and the gestures over it: a
  // move of the selection, a handle drag, a band, an armed zoom area.
  edit::TToolRunner Tools;

  // ---- What the window asks ----
  void MouseDown(TMouseButton button, bool modifier, TDPoint at) override;
  void MouseMove(TDPoint at) override;
  void MouseUp(TMouseButton button, TDPoint at) override;
  bool KeyDown(TKey key, std::string_view text) override;
  void KeyUp(TKey key) override;
  void ChooseTool(std::int32_t button) override;
  void ChooseLayerMove() override;
  void SelectLayerRow(int row) override;
  void ArmZoomArea() override;
  std::int32_t ToolButton() const override;
  void Undo() override;
  void Redo() override;
  edit::TMet Interrupt(edit::TInterruption way) override;
  // A right click ends every mode (an armed zoom area stays).
  void EndModes();

  // ---- What the tools ask ----
  void Repaint() override;
  // The runner has put the document back and dropped the tool; a chosen tool is chosen again.
  void ToolFailed(const std::exception& error) override;
  void ZoomToRect(TDPoint a, TDPoint b) override;

  // ---- The steps the program's handlers take ----
  // The point on the grid while the grid is on.
  TDPoint Snap(TDPoint at) const;
  // A world coordinate as the status bar and the hints show it.
  std::string Coordinate(double v) const;
  void ShowCursor(TCursor cursor);
  // The gesture in progress meets `way` (another tool, by default), then `button`'s tool is
  // chosen; an armed zoom area stays.
  void StartChosen(std::int32_t button,
                   edit::TInterruption way = edit::TInterruption::OtherTool);
  // After a gesture met an interruption: a text it ended is done, and the drawing and panels
  // follow.
  void AfterGivingUp();
  // The gesture the right press in hand met (Interrupt): its kind; None when it met none.
  edit::TGestureKind RightPressMet() const { return rightPressMet_.kind; }
  // The right press in hand met a gesture that used it up (the program's rules).
  bool RightPressUsed() const {
    return edit::AfterRightPress(rules_.rightPress, rightPressMet_) == edit::TPressAfter::Used;
  }
  bool ZoomArmed() const { return zoom_.Get() != nullptr; }
  edit::TModifiers Keys() const { return {false, Pointer().Modifier}; }

  // `button`'s tool chosen under the gestures over the chosen one (TToolRunner::Replace), with no
  // interruption; or the tool given, which answers its button.
  void Choose(std::int32_t button);
  void Choose(TMadeTool made);
  template <class Tool>
  void Choose(std::unique_ptr<TButtonTool<Tool>> tool) {
    TButtonSteps* face = tool.get();
    Choose(TMadeTool{std::move(tool), face});
  }
  // A band over the chosen tool, or a drag of a shape's handle; each is forgotten as it leaves.
  edit::TBandTool& StartBand();
  TShapeHandleDrag& StartHandleDrag(std::unique_ptr<TShapeHandleDrag> drag);
  edit::TBandTool* Band() const { return band_.Get(); }
  const TShapeHandleDrag* HandleDrag() const { return handleDrag_.Get(); }
  // The zoom button springs back with the zoom area (the runner forgets the tools the editor
  // keeps as they leave).
  void ToolEnded(edit::TTool& tool) final;

 protected:
  // The chosen tool of a tool button; the select tool for a button without one. Only Choose
  // makes one, so that what a program keeps of it is on the stack.
  virtual TMadeTool MakeTool(std::int32_t button) = 0;

  TToolEditor(TEditorViewState& mainView, TEditingHost& host, TToolEditorRules rules)
      : view(mainView), host_(host), rules_(rules) {}

  // The program's editing state and options (its `s` and `opt`).
  virtual TPointerState& Pointer() = 0;
  virtual const TPointerState& Pointer() const = 0;
  virtual const TPointerOptions& PointerOptions() const = 0;

  // A press, move or release the zoom area did not take: the press's point as the window gave
  // it, the release's on the grid; the move's after the status bar showed it.
  virtual void PointerPressed(TMouseButton button, TDPoint at) = 0;
  virtual void PointerMoved(TDPoint at) = 0;
  virtual void PointerReleased(TMouseButton button, TDPoint at) = 0;
  // A key a gesture of the program's own takes before the shared keys (a typed text's): whether
  // it was used, or nothing when the gesture leaves it.
  virtual std::optional<bool> GestureKey(TKey /*key*/, std::string_view /*text*/) {
    return std::nullopt;
  }
  // A gesture met an interruption: what the program does after it.
  virtual void GestureDropped() {}
  // The button whose tool a choice of `button` makes (one without a tool of its own stands for
  // selecting in a program that says so).
  virtual std::int32_t ChosenButtonOf(std::int32_t button) const { return button; }
  // The modes end: selecting is chosen.
  virtual void ModesEnded() { StartChosen(rules_.selectButton); }

  virtual bool CanRedoStep() const = 0;
  virtual void UndoStep() = 0;
  virtual void RedoStep() = 0;
  // The slots of the live layers, the layers panel's rows; the current layer.
  virtual std::vector<std::int32_t> LayerRows() const = 0;
  virtual void SetCurrentLayer(std::int32_t layer) = 0;

  const TToolEditorRules& Rules() const { return rules_; }
  // The chosen tool's own steps; null only while a failed tool's place is being filled again.
  TButtonSteps* Chosen() const { return chosen_.Get() != nullptr ? chosenFace_ : nullptr; }

 private:
  TEditingHost& host_;
  TToolEditorRules rules_;
  edit::TMet rightPressMet_;
  // The roles the editor has more to say to, which the runner clears as their tools leave: the
  // chosen tool at the bottom of the stack (with its face, the button it answers, read only
  // while it is there), the armed zoom area (its button springs back as it leaves), the band
  // (its release is the pointer's, off the grid), the handle's drag (its shape is drawn without
  // handles).
  edit::TKeptTool<edit::TTool> chosen_{Tools};
  TButtonSteps* chosenFace_ = nullptr;
  bool choosing_ = false;  // a tool is being chosen (the old one ends first)
  edit::TKeptTool<edit::TZoomAreaTool> zoom_{Tools};
  edit::TKeptTool<edit::TBandTool> band_{Tools};
  edit::TKeptTool<TShapeHandleDrag> handleDrag_{Tools};
};

// A library editor over its program's document, editing state and options.
template <class Document, class State, class Options>
class TToolEditorOver : public TToolEditor {
 public:
  Document& doc;
  Options opt;
  State s;

 protected:
  TToolEditorOver(Document& document, TEditorViewState& mainView, TEditingHost& host,
                  TToolEditorRules rules)
      : TToolEditor(mainView, host, rules), doc(document) {}

  TPointerState& Pointer() override { return s; }
  const TPointerState& Pointer() const override { return s; }
  const TPointerOptions& PointerOptions() const override { return opt; }
  void SetCurrentLayer(std::int32_t layer) override { doc.currentLayer = layer; }
};

}  // namespace libedit
