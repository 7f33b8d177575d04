#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/edit/band.h"
#include "common/edit/figure.h"
#include "common/edit/place.h"
#include "common/edit/pan.h"
#include "common/edit/text_entry.h"
#include "common/edit/tool.h"
#include "common/edit/zoom_area.h"
#include "rozararez/editor/chosen_tools.h"
#include "rozararez/editor/pointer_common.h"

// The schematic editor: one object per window over the document, the views, the editing state,
// the options and the window's hosts; it owns the tools' stack. It reads the window's settings
// through its pointer host where an event needs them. The window hands it the pointer's events;
// it hands them to its tools through the runner. The chosen tool (the bottom of the stack, one
// for each tool button) decides what a press starts; a gesture it starts is a tool of its own
// over it that holds what the gesture needs from its press to its end, and its finished edit is
// its Commit, the one undo step the runner records. The tools, the renderer and the commands see
// the editor only as the tools' host (TSheetToolHost) and the gestures' starter (TSheetGestures).
namespace rozararez {

using edit::TToolAnswer;

class TShapeFigureTool;

// World to pixels of the main view, for the tools' overlays.
class TMainViewMapping final : public edit::TViewMapping {
 public:
  explicit TMainViewMapping(const TView& v) : v_(v) {}
  int PixelX(double x) const override { return view::ViewPixelX(v_, x); }
  int PixelY(double y) const override { return view::ViewPixelY(v_, y); }
  double Scale() const override { return v_.Scale; }

