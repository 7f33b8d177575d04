/*
 * Applies the zoom commands to the main view's scale and centre, with earlier states kept in a
 * history. A command pushes the current state first, because the next steps overwrite it, then
 * sets the scale. Where the centre moves too, it goes through SetViewCentre, which keeps the
 * scroll bars in step. PopZoomHistory takes the newest state back without pushing one.
 */
#include "rozararez/editor/zoom.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace rozararez {

namespace {

view::TScrollBar Bar(const TScrollBar& b) { return {b.Min, b.Max, b.Position}; }

// The limits lie just inside the range of long long, so llround cannot overflow; infinities and
// NaN become 0.
long long Rounded(double x) {
  if (!std::isfinite(x)) return 0;
  return std::llround(std::clamp(x, -9.0e18, 9.0e18));
}

}  // namespace

void PushZoomHistory(TSchViewState& v, TZoomHistory& h) {
  view::PushZoomSlot(h, v.MainView.Scale, common::RoundInt(v.MainView.OriginX),
                     common::RoundInt(v.MainView.OriginY));
}

void SetViewCentre(TSchViewState& v, double x, double y) {
  const int cx = view::ClampToBar(Bar(v.ScrollBar1), Rounded(x));
  const int cy = view::ClampToBar(Bar(v.ScrollBar2), Rounded(y));
  v.MainView.OriginX = cx;
  v.MainView.OriginY = cy;
  // Taken from the clamped centre, not from x and y, so bars and view agree when the request was
  // out of range. A centre of 1234 puts the bar at 123, while the origin keeps 1234.
  v.ScrollBar1.Position = view::BarPositionOf(cx);
  v.ScrollBar2.Position = view::BarPositionOf(cy);
}

bool PopZoomHistory(TSchViewState& v, TZoomHistory& h) {
  const std::optional<view::TZoomSlot> slot = view::PopZoomSlot(h);
  if (!slot) return false;
  v.MainView.Scale = view::ClampViewScale(slot->Scale);
  SetViewCentre(v, slot->CentreX, slot->CentreY);
  return true;
}

void ZoomToPreset(TSchViewState& v, TZoomHistory& h, int index) {
  // Pushed before the index is checked, so an index out of range still adds an entry.
  PushZoomHistory(v, h);
  if (index >= 0 && index < static_cast<int>(kPresetScales.size()))
    v.MainView.Scale = kPresetScales[static_cast<std::size_t>(index)];
}

void ZoomIn(TSchViewState& v, TZoomHistory& h, std::optional<TDPoint> pointer) {
  PushZoomHistory(v, h);
  const double before = v.MainView.Scale;
  v.MainView.Scale = view::ClampViewScale(before * 1.25);
  // Written as a negation so that a NaN scale also returns here, before the division by it.
  if (!pointer || !(before > 0.0)) return;
  const double k = v.MainView.Scale / before - 1.0;
  SetViewCentre(v, (pointer->x - v.MainView.OriginX) * k + v.MainView.OriginX,
                (pointer->y - v.MainView.OriginY) * k + v.MainView.OriginY);
}

void ZoomOut(TSchViewState& v, TZoomHistory& h) {
  PushZoomHistory(v, h);
  // 0.8 undoes ZoomIn's 1.25: 2.0 goes to 2.5 and back to 2.0, unless a limit cuts in.
  v.MainView.Scale = view::ClampViewScale(v.MainView.Scale * 0.8);
}

void ZoomAtPoint(TSchViewState& v, TZoomHistory& h, int notches, TDPoint pointer) {
  PushZoomHistory(v, h);
  // Kept because the centre is worked out from both the old and the new scale.
  const double before = v.MainView.Scale;
  v.MainView.Scale = view::WheelZoomScale(before, notches);
  SetViewCentre(v, view::CentreKeepingPoint(v.MainView.OriginX, pointer.x, before, v.MainView.Scale),
                view::CentreKeepingPoint(v.MainView.OriginY, pointer.y, before, v.MainView.Scale));
}

std::string TypedZoomDefault(double scale) {
  return std::to_string(Rounded(scale * 100.0)) + "%";
}

bool TypedZoom(TSchViewState& v, TZoomHistory& h, std::string_view answer, char decimalSeparator) {
  PushZoomHistory(v, h);
  const std::optional<double> percent = view::ParseZoomPercent(answer, decimalSeparator);
  // A scale of 0 or below would leave nothing to draw and stop the grid.
  if (!percent || !(*percent > 0.0)) return false;
  v.MainView.Scale = view::ClampViewScale(*percent / 100.0);
  return true;
}

void ZoomToRect(TSchViewState& v, TZoomHistory& h, double x1, double y1, double x2, double y2) {
  PushZoomHistory(v, h);
  v.MainView.Scale = view::FitRectScale(x1, y1, x2, y2, 2 * v.MainView.CentreX,
                                      2 * v.MainView.CentreY);
  // The midpoint is the same whichever corner the drag began at: 100 and 300 give 200.
  SetViewCentre(v, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
}

TScaleControls ScaleControlsOf(double scale) {
  // Compared in whole percents, so a scale of 0.998 shows "100%" and checks item 3; 1.25 matches
  // no preset and leaves -1.
  const long long p = Rounded(scale * 100.0);
  TScaleControls c;
  for (std::size_t i = 0; i < kPresetScales.size(); ++i)
    if (Rounded(kPresetScales[i] * 100.0) == p) c.checkedItem = static_cast<int>(i);
  c.text = std::to_string(p) + "%";
  return c;
}

}  // namespace rozararez
