#pragma once
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/geom/point.h"
#include "common/pointer.h"
#include "platform/canvas.h"

// An editing tool: one gesture or mode of an editor (a zoom area, a band, a figure, a wire, a
// placement) that owns what it needs between the press and its end. The editor feeds it world
// points; it answers what became of the document, and the runner does the undo bookkeeping in
// one place, so no call site decides an undo step.
namespace edit {

using common::TCursor;
using common::TDPoint;
using common::TMouseButton;

// The keys the editors read; the window maps its own key codes onto these. Rotate is the key that
// turns what is being placed or the selection (R or the space bar); like Plus and Minus it still
// carries its character, so typed text takes it as a letter.
enum class TKey { Other, Enter, Escape, Backspace, Plus, Minus, Shift, Control, Rotate };

// A point of the drawing area in pixels.
struct TPixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

// The keys held at a press.
struct TModifiers {
  bool shift = false;
  bool control = false;
};

// What a tool's event did to the document.
enum class TToolAnswer {
  None,    // nothing to record (the gesture goes on, or nothing changed)
  Commit,  // a finished edit: exactly one undo snapshot
  Revert,  // the gesture was given up after it changed the document: back to the last snapshot
  End,     // the tool is done (nothing to record); the editor returns to its default tool
  // A gesture over the chosen tool (a move, a handle's drag) that ends with it:
  CommitEnd,  // a finished edit, exactly one snapshot, and the tool is done
  RevertEnd,  // given up after it changed the document: back to the last snapshot, tool done
  // The tool had its part of the event, and the tool below has the event next (a gesture over
  // the chosen tool, whose press or release the chosen tool goes on with). As None, End,
  // CommitEnd and RevertEnd for the tool's own part:
  Pass,
  EndPass,
  CommitEndPass,
  RevertEndPass,
};

// The ways a gesture under way is interrupted by something other than its own events.
enum class TInterruption {
  Escape,         // the Escape key
  Undo,           // a step back through the history, or...
  Redo,           // ...forward: the gesture is met first, then the step is taken
  RightPress,     // the right button pressed over the drawing area
  OtherTool,      // another tool's button or menu item
  OtherDocument,  // another document, sheet, component or pattern about to be shown
  Zoom,           // the view zoomed
  Scroll,         // the view scrolled
  FocusLost,      // the window lost the focus (a button held there is let go elsewhere)
  ZoomAreaArmed,  // the zoom area armed over the tool in use (it takes the next press and release)
  ReleaseLost,    // a press over the drawing area finds a button still held: its release went
                  // to another window
};

// What a gesture under way is, as an interruption sees it.
enum class TGestureKind {
  None,      // no gesture under way
  Drag,      // a button held: a move, a handle's drag, a band, a connection line, the hand
  Entry,     // points entered by a drag or clicks; nothing made until it ends
  Vertices,  // an entry whose points so far make a figure of their own: a polyline, a bus
  Typing,    // a text being typed
  ViewArea,  // the zoom area: the view's, not the document's
};

// What becomes of a gesture an interruption meets.
enum class TOutcome {
  GoesOn,   // nothing: the gesture goes on (and its picture is drawn where the view now has it)
  GivenUp,  // it ends with nothing made, and what it changed goes back (TTool::Cancel)
  Kept,     // it ends with what it entered made, one undo step (TTool::Keep)
};

// What an interruption met: the topmost gesture that ended by it and what became of it. None
// when no gesture ended (none was under way, or each goes on).
struct TMet {
  TGestureKind kind = TGestureKind::None;
  TOutcome outcome = TOutcome::GoesOn;
  bool Any() const { return kind != TGestureKind::None; }
  explicit operator bool() const { return Any(); }
};

// The one rule of the four editors: what a way of interrupting does to a kind of gesture.
// Escape gives a gesture up and keeps a typed text (the editors' keys make the text on Escape
// as on Enter). Undo and Redo give it up, the typed text too, so that neither adds nor loses a
// step; the zoom area goes on. A right press keeps a figure's vertices and a typed text (the
// editors end both with it) and gives the rest up. Another tool gives a gesture up and keeps a
// typed text; another document keeps a typed text where it was typed and gives the rest up;
// the zoom area goes on through both. A zoom or a scroll leaves every gesture going on. A lost
// focus gives up what a held button drags (its release goes elsewhere); the rest goes on. So do
// the zoom area armed (it takes the next release) and a press that finds a button still held.
TOutcome Outcome(TInterruption way, TGestureKind kind);

// What a right press does once it has met the gesture under way: it is used up, or it goes on
// to the tool below (the chosen tool's press: the objects under it selected, the tool ended).
enum class TPressAfter { Used, GoesOn };

// Each editor's word on it: the kinds of gesture after which a right press that met one is
// used up. A press that met none goes on.
struct TRightPressRules {
  bool usedAfterDrag = true;
  bool usedAfterEntry = true;
  bool usedAfterVertices = true;
  bool usedAfterTyping = true;
  bool usedAfterViewArea = true;
};

// The rule table's second column: what the right press does after what it met.
TPressAfter AfterRightPress(const TRightPressRules& rules, TMet met);

// The answer's own part, without handing the event on (Pass is None, EndPass End, ...).
TToolAnswer OwnPart(TToolAnswer answer);
// The answer hands the event on to the tool below.
bool Passes(TToolAnswer answer);

// World to pixels of the view an overlay is drawn on.
class TViewMapping {
 public:
  virtual ~TViewMapping() = default;
  virtual int PixelX(double x) const = 0;
  virtual int PixelY(double y) const = 0;
  virtual double Scale() const = 0;
};

class TToolRunner;

class TTool {
 public:
  TTool() = default;
  // A copy of a tool (a tool that clones itself for the next gesture) has chosen nothing.
  TTool(const TTool& /*other*/) {}
  TTool& operator=(const TTool& /*other*/) { return *this; }
  virtual ~TTool() = default;
  virtual TToolAnswer Press(TMouseButton /*button*/, TDPoint /*at*/, TModifiers /*keys*/) {
    return TToolAnswer::None;
  }
  virtual TToolAnswer Move(TDPoint /*at*/) { return TToolAnswer::None; }
  virtual TToolAnswer Release(TMouseButton /*button*/, TDPoint /*at*/) {
    return TToolAnswer::None;
  }
  // `text` is the typed character for TKey::Other (UTF-8), empty otherwise. A tool hands a key
  // it does not take to the tool below (Pass): a zoom area or a band over a text being typed
  // leaves the keys to the text.
  virtual TToolAnswer Key(TKey /*key*/, std::string_view /*text*/) { return TToolAnswer::Pass; }
  // The key is this tool's (asked before the key is sent: a key no tool takes is the window's).
  virtual bool TakesKey(TKey /*key*/, std::string_view /*text*/) const { return false; }
  // The gesture in progress given up: what it changed goes back (Revert), nothing is made. A
  // tool that stays chosen answers None or Revert; one over the chosen tool leaves (End,
  // RevertEnd). TToolRunner::Interrupt is the one caller for an interruption.
  virtual TToolAnswer Cancel() { return TToolAnswer::End; }
  // The gesture in progress ends with what it entered made (a text, a figure's vertices):
  // Commit, or CommitEnd for a tool that leaves, when it made something. One with nothing to
  // keep is given up.
  virtual TToolAnswer Keep() { return Cancel(); }
  // What its gesture under way is; by default a busy tool's is an entry.
  virtual TGestureKind Gesture() const { return Busy() ? TGestureKind::Entry : TGestureKind::None; }
  // The outcome of a way for this gesture: the rule's, unless the tool's Part gives its gesture
  // another (a trace's right press opens its menu and the trace goes on).
  virtual TOutcome Meets(TInterruption /*way*/, TOutcome rule) const { return rule; }
  // What the gesture shows over the drawn document; the canvas is left as it was found.
  virtual void DrawOverlay(platform::Canvas& /*canvas*/, const TViewMapping& /*view*/) {}
  // True while a gesture is open (between a press and the release or click that ends it).
  virtual bool Busy() const { return false; }
  // Where the pointer is in the drawing area's pixels, told just before a press, move or release
  // that the window gave with its pixel point. A pan reads it: the view moves under the pointer,
  // so the world point under it says nothing about how far the hand went.
  virtual void PointerPixel(TPixelPoint /*pixel*/) {}

