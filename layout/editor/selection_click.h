#pragma once
#include "layout/editor/editor_context.h"

// Selection by pointer: the click of the select tool on hovered objects.
namespace layout {

// A left press selects the hovered objects; a press on an object already selected keeps the
// rest of the selection (so a multiple selection can be dragged), Shift toggles single objects.
// Group members follow their group.
void ClickSelect(TEditorContext& ctx, bool shift);
// A right press selects every hovered object (and its group).
void SelectHoveredObjects(TEditorContext& ctx);

}  // namespace layout
