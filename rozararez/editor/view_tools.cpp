#include "rozararez/editor/view_tools.h"

namespace rozararez {

bool Banding(const TEditor& e) { return e.Banding(); }

bool Panning(const TEditor& e) { return e.HandHeld(); }

}  // namespace rozararez