 private:
  const TView& v_;
};

class TEditor final : public TSheetToolHost,
                      public TSheetGestures,
                      public edit::TFigureTarget,
                      public edit::TZoomTarget,
                      public edit::TBandTarget,
                      public edit::TPlaceTarget,
                      public edit::TPanTarget,
                      public edit::TTextTarget {
 public:
  TEditor(Schematic& model, TSchViewState& view, TEditorState& state, SchOptions& options,
          TEditorHost& host, TPointerHost& pointer);
  ~TEditor() override;
  TEditor(const TEditor&) = delete;
  TEditor& operator=(const TEditor&) = delete;

  // The window's ClearView and RedrawAll of a drawing tick, set once the window is built; none:
  // nothing is drawn at once.
  TRepaintHooks* Hooks = nullptr;

  // The context the steps of the handlers share, over this editor.
  TPointerContext Context() override;
  TEditorState& State() override { return state_; }
  const TEditorState& State() const override { return state_; }
  Schematic& Model() override { return model_; }
  TSchViewState& View() override { return view_; }
  const SchOptions& Options() const override { return options_; }
  TRepaintHooks* RepaintHooks() const override { return Hooks; }
  TEditorHost& Host() { return host_; }
  TPointerHost& Pointer() { return pointer_; }
  // The tools, the chosen tool at the bottom (put back when a fresh state dropped it).
  edit::TToolRunner& Tools();
  // The tools as they stand, for the readers (the renderer, the timers, the commands).
  const edit::TToolRunner& Stack() const { return tools_; }
  // A fresh editing state (another document, a failed command undone): the tools go without a
  // word, nothing put back or recorded, and the select tool comes back with the next event.
  void FreshState();
  // The tool button the chosen tool stands for, and its kind: the shape tool's shape kind, the
  // tables' tool's placement mode. A fresh state brings the select tool back. A button chosen
  // between events makes its tool the bottom of the stack at once; one chosen by a step of an
  // event (placing ended by its own press) is the runner's choice pending until the event is
  // over, as the tool it replaces is still at work: until then it is the chosen one all the same,
  // and the rest of the event's steps are its own. Choosing the button already chosen changes
  // nothing.
  TChosenTool Tool() const override;
  std::int32_t ToolKind() const override;
  void ChooseTool(TChosenTool tool) override;
  void SetToolKind(std::int32_t kind) override;
  TChosenMade MakeChosen(TChosenTool tool) override;
  // A tool made with what it holds (a placement with what it places) chosen and made the bottom
  // at once, in place of any other.
  void Choose(TChosenMade tool) override;
  // The chosen tool (the choice pending, when one is).
  TButtonSteps& Chosen() override;
  const TButtonSteps* ChosenTool() const override;
  // The chosen tool at the bottom of the stack, which a choice pending waits to replace; null
  // when none is there (before the first event).
  TButtonSteps* Bottom() const override { return chosen_.Get(); }
  // A placement whose ghost was on the screen when another tool was chosen stays until the ghost
  // is wiped (the drawing tick); then the chosen tool takes its place.
  void GhostWiped() override;
  TSheetGestures& Gestures() override { return *this; }
  const TSheetGestures& Gestures() const override { return *this; }

  // The pointer at a world point: the runner hands the event to the top tool.
  void Press(TMouseButton button, TDPoint at);
  void Move(TDPoint at);
  void Release(TMouseButton button, TDPoint at);
  // The same from the window, with the pointer's pixel point in the drawing area, which the hand
  // reads. Any release lets the hand go.
  void Press(TMouseButton button, TDPoint at, edit::TPixelPoint pixel);
  void Move(TDPoint at, edit::TPixelPoint pixel);
  void Release(TMouseButton button, TDPoint at, edit::TPixelPoint pixel);

  // ---- The gestures the chosen tools start and ask (TSheetGestures) ----
  void BeginFigure(std::int32_t kind, TDPoint at) override;
  void DropFigure() override;
  void BeginElementDrag(TDPoint at) override;
  void BeginSegmentDrag(TDPoint at) override;
  void BeginLabelDrag(TDPoint at) override;
  TWireTool& BeginWire() override;
  TBusTool& BeginBus() override;
  void DropLines() override;
  edit::TMet Interrupt(edit::TInterruption way) override;

  // The tool host: the document's undo snapshot and its restoration; a tool's event that threw
  // (the runner has put the snapshot back) drops the gesture and tells the user.
  void PushSnapshot() override;
  void RestoreSnapshot() override;
  // The sheet is drawn afresh at the next drawing tick.
  void Repaint() override { view_.Flags.RedrawFlag = true; }
  void ToolFailed(const std::exception& error) override;
  void ToolEnded(edit::TTool& tool) override;
  // A tool chosen in a step (the runner's choice) shows its button's steps.
  void ToolChosen(edit::TTool& tool) override;
  // A choice waits for the event in hand to end, and for a placement's ghost to be wiped.
  bool HoldsChoice(const edit::TTool& next) const override;
  // The chosen tool whose step failed stays chosen: a copy of it, with what it places.
  std::unique_ptr<edit::TTool> ChosenAfterFailure(const edit::TTool& failed) override;
  // The tools' overlays are inverted on the main view's live picture by the runner.
  void OverlayChanged() override {}

  // The figure target: the shape of the figure's points (false when none came into being: a
  // picture not chosen), and its outline as the view draws it, inverted.
  bool MakeFigure(edit::TFigureKind kind, const std::vector<TDPoint>& points) override;
  void DrawFigurePreview(platform::Canvas& canvas, const edit::TViewMapping& view,
                         const edit::TFigurePreview& preview) override;

  // The zoom area's rectangle, released far enough from its first corner, fills the image.
  void ZoomToRect(TDPoint a, TDPoint b) override;
  // The zoom area's button: armed over whatever is under way (again, when a rectangle was being
  // drawn).
  void ArmZoomArea();

  // The selection band: its release, any button's, selects what the rectangle holds; the
  // pointer's position is shown as it moves.
  void BeginBand(TDPoint at) override;
  bool Banding() const override { return band_.Get() != nullptr; }
  void SelectInRect(TDPoint fixed, TDPoint moving) override;
  void BandMoved(TDPoint at) override;

  // The placement target: what tool 1 or 9 places, at the press point (false when nothing could
  // be placed: placing has gone back to the select tool); tool 1's ghost as the view draws it,
  // inverted; what tool 1 places turned a quarter.
  bool Place(TDPoint at, int turns) override;
  void DrawGhost(platform::Canvas& canvas, const edit::TViewMapping& view, TDPoint at,
                 int turns) override;
  void Turned(int turns) override;
  // The hand from a right press in the select tool (no band being drawn), at that pixel point,
  // over whatever is under way: its first moves count and are tracked as any move is, and from
  // the twelfth on the view follows the pointer within the scroll bars' range. A middle press
  // while it is held counts its moves again, as the other buttons' presses do. It records no
  // undo step.
  void HoldView(edit::TPixelPoint press);
  // The hand is held, and it moves the view (from the first move it panned).
  bool HandHeld() const override;
  bool HandPanning() const;
  bool HandPanned() const override { return handPanned_; }
  int PanUnits(int pixels) const override;
  void PanBy(int dx, int dy) override;
  void PanEnded(bool panned, bool released) override;

  // The text tool's typing, typed by the keys. The window's text timer blinks the caret while
  // it goes on. A text being typed is no edit yet: the gestures given up (an undo) and a failed
  // event leave it.
  void BeginText(TDPoint at) override;
  void EndText() override;
  TToolAnswer Key(edit::TKey key, std::string_view text) override;
  const edit::TTextTool* Typed() const override { return text_.Get(); }
  bool MakeText(TDPoint at, const std::string& text) override;
  void StartCaret() override;
  void StopCaret() override;

  // What the gestures over the chosen tool are, as the stack says.
  bool MovesSelection() const override;
  bool HoldsSegment() const override;
  bool HoldsLabel() const override;
  bool Drawing() const override;
  bool Dragged() const override;
  THeld Held() const override;
  TLineEntry* LineEntered() const override;

  // The main view was drawn afresh from the document: the overlays go on the new picture.
  void Repainted();
  // The main view's picture is about to be replaced: nothing is drawn on it any more.
  void CanvasGone();

 private:
  // A gesture started by the chosen tool, over it.
  template <class T, class... Args>
  T& Begin(Args&&... args) {
    auto tool = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& t = *tool;
    Tools().Push(std::move(tool));
    return t;
  }
  // Whether a gesture over the chosen tool answers `holds`.
  bool AnyGesture(bool (TSheetGesture::*holds)() const) const;
  // The runner's live picture is the main view's canvas, whichever it now is.
  void FollowCanvas();
  // After a failed event: the gestures dropped, the hover forgotten, the user told.
  void Failed();
  // After a failed event: every gesture but a text being typed dropped; the chosen tool stays.
  void DropAfterFailure();
  // An event from the window: a choice made by one of its steps is put in place when it is over
  // (the runner's calls within it end before the event's own steps do: a right press's text
  // ended, then the chosen tool's press).
  class TEvent;
  int events_ = 0;  // events in hand
  // The runner's choice pending put in place, unless the editor still holds it (HoldsChoice).
  void PutPending();
  // The pointer's events, with the pixel point when the window gave one.
  void PressAt(TMouseButton button, TDPoint at, std::optional<edit::TPixelPoint> pixel);
  void MoveAt(TDPoint at, std::optional<edit::TPixelPoint> pixel);
  void ReleaseAt(TMouseButton button, TDPoint at, std::optional<edit::TPixelPoint> pixel);
  bool keepZoomButton_ = false;  // an armed zoom area taken out and put back after a failure

  Schematic& model_;
  TSchViewState& view_;
  TEditorState& state_;
  SchOptions& options_;
  TEditorHost& host_;
  TPointerHost& pointer_;
  TMainViewMapping mapping_{view_.MainView};
  // The chosen tool (one for each tool button; a placement holds what it places), which decides
  // what a press starts, and over it the gesture in progress. Empty until the first event or a
  // placement begun.
  edit::TToolRunner tools_;
  // The chosen tool at the bottom.
  edit::TKeptTool<TButtonTool> chosen_{tools_};
  // The gestures over it that the editor began and goes on talking to.
  edit::TKeptTool<edit::TTextTool> text_{tools_};
  edit::TKeptTool<edit::TZoomAreaTool> zoom_{tools_};
  edit::TKeptTool<edit::TBandTool> band_{tools_};
  class THand;
  edit::TKeptTool<THand> hand_{tools_};
  edit::TKeptTool<TShapeFigureTool> figure_{tools_};
  platform::Canvas* liveCanvas_ = nullptr;
  bool handPanned_ = false;  // the release in hand ended a hand that panned
};

}  // namespace rozararez