 protected:
  // The event in hand goes on as another tool's: `next` becomes the chosen tool (a press of the
  // select tool that starts a drawing button's gesture). The runner takes it after this event and
  // puts it in place, instead of the chosen tool at the bottom of the stack, when the outermost
  // runner call ends, so no tool is swapped under an event still running; the host then hears
  // of it (TToolHost::ToolChosen). A later choice in the same event wins; a failed event, and a
  // runner cleared or started anew meanwhile, choose nothing.
  void Choose(std::unique_ptr<TTool> next) { next_ = std::move(next); }

 private:
  friend class TToolRunner;
  std::unique_ptr<TTool> next_;
};

// What the editor does for its tools. The snapshot members map onto the editor's undo stack.
class TToolHost {
 public:
  virtual ~TToolHost() = default;
  // The document after a finished edit becomes the newest undo snapshot (and the panels follow).
  virtual void PushSnapshot() = 0;
  // The document goes back to the snapshot it matched before the gesture.
  virtual void RestoreSnapshot() = 0;
  // The view is redrawn at the next drawing tick; RepaintNow redraws at once.
  virtual void Repaint() {}
  virtual void RepaintNow() {}
  virtual void SetCursor(TCursor /*cursor*/) {}
  virtual void SetHint(const std::string& /*hint*/) {}
  // The tool is done (or was cancelled, or failed) and leaves: its button is released. The roles
  // it filled (TKeptTool) still name it here and are cleared right after.
  virtual void ToolEnded(TTool& /*tool*/) {}
  // A tool's choice (TTool::Choose) is in place as the chosen tool: its button is shown down.
  virtual void ToolChosen(TTool& /*tool*/) {}
  // What a tool draws over the document changed, the document did not. A host that lets its
  // runner invert the overlay on the live canvas (TToolRunner::SetLiveCanvas) has nothing to do;
  // any other redraws.
  virtual void OverlayChanged() { Repaint(); }
  // A tool's step threw: the runner has put the document back to the last snapshot and dropped
  // the tool (ToolEnded came first) and whatever it chose; the host tells the user.
  virtual void ToolFailed(const std::exception& /*error*/) {}
  // A choice pending (TTool::Choose, TToolRunner::Choose) waits while the host holds it: an event
  // of the host's own still in hand, whose later steps the tool at the bottom still takes, or a
  // picture of that tool still on the screen. The host puts it in place when it lets it go
  // (TToolRunner::ApplyChoice). A choice held outlives a failed step: it is the host's, not the
  // step's.
  virtual bool HoldsChoice(const TTool& /*next*/) const { return false; }
  // The chosen tool (the bottom of the stack) failed and leaves. The rule: nothing takes its
  // place, and the editor chooses again as it will. A host that keeps the tool chosen through a
  // failure answers a fresh copy of it, which the runner puts at the bottom, under the tools
  // that stood over the one that failed, before ToolFailed (the host hears of it as chosen,
  // ToolChosen).
  virtual std::unique_ptr<TTool> ChosenAfterFailure(const TTool& /*failed*/) { return nullptr; }
};

// A release that ends a gesture lies more than `d` from its start in X or in Y.
bool MovedBeyond(TDPoint start, TDPoint at, double d);

// The one place an answer becomes undo bookkeeping: Commit pushes exactly one snapshot, Revert
// restores the last one. True when the tool is done (End, CommitEnd, RevertEnd, and the same
// that pass the event on).
bool Apply(TToolAnswer answer, TToolHost& host);

// The tools of an editor: the current tool and, over it, temporary ones (a zoom area armed while
// a figure tool is chosen) that take the pointer until they end; then the one below goes on.
//
// A tool's step that throws (a std::exception: an event, a cancel, a kept entry, a snapshot
// that cannot be taken) never leaves a half-made edit, in any editor: the runner puts the
// document back to the last snapshot, drops the tool and any choice pending, and tells the host
// (ToolFailed); an event's call returns Revert. This is the one way of failing; an editor whose
// host departs from it (a choice it holds, a chosen tool it keeps: TToolHost::HoldsChoice,
// ChosenAfterFailure) says so where it does.
//
// A tool's choice of the next chosen tool (TTool::Choose) waits until the outermost runner call
// ends: the host may call back into the runner while an event runs, and the tool that chose may
// still be on the call stack.
//
// Overlays are drawn one of two ways. Retained (the default): the host redraws the view from
// the document and then calls DrawOverlay. Incremental (a live canvas set): the tools' overlays
// are inverted on the live canvas as the screen already shows it; the runner takes them away
// before each call that may change a tool and draws them again after it, and asks the host for
// a repaint only when the document changed (an edit recorded or reverted, a failure); a tool
// that changes the document in the middle of its gesture (a move) asks for the repaint itself.
// Every redraw of the view from the document is followed by Repainted. Overlays drawn this way
// must invert (pen mode Not or Xor), so that drawing one twice takes it away.
class TToolRole;

class TToolRunner {
 public:
  TToolRunner() = default;
  // The roles registered with it stay registered and are cleared; its tools go without a word
  // to any host (as when the runner is destroyed).
  ~TToolRunner();
  // A fresh runner in place of this one (a fresh editing state): this one's tools go as on
  // destruction, its roles stay with it, cleared; `other`'s tools, overlays and calls come over.
  TToolRunner& operator=(TToolRunner&& other) noexcept;
  TToolRunner(const TToolRunner&) = delete;
  TToolRunner& operator=(const TToolRunner&) = delete;

