#pragma once
#include "layout/view/view.h"

namespace layout {

// The red arrows of the output origin in an export preview: 20 units up and 20 to the right
// from the lower-left corner of the grown extents, or, mirrored, from the corner where the
// output origin lies in the mirrored picture. Drawn with the pen width as it stands.
void DrawOriginMarker(TExportView& e);

}  // namespace layout
