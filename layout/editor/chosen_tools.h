#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "common/edit/place.h"
#include "common/edit/tool.h"
#include "layout/editor/editor_context.h"
#include "layout/editor/hover.h"

// The chosen tools: one for each tool button of the three panels (and the placement, chosen by
// the library list), at the bottom of the editor's stack. A button chosen makes its tool the
// bottom; what a press starts is that tool's own decision, made from the hover the last move
// left. What every tool needs at each event (the object under the pointer marked, its hint, the
// title-block field's dialog, the right press's and release's menus) is done once for all of
// them, and each tool only says what of it applies while it is chosen (TPointerRules).
namespace layout {


using common::TMouseButton;
using edit::TToolAnswer;

// A chosen tool, whatever shared tool it is built on: the button it stands for, its own steps of
// a left press, its rules, and what its gestures leave for the release of the same button.
class TButtonSteps : public TChosenButton {
 public:
  // The tool's own steps of a left press, after the steps every press takes.
  virtual TToolAnswer LeftPress(TEditorContext& /*ctx*/, bool /*shift*/, double /*x*/,
                                double /*y*/) {
    return TToolAnswer::None;
  }
  // The tool's own step of a right press on no object, after the steps every press takes.
  virtual void RightPressOnNothing(TEditorContext& /*ctx*/) {}
  virtual TPointerRules Rules() const = 0;

  // What one chosen tool does and no other; nothing, or no, but in that tool.
  // Its own stages of the tracking of the pointer (the select, free trace and label tools').
  virtual const TOwnTracking& Tracking() const { return NoOwnTracking(); }
  // Its own step of a left press before any other: the select tool's on a title-block field
  // opens the field's dialog. True when it took the press.
  virtual bool FieldPress(TEditorContext& /*ctx*/) { return false; }
  // Its own step of a right press before the steps every press takes: the routing tool's while
  // a trace is laid opens the routing menu. True when it took the press.
  virtual bool RightPress(TEditorContext& /*ctx*/, double /*x*/, double /*y*/) { return false; }
  // A right press that leaves it chosen and found no band takes the hand (the select tool).
  virtual bool HandOnRightPress() const { return false; }
  // It lays traces (the routing tool): a hovered pad lets the traces be met too, another layer's
  // trace may be met, the cursor stays the cross, the trace being laid follows the pointer and a
  // right release opens no object's menu.
  virtual bool LaysTraces() const { return false; }
  // Its drags move the components' labels, and it stays chosen after one (the label tool).
  virtual bool PositionsLabels() const { return false; }
  // A left release is the figure's being drawn (the figure tool).
  virtual bool DrawsFigures() const { return false; }
  // A text being typed goes on, its caret blinking (the figure tool's text kind).
  virtual bool TypesText() const { return false; }
  // A step of this tool's event goes on as another button's tool (a press on a trace goes on as
  // the trace-editing tool, a right press on no net as the select tool): the tool chooses it as
  // its step ends. A later word in the same step wins; its own button chooses nothing.
  void GoOnAs(TChosenTool button) { next_ = button; }

  // The hand this tool's right press took ended, having moved the view or not: its release opens
  // no menu then.
  void HandEnded(bool panned) { handPanned_ = panned; }
  // A trace's drag ended in the release under way and tidied the corner it held.
  void TraceDragEnded() { traceDragEnded_ = true; }

  // The steps every press takes (the title-block field's dialog, the right press's targets and
  // the tool's end over no net), then the tool's own left press.
  TToolAnswer ChosenPress(TEditorContext& ctx, TMouseButton button, bool shift, double x,
                          double y);
  // The steps every release takes: the corner tidied, the selection drawn, the right release's
  // menu. One that fails is the tool's failed step (TEditor::ToolFailed).
  void ChosenRelease(TEditorContext& ctx, TMouseButton button, double x, double y);

 protected:
  TButtonSteps(TChosenTool button, std::int32_t kind) : TChosenButton(button, kind) {}
  // What the step under way went on as; nothing after.
  std::optional<TChosenTool> TakeNext() { return std::exchange(next_, std::nullopt); }

 private:
  std::optional<TChosenTool> next_;
  bool handPanned_ = false;
  bool traceDragEnded_ = false;
};

// A chosen tool over the plain tool: its events are the steps above, each move the editor's
// tracking of the pointer.
class TBoardPlaceTool;

class TBoardButtonTool : public edit::TTool, public TButtonSteps {
 public:
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // The chosen tool is never dropped by a cancel.
  TToolAnswer Cancel() override { return TToolAnswer::None; }
  // The placement's own face of this tool; null for every other button's.
  virtual TBoardPlaceTool* Placement() { return nullptr; }

