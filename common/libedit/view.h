#pragma once
#include "common/view/view.h"

namespace libedit {

// The library editors draw through the shared view in the library style: every pixel rounded
// before adding the centre, the origin a double so that the pattern editor keeps a mouse point's
// fraction.
using common::TColor;
using common::TDPoint;
using TView = view::TLibraryView;

// A cell of a list or panel grid, in the grid canvas's pixels.
struct CellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

using view::RemoveTildes;
using view::ScaledPenWidth;
using view::ViewArc3;
using view::ViewArrow;
using view::ViewClear;
using view::ViewCreate;
using view::ViewEllipse;
using view::ViewEllipseFrame;
using view::ViewFontSize;
using view::ViewFrameRect;
using view::ViewLine;
using view::ViewLineTo;
using view::ViewMoveTo;
using view::ViewObround;
using view::ViewOverbarText;
using view::ViewPolygon;
using view::ViewPolyline;
using view::ViewRect;
using view::ViewScaledPenWidth;
using view::ViewSetColor;
using view::ViewSetFontAngle;
using view::ViewSetRGB;
using view::ViewText;
using view::ViewThinPenWidth;
using view::ViewX;
using view::ViewY;

}  // namespace libedit
