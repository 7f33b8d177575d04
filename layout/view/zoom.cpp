/*
 * Changes the scale and centre of the main view and keeps the undo history, the scroll bars and
 * the window's controls in step with them. A zoom command first pushes the old view, then sets the
 * scale, moves the centre where needed and sets RedrawNeeded; the drawing itself is left to a
 * later timer tick. Centres set by zooming go through SetViewCentre, which clamps them to the
 * bars. Controls may be null, and then only the state changes.
 */
#include "layout/view/zoom.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

}  // namespace

void PushZoomHistory(TMainViewState& s) {
  // The casts drop a fraction of the centre; SetViewCentre rounds to whole numbers before it
  // stores one.
  view::PushZoomSlot(s.ZoomHistory, s.MainView.Scale, static_cast<int>(s.MainView.OriginX),
                     static_cast<int>(s.MainView.OriginY));
  ShowZoomUndo(s, true);
}

void PopZoomHistory(TMainViewState& s) {
  const std::optional<TZoomSlot> last = view::PopZoomSlot(s.ZoomHistory);
  if (!last) return;
  // Set directly and not through ZoomToScale, which would push the view being left and so refill
  // the history.
  s.MainView.Scale = last->Scale;
  ShowZoomUndo(s, view::ZoomHistoryHasSteps(s.ZoomHistory));
  SyncScale(s);
  // The centre is clamped to the bars' present ranges, which may differ from those at the time of
  // the push.
  SetViewCentre(s, last->CentreX, last->CentreY);
  s.Flags.RedrawNeeded = true;
}

void ZoomToRect(TMainViewState& s, double x1, double y1, double x2, double y2) {
  PushZoomHistory(s);
  const double cx = common::RoundHalfEvenReal((x1 + x2) / 2.0);
  const double cy = common::RoundHalfEvenReal((y1 + y2) / 2.0);
  TView& v = s.MainView;
  v.Scale = view::FitRectScale(x1, y1, x2, y2, v.Width, v.Height);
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
  // ZoomToScale stores its scale as given, so a typed value has to be clamped before the call. 150
  // becomes 1.5.
  ZoomToScale(s, ClampViewScale(percent / 100.0));
}

void ZoomIn(TMainViewState& s, bool pointerOverImage, double pointerX, double pointerY) {
  PushZoomHistory(s);
  TView& v = s.MainView;
  const double oldScale = v.Scale;
  v.Scale = std::min(v.Scale * 1.25, kMaxViewScale);
  if (pointerOverImage) {
    // The share of the way to the pointer: 0.25 for a full step, so a centre at 100 with the
    // pointer at 300 moves to 150. At the scale limit it is 0 and the centre stays.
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
  // 0.8 undoes one step of 1.25. The centre is untouched, so the bars need no update.
  s.MainView.Scale = std::max(s.MainView.Scale * 0.8, kMinViewScale);
  SyncScale(s);
  s.Flags.RedrawNeeded = true;
}

void ZoomAtPoint(TMainViewState& s, int notches, double x, double y) {
  PushZoomHistory(s);
  TView& v = s.MainView;
  const double before = v.Scale;
  v.Scale = view::WheelZoomScale(before, notches);
  // Both centres come from the old origin and the old scale, hence `before`. Where a bar's range
  // ends, the clamp wins and the point shifts under the pointer.
  SetViewCentre(s, view::CentreKeepingPoint(v.OriginX, x, before, v.Scale),
                view::CentreKeepingPoint(v.OriginY, y, before, v.Scale));
  SyncScale(s);
  s.Flags.RedrawNeeded = true;
}

void SetViewCentre(TMainViewState& s, double x, double y) {
  s.MainView.OriginX = view::ClampToBar(s.ScrollBar1, RoundInt(x));
  s.MainView.OriginY = view::ClampToBar(s.ScrollBar2, RoundInt(y));
  SyncScrollBars(s);
}

void SyncScrollBars(TMainViewState& s) {
  s.ScrollBar1.Position = view::BarPositionOf(s.MainView.OriginX);
  s.ScrollBar2.Position = view::BarPositionOf(s.MainView.OriginY);
  ShowBars(s);
}

void ScrollBarChanged(TMainViewState& s, int bar, int position, bool autoScrolling) {
  TScrollBar& sb = bar == 1 ? s.ScrollBar1 : s.ScrollBar2;
  double& centre = bar == 1 ? s.MainView.OriginX : s.MainView.OriginY;
  sb.Position = position;
  centre = view::CentreOfBarPosition(position);
  // Widening leaves room for the next step: at position 500 with Max 500, Max becomes 501.
  if (autoScrolling && (position == sb.Min || position == sb.Max)) {
    if (position == sb.Min) --sb.Min;
    if (position == sb.Max) ++sb.Max;
    ShowBars(s);
  }
  s.Flags.RedrawNeeded = true;
}

}  // namespace layout