 protected:
  TBoardButtonTool(TBoardToolHost& e, TChosenTool button, std::int32_t kind)
      : TButtonSteps(button, kind), e_(e) {}
  // The tool a step of this event went on as is chosen, with this tool's kind.
  void ChooseNext();
  TBoardToolHost& e_;
};

// The chosen tool of a button, with its kind; the placement places through `place`.
std::unique_ptr<TBoardButtonTool> MakeChosenTool(TBoardToolHost& e, edit::TPlaceTarget& place,
                                                 TChosenTool button, std::int32_t kind);

// The select tool's rules, `moving` while its drag moves the selection (also the rules with no
// editor at all).
TPointerRules SelectRules(bool moving);

// The select tool: a press on an object selects and drags it, on a trace's corner or segment it
// goes on as the trace-editing tool, on nothing it draws a band; a right press over nothing holds
// the view.
class TSelectTool final : public TBoardButtonTool {
 public:
  explicit TSelectTool(TBoardToolHost& e, std::int32_t kind = 0) : TBoardButtonTool(e, ctSelect, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  // A right press on nothing clears the selection.
  void RightPressOnNothing(TEditorContext& ctx) override;
  TPointerRules Rules() const override;
  // The title block's field, the tables, pours, shapes and the outline under the pointer are
  // marked and a component's whole body, and a press on a field opens its dialog; none of it
  // while its drag moves the selection.
  const TOwnTracking& Tracking() const override { return SelectTracking(); }
  bool FieldPress(TEditorContext& ctx) override;
  bool HandOnRightPress() const override { return true; }
};

// The routing buttons: a trace laid by hand from a pad or a trace point, a press at a time.
class TRouteButtonTool final : public TBoardButtonTool {
 public:
  TRouteButtonTool(TBoardToolHost& e, std::int32_t kind) : TBoardButtonTool(e, ctRoute, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  TPointerRules Rules() const override;
  // While a trace is laid, its routing menu.
  bool RightPress(TEditorContext& ctx, double x, double y) override;
  bool LaysTraces() const override { return true; }
};

// A trace edited as its segments' directions have it: a corner or a segment dragged.
class TTraceEditTool final : public TBoardButtonTool {
 public:
  TTraceEditTool(TBoardToolHost& e, std::int32_t kind) : TBoardButtonTool(e, ctEditTrace, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  TPointerRules Rules() const override;
};

// A trace edited freely: its point or segment freed of its direction and dragged.
class TFreeTraceTool final : public TBoardButtonTool {
 public:
  TFreeTraceTool(TBoardToolHost& e, std::int32_t kind) : TBoardButtonTool(e, ctEditPoint, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  TPointerRules Rules() const override;
  // A trace's points and segments are tracked freed of their directions.
  const TOwnTracking& Tracking() const override { return FreeTraceTracking(); }
};

// The meter: a line from the press to the pointer while the button is held.
class TMeasureButtonTool final : public TBoardButtonTool {
 public:
  TMeasureButtonTool(TBoardToolHost& e, std::int32_t kind) : TBoardButtonTool(e, ctMeasure, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  // The tracking of the pointer, then the meter's line to the pointer.
  TToolAnswer Move(TDPoint at) override;
  TPointerRules Rules() const override;
};

// The board's outline or a new pour (the kind) entered vertex by vertex.
class TPolygonButtonTool final : public TBoardButtonTool {
 public:
  TPolygonButtonTool(TBoardToolHost& e, std::int32_t kind) : TBoardButtonTool(e, ctPolygon, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  TPointerRules Rules() const override;
};

// The drawing panel's figures (the kind: the board's shape kind), the text typed among them.
class TFigureButtonTool final : public TBoardButtonTool {
 public:
  TFigureButtonTool(TBoardToolHost& e, std::int32_t kind) : TBoardButtonTool(e, ctFigure, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  // The tracking of the pointer, then the free end of the figure being drawn at the (snapped)
  // pointer.
  TToolAnswer Move(TDPoint at) override;
  TPointerRules Rules() const override;
  bool DrawsFigures() const override { return true; }
  bool TypesText() const override { return Kind() == stText; }
};

// The free pad, mounting hole and table tools (the kind 1-3): a left press that none of the
// steps before took for something else (a hovered pad's connection line, the outline's drag)
// makes a free pad or a mounting hole at the snapped point (one undo step) or opens the new
// table's window, which records its own step.
class TBoardClickTool final : public TBoardButtonTool {
 public:
  TBoardClickTool(TBoardToolHost& e, std::int32_t kind) : TBoardButtonTool(e, ctObject, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  TPointerRules Rules() const override;
};

// The components' labels dragged into place.
class TLabelTool final : public TBoardButtonTool {
 public:
  TLabelTool(TBoardToolHost& e, std::int32_t kind) : TBoardButtonTool(e, ctPositionText, kind) {}
  TToolAnswer LeftPress(TEditorContext& ctx, bool shift, double x, double y) override;
  TPointerRules Rules() const override;
  // The label under the pointer is tracked.
  const TOwnTracking& Tracking() const override { return LabelTracking(); }
  bool PositionsLabels() const override { return true; }
};

}  // namespace layout