  // The current tool replaced: every tool in the stack is dropped first, and a choice pending
  // with them.
  void Start(TToolHost& host, std::unique_ptr<TTool> tool);
  // A temporary tool over the current one.
  void Push(std::unique_ptr<TTool> tool);
  // The topmost tool cancelled (its answer applied) and removed, whatever it answered: a
  // gesture over the chosen tool given up.
  void Drop(TToolHost& host);
  // Every tool dropped, the topmost first; a choice pending is dropped too.
  void Clear(TToolHost& host);
  // The current tool replaced (the old one cancelled, its answer applied, anything it chose on
  // its way out dropped); the temporary tools over it stay, as a zoom area armed before another
  // tool is chosen does.
  void Replace(TToolHost& host, std::unique_ptr<TTool> tool);
  // One tool cancelled (its answer applied) and dropped, wherever it sits in the stack.
  void Drop(TToolHost& host, TTool& tool);
  // A choice made by the host rather than by a tool's step (a tool button, a key, a step the
  // editor takes itself): pending as a tool's is, put in place when the outermost call ends, at
  // once outside a call, and later while the host holds it. A later choice wins; null drops the
  // choice pending.
  void Choose(TToolHost& host, std::unique_ptr<TTool> next);
  // The choice pending: the tool that is chosen for the rest of the event, though the old one is
  // still at the bottom. Null when none.
  const TTool* Pending() const { return choice_.get(); }
  // The choice pending put in place now that the host lets it go (TToolHost::HoldsChoice); left
  // for the outermost call to end while one is in progress.
  void ApplyChoice(TToolHost& host);
  // The topmost tool, which gets the events; null when none.
  TTool* Top() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  // The bottom tool: the one chosen; null when none.
  TTool* Current() const { return stack_.empty() ? nullptr : stack_.front().get(); }
  template <typename T>
  T* Find() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
      if (auto* t = dynamic_cast<T*>(it->get())) return t;
    return nullptr;
  }
  // Every tool of kind T in the stack, the topmost first.
  template <typename T>
  std::vector<T*> FindAll() const {
    std::vector<T*> found;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
      if (auto* t = dynamic_cast<T*>(it->get())) found.push_back(t);
    return found;
  }

