#pragma once
#include <string>

#include "layout/editor/editor_context.h"

// Pointer tracking: every mouse move over the drawing area. It pans, picks the auto-scroll
// direction, writes the pointer's coordinates, finds the object under the pointer (the hover
// that presses, releases and menus act on), marks it, moves the rubber bands by inverting them
// and hands the point to the drag in progress at its step. It never pushes an undo snapshot.
namespace layout {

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
