#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "common/edit/band.h"
#include "common/edit/text_entry.h"
#include "common/edit/tool.h"
#include "common/edit/zoom_area.h"
#include "layout/editor/board_tools.h"
#include "layout/editor/drag_tools.h"
#include "layout/editor/editor_context.h"
#include "layout/editor/hover.h"
#include "layout/editor/routing.h"

// The board editor: one object per window over the board, the view and the window's hosts,
// owning the editing state. The window hands it the settings and the picture's routines where
// what they come from changes, and the view's canvas where it is made, not with every event; the
// editor hands the pointer's events to its tools. At the bottom of the stack sits the chosen tool,
// one class for each tool button (chosen_tools.h), whose press decides what starts; the gestures
// sit over it while they last. The editor knows each tool it put on the stack and has more to say
// to by the role it fills (edit::TKeptTool), never by looking for its type; the runner clears the
// role when the tool leaves. The tools see the editor only as their host (TBoardToolHost) and
// the gestures' starter (TBoardGestures). What every event needs (the tracking of the pointer,
// the steps of every press and release) is done once, from the chosen tool's rules.
namespace layout {

class TBoardFigureTool;
using common::TMouseButton;
using edit::TToolAnswer;

// The pattern being placed and how: kept from one placing to the next until another pattern is
// chosen.
struct TBoardPlacement {
  // The pattern as its ghost shows it (turned `Turns` quarters, mirrored on the bottom side); the
  // component itself is built from the unturned pattern.
  TComRecord Ghost;
  std::int32_t Turns = 0;  // quarter turns pressed while placing
  bool OnBottom = false;   // the side box: placed on the bottom side
  bool FromSearch = false;  // the pattern came from the search or insertion window
};

// World points to pixels of the board's main view, for the tools' overlays.
class TBoardViewMapping final : public edit::TViewMapping {
 public:
  explicit TBoardViewMapping(const TView& v) : v_(v) {}
  int PixelX(double x) const override;
  int PixelY(double y) const override;
  double Scale() const override { return v_.Scale; }

