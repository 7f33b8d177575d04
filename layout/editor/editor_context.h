#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/edit/handle_drag.h"
#include "common/edit/tool.h"
#include "common/pattern.h"
#include "common/pointer.h"
#include "platform/picture.h"
#include "layout/board/board.h"
#include "layout/board/connectivity.h"
#include "layout/board/shapes.h"
#include "layout/editor/board_renderer.h"
#include "layout/editor/editor_state.h"
#include "layout/view/helpers.h"
#include "layout/view/mainview.h"
#include "layout/view/repaint.h"

// What the pointer handlers of the editor (tracking, press, release) work on. The board editor
// holds one over its board, view, state and settings; tests and benchmarks build one around a
// board of their own with a recording host.
namespace layout {

using common::TCursor;

// The context menus a right click on an object opens.
enum class TContextMenu { Component, Pad, Shape, Table, Pour, Connection };

// What the editor asks of the window around it. Everything has a harmless default so that a test
// host overrides only what it watches.
class TEditorHost : public TStatusHintTarget {
 public:
  void SetStatusPanelText(const std::string&) override {}
  void SetImageHint(const std::string&) override {}
  void ProcessMessages() override {}
  void CancelHint() override {}

  virtual void SetCursor(TCursor) {}
  // Panels 1 and 2 of the status bar.
  virtual void ShowCoordinates(const std::string& /*x*/, const std::string& /*y*/) {}
  // One undo snapshot of the live board (the window refreshes its menus after it).
  virtual void PushUndo() {}
  // Loads the last undo snapshot back into the live board; used when an edit failed half way.
  virtual void RestoreLastSnapshot() {}
  virtual void RebuildConnectivity() {}
  // What the net passes of the live board need (defaults of new nets, the trace being laid).
  virtual TConnectivityContext ConnectivityContext() { return {}; }
  // Tells the user something went wrong (a message box in the window).
  virtual void ReportFailure(const std::string&) {}
  virtual std::string Message(int /*n*/) { return {}; }

  // The title-block field under the point on the main view (outlined in green), through the
  // sheets code; false when none. The press opens the field's dialog.
  virtual bool TrackStampHover(double /*x*/, double /*y*/, int& /*slot*/, int& /*field*/) {
    return false;
  }
  virtual void ShowStampFieldDialog() {}
  // Modal dialogs that a press opens: the cell of a table, a new table, a new pour.
  virtual void ShowTableCellDialog(int /*table*/) {}
  virtual void ShowCreateTableDialog(TDPoint /*at*/) {}
  virtual void ShowNewPourDialog() {}
  virtual std::optional<std::filesystem::path> ChoosePicture() { return std::nullopt; }
  // The chosen picture could not be read (the file and why): the user is told.
  virtual void PictureRefused(const std::filesystem::path& /*file*/, platform::PictureError) {}
  // Pops the menu up at the cursor; the popup targets name its object.
  virtual void ShowContextMenu(TContextMenu) {}

