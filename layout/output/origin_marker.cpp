#include "layout/output/origin_marker.h"

#include "common/color.h"

namespace layout {

void DrawOriginMarker(TExportView& e) {
  TView& v = e.View;
  ViewSetColor(v, common::RGB(255, 0, 0));
  const double B = e.MaxY;
  // Mirrored, the output origin is the extents' right end, which the picture shows at -MaxX.
  // Taken from the extents, not from the view's origin, so that it stays on the board when the
  // picture is dragged.
  const double L = e.Mirror ? -e.MaxX : e.MinX;
  ViewLine(v, L, B, L, B - 20);
  ViewLineTo(v, L - 3, B - 15);
  ViewLine(v, L, B - 20, L + 3, B - 15);
  ViewLine(v, L, B, L + 20, B);
  ViewLineTo(v, L + 15, B - 3);
  ViewLine(v, L + 20, B, L + 15, B + 3);
}

}  // namespace layout
