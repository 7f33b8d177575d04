#pragma once
#include <cstdint>
#include <memory>

#include "common/edit/place.h"
#include "common/edit/tool.h"
#include "rozararez/editor/pointer_common.h"

// The chosen tools: one for each tool button of the drawing area, at the bottom of the editor's
// stack. A button chosen makes its tool the bottom; what a press starts is that tool's own
// decision, made from the hover the last move left. What every tool needs at each event (the
// object under the pointer marked, its hint, the context menu of a right release) is the editor's,
// and each tool only says what of it applies while it is chosen (TPointerRules).
namespace rozararez {

using edit::TToolAnswer;

class TPlacementTool;

// What the editor's tracking of the pointer marks and ends at while a tool is chosen, and what the
// tool makes of the drawing area's edges and the right button.
struct TPointerRules {
  // The select tool's: every object under the pointer, with the cursor of what a press grabs; the
  // tracking ends at a pin or a port's end. Not while its drag moves the selection.
  bool selects = false;
  bool pins = false;         // a pin and the pins of its net (wires start there)
  bool ports = false;        // a port and its end
  bool portBodies = true;    // a hovered port's body marked (a bus ends on its end alone)
  bool buses = false;
  bool nets = false;
  bool segments = false;     // the cursor of the hovered segment and a bus's pin ends
  bool labels = false;       // the labels and pin texts (their positioning)
  bool ghost = false;        // the ghost of what is placed follows the pointer
  bool edgeScrolls = false;  // a line being drawn scrolls the view at the drawing area's edges
  bool netsCross = false;    // a net's context menu leaves the cross cursor
  bool busesCross = false;   // a bus's context menu leaves the cross cursor
  bool rightPans = false;    // a right press holds the view (the hand), no band being drawn
};

// A chosen tool, whatever shared tool it is built on: the button it stands for, what its press
// starts, and what the tracking does while it is chosen.
class TButtonSteps : public TChosenButton {
 public:
  // The tool's own steps of a left press (after the steps every press takes: a title-block
  // field's dialog, the selection cleared on nothing, the context menu's targets forgotten).
  virtual void LeftPress(TPointerContext& /*ctx*/, double /*x*/, double /*y*/) {}
  // The selection is cleared by a press on nothing.
  virtual bool ClearsOnNothing(bool /*left*/) const { return false; }
  virtual TPointerRules Rules() const { return {}; }
  // A copy of the tool, what it holds with it (a failed event puts it back).
  virtual TChosenMade Clone() const = 0;
  // The placement this tool is (tools 1 and 9, which hold what they place); null for the rest.
  virtual TPlacementTool* Placement() { return nullptr; }
  // Which choice the tool is: a gesture started over a tool steps in it while it stays chosen.
  std::uint64_t Choice() const { return choice_; }

 protected:
  TButtonSteps(TChosenTool button, std::int32_t kind);

 private:
  std::uint64_t choice_;
};

// The steps every chosen tool takes at its events, done once for all of them: a press's (then
// the tool's own), a move's tracking of the pointer, and a right release's context menu.
void ChosenPress(TPointerContext& ctx, TButtonSteps& tool, TMouseButton button, double x, double y);
void ChosenRelease(TPointerContext& ctx, TMouseButton button, double x, double y);

// A chosen tool: its events are the steps above (a placement adds its own to them). Every tool
// the editor chooses is one, so its button's steps are the tool's own face.
class TButtonTool : public edit::TTool, public TButtonSteps {
 public:
  edit::TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  edit::TToolAnswer Move(TDPoint at) override;
  edit::TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // The chosen tool is never dropped by a cancel.
  edit::TToolAnswer Cancel() override { return edit::TToolAnswer::None; }

