/*
 * Rounds paste offsets to whole grid steps: 12 with step 5 becomes 10.
 */
#include "common/libedit/paste.h"

#include <cmath>

#include "common/rounding.h"

namespace libedit {

double EffectiveGridStep(double step) {
  // An infinite step falls back too.
  return std::isfinite(step) && step > 0.0 ? step : kMinGridStep;
}

double PasteOffset(double d, bool gridOn, double gridStep) {
  if (!gridOn) return d;
  const double g = EffectiveGridStep(gridStep);
  return common::RoundHalfEvenReal(d / g) * g;
}

}  // namespace libedit