 private:
  const TView& v_;
};

class TEditor final : public TBoardToolHost,
                      public TBoardGestures,
                      public edit::TZoomTarget,
                      public edit::TBandTarget,
                      public edit::TPanTarget,
                      public edit::TTextTarget,
                      public edit::TPlaceTarget {
 public:
  TEditor(Board& model, TMainViewState& view, TEditorHost& host, TRepaintHooks& hooks,
          TStatusHint& hint);
  ~TEditor() override;
  TEditor(const TEditor&) = delete;
  TEditor& operator=(const TEditor&) = delete;

  // What the window hands over, at once, wherever its settings, the View menu's options, the
  // layers or the drawing layer box change; the editor reads these copies and nothing else of the
  // program's settings.
  TEditorSettings Settings;
  // The draw routines of the board's objects and what they read; the routines are bound to
  // these members, so a change of the state and context keeps them valid.
  TBoardPaintState PaintState;
  TBoardPaintContext PaintContext;
  TBoardPainters Painters;
  // The settings, paint state or paint context were handed over: the painters are built again
  // over them.
  void SettingsChanged();
  // Where the pattern to place comes from (the library list's row, a window's choice), asked
  // when a press places it: it is always the one chosen at that moment. None, or null answered:
  // no pattern.
  std::function<const TComRecord*()> PatternSource;
  const TComRecord* PatternToPlace() const override;
  // The pattern being placed, its turns and side.
  TBoardPlacement Placement;
  // The view's canvas was made or let go (the drawing area's size): the overlays go on the new
  // one, none on none.
  void CanvasChanged();

  // The context the steps of the handlers share, over this editor, built once.
  TEditorContext& Context() override { return ctx_; }
  // The editing state: the tool chosen, what the pointer is over, what a menu was opened on.
  TEditorState& State() { return state_; }
  const TEditorState& State() const { return state_; }
  edit::TToolRunner& Tools() { return tools_; }

  // The tool button the bottom tool of the stack stands for, and its kind (the figure's, the
  // object's, what the polygon outlines).
  TChosenTool Tool() const;
  std::int32_t ToolKind() const;
  // Another tool chosen between events, with its kind (-1 leaves the kind): the button's own tool
  // replaces the bottom of the stack (another kind of the same button only changes its kind). A
  // step of an event chooses through its tool instead (GoOnAs), which the runner puts in place
  // when the event is over.
  void ChooseTool(TChosenTool tool, std::int32_t kind = -1) override;
  std::unique_ptr<edit::TTool> MakeChosen(TChosenTool tool, std::int32_t kind) override;
  // The chosen tool at the bottom of the stack; null while none is.
  TButtonSteps* Chosen() const override;
  // What the chosen button's tool makes of the events.
  TPointerRules Rules() const override;

  // The pointer in pixels of the drawing area.
  void MouseDown(TMouseButton button, bool shift, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(TMouseButton button, int x, int y);
  // A gesture under way scrolls the view at the drawing area's edges (the direction is taken at
  // each move).
  bool EdgeScrolls() const;

  // The zoom area button pressed (armed, or armed again) or released (given up). Armed, it
  // tracks nothing under the pointer: what the pointer marked is forgotten and taken off the
  // picture at once.
  void ArmZoomArea(bool on);
  bool ZoomAreaArmed() const;
  // The view was drawn afresh from the board: the tools' overlays go back on it.
  void Repainted();
  // The gestures under way meet an interruption (edit::Outcome): given up, kept or going on.
  // True when one was met; the board is then drawn afresh.
  edit::TMet Interrupt(edit::TInterruption way);
  // The connection line dropped without a word (its objects deleted).
  void DropPinDrag();

  // The tracking of the pointer at a move, by the chosen tool's rules and what the gestures in the
  // stack tell (the meter's own text, a band being drawn): what it came to (a gesture that it did
  // not reach stays where it is). Each move's topmost tool that follows the pointer asks for it.
  TTracked TrackPointer(TDPoint at) override;
  // The gestures the chosen tools start.
  void BeginMeasure(TDPoint from) override;
  void MeasureFollows(TDPoint at) override;
  void BeginBand(TDPoint from) override;
  void BeginPinDrag(TPinDragSource from, TDPoint end) override;
  const TPinDragSource* PinDrag() const override;
  // A figure of the board's shape kind; false while one is drawn.
  bool BeginFigure(std::int32_t kind, TDPoint from) override;
  void FigureFollows(TDPoint at) override;
  // The figure being drawn; null when none.
  TBoardFigureTool* Figure() const override;
  // The board's outline or, with `pour`, a new pour's.
  void BeginPolygon(TDPoint from, bool pour) override;
  TBoardPolygonTool* Polygon() const override;
  // The outline or pour being entered dropped (another one begins).
  void DropPolygon() override;
  bool BeginRoute(TDPoint at) override;
  TRouteTool* Route() const override;
  // The trace being laid dropped: nothing of it reaches the board (its start gone, a failed
  // release).
  void DropRoute() override;
  // After a command: the trace being laid dropped when the pad or trace point it starts at went
  // (deleted, cut, unrouted), its first point put back on its pad when the pad moved.
  void RouteFollowsItsStart();
  // The routing menu's "Отмена": the trace given up as Escape gives it up, and the pointer's
  // scrolling with it.
  void CancelRoute();
  void BeginMove(TDPoint grab) override;
  void BeginHandleDrag(TDragKind kind, edit::THandleDrag drag, int handle) override;
  TDragKind Dragging() const override;
  // The handle the picture marks as dragged (the outline's vertex); -1 none.
  int DraggedHandle() const;
  // The drag under way given up: what it changed goes back to the last step.
  void DropDrag();
  // The drag under way dropped as it is, nothing recorded or put back (another drag takes its
  // place).
  void ForgetDrag();
  void BeginText(TDPoint at) override;
  bool Typing() const override;
  // The text being typed becomes a text shape (one undo step, even with nothing typed).
  void EndText() override;
  // The text being typed dropped (a failed release): no shape, no undo step.
  void DropText();
  // A character the window's drawing area got while a text is typed (UTF-8; "\r" Enter, "\b"
  // Backspace): typed, or the end of the text. The picture is drawn afresh with the text and its
  // caret's next phase. Escape is an interruption (Interrupt), which keeps the text.
  void TypeKey(std::string_view text);
  // The caret's timer: the picture drawn afresh with the text and the caret's next phase. False
  // when no text is typed (or there is no picture): nothing drawn.
  bool CaretTick();

  // Placing chosen (the library list's click, a window's pattern): a ghost left from before
  // comes back only at the pointer's next move.
  void StartPlacing();
  // The pattern to place from now on (the library list's, or a window's), as yet unturned.
  void ChoosePattern(const TComRecord& pattern, bool fromSearch);
  // The side box: the ghost mirrored when the side changes.
  void PlaceOnBottom(bool bottom);
  // The ghost is on the picture (the pointer has been over it since the placing began).
  bool GhostShown() const;
  // The turn key: the ghost turned a quarter.
  void TurnGhost();
  // A pattern is being placed (its tool moves the ghost).
  bool Placing() const override { return PlaceTool() != nullptr; }

  // ---- The tools' host and targets ----
  TBoardGestures& Gestures() override { return *this; }
  void HideOverlay() override { tools_.HideOverlay(); }
  void ShowOverlay() override { tools_.ShowOverlay(); }
  void PushSnapshot() override;
  void RestoreSnapshot() override;
  void Repaint() override;
  void RepaintNow() override;
  void SetCursor(TCursor cursor) override;
  void OverlayChanged() override;
  void ToolEnded(edit::TTool& tool) override;
  void ToolChosen(edit::TTool& tool) override;
  void ToolFailed(const std::exception& error) override;
  void ZoomToRect(TDPoint a, TDPoint b) override;
  // The band's rectangle selected; the outline is tidied as after any selection of it.
  void SelectInRect(TDPoint fixed, TDPoint moving) override;
  int PanUnits(int pixels) const override;
  void PanBy(int dx, int dy) override;
  void PanEnded(bool panned, bool released) override;
  bool MakeText(TDPoint at, const std::string& text) override;
  bool Place(TDPoint at, int turns) override;
  void DrawGhost(platform::Canvas& canvas, const edit::TViewMapping& view, TDPoint at,
                 int turns) override;
  void Turned(int turns) override;
  void StartCaret() override;
  void StopCaret() override;
  void DrawTypedText(platform::Canvas& canvas, const edit::TViewMapping& view, TDPoint at,
                     const std::string& text, bool caretShown) override;

 private:
  // The picture drawn afresh, the overlays (the typed text among them) on it.
  void RedrawWithText();
  // Nothing is under the pointer any more; the picture is drawn afresh when something was
  // marked there.
  void ForgetHover();
  // A gesture of the tools' stack that scrolls the view at the edges.
  bool GestureScrolls() const;
  // The chosen tool made for its button put at the bottom of the stack: the whole stack replaced
  // (`start`), or only its bottom.
  void HoldChosen(std::unique_ptr<TBoardButtonTool> made, bool start = false);
  // The placement at the bottom of the stack; null while another tool is chosen.
  TBoardPlaceTool* PlaceTool() const;
  // The gestures in the stack, each null while none is under way.
  TBoardZoomArea* Zoom() const { return zoom_.Get(); }
  TMeasureTool* Measure() const { return measure_.Get(); }
  TBoardBand* Band() const { return band_.Get(); }
  TPinDragTool* PinDragTool() const { return pinDrag_.Get(); }
  TBoardPan* Pan() const { return hand_.Get(); }
  TBoardDrag* Drag() const;
  TBoardTextTool* Text() const { return text_.Get(); }

  TBoardViewMapping mapping_;
  TEditorState state_;
  TEditorContext ctx_;
  edit::TToolRunner tools_;
  // The roles the tools fill, each cleared by the runner as its tool leaves the stack: the
  // chosen tool, and the gestures the editor put over it. Each is the editor's because the editor
  // itself starts, drops or asks its tool, not only the chosen tool that began it:
  // the chosen tool: made, replaced and made again after a failed step; asked at every event;
  edit::TKeptTool<TBoardButtonTool> chosen_{tools_};
  // the zoom area: armed and dropped by its button, its end lets the button go;
  edit::TKeptTool<TBoardZoomArea> zoom_{tools_};
  // the meter: its line scrolls the view at the edges, its text no hover clears;
  edit::TKeptTool<TMeasureTool> measure_{tools_};
  // the band: it holds the tracking, and a right press over it takes no hand;
  edit::TKeptTool<TBoardBand> band_{tools_};
  // the connection line: begun by every tool's press on a pad, asked by the tracking, the steps
  // and the window, dropped by the window;
  edit::TKeptTool<TPinDragTool> pinDrag_{tools_};
  // A press is being taken: what it begins is held by its button (a line begun by a menu
  // command is not).
  bool pressing_ = false;
  // the hand: the editor's right press takes it, the middle release drops it, a move asks it;
  edit::TKeptTool<TBoardPan> hand_{tools_};
  // the drags: begun by several tools' presses, one dropped as the next begins, asked by the
  // tracking, the steps and the picture (the outline's vertex dragged), scrolling at the edges;
  edit::TKeptTool<TBoardMoveTool> move_{tools_};
  edit::TKeptTool<TBoardHandleDrag> handleDrag_{tools_};
  // the text: the window's keys and the caret's timer reach it, the shell asks whether it types;
  edit::TKeptTool<TBoardTextTool> text_{tools_};
  // the figure and the polygon: a connection line's release asks for them, and the vertices
  // entered scroll the view at the edges;
  edit::TKeptTool<TBoardFigureTool> figure_{tools_};
  edit::TKeptTool<TBoardPolygonTool> polygon_{tools_};
  // the trace being laid: the tracking, the edge scrolling and the window's routing menu and
  // commands reach it.
  edit::TKeptTool<TRouteTool> route_{tools_};
  // The button and kind of the chosen tool that left the stack last, made again when its step
  // failed with gestures over it (ToolFailed); set while it is made, so a failure meanwhile
  // makes no second one.
  struct {
    TChosenTool tool = ctSelect;
    std::int32_t kind = 0;
  } left_;
  bool reseating_ = false;
  // The caret's phase the last text left, from which the next one blinks on: it outlasts every
  // text and every tool chosen between them.
  bool caretShown_ = false;
  platform::Canvas* liveCanvas_ = nullptr;
};

}  // namespace layout