  // Each event goes to the topmost tool; its answer is applied. A tool that is done (End,
  // CommitEnd, RevertEnd) has been removed (and the host told) by then. An answer that passes
  // the event on hands it, once the answer's own part is applied, to the tool that was below
  // (if it is still there), and so on down. The answer of the last tool that had the event is
  // returned. A tool's choice is in place when the outermost call returns.
  TToolAnswer Press(TToolHost& host, TMouseButton button, TDPoint at, TModifiers keys);
  TToolAnswer Move(TToolHost& host, TDPoint at);
  TToolAnswer Release(TToolHost& host, TMouseButton button, TDPoint at);
  // The same with the pointer's pixel point, which the tool hears first (TTool::PointerPixel).
  TToolAnswer Press(TToolHost& host, TMouseButton button, TDPoint at, TModifiers keys,
                    TPixelPoint pixel);
  TToolAnswer Move(TToolHost& host, TDPoint at, TPixelPoint pixel);
  TToolAnswer Release(TToolHost& host, TMouseButton button, TDPoint at, TPixelPoint pixel);
  // The one way a key reaches a tool: the topmost tool first, handed down while a tool passes
  // it. Pass when no tool took it.
  TToolAnswer Key(TToolHost& host, TKey key, std::string_view text);
  // Some tool in the stack takes the key.
  bool TakesKey(TKey key, std::string_view text) const;
  // The topmost tool's gesture given up; the tool leaves only when its answer says it is done.
  TToolAnswer Cancel(TToolHost& host);
  // The one place a gesture meets an interruption: each tool with a gesture under way, the
  // topmost first, meets the way as the rule says (Outcome, or the tool's word, Meets): given up
  // (Cancel), kept (Keep) or left going on. The answer of a gesture met is applied (one that is
  // done leaves), and the host repaints the whole view, so that nothing of it stays on the
  // picture. Nothing is met while a runner call is in progress (a window opened by a gesture's
  // own step takes the focus). Returns the topmost gesture that ended and how (None when none).
  TMet Interrupt(TToolHost& host, TInterruption way);
  // A gesture is under way (the zoom area's aside).
  bool GestureUnderWay() const;
  // The kind of the topmost gesture under way; None when none is.
  TGestureKind TopGesture() const;
  // Every tool's overlay, bottom first.
  void DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) const;

  // The incremental overlay: `canvas` is the live picture of the view `view` maps to; null for
  // both goes back to the retained way. Both must outlive the runner's use of them. Whatever was
  // on the canvas is taken to show no overlay.
  void SetLiveCanvas(platform::Canvas* canvas, const TViewMapping* view);
  bool Incremental() const { return live_ != nullptr; }
  // The host drew the view afresh from the document (after a repaint, a scroll, a zoom): the
  // overlays are drawn on the new picture. Called inside a runner call, they are drawn when the
  // call ends.
  void Repainted();
  // Around a change of a tool's overlay made outside the runner's calls (a caret's tick, a tool
  // armed again): the overlays taken away, then drawn as they now are.
  void HideOverlay();
  void ShowOverlay();

 private:
  friend class TToolRole;
  class TCall;
  template <typename Event>
  TToolAnswer Run(TToolHost& host, Event event);
  // What `tool` chose in the step it just had becomes the choice pending.
  void TakeUp(TTool& tool);
  // The choice pending put in place of the chosen tool, and the host told; at the end of the
  // outermost call.
  void PutChoice(TToolHost& host);
  // The bottom tool replaced; the old one leaves as Replace says.
  void Swap(TToolHost& host, std::unique_ptr<TTool> tool);
  // The tool out of the stack, the host told, then its roles cleared.
  void Remove(TToolHost& host, const TTool* tool);
  void Leave(TToolHost& host, std::unique_ptr<TTool> done);
  void Vacate(const TTool* tool);
  // The answer applied; with `leaving`, that tool leaves the stack when the answer says it is
  // done.
  TToolAnswer Finish(TToolHost& host, TToolAnswer answer, const TTool* leaving);
  // The tool under `tool` in the stack; null when none (or `tool` is not there).
  TTool* Below(const TTool* tool) const;
  // The tool's step threw: the document back, the tool dropped (out of the stack, or `out`
  // when it left the stack already), the choice pending dropped, the host told.
  void Fail(TToolHost& host, const TTool* tool, const std::exception& error,
            std::unique_ptr<TTool> out = nullptr);
  void InvertOverlays();

  std::vector<std::unique_ptr<TTool>> stack_;
  std::unique_ptr<TTool> choice_;  // the tool an event chose, put in place when the call ends
  std::vector<TToolRole*> roles_;
  platform::Canvas* live_ = nullptr;
  const TViewMapping* liveView_ = nullptr;
  bool shown_ = false;    // the overlays are on the live canvas
  int depth_ = 0;         // runner calls in progress (a host may call back into the runner)
  bool changed_ = false;  // the document changed in the outermost call in progress
};

