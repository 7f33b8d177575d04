#pragma once
#include <cstddef>

#include "layout/board/chains.h"
#include "layout/editor/editor_context.h"

// Small pieces the pointer handlers share: the inverting pen of bands and ghosts, grid snapping
// and the figure bands.
namespace layout {

inline bool HasCanvas(const TEditorContext& ctx) { return ctx.View.MainView.Canvas != nullptr; }

// Whether `i` names an element of a container of `size` elements; editor state keeps -1 for none.
inline bool ValidIndex(std::size_t size, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < size;
}

// The chain-editing settings of the editor's current trace width and layer.
TTraceEditState EditState(const TEditorContext& ctx);
// Repaints the main view at once, wiped first when `clear`, even between drawing ticks.
void RepaintNow(TEditorContext& ctx, bool clear = true);

// Bands are drawn by inverting pixels, so drawing one twice at the same place erases it exactly
// and the board picture underneath never needs a repaint while a band moves.
void InvertPen(TView& v, int widthPixels);
// Copy mode and the pen width of one world unit again.
void RestorePen(TView& v);
// One pixel below scale 3, two from there up.
int ThinPenWidth(double scale);
// The point on the grid while the grid is on.
void SnapPoint(TEditorContext& ctx, double& x, double& y);
// The band of a figure of kind 0-7 from the first point to the second: a line for lines and
// arcs, a frame for boxes and pictures, an ellipse outline for ellipses; nothing for texts.
void DrawFigureBand(TView& v, int kind, double x1, double y1, double x2, double y2);
// Makes a shape of the kind in a new slot from the editor's points and the typed text and draws
// it; false when it could not be made (its slot stays dead, so no undo step is due).
bool MakeShape(TEditorContext& ctx, int kind, TDPoint p1, TDPoint p2, TDPoint p3,
               int* slotOut = nullptr);

}  // namespace layout
