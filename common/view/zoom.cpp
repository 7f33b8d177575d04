/*
 * Computes view scales and centres for callers that own the state; just TWheelNotches remembers
 * something, the part of a notch left between calls. A zoom about the pointer takes its step count
 * from Take, its new scale from WheelZoomScale, and then needs both old and new scale in
 * CentreKeepingPoint. Centres are ten times scroll bar positions.
 */
#include "common/view/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/numformat.h"
#include "common/rounding.h"

namespace view {

double ClampViewScale(double scale) {
  // Negated so that NaN, which fails the comparison, is caught too.
  if (!(scale >= kMinViewScale)) return kMinViewScale;
  return std::min(scale, kMaxViewScale);
}

void PushZoomSlot(TZoomHistory& h, double scale, int centreX, int centreY) {
  std::move(h.begin() + 1, h.end(), h.begin());
  h.back() = {scale, centreX, centreY};
}

std::optional<TZoomSlot> PopZoomSlot(TZoomHistory& h) {
  if (!ZoomHistoryHasSteps(h)) return std::nullopt;
  const TZoomSlot last = h.back();
  // Copies from the back because the ranges overlap; the front slot is left a duplicate, hence the
  // marking below.
  std::move_backward(h.begin(), h.end() - 1, h.end());
  h.front().Scale = -1.0;  // its centre stays as it was
  return last;
}

bool ZoomHistoryHasSteps(const TZoomHistory& h) { return !(h.back().Scale < 0.0); }

double FitRectScale(double x1, double y1, double x2, double y2, int width, int height) {
  const double dx = std::abs(x2 - x1);
  const double dy = std::abs(y2 - y1);
  const double w = width;
  const double h = height;
  // 200 x 50 into 100 x 100 compares 2 with 0.5, so width decides: 0.5. Zero extent divides to
  // infinity, which the cap catches.
  const double scale = dx / w > dy / h ? w / dx : h / dy;
  if (!(scale > 0.0)) return kMaxFitScale;  // NaN from an image without pixels
  return std::min(scale, kMaxFitScale);
}

int ClampToBar(const TScrollBar& bar, long long centre) {
  const long long lo = static_cast<long long>(bar.Min) * 10;
  const long long hi = static_cast<long long>(bar.Max) * 10;
  return static_cast<int>(std::clamp(centre, lo, hi));
}

int BarPositionOf(double centre) { return common::RoundInt(centre / 10.0); }

int CentreOfBarPosition(int position) {
  return static_cast<int>(std::clamp(static_cast<long long>(position) * 10,
                                     static_cast<long long>(INT32_MIN),
                                     static_cast<long long>(INT32_MAX)));
}

TWheelTurn TWheelNotches::Take(int angleDelta, bool ctrl, bool shift) {
  constexpr int kNotch = 120;
  // A turn back drops what the other way had gathered.
  if ((rest_ > 0 && angleDelta < 0) || (rest_ < 0 && angleDelta > 0)) rest_ = 0;
  rest_ += angleDelta;
  // Division truncates toward zero, so -150 gives -1 notch and leaves -30.
  TWheelTurn turn{ctrl, shift && !ctrl, rest_ / kNotch};
  rest_ %= kNotch;
  return turn;
}

double WheelZoomScale(double scale, int notches) {
  for (int i = 0; i < notches; ++i) scale = ClampViewScale(scale * 1.25);
  for (int i = 0; i > notches; --i) scale = ClampViewScale(scale * 0.8);
  return scale;
}

double CentreKeepingPoint(double centre, double point, double before, double after) {
  if (!(before > 0.0) || !(after > 0.0)) return centre;
  // Centre 0, point 100, scale 1 to 2: the distance halves, giving 50.
  return point - (point - centre) * before / after;
}

std::optional<double> ParseZoomPercent(std::string_view answer, char decimalSeparator) {
  if (!answer.empty() && answer.back() == '%') answer.remove_suffix(1);
  try {
    // The percentage is neither limited nor converted to a scale here.
    return common::ParseReal(answer, decimalSeparator);
  } catch (const common::ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace view
