#include "layout/view/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/rounding.h"

namespace layout {

using common::RoundInt;

namespace {

void SyncScale(TMainViewState& s) {
  if (s.Controls != nullptr) s.Controls->SyncScaleControls();
}

void ShowZoomUndo(TMainViewState& s, bool enabled) {
  s.ZoomUndoEnabled = enabled;
  if (s.Controls != nullptr) s.Controls->ShowZoomUndo();
}

void ShowBars(TMainViewState& s) {
  if (s.Controls != nullptr) s.Controls->ShowScrollBars();
}

int ClampToBar(const TScrollBar& bar, int centre) {
  // Widen to 64 bits: the bar's range times ten may leave the int range.
  const long long lo = static_cast<long long>(bar.Min) * 10;
  const long long hi = static_cast<long long>(bar.Max) * 10;
  return static_cast<int>(std::clamp(static_cast<long long>(centre), lo, hi));
}

}  // namespace

double ClampViewScale(double scale) {
  if (!(scale >= kMinViewScale)) return kMinViewScale;
  return std::min(scale, kMaxViewScale);
}

void PushZoomHistory(TMainViewState& s) {
  auto& h = s.ZoomHistory;
  std::move(h.begin() + 1, h.end(), h.begin());
  h.back() = {s.MainView.Scale, static_cast<int>(s.MainView.OriginX),
              static_cast<int>(s.MainView.OriginY)};
  ShowZoomUndo(s, true);
}

void PopZoomHistory(TMainViewState& s) {
  auto& h = s.ZoomHistory;
  if (h.back().Scale < 0.0) return;
  const TZoomSlot last = h.back();
  s.MainView.Scale = last.Scale;
  std::move_backward(h.begin(), h.end() - 1, h.end());
  h.front().Scale = -1.0;  // its centre stays as it was
  ShowZoomUndo(s, !(h.back().Scale < 0.0));
  SyncScale(s);
  SetViewCentre(s, last.CentreX, last.CentreY);
  s.Flags.RedrawNeeded = true;
}

void ZoomToRect(TMainViewState& s, double x1, double y1, double x2, double y2) {
  PushZoomHistory(s);
  const double cx = common::RoundHalfEvenReal((x1 + x2) / 2.0);
  const double cy = common::RoundHalfEvenReal((y1 + y2) / 2.0);
  const double dx = std::abs(x2 - x1);
  const double dy = std::abs(y2 - y1);
  TView& v = s.MainView;
  double scale = dx / v.Width > dy / v.Height ? v.Width / dx : v.Height / dy;
  v.Scale = std::min(scale, kMaxFitScale);
  SyncScale(s);
  SetViewCentre(s, cx, cy);
  s.Flags.RedrawNeeded = true;
}

void ZoomToScale(TMainViewState& s, double scale) {
  PushZoomHistory(s);
  s.MainView.Scale = scale;
  SyncScale(s);
  s.Flags.RedrawNeeded = true;
}

void ZoomToPercent(TMainViewState& s, double percent) {
  ZoomToScale(s, ClampViewScale(percent / 100.0));
}

void ZoomIn(TMainViewState& s, bool pointerOverImage, double pointerX, double pointerY) {
  PushZoomHistory(s);
  TView& v = s.MainView;
  const double oldScale = v.Scale;
  v.Scale = std::min(v.Scale * 1.25, kMaxViewScale);
  if (pointerOverImage) {
    const double f = v.Scale / oldScale - 1.0;
    const double cx = v.OriginX + (pointerX - v.OriginX) * f;
    const double cy = v.OriginY + (pointerY - v.OriginY) * f;
    SetViewCentre(s, cx, cy);
  }
  SyncScale(s);
  s.Flags.RedrawNeeded = true;
}

void ZoomOut(TMainViewState& s) {
  PushZoomHistory(s);
  s.MainView.Scale = std::max(s.MainView.Scale * 0.8, kMinViewScale);
  SyncScale(s);
  s.Flags.RedrawNeeded = true;
}

void SetViewCentre(TMainViewState& s, double x, double y) {
  s.MainView.OriginX = ClampToBar(s.ScrollBar1, RoundInt(x));
  s.MainView.OriginY = ClampToBar(s.ScrollBar2, RoundInt(y));
  SyncScrollBars(s);
}

void SyncScrollBars(TMainViewState& s) {
  s.ScrollBar1.Position = RoundInt(s.MainView.OriginX / 10.0);
  s.ScrollBar2.Position = RoundInt(s.MainView.OriginY / 10.0);
  ShowBars(s);
}

void ScrollBarChanged(TMainViewState& s, int bar, int position, bool autoScrolling) {
  TScrollBar& sb = bar == 1 ? s.ScrollBar1 : s.ScrollBar2;
  double& centre = bar == 1 ? s.MainView.OriginX : s.MainView.OriginY;
  sb.Position = position;
  centre = static_cast<int>(std::clamp(static_cast<long long>(position) * 10,
                                       static_cast<long long>(INT32_MIN),
                                       static_cast<long long>(INT32_MAX)));
  if (autoScrolling && (position == sb.Min || position == sb.Max)) {
    if (position == sb.Min) --sb.Min;
    if (position == sb.Max) ++sb.Max;
    ShowBars(s);
  }
  s.Flags.RedrawNeeded = true;
}

}  // namespace layout
