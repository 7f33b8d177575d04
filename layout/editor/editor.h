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
// editor hands the pointer's events to its tools. At the bottom of the stack sits the select tool,
// which runs the board's press, tracking and release steps; the gestures that are tools of their
// own sit over it while they last.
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

class TEditor final : public edit::TToolHost,
                      public edit::TZoomTarget,
                      public edit::TBandTarget,
                      public edit::TPanTarget,
                      public edit::TTextTarget,
                      public edit::TPlaceTarget,
                      public TGestures {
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
  const TComRecord* PatternToPlace() const;
  // The pattern being placed, its turns and side.
  TBoardPlacement Placement;
  // The view's canvas was made or let go (the drawing area's size): the overlays go on the new
  // one, none on none.
  void CanvasChanged();
  // The overlays follow the view's canvas, and the placement tool the tool chosen (for a host
  // that set the canvas itself).
  void Follow();

  // The context the steps of the handlers share, over this editor, built once.
  TEditorContext& Context() { return ctx_; }
  // The editing state: the tool chosen, what the pointer is over, what a menu was opened on.
  TEditorState& State() { return state_; }
  const TEditorState& State() const { return state_; }
  edit::TToolRunner& Tools() { return tools_; }

  // The pointer in pixels of the drawing area.
  void MouseDown(TMouseButton button, bool shift, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(TMouseButton button, int x, int y);
  // A gesture under way scrolls the view at the drawing area's edges (the direction is taken at
  // each move).
  bool EdgeScrolls() const;

  // The zoom area button pressed (armed, or armed again) or released (given up).
  void ArmZoomArea(bool on);
  bool ZoomAreaArmed() const;
  // The view was drawn afresh from the board: the tools' overlays go back on it.
  void Repainted();
  // The gestures under way meet an interruption (edit::Outcome): given up, kept or going on.
  // True when one was met; the board is then drawn afresh.
  bool Interrupt(edit::TInterruption way);
  // The connection line dropped without a word (its objects deleted).
  void DropPinDrag();

  // The select tool's press, which the object tools' click, the trace being laid, the outline or
  // pour being entered and the text being typed run before their own step: the point where the
  // press reached that step, if it did.
  std::optional<TDPoint> SelectPress(TMouseButton button, TDPoint at, edit::TModifiers keys);
  // The select tool's tracking of the pointer, which a gesture over it runs before its own step:
  // what it came to (a gesture that it did not reach stays where it is).
  TTracked SelectTrack(TDPoint at, TTrack track);
  // The tracking as the select tool has it, with what the gestures over it tell.
  TTracked Track(TDPoint at);
  // The select tool's release (false: it failed and the board went back to the last step).
  bool SelectRelease(TMouseButton button, TDPoint at);
  // The gestures the select tool starts.
  void BeginMeasure(TDPoint from) override;
  void BeginBand(TDPoint from) override;
  void BeginPinDrag(TPinDragSource from, TDPoint end) override;
  const TPinDragSource* PinDrag() const override;
  bool BeginFigure(TDPoint from) override;
  void FigureFollows(TDPoint at) override;
  // The figure being drawn; null when none.
  TBoardFigureTool* Figure() const { return figure_; }
  void BeginPolygon(TDPoint from) override;
  TBoardPolygonTool* Polygon() const override { return polygon_; }
  // The outline or pour being entered dropped (closed, another board).
  void DropPolygon();
  bool BeginRoute(TDPoint at) override;
  TRouteTool* Route() const override;
  // The trace being laid dropped: nothing of it reaches the board (another board, a failed
  // release).
  void DropRoute();
  // After a command: the trace being laid dropped when the pad or trace point it starts at went
  // (deleted, cut, unrouted), its first point put back on its pad when the pad moved.
  void RouteFollowsItsStart();
  // The routing menu's "Отмена": the trace given up as Escape gives it up, and the pointer's
  // scrolling with it.
  void CancelRoute();
  void BeginMove(TDPoint grab) override;
  void BeginHandleDrag(TDragKind kind, edit::THandleDrag drag, int handle) override;
  TDragKind Dragging() const override;
  bool TraceDragEnded() const override { return traceDragEnded_; }
  void NoteTraceDragEnded() { traceDragEnded_ = true; }
  // The handle the picture marks as dragged (the outline's vertex); -1 none.
  int DraggedHandle() const { return drag_ != nullptr ? drag_->Handle() : -1; }
  // The drag under way given up: what it changed goes back to the last step.
  void DropDrag();
  // The drag under way dropped as it is, nothing recorded or put back (its board was replaced,
  // another drag takes its place).
  void ForgetDrag();
  void BeginText(TDPoint at) override;
  bool Typing() const override;
  // The text being typed becomes a text shape (one undo step, even with nothing typed).
  void EndText();
  // The text being typed dropped (a failed release): no shape, no undo step.
  void DropText();
  // A character the window's drawing area got while a text is typed (UTF-8; "\r" Enter, "\b"
  // Backspace): typed, or the end of the text. The picture is drawn afresh with the text and its
  // caret's next phase. Escape is an interruption (Interrupt), which keeps the text.
  void TypeKey(std::string_view text);
  // The caret's timer: the picture drawn afresh with the text and the caret's next phase. False
  // when no text is typed (or there is no picture): nothing drawn.
  bool CaretTick();

  // The placement tool is in the stack exactly while the placement state is chosen, the object
  // tools' click while a free pad, mounting hole or table tool is.
  void FollowToolState();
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
  bool Placing() const override { return place_ != nullptr; }

  // ---- The tools' host and targets ----
  void PushSnapshot() override;
  void RestoreSnapshot() override;
  void Repaint() override;
  void RepaintNow() override;
  void SetCursor(TCursor cursor) override;
  void OverlayChanged() override;
  void ToolEnded(edit::TTool& tool) override;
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
  class TSelectTool;
  // The picture drawn afresh, the overlays (the typed text among them) on it.
  void RedrawWithText();
  // A gesture of the tools' stack that scrolls the view at the edges.
  bool GestureScrolls() const;
  // The tool in the stack exactly while `chosen`.
  template <class Tool>
  void KeepWhile(bool chosen, Tool*& held);

  TBoardViewMapping mapping_;
  TEditorState state_;
  TEditorContext ctx_;
  edit::TToolRunner tools_;
  edit::TZoomAreaTool* zoom_ = nullptr;  // the armed zoom area in the stack; null when none
  edit::TTool* measure_ = nullptr;       // the meter in the stack; null when none
  edit::TTool* band_ = nullptr;          // the selection band in the stack; null when none
  TPinDragTool* pinDrag_ = nullptr;      // the connection line in the stack; null when none
  TBoardPan* pan_ = nullptr;             // the hand in the stack; null when none
  bool panned_ = false;                  // the hand moved the view since the last press
  TBoardFigureTool* figure_ = nullptr;   // the figure being drawn; null when none
  TBoardPolygonTool* polygon_ = nullptr;  // the outline or pour being entered; null when none
  // The drag under way, as the editor asks it and as the runner holds it; null when none.
  TBoardDrag* drag_ = nullptr;
  edit::TTool* dragTool_ = nullptr;
  bool dragFailed_ = false;       // the tool that just ended was the drag (for its failure)
  bool traceDragEnded_ = false;   // in the release under way
  TBoardTextTool* text_ = nullptr;        // the text being typed; null when none
  bool caretShown_ = false;               // the caret's phase the last text left
  TBoardPlaceTool* place_ = nullptr;      // the placement tool in the stack; null when none
  TBoardClickTool* click_ = nullptr;      // the object tools' click in the stack; null when none
  platform::Canvas* liveCanvas_ = nullptr;
  bool quietZoomEnd_ = false;  // the zoom area ends by its button going up
};

}  // namespace layout