// A role a tool fills for its editor (the text being typed, the zoom area, the band, the chosen
// tool): the tool that fills it, registered with the runner, which clears it itself whenever
// that tool leaves the stack by any way (its end, a drop, a failure, a replacement, the stack
// cleared or started anew), right after the host heard of it (ToolEnded). No editor forgets its
// tools by hand.
class TToolRole {
 public:
  // Registered with `runner` from the start; a role built without one registers with the first
  // runner it puts a tool on.
  TToolRole() = default;
  explicit TToolRole(TToolRunner& runner) { Attach(runner); }
  ~TToolRole();
  TToolRole(const TToolRole&) = delete;
  TToolRole& operator=(const TToolRole&) = delete;

  bool Is(const TTool& tool) const { return held_ != nullptr && &tool == held_; }
  bool Empty() const { return held_ == nullptr; }
  // The role cleared by hand, the tool staying where it is.
  void Forget() { held_ = nullptr; }
  // The same when `tool` fills it (what the runner does as the tool leaves).
  void Left(const TTool& tool) {
    if (Is(tool)) held_ = nullptr;
  }

 protected:
  void Attach(TToolRunner& runner);
  void Hold(TTool* tool) { held_ = tool; }
  TTool* Held() const { return held_; }

 private:
  friend class TToolRunner;
  TToolRunner* runner_ = nullptr;
  TTool* held_ = nullptr;
};

