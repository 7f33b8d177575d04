#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/edit/tool.h"
#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/view_state.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"

namespace edit {
class TTextTool;
}  // namespace edit

// What the editor's handlers and commands work on. The main window builds a context from its
// program state; tests build one around a schematic of their own with a recording host.
namespace rozararez {

// What the editor asks of the window around it. Everything has a harmless default, so that a
// test host overrides only what it watches.
class TEditorHost {
 public:
  virtual ~TEditorHost() = default;
  virtual void SetCursor(TCursor) {}
  // One undo snapshot of the live document.
  virtual void PushUndo() {}
  // Whether the live document is the one the last undo step holds (false when unknown).
  virtual bool AsLastStep() { return false; }
  // A text of the message table; the built-in Russian text when the host has no language.
  virtual std::string Message(int /*n*/) { return {}; }
  // The sheet tabs follow Schematic::SheetNames and CurSheet.
  virtual void SheetsChanged() {}
  // The scroll bars' ranges and positions into the widgets, without their change handlers.
  virtual void ShowScrollBars() {}
};

class TSheetToolHost;

struct TEditorContext {
  Schematic& Model;
  TSchViewState& View;
  TEditorState& State;
  SchOptions& Options;
  TEditorHost& Host;
  // The editor whose tools are under way (a wire, a figure, the hand, a placement), as its tools
  // see it; none when a command runs with no editor (its tools then have nothing to end).
  TSheetToolHost* Editor = nullptr;
};

class TButtonSteps;
class TButtonTool;
class TBusTool;
class TLineEntry;
class TRepaintHooks;
class TWireTool;
struct TPointerContext;
// A chosen tool as it is made: the stack's tool and its button's steps in one object.
using TChosenMade = std::unique_ptr<TButtonTool>;

// The gestures the chosen tools put over themselves, each known to the editor while it lasts,
// and what the steps of an event, the tracking of the pointer and the commands ask of them.
class TSheetGestures {
 public:
  // The selection band from a press on nothing in the select or segment tool, over the select
  // tool; a press while it is drawn is the select tool's, which may start it again from there.
  virtual void BeginBand(TDPoint at) = 0;
  // A band is being drawn.
  virtual bool Banding() const = 0;
  // The hand is held (from its right press to its release).
  virtual bool HandHeld() const = 0;
  // The release in hand ended a hand that had moved the view (its right release opens no menu).
  virtual bool HandPanned() const = 0;
  // The shape tool's figure of `kind` started at the press point (on the grid), over the select
  // tool; given up where it stands, nothing recorded (its shapes deleted under it).
  virtual void BeginFigure(std::int32_t kind, TDPoint at) = 0;
  virtual void DropFigure() = 0;
  // The text tool's typing, over whatever is under way: started at a press point (afresh, when a
  // text was being typed), ended with the text made (its one undo step; none for nothing
  // typed). The text being typed; null when none.
  virtual void BeginText(TDPoint at) = 0;
  virtual void EndText() = 0;
  virtual const edit::TTextTool* Typed() const = 0;
  // The drags a chosen tool's press starts over it: the selection (or the hovered handle of a
  // selected shape) from the press on the grid, the hovered net's or bus's segment, the hovered
  // label or pin text.
  virtual void BeginElementDrag(TDPoint at) = 0;
  virtual void BeginSegmentDrag(TDPoint at) = 0;
  virtual void BeginLabelDrag(TDPoint at) = 0;
  // A wire or a bus begun over the chosen tool.
  virtual TWireTool& BeginWire() = 0;
  virtual TBusTool& BeginBus() = 0;
  // The wire or bus being drawn, the topmost when there are two; null when none.
  virtual TLineEntry* LineEntered() const = 0;
  // Every wire or bus being drawn leaves, nothing recorded.
  virtual void DropLines() = 0;
  // What the gestures over the chosen tool are, as the stack says: the selection being moved,
  // a segment or a label dragged, a wire, bus or figure being drawn, the document changed by a
  // drag since its press.
  virtual bool MovesSelection() const = 0;
  virtual bool HoldsSegment() const = 0;
  virtual bool HoldsLabel() const = 0;
  virtual bool Drawing() const = 0;
  virtual bool Dragged() const = 0;
  // The same asked of the gestures at once, for a reader that needs several of them (the
  // tracking of a move).
  struct THeld {
    bool movesSelection = false;
    bool holdsSegment = false;
    bool holdsLabel = false;
    bool dragged = false;
  };
  virtual THeld Held() const = 0;
  // The gestures under way meet an interruption (edit::Outcome): given up, kept or going on.
  // True when one was met; the sheet is then drawn afresh.
  virtual edit::TMet Interrupt(edit::TInterruption way) = 0;

 protected:
  ~TSheetGestures() = default;
};

// What the schematic's tools ask of the editor they run in: the snapshots and the repaints (the
// shared tools' host), the document's context, the chosen tool, the keys and the gestures. The
// tools see this and nothing else of the editor.
class TSheetToolHost : public edit::TToolHost {
 public:
  // The context the steps of the handlers share, over this editor.
  virtual TPointerContext Context() = 0;
  virtual Schematic& Model() = 0;
  virtual TSchViewState& View() = 0;
  virtual TEditorState& State() = 0;
  virtual const TEditorState& State() const = 0;
  virtual const SchOptions& Options() const = 0;
  // The window's ClearView and RedrawAll of a drawing tick; none: nothing is drawn at once.
  virtual TRepaintHooks* RepaintHooks() const = 0;

  // The chosen tool (the choice pending, when one is), and the same where none may be there yet
  // (before the first event: null).
  virtual TButtonSteps& Chosen() = 0;
  virtual const TButtonSteps* ChosenTool() const = 0;
  // The chosen tool at the bottom of the stack, which a choice pending waits to replace; null
  // when none is there (before the first event).
  virtual TButtonSteps* Bottom() const = 0;
  // The tool button the chosen tool stands for, and its kind: the shape tool's shape kind, the
  // tables' tool's placement mode.
  virtual TChosenTool Tool() const = 0;
  virtual std::int32_t ToolKind() const = 0;
  // Another button chosen: between events at once, by a step of an event when the event is
  // over. Choosing the button already chosen changes nothing.
  virtual void ChooseTool(TChosenTool tool) = 0;
  virtual void SetToolKind(std::int32_t kind) = 0;
  // The chosen tool of a button, made for a caller to fill (a placement with what it places)...
  virtual TChosenMade MakeChosen(TChosenTool tool) = 0;
  // ...and, so filled, chosen and made the bottom at once, in place of any other.
  virtual void Choose(TChosenMade tool) = 0;
  // A placement whose ghost was on the screen when another tool was chosen stays until the ghost
  // is wiped (the drawing tick); then the chosen tool takes its place.
  virtual void GhostWiped() = 0;
  // A key handed to the tools, the topmost first, down the stack while a tool passes it (Pass:
  // none took it): the one way keys reach a tool.
  virtual edit::TToolAnswer Key(edit::TKey key, std::string_view text) = 0;
  virtual TSheetGestures& Gestures() = 0;
  virtual const TSheetGestures& Gestures() const = 0;
};

}  // namespace rozararez
