#pragma once
#include "common/pointer.h"
#include "layout/editor/editor_context.h"

// The pointer press on the drawing area: what the tool in use and the hover found by pointer
// tracking make of a left or right press.
namespace layout {

using common::TMouseButton;

// The press handler at a world point.
void HandleMouseDown(TEditorContext& ctx, TMouseButton button, bool shift, double x, double y);

// A placed free pad (kind 1) or mounting hole (kind 2) at the point, in the given slot, from the
// placement defaults.
void CreateFreePad(Board& board, int slot, double x, double y, const TEditorSettings& settings);
void CreateMountingHole(Board& board, int slot, double x, double y,
                        const TEditorSettings& settings);

}  // namespace layout