 protected:
  TButtonTool(TSheetToolHost& e, TChosenTool button, std::int32_t kind = 0)
      : TButtonSteps(button, kind), e_(e) {}
  TSheetToolHost& e_;
};

// The chosen tool of a button, as the tool bar and the menus choose it (the placing buttons with
// nothing to place yet); the placements place through `place`.
TChosenMade MakeChosenTool(TSheetToolHost& e, edit::TPlaceTarget& place, TChosenTool button);

// Tool 0: a press selects what it is on and drags it, a segment of a net or bus goes on as tool 6,
// a band starts on nothing; a right press over nothing holds the view.
class TSelectTool final : public TButtonTool {
 public:
  explicit TSelectTool(TSheetToolHost& e) : TButtonTool(e, ctSelect) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  bool ClearsOnNothing(bool left) const override;
  TPointerRules Rules() const override;
  TChosenMade Clone() const override {
    return std::make_unique<TSelectTool>(*this);
  }
};

// Tool 3: a wire from an unconnected pin or a branch on a net.
class TWireButtonTool final : public TButtonTool {
 public:
  explicit TWireButtonTool(TSheetToolHost& e) : TButtonTool(e, ctWire) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  TPointerRules Rules() const override;
  TChosenMade Clone() const override {
    return std::make_unique<TWireButtonTool>(*this);
  }
};

// Tool 4: a port placed at each press.
class TPortTool final : public TButtonTool {
 public:
  explicit TPortTool(TSheetToolHost& e) : TButtonTool(e, ctPort) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  TChosenMade Clone() const override {
    return std::make_unique<TPortTool>(*this);
  }
};

// Tool 5: a bus started free, on a bus or on a port.
class TBusButtonTool final : public TButtonTool {
 public:
  explicit TBusButtonTool(TSheetToolHost& e) : TButtonTool(e, ctBus) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  TPointerRules Rules() const override;
  TChosenMade Clone() const override {
    return std::make_unique<TBusButtonTool>(*this);
  }
};

// Tool 6: a segment of a net or bus dragged across its direction; a band on nothing.
class TWireEditTool final : public TButtonTool {
 public:
  explicit TWireEditTool(TSheetToolHost& e) : TButtonTool(e, ctEditWire) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  bool ClearsOnNothing(bool left) const override { return left; }
  TPointerRules Rules() const override;
  TChosenMade Clone() const override {
    return std::make_unique<TWireEditTool>(*this);
  }
};

// Tool 7: a shape of its kind drawn from the press, or a text typed there.
class TShapeTool final : public TButtonTool {
 public:
  explicit TShapeTool(TSheetToolHost& e) : TButtonTool(e, ctShape) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  TChosenMade Clone() const override {
    return std::make_unique<TShapeTool>(*this);
  }
};

// Tool 8: a table made where the press is, through its dialog.
class TTableTool final : public TButtonTool {
 public:
  explicit TTableTool(TSheetToolHost& e) : TButtonTool(e, ctTable) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  TChosenMade Clone() const override {
    return std::make_unique<TTableTool>(*this);
  }
};

// Tool 10: a part's label or a pin's text dragged into place.
class TLabelsTool final : public TButtonTool {
 public:
  explicit TLabelsTool(TSheetToolHost& e) : TButtonTool(e, ctLabels) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  TPointerRules Rules() const override;
  TChosenMade Clone() const override {
    return std::make_unique<TLabelsTool>(*this);
  }
};

// A gesture over the chosen tool, started by the chosen tool's press (a drag on the shared move
// or handle-drag tool, a wire or bus being drawn), as the tracking of the pointer and the chosen
// tools' presses ask of it. The stack holds the gestures: the editor asks it, and each gesture
// answers for itself. Its steps are those of the chosen tool it was started over (or that it
// chose as it began), and rest while another is chosen.
class TSheetGesture {
 public:
  TSheetGesture(const TSheetGesture&) = delete;
  TSheetGesture& operator=(const TSheetGesture&) = delete;
  virtual bool MovesSelection() const { return false; }  // the selection follows the pointer
  virtual bool HoldsSegment() const { return false; }    // the hovered net or bus stays hovered
  virtual bool HoldsLabel() const { return false; }      // the hovered label stays hovered
  // The gesture changed the document since its press: its end records one undo step.
  virtual bool Dragged() const { return false; }
  // The wire or bus it draws; null for the other gestures.
  virtual TLineEntry* Entered() { return nullptr; }
  // The chosen tool it steps in is still the chosen one.
  bool OverChosen() const;

 protected:
  explicit TSheetGesture(TSheetToolHost& e);
  ~TSheetGesture() = default;
  // The tool chosen now is the one it steps in (a wire that chose the wire tool as it began).
  void StepsInChosen();
  // The move tracked as every move is (the object under the pointer marked, its hint); true when
  // the tracking went all the way and the gesture's own step follows.
  bool Tracked(TDPoint at);
  TSheetToolHost& e_;

 private:
  std::uint64_t over_ = 0;  // the choice it steps in
};

// A gesture's own answer with the event handed on to the chosen tool below: a press the gesture
// leaves to it, a right release (its menu is the chosen tool's).
TToolAnswer Passed(TToolAnswer own);

// The steps a press of several tools shares, each true when it took the press: a table's cell
// dialog, a wire started at the hovered unconnected pin.
bool TableCellPress(TPointerContext& ctx, double x, double y);
bool WireStartOnPin(TPointerContext& ctx, double x, double y);

}  // namespace rozararez
