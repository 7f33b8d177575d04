#include "rozararez/editor/view_tools.h"

namespace rozararez {

bool Banding(const TEditor& e) { return e.Stack().Find<edit::TBandTool>() != nullptr; }

bool Panning(const TEditor& e) { return e.Hand() != nullptr; }

}  // namespace rozararez
