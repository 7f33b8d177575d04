/*
 * Zooms and scrolls a view by changing its scale, centre and bar positions. The Zoom functions
 * first save the old scale and centre in the history, then set the clamped or fitted scale, update
 * the controls and, where needed, move the centre. Nothing is drawn here: changes set
 * RedrawNeeded, and DrawTick hands that request out. Without Controls only the state changes.
 */
#include "common/libedit/editor_view.h"

#include <cmath>
#include <optional>

#include "common/numformat.h"
#include "common/rounding.h"

namespace libedit {
namespace {

void SyncScale(TEditorViewState& s) {
  if (s.Controls != nullptr) s.Controls->SyncScaleControls();
}

void ShowZoomUndo(TEditorViewState& s, bool enabled) {
  s.ZoomUndoEnabled = enabled;
  if (s.Controls != nullptr) s.Controls->ShowZoomUndo();
}

// Casting NaN or a value too large for long long is undefined, so both are replaced before the
// cast; the negated comparison is true for NaN as well.
long long RoundWide(double v) {
  const double r = common::RoundHalfEvenReal(v);
  // Far outside the bars' ranges any huge value clamps alike; NaN goes to the middle.
  if (!(std::abs(r) < 1e15)) return std::isnan(r) ? 0 : (r < 0 ? -1000000000000LL : 1000000000000LL);
  return static_cast<long long>(r);
}

}  // namespace

std::string ScalePercentText(double scale) {
  return std::to_string(RoundWide(scale * 100.0)) + "%";
}

int ScalePresetIndex(double scale) {
  // Compared in whole percents, so a scale of 0.501 matches a preset of 0.5.
  const long long percent = RoundWide(scale * 100.0);
  for (std::size_t i = 0; i < kZoomPresets.size(); ++i)
    if (RoundWide(kZoomPresets[i] * 100.0) == percent) return static_cast<int>(i);
  return -1;
}

// Must run before the scale or centre changes, since it saves their present values, the centre in
// whole units.
void PushZoomHistory(TEditorViewState& s) {
  view::PushZoomSlot(s.ZoomHistory, s.View.Scale, static_cast<int>(RoundWide(s.View.OriginX)),
                     static_cast<int>(RoundWide(s.View.OriginY)));
  ShowZoomUndo(s, true);
}

void PopZoomHistory(TEditorViewState& s) {
  const std::optional<view::TZoomSlot> last = view::PopZoomSlot(s.ZoomHistory);
  if (!last) return;
  s.View.Scale = last->Scale;
  // Asked after the pop, so undoing the last step disables the command.
  ShowZoomUndo(s, view::ZoomHistoryHasSteps(s.ZoomHistory));
  SyncScale(s);
  SetViewCentre(s, last->CentreX, last->CentreY);
  s.RedrawNeeded = true;
}

void ZoomToScale(TEditorViewState& s, double scale) {
  PushZoomHistory(s);
  s.View.Scale = view::ClampViewScale(scale);
  SyncScale(s);
  s.RedrawNeeded = true;
}

bool ZoomToTypedPercent(TEditorViewState& s, std::string_view answer, char decimalSeparator) {
  PushZoomHistory(s);
  const std::optional<double> percent = view::ParseZoomPercent(answer, decimalSeparator);
  // An answer that does not parse leaves the scale and RedrawNeeded alone.
  if (!percent) return false;
  s.View.Scale = view::ClampViewScale(*percent / 100.0);
  SyncScale(s);
  s.RedrawNeeded = true;
  return true;
}

void ZoomByFactor(TEditorViewState& s, double factor) {
  PushZoomHistory(s);
  s.View.Scale = view::ClampViewScale(s.View.Scale * factor);
  SyncScale(s);
  s.RedrawNeeded = true;
}

void ZoomAtPoint(TEditorViewState& s, int notches, double x, double y) {
  PushZoomHistory(s);
  // Kept because the next line overwrites the scale, and the new centre depends on both the old
  // and the new one.
  const double before = s.View.Scale;
  s.View.Scale = view::WheelZoomScale(before, notches);
  SyncScale(s);
  SetViewCentre(s, view::CentreKeepingPoint(s.View.OriginX, x, before, s.View.Scale),
                view::CentreKeepingPoint(s.View.OriginY, y, before, s.View.Scale));
  s.RedrawNeeded = true;
}

void ZoomToRect(TEditorViewState& s, double x1, double y1, double x2, double y2) {
  PushZoomHistory(s);
  // Corners may come in any order. 10 and 25 have their middle at 17.5, which rounds half to even
  // to 18.
  const double cx = common::RoundHalfEvenReal((x1 + x2) / 2.0);
  const double cy = common::RoundHalfEvenReal((y1 + y2) / 2.0);
  s.View.Scale = view::FitRectScale(x1, y1, x2, y2, s.ImageWidth, s.ImageHeight);
  SyncScale(s);
  SetViewCentre(s, cx, cy);
  s.RedrawNeeded = true;
}

// Saves no history step, so this reset cannot be undone by itself; earlier steps stay in place.
void StartViewOver(TEditorViewState& s) {
  s.View.Scale = kStartScale;
  SyncScale(s);
  SetViewCentre(s, 0.0, 0.0);
  s.RedrawNeeded = true;
}

void SetViewCentre(TEditorViewState& s, double x, double y) {
  s.View.OriginX = view::ClampToBar(s.ScrollBar1, RoundWide(x));
  s.View.OriginY = view::ClampToBar(s.ScrollBar2, RoundWide(y));
  // Taken from the clamped centre, not from x and y, so the bars and the view agree even when the
  // request lay outside the range.
  s.ScrollBar1.Position = view::BarPositionOf(s.View.OriginX);
  s.ScrollBar2.Position = view::BarPositionOf(s.View.OriginY);
  if (s.Controls != nullptr) s.Controls->ShowScrollBars();
}

// The reverse of SetViewCentre: the bar's position sets the centre. Any bar number but 1 means
// ScrollBar2.
void ScrollBarChanged(TEditorViewState& s, int bar, int position) {
  view::TScrollBar& sb = bar == 1 ? s.ScrollBar1 : s.ScrollBar2;
  sb.Position = position;
  (bar == 1 ? s.View.OriginX : s.View.OriginY) = view::CentreOfBarPosition(position);
  s.RedrawNeeded = true;
}

// Several changes between two ticks merge into one redraw, as the flag is cleared when it is
// reported. The gate opens on every tick, even with nothing to draw.
bool DrawTick(TEditorViewState& s) {
  s.RepaintGate = true;
  if (!s.RedrawNeeded) return false;
  s.RedrawNeeded = false;
  return true;
}

std::string GridStepText(double value, double unitFactor, std::string_view unitLabel,
                         char decimalSeparator) {
  // Inches need the third decimal: 1.905 / 76.2 is 0.025, which two decimals would show as 0.02.
  const double places = unitLabel == "in" ? 1000.0 : 100.0;
  const double shown = common::RoundHalfEvenReal(value / unitFactor * places) / places;
  return common::FormatReal(shown, decimalSeparator) + " " + std::string(unitLabel);
}

int CheckedGridStandard(const std::array<double, 8>& standards, double step) {
  // The first preset within 0.01 wins, so a step of 1.9 checks the preset 1.905.
  for (std::size_t i = 0; i < standards.size(); ++i)
    if (std::abs(standards[i] - step) <= 0.01) return static_cast<int>(i);
  return -1;
}

}  // namespace libedit
