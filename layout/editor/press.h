#pragma once
#include "common/pointer.h"
#include "layout/editor/editor_context.h"

// The pointer press on the drawing area: what the tool in use and the hover found by pointer
// tracking make of a left or right press.
namespace layout {

using common::TMouseButton;

// The event, in pixels of the drawing area: converts to world units and presses; after a right
// press in the select tool without a band, a right drag may pan from here.
void ImageMouseDown(TEditorContext& ctx, TMouseButton button, bool shift, int x, int y);
// Its end in pixels, after whatever tool took the press: a right press in the select tool
// without a band (`bandOpen`) arms the pan from that pixel, and the pan's move count starts again.
void PressPixelEnd(TEditorContext& ctx, TMouseButton button, int x, int y, bool bandOpen);
// The press handler at a world point.
void HandleMouseDown(TEditorContext& ctx, TMouseButton button, bool shift, double x, double y);

// A placed free pad (kind 1) or mounting hole (kind 2) at the point, in the given slot, from the
// placement defaults.
void CreateFreePad(Board& board, int slot, double x, double y, const TEditorSettings& settings);
void CreateMountingHole(Board& board, int slot, double x, double y,
                        const TEditorSettings& settings);

// The ratsnest connection being drawn from a pad is given up (a right press, Esc): its rubber
// line is erased and the source component drawn plain again. Nothing when none is drawn.
void CancelPinDrag(TEditorContext& ctx);

// The text typed for a text shape becomes a shape at the rubber start; one undo step when it
// was made. Shared by a second press and by a right press of the text tool.
void FinishTypedText(TEditorContext& ctx);
// A polygon of the board outline (or, with PolygonIsPour, of a new pour) is closed from the
// points entered; the moving last point is dropped. One undo step.
void ClosePolygon(TEditorContext& ctx);

}  // namespace layout
