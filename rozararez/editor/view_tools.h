#pragma once
#include "rozararez/editor/editor_context.h"

// The view's gestures over the select tool (the zoom area, the selection band and the hand are
// the shared ones, begun through the editor), as the chosen tools' steps ask about them.
namespace rozararez {

// A band is being drawn.
bool Banding(const TSheetToolHost& e);
// The hand holds the view (the scroll bars follow it, not the other way round).
bool Panning(const TSheetToolHost& e);

}  // namespace rozararez