  // Buttons of the window: the zoom-area button released (SBZoomDown), the trace-editing button
  // pressed, every tool group released (a right press ends the tool), the text caret timer.
  virtual void ReleaseZoomArea() {}
  virtual void PressEditLineButton() {}
  virtual void ReleaseAllToolGroups() {}
  virtual void StartTextCaret() {}
  // The routing menu (CreateNetPopup) at the cursor, while a trace is being laid.
  virtual void ShowRoutingMenu() {}
  // The net menu (NetPopup) of the popup net at the cursor.
  virtual void ShowNetMenu() {}
  virtual void StopTextCaret() {}
  // The pan of a right drag moved the scroll bars; the window shows them.
  virtual void ShowScrollBars() {}
  // The auto-scroll timer runs exactly while a direction is set.
  virtual void SetScrollTimer(bool /*on*/) {}
};

// What the editor reads of the settings and of the View menu's check marks.
struct TEditorSettings {
  TBoardShowOptions Show;
  bool N_Pads = true;        // "Выводы"
  LayerShowState Layers;
  double UnitFactor = 76.2;  // world units per display unit
  std::string UnitLabel = "in";
  double DefaultTraceWidth = 0.99;
  bool AttachToOtherLayer = false;  // "anlayer": a trace being laid may end on another layer's
  double MarkLineWidth = 0.75;
  double TableLineWidth = 0.75;
  // Placement defaults of free pads and mounting holes.
  std::int32_t PlacePadShape = 0;
  bool PlacePadSurface = false;
  double PlacePadWidth = 4.5;
  double PlacePadHeight = 4.5;
  double PlacePadHole = 2.7;
  std::vector<TDPoint> PlacePadPolygon;
  double PlaceHoleOuter = 6.0;
  double PlaceHoleInner = 3.0;
  ShapeCreateSettings Shapes;  // new shapes (the typed text is the editor's)
  TLabelOptions Labels;
};

// The pad a ratsnest connection is being drawn from.
struct TPinDragSource {
  std::int32_t Component = -1;
  std::int32_t Pad = -1;  // pad number, 1-based
};

class TBoardToolHost;

// What a drag started by a press moves: the selection, one handle of a selected shape, a vertex
// of a pour, a vertex of the board's outline, a trace (a corner, a point or a segment), or a
// component's label.
enum class TDragKind { None, Selection, ShapeHandle, PourVertex, OutlineVertex, Trace, Label };

struct TEditorContext {
  Board& Model;
  TMainViewState& View;
  TEditorState& State;
  TEditorSettings& Settings;
  TEditorHost& Host;
  TRepaintHooks& Hooks;
  TStatusHint& Hint;
  // The draw routines of the board's objects, for hover marks (components, pads, nets, groups)
  // and the placement ghost; empty routines draw nothing.
  const TBoardPainters& Painters;
  // What the pads of a net's pins are drawn with when the net is marked; nullptr: not marked.
  const TComponentDrawOptions* ComponentOptions = nullptr;
  // The editor whose tools take the events and whose bottom tool is the one chosen, as its
  // tools see it; nullptr: none (the select tool is taken as chosen, and no gesture is started).
  TBoardToolHost* Editor = nullptr;
};

// What the tracking of the pointer, the steps every press and release take and the gestures
// make of an event while a tool is chosen, where several chosen tools say the same
// (TButtonSteps::Rules), so that no step asks which button is down. Each is false unless the tool
// says otherwise. What only one tool does is that tool's own (its own stages of the tracking,
// its steps, its word: TButtonSteps).
struct TPointerRules {
  bool components = false;        // components and their pads are tracked
  bool bodiesTransparent = false;  // ...but for their pads (the trace tools)
  bool traces = false;            // the corners and segments of traces are tracked
  bool traceDrags = false;    // a trace dragged follows the pointer
  bool bandHolds = false;     // a band being drawn holds the tracking and the frame follows
  bool clicksAll = false;     // a click selects any object under it, not only a trace
  bool netMenus = false;      // a right release on a trace opens the net's menu
};

// What the gestures in the stack tell the tracking of the pointer.
struct TTrack {
  bool gestureHint = false;  // the gesture shows its own status text, which no hover clears
  bool band = false;         // a band is being drawn: no hover past the pointer's bookkeeping
};
// What a tracking of the pointer came to.
enum class TTracked {
  Nothing,  // none (a move in progress already, or the mirror view): a gesture stays where it is
  Ghost,    // it stopped where the placement's ghost moves (at most once a drawing tick)
  Hover,    // all of it
};
class TBoardFigureTool;
class TBoardPolygonTool;
class TButtonSteps;
class TRouteTool;

// The gestures the chosen tools put over themselves, each known to the editor while it lasts,
// and what the steps of an event ask of them.
class TBoardGestures {
 public:
  virtual void BeginMeasure(TDPoint from) = 0;
  // The meter's line follows the pointer; nothing while none is drawn.
  virtual void MeasureFollows(TDPoint at) = 0;
  virtual void BeginBand(TDPoint from) = 0;
  virtual void BeginPinDrag(TPinDragSource from, TDPoint end) = 0;
  // The pad a connection line is being drawn from; null when none is.
  virtual const TPinDragSource* PinDrag() const = 0;
  // A figure of the board's shape kind; false while one is drawn.
  virtual bool BeginFigure(std::int32_t kind, TDPoint from) = 0;
  virtual void FigureFollows(TDPoint at) = 0;
  virtual TBoardFigureTool* Figure() const = 0;
  // The board's outline or, with `pour`, a new pour's; the one being entered dropped.
  virtual void BeginPolygon(TDPoint from, bool pour) = 0;
  virtual TBoardPolygonTool* Polygon() const = 0;
  virtual void DropPolygon() = 0;
  // The trace laid by hand; false when nothing at the point starts one.
  virtual bool BeginRoute(TDPoint at) = 0;
  virtual TRouteTool* Route() const = 0;
  virtual void DropRoute() = 0;
  virtual void BeginMove(TDPoint grab) = 0;
  virtual void BeginHandleDrag(TDragKind kind, edit::THandleDrag drag, int handle) = 0;
  virtual TDragKind Dragging() const = 0;
  virtual void BeginText(TDPoint at) = 0;
  virtual bool Typing() const = 0;
  // The text being typed becomes a text shape (one undo step, even with nothing typed).
  virtual void EndText() = 0;
  // A pattern is being placed.
  virtual bool Placing() const = 0;

