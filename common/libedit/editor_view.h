#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/libedit/view.h"
#include "common/view/zoom.h"

// The main view of a library editor beside its view record: scale and centre (the view's Scale
// and OriginX/Y), the image size, the zoom history, the scroll bars, the redraw flag and the
// repaint gate; the zoom, scroll and grid-caption arithmetic both editors share.
namespace libedit {

// The controls of the main window that zooming and scrolling write to; tests leave it out.
class TZoomControls {
 public:
  virtual ~TZoomControls() = default;
  // Checks the preset of round(scale x 100) (else N_SOther) and writes it into CScale.
  virtual void SyncScaleControls() = 0;
  // Writes both scroll bars' positions into the widgets without running their handlers.
  virtual void ShowScrollBars() = 0;
  // SBZoomUndo from ZoomUndoEnabled.
  virtual void ShowZoomUndo() = 0;
};

// The scale presets N_25 .. N_400 and the items of CScale, in order.
inline constexpr std::array<double, 8> kZoomPresets{0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

struct TEditorViewState {
  TView View;  // Scale; OriginX/Y is the view centre; CentreX/Y half the image
  int ImageWidth = 0;
  int ImageHeight = 0;
  view::TZoomHistory ZoomHistory;
  bool ZoomUndoEnabled = false;
  view::TScrollBar ScrollBar1;  // horizontal
  view::TScrollBar ScrollBar2;  // vertical
  bool RedrawNeeded = true;
  // Opened by every tick of the drawing timer, closed by each repaint: a repaint asked for
  // directly draws only when a tick has passed since the last one.
  bool RepaintGate = false;
  TZoomControls* Controls = nullptr;
};

// round(scale x 100) followed by "%".
std::string ScalePercentText(double scale);
// The preset whose percentage equals round(scale x 100); -1 for none (N_SOther).
int ScalePresetIndex(double scale);

void PushZoomHistory(TEditorViewState& s);
// The newest stored scale and centre back; SBZoomUndo disabled once the history is empty.
void PopZoomHistory(TEditorViewState& s);
// A preset (or any scale): history, scale, controls, repaint.
void ZoomToScale(TEditorViewState& s, double scale);
// "Другой...": the typed answer, with or without "%", as a percentage; zero or less and absurd
// values are kept within the view's limits. False, after the history was pushed, when the answer
// is no number: the scale stays.
bool ZoomToTypedPercent(TEditorViewState& s, std::string_view answer, char decimalSeparator);
// The zoom keys: history, scale times `factor` kept within the view's limits, controls, repaint.
void ZoomByFactor(TEditorViewState& s, double factor);
// The wheel with Ctrl: `notches` zoom steps (positive in) keeping the world point (x, y) under
// the pointer; controls, repaint.
void ZoomAtPoint(TEditorViewState& s, int notches, double x, double y);
// The scale a library editor starts at.
inline constexpr double kStartScale = 2.0;
// Another library was taken (new, opened, imported): it is shown as a start shows it, at the
// starting scale and centred on the origin, where every saved item is centred; the zoom and
// place of the library before would leave it anywhere.
void StartViewOver(TEditorViewState& s);
// Fits the world rectangle into the image, at most 25 times.
void ZoomToRect(TEditorViewState& s, double x1, double y1, double x2, double y2);
// The centre clamped to the scroll bars' ranges x 10; the bars follow.
void SetViewCentre(TEditorViewState& s, double x, double y);
// The user moved bar 1 (horizontal) or 2: the centre follows.
void ScrollBarChanged(TEditorViewState& s, int bar, int position);

// A drawing timer tick: the gate opens; true when a repaint is due (the flag is then cleared).
bool DrawTick(TEditorViewState& s);

// A length as the grid texts show it: value / unit factor to two decimals (three for "in"), a
// blank and the unit label.
std::string GridStepText(double value, double unitFactor, std::string_view unitLabel,
                         char decimalSeparator);
// The standard within 0.01 units of the step (0-based), or -1: the "Другой..." item.
int CheckedGridStandard(const std::array<double, 8>& standards, double step);

}  // namespace libedit
