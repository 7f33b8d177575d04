#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/view/zoom.h"
#include "rozararez/editor/view_state.h"
#include "rozararez/model/records.h"

// The schematic main view's zoom commands over the shared zoom core: the scale and centre are
// the main view's, the history is the program's. Each command leaves the repaint to the caller,
// which then syncs the scale controls (ScaleControlsOf).
namespace rozararez {

using view::TZoomHistory;

// Drops the oldest slot and stores the main view's scale and centre as the newest.
void PushZoomHistory(TSchViewState& v, TZoomHistory& h);
// Restores the newest slot (centre within the bars); false, and nothing changed, when the
// history is empty (SBZoomUndo is disabled then).
bool PopZoomHistory(TSchViewState& v, TZoomHistory& h);

// The view centre within the scroll bars' ranges x 10; the bars follow at round(centre / 10).
void SetViewCentre(TSchViewState& v, double x, double y);

// The eight presets of the scale menu and of CBScale.
inline constexpr std::array<double, 8> kPresetScales = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
inline constexpr std::array<const char*, 8> kScaleItems = {
    "NS_25", "NS_50", "NS_75", "NS_100", "NS_150", "NS_200", "NS_300", "NS_400"};
inline constexpr std::array<const char*, 8> kScaleTexts = {"25%",  "50%",  "75%",  "100%",
                                                           "150%", "200%", "300%", "400%"};

// NS_25..NS_400 (0..7) and CBScale's items; an index outside them keeps the scale.
void ZoomToPreset(TSchViewState& v, TZoomHistory& h, int index);
// x 1.25, at most 1000. With a pointer (the world point under the last mouse position the
// editor recorded over the image) the centre moves so that the point stays under it.
void ZoomIn(TSchViewState& v, TZoomHistory& h, std::optional<TDPoint> pointer);
// x 0.8, at least 0.001; the centre stays.
void ZoomOut(TSchViewState& v, TZoomHistory& h);
// The wheel with Ctrl: `notches` zoom steps (positive in) keeping the world point under the
// pointer where it is.
void ZoomAtPoint(TSchViewState& v, TZoomHistory& h, int notches, TDPoint pointer);
// The typed zoom's start text: round(scale x 100) and "%".
std::string TypedZoomDefault(double scale);
// NS_Other's answer in percent ("%" allowed at the end). A text that is no number, or a
// percentage of 0 or below, changes nothing and gives false; others are kept within 0.001 to
// 1000. The history gets its entry either way.
bool TypedZoom(TSchViewState& v, TZoomHistory& h, std::string_view answer, char decimalSeparator);
// The rectangle dragged in zoom-area mode fills the image (at most 25 x).
void ZoomToRect(TSchViewState& v, TZoomHistory& h, double x1, double y1, double x2, double y2);

// What SyncScaleControls shows: the checked scale item (-1: NS_Other) and CBScale's text.
struct TScaleControls {
  int checkedItem = -1;
  std::string text;
};
TScaleControls ScaleControlsOf(double scale);

}  // namespace rozararez
