#pragma once
#include "common/view/hittest.h"

namespace libedit {

// The library editors' hit geometry: margins of HitTolerance around their figures.
using common::TDPoint;
using view::HitTolerance;
using view::InToleranceBox;
using view::NearArc;
using view::NearSegment;
using view::PointDistance;

}  // namespace libedit