 protected:
  ~TBoardGestures() = default;
};

// What the board's tools ask of the editor they run in: the snapshots and the repaints (the
// shared tools' host), the document's context, the tracking of the pointer, the chosen tool and
// its rules, and the gestures. The tools see this and nothing else of the editor.
class TBoardToolHost : public edit::TToolHost {
 public:
  virtual TEditorContext& Context() = 0;
  // The tracking of the pointer at a move, by the chosen tool's rules and what the gestures in
  // the stack tell: what it came to. Each move's topmost tool that follows the pointer asks.
  virtual TTracked TrackPointer(TDPoint at) = 0;
  // The chosen tool at the bottom of the stack (null while none is), and what it makes of the
  // events.
  virtual TButtonSteps* Chosen() const = 0;
  virtual TPointerRules Rules() const = 0;
  // Another tool chosen between events, with its kind (-1 leaves the kind).
  virtual void ChooseTool(TChosenTool tool, std::int32_t kind) = 0;
  // The chosen tool of a button, for a tool's step to choose.
  virtual std::unique_ptr<edit::TTool> MakeChosen(TChosenTool tool, std::int32_t kind) = 0;
  // The pattern a placing press places; null when none is chosen.
  virtual const TComRecord* PatternToPlace() const = 0;
  // Around a change of a tool's overlay made outside the runner's calls.
  virtual void HideOverlay() = 0;
  virtual void ShowOverlay() = 0;
  virtual TBoardGestures& Gestures() = 0;
};

// The chosen tool's rules (the select tool's with no editor).
TPointerRules RulesOf(const TEditorContext& ctx);
// The chosen tool lays traces (TButtonSteps::LaysTraces); not with no editor.
bool LaysTracesOf(const TEditorContext& ctx);
// The chosen tool's step under way goes on as another button's tool (a press that goes on as the
// trace-editing tool, a right press that ends the tool), which it chooses as the step ends;
// nothing without an editor.
void GoOnAs(TEditorContext& ctx, TChosenTool tool);
// The pad a connection line is being drawn from; null when none is (or no editor runs).
const TPinDragSource* PinDragOf(const TEditorContext& ctx);
inline bool PinDragOn(const TEditorContext& ctx) { return PinDragOf(ctx) != nullptr; }
// The trace being laid by hand; null when none is (or no editor runs).
TRouteTool* RouteOf(const TEditorContext& ctx);
TDragKind DraggingOf(const TEditorContext& ctx);
// The select tool's press dragging the selection, a shape's handle or a pour's vertex: while it
// lasts, the select tool's hover and presses wait.
inline bool MovingOf(const TEditorContext& ctx) {
  const TDragKind kind = DraggingOf(ctx);
  return kind == TDragKind::Selection || kind == TDragKind::ShapeHandle ||
         kind == TDragKind::PourVertex;
}

}  // namespace layout
