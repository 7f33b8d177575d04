#pragma once

namespace libedit {

// The smallest grid step the editors work with: a step of 0 or below stands for it, so that no
// snap or paste divides by zero.
inline constexpr double kMinGridStep = 0.1;

// The grid step to compute with: `step`, or kMinGridStep for a step that is not above 0 (or is
// no number).
double EffectiveGridStep(double step);

// The offset a paste moves its copies by, along one axis: `d` itself with the grid off, else the
// nearest whole number of grid steps (halves to even) times the step.
double PasteOffset(double d, bool gridOn, double gridStep);

}  // namespace libedit
