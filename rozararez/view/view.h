#pragma once
#include "common/view/view.h"

namespace rozararez {

// The schematic views draw through the shared view in the schematic style: the origin at a
// given centre pixel, points rounded before adding it, arcs and texts after.
using common::TColor;
using common::TDPoint;
using TView = view::TSchematicView;
using view::TViewOptions;

using view::ViewArc3;
using view::ViewArrow;
using view::ViewClear;
using view::ViewCreate;
using view::ViewEllipse;
using view::ViewEllipseFrame;
using view::ViewFrameRect;
using view::ViewLine;
using view::ViewLineTo;
using view::ViewMoveTo;
using view::ViewObround;
using view::ViewOverbarText;
using view::ViewPixelX;
using view::ViewPixelY;
using view::ViewPolygon;
using view::ViewPolyline;
using view::ViewRect;
using view::ViewScaledPenWidth;
using view::ViewSetColor;
using view::ViewSetFontAngle;
using view::ViewSetRGB;
using view::ViewSpanVisibleX;
using view::ViewSpanVisibleY;
using view::ViewText;
using view::ViewTextSize;
using view::ViewThinPenWidth;
using view::ViewWidePenWidth;
using view::ViewWorldX;
using view::ViewWorldY;

}  // namespace rozararez
