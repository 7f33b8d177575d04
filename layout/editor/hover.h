#pragma once
#include <string>

#include "layout/editor/editor_context.h"

// Pointer tracking: every mouse move over the drawing area. It pans, picks the auto-scroll
// direction, writes the pointer's coordinates, finds the object under the pointer (the hover
// that presses, releases and menus act on), marks it, moves the rubber bands by inverting them
// and hands the point to the drag in progress at its step. It never pushes an undo snapshot.
namespace layout {

// The stages of the tracking of the pointer that are one chosen tool's own, each run at its place
// among the shared ones; the base has none of its own. A chosen tool names its own
// (TButtonSteps::Tracking); with no editor the select tool's are taken.
class TOwnTracking {
 public:
  virtual ~TOwnTracking() = default;
  // First of all: the title block's field under the pointer.
  virtual void Field(TEditorContext& /*ctx*/, double /*x*/, double /*y*/,
                     const TTrack& /*track*/) const {}
  // The tables and pours under the pointer are marked, and a move from pad to pad of one
  // component makes its whole body's mark wait.
  virtual bool MarksBoardObjects(const TEditorContext& /*ctx*/) const { return false; }
  // After the traces: a trace's point or segment under the pointer, freed of its direction.
  virtual void TracePoints(TEditorContext& /*ctx*/, double /*x*/, double /*y*/) const {}
  // The trace's point or segment hovered stays hovered while the pointer is on either (not only
  // on a corner).
  virtual bool KeepsTracePoints() const { return false; }
  // After the point a drag has: the shapes and the board's outline under the pointer.
  virtual void ShapesAndOutline(TEditorContext& /*ctx*/, double /*x*/, double /*y*/) const {}
  // Last: the label under the pointer; none for the base, which forgets the one hovered. True
  // when the move ends there.
  virtual bool Labels(TEditorContext& ctx, double x, double y) const;
};

// The stages of the select tool (its field, tables, pours, shapes and outline, not while its drag
// moves the selection), the free trace tool (the trace's points and segments) and the label tool
// (the components' labels); none of a tool's own.
const TOwnTracking& SelectTracking();
const TOwnTracking& FreeTraceTracking();
const TOwnTracking& LabelTracking();
const TOwnTracking& NoOwnTracking();
// The chosen tool's own stages; the select tool's with no editor.
const TOwnTracking& TrackingOf(const TEditorContext& ctx);

// The part of a move in pixels of the drawing area that every move runs, whatever tool takes
// it, unless the hand pans the view: the pointer's pixel and the auto-scroll direction (also
// while `gestureScrolls`).
void PointerPixelMove(TEditorContext& ctx, int x, int y, bool gestureScrolls);
// The view scrolls at the drawing area's edges while a route, a corner, a connection line from a
// pad or a gesture that scrolls (`gestureScrolls`) is under way.
bool EdgeScrollsFor(const TEditorContext& ctx, bool gestureScrolls);
// The worker, at a world point; the release also runs it after a trace edit.
TTracked HandleMouseMove(TEditorContext& ctx, double x, double y, TTrack track = {});
// The hovered net, chain and point name a point of the board (what a trace's drag moves).
bool HoveredTracePointValid(const TEditorContext& ctx);

// The pixel of the drawing area as a world point (no mirror correction; a scale that is not
// positive becomes 2.0 first).
TDPoint PixelToWorld(TMainViewState& view, int x, int y);

// round(v / unitFactor x 100) / 100 as the user reads it; `negate` for Y, which grows upwards.
std::string HintCoordinate(double v, double unitFactor, bool negate);
// The status texts of a hovered component body and of one of its pads (msgPin: message 21,
// "Вывод").
std::string ComponentHintText(const TComponent& c, double unitFactor);
std::string PadHintText(const Board& board, const TComponent& c, int pad, double unitFactor,
                        const std::string& msgPin);

}  // namespace layout
