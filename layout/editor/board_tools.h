#pragma once
#include "common/edit/band.h"
#include "common/edit/click.h"
#include "common/edit/pan.h"
#include "common/edit/place.h"
#include "common/edit/text_entry.h"
#include "common/edit/tool.h"
#include "common/edit/zoom_area.h"
#include "layout/editor/chosen_tools.h"
#include "layout/editor/editor_context.h"

// The board's own gestures, each a tool over the chosen tool that holds what it needs from its
// press to its end. Each takes the pointer while it lasts and leaves what every event does
// besides (the hover under the pointer, the release's other steps) to the editor and the chosen
// tool.
namespace layout {



using edit::TToolAnswer;
using common::TDPoint;
using common::TMouseButton;

// The zoom area over the board: armed while a button is held (a figure's drag), the release
// of that button is still the chosen tool's.
class TBoardZoomArea final : public edit::TZoomAreaTool {
 public:
  using TZoomAreaTool::TZoomAreaTool;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // A tool button releases the zoom area's with the tool panels.
  edit::TOutcome Meets(edit::TInterruption way, edit::TOutcome rule) const override {
    return way == edit::TInterruption::OtherTool ? edit::TOutcome::GivenUp : rule;
  }
  // Ended by its button going up while only armed: it showed nothing, and asks for no repaint.
  void Quiet(bool quiet) { quiet_ = quiet; }
  bool Quiet() const { return quiet_; }

 private:
  bool quiet_ = false;
};

// The meter: a line from the press point to the (snapped) pointer and its length in the status
// bar, until any button is released. It measures; it changes nothing.
class TMeasureTool final : public edit::TTool {
 public:
  TMeasureTool(TBoardToolHost& e, TDPoint from) : e_(e), from_(from), to_(from) {}

  // A press while the meter is drawn is the chosen tool's.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  // A move is the chosen tool's: the meter's own moves it (Follow); another tool chosen meanwhile
  // (a right press) leaves the line where it is until the release.
  TToolAnswer Move(TDPoint at) override;
  // The line's end at the (snapped) point, its length in the status bar.
  void Follow(TDPoint at);
  // The line goes; the release is the chosen tool's as well.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;
  bool Busy() const override { return true; }
  edit::TGestureKind Gesture() const override { return edit::TGestureKind::Drag; }

 private:
  TBoardToolHost& e_;
  TDPoint from_, to_;
  bool shown_ = true;  // the line is drawn until the release
};

// The selection band of the select and trace tools, started by a press on nothing. While a
// figure or later tool is chosen meanwhile, the frame stays where it is and the hover goes on.
// Its release selects what lies in the frame as the last move left it; then the chosen tool has
// the release. A selection is no edit: no undo step.
class TBoardBand final : public edit::TBandTool {
 public:
  TBoardBand(TBoardToolHost& e, edit::TBandTarget& target, TDPoint from);
  // A press while the band is drawn is the chosen tool's.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;

 private:
  TBoardToolHost& e_;
  TDPoint last_;
};

// The hand of a right press in the select tool: the shared pan, except that a press while it is
// held is the chosen tool's too (and the idle moves count again), and any release ends it and is
// the chosen tool's as well (whose right release opens a menu unless the hand panned).
class TBoardPan final : public edit::TPanTool {
 public:
  using TPanTool::TPanTool;
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
};

// The ratsnest connection drawn from a pad: a line from the pad to the pointer until a release
// over another pad joins the two (one undo step) or finds them joined already (that
// connection's menu). A release elsewhere keeps the line, no button holding it any more; a right
// press or Esc gives it up. Held, it is a drag (a lost focus takes its release away); let go, it
// outlasts what leaves an entry going on.
// The press that started it and every later event are the chosen tool's as well.
class TPinDragTool final : public edit::TTool {
 public:
  // `held`: started by a press whose button is still down.
  TPinDragTool(TBoardToolHost& e, TPinDragSource from, TDPoint end, bool held)
      : e_(e), from_(from), to_(end), held_(held) {}

  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;
  bool Busy() const override { return true; }
  edit::TGestureKind Gesture() const override {
    return held_ ? edit::TGestureKind::Drag : edit::TGestureKind::Entry;
  }

  // The pad the line starts at; null once the line is done with.
  const TPinDragSource* Source() const { return shown_ ? &from_ : nullptr; }

