#pragma once
#include "layout/editor/editor_context.h"

// Laying a trace by hand with the routing tool: the presses that start, extend and finish it,
// the rubber line that follows the pointer, and the commands of the routing menu (cancel, step
// back, another layer, another width).
namespace layout {

// What a routing press did; the press handler repaints at once after a start or a new point and
// leaves the repaint to the timer after a finish.
enum class TRoutePress { Nothing, Started, Finished, PointAdded };

// A trace is being laid (points entered, or the routing menu open for it).
bool LayingTrace(const TEditorState& s);

// The left press in tsRoute at world (x, y), with the hover results of pointer tracking.
TRoutePress RoutePress(TEditorContext& ctx, double x, double y);
// Pointer tracking while points are entered: the rubber line snapped to 45 degrees, or the
// two-segment preview into the pad or trace under the pointer.
void RouteTrack(TEditorContext& ctx, double x, double y);

// The two points that finish a trace from the last entered point (ex, ey) into the target
// (tx, ty): a straight run and a 45-degree run.
TDPoint RouteCorner(double ex, double ey, double tx, double ty);

// The routing menu: the trace being laid is dropped.
void CancelRoute(TEditorContext& ctx);
// The last entered point is taken back (the first point always stays); the current layer follows
// the new last point.
void StepBackRoute(TEditorContext& ctx);
// The next points go onto another layer (the settings' current layer; the window keeps it): the
// chain changes layer, and so carries a via, at the last point entered before.
void ChangeRouteLayer(TEditorContext& ctx, int layer);
// The width of the points entered from now on.
void ChangeRouteWidth(TEditorContext& ctx, double width);

}  // namespace layout