// A tool the editor put on its stack and has more to say to (the text being typed, the zoom area,
// the band, the hand, a figure): known by which one it is, never looked for by its type, and
// forgotten by the runner when it leaves the stack. Built with the editor's runner:
// `edit::TKeptTool<TZoomAreaTool> zoom_{tools_};`.
template <class T>
class TKeptTool : public TToolRole {
 public:
  using TToolRole::TToolRole;
  T* Get() const { return static_cast<T*>(Held()); }
  T& Put(TToolRunner& tools, std::unique_ptr<T> tool) {
    T& t = *tool;
    Attach(tools);
    tools.Push(std::move(tool));
    Hold(&t);
    return t;
  }
  // The same for the chosen tool, which replaces the whole stack (TToolRunner::Start) or only the
  // bottom of it (TToolRunner::Replace).
  T& Start(TToolRunner& tools, TToolHost& host, std::unique_ptr<T> tool) {
    T& t = *tool;
    Attach(tools);
    tools.Start(host, std::move(tool));
    Hold(&t);
    return t;
  }
  T& Replace(TToolRunner& tools, TToolHost& host, std::unique_ptr<T> tool) {
    T& t = *tool;
    Attach(tools);
    tools.Replace(host, std::move(tool));
    Hold(&t);
    return t;
  }
  // A tool already on the stack fills the role: one the runner put in place by a tool's choice
  // (TToolHost::ToolChosen).
  void Take(T& tool) { Hold(&tool); }
};

}  // namespace edit