 private:
  // The line's own part of a release.
  TToolAnswer Step(TMouseButton button);

  TBoardToolHost& e_;
  TPinDragSource from_;
  TDPoint to_;
  bool held_;
  bool shown_ = true;
};

// The board's outline, or a new pour's, entered vertex by vertex in the polygon tool: a trailing
// point follows the (snapped) pointer; a left release more than 2 units from the last vertex in X
// or Y fixes it there; a left press nearer than 3 units to the first vertex, or a right press,
// closes the polygon of its vertices. Closed, the board's outline is replaced (one undo step) or
// the pour's window opens on it (which makes its own step); given up, nothing changes. Its
// presses are the polygon tool's, which hands it the later ones.
class TBoardPolygonTool final : public edit::TTool {
 public:
  TBoardPolygonTool(TBoardToolHost& e, bool pour, TDPoint from, int layer);

  bool Pour() const { return pour_; }
  // The vertices, the trailing point last.
  const TNLine& Vertices() const { return chain_; }
  bool NearFirstVertex(TDPoint at) const;
  // The trailing point at the (snapped) pointer.
  void Follow(TDPoint at);
  // The trailing point dropped and the board's outline made of the vertices, or the pour's
  // window opened on them; the tool's end then commits the outline.
  void Close();

  // A later press (at the snapped point) closes it near its first vertex (true: the polygon is
  // done, and its end commits the outline).
  bool Pressed(TDPoint at);

  TToolAnswer Press(TMouseButton, TDPoint, edit::TModifiers) override { return TToolAnswer::Pass; }
  // The pointer tracked first, then the trailing point at the snapped pointer.
  TToolAnswer Move(TDPoint at) override;
  // A left release at the (snapped) point makes the trailing point a vertex when it lies far
  // enough from the last one, and a new one follows from the release point; then the chosen
  // tool has the release.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  TToolAnswer Cancel() override;
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;
  bool Busy() const override { return true; }
  // Closed as a press near its first vertex closes it (a right press keeps it so).
  TToolAnswer Keep() override;
  // An outline of two vertices or more is a figure of its own.
  edit::TGestureKind Gesture() const override;

 private:
  TBoardToolHost& e_;
  bool pour_;
  int layer_;
  TNLine chain_;
  bool closed_ = false;
};

// A text shape typed on the board, over the chosen tool: it starts at the text tool's press, its
// keys come from the window, and Enter, Esc, a right press, or a left press that the text tool's
// steps leave to it make the text (one undo step, even with nothing typed); it leaves with
// it. Its pointer's events are the chosen tool's.
// Another tool keeps it as well (edit::Outcome). The text and its caret are drawn in the text's
// own colour over the picture, which is drawn afresh at every caret tick.
class TBoardTextTool final : public edit::TTextTool {
 public:
  // The caret blinks on from where the last text left it.
  TBoardTextTool(edit::TToolHost& host, edit::TTextTarget& target, TDPoint at, bool caretShown);
};

// Placing the chosen pattern, the chosen tool while the placement button is: its ghost follows
// the pointer where the tracking of the pointer stops for it (at most once a drawing tick), the
// turn key turns it, and a left press places one (one undo step). The right press and the
// release take the steps every press and release take; a right press on no net ends the placing.
class TBoardPlaceTool final : public TBoardButtonTool {
 public:
  TBoardPlaceTool(TBoardToolHost& e, edit::TPlaceTarget& target, std::int32_t kind);
  TPointerRules Rules() const override;
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  // The tracking of the pointer, then the ghost at the pointer, when the tracking stops for it.
  TToolAnswer Move(TDPoint at) override;
  // The turn key turns the ghost once it is shown.
  TToolAnswer Key(edit::TKey key, std::string_view text) override { return place_.Key(key, text); }
  bool TakesKey(edit::TKey key, std::string_view text) const override {
    return place_.TakesKey(key, text);
  }
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override {
    place_.DrawOverlay(canvas, view);
  }
  // Unlike the other chosen tools, the placing ends at a cancel.
  TToolAnswer Cancel() override { return TToolAnswer::End; }
  TBoardPlaceTool* Placement() override { return this; }

  bool GhostShown() const { return place_.GhostShown(); }
  void HideGhost() { place_.HideGhost(); }

 private:
  edit::TPlaceTool place_;
};

}  // namespace layout
