#pragma once
#include "common/view/hittest.h"

namespace rozararez {

// The schematic's hit geometry: margins of 1 + 2 / mainScale around its figures.
using view::ClampToSpan;
using view::PointDistance;
using view::PointNearSegment;
using view::PointNearSegmentBox;
using view::PointOnArc3;

}  // namespace rozararez
