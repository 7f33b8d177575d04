/*
 * Answers band and hand queries straight from the editor's gestures, keeping no state.
 */
#include "rozararez/editor/view_tools.h"

namespace rozararez {

bool Banding(const TSheetToolHost& e) { return e.Gestures().Banding(); }

bool Panning(const TSheetToolHost& e) { return e.Gestures().HandHeld(); }

}  // namespace rozararez
